// The document's command table without windows: the enabling rule of each
// command, undo and redo, the sort and search commands handed to the list,
// the two settings dialogs, the close question and the change state of one
// entry.
#include "app/doc/DocCore.h"

#include "app/core/ColumnTable.h"
#include "res/MsgHook.h"
#include "res/StringIds.h"

#include <algorithm>

namespace
{

template <class Map> int ChangedMark(const Map& map, WORD id)
{
    const auto* pEntry = map.Lookup(id);
    return pEntry && pEntry->m_bChanged ? 1 : 0;
}
} // namespace

bool CDocCore::CanSave() const
{
    return m_state.m_bOnline != 0;
}

bool CDocCore::CanBackupRestore() const
{
    return m_state.m_bOnline != 0;
}

bool CDocCore::CanCheckForUpdatedInformation() const
{
    return m_state.m_connect.nType != CONNECT_OFFLINE;
}

bool CDocCore::CanUseConnection() const
{
    return m_state.m_connect.nType != CONNECT_NONE && m_state.m_connect.nType != CONNECT_OFFLINE;
}

bool CDocCore::CanUndo() const
{
    return m_state.m_history.GetCurrentIndex() > 0;
}

bool CDocCore::CanRedo() const
{
    const int count = m_state.m_history.GetSnapshotCount();
    return count > 0 && m_state.m_history.GetCurrentIndex() + 1 < count;
}

bool CDocCore::CanSortBy(unsigned command) const
{
    const auto& order = m_state.m_columns.m_arrColumnOrder;
    return std::find(order.begin(), order.end(), SortCommandToKey(command)) != order.end();
}

bool CDocCore::IsSortedBy(unsigned command) const
{
    if (!m_state.m_pViews)
        return false;
    const int key = m_state.m_pViews->GetSortColumnKey();
    return key >= 0 && key == SortCommandToKey(command);
}

void CDocCore::OnEditUndo()
{
    if (CanUndo())
        m_state.m_history.Undo();
    if (m_state.m_pViews)
        m_state.m_pViews->FillList();
}

void CDocCore::OnEditRedo()
{
    if (CanRedo())
        m_state.m_history.Redo();
    if (m_state.m_pViews)
        m_state.m_pViews->FillList();
}

void CDocCore::OnViewSort(unsigned command)
{
    if (m_state.m_pViews && CanSortBy(command))
        m_state.m_pViews->SortByCommand(command);
}

void CDocCore::OnEditSearch()
{
    if (m_state.m_pViews)
        m_state.m_pViews->OnEditFind();
}

void CDocCore::OnFileEnvironmentalSettings()
{
    // The ID rule and the search mode are read where they are used; the list
    // refills for a search mode that filters differently.
    if (m_state.m_services.editEnvironmentalSettings &&
        m_state.m_services.editEnvironmentalSettings(m_state.m_userInfo) && m_state.m_pViews)
        m_state.m_pViews->FillList();
}

void CDocCore::OnViewCustomizeView()
{
    if (!m_state.m_pViews || !m_state.m_services.customizeView)
        return;
    CColumnOrder order = m_state.m_columns.m_arrColumnOrder;
    if (!m_state.m_services.customizeView(order, m_state.m_columns.m_arrColumns))
        return;
    m_state.m_columns.m_arrColumnOrder = order;
    m_state.m_pViews->BuildColumns();
}

void CDocCore::GetColumnsFromListView(const std::vector<std::pair<WORD, int>>& shown)
{
    m_state.m_columns.TakeFromHeader(shown);
}

BOOL CDocCore::SaveModifiedPrompt()
{
    if (!m_state.m_bDeviceDataModified)
        return TRUE;
    switch (VlrMessageBox(IDS_SAVE_CHANGES, wxYES_NO | wxCANCEL | wxICON_INFORMATION))
    {
    case wxID_NO:
        return TRUE;
    case wxID_YES:
    {
        // Only a save that took every change lets the window close: after
        // any failure, a delayed start's held-back fax entries included, the
        // edits would go with it, so the user may try again or answer No.
        return m_connection.SaveToDevice() == ADRIO_OK;
    }
    default:
        return FALSE;
    }
}

int CDocCore::GetEntryState(AdrEntryKey key, WORD kindIndex) const
{
    const CAdrData* pData = m_state.m_history.GetCurrentData();
    if (!pData)
        return 0;
    const WORD id = AdrKeyId(key);
    switch (kindIndex)
    {
    case 0:
        return ChangedMark(pData->m_mapAioFax, id);
    case 1:
        return ChangedMark(pData->m_mapAioEmail, id);
    case 2:
        return ChangedMark(pData->m_mapAioServer, id);
    case 3:
        return ChangedMark(pData->m_mapPcFax, id);
    case 4:
        return ChangedMark(pData->m_mapAioFaxGroup, id);
    case 5:
        return ChangedMark(pData->m_mapAioEmailGroup, id);
    case 6:
        return ChangedMark(pData->m_mapPcFaxGroup, id);
    default:
        return 0;
    }
}
