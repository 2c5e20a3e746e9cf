// Real keyboard and mouse input for the dialog tests: XTest events under
// Xvfb, which take GTK's own routing (focus, grabs, mnemonics, key bindings).
// The events arrive asynchronously, so every step waits for the state it
// expects with PumpUntil.
#pragma once

#include "GuiTestUtil.h"
#include "res/gui/VlrClipboard.h"

#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

// Shows `dlg` (not modally) and waits until it can take input.
inline bool ShowForInput(wxTopLevelWindow& dlg)
{
    dlg.Show();
    dlg.Raise();
    return PumpUntil([&] { return dlg.IsShownOnScreen() && dlg.IsActive(); });
}

// True when the keyboard focus is in `window` or one of its children (wx's
// list control takes the focus in a child window).
inline bool HasFocusWithin(const wxWindow& window)
{
    for (const wxWindow* p = wxWindow::FindFocus(); p; p = p->GetParent())
        if (p == &window)
            return true;
    return false;
}

// Moves the pointer to `ptScreen` and waits until the system reports it there.
inline bool MoveMouseTo(wxUIActionSimulator& sim, const wxPoint& ptScreen)
{
    sim.MouseMove(ptScreen);
    return PumpUntil([&] { return wxGetMousePosition() == ptScreen; });
}

// Puts the keyboard focus into `window` and waits until it is there.
inline bool FocusForInput(wxWindow& window)
{
    window.SetFocus();
    return PumpUntil([&] { return HasFocusWithin(window); });
}

// Empties `edit`, gives it the focus and types `keys` with real key events;
// true once the edit shows `expected`.
inline bool TypeInto(wxTextCtrl& edit, const wxString& keys, const wxString& expected)
{
    edit.ChangeValue(wxString());
    if (!FocusForInput(edit))
        return false;
    wxUIActionSimulator sim;
    sim.Text(keys.utf8_str());
    return PumpUntil([&] { return edit.GetValue() == expected; });
}

// Empties `edit`, pastes `clip` into it with Ctrl+V (or, with `bMiddle`, the
// middle mouse button) and types a 9 after it, which shows that the paste
// has been dealt with. Answers the edit's text then.
inline wxString PasteThenNine(wxTextCtrl& edit, const wxString& clip, bool bMiddle = false)
{
    edit.ChangeValue(wxString());
    if (!VlrPutClipboardText(clip, bMiddle) || !FocusForInput(edit))
        return "(no clipboard or focus)";
    wxUIActionSimulator sim;
    if (bMiddle)
    {
        const wxRect rect = edit.GetScreenRect();
        if (!MoveMouseTo(sim, rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)))
            return "(no pointer)";
        sim.MouseClick(wxMOUSE_BTN_MIDDLE);
    }
    else
    {
        sim.Char('v', wxMOD_CONTROL);
    }
    sim.Char('9');
    PumpUntil([&] { return edit.GetValue().EndsWith("9"); });
    return edit.GetValue();
}
