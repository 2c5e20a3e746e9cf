/*
 * Runs the IP address dialog, where the user types an address or, with Search All checked,
 * double-clicks a device found by a background search. Each start is queued through CallAfter and
 * runs on its own std::thread, with a fresh CFerrow and a CSearchChannel stamped with the next
 * m_nRun. The thread's reports come back as queued events, and events from an older run are
 * dropped. StopSearch cancels and joins the thread on OK, on Cancel and in the destructor, so
 * m_pFerrow outlives the thread that uses it.
 */
#include "discovery/IPAddrDlg.h"

#include "discovery/PreferenceDlg.h"
#include "res/MsgHook.h"
#include "res/StringIds.h"
#include "res/StringTable.h"

#include <wx/checkbox.h>
#include <wx/evtloop.h>
#include <wx/listctrl.h>
#include <wx/settings.h>

#include <algorithm>
#include <system_error>

namespace
{

// Index into kColumns of the address column; a double click reads the address from it.
constexpr int kAddressColumn = 2;

struct ColumnDef
{
    int nWeight;
    unsigned nTitle;
};
// Each column gets nWeight/kWeightSum of the usable width, so kWeightSum must equal 3+4+3.
constexpr ColumnDef kColumns[] = {
    {3, IDS_DEVICE_NAME}, {4, IDS_DEVICE_LOCATION}, {3, IDS_DEVICE_IPADDRESS}};
constexpr int kWeightSum = 10;

// One loader for every dialog and run, made on first use; each run takes its own copy when it
// starts.
NdxLoader& Loader()
{
    static NdxLoader load = LoadDiscoveryLibrary;
    return load;
}

int Metric(wxSystemMetric metric, wxWindow* pWindow)
{
    // An unsupported metric comes back as -1; clamping it to 0 keeps it from adding to the width.
    return std::max(0, wxSystemSettings::GetMetric(metric, pWindow));
}
} // namespace

wxString TrimAddressBrackets(const wxString& strAddress)
{
    // Only the ends are trimmed: " [::1] " becomes "::1", while an inner "]" stays, and text made
    // only of these characters becomes empty.
    const wxString strTrim = "[] ";
    std::size_t nFirst = 0;
    std::size_t nEnd = strAddress.length();
    while (nFirst < nEnd && strTrim.Find(strAddress[nFirst]) != wxNOT_FOUND)
        ++nFirst;
    while (nEnd > nFirst && strTrim.Find(strAddress[nEnd - 1]) != wxNOT_FOUND)
        --nEnd;
    return strAddress.Mid(nFirst, nEnd - nFirst);
}

NdxLoader CIPAddrDlg::SetLibraryLoader(NdxLoader load)
{
    // A null `load` restores LoadDiscoveryLibrary, so Loader() is never left empty.
    NdxLoader previous = std::move(Loader());
    Loader() = load ? std::move(load) : NdxLoader(LoadDiscoveryLibrary);
    return previous;
}

CIPAddrDlg::CIPAddrDlg(wxWindow* pParent) : CVlrDialog(pParent, IDD_IPADDR)
{
    // Without a loaded resource no controls are fetched and no handlers are bound; m_pList stays
    // null, and the code that uses it checks for that.
    if (!IsLoaded())
        return;
    m_pList = GetCtrlAs<wxListCtrl>(IDC_DEVICE_LIST);
    m_edit.Attach(GetCtrlAs<wxTextCtrl>(IDC_IP_ADDRESS_EDIT));
    Bind(wxEVT_CHECKBOX, &CIPAddrDlg::OnBnClickedSearchAll, this, IDC_SEARCH_ALL);
    Bind(wxEVT_BUTTON, &CIPAddrDlg::OnBnClickedSearchAgain, this, IDC_SEARCH_AGAIN);
    Bind(wxEVT_BUTTON, &CIPAddrDlg::OnBnClickedSearchCriteria, this, IDC_SEARCH_CRITERIA);
    Bind(wxEVT_BUTTON, &CIPAddrDlg::OnBnClickedCancel, this, wxID_CANCEL);
    Bind(wxEVT_LIST_ITEM_ACTIVATED, &CIPAddrDlg::OnNMDblclkList, this, IDC_DEVICE_LIST);
    Bind(VLR_EVT_DEVICEFOUND, &CIPAddrDlg::OnDeviceFound, this);
    Bind(VLR_EVT_SEARCHDONE, &CIPAddrDlg::OnSearchFinished, this);
}

