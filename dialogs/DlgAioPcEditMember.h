// The member and group picker: every entry dialog chooses the members of a
// group, or the groups of an entry, with it. Left: what may still be chosen;
// right: what is chosen. It changes no address-book data; on OK the caller's
// result array receives the right list as shown.
#pragma once

#include "dialogs/DlgTwoList.h"
#include "dialogs/EditMemberModel.h"

class CAdrData;
class wxListEvent;

class CDlgAioPcEditMember : public CDlgTwoList
{
public:
    // `param` is copied; `pResult` (filled on OK only) and `pBook` stay the
    // caller's.
    CDlgAioPcEditMember(const _EDITMEMBERPARAM& param, CIdMemberArray* pResult,
                        const CAdrData* pBook, wxWindow* pParent = nullptr);

    // Add (from the left) and Delete (from the right), as their buttons do.
    void MoveSelection(EPickSide from);
    // A click on header column `column` of list `side`.
    void ClickColumn(EPickSide side, int column);

protected:
    void OnInitControls() override;
    bool TransferDataFromWindow() override;
    void MoveFrom(EPickSide from) override { MoveSelection(from); }

private:
    void ReadSelection();
    void ShowLists();
    void OnAdd(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnColumnClick(wxListEvent& event);
    void OnUpdateMoveButton(wxUpdateUIEvent& event);

    CEditMemberModel m_model;
    CIdMemberArray* m_pResult;
    bool m_bRowImage = false;
};
