// The dialogs under real keys: their number fields take digits only, typed
// or pasted, and F1 opens the page of the dialog's Help button. The binary
// links the dialogs as the program does, so a number field class that the
// program leaves out shows here too.
#include "data/AdrData.h"
#include "data/AdrShareData.h"
#include "DialogTestSupport.h"
#include "dialogs/DlgAioEmailEditGroup.h"
#include "dialogs/DlgAioEmailMember.h"
#include "dialogs/DlgAioFaxEditGroup.h"
#include "dialogs/DlgAioFaxMember.h"
#include "dialogs/DlgAioPcEditMember.h"
#include "dialogs/DlgAioServerMember.h"
#include "dialogs/DlgConnectCaution.h"
#include "dialogs/DlgExportFrom.h"
#include "dialogs/DlgGroupConfirm.h"
#include "dialogs/DlgPcFaxGroup.h"
#include "MsgRecorder.h"
#include "RealInput.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>

#include <functional>
#include <memory>

namespace
{
// wx's testing hook reports a dialog that did not open with an assertion,
// whose message box nobody would answer: it fails the test instead.
class AssertsFailTheTest
{
public:
    AssertsFailTheTest()
        : m_previous(
              wxSetAssertHandler([](const wxString& file, int line, const wxString&,
                                    const wxString& cond, const wxString& msg)
                                 { ADD_FAILURE_AT(file.utf8_str(), line) << cond << ": " << msg; }))
    {
    }
    ~AssertsFailTheTest() { wxSetAssertHandler(m_previous); }
    AssertsFailTheTest(const AssertsFailTheTest&) = delete;
    AssertsFailTheTest& operator=(const AssertsFailTheTest&) = delete;

private:
    wxAssertHandler_t m_previous;
};

// Every dialog of the tests on one book with nothing in it, on fresh
// entries, as New opens them.
class DialogKeys : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseSourceResources();
        m_fax.SetId(7);
        m_faxGroup.SetId(2);
        m_email.SetId(3);
        m_emailGroup.SetId(4);
        m_server.SetId(1);
    }

    using Factory = std::function<std::unique_ptr<CVlrDialog>()>;

    Factory FaxMember()
    {
        return [this] { return std::make_unique<CDlgAioFaxMember>(&m_book, &m_fax); };
    }
    Factory FaxGroup()
    {
        return [this] { return std::make_unique<CDlgAioFaxEditGroup>(&m_book, &m_faxGroup); };
    }
    Factory EmailMember()
    {
        return [this] { return std::make_unique<CDlgAioEmailMember>(&m_book, &m_email); };
    }
    Factory EmailGroup()
    {
        return [this] { return std::make_unique<CDlgAioEmailEditGroup>(&m_book, &m_emailGroup); };
    }
    Factory Server()
    {
        return [this]
        { return std::make_unique<CDlgAioServerMember>(&m_book, &m_server, &m_share); };
    }

    // The dialog made by `make`, initialised and shown for input, with edit
    // `nCtrlId` enabled as the user's boxes would enable it.
    std::unique_ptr<CVlrDialog> Open(const Factory& make, int nCtrlId = 0)
    {
        std::unique_ptr<CVlrDialog> pDlg = make();
        pDlg->InitDialog();
        if (nCtrlId != 0)
            pDlg->EnableCtrl(nCtrlId);
        EXPECT_TRUE(ShowForInput(*pDlg));
        return pDlg;
    }

    CAdrData m_book;
    CAdrMemberAioFax m_fax;
    CAdrGroupAioFax m_faxGroup;
    CAdrMemberAioEmail m_email;
    CAdrGroupAioEmail m_emailGroup;
    CAdrMemberAioServer m_server;
    CAdrShareData m_share;
    CAdrGroupPcFax m_pcGroup;
    CIdMemberArray m_none;
    CIdMemberArray m_result;
    MsgRecorder m_msgs;
};
} // namespace

// Each typed text ends on a digit that only finds room in the field when no
// key before it was taken.
TEST_F(DialogKeys, NumberFieldsTakeOnlyTypedDigits)
{
    struct Case
    {
        const char* what;
        Factory make;
        int ctrl;
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {"fax speed dial", FaxMember(), IDC_ID_EDIT, "a1-2", "12"},
        {"fax group", FaxGroup(), IDC_ID_EDIT, "x 5", "5"},
        {"e-mail address", EmailMember(), IDC_ID_EDIT, "x7.9", "79"},
        {"e-mail group", EmailGroup(), IDC_ID_EDIT, "a0+1", "01"},
        {"server ID", Server(), IDC_ID_EDIT, "A=3", "3"},
        {"server port", Server(), IDC_PORT_EDIT, "p4#4,5", "445"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CVlrDialog> pDlg = Open(c.make, c.ctrl);
        auto* pEdit = pDlg->GetCtrlAs<wxTextCtrl>(c.ctrl);
        ASSERT_NE(pEdit, nullptr);
        EXPECT_TRUE(TypeInto(*pEdit, c.typed, c.expected)) << pEdit->GetValue();

        // Keys that edit rather than type keep working.
        wxUIActionSimulator sim;
        sim.Char(WXK_BACK);
        EXPECT_TRUE(
            PumpUntil([&] { return pEdit->GetValue() == wxString(c.expected).RemoveLast(); }))
            << pEdit->GetValue();
    }
}

// A paste that is not all digits is refused whole; the middle button's
// paste, which no paste event announces, keeps the digits only.
TEST_F(DialogKeys, NumberFieldsRefusePastedNonDigits)
{
    struct Case
    {
        const char* clip;
        bool bMiddle;
        const char* expected; // after the paste and a typed 9
    };
    const Case cases[] = {
        {"1a", false, "9"},       // a letter
        {" 12", false, "9"},      // a space
        {"\xd9\xa3", false, "9"}, // an Arabic-Indic digit
        {"12", false, "129"},     // digits go in
        {"1-2", true, "129"},     // the middle button
    };
    std::unique_ptr<CVlrDialog> pDlg = Open(FaxMember(), IDC_ID_EDIT);
    auto* pEdit = pDlg->GetCtrlAs<wxTextCtrl>(IDC_ID_EDIT);
    ASSERT_NE(pEdit, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.clip);
        EXPECT_EQ(PasteThenNine(*pEdit, wxString::FromUTF8(c.clip), c.bMiddle), c.expected);
    }
}

