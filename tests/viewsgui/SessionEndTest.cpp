// The end of the session on Linux: SIGTERM, as a logout or shutdown sends
// it, reaches the main window's handler on the window thread, and the main
// window runs its close steps even when a dialog is up at that moment.
#include "FrameFixture.h"
#include "res/StringIds.h"
#include "tests/support/DocTestState.h"
#include "views/SessionEnd.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>

#include <algorithm>
#include <csignal>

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
    EXPECT_TRUE(WindowGone());
    EXPECT_EQ(m_boxes.Ids(), std::vector<unsigned>{IDS_SAVE_CHANGES});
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
