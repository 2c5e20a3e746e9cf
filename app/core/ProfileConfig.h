// The per-user settings file: the counterpart of the user's registry key
// under which every setting of the program lives.
#pragma once

#include <wx/fileconf.h>

#include <string>

// The folder of registry root `registryKey` (for example
// "Tavorin\Plentora 7310/7312") in the user's folder `base`
// (VlrUserConfigFolder(), VlrUserDataFolder()): each "\"-separated part of
// the root is a folder, and a "/" inside a part becomes "_":
// <base>/Tavorin/Plentora 7310_7312. Empty when `base` is: the user has no
// such folder.
wxString VlrRegistryFolder(const std::string& base, const wxString& registryKey);

// The settings file of registry root `registryKey` and profile `profileName`
// ("Velloran") in the user's configuration folder ($XDG_CONFIG_HOME, else
// ~/.config): ~/.config/Tavorin/Plentora 7310_7312/Velloran.conf. Empty when
// the user has no configuration folder.
wxString VlrProfilePath(const wxString& registryKey, const wxString& profileName);

// True when the settings file at `path` lies in another user's folder, or
// its folder would have to be made inside one: the program then neither
// reads nor writes it.
bool VlrIsOtherUsersFile(const wxString& path);

// The settings file as the program's wxConfig. Values are taken literally
// (no environment variables are expanded); the file is written owner-only,
// by replacing it whole, and its folder is made on the first write, so that
// reading leaves nothing behind. Without a path the settings last for this
// run only: nothing is read or written; so too when the path is another
// user's (VlrIsOtherUsersFile). A write that fails keeps the values for this
// run; whoever asked for it says so (ReportWriteFailure).
class CProfileConfig : public wxFileConfig
{
public:
    explicit CProfileConfig(const wxString& path);
    // Writes what is still unwritten, and says so when it cannot.
    ~CProfileConfig() override;

    [[nodiscard]] bool Flush(bool bCurrentOnly = false) override;

    // Says, the first time only, that the settings file could not be written
    // and that the settings changed last for this run only.
    void ReportWriteFailure();

private:
    bool FlushOwnerOnly(bool bCurrentOnly);

    wxString m_strFolder;
    wxString m_strPath;
    bool m_bWriteFailureReported = false;
};

// ReportWriteFailure of the program's settings file; nothing when the
// settings are no settings file.
void VlrReportSettingsWriteFailed();
