// libgcrypt is set up once per process before its first use, by whichever
// library of the program comes first.
#pragma once

void VlrEnsureGcrypt();
