/*
 * Implements the ID check, the ID text and the copy and compare of each member kind. Every Copy
 * starts with CopyIdAndName, which refuses a null source and skips a copy onto itself, then takes
 * the kind's own fields and finally the changed mark. Every IsEqual starts with IsEqualIdAndName
 * and leaves the changed mark out. Fax speed dials and e-mail addresses read the third field
 * through GetNumberOrAddress, so any member kind can be their source.
 */
#include "data/AdrMember.h"

#include "data/AdrTimeText.h"

void CAdrMember::CheckId(WORD id, WORD maxId)
{
    // Example with maxId 99: id 0 gives 65535 and is refused, id 99 gives 98 and passes, id 100
    // gives 99 and is refused.
    if (static_cast<WORD>(id - 1) >= maxId)
        throw ADR_THROW_INVALID;
}

wxString CAdrMember::GetIdText() const
{
    // The widest range ends at 500, so every ID fits the three digits and is only padded, never
    // cut.
    return wxString::Format("%03d", static_cast<int>(m_wId));
}

// ---- fax speed dial ----

void CAdrMemberAioFax::Copy(const CAdrMember* pSrc)
{
    if (!CopyIdAndName(pSrc))
        return;
    // A server entry as source gives an empty number here, because it keeps the base
    // GetNumberOrAddress.
    m_strFaxNumber = pSrc->GetNumberOrAddress();
    // The changed mark travels with the copy, so a copy of an unwritten entry also counts as
    // unwritten.
    m_bChanged = pSrc->m_bChanged;
}

BOOL CAdrMemberAioFax::IsEqual(const CAdrMember* pOther) const
{
    return IsEqualIdAndName(pOther) && m_strFaxNumber == pOther->GetNumberOrAddress();
}

// ---- e-mail address ----

void CAdrMemberAioEmail::Copy(const CAdrMember* pSrc)
{
    if (!CopyIdAndName(pSrc))
        return;
    m_strEmailAddress = pSrc->GetNumberOrAddress();
    m_bChanged = pSrc->m_bChanged;
}

BOOL CAdrMemberAioEmail::IsEqual(const CAdrMember* pOther) const
{
    return IsEqualIdAndName(pOther) && m_strEmailAddress == pOther->GetNumberOrAddress();
}

// ---- server entry ----

void CAdrMemberAioServer::Copy(const CAdrMemberAioServer* pSrc)
{
    if (!CopyIdAndName(pSrc))
        return;
    if (pSrc->m_wType != SERVER_TYPE_FTP && pSrc->m_wType != SERVER_TYPE_SMB)
        throw ADR_THROW_INVALID;
    m_wType = pSrc->m_wType;
    m_strServerName = pSrc->m_strServerName;
    m_strLoginName = pSrc->m_strLoginName;
    m_strPassword = pSrc->m_strPassword;
    m_strPath = pSrc->m_strPath;
    m_strShareName = pSrc->m_strShareName;
    m_wPort = pSrc->m_wPort;
    m_bChanged = pSrc->m_bChanged;
}

BOOL CAdrMemberAioServer::IsEqual(const CAdrMemberAioServer* pOther) const
{
    // The password takes part, so a changed password alone makes two entries differ.
    return IsEqualIdAndName(pOther) && m_wType == pOther->m_wType &&
           m_strServerName == pOther->m_strServerName && m_strLoginName == pOther->m_strLoginName &&
           m_strPassword == pOther->m_strPassword && m_strPath == pOther->m_strPath &&
           m_strShareName == pOther->m_strShareName && m_wPort == pOther->m_wPort;
}

wxString CAdrMemberAioServer::GetPortText() const
{
    // Plain decimal without padding: port 21 gives "21", and 0 gives "0".
    return wxString::Format("%d", static_cast<int>(m_wPort));
}

// ---- PC-fax speed dial ----

void CAdrMemberPcFax::Copy(const CAdrMemberPcFax* pSrc)
{
    if (!CopyIdAndName(pSrc))
        return;
    m_strFaxNumber = pSrc->m_strFaxNumber;
    m_strExtraText1 = pSrc->m_strExtraText1;
    m_strExtraText2 = pSrc->m_strExtraText2;
    m_wCommMode = pSrc->m_wCommMode;
    m_tUpdatedOn = pSrc->m_tUpdatedOn;
    m_bChanged = pSrc->m_bChanged;
}

BOOL CAdrMemberPcFax::IsEqual(const CAdrMemberPcFax* pOther) const
{
    return IsEqualIdAndName(pOther) && m_strFaxNumber == pOther->m_strFaxNumber &&
           m_strExtraText1 == pOther->m_strExtraText1 &&
           m_strExtraText2 == pOther->m_strExtraText2 && m_wCommMode == pOther->m_wCommMode;
}

wxString CAdrMemberPcFax::GetUpdatedOnText() const
{
    return FormatUpdatedOn(m_tUpdatedOn);
}
