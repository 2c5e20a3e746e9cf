// A recording stand-in for the device-link library: it logs every call with
// its key arguments (never a password's text), answers from a script, and
// counts the containers it hands out, so that a test can see the order of
// the calls and that no container is lost or deleted twice.
#pragma once

#include "data/DlnkApi.h"

#include <deque>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct FakeBook
{
    std::vector<DLNK_FAX> fax;
    std::vector<DLNK_EMAIL> email;
    std::vector<DLNK_FAXGROUP> faxGroups;
    std::vector<DLNK_EMAILGROUP> emailGroups;
    std::vector<DLNK_SERVERADDRESS> servers;
    std::vector<DLNK_MYFAX> myFax;
    bool hasSubject = false;
    bool hasBody = false;
    std::u16string subject;
    std::u16string body;
    int limitMyFax = -1;
    int limitFax = -1;
    int limitEmail = -1;
};

class CDlnkFake
{
public:
    // The fake that the table's functions reach; one at a time.
    CDlnkFake();
    ~CDlnkFake();
    CDlnkFake(const CDlnkFake&) = delete;
    CDlnkFake& operator=(const CDlnkFake&) = delete;

    const DlnkApi& Api() const;

    // ---- what happened ----
    // One line per call: the function's short name and its key arguments,
    // containers as h1, h2 ... in the order of their creation.
    std::vector<std::string> calls;
    // The calls whose line starts with one of the prefixes, in order.
    std::vector<std::string> CallsOf(std::initializer_list<const char*> prefixes) const;
    int Created() const { return m_nCreated; }
    int Live() const { return static_cast<int>(m_live.size()); }
    // Deletes of a handle that was not live (twice, or never created).
    int BadDeletes() const { return m_nBadDeletes; }
    // The container numbered n (1-based, in creation order) while it lives.
    FakeBook* Container(int n);
    // What each UpdateData (its new book), Export and PabBackup call found
    // in its container.
    std::vector<FakeBook> written;
    std::vector<std::u16string> paths;
    // The password buffer of every device call, to see that one buffer
    // serves them all.
    std::vector<const DLNKWCHAR*> passwordBuffers;

    // ---- script ----
    // Results popped per call of the named function ("GetStatus",
    // "ReadData", "UpdateData", "Password", "Import", "Export", "Backup",
    // "Restore", "Add_Fax", ...); an empty queue answers DLNK_OK (GetStatus:
    // ready).
    std::map<std::string, std::deque<DLNKRESULT>> results;
    // The device's book, handed out by ReadData; UpdateData answers with
    // `answer` when set, else with the fax speed dials, fax groups, e-mail
    // addresses and server entries that were sent.
    FakeBook device;
    std::optional<FakeBook> answer;
    // Filled in by Import and Restore.
    FakeBook file;
    // What a password request that succeeds writes into the buffer.
    std::u16string enteredPassword = u"entered";
    // GetAt_<kind> fails for these indices ("Fax", "EMail", "FaxGroup",
    // "ServerAddress").
    std::map<std::string, std::set<int>> unreadable;

    // Internal: used by the table's functions.
    DLNKRESULT Next(const std::string& name, DLNKRESULT fallback = DLNK_OK);
    std::string Name(HDLNKDATA h) const;
    FakeBook* BookOf(HDLNKDATA h);
    HDLNKDATA Create();
    void Delete(HDLNKDATA h);

private:
    struct Box
    {
        int nNumber;
        FakeBook book;
    };
    // Boxes live as long as the fake, so that a handle is never reused and a
    // second delete is always seen.
    std::vector<std::unique_ptr<Box>> m_boxes;
    std::set<HDLNKDATA> m_live;
    int m_nCreated = 0;
    int m_nBadDeletes = 0;
};
