// The server address rules: the port shown and saved, the checks and
// questions of OK, and whether the entry stays bound to its folder share.
#include "MsgRecorder.h"
#include "data/AdrData.h"
#include "data/AdrShareData.h"
#include "dialogs/AioServerForm.h"
#include "res/StringIds.h"
#include "res/gui/DlgIds.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Share, path, login and password are filled with fixed values, so each check in later tests sees
// only the field it changes and the optional fields are present.
CAdrMemberAioServer Server(WORD id, const wxString& name, const wxString& host, WORD port)
{
    CAdrMemberAioServer server;
    server.SetId(id);
    server.SetName(name);
    server.m_strServerName = host;
    server.m_strShareName = "scans";
    server.m_strPath = "in";
    server.m_strLoginName = "scanner";
    server.m_strPassword = "x1";
    server.m_wPort = port;
    return server;
}

// Server 2 "Office" on host pc1 bound to its share record, server 3 "Lab".
class ServerFormTest : public testing::Test
{
protected:
    ServerFormTest()
    {
        CAdrMemberAioServer office = Server(2, "Office", "pc1", 445);
        CAdrMemberAioServer lab = Server(3, "Lab", "pc2", 139);
        // Both servers are stored with no share record.
        m_book.SetAioServer(&office, nullptr);
        m_book.SetAioServer(&lab, nullptr);
        // Failed checks are compared against this unedited copy of Office, and the share record is
        // bound to server 2.
        m_entry = office;
        m_share.m_wServerId = 2;
    }

    CAdrData m_book;
    CAdrMemberAioServer m_entry;
    CAdrShareData m_share;
    MsgRecorder m_msgs;
};
} // namespace

TEST_F(ServerFormTest, PortShownForNewAndStoredEntries)
{
    struct Case
    {
        const char* name;
        WORD port;
        const char* shown;
        bool bDefault;
    };
    // Port 0 and the stored 21 show "139" with the default box set, and 139 itself also counts as
    // the default. Ports 445 and 6000 show as stored with the box cleared. The ID field shows two
    // digits, "04".
    const Case cases[] = {
        {"", 0, "139", true},     // a new entry
        {"Old", 21, "139", true}, // the FTP default becomes the SMB one
        {"Old", 139, "139", true}, {"Old", 445, "445", false}, {"Old", 6000, "6000", false},
    };
    for (const Case& c : cases)
    {
        CAdrMemberAioServer entry = Server(4, c.name, "pc", c.port);
        CAdrShareData share;
        CAioServerForm form(&m_book, &entry, &share);
        form.Init();
        EXPECT_EQ(form.m_strPort, c.shown) << c.port;
        EXPECT_EQ(form.m_bDefaultPort, c.bDefault) << c.port;
        EXPECT_EQ(form.m_strId, "04");
    }
}

TEST_F(ServerFormTest, StoredFtpPortSavesAsSmbDefault)
{
    CAdrMemberAioServer entry = Server(4, "Old", "pc", 21);
    // A stored FTP type on port 21 is saved back as SMB type on port 139.
    entry.m_wType = SERVER_TYPE_FTP;
    CAdrShareData share;
    CAioServerForm form(&m_book, &entry, &share);
    form.Init();
    wxString caption;
    ASSERT_TRUE(form.GetCaption(caption));
    // The caption pads the ID to three digits even though the field shows two.
    EXPECT_EQ(caption, "Server Address - 004: Old");
    ASSERT_TRUE(form.OnOk().bAccepted);
    EXPECT_EQ(entry.m_wPort, 139);
    EXPECT_EQ(entry.m_wType, SERVER_TYPE_SMB);
}

