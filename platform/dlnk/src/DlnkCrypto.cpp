/*
 * Wraps libgcrypt for block encryption, hashing, password derivation and random bytes. Each
 * function that uses libgcrypt calls VlrEnsureGcrypt first. EncodeBlocks and DecodeBlocks share
 * one routine that opens, uses and closes a fresh Blowfish handle on every call, so no cipher
 * state is kept between calls.
 */
#include "DlnkCrypto.h"

#include "GcryptSetup.h"

#include <gcrypt.h>

#include <string>
#include <string.h>

namespace dlnk
{
namespace
{
bool Crypt(bool encode, const void* key, std::size_t keyLength, uint8_t* out, const uint8_t* in,
           std::size_t length)
{
    VlrEnsureGcrypt();
    // Only whole 8-byte blocks are accepted: 24 bytes are three blocks, while 20 bytes return
    // false before any cipher work.
    if (length % 8 != 0)
        return false;
    Digest k = Sha256(key, keyLength);
    gcry_cipher_hd_t h = nullptr;
    if (gcry_cipher_open(&h, GCRY_CIPHER_BLOWFISH, GCRY_CIPHER_MODE_CBC, 0) != 0)
        return false;
    static const uint8_t iv[8] = {};
    bool ok = gcry_cipher_setkey(h, k.data(), k.size()) == 0 && gcry_cipher_setiv(h, iv, 8) == 0;
    // With length 0 the key and IV are still set up, and the call succeeds without writing to out.
    if (ok && length > 0)
        ok = (encode ? gcry_cipher_encrypt(h, out, length, in, length)
                     : gcry_cipher_decrypt(h, out, length, in, length)) == 0;
    gcry_cipher_close(h);
    return ok;
}
} // namespace

bool EncodeBlocks(const void* key, std::size_t keyLength, uint8_t* out, const uint8_t* in,
                  std::size_t length)
{
    return Crypt(true, key, keyLength, out, in, length);
}

bool DecodeBlocks(const void* key, std::size_t keyLength, uint8_t* out, const uint8_t* in,
                  std::size_t length)
{
    return Crypt(false, key, keyLength, out, in, length);
}

Digest Sha256(const void* data, std::size_t size)
{
    VlrEnsureGcrypt();
    Digest d{};
    // A zero size still passes a valid pointer, so an empty input is hashed as an empty buffer.
    gcry_md_hash_buffer(GCRY_MD_SHA256, d.data(), size ? data : "", size);
    return d;
}

bool HashPassword(std::u16string_view password, const uint8_t* salt, std::size_t saltSize,
                  uint32_t iterations, Digest& out)
{
    VlrEnsureGcrypt();
    // libgcrypt refuses an empty passphrase; a fixed prefix keeps the empty
    // password hashable without changing any other password's strength.
    std::u16string text = u"\x1F" + std::u16string(password);
    bool ok = gcry_kdf_derive(text.data(), text.size() * 2, GCRY_KDF_PBKDF2, GCRY_MD_SHA256, salt,
                              saltSize, iterations, out.size(), out.data()) == 0;
    // Wipes the prefixed copy of the password before the string frees it.
    explicit_bzero(text.data(), text.size() * 2);
    return ok;
}

bool RandomBytes(uint8_t* out, std::size_t size)
{
    VlrEnsureGcrypt();
    gcry_randomize(out, size, GCRY_STRONG_RANDOM);
    return true;
}

bool SameDigest(const Digest& a, const Digest& b)
{
    // Every byte is compared without stopping at the first difference, so the loop runs the same
    // length wherever the digests differ.
    uint8_t diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        diff |= uint8_t(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace dlnk
