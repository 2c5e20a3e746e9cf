// The settings and connection dialogs under a virtual display.
#include "DialogTestSupport.h"
#include "GuiTestUtil.h"
#include "MsgRecorder.h"
#include "TestFolder.h"
#include "app/core/ProfileConfig.h"
#include "dialogs/DlgConfiguration.h"
#include "dialogs/DlgConnectCaution.h"
#include "dialogs/DlgConnectionType.h"
#include "res/StringIds.h"
#include "res/gui/VlrHelp.h"

#include <gtest/gtest.h>

#include <wx/config.h>

namespace
{

// Each test gets its own folder and a CProfileConfig writing to profile/Velloran.conf inside it,
// installed as wx's global config, which m_settings then reads and writes through.
class SettingsDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseSourceResources();
        m_config = new CProfileConfig(wxString::FromUTF8(m_dir / "profile/Velloran.conf"));
        // Set answers the config installed before, which is deleted here; TearDown uninstalls this
        // test's config the same way and deletes it.
        delete wxConfigBase::Set(m_config);
    }
    void TearDown() override { delete wxConfigBase::Set(nullptr); }

    // The file exists only once something has been written, so this tells whether a dialog stored
    // anything.
    bool Written() const { return std::filesystem::exists(m_dir / "profile/Velloran.conf"); }
    // Reads the stored settings back through m_settings; a failed read fails the test but still
    // answers the default-made data.
    _CONFIGDATA Stored() const
    {
        _CONFIGDATA config;
        EXPECT_TRUE(m_settings.LoadConfig(&config));
        return config;
    }

    TestFolder m_dir;
    CProfileConfig* m_config = nullptr;
    CUserInfo m_settings;
};

// Sends Esc to a dialog, as the keyboard would.
void PressEscape(wxDialog& dlg)
{
    // wx dialogs take Esc through the char hook event; ProcessWindowEvent handles it at once, and
    // PumpEvents then runs whatever it queued.
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_ESCAPE;
    key.SetEventObject(&dlg);
    dlg.ProcessWindowEvent(key);
    PumpEvents();
}
} // namespace

// --- Environmental Settings ------------------------------------------------

TEST_F(SettingsDialogsTest, ConfigurationShowsAndStoresBothChoices)
{
    struct Case
    {
        int idAssign, searchMode;   // preset
        int idRadio, searchRadio;   // checked when the dialog opens
        int idStored, searchStored; // handed back by OK untouched
    };
    // Id rule 1 shows as "smallest" and anything else as "largest"; search mode 0 shows as "on
    // Enter" and anything else as "real time". So the unknown presets 3 with 5 and 0 with -1 open
    // as largest and real time, and OK hands back 2 and 1.
    const Case cases[] = {
        {1, 1, IDC_ID_ASSIGN_SMALLEST, IDC_SEARCH_REALTIME, 1, 1},
        {2, 0, IDC_ID_ASSIGN_LARGEST, IDC_SEARCH_ON_ENTER, 2, 0},
        {3, 5, IDC_ID_ASSIGN_LARGEST, IDC_SEARCH_REALTIME, 2, 1},
        {0, -1, IDC_ID_ASSIGN_LARGEST, IDC_SEARCH_REALTIME, 2, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.idAssign);
        CDlgConfiguration dlg;
        ASSERT_TRUE(dlg.IsLoaded());
        dlg.nIdAssign = c.idAssign;
        dlg.nSearchMode = c.searchMode;
        // InitDialog puts the preset fields into the controls, so it has to follow the assignments
        // above.
        dlg.InitDialog();
        EXPECT_TRUE(dlg.IsCtrlChecked(c.idRadio));
        EXPECT_TRUE(dlg.IsCtrlChecked(c.searchRadio));
        ASSERT_EQ(ClickButton(dlg, IDC_OK), wxID_OK);
        EXPECT_EQ(dlg.nIdAssign, c.idStored);
        EXPECT_EQ(dlg.nSearchMode, c.searchStored);
    }

    // Checking a radio button changes what OK reads back: largest and on-Enter give 2 and 0.
    CDlgConfiguration dlg;
    dlg.InitDialog();
    dlg.SetCtrlChecked(IDC_ID_ASSIGN_LARGEST, true);
    dlg.SetCtrlChecked(IDC_SEARCH_ON_ENTER, true);
    ASSERT_EQ(ClickButton(dlg, IDC_OK), wxID_OK);
    EXPECT_EQ(dlg.nIdAssign, 2);
    EXPECT_EQ(dlg.nSearchMode, 0);
}