TEST_F(ServerFormTest, PortRange)
{
    // Only ports 139, 445 and 5000 to 65535 pass. Neighbours 138, 444, 446 and 4999 fail, as do 0,
    // 21 and 65536.
    for (int port : {139, 445, 5000, 65535})
        EXPECT_TRUE(CAioServerForm::IsAcceptedPort(port)) << port;
    for (int port : {0, 21, 138, 444, 446, 4999, 65536})
        EXPECT_FALSE(CAioServerForm::IsAcceptedPort(port)) << port;

    CAioServerForm form(&m_book, &m_entry, &m_share);
    form.Init();
    // With the default box cleared, the typed port is checked: 65536 is refused at the port edit
    // with IDS_BAD_PORT.
    form.m_bDefaultPort = false;
    form.m_strPort = "65536";
    const CEntryOkResult result = form.OnOk();
    EXPECT_FALSE(result.bAccepted);
    EXPECT_EQ(result.nFailCtrl, IDC_PORT_EDIT);
    EXPECT_EQ(m_msgs.Ids(), std::vector<unsigned>{IDS_BAD_PORT});
}

TEST_F(ServerFormTest, EmptyRequiredFieldsAreListedInOrder)
{
    CAdrMemberAioServer entry;
    entry.SetId(4);
    CAdrShareData share;
    CAioServerForm form(&m_book, &entry, &share);
    form.Init();
    // Init fills the port with the default, so it is cleared by hand to reach the fill-in list.
    // Path, login and password are absent from the expected message.
    form.m_strPort.clear();
    EXPECT_FALSE(form.OnOk().bAccepted);
    ASSERT_EQ(m_msgs.Shown().size(), 1u);
    EXPECT_EQ(m_msgs.Shown()[0].text,
              "Fill in\n\nName\nServer Name / IP Address\nShare Name\nPort Number\n");
}

TEST_F(ServerFormTest, FailedCheckNamesItsField)
{
    struct Case
    {
        const char* what;
        // A pointer to member picks the field each case overwrites through `form.*c.field`.
        wxString CAioServerForm::*field;
        wxString text;
        unsigned msg;
        int ctrl;
    };
    const wxString accented = wxString::FromUTF8("\xC3\xA9");
    // ID 6 is out of the server range, and the underscore in "pc_1" is refused. The confirmation
    // "X1" differs from "x1" only in case and fails at the password edit with IDS_BAD_PASSWORD.
    const Case cases[] = {
        {"id", &CAioServerForm::m_strId, "6", IDS_RANGE, IDC_ID_EDIT},
        {"name", &CAioServerForm::m_strName, accented, IDS_INVALID_CHARS, IDC_NAME_EDIT},
        {"host", &CAioServerForm::m_strServer, "pc_1", IDS_INVALID_CHARS, IDC_SERVER_EDIT},
        {"share", &CAioServerForm::m_strShare, accented, IDS_INVALID_CHARS, IDC_SHARE_EDIT},
        {"path", &CAioServerForm::m_strPath, "a*b", IDS_INVALID_CHARS, IDC_PATH_EDIT},
        {"path", &CAioServerForm::m_strPath, accented, IDS_INVALID_CHARS, IDC_PATH_EDIT},
        {"login", &CAioServerForm::m_strLogin, accented, IDS_INVALID_CHARS, IDC_LOGIN_EDIT},
        {"password", &CAioServerForm::m_strPassword, accented, IDS_INVALID_CHARS,
         IDC_PASSWORD_EDIT},
        {"confirm", &CAioServerForm::m_strConfirm, "X1", IDS_BAD_PASSWORD, IDC_PASSWORD_EDIT},
    };
    for (const Case& c : cases)
    {
        CAdrMemberAioServer entry = m_entry;
        CAioServerForm form(&m_book, &entry, &m_share);
        form.Init();
        form.*c.field = c.text;
        // A password changed alone would also mismatch its confirmation, so copying it keeps the
        // case on the character check.
        if (c.field == &CAioServerForm::m_strPassword)
            form.m_strConfirm = c.text;
        m_msgs.Clear();
        const CEntryOkResult result = form.OnOk();
        EXPECT_FALSE(result.bAccepted) << c.what;
        EXPECT_EQ(result.nFailCtrl, c.ctrl) << c.what;
        EXPECT_EQ(m_msgs.Ids(), std::vector<unsigned>{c.msg}) << c.what;
        // IsEqual against the untouched copy shows a refused OnOk writes nothing.
        EXPECT_TRUE(entry.IsEqual(&m_entry)) << c.what << ": nothing written";
    }

    // Path, login and password may stay empty; a host may be an address.
    CAioServerForm form(&m_book, &m_entry, &m_share);
    form.Init();
    form.m_strPath.clear();
    form.m_strLogin.clear();
    form.m_strPassword.clear();
    form.m_strConfirm.clear();
    // A host made of colons, dots, hyphens, digits and letters is accepted.
    form.m_strServer = "fe80::1.a-b";
    m_msgs.Clear();
    EXPECT_TRUE(form.OnOk().bAccepted);
    EXPECT_TRUE(m_msgs.Ids().empty());
}

