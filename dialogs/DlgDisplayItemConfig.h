// Customize View: which columns the entry list shows, and in which order.
// Left: the hidden columns; right: the shown ones, top to bottom as they
// stand from left to right. Columns 0 and 1 always lead and are in neither
// list. Only the order changes; widths and titles stay the table's.
#pragma once

#include "dialogs/DisplayItemModel.h"
#include "dialogs/DlgTwoList.h"

class CDlgDisplayItemConfig : public CDlgTwoList
{
public:
    // Copies the column table; OK rewrites `pOrder`, Cancel leaves it.
    CDlgDisplayItemConfig(CColumnOrder* pOrder, const CColumnArray* pColumns,
                          wxWindow* pParent = nullptr);

    // The buttons' operations: Add, Delete, Up, Down, Reset.
    void MoveSelectedItems(EPickSide from);
    void MoveUp();
    void MoveDown();
    void Reset();

protected:
    void OnInitControls() override;
    bool TransferDataFromWindow() override;
    void MoveFrom(EPickSide from) override { MoveSelectedItems(from); }

private:
    void FillLists();
    void ReadSelection();
    void ShowLists();
    void OnUpdateButton(wxUpdateUIEvent& event);

    CColumnOrder* m_pOrder;
    CDisplayItemModel m_model;
};