TEST_F(SettingsDialogsTest, EnvironmentalSettingsCommandStoresOnOkOnly)
{
    // The stored id rule is 3, which the dialog does not know, the search mode is 0 and the flags
    // hold 0x1.
    ASSERT_TRUE(m_settings.SaveConfig({0, 0, 3, 0x1}));
    bool bOk = false;

    // Cancel after changing both choices writes nothing.
    wxTEST_DIALOG(bOk = RunEnvironmentalSettings(nullptr, m_settings),
                  ExpectDialog<CDlgConfiguration>(
                      [](CDlgConfiguration* pDlg)
                      {
                          pDlg->InitDialog();
                          pDlg->SetCtrlChecked(IDC_ID_ASSIGN_SMALLEST, true);
                          pDlg->SetCtrlChecked(IDC_SEARCH_REALTIME, true);
                          return ClickButton(*pDlg, IDC_CANCEL);
                      }));
    EXPECT_FALSE(bOk);
    // Cancel leaves the stored id rule at 3 although the dialog showed "smallest".
    EXPECT_EQ(Stored().nIdAssign, 3);
    // Cancel does not write the ConTypeSave entry either.
    EXPECT_FALSE(m_config->HasEntry("ConTypeSave"));

    // An unknown rule shows as "largest" and is saved as 2; device use and
    // the caution flag stay.
    wxTEST_DIALOG(bOk = RunEnvironmentalSettings(nullptr, m_settings),
                  ExpectDialog<CDlgConfiguration>(
                      [](CDlgConfiguration* pDlg)
                      {
                          pDlg->InitDialog();
                          // The stored 3 shows as "largest", and search mode 0 as "on Enter".
                          EXPECT_TRUE(pDlg->IsCtrlChecked(IDC_ID_ASSIGN_LARGEST));
                          EXPECT_TRUE(pDlg->IsCtrlChecked(IDC_SEARCH_ON_ENTER));
                          pDlg->SetCtrlChecked(IDC_SEARCH_REALTIME, true);
                          return ClickButton(*pDlg, IDC_OK);
                      }));
    EXPECT_TRUE(bOk);
    const _CONFIGDATA stored = Stored();
    EXPECT_EQ(stored.nDeviceUse, 0);
    EXPECT_EQ(stored.nSearchMode, 1);
    EXPECT_EQ(stored.nIdAssign, 2);
    // The flags read before come back unchanged after OK.
    EXPECT_EQ(stored.nFlags, 0x1);
    // OK writes ConTypeSave as 1; 99 is only what ReadLong answers when the entry is missing.
    EXPECT_EQ(m_config->ReadLong("ConTypeSave", 99), 1);
}

// --- Connection caution ----------------------------------------------------

TEST_F(SettingsDialogsTest, CautionStoresTheTickOnlyThroughOk)
{
    // The two ways out other than OK: Esc through the char hook, and closing the window.
    const std::function<void(CDlgConnectCaution&)> leaves[] = {
        [](CDlgConnectCaution& dlg) { PressEscape(dlg); },
        [](CDlgConnectCaution& dlg) { dlg.Close(); },
    };
    for (const auto& leave : leaves)
    {
        CDlgConnectCaution dlg;
        ASSERT_TRUE(dlg.IsLoaded());
        dlg.InitDialog();
        EXPECT_FALSE(dlg.IsCtrlChecked(IDC_DONT_SHOW_AGAIN));
        dlg.SetCtrlChecked(IDC_DONT_SHOW_AGAIN, true);
        // Zeroes the return code, so the check below can only see the cancel code that leaving the
        // dialog set.
        dlg.SetReturnCode(0);
        leave(dlg);
        EXPECT_EQ(dlg.GetReturnCode(), wxID_CANCEL);
        // Leaving without OK does not copy the ticked box into m_bDontShowAgain.
        EXPECT_FALSE(dlg.m_bDontShowAgain);
    }

    CDlgConnectCaution dlg;
    dlg.InitDialog();
    dlg.SetCtrlChecked(IDC_DONT_SHOW_AGAIN, true);
    // OK copies the tick into m_bDontShowAgain and ends the dialog with wxID_OK.
    EXPECT_EQ(ClickButton(dlg, IDC_OK), wxID_OK);
    EXPECT_TRUE(dlg.m_bDontShowAgain);
}

// What the document hears back from the caution it shows: only OK with the
// box ticked switches it off.
TEST_F(SettingsDialogsTest, CautionAnswersYesOnlyForOkWithTheBoxTicked)
{
    struct Case
    {
        bool bTick;
        bool bOk; // else Esc
        bool answer;
    };
    for (const Case& c :
         {Case{true, false, false}, Case{false, true, false}, Case{true, true, true}})
    {
        SCOPED_TRACE(testing::Message() << c.bTick << c.bOk);
        // Starts from the opposite of the expected answer, so a call that never assigns it fails
        // the check.
        bool answer = !c.answer;
        wxTEST_DIALOG(answer = AskConnectCaution(nullptr),
                      ExpectDialog<CDlgConnectCaution>(
                          [&](CDlgConnectCaution* pDlg)
                          {
                              pDlg->InitDialog();
                              pDlg->SetCtrlChecked(IDC_DONT_SHOW_AGAIN, c.bTick);
                              if (c.bOk)
                                  return ClickButton(*pDlg, IDC_OK);
                              PressEscape(*pDlg);
                              return pDlg->GetReturnCode();
                          }));
        EXPECT_EQ(answer, c.answer);
    }
    // Whatever the answer, the caution itself writes nothing to the profile.
    EXPECT_FALSE(Written());
}

