// Feeds arbitrary bytes to the reader of the local data file. The coder is a
// stand-in that keeps the bytes as they are, so that the fuzzer reaches the
// reader's checks directly instead of the cipher.
#include "app/shares/LocalDataFormat.h"

#include <cstring>

namespace
{
int Copy(const char*, int, void* output, const void* input, int length)
{
    int padded = (length + 7) & ~7;
    if (length < 0)
        return 0;
    std::memset(output, 0, static_cast<std::size_t>(padded));
    std::memcpy(output, input, static_cast<std::size_t>(length));
    return padded;
}

int Decode(const char*, int, void* output, const void* input, int length)
{
    if (length < 0)
        return 0;
    std::memcpy(output, input, static_cast<std::size_t>(length));
    return length;
}

const DlnkCodecApi kCodec = {&Copy, &Decode};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLocalDataCodec codec(kCodec, "key");
    _LOCALDATA out;
    ParseLocalData(codec, data, size, out);
    return 0;
}
