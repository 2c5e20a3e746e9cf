// Member entries: one device fax speed dial, device e-mail address, device
// server entry or PC-fax speed dial. Small value classes whose fields are open
// to the data set, the history, the converters, the dialogs and the list.
//
// Impossible states (an ID outside the kind's range, a null source, a server
// type that is neither FTP nor SMB) throw the plain integer 2; callers catch
// `int&`. The classes hold no length limits: the dialogs limit input to the
// widths of the device-link records.
#pragma once

#include "data/AdrKind.h"
#include "data/AdrTypes.h"

#include <wx/string.h>

#include <cstdint>

constexpr WORD SERVER_TYPE_FTP = 0;
constexpr WORD SERVER_TYPE_SMB = 1;

class CAdrMember
{
public:
    virtual ~CAdrMember() = default;

    // Stores the ID when it lies in the kind's range, else throws 2 and keeps
    // the old one. 0 is outside every range.
    virtual void SetId(WORD id) = 0;
    void SetName(const wxString& name) { m_strName = name; }
    WORD GetId() const { return m_wId; }
    wxString GetName() const { return m_strName; }
    // The ID three digits wide with leading zeros: 7 gives "007".
    wxString GetIdText() const;
    // What a fax speed dial or e-mail address takes from this entry when it is
    // copied from or compared with it: the fax number of a fax or PC-fax speed
    // dial, the address of an e-mail entry, nothing from a server entry.
    virtual wxString GetNumberOrAddress() const { return wxString(); }

    BOOL m_bChanged = 0; // 1: new or changed and not yet written to the device
    WORD m_wId = 0;
    wxString m_strName;

protected:
    CAdrMember() = default;
    CAdrMember(const CAdrMember&) = default;
    CAdrMember& operator=(const CAdrMember&) = default;

    // Throws 2 unless 1 <= id <= maxId; the test runs on the unsigned value
    // id - 1 so that 0 wraps to the top and is refused with the rest.
    static void CheckId(WORD id, WORD maxId);
    // The start every compare shares: false for a null other, else whether ID
    // and name match.
    bool IsEqualIdAndName(const CAdrMember* pOther) const
    {
        return pOther && m_wId == pOther->m_wId && m_strName == pOther->m_strName;
    }
};

// What the member kinds share, read from the kind's own constants: the ID
// range, the start of every copy and the constructors' copy that swallows a
// refusal.
template <class Kind> class CAdrMemberOf : public CAdrMember
{
public:
    void SetId(WORD id) override
    {
        CheckId(id, Kind::MAX_ID);
        m_wId = id;
    }

protected:
    // The start every copy shares: throws 2 for a null source, answers false
    // for a copy onto itself (nothing to do), else takes the ID (a refused ID
    // throws with nothing copied) and the name and answers true.
    bool CopyIdAndName(const CAdrMember* pSrc)
    {
        if (!pSrc)
            throw ADR_THROW_INVALID;
        if (pSrc == this)
            return false;
        // Named, not virtual: every book copy runs through here.
        CAdrMemberOf::SetId(pSrc->m_wId);
        SetName(pSrc->m_strName);
        return true;
    }

    // For the constructors that take a source; called from the kind's own
    // constructor body, once its members exist. A refused copy keeps what
    // Copy had set before the throw.
    template <class Source> void CopyIgnoringRefusal(const Source* pSrc)
    {
        try
        {
            static_cast<Kind*>(this)->Copy(pSrc);
        }
        catch (int&)
        {
        }
    }
};

// The copy and compare of fax speed dials and e-mail addresses accept any
// member as the source: they take its ID, name and GetNumberOrAddress().
class CAdrMemberAioFax : public CAdrMemberOf<CAdrMemberAioFax>
{
public:
    static constexpr WORD KIND = ADRK_AIOFAX;
    static constexpr WORD MAX_ID = 99;

