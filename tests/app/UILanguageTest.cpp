/*
 * Tests GetUILanguage, which reads VLRLANG_PL7310_7312 from the top group of the system config
 * file. It matches the value case-insensitively against three-letter codes and returns the code
 * and a numeric id. Anything else gives "eng" and 1033: a missing file or key, an empty value, a
 * wrong length, an unknown code, the key in another group, or unreadable bytes. Each case checks
 * both overloads for the same id.
 */
#include "TestFolder.h"
#include "app/core/UILanguage.h"

#include <gtest/gtest.h>

TEST(UILanguage, ValueSelectsLanguageElseEnglish)
{
    TestFolder dir;
    // Points the system config at a file in the test folder, which each case rewrites.
    ScopedEnv env("VELLORAN_SYSTEM_CONFIG", (dir / "velloran.conf").c_str());
    struct Case
    {
        const char* file; // nullptr: no file at all
        const char* code;
        std::uint16_t id;
    };
    const Case cases[] = {
        {nullptr, "eng", 1033},
        {"Other=kor\n", "eng", 1033},
        {"VLRLANG_PL7310_7312=eng\n", "eng", 1033},
        {"VLRLANG_PL7310_7312=sch\n", "sch", 2052},
        {"VLRLANG_PL7310_7312=tch\n", "tch", 1028},
        {"VLRLANG_PL7310_7312=kor\n", "kor", 1042},
        {"VLRLANG_PL7310_7312=KOR\n", "kor", 1042},
        {"VLRLANG_PL7310_7312=Sch\n", "sch", 2052},
        {"VLRLANG_PL7310_7312=en\n", "eng", 1033},
        {"VLRLANG_PL7310_7312=kore\n", "eng", 1033},
        {"VLRLANG_PL7310_7312=fra\n", "eng", 1033},
        {"VLRLANG_PL7310_7312=\n", "eng", 1033},
        {"[Elsewhere]\nVLRLANG_PL7310_7312=kor\n", "eng", 1033},
        {"\xFF\xFE garbage\n", "eng", 1033},
    };
    for (const Case& c : cases)
    {
        // The file is removed first so that a nullptr case really has no file.
        std::filesystem::remove(dir / "velloran.conf");
        if (c.file)
            dir.Write("velloran.conf", c.file);
        wxString code = "unset";
        // Starting from "unset" shows that the code is written even when the fallback is chosen.
        EXPECT_EQ(GetUILanguage(&code), c.id) << (c.file ? c.file : "(no file)");
        EXPECT_EQ(code, c.code) << (c.file ? c.file : "(no file)");
        // The overload without an out parameter must give the same id.
        EXPECT_EQ(GetUILanguage(), c.id);
    }
}
