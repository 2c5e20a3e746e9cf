#include "app/shell/VelloranApp.h"

#include "InstanceChannel.h"
#include "app/core/LanguageBundle.h"
#include "app/core/ProfileConfig.h"
#include "app/core/UILanguage.h"
#include "app/core/VLRCommandLineInfo.h"
#include "app/shell/AboutDlg.h"
#include "app/shell/LanguageResource.h"
#include "app/shell/VelloranDoc.h"
#include "app/shell/VelloranView.h"
#include "res/MsgHook.h"
#include "res/StringFormat.h"
#include "res/StringIds.h"
#include "res/StringTable.h"

#include <wx/config.h>
#include <wx/docview.h>
#include <wx/filehistory.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/snglinst.h>
#include <wx/stdpaths.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <chrono>
#include <future>

namespace
{
constexpr const char* kInstanceName = "Velloran Plentora 7310_7312";
constexpr const char* kProfileName = "Velloran";
constexpr unsigned IDR_MAINFRAME = 128;
constexpr size_t kRecentFiles = 10;
// How long a request from another program waits for the window thread.
constexpr auto kRequestWait = std::chrono::seconds(3);

// The program writes no log: wx's own messages go nowhere.
class CSilentLog : public wxLog
{
protected:
    void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override {}
};

class CVelloranDocManager : public wxDocManager
{
public:
    wxFileHistory* OnCreateFileHistory() override { return new wxFileHistory(kRecentFiles); }
};
} // namespace

CVelloranApp::CVelloranApp()
{
    // Help > About comes here after the frame, the view and the document.
    Bind(wxEVT_MENU, &CVelloranApp::OnAppAbout, this, ID_APP_ABOUT);
}
CVelloranApp::~CVelloranApp() = default;

bool CVelloranApp::Initialize(int& argc, wxChar** argv)
{
    // The toolkit starts in the base class and takes its folders then.
    m_toolkitFolders.BeforeStart(VlrInstanceFolder());
    const bool bStarted = wxApp::Initialize(argc, argv);
    m_toolkitFolders.AfterStart();
    return bStarted;
}

bool CVelloranApp::OnInit()
{
    // The base class would parse the command line its own way and refuse
    // our "/" switches; ours is parsed in InitInstance.
    m_bStarted = InitInstance();
    return true;
}

int CVelloranApp::OnRun()
{
    if (!m_bStarted)
        return m_nExitCode;
    return wxApp::OnRun();
}

int CVelloranApp::OnExit()
{
    if (m_pInstanceServer)
    {
        // Answer requests already handed to this thread before the server stops.
        ProcessPendingEvents();
        m_pInstanceServer->Stop();
    }
    delete m_pDocManager;
    m_pDocManager = nullptr;
    // Its last write, while a failure of it can still be said.
    delete wxConfigBase::Set(nullptr);
    VlrSetMessageHandler(nullptr);
    VlrSetBusyHandler(nullptr);
    const int result = wxApp::OnExit();
    m_pInstanceChecker.reset();
    return result;
}

bool CVelloranApp::InitInstance()
{
    delete wxLog::SetActiveTarget(new CSilentLog);
    VlrSetMessageHandler(&CVelloranApp::DoMessageBox);
    // Samba's tools may take up to their time limit: the user sees the wait.
    VlrSetBusyHandler(
        [](bool bBusy)
        {
            if (bBusy)
                wxBeginBusyCursor();
            else
                wxEndBusyCursor();
        });

    if (!BecomeSingleInstance())
        return false;

    LoadLanguageResource();

    const wxString settingsPath = VlrProfilePath(VlrLoadString(IDS_REGISTRY_ROOT), kProfileName);
    ReportNotUsed(settingsPath);
    wxConfigBase::Set(new CProfileConfig(settingsPath));

    m_pDocManager = new CVelloranDocManager;
    wxConfigBase* config = wxConfigBase::Get(false);
    config->SetPath("/Recent File List");
    m_pDocManager->FileHistoryLoad(*config);
    config->SetPath("/");

    new wxDocTemplate(m_pDocManager, VlrLoadString(IDR_MAINFRAME).BeforeFirst('\n'), "*",
                      wxString(), wxString(), "Velloran Document", "Velloran View",
                      wxCLASSINFO(CVelloranDoc), wxCLASSINFO(CVelloranView));

    std::vector<wxString> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    CVLRCommandLineInfo cmdInfo;
    VlrParseCommandLine(args, cmdInfo);
    if (cmdInfo.m_nConnectType != CONNECT_NONE)
    {
        m_nConnectType = cmdInfo.m_nConnectType;
        m_strDeviceAddress = cmdInfo.m_strAddress;
        // The address would otherwise be taken for a file to open.
        cmdInfo.m_nShellCommand = CCommandLineInfo::FileNew;
    }
    else
    {
        m_nConnectType = CONNECT_NONE;
        m_strDeviceAddress.clear();
    }

    if (!ProcessShellCommand(cmdInfo))
        return false;

    wxWindow* frame = GetTopWindow();
    if (!frame)
        return false;
    frame->Show();
    frame->Update();
    return true;
}