    CAdrMemberAioFax() = default;
    // Default construction, then Copy; a refused copy keeps what Copy had set
    // before the throw (a source whose ID is outside 1-99 gives a default entry).
    explicit CAdrMemberAioFax(const CAdrMember* pSrc) { CopyIgnoringRefusal(pSrc); }

    // Throws 2 for a null source or an ID outside 1-99 (nothing copied then).
    void Copy(const CAdrMember* pSrc);
    // ID, name and fax number, exact; the changed mark is not compared.
    BOOL IsEqual(const CAdrMember* pOther) const;
    wxString GetFaxNumber() const { return m_strFaxNumber; }
    wxString GetNumberOrAddress() const override { return m_strFaxNumber; }

    wxString m_strFaxNumber;
};

class CAdrMemberAioEmail : public CAdrMemberOf<CAdrMemberAioEmail>
{
public:
    static constexpr WORD KIND = ADRK_AIOEMAIL;
    static constexpr WORD MAX_ID = 20;

    CAdrMemberAioEmail() = default;
    explicit CAdrMemberAioEmail(const CAdrMember* pSrc) { CopyIgnoringRefusal(pSrc); }

    void Copy(const CAdrMember* pSrc);
    BOOL IsEqual(const CAdrMember* pOther) const;
    wxString GetAddress() const { return m_strEmailAddress; }
    wxString GetNumberOrAddress() const override { return m_strEmailAddress; }

    wxString m_strEmailAddress;
};

class CAdrMemberAioServer : public CAdrMemberOf<CAdrMemberAioServer>
{
public:
    static constexpr WORD KIND = ADRK_AIOSERVER;
    static constexpr WORD MAX_ID = 5;

    CAdrMemberAioServer() = default;
    explicit CAdrMemberAioServer(const CAdrMemberAioServer* pSrc) { CopyIgnoringRefusal(pSrc); }

    // ID and name are taken before the type is checked: a source type other
    // than FTP or SMB throws 2 with those two already copied.
    void Copy(const CAdrMemberAioServer* pSrc);
    BOOL IsEqual(const CAdrMemberAioServer* pOther) const;

    wxString GetServerName() const { return m_strServerName; }
    wxString GetLoginName() const { return m_strLoginName; }
    wxString GetPassword() const { return m_strPassword; }
    wxString GetPath() const { return m_strPath; }
    wxString GetShareName() const { return m_strShareName; }
    wxString GetPortText() const;

    WORD m_wType = SERVER_TYPE_SMB;
    wxString m_strServerName; // server name or IP address
    wxString m_strLoginName;
    wxString m_strPassword;
    wxString m_strPath;
    wxString m_strShareName;
    WORD m_wPort = 0;
};

class CAdrMemberPcFax : public CAdrMemberOf<CAdrMemberPcFax>
{
public:
    static constexpr WORD KIND = ADRK_PCFAX;
    static constexpr WORD MAX_ID = 500;

    CAdrMemberPcFax() = default;
    explicit CAdrMemberPcFax(const CAdrMemberPcFax* pSrc) { CopyIgnoringRefusal(pSrc); }

    void Copy(const CAdrMemberPcFax* pSrc);
    // The updated-on time is not compared.
    BOOL IsEqual(const CAdrMemberPcFax* pOther) const;

    wxString GetFaxNumber() const { return m_strFaxNumber; }
    wxString GetNumberOrAddress() const override { return m_strFaxNumber; }
    wxString GetExtraText1() const { return m_strExtraText1; }
    wxString GetExtraText2() const { return m_strExtraText2; }
    // Empty when never updated, else local date and time in the user's short
    // formats, without seconds.
    wxString GetUpdatedOnText() const;

    wxString m_strFaxNumber;
    wxString m_strExtraText1;
    wxString m_strExtraText2;
    WORD m_wCommMode = 0;          // stored and copied unchanged
    std::int64_t m_tUpdatedOn = 0; // seconds since 1970-01-01 UTC; 0 = never
};
