// The end of the desktop session as the program learns of it on Linux: the
// session manager's end-session event where wx delivers one, and SIGTERM,
// which logging out or shutting down sends to the programs still running.
#pragma once

#include <functional>

// `onEnd` runs on the window thread when the session ends; an empty
// function stops watching, and SIGTERM ends the program again.
void VlrWatchSessionEnd(std::function<void()> onEnd);
