/*
 * Exact compare of subject and body; a null other throws instead of answering false.
 */
#include "data/AdrSubComm.h"

BOOL CAdrSubComm::IsEqual(const CAdrSubComm* pOther) const
{
    if (!pOther)
        throw ADR_THROW_INVALID;
    return m_strSubject == pOther->m_strSubject && m_strBody == pOther->m_strBody ? 1 : 0;
}
