// A shared library bound at run time from the program's own folder, by its
// fixed file name: never by scanning the folder, never from the library
// search path.
#pragma once

#include <wx/string.h>

// The folder of the running program, or empty when it cannot be told.
wxString VlrProgramFolder();

class CDynamicLoadLibrary
{
public:
    explicit CDynamicLoadLibrary(const wxString& strFileName) : m_strFileName(strFileName) {}
    virtual ~CDynamicLoadLibrary();
    CDynamicLoadLibrary(const CDynamicLoadLibrary&) = delete;
    CDynamicLoadLibrary& operator=(const CDynamicLoadLibrary&) = delete;

    // Loads the library from the program's folder.
    bool LoadFromModuleFolder();
    // Loads `strFolder`/file name and keeps it when BindFunctions accepts
    // it; otherwise unloads it again. A library already held is let go first.
    bool LoadFromFolder(const wxString& strFolder);

    bool IsLoaded() const { return m_hModule != nullptr; }

protected:
    // Looks up what the subclass needs in `hModule` (a dlopen handle) and
    // answers whether the library fits.
    virtual bool BindFunctions(void* hModule) = 0;
    // Forgets what BindFunctions took from a library that is let go.
    virtual void UnbindFunctions() {}

    void* m_hModule = nullptr;

private:
    void Free();

    wxString m_strFileName;
};
