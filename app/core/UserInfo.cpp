/*
 * Reads and writes CUserInfo's named settings in the application's global wxConfig, fetching the
 * settings anew on each call and holding no state between calls. Most accessors get the value's
 * name from the string table through Open, read with a typed fallback, and write through Commit,
 * so a write that returns true has been flushed. Integers follow the registry's 32-bit convention
 * in ReadDword, and the "Config" record is packed into 16 little-endian bytes by PutInt32 and
 * unpacked by GetInt32.
 */
#include "app/core/UserInfo.h"

#include "res/StringIds.h"
#include "res/StringTable.h"

#include <wx/config.h>

#include <cstring>
#include <limits>

namespace
{
// Value names are string-table entries (not translated); "DebugFlag" never was.
constexpr const char* kDebugFlag = "/DebugFlag";

// Four 32-bit fields, at offsets 0, 4, 8 and 12.
constexpr size_t kConfigBytes = 16;
constexpr int kDefaultTimeOut = 4;
const char* const kDefaultCommunity = "meadow";

wxConfigBase* Settings()
{
    // With false no settings object is created when none exists; callers then get null and fall
    // back to their defaults.
    return wxConfigBase::Get(false);
}

// Values lie directly in the settings' root, wherever another user of the
// settings left the current group.
bool ValueName(unsigned id, wxString& name)
{
    if (!VlrLoadString(id, name) || name.empty())
        return false;
    name.Prepend("/");
    return true;
}

// Settings and the value's name, or false when either is missing.
bool Open(unsigned id, wxConfigBase*& config, wxString& name)
{
    config = Settings();
    return config && ValueName(id, name);
}

// A 32-bit value as the registry held it: stored unsigned, read signed.
bool ReadDword(wxConfigBase& config, const wxString& name, int& value)
{
    wxString text;
    if (!config.Read(name, &text))
        return false;
    long long number = 0;
    // Accepts -2147483648 through 4294967295 after trimming spaces on both sides; values above
    // 2147483647 wrap, so "4294967295" reads as -1.
    if (!text.Trim().Trim(false).ToLongLong(&number) ||
        number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::uint32_t>::max())
        return false;
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(number));
    return true;
}

bool Commit(wxConfigBase& config, bool written)
{
    // Flush runs only after a successful write, so a failed write is never flushed and the caller
    // sees false either way.
    return written && config.Flush();
}

void PutInt32(unsigned char* p, std::int32_t value)
{
    auto u = static_cast<std::uint32_t>(value);
    // Byte i holds bits 8i to 8i+7, lowest first: -2 (0xFFFFFFFE) is stored as FE FF FF FF.
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(u >> (8 * i));
}

std::int32_t GetInt32(const unsigned char* p)
{
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    // The inverse of PutInt32: FE FF FF FF gives back -2.
    return static_cast<std::int32_t>(u);
}
} // namespace

bool CUserInfo::LoadConfig(_CONFIGDATA* pConfig) const
{
    wxConfigBase* config;
    wxString name;
    if (!pConfig || !Open(IDS_CONFIG, config, name))
        return false;
    wxMemoryBuffer bytes;
    // A value too short to hold the record counts as missing rather than
    // being read past its end.
    if (config->Read(name, &bytes) && bytes.GetDataLen() >= kConfigBytes)
    {
        const auto* p = static_cast<const unsigned char*>(bytes.GetData());
        pConfig->nDeviceUse = GetInt32(p);
        pConfig->nSearchMode = GetInt32(p + 4);
        pConfig->nIdAssign = GetInt32(p + 8);
        pConfig->nFlags = GetInt32(p + 12);
    }
    else
    {
        *pConfig = _CONFIGDATA{1, 1, 1, 0};
    }
    return true;
}

bool CUserInfo::IsDeviceUsed() const
{
    _CONFIGDATA config;
    // When LoadConfig fails, the short-circuit means the default nDeviceUse of 0 is never looked
    // at.
    return LoadConfig(&config) && config.nDeviceUse == 1;
}

