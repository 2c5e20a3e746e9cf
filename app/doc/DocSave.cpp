// Save to the device: the write with its device-use and debug switches, and
// the record that makes the device's answer the device part of every
// snapshot, with the folder shares and the local data file brought in line.
#include "app/doc/DocConnection.h"

#include "app/shares/ShareSync.h"
#include "data/AdrHistoryRecord.h"
#include "res/MsgHook.h"
#include "res/StringFormat.h"
#include "res/StringIds.h"
#include "res/StringTable.h"

namespace
{
// "DebugFlag": device reads and writes succeed without the device.
constexpr int DEBUG_NO_DEVICE = 0x1;
} // namespace

WORD CDocConnection::WriteToDevice(CAdrData& book)
{
    if (!m_state.m_userInfo.IsDeviceUsed())
        return ADRIO_CANCELLED;

    WORD status = ADRIO_OK;
    if (!(m_state.m_userInfo.GetDebugFlag() & DEBUG_NO_DEVICE))
    {
        if (!m_state.m_io.HasDeviceData())
        {
            // The write is an update against the device's book as last read:
            // without one, read it first, so that the user's book is what
            // reaches the device and not what the device held.
            CAdrData device;
            const WORD read = WORD(m_state.m_io.ReadDevice(device));
            if (!IsReadSuccess(read))
                return read;
            if (read == ADRIO_NO_FAX_SECTION)
                m_state.m_bFaxSectionAvailable = 0;
            if (read == ADRIO_NO_EMAIL_SECTION)
                m_state.m_bEmailSectionAvailable = 0;
        }
        status = WORD(m_state.m_io.WriteDevice(book));
    }
    if (status != ADRIO_OK)
        return status;
    m_state.m_bOnline = 1;
    m_state.m_bDeviceDataLoaded = 1;
    return ADRIO_OK;
}

void CDocConnection::OnFileSave()
{
    CAdrData book;
    m_state.m_history.GetCurrent(&book);
    CAdrData sent;
    CAdrData::Copy(&sent, &book, ADRK_ALL);

    // Statuses that describe a read (no e-mail or fax section) do not come
    // from a write that succeeded: they count as failures here.
    const WORD status = WriteToDevice(book);
    if (status != ADRIO_OK && status != ADRIO_DELAYED_START)
    {
        ShowDeviceError(status);
        return;
    }
    RecordSavedBook(sent, book, status, true);
    RefreshAfterSave();
}

WORD CDocConnection::SaveToDevice()
{
    CAdrData book;
    m_state.m_history.GetCurrent(&book);
    CAdrData sent;
    CAdrData::Copy(&sent, &book, ADRK_ALL);

    const WORD status = WriteToDevice(book);
    if (status != ADRIO_OK)
    {
        ShowSaveFailure(status);
        if (status != ADRIO_DELAYED_START)
            return status;
    }
    RecordSavedBook(sent, book, status, false);
    RefreshAfterSave();
    return status;
}

void CDocConnection::RecordSavedBook(const CAdrData& sent, CAdrData& answer, WORD status,
                                     bool bShowDelayed)
{
    // After a delayed start the fax edits are still only in the editor, so
    // the book stays modified until they reach the device.
    if (status == ADRIO_OK)
        m_state.m_bDeviceDataModified = 0;

    CAdrHistoryRecord record(m_state.m_history);
    if (!record.IsOpen())
        return;

    // The device's answer carries no share records.
    if (CAdrData::IsEqualAioServer(&sent, &answer))
        CAdrData::Copy(&answer, &sent, ADRK_AIOSERVER);
    else
        m_state.m_history.LinkSharesToServers(&answer);
    SyncShareRecords(&answer);

    WORD sections = ADRSEC_ALL;
    if (status == ADRIO_DELAYED_START)
    {
        if (bShowDelayed)
            VlrMessageBox(IDS_DELAYED_START, wxOK);
        // The fax part keeps the user's edits.
        sections = ADRSEC_EMAIL | ADRSEC_SERVER;
        for (WORD kind : {ADRK_AIOEMAIL, ADRK_AIOEMAILGROUP, ADRK_AIOSERVER})
            m_state.m_history.GetPendingData()->RemoveAll(kind);
    }
    else
        m_state.RemovePendingDeviceKinds();
    if (m_state.m_history.RecordBulk(sections, ADR_BULK_FROM_DEVICE, &answer))
        m_state.m_history.SetMergeSections(sections);
    record.End();
    SaveLocalData();
}

void CDocConnection::RefreshAfterSave()
{
    m_state.ResetNodeImages();
    if (m_state.m_pViews)
    {
        m_state.m_pViews->FillList();
        m_state.m_pViews->UpdateStatusText();
    }
}

void CDocConnection::SaveLocalData()
{
    if (m_state.m_bLocalDataRefused)
        return;
    if (m_state.m_localData.Save(m_state.m_scanUser, m_state.m_history) ||
        m_state.m_bLocalDataSaveReported)
        return;
    // The shares this save made are known only from the file: unrecorded,
    // they would never be removed.
    m_state.m_bLocalDataSaveReported = 1;
    VlrMessageBoxText(
        VlrFormat(VlrLoadString(IDS_LOCALDATA_SAVE_FAILED), {m_state.m_localData.GetFilePath()}),
        wxOK, IDS_LOCALDATA_SAVE_FAILED);
}

void CDocConnection::SyncShareRecords(CAdrData* pSaved)
{
    if (m_state.m_bLocalDataRefused)
        return;
    CShareSync(m_state.m_history, m_state.m_scanUser, m_state.m_shares).SyncShareRecords(pSaved);
}
