#include "DlnkDevice.h"

#include "DlnkStore.h"

#include <algorithm>
#include <map>
#include <set>
#include <sys/stat.h>

namespace dlnk
{
namespace
{
constexpr uint32_t kReadyStatus = uint32_t(DLNK_STATUS_READY) << 24;

bool Has(const DeviceStore& s, uint32_t flag)
{
    return (s.state.dwFlags & flag) != 0;
}

DLNKRESULT LoadResult(StoreLoad load)
{
    switch (load)
    {
    case StoreLoad::Ok:
        return DLNK_OK;
    case StoreLoad::Damaged:
        return DLNK_E_BAD_DATA;
    case StoreLoad::Missing:
    case StoreLoad::Failed:
        break;
    }
    return DLNK_E_NO_DEVICE;
}

// What the device answers before it looks at its book, in the order a
// device checks it: reachable, idle, password, memory intact, sections.
DLNKRESULT OpenDevice(const std::string& path, std::u16string_view password, DeviceStore& store)
{
    if (DLNKRESULT r = LoadResult(LoadStore(path, store)); r != DLNK_OK)
        return r;
    if (Has(store, DEVICE_NOT_READY))
        return DLNK_E_NOT_READY;
    if (Has(store, DEVICE_SCANNER_BUSY))
        return DLNK_E_SCANNER_BUSY;
    if (Has(store, DEVICE_MACHINE_BUSY))
        return DLNK_E_MACHINE_BUSY;
    if (!CheckDevicePassword(store.state, password))
        return DLNK_E_PASSWORD;
    if (Has(store, DEVICE_BAD_DATA))
        return DLNK_E_BAD_DATA;
    if (Has(store, DEVICE_NO_FAX_SECTION) && Has(store, DEVICE_NO_EMAIL_SECTION))
        return DLNK_E_NO_SECTIONS;
    return DLNK_OK;
}

// The book as the device hands it out: e-mail groups, subject and body stay
// inside, and a missing section hands out nothing.
Book Answer(const DeviceStore& s)
{
    Book b;
    if (!Has(s, DEVICE_NO_FAX_SECTION))
    {
        b.fax = s.book.fax;
        b.faxGroups = s.book.faxGroups;
    }
    if (!Has(s, DEVICE_NO_EMAIL_SECTION))
    {
        b.email = s.book.email;
        b.servers = s.book.servers;
    }
    return b;
}

template <class R> std::map<uint16_t, R> ById(const std::vector<R>& records)
{
    std::map<uint16_t, R> m;
    for (const R& r : records)
        m[uint16_t(r.wId)] = r; // a copy: records may be unaligned
    return m;
}

template <class R> std::vector<R> InIdOrder(const std::map<uint16_t, R>& m)
{
    std::vector<R> v;
    v.reserve(m.size());
    for (const auto& [id, r] : m)
        v.push_back(r);
    return v;
}

// Applies to device what changed from last to next, entry by entry: an
// entry that neither side changed keeps whatever the device holds now, even
// when someone else changed it in between. Returns true when a held entry
// kept its contents against a change.
template <class R>
bool ApplyChanges(const std::vector<R>& last, const std::vector<R>& next, std::vector<R>& device,
                  const std::vector<uint16_t>& held)
{
    std::map<uint16_t, R> before = ById(last), after = ById(next), now = ById(device);
    std::set<uint16_t> ids;
    for (const auto& [id, r] : before)
        ids.insert(id);
    for (const auto& [id, r] : after)
        ids.insert(id);

    bool keptHeld = false;
    for (uint16_t id : ids)
    {
        auto b = before.find(id);
        auto a = after.find(id);
        if (b != before.end() && a != after.end() && SameRecord(b->second, a->second))
            continue;
        auto n = now.find(id);
        bool same =
            a == after.end() ? n == now.end() : n != now.end() && SameRecord(n->second, a->second);
        if (same)
            continue;
        if (std::find(held.begin(), held.end(), id) != held.end())
        {
            keptHeld = true;
            continue;
        }
        if (a == after.end())
            now.erase(id);
        else
            now[id] = a->second;
    }
    device = InIdOrder(now);
    return keptHeld;
}

// A group cannot list an entry the device no longer has.
template <class G, class M>
void DropMissingMembers(std::vector<G>& groups, const std::vector<M>& members,
                        const std::vector<uint16_t>& held)
{
    std::set<uint16_t> present;
    for (const M& m : members)
        present.insert(uint16_t(m.wId));
    for (G& g : groups)
    {
        if (std::find(held.begin(), held.end(), uint16_t(g.wId)) != held.end())
            continue;
        uint16_t ids[sizeof(g.awMembers) / 2];
        std::memcpy(ids, g.awMembers, sizeof ids);
        uint16_t kept = 0;
        for (uint16_t i = 0; i < g.wMemberCount; ++i)
            if (present.count(ids[i]))
                ids[kept++] = ids[i];
        std::fill(ids + kept, std::end(ids), uint16_t(0));
        std::memcpy(g.awMembers, ids, sizeof ids);
        g.wMemberCount = kept;
    }
}

bool IsValidBook(const Book& b)
{
    return IsValidKind(b.fax) && IsValidKind(b.email) && IsValidKind(b.faxGroups) &&
           IsValidKind(b.emailGroups) && IsValidKind(b.servers);
}

bool HoldsFax(const Book& b)
{
    return !b.fax.empty() || !b.faxGroups.empty();
}

bool HoldsEmail(const Book& b)
{
    return !b.email.empty() || !b.emailGroups.empty() || !b.servers.empty();
}

// The section the device lacks, as a read reports it; DLNK_OK when it has
// both.
DLNKRESULT MissingSection(const DeviceStore& store)
{
    if (Has(store, DEVICE_NO_FAX_SECTION))
        return DLNK_E_NO_FAX_SECTION;
    if (Has(store, DEVICE_NO_EMAIL_SECTION))
        return DLNK_E_NO_EMAIL_SECTION;
    return DLNK_OK;
}
} // namespace

uint32_t DeviceStatus(const std::string& storePath)
{
    DeviceStore store;
    if (DLNKRESULT r = LoadResult(LoadStore(storePath, store)); r != DLNK_OK)
        return r;
    if (Has(store, DEVICE_NOT_READY))
        return DLNK_E_NOT_READY;
    if (Has(store, DEVICE_SCANNER_BUSY))
        return DLNK_E_SCANNER_BUSY;
    if (Has(store, DEVICE_MACHINE_BUSY))
        return DLNK_E_MACHINE_BUSY;
    return kReadyStatus;
}

DLNKRESULT DeviceRead(const std::string& storePath, std::u16string_view password, Book& out)
{
    DeviceStore store;
    if (DLNKRESULT r = OpenDevice(storePath, password, store); r != DLNK_OK)
        return r;
    out = Answer(store);
    return MissingSection(store);
}

DLNKRESULT DeviceUpdate(const std::string& storePath, const Book& last, const Book& next,
                        std::u16string_view password, std::optional<Book>& answer)
{
    // Only a device that exists gets a lock file beside its store.
    struct stat st;
    if (::stat(storePath.c_str(), &st) != 0)
        return DLNK_E_NO_DEVICE;
    CStoreLock lock(storePath);
    if (!lock.Locked())
        return DLNK_E_FAILED;
    DeviceStore store;
    if (DLNKRESULT r = OpenDevice(storePath, password, store); r != DLNK_OK)
        return r;
    if (!IsValidBook(last) || !IsValidBook(next))
        return DLNK_E_BAD_DATA;
    // A section the device lacks can neither take entries nor give any up:
    // an update that brings some, or that was made against a book holding
    // some (and so may delete them), is refused whole, so that no part of it
    // lands while the rest is lost. Otherwise the update goes on, and its
    // result names the missing section as a read's does.
    const DLNKRESULT missing = MissingSection(store);
    if ((missing == DLNK_E_NO_FAX_SECTION && (HoldsFax(last) || HoldsFax(next))) ||
        (missing == DLNK_E_NO_EMAIL_SECTION && (HoldsEmail(last) || HoldsEmail(next))))
        return missing;

    Book& device = store.book;
    const DeviceState& state = store.state;
    bool keptHeld = false;
    if (!Has(store, DEVICE_NO_FAX_SECTION))
    {
        keptHeld |= ApplyChanges(last.fax, next.fax, device.fax, state.heldFax);
        keptHeld |=
            ApplyChanges(last.faxGroups, next.faxGroups, device.faxGroups, state.heldFaxGroups);
        DropMissingMembers(device.faxGroups, device.fax, state.heldFaxGroups);
    }
    if (!Has(store, DEVICE_NO_EMAIL_SECTION))
    {
        const std::vector<uint16_t> none;
        ApplyChanges(last.email, next.email, device.email, none);
        ApplyChanges(last.emailGroups, next.emailGroups, device.emailGroups, none);
        ApplyChanges(last.servers, next.servers, device.servers, none);
        DropMissingMembers(device.emailGroups, device.email, none);
        if (next.hasSubject)
        {
            device.hasSubject = true;
            std::memcpy(device.subject, next.subject, sizeof device.subject);
        }
        if (next.hasBody)
        {
            device.hasBody = true;
            std::memcpy(device.body, next.body, sizeof device.body);
        }
    }
    if (!SaveStore(storePath, store))
        return DLNK_E_FAILED;
    answer = Answer(store);
    // Held entries are fax entries the caller still has to save: that says
    // more than a missing e-mail section the caller had nothing for.
    return keptHeld ? DLNK_E_DELAYED_START : missing;
}

} // namespace dlnk
