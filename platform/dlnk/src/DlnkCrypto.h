// The cryptography the library needs, all from libgcrypt: the 64-bit block
// cipher of Dlnk_Encode/Dlnk_Decode, file checksums and the device
// password's hash.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace dlnk
{

using Digest = std::array<uint8_t, 32>;

// Blowfish in CBC mode with a zero IV; the key is the SHA-256 of the key
// text's bytes. Output and input are whole 8-byte blocks; false when the
// cipher cannot be set up.
bool EncodeBlocks(const void* key, std::size_t keyLength, uint8_t* out, const uint8_t* in,
                  std::size_t length);
bool DecodeBlocks(const void* key, std::size_t keyLength, uint8_t* out, const uint8_t* in,
                  std::size_t length);

Digest Sha256(const void* data, std::size_t size);

// PBKDF2-HMAC-SHA256 of the password's UTF-16LE bytes.
bool HashPassword(std::u16string_view password, const uint8_t* salt, std::size_t saltSize,
                  uint32_t iterations, Digest& out);
bool RandomBytes(uint8_t* out, std::size_t size);
bool SameDigest(const Digest& a, const Digest& b);

} // namespace dlnk
