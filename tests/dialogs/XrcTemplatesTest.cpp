// Every dialog template loads and holds the controls the code looks for, of
// the right kind, with their texts and input limits.
#include "DialogTestSupport.h"
#include "GuiTestUtil.h"
#include "res/gui/VlrDialog.h"
#include "res/gui/DlgCtrlEdit.h"
#include "res/gui/VlrDigitEdit.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <vector>

namespace
{
// Control categories the test tells apart. HasKind maps each one to a wx class, a flag, or the
// program's own edit classes.
enum class Kind
{
    Label,
    Edit,
    Digits,      // edit that takes digits only
    FieldEdit,   // an entry dialog's edit that tells the dialog of every change
    FieldDigits, // the same, taking digits only
    Password,    // edit that hides its text
    Check,
    Radio,
    RadioFirst, // starts a group of radio buttons
    Button,
    Report, // list in report view
    List,   // list in list mode
    Box,
    Icon,
    Spin,
    Choice, // drop-down list
};

struct Ctrl
{
    // The control's id in the template, which CVlrDialog::GetCtrl resolves to the window.
    int id;
    Kind kind;
    const char* text = nullptr; // checked when given
    // A limit of N is checked by entering N characters, which must be kept whole, and then N+1,
    // which must not be.
    int limit = 0;              // most characters an edit takes; 0: not checked
};

struct Template
{
    // Passed to the CVlrDialog constructor and to VlrFindDialogTemplate to get the name used in
    // failure traces.
    int nTemplate;
    // Only the controls listed here are checked for kind, text and limit. Controls in the template
    // that are not listed are ignored by that test.
    std::vector<Ctrl> ctrls;
};

// These ids are the template's. GetCtrl maps them to the dialog's windows, whose wx ids may
// differ, as OkAndCancelUseTheStockIds shows.
const Ctrl kOk{1, Kind::Button, "OK"};
const Ctrl kCancel{2, Kind::Button, "Cancel"};
const Ctrl kHelp{1080, Kind::Button, "&Help"};

// The first test requires one entry per template in kVlrDialogTemplates. A new template therefore
// needs an entry here, or the count check fails.
const std::vector<Template> kTemplates = {
    {IDD_AIO_FAX_MEMBER,
     {{1033, Kind::Label, "&Name:"},
      {1034, Kind::FieldEdit, nullptr, 32},
      {1035, Kind::Label, "&Phone Number :"},
      {1036, Kind::Edit, nullptr, 50},
      {1037, Kind::Label, "This Entry is a member &of :"},
      {1038, Kind::Report},
      {1039, Kind::Button, "Group &Membership..."},
      kOk,
      kCancel,
      kHelp,
      {1030, Kind::Label, "&Speed Dial Number:"},
      {1031, Kind::FieldDigits, nullptr, 3},
      {1032, Kind::Check, "Spe&cify an Address Number"}}},
    {IDD_AIO_FAX_GROUP,
     {{1051, Kind::Label, "G&roup Name :"},
      {1052, Kind::FieldEdit, nullptr, 32},
      {1053, Kind::Label, "M&embers in Group :"},
      {1054, Kind::Report},
      {1039, Kind::Button, "Group &Membership..."},
      kOk,
      kCancel,
      kHelp,
      {1030, Kind::Label, "&Group ID:"},
      {1031, Kind::FieldDigits, nullptr, 1},
      {1032, Kind::Check, "Specify an Address &Number"}}},
    {IDD_AIO_EMAIL_MEMBER,
     {{1033, Kind::Label, "&Name:"},
      {1034, Kind::FieldEdit, nullptr, 32},
      {1056, Kind::Label, "&E-mail Address:"},
      {1057, Kind::Edit, nullptr, 64},
      kOk,
      kCancel,
      kHelp,
      {1030, Kind::Label, "A&ddress ID:"},
      {1031, Kind::FieldDigits, nullptr, 3},
      {1032, Kind::Check, "Spe&cify an Address Number"}}},
    {IDD_AIO_EMAIL_GROUP,
     {{1031, Kind::FieldDigits, nullptr, 2},
      {1032, Kind::Check},
      {1052, Kind::FieldEdit, nullptr, 32},
      {1054, Kind::Report},
      {1039, Kind::Button},
      kOk,
      kCancel,
      kHelp}},
    {IDD_EDIT_MEMBER,
     {{1044, Kind::Label},
      {1045, Kind::Report},
      {1046, Kind::Button, "&Add >>"},
      {1022, Kind::Button, "<< &Delete"},
      {1053, Kind::Label},
      {1038, Kind::Report},
      kOk,
      kCancel,
      kHelp}},
    {IDD_GROUP_CONFIRM,
     {{1041, Kind::Icon},
      {1042, Kind::Label},
      {1032, Kind::Label},
      {1033, Kind::Report},
      kOk,
      kCancel,
      kHelp}},
    {IDD_AIO_SERVER_MEMBER,
     {{1030, Kind::Label, "&Address ID:"},
      {1031, Kind::FieldDigits, nullptr, 2},
      {1032, Kind::Check, "Spe&cify an Address Number"},
      {1033, Kind::Label, "&Name:"},
      {1034, Kind::FieldEdit, nullptr, 32},
      {1063, Kind::Label, "Server Name / &IP Address:"},
      {1070, Kind::Edit, nullptr, 64},
      {1064, Kind::Label, "Sha&re Name:"},
      {1071, Kind::Edit, nullptr, 32},
      {1065, Kind::Label, "&Path:"},
      {1072, Kind::Edit, nullptr, 96},
      {1066, Kind::Label, "&Login Name:"},
      {1073, Kind::Edit, nullptr, 96},
      {1067, Kind::Label, "Login Passwor&d:"},
      {1075, Kind::Password, nullptr, 32},
      {1068, Kind::Label, "Con&firm Login Password:"},
      {1074, Kind::Password, nullptr, 32},
      {1069, Kind::Label, "Por&t Number:"},
      {1076, Kind::Digits, nullptr, 5},
      {1077, Kind::Check, "&Use Default Port Number"},
      kOk,
      kCancel,
      kHelp}},
    {IDD_PCFAX_MEMBER,
     {{1034, Kind::FieldEdit, nullptr, 32},
      {1036, Kind::Edit, nullptr, 50},
      {1008, Kind::Edit, nullptr, 64},
      {1011, Kind::Edit, nullptr, 254},
      {1038, Kind::Report},
      {1039, Kind::Button},
      kOk,
      kCancel,
      kHelp}},
    {IDD_PCFAX_GROUP,
     {{1052, Kind::FieldEdit, nullptr, 32},
      {1054, Kind::Report},
      {1039, Kind::Button},
      kOk,
      kCancel,
      kHelp}},
    {IDD_EXPORT_FROM,
     {{1098, Kind::Label},
      {1100, Kind::RadioFirst},
      {1101, Kind::Radio},
      {1102, Kind::Radio},
      {1103, Kind::Edit},
      {1104, Kind::Button},
      kOk,
      kCancel,
      kHelp}},
    {IDD_CONFIGURATION,
     {{1045, Kind::Box, "New Speed Dial Assignment"},
      {1006, Kind::RadioFirst, "Start from the next available &smallest Speed Dial ID"},
      {1007, Kind::Radio, "Start from the next available &largest Speed Dial ID"},
      {1046, Kind::Box, "Search Setup"},
      {1026, Kind::RadioFirst, "Real-&time"},
      {1027, Kind::Radio, "Press &Enter to Start"},
      kOk,
      kCancel,
      kHelp}},
    {IDD_CONNECT_CAUTION,
     {{1030, Kind::Icon},
      {1047, Kind::Label,
       "Unable to retrieve address data from the machine.\nThe cable may be disconnected, or the "
       "power may be off."},
      {1031, Kind::Check, "&Do not show this message again."},
      kOk,
      {1107, Kind::Button}}},
    {IDD_CONNECTION_TYPE,
     {{1109, Kind::Label,
       "Select the connection method to your device.\nSelect Offline when you only want to edit "
       "the Fax Address "
       "Book without connecting to the device."},
      {1110, Kind::RadioFirst, "Connect via &USB Cable"},
      {1111, Kind::Radio, "Connect via &Network"},
      {1112, Kind::Radio, "&Offline (Only PC Fax Address Book can be edited)"},
      {1113, Kind::Check, "&Save this device and do not show this dialog box again."},
      kHelp,
      kOk,
      kCancel}},
    {IDD_DISPLAY_ITEM_CONFIG,
     {{1017, Kind::Label, "&Select items"},
      {1019, Kind::List},
      {1021, Kind::Button, "&Add >>"},
      {1018, Kind::Label, "&Items to Display"},
      {1020, Kind::List},
      {1022, Kind::Button, "<< &Delete"},
      kOk,
      kCancel,
      {1025, Kind::Button, "&Reset"},
      kHelp,
      {1024, Kind::Button, "&Up"},
      {1023, Kind::Button, "Do&wn"}}},
    {IDD_IPADDR,
     {{508, Kind::Label,
       "To select a printer, enter its IP Address or search one from the network."},
      {509, Kind::Label, "IP &Address :"},
      {507, Kind::Edit, nullptr, 256},
      {510, Kind::Check, "&Search all printers from the network"},
      {511, Kind::Report},
      {512, Kind::Button, "Sea&rch again"},
      {513, Kind::Button, "Search &Criteria..."},
      kOk,
      kCancel,
      {1125, Kind::Button, "&Help"}}},
    {IDD_PREFERENCE,
     {{515, Kind::Label, "Subnet &Address :"},
      {514, Kind::Edit},
      {516, Kind::Label, "Search &Time :"},
      {517, Kind::Digits, nullptr, 2},
      {518, Kind::Spin},
      {519, Kind::Label, "&Community Name :"},
      {520, Kind::Edit, nullptr, 255},
      kOk,
      kCancel,
      {521, Kind::Button, "&Help"}}},
    {IDD_SEARCH,
     {{1008, Kind::Label, "&Index:"},
      {1009, Kind::Edit, nullptr, 254},
      {1010, Kind::Label, "&Search Options:"},
      {1011, Kind::Choice},
      {1012, Kind::Box, "Search from"},
      {1013, Kind::RadioFirst, "&Up"},
      {1014, Kind::Radio, "&Down"},
      {1015, Kind::Button, "&Clear"},
      {1016, Kind::Button, "&Next"},
      {2, Kind::Button, "Close"},
      kHelp}},
};

// The kind the control has, as far as the test can tell it apart.
bool HasKind(wxWindow* pWnd, Kind kind)
{
    // The casts are done once and come out null when the window is not of that class, so the cases
    // below only test the pointer.
    auto* pEdit = dynamic_cast<wxTextCtrl*>(pWnd);
    auto* pList = dynamic_cast<wxListCtrl*>(pWnd);
    auto* pRadio = dynamic_cast<wxRadioButton*>(pWnd);
    switch (kind)
    {
    case Kind::Label:
        return dynamic_cast<wxStaticText*>(pWnd) != nullptr;
    case Kind::Edit:
        // A plain edit must not be a digit edit, a field edit or a password field. A template that
        // turns an Edit into one of those fails here.
        return pEdit && !dynamic_cast<CVlrDigitEdit*>(pWnd) && !dynamic_cast<CDlgCtrlEdit*>(pWnd) &&
               !pEdit->HasFlag(wxTE_PASSWORD);
    case Kind::Digits:
        // Field digit edits are excluded here because FieldDigits accepts them. Each digit edit
        // therefore matches only one of the two kinds.
        return dynamic_cast<CVlrDigitEdit*>(pWnd) && !dynamic_cast<CDlgCtrlDigitEdit*>(pWnd);
    case Kind::FieldEdit:
        return dynamic_cast<CDlgCtrlEdit*>(pWnd) != nullptr;
    case Kind::FieldDigits:
        return dynamic_cast<CDlgCtrlDigitEdit*>(pWnd) != nullptr;
    case Kind::Password:
        return pEdit && pEdit->HasFlag(wxTE_PASSWORD);
    case Kind::Check:
        return dynamic_cast<wxCheckBox*>(pWnd) != nullptr;
    case Kind::Radio:
        // wxRB_GROUP marks the radio button that starts a group. A follower that carries it would
        // start a new group, so Radio requires it to be absent.
        return pRadio && !pRadio->HasFlag(wxRB_GROUP);
    case Kind::RadioFirst:
        return pRadio && pRadio->HasFlag(wxRB_GROUP);
    case Kind::Button:
        return dynamic_cast<wxButton*>(pWnd) != nullptr;
    case Kind::Report:
        // Report and List check different properties: the report view is read back through
        // InReportView, while list mode is read from the wxLC_LIST style flag.
        return pList && pList->InReportView();
    case Kind::List:
        return pList && pList->HasFlag(wxLC_LIST);
    case Kind::Box:
        return dynamic_cast<wxStaticBox*>(pWnd) != nullptr;
    case Kind::Icon:
        return dynamic_cast<wxStaticBitmap*>(pWnd) != nullptr;
    case Kind::Spin:
        return dynamic_cast<wxSpinButton*>(pWnd) != nullptr;
    case Kind::Choice:
        return dynamic_cast<wxChoice*>(pWnd) != nullptr;
    }
    // Reached only for a value outside the enum, which matches no control.
    return false;
}
} // namespace