TEST_F(SettingsDialogsTest, CautionHelpOpensTheCautionPage)
{
    TestFolder system;
    // Points the machine-wide settings at a file in the test folder that does not exist yet, so at
    // first there is no machine-wide help path.
    ScopedEnv env("VELLORAN_SYSTEM_CONFIG", (system / "velloran.conf").c_str());
    const std::string book = std::string(VLR_SOURCE_DIR) + "/res/help/velloran.hhp";
    MsgRecorder boxes;
    CDlgConnectCaution dlg;
    dlg.InitDialog();

    // No machine-wide help path: the program's own book, at the caution's page.
    wxTEST_DIALOG(ClickButton(dlg, IDC_SHOW_HELP_TOPIC), ExpectHelpPage("connection_caution.html"));
    EXPECT_TRUE(boxes.Shown().empty());
    // Help leaves the caution open: its return code is still 0.
    EXPECT_EQ(dlg.GetReturnCode(), 0);

    // Nor a book of the program's own: the message, and the dialog stays open.
    VlrSetHelpFilePath(wxString::FromUTF8(system / "missing.hhp"));
    // The help path now names a missing project, so no help window opens; ClickButton answers 0
    // because the dialog stays open.
    EXPECT_EQ(ClickButton(dlg, IDC_SHOW_HELP_TOPIC), 0);
    EXPECT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_HELP_NOT_SHOWN});
    EXPECT_EQ(boxes.Shown()[0].style, wxOK);

    // The machine-wide path names a book without the topic's page: the
    // message, no empty help window.
    boxes.Clear();
    // A project with only a title, so it holds no page for the caution's topic.
    system.Write("empty.hhp", "[OPTIONS]\nTitle=Empty\n");
    system.Write("velloran.conf", "ConnectionHelpFile=" + (system / "empty.hhp") + "\n");
    EXPECT_EQ(ClickButton(dlg, IDC_SHOW_HELP_TOPIC), 0);
    EXPECT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_HELP_NOT_SHOWN});

    boxes.Clear();
    // The machine-wide value now names the program's own book, which has the page.
    system.Write("velloran.conf", "ConnectionHelpFile=" + book + "\n");
    wxTEST_DIALOG(ClickButton(dlg, IDC_SHOW_HELP_TOPIC), ExpectHelpPage("connection_caution.html"));
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(dlg.GetReturnCode(), 0);
}

// --- Connection type -------------------------------------------------------

namespace
{
// Stands in for the IP address dialog and notes how it was asked.
class ChooserRecorder
{
public:
    explicit ChooserRecorder(std::optional<wxString> answer) : m_answer(std::move(answer))
    {
        m_previous = CDlgConnectionType::SetIpAddressChooser(
            [this](wxWindow* pParent, CUserInfo* pSettings, wxString& strAddress)
            {
                ++m_calls;
                m_pParent = pParent;
                m_pSettings = pSettings;
                m_preset = strAddress;
                if (!m_answer)
                    return false;
                strAddress = *m_answer;
                return true;
            });
    }
    ~ChooserRecorder() { CDlgConnectionType::SetIpAddressChooser(std::move(m_previous)); }

    int m_calls = 0;
    wxWindow* m_pParent = nullptr;
    CUserInfo* m_pSettings = nullptr;
    wxString m_preset;

private:
    std::optional<wxString> m_answer; // nullopt: Cancel
    IpAddressChooser m_previous;
};
} // namespace

TEST_F(SettingsDialogsTest, ConnectionTypeShowsThePresetValues)
{
    struct Case
    {
        int type;
        int checked;
    };
    // Each connection type checks only its own radio button, and the save box follows bSave on its
    // own.
    for (const Case& c : {Case{CONNECT_USB, IDC_CONNECT_USB}, Case{CONNECT_NET, IDC_CONNECT_NET},
                          Case{CONNECT_OFFLINE, IDC_CONNECT_OFFLINE}})
    {
        for (bool bSave : {false, true})
        {
            CDlgConnectionType dlg;
            ASSERT_TRUE(dlg.IsLoaded());
            dlg.nType = c.type;
            dlg.bSave = bSave;
            dlg.InitDialog();
            for (int id : {IDC_CONNECT_USB, IDC_CONNECT_NET, IDC_CONNECT_OFFLINE})
                EXPECT_EQ(dlg.IsCtrlChecked(id), id == c.checked) << c.type << " " << id;
            EXPECT_EQ(dlg.IsCtrlChecked(IDC_CONNECT_SAVE), bSave);
        }
    }
}

