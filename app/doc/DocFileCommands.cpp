// The commands that move whole books: reading the device's book again,
// import, CSV export, backup and restore, with their questions, history
// records, tree node and messages.
#include "app/doc/DocCore.h"

#include "data/AdrHistoryRecord.h"
#include "data/AdrNodeType.h"
#include "res/MsgHook.h"
#include "res/StringIds.h"

namespace
{

// An import that read no fax or e-mail record leaves the kind as it is: this
// value makes the command record nothing.
constexpr int IMPORTED_NOTHING = -1;

// The message of a file exchange: nothing when the user cancelled.
void ShowFileResult(WORD status, unsigned done, unsigned failed)
{
    if (status == ADRIO_OK)
        VlrMessageBox(done, wxOK | wxICON_INFORMATION);
    else if (status != ADRIO_CANCELLED)
        VlrMessageBox(failed, wxOK);
}

bool NodeShowsKind(WORD node, int importedKind)
{
    if (node == NODE_ROOT || node == NODE_DEVICE)
        return true;
    return node == (importedKind == ADRIO_IMPORTED_FAX ? NODE_FAX : NODE_EMAIL);
}
} // namespace

void CDocCore::OnFileCheckForUpdatedInformation()
{
    CheckForUpdatedInformation();
}

WORD CDocCore::CheckForUpdatedInformation()
{
    if (m_bDeviceDataModified && VlrMessageBox(IDS_RETRIEVE_AGAIN, wxYES_NO) != wxID_YES)
        return ADRIO_CANCELLED;

    CAdrData book;
    m_history.GetCurrent(&book);
    const WORD status = ConnectAndRead(&book);
    if (!IsReadSuccess(status))
    {
        // The read has reported its own failures; only device use switched
        // off is left to say.
        if (status == ADRIO_DEVICE_UNUSED)
            ShowDeviceError(status);
        return status;
    }

    {
        CAdrHistoryRecord record(m_history);
        if (record.IsOpen())
        {
            LoadLocalData();
            m_history.LinkSharesToServers(&book);
            RemovePendingDeviceKinds();
            if (m_history.RecordBulk(ADRSEC_ALL, ADR_BULK_FROM_DEVICE, &book))
                m_history.SetMergeSections(ADRSEC_ALL);
            m_bDeviceDataModified = 0;
            record.End();
            CheckAutoShares();
        }
    }
    if (m_pViews)
        m_pViews->FillList();
    return status;
}

void CDocCore::OnFileImport()
{
    CAdrData book;
    m_history.GetCurrent(&book);

    _CONFIGDATA config;
    m_userInfo.LoadConfig(&config);
    WORD idMode = config.nIdAssign == 1 ? ADR_ID_LOWEST_FREE : ADR_ID_ABOVE_TOP;
    const int pcFaxLimit = CAdrData::CountFreeIds(idMode, &book, ADRK_PCFAX);
    int faxLimit = 0;
    int emailLimit = 0;
    if (m_bOnline)
    {
        faxLimit = CAdrData::CountFreeIds(idMode, &book, ADRK_AIOFAX);
        emailLimit = CAdrData::CountFreeIds(idMode, &book, ADRK_AIOEMAIL);
    }

    m_userInfo.LoadConfig(&config);
    idMode = config.nIdAssign == 1 ? ADR_ID_LOWEST_FREE : ADR_ID_ABOVE_TOP;
    int importedKind = IMPORTED_NOTHING;
    const WORD status =
        WORD(m_io.Import(book, idMode, pcFaxLimit, faxLimit, emailLimit, importedKind));
    if (status != ADRIO_OK)
    {
        ShowFileResult(status, IDS_IMPORT_DONE, IDS_CANNOT_READ_FILE);
        return;
    }

    size_t count = 0;
    if (importedKind == ADRIO_IMPORTED_FAX)
        count = book.m_mapAioFax.size();
    else if (importedKind == ADRIO_IMPORTED_EMAIL)
        count = book.m_mapAioEmail.size();
    if (count == 0)
    {
        VlrMessageBox(IDS_IMPORT_DONE, wxOK | wxICON_INFORMATION);
        return;
    }

    CAdrData before;
    if (!RecordFileBook(book, false, before))
    {
        // The imported entries were dropped: saying "completed" would hide it.
        VlrMessageBox(IDS_CANNOT_READ_FILE, wxOK);
        return;
    }
    if (m_pViews)
    {
        const WORD node = m_pViews->GetSelectedNodeType();
        if (NodeShowsKind(node, importedKind))
        {
            CAdrData after;
            m_history.GetCurrent(&after);
            m_pViews->UpdateChangedEntries(&after, &before);
        }
        else
            m_pViews->SelectNode(importedKind == ADRIO_IMPORTED_FAX ? NODE_FAX : NODE_EMAIL);
    }
    VlrMessageBox(IDS_IMPORT_DONE, wxOK | wxICON_INFORMATION);
}

void CDocCore::OnFileExport()
{
    if (!m_services.exportChoice)
        return;
    CAdrData book;
    m_history.GetCurrent(&book);
    const WORD status = WORD(m_io.Export(book, m_bOnline, *m_services.exportChoice));
    ShowFileResult(status, IDS_EXPORT_DONE, IDS_CANNOT_WRITE_FILE);
}

void CDocCore::OnFileBackupAddressBook()
{
    if (!m_services.fileChooser)
        return;
    // The backup follows whether or not the save succeeded; the save has
    // shown its own message.
    if (m_bDeviceDataModified && VlrMessageBox(IDS_BACKUP_OVERWRITE_DEVICE, wxYES_NO) == wxID_YES)
        SaveToDevice();

    CAdrData book;
    m_history.GetCurrent(&book);
    const WORD status = WORD(m_io.Backup(book, *m_services.fileChooser));
    ShowFileResult(status, IDS_BACKUP_DONE, IDS_CANNOT_WRITE_FILE);
}

void CDocCore::OnFileRestoreAddressBook()
{
    if (!m_services.fileChooser)
        return;
    CAdrData book;
    m_history.GetCurrent(&book);
    const WORD status = WORD(m_io.Restore(book, *m_services.fileChooser));
    if (status != ADRIO_OK)
    {
        ShowFileResult(status, IDS_RESTORE_DONE, IDS_CANNOT_READ_FILE);
        return;
    }

    CAdrData before;
    if (!RecordFileBook(book, true, before))
    {
        VlrMessageBox(IDS_CANNOT_READ_FILE, wxOK);
        return;
    }
    if (m_pViews)
    {
        const WORD node = m_pViews->GetSelectedNodeType();
        if (node == NODE_ROOT || node == NODE_DEVICE)
        {
            CAdrData after;
            m_history.GetCurrent(&after);
            m_pViews->UpdateChangedEntries(&after, &before);
        }
        else
            m_pViews->SelectNode(NODE_ROOT);
    }
    VlrMessageBox(IDS_RESTORE_DONE, wxOK | wxICON_INFORMATION);
}

bool CDocCore::RecordFileBook(CAdrData& book, bool bLinkShares, CAdrData& before)
{
    CAdrHistoryRecord record(m_history);
    if (!record.IsOpen())
        return false;
    if (bLinkShares)
        m_history.LinkSharesToServers(&book);
    RemovePendingDeviceKinds();
    if (!m_history.RecordBulk(ADRSEC_ALL, ADR_BULK_MARK_CHANGES, &book))
        return false;
    if (!record.End(&before))
        return false;
    m_bDeviceDataModified = 1;
    return true;
}
