/*
 * Drives CIPAddrDlg as a user would: ticking the search box, clicking buttons, typing and
 * activating rows. It then pumps events until the background run ends and compares the list rows,
 * the control states and the fake library's call log. Each run binds its own library session,
 * counted here by NDXInit calls, and closes it with NDXUnInit when it ends. Gates in the fake hold
 * a run inside one device opening, so the dialog's state during a search, and while stopping or
 * destroying it, can be checked. One test uses the real library against a silent local SNMP agent.
 */
#include "DialogTestSupport.h"
#include "DiscoveryGuiSupport.h"
#include "GuiTestUtil.h"
#include "MsgRecorder.h"
#include "SnmpResponder.h"
#include "app/core/UserInfo.h"
#include "discovery/IPAddrDlg.h"
#include "discovery/IPAddressDialog.h"
#include "discovery/PreferenceDlg.h"
#include "res/StringIds.h"

#include <gtest/gtest.h>

#include <wx/listctrl.h>

#include <netinet/in.h>

namespace
{

class IPAddrDlgTest : public ::testing::Test
{
protected:
    void SetUp() override { UseSourceResources(); }

    static wxListCtrl* List(CIPAddrDlg& dlg) { return dlg.GetCtrlAs<wxListCtrl>(IDC_DEVICE_LIST); }

    // Each row as its three columns: name, location and address, in the order of the column titles
    // checked in the first test.
    static std::vector<std::vector<wxString>> Rows(CIPAddrDlg& dlg)
    {
        std::vector<std::vector<wxString>> rows;
        wxListCtrl* pList = List(dlg);
        for (int i = 0; i < pList->GetItemCount(); ++i)
            rows.push_back(
                {pList->GetItemText(i, 0), pList->GetItemText(i, 1), pList->GetItemText(i, 2)});
        return rows;
    }

    // Ticks "Search all printers" and lets the posted start run.
    static void StartSearch(CIPAddrDlg& dlg) { ClickCheck(dlg, IDC_SEARCH_ALL, true); }

    // Waits until the run is over and the search box is usable again, so the following checks see
    // the dialog after it has handled the end of the run.
    static bool WaitForEnd(CIPAddrDlg& dlg)
    {
        return PumpUntil([&]
                         { return !dlg.IsSearchRunning() && dlg.IsCtrlEnabled(IDC_SEARCH_ALL); });
    }

    // Each run starts with one NDXInit, so this counts the runs started.
    static std::size_t Starts() { return FakeNdx::Get().Calls("NDXInit").size(); }

    ScopedProfile m_profile;
};

void ScriptTwoDevices()
{
    FakeNdx& fake = FakeNdx::Get();
    fake.SetFound(1, 0, {{"10.0.0.5", "Front", "Hall", ""}, {"10.0.0.9", "mute", "", "", false}});
    fake.SetFound(1, 2, {{"10.0.0.5", "Front", "Hall", ""}, {"10.0.0.7", "Lab", "", ""}});
}
} // namespace

