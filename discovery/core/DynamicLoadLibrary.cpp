#include "discovery/core/DynamicLoadLibrary.h"

#include <wx/filename.h>

#include <dlfcn.h>
#include <unistd.h>

#include <vector>

wxString VlrProgramFolder()
{
    // The kernel's own record of the running file: neither argv[0] nor the
    // current folder can point it elsewhere.
    std::vector<char> path(4096);
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size())
        return wxString();
    return wxFileName(wxString(path.data(), wxConvFile, static_cast<std::size_t>(n))).GetPath();
}

CDynamicLoadLibrary::~CDynamicLoadLibrary()
{
    Free();
}

bool CDynamicLoadLibrary::LoadFromModuleFolder()
{
    return LoadFromFolder(VlrProgramFolder());
}

bool CDynamicLoadLibrary::LoadFromFolder(const wxString& strFolder)
{
    Free();
    // Only a full path keeps dlopen off the library search path.
    if (strFolder.empty() || !wxIsAbsolutePath(strFolder))
        return false;
    const wxString strPath = wxFileName(strFolder, m_strFileName).GetFullPath();
    void* hModule = dlopen(strPath.fn_str(), RTLD_NOW | RTLD_LOCAL);
    if (!hModule)
        return false;
    if (!BindFunctions(hModule))
    {
        UnbindFunctions();
        dlclose(hModule);
        return false;
    }
    m_hModule = hModule;
    return true;
}

void CDynamicLoadLibrary::Free()
{
    if (!m_hModule)
        return;
    UnbindFunctions();
    dlclose(m_hModule);
    m_hModule = nullptr;
}
