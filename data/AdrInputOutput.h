// The only road between an address book (CAdrData) and the device-link
// library: the device's book (read, and update with the password request),
// import, CSV export, backup and restore, and the records that carry entries
// across.
//
// Every operation returns an AdrIoResult and throws nothing; every library
// container it creates is deleted on every path, except the one it keeps as
// the device's book as last read from or written to the device. The library
// is reached through a DlnkApi table (the library itself unless a test hands
// in a fake).
#pragma once

#include "data/AdrData.h"
#include "data/AdrIoResult.h"
#include "data/AdrTypes.h"
#include "data/DlnkApi.h"
#include "data/ExportChoice.h"
#include "data/FileChooser.h"

#include <wx/string.h>

// What ImportFile reports as imported.
constexpr int ADRIO_IMPORTED_FAX = 1;
constexpr int ADRIO_IMPORTED_EMAIL = 2;

class CAdrInputOutput
{
public:
    static constexpr DWORD DEFAULT_LANGUAGE = 1033;
    static constexpr int DEVICE_ID_LEN = 261;

    // Initialises the library with the user-interface language; the document
    // builds one for the whole run, so the library is initialised once.
    explicit CAdrInputOutput(DWORD languageId = DEFAULT_LANGUAGE,
                             const DlnkApi& api = DlnkLibraryApi());
    // Frees the kept device data and wipes the password.
    virtual ~CAdrInputOutput();
    CAdrInputOutput(const CAdrInputOutput&) = delete;
    CAdrInputOutput& operator=(const CAdrInputOutput&) = delete;

    // ---- device ----
    // Replaces the device kinds of `data` (e-mail groups, subject and body
    // stay) by the device's book, asking for the password as often as the
    // device refuses it. ADRIO_NO_FAX_SECTION and ADRIO_NO_EMAIL_SECTION are
    // reads that count as done.
    AdrIoResult ReadDevice(CAdrData& data);
    // Sends the device kinds and the subject and body of `data` as an update
    // against the kept device data, then replaces the device kinds of `data`
    // by the device's answer. Needs kept device data (HasDeviceData): read
    // first. ADRIO_DELAYED_START counts as done. A device without a section
    // for which `data` or the kept device data holds entries (the update
    // would add or delete some there) fails the write with
    // ADRIO_NO_FAX_SECTION or ADRIO_NO_EMAIL_SECTION, `data` untouched.
    AdrIoResult WriteDevice(CAdrData& data);
    bool HasDeviceData() const { return m_hDeviceData != nullptr; }
    BOOL IsFaxSectionAvailable() const { return m_bFaxSection; }
    BOOL IsEmailSectionAvailable() const { return m_bEmailSection; }

    // Fax speed dials and fax groups when the fax section is available, then
    // e-mail addresses and server entries when that section is; the first
    // failure ends it.
    AdrIoResult ConvertFromDlnkData(HDLNKDATA h, CAdrData& data);
    // Empties the five device kinds, server share records included.
    static void ClearDeviceKinds(CAdrData& data);
    // 1 when every fax group has at least one member ID from 1 to 99.
    static int CheckFaxGroupsHaveMembers(const CAdrData& data);
    // The status of a library result; `defaultStatus` for results that have
    // no status of their own.
    static AdrIoResult MapDlnkResult(WORD defaultStatus, DLNKRESULT result);

    // ---- files ----
    // Lets the library ask for the file, then adds its fax speed dials and
    // e-mail addresses to `data` under new IDs (`idMode` as in
    // CAdrData::GetFreeId). The limits cap what the library reads per kind.
    // `importedKind` becomes ADRIO_IMPORTED_FAX after fax speed dials,
    // ADRIO_IMPORTED_EMAIL after e-mail addresses, and is otherwise left.
    AdrIoResult Import(CAdrData& data, WORD idMode, int pcFaxLimit, int faxLimit, int emailLimit,
                       int& importedKind);
    // As Import, from `path` (an empty path lets the library ask).
    AdrIoResult ImportFile(CAdrData& data, WORD idMode, int pcFaxLimit, int faxLimit,
                           int emailLimit, int& importedKind, const wxString& path);
    // Asks `choice` which book and which file (only the PC-fax book without
    // `bDeviceBooks`) and writes that book to the CSV file.
    AdrIoResult Export(const CAdrData& data, BOOL bDeviceBooks, IExportChoice& choice);
    // Asks `chooser` for the file, then writes the fax speed dials, fax
    // groups, e-mail addresses and server entries of `data` to it.
    AdrIoResult Backup(const CAdrData& data, IAdrFileChooser& chooser);
    // Asks `chooser` for the file, then replaces the device kinds of `data`
    // by its contents. The kept device data stays: the next write sends the
    // restored book as an update against what the device last handed out.
    AdrIoResult Restore(CAdrData& data, IAdrFileChooser& chooser);