TEST_F(IPAddrDlgTest, StartsIdleWithThePresetAddressUnbracketed)
{
    // The edit shows each preset without brackets or surrounding spaces. OK with that unchanged
    // text hands back an IPv6 address in brackets and an IPv4 one as it is.
    const struct
    {
        const char* preset;
        const char* shown;
        const char* handedBack; // after OK with the shown text
    } cases[] = {
        {"[fe80::1]", "fe80::1", "[fe80::1]"},
        {"10.0.0.5", "10.0.0.5", "10.0.0.5"},
        {" [ ::1 ] ", "::1", "[::1]"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.preset);
        CIPAddrDlg dlg(nullptr);
        ASSERT_TRUE(dlg.IsLoaded());
        dlg.SetIPAddress(c.preset);
        dlg.InitDialog();
        EXPECT_EQ(dlg.GetCtrlText(IDC_IP_ADDRESS_EDIT), c.shown);
        // Until the box is ticked, the list and Search again stay disabled and nothing runs.
        EXPECT_FALSE(dlg.IsCtrlEnabled(IDC_DEVICE_LIST));
        EXPECT_FALSE(dlg.IsCtrlEnabled(IDC_SEARCH_AGAIN));
        EXPECT_FALSE(dlg.IsCtrlChecked(IDC_SEARCH_ALL));
        EXPECT_FALSE(dlg.IsSearchRunning());
        EXPECT_EQ(ClickButton(dlg, IDC_OK), wxID_OK);
        EXPECT_EQ(dlg.GetIPAddress(), c.handedBack);
    }

    // A second dialog, with no preset, only to check the list's columns.
    CIPAddrDlg dlg(nullptr);
    dlg.InitDialog();
    wxListCtrl* pList = List(dlg);
    ASSERT_EQ(pList->GetColumnCount(), 3);
    const char* titles[] = {"Name", "Location", "IP Address"};
    for (int i = 0; i < 3; ++i)
    {
        wxListItem column;
        column.SetMask(wxLIST_MASK_TEXT);
        pList->GetColumn(i, column);
        EXPECT_EQ(column.GetText(), titles[i]);
    }
    // Widths share the list's width 3 : 4 : 3.
    EXPECT_GT(pList->GetColumnWidth(0), 0);
    // Width 1 times 3/4 matches width 0 to within a pixel, and width 2 equals width 0. For
    // example, with column 0 at 90 the others are 120 and 90, and 90 * 10 / 3 = 300 must not
    // exceed the client width.
    EXPECT_NEAR(pList->GetColumnWidth(1) * 3.0 / 4, pList->GetColumnWidth(0), 1.0);
    EXPECT_EQ(pList->GetColumnWidth(2), pList->GetColumnWidth(0));
    EXPECT_LE(pList->GetColumnWidth(0) * 10 / 3, pList->GetClientSize().GetWidth());
}

TEST_F(IPAddrDlgTest, InvalidAddressIsRefusedAndThePreviousOneComesBack)
{
    const struct
    {
        const char* preset;
        const char* typed;
        const char* after; // the edit's text after the refusal
    } cases[] = {
        {"10.0.0.5", "10.0.0.256", "10.0.0.5"},
        {"[fe80::1]", "fe80::1::2", "fe80::1"},
        {"", "printer", "printer"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        MsgRecorder boxes;
        CIPAddrDlg dlg(nullptr);
        dlg.SetIPAddress(c.preset);
        dlg.InitDialog();
        TypeText(dlg, IDC_IP_ADDRESS_EDIT, c.typed);
        // A result of 0 means OK did not end the dialog; the single information box is its only
        // reaction.
        EXPECT_EQ(ClickButton(dlg, IDC_OK), 0);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].stringId, IDS_INVALID_IPADDRESS);
        EXPECT_EQ(boxes.Shown()[0].text, "Invalid IP Address.Please re-enter.");
        EXPECT_EQ(boxes.Shown()[0].style, wxOK | wxICON_INFORMATION);
        EXPECT_EQ(dlg.GetCtrlText(IDC_IP_ADDRESS_EDIT), c.after);
        // No OK was accepted, so the dialog's address is still the preset without its brackets.
        EXPECT_EQ(dlg.GetIPAddress(), TrimAddressBrackets(c.preset));
    }
}

