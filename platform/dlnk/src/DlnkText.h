// UTF-16 text fields of the records and the UTF-8 of files and paths.
//
// Record fields may sit at odd addresses, so every access goes through
// memcpy on untyped pointers.
#pragma once

#include "TqDevLnk.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace dlnk
{

// The field's text up to its first NUL (the whole field when it has none).
std::u16string GetField(const void* field, std::size_t width);
// Stores text cut to width - 1 units (never splitting a surrogate pair) and
// zeroes the rest of the field.
void SetField(void* field, std::size_t width, std::u16string_view text);
// A record's text field by name, without forming a reference to what may
// be an unaligned array.
#define DLNK_FIELD_TEXT(field) ::dlnk::GetField((field), sizeof(field) / sizeof(DLNKWCHAR))
#define DLNK_SET_FIELD(field, text)                                                                \
    ::dlnk::SetField((field), sizeof(field) / sizeof(DLNKWCHAR), (text))

// Clears everything after the first NUL; a field without one loses its last
// unit (or pair) so that the NUL fits.
void NormalizeField(void* field, std::size_t width);
// True when the field holds a NUL and nothing but zeros after it.
bool IsCleanField(const void* field, std::size_t width);

// The longest prefix of at most maxUnits units that does not split a pair.
std::u16string_view CutUtf16(std::u16string_view text, std::size_t maxUnits);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);
// Strict UTF-8 to UTF-16: false for malformed, overlong or surrogate
// sequences.
bool FromUtf8(std::string_view text, std::u16string& out);

// A NUL-terminated argument of at most maxUnits units before its NUL. A null
// pointer is an empty text. False when no NUL comes within the bound.
bool ReadTextArg(const DLNKWCHAR* text, std::size_t maxUnits, std::u16string& out);
// A path argument as a file-system path (UTF-8). False for a path that is
// too long or holds an unpaired surrogate.
bool PathArg(const DLNKWCHAR* path, std::string& out);

// Overwrites a secret before its memory is given back.
void WipeText(std::u16string& text);

} // namespace dlnk
