// The commands that move whole books through files: import, CSV export,
// backup and restore, with their questions, history records, tree node and
// messages. A backup of unsaved changes may save first, through the
// connection.
#pragma once

#include "app/doc/DocConnection.h"
#include "app/doc/DocState.h"

class CDocFileCommands
{
public:
    CDocFileCommands(CDocState& state, CDocConnection& connection);
    CDocFileCommands(const CDocFileCommands&) = delete;
    CDocFileCommands& operator=(const CDocFileCommands&) = delete;

    void OnFileImport();
    void OnFileExport();
    void OnFileBackupAddressBook();
    void OnFileRestoreAddressBook();

private:
    // Import and restore: `book` as one undoable step with its changes
    // marked. False when the history refused it.
    bool RecordFileBook(CAdrData& book, bool bLinkShares, CAdrData& before);

    CDocState& m_state;
    CDocConnection& m_connection;
};
