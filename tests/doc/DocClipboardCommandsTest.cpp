// The Copy and Paste commands as the framework sends them to the document:
// their update handlers and their command handlers ask the same predicates.
#include "res/CmdIds.h"
#include "DlnkSample.h"
#include "DlnkStore.h"
#include "MsgRecorder.h"
#include "SelectionDocViews.h"
#include "app/core/ProfileConfig.h"
#include "TestFolder.h"
#include "app/shell/VelloranDoc.h"

#include <gtest/gtest.h>

namespace
{
bool IsEnabled(CVelloranDoc& doc, int id)
{
    wxUpdateUIEvent event(id);
    EXPECT_TRUE(doc.ProcessEvent(event));
    return event.GetEnabled();
}

void Send(CVelloranDoc& doc, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    doc.ProcessEvent(event);
}
} // namespace

TEST(DocClipboardCommands, FollowTheSelectionAndTheClipboard)
{
    TestFolder dir;
    ScopedEnv store{"VELLORAN_DEVICE_STORE", (dir / "device/device.store").c_str()};
    ScopedEnv home{"HOME", dir.Path().c_str()};
    ScopedEnv configHome{"XDG_CONFIG_HOME", (dir / "config").c_str()};
    ScopedEnv dataHome{"XDG_DATA_HOME", (dir / "data").c_str()};
    ScopedEnv system{"VELLORAN_SYSTEM_CONFIG", (dir / "system.conf").c_str()};
    dlnk::DeviceStore device;
    device.book = dlnk::SampleBook();
    ASSERT_TRUE(dlnk::SaveStore(dir / "device/device.store", device));
    wxConfigBase::Set(new CProfileConfig(wxString::FromUTF8(dir / "config/Velloran.conf")));
    MsgRecorder boxes;
    {
        CVelloranDoc doc;
        ASSERT_EQ(doc.GetHistory().GetSnapshotCount(), 1);
        const size_t faxCount = doc.GetCurrentBook()->m_mapAioFax.size();
        const WORD faxId = doc.GetCurrentBook()->m_mapAioFax.begin()->first;

        // Without the main window's views neither is offered, nor done.
        EXPECT_FALSE(IsEnabled(doc, ID_EDIT_COPY_CMD));
        EXPECT_FALSE(IsEnabled(doc, ID_EDIT_PASTE_CMD));
        Send(doc, ID_EDIT_COPY_CMD);
        EXPECT_TRUE(doc.GetClipboard().m_source.m_mapAioFax.empty());

        SelectionDocViews views;
        views.m_wNode = NODE_FAX;
        doc.SetViews(&views);
        EXPECT_FALSE(IsEnabled(doc, ID_EDIT_COPY_CMD)); // no row selected
        views.m_keys = {MakeAdrEntryKey(ADRK_AIOFAX, faxId)};
        EXPECT_TRUE(IsEnabled(doc, ID_EDIT_COPY_CMD));
        EXPECT_FALSE(IsEnabled(doc, ID_EDIT_PASTE_CMD));

        Send(doc, ID_EDIT_COPY_CMD);
        EXPECT_TRUE(IsEnabled(doc, ID_EDIT_PASTE_CMD));

        // With the detail pane active (neither the list nor the tree) Paste
        // is neither offered nor done, its key included; from the tree it is.
        views.m_bListActive = false;
        EXPECT_FALSE(IsEnabled(doc, ID_EDIT_PASTE_CMD));
        Send(doc, ID_EDIT_PASTE_CMD);
        EXPECT_EQ(doc.GetHistory().GetSnapshotCount(), 1);
        views.m_bTreeActive = true;
        EXPECT_TRUE(IsEnabled(doc, ID_EDIT_PASTE_CMD));

        Send(doc, ID_EDIT_PASTE_CMD);
        EXPECT_EQ(doc.GetHistory().GetSnapshotCount(), 2);
        EXPECT_EQ(doc.GetCurrentBook()->m_mapAioFax.size(), faxCount + 1);
        EXPECT_TRUE(doc.IsDeviceDataModified());
        doc.SetViews(nullptr);
    }
    delete wxConfigBase::Set(nullptr);
}
