// The document's copy, paste and drop: entries copied from the list into the
// internal clipboard, pasted under new IDs into a section of the book, and
// dropped onto a group as new members.
#pragma once

#include "app/doc/DocState.h"

#include <vector>

class CDocClipboard
{
public:
    explicit CDocClipboard(CDocState& state);
    CDocClipboard(const CDocClipboard&) = delete;
    CDocClipboard& operator=(const CDocClipboard&) = delete;

    // Copy: the list is the active view and its selection is of one kind.
    bool CanCopy() const;
    // Paste: the clipboard holds entries for the tree's selected node.
    bool CanPaste() const;
    void OnEditCopy();
    void OnEditPaste();
    // Empties the pair, then fills it with the current snapshot and copies
    // of the selected rows' entries. FALSE without a pair, a snapshot or a
    // list.
    BOOL CopyToClipboard(CAdrClipData* pClip);
    // Pastes copies of the chosen entries (of the clipboard when `pSource`
    // is null) under new IDs into the section of the node type, as one
    // history step. FALSE without a main window or when the history refused.
    BOOL Paste(const CAdrClipData* pSource, WORD nodeType);
    // Adds the chosen members of the group's member kind (of the clipboard
    // when `pSource` is null) to the group; always TRUE.
    BOOL DropMembersOnGroup(const CAdrClipData* pSource, AdrEntryKey groupKey);
    // Adds the members with the given IDs to the group as one history step.
    // IDs already in the group, and IDs with no entry in the book, are
    // skipped. When the group has no room for the rest, the user is told so
    // and nothing is added. TRUE when the group gained members.
    BOOL AddMembersToFaxGroup(const std::vector<WORD>& memberIds, AdrEntryKey groupKey);
    BOOL AddMembersToEmailGroup(const std::vector<WORD>& memberIds, AdrEntryKey groupKey);
    BOOL AddMembersToPcFaxGroup(const std::vector<WORD>& memberIds, AdrEntryKey groupKey);
    // The list's drop, after its drag ended on an accepting group row or tree
    // node: the selected rows become a payload of their own (the clipboard
    // is left alone) that goes to the group or is pasted onto the node.
    void DropSelectionOnGroup(AdrEntryKey groupKey);
    void DropSelectionOnNode(WORD nodeType);

private:
    // The ID mode of "Config": ADR_ID_LOWEST_FREE or ADR_ID_ABOVE_TOP.
    WORD GetIdAssignMode() const;
    BOOL PasteFaxEntries(const CAdrData& before, const CAdrClipData& source);
    BOOL PasteEmailEntries(const CAdrData& before, const CAdrClipData& source);
    BOOL PasteServerEntries(const CAdrData& before, const CAdrClipData& source);
    // After a committed step: shows the changed kind's node (unless the root
    // or that node is selected; 0 leaves the tree alone) and brings the list
    // in step with the change.
    void ShowRecordedChange(WORD kindNode, const CAdrData& before);
    template <class TGroup>
    BOOL AddMembersToGroup(const std::vector<WORD>& memberIds, AdrEntryKey groupKey);
    template <class TMember> BOOL PasteFamily(const CAdrData& before, const CAdrClipData& source);

    CDocState& m_state;
};
