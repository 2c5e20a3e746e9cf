/*
 * Holds one process-wide CDocServices; setting swaps the new hooks in and returns the replaced
 * ones.
 */
#include "app/doc/DocServices.h"

#include <utility>

namespace
{
CDocServices& Installed()
{
    static CDocServices services;
    return services;
}
} // namespace

CDocServices VlrSetDocServices(CDocServices services)
{
    std::swap(Installed(), services);
    return services;
}

const CDocServices& VlrGetDocServices()
{
    return Installed();
}
