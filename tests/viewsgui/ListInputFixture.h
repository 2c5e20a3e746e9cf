// The main window with the document's Copy, Paste and Search commands
// wired as the program wires them, and real mouse and key input on the
// entry list's rows.
#pragma once

#include "FrameFixture.h"
#include "ViewTestBook.h"

#include <wx/uiaction.h>

class ListInputFixture : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        BindDocCommand(ID_EDIT_COPY_CMD, &CDocCore::CanCopy, &CDocCore::OnEditCopy);
        BindDocCommand(ID_EDIT_PASTE_CMD, &CDocCore::CanPaste, &CDocCore::OnEditPaste);
        BindDocCommand(ID_EDIT_SEARCH, nullptr, &CDocCore::OnEditSearch);
    }

    // Room for a dozen rows or more above the detail pane.
    void MakeListTall()
    {
        Frame().m_pSplitterRight->SetSashPosition(Frame().m_pSplitterRight->GetSize().y - 40);
        PumpEvents();
    }

    void TearDown() override
    {
        // A test that failed halfway leaves no button held.
        wxUIActionSimulator().MouseUp();
        SyncSimulatedInput();
        FrameFixture::TearDown();
    }

    void BindDocCommand(int id, bool (CDocCore::*can)() const, void (CDocCore::*run)())
    {
        m_recorder.Bind(
            wxEVT_UPDATE_UI, [this, can](wxUpdateUIEvent& e) { e.Enable(!can || (Doc().*can)()); },
            id);
        m_recorder.Bind(
            wxEVT_MENU,
            [this, can, run](wxCommandEvent&)
            {
                if (!can || (Doc().*can)())
                    (Doc().*run)();
            },
            id);
    }

    // The list's rows lie in a child window below its header.
    wxWindow& RowWindow()
    {
        for (wxWindow* child : List().GetChildren())
            if (child->GetPosition().y > 0 && child->IsShown())
                return *child;
        return List();
    }

    // The screen point in the middle of a visible row (a little in from the
    // left, on the Type and Member/Group cells), found by the list's own
    // hit test.
    wxPoint RowPoint(int row)
    {
        int first = -1, last = -1;
        for (int y = 0; y < RowWindow().GetClientSize().y; ++y)
        {
            int flags = 0;
            if (List().HitTest(wxPoint(30, y), flags) == row)
                (first < 0 ? first : last) = y;
        }
        EXPECT_GE(first, 0) << "row " << row << " is not visible";
        return RowWindow().ClientToScreen(wxPoint(30, (first + std::max(first, last)) / 2));
    }

    // The row at the top of the rows' window, as the list shows it.
    int TopRow()
    {
        int flags = 0;
        return static_cast<int>(List().HitTest(wxPoint(30, 1), flags));
    }

    wxPoint NodePoint(const wxTreeItemId& item)
    {
        wxRect rect;
        EXPECT_TRUE(Tree().GetBoundingRect(item, rect, true));
        return Tree().ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
    }

    void MoveTo(const wxPoint& screen)
    {
        m_sim.MouseMove(screen);
        SyncSimulatedInput();
    }

    // Presses on the row and moves in steps towards `to`; the generic list
    // starts a drag after a few moves with the button down. Answers whether
    // the list is dragging once the pointer is at `to`.
    bool StartDrag(int row, const wxPoint& to)
    {
        const wxPoint from = RowPoint(row);
        MoveTo(from);
        m_sim.MouseDown();
        SyncSimulatedInput();
        for (int i = 1; i <= 6; ++i)
            MoveTo(from + wxPoint(0, 2 * i));
        for (int i = 1; i <= 4; ++i)
            MoveTo(from + (to - from) * i / 4);
        return List().IsDragging();
    }

    void Release()
    {
        m_sim.MouseUp();
        SyncSimulatedInput();
        PumpUntil([&] { return !List().IsDragging(); });
    }

    void PressKey(int key, int modifiers = wxMOD_NONE)
    {
        m_sim.Char(key, modifiers);
        SyncSimulatedInput();
    }

    void Select(const std::vector<int>& rows)
    {
        for (int row = 0; row < List().GetItemCount(); ++row)
            List().SetItemState(row, 0, wxLIST_STATE_SELECTED);
        for (int row : rows)
            List().SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }

    int RowOf(AdrEntryKey key)
    {
        bool bNew = false;
        const int row = List().FindEntryRow(key, bNew);
        return bNew ? -1 : row;
    }

    std::vector<int> SelectedRows()
    {
        std::vector<int> rows;
        for (long row = List().GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
             row = List().GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            rows.push_back(static_cast<int>(row));
        return rows;
    }

    // Gives the list the keyboard focus, as a click on it would.
    void FocusList()
    {
        Frame();
        RowWindow().SetFocus();
        // wx names the list as the focus; its rows' window holds it.
        ASSERT_TRUE(PumpUntil(
            [&]
            {
                const wxWindow* focus = wxWindow::FindFocus();
                return focus == &List() || focus == &RowWindow();
            }));
    }

    const CAdrData& Book() { return *Doc().GetCurrentBook(); }

    wxUIActionSimulator m_sim;
};
