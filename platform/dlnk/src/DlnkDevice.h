// The simulated device behind the DlnkDevice_* functions: it answers from
// and applies changes to its store file, as the real device would over the
// wire.
#pragma once

#include "DlnkBook.h"
#include "TqDevLnk.h"

#include <optional>
#include <string>
#include <string_view>

namespace dlnk
{

uint32_t DeviceStatus(const std::string& storePath);

// Replaces out by the book the device hands back.
DLNKRESULT DeviceRead(const std::string& storePath, std::u16string_view password, Book& out);

// Applies the difference between last and next to what the device holds now
// and sets answer to the book it then hands back; answer stays empty when
// the device took nothing. DLNK_E_NO_FAX_SECTION and DLNK_E_NO_EMAIL_SECTION
// with an answer: done without that section (next held nothing for it);
// without one: refused, since next held entries for it.
DLNKRESULT DeviceUpdate(const std::string& storePath, const Book& last, const Book& next,
                        std::u16string_view password, std::optional<Book>& answer);

} // namespace dlnk
