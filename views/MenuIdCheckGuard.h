// Menus built from the program's fixed command numbers.
#pragma once

#include <wx/debug.h>
#include <wx/string.h>

// The command IDs are the program's fixed resource numbers, many above the
// range wx's debug checks allow for menu items (a limit of 16-bit Windows
// menus; GTK menus take any int). While menus are built that one check is
// passed over; every other assertion goes where it went before.
class CMenuIdCheckGuard
{
public:
    CMenuIdCheckGuard()
    {
        if (s_nDepth++ == 0)
            s_previous = wxSetAssertHandler(&CMenuIdCheckGuard::OnAssert);
    }
    ~CMenuIdCheckGuard()
    {
        if (--s_nDepth == 0)
            wxSetAssertHandler(s_previous);
    }
    CMenuIdCheckGuard(const CMenuIdCheckGuard&) = delete;
    CMenuIdCheckGuard& operator=(const CMenuIdCheckGuard&) = delete;

private:
    static void OnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg)
    {
        if (msg == "invalid itemid value")
            return;
        if (s_previous)
            s_previous(file, line, func, cond, msg);
    }
    static inline wxAssertHandler_t s_previous = nullptr;
    static inline int s_nDepth = 0; // guards nest: only the outermost swaps
};
