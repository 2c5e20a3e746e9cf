// The program's command line: the connection switches /USB and /NET address.
#pragma once

#include "app/core/ConnectType.h"

#include <wx/string.h>

#include <vector>

// What the framework itself takes from a command line: a first plain token is
// a file to open. The print and automation switches of the original platform
// have no counterpart here.
class CCommandLineInfo
{
public:
    enum ShellCommand
    {
        FileNew,
        FileOpen,
    };

    virtual ~CCommandLineInfo() = default;

    // One token; a switch arrives without its leading "/" or "-" and with
    // `bFlag` set.
    virtual void ParseParam(const wxString& text, bool bFlag, bool bLast);

    ShellCommand m_nShellCommand = FileNew;
    wxString m_strFileName;
};

class CVLRCommandLineInfo : public CCommandLineInfo
{
public:
    void ParseParam(const wxString& text, bool bFlag, bool bLast) override;

    bool m_bNet = false; // a NET switch was seen
    int m_nConnectType = CONNECT_NONE;
    wxString m_strAddress; // the first token after a NET switch
};

// Feeds the tokens after the program name to `info`, one by one: a token
// beginning with "/" or "-" is a switch.
void VlrParseCommandLine(const std::vector<wxString>& args, CCommandLineInfo& info);
