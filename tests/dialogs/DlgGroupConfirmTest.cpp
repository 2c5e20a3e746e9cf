/*
 * Tests the group confirmation dialog, which gets a group name, an id/name member array, a number
 * and an icon id. It shows the name and the member count in static texts and the members in a
 * sortable list whose header shows a sort mark. With 1 and IDI_FAX the list has ID and Name
 * columns sorted by id; with 0 and IDI_PCFAX it has only a Name column sorted by name.
 */
#include "DialogTestSupport.h"
#include "dialogs/DlgGroupConfirm.h"
#include "dialogs/DlgListCtrl.h"
#include "PickerTestSupport.h"
#include "res/gui/VlrBitmaps.h"

#include <gtest/gtest.h>

#include <wx/imaglist.h>
#include <wx/stattext.h>

namespace
{
class DlgGroupConfirmTest : public ::testing::Test
{
protected:
    void SetUp() override { UseSourceResources(); }
};

wxListCtrl& List(CDlgGroupConfirm& dlg)
{
    return *dlg.GetCtrlAs<wxListCtrl>(IDC_CONFIRM_LIST);
}

// The text mask is set so that GetColumn fills in the header text.
wxString ColumnTitle(wxListCtrl& list, int column)
{
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT);
    list.GetColumn(column, item);
    return item.GetText();
}
} // namespace

// Ids are shown zero-padded to three digits and sorted ascending, with the ascending mark on the
// ID header. A second click on the same header reverses the order. Clicking the other header
// clears the first header's image (-1) and sorts that column ascending.
TEST_F(DlgGroupConfirmTest, ShowsTheGroupSortedByIdAndHeaderClicksToggle)
{
    const CIdMemberArray members = {{40, "Bert"}, {3, "Dora"}, {12, "Anna"}};
    CDlgGroupConfirm dlg("Sales & Service", members, 1, IDI_FAX);
    ASSERT_TRUE(dlg.IsLoaded());
    dlg.InitDialog();

    // The name is shown as it is: "&" marks no mnemonic.
    EXPECT_EQ(dlg.GetCtrlAs<wxStaticText>(IDC_CONFIRM_TEXT)->GetLabelText(),
              "Confirm members of Sales & Service and press OK to save.");
    EXPECT_EQ(dlg.GetCtrlAs<wxStaticText>(IDC_CONFIRM_COUNT)->GetLabelText(),
              "There are 3 entries.");

    ASSERT_EQ(List(dlg).GetColumnCount(), 2);
    EXPECT_EQ(ColumnTitle(List(dlg), 0), "ID");
    EXPECT_EQ(List(dlg).GetColumnWidth(0), 100);
    EXPECT_EQ(ColumnTitle(List(dlg), 1), "Name");
    EXPECT_EQ(List(dlg).GetColumnWidth(1), 400);
    ASSERT_NE(List(dlg).GetImageList(wxIMAGE_LIST_SMALL), nullptr);
    EXPECT_EQ(List(dlg).GetImageList(wxIMAGE_LIST_SMALL)->GetImageCount(), 3); // marks + row icon

    EXPECT_EQ(Texts(List(dlg)), (std::vector<wxString>{"003", "012", "040"}));
    EXPECT_EQ(Texts(List(dlg), 1), (std::vector<wxString>{"Dora", "Anna", "Bert"}));
    EXPECT_EQ(HeaderImage(List(dlg), 0), LIST_IMAGE_SORT_ASCENDING);

    dlg.ClickColumn(0);
    EXPECT_EQ(ItemData(List(dlg)), (std::vector<long>{40, 12, 3}));
    EXPECT_EQ(HeaderImage(List(dlg), 0), LIST_IMAGE_SORT_DESCENDING);
    dlg.ClickColumn(0);
    EXPECT_EQ(ItemData(List(dlg)), (std::vector<long>{3, 12, 40}));

    dlg.ClickColumn(1);
    EXPECT_EQ(Texts(List(dlg), 1), (std::vector<wxString>{"Anna", "Bert", "Dora"}));
    EXPECT_EQ(HeaderImage(List(dlg), 0), -1);
    EXPECT_EQ(HeaderImage(List(dlg), 1), LIST_IMAGE_SORT_ASCENDING);
    dlg.ClickColumn(1);
    EXPECT_EQ(Texts(List(dlg), 1), (std::vector<wxString>{"Dora", "Bert", "Anna"}));

    EXPECT_EQ(ClickButton(dlg, IDC_OK), wxID_OK);
}

// With the PC-fax arguments, Adam (id 2) comes before Zoe (id 400) by name, and the single column
// is 400 wide.
TEST_F(DlgGroupConfirmTest, PcFaxGroupsShowNamesOnlyInNameOrder)
{
    const CIdMemberArray members = {{400, "Zoe"}, {2, "Adam"}};
    CDlgGroupConfirm dlg("Office", members, 0, IDI_PCFAX);
    dlg.InitDialog();
    ASSERT_EQ(List(dlg).GetColumnCount(), 1);
    EXPECT_EQ(ColumnTitle(List(dlg), 0), "Name");
    EXPECT_EQ(List(dlg).GetColumnWidth(0), 400);
    EXPECT_EQ(Texts(List(dlg)), (std::vector<wxString>{"Adam", "Zoe"}));
    EXPECT_EQ(ItemData(List(dlg)), (std::vector<long>{2, 400}));

    // One member: the count has no singular form.
    const CIdMemberArray one = {{5, "Solo"}};
    // An icon id of 0 gives no row icon, which leaves only the two sort marks in the image list.
    CDlgGroupConfirm single("Solo group", one, 0, 0);
    single.InitDialog();
    EXPECT_EQ(single.GetCtrlAs<wxStaticText>(IDC_CONFIRM_COUNT)->GetLabelText(),
              "There are 1 entries.");
    EXPECT_EQ(List(single).GetImageList(wxIMAGE_LIST_SMALL)->GetImageCount(), 2); // no row icon
}
