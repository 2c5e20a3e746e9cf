// The edit classes that the dialog templates name are there once the
// program has set up its resources, and only through that: this file never
// names the classes, so that nothing links them in but what the program
// itself calls.
#include "res/gui/VlrResources.h"

#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <set>

namespace
{
std::multiset<wxString> ChildClasses(const wxWindow& window)
{
    std::multiset<wxString> names;
    for (const wxWindow* pChild : window.GetChildren())
        names.insert(pChild->GetClassInfo()->GetClassName());
    return names;
}
} // namespace

TEST(ResourceRegistration, TemplatesCreateTheirEditClassesAfterTheResourcesAreSetUp)
{
    ASSERT_TRUE(VlrInitResources());
    for (const char* name : {"CVlrDigitEdit", "CDlgCtrlDigitEdit", "CDlgCtrlEdit"})
    {
        const wxClassInfo* pInfo = wxClassInfo::FindClass(name);
        ASSERT_NE(pInfo, nullptr) << name << " is not registered";
        EXPECT_TRUE(pInfo->IsKindOf(wxCLASSINFO(wxTextCtrl))) << name;
    }

    // The templates make them, as the dialogs will.
    const struct
    {
        const char* dialog;
        const char* edit;
    } uses[] = {{"CPreferenceDlg", "CVlrDigitEdit"},
                {"CDlgAioFaxMember", "CDlgCtrlDigitEdit"},
                {"CDlgAioFaxMember", "CDlgCtrlEdit"}};
    for (const auto& use : uses)
    {
        wxDialog dlg;
        ASSERT_TRUE(wxXmlResource::Get()->LoadDialog(&dlg, nullptr, use.dialog)) << use.dialog;
        EXPECT_EQ(ChildClasses(dlg).count(use.edit), 1u) << use.dialog << " " << use.edit;
        dlg.Destroy();
    }
}
