// The hooks through which the document reaches the program's dialogs (the
// connection, the caution, the file and export choices, the settings, the
// column layout and the entry dialogs). Installed before the application
// starts, since the document's creation already needs them.
#pragma once

void VlrInstallProgramHooks();
