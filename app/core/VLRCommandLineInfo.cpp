/*
 * Splits the command line into tokens: VlrParseCommandLine strips a leading "/" or "-" and marks
 * the token as a switch. CVLRCommandLineInfo takes NET, USB and the token after NET, and passes
 * every other token to the base class, which keeps the first plain token as a file to open.
 */
#include "app/core/VLRCommandLineInfo.h"

void CCommandLineInfo::ParseParam(const wxString& text, bool bFlag, bool)
{
    // Switches never become file names, and plain tokens after the first are ignored.
    if (bFlag || !m_strFileName.empty())
        return;
    m_strFileName = text;
    m_nShellCommand = FileOpen;
}

void CVLRCommandLineInfo::ParseParam(const wxString& text, bool bFlag, bool bLast)
{
    // Switch names are compared case-sensitively: /net is not a switch of ours.
    if (bFlag && text == "NET")
    {
        m_bNet = true;
        m_nConnectType = CONNECT_NET;
        return;
    }
    if (bFlag && text == "USB")
    {
        m_nConnectType = CONNECT_USB;
        return;
    }
    // The first token after NET, even an unknown switch, becomes the address; a later USB changes
    // the type but leaves m_bNet set.
    if (m_bNet && m_strAddress.empty())
        m_strAddress = text;
    CCommandLineInfo::ParseParam(text, bFlag, bLast);
}

void VlrParseCommandLine(const std::vector<wxString>& args, CCommandLineInfo& info)
{
    for (size_t i = 0; i < args.size(); ++i)
    {
        wxString text = args[i];
        // An empty token counts as plain, while "-" alone becomes an empty switch.
        const bool bFlag = !text.empty() && (text[0] == '/' || text[0] == '-');
        if (bFlag)
            text.erase(0, 1);
        info.ParseParam(text, bFlag, i + 1 == args.size());
    }
}
