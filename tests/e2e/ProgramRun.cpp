/*
 * Runs each end-to-end test in a process of its own: the gtest process starts itself again with
 * VLR_E2E_CHILD set and a filter naming the one test, and only that child runs the body. In the
 * child, SetUp points HOME, the XDG folders and the device store at a throw-away folder and
 * creates the store with the vlrdevice tool. Start then brings the real application up in this
 * process through wxEntryStart and CallOnInit, and TearDown destroys the frame and cleans wx up.
 * The helpers drive the program with simulated keys and clicks and wait for its state through
 * Until, which pumps events. List, Tree, Doc and the helpers built on them dereference the frame
 * and the document without checking, so they are only usable after Start has succeeded.
 */
#include "ProgramRun.h"
#include "tests/support/DocTestState.h"

#include "GuiTestUtil.h"
#include "InputSync.h"
#include "InstanceChannel.h"
#include "app/core/ProfileConfig.h"
#include "res/StringIds.h"
#include "res/StringTable.h"
#include "views/MainFrame.h"
#include "app/shell/ProgramHooks.h"
#include "app/shell/VelloranApp.h"
#include "app/shell/VelloranDoc.h"
#include "views/VlrListView.h"
#include "views/VlrTreeView.h"

#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// The environment that posix_spawn passes on to the child test process and to vlrdevice.
extern char** environ;

