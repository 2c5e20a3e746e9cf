/*
 * Turns a DeviceStore into record-file bytes and back, and loads, saves and locks the store file.
 * SerializeStore writes one record section per book list, optional subject and body sections, and
 * a device-state section. ParseStore accepts a file only if every known section parses and a state
 * section is present. The state section has its own packed little-endian layout, which CReader
 * reads back. The password helpers keep a salted hash in DeviceState, and an iteration count of 0
 * means no password.
 */
#include "DlnkStore.h"

#include "DlnkFile.h"
#include "DlnkRecordFile.h"
#include "DlnkText.h"
#include "FileReplace.h"
#include "UserFolders.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace dlnk
{
namespace
{
// The length is given explicitly because the literal holds a NUL byte that would otherwise end it.
constexpr std::string_view kStoreMagic{"VLRDEV\0\x1A", 8};
constexpr uint16_t kStoreVersion = 1;
// Used only for new passwords. Checking uses the count stored with the hash, so a store whose
// count differs from this one still verifies.
constexpr uint32_t kPasswordIterations = 20000;
// A store asking for more iterations than this is refused as damaged, which caps the hashing work
// that a file can demand.
constexpr uint32_t kMaxPasswordIterations = 10000000;

void PutU16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

// Reads little-endian values from a section, remembering whether any read
// ran past its end.
class CReader
{
public:
    CReader(const uint8_t* data, std::size_t size) : m_p(data), m_left(size) {}
    uint32_t U32() { return uint32_t(Take(4)); }
    uint16_t U16() { return uint16_t(Take(2)); }
    bool Bytes(uint8_t* out, std::size_t n)
    {
        // Failure is sticky: once one read runs short, every later read fails too. A caller can
        // therefore read a whole layout and check once, through AtEnd.
        if (!m_ok || m_left < n)
            return m_ok = false;
        std::memcpy(out, m_p, n);
        m_p += n;
        m_left -= n;
        return true;
    }
    bool AtEnd() const { return m_ok && m_left == 0; }

private:
    // A short read yields 0; the caller learns of it through AtEnd.
    uint64_t Take(std::size_t n)
    {
        uint8_t b[8] = {};
        if (!Bytes(b, n))
            return 0;
        uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i)
            v |= uint64_t(b[i]) << (8 * i);
        return v;
    }

    const uint8_t* m_p;
    std::size_t m_left;
    bool m_ok = true;
};

void PutIds(std::vector<uint8_t>& out, const std::vector<uint16_t>& ids)
{
    // The count is stored in 16 bits; on load, GetIds rejects a count above the kind's largest ID.
    PutU16(out, uint16_t(ids.size()));
    for (uint16_t id : ids)
        PutU16(out, id);
}

bool GetIds(CReader& r, uint16_t maxId, std::vector<uint16_t>& out)
{
    uint16_t count = r.U16();
    if (count > maxId)
        return false;
    out.clear();
    for (uint16_t i = 0; i < count; ++i)
    {
        uint16_t id = r.U16();
        // IDs must be 1-based, in range and distinct. For example, a count of 3 with IDs 4, 4, 9
        // fails at the second 4.
        if (id < 1 || id > maxId || std::find(out.begin(), out.end(), id) != out.end())
            return false;
        out.push_back(id);
    }
    return true;
}

// Layout: flags, iterations, the salt bytes, the digest, then two ID lists, each a 16-bit count
// followed by that many 16-bit IDs.
std::vector<uint8_t> SerializeState(const DeviceState& s)
{
    std::vector<uint8_t> out;
    PutU32(out, s.dwFlags);
    PutU32(out, s.dwIterations);
    out.insert(out.end(), std::begin(s.abSalt), std::end(s.abSalt));
    out.insert(out.end(), s.hash.begin(), s.hash.end());
    PutIds(out, s.heldFax);
    PutIds(out, s.heldFaxGroups);
    return out;
}

bool ParseState(const Section& sec, DeviceState& out)
{
    CReader r(sec.data, sec.size);
    DeviceState s;
    s.dwFlags = r.U32();
    s.dwIterations = r.U32();
    // Short reads are not checked here; the reader's sticky failure makes AtEnd below false.
    r.Bytes(s.abSalt, sizeof s.abSalt);
    r.Bytes(s.hash.data(), s.hash.size());
    // Unknown flag bits or an excessive iteration count make the store damaged.
    if ((s.dwFlags & ~uint32_t(DEVICE_ALL_FLAGS)) != 0 || s.dwIterations > kMaxPasswordIterations)
        return false;
    if (!GetIds(r, RecordKind<DLNK_FAX>::kMaxId, s.heldFax) ||
        !GetIds(r, RecordKind<DLNK_FAXGROUP>::kMaxId, s.heldFaxGroups) || !r.AtEnd())
        return false;
    out = std::move(s);
    return true;
}

template <std::size_t N> bool ParseText(const Section& sec, DLNKWCHAR (&field)[N])
{
    // A text section is exactly the fixed-width field at 2 bytes per unit, NUL-terminated and zero
    // after the NUL. A field of 64 units would need exactly 128 bytes.
    if (sec.size != N * 2 || !IsCleanField(sec.data, N))
        return false;
    std::memcpy(field, sec.data, N * 2);
    return true;
}
} // namespace

