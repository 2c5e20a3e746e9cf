// The help project: where it is and which page a context ID opens.
// VlrShowHelp (VlrResources.h) displays it.
#pragma once

#include <wx/string.h>

#include <map>

// The help project (velloran.hhp) in use: that of the language bundle given
// to VlrInitResources, else that of the English bundle next to the program;
// empty when there is none. The document start-up hands it to the
// device-link library.
wxString VlrHelpFilePath();

// Makes VlrHelpFilePath answer `path` (when that file exists); an empty path
// restores the search above. Tests point it at the source tree.
void VlrSetHelpFilePath(const wxString& path);

// Reads the context map of a help project's text: the [MAP] section's
// "#define NAME NUMBER" lines joined with the [ALIAS] section's "NAME=page"
// lines, as HTML Help Workshop projects write them. Lines that fit neither
// form are passed over. Returns number -> page.
std::map<int, wxString> VlrParseHelpMap(const wxString& projectText);

// The full path of the page that context `contextId` opens in the project
// `projectPath`, or empty when the project does not map it or the page file
// is missing.
wxString VlrHelpPageFor(const wxString& projectPath, int contextId);
