// The settings store: typed access to the named values of the per-user
// settings (the application's wxConfig), each with its default.
#pragma once

#include <wx/buffer.h>
#include <wx/string.h>

#include <cstdint>

// The "Config" record, stored as 16 bytes: four little-endian 32-bit integers.
struct _CONFIGDATA
{
    std::int32_t nDeviceUse = 0;  // 1: the device is read at start and written on Save
    std::int32_t nSearchMode = 0; // non-zero: the search bar filters while typing
    std::int32_t nIdAssign = 0;   // 1: smallest free ID; else one above the largest
    std::int32_t nFlags = 0;      // bit 0: connection caution not shown again
};

// Every function reads or writes the application's settings (the global
// wxConfig). Without one, or when a value's name is missing from the string
// table, readers give the result noted and writers write nothing and fail.
// Reading never writes; every successful write is on disk when it returns.
// A write that fails has kept the value for this run only, which its caller
// says (VlrReportSettingsWriteFailed).
class CUserInfo
{
public:
    // "Config": the stored record, or {1, 1, 1, 0} when it is missing, not a
    // binary value or shorter than 16 bytes. False (record untouched) only
    // without settings or value name.
    bool LoadConfig(_CONFIGDATA* pConfig) const;
    [[nodiscard]] bool SaveConfig(_CONFIGDATA config);

    // Whether device reads and writes reach the device: only when "Config"
    // can be read and its nDeviceUse is 1. Every other value, and settings
    // without the value's name, switch the device off.
    bool IsDeviceUsed() const;

    // "ColumnData", the list's column layout as stored bytes. False (bytes
    // untouched) when missing or empty.
    bool LoadColumnData(wxMemoryBuffer& bytes) const;
    [[nodiscard]] bool SaveColumnData(const wxMemoryBuffer& bytes);

    int GetDebugFlag() const;   // 0 when missing; never written by the program
    int GetDestType() const;    // 0 (USB) when missing; never written by the program
    int GetConTypeSave() const; // 1 when missing; 0 without settings or name
    [[nodiscard]] bool SetConTypeSave(int bSave); // stores 1 for any non-zero value

    wxString GetCommunityName() const; // "meadow" when missing or unavailable
    [[nodiscard]] bool SetCommunityName(const wxString& name);

    int GetDiscoveryTimeOut() const;                     // seconds, 1 to 60; anything else reads 4
    [[nodiscard]] bool SetDiscoveryTimeOut(int seconds); // stored as given

    wxString GetSubnet() const; // "" when missing or unavailable
    [[nodiscard]] bool SetSubnet(const wxString& subnet);
};
