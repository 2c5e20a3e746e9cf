#include "app/shell/SupportWebSite.h"

#include "app/shell/ToolkitFolders.h"

#include "res/StringIds.h"
#include "res/StringTable.h"

#include <wx/utils.h>

#include <utility>

namespace
{
// The address was read into room for 255 characters; a longer one cut short
// would be another address.
constexpr size_t kMaxAddressLength = 255;

VlrBrowserOpener g_opener;

bool IsAddressChar(wxUniChar ch)
{
    if (!ch.IsAscii())
        return false;
    const char c = static_cast<char>(ch.GetValue());
    if (c <= ' ' || c >= 0x7F)
        return false;
    for (char bad : {'"', '\'', '<', '>', '\\', '^', '`', '{', '|', '}'})
        if (c == bad)
            return false;
    return true;
}
} // namespace

bool IsSupportWebAddress(const wxString& address)
{
    for (wxUniChar ch : address)
        if (!IsAddressChar(ch))
            return false;
    const wxString lower = address.Lower();
    wxString rest;
    if (!lower.StartsWith("https://", &rest) && !lower.StartsWith("http://", &rest))
        return false;
    const size_t hostEnd = rest.find_first_of("/?#");
    const wxString authority = hostEnd == wxString::npos ? rest : rest.Left(hostEnd);
    return !authority.empty();
}

int OpenSupportWebSite()
{
    const StringMap& own = VlrBuiltinStrings();
    const auto it = own.find(IDS_SUPPORT_WEB_SITE);
    if (it == own.end() || it->second.length() > kMaxAddressLength ||
        !IsSupportWebAddress(it->second))
        return -1;
    // A browser started now would keep its profile and caches in another
    // user's home folder, owned by the user the program runs as.
    if (CToolkitFolders::OthersFolders())
        return -1;
    const bool bOpened = g_opener ? g_opener(it->second) : wxLaunchDefaultBrowser(it->second);
    return bOpened ? 0 : -1;
}

VlrBrowserOpener VlrSetBrowserOpener(VlrBrowserOpener opener)
{
    std::swap(g_opener, opener);
    return opener;
}
