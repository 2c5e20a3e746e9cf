// Connection types: from the command line, the "DestType" setting, the
// document's connection settings and the connection type dialog.
#pragma once

enum : int
{
    CONNECT_NONE = -1, // none given
    CONNECT_USB = 0,
    CONNECT_NET = 1,
    CONNECT_OFFLINE = 2,
};
