/*
 * Builds the document's core from the library, the UI language, the local data file, the share
 * service and the document services. It then runs start-up with the connection type and device
 * address held by the application object. OnCreate refuses creation when start-up failed, so the
 * template builds no view, and OnOpenDocument accepts any path without reading it.
 */
#include "app/shell/VelloranDoc.h"

#include "app/shares/DlnkCodecApi.h"
#include "ShareService.h"
#include "app/core/UILanguage.h"
#include "data/Utf16.h"
#include "app/shell/VelloranApp.h"
#include "res/gui/VlrHelp.h"

wxIMPLEMENT_DYNAMIC_CLASS(CVelloranDoc, wxDocument);

CVelloranDoc::CVelloranDoc()
    : CDocCore(DlnkLibraryApi(), GetUILanguage(), CLocalDataFile(DlnkLibraryCodec()),
               VlrSystemShareService(), VlrGetDocServices())
{
    // The library's own dialogs open the program's help book.
    const std::u16string help = ToUtf16(VlrHelpFilePath());
    Dlnk_SetHelpFileName(help.c_str());

    // These are the defaults when wxTheApp is not a CVelloranApp: no connection and an empty
    // address.
    int nConnectType = CONNECT_NONE;
    wxString strAddress;
    if (auto* pApp = dynamic_cast<CVelloranApp*>(wxTheApp))
    {
        nConnectType = pApp->m_nConnectType;
        strAddress = pApp->m_strDeviceAddress;
    }
    m_bStarted = RunStartup(nConnectType, strAddress);
    // A document whose start-up failed is never shown; binding costs nothing.
    BindDocCommands();
}

CVelloranDoc::~CVelloranDoc() = default;

bool CVelloranDoc::OnCreate(const wxString& path, long flags)
{
    if (!m_bStarted)
        return false;
    return wxDocument::OnCreate(path, flags);
}

bool CVelloranDoc::OnOpenDocument(const wxString&)
{
    return true;
}
