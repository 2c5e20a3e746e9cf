// Rules that every device entry dialog shares, without its window: the value
// of an ID text, the ID range, the caption and the "Fill in" message.
#pragma once

#include <wx/string.h>

#include <utility>
#include <vector>

// The usual text-to-integer reading: leading blanks, an optional sign, then
// the leading digits; 0 when there are none. Values beyond int saturate.
int EntryIdValue(const wxString& text);

// 1..max, tested on the unsigned value minus 1 so that 0 and negative values
// fail with the rest.
bool IsEntryIdInRange(int value, int max);

// The caption format `formatId` ("... - %03d: %s") filled with the value of
// the ID text and the name; false (caption left alone) when the format
// cannot be loaded.
bool FormatEntryCaption(unsigned formatId, const wxString& idText, const wxString& name,
                        wxString& caption);

// `format` with its first integer placeholder filled with `id` and its first
// "%s" with `name`, by hand.
wxString FillEntryCaption(const wxString& format, int id, const wxString& name);

// A field that must not be empty: its text and the string ID of its label.
using CRequiredField = std::pair<wxString, unsigned>;

// True when every field holds text; otherwise one OK box lists the label of
// each empty field on a line of its own, in the order given.
bool CheckRequiredFields(const std::vector<CRequiredField>& fields);

// What an OK press decided: accepted, or the dialog stays open with the
// control to select (0: none).
struct CEntryOkResult
{
    bool bAccepted = false;
    int nFailCtrl = 0;
};
