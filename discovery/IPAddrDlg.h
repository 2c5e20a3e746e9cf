// "IP Address Settings": the device's IP address, typed or picked from the
// devices that a search of the network finds.
#pragma once

#include "discovery/core/DeviceSearch.h"
#include "discovery/IpAddrEdit.h"
#include "discovery/SearchChannel.h"
#include "res/gui/VlrDialog.h"

#include <memory>
#include <thread>

class wxListCtrl;
class wxListEvent;

class CIPAddrDlg : public CVlrDialog
{
public:
    explicit CIPAddrDlg(wxWindow* pParent);
    ~CIPAddrDlg() override;

    // The address: preset by the caller; after OK the chosen one, an IPv6
    // address in square brackets.
    void SetIPAddress(const wxString& strAddress) { m_strIPAddress = strAddress; }
    wxString GetIPAddress() const { return m_strIPAddress; }

    // A search counts as running from its start until its end has been
    // handled (or it was stopped).
    bool IsSearchRunning() const { return m_pFerrow != nullptr; }

    // How every search run binds the discovery library; tests put a fake in
    // its place. Returns the loader it replaces.
    static NdxLoader SetLibraryLoader(NdxLoader load);

protected:
    void OnInitControls() override;
    bool TransferDataFromWindow() override;

private:
    void OnBnClickedSearchAll(wxCommandEvent& event);
    void OnBnClickedSearchAgain(wxCommandEvent& event);
    void OnBnClickedSearchCriteria(wxCommandEvent& event);
    void OnNMDblclkList(wxListEvent& event);
    void OnBnClickedCancel(wxCommandEvent& event);
    void OnDeviceFound(wxThreadEvent& event);
    void OnSearchFinished(wxThreadEvent& event);

    // Every start goes through the event queue, after the click has been
    // handled.
    void RequestSearch();
    void OnStartSearch();
    void StopSearch(bool bRepaint = true);
    // Waits for the searching thread to end and lets it go; with `bRepaint`
    // the windows keep painting meanwhile.
    void JoinWorker(bool bRepaint = true);
    int ValidateAddress();

    // The searching thread: touches nothing of the dialog but what it was
    // given; the dialog keeps `pFerrow` alive until the thread has ended.
    static void SearchThreadProc(CFerrow* pFerrow, std::shared_ptr<CSearchChannel> pChannel,
                                 NdxLoader load, SearchCriteria criteria);

    wxListCtrl* m_pList = nullptr;
    CIpAddrEdit m_edit;
    wxString m_strIPAddress;
    std::unique_ptr<CFerrow> m_pFerrow;
    std::thread m_thread;
    std::shared_ptr<CSearchChannel> m_pChannel;
    int m_nRun = 0;
};

// Removes "[", "]" and blanks from both ends of an address.
wxString TrimAddressBrackets(const wxString& strAddress);
