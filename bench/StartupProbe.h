// What the start-up benchmark's two programs share: each ends itself at the
// first idle moment after its main window has been shown and drawn, so that
// the time from exec to exit is the time a user waits for a usable window.
#pragma once

#include <wx/string.h>

#include <functional>

// Exit codes the benchmark reads.
inline constexpr int kProbeReady = 0;      // shown, drawn and idle as expected
inline constexpr int kProbeUnexpected = 3; // shown, but the start-up road was not the one measured

// Installs the watchdog, the modal-dialog answerer and the idle watcher.
// `answer` is called for every modal dialog the program opens (it is never
// shown) and returns what ShowModal returns; `ready` decides at the first
// idle after the main window is drawn whether the start-up went the way the
// benchmark measures. Call before wx starts.
void VlrProbeStartup(std::function<int(const wxString& message)> answer,
                     std::function<bool()> ready);
