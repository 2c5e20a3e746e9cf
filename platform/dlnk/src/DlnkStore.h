// The simulated device's memory: its address book and its states, kept in
// one owner-only store file.
#pragma once

#include "DlnkBook.h"
#include "DlnkCrypto.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dlnk
{

// Environment variable naming the store of the default device.
constexpr const char* kStoreEnvVar = "VELLORAN_DEVICE_STORE";

enum DeviceFlag : uint32_t
{
    DEVICE_NOT_READY = 0x01,
    DEVICE_SCANNER_BUSY = 0x02,
    DEVICE_MACHINE_BUSY = 0x04,
    DEVICE_BAD_DATA = 0x08,
    DEVICE_NO_FAX_SECTION = 0x10,
    DEVICE_NO_EMAIL_SECTION = 0x20,
    DEVICE_ALL_FLAGS = 0x3F,
};

struct DeviceState
{
    uint32_t dwFlags = 0;
    // Password: a salted PBKDF2 hash; iterations 0 means no password.
    uint32_t dwIterations = 0;
    uint8_t abSalt[16] = {};
    Digest hash{};
    // Entries used by a fax job waiting for its delayed start: an update
    // leaves them as they are.
    std::vector<uint16_t> heldFax;
    std::vector<uint16_t> heldFaxGroups;
};

struct DeviceStore
{
    Book book; // never holds PC-fax records
    DeviceState state;
};

enum class StoreLoad
{
    Ok,
    Missing,
    Damaged,
    Failed, // cannot be read
};

// The store of the default device: $VELLORAN_DEVICE_STORE when set, else
// device.store in the user's data folder ($XDG_DATA_HOME/velloran or
// ~/.local/share/velloran, VlrUserDataFolder). Empty when the user has no data
// folder.
std::string DefaultStorePath();

StoreLoad LoadStore(const std::string& path, DeviceStore& out);
// Creates the store's folder (0700) when needed, never inside another user's
// folder (VlrMakePrivateFolder); the file is written 0600.
bool SaveStore(const std::string& path, const DeviceStore& store);

// The store's bytes and their parser, apart from any file.
std::vector<uint8_t> SerializeStore(const DeviceStore& store);
bool ParseStore(const uint8_t* data, std::size_t size, DeviceStore& out);

// Holds the store's lock (an flock on a ".lock" file beside it) while it
// lives, so that a change read from the store is never saved over another
// one made in between by the tool or a second program. Readers need none:
// the store is replaced whole.
class CStoreLock
{
public:
    explicit CStoreLock(const std::string& storePath);
    ~CStoreLock();
    CStoreLock(const CStoreLock&) = delete;
    CStoreLock& operator=(const CStoreLock&) = delete;
    bool Locked() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

bool SetDevicePassword(DeviceState& state, std::u16string_view password);
void ClearDevicePassword(DeviceState& state);
bool HasDevicePassword(const DeviceState& state);
bool CheckDevicePassword(const DeviceState& state, std::u16string_view password);

} // namespace dlnk
