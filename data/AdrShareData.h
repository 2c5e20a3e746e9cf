// The record of one folder share on this computer that serves a server entry
// (a scan destination of type SMB). The data set keeps at most one bound record
// per server entry; the history keeps the list of all records.
#pragma once

#include "data/AdrTypes.h"

#include <wx/string.h>

class CAdrShareData
{
public:
    CAdrShareData() = default;
    // A default record for a null source, else a copy of every field.
    explicit CAdrShareData(const CAdrShareData* pSrc);
    CAdrShareData(const CAdrShareData&) = default;
    CAdrShareData& operator=(const CAdrShareData&) = default;
    virtual ~CAdrShareData() = default;

    // Copies every field of the source; a null source changes nothing.
    void Copy(const CAdrShareData* pSrc);

    // Compares the flags and the six texts exactly; unless `mode` is
    // SHARE_CMP_CONTENT, the numbering and the binding too. A null other is
    // never equal.
    BOOL IsEqual(const CAdrShareData* pOther, WORD mode) const;
    static constexpr WORD SHARE_CMP_ALL = 0;
    static constexpr WORD SHARE_CMP_CONTENT = 2;

    bool IsBound() const { return m_wServerId != 0; }

    wxString GetHostName() const { return m_strHostName; }
    wxString GetShareName() const { return m_strShareName; }
    wxString GetLocalPath() const { return m_strLocalPath; }
    wxString GetPath() const { return m_strPath; }
    wxString GetLoginName() const { return m_strLoginName; }
    wxString GetPassword() const { return m_strPassword; }

    BYTE m_bShared = 0;      // 1: the folder is shared now
    BYTE m_bAutoShare = 0;   // 1: the system creates and keeps the share
    BOOL m_bUseScanUser = 0; // non-zero: the login account is the scan-service account
    wxString m_strHostName;  // computer that holds the share
    wxString m_strShareName;
    wxString m_strLocalPath; // the local folder that is shared
    wxString m_strPath;      // the path as set in the server entry
    wxString m_strLoginName;
    wxString m_strPassword;
    WORD m_wSeq = 0;      // 1-based number in the history's share list; 0 = not numbered
    WORD m_wServerId = 0; // bound server entry 1-5; 0 = unbound
    // Not stored, not compared: the record says the folder is shared, but
    // its share was found gone at start and the user chose not to make it
    // again (the account's access may still stand).
    bool m_bShareGone = false;
};
