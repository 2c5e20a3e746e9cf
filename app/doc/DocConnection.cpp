// The device connection: the start-up read, the reads after it, the messages
// of failed exchanges, and the local data file and folder shares that follow
// a read.
#include "app/doc/DocConnection.h"

#include "app/core/ProfileConfig.h"
#include "app/shares/ShareSync.h"
#include "data/AdrHistoryRecord.h"
#include "data/AdrKind.h"
#include "res/MsgHook.h"
#include "res/StringIds.h"
#include "res/StringTable.h"

namespace
{

// "DebugFlag": device reads and writes succeed without the device.
constexpr int DEBUG_NO_DEVICE = 0x1;
// "Config" flags: the connection caution is not shown again.
constexpr std::int32_t CONFIG_NO_CONNECT_CAUTION = 0x1;
// A read that had no book to read into.
constexpr WORD STATUS_NO_DATA = 1;
} // namespace

CDocConnection::CDocConnection(CDocState& state) : m_state(state) {}

bool CDocConnection::IsReadSuccess(WORD status)
{
    return status == ADRIO_OK || status == ADRIO_NO_EMAIL_SECTION || status == ADRIO_NO_FAX_SECTION;
}

bool CDocConnection::RunStartup(int nConnectType, const wxString& strDeviceAddress)
{
    m_state.m_connect.bSaveType = m_state.m_userInfo.GetConTypeSave();
    BOOL ask = 0;
    if (nConnectType != CONNECT_NONE)
    {
        m_state.m_connect.nType = nConnectType;
        m_state.m_connect.strDeviceURI = strDeviceAddress;
    }
    else
    {
        m_state.m_connect.nType = m_state.m_userInfo.GetDestType();
        ask = m_state.m_connect.nType == CONNECT_NONE || m_state.m_connect.bSaveType == 0;
    }

    m_state.m_connect.bStarting = 1;
    CAdrData data;
    const WORD status = ConnectAtStartup(&data, ask);
    m_state.m_connect.bStarting = 0;

    if (IsReadSuccess(status))
    {
        RecordFirstSnapshot(data);
        return true;
    }
    // Device use switched off: the program runs without the device, with an
    // empty book and nothing loaded.
    return status == ADRIO_DEVICE_UNUSED;
}

void CDocConnection::RecordFirstSnapshot(CAdrData& data)
{
    CAdrHistoryRecord record(m_state.m_history);
    if (!record.IsOpen())
        return;
    LoadLocalData();
    m_state.m_history.LinkSharesToServers(&data);
    m_state.RemovePendingDeviceKinds();
    m_state.m_history.RecordBulk(ADRSEC_ALL, ADR_BULK_PLAIN, &data);
    record.End();
    CheckAutoShares();
}

WORD CDocConnection::ConnectAtStartup(CAdrData* data, BOOL ask)
{
    if (ask && !SelectConnection(&m_state.m_connect))
        return ADRIO_CANCELLED;
    const WORD status = ConnectAndRead(data);
    if (IsReadSuccess(status))
        VlrMessageBox(IDS_RETRIEVAL_SUCCESSFUL, wxOK | wxICON_INFORMATION);
    if (status == ADRIO_STARTUP_FAILED)
    {
        VlrMessageBox(IDS_CANNOT_CONNECT, wxOK);
        return ADRIO_CANCELLED;
    }
    return status;
}

BOOL CDocConnection::SelectConnection(_CONNECTINFO* pInfo)
{
    if (!pInfo)
        return 0;
    _CONNECTINFO values = *pInfo;
    if (values.nType == CONNECT_NONE)
        values.nType = CONNECT_USB;
    if (m_state.m_services.selectConnection)
        m_state.m_services.selectConnection(values, &m_state.m_userInfo);
    pInfo->nType = values.nType;
    pInfo->strDeviceURI = values.strDeviceURI;
    pInfo->bSaveType = values.bSaveType;
    m_state.m_connect.bStarting = 1;
    return 1;
}

WORD CDocConnection::ConnectAndRead(CAdrData* data)
{
    if (!m_state.m_userInfo.IsDeviceUsed())
        return ADRIO_DEVICE_UNUSED;

    if (m_state.m_userInfo.GetDebugFlag() & DEBUG_NO_DEVICE)
    {
        m_state.m_bDeviceDataLoaded = m_state.m_bOnline = 1;
        return ADRIO_OK;
    }

    const WORD status = data ? WORD(m_state.m_io.ReadDevice(*data)) : STATUS_NO_DATA;
    if (IsReadSuccess(status))
    {
        if (status == ADRIO_NO_FAX_SECTION)
            m_state.m_bFaxSectionAvailable = 0;
        if (status == ADRIO_NO_EMAIL_SECTION)
            m_state.m_bEmailSectionAvailable = 0;
        m_state.m_bDeviceDataLoaded = m_state.m_bOnline = 1;
        m_state.ResetNodeImages();
        return status;
    }
    if (status == ADRIO_CANCELLED)
        return status;
    // The device answered, so no cable is to blame: say what it lacks, at
    // start too, where the program then ends as after any failed read.
    if (status == ADRIO_NO_SECTIONS && m_state.m_connect.bStarting)
    {
        VlrMessageBox(IDS_READ_NO_SECTIONS, wxOK);
        return ADRIO_CANCELLED;
    }
    // At start the caller reports it once and the program ends.
    if (m_state.m_connect.bStarting)
        return ADRIO_STARTUP_FAILED;

    switch (status)
    {
    case ADRIO_NOT_READY:
        NoteNotReady();
        break;
    case ADRIO_SCANNER_BUSY:
        VlrMessageBox(IDS_SCANNER_BUSY, wxOK);
        break;
    case ADRIO_MACHINE_BUSY:
        VlrMessageBox(IDS_MACHINE_BUSY, wxOK);
        break;
    case ADRIO_BAD_DATA:
        VlrMessageBox(IDS_BAD_DATA, wxOK);
        break;
    case ADRIO_NO_SECTIONS:
        VlrMessageBox(IDS_READ_NO_SECTIONS, wxOK);
        break;
    default:
        VlrMessageBoxText(wxString::Format("%s (%d)", VlrLoadString(IDS_BAD_DATA), int(status)),
                          wxOK, IDS_BAD_DATA);
        break;
    }
    m_state.m_bOnline = 0;
    m_state.ResetNodeImages();
    return status;
}

