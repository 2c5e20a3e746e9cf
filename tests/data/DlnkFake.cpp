/*
 * Implements every entry of the DlnkApi function table as a scripted, recording fake that tests
 * can inspect. Each table function writes one line into the live CDlnkFake's calls, takes its
 * result from the per-name queue through Next, and reaches a container only through BookOf, which
 * accepts only handles still in m_live. Handles are addresses of Box objects that stay in m_boxes
 * for the fake's whole life, so Name can number them h1, h2 … and a second Delete is counted
 * instead of touching freed memory. ReadData, Restore and Import copy records from the scripted
 * device or file books into the caller's container, while UpdateData, Export and Backup snapshot
 * the container they were given into written.
 */
#include "DlnkFake.h"

#include <algorithm>
#include <cstring>

namespace
{
// Set by the most recently constructed fake; every table function reaches its fake through this
// pointer.
CDlnkFake* g_fake = nullptr;

CDlnkFake& Fake()
{
    // Precondition: a CDlnkFake is alive, because the pointer is dereferenced without a check, and
    // a function from Api() called with no fake alive dereferences null.
    return *g_fake;
}

void Log(std::string line)
{
    Fake().calls.push_back(std::move(line));
}

std::string Narrow(const DLNKWCHAR* text)
{
    std::string out;
    // A null pointer gives an empty string, and any unit at or above 0x80 becomes '?' so log lines
    // stay ASCII, e.g. u"Café" logs as "Caf?".
    for (; text && *text; ++text)
        out += *text < 0x80 ? static_cast<char>(*text) : '?';
    return out;
}

// Whether the device calls got a password, never which.
std::string PasswordNote(const DLNKWCHAR* password)
{
    // Records the pointer itself, even when null, so a test can compare the buffers of several
    // device calls without reading any text.
    Fake().passwordBuffers.push_back(password);
    return password && password[0] ? " pw=set" : " pw=empty";
}

std::string DeviceNote(const DLNKWCHAR* deviceId)
{
    // A null or empty device ID adds nothing, so such a call's line ends without " dev=".
    return deviceId && deviceId[0] ? " dev=" + Narrow(deviceId) : "";
}

template <class R> void Take(std::vector<R>& to, const std::vector<R>& from, int limit = -1)
{
    // A negative limit, the default here and in FakeBook's limits, takes everything. Otherwise at
    // most `limit` records are taken, e.g. limit 2 over 5 records takes the first 2, and limit 0
    // takes none.
    std::size_t n = limit < 0 ? from.size() : std::min(from.size(), std::size_t(limit));
    // Appends, so records already in the target container stay ahead of the new ones.
    to.insert(to.end(), from.begin(), from.begin() + static_cast<std::ptrdiff_t>(n));
}

// The four kinds the device and a backup hand out.
void HandOut(FakeBook& to, const FakeBook& from)
{
    // E-mail groups and my-fax records are not copied, so they never reach a container by
    // ReadData, UpdateData or Restore.
    Take(to.fax, from.fax);
    Take(to.faxGroups, from.faxGroups);
    Take(to.email, from.email);
    Take(to.servers, from.servers);
}

DLNKRESULT Initialize(uint32_t languageId)
{
    // Always succeeds and consults no script.
    Log("Initialize " + std::to_string(languageId));
    return DLNK_OK;
}

HDLNKDATA Create()
{
    return Fake().Create();
}

void Delete(HDLNKDATA h)
{
    Fake().Delete(h);
}

template <class R>
DLNKRESULT Add(const char* name, HDLNKDATA h, int count, const R* records,
               std::vector<R> FakeBook::*kind)
{
    // Logged before the script and the checks, so a call that fails still appears in calls, with
    // "null" or "unknown" in place of a bad handle.
    Log(std::string(name) + " " + Fake().Name(h) + " " + std::to_string(count));
    // The scripted result is popped before validation, so a scripted failure is returned even for
    // a bad handle or bad arguments.
    if (DLNKRESULT r = Fake().Next(name); r != DLNK_OK)
        return r;
    FakeBook* book = Fake().BookOf(h);
    // A count of zero with null records passes and adds nothing, but a negative count or a dead
    // handle is refused.
    if (!book || count < 0 || (count > 0 && !records))
        return DLNK_E_INVALID_ARG;
    (book->*kind).insert((book->*kind).end(), records, records + count);
    return DLNK_OK;
}

DLNKRESULT AddFax(HDLNKDATA h, int n, const DLNK_FAX* r)
{
    return Add("Add_Fax", h, n, r, &FakeBook::fax);
}
DLNKRESULT AddEmail(HDLNKDATA h, int n, const DLNK_EMAIL* r)
{
    return Add("Add_EMail", h, n, r, &FakeBook::email);
}
DLNKRESULT AddFaxGroup(HDLNKDATA h, int n, const DLNK_FAXGROUP* r)
{
    return Add("Add_FaxGroup", h, n, r, &FakeBook::faxGroups);
}
DLNKRESULT AddEmailGroup(HDLNKDATA h, int n, const DLNK_EMAILGROUP* r)
{
    return Add("Add_EMailGroup", h, n, r, &FakeBook::emailGroups);
}
DLNKRESULT AddServer(HDLNKDATA h, int n, const DLNK_SERVERADDRESS* r)
{
    return Add("Add_ServerAddress", h, n, r, &FakeBook::servers);
}
DLNKRESULT AddMyFax(HDLNKDATA h, int n, const DLNK_MYFAX* r)
{
    return Add("Add_MyFax", h, n, r, &FakeBook::myFax);
}

DLNKRESULT AddText(const char* name, HDLNKDATA h, int count, const DLNKWCHAR* text,
                   std::size_t width, bool FakeBook::*has, std::u16string FakeBook::*to)
{
    Log(std::string(name) + " " + Fake().Name(h) + " " + std::to_string(count));
    if (DLNKRESULT r = Fake().Next(name); r != DLNK_OK)
        return r;
    FakeBook* book = Fake().BookOf(h);
    // Exactly one text per call is accepted; any other count is refused.
    if (!book || count != 1 || !text)
        return DLNK_E_INVALID_ARG;
    std::u16string value;
    // Stops at the first NUL or after `width` units, whichever comes first, e.g. width 3 over
    // u"abcd" keeps u"abc".
    for (std::size_t i = 0; i < width && text[i]; ++i)
        value += text[i];
    // A later call overwrites the stored text; the flag stays true once set.
    book->*has = true;
    book->*to = value;
    return DLNK_OK;
}

DLNKRESULT AddSubject(HDLNKDATA h, int n, const DLNKWCHAR* text)
{
    return AddText("Add_EMailSubject", h, n, text, DLNK_SUBJECT_LEN, &FakeBook::hasSubject,
                   &FakeBook::subject);
}
DLNKRESULT AddBody(HDLNKDATA h, int n, const DLNKWCHAR* text)
{
    return AddText("Add_EMailBody", h, n, text, DLNK_BODY_LEN, &FakeBook::hasBody, &FakeBook::body);
}

template <class R> int Count(const char* name, HDLNKDATA h, std::vector<R> FakeBook::*kind)
{
    Log(std::string(name) + " " + Fake().Name(h));
    FakeBook* book = Fake().BookOf(h);
    // No script entry is consulted; a dead or unknown handle gives -1 rather than an error code.
    return book ? static_cast<int>((book->*kind).size()) : -1;
}

int CountFax(HDLNKDATA h)
{
    return Count("GetCount_Fax", h, &FakeBook::fax);
}
int CountEmail(HDLNKDATA h)
{
    return Count("GetCount_EMail", h, &FakeBook::email);
}
int CountFaxGroup(HDLNKDATA h)
{
    return Count("GetCount_FaxGroup", h, &FakeBook::faxGroups);
}
int CountServer(HDLNKDATA h)
{
    return Count("GetCount_ServerAddress", h, &FakeBook::servers);
}

template <class R>
DLNKRESULT GetAt(const char* kindName, HDLNKDATA h, int index, R* record,
                 std::vector<R> FakeBook::*kind)
{
    // The same kind name forms the log line and keys the unreadable map, e.g. "Fax" logs
    // "GetAt_Fax h1 0".
    Log("GetAt_" + std::string(kindName) + " " + Fake().Name(h) + " " + std::to_string(index));
    FakeBook* book = Fake().BookOf(h);
    // Argument checks come first, so an out-of-range index gives DLNK_E_INVALID_ARG even when it
    // is listed as unreadable.
    if (!book || !record || index < 0 || std::size_t(index) >= (book->*kind).size())
        return DLNK_E_INVALID_ARG;
    // Looking up a kind with no entry adds an empty set for it to unreadable.
    if (Fake().unreadable[kindName].count(index))
        return DLNK_E_FAILED;
    // Copies the stored record byte for byte into the caller's record.
    std::memcpy(record, &(book->*kind)[std::size_t(index)], sizeof(R));
    return DLNK_OK;
}

DLNKRESULT GetFax(HDLNKDATA h, int i, DLNK_FAX* r)
{
    return GetAt("Fax", h, i, r, &FakeBook::fax);
}
DLNKRESULT GetEmail(HDLNKDATA h, int i, DLNK_EMAIL* r)
{
    return GetAt("EMail", h, i, r, &FakeBook::email);
}
DLNKRESULT GetFaxGroup(HDLNKDATA h, int i, DLNK_FAXGROUP* r)
{
    return GetAt("FaxGroup", h, i, r, &FakeBook::faxGroups);
}
DLNKRESULT GetServer(HDLNKDATA h, int i, DLNK_SERVERADDRESS* r)
{
    return GetAt("ServerAddress", h, i, r, &FakeBook::servers);
}

DLNKRESULT SetLimit(const char* name, HDLNKDATA h, int n, int FakeBook::*limit)
{
    Log(std::string(name) + " " + Fake().Name(h) + " " + std::to_string(n));
    FakeBook* book = Fake().BookOf(h);
    if (!book)
        return DLNK_E_INVALID_ARG;
    // Any value is stored, negative included. Of the three limits, this file reads only limitFax
    // and limitEmail, in Import.
    book->*limit = n;
    return DLNK_OK;
}

DLNKRESULT LimitMyFax(HDLNKDATA h, int n)
{
    return SetLimit("SetLimit_MyFax", h, n, &FakeBook::limitMyFax);
}
DLNKRESULT LimitFax(HDLNKDATA h, int n)
{
    return SetLimit("SetLimit_Fax", h, n, &FakeBook::limitFax);
}
DLNKRESULT LimitEmail(HDLNKDATA h, int n)
{
    return SetLimit("SetLimit_EMail", h, n, &FakeBook::limitEmail);
}

uint32_t GetStatus(const DLNKWCHAR* deviceId, uint32_t reserved)
{
    Log("GetStatus " + std::to_string(reserved) + DeviceNote(deviceId));
    // With no scripted value, returns DLNK_STATUS_READY shifted left by 24 bits. A scripted value
    // is returned exactly as queued.
    return Fake().Next("GetStatus", uint32_t(DLNK_STATUS_READY) << 24);
}

DLNKRESULT ReadData(const DLNKWCHAR* deviceId, HDLNKDATA h, uint32_t options,
                    const DLNKWCHAR* password)
{
    Log("ReadData " + Fake().Name(h) + " " + std::to_string(options) + DeviceNote(deviceId) +
        PasswordNote(password));
    // Popped before the handle check, so a dead handle still uses up one scripted result.
    DLNKRESULT r = Fake().Next("ReadData");
    FakeBook* book = Fake().BookOf(h);
    if (!book)
        return DLNK_E_INVALID_ARG;
    // The two "no section" results still hand out the whole device book; the fake drops no section
    // itself.
    if (r == DLNK_OK || r == DLNK_E_NO_FAX_SECTION || r == DLNK_E_NO_EMAIL_SECTION)
        HandOut(*book, Fake().device);
    return r;
}

DLNKRESULT UpdateData(const DLNKWCHAR* deviceId, HDLNKDATA hLast, HDLNKDATA hNew, HDLNKDATA hResult,
                      uint32_t options, const DLNKWCHAR* password)
{
    Log("UpdateData " + Fake().Name(hLast) + " " + Fake().Name(hNew) + " " + Fake().Name(hResult) +
        " " + std::to_string(options) + DeviceNote(deviceId) + PasswordNote(password));
    DLNKRESULT r = Fake().Next("UpdateData");
    FakeBook* last = Fake().BookOf(hLast);
    FakeBook* next = Fake().BookOf(hNew);
    FakeBook* result = Fake().BookOf(hResult);
    if (!last || !next || !result)
        return DLNK_E_INVALID_ARG;
    // Recorded whenever all three handles are live, even if the scripted result is a failure.
    Fake().written.push_back(*next);
    if (r == DLNK_OK || r == DLNK_E_DELAYED_START)
        HandOut(*result, Fake().answer ? *Fake().answer : *next);
    return r;
}

DLNKRESULT Password(const DLNKWCHAR* deviceId, int maxLength, DLNKWCHAR* password)
{
    Log("Password " + std::to_string(maxLength) + DeviceNote(deviceId));
    // Recorded before the script, so a refused request still shows its buffer.
    Fake().passwordBuffers.push_back(password);
    DLNKRESULT r = Fake().Next("Password");
    if (r == DLNK_OK && password)
    {
        // Precondition: the buffer holds DLNK_PASSWORD_BUFFER_LEN units and enteredPassword is
        // shorter. The clearing supplies the terminating NUL after the copied units.
        std::memset(password, 0, DLNK_PASSWORD_BUFFER_LEN * sizeof(DLNKWCHAR));
        const std::u16string& entered = Fake().enteredPassword;
        std::memcpy(password, entered.data(), entered.size() * sizeof(DLNKWCHAR));
    }
    return r;
}

std::string PathNote(const DLNKWCHAR* path)
{
    std::u16string text;
    for (; path && *path; ++path)
        text += *path;
    // Keeps the full UTF-16 path for tests; the log gets only its narrowed form.
    Fake().paths.push_back(text);
    return " path=" + Narrow(text.c_str());
}

DLNKRESULT Import(void* parent, const DLNKWCHAR* path, uint32_t kinds, HDLNKDATA h,
                  uint32_t maxRows)
{
    Log("Import " + Fake().Name(h) + " " + std::to_string(kinds) + " " + std::to_string(maxRows) +
        (parent ? " parent" : "") + PathNote(path));
    DLNKRESULT r = Fake().Next("Import");
    FakeBook* book = Fake().BookOf(h);
    if (!book)
        return DLNK_E_INVALID_ARG;
    if (r == DLNK_OK)
    {
        // Only fax and e-mail records are taken from the file book, each capped by the limit set
        // on the target container; the file's other kinds are ignored.
        Take(book->fax, Fake().file.fax, book->limitFax);
        Take(book->email, Fake().file.email, book->limitEmail);
    }
    return r;
}

DLNKRESULT Export(const DLNKWCHAR* path, uint32_t kind, HDLNKDATA h, uint32_t options)
{
    Log("Export " + Fake().Name(h) + " " + std::to_string(kind) + " " + std::to_string(options) +
        PathNote(path));
    // The snapshot is taken before the script is consulted. A dead handle records nothing, yet the
    // scripted result is still returned rather than DLNK_E_INVALID_ARG.
    if (FakeBook* book = Fake().BookOf(h))
        Fake().written.push_back(*book);
    return Fake().Next("Export");
}

DLNKRESULT Backup(const DLNKWCHAR* path, HDLNKDATA h, uint32_t options)
{
    Log("Backup " + Fake().Name(h) + " " + std::to_string(options) + PathNote(path));
    if (FakeBook* book = Fake().BookOf(h))
        Fake().written.push_back(*book);
    return Fake().Next("Backup");
}

DLNKRESULT Restore(const DLNKWCHAR* path, HDLNKDATA h, uint32_t options)
{
    Log("Restore " + Fake().Name(h) + " " + std::to_string(options) + PathNote(path));
    DLNKRESULT r = Fake().Next("Restore");
    FakeBook* book = Fake().BookOf(h);
    if (!book)
        return DLNK_E_INVALID_ARG;
    if (r == DLNK_OK)
        HandOut(*book, Fake().file);
    return r;
}

// One static table shared by every fake; its functions find the current instance through g_fake,
// not through the table.
const DlnkApi kFakeApi = {
    .Dlnk_Initialize = &Initialize,
    .DLNKData_Create = &Create,
    .DLNKData_Delete = &Delete,
    .DLNKData_Add_Fax = &AddFax,
    .DLNKData_Add_EMail = &AddEmail,
    .DLNKData_Add_FaxGroup = &AddFaxGroup,
    .DLNKData_Add_EMailGroup = &AddEmailGroup,
    .DLNKData_Add_ServerAddress = &AddServer,
    .DLNKData_Add_MyFax = &AddMyFax,
    .DLNKData_Add_EMailSubject = &AddSubject,
    .DLNKData_Add_EMailBody = &AddBody,
    .DLNKData_GetCount_Fax = &CountFax,
    .DLNKData_GetCount_EMail = &CountEmail,
    .DLNKData_GetCount_FaxGroup = &CountFaxGroup,
    .DLNKData_GetCount_ServerAddress = &CountServer,
    .DLNKData_GetAt_Fax = &GetFax,
    .DLNKData_GetAt_EMail = &GetEmail,
    .DLNKData_GetAt_FaxGroup = &GetFaxGroup,
    .DLNKData_GetAt_ServerAddress = &GetServer,
    .DLNKData_SetLimit_MyFax = &LimitMyFax,
    .DLNKData_SetLimit_Fax = &LimitFax,
    .DLNKData_SetLimit_EMail = &LimitEmail,
    .DlnkDevice_GetStatus = &GetStatus,
    .DlnkDevice_ReadData = &ReadData,
    .DlnkDevice_UpdateData = &UpdateData,
    .DlnkDevice_CertificationPassword = &Password,
    .Dlnk_Import = &Import,
    .Dlnk_Export = &Export,
    .Dlnk_PabBackup = &Backup,
    .Dlnk_PabRestore = &Restore,
};
} // namespace

