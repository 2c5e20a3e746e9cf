// A main window over a document core of its own: the real device-link
// library (never called: no device exchange runs), settings and data files
// in a temporary folder, a fake share service, and a book recorded as the
// current snapshot. Commands and updates that the document would handle go
// to a recording handler.
#pragma once

#include "data/AdrHistoryRecord.h"
#include "tests/support/DocTestState.h"
#include "res/CmdIds.h"
#include "app/shares/DlnkCodecApi.h"
#include "app/doc/DocCore.h"
#include "FakeShareService.h"
#include "GuiTestUtil.h"
#include "InputSync.h"
#include "views/MainFrame.h"
#include "MsgRecorder.h"
#include "app/core/ProfileConfig.h"
#include "TestFolder.h"
#include "views/VlrListView.h"
#include "views/VlrSplitterWnd.h"
#include "views/VlrTreeView.h"

#include <gtest/gtest.h>

#include <wx/uiaction.h>

#include <memory>
#include <set>
#include <vector>

// Stands where the document's handlers will be: enables the commands a
// test names and records every command that reaches it.
class CommandRecorder : public wxEvtHandler
{
public:
    std::set<int> m_enabled;
    std::vector<int> m_commands;

    CommandRecorder()
    {
        Bind(wxEVT_MENU,
             [this](wxCommandEvent& e)
             {
                 if (m_enabled.count(e.GetId()))
                     m_commands.push_back(e.GetId());
                 else
                     e.Skip();
             });
        Bind(wxEVT_UPDATE_UI,
             [this](wxUpdateUIEvent& e)
             {
                 if (m_enabled.count(e.GetId()))
                     e.Enable(true);
                 else
                     e.Skip();
             });
    }
};

class FrameFixture : public ::testing::Test
{
protected:
    // The command IDs are the program's fixed resource numbers, above the
    // range wx's menus check for (a limit of 16-bit Windows menus; GTK
    // menus take any int). Every other assertion fails the test.
    static void OnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg)
    {
        if (msg == "invalid itemid value")
            return;
        ADD_FAILURE() << file << ":" << line << " " << func << ": " << cond << " " << msg;
    }

    void SetUp() override
    {
        m_previousAssert = wxSetAssertHandler(&FrameFixture::OnAssert);
        wxConfigBase::Set(new CProfileConfig(wxString::FromUTF8(m_dir / "config/Velloran.conf")));
    }

    void TearDown() override
    {
        DestroyFrame();
        m_doc.reset();
        delete wxConfigBase::Set(nullptr);
        wxSetAssertHandler(m_previousAssert);
    }

    CDocCore& Doc()
    {
        if (!m_doc)
        {
            m_doc = std::make_unique<CDocCore>(
                DlnkLibraryApi(), 1033,
                CLocalDataFile(DlnkLibraryCodec(), wxString::FromUTF8(m_dir / "data"), "key"),
                m_shares, CDocServices());
            TestState(*m_doc).m_bOnline = 1;
            TestState(*m_doc).m_bDeviceDataLoaded = 1;
        }
        return *m_doc;
    }

    void SetBook(const CAdrData& book)
    {
        CAdrHistoryRecord record(TestState(Doc()).m_history);
        TestState(Doc()).m_history.RecordBulk(ADRSEC_ALL, ADR_BULK_PLAIN, &book);
        record.End();
    }

    CMainFrame& Frame()
    {
        if (!m_frame)
        {
            m_frame = new CMainFrame(&m_recorder, &Doc());
            m_frame->Show();
            m_frame->Raise();
            SyncSimulatedInput();
            FocusTopLevelAt(m_frame->GetScreenRect().GetPosition() + wxPoint(20, 5));
        }
        return *m_frame;
    }

    void DestroyFrame()
    {
        if (m_frame)
        {
            m_frame->Destroy();
            m_frame = nullptr;
            PumpEvents();
        }
    }

    CVlrListView& List() { return *Frame().m_pListView; }
    CVlrTreeView& Tree() { return *Frame().m_pTreeView; }

    std::vector<wxString> Column(WORD key)
    {
        std::vector<wxString> texts;
        const int col = List().FindColumnIndex(key);
        for (int row = 0; row < List().GetItemCount(); ++row)
            texts.push_back(List().GetItemText(row, col));
        return texts;
    }

    std::vector<AdrEntryKey> RowKeys()
    {
        std::vector<AdrEntryKey> keys;
        for (int row = 0; row < List().GetItemCount(); ++row)
            keys.push_back(List().GetRowKey(row));
        return keys;
    }

    void ClickAt(wxWindow& window, const wxPoint& client, bool bDouble = false)
    {
        ClickAtScreen(window.ClientToScreen(client), bDouble);
    }

    void ClickNode(const wxTreeItemId& item, bool bDouble = false)
    {
        wxRect rect;
        ASSERT_TRUE(Tree().GetBoundingRect(item, rect, true));
        ClickAt(Tree(), rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2), bDouble);
    }

    wxAssertHandler_t m_previousAssert = nullptr;
    TestFolder m_dir;
    ScopedEnv m_home{"HOME", m_dir.Path().c_str()};
    ScopedEnv m_configHome{"XDG_CONFIG_HOME", (m_dir / "config").c_str()};
    CFakeShareService m_shares;
    CommandRecorder m_recorder;
    std::unique_ptr<CDocCore> m_doc;
    CMainFrame* m_frame = nullptr;
    MsgRecorder m_boxes;
};
