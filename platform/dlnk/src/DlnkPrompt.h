// The library's questions to the user. A test hook answers them in place of
// the dialogs.
#pragma once

#include "TqDevLnkTest.h"

#include <cstddef>
#include <string>

namespace dlnk
{

// DLNK_OK with the answer, DLNK_E_CANCEL, or DLNK_E_FAILED when no dialog
// can be shown (no running GUI application).
DLNKRESULT AskPassword(std::size_t maxLength, bool again, std::u16string& answer);
DLNKRESULT AskImportFile(std::u16string& path);

void SetPromptHook(DLNK_PROMPT_HOOK hook, void* context);
void SetHelpFile(const std::u16string& path);
const std::u16string& GetHelpFile();

} // namespace dlnk
