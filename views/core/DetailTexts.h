// The label and value texts the detail pane shows for one entry: the
// entry's own fields, then the groups a member belongs to or the members a
// group holds, sorted by name. Pairs are kept flat, label, value, label,
// value ..., in display order; the pane draws the first two in bold.
#pragma once

#include "data/AdrData.h"
#include "data/AdrEntryKey.h"
#include "data/AdrTypes.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

class CTextCollator;

// One line of a member's group list or of a group's member list.
struct _DETAILSORTIF
{
    WORD wID = 0;       // the listed group or member
    wxString strName;   // sort key
    wxString strSuffix; // " (" + number or address + ")" for a group's members; else empty
};

// Each builder appends the pairs of the entry whose ID is the key's low word
// and returns true; false, with `pairs` untouched, when `data` holds no entry
// of the builder's kind with that ID.
bool GetFaxMemberDetail(const CAdrData& data, wxArrayString& pairs, AdrEntryKey key);
bool GetFaxGroupDetail(const CAdrData& data, wxArrayString& pairs, AdrEntryKey key);
bool GetEmailMemberDetail(const CAdrData& data, wxArrayString& pairs, AdrEntryKey key);
bool GetEmailGroupDetail(const CAdrData& data, wxArrayString& pairs, AdrEntryKey key);
bool GetServerDetail(const CAdrData& data, wxArrayString& pairs, AdrEntryKey key);
bool GetPcFaxMemberDetail(const CAdrData& data, wxArrayString& pairs, AdrEntryKey key);
bool GetPcFaxGroupDetail(const CAdrData& data, wxArrayString& pairs, AdrEntryKey key);

// The builder of the key's kind (member kind bits first, then group kind
// bits); false for a key of no entry kind or an entry `data` lacks.
bool GetEntryDetail(const CAdrData& data, wxArrayString& pairs, AdrEntryKey key);

// Sorts the items by name, keeping the gathered order among equal names.
void SortDetailList(std::vector<_DETAILSORTIF>& items, const CTextCollator& collator);
void SortDetailList(std::vector<_DETAILSORTIF>& items);

// Sorts the items and appends one pair per item: the first labelled with
// string `titleId`, the others with an empty label; the value "%03d. " with
// the ID before name and suffix when `showIds`. No items: nothing appended.
void AppendDetailList(std::vector<_DETAILSORTIF>& items, wxArrayString& pairs, unsigned titleId,
                      bool showIds);
