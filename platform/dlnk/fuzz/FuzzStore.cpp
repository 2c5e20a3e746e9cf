// libFuzzer target: the device store parser.
#include "DlnkRecordFile.h"
#include "DlnkStore.h"

#include <map>
#include <string_view>

namespace
{
// A store's sections by tag, empty record sections left out: what a store
// holds, whatever order its sections come in.
std::map<uint16_t, std::vector<uint8_t>> Content(const uint8_t* data, size_t size,
                                                 std::string_view magic, uint16_t version)
{
    std::vector<dlnk::Section> sections;
    if (!dlnk::ParseRecordFile(data, size, magic, version, sections))
        __builtin_trap();
    static constexpr uint8_t kNoRecords[4] = {};
    std::map<uint16_t, std::vector<uint8_t>> out;
    for (const dlnk::Section& s : sections)
    {
        bool noRecords =
            s.tag < dlnk::TAG_SUBJECT && s.size == 4 && std::memcmp(s.data, kNoRecords, 4) == 0;
        if (!noRecords)
            out[s.tag].assign(s.data, s.data + s.size);
    }
    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dlnk::DeviceStore store;
    if (dlnk::ParseStore(data, size, store))
    {
        // Whatever parses must keep its content through a save. The bytes
        // may differ: sections can come in any order, and an empty record
        // section may be left out.
        std::string_view magic(reinterpret_cast<const char*>(data), dlnk::kMagicSize);
        uint16_t version = uint16_t(data[8] | data[9] << 8);
        std::vector<uint8_t> again = dlnk::SerializeStore(store);
        if (Content(data, size, magic, version) !=
            Content(again.data(), again.size(), magic, version))
            __builtin_trap();
    }
    return 0;
}