TEST_F(IPAddrDlgTest, SearchListsTheDevicesAndGivesTheControlsBack)
{
    FakeLibraryScope library;
    ScriptTwoDevices();
    // The community stored in the settings is what the run passes in its first command, as checked
    // further down.
    ASSERT_TRUE(CUserInfo().SetCommunityName("office"));
    FakeNdx::Get().SetGate("10.0.0.7"); // hold the run inside its last opening

    CIPAddrDlg dlg(nullptr);
    dlg.InitDialog();
    StartSearch(dlg);
    // The list is enabled as soon as the box is ticked, before the run reaches the gate.
    EXPECT_TRUE(dlg.IsCtrlEnabled(IDC_DEVICE_LIST));
    ASSERT_TRUE(FakeNdx::Get().WaitGateEntered(kGuiWaitLimit));
    EXPECT_TRUE(dlg.IsSearchRunning());
    EXPECT_FALSE(dlg.IsCtrlEnabled(IDC_SEARCH_ALL));
    EXPECT_FALSE(dlg.IsCtrlEnabled(IDC_SEARCH_AGAIN));

    // A start request while a run holds its binding is ignored.
    ClickButton(dlg, IDC_SEARCH_AGAIN);
    EXPECT_EQ(Starts(), 1u);

    FakeNdx::Get().ReleaseGate();
    ASSERT_TRUE(WaitForEnd(dlg));
    EXPECT_EQ(Rows(dlg), (std::vector<std::vector<wxString>>{{"Front", "Hall", "10.0.0.5"},
                                                             {"Lab", "", "10.0.0.7"}}));
    EXPECT_TRUE(dlg.IsCtrlEnabled(IDC_SEARCH_AGAIN));
    EXPECT_EQ(FakeNdx::Get().Calls("NDXCommandString")[0].address, "office");
    // The settings hold no subnet, so the search went out with a null address.
    EXPECT_TRUE(FakeNdx::Get().Calls("NDXFindDeviceSNMPEx")[0].nullAddress);
    EXPECT_EQ(FakeNdx::Get().Calls("NDXUnInit").size(), 1u); // the run's binding is gone

    // Search again starts over with an empty list; unticking stops nothing
    // but takes the list and the button away.
    FakeNdx::Get().SetFound(1, 2, {});
    ClickButton(dlg, IDC_SEARCH_AGAIN);
    ASSERT_TRUE(WaitForEnd(dlg));
    EXPECT_EQ(Starts(), 2u);
    EXPECT_EQ(Rows(dlg).size(), 1u);
    // Unticking after the run has ended changes only the controls; the run count stays at 2.
    ClickCheck(dlg, IDC_SEARCH_ALL, false);
    EXPECT_FALSE(dlg.IsCtrlEnabled(IDC_DEVICE_LIST));
    EXPECT_FALSE(dlg.IsCtrlEnabled(IDC_SEARCH_AGAIN));
    EXPECT_EQ(Starts(), 2u);
}

TEST_F(IPAddrDlgTest, DoubleClickOnARowTakesItsAddress)
{
    FakeLibraryScope library;
    ScriptTwoDevices();
    CIPAddrDlg dlg(nullptr);
    dlg.SetIPAddress("192.0.2.1");
    dlg.InitDialog();
    StartSearch(dlg);
    ASSERT_TRUE(WaitForEnd(dlg));
    ASSERT_EQ(Rows(dlg).size(), 2u);

    // Sends the activation event the list sends on a double click, with nIndex as the row.
    auto activate = [&](long nIndex)
    {
        wxListEvent event(wxEVT_LIST_ITEM_ACTIVATED, IDC_DEVICE_LIST);
        event.SetEventObject(List(dlg));
        event.m_itemIndex = nIndex;
        List(dlg)->GetEventHandler()->ProcessEvent(event);
    };
    activate(-1); // empty space
    // No row was hit, so the preset stays in the edit.
    EXPECT_EQ(dlg.GetCtrlText(IDC_IP_ADDRESS_EDIT), "192.0.2.1");
    activate(1);
    EXPECT_EQ(dlg.GetCtrlText(IDC_IP_ADDRESS_EDIT), "10.0.0.7");
}

