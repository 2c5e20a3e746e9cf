// libFuzzer target: the device store parser.
#include "DlnkStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dlnk::DeviceStore store;
    if (dlnk::ParseStore(data, size, store))
    {
        // Whatever parses must serialize back to the same bytes (the
        // checksum aside: fuzzing builds do not check it).
        std::vector<uint8_t> again = dlnk::SerializeStore(store);
        if (again.size() != size || std::memcmp(again.data(), data, size - 32) != 0)
            __builtin_trap();
    }
    return 0;
}
