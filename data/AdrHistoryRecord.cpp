#include "data/AdrHistoryRecord.h"

CAdrHistoryRecord::CAdrHistoryRecord(CAdrHistory& history) : m_history(history)
{
    m_bOpen = m_history.BeginRecord() != 0;
}

CAdrHistoryRecord::~CAdrHistoryRecord()
{
    if (m_bOpen)
        m_history.AbandonRecord();
}

int CAdrHistoryRecord::End(CAdrData* pBefore)
{
    if (!m_bOpen)
        return 0;
    // Should the commit throw, the record is still ours and the destructor
    // discards it.
    int result = m_history.EndRecord(pBefore);
    m_bOpen = false;
    return result;
}
