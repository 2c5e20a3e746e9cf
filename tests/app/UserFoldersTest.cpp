// The user's settings and data folders, as the XDG base-directory convention
// has them. The settings, the local data file and the device store each show
// in their own tests that they live where these folders say.
#include "TestFolder.h"
#include "UserFolders.h"

#include <gtest/gtest.h>

TEST(UserFolders, AnAbsoluteXdgFolderElseTheHomeFolderElseNone)
{
    struct Case
    {
        const char* xdgHome;
        const char* home;
        const char* folder;
    };
    const Case cases[] = {
        {"/x/config", "/home/u", "/x/config"},
        {"/x/config/", nullptr, "/x/config"}, // needs no home
        {"/", "/home/u", "/"},
        {nullptr, "/home/u", "/home/u/.config"},
        {"", "/home/u", "/home/u/.config"},
        {"relative", "/home/u", "/home/u/.config"},
        {"./config", "/home/u//", "/home/u/.config"},
        {nullptr, "/", "/.config"},
        // No usable home: no folder, rather than one below wherever the
        // program was started.
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
        {"relative", "home/u", ""},
        {nullptr, "~", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.xdgHome ? c.xdgHome : "(unset)") + " " +
                     (c.home ? c.home : "(unset)"));
        EXPECT_EQ(VlrUserFolder(c.xdgHome, c.home, ".config"), c.folder);
    }
}

TEST(UserFolders, SettingsAndDataReadTheirOwnVariables)
{
    ScopedEnv home("HOME", "/home/u");
    {
        ScopedEnv config("XDG_CONFIG_HOME", "/c");
        ScopedEnv data("XDG_DATA_HOME", "/d");
        EXPECT_EQ(VlrUserConfigFolder(), "/c");
        EXPECT_EQ(VlrUserDataFolder(), "/d");
    }
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    ScopedEnv data("XDG_DATA_HOME", "data");
    EXPECT_EQ(VlrUserConfigFolder(), "/home/u/.config");
    EXPECT_EQ(VlrUserDataFolder(), "/home/u/.local/share");
}
