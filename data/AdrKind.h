// Entry kinds and device sections of the address book.
#pragma once

#include "data/AdrTypes.h"

// One bit per entry kind, so kinds combine into masks. Member kinds use the
// low byte, group kinds the high byte: a group kind shifted right by 8 bits is
// the kind of its members.
enum AdrKind : WORD
{
    ADRK_AIOFAX = 0x1,          // device fax speed dial, IDs 1-99
    ADRK_AIOEMAIL = 0x2,        // device e-mail address, IDs 1-20
    ADRK_AIOSERVER = 0x4,       // device server entry, IDs 1-5
    ADRK_PCFAX = 0x8,           // PC-fax speed dial, IDs 1-500
    ADRK_SUBCOMM = 0x10,        // e-mail subject and body
    ADRK_AIOFAXGROUP = 0x100,   // device fax group, IDs 1-6
    ADRK_AIOEMAILGROUP = 0x200, // device e-mail group, IDs 1-10
    ADRK_PCFAXGROUP = 0x800,    // PC-fax group, IDs 1-500
    ADRK_ALL = 0xFFFF,
};

// The device sections of the book: what a bulk record copies and what a
// merging commit folds into older snapshots.
enum AdrSection : WORD
{
    ADRSEC_FAX = 0x100,    // fax speed dials and fax groups
    ADRSEC_EMAIL = 0x200,  // e-mail addresses and e-mail groups
    ADRSEC_SERVER = 0x400, // server entries
    ADRSEC_ALL = 0x700,
};
