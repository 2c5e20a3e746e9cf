/*
 * Builds the user's settings and data folder paths from the environment. An absolute XDG variable
 * wins; otherwise the subfolder is joined onto an absolute HOME.
 */
#include "UserFolders.h"

#include <cstdlib>

namespace
{
bool IsAbsolute(const char* path)
{
    return path && path[0] == '/';
}

std::string WithoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}
} // namespace

std::string VlrUserFolder(const char* xdgHome, const char* home, const char* homeSubfolder)
{
    if (IsAbsolute(xdgHome))
        return WithoutTrailingSlashes(xdgHome);
    if (!IsAbsolute(home))
        return std::string();
    std::string base = WithoutTrailingSlashes(home);
    // With HOME "/" the base is cleared, so the result is "/.config", not "//.config".
    if (base == "/")
        base.clear();
    return base + "/" + homeSubfolder;
}

std::string VlrUserConfigFolder()
{
    return VlrUserFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), ".config");
}

std::string VlrUserDataFolder()
{
    return VlrUserFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), ".local/share");
}
