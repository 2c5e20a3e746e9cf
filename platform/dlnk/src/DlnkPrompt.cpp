/*
 * Sends the library's prompts to the caller's hook when one is set, otherwise to its own wxWidgets
 * dialogs when a GUI application runs, and otherwise fails with DLNK_E_FAILED. SetPromptHook and
 * SetHelpFile set state shared by this file, which later prompts and the dialogs' Help button
 * read.
 */
#include "DlnkPrompt.h"

#include "DlnkDialogs.h"
#include "DlnkText.h"

#include <wx/defs.h>

#include <string.h>
#include <vector>

namespace dlnk
{
namespace
{
DLNK_PROMPT_HOOK g_hook = nullptr;
void* g_hookContext = nullptr;
std::u16string g_helpFile;

constexpr std::size_t kMaxPathUnits = 4096;

DLNKRESULT AskHook(int prompt, std::size_t capacity, std::u16string& answer)
{
    std::vector<DLNKWCHAR> buffer(capacity + 1, 0);
    int ok = g_hook(g_hookContext, prompt, buffer.data(), capacity);
    buffer[capacity - 1] = 0; // a hook that overran its bound still ends here
    if (ok)
        answer = GetField(buffer.data(), capacity);
    // The buffer is wiped whether or not the hook answered, so a typed password does not stay in
    // freed memory.
    explicit_bzero(buffer.data(), buffer.size() * sizeof(DLNKWCHAR));
    return ok ? DLNK_OK : DLNK_E_CANCEL;
}
} // namespace

DLNKRESULT AskPassword(std::size_t maxLength, bool again, std::u16string& answer)
{
    if (g_hook)
        return AskHook(DLNK_PROMPT_PASSWORD, maxLength + 1, answer);
    if (!CanShowDialogs())
        return DLNK_E_FAILED;
    return ShowPasswordDialog(maxLength, again, answer) == wxID_OK ? DLNK_OK : DLNK_E_CANCEL;
}

DLNKRESULT AskImportFile(std::u16string& path)
{
    if (g_hook)
        return AskHook(DLNK_PROMPT_IMPORT_FILE, kMaxPathUnits, path);
    if (!CanShowDialogs())
        return DLNK_E_FAILED;
    return ShowImportFileDialog(path) == wxID_OK ? DLNK_OK : DLNK_E_CANCEL;
}

void SetPromptHook(DLNK_PROMPT_HOOK hook, void* context)
{
    g_hook = hook;
    g_hookContext = context;
}

void SetHelpFile(const std::u16string& path)
{
    g_helpFile = path;
}

const std::u16string& GetHelpFile()
{
    return g_helpFile;
}

} // namespace dlnk
