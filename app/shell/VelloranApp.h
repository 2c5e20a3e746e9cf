// The application object: start-up as a single instance, the language
// bundle, the settings root, the document template and the command line.
#pragma once

#include "app/core/ConnectType.h"
#include "app/shell/ToolkitFolders.h"

#include <wx/app.h>

#include <functional>
#include <memory>
#include <string>

class wxDocManager;
class wxSingleInstanceChecker;
class CInstanceServer;
class CVLRCommandLineInfo;
struct VlrMessage;

class CVelloranApp : public wxApp
{
public:
    CVelloranApp();
    ~CVelloranApp() override;

    // Starts the toolkit, in folders of the program's own where the user's
    // are another user's.
    bool Initialize(int& argc, wxChar** argv) override;
    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;

    // The start-up road; false ends the program.
    bool InitInstance();
    // Makes the bundle of the machine's language the source of every string,
    // dialog, menu and bitmap; English built in when it is missing or damaged.
    void LoadLanguageResource();
    // Shows a message box: every box of the program carries string IDS_APP_TITLE as
    // its caption and shows no icon unless the style asks for one.
    static int DoMessageBox(const VlrMessage& msg);

    // Help > About: the About box, modal over the main window.
    void OnAppAbout(wxCommandEvent& event);

    // Who answers a close request sent by another program: true when the
    // main window closes. Without one, the request is refused.
    void SetCloseRequestHandler(std::function<bool()> handler);

    wxString m_strInstanceName;
    wxString m_strLangResource; // the bundle folder in use; empty: English built in
    int m_nConnectType = CONNECT_NONE;
    wxString m_strDeviceAddress;

private:
    // False when another instance runs (it was asked to come to the front)
    // or the lock cannot be had. Without a private folder of this user for
    // the lock, the program runs without it.
    bool BecomeSingleInstance();
    // Says once what the program runs without because it is not this user's
    // to create or change.
    void ReportNotUsed(const wxString& settingsPath) const;
    std::string OnInstanceRequest(const std::string& request);
    bool RaiseMainWindow();
    bool ProcessShellCommand(const CVLRCommandLineInfo& info);

    std::unique_ptr<wxSingleInstanceChecker> m_pInstanceChecker;
    std::unique_ptr<CInstanceServer> m_pInstanceServer;
    std::function<bool()> m_closeRequestHandler;
    wxDocManager* m_pDocManager = nullptr;
    CToolkitFolders m_toolkitFolders;
    bool m_bStarted = false;
    bool m_bNoInstanceLock = false;
    int m_nExitCode = 1;
};

wxDECLARE_APP(CVelloranApp);