CDlnkFake::CDlnkFake()
{
    // A newer fake takes over from any older one still alive.
    g_fake = this;
}

CDlnkFake::~CDlnkFake()
{
    // Cleared only if this fake is still the current one, so destroying an older fake leaves a
    // newer one reachable.
    if (g_fake == this)
        g_fake = nullptr;
}

const DlnkApi& CDlnkFake::Api() const
{
    return kFakeApi;
}

std::vector<std::string> CDlnkFake::CallsOf(std::initializer_list<const char*> prefixes) const
{
    std::vector<std::string> out;
    for (const std::string& line : calls)
    {
        for (const char* prefix : prefixes)
        {
            // rfind at position 0 tests for a prefix. The break keeps a line that matches several
            // prefixes from being listed twice.
            if (line.rfind(prefix, 0) == 0)
            {
                out.push_back(line);
                break;
            }
        }
    }
    return out;
}

FakeBook* CDlnkFake::Container(int n)
{
    // n counts from 1, so m_boxes[n-1] is the nth container created. BookOf returns null for it
    // once it has been deleted.
    if (n < 1 || n > static_cast<int>(m_boxes.size()))
        return nullptr;
    return BookOf(reinterpret_cast<HDLNKDATA>(m_boxes[std::size_t(n - 1)].get()));
}

