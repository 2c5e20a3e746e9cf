// The modeless Search dialog over the entry list: words, a match mode and a
// direction; each Next asks the owner for the next matching row.
#pragma once

#include "views/core/SearchLogic.h"
#include "res/gui/VlrDialog.h"

// What the search dialog asks of its owner (the entry list).
class ISearchTarget
{
public:
    virtual ~ISearchTarget() = default;
    // Selects and centres the row the request finds; false when none.
    virtual bool OnSearchFindNext(const SEARCHREQUEST& request) = 0;
    // The dialog is going away: forget it.
    virtual void OnSearchDlgClosed() = 0;
};

class CDlgSearch : public CVlrDialog
{
public:
    // The owner keeps at most one dialog: `pOpen` (the one it holds, or
    // nullptr) is brought to the front; otherwise a new one opens over
    // `pParent`. Answers the dialog the owner now holds, nullptr when the
    // template did not load.
    static CDlgSearch* Open(CDlgSearch* pOpen, wxWindow* pParent, ISearchTarget* pTarget);

    CDlgSearch(wxWindow* pParent, ISearchTarget* pTarget);

    // Shows the dialog without a modal loop, centred over the main window.
    bool CreateModeless();
    // Asks for the next row; when none is found, offers to go on from the
    // start until a row is found or the user declines. True when found.
    bool FindNext(bool bFromStart);
    // 1 when the owner found and selected a row; 0 otherwise, and always 0
    // without an owner or words to search for.
    int SendSearchRequest(bool bFromStart);
    // Down, the first mode, no text, Next disabled, focus in the text.
    void ResetControls();

private:
    void OnNext(wxCommandEvent& event);
    void OnClear(wxCommandEvent& event);
    void OnTextChanged(wxCommandEvent& event);
    void OnTextEnter(wxCommandEvent& event);
    void OnCancelButton(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void CloseModeless();

    ISearchTarget* m_pTarget;
    bool m_bClosing = false;
};
