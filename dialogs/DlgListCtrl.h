// The list control of the two-list dialogs, and the helpers that show a
// CPickList in a list control and read the user's selection back.
#pragma once

#include "dialogs/PickList.h"

#include <wx/listctrl.h>

// Sent (as a command event, to the list's parent) when the user starts
// dragging rows of a CDlgListCtrl.
wxDECLARE_EVENT(VLR_EVT_USER_BEGINDRAG, wxCommandEvent);

// A list control that lets its dialog see the mouse: button releases, moves
// and double-clicks are handed to the parent as its own mouse events (the
// parent asks the system where the cursor is), and the start of a drag
// becomes VLR_EVT_USER_BEGINDRAG. Releases and moves also reach the list
// itself, which needs them to finish a click and to notice a drag;
// double-clicks do not. Shift+Up/Down extends the selection from the row
// where the run of presses began, also after the rows were rebuilt.
//
// Templates name it as the subclass of their wxListCtrl objects.
class CDlgListCtrl : public wxListCtrl
{
public:
    CDlgListCtrl();
    CDlgListCtrl(wxWindow* pParent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxLC_REPORT);

private:
    void BindEvents();
    void OnForwardMouse(wxMouseEvent& event);
    void OnBeginDrag(wxListEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnRowsRebuilt(wxListEvent& event);

    long m_nAnchor = -1; // where Shift+Up/Down extends the selection from; -1: the focused row

    wxDECLARE_DYNAMIC_CLASS(CDlgListCtrl);
};

// Images of the lists' shared small image list: the header's sort marks,
// then the row picture when there is one.
enum
{
    LIST_IMAGE_SORT_DESCENDING = 0,
    LIST_IMAGE_SORT_ASCENDING = 1,
    LIST_IMAGE_ROW = 2,
};

// The sort marks and, when `nRowIcon` names a picture that loads, the row
// picture as LIST_IMAGE_ROW. The caller owns the list. `bHasRowImage` tells
// whether the row picture is there.
wxImageList* VlrCreateListImages(int nRowIcon, bool* bHasRowImage);

// Replaces the control's rows with `list`: item data is the row's id; with
// `bIdColumn` the id as "%03d" in column 0 and the name in column 1, else the
// name in column 0; image `nImage` (-1 for none); selection and focus as the
// list has them, the focused row scrolled into view.
void VlrShowPickList(wxListCtrl& ctrl, const CPickList& list, bool bIdColumn, int nImage);

// Takes the selection and focus the user made into `list`, whose rows the
// control shows.
void VlrReadSelection(const wxListCtrl& ctrl, CPickList& list);

// Moves the header's sort mark from `nOldColumn` to `nColumn`.
void VlrShowSortMark(wxListCtrl& ctrl, int nOldColumn, int nColumn, bool bAscending);

// A click on header `nColumn` of a list showing `list`: keeps the user's
// selection, sorts (the ID column, when shown, by number; a second click
// reverses), shows the rows again and moves the sort mark.
void VlrClickPickListColumn(wxListCtrl& ctrl, CPickList& list, int nColumn, bool bIdColumn,
                            int nImage);

// The one list of an entry dialog (the groups an entry belongs to, or a
// group's members) with its rows: the look, the rows at opening, header
// clicks, and the rows a member choice hands back.
class CEntryRowList
{
public:
    // Sets up `pList` (nothing happens without one): the row picture
    // `nRowIcon`; with `bIdColumn` an "ID" column `nIdWidth` wide, then the
    // name column titled by string `nNameTitle`, `nNameWidth` wide.
    void Attach(wxListCtrl* pList, int nRowIcon, bool bIdColumn, unsigned nNameTitle, int nIdWidth,
                int nNameWidth);
    // The rows at opening: sorted by column 0, ascending.
    void Open(const CIdMemberArray& items);
    // The rows a member choice hands back: sorted by column 0 in the
    // direction last used, with the mark there.
    void Replace(const CIdMemberArray& items);
    void ClickColumn(int column);
    // How the rows sort on a header click; the shared order unless set.
    void SetRowCompare(CPickList::RowCompare compare) { m_rows.m_pfnCompare = compare; }

private:
    void SetRows(const CIdMemberArray& items);
    void Show();

    wxListCtrl* m_pList = nullptr;
    CPickList m_rows;
    bool m_bIdColumn = false;
    int m_nImage = -1;
};
