// A CAdrInputOutput over the recording fake; every test ends with no
// container left and none deleted twice.
#pragma once

#include "data/AdrInputOutput.h"
#include "AdrTestUtil.h"
#include "DlnkFake.h"
#include "DlnkTestRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class AdrIoTest : public ::testing::Test
{
protected:
    void SetUp() override { m_fake.calls.clear(); } // the library's initialisation

    void TearDown() override
    {
        m_io.reset();
        EXPECT_EQ(m_fake.Live(), 0) << "a container was not deleted";
        EXPECT_EQ(m_fake.BadDeletes(), 0) << "a container was deleted twice";
    }

    // Containers alive besides the kept device data.
    int Stray() const { return m_fake.Live() - (m_io->HasDeviceData() ? 1 : 0); }

    // A first successful read, so that writes have device data to go against.
    void ReadOnce()
    {
        CAdrData data;
        ASSERT_EQ(m_io->ReadDevice(data), ADRIO_OK);
        m_fake.calls.clear();
    }

    // The calls that move data, without the per-record look-ups.
    std::vector<std::string> MainCalls() const
    {
        std::vector<std::string> out;
        for (const std::string& c : m_fake.calls)
            if (c.rfind("GetCount_", 0) != 0 && c.rfind("GetAt_", 0) != 0)
                out.push_back(c);
        return out;
    }

    CDlnkFake m_fake;
    std::unique_ptr<CAdrInputOutput> m_io = std::make_unique<CAdrInputOutput>(1033, m_fake.Api());
};

inline std::vector<int> FaxIds(const CAdrData& data)
{
    std::vector<int> ids;
    for (const auto& [id, p] : data.m_mapAioFax)
        ids.push_back(id);
    return ids;
}

// A book with one entry of every kind, marked changed where the user would
// have edited it.
inline void FillBook(CAdrData& data)
{
    CAdrMemberAioFax fax = MakeFax(2, "fax");
    CAdrGroupAioFax faxGroup = MakeGroup<CAdrGroupAioFax>(1, {2});
    CAdrMemberAioEmail mail = MakeEmail(1, "mail");
    CAdrGroupAioEmail mailGroup = MakeGroup<CAdrGroupAioEmail>(1, {1});
    CAdrMemberAioServer server = MakeServer(1);
    CAdrShareData share = MakeShare(1, 1, true);
    CAdrMemberPcFax pc = MakePcFax(1);
    CAdrSubComm subComm;
    subComm.m_strSubject = "subject";
    data.SetAioFaxMember(&fax);
    data.SetAioFaxGroup(&faxGroup);
    data.SetAioEmailMember(&mail);
    data.SetAioEmailGroup(&mailGroup);
    data.SetAioServer(&server, &share);
    data.SetPcFaxMember(&pc);
    data.SetSubComm(&subComm);
}
