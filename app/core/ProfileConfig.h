// The per-user settings file: the counterpart of the user's registry key
// under which every setting of the program lives.
#pragma once

#include <wx/fileconf.h>

// The settings file for registry root `registryKey` (for example
// "Tavorin\Plentora 7310/7312") and profile `profileName` ("Velloran"):
// each "\"-separated part of the root is a folder under the user's
// configuration folder ($XDG_CONFIG_HOME, else ~/.config), a "/" inside a
// part becomes "_", and the profile names the file:
// ~/.config/Tavorin/Plentora 7310_7312/Velloran.conf.
wxString VlrProfilePath(const wxString& registryKey, const wxString& profileName);

// The settings file as the program's wxConfig. Values are taken literally
// (no environment variables are expanded); the file is written owner-only,
// by replacing it whole, and its folder is made on the first write, so that
// reading leaves nothing behind.
class CProfileConfig : public wxFileConfig
{
public:
    explicit CProfileConfig(const wxString& path);
    ~CProfileConfig() override;

    bool Flush(bool bCurrentOnly = false) override;

private:
    bool FlushOwnerOnly(bool bCurrentOnly);

    wxString m_strFolder;
    wxString m_strPath;
};
