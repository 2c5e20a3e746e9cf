#include "data/AdrMember.h"

#include "data/AdrTimeText.h"

namespace
{
// The number or address that a fax speed dial or e-mail address takes from a
// source of another kind.
wxString NumberOrAddress(const CAdrMember* pSrc)
{
    if (auto p = dynamic_cast<const CAdrMemberAioFax*>(pSrc))
        return p->m_strFaxNumber;
    if (auto p = dynamic_cast<const CAdrMemberAioEmail*>(pSrc))
        return p->m_strEmailAddress;
    if (auto p = dynamic_cast<const CAdrMemberPcFax*>(pSrc))
        return p->m_strFaxNumber;
    return wxString();
}

} // namespace

void CAdrMember::CheckId(WORD id, WORD maxId)
{
    if (static_cast<WORD>(id - 1) >= maxId)
        throw ADR_THROW_INVALID;
}

wxString CAdrMember::GetIdText() const
{
    return wxString::Format("%03d", static_cast<int>(m_wId));
}

// ---- fax speed dial ----

CAdrMemberAioFax::CAdrMemberAioFax(const CAdrMember* pSrc)
{
    try
    {
        Copy(pSrc);
    }
    catch (int&)
    {
    }
}

void CAdrMemberAioFax::SetId(WORD id)
{
    CheckId(id, MAX_ID);
    m_wId = id;
}

void CAdrMemberAioFax::Copy(const CAdrMember* pSrc)
{
    if (!pSrc)
        throw ADR_THROW_INVALID;
    if (pSrc == this)
        return;
    SetId(pSrc->m_wId);
    SetName(pSrc->m_strName);
    m_strFaxNumber = NumberOrAddress(pSrc);
    m_bChanged = pSrc->m_bChanged;
}

BOOL CAdrMemberAioFax::IsEqual(const CAdrMember* pOther) const
{
    if (!pOther)
        return 0;
    if (pOther == this)
        return 1;
    return m_wId == pOther->m_wId && m_strName == pOther->m_strName &&
           m_strFaxNumber == NumberOrAddress(pOther);
}

// ---- e-mail address ----

CAdrMemberAioEmail::CAdrMemberAioEmail(const CAdrMember* pSrc)
{
    try
    {
        Copy(pSrc);
    }
    catch (int&)
    {
    }
}

void CAdrMemberAioEmail::SetId(WORD id)
{
    CheckId(id, MAX_ID);
    m_wId = id;
}

void CAdrMemberAioEmail::Copy(const CAdrMember* pSrc)
{
    if (!pSrc)
        throw ADR_THROW_INVALID;
    if (pSrc == this)
        return;
    SetId(pSrc->m_wId);
    SetName(pSrc->m_strName);
    m_strEmailAddress = NumberOrAddress(pSrc);
    m_bChanged = pSrc->m_bChanged;
}

BOOL CAdrMemberAioEmail::IsEqual(const CAdrMember* pOther) const
{
    if (!pOther)
        return 0;
    if (pOther == this)
        return 1;
    return m_wId == pOther->m_wId && m_strName == pOther->m_strName &&
           m_strEmailAddress == NumberOrAddress(pOther);
}

// ---- server entry ----

CAdrMemberAioServer::CAdrMemberAioServer(const CAdrMemberAioServer* pSrc)
{
    try
    {
        Copy(pSrc);
    }
    catch (int&)
    {
    }
}

void CAdrMemberAioServer::SetId(WORD id)
{
    CheckId(id, MAX_ID);
    m_wId = id;
}

void CAdrMemberAioServer::Copy(const CAdrMemberAioServer* pSrc)
{
    if (!pSrc)
        throw ADR_THROW_INVALID;
    if (pSrc == this)
        return;
    SetId(pSrc->m_wId);
    SetName(pSrc->m_strName);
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
    if (!pOther)
        return 0;
    if (pOther == this)
        return 1;
    return m_wId == pOther->m_wId && m_strName == pOther->m_strName && m_wType == pOther->m_wType &&
           m_strServerName == pOther->m_strServerName && m_strLoginName == pOther->m_strLoginName &&
           m_strPassword == pOther->m_strPassword && m_strPath == pOther->m_strPath &&
           m_strShareName == pOther->m_strShareName && m_wPort == pOther->m_wPort;
}

wxString CAdrMemberAioServer::GetPortText() const
{
    return wxString::Format("%d", static_cast<int>(m_wPort));
}

// ---- PC-fax speed dial ----

CAdrMemberPcFax::CAdrMemberPcFax(const CAdrMemberPcFax* pSrc)
{
    try
    {
        Copy(pSrc);
    }
    catch (int&)
    {
    }
}

void CAdrMemberPcFax::SetId(WORD id)
{
    CheckId(id, MAX_ID);
    m_wId = id;
}

void CAdrMemberPcFax::Copy(const CAdrMemberPcFax* pSrc)
{
    if (!pSrc)
        throw ADR_THROW_INVALID;
    if (pSrc == this)
        return;
    SetId(pSrc->m_wId);
    SetName(pSrc->m_strName);
    m_strFaxNumber = pSrc->m_strFaxNumber;
    m_strExtraText1 = pSrc->m_strExtraText1;
    m_strExtraText2 = pSrc->m_strExtraText2;
    m_wCommMode = pSrc->m_wCommMode;
    m_tUpdatedOn = pSrc->m_tUpdatedOn;
    m_bChanged = pSrc->m_bChanged;
}

BOOL CAdrMemberPcFax::IsEqual(const CAdrMemberPcFax* pOther) const
{
    if (!pOther)
        return 0;
    if (pOther == this)
        return 1;
    return m_wId == pOther->m_wId && m_strName == pOther->m_strName &&
           m_strFaxNumber == pOther->m_strFaxNumber && m_strExtraText1 == pOther->m_strExtraText1 &&
           m_strExtraText2 == pOther->m_strExtraText2 && m_wCommMode == pOther->m_wCommMode;
}

wxString CAdrMemberPcFax::GetUpdatedOnText() const
{
    return FormatUpdatedOn(m_tUpdatedOn);
}