class XrcTemplates : public ::testing::Test
{
protected:
    // Each test calls UseSourceResources before it builds any CVlrDialog.
    void SetUp() override { UseSourceResources(); }
};

TEST_F(XrcTemplates, EveryTemplateHasItsControls)
{
    // Only the counts are compared, so a new template that has no entry here fails. The test does
    // not check that the ids match.
    ASSERT_EQ(kTemplates.size(), std::size(kVlrDialogTemplates));
    for (const Template& t : kTemplates)
    {
        CVlrDialog dlg(nullptr, t.nTemplate);
        // ASSERT ends the whole test at the first template that fails to load, and prints its
        // number because the name is not yet known.
        ASSERT_TRUE(dlg.IsLoaded()) << t.nTemplate;
        // Every failure below is tagged with the template's name from the template table.
        SCOPED_TRACE(VlrFindDialogTemplate(t.nTemplate)->pszName);
        for (const Ctrl& c : t.ctrls)
        {
            wxWindow* pWnd = dlg.GetCtrl(c.id);
            ASSERT_NE(pWnd, nullptr) << c.id;
            // On a mismatch, the actual wx class name is printed to show what the template made
            // instead.
            EXPECT_TRUE(HasKind(pWnd, c.kind))
                << c.id << " is a " << pWnd->GetClassInfo()->GetClassName();
            if (c.text)
            {
                // The label is compared as written, including & mnemonics and \n breaks, after
                // conversion from UTF-8.
                EXPECT_EQ(pWnd->GetLabel(), wxString::FromUTF8(c.text)) << c.id;
            }
            if (c.limit > 0)
            {
                auto* pEdit = dynamic_cast<wxTextCtrl*>(pWnd);
                ASSERT_NE(pEdit, nullptr);
                // '7' is used so that digit-only edits accept the text. For limit 3, "777" must
                // stay 3 long and "7777" must not stay 4; any shorter result passes.
                pEdit->SetValue(wxString('7', c.limit));
                EXPECT_EQ(pEdit->GetValue().length(), size_t(c.limit)) << c.id;
                pEdit->SetValue(wxString('7', c.limit + 1));
                EXPECT_NE(pEdit->GetValue().length(), size_t(c.limit + 1))
                    << c.id << " takes too much";
            }
        }
    }
}

