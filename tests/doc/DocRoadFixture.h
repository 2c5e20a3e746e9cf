// A document core for the new, edit and delete roads: settings and the local
// data file in a temporary folder, a fake device-link library and share
// service, recording views and scripted dialogs, and a book to start from.
#pragma once

#include "data/AdrHistoryRecord.h"
#include "AdrTestUtil.h"
#include "app/shares/DlnkCodecApi.h"
#include "DlnkFake.h"
#include "app/doc/DocCore.h"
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
        m_core = std::make_unique<CDocCore>(
            m_fake.Api(), 1033,
            CLocalDataFile(DlnkLibraryCodec(), wxString::FromUTF8(m_dir / "data"), "key"), m_shares,
            CDocServices());
        m_core->SetEntryDialogs(&m_dialogs);
        m_core->SetViews(&m_views);
        m_core->m_bOnline = 1;
    }
    void TearDown() override
    {
        m_core.reset();
        delete wxConfigBase::Set(nullptr);
    }

    // The first snapshot: what `fill` puts into an empty book.
    void Start(const std::function<void(CAdrData&)>& fill)
    {
        CAdrData book;
        fill(book);
        CAdrHistoryRecord record(Doc().m_history);
        ASSERT_EQ(Doc().m_history.LinkSharesToServers(&book), 1);
        ASSERT_EQ(Doc().m_history.RecordBulk(ADRSEC_ALL, ADR_BULK_PLAIN, &book), 1);
        ASSERT_EQ(record.End(), 1);
    }

    void SetIdAssign(int nIdAssign)
    {
        _CONFIGDATA config;
        config.nIdAssign = nIdAssign;
        ASSERT_TRUE(Doc().m_userInfo.SaveConfig(config));
    }

    CDocCore& Doc() { return *m_core; }
    const CAdrData& Now() { return *Doc().m_history.GetCurrentData(); }
    int Steps() { return Doc().m_history.GetSnapshotCount(); }

    TestFolder m_dir;
    CDlnkFake m_fake;
    CFakeShareService m_shares;
    CFakeViews m_views;
    CScriptedDialogs m_dialogs;
    std::unique_ptr<CDocCore> m_core;
};
