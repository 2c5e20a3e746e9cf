// The New, Edit and Delete commands as the framework sends them to the
// document: a command its rule disables is not carried out, whoever sends it.
#include "DocRoadFakes.h"
#include "MsgRecorder.h"
#include "TestFolder.h"
#include "app/core/ProfileConfig.h"
#include "app/shell/VelloranDoc.h"
#include "res/CmdIds.h"
#include "res/StringIds.h"
#include "tests/support/DocTestState.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class DocEditCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Device use off: the document starts without the device, offline.
        wxConfigBase::Set(new CProfileConfig(wxString::FromUTF8(m_dir / "config/Velloran.conf")));
        m_doc = std::make_unique<CVelloranDoc>();
        m_doc->SetEntryDialogs(&m_dialogs);
    }
    void TearDown() override
    {
        m_doc.reset();
        delete wxConfigBase::Set(nullptr);
    }

    bool IsEnabled(int id)
    {
        wxUpdateUIEvent event(id);
        m_doc->ProcessEvent(event);
        return event.GetEnabled();
    }
    void Send(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        m_doc->ProcessEvent(event);
    }

    TestFolder m_dir;
    CFakeViews m_views;
    CScriptedDialogs m_dialogs;
    std::unique_ptr<CVelloranDoc> m_doc;
};
} // namespace

TEST_F(DocEditCommands, DisabledCommandsDoNothing)
{
    MsgRecorder boxes;
    ASSERT_FALSE(m_doc->IsOnline());
    for (int id : {ID_TOOL_NEW_FAX_MEMBER, ID_TOOL_NEW_FAX_GROUP, ID_TOOL_NEW_EMAIL,
                   ID_TOOL_NEW_SERVER, ID_TOOL_NEW_BUTTON, ID_TOOL_EDIT, ID_EDIT_DELETE, ID_EDIT_CUT_CMD})
    {
        EXPECT_FALSE(IsEnabled(id)) << id;
        Send(id);
    }
    EXPECT_EQ(m_dialogs.nShown, 0);
    EXPECT_TRUE(boxes.Shown().empty());

    // Two rows selected: Delete asks, Edit stays disabled.
    m_views.selectedKeys = {MakeAdrEntryKey(ADRK_PCFAX, 1), MakeAdrEntryKey(ADRK_PCFAX, 2)};
    m_doc->SetViews(&m_views);
    EXPECT_FALSE(IsEnabled(ID_TOOL_EDIT));
    Send(ID_TOOL_EDIT);
    EXPECT_EQ(m_dialogs.nShown, 0);
    boxes.Answer(wxID_CANCEL);
    Send(ID_EDIT_DELETE);
    EXPECT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_CONFIRM_DELETE});
    m_doc->SetViews(nullptr);
}

TEST_F(DocEditCommands, NewCommandsFollowTheDevice)
{
    EXPECT_TRUE(IsEnabled(ID_TOOL_NEW_PCFAX_GROUP));
    Send(ID_TOOL_NEW_PCFAX_GROUP);
    EXPECT_EQ(m_dialogs.nShown, 1);

    TestState(*m_doc).m_bOnline = 1;
    EXPECT_TRUE(IsEnabled(ID_TOOL_NEW_SERVER));
    Send(ID_TOOL_NEW_SERVER);
    EXPECT_EQ(m_dialogs.nShown, 2);
}
