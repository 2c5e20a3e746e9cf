// Shared helpers of the device-link library tests: a private device store
// per test, record builders, and scripted answers to the library's prompts.
#pragma once

#include "DlnkSample.h"
#include "DlnkStore.h"
#include "DlnkText.h"
#include "TqDevLnk.h"
#include "TqDevLnkTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace dlnktest
{

// Lets Data own a container and free it with DLNKData_Delete when the pointer goes out of scope.
struct DataDeleter
{
    void operator()(DlnkData* h) const { DLNKData_Delete(h); }
};
using Data = std::unique_ptr<DlnkData, DataDeleter>;

inline Data NewData()
{
    // Every test container comes from here, so none outlives its test.
    return Data(DLNKData_Create());
}

// Record fields may be unaligned: these never bind a reference to one.
#define TEXT_OF(field) DLNK_FIELD_TEXT(field)
#define PUT_TEXT(field, text) DLNK_SET_FIELD(field, text)

inline DLNK_FAX Fax(uint16_t id, std::u16string_view name, std::u16string_view number)
{
    DLNK_FAX r = {};
    r.wId = id;
    PUT_TEXT(r.szName, name);
    PUT_TEXT(r.szFaxNumber, number);
    return r;
}

inline DLNK_EMAIL Email(uint16_t id, std::u16string_view name, std::u16string_view address)
{
    DLNK_EMAIL r = {};
    r.wId = id;
    PUT_TEXT(r.szName, name);
    PUT_TEXT(r.szAddress, address);
    return r;
}

// Members are gathered in an aligned local array and copied in at once, because the record's
// fields may be unaligned; unused slots stay zero.
inline DLNK_FAXGROUP FaxGroup(uint16_t id, std::u16string_view name,
                              std::initializer_list<uint16_t> members)
{
    DLNK_FAXGROUP r = {};
    r.wId = id;
    PUT_TEXT(r.szName, name);
    uint16_t ids[DLNK_FAXGROUP_MEMBERS] = {};
    for (uint16_t m : members)
        ids[r.wMemberCount++] = m;
    std::memcpy(r.awMembers, ids, sizeof ids);
    return r;
}

inline DLNK_SERVERADDRESS Server(uint16_t id, std::u16string_view name,
                                 std::u16string_view password)
{
    DLNK_SERVERADDRESS r = {};
    r.wId = id;
    r.byType = DLNK_SERVER_SMB;
    r.wPort = 445;
    PUT_TEXT(r.szName, name);
    PUT_TEXT(r.szServer, u"host");
    PUT_TEXT(r.szLoginPassword, password);
    PUT_TEXT(r.szShareName, u"share");
    return r;
}

inline std::vector<DLNK_FAX> FaxOf(HDLNKDATA h)
{
    // A negative count is taken as zero; every GetAt is checked with EXPECT, so a failure is
    // reported without stopping the test.
    std::vector<DLNK_FAX> out(std::size_t(std::max(0, DLNKData_GetCount_Fax(h))));
    for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_EQ(DLNK_OK, DLNKData_GetAt_Fax(h, int(i), &out[i]));
    return out;
}

inline std::vector<DLNK_EMAIL> EmailOf(HDLNKDATA h)
{
    std::vector<DLNK_EMAIL> out(std::size_t(std::max(0, DLNKData_GetCount_EMail(h))));
    for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_EQ(DLNK_OK, DLNKData_GetAt_EMail(h, int(i), &out[i]));
    return out;
}

inline std::vector<DLNK_FAXGROUP> FaxGroupsOf(HDLNKDATA h)
{
    std::vector<DLNK_FAXGROUP> out(std::size_t(std::max(0, DLNKData_GetCount_FaxGroup(h))));
    for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_EQ(DLNK_OK, DLNKData_GetAt_FaxGroup(h, int(i), &out[i]));
    return out;
}

inline std::vector<DLNK_SERVERADDRESS> ServersOf(HDLNKDATA h)
{
    std::vector<DLNK_SERVERADDRESS> out(
        std::size_t(std::max(0, DLNKData_GetCount_ServerAddress(h))));
    for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_EQ(DLNK_OK, DLNKData_GetAt_ServerAddress(h, int(i), &out[i]));
    return out;
}

// "id:name" of each fax speed dial, for compact expectations.
inline std::vector<std::string> FaxNames(HDLNKDATA h)
{
    std::vector<std::string> out;
    for (const DLNK_FAX& r : FaxOf(h))
        out.push_back(std::to_string(r.wId) + ":" + dlnk::ToUtf8(TEXT_OF(r.szName)));
    return out;
}

inline std::u16string U16(const std::filesystem::path& p)
{
    std::u16string out;
    // The path's native string is read as UTF-8.
    dlnk::FromUtf8(p.string(), out);
    return out;
}

inline std::string ReadFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    // An unreadable file gives an empty string rather than an error.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::filesystem::path& p, std::string_view bytes)
{
    // trunc replaces any earlier content, so rewriting a case file leaves nothing from the case
    // before.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// Answers the library's prompts from a script; an empty script cancels.
struct ScriptedPrompts
{
    struct Answer
    {
        bool ok;
        std::u16string text;
    };
    std::deque<Answer> answers;
    std::vector<int> asked;
    std::vector<size_t> capacities;

    // Records every prompt and capacity even when it cancels, returns 0 to cancel and 1 to answer,
    // and writes the answer through SetField bounded by capacity.
    static int Hook(void* context, int prompt, DLNKWCHAR* answer, size_t capacity)
    {
        auto* self = static_cast<ScriptedPrompts*>(context);
        self->asked.push_back(prompt);
        self->capacities.push_back(capacity);
        if (self->answers.empty())
            return 0;
        Answer a = self->answers.front();
        self->answers.pop_front();
        if (!a.ok)
            return 0;
        dlnk::SetField(answer, capacity, a.text);
        return 1;
    }
};

// Each test gets its own device store in a temporary folder, named by the
// environment variable, and the prompt hook installed.
class DeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string templ = (std::filesystem::temp_directory_path() / "dlnk-test-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in templ's own buffer, which gives each test a folder no
        // other test uses.
        ASSERT_NE(nullptr, mkdtemp(templ.data()));
        m_dir = templ;
        // The device folder is not created here, so whatever first writes the store must be able
        // to make it.
        m_store = m_dir / "device" / "device.store";
        // Overwrites any existing value, so both the library and the tool processes started by
        // DlnkTool use this test's store.
        setenv(dlnk::kStoreEnvVar, m_store.c_str(), 1);
        Dlnk_Test_SetPromptHook(&ScriptedPrompts::Hook, &m_prompts);
    }

    void TearDown() override
    {
        // Undoes SetUp in reverse order before the folder, store included, is removed.
        Dlnk_Test_SetPromptHook(nullptr, nullptr);
        unsetenv(dlnk::kStoreEnvVar);
        std::filesystem::remove_all(m_dir);
    }

    // An ASSERT in a void helper returns only from the helper; the calling test goes on after a
    // failed save.
    void CreateDevice(const dlnk::Book& book = dlnk::SampleBook())
    {
        dlnk::DeviceStore store;
        store.book = book;
        ASSERT_TRUE(dlnk::SaveStore(m_store.string(), store));
    }

    // Changes the device's store the way another PC or the tool would.
    template <class F> void ChangeDevice(F&& change)
    {
        dlnk::DeviceStore store;
        ASSERT_EQ(dlnk::StoreLoad::Ok, dlnk::LoadStore(m_store.string(), store));
        change(store);
        ASSERT_TRUE(dlnk::SaveStore(m_store.string(), store));
    }

    dlnk::DeviceStore LoadDevice()
    {
        dlnk::DeviceStore store;
        EXPECT_EQ(dlnk::StoreLoad::Ok, dlnk::LoadStore(m_store.string(), store));
        return store;
    }

    std::filesystem::path m_dir;
    std::filesystem::path m_store;
    ScriptedPrompts m_prompts;
    // Stays zero-filled until a test writes into it with PUT_TEXT, and it is passed as is to every
    // ReadData call.
    DLNKWCHAR m_password[DLNK_PASSWORD_BUFFER_LEN] = {};
};

} // namespace dlnktest
