// The pane below the entry list: the selected entry as rows of label and
// value (DetailTexts.h builds them), labels in a narrow left column, values
// in a wide right one, every text wrapped to its column, the first two rows
// in bold above a thin line. The texts can be selected (mouse, Ctrl+A, the
// pane's context menu) and copied (Ctrl+C, Ctrl+Insert, the context menu)
// but not edited; a pane taller than its window scrolls.
//
// The pane is an HTML page built from the texts: wxHtmlWindow brings
// wrapping, scrolling, selection and copying, and every entry text is
// escaped before it goes into the page.
#pragma once

#include "data/AdrData.h"
#include "data/AdrEntryKey.h"

#include <wx/arrstr.h>
#include <wx/html/htmlwin.h>

class CVlrDetailView : public wxHtmlWindow
{
public:
    // Column geometry of a pane `nWidth` pixels wide (client coordinates).
    struct Columns
    {
        int nLabelX;     // 10
        int nLabelWidth; // (W - 25) * 30 / 100
        int nValueX;     // label's right edge + 5
        int nValueWidth; // W - 25 - label width
        int nLineWidth;  // the separator, from x 10
    };
    static Columns GetColumns(int nWidth);
    // The page for the texts at pane width `nWidth`; empty without texts.
    static wxString BuildPage(const wxArrayString& pairs, int nWidth);

    explicit CVlrDetailView(wxWindow* pParent, wxWindowID id = wxID_ANY);

    // The least height that shows the first two rows of an entry.
    int GetLeastPaneHeight() const;

    // Shows the entry that `key` names in `book`; clears the pane when the
    // book holds no such entry (any more), so a stale entry is never shown.
    void ShowEntry(const CAdrData& book, AdrEntryKey key);
    // Shows the texts of an entry of kind bits `nKind`; kind 0 and no
    // texts clear the pane.
    void SetDetail(int nKind, const wxArrayString& pairs);
    void ClearDetail() { SetDetail(0, wxArrayString()); }

    // Asks for one layout after the events already queued; requests made
    // before it runs merge into it, keeping whatever any of them asked for
    // (rebuild the page, take the system font anew).
    void PostRelayout(bool bRebuild, bool bFonts);

    // The selected text as the user sees it: texts of different cells or
    // lines on lines of their own, nothing before the first selected
    // character or after the last.
    wxString GetSelectedText() const;
    // Puts the selected text on the clipboard; false when nothing is
    // selected.
    bool CopySelectedText();
    // Copy and Select All act on the pane while it holds the focus and has
    // something to act on; any other command, or nothing to act on, is left
    // to the window's other handlers (false).
    bool TryEditCommand(wxEvent& event);

    int GetKind() const { return m_nKind; }
    const wxArrayString& GetPairs() const { return m_arrPairs; }
    // How many layouts have run: a test sees that requests merged.
    int GetLayoutCount() const { return m_nLayouts; }
    bool IsRelayoutPending() const { return m_bRelayoutPending; }

private:
    void OnDetailRelayout();
    void LayoutControls(bool bRebuild, bool bFonts);
    // Makes sure the page's fonts exist; `bFonts` takes the system font anew.
    void RebuildControls(bool bFonts);
    void OnSize(wxSizeEvent& event);
    void OnSystemChange(wxEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    bool CanCopy() const;
    bool CanSelectAll() const { return !m_arrPairs.empty(); }

    wxArrayString m_arrPairs;
    int m_nKind = 0;
    int m_nLaidOutWidth = -1;
    bool m_bFontsMade = false;

    bool m_bRelayoutPending = false;
    bool m_bPendingRebuild = false;
    bool m_bPendingFonts = false;
    int m_nLayouts = 0;
};
