/*
 * Tests VlrReadMachineValue, which maps a backslash-separated key at or below
 * Software\Tavorin\Velloran to a group of the system config file and reads one named value from
 * it. It also tests VlrSystemConfigPath, which names that file. ScopedEnv points
 * VELLORAN_SYSTEM_CONFIG at a test file and restores the variable when the scope ends.
 */
#include "TestFolder.h"
#include "app/core/MachineConfig.h"

#include <gtest/gtest.h>

TEST(MachineConfig, KeysAreGroupsOfTheFileAndValuesAreReadAsWritten)
{
    TestFolder dir;
    // The environment variable redirects every read below to a file in the test folder.
    ScopedEnv env("VELLORAN_SYSTEM_CONFIG", (dir / "velloran.conf").c_str());
    const char* top = "Software\\Tavorin\\Velloran";
    const char* help = "Software\\Tavorin\\Velloran\\Help";
    struct Case
    {
        const char* file; // nullptr: no file at all
        const char* key;
        const char* name;
        const char* value; // nullptr: nothing is read
    };
    const Case cases[] = {
        {nullptr, top, "Path", nullptr},
        {"Path=/opt/book.hhp\n", top, "Path", "/opt/book.hhp"},
        {"Path=/opt/book.hhp\n", "SOFTWARE\\tavorin\\VELLORAN", "Path", "/opt/book.hhp"},
        {"Path=/opt/book.hhp\n", top, "Other", nullptr},
        {"Path=\n", top, "Path", ""},
        // Environment variables stay as they are written.
        {"Path=$HOME/h.hhp\n", top, "Path", "$HOME/h.hhp"},
        // A key below ours is the group of the same path, and only that.
        {"[Help]\nPath=/opt/h.hhp\n", top, "Path", nullptr},
        {"[Help]\nPath=/opt/h.hhp\n", help, "Path", "/opt/h.hhp"},
        {"Path=/opt/h.hhp\n", help, "Path", nullptr},
        // Keys outside ours, and keys or names that would climb or split a
        // settings path.
        {"Path=/opt/h.hhp\n", "Software\\Other", "Path", nullptr},
        {"Path=/opt/h.hhp\n", "Software\\Tavorin\\VelloranX", "Path", nullptr},
        {"Path=/opt/h.hhp\n", "", "Path", nullptr},
        {"Path=/opt/h.hhp\n", "Software\\Tavorin\\Velloran\\Help\\..", "Path", nullptr},
        {"Path=/opt/h.hhp\n", "Software\\Tavorin\\Velloran\\.", "Path", nullptr},
        {"[Help]\nPath=/opt/h.hhp\n", "Software\\Tavorin\\Velloran\\x/..\\Help", "Path", nullptr},
        {"[Help]\nPath=/opt/h.hhp\n", top, "Help/Path", nullptr},
        {"Path=/opt/h.hhp\n", top, "", nullptr},
        {"\xFF\xFE garbage\n", top, "Path", nullptr},
    };
    // Each case removes the file and writes its own, so no case sees another's text.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.file ? c.file : "(no file)") + " " + c.key + " " + c.name);
        std::filesystem::remove(dir / "velloran.conf");
        if (c.file)
            dir.Write("velloran.conf", c.file);
        wxString value = "unset";
        // The sentinel value is compared only for cases that expect a read; a refused read may
        // leave it alone or change it.
        EXPECT_EQ(VlrReadMachineValue(c.key, c.name, value), c.value != nullptr);
        if (c.value)
        {
            EXPECT_EQ(value, wxString::FromUTF8(c.value));
        }
    }
}

TEST(MachineConfig, TheFileIsTheSystemOneUnlessTheEnvironmentNamesAnother)
{
    {
        ScopedEnv env("VELLORAN_SYSTEM_CONFIG", nullptr);
        // An unset variable and an empty one both fall back to the fixed system path.
        EXPECT_EQ(VlrSystemConfigPath(), "/etc/tavorin/velloran.conf");
    }
    {
        ScopedEnv env("VELLORAN_SYSTEM_CONFIG", "");
        EXPECT_EQ(VlrSystemConfigPath(), "/etc/tavorin/velloran.conf");
    }
    TestFolder dir;
    ScopedEnv env("VELLORAN_SYSTEM_CONFIG", dir.Path().c_str());
    EXPECT_EQ(VlrSystemConfigPath(), wxString::FromUTF8(dir.Path()));
    // A folder in place of the file reads nothing.
    wxString value;
    // The variable names a directory, so the read must fail instead of treating it as an empty
    // file.
    EXPECT_FALSE(VlrReadMachineValue("Software\\Tavorin\\Velloran", "Path", value));
}