TEST_F(SettingsDialogsTest, UsbOrOfflineCloseAtOnceKeepingTheAddress)
{
    ChooserRecorder chooser(wxString("192.0.2.99"));
    for (int radio : {IDC_CONNECT_USB, IDC_CONNECT_OFFLINE})
    {
        CDlgConnectionType dlg(nullptr, &m_settings);
        dlg.nType = CONNECT_NET;
        dlg.SetIPAddress("192.0.2.1");
        dlg.InitDialog();
        dlg.SetCtrlChecked(radio, true);
        dlg.SetCtrlChecked(IDC_CONNECT_SAVE, true);
        EXPECT_EQ(ClickButton(dlg, IDC_OK), wxID_OK);
        EXPECT_EQ(dlg.nType, radio == IDC_CONNECT_USB ? CONNECT_USB : CONNECT_OFFLINE);
        EXPECT_TRUE(dlg.bSave);
        EXPECT_EQ(dlg.GetIPAddress(), "192.0.2.1");
    }
    // Choosing USB or offline never asks for an address.
    EXPECT_EQ(chooser.m_calls, 0);
}

TEST_F(SettingsDialogsTest, NetworkAsksForTheAddressAndCancelKeepsTheDialogOpen)
{
    {
        ChooserRecorder chooser(std::nullopt);
        CDlgConnectionType dlg(nullptr, &m_settings);
        dlg.SetIPAddress("192.0.2.1");
        dlg.InitDialog();
        dlg.SetCtrlChecked(IDC_CONNECT_NET, true);
        // Cancel in the address dialog keeps the connection dialog open: ClickButton answers 0,
        // network stays checked and the address is unchanged.
        EXPECT_EQ(ClickButton(dlg, IDC_OK), 0);
        EXPECT_EQ(chooser.m_calls, 1);
        EXPECT_EQ(chooser.m_preset, "192.0.2.1");
        EXPECT_EQ(chooser.m_pSettings, &m_settings);
        // The address dialog is asked with the connection dialog as its parent.
        EXPECT_EQ(chooser.m_pParent, &dlg);
        EXPECT_TRUE(dlg.IsCtrlChecked(IDC_CONNECT_NET));
        EXPECT_EQ(dlg.GetIPAddress(), "192.0.2.1");
    }
    {
        ChooserRecorder chooser(wxString("fe80::10"));
        CDlgConnectionType dlg(nullptr, &m_settings);
        dlg.SetIPAddress("192.0.2.1");
        dlg.InitDialog();
        dlg.SetCtrlChecked(IDC_CONNECT_NET, true);
        EXPECT_EQ(ClickButton(dlg, IDC_OK), wxID_OK);
        EXPECT_EQ(chooser.m_calls, 1);
        EXPECT_EQ(dlg.nType, CONNECT_NET);
        // The chooser's answer becomes the dialog's address.
        EXPECT_EQ(dlg.GetIPAddress(), "fe80::10");
    }
    {
        // No IP address dialog in the program: the preset address is kept.
        CDlgConnectionType dlg;
        dlg.SetIPAddress("192.0.2.1");
        dlg.InitDialog();
        dlg.SetCtrlChecked(IDC_CONNECT_NET, true);
        EXPECT_EQ(ClickButton(dlg, IDC_OK), wxID_OK);
        EXPECT_EQ(dlg.nType, CONNECT_NET);
        EXPECT_EQ(dlg.GetIPAddress(), "192.0.2.1");
    }
}

TEST_F(SettingsDialogsTest, ConnectionTypeCancelAndHelp)
{
    ChooserRecorder chooser(wxString("192.0.2.99"));
    CDlgConnectionType dlg;
    dlg.nType = CONNECT_OFFLINE;
    dlg.InitDialog();
    // Help opens the connection type page and leaves the dialog open.
    wxTEST_DIALOG(ClickButton(dlg, IDC_HELP), ExpectHelpPage("connection_type.html"));
    EXPECT_EQ(dlg.GetReturnCode(), 0);
    dlg.SetCtrlChecked(IDC_CONNECT_NET, true);
    ClickButton(dlg, IDC_CANCEL); // the base cancel: nothing is read back
    // Cancel does not read the checked network button back, so the type stays offline.
    EXPECT_EQ(dlg.nType, CONNECT_OFFLINE);
    EXPECT_EQ(chooser.m_calls, 0);
}
