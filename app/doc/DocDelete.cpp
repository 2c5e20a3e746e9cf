// Delete: the entries of the selected rows, after one question, as one step
// of the edit history.
#include "app/doc/DocEntryRoads.h"

#include "data/AdrHistoryRecord.h"
#include "res/MsgHook.h"
#include "res/StringIds.h"

namespace
{

bool IsDeviceKind(WORD kind)
{
    return kind != ADRK_PCFAX && kind != ADRK_PCFAXGROUP;
}

bool IsEntryKind(WORD kind)
{
    switch (kind)
    {
    case ADRK_AIOFAX:
    case ADRK_AIOEMAIL:
    case ADRK_AIOSERVER:
    case ADRK_PCFAX:
    case ADRK_AIOFAXGROUP:
    case ADRK_AIOEMAILGROUP:
    case ADRK_PCFAXGROUP:
        return true;
    default:
        return false;
    }
}
} // namespace

void CDocEntryRoads::OnEditDelete()
{
    if (VlrMessageBox(IDS_CONFIRM_DELETE, wxOK | wxCANCEL | wxICON_INFORMATION) != wxID_OK)
        return;
    if (!m_state.m_pViews)
        return;
    DeleteEntries(m_state.m_pViews->GetSelectedKeys());
}

void CDocEntryRoads::DeleteEntries(const std::vector<AdrEntryKey>& keys)
{
    CAdrData before;
    bool bCommitted = false;
    if (!keys.empty())
    {
        CAdrHistoryRecord record(m_state.m_history);
        if (!record.IsOpen())
            return;
        bool bDeviceRow = false;
        for (AdrEntryKey key : keys)
        {
            const WORD kind = AdrKeyKind(key);
            if (!IsEntryKind(kind))
                continue;
            // Set also when the deletion is then refused.
            if (IsDeviceKind(kind))
                bDeviceRow = true;
            // A server entry whose folder is shared asks first; Cancel keeps
            // that entry and its row.
            if (m_state.m_history.RecordDelete(kind, AdrKeyId(key)) && m_state.m_pViews)
                m_state.m_pViews->DeleteEntryRow(key);
        }
        if (bDeviceRow)
            m_state.m_bDeviceDataModified = 1;
        bCommitted = record.End(&before) != 0;
    }
    if (!m_state.m_pViews)
        return;
    if (bCommitted)
    {
        CAdrData after;
        m_state.m_history.GetCurrent(&after);
        m_state.m_pViews->UpdateChangedEntries(&after, &before);
    }
    m_state.m_pViews->UpdateStatusText();
}
