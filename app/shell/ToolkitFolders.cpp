#include "app/shell/ToolkitFolders.h"

#include "PrivateFolder.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

// The few GLib and GTK calls needed here, declared as their C interface has
// them: the program reaches the toolkit through wx and builds without the
// toolkit's development headers.
extern "C"
{
    const char* g_get_user_config_dir(void);
    const char* g_get_user_data_dir(void);
    const char* g_get_user_cache_dir(void);
    const char* g_get_user_runtime_dir(void);
    void* gtk_settings_get_default(void);
    void g_object_set(void* object, const char* firstPropertyName, ...);
}

namespace
{
struct ToolkitFolder
{
    const char* variable;
    const char* homeSubfolder; // null: GLib takes the cache folder
    const char* own;           // its name in the program's toolkit folder
};
constexpr ToolkitFolder kFolders[] = {
    {"XDG_CONFIG_HOME", ".config", "config"},
    {"XDG_DATA_HOME", ".local/share", "data"},
    {"XDG_CACHE_HOME", ".cache", "cache"},
    {"XDG_RUNTIME_DIR", nullptr, "runtime"},
};

// Below a device file: no user, root included, can make a folder there.
constexpr const char* kNowhere = "/dev/null/velloran";

std::string GlibHome()
{
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    const passwd* entry = ::getpwuid(::geteuid());
    return entry && entry->pw_dir ? entry->pw_dir : std::string();
}

// The folder GLib takes: the variable when it is set at all (a relative
// path too), else the one in the home folder.
std::string GlibFolder(const ToolkitFolder& folder)
{
    const char* value = std::getenv(folder.variable);
    if (value && *value)
        return value;
    if (!folder.homeSubfolder)
        return std::string();
    const std::string home = GlibHome();
    return home.empty() ? std::string() : home + "/" + folder.homeSubfolder;
}

bool NotUsersToWrite(const std::string& folder)
{
    return folder.empty() || folder.front() != '/' ||
           VlrFolderStateOf(folder) == VlrFolderState::OtherUsers;
}
} // namespace

std::string CToolkitFolders::FolderFor(const std::string& privateFolder)
{
    if (privateFolder.empty())
        return kNowhere;
    const std::string folder = privateFolder + "/toolkit";
    if (VlrMakePrivateFolder(folder) != VlrFolderState::UsersAlone)
        return kNowhere;
    for (const ToolkitFolder& f : kFolders)
        if (VlrMakePrivateFolder(folder + "/" + f.own) != VlrFolderState::UsersAlone)
            return kNowhere;
    return folder;
}

bool CToolkitFolders::OthersFolders()
{
    for (const ToolkitFolder& f : kFolders)
    {
        // Without a runtime folder GLib takes the cache folder, seen above.
        const std::string folder = GlibFolder(f);
        if (folder.empty() && !f.homeSubfolder)
            continue;
        if (NotUsersToWrite(folder))
            return true;
    }
    return false;
}

void CToolkitFolders::BeforeStart(const std::string& privateFolder)
{
    if (m_bMoved || !OthersFolders())
        return;
    const std::string folder = FolderFor(privateFolder);
    for (const ToolkitFolder& f : kFolders)
    {
        const char* value = std::getenv(f.variable);
        m_saved.emplace_back(f.variable, value ? std::optional<std::string>(value) : std::nullopt);
        ::setenv(f.variable, (folder + "/" + f.own).c_str(), 1);
    }
    // GSettings would reach dconf, whose service writes into the folders of
    // whoever owns the session bus: the toolkit's own settings (the file
    // chooser's size, its hidden-files switch) last for the run. This one
    // stays for the run: it names no folder of the user's.
    ::setenv("GSETTINGS_BACKEND", "memory", 1);
    m_bMoved = true;
}

void CToolkitFolders::AfterStart()
{
    if (!m_bMoved || m_saved.empty())
        return;
    // GLib reads each folder once and keeps it for the process.
    g_get_user_config_dir();
    g_get_user_data_dir();
    g_get_user_cache_dir();
    g_get_user_runtime_dir();
    // A file the program writes, chosen by root in a chooser, is nobody's
    // recent file in folders that are not root's.
    if (void* settings = gtk_settings_get_default())
        g_object_set(settings, "gtk-recent-files-enabled", 0, static_cast<const char*>(nullptr));
    for (const auto& [variable, value] : m_saved)
    {
        if (value)
            ::setenv(variable.c_str(), value->c_str(), 1);
        else
            ::unsetenv(variable.c_str());
    }
    m_saved.clear();
}
