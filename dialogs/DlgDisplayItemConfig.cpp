/*
 * Runs Customize View over a CDisplayItemModel built from the caller's column order and column
 * table. The left list holds the hidden columns and the right the shown ones. Each button reads
 * the controls' selections into the model, runs one model operation and redraws both lists.
 * Update-UI events ask the model whether Add, Delete, Up and Down can run. OK writes the model's
 * order back into the caller's order.
 */
#include "dialogs/DlgDisplayItemConfig.h"

#include "dialogs/DlgListCtrl.h"

namespace
{
// A null pointer falls back on an empty static object, so the model always gets a reference that
// stays valid.
const CColumnArray& ColumnsOrNone(const CColumnArray* pColumns)
{
    static const CColumnArray none;
    return pColumns ? *pColumns : none;
}

const CColumnOrder& OrderOrNone(const CColumnOrder* pOrder)
{
    static const CColumnOrder none;
    return pOrder ? *pOrder : none;
}
} // namespace

CDlgDisplayItemConfig::CDlgDisplayItemConfig(CColumnOrder* pOrder, const CColumnArray* pColumns,
                                             wxWindow* pParent)
    : CDlgTwoList(pParent, IDD_DISPLAY_ITEM_CONFIG, IDC_HIDDEN_LIST, IDC_SHOWN_LIST),
      m_pOrder(pOrder), m_model(OrderOrNone(pOrder), ColumnsOrNone(pColumns))
{
    if (!IsLoaded())
        return;
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { MoveSelectedItems(PICK_LEFT); }, IDC_COLUMN_ADD);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { MoveSelectedItems(PICK_RIGHT); },
        IDC_COLUMN_DELETE);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { MoveUp(); }, IDC_COLUMN_UP);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { MoveDown(); }, IDC_COLUMN_DOWN);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Reset(); }, IDC_COLUMN_RESET);
    // Reset is not in this loop, so its button is never disabled by an update event.
    for (int id : {IDC_COLUMN_ADD, IDC_COLUMN_DELETE, IDC_COLUMN_UP, IDC_COLUMN_DOWN})
        Bind(wxEVT_UPDATE_UI, &CDlgDisplayItemConfig::OnUpdateButton, this, id);
}

void CDlgDisplayItemConfig::OnInitControls()
{
    FillLists();
    // The first hidden row starts selected.
    m_model.m_hidden.SelectOnly(0);
    ShowLists();
    if (wxListCtrl* pHidden = GetList(PICK_LEFT))
        pHidden->SetFocus();
}

void CDlgDisplayItemConfig::FillLists()
{
    m_model.Fill();
}

void CDlgDisplayItemConfig::ReadSelection()
{
    if (wxListCtrl* pHidden = GetList(PICK_LEFT))
        VlrReadSelection(*pHidden, m_model.m_hidden);
    if (wxListCtrl* pShown = GetList(PICK_RIGHT))
        VlrReadSelection(*pShown, m_model.m_shown);
}

void CDlgDisplayItemConfig::ShowLists()
{
    if (wxListCtrl* pHidden = GetList(PICK_LEFT))
        VlrShowPickList(*pHidden, m_model.m_hidden, false, -1);
    if (wxListCtrl* pShown = GetList(PICK_RIGHT))
        VlrShowPickList(*pShown, m_model.m_shown, false, -1);
}

void CDlgDisplayItemConfig::MoveSelectedItems(EPickSide from)
{
    ReadSelection();
    if (from == PICK_LEFT)
        m_model.Add();
    else
        m_model.Delete();
    ShowLists();
}

void CDlgDisplayItemConfig::MoveUp()
{
    ReadSelection();
    m_model.Up();
    ShowLists();
}

void CDlgDisplayItemConfig::MoveDown()
{
    ReadSelection();
    m_model.Down();
    ShowLists();
}

void CDlgDisplayItemConfig::Reset()
{
    m_model.Reset();
    ShowLists();
}

bool CDlgDisplayItemConfig::TransferDataFromWindow()
{
    // With no order to write to, OK still closes the dialog and writes nothing.
    if (m_pOrder)
        *m_pOrder = m_model.GetOrder();
    return true;
}

void CDlgDisplayItemConfig::OnUpdateButton(wxUpdateUIEvent& event)
{
    // Read on every update event, so the model's selection follows the controls between clicks
    // too.
    ReadSelection();
    switch (event.GetId())
    {
    case IDC_COLUMN_ADD:
        event.Enable(m_model.CanAdd());
        break;
    case IDC_COLUMN_DELETE:
        event.Enable(m_model.CanDelete());
        break;
    case IDC_COLUMN_UP:
        event.Enable(m_model.CanUp());
        break;
    // Only the four bound IDs reach here, so the default case is Down.
    default:
        event.Enable(m_model.CanDown());
        break;
    }
}
