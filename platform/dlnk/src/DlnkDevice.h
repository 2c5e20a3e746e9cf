// The simulated device behind the DlnkDevice_* functions: it answers from
// and applies changes to its store file, as the real device would over the
// wire.
#pragma once

#include "DlnkBook.h"
#include "TqDevLnk.h"

#include <string>
#include <string_view>

namespace dlnk
{

uint32_t DeviceStatus(const std::string& storePath);

// Replaces out by the book the device hands back.
DLNKRESULT DeviceRead(const std::string& storePath, std::u16string_view password, Book& out);

// Applies the difference between last and next to what the device holds now
// and replaces answer by the book it then hands back.
DLNKRESULT DeviceUpdate(const std::string& storePath, const Book& last, const Book& next,
                        std::u16string_view password, Book& answer);

} // namespace dlnk
