// A settings file that can no longer be written while the program runs: the
// settings hold until the program ends, and that is said once, naming the
// file, whether the write came from a dialog's OK or from the close.
#include "ProgramRun.h"

#include "GuiTestUtil.h"
#include "app/core/UserInfo.h"
#include "res/StringIds.h"
#include "res/gui/DlgIds.h"

#include <wx/dialog.h>
#include <wx/radiobut.h>

#include <filesystem>
#include <fstream>

class SettingsFileRun : public ProgramRun
{
protected:
    // The settings file the program started with; its folder is then taken
    // away and a file put where it was, so that no write can succeed.
    wxString BreakSettingsFolder()
    {
        const std::string top = m_dir / "config/Tavorin";
        const std::string file = top + "/Plentora 7310_7312/Velloran.conf";
        EXPECT_TRUE(std::filesystem::exists(file));
        std::filesystem::rename(top, top + ".kept");
        std::ofstream(top) << "in the way";
        return wxString::FromUTF8(file);
    }
};

TEST_F(SettingsFileRun, EnvironmentalSettingsOkSaysItOnceAndTheChoiceHoldsForTheRun)
{
    if (RanInOwnProcess())
        return;
    ASSERT_TRUE(Start());
    const wxString file = BreakSettingsFolder();

    for (int round = 0; round < 2; ++round)
    {
        m_script.WaitForDialog("environmental settings",
                               [](wxDialog& d) { return d.FindWindow(IDC_SEARCH_ON_ENTER); });
        m_script.Click(IDC_SEARCH_ON_ENTER);
        m_script.Then("\"Press Enter to Start\" chosen",
                      [this]
                      {
                          auto* pRadio = wxDynamicCast(
                              m_script.Dialog()->FindWindow(IDC_SEARCH_ON_ENTER), wxRadioButton);
                          return pRadio && pRadio->GetValue();
                      });
        m_script.Click(wxID_OK);
        m_script.WaitClosed();
        MenuPath('f', "v");
        ASSERT_TRUE(Until([&] { return m_script.Done() && !m_boxes->Shown().empty(); }))
            << m_script.Failure();
    }
    ASSERT_EQ(m_boxes->Ids(), std::vector<unsigned>{IDS_SETTINGS_SAVE_FAILED});
    EXPECT_TRUE(m_boxes->Shown()[0].text.Contains(file)) << m_boxes->Shown()[0].text;
    _CONFIGDATA config;
    ASSERT_TRUE(CUserInfo().LoadConfig(&config));
    EXPECT_EQ(config.nSearchMode, 0);

    // The window's layout and columns, written at the end, fail the same way.
    ASSERT_TRUE(CloseWindow());
    Exit();
    EXPECT_EQ(m_boxes->Ids().size(), 1u);
}

TEST_F(SettingsFileRun, TheCloseSaysItWhenNothingFailedBefore)
{
    if (RanInOwnProcess())
        return;
    ASSERT_TRUE(Start());
    const wxString file = BreakSettingsFolder();
    ASSERT_TRUE(CloseWindow());
    Exit();
    ASSERT_EQ(m_boxes->Ids(), std::vector<unsigned>{IDS_SETTINGS_SAVE_FAILED});
    EXPECT_TRUE(m_boxes->Shown()[0].text.Contains(file)) << m_boxes->Shown()[0].text;
}
