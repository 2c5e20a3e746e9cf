// A recording stand-in for the main window's views and a scripted set of
// entry dialogs, for the document's new, edit and delete roads.
#pragma once

#include "data/AdrNodeType.h"
#include "app/doc/DocViews.h"
#include "app/doc/EntryDialogs.h"

#include <functional>
#include <vector>

// Answers the document's queries from the fields a test sets and records the document's calls in
// counters and vectors; it draws nothing.
class CFakeViews : public IDocViews
{
public:
    // ---- what the test sets ----
    WORD wSelectedNode = NODE_ROOT;
    // Reported by IsListViewActive; IsTreeViewActive always answers false.
    bool bListActive = true;
    std::vector<AdrEntryKey> selectedKeys;

    // ---- what happened ----
    std::vector<WORD> selectedNodes;      // SelectNode calls
    std::vector<AdrEntryKey> deletedRows; // DeleteEntryRow calls
    int nUpdates = 0;                     // UpdateChangedEntries calls
    int nItemChanged = 0;
    int nStatusTexts = 0;

    WORD GetSelectedNodeType() override { return wSelectedNode; }
    void SelectNode(WORD nodeType) override { selectedNodes.push_back(nodeType); }
    void ResetNodeImages() override {}
    bool IsListViewActive() override { return bListActive; }
    bool IsTreeViewActive() override { return false; }
    // Derived from selectedKeys, so count and keys always agree.
    int GetSelectedCount() override { return static_cast<int>(selectedKeys.size()); }
    std::vector<AdrEntryKey> GetSelectedKeys() override { return selectedKeys; }
    // Returns 0 and leaves the output data untouched.
    BOOL GetSelectedData(const CAdrData*, CAdrData*) override { return 0; }
    void FillList() override {}
    // Counts only calls that pass both snapshots; any call returns 1.
    BOOL UpdateChangedEntries(const CAdrData* pNew, const CAdrData* pOld) override
    {
        if (pNew && pOld)
            ++nUpdates;
        return 1;
    }
    // Records the key and returns 1.
    BOOL DeleteEntryRow(AdrEntryKey key) override
    {
        deletedRows.push_back(key);
        return 1;
    }
    void OnItemChanged() override { ++nItemChanged; }
    void UpdateStatusText() override { ++nStatusTexts; }
    BOOL BuildColumns() override { return 1; }
    void SortByCommand(unsigned int) override {}
    int GetSortColumnKey() override { return -1; }
    void OnEditFind() override {}
};

// Each dialog runs its script, if one is set, and is otherwise cancelled.
// The member dialogs' scripts fill the group list as the user left it.
class CScriptedDialogs : public IEntryDialogs
{
public:
    // The vector holds the IDs of the groups the member should belong to; the script rewrites it
    // as the user left the group list.
    template <class T>
    using MemberScript = std::function<bool(const CAdrData&, T&, std::vector<WORD>&)>;
    template <class T> using GroupScript = std::function<bool(const CAdrData&, T&)>;

    MemberScript<CAdrMemberAioFax> faxMember;
    MemberScript<CAdrMemberAioEmail> emailMember;
    // The server script also receives the share data to edit.
    std::function<bool(const CAdrData&, CAdrMemberAioServer&, CAdrShareData&)> server;
    GroupScript<CAdrGroupAioFax> faxGroup;
    GroupScript<CAdrGroupAioEmail> emailGroup;
    MemberScript<CAdrMemberPcFax> pcFaxMember;
    GroupScript<CAdrGroupPcFax> pcFaxGroup;

    // Counts every dialog request, whether scripted or cancelled.
    int nShown = 0;

    bool EditFaxMember(const CAdrData& b, CAdrMemberAioFax& e, std::vector<WORD>& g) override
    {
        return Run(faxMember, b, e, g);
    }
    bool EditEmailMember(const CAdrData& b, CAdrMemberAioEmail& e, std::vector<WORD>& g) override
    {
        return Run(emailMember, b, e, g);
    }
    bool EditServer(const CAdrData& b, CAdrMemberAioServer& e, CAdrShareData& s) override
    {
        return Run(server, b, e, s);
    }
    bool EditFaxGroup(const CAdrData& b, CAdrGroupAioFax& g) override
    {
        return Run(faxGroup, b, g);
    }
    bool EditEmailGroup(const CAdrData& b, CAdrGroupAioEmail& g) override
    {
        return Run(emailGroup, b, g);
    }
    bool EditPcFaxMember(const CAdrData& b, CAdrMemberPcFax& e, std::vector<WORD>& g) override
    {
        return Run(pcFaxMember, b, e, g);
    }
    bool EditPcFaxGroup(const CAdrData& b, CAdrGroupPcFax& g) override
    {
        return Run(pcFaxGroup, b, g);
    }

private:
    // nShown is raised before the script check, so an unscripted dialog still counts as shown. An
    // empty std::function answers false, which the roads take as a cancel.
    template <class F, class... A> bool Run(const F& script, A&... args)
    {
        ++nShown;
        return script ? script(args...) : false;
    }
};
