// The library's own dialogs (wxWidgets): they need the program's running
// GUI application.
#pragma once

#include "TqDevLnk.h"

#include <cstddef>
#include <string>

namespace dlnk
{

bool CanShowDialogs();
// wxID_OK or wxID_CANCEL.
int ShowPasswordDialog(std::size_t maxLength, bool again, std::u16string& answer);
int ShowImportFileDialog(std::u16string& path);

} // namespace dlnk
