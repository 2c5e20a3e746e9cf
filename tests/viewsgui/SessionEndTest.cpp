// The end of the session on Linux: SIGTERM, as a logout or shutdown sends
// it, reaches the main window's handler on the window thread, and the main
// window runs its close steps even when a dialog is up at that moment.
#include "FrameFixture.h"
#include "res/StringIds.h"
#include "tests/support/DocTestState.h"
#include "views/SessionEnd.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>

TEST(SessionEnd, SigtermRunsTheHandlerOnTheWindowThread)
{
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    bool ended = false;
    VlrWatchSessionEnd([&] { ended = true; });
    ASSERT_EQ(raise(SIGTERM), 0); // would end the test binary if not caught
    EXPECT_TRUE(PumpUntil([&] { return ended; }));

    // Not watched any more: SIGTERM ends the program again.
    VlrWatchSessionEnd(nullptr);
    struct sigaction now = {};
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

namespace
{

// The main window watches the session as the program wires it, over a
// book with unsaved device changes.
class SessionEndFrame : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        TestState(Doc()).m_bDeviceDataModified = 1;
        Frame().Bind(wxEVT_DESTROY,
                     [this](wxWindowDestroyEvent& e)
                     {
                         if (e.GetEventObject() == m_frame)
                             m_frame = nullptr;
                         e.Skip();
                     });
        VlrWatchSessionEnd(
            [this]
            {
                ++m_nSignals;
                if (m_frame)
                    m_frame->OnEndSession();
            });
    }

    void TearDown() override
    {
        VlrWatchSessionEnd(nullptr);
        if (m_doc)
            TestState(*m_doc).m_bDeviceDataModified = 0;
        FrameFixture::TearDown();
    }

    // A real SIGTERM, and the window thread's loop run until it was taken in.
    void Terminate()
    {
        const int before = m_nSignals;
        ASSERT_EQ(raise(SIGTERM), 0);
        PumpUntil([&] { return m_nSignals > before; });
        ASSERT_GT(m_nSignals, before);
    }

    bool WindowGone()
    {
        return PumpUntil([&] { return m_frame == nullptr; });
    }

    // Only what the toolkit dispatches by itself runs here: no idle time or
    // pending events forced by the test, and no input, as when the user
    // leaves the mouse and keyboard alone.
    bool WindowGoneWithoutInput()
    {
        // What the display server has sent about the dialog's going is
        // handled first, as it would have been before the user stopped.
        if (_XDisplay* display = wxGetX11Display())
            XSync(display, False);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (m_frame && std::chrono::steady_clock::now() < deadline)
            m_loop.DispatchTimeout(100);
        return m_frame == nullptr;
    }

    wxGUIEventLoop m_loop;
    wxEventLoopActivator m_active{&m_loop};
    int m_nSignals = 0;
};
} // namespace

TEST_F(SessionEndFrame, SigtermUnderADialogClosesOnceTheDialogHasGone)
{
    size_t askedUnderDialog = 99;
    {
        wxDialog dialog(&Frame(), wxID_ANY, "modal");
        bool raised = false;
        // The dialog's own loop takes the signal in, as it would in use.
        dialog.Bind(wxEVT_IDLE,
                    [&](wxIdleEvent& e)
                    {
                        if (!raised)
                            raised = raise(SIGTERM) == 0;
                        if (m_nSignals == 0)
                            return e.RequestMore();
                        if (!dialog.IsModal())
                            return;
                        askedUnderDialog = m_boxes.Shown().size();
                        dialog.EndModal(wxID_CANCEL);
                    });
        dialog.ShowModal();
    }
    EXPECT_EQ(askedUnderDialog, 0u);
    m_boxes.Answer(wxID_NO);
    EXPECT_TRUE(WindowGoneWithoutInput());
    EXPECT_EQ(m_boxes.Ids(), std::vector<unsigned>{IDS_SAVE_CHANGES});
}

namespace
{
// Runs `onOpen` on each modal dialog as it opens (the dialog still runs).
class DialogWatch : public wxModalDialogHook
{
public:
    explicit DialogWatch(std::function<void(wxDialog&)> onOpen) : m_onOpen(std::move(onOpen))
    {
        Register();
    }
    ~DialogWatch() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        m_onOpen(*dialog);
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<void(wxDialog&)> m_onOpen;
};
} // namespace

// The library's Import dialog, nothing edited: the request that came under
// it runs as Cancel closes it, not at the user's next input event.
TEST_F(SessionEndFrame, SigtermUnderTheImportDialogClosesAsItIsCancelled)
{
    TestState(Doc()).m_bDeviceDataModified = 0;
    wxString title;
    DialogWatch watch(
        [&](wxDialog& dialog)
        {
            title = dialog.GetTitle();
            dialog.Bind(wxEVT_IDLE,
                        [&, raised = false](wxIdleEvent& e) mutable
                        {
                            if (!raised)
                                raised = raise(SIGTERM) == 0;
                            if (m_nSignals == 0 || !dialog.IsShown())
                                return e.RequestMore();
                            wxWindow* cancel = dialog.FindWindow(wxID_CANCEL);
                            ASSERT_NE(cancel, nullptr);
                            wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
                            click.SetEventObject(cancel);
                            cancel->GetEventHandler()->ProcessEvent(click);
                        });
        });
    Doc().OnFileImport();
    EXPECT_EQ(title, "Import Addresses");
    EXPECT_TRUE(WindowGoneWithoutInput());
    EXPECT_TRUE(m_boxes.Ids().empty());
}

// Requests during the save question are kept, never asked on top of it:
// cancelled, the question comes again for the session's end.
TEST_F(SessionEndFrame, SigtermsDuringTheSaveQuestionAskItAgainAfterwards)
{
    int asked = 0, depth = 0, deepest = 0;
    const VlrMessageHandler previous = VlrSetMessageHandler(
        [&](const VlrMessage& msg)
        {
            EXPECT_EQ(msg.stringId, IDS_SAVE_CHANGES);
            ++asked;
            deepest = std::max(deepest, ++depth);
            int answer = wxID_NO;
            if (asked == 1)
            {
                Terminate();
                Terminate();
                answer = wxID_CANCEL;
            }
            --depth;
            return answer;
        });
    EXPECT_FALSE(Frame().Close());
    EXPECT_TRUE(WindowGone());
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(deepest, 1);
    VlrSetMessageHandler(previous);
}
