#include "GcryptSetup.h"

#include <gcrypt.h>

#include <mutex>

void VlrEnsureGcrypt()
{
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       // The program may have set it up through a library
                       // of its own.
                       if (gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P))
                           return;
                       gcry_check_version(nullptr);
                       gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
                       gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
                   });
}