TEST_F(IPAddrDlgTest, MissingLibraryEndsTheSearchAtOnce)
{
    // The loader fails, so the run ends before any library call: the fake logs nothing and Search
    // again is offered at once.
    FakeLibraryScope library(false);
    ScriptTwoDevices();
    CIPAddrDlg dlg(nullptr);
    dlg.InitDialog();
    StartSearch(dlg);
    ASSERT_TRUE(WaitForEnd(dlg));
    EXPECT_TRUE(Rows(dlg).empty());
    EXPECT_TRUE(dlg.IsCtrlEnabled(IDC_SEARCH_AGAIN));
    EXPECT_TRUE(FakeNdx::Get().Calls().empty());
}

// Cancel and OK stop a run that is busy with a device and wait for its
// thread; what the run had not reported yet never appears.
TEST_F(IPAddrDlgTest, CancelOrOkDuringASearchStopsItFirst)
{
    for (int nButton : {IDC_CANCEL, IDC_OK})
    {
        SCOPED_TRACE(nButton);
        FakeLibraryScope library;
        ScriptTwoDevices();
        FakeNdx::Get().SetGate("10.0.0.9");
        MsgRecorder boxes;
        CIPAddrDlg dlg(nullptr);
        dlg.SetIPAddress("10.0.0.1");
        dlg.InitDialog();
        StartSearch(dlg);
        ASSERT_TRUE(FakeNdx::Get().WaitGateEntered(kGuiWaitLimit));
        {
            // The click is made while ReleaseOnCancel is in scope, and the test expects it to have
            // seen the cancel by the time the click returns.
            ReleaseOnCancel release;
            ClickButton(dlg, nButton);
            EXPECT_TRUE(release.SawCancel());
        }
        EXPECT_FALSE(dlg.IsSearchRunning());
        EXPECT_EQ(FakeNdx::Get().Calls("NDXUnInit").size(), 1u);
        // Only the first search began, so the stop ended the run inside it.
        EXPECT_EQ(FakeNdx::Get().Calls("NDXFindDeviceSNMPEx").size(), 1u);
        EXPECT_TRUE(boxes.Shown().empty());
        if (nButton == IDC_OK)
        {
            // OK during a run still closes with the preset, since no address was typed or chosen.
            EXPECT_EQ(dlg.GetIPAddress(), "10.0.0.1");
        }
        PumpEvents();
        EXPECT_LE(Rows(dlg).size(), 1u);
    }
}

// With the real library and a device that never answers (a wrong community)
// Cancel and OK do not wait for the library's search time to run out.
// Skipped where the SNMP port cannot be had.
TEST_F(IPAddrDlgTest, CancelOrOkDoesNotWaitForASilentDevice)
{
    using namespace std::chrono_literals;
    // Swaps in the real library loader for the whole test and puts the previous one back on every
    // exit, the early return included.
    struct RealLibrary
    {
        NdxLoader previous = CIPAddrDlg::SetLibraryLoader(LoadDiscoveryLibrary);
        ~RealLibrary() { CIPAddrDlg::SetLibraryLoader(previous); }
    } library;
    for (int nButton : {IDC_CANCEL, IDC_OK})
    {
        SCOPED_TRACE(nButton);
        // Port 161 is the standard SNMP port. The test returns instead of continuing, since the
        // second button would find the port taken too.
        SnmpResponder agent(AF_INET, 161);
        if (!agent.IsListening())
        {
            std::printf("skipped: the SNMP port is not free\n");
            return;
        }
        SnmpResponder::Behaviour b;
        b.silent = true;
        agent.SetBehaviour(b);
        CUserInfo settings;
        ASSERT_TRUE(settings.SetSubnet("127.0.0.1"));
        // With 60 seconds, each search would wait a quarter, 15 s, far above the 2 s limit checked
        // after the click.
        ASSERT_TRUE(settings.SetDiscoveryTimeOut(60));

        MsgRecorder boxes;
        CIPAddrDlg dlg(nullptr);
        dlg.SetIPAddress("10.0.0.1");
        dlg.InitDialog();
        StartSearch(dlg);
        // The agent has received the first search request, so the run is now waiting on it.
        ASSERT_TRUE(agent.WaitForRequests(1, kGuiWaitLimit));
        const auto click = std::chrono::steady_clock::now();
        ClickButton(dlg, nButton);
        EXPECT_LT(std::chrono::steady_clock::now() - click, 2s); // the search waits 15 s
        EXPECT_FALSE(dlg.IsSearchRunning());
        EXPECT_TRUE(boxes.Shown().empty());
    }
}