bool CVelloranApp::BecomeSingleInstance()
{
    m_strInstanceName = kInstanceName;
    const std::string folder = VlrInstanceFolder();
    // wx would fall back to the home folder, which may be another user's
    // (root with that user's environment).
    if (folder.empty())
    {
        m_bNoInstanceLock = true;
        return true;
    }
    m_pInstanceChecker = std::make_unique<wxSingleInstanceChecker>();
    if (!m_pInstanceChecker->Create(m_strInstanceName, wxString::FromUTF8(folder)))
        return false;
    const std::string socketPath = VlrInstanceSocketPath(folder, kInstanceName);
    if (m_pInstanceChecker->IsAnotherRunning())
    {
        VlrSendInstanceRequest(socketPath, kInstanceRaise);
        m_nExitCode = 0;
        return false;
    }
    // Without the channel the program still runs; a second start then only
    // ends.
    auto server = std::make_unique<CInstanceServer>();
    if (server->Start(socketPath,
                      [this](const std::string& request) { return OnInstanceRequest(request); }))
        m_pInstanceServer = std::move(server);
    return true;
}

void CVelloranApp::ReportNotUsed(const wxString& settingsPath) const
{
    wxString list;
    if (VlrIsOtherUsersFile(settingsPath))
        list += VlrFormat(VlrLoadString(IDS_NOT_USED_SETTINGS), {settingsPath});
    if (m_bNoInstanceLock)
        list += VlrLoadString(IDS_NOT_USED_INSTANCE_LOCK);
    if (!list.empty())
        VlrMessageBoxText(VlrFormat(VlrLoadString(IDS_NOT_USED), {list}), wxOK, IDS_NOT_USED);
}

// Runs on the channel's thread: the window work is handed to the window thread.
std::string CVelloranApp::OnInstanceRequest(const std::string& request)
{
    std::function<bool()> work;
    if (request == kInstanceRaise)
        work = [this] { return RaiseMainWindow(); };
    else if (request == kInstanceClose)
        work = [this] { return m_closeRequestHandler ? m_closeRequestHandler() : false; };
    else
        return std::string();

    auto done = std::make_shared<std::promise<bool>>();
    std::future<bool> answer = done->get_future();
    CallAfter([done, work] { done->set_value(work()); });
    if (answer.wait_for(kRequestWait) != std::future_status::ready)
        return std::string();
    try
    {
        return answer.get() ? "1" : "0";
    }
    catch (const std::future_error&)
    {
        return std::string();
    }
}

bool CVelloranApp::RaiseMainWindow()
{
    auto* frame = wxDynamicCast(GetTopWindow(), wxTopLevelWindow);
    if (!frame || frame->IsBeingDeleted())
        return false;
    // A window not shown yet stays hidden: raising it would show it before
    // the start-up has finished.
    if (frame->IsShown())
    {
        frame->Restore();
        frame->Raise();
    }
    return true;
}

void CVelloranApp::OnAppAbout(wxCommandEvent&)
{
    CAboutDlg dlg(GetTopWindow());
    dlg.ShowModal();
}

void CVelloranApp::SetCloseRequestHandler(std::function<bool()> handler)
{
    m_closeRequestHandler = std::move(handler);
}

void CVelloranApp::LoadLanguageResource()
{
    m_strLangResource.clear();
    wxString code;
    GetUILanguage(&code);
    const wxString bundle = VlrLanguageBundlePath(wxStandardPaths::Get().GetExecutablePath(), code);
    if (VlrApplyLanguageBundle(bundle))
        m_strLangResource = bundle;
}

bool CVelloranApp::ProcessShellCommand(const CVLRCommandLineInfo& info)
{
    // With its one template the manager asks nothing. The creation fails when
    // the document's start-up ends the program.
    wxDocument* doc = m_pDocManager->CreateDocument(wxString(), wxDOC_NEW);
    if (!doc)
        return false;
    if (info.m_nShellCommand == CCommandLineInfo::FileOpen)
        return doc->OnOpenDocument(info.m_strFileName);
    return true;
}

int CVelloranApp::DoMessageBox(const VlrMessage& msg)
{
    long style = msg.style;
    if ((style & wxICON_MASK) == 0)
        style |= wxICON_NONE;
    wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    if (parent && !parent->IsShown())
        parent = nullptr;
    // A question asked while the program waits on Samba is answered with
    // the ordinary pointer.
    wxBusyCursorSuspender suspended;
    wxMessageDialog dlg(parent, msg.text, VlrLoadString(IDS_APP_TITLE), style);
    return dlg.ShowModal();
}
