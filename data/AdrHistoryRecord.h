// The one way to open and close a record of the edit history. The record
// lives exactly as long as this object: ending it commits, leaving it by any
// return or exception discards it.
//
//   CAdrHistoryRecord record(history);
//   if (!record.IsOpen())
//       return;                      // another record is open: drop the change
//   history.RecordAioFaxMember(&entry);
//   CAdrData before;
//   if (record.End(&before)) ...     // committed
#pragma once

#include "data/AdrHistory.h"

class CAdrHistoryRecord
{
public:
    explicit CAdrHistoryRecord(CAdrHistory& history);
    ~CAdrHistoryRecord();
    CAdrHistoryRecord(const CAdrHistoryRecord&) = delete;
    CAdrHistoryRecord& operator=(const CAdrHistoryRecord&) = delete;

    // False when the history refused the record (another one is open).
    bool IsOpen() const { return m_bOpen; }
    // Ends the record: 1 when a snapshot was committed, 0 when nothing had
    // been recorded or the record is not open. `pBefore`, when given,
    // receives the snapshot that was current before the commit.
    int End(CAdrData* pBefore = nullptr);

private:
    CAdrHistory& m_history;
    bool m_bOpen = false;
};
