#include "res/MsgHook.h"

#include "res/StringTable.h"

namespace
{
VlrMessageHandler& Handler()
{
    static VlrMessageHandler handler;
    return handler;
}

// Without a handler (no application, no test) nobody can answer: the box
// counts as cancelled, the safest answer to every question the program asks.
int Unanswered(long style)
{
    if (style & wxCANCEL)
        return wxID_CANCEL;
    if (style & wxYES_NO)
        return wxID_NO;
    return wxID_OK;
}
} // namespace

VlrMessageHandler VlrSetMessageHandler(VlrMessageHandler handler)
{
    VlrMessageHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}

int VlrMessageBoxText(const wxString& text, long style, unsigned stringId)
{
    VlrMessage msg{text, style, stringId};
    if (!Handler())
        return Unanswered(style);
    return Handler()(msg);
}

int VlrMessageBox(unsigned stringId, long style)
{
    return VlrMessageBoxText(VlrLoadString(stringId), style, stringId);
}

namespace
{
VlrBusyHandler& BusyHandler()
{
    static VlrBusyHandler handler;
    return handler;
}

int g_nBusy = 0;
} // namespace

VlrBusyHandler VlrSetBusyHandler(VlrBusyHandler handler)
{
    VlrBusyHandler old = std::move(BusyHandler());
    BusyHandler() = std::move(handler);
    return old;
}

VlrBusy::VlrBusy()
{
    if (g_nBusy++ == 0 && BusyHandler())
        BusyHandler()(true);
}

VlrBusy::~VlrBusy()
{
    if (--g_nBusy == 0 && BusyHandler())
        BusyHandler()(false);
}
