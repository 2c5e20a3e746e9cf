/*
 * Builds the document state from the injected collaborators. Loads the column layout before the
 * device start-up and stores it again on destruction.
 */
#include "app/doc/DocCore.h"

#include "app/core/ProfileConfig.h"

#include <utility>

CDocCore::CDocCore(const DlnkApi& api, DWORD languageId, const CLocalDataFile& localData,
                   IShareService& shares, CDocServices services)
    : m_state(api, languageId, localData, shares, std::move(services))
{
}

CDocCore::~CDocCore()
{
    // The program's last settings write: what failed before fails here too.
    if (!m_state.m_columns.Save(m_state.m_userInfo))
        VlrReportSettingsWriteFailed();
}

bool CDocCore::RunStartup(int nConnectType, const wxString& strDeviceAddress)
{
    InitColumnData();
    // When no layout loads, the table is saved as it stands. Only a failure of that save is
    // reported.
    if (!m_state.m_columns.Load(m_state.m_userInfo) && !m_state.m_columns.Save(m_state.m_userInfo))
        VlrReportSettingsWriteFailed();
    return m_connection.RunStartup(nConnectType, strDeviceAddress);
}

void CDocCore::InitColumnData()
{
    m_state.m_columns.InitColumnData();
}
