/*
 * Builds the document state from its parts and carries its small helpers: a node-image refresh
 * that goes to the views when they exist and otherwise to the hook, clearing the pending record's
 * five device kinds, and the ID mode read from the config.
 */
#include "app/doc/DocState.h"

#include <utility>

CDocState::CDocState(const DlnkApi& api, DWORD languageId, const CLocalDataFile& localData,
                     IShareService& shares, CDocServices services)
    : m_io(languageId, api), m_services(std::move(services)), m_localData(localData),
      m_shares(shares)
{
}

void CDocState::ResetNodeImages()
{
    if (m_pViews)
        m_pViews->ResetNodeImages();
    else if (m_services.resetNodeImages)
        m_services.resetNodeImages();
}

void CDocState::RemovePendingDeviceKinds()
{
    if (CAdrData* pPending = m_history.GetPendingData())
        for (WORD kind :
             {ADRK_AIOFAX, ADRK_AIOFAXGROUP, ADRK_AIOEMAIL, ADRK_AIOEMAILGROUP, ADRK_AIOSERVER})
            pPending->RemoveAll(kind);
}

WORD CDocState::GetNewIdMode() const
{
    _CONFIGDATA config;
    m_userInfo.LoadConfig(&config);
    // Any nIdAssign other than 1 gives ADR_ID_ABOVE_TOP.
    return config.nIdAssign == 1 ? ADR_ID_LOWEST_FREE : ADR_ID_ABOVE_TOP;
}