DLNKRESULT CDlnkFake::Next(const std::string& name, DLNKRESULT fallback)
{
    // A name with no queue, or with an emptied one, answers the fallback. For example, queuing one
    // DLNK_E_FAILED under "ReadData" fails the first ReadData and lets the second succeed.
    auto it = results.find(name);
    if (it == results.end() || it->second.empty())
        return fallback;
    DLNKRESULT r = it->second.front();
    it->second.pop_front();
    return r;
}

std::string CDlnkFake::Name(HDLNKDATA h) const
{
    // Deleted handles keep their number because their boxes are never freed; only addresses never
    // handed out by Create give "unknown".
    if (!h)
        return "null";
    for (const auto& box : m_boxes)
        if (reinterpret_cast<HDLNKDATA>(box.get()) == h)
            return "h" + std::to_string(box->nNumber);
    return "unknown";
}

FakeBook* CDlnkFake::BookOf(HDLNKDATA h)
{
    // Checked before the cast, so a deleted or foreign handle is never dereferenced.
    if (!m_live.count(h))
        return nullptr;
    return &reinterpret_cast<Box*>(h)->book;
}

HDLNKDATA CDlnkFake::Create()
{
    // Numbers start at 1 because of the pre-increment, matching Container's 1-based index.
    m_boxes.push_back(std::make_unique<Box>(Box{++m_nCreated, FakeBook()}));
    auto h = reinterpret_cast<HDLNKDATA>(m_boxes.back().get());
    m_live.insert(h);
    // Logged after the handle is live, so Name can already find its number.
    calls.push_back("Create " + Name(h));
    return h;
}

void CDlnkFake::Delete(HDLNKDATA h)
{
    calls.push_back("Delete " + Name(h));
    // erase returns 0 for a handle that is not live, whether already deleted or never created, and
    // only that case is counted.
    if (!m_live.erase(h))
        ++m_nBadDeletes;
}
