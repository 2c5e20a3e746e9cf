// The modal entry dialogs as the document's edit roads see them. Each method
// shows the dialog of one kind on `entry`, which it edits in place, with
// `book` (a copy of the current snapshot) for look-ups and duplicate checks,
// and returns true when the user left it with OK. Group lists are filled
// only then. The program installs the dialogs themselves (Main.cpp); tests
// hand the document a scripted fake.
#pragma once

#include "data/AdrData.h"
#include "data/AdrTypes.h"

#include <vector>

class IEntryDialogs
{
public:
    virtual ~IEntryDialogs() = default;

    // `groupIds` receives the IDs of the groups that are to hold the entry.
    virtual bool EditFaxMember(const CAdrData& book, CAdrMemberAioFax& entry,
                               std::vector<WORD>& groupIds) = 0;
    virtual bool EditEmailMember(const CAdrData& book, CAdrMemberAioEmail& entry,
                                 std::vector<WORD>& groupIds) = 0;
    // `share` is the folder-share record stored with the entry (a default,
    // unbound record when none is); the dialog may bind or change it.
    virtual bool EditServer(const CAdrData& book, CAdrMemberAioServer& entry,
                            CAdrShareData& share) = 0;
    virtual bool EditFaxGroup(const CAdrData& book, CAdrGroupAioFax& group) = 0;
    virtual bool EditEmailGroup(const CAdrData& book, CAdrGroupAioEmail& group) = 0;
    virtual bool EditPcFaxMember(const CAdrData& book, CAdrMemberPcFax& entry,
                                 std::vector<WORD>& groupIds) = 0;
    virtual bool EditPcFaxGroup(const CAdrData& book, CAdrGroupPcFax& group) = 0;
};

// The dialogs that new documents use; installs `pDialogs` (which must outlive
// them) and returns the one it replaces. Null until the program installs
// its own: every edit road then does nothing.
IEntryDialogs* VlrSetEntryDialogs(IEntryDialogs* pDialogs);
IEntryDialogs* VlrGetEntryDialogs();
