// The document's device connection: the start-up connection and read, the
// messages of failed exchanges, save and re-read, and the local data file and
// folder shares brought in line after them.
#pragma once

#include "app/doc/DocState.h"

class CDocConnection
{
public:
    explicit CDocConnection(CDocState& state);
    CDocConnection(const CDocConnection&) = delete;
    CDocConnection& operator=(const CDocConnection&) = delete;

    // Connection settings from the command line (`nConnectType`
    // CONNECT_NONE when it gave none) or the settings, the device's book,
    // and with it the local data file, the first snapshot and the folder
    // share check. False when the program must end: the device could not be
    // read (reported) or its password request was cancelled (silent).
    bool RunStartup(int nConnectType, const wxString& strDeviceAddress);

    // Reads the device's book into `data` at start, asking for the
    // connection first when `ask` is set. ADRIO_CANCELLED when the program
    // must end; ADRIO_DEVICE_UNUSED leaves it running offline.
    WORD ConnectAtStartup(CAdrData* data, BOOL ask);
    // The connection type dialog's road: a type not given becomes USB.
    // FALSE only for a null record.
    BOOL SelectConnection(_CONNECTINFO* pInfo);
    // Reads the device's book into `data`, after "Config" and "DebugFlag"
    // allow it. At start a failure is ADRIO_STARTUP_FAILED with nothing
    // shown (a device without either section is reported at once and comes
    // back as ADRIO_CANCELLED); later it is reported and the document goes
    // offline.
    WORD ConnectAndRead(CAdrData* data);
    // The message of a failed device or file exchange, if it has one.
    void ShowDeviceError(WORD status);
    // The message of a failed save the user asked for, offline too, with
    // the note that the changes not saved are still in the book; nothing
    // when the user cancelled.
    void ShowSaveFailure(WORD status);
    static bool IsReadSuccess(WORD status);

    // The local data file into the scan-service account and the share list;
    // a defective file is reset. A file refused as not the user's alone is
    // reported once and turns the local data file and the folder sharing
    // off for the rest of the run.
    void LoadLocalData();
    // The reaction to a defective local data file: it is reported, the
    // account and the share list are forgotten and the file is deleted.
    void ResetLocalData();
    // Offers to restore automatic folder shares that have gone. These three
    // do nothing once the local data file was refused.
    void CheckAutoShares();
    // The account and the share list into the local data file.
    void SaveLocalData();
    // Brings the folder shares in line with the saved server entries.
    void SyncShareRecords(CAdrData* pSaved);

    // Writes the device part of the current book and records the device's
    // answer as the device part of the whole history.
    void OnFileSave();
    // The save of the close and backup questions; the write's status. After
    // ADRIO_DELAYED_START the rest of the book is recorded as written.
    WORD SaveToDevice();
    // The device exchange of a save: `book`'s device kinds become the
    // device's answer. ADRIO_CANCELLED while device use is off.
    WORD WriteToDevice(CAdrData& book);

    // Reads the device's book again in place of the device part of the
    // history, after asking when device changes are unsaved.
    WORD CheckForUpdatedInformation();

private:
    // The string of a failed exchange's status; 0 for none. A failed
    // connection counts only online or with `bOffline`.
    unsigned DeviceErrorId(WORD status, bool bOffline) const;
    // The device's book as the first snapshot, with the local data file's
    // share records bound to its server entries.
    void RecordFirstSnapshot(CAdrData& data);
    // Status 7 outside start-up: the caution, unless the user switched it off.
    void NoteNotReady();
    // The save's record: the device's answer in place of the device part,
    // share bindings kept, and the local data file rewritten.
    void RecordSavedBook(const CAdrData& sent, CAdrData& answer, WORD status, bool bShowDelayed);
    void RefreshAfterSave();

    CDocState& m_state;
};
