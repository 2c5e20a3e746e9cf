// Loading of the dialog templates, and the help entry point.
//
// A language bundle folder mirrors res/:
//   <bundle>/xrc/*.xrc           dialog templates (each replaces the built-in
//                                object of the same name)
//   <bundle>/bitmaps/<name>      bitmaps and icons (VlrBitmaps.h)
//   <bundle>/help/velloran.hhp   the help project with its pages
#include "res/gui/VlrResources.h"

#include "res/gui/DlgCtrlEdit.h"
#include "res/gui/VlrDigitEdit.h"
#include "res/gui/VlrEmbeddedFile.h"
#include "res/gui/VlrHelp.h"
#include "res/gui/VlrResourceState.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/stdpaths.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include <vector>

namespace
{
bool g_bInitialised = false;
bool g_bHandlers = false;
wxString g_strBundleDir;
std::vector<wxString> g_loaded; // names under which our files sit in wxXmlResource

const wxString kBuiltinPrefix = "vlr-builtin:";

bool LoadBuiltin(wxXmlResource& res, const VlrEmbeddedFile& file)
{
    wxMemoryInputStream in(file.pData, file.nSize);
    auto* pDoc = new wxXmlDocument;
    if (!pDoc->Load(in))
    {
        delete pDoc;
        return false;
    }
    const wxString name = kBuiltinPrefix + file.pszName;
    if (!res.LoadDocument(pDoc, name)) // takes the document, loaded or not
        return false;
    g_loaded.push_back(name);
    return true;
}
} // namespace

bool VlrInitResources(const wxString& bundleDir)
{
    VlrRegisterDigitEdit();
    VlrRegisterDlgCtrlEdit();

    wxLogNull noLog; // the program writes no log; failures show in the result
    wxXmlResource& res = *wxXmlResource::Get();
    if (!g_bHandlers)
    {
        res.InitAllHandlers();
        g_bHandlers = true;
    }
    for (const wxString& name : g_loaded)
        res.Unload(name);
    g_loaded.clear();
    g_strBundleDir = bundleDir;
    g_bInitialised = true;

    // wx takes an object from the first loaded file that has it: the bundle's
    // files go first, and the built-in ones fill whatever the bundle lacks.
    // A bundle file that does not parse is skipped, so its dialogs stay English.
    wxFileName xrcFolder = wxFileName::DirName(bundleDir);
    xrcFolder.AppendDir("xrc");
    const wxString xrcDir = xrcFolder.GetPath();
    if (!bundleDir.empty() && wxDirExists(xrcDir))
    {
        wxArrayString files;
        wxDir::GetAllFiles(xrcDir, &files, "*.xrc", wxDIR_FILES);
        files.Sort();
        for (const wxString& file : files)
            if (res.Load(file))
                g_loaded.push_back(file);
    }

    bool bOk = true;
    for (const VlrEmbeddedFile* pFile = g_vlrBuiltinXrc; pFile->pszName; ++pFile)
        bOk = LoadBuiltin(res, *pFile) && bOk;
    return bOk;
}

bool VlrShowHelp(int contextId)
{
    const wxString project = VlrHelpFilePath();
    if (project.empty())
        return false;
    const wxString page = VlrHelpPageFor(project, contextId);
    if (page.empty())
        return false;

    wxLogNull noLog;
    // Help opened from a modal dialog must be modal itself: a help frame next
    // to it would not get any input. The controller and its window live for
    // this call only.
    wxWindow* pParent = wxGetTopLevelParent(wxWindow::FindFocus());
    wxHtmlHelpController help(wxHF_DEFAULT_STYLE | wxHF_DIALOG | wxHF_MODAL, pParent);
    if (!help.AddBook(wxFileName(project)))
        return false;
    return help.Display(page);
}

bool VlrResourcesInitialised()
{
    return g_bInitialised;
}

const wxString& VlrBundleDir()
{
    return g_strBundleDir;
}

wxString VlrEnglishBundleDir()
{
    wxFileName exe(wxStandardPaths::Get().GetExecutablePath());
    return exe.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR) + "VelloranRes_eng";
}