TEST_F(ServerFormTest, ShareLinkFollowsTheEntryUntilAShareFieldChanges)
{
    struct Case
    {
        const char* what;
        std::function<void(CAioServerForm&)> edit;
        WORD boundTo;
    };
    // Name and port edits keep the share bound to 2, and an ID change moves the binding to the new
    // ID 4. Password, path or host edits leave the share bound to 0.
    const Case cases[] = {
        {"nothing", [](CAioServerForm&) {}, 2},
        {"name", [](CAioServerForm& f) { f.m_strName = "Front"; }, 2},
        {"port",
         [](CAioServerForm& f)
         {
             f.m_bDefaultPort = false;
             f.m_strPort = "5000";
         },
         2},
        {"id",
         [](CAioServerForm& f)
         {
             f.m_bSpecifyId = true;
             f.m_strId = "4";
         },
         4},
        {"password", [](CAioServerForm& f) { f.m_strPassword = f.m_strConfirm = "y2"; }, 0},
        {"path", [](CAioServerForm& f) { f.m_strPath = "out"; }, 0},
        {"host", [](CAioServerForm& f) { f.m_strServer = "pc9"; }, 0},
    };
    for (const Case& c : cases)
    {
        CAdrMemberAioServer entry = m_entry;
        CAdrShareData share;
        share.m_wServerId = 2;
        CAioServerForm form(&m_book, &entry, &share);
        form.Init();
        c.edit(form);
        ASSERT_TRUE(form.OnOk().bAccepted) << c.what;
        EXPECT_EQ(share.m_wServerId, c.boundTo) << c.what;
    }

    // An unbound entry stays unbound.
    CAdrShareData unbound;
    // A share record holding 0 stays at 0 after an accepted OnOk.
    CAioServerForm form(&m_book, &m_entry, &unbound);
    form.Init();
    ASSERT_TRUE(form.OnOk().bAccepted);
    EXPECT_EQ(unbound.m_wServerId, 0);
}

TEST_F(ServerFormTest, QuestionsOnSameServerAndTakenId)
{
    CAdrMemberAioServer entry;
    entry.SetId(4);
    CAdrShareData share;
    CAioServerForm form(&m_book, &entry, &share);
    form.Init();
    form.m_strName = "Office";
    form.m_strServer = "pc9"; // same name, other host: no question
    form.m_strShare = "s";
    EXPECT_TRUE(form.OnOk().bAccepted);
    EXPECT_TRUE(m_msgs.Ids().empty());

    // Name and host now both match Office on pc1, so IDS_SAME_SERVER is asked, and No refuses.
    form.m_strServer = "pc1";
    m_msgs.Answer(wxID_NO);
    EXPECT_FALSE(form.OnOk().bAccepted);
    EXPECT_EQ(m_msgs.Ids(), std::vector<unsigned>{IDS_SAME_SERVER});

    m_msgs.Clear();
    form.m_strServer = "pc9";
    form.m_bSpecifyId = true;
    // ID 3 belongs to Lab, and Cancel refuses without naming a field.
    form.m_strId = "3";
    m_msgs.Answer(wxID_CANCEL);
    const CEntryOkResult result = form.OnOk();
    EXPECT_FALSE(result.bAccepted);
    EXPECT_EQ(result.nFailCtrl, 0);
    EXPECT_EQ(m_msgs.Ids(), std::vector<unsigned>{IDS_ID_TAKEN});
    // The refused save leaves the new entry's share record unbound.
    EXPECT_EQ(share.m_wServerId, 0);
}
