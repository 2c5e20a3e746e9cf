// The connection caution's decisions and its help file, free of any window.
#pragma once

#include "app/core/UserInfo.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>

// Bit 0 of the "Config" flags: the user asked never to see the caution again.
inline constexpr std::int32_t CONFIG_NO_CONNECT_CAUTION = 0x1;

// A device read outside start-up found the device not ready. Unless the user
// switched the caution off, `askDontShowAgain` shows it and answers whether
// the user left it through OK with "Do not show this message again" ticked;
// then "Config" is written back as it was read (`config`) with the caution
// switched off. Returns true when the caution was shown.
bool NoteDeviceNotReady(CUserInfo& settings, const _CONFIGDATA& config,
                        const std::function<bool()>& askDontShowAgain);

// The help book of the caution, as the machine-wide settings name it: the
// value named by string IDS_HELP_PATH_VALUE under the key named by string IDS_HELP_PATH_KEY. Empty
// when either name or the value is missing, or when the value is longer than the 260 characters a
// path may have there.
//
// The machine-wide settings are the system settings file (VlrSystemConfigPath):
// its top level is the program's machine-wide key "Software\Tavorin\Velloran";
// a key below it is the group of the same path ("...\Velloran\Help" is
// [Help]); any other key is not there.
wxString GetHelpPathFromRegistry();

// The page that `topic` (string IDS_HELP_TOPIC, written the way help topics are
// appended to a help book: "::/page.html") names inside the help book
// `bookPath`, as a full path. Empty when the book or the page is not there.
wxString ConnectCautionHelpPage(const wxString& bookPath, const wxString& topic);
