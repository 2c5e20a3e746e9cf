#include "app/doc/DocFileCommands.h"

#include "data/AdrHistoryRecord.h"
#include "data/AdrNodeType.h"
#include "data/AdrValidation.h"
#include "res/MsgHook.h"
#include "res/StringIds.h"
#include "res/StringTable.h"

namespace
{

// An import that read no fax or e-mail record leaves the kind as it is: this
// value makes the command record nothing.
constexpr int IMPORTED_NOTHING = -1;

template <class Map> size_t CountAdded(const Map& now, const Map* pBefore)
{
    size_t count = 0;
    for (const auto& entry : now)
        if (!(pBefore && pBefore->Lookup(entry.first)))
            ++count;
    return count;
}

// The fax speed dials and e-mail addresses in `book` that `current` lacks.
size_t AddedCount(const CAdrData& book, const CAdrData* current)
{
    return CountAdded(book.m_mapAioFax, current ? &current->m_mapAioFax : nullptr) +
           CountAdded(book.m_mapAioEmail, current ? &current->m_mapAioEmail : nullptr);
}

// The kind an import added (a file holds one kind), as the library reports it.
int AddedKind(const CAdrData& book, const CAdrData* current)
{
    if (CountAdded(book.m_mapAioFax, current ? &current->m_mapAioFax : nullptr) > 0)
        return ADRIO_IMPORTED_FAX;
    if (CountAdded(book.m_mapAioEmail, current ? &current->m_mapAioEmail : nullptr) > 0)
        return ADRIO_IMPORTED_EMAIL;
    return IMPORTED_NOTHING;
}

// The message of a file exchange: nothing when the user cancelled.
void ShowFileResult(WORD status, unsigned done, unsigned failed)
{
    if (status == ADRIO_OK)
        VlrMessageBox(done, wxOK | wxICON_INFORMATION);
    else if (status != ADRIO_CANCELLED)
        VlrMessageBox(failed, wxOK);
}

// An imported entry holds what its entry dialog takes: one that did not
// could be saved to the device but not edited until its texts were changed.
// The entries the import added are those `current` lacks. A text the dialog
// refuses gets the dialog's message, an empty one (which the dialog asks to
// fill in) the message of a file that cannot be read; false once one is
// shown.
bool AddedEntriesAreValid(const CAdrData& book, const CAdrData* current)
{
    auto valid = [](const wxString& name, const wxString& third, bool bFax)
    {
        if (name.empty() || third.empty())
        {
            VlrMessageBox(IDS_CANNOT_READ_FILE, wxOK);
            return false;
        }
        return CheckMemberTexts(name, third, bFax) == MEMBER_TEXTS_OK;
    };
    for (const auto& [id, entry] : book.m_mapAioFax)
        if (!(current && current->m_mapAioFax.Lookup(id)) &&
            !valid(entry->GetName(), entry->GetFaxNumber(), true))
            return false;
    for (const auto& [id, entry] : book.m_mapAioEmail)
        if (!(current && current->m_mapAioEmail.Lookup(id)) &&
            !valid(entry->GetName(), entry->GetAddress(), false))
            return false;
    return true;
}

bool NodeShowsKind(WORD node, int importedKind)
{
    if (node == NODE_ROOT || node == NODE_DEVICE)
        return true;
    return node == (importedKind == ADRIO_IMPORTED_FAX ? NODE_FAX : NODE_EMAIL);
}
} // namespace

CDocFileCommands::CDocFileCommands(CDocState& state, CDocConnection& connection)
    : m_state(state), m_connection(connection)
{
}

