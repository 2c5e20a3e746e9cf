// libFuzzer target: the backup file parser.
#include "DlnkBackup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dlnk::Book book;
    if (dlnk::ParseBackup(data, size, book) == DLNK_OK)
    {
        std::vector<uint8_t> again;
        if (!dlnk::SerializeBackup(book, again))
            __builtin_trap(); // a restored book must back up again
    }
    return 0;
}
