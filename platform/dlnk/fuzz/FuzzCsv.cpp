// libFuzzer target: the CSV import reader.
#include "DlnkCsv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dlnk::Book book;
    dlnk::CsvLimits limits;
    // Reads at most 512 data rows per input.
    limits.dwMaxRows = 512;
    // The import result is ignored, and whatever it appended is exported in all three kinds.
    dlnk::ImportCsv(std::string_view(reinterpret_cast<const char*>(data), size), limits, book);
    std::string out;
    dlnk::ExportCsv(book, DLNK_KIND_FAX, out);
    dlnk::ExportCsv(book, DLNK_KIND_EMAIL, out);
    dlnk::ExportCsv(book, DLNK_KIND_MYFAX, out);
    return 0;
}