bool CUserInfo::SaveConfig(_CONFIGDATA data)
{
    wxConfigBase* config;
    wxString name;
    if (!Open(IDS_CONFIG, config, name))
        return false;
    unsigned char raw[kConfigBytes];
    PutInt32(raw, data.nDeviceUse);
    PutInt32(raw + 4, data.nSearchMode);
    PutInt32(raw + 8, data.nIdAssign);
    PutInt32(raw + 12, data.nFlags);
    wxMemoryBuffer bytes;
    bytes.AppendData(raw, sizeof raw);
    return Commit(*config, config->Write(name, bytes));
}

bool CUserInfo::LoadColumnData(wxMemoryBuffer& bytes) const
{
    wxConfigBase* config;
    wxString name;
    if (!Open(IDS_COLUMNDATA, config, name))
        return false;
    wxMemoryBuffer stored;
    // An empty stored value counts as missing, so the caller keeps its own column layout.
    if (!config->Read(name, &stored) || stored.GetDataLen() == 0)
        return false;
    bytes = stored;
    return true;
}

bool CUserInfo::SaveColumnData(const wxMemoryBuffer& bytes)
{
    wxConfigBase* config;
    wxString name;
    if (!Open(IDS_COLUMNDATA, config, name))
        return false;
    return Commit(*config, config->Write(name, bytes));
}

int CUserInfo::GetDebugFlag() const
{
    // The name is a fixed constant rather than a string-table entry, so only a missing settings
    // object gives 0 before the read.
    wxConfigBase* config = Settings();
    int value = 0;
    if (!config || !ReadDword(*config, kDebugFlag, value))
        return 0;
    return value;
}

int CUserInfo::GetDestType() const
{
    wxConfigBase* config;
    wxString name;
    int value = 0;
    if (!Open(IDS_DESTTYPE, config, name) || !ReadDword(*config, name, value))
        return 0;
    return value;
}

int CUserInfo::GetConTypeSave() const
{
    wxConfigBase* config;
    wxString name;
    if (!Open(IDS_CONTYPESAVE, config, name))
        return 0;
    // Without settings or name the result is 0, but a missing or unparsable value with a known
    // name gives 1.
    int value = 1;
    if (!ReadDword(*config, name, value))
        return 1;
    return value;
}

bool CUserInfo::SetConTypeSave(int bSave)
{
    wxConfigBase* config;
    wxString name;
    if (!Open(IDS_CONTYPESAVE, config, name))
        return false;
    // Any non-zero argument is stored as 1: SetConTypeSave(5) stores 1.
    return Commit(*config, config->Write(name, bSave ? 1L : 0L));
}

wxString CUserInfo::GetCommunityName() const
{
    wxConfigBase* config;
    wxString name;
    wxString value;
    // Only a missing value gives "meadow"; a stored empty string reads back as empty.
    if (!Open(IDS_COMMUNITYNAME, config, name) || !config->Read(name, &value))
        return kDefaultCommunity;
    return value;
}

bool CUserInfo::SetCommunityName(const wxString& community)
{
    wxConfigBase* config;
    wxString name;
    if (!Open(IDS_COMMUNITYNAME, config, name))
        return false;
    return Commit(*config, config->Write(name, community));
}

int CUserInfo::GetDiscoveryTimeOut() const
{
    wxConfigBase* config;
    wxString name;
    int value = 0;
    if (!Open(IDS_DISCOVERYTIMEOUT, config, name) || !ReadDword(*config, name, value) ||
        value < 1 || value > 60)
        return kDefaultTimeOut;
    return value;
}

bool CUserInfo::SetDiscoveryTimeOut(int seconds)
{
    wxConfigBase* config;
    wxString name;
    if (!Open(IDS_DISCOVERYTIMEOUT, config, name))
        return false;
    // No range check here, so storing 90 later reads back as 4.
    return Commit(*config, config->Write(name, static_cast<long>(seconds)));
}

wxString CUserInfo::GetSubnet() const
{
    wxConfigBase* config;
    wxString name;
    wxString value;
    if (!Open(IDS_SUBNET, config, name) || !config->Read(name, &value))
        return wxString();
    return value;
}

bool CUserInfo::SetSubnet(const wxString& subnet)
{
    wxConfigBase* config;
    wxString name;
    if (!Open(IDS_SUBNET, config, name))
        return false;
    return Commit(*config, config->Write(name, subnet));
}
