// The document's entry dialogs as the program shows them: each modal over the
// main window.
#pragma once

#include "app/doc/EntryDialogs.h"

// Holds no state; VlrInstallProgramHooks installs one static instance of it through
// VlrSetEntryDialogs.
class CEntryDialogsByDialog : public IEntryDialogs
{
public:
    // Each method returns true only when its dialog was closed with OK, and the three taking
    // groupIds change that list only then.
    bool EditFaxMember(const CAdrData& book, CAdrMemberAioFax& entry,
                       std::vector<WORD>& groupIds) override;
    bool EditEmailMember(const CAdrData& book, CAdrMemberAioEmail& entry,
                         std::vector<WORD>& groupIds) override;
    bool EditServer(const CAdrData& book, CAdrMemberAioServer& entry,
                    CAdrShareData& share) override;
    bool EditFaxGroup(const CAdrData& book, CAdrGroupAioFax& group) override;
    bool EditEmailGroup(const CAdrData& book, CAdrGroupAioEmail& group) override;
    bool EditPcFaxMember(const CAdrData& book, CAdrMemberPcFax& entry,
                         std::vector<WORD>& groupIds) override;
    bool EditPcFaxGroup(const CAdrData& book, CAdrGroupPcFax& group) override;
};
