// The document as the framework creates it when the program starts, against
// the simulated device, with the device store, settings and data folders in
// the test's own temporary folder.
#include "DlnkSample.h"
#include "DlnkStore.h"
#include "DlnkText.h"
#include "GuiTestUtil.h"
#include "MsgRecorder.h"
#include "TestFolder.h"
#include "app/core/ProfileConfig.h"
#include "app/shell/VelloranDoc.h"
#include "app/shell/VelloranView.h"
#include "res/StringIds.h"

#include <gtest/gtest.h>

#include <wx/docview.h>
#include <wx/toplevel.h>

#include <vector>

namespace
{
using Ids = std::vector<unsigned>;

// Builds the document through wxDocManager as the framework does, with every store and setting
// kept in the test's temporary folder.
class DocStartup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings file lives in the temporary folder and is deleted again in TearDown.
        wxConfigBase::Set(new CProfileConfig(wxString::FromUTF8(m_dir / "config/Velloran.conf")));
        m_manager = new wxDocManager;
        // The template ties CVelloranDoc to CVelloranView, so CreateDocument builds both and
        // registers them with m_manager.
        new wxDocTemplate(m_manager, "Velloran", "*", wxString(), wxString(), "Velloran Document",
                          "Velloran View", wxCLASSINFO(CVelloranDoc), wxCLASSINFO(CVelloranView));
    }

    // Frames are destroyed first, and PumpEvents lets their pending destruction finish before the
    // manager and the config are deleted.
    void TearDown() override
    {
        for (wxTopLevelWindow* frame : m_frames)
            frame->Destroy();
        PumpEvents();
        // The document stores its column layout as it goes.
        delete m_manager;
        delete wxConfigBase::Set(nullptr);
    }

    // Writes the sample book and the given device flags to the store path that
    // VELLORAN_DEVICE_STORE also names, so the document reads this device.
    void CreateDevice(uint32_t flags)
    {
        dlnk::DeviceStore store;
        store.book = dlnk::SampleBook();
        store.state.dwFlags = flags;
        ASSERT_TRUE(dlnk::SaveStore(m_dir / "device/device.store", store));
    }

    // Collects every top-level window after creation so TearDown can destroy it; a start that
    // fails leaves this list empty.
    wxDocument* Create()
    {
        // wxDOC_NEW makes a new document with no file name.
        wxDocument* doc = m_manager->CreateDocument(wxString(), wxDOC_NEW);
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* frame = wxDynamicCast(window, wxTopLevelWindow))
                m_frames.push_back(frame);
        return doc;
    }

    TestFolder m_dir;
    // These variables point each location into m_dir. They are set up after m_dir, which is
    // declared first, so its path is ready for their initializers.
    ScopedEnv m_store{"VELLORAN_DEVICE_STORE", (m_dir / "device/device.store").c_str()};
    ScopedEnv m_home{"HOME", m_dir.Path().c_str()};
    ScopedEnv m_configHome{"XDG_CONFIG_HOME", (m_dir / "config").c_str()};
    ScopedEnv m_dataHome{"XDG_DATA_HOME", (m_dir / "data").c_str()};
    ScopedEnv m_system{"VELLORAN_SYSTEM_CONFIG", (m_dir / "system.conf").c_str()};
    wxDocManager* m_manager = nullptr;
    std::vector<wxTopLevelWindow*> m_frames;
};
} // namespace

TEST_F(DocStartup, DeviceBookIsTheFirstSnapshot)
{
    CreateDevice(0);
    MsgRecorder boxes;

    // A successful read of the device reports IDS_RETRIEVAL_SUCCESSFUL and leaves the document
    // online.
    auto* doc = wxDynamicCast(Create(), CVelloranDoc);

    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(boxes.Ids(), (Ids{IDS_RETRIEVAL_SUCCESSFUL}));
    EXPECT_TRUE(doc->IsOnline());
    // The device book is the first and only snapshot.
    ASSERT_EQ(doc->GetHistory().GetSnapshotCount(), 1);
    const CAdrData* pData = doc->GetCurrentBook();
    const dlnk::Book sample = dlnk::SampleBook();
    ASSERT_EQ(pData->m_mapAioFax.size(), sample.fax.size());
    // Every sample fax record must be found by its ID with the same name, decoded from the
    // device's text field to UTF-8.
    for (const DLNK_FAX& r : sample.fax)
    {
        const CAdrMemberAioFax* pEntry = pData->m_mapAioFax.Lookup(r.wId);
        ASSERT_NE(pEntry, nullptr) << r.wId;
        EXPECT_EQ(pEntry->GetName().utf8_string(), dlnk::ToUtf8(DLNK_FIELD_TEXT(r.szName)));
    }
    EXPECT_EQ(pData->m_mapAioEmail.size(), sample.email.size());
    EXPECT_EQ(pData->m_mapAioFaxGroup.size(), sample.faxGroups.size());
    EXPECT_EQ(pData->m_mapAioServer.size(), sample.servers.size());
    // Its window exists, for the program to show.
    ASSERT_NE(doc->GetFirstView(), nullptr);
    EXPECT_NE(doc->GetFirstView()->GetFrame(), nullptr);
}

TEST_F(DocStartup, DeviceNotReadyEndsTheStartBeforeAnyWindow)
{
    // The not-ready flag makes the device refuse the connection.
    CreateDevice(dlnk::DEVICE_NOT_READY);
    MsgRecorder boxes;

    // Creation fails and returns no document.
    EXPECT_EQ(Create(), nullptr);

    EXPECT_EQ(boxes.Ids(), (Ids{IDS_CANNOT_CONNECT}));
    // The manager keeps no document and no frame is created.
    EXPECT_TRUE(m_manager->GetDocumentsVector().empty());
    EXPECT_TRUE(m_frames.empty());
}