TEST_F(IPAddrDlgTest, DestroyingTheDialogMidSearchIsSafe)
{
    FakeLibraryScope library;
    ScriptTwoDevices();
    FakeNdx::Get().SetGate("10.0.0.9");
    // Created on the heap so it can be deleted while its run is held in the gate.
    auto* pDlg = new CIPAddrDlg(nullptr);
    pDlg->InitDialog();
    StartSearch(*pDlg);
    ASSERT_TRUE(FakeNdx::Get().WaitGateEntered(kGuiWaitLimit));
    {
        ReleaseOnCancel release;
        // Deleting the dialog mid-run must stop the run before the dialog is gone.
        delete pDlg;
        EXPECT_TRUE(release.SawCancel());
    }
    PumpEvents(); // whatever the run had queued went with the dialog
    // The run's session was still closed exactly once.
    EXPECT_EQ(FakeNdx::Get().Calls("NDXUnInit").size(), 1u);
}

TEST_F(IPAddrDlgTest, SearchCriteriaRestartTheSearchAfterOk)
{
    FakeLibraryScope library;
    ScriptTwoDevices();
    CIPAddrDlg dlg(nullptr);
    dlg.InitDialog();

    // Opens the criteria dialog, answers it with nAnswer, then pumps events so any restart it
    // posts can begin.
    auto criteria = [&](int nAnswer)
    {
        wxTEST_DIALOG(ClickButton(dlg, IDC_SEARCH_CRITERIA),
                      ExpectDialog<CPreferenceDlg>([nAnswer](CPreferenceDlg*) { return nAnswer; }));
        PumpEvents();
    };
    criteria(wxID_OK); // box unticked: nothing starts
    EXPECT_EQ(Starts(), 0u);

    StartSearch(dlg);
    ASSERT_TRUE(WaitForEnd(dlg));
    ASSERT_EQ(Starts(), 1u);
    // Cancelling the criteria leaves the earlier results, and no new run starts.
    criteria(wxID_CANCEL);
    EXPECT_EQ(Starts(), 1u);
    // OK with the box ticked starts a fresh run.
    criteria(wxID_OK);
    ASSERT_TRUE(WaitForEnd(dlg));
    EXPECT_EQ(Starts(), 2u);
}

TEST_F(IPAddrDlgTest, RunsForTheConnectionDialog)
{
    wxString strAddress = "10.0.0.5";
    bool bOk = true;
    // On Cancel the call returns false and leaves the caller's string untouched.
    wxTEST_DIALOG(bOk = VlrRunIPAddressDialog(nullptr, strAddress),
                  ExpectDialog<CIPAddrDlg>([](CIPAddrDlg*) { return wxID_CANCEL; }));
    EXPECT_FALSE(bOk);
    EXPECT_EQ(strAddress, "10.0.0.5");

    wxTEST_DIALOG(bOk = VlrRunIPAddressDialog(nullptr, strAddress),
                  ExpectDialog<CIPAddrDlg>(
                      [](CIPAddrDlg* pDlg)
                      {
                          TypeText(*pDlg, IDC_IP_ADDRESS_EDIT, "fe80::2");
                          return ClickButton(*pDlg, IDC_OK);
                      }));
    EXPECT_TRUE(bOk);
    // The typed IPv6 address comes back in brackets.
    EXPECT_EQ(strAddress, "[fe80::2]");
}
