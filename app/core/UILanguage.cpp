#include "app/core/UILanguage.h"

#include "app/core/MachineConfig.h"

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
} // namespace

std::uint16_t GetUILanguage(wxString* code)
{
    if (code)
        *code = "eng";
    wxString value;
    if (!VlrReadMachineValue(VLR_MACHINE_KEY, kLanguageValue, value) ||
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