std::string DefaultStorePath()
{
    // A non-empty environment value wins; an empty one falls through to the data folder.
    if (const char* env = std::getenv(kStoreEnvVar); env && *env)
        return env;
    const std::string data = VlrUserDataFolder();
    if (data.empty())
        return {};
    return data + "/velloran/device.store";
}

std::vector<uint8_t> SerializeStore(const DeviceStore& store)
{
    CRecordFileWriter w;
    w.AddRecords(TAG_FAX, store.book.fax);
    w.AddRecords(TAG_EMAIL, store.book.email);
    w.AddRecords(TAG_FAXGROUP, store.book.faxGroups);
    w.AddRecords(TAG_EMAILGROUP, store.book.emailGroups);
    w.AddRecords(TAG_SERVER, store.book.servers);
    // On load, a missing subject or body section leaves its flag false, so presence survives a
    // save and load.
    if (store.book.hasSubject)
        w.AddSection(TAG_SUBJECT, store.book.subject, sizeof store.book.subject);
    if (store.book.hasBody)
        w.AddSection(TAG_BODY, store.book.body, sizeof store.book.body);
    std::vector<uint8_t> state = SerializeState(store.state);
    w.AddSection(TAG_DEVICE_STATE, state.data(), state.size());
    return w.Finish(kStoreMagic, kStoreVersion);
}

bool ParseStore(const uint8_t* data, std::size_t size, DeviceStore& out)
{
    std::vector<Section> sections;
    if (!ParseRecordFile(data, size, kStoreMagic, kStoreVersion, sections))
        return false;
    DeviceStore store;
    bool haveState = false;
    for (const Section& s : sections)
    {
        bool ok = false;
        switch (s.tag)
        {
        case TAG_FAX:
            ok = ReadRecords(s, store.book.fax);
            break;
        case TAG_EMAIL:
            ok = ReadRecords(s, store.book.email);
            break;
        case TAG_FAXGROUP:
            ok = ReadRecords(s, store.book.faxGroups);
            break;
        case TAG_EMAILGROUP:
            ok = ReadRecords(s, store.book.emailGroups);
            break;
        case TAG_SERVER:
            ok = ReadRecords(s, store.book.servers);
            break;
        case TAG_SUBJECT:
            // Presence follows the section itself: a valid section sets the flag, and an invalid
            // one fails the whole store.
            ok = store.book.hasSubject = ParseText(s, store.book.subject);
            break;
        case TAG_BODY:
            ok = store.book.hasBody = ParseText(s, store.book.body);
            break;
        case TAG_DEVICE_STATE:
            ok = haveState = ParseState(s, store.state);
            break;
        default:
            break; // a tag this version does not know: a foreign file
        }
        if (!ok)
            return false;
    }
    // A store without a device-state section is damaged even if every book section parsed.
    if (!haveState)
        return false;
    // out is assigned only after everything has parsed, so a failed parse leaves the caller's
    // store as it was.
    out = std::move(store);
    return true;
}

