/*
 * Builds the fixed sample book that a new device starts with. Small helpers zero a record, set its
 * ID and copy each text into its fixed-width field through SetField. SetField cuts over-long text
 * and zeroes the rest of the field. SampleBook puts these records into a Book, with its groups
 * referring to fax and e-mail IDs defined in the same book, and it marks the subject and body as
 * present.
 */
#include "DlnkSample.h"

#include "DlnkText.h"

#include <initializer_list>

namespace dlnk
{
namespace
{
DLNK_FAX Fax(uint16_t id, std::u16string_view name, std::u16string_view number)
{
    // Zero-initialised, so every field that is not set reads as zero.
    DLNK_FAX r = {};
    r.wId = id;
    SetField(r.szName, DLNK_NAME_LEN, name);
    SetField(r.szFaxNumber, DLNK_FAXNUMBER_LEN, number);
    return r;
}

DLNK_EMAIL Email(uint16_t id, std::u16string_view name, std::u16string_view address)
{
    DLNK_EMAIL r = {};
    r.wId = id;
    SetField(r.szName, DLNK_NAME_LEN, name);
    SetField(r.szAddress, DLNK_EMAILADDRESS_LEN, address);
    return r;
}

DLNK_FAXGROUP FaxGroup(uint16_t id, std::u16string_view name, std::initializer_list<uint16_t> ids)
{
    DLNK_FAXGROUP r = {};
    r.wId = id;
    SetField(r.szName, DLNK_NAME_LEN, name);
    // Members are collected in an aligned local array and copied in with a single memcpy, because
    // the record's member array may sit at an odd address. Slots past the member count stay zero.
    uint16_t members[DLNK_FAXGROUP_MEMBERS] = {};
    // wMemberCount doubles as the write index, so after {1, 2, 3, 5} it is 4.
    for (uint16_t m : ids)
        members[r.wMemberCount++] = m;
    std::memcpy(r.awMembers, members, sizeof members);
    return r;
}

DLNK_EMAILGROUP EmailGroup(uint16_t id, std::u16string_view name,
                           std::initializer_list<uint16_t> ids)
{
    DLNK_EMAILGROUP r = {};
    r.wId = id;
    SetField(r.szName, DLNK_NAME_LEN, name);
    uint16_t members[DLNK_EMAILGROUP_MEMBERS] = {};
    for (uint16_t m : ids)
        members[r.wMemberCount++] = m;
    std::memcpy(r.awMembers, members, sizeof members);
    return r;
}

struct ServerText
{
    // Views only: the strings they refer to must outlive the Server call, which copies them into
    // the record's fields.
    std::u16string_view name, server, login, password, path, share;
};

DLNK_SERVERADDRESS Server(uint16_t id, uint16_t port, const ServerText& t)
{
    DLNK_SERVERADDRESS r = {};
    r.wId = id;
    // Every entry built here is SMB; only the port differs between entries.
    r.byType = DLNK_SERVER_SMB;
    r.wPort = port;
    SetField(r.szName, DLNK_NAME_LEN, t.name);
    SetField(r.szServer, DLNK_SERVERNAME_LEN, t.server);
    SetField(r.szLoginName, DLNK_LOGINNAME_LEN, t.login);
    SetField(r.szLoginPassword, DLNK_LOGINPASSWORD_LEN, t.password);
    SetField(r.szPath, DLNK_PATH_LEN, t.path);
    SetField(r.szShareName, DLNK_SHARENAME_LEN, t.share);
    return r;
}
} // namespace

Book SampleBook()
{
    Book b;
    b.fax = {
        Fax(1, u"Head Office", u"0312-555-0101"), Fax(2, u"Sales", u"0312-555-0102"),
        Fax(3, u"Support", u"0312-555-0103"),     Fax(5, u"Warehouse", u"0455-555-0188"),
        Fax(12, u"Accounts", u"0312-555-0144"),   Fax(40, u"Legal Counsel", u"9#0207-555-0166"),
    };
    // Members are fax IDs defined above: All Offices holds 1, 2, 3 and 5, and Finance holds 12 and
    // 40.
    b.faxGroups = {
        FaxGroup(1, u"All Offices", {1, 2, 3, 5}),
        FaxGroup(2, u"Finance", {12, 40}),
    };
    b.email = {
        Email(1, u"Anna Berg", u"anna.berg@example.com"),
        Email(2, u"Carlos Diaz", u"carlos.diaz@example.com"),
        Email(3, u"Scan Archive", u"archive@example.org"),
        Email(7, u"Helpdesk", u"helpdesk@example.com"),
    };
    b.emailGroups = {EmailGroup(1, u"Team", {1, 2})};
    // Sample data only: these logins open nothing.
    b.servers = {
        Server(1, 445,
               {u"Office Scans", u"fileserver", u"scanner", u"sample-only", u"incoming\\scans",
                u"scans"}),
        Server(2, 139, {u"Archive", u"192.0.2.10", u"archive", u"", u"", u"archive"}),
    };
    // SerializeStore writes a subject or body section only when its flag is set, so both texts
    // reach the store.
    b.hasSubject = true;
    SetField(b.subject, DLNK_SUBJECT_LEN, u"Scanned document");
    b.hasBody = true;
    SetField(b.body, DLNK_BODY_LEN, u"Please find the scanned document attached.");
    return b;
}

} // namespace dlnk
