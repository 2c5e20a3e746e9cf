/*
 * Checks which share names, account names, folder paths, share texts and passwords the validators
 * accept. The cases are table-driven, and each failed case prints its input.
 */
#include "ShareNames.h"

#include <gtest/gtest.h>

TEST(ShareNames, ShareNamesThatAToolCouldMisreadAreRefused)
{
    // A leading '-' reads as an option, a ':' or ',' as the next field.
    struct Case
    {
        const char* name;
        bool valid;
    } cases[] = {
        {"scans", true}, {"Scan Folder", true}, {"scans$", true},  {"Ablage-Ü", true},
        {"", false},     {"-scans", false},     {" scans", false}, {"scans ", false},
        {"a;b", false},  {"a:b", false},        {"a,b", false},    {"a/b", false},
        {"a\\b", false}, {"[global]", false},   {"a\nb", false},   {"a%b", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidShareName(c.name), c.valid) << c.name;
    // The length limit is exact: 80 characters pass and 81 fail.
    EXPECT_TRUE(IsValidShareName(std::string(80, 'x')));
    EXPECT_FALSE(IsValidShareName(std::string(81, 'x')));
}

// A name of digits only, such as "1000", is refused. A lone '$' is refused, but a '$' after
// letters, as in "host$", passes.
TEST(ShareNames, AccountNamesAreThoseOfThePasswordDatabase)
{
    struct Case
    {
        const char* name;
        bool valid;
    } cases[] = {
        {"scanuser", true}, {"scan.user_1", true}, {"host$", true},      {"", false},
        {"-o", false},      {"1000", false},       {"a:b", false},       {"a,b", false},
        {"a b", false},     {"$", false},          {"dom\\user", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidAccountName(c.name), c.valid) << c.name;
    // 33 characters are one too many for an account name.
    EXPECT_FALSE(IsValidAccountName(std::string(33, 'a')));
}

TEST(ShareNames, PathsTextsAndPasswords)
{
    EXPECT_TRUE(IsValidSharePath("/home/u/Scans"));
    // Paths must be absolute, so a relative "home/u" fails.
    EXPECT_FALSE(IsValidSharePath("home/u"));
    EXPECT_FALSE(IsValidSharePath(""));
    EXPECT_FALSE(IsValidSharePath("/home/u\nx"));
    EXPECT_TRUE(IsValidShareText("Sharing for the scanner"));
    EXPECT_FALSE(IsValidShareText("-x"));
    EXPECT_FALSE(IsValidShareText("a\tb"));
    // An empty password passes, unlike an empty name.
    EXPECT_TRUE(IsValidPassword(""));
    EXPECT_TRUE(IsValidPassword("p a:s$s"));
    EXPECT_FALSE(IsValidPassword("one\ntwo"));
    // The length-3 constructor keeps the embedded NUL, so the whole string reaches the check.
    EXPECT_FALSE(IsValidPassword(std::string("a\0b", 3)));
}