CIPAddrDlg::~CIPAddrDlg()
{
    // A dialog destroyed without OK or Cancel still must not outlive its
    // searching thread, and a half-destroyed window must not paint.
    if (m_pChannel)
        m_pChannel->Detach();
    // Detach comes first, so reports the thread sends while StopSearch waits are deleted rather
    // than queued to this window.
    StopSearch(false);
}

void CIPAddrDlg::OnInitControls()
{
    if (m_pList)
    {
        // Example: a client width of 520, edges of 2 and a scroll bar of 16 leave 500, which gives
        // columns of 150, 200 and 150.
        const int nWidth =
            std::max(0, m_pList->GetClientSize().GetWidth() - 2 * Metric(wxSYS_EDGE_X, m_pList) -
                            Metric(wxSYS_VSCROLL_X, m_pList));
        int nColumn = 0;
        for (const ColumnDef& column : kColumns)
            m_pList->InsertColumn(nColumn++, VlrLoadString(column.nTitle), wxLIST_FORMAT_LEFT,
                                  column.nWeight * nWidth / kWeightSum);
    }
    // Nothing searches until the user checks Search All.
    EnableCtrl(IDC_DEVICE_LIST, false);
    EnableCtrl(IDC_SEARCH_AGAIN, false);
    SetCtrlChecked(IDC_SEARCH_ALL, false);

    // A bracketed IPv6 address from the caller is shown bare; ValidateAddress puts the brackets
    // back.
    m_strIPAddress = TrimAddressBrackets(m_strIPAddress);
    if (wxTextCtrl* pEdit = m_edit.GetEdit())
    {
        pEdit->ChangeValue(m_strIPAddress);
        pEdit->SetMaxLength(256);
    }
    SelectField(IDC_IP_ADDRESS_EDIT);
}

void CIPAddrDlg::OnBnClickedSearchAll(wxCommandEvent&)
{
    const bool bChecked = IsCtrlChecked(IDC_SEARCH_ALL);
    EnableCtrl(IDC_DEVICE_LIST, bChecked);
    EnableCtrl(IDC_SEARCH_AGAIN, bChecked);
    if (bChecked && !IsSearchRunning())
        RequestSearch();
}

void CIPAddrDlg::OnBnClickedSearchAgain(wxCommandEvent&)
{
    if (!IsSearchRunning())
        RequestSearch();
}

void CIPAddrDlg::OnBnClickedSearchCriteria(wxCommandEvent&)
{
    CPreferenceDlg dlg(this);
    // New criteria apply only to later runs, since OnStartSearch reads them once per run.
    if (dlg.ShowModal() == wxID_OK && IsCtrlChecked(IDC_SEARCH_ALL) && !IsSearchRunning())
        RequestSearch();
}

void CIPAddrDlg::OnNMDblclkList(wxListEvent& event)
{
    // The address column's text replaces whatever was typed.
    if (m_pList && event.GetIndex() >= 0)
        SetCtrlText(IDC_IP_ADDRESS_EDIT, m_pList->GetItemText(event.GetIndex(), kAddressColumn));
}

void CIPAddrDlg::RequestSearch()
{
    // When two requests are queued, the second finds the first running and returns.
    CallAfter(&CIPAddrDlg::OnStartSearch);
}

void CIPAddrDlg::OnStartSearch()
{
    if (IsSearchRunning())
        return;
    // Assigning to a std::thread that is still joinable calls std::terminate, so any earlier
    // thread is joined first.
    JoinWorker();

    if (m_pList)
        m_pList->DeleteAllItems();
    // The settings are read here, on this thread: the search criteria
    // dialog may write them while the search runs.
    const SearchCriteria criteria = ReadSearchCriteria();
    // Events carrying an older run number are ignored from here on; the old thread keeps its own
    // copy of its channel.
    m_pChannel = std::make_shared<CSearchChannel>(this, ++m_nRun);
    m_pFerrow = std::make_unique<CFerrow>();
    try
    {
        m_thread = std::thread(&CIPAddrDlg::SearchThreadProc, m_pFerrow.get(), m_pChannel, Loader(),
                               criteria);
    }
    catch (const std::system_error&)
    {
        // The run ends at once: IsSearchRunning turns false, and Finish queues this run's end
        // event, which then has nothing to join.
        m_pFerrow.reset();
        m_pChannel->Finish();
        return;
    }
    // Both stay disabled until OnSearchFinished handles this run's end.
    EnableCtrl(IDC_SEARCH_ALL, false);
    EnableCtrl(IDC_SEARCH_AGAIN, false);
}

