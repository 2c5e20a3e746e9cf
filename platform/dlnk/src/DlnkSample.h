// The sample address book a new simulated device starts with.
#pragma once

#include "DlnkBook.h"

namespace dlnk
{

// Fax speed dials, two fax groups with members, e-mail addresses, an e-mail
// group, two server entries (SMB) and a subject and body.
Book SampleBook();

} // namespace dlnk
