// The road from a searching thread to its dialog. Reports and the end of the
// run travel as queued events, so the thread never waits for the dialog and
// the dialog may wait for the thread without a deadlock. Once the dialog
// detaches, nothing more reaches it.
#pragma once

#include "discovery/core/DeviceInfo.h"

#include <wx/event.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

// A device found: GetInt() the run, GetExtraLong() the row, the payload the
// _DEVICEINFO.
wxDECLARE_EVENT(VLR_EVT_DEVICEFOUND, wxThreadEvent);
// A run has ended: GetInt() the run.
wxDECLARE_EVENT(VLR_EVT_SEARCHDONE, wxThreadEvent);

class CSearchChannel : public CSearchReport
{
public:
    CSearchChannel(wxEvtHandler* pTarget, int nRun) : m_pTarget(pTarget), m_nRun(nRun) {}

    void DeviceFound(std::size_t nRow, const _DEVICEINFO& info) override;

    // The searching thread's last act: tells the dialog and any waiter.
    void Finish();

    // From now on nothing is sent to the dialog.
    void Detach();

    // True once Finish has run; waits at most `timeout` for it.
    bool WaitFinished(std::chrono::milliseconds timeout);

private:
    std::mutex m_lock;
    std::condition_variable m_finished;
    wxEvtHandler* m_pTarget;
    const int m_nRun;
    bool m_bFinished = false;
};
