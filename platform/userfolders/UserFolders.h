// The user's own folders for settings and data, as the XDG base-directory
// convention has them. The program's settings and local data file and the
// device-link library's store all find their folder here.
#pragma once

#include <string>

// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config.
std::string VlrUserConfigFolder();
// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share.
std::string VlrUserDataFolder();

// The rule with the environment given (null for unset): `xdgHome` when it is
// an absolute path, else `homeSubfolder` (".config", ".local/share") in `home`
// when that is an absolute path. A relative or empty value counts as unset, so that no
// file lands below whatever folder the program was started in; without a
// usable value the answer is empty and the user has no such folder. Trailing
// "/" are dropped.
std::string VlrUserFolder(const char* xdgHome, const char* home, const char* homeSubfolder);
