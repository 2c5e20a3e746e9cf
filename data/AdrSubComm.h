// The device's e-mail subject line and message body. Nothing edits them; they
// travel with every copy of the book and reach the device as they are.
#pragma once

#include "data/AdrTypes.h"

#include <wx/string.h>

class CAdrSubComm
{
public:
    CAdrSubComm() = default;
    CAdrSubComm(const CAdrSubComm&) = default;
    CAdrSubComm& operator=(const CAdrSubComm&) = default;
    virtual ~CAdrSubComm() = default;

    wxString GetSubject() const { return m_strSubject; }
    wxString GetBody() const { return m_strBody; }
    // Subject and body equal, exactly. A null other throws 2.
    BOOL IsEqual(const CAdrSubComm* pOther) const;

    wxString m_strSubject;
    wxString m_strBody;
};