void CDocFileCommands::OnFileImport()
{
    CAdrData book;
    m_state.m_history.GetCurrent(&book);

    _CONFIGDATA config;
    m_state.m_userInfo.LoadConfig(&config);
    WORD idMode = config.nIdAssign == 1 ? ADR_ID_LOWEST_FREE : ADR_ID_ABOVE_TOP;
    const int pcFaxLimit = CAdrData::CountFreeIds(idMode, &book, ADRK_PCFAX);
    int faxLimit = 0;
    int emailLimit = 0;
    if (m_state.m_bOnline)
    {
        faxLimit = CAdrData::CountFreeIds(idMode, &book, ADRK_AIOFAX);
        emailLimit = CAdrData::CountFreeIds(idMode, &book, ADRK_AIOEMAIL);
    }

    m_state.m_userInfo.LoadConfig(&config);
    idMode = config.nIdAssign == 1 ? ADR_ID_LOWEST_FREE : ADR_ID_ABOVE_TOP;
    int importedKind = IMPORTED_NOTHING;
    // The library stops quietly at its limit, so it is asked for one record
    // more than there is room for: a file that holds more then ends the read
    // at the first record without a free ID, those before it already added,
    // and the user learns that the rest did not come in.
    auto oneMore = [](int limit) { return limit > 0 ? limit + 1 : limit; };
    WORD status = WORD(m_state.m_io.Import(book, idMode, pcFaxLimit, oneMore(faxLimit),
                                           oneMore(emailLimit), importedKind));
    const bool bPartial = status == ADRIO_NO_FREE_ID;
    if (bPartial)
    {
        status = ADRIO_OK;
        importedKind = AddedKind(book, m_state.m_history.GetCurrentData());
    }
    if (status != ADRIO_OK)
    {
        ShowFileResult(status, IDS_IMPORT_DONE, IDS_CANNOT_READ_FILE);
        return;
    }
    // A file with one such entry is refused whole.
    if (!AddedEntriesAreValid(book, m_state.m_history.GetCurrentData()))
        return;

    size_t count = 0;
    if (importedKind == ADRIO_IMPORTED_FAX)
        count = book.m_mapAioFax.size();
    else if (importedKind == ADRIO_IMPORTED_EMAIL)
        count = book.m_mapAioEmail.size();
    if (count == 0)
    {
        // Nothing came in (offline the device limits are 0, online the file
        // held nothing or the book is full): "completed" would hide that.
        VlrMessageBox(m_state.m_bOnline ? IDS_IMPORT_NOTHING : IDS_IMPORT_NOTHING_OFFLINE,
                      wxOK | wxICON_INFORMATION);
        return;
    }

    CAdrData before;
    if (!RecordFileBook(book, false, before))
    {
        // The imported entries were dropped: saying "completed" would hide it.
        VlrMessageBox(IDS_CANNOT_READ_FILE, wxOK);
        return;
    }
    if (m_state.m_pViews)
    {
        const WORD node = m_state.m_pViews->GetSelectedNodeType();
        if (NodeShowsKind(node, importedKind))
        {
            CAdrData after;
            m_state.m_history.GetCurrent(&after);
            m_state.m_pViews->UpdateChangedEntries(&after, &before);
        }
        else
            m_state.m_pViews->SelectNode(importedKind == ADRIO_IMPORTED_FAX ? NODE_FAX
                                                                            : NODE_EMAIL);
    }
    if (bPartial)
        VlrMessageBoxText(
            wxString::Format(VlrLoadString(IDS_IMPORT_PARTIAL), int(AddedCount(book, &before))),
            wxOK | wxICON_INFORMATION, IDS_IMPORT_PARTIAL);
    else
        VlrMessageBox(IDS_IMPORT_DONE, wxOK | wxICON_INFORMATION);
}

void CDocFileCommands::OnFileExport()
{
    if (!m_state.m_services.exportChoice)
        return;
    CAdrData book;
    m_state.m_history.GetCurrent(&book);
    const WORD status =
        WORD(m_state.m_io.Export(book, m_state.m_bOnline, *m_state.m_services.exportChoice));
    ShowFileResult(status, IDS_EXPORT_DONE, IDS_CANNOT_WRITE_FILE);
}

void CDocFileCommands::OnFileBackupAddressBook()
{
    if (!m_state.m_services.fileChooser)
        return;
    // The backup follows whether or not the save succeeded; the save has
    // shown its own message.
    if (m_state.m_bDeviceDataModified &&
        VlrMessageBox(IDS_BACKUP_OVERWRITE_DEVICE, wxYES_NO) == wxID_YES)
        m_connection.SaveToDevice();

    CAdrData book;
    m_state.m_history.GetCurrent(&book);
    const WORD status = WORD(m_state.m_io.Backup(book, *m_state.m_services.fileChooser));
    ShowFileResult(status, IDS_BACKUP_DONE, IDS_CANNOT_WRITE_FILE);
}

void CDocFileCommands::OnFileRestoreAddressBook()
{
    if (!m_state.m_services.fileChooser)
        return;
    CAdrData book;
    m_state.m_history.GetCurrent(&book);
    const WORD status = WORD(m_state.m_io.Restore(book, *m_state.m_services.fileChooser));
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
    if (m_state.m_pViews)
    {
        const WORD node = m_state.m_pViews->GetSelectedNodeType();
        if (node == NODE_ROOT || node == NODE_DEVICE)
        {
            CAdrData after;
            m_state.m_history.GetCurrent(&after);
            m_state.m_pViews->UpdateChangedEntries(&after, &before);
        }
        else
            m_state.m_pViews->SelectNode(NODE_ROOT);
    }
    VlrMessageBox(IDS_RESTORE_DONE, wxOK | wxICON_INFORMATION);
}

bool CDocFileCommands::RecordFileBook(CAdrData& book, bool bLinkShares, CAdrData& before)
{
    CAdrHistoryRecord record(m_state.m_history);
    if (!record.IsOpen())
        return false;
    if (bLinkShares)
        m_state.m_history.LinkSharesToServers(&book);
    m_state.RemovePendingDeviceKinds();
    if (!m_state.m_history.RecordBulk(ADRSEC_ALL, ADR_BULK_MARK_CHANGES, &book))
        return false;
    if (!record.End(&before))
        return false;
    m_state.m_bDeviceDataModified = 1;
    return true;
}