    // ---- records ----
    // Entry to a zeroed record; 1, or 0 when the entry classes refuse the
    // entry (an ID outside its range, a server type neither FTP nor SMB).
    // Texts longer than their field are cut so that the NUL always fits.
    static int ToDlnkFax(DLNK_FAX* pRecord, const CAdrMemberAioFax* pEntry);
    static int ToDlnkFax(DLNK_EMAIL* pRecord, const CAdrMemberAioEmail* pEntry);
    // A group holds its members in ascending order; the record takes as many
    // as it has slots.
    static int ToDlnkFaxGroup(const CAdrGroupAioFax* pGroup, DLNK_FAXGROUP* pRecord);
    static int ToDlnkEmailGroup(const CAdrGroupAioEmail* pGroup, DLNK_EMAILGROUP* pRecord);
    static int ToDlnkServerAddress(DLNK_SERVERADDRESS* pRecord, const CAdrMemberAioServer* pEntry);
    static int ToDlnkMyFax(DLNK_MYFAX* pRecord, const CAdrMemberPcFax* pEntry);
    // Subject into a DLNK_SUBJECT_LEN buffer, body into a DLNK_BODY_LEN one.
    static int ToDlnkSubComm(const CAdrSubComm* pSubComm, DLNKWCHAR* pSubject, DLNKWCHAR* pBody);

    // Record to a new entry (changed mark 0); 1, or 0 when the entry classes
    // refuse it. Texts are read up to their NUL and never past the field.
    static int FromDlnkFax(const DLNK_FAX* pRecord, CAdrMemberAioFax* pEntry);
    static int FromDlnkFax(const DLNK_EMAIL* pRecord, CAdrMemberAioEmail* pEntry);
    static int FromDlnkFaxGroup(const DLNK_FAXGROUP* pRecord, CAdrGroupAioFax* pGroup);
    static int FromDlnkServerAddress(const DLNK_SERVERADDRESS* pRecord,
                                     CAdrMemberAioServer* pEntry);

    // Writers: every entry of one kind, ascending by ID, as one array into
    // `h`. No entries: no library call. ADRIO_CONVERT_FAILED when an entry is
    // refused or the library does not take the records.
    AdrIoResult WritePcFaxRecords(HDLNKDATA h, const CAdrData& data);
    AdrIoResult WriteAioFaxRecords(HDLNKDATA h, const CAdrData& data);
    AdrIoResult WriteAioFaxGroupRecords(HDLNKDATA h, const CAdrData& data);
    AdrIoResult WriteAioEmailRecords(HDLNKDATA h, const CAdrData& data);
    AdrIoResult WriteAioEmailGroupRecords(HDLNKDATA h, const CAdrData& data);
    AdrIoResult WriteAioServerRecords(HDLNKDATA h, const CAdrData& data);
    // The subject and body, always both, empty or not.
    AdrIoResult WriteSubComm(HDLNKDATA h, const CAdrData& data);

    // Readers: every record of one kind in `h` into `data`, replacing entries
    // of the same ID; entries stored before a failure stay. With `bNewIds`
    // (import) each record takes the next free ID under `idMode`, and
    // ADRIO_NO_FREE_ID ends the read when none is left; a record the library
    // cannot hand out is then skipped. Without it (the device's book, a
    // backup) such a record fails the read with ADRIO_CONVERT_FAILED: the
    // book would otherwise lack an entry the device holds, and the next write
    // would delete it there.
    AdrIoResult ReadAioFaxRecords(CAdrData& data, HDLNKDATA h, BOOL bNewIds, WORD idMode);
    AdrIoResult ReadAioEmailRecords(CAdrData& data, HDLNKDATA h, BOOL bNewIds, WORD idMode);
    AdrIoResult ReadAioFaxGroupRecords(CAdrData& data, HDLNKDATA h);
    AdrIoResult ReadAioServerRecords(CAdrData& data, HDLNKDATA h);

private:
    // Asks for the password while `call` answers DLNK_E_PASSWORD; the last
    // result of `call`, or the request's own failure in `passwordFailure`.
    template <class Call> DLNKRESULT WithPassword(Call call, DLNKRESULT& passwordFailure);

    DlnkApi m_api;
    HDLNKDATA m_hDeviceData = nullptr;                     // the device's book as last exchanged
    DLNKWCHAR m_szDeviceId[DEVICE_ID_LEN] = {};            // always empty: the library's device
    DLNKWCHAR m_szPassword[DLNK_PASSWORD_BUFFER_LEN] = {}; // the last password entered
    BOOL m_bFaxSection = 1;                                // 0 once a read found no fax section
    BOOL m_bEmailSection = 1;                              // 0 once a read found no e-mail section
};