StoreLoad LoadStore(const std::string& path, DeviceStore& out)
{
    if (path.empty())
        return StoreLoad::Missing;
    std::vector<uint8_t> bytes;
    switch (ReadWholeFile(path, kMaxRecordFileSize, bytes))
    {
    case FileRead::Ok:
        break;
    case FileRead::Missing:
        return StoreLoad::Missing;
    // An oversized file counts as damaged rather than unreadable, so the tool's message offers to
    // replace it.
    case FileRead::TooLarge:
        return StoreLoad::Damaged;
    case FileRead::Failed:
        return StoreLoad::Failed;
    }
    return ParseStore(bytes.data(), bytes.size(), out) ? StoreLoad::Ok : StoreLoad::Damaged;
}

bool SaveStore(const std::string& path, const DeviceStore& store)
{
    if (path.empty() || !MakeFolders(FolderOf(path)))
        return false;
    std::vector<uint8_t> bytes = SerializeStore(store);
    return VlrReplaceFile(path, bytes.data(), bytes.size(), 0600);
}

CStoreLock::CStoreLock(const std::string& storePath)
{
    if (storePath.empty() || !MakeFolders(FolderOf(storePath)))
        return;
    // The lock is taken on a separate file, so the store itself can be replaced whole while the
    // lock is held.
    std::string lockPath = storePath + ".lock";
    // O_NOFOLLOW makes the open fail when the lock path is a symbolic link, and O_CLOEXEC keeps
    // the descriptor out of child programs.
    m_fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fd < 0)
        return;
    int r;
    // flock waits until the lock is free; a signal interrupting the wait leads to a retry, not a
    // failure.
    while ((r = ::flock(m_fd, LOCK_EX)) != 0 && errno == EINTR)
    {
    }
    // Any other failure closes the file, so Locked() reports false.
    if (r != 0)
    {
        ::close(m_fd);
        m_fd = -1;
    }
}

CStoreLock::~CStoreLock()
{
    // Closing the descriptor releases the flock.
    if (m_fd >= 0)
        ::close(m_fd);
}

bool SetDevicePassword(DeviceState& state, std::u16string_view password)
{
    // Works on a copy, so a failure in salting or hashing leaves state unchanged.
    DeviceState next = state;
    next.dwIterations = kPasswordIterations;
    if (!RandomBytes(next.abSalt, sizeof next.abSalt) ||
        !HashPassword(password, next.abSalt, sizeof next.abSalt, next.dwIterations, next.hash))
        return false;
    state = next;
    return true;
}

void ClearDevicePassword(DeviceState& state)
{
    state.dwIterations = 0;
    // Salt and hash are zeroed as well, so nothing of the old password stays in a saved store.
    std::fill(std::begin(state.abSalt), std::end(state.abSalt), 0);
    state.hash.fill(0);
}

bool HasDevicePassword(const DeviceState& state)
{
    return state.dwIterations != 0;
}

bool CheckDevicePassword(const DeviceState& state, std::u16string_view password)
{
    // Without a password, any text is accepted, including an empty one.
    if (!HasDevicePassword(state))
        return true;
    Digest d{};
    // Hashes with the stored salt and iteration count, so the result is comparable with what
    // SetDevicePassword stored.
    return HashPassword(password, state.abSalt, sizeof state.abSalt, state.dwIterations, d) &&
           SameDigest(d, state.hash);
}

} // namespace dlnk
