// The backup file: the device kinds of a book in the record-file framing
// (see DlnkRecordFile.h) under its own magic.
#pragma once

#include "DlnkBook.h"
#include "TqDevLnk.h"

#include <cstdint>
#include <vector>

namespace dlnk
{

// False when a record of the book could never be restored (bad ID, member
// or text); nothing is produced then.
bool SerializeBackup(const Book& book, std::vector<uint8_t>& out);
// Fills the fax speed dials, fax groups, e-mail addresses and server entries
// of out; DLNK_E_BAD_DATA for a damaged or foreign file (out untouched).
DLNKRESULT ParseBackup(const uint8_t* data, std::size_t size, Book& out);

} // namespace dlnk
