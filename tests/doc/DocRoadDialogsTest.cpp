// Each new and edit road of the document once through its real dialog, with
// the main window's views absent: what the user types and picks arrives in
// the history as one step.
#include "DialogTestSupport.h"
#include "dialogs/DlgAioEmailEditGroup.h"
#include "dialogs/DlgAioEmailMember.h"
#include "dialogs/DlgAioFaxEditGroup.h"
#include "dialogs/DlgAioFaxMember.h"
#include "dialogs/DlgAioPcEditMember.h"
#include "dialogs/DlgAioServerMember.h"
#include "dialogs/DlgGroupConfirm.h"
#include "res/gui/DlgIds.h"
#include "dialogs/DlgPcFaxGroup.h"
#include "dialogs/DlgPcFaxMember.h"
#include "DocRoadFixture.h"
#include "app/shell/EntryDialogsByDialog.h"
#include "PickerTestSupport.h"

#include <ctime>

namespace
{
// Adds the rows `rows` of the picker's left list to its right one, then OK.
int PickRows(CDlgAioPcEditMember* pPicker, std::vector<int> rows)
{
    // InitDialog comes first so the left list is filled before rows are selected.
    // MoveSelection(PICK_LEFT) moves the selected left rows to the right list, and the OK click's
    // result is returned as the picker's answer.
    pPicker->InitDialog();
    SelectRows(*pPicker->GetList(PICK_LEFT), std::move(rows));
    pPicker->MoveSelection(PICK_LEFT);
    return ClickButton(*pPicker, IDC_OK);
}

// Opens the picker from `dlg` and adds the picker's first row.
void PickFirst(CVlrDialog& dlg)
{
    // wxTEST_DIALOG runs the click, and the expectation answers the modal picker that the click
    // opens.
    wxTEST_DIALOG(
        ClickButton(dlg, IDC_GROUP_MEMBERSHIP),
        ExpectDialog<CDlgAioPcEditMember>([](CDlgAioPcEditMember* p) { return PickRows(p, {0}); }));
}

// OK on a group dialog, accepting the member confirmation it shows.
int OkConfirmed(CVlrDialog& dlg)
{
    // The result is assigned inside the macro, so it is taken out through a local variable; the
    // confirmation dialog that OK opens is answered with wxID_OK.
    int result = 0;
    wxTEST_DIALOG(result = ClickButton(dlg, IDC_OK),
                  ExpectDialog<CDlgGroupConfirm>([](CDlgGroupConfirm*) { return wxID_OK; }));
    return result;
}

// Builds an expectation that fills each (control ID, text) pair after InitDialog and then clicks
// OK. `fields` is copied into the lambda because the expectation runs later, when the dialog
// opens.
template <class T> ExpectDialog<T> Typing(std::vector<std::pair<int, wxString>> fields)
{
    return ExpectDialog<T>(
        [fields](T* dlg)
        {
            dlg->InitDialog();
            for (const auto& [id, text] : fields)
                TypeText(*dlg, id, text);
            return ClickButton(*dlg, IDC_OK);
        });
}

class DocRoadDialogs : public DocRoadFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp builds the state first; these lines then swap in the real dialogs and
        // remove the views, so every road has to work with m_pViews null.
        DocRoadFixture::SetUp();
        UseSourceResources();
        State().m_pEntryDialogs = &m_real;
        State().m_pViews = nullptr;
        SetIdAssign(1);
        // Fax 1 is in fax group 2, e-mail 3 is in e-mail group 4, and PC-fax 5 is in no group; the
        // IDs differ across kinds.
        Start(
            [](CAdrData& b)
            {
                auto fax = MakeFax(1, "Ann", "111");
                auto group = MakeGroup<CAdrGroupAioFax>(2, {1}, "Team");
                auto mail = MakeEmail(3, "Cleo", "c@x.org");
                auto mailGroup = MakeGroup<CAdrGroupAioEmail>(4, {3}, "Friends");
                auto pc = MakePcFax(5, "Dora", "555");
                b.SetAioFaxMember(&fax);
                b.SetAioFaxGroup(&group);
                b.SetAioEmailMember(&mail);
                b.SetAioEmailGroup(&mailGroup);
                b.SetPcFaxMember(&pc);
            });
    }

    // Raises the caller's counter, so each call demands exactly one new snapshot since the
    // previous check.
    void ExpectOneMoreStep(int& steps, bool bDeviceModified)
    {
        EXPECT_EQ(Steps(), ++steps);
        EXPECT_EQ(State().m_bDeviceDataModified, bDeviceModified);
    }

    // Real dialogs for entries, which m_pEntryDialogs points to instead of the scripted ones.
    CEntryDialogsByDialog m_real;
    MsgRecorder m_boxes;
};
} // namespace