void CDocConnection::NoteNotReady()
{
    _CONFIGDATA config;
    if (!m_state.m_userInfo.LoadConfig(&config) || (config.nFlags & CONFIG_NO_CONNECT_CAUTION))
        return;
    if (!m_state.m_services.askConnectCaution || !m_state.m_services.askConnectCaution())
        return;
    _CONFIGDATA stored = config;
    stored.nFlags |= CONFIG_NO_CONNECT_CAUTION;
    if (!m_state.m_userInfo.SaveConfig(stored))
        VlrReportSettingsWriteFailed();
}

unsigned CDocConnection::DeviceErrorId(WORD status, bool bOffline) const
{
    switch (status)
    {
    case ADRIO_CANCELLED:
        return 0;
    case ADRIO_SCANNER_BUSY:
        return IDS_SCANNER_BUSY;
    case ADRIO_MACHINE_BUSY:
        return IDS_MACHINE_BUSY;
    case ADRIO_BAD_DATA:
        return IDS_BAD_DATA;
    case ADRIO_DELAYED_START:
        return IDS_DELAYED_START;
    case ADRIO_EMPTY_GROUP:
        return IDS_EMPTY_GROUP;
    // A read counts these as done: here they come from a write the device
    // refused for entries of a section it does not have.
    case ADRIO_NO_FAX_SECTION:
        return IDS_SAVE_NO_FAX_SECTION;
    case ADRIO_NO_EMAIL_SECTION:
        return IDS_SAVE_NO_EMAIL_SECTION;
    // The device answered, so the connection is fine: it has nowhere to keep
    // the book.
    case ADRIO_NO_SECTIONS:
        return IDS_SAVE_NO_SECTIONS;
    default:
        return m_state.m_bOnline || bOffline ? IDS_CANNOT_CONNECT : 0;
    }
}

void CDocConnection::ShowDeviceError(WORD status)
{
    // Offline, the failure was reported when the device went offline.
    if (const unsigned id = DeviceErrorId(status, false))
        VlrMessageBox(id, wxOK);
}

void CDocConnection::ShowSaveFailure(WORD status)
{
    // The user asked for this save and is about to lose sight of the edits
    // (the window closing, a backup following): say so even offline, and
    // that what did not reach the device is still in the book.
    unsigned id = DeviceErrorId(status, true);
    // A write that never tried because the device is not used: a Yes that
    // silently kept the window open would leave the user guessing.
    if (status == ADRIO_CANCELLED && !m_state.m_userInfo.IsDeviceUsed())
        id = IDS_SAVE_NO_DEVICE_USE;
    if (id)
        VlrMessageBoxText(VlrLoadString(id) + "\n\n" + VlrLoadString(IDS_UNSAVED_CHANGES_KEPT),
                          wxOK, id);
}

void CDocConnection::LoadLocalData()
{
    if (m_state.m_bLocalDataRefused)
        return;
    switch (m_state.m_localData.Load(m_state.m_scanUser, m_state.m_history))
    {
    case LOCALDATA_DEFECTIVE:
        ResetLocalData();
        break;
    case LOCALDATA_REFUSED:
        m_state.m_bLocalDataRefused = 1;
        VlrMessageBox(IDS_LOCALDATA_REFUSED, wxOK);
        break;
    default:
        break;
    }
}

void CDocConnection::ResetLocalData()
{
    m_state.m_localData.Reset(m_state.m_scanUser, m_state.m_history);
}

void CDocConnection::CheckAutoShares()
{
    if (m_state.m_bLocalDataRefused)
        return;
    CShareSync(m_state.m_history, m_state.m_scanUser, m_state.m_shares)
        .CheckAutoShares(m_state.m_bOnline);
}

WORD CDocConnection::CheckForUpdatedInformation()
{
    if (m_state.m_bDeviceDataModified && VlrMessageBox(IDS_RETRIEVE_AGAIN, wxYES_NO) != wxID_YES)
        return ADRIO_CANCELLED;

    CAdrData book;
    m_state.m_history.GetCurrent(&book);
    const WORD status = ConnectAndRead(&book);
    if (!IsReadSuccess(status))
    {
        // The read has reported its own failures; only device use switched
        // off is left to say.
        if (status == ADRIO_DEVICE_UNUSED)
            ShowDeviceError(status);
        return status;
    }

    {
        CAdrHistoryRecord record(m_state.m_history);
        if (record.IsOpen())
        {
            LoadLocalData();
            m_state.m_history.LinkSharesToServers(&book);
            m_state.RemovePendingDeviceKinds();
            if (m_state.m_history.RecordBulk(ADRSEC_ALL, ADR_BULK_FROM_DEVICE, &book))
                m_state.m_history.SetMergeSections(ADRSEC_ALL);
            m_state.m_bDeviceDataModified = 0;
            record.End();
            CheckAutoShares();
        }
    }
    if (m_state.m_pViews)
        m_state.m_pViews->FillList();
    return status;
}
