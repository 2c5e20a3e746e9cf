/*
 * Checks that VlrParseCommandLine turns an argument list into a connection type, an address, a
 * shell command and a file name on CVLRCommandLineInfo. Each Case row gives the arguments and the
 * four expected results. Each row is parsed into a fresh object, all four fields are compared, and
 * any failure is tagged with the joined arguments.
 */
#include "app/core/ConnectType.h"
#include "app/core/VLRCommandLineInfo.h"

#include <gtest/gtest.h>

namespace
{
struct Case
{
    std::vector<wxString> args;
    int type;
    const char* address;
    CCommandLineInfo::ShellCommand shell;
    const char* file;
};
} // namespace

TEST(CommandLine, SwitchesAddressAndFile)
{
    const auto New = CCommandLineInfo::FileNew;
    const auto Open = CCommandLineInfo::FileOpen;
    const Case cases[] = {
        {{}, CONNECT_NONE, "", New, ""},
        {{"/NET", "192.168.0.5"}, CONNECT_NET, "192.168.0.5", Open, "192.168.0.5"},
        {{"-NET", "printer.local"}, CONNECT_NET, "printer.local", Open, "printer.local"},
        {{"/USB"}, CONNECT_USB, "", New, ""},
        {{"/NET"}, CONNECT_NET, "", New, ""},
        // The last switch wins; the address stays once taken.
        {{"/USB", "/NET", "x"}, CONNECT_NET, "x", Open, "x"},
        {{"/NET", "x", "/USB"}, CONNECT_USB, "x", Open, "x"},
        // Only the first token after NET is the address.
        {{"/NET", "a", "b"}, CONNECT_NET, "a", Open, "a"},
        {{"/NET", "/NET", "a"}, CONNECT_NET, "a", Open, "a"},
        // A switch after NET is taken as the address without its prefix.
        {{"/NET", "-10.0.0.1"}, CONNECT_NET, "10.0.0.1", New, ""},
        {{"a", "/NET", "b"}, CONNECT_NET, "b", Open, "a"},
        // Switch names are case-sensitive.
        {{"/net", "x"}, CONNECT_NONE, "", Open, "x"},
        {{"/Usb"}, CONNECT_NONE, "", New, ""},
        {{"USB"}, CONNECT_NONE, "", Open, "USB"},
        {{"-"}, CONNECT_NONE, "", New, ""},
    };
    for (const Case& c : cases)
    {
        // For {"/NET", "x"} this becomes "/NET x ", shown with any failed expectation so the row
        // can be found.
        wxString line;
        for (const auto& a : c.args)
            line += a + " ";
        // A fresh object for each row, so no field carries over from an earlier case.
        CVLRCommandLineInfo info;
        VlrParseCommandLine(c.args, info);
        EXPECT_EQ(info.m_nConnectType, c.type) << line;
        EXPECT_EQ(info.m_strAddress, c.address) << line;
        EXPECT_EQ(info.m_nShellCommand, c.shell) << line;
        EXPECT_EQ(info.m_strFileName, c.file) << line;
    }
}
