#include "app/core/ProfileConfig.h"

#include "PrivateFolder.h"
#include "UserFolders.h"
#include "res/MsgHook.h"
#include "res/StringFormat.h"
#include "res/StringIds.h"
#include "res/StringTable.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

#include <sys/stat.h>

namespace
{
// A part of the registry root as one folder name: never a way out of the
// user's folder.
wxString FolderName(wxString part)
{
    part.Replace("/", "_");
    part.Trim().Trim(false);
    if (part == "." || part == "..")
        return wxString();
    return part;
}
} // namespace

wxString VlrRegistryFolder(const std::string& base, const wxString& registryKey)
{
    // A folder name that is no UTF-8 cannot be kept: no folder rather than
    // one below wherever the program was started.
    const wxString root = wxString::FromUTF8(base);
    if (root.empty())
        return wxString();
    wxFileName folder(root, wxString());
    wxStringTokenizer parts(registryKey, "\\", wxTOKEN_STRTOK);
    while (parts.HasMoreTokens())
    {
        wxString part = FolderName(parts.GetNextToken());
        if (!part.empty())
            folder.AppendDir(part);
    }
    return folder.GetPath();
}

wxString VlrProfilePath(const wxString& registryKey, const wxString& profileName)
{
    const wxString folder = VlrRegistryFolder(VlrUserConfigFolder(), registryKey);
    if (folder.empty())
        return wxString();
    wxString name = FolderName(profileName);
    return wxFileName(folder, (name.empty() ? wxString("Velloran") : name) + ".conf").GetFullPath();
}

bool VlrIsOtherUsersFile(const wxString& path)
{
    return !path.empty() && VlrFolderStateOf(std::string(wxFileName(path).GetPath().utf8_str())) ==
                                VlrFolderState::OtherUsers;
}

namespace
{
wxString UsablePath(const wxString& path)
{
    return VlrIsOtherUsersFile(path) ? wxString() : path;
}
} // namespace

CProfileConfig::CProfileConfig(const wxString& path)
    : wxFileConfig(wxEmptyString, wxEmptyString, UsablePath(path), wxEmptyString,
                   UsablePath(path).empty() ? 0 : wxCONFIG_USE_LOCAL_FILE),
      m_strFolder(wxFileName(UsablePath(path)).GetPath()), m_strPath(UsablePath(path))
{
    SetExpandEnvVars(false);
    SetUmask(0077);
}

CProfileConfig::~CProfileConfig()
{
    // The base class would flush too, but no longer through this class, and
    // would try a failed write once more, complaining through wx's log.
    DisableAutoSave();
    if (!Flush())
        ReportWriteFailure();
}

void CProfileConfig::ReportWriteFailure()
{
    // Once per run: every later write fails the same way, and the settings
    // still hold until the program ends.
    if (m_bWriteFailureReported || m_strPath.empty())
        return;
    m_bWriteFailureReported = true;
    VlrMessageBoxText(VlrFormat(VlrLoadString(IDS_SETTINGS_SAVE_FAILED), {m_strPath}), wxOK,
                      IDS_SETTINGS_SAVE_FAILED);
}

void VlrReportSettingsWriteFailed()
{
    if (auto* settings = dynamic_cast<CProfileConfig*>(wxConfigBase::Get(false)))
        settings->ReportWriteFailure();
}

bool CProfileConfig::Flush(bool bCurrentOnly)
{
    wxLogNull quiet;
    if (m_strPath.empty())
        return FlushOwnerOnly(bCurrentOnly);
    // Checked at every write: the folder may have changed hands since the
    // start.
    const std::string folder(m_strFolder.utf8_str());
    if (VlrFolderStateOf(folder) == VlrFolderState::OtherUsers)
        return false;
    if (FlushOwnerOnly(bCurrentOnly))
        return true;
    if (wxFileName::DirExists(m_strFolder))
        return false;
    const VlrFolderState made = VlrMakePrivateFolder(folder);
    if (made != VlrFolderState::UsersAlone && made != VlrFolderState::OthersMayWrite)
        return false;
    return FlushOwnerOnly(bCurrentOnly);
}

// wx gives the new file the mode of the one it replaces, so a settings file
// once made readable by others would stay so; whenever the file is written
// it is made owner-only. A flush with nothing to write leaves it alone.
bool CProfileConfig::FlushOwnerOnly(bool bCurrentOnly)
{
    const std::string path(m_strPath.utf8_str());
    struct stat before;
    const bool existed = lstat(path.c_str(), &before) == 0;
    if (!wxFileConfig::Flush(bCurrentOnly))
        return false;
    struct stat after;
    const bool written =
        lstat(path.c_str(), &after) == 0 && S_ISREG(after.st_mode) &&
        (!existed || after.st_ino != before.st_ino || after.st_dev != before.st_dev);
    return !written || (after.st_mode & 077) == 0 || chmod(path.c_str(), 0600) == 0;
}
