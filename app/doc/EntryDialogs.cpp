/*
 * Keeps one process-wide entry-dialog pointer, null until set; setting returns the previous one
 * without deleting it.
 */
#include "app/doc/EntryDialogs.h"

namespace
{
IEntryDialogs*& Installed()
{
    static IEntryDialogs* pDialogs = nullptr;
    return pDialogs;
}
} // namespace

IEntryDialogs* VlrSetEntryDialogs(IEntryDialogs* pDialogs)
{
    IEntryDialogs* pPrevious = Installed();
    Installed() = pDialogs;
    return pPrevious;
}

IEntryDialogs* VlrGetEntryDialogs()
{
    return Installed();
}
