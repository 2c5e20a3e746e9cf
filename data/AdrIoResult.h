// The status of every exchange with the device and with exchange files. The
// document turns each failure into at most one message; a cancelled exchange
// shows none.
#pragma once

#include "data/AdrTypes.h"

enum AdrIoResult : WORD
{
    ADRIO_OK = 0,
    ADRIO_IMPORT_FAILED = 2,     // the library's import failed
    ADRIO_CONVERT_FAILED = 3,    // a record could not be converted or stored
    ADRIO_WRITE_FAILED = 5,      // device update or backup failed
    ADRIO_READ_FAILED = 6,       // device read or restore failed
    ADRIO_NOT_READY = 7,         // the device is not ready
    ADRIO_PASSWORD_FAILED = 8,   // the password request failed
    ADRIO_EXPORT_FAILED = 9,     // export failed
    ADRIO_CANCELLED = 10,        // the user cancelled
    ADRIO_NO_FREE_ID = 11,       // an import found no free ID
    ADRIO_SCANNER_BUSY = 12,     // the book is locked while the scanner is used
    ADRIO_MACHINE_BUSY = 13,     // the book is locked while the machine is used
    ADRIO_BAD_DATA = 14,         // damaged data or a wrong format
    ADRIO_DELAYED_START = 15,    // written, but delayed-start fax entries were kept
    ADRIO_NO_SECTIONS = 16,      // the device has neither section
    ADRIO_NO_EMAIL_SECTION = 17, // read without e-mail addresses and server entries
    ADRIO_NO_FAX_SECTION = 18,   // read without fax speed dials and fax groups
    ADRIO_EMPTY_GROUP = 19,      // write refused: a fax group has no member
    ADRIO_STARTUP_FAILED = 20,   // the document's start-up only
};
