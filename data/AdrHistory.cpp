#include "data/AdrHistory.h"

#include <utility>

const CAdrData* CAdrHistory::GetCurrentData() const
{
    return m_nCurrent >= 0 ? m_arrData[static_cast<size_t>(m_nCurrent)].get() : nullptr;
}

int CAdrHistory::GetCurrent(CAdrData* pOut) const
{
    const CAdrData* pCurrent = GetCurrentData();
    if (!pCurrent || !pOut)
        return 0;
    CAdrData::Copy(pOut, pCurrent, ADRK_ALL);
    return 1;
}

void CAdrHistory::Undo()
{
    if (CanUndo())
        --m_nCurrent;
}

BOOL CAdrHistory::CanRedo() const
{
    return m_nCurrent >= 0 && m_nCurrent + 1 < GetSnapshotCount();
}

void CAdrHistory::Redo()
{
    if (CanRedo())
        ++m_nCurrent;
}

const CAdrData* CAdrHistory::GetSnapshot(int index) const
{
    return index >= 0 && index < GetSnapshotCount() ? m_arrData[static_cast<size_t>(index)].get()
                                                    : nullptr;
}

const CTblMap* CAdrHistory::GetTable(int index) const
{
    return index >= 0 && index < GetSnapshotCount() ? m_arrTables[static_cast<size_t>(index)].get()
                                                    : nullptr;
}

int CAdrHistory::BeginRecord()
{
    if (m_nRecordState != 0)
        return 0;
    auto pending = std::make_unique<CAdrData>();
    auto table = std::make_unique<CTblMap>();
    if (const CAdrData* pCurrent = GetCurrentData())
    {
        CAdrData::Copy(pending.get(), pCurrent, ADRK_ALL);
        table->Copy(m_arrTables[static_cast<size_t>(m_nCurrent)].get());
    }
    m_pPending = std::move(pending);
    m_pPendingTable = std::move(table);
    m_nRecordState = 1;
    m_wMergeSections = 0;
    return 1;
}

int CAdrHistory::EndRecord(CAdrData* pOut)
{
    if (m_nRecordState == 0)
        return 0;
    if (m_nRecordState == 1)
    {
        AbandonRecord();
        return 0;
    }
    if (pOut)
        GetCurrent(pOut);
    Commit();
    m_pPending.reset();
    m_pPendingTable.reset();
    m_nRecordState = 0;
    return 1;
}

void CAdrHistory::AbandonRecord()
{
    m_pPending.reset();
    m_pPendingTable.reset();
    m_nRecordState = 0;
    m_wMergeSections = 0;
}

void CAdrHistory::DropSnapshot(int index)
{
    m_arrData.DeleteAt(static_cast<size_t>(index));
    m_arrTables.DeleteAt(static_cast<size_t>(index));
}

void CAdrHistory::Commit()
{
    if (!m_pPending)
        return;
    // Room for one more first, so that the snapshot and its table are either
    // both appended or neither.
    m_arrData.reserve(MAX_SNAPSHOTS + 1);
    m_arrTables.reserve(MAX_SNAPSHOTS + 1);
    if (m_arrData.empty())
    {
        m_arrData.push_back(std::move(m_pPending));
        m_arrTables.push_back(std::move(m_pPendingTable));
        m_nCurrent = 0;
        m_wMergeSections = 0;
        return;
    }
    // A new step discards everything that could have been redone.
    while (GetSnapshotCount() > m_nCurrent + 1)
        DropSnapshot(GetSnapshotCount() - 1);

    if (m_wMergeSections == 0)
    {
        m_arrData.push_back(std::move(m_pPending));
        m_arrTables.push_back(std::move(m_pPendingTable));
        if (GetSnapshotCount() > MAX_SNAPSHOTS)
            DropSnapshot(0);
        else
            ++m_nCurrent;
        return;
    }
    // The device's answer takes the place of the current snapshot.
    m_arrData[static_cast<size_t>(m_nCurrent)] = std::move(m_pPending);
    m_arrTables[static_cast<size_t>(m_nCurrent)] = std::move(m_pPendingTable);
    FoldDeviceData();
    m_wMergeSections = 0;
}

void CAdrHistory::FoldDeviceData()
{
    if (GetSnapshotCount() < 2)
        return;
    const CAdrData* pNewest = m_arrData.back().get();
    const bool deviceFaxMerged = (m_wMergeSections & ADRSEC_FAX) != 0;

    // Snapshots that differ from the next kept newer one only in what the
    // device has just overwritten collapse into that one.
    const CAdrData* pRef = pNewest;
    for (int i = GetSnapshotCount() - 2; i >= 0; --i)
    {
        const CAdrData* pOlder = m_arrData[static_cast<size_t>(i)].get();
        bool same = CAdrData::IsEqualPcFax(pOlder, pRef) &&
                    (deviceFaxMerged || CAdrData::IsEqualAioFax(pOlder, pRef));
        if (same)
        {
            DropSnapshot(i);
            --m_nCurrent;
        }
        else
            pRef = pOlder;
    }

    // The rest take the device's entries exactly as the device has them, so
    // that undo brings back neither what the device replaced nor what it
    // deleted: an entry brought back would go to the device with the next
    // save. Emptied first, since the copy only overlays.
    WORD replaced = ADRK_AIOEMAIL | ADRK_AIOSERVER | ADRK_AIOEMAILGROUP;
    if (deviceFaxMerged)
        replaced |= ADRK_AIOFAX | ADRK_AIOFAXGROUP;
    for (int i = 0; i + 1 < GetSnapshotCount(); ++i)
    {
        CAdrData* pOlder = m_arrData[static_cast<size_t>(i)].get();
        for (WORD kind :
             {ADRK_AIOFAX, ADRK_AIOEMAIL, ADRK_AIOSERVER, ADRK_AIOFAXGROUP, ADRK_AIOEMAILGROUP})
            if (replaced & kind)
                pOlder->RemoveAll(kind);
        CAdrData::Copy(pOlder, pNewest, replaced | ADRK_SUBCOMM);
    }
}
