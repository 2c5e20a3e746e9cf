// Dlnk_Encode and Dlnk_Decode: output lengths, round trip, bounds.
#include "TqDevLnk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
const char kKey[] = "KeyText"; // passed with its NUL, as callers do
// sizeof takes in the terminating NUL, so the key length is 8: seven letters plus one.
const int kKeyLength = sizeof kKey;
} // namespace

TEST(DlnkCipher, OutputLengthsAndRoundTrip)
{
    const struct
    {
        int length, encoded;
    } cases[] = {{1, 8}, {4, 8}, {7, 8}, {8, 8}, {9, 16}, {16, 16}, {999, 1000}, {1000, 1000}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.length);
        // Exactly length input bytes: reading past them is a fault the
        // sanitizer build catches.
        std::vector<unsigned char> plain(std::size_t(c.length));
        for (std::size_t i = 0; i < plain.size(); ++i)
            plain[i] = (unsigned char)(i * 7 + 1);
        // Eight spare bytes set to 0xAA sit past the expected output, so any write beyond it shows
        // up at coded[encoded].
        std::vector<unsigned char> coded(std::size_t(c.encoded) + 8, 0xAA);
        ASSERT_EQ(c.encoded, Dlnk_Encode(kKey, kKeyLength, coded.data(), plain.data(), c.length));
        EXPECT_EQ(0xAA, coded[std::size_t(c.encoded)]); // nothing beyond the output
        // This only requires the encoded bytes to differ somewhere from the plain bytes over the
        // input's length.
        EXPECT_NE(0, std::memcmp(coded.data(), plain.data(), plain.size()));

        std::vector<unsigned char> back(plain.size() + 8, 0x55);
        // Decode is given the original length, not the padded one, and returns that same length.
        ASSERT_EQ(c.length, Dlnk_Decode(kKey, kKeyLength, back.data(), coded.data(), c.length));
        EXPECT_EQ(0, std::memcmp(back.data(), plain.data(), plain.size()));
        EXPECT_EQ(0x55, back[plain.size()]); // exactly length bytes given back
    }
}

TEST(DlnkCipher, TheKeyMatters)
{
    const unsigned char plain[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    unsigned char a[8], b[8], back[8];
    ASSERT_EQ(8, Dlnk_Encode(kKey, kKeyLength, a, plain, 8));
    // A different key, again counted with its NUL (five letters plus one), must give different
    // output for the same input.
    ASSERT_EQ(8, Dlnk_Encode("Other", 6, b, plain, 8));
    EXPECT_NE(0, std::memcmp(a, b, 8));
    // Decoding with the wrong key gives a result and the full length, but not the original bytes.
    ASSERT_EQ(8, Dlnk_Decode("Other", 6, back, a, 8));
    EXPECT_NE(0, std::memcmp(back, plain, 8));
}

TEST(DlnkCipher, BadArgumentsGiveZero)
{
    unsigned char buf[16] = {};
    // Each call below gets 0: a negative length, a negative key length, a null key, a null output
    // and a null input.
    EXPECT_EQ(0, Dlnk_Encode(kKey, kKeyLength, buf, buf, -1));
    EXPECT_EQ(0, Dlnk_Encode(kKey, -1, buf, buf, 8));
    EXPECT_EQ(0, Dlnk_Encode(nullptr, 4, buf, buf, 8));
    EXPECT_EQ(0, Dlnk_Encode(kKey, kKeyLength, nullptr, buf, 8));
    EXPECT_EQ(0, Dlnk_Decode(kKey, kKeyLength, buf, nullptr, 8));
    // Rounding 0x7FFFFFFF up to a multiple of 8 gives 0x80000000, which an int return cannot hold;
    // the call gives 0.
    EXPECT_EQ(0, Dlnk_Encode(kKey, kKeyLength, buf, buf, 0x7FFFFFFF));
}
