#include "app/core/UILanguage.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <cstdlib>

namespace
{
struct LanguageEntry
{
    const char* code;
    std::uint16_t id;
};

const LanguageEntry kLanguages[] = {
    {"eng", 1033},
    {"sch", 2052},
    {"tch", 1028},
    {"kor", 1042},
};

constexpr const char* kLanguageValue = "VLRLANG_PL7310_7312";
// The value was read into room for three characters and a terminator; a
// longer one was never a language code.
constexpr size_t kMaxCodeLength = 3;

bool ReadSystemValue(const wxString& path, const wxString& name, wxString& value)
{
    wxLogNull quiet;
    if (!wxFileName::FileExists(path))
        return false;
    wxFileInputStream in(path);
    if (!in.IsOk())
        return false;
    wxFileConfig config(in);
    config.SetExpandEnvVars(false);
    return config.Read(name, &value);
}
} // namespace

wxString VlrSystemConfigPath()
{
    const char* over = std::getenv("VELLORAN_SYSTEM_CONFIG");
    if (over && *over)
        return wxString::FromUTF8(over);
    return "/etc/tavorin/velloran.conf";
}

std::uint16_t GetUILanguage(wxString* code)
{
    if (code)
        *code = "eng";
    wxString value;
    if (!ReadSystemValue(VlrSystemConfigPath(), kLanguageValue, value) ||
        value.length() > kMaxCodeLength)
        return 1033;
    value.MakeLower();
    for (const LanguageEntry& entry : kLanguages)
    {
        if (value == entry.code)
        {
            if (code)
                *code = entry.code;
            return entry.id;
        }
    }
    return 1033;
}
