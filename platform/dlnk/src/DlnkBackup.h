// The backup file: the device kinds of a book in the record-file framing
// (see DlnkRecordFile.h) under its own magic.
#pragma once

#include "DlnkBook.h"
#include "TqDevLnk.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace dlnk
{

// A backup's file name: one ending in ".vrb", in any case.
bool IsBackupName(std::string_view name);
// The first bytes of a backup file, under whatever name it was written.
bool StartsLikeBackup(std::string_view head);

// False when a record of the book could never be restored (bad ID, member
// or text); nothing is produced then.
bool SerializeBackup(const Book& book, std::vector<uint8_t>& out);
// Fills the fax speed dials, fax groups, e-mail addresses and server entries
// of out; DLNK_E_BAD_DATA for a damaged or foreign file (out untouched).
DLNKRESULT ParseBackup(const uint8_t* data, std::size_t size, Book& out);

} // namespace dlnk