void CIPAddrDlg::SearchThreadProc(CFerrow* pFerrow, std::shared_ptr<CSearchChannel> pChannel,
                                  NdxLoader load, SearchCriteria criteria)
{
    // Finish follows whether or not the search ran; it is what JoinWorker waits for.
    RunDeviceSearch(*pFerrow, load, criteria, *pChannel);
    pChannel->Finish();
}

void CIPAddrDlg::OnDeviceFound(wxThreadEvent& event)
{
    if (event.GetInt() != m_nRun || !m_pList)
        return; // a report of an earlier run
    const _DEVICEINFO info = event.GetPayload<_DEVICEINFO>();
    // Example: a list of 3 items and a report for row 5 inserts at 3.
    const long nRow = std::clamp<long>(event.GetExtraLong(), 0, m_pList->GetItemCount());
    const long nItem = m_pList->InsertItem(nRow, info.strName);
    if (nItem < 0)
        return;
    m_pList->SetItem(nItem, 1, info.strLocation);
    m_pList->SetItem(nItem, kAddressColumn, info.strIPAddress);
}

void CIPAddrDlg::OnSearchFinished(wxThreadEvent& event)
{
    if (event.GetInt() != m_nRun)
        return; // the end of a run that a newer one replaced
    // Finish was the thread's last act, so this join returns promptly.
    JoinWorker();
    m_pFerrow.reset();
    EnableCtrl(IDC_SEARCH_ALL, true);
    EnableCtrl(IDC_SEARCH_AGAIN, IsCtrlChecked(IDC_SEARCH_ALL));
}

void CIPAddrDlg::JoinWorker(bool bRepaint)
{
    if (!m_thread.joinable())
        return;
    // The thread never waits for this one, so the wait ends once the
    // library's current call returns. Meanwhile a running event loop keeps
    // the windows painted; input and the thread's reports wait in the queue.
    while (m_pChannel && !m_pChannel->WaitFinished(std::chrono::milliseconds(50)))
    {
        wxEventLoopBase* pLoop = wxEventLoopBase::GetActive();
        // IsYielding keeps yields from nesting; the destructor passes false and does not yield at
        // all.
        if (bRepaint && pLoop && !pLoop->IsYielding())
            pLoop->YieldFor(wxEVT_CATEGORY_UI);
    }
    // With no channel the loop is skipped and the join blocks directly.
    m_thread.join();
}

void CIPAddrDlg::StopSearch(bool bRepaint)
{
    // The run's end event may still be in the queue; when it arrives OnSearchFinished only
    // re-enables the controls.
    if (m_pFerrow)
        m_pFerrow->Cancel();
    JoinWorker(bRepaint);
    m_pFerrow.reset();
}

int CIPAddrDlg::ValidateAddress()
{
    // The search stays stopped even when the address is rejected.
    StopSearch();
    bool bIsIPv6 = false;
    if (m_edit.IsValidAddressEx(&bIsIPv6))
    {
        const wxString strText = GetCtrlText(IDC_IP_ADDRESS_EDIT);
        // Example: "fe80::1" is stored as "[fe80::1]", and IPv4 text is stored as typed.
        m_strIPAddress = bIsIPv6 ? "[" + strText + "]" : strText;
        return 1;
    }
    VlrMessageBox(IDS_INVALID_IPADDRESS, wxOK | wxICON_INFORMATION);
    // The edit gets back the last accepted address without brackets; with none, the bad text stays
    // for correcting.
    if (!m_strIPAddress.empty())
        SetCtrlText(IDC_IP_ADDRESS_EDIT, TrimAddressBrackets(m_strIPAddress));
    SelectField(IDC_IP_ADDRESS_EDIT);
    return 0;
}

bool CIPAddrDlg::TransferDataFromWindow()
{
    return ValidateAddress() == 1;
}

void CIPAddrDlg::OnBnClickedCancel(wxCommandEvent& event)
{
    StopSearch();
    // The default handler closes the dialog once the thread has ended.
    event.Skip(); // the dialog's own cancel
}
