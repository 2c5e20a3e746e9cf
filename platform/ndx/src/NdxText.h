// Texts that leave the library: always NUL-terminated UTF-8 that fits its
// buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ndx
{
// A device's OCTET STRING as UTF-8: kept when it already is UTF-8, else read
// as Latin-1; it ends at its first NUL.
std::string DeviceTextToUtf8(const std::vector<std::uint8_t>& bytes);

// Copies `text` into `buffer` of `size` bytes (size > 0), cut at a character
// boundary so that the copy stays valid UTF-8, and NUL-terminates it.
void CopyUtf8(const std::string& text, char* buffer, std::size_t size);
} // namespace ndx