namespace
{
// A whole scenario on a loaded machine stays far below this; the process
// of a test that goes past it is ended and the test fails. It lies beyond
// the watchdog of the test's own process, which says more.
constexpr int kTestBoundMs = static_cast<int>(std::chrono::milliseconds(8 * kGuiWaitLimit).count());

// Waits for the process to end within `ms`; its wait status, or -1.
int WaitForProcess(pid_t pid, int ms)
{
    // A pidfd becomes readable when the process ends, so poll can wait with a timeout; -1 is
    // returned if it cannot be opened.
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (pidfd < 0)
        return -1;
    pollfd p{pidfd, POLLIN, 0};
    int ready;
    // A signal interrupting poll does not shorten the wait.
    do
        ready = poll(&p, 1, ms);
    while (ready < 0 && errno == EINTR);
    close(pidfd);
    int status = 0;
    // On a timeout (0) or an error the process is killed and reaped, and -1 is returned.
    if (ready <= 0)
    {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }
    return waitpid(pid, &status, 0) == pid ? status : -1;
}

// Answers the message boxes of the start-up road, which come before the
// test can install its recorder (the application installs its own handler).
class CStartupBoxes : public wxModalDialogHook
{
public:
    // Registered for the object's lifetime; Start keeps the object alive only around application
    // start-up.
    explicit CStartupBoxes(std::vector<wxString>& texts) : m_texts(texts) { Register(); }
    ~CStartupBoxes() override { Unregister(); }

protected:
    int Enter(wxDialog* pDialog) override
    {
        // Message boxes are recorded and answered OK without being shown; any other dialog gets
        // wxID_NONE and runs as usual.
        if (auto* pBox = dynamic_cast<wxMessageDialogBase*>(pDialog))
        {
            m_texts.push_back(pBox->GetMessage());
            return wxID_OK;
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    std::vector<wxString>& m_texts;
};

void OnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
              const wxString& msg)
{
    // The program's command IDs lie above the range wx's menus check for.
    if (msg == "invalid itemid value")
        return;
    // Every other wx assertion becomes a test failure.
    ADD_FAILURE() << file << ":" << line << " " << func << ": " << cond << " " << msg;
}
} // namespace

bool VlrE2eInChild()
{
    return std::getenv("VLR_E2E_CHILD") != nullptr;
}

bool RanInOwnProcess()
{
    // In the child this returns false, so the test body runs there.
    if (VlrE2eInChild())
        return false;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The filter selects exactly this test, for example
    // "--gtest_filter=MainWindowRun.TitleIsTheProgramsNameThroughReReadAndRestore".
    std::string filter =
        std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    std::string self = "/proc/self/exe";
    std::vector<char*> argv{self.data(), filter.data(), nullptr};
    // The marker comes first, followed by a copy of this process's environment.
    std::vector<std::string> env{"VLR_E2E_CHILD=1"};
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
    {
        ADD_FAILURE() << "cannot start the test's own process";
        // Returns true even on failure, so the parent never runs the body itself.
        return true;
    }
    const int status = WaitForProcess(pid, kTestBoundMs);
    if (status == -1)
        ADD_FAILURE() << "the test's process did not end in time";
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        ADD_FAILURE() << "the test failed in its own process (status " << status << ")";
    return true;
}

void ProgramRun::SetUp()
{
    // The parent makes no folders; it only starts the child.
    if (!VlrE2eInChild())
        return;
    const std::string base = m_dir.Path();
    for (const char* sub : {"home", "config", "data", "run", "device"})
        ASSERT_EQ(mkdir((base + "/" + sub).c_str(), 0700), 0);
    m_store = base + "/device/device.store";
    const std::pair<const char*, std::string> vars[] = {
        {"HOME", base + "/home"},           {"XDG_CONFIG_HOME", base + "/config"},
        {"XDG_DATA_HOME", base + "/data"},  {"XDG_RUNTIME_DIR", base + "/run"},
        {"VELLORAN_DEVICE_STORE", m_store}, {"VELLORAN_SYSTEM_CONFIG", base + "/none.conf"},
    };
    // The variables are set before Device runs, since Device passes this process's environment to
    // vlrdevice; the ScopedEnv objects stay in m_env with the fixture.
    for (const auto& [name, value] : vars)
        m_env.push_back(std::make_unique<ScopedEnv>(name, value.c_str()));
    Device({"create"});

    // Installed at most once per process.
    static bool bHooks = false;
    if (!bHooks)
        VlrInstallProgramHooks();
    bHooks = true;
}

void ProgramRun::TearDown()
{
    if (!VlrE2eInChild() || !m_bWxStarted)
        return;
    // The script is detached first, so its idle handler is gone before the application is torn
    // down.
    m_script.Detach();
    if (m_pFrame)
    {
        // Nothing is asked any more: the test has ended.
        TestState(Doc()).m_bDeviceDataModified = 0;
        m_pFrame->Destroy();
        // Pumped so that the pending destruction of the frame is carried out.
        PumpEvents();
    }
    m_boxes.reset();
    // OnExit runs only if Exit has not already run it.
    if (!m_bExited)
        wxTheApp->OnExit();
    wxEntryCleanup();
    m_bWxStarted = false;
}

std::string ProgramRun::Device(const std::vector<std::string>& args, const std::string& input)
{
    // argv[0] is the path of the tool, and the arguments follow it.
    std::vector<std::string> all{VLR_VLRDEVICE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int in[2], out[2];
    // Both pipes are close-on-exec; the dup2 copies made on 0 and 1 are not, so the tool keeps
    // only its stdin and stdout.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
    {
        ADD_FAILURE() << "pipe";
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes the child's ends; closing in[1] after writing gives the tool end-of-file
    // on its input.
    close(in[0]);
    close(out[1]);
    if (rc == 0 && !input.empty())
    {
        ssize_t written = write(in[1], input.data(), input.size());
        (void)written;
    }
    close(in[1]);
    std::string output;
    char buf[4096];
    ssize_t n;
    // Output is read to end-of-file before waiting, so a tool that writes more than the pipe holds
    // does not block; EINTR retries the read.
    while ((n = read(out[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0)
            output.append(buf, static_cast<size_t>(n));
    close(out[0]);
    if (rc != 0)
    {
        ADD_FAILURE() << "cannot run vlrdevice";
        return output;
    }
    const int status = WaitForProcess(pid, kTestBoundMs);
    // Fails the test on a timeout or a non-zero exit, and shows the output.
    EXPECT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "vlrdevice " << (args.empty() ? "" : args[0]) << " failed: " << output;
    return output;
}

bool ProgramRun::Start(bool bAsPlaced)
{
    wxSetAssertHandler(&OnAssert);
    wxApp::SetInstance(new CVelloranApp);
    // Static so they outlive this call.
    static int argc = 1;
    static char name[] = "velloran";
    static char* argv[] = {name, nullptr};
    {
        // The start-up box hook is removed at the end of this block, once OnInit has run.
        CStartupBoxes boxes(m_startupBoxes);
        if (!wxEntryStart(argc, argv))
            return false;
        m_bWxStarted = true;
        wxTheApp->CallOnInit();
    }
    m_pFrame = wxDynamicCast(wxTheApp->GetTopWindow(), CMainFrame);
    if (!m_pFrame || !m_pFrame->IsShown())
    {
        m_pFrame = nullptr;
        return false;
    }
    // Clears m_pFrame when the frame is destroyed, so Running reports a closed window.
    m_pFrame->Bind(wxEVT_DESTROY,
                   [this](wxWindowDestroyEvent& event)
                   {
                       if (event.GetEventObject() == m_pFrame)
                           m_pFrame = nullptr;
                       event.Skip();
                   });
    m_boxes.emplace(wxID_OK);
    // The window opens where the program puts it; give it room on the screen.
    if (!bAsPlaced)
        m_pFrame->SetSize(0, 0, 1000, 700);
    // Every scenario starts with the list focused.
    FocusList();
    return true;
}

void ProgramRun::Exit()
{
    m_script.Detach();
    wxTheApp->OnExit();
    m_bExited = true;
}

bool ProgramRun::Running() const
{
    return m_pFrame != nullptr;
}

bool ProgramRun::CloseWindow()
{
    MenuPath('f', "x");
    // True only if the frame has been destroyed by the time the wait stops.
    return Until([&] { return !Running() || VlrTopModalDialog() == nullptr; }) && !Running();
}

void WithProgramSettings(const std::function<void(wxConfigBase&)>& body)
{
    // wx is initialised without an application, only for the duration of this call.
    wxInitializer wx;
    auto* settings =
        new CProfileConfig(VlrProfilePath(VlrLoadString(IDS_REGISTRY_ROOT), "Velloran"));
    // Installs the program's profile file as the global configuration, deleting the one that was
    // there before; afterwards it is flushed, taken out and deleted.
    delete wxConfigBase::Set(settings);
    body(*settings);
    EXPECT_TRUE(settings->Flush());
    delete wxConfigBase::Set(nullptr);
}

bool HasPasswordField(wxDialog& dlg)
{
    return dlg.FindWindow("password") != nullptr;
}

int ProgramRun::CloseRequestFromAnotherProcess()
{
    const std::string socket =
        VlrInstanceSocketPath(VlrInstanceFolder(), "Velloran Plentora 7310_7312");
    // The request goes out from a forked child while this process keeps its own event loop
    // running. The child exits with 2 for no answer, 1 for the reply "1" and 0 otherwise.
    const pid_t pid = fork();
    if (pid == 0)
    {
        std::string reply;
        const auto result = VlrSendInstanceRequest(
            socket, kInstanceClose, &reply,
            static_cast<int>(std::chrono::milliseconds(kGuiWaitLimit).count()));
        _exit(result != VlrRequestResult::Answered ? 2 : reply == "1" ? 1 : 0);
    }
    int status = 0;
    // The program answers from its window thread: keep it running.
    Until([&] { return waitpid(pid, &status, WNOHANG) == pid; });
    // -1 for no answer or an abnormal end; otherwise the child's 0 or 1.
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 2)
        return -1;
    return WEXITSTATUS(status);
}

CVlrListView& ProgramRun::List() const
{
    return *m_pFrame->m_pListView;
}

CVlrTreeView& ProgramRun::Tree() const
{
    return *m_pFrame->m_pTreeView;
}

CVelloranDoc& ProgramRun::Doc() const
{
    auto* manager = wxDocManager::GetDocumentManager();
    // Uses the current document, or the first one when none is current.
    return *dynamic_cast<CVelloranDoc*>(manager->GetCurrentDocument()
                                            ? manager->GetCurrentDocument()
                                            : manager->GetDocuments().GetFirst()->GetData());
}

std::vector<wxString> ProgramRun::Column(WORD columnKey) const
{
    std::vector<wxString> texts;
    const int col = List().FindColumnIndex(columnKey);
    // Empty when the list has no column with this key; otherwise one text per row, in row order.
    if (col < 0)
        return texts;
    for (int row = 0; row < List().GetItemCount(); ++row)
        texts.push_back(List().GetItemText(row, col));
    return texts;
}

int ProgramRun::RowOf(WORD kindHigh, WORD id) const
{
    // For example, kindHigh 2 and id 7 give the key 0x20007, which is then searched for row by
    // row; -1 when it is missing.
    const AdrEntryKey key = (AdrEntryKey(kindHigh) << 16) | id;
    for (int row = 0; row < List().GetItemCount(); ++row)
        if (List().GetRowKey(row) == key)
            return row;
    return -1;
}

wxString ProgramRun::NameOf(WORD kindHigh, WORD id) const
{
    const int row = RowOf(kindHigh, id);
    const int col = List().FindColumnIndex(COLKEY_NAME);
    // Empty when either the row or the name column is missing.
    return row < 0 || col < 0 ? wxString() : List().GetItemText(row, col);
}

bool ProgramRun::IsHighlighted(WORD kindHigh, WORD id) const
{
    const int row = RowOf(kindHigh, id);
    // Any item attribute counts as a highlight.
    return row >= 0 && List().OnGetItemAttr(row) != nullptr;
}

wxString ProgramRun::StatusText() const
{
    // Field 0 of the status bar, or empty when there is no status bar.
    return m_pFrame->GetStatusBar() ? m_pFrame->GetStatusBar()->GetStatusText(0) : wxString();
}

bool ProgramRun::Until(const std::function<bool()>& cond)
{
    // Once the modal script has given up, what it was to bring never comes.
    PumpUntil([&] { return cond() || !m_script.Failure().empty(); });
    // Evaluated again, so the result is false when the wait ended through the script's failure or
    // without the condition being met.
    return cond();
}

void ProgramRun::Key(int key, int modifiers)
{
    wxUIActionSimulator sim;
    sim.Char(key, modifiers);
    SyncSimulatedInput();
}

void ProgramRun::Type(const wxString& text)
{
    wxUIActionSimulator sim;
    sim.Text(text.utf8_str());
    SyncSimulatedInput();
}

void ProgramRun::MenuPath(char menu, const std::string& items)
{
    wxUIActionSimulator sim;
    // For example, ('f', "b") sends Alt+F and then 'b', and each key is synced before the next.
    sim.Char(menu, wxMOD_ALT);
    SyncSimulatedInput();
    for (char item : items)
    {
        sim.Char(item);
        SyncSimulatedInput();
    }
}

void ProgramRun::ClickRow(int row)
{
    ASSERT_GE(row, 0);
    // As a user scrolls to it.
    List().EnsureVisible(row);
    PumpEvents();
    wxRect rect;
    ASSERT_TRUE(List().GetItemRect(row, rect));
    ClickAtScreen(List().ClientToScreen(wxPoint(rect.x + 30, rect.y + rect.height / 2)));
    EXPECT_TRUE(Until(
        [&]
        {
            // Exactly one row must be selected, and it must be this one.
            return List().GetSelectedItemCount() == 1 &&
                   List().GetItemState(row, wxLIST_STATE_SELECTED) != 0;
        }));
}

void ProgramRun::ClickNode(WORD nodeType)
{
    // An iterative depth-first search from the root that stops at the first node of this type.
    std::vector<wxTreeItemId> items{Tree().GetRootItem()};
    wxTreeItemId node;
    while (!items.empty() && !node.IsOk())
    {
        const wxTreeItemId item = items.back();
        items.pop_back();
        if (Tree().GetNodeType(item) == nodeType)
            node = item;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = Tree().GetFirstChild(item, cookie); c.IsOk();
             c = Tree().GetNextChild(item, cookie))
            items.push_back(c);
    }
    ASSERT_TRUE(node.IsOk());
    wxRect rect;
    ASSERT_TRUE(Tree().GetBoundingRect(node, rect, true));
    // Clicks the centre of the node's text rectangle, then waits for the tree to report that node
    // type as selected.
    ClickAtScreen(
        Tree().ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
    Until([&] { return Tree().GetSelectedNodeType() == nodeType; });
}

void ProgramRun::FocusList()
{
    m_pFrame->Raise();
    // The frame is raised and given top-level focus at a point 40 by 5 pixels inside its top-left
    // corner before the list asks for focus.
    FocusTopLevelAt(m_pFrame->GetScreenRect().GetPosition() + wxPoint(40, 5));
    List().SetFocus();
    EXPECT_TRUE(Until(
        [&]
        {
            // Focus on the list or on any window inside it counts.
            for (wxWindow* p = wxWindow::FindFocus(); p; p = p->GetParent())
                if (p == &List())
                    return true;
            return false;
        }));
}

bool ProgramRun::DeviceHasId(WORD id)
{
    // For example, id 7 looks for "\n  007  " in the output of DeviceShow.
    return DeviceShow().find(wxString::Format("\n  %03u  ", id).utf8_string()) != std::string::npos;
}

void ProgramRun::DeleteRow(WORD nodeType, WORD kindHigh, WORD id)
{
    ClickNode(nodeType);
    ClickRow(RowOf(kindHigh, id));
    // OK answers the delete question that the Delete key brings; the recorded boxes are cleared
    // once the row is gone.
    m_boxes->Answer(wxID_OK);
    Key(WXK_DELETE);
    ASSERT_TRUE(Until([&] { return RowOf(kindHigh, id) < 0; }));
    m_boxes->Clear();
}

void ProgramRun::ReRead()
{
    // Yes is set as the answer only when there are unsaved changes to be asked about.
    if (Doc().IsDeviceDataModified())
        m_boxes->Answer(wxID_YES);
    MenuPath('f', "c");
}