// The templates give their size as the client area; nothing may lie outside
// it, or the bottom buttons would be cut off.
TEST_F(XrcTemplates, ControlsLieInsideTheClientArea)
{
    // Walks the template table itself rather than kTemplates, so every control of every template
    // is checked, listed or not.
    for (const VlrDialogTemplate& t : kVlrDialogTemplates)
    {
        CVlrDialog dlg(nullptr, t.nTemplate);
        ASSERT_TRUE(dlg.IsLoaded());
        // A child's rect is relative to the client area, so the client rect starts at 0,0. A
        // control that ends exactly at the edge still counts as inside.
        const wxRect client(wxPoint(0, 0), dlg.GetClientSize());
        for (wxWindow* pChild : dlg.GetChildren())
        {
            const wxRect r = pChild->GetRect();
            EXPECT_TRUE(client.Contains(r))
                << t.pszName << ": control " << pChild->GetId() << " at " << r.x << "," << r.y
                << " size " << r.width << "x" << r.height << " outside " << client.width << "x"
                << client.height;
        }
    }
}

TEST_F(XrcTemplates, OkAndCancelUseTheStockIds)
{
    // GetCtrl takes template ids. OK and Cancel come back with the stock wx ids and Help keeps its
    // own id, while 4711, which is not in this template, gives nullptr.
    CVlrDialog dlg(nullptr, IDD_EXPORT_FROM);
    EXPECT_EQ(dlg.GetCtrl(IDC_OK)->GetId(), wxID_OK);
    EXPECT_EQ(dlg.GetCtrl(IDC_CANCEL)->GetId(), wxID_CANCEL);
    EXPECT_EQ(dlg.GetCtrl(IDC_HELP)->GetId(), IDC_HELP);
    EXPECT_EQ(dlg.GetCtrl(4711), nullptr);
}

TEST_F(XrcTemplates, UnknownTemplateNeverShows)
{
    // For 9999, which is no template, nothing loads, no control can be found, and ShowModal
    // returns wxID_CANCEL without showing anything.
    CVlrDialog dlg(nullptr, 9999);
    EXPECT_FALSE(dlg.IsLoaded());
    EXPECT_EQ(dlg.GetCtrl(IDC_OK), nullptr);
    EXPECT_EQ(dlg.ShowModal(), wxID_CANCEL);
}

TEST_F(XrcTemplates, HelpButtonOpensTheDialogsPage)
{
    CVlrDialog dlg(nullptr, IDD_CONFIGURATION);
    // The two dialogs use different help button ids, IDC_HELP and IDC_IP_HELP, and each must open
    // its own page.
    wxTEST_DIALOG(ClickButton(dlg, IDC_HELP), ExpectHelpPage("environmental_settings.html"));
    CVlrDialog ip(nullptr, IDD_IPADDR);
    wxTEST_DIALOG(ClickButton(ip, IDC_IP_HELP), ExpectHelpPage("ip_address.html"));
}
