#include "app/doc/DocCore.h"

#include "app/shares/ShareSync.h"
#include "data/AdrHistoryRecord.h"
#include "data/AdrKind.h"
#include "res/MsgHook.h"
#include "res/StringIds.h"
#include "res/StringTable.h"

#include <utility>

namespace
{

// "DebugFlag": device reads and writes succeed without the device.
constexpr int DEBUG_NO_DEVICE = 0x1;
// "Config" flags: the connection caution is not shown again.
constexpr std::int32_t CONFIG_NO_CONNECT_CAUTION = 0x1;
// A read that had no book to read into.
constexpr WORD STATUS_NO_DATA = 1;
} // namespace

CDocCore::CDocCore(const DlnkApi& api, DWORD languageId, const CLocalDataFile& localData,
                   IShareService& shares, CDocServices services)
    : m_io(languageId, api), m_services(std::move(services)), m_localData(localData),
      m_shares(shares)
{
}

CDocCore::~CDocCore()
{
    m_columns.Save(m_userInfo);
}

bool CDocCore::IsReadSuccess(WORD status)
{
    return status == ADRIO_OK || status == ADRIO_NO_EMAIL_SECTION || status == ADRIO_NO_FAX_SECTION;
}

bool CDocCore::RunStartup(int nConnectType, const wxString& strDeviceAddress)
{
    InitColumnData();
    if (!m_columns.Load(m_userInfo))
        m_columns.Save(m_userInfo);

    m_connect.bSaveType = m_userInfo.GetConTypeSave();
    BOOL ask = 0;
    if (nConnectType != CONNECT_NONE)
    {
        m_connect.nType = nConnectType;
        m_connect.strDeviceURI = strDeviceAddress;
    }
    else
    {
        m_connect.nType = m_userInfo.GetDestType();
        ask = m_connect.nType == CONNECT_NONE || m_connect.bSaveType == 0;
    }

    m_connect.bStarting = 1;
    CAdrData data;
    const WORD status = ConnectAtStartup(&data, ask);
    m_connect.bStarting = 0;

    if (IsReadSuccess(status))
    {
        RecordFirstSnapshot(data);
        return true;
    }
    // Device use switched off: the program runs without the device, with an
    // empty book and nothing loaded.
    return status == ADRIO_DEVICE_UNUSED;
}

void CDocCore::InitColumnData()
{
    m_columns.InitColumnData();
}

void CDocCore::RecordFirstSnapshot(CAdrData& data)
{
    CAdrHistoryRecord record(m_history);
    if (!record.IsOpen())
        return;
    LoadLocalData();
    m_history.LinkSharesToServers(&data);
    RemovePendingDeviceKinds();
    m_history.RecordBulk(ADRSEC_ALL, ADR_BULK_PLAIN, &data);
    record.End();
    CheckAutoShares();
}

WORD CDocCore::ConnectAtStartup(CAdrData* data, BOOL ask)
{
    if (ask && !SelectConnection(&m_connect))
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

BOOL CDocCore::SelectConnection(_CONNECTINFO* pInfo)
{
    if (!pInfo)
        return 0;
    _CONNECTINFO values = *pInfo;
    if (values.nType == CONNECT_NONE)
        values.nType = CONNECT_USB;
    if (m_services.selectConnection)
        m_services.selectConnection(values, &m_userInfo);
    pInfo->nType = values.nType;
    pInfo->strDeviceURI = values.strDeviceURI;
    pInfo->bSaveType = values.bSaveType;
    m_connect.bStarting = 1;
    return 1;
}

WORD CDocCore::ConnectAndRead(CAdrData* data)
{
    _CONFIGDATA config;
    if (!m_userInfo.LoadConfig(&config) || config.nDeviceUse != 1)
        return ADRIO_DEVICE_UNUSED;

    if (m_userInfo.GetDebugFlag() & DEBUG_NO_DEVICE)
    {
        m_bDeviceDataLoaded = m_bOnline = 1;
        return ADRIO_OK;
    }

    const WORD status = data ? WORD(m_io.ReadDevice(*data)) : STATUS_NO_DATA;
    if (IsReadSuccess(status))
    {
        if (status == ADRIO_NO_FAX_SECTION)
            m_bFaxSectionAvailable = 0;
        if (status == ADRIO_NO_EMAIL_SECTION)
            m_bEmailSectionAvailable = 0;
        m_bDeviceDataLoaded = m_bOnline = 1;
        ResetNodeImages();
        return status;
    }
    if (status == ADRIO_CANCELLED)
        return status;
    // At start the caller reports it once and the program ends.
    if (m_connect.bStarting)
        return ADRIO_STARTUP_FAILED;

    switch (status)
    {
    case ADRIO_NOT_READY:
        NoteNotReady(config);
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
    default:
        VlrMessageBoxText(wxString::Format("%s (%d)", VlrLoadString(IDS_BAD_DATA), int(status)),
                          wxOK, IDS_BAD_DATA);
        break;
    }
    m_bOnline = 0;
    ResetNodeImages();
    return status;
}

void CDocCore::NoteNotReady(const _CONFIGDATA& config)
{
    if (config.nFlags & CONFIG_NO_CONNECT_CAUTION)
        return;
    if (!m_services.askConnectCaution || !m_services.askConnectCaution())
        return;
    _CONFIGDATA stored = config;
    stored.nFlags |= CONFIG_NO_CONNECT_CAUTION;
    m_userInfo.SaveConfig(stored);
}

void CDocCore::ShowDeviceError(WORD status)
{
    switch (status)
    {
    case ADRIO_CANCELLED:
        return;
    case ADRIO_SCANNER_BUSY:
        VlrMessageBox(IDS_SCANNER_BUSY, wxOK);
        return;
    case ADRIO_MACHINE_BUSY:
        VlrMessageBox(IDS_MACHINE_BUSY, wxOK);
        return;
    case ADRIO_BAD_DATA:
        VlrMessageBox(IDS_BAD_DATA, wxOK);
        return;
    case ADRIO_DELAYED_START:
        VlrMessageBox(IDS_DELAYED_START, wxOK);
        return;
    case ADRIO_EMPTY_GROUP:
        VlrMessageBox(IDS_EMPTY_GROUP, wxOK);
        return;
    default:
        // Offline, the failure was reported when the device went offline.
        if (m_bOnline)
            VlrMessageBox(IDS_CANNOT_CONNECT, wxOK);
        return;
    }
}

void CDocCore::LoadLocalData()
{
    if (m_localData.Load(m_scanUser, m_history) == LOCALDATA_DEFECTIVE)
        ResetLocalData();
}

void CDocCore::ResetLocalData()
{
    m_localData.Reset(m_scanUser, m_history);
}

void CDocCore::CheckAutoShares()
{
    CShareSync(m_history, m_scanUser, m_shares).CheckAutoShares(m_bOnline);
}

void CDocCore::ResetNodeImages()
{
    if (m_pViews)
        m_pViews->ResetNodeImages();
    else if (m_services.resetNodeImages)
        m_services.resetNodeImages();
}
