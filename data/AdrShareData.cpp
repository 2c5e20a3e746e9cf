/*
 * Copies and compares share records through the default assignment, so a copy also takes
 * m_bShareGone, while IsEqual leaves it out.
 */
#include "data/AdrShareData.h"

CAdrShareData::CAdrShareData(const CAdrShareData* pSrc)
{
    if (pSrc)
        *this = *pSrc;
}

void CAdrShareData::Copy(const CAdrShareData* pSrc)
{
    if (pSrc && pSrc != this)
        *this = *pSrc;
}

BOOL CAdrShareData::IsEqual(const CAdrShareData* pOther, WORD mode) const
{
    if (!pOther)
        return 0;
    bool same = m_bShared == pOther->m_bShared && m_bAutoShare == pOther->m_bAutoShare &&
                m_bUseScanUser == pOther->m_bUseScanUser &&
                m_strHostName == pOther->m_strHostName &&
                m_strShareName == pOther->m_strShareName &&
                m_strLocalPath == pOther->m_strLocalPath && m_strPath == pOther->m_strPath &&
                m_strLoginName == pOther->m_strLoginName && m_strPassword == pOther->m_strPassword;
    // Only SHARE_CMP_CONTENT skips the numbering and the binding; any other mode value compares
    // them too.
    if (same && mode != SHARE_CMP_CONTENT)
        same = m_wSeq == pOther->m_wSeq && m_wServerId == pOther->m_wServerId;
    return same ? 1 : 0;
}
