// The 32-bit key that names one entry of the book wherever the document, the
// views and the dialogs share entries: the ID in the low 16 bits, the entry's
// `AdrKind` in the high 16 bits. No entry has key 0.
#pragma once

#include "data/AdrKind.h"

using AdrEntryKey = DWORD;

constexpr AdrEntryKey MakeAdrEntryKey(WORD kind, WORD id)
{
    return (static_cast<DWORD>(kind) << 16) | id;
}

constexpr WORD AdrKeyKind(AdrEntryKey key)
{
    return static_cast<WORD>(key >> 16);
}
constexpr WORD AdrKeyId(AdrEntryKey key)
{
    return static_cast<WORD>(key & 0xFFFF);
}

// A member's kind bit lies in bits 16-23, a group's in bits 24-31.
constexpr bool AdrKeyIsMember(AdrEntryKey key)
{
    return (key & 0x00FF0000) != 0;
}
constexpr bool AdrKeyIsGroup(AdrEntryKey key)
{
    return key > 0x00FFFFFF;
}