// F1 wherever the dialog puts the focus when it opens: an edit, a list or a
// button.
TEST_F(DialogKeys, F1OpensTheHelpButtonsPage)
{
    _EDITMEMBERPARAM picker;
    picker.pSelectable = &m_none;
    picker.pChosen = &m_none;
    struct Case
    {
        const char* page;
        Factory make;
    };
    const Case cases[] = {
        {"fax_speed_dial.html", FaxMember()},
        {"fax_group.html", FaxGroup()},
        {"email_address.html", EmailMember()},
        {"email_group.html", EmailGroup()},
        {"server_address.html", Server()},
        {"member_picker.html",
         [&] { return std::make_unique<CDlgAioPcEditMember>(picker, &m_result, &m_book); }},
        {"group_confirm.html",
         [&] { return std::make_unique<CDlgGroupConfirm>("Team", m_none, 1, 0); }},
        {"pcfax_group.html", [&] { return std::make_unique<CDlgPcFaxGroup>(&m_book, &m_pcGroup); }},
        {"export_csv.html", [] { return std::make_unique<CDlgExportFrom>(nullptr, true); }},
        {"connection_caution.html", [] { return std::make_unique<CDlgConnectCaution>(); }},
    };
    AssertsFailTheTest asserts;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.page);
        std::unique_ptr<CVlrDialog> pDlg = Open(c.make);
        bool bShown = false;
        wxTEST_DIALOG(
            {
                wxUIActionSimulator sim;
                sim.Char(WXK_F1);
                EXPECT_TRUE(PumpUntil([&] { return bShown; }));
            },
            ExpectHelpPage(c.page, &bShown));
        EXPECT_TRUE(pDlg->IsShown());
        EXPECT_TRUE(m_msgs.Ids().empty());
    }
}

// Offline, the export dialog's first two choices are disabled while it
// starts: the keys still reach the dialog at once, without a Tab first.
TEST_F(DialogKeys, OfflineExportTakesEscAtOnce)
{
    CDlgExportFrom dlg(nullptr, false);
    // As ShowModal does: shown first, then initialised.
    ASSERT_TRUE(ShowForInput(dlg));
    wxUIActionSimulator sim;
    sim.Char(WXK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !dlg.IsShown(); }));
}

// The caption names the entry by the number its field shows: the typed one,
// and the default one again once "Specify an Address Number" is cleared.
TEST_F(DialogKeys, CaptionFollowsTheNumberField)
{
    struct Case
    {
        Factory make;
        const char* typedCaption;
        const char* defaultCaption;
    };
    const Case cases[] = {
        {FaxMember(), "Speed Dial - 005: ", "Speed Dial - 007: "},
        {FaxGroup(), "Group Dial - 005: ", "Group Dial - 002: "},
        {EmailMember(), "E-mail Address - 005: ", "E-mail Address - 003: "},
        {Server(), "Server Address - 005: ", "Server Address - 001: "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.defaultCaption);
        std::unique_ptr<CVlrDialog> pDlg = Open(c.make);
        auto* pBox = pDlg->GetCtrlAs<wxCheckBox>(IDC_SPECIFY_ID);
        auto* pEdit = pDlg->GetCtrlAs<wxTextCtrl>(IDC_ID_EDIT);
        ASSERT_TRUE(pBox && pEdit);
        EXPECT_EQ(pDlg->GetTitle(), wxString(c.defaultCaption));
        const wxString defaultId = pEdit->GetValue();

        wxUIActionSimulator sim;
        const wxRect box = pBox->GetScreenRect();
        ASSERT_TRUE(MoveMouseTo(sim, box.GetPosition() + wxPoint(box.height / 2, box.height / 2)));
        sim.MouseClick();
        ASSERT_TRUE(PumpUntil([&] { return pEdit->IsEnabled(); }));
        ASSERT_TRUE(TypeInto(*pEdit, "5", "5")) << pEdit->GetValue();
        EXPECT_TRUE(PumpUntil([&] { return pDlg->GetTitle() == c.typedCaption; }))
            << pDlg->GetTitle();

        ASSERT_TRUE(MoveMouseTo(sim, box.GetPosition() + wxPoint(box.height / 2, box.height / 2)));
        sim.MouseClick();
        ASSERT_TRUE(PumpUntil([&] { return !pEdit->IsEnabled(); }));
        EXPECT_EQ(pEdit->GetValue(), defaultId);
        EXPECT_EQ(pDlg->GetTitle(), wxString(c.defaultCaption));
    }
}
