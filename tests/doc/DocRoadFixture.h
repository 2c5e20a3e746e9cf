// The new, edit and delete roads on a state of their own: settings and the local
// data file in a temporary folder, a fake device-link library and share
// service, recording views and scripted dialogs, and a book to start from.
#pragma once

#include "data/AdrHistoryRecord.h"
#include "AdrTestUtil.h"
#include "app/shares/DlnkCodecApi.h"
#include "DlnkFake.h"
#include "app/doc/DocEntryRoads.h"
#include "DocRoadFakes.h"
#include "FakeShareService.h"
#include "MsgRecorder.h"
#include "app/core/ProfileConfig.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class DocRoadFixture : public ::testing::Test
{
protected:
    // Also starts a test case afresh, after TearDown.
    void SetUp() override
    {
        m_shares = CFakeShareService();
        m_views = CFakeViews();
        m_dialogs = CScriptedDialogs();
        wxConfigBase::Set(new CProfileConfig(wxString::FromUTF8(m_dir / "profile/Velloran.conf")));
        m_state = std::make_unique<CDocState>(
            m_fake.Api(), 1033,
            CLocalDataFile(DlnkLibraryCodec(), wxString::FromUTF8(m_dir / "data"), "key"), m_shares,
            CDocServices());
        m_state->m_pEntryDialogs = &m_dialogs;
        m_state->m_pViews = &m_views;
        m_state->m_bOnline = 1;
        m_roads = std::make_unique<CDocEntryRoads>(*m_state);
    }
    void TearDown() override
    {
        m_roads.reset();
        m_state.reset();
        delete wxConfigBase::Set(nullptr);
    }

    // The first snapshot: what `fill` puts into an empty book.
    void Start(const std::function<void(CAdrData&)>& fill)
    {
        CAdrData book;
        fill(book);
        CAdrHistoryRecord record(State().m_history);
        ASSERT_EQ(State().m_history.LinkSharesToServers(&book), 1);
        ASSERT_EQ(State().m_history.RecordBulk(ADRSEC_ALL, ADR_BULK_PLAIN, &book), 1);
        ASSERT_EQ(record.End(), 1);
    }

    void SetIdAssign(int nIdAssign)
    {
        _CONFIGDATA config;
        config.nIdAssign = nIdAssign;
        ASSERT_TRUE(State().m_userInfo.SaveConfig(config));
    }

    CDocEntryRoads& Roads() { return *m_roads; }
    CDocState& State() { return *m_state; }
    const CAdrData& Now() { return *State().m_history.GetCurrentData(); }
    int Steps() { return State().m_history.GetSnapshotCount(); }

    TestFolder m_dir;
    CDlnkFake m_fake;
    CFakeShareService m_shares;
    CFakeViews m_views;
    CScriptedDialogs m_dialogs;
    std::unique_ptr<CDocState> m_state;
    std::unique_ptr<CDocEntryRoads> m_roads;
};
