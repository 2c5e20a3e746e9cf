#include "app/doc/DocCore.h"

#include <utility>

CDocCore::CDocCore(const DlnkApi& api, DWORD languageId, const CLocalDataFile& localData,
                   IShareService& shares, CDocServices services)
    : m_state(api, languageId, localData, shares, std::move(services))
{
}

CDocCore::~CDocCore()
{
    m_state.m_columns.Save(m_state.m_userInfo);
}

bool CDocCore::RunStartup(int nConnectType, const wxString& strDeviceAddress)
{
    InitColumnData();
    if (!m_state.m_columns.Load(m_state.m_userInfo))
        m_state.m_columns.Save(m_state.m_userInfo);
    return m_connection.RunStartup(nConnectType, strDeviceAddress);
}

void CDocCore::InitColumnData()
{
    m_state.m_columns.InitColumnData();
}
