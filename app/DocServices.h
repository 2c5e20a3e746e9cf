// What the document asks of windows it does not own: the connection type
// dialog, the connection caution and the navigation tree. The program
// installs the dialog hooks once at start (Main.cpp); tests hand their own
// to the document's core. A hook left empty behaves as described at it.
#pragma once

#include "ConnectInfo.h"

#include <functional>

class CUserInfo;

struct CDocServices
{
    // The connection type dialog's road at start-up: preset with `info`'s
    // type, address and save flag, read back into them without being shown.
    // `pSettings` is what the dialog hands on to the device search. Empty:
    // the preset comes back unchanged.
    std::function<void(_CONNECTINFO& info, CUserInfo* pSettings)> selectConnection;

    // Shows the connection caution modally; true when the user left it
    // through OK with "do not show again" ticked. Empty: as if closed
    // without ticking.
    std::function<bool()> askConnectCaution;

    // Redraws the navigation tree's node images after the device went on or
    // off line. Empty: there is no tree to redraw.
    std::function<void()> resetNodeImages;
};

// The hooks the program's documents use; installs `services` and returns
// the ones it replaces.
CDocServices VlrSetDocServices(CDocServices services);
const CDocServices& VlrGetDocServices();