TEST_F(DocRoadDialogs, PcFaxEntriesAreCreatedAndEdited)
{
    int steps = Steps();
    const std::int64_t tStart = std::time(nullptr);

    // A new PC-fax group named "Clients", with the picker's first row added; the test expects that
    // row to be PC-fax 5, the only PC-fax entry.
    wxTEST_DIALOG(Roads().OnToolNewPcFaxGroup(), ExpectDialog<CDlgPcFaxGroup>(
                                                     [](CDlgPcFaxGroup* dlg)
                                                     {
                                                         dlg->InitDialog();
                                                         TypeText(*dlg, IDC_GROUP_NAME_EDIT,
                                                                  "Clients");
                                                         PickFirst(*dlg);
                                                         return OkConfirmed(*dlg);
                                                     }));
    // PC-fax changes leave the device flag clear.
    ExpectOneMoreStep(steps, false);
    // No PC-fax group exists yet, so the new group takes ID 1.
    const CAdrGroupPcFax* pGroup = Now().m_mapPcFaxGroup.Lookup(1);
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(pGroup->GetName(), "Clients");
    EXPECT_TRUE(pGroup->IsMember(5));
    // Joining the group stamps the member with the current time.
    EXPECT_GE(Now().m_mapPcFax.Lookup(5)->m_tUpdatedOn, tStart);

    // The road gets a copy of the entry; the book is changed only through the recorded step.
    CAdrMemberPcFax entry(*Now().m_mapPcFax.Lookup(5));
    wxTEST_DIALOG(Roads().EditPcFaxMember(&entry),
                  Typing<CDlgPcFaxMember>({{IDC_NAME_EDIT, "Dorothy"}}));
    ExpectOneMoreStep(steps, false);
    EXPECT_EQ(Now().m_mapPcFax.Lookup(5)->GetName(), "Dorothy");
    // Renaming the member keeps its group membership.
    EXPECT_TRUE(Now().m_mapPcFaxGroup.Lookup(1)->IsMember(5));
}

TEST_F(DocRoadDialogs, DeviceMembersAreCreatedAndEdited)
{
    int steps = Steps();
    wxTEST_DIALOG(Roads().OnToolNewFaxMember(), ExpectDialog<CDlgAioFaxMember>(
                                                    [](CDlgAioFaxMember* dlg)
                                                    {
                                                        dlg->InitDialog();
                                                        TypeText(*dlg, IDC_NAME_EDIT, "Bob");
                                                        TypeText(*dlg, IDC_FAX_EDIT, "222");
                                                        // The picker's first row is fax group 2, the only
                                                        // fax group, which the new member joins.
                                                        PickFirst(*dlg);
                                                        return ClickButton(*dlg, IDC_OK);
                                                    }));
    // Device entries set the device-modified flag, unlike the PC-fax ones.
    ExpectOneMoreStep(steps, true);
    // Fax 1 exists, so the new speed dial gets 2.
    ASSERT_NE(Now().m_mapAioFax.Lookup(2), nullptr);
    EXPECT_EQ(Now().m_mapAioFax.Lookup(2)->GetFaxNumber(), "222");
    EXPECT_TRUE(Now().m_mapAioFaxGroup.Lookup(2)->IsMember(2));

    CAdrMemberAioEmail mail(*Now().m_mapAioEmail.Lookup(3));
    wxTEST_DIALOG(Roads().EditEmailMember(&mail),
                  Typing<CDlgAioEmailMember>({{IDC_EMAIL_EDIT, "cleo@x.org"}}));
    ExpectOneMoreStep(steps, true);
    EXPECT_EQ(Now().m_mapAioEmail.Lookup(3)->GetAddress(), "cleo@x.org");
    EXPECT_TRUE(Now().m_mapAioEmailGroup.Lookup(4)->IsMember(3));

    // A new server entry from the three typed fields; with no server yet it takes ID 1.
    wxTEST_DIALOG(
        Roads().OnToolNewServer(),
        Typing<CDlgAioServerMember>(
            {{IDC_NAME_EDIT, "Office"}, {IDC_SERVER_EDIT, "10.0.0.5"}, {IDC_SHARE_EDIT, "scans"}}));
    ExpectOneMoreStep(steps, true);
    ASSERT_NE(Now().m_mapAioServer.Lookup(1), nullptr);
    EXPECT_EQ(Now().m_mapAioServer.Lookup(1)->GetServerName(), "10.0.0.5");
    // None of the three roads showed a message box.
    EXPECT_TRUE(m_boxes.Ids().empty());
}

TEST_F(DocRoadDialogs, DeviceGroupsAreCreatedAndEdited)
{
    int steps = Steps();
    // Fax group 2 exists and 1 is free, so the new group takes ID 1; the picker's first row is fax
    // 1.
    wxTEST_DIALOG(Roads().OnToolNewFaxGroup(), ExpectDialog<CDlgAioFaxEditGroup>(
                                                   [](CDlgAioFaxEditGroup* dlg)
                                                   {
                                                       dlg->InitDialog();
                                                       TypeText(*dlg, IDC_GROUP_NAME_EDIT, "Night");
                                                       PickFirst(*dlg);
                                                       return OkConfirmed(*dlg);
                                                   }));
    ExpectOneMoreStep(steps, true);
    const CAdrGroupAioFax* pGroup = Now().m_mapAioFaxGroup.Lookup(1);
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(pGroup->GetName(), "Night");
    EXPECT_TRUE(pGroup->IsMember(1));
    EXPECT_TRUE(Now().m_mapAioFax.Lookup(1)->m_bChanged);

    // Only the name is edited, and OK still shows the member confirmation.
    CAdrGroupAioEmail mailGroup(*Now().m_mapAioEmailGroup.Lookup(4));
    wxTEST_DIALOG(Roads().EditEmailGroup(&mailGroup), ExpectDialog<CDlgAioEmailEditGroup>(
                                                          [](CDlgAioEmailEditGroup* dlg)
                                                          {
                                                              dlg->InitDialog();
                                                              TypeText(*dlg, IDC_GROUP_NAME_EDIT,
                                                                       "Old friends");
                                                              return OkConfirmed(*dlg);
                                                          }));
    ExpectOneMoreStep(steps, true);
    EXPECT_EQ(Now().m_mapAioEmailGroup.Lookup(4)->GetName(), "Old friends");
    // The membership is unchanged, so member 3 is not marked changed.
    EXPECT_FALSE(Now().m_mapAioEmail.Lookup(3)->m_bChanged);
}
