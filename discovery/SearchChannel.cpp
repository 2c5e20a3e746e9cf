/*
 * Carries the searching thread's reports and its end to the dialog as queued wxThreadEvents tagged
 * with the run. Detach takes the same mutex, so nothing is queued once it returns. Finish also
 * sets the flag that WaitFinished waits on.
 */
#include "discovery/SearchChannel.h"

wxDEFINE_EVENT(VLR_EVT_DEVICEFOUND, wxThreadEvent);
wxDEFINE_EVENT(VLR_EVT_SEARCHDONE, wxThreadEvent);

void CSearchChannel::DeviceFound(std::size_t nRow, const _DEVICEINFO& info)
{
    // The event is built outside the lock; when detached it is deleted here, since only
    // wxQueueEvent takes ownership.
    auto* pEvent = new wxThreadEvent(VLR_EVT_DEVICEFOUND);
    pEvent->SetInt(m_nRun);
    pEvent->SetExtraLong(static_cast<long>(nRow));
    pEvent->SetPayload(info);
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_pTarget)
        wxQueueEvent(m_pTarget, pEvent);
    else
        delete pEvent;
}

void CSearchChannel::Finish()
{
    auto* pEvent = new wxThreadEvent(VLR_EVT_SEARCHDONE);
    pEvent->SetInt(m_nRun);
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_pTarget)
        wxQueueEvent(m_pTarget, pEvent);
    else
        delete pEvent;
    // The flag is set even when detached, so a join in the dialog's destructor still ends.
    m_bFinished = true;
    m_finished.notify_all();
}

void CSearchChannel::Detach()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_pTarget = nullptr;
}

bool CSearchChannel::WaitFinished(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(m_lock);
    return m_finished.wait_for(lock, timeout, [this] { return m_bFinished; });
}
