// What the document asks of windows it does not own: the connection type
// dialog, the connection caution and the navigation tree. The program
// installs the dialog hooks once at start (Main.cpp); tests hand their own
// to the document's core. A hook left empty behaves as described at it.
#pragma once

#include "app/core/ColumnTable.h"
#include "app/doc/ConnectInfo.h"
#include "data/ExportChoice.h"
#include "data/FileChooser.h"

#include <functional>
#include <memory>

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

    // What the file commands ask: which book to export and where, and the
    // backup and restore files. Empty: the command does nothing.
    std::shared_ptr<IExportChoice> exportChoice;
    std::shared_ptr<IAdrFileChooser> fileChooser;

    // Runs Environmental Settings and stores its result; true on OK. Empty:
    // the command does nothing.
    std::function<bool(CUserInfo& settings)> editEnvironmentalSettings;
    // Runs Customize View on the column order; true on OK with `order`
    // rewritten. Empty: the command does nothing.
    std::function<bool(CColumnOrder& order, const CColumnArray& columns)> customizeView;
};

// The hooks the program's documents use; installs `services` and returns
// the ones it replaces.
CDocServices VlrSetDocServices(CDocServices services);
const CDocServices& VlrGetDocServices();
