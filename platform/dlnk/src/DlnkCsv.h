// CSV exchange files: RFC 4180, UTF-8, CRLF line ends, one header row that
// names the columns. One file holds one kind:
//
//   fax speed dials     ID,Name,Fax Number
//   e-mail addresses    ID,Name,E-mail Address
//   PC-fax speed dials  ID,Name,Fax Number,Extra Text 1,Extra Text 2,
//                       Communication Mode,Updated On
//
// "Updated On" is UTC, 2024-05-01T09:30:00Z, empty for never. The reader
// finds its columns by name (any order, any case, unknown columns ignored,
// ID optional) and tells the kind from them.
#pragma once

#include "DlnkBook.h"
#include "TqDevLnk.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace dlnk
{

// Larger than any sensible address list; a bigger file is refused unread.
constexpr std::size_t kMaxCsvFileSize = 4u << 20;

struct CsvLimits
{
    int nMyFax = -1; // the most records of each kind added; -1: 10000
    int nFax = -1;
    int nEmail = -1;
    uint32_t dwMaxRows = 0; // data rows read; 0: all
};

// DLNK_E_INVALID_ARG for an unknown kind.
DLNKRESULT ExportCsv(const Book& book, uint32_t kind, std::string& out);

// Appends the file's records to into, or changes nothing and answers
// DLNK_E_BAD_DATA when the file is malformed or not one of ours, or a text
// does not fit its field or holds what the device cannot show.
DLNKRESULT ImportCsv(std::string_view file, const CsvLimits& limits, Book& into);

} // namespace dlnk
