// Shared pieces of the two-list dialog tests.
#pragma once

#include "GuiTestUtil.h"

#include <wx/listctrl.h>

#include <vector>

// Reads the given column's text of every row, top to bottom; a list with no rows gives an empty
// vector.
inline std::vector<wxString> Texts(const wxListCtrl& list, int column = 0)
{
    std::vector<wxString> texts;
    for (int i = 0; i < list.GetItemCount(); ++i)
        texts.push_back(list.GetItemText(i, column));
    return texts;
}

// Collects each row's item data in row order, so a test can check which records the rows stand for
// whatever their texts say.
inline std::vector<long> ItemData(const wxListCtrl& list)
{
    std::vector<long> data;
    for (int i = 0; i < list.GetItemCount(); ++i)
        data.push_back(static_cast<long>(list.GetItemData(i)));
    return data;
}

// Checks the selected state of every row, so the indices come back in ascending order.
inline std::vector<int> SelectedRows(const wxListCtrl& list)
{
    std::vector<int> rows;
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (list.GetItemState(i, wxLIST_STATE_SELECTED))
            rows.push_back(i);
    return rows;
}

// Selects exactly `rows`, as the user's clicks would.
inline void SelectRows(wxListCtrl& list, std::vector<int> rows)
{
    // Clears the selection from every row first, so rows selected before the call are not left
    // over when only `rows` are set.
    for (int i = 0; i < list.GetItemCount(); ++i)
        list.SetItemState(i, 0, wxLIST_STATE_SELECTED);
    for (int i : rows)
        list.SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

// Asks only for the image field of the column header; the answer is the image index the header
// shows, such as a sort mark.
inline int HeaderImage(const wxListCtrl& list, int column)
{
    wxListItem item;
    item.SetMask(wxLIST_MASK_IMAGE);
    list.GetColumn(column, item);
    return item.GetImage();
}

inline wxPoint CentreOf(const wxWindow& window)
{
    const wxRect rect = window.GetScreenRect();
    // Adds half the width and height to the top-left corner: a 100 by 40 window at (10, 20) gives
    // (60, 40).
    return rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
}

// Runs the window's update handlers, as the next idle time would.
inline void RunUpdateUI(wxWindow& window)
{
    window.UpdateWindowUI(wxUPDATE_UI_RECURSE);
}
