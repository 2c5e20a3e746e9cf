#include "app/shares/LocalDataFile.h"

#include "app/core/ProfileConfig.h"
#include "app/shares/LocalDataFormat.h"
#include "app/shares/LocalDataKey.h"
#include "res/MsgHook.h"
#include "res/StringIds.h"
#include "res/StringTable.h"

#include "FileReplace.h"
#include "PrivateFolder.h"
#include "UserFolders.h"

#include <wx/filename.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr const char* kProfileName = "Velloran";

std::string Native(const wxString& path)
{
    return std::string(path.utf8_str());
}

// The running user's, and nobody else may change it: what the file says
// decides which folders are shared for whom, so a file another user could
// have written is not this user's word (ssh treats its own files so).
bool IsUsersAlone(const struct stat& st)
{
    return st.st_uid == geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

enum class ReadResult
{
    Missing,
    Failed,
    Refused, // the file or its folder is not the user's alone
    Read,
};

// The file `name` in `folder`, both checked as they were opened, so that
// neither can be swapped between the check and the read.
ReadResult ReadFile(const std::string& folder, const std::string& name, std::size_t limit,
                    std::vector<BYTE>& bytes)
{
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
    {
        // A folder that would be made inside another user's is not this
        // user's to make; one this user may not enter is another user's.
        if (errno == ENOENT)
            return VlrFolderStateOf(folder) == VlrFolderState::OtherUsers ? ReadResult::Refused
                                                                          : ReadResult::Missing;
        return errno == EACCES ? ReadResult::Refused : ReadResult::Failed;
    }
    // A folder of the user's own reached through another user's folder or
    // link is theirs as well: they choose what that path names.
    struct stat st;
    if (fstat(dir, &st) != 0 || !IsUsersAlone(st) ||
        VlrFolderStateOf(folder) == VlrFolderState::OtherUsers)
    {
        close(dir);
        return ReadResult::Refused;
    }
    // A FIFO would hold the open until someone writes to it: anything but a
    // regular file is turned down before a blocking read.
    const int fd = openat(dir, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    const int openError = errno;
    close(dir);
    if (fd < 0)
        return openError == ENOENT   ? ReadResult::Missing
               : openError == EACCES ? ReadResult::Refused
                                     : ReadResult::Failed;
    // Another user's file is refused before it could count as defective and
    // be deleted.
    if (fstat(fd, &st) != 0 || !IsUsersAlone(st))
    {
        close(fd);
        return ReadResult::Refused;
    }
    if (!S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
    {
        close(fd);
        return ReadResult::Failed;
    }
    bool ok = true;
    BYTE chunk[8192];
    while (bytes.size() < limit)
    {
        ssize_t n = read(fd, chunk, std::min(sizeof chunk, limit - bytes.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ok = false;
        if (n <= 0)
            break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    explicit_bzero(chunk, sizeof chunk);
    close(fd);
    return ok ? ReadResult::Read : ReadResult::Failed;
}

} // namespace

CLocalDataFile::CLocalDataFile(const DlnkCodecApi& codec, const wxString& folder,
                               const wxString& key)
    : m_codec(codec), m_strFolder(folder), m_strKey(key)
{
    if (!m_strFolder.empty() && !m_strFolder.EndsWith("/"))
        m_strFolder += "/";
}

CLocalDataFile::CLocalDataFile(const DlnkCodecApi& codec)
    : CLocalDataFile(codec, GetDataFolderPath(), LoadLocalDataKey())
{
}

wxString CLocalDataFile::GetDataFolderPath()
{
    const wxString root = VlrRegistryFolder(VlrUserDataFolder(), VlrLoadString(IDS_REGISTRY_ROOT));
    if (root.empty())
        return wxString();
    wxFileName folder(root, wxString());
    folder.AppendDir(kProfileName);
    return folder.GetPath(wxPATH_GET_SEPARATOR);
}

wxString CLocalDataFile::GetFilePath() const
{
    if (m_strFolder.empty())
        return wxString();
    return m_strFolder + VlrLoadString(IDS_LOCALDATA_FILE);
}

LOCALDATA_LOAD CLocalDataFile::Load(_SCANUSERINFO& scanUser, CAdrHistory& history) const
{
    wxString path = GetFilePath();
    if (path.empty())
        return LOCALDATA_NO_FILE;
    std::vector<BYTE> bytes;
    ReadResult read = ReadFile(Native(m_strFolder), Native(VlrLoadString(IDS_LOCALDATA_FILE)),
                               LocalDataMaxFileSize(), bytes);
    if (read == ReadResult::Missing)
        return LOCALDATA_NO_FILE;
    if (read == ReadResult::Refused)
        return LOCALDATA_REFUSED;

    CLocalDataCodec codec(m_codec, m_strKey);
    _LOCALDATA data;
    LOCALDATA_PARSE parsed = read == ReadResult::Read
                                 ? ParseLocalData(codec, bytes.data(), bytes.size(), data)
                                 : LOCALDATA_DEFECT;
    WipeLocalDataBytes(bytes);
    switch (parsed)
    {
    case LOCALDATA_OTHER_VERSION:
        unlink(Native(path).c_str());
        return LOCALDATA_DISCARDED;
    case LOCALDATA_DEFECT:
        return LOCALDATA_DEFECTIVE;
    case LOCALDATA_PARSED:
        break;
    }

    scanUser = data.scanUser;
    CAdrArray<CAdrShareData> none;
    history.SetShareList(&none);
    for (const auto& record : data.arrRecords)
        history.AddShareData(&record);
    return LOCALDATA_LOADED;
}

bool CLocalDataFile::Save(const _SCANUSERINFO& scanUser, const CAdrHistory& history) const
{
    wxString path = GetFilePath();
    if (path.empty() ||
        VlrMakePrivateFolder(Native(m_strFolder.BeforeLast('/'))) != VlrFolderState::UsersAlone)
        return false;

    CAdrArray<CAdrShareData> records;
    history.GetShareList(&records);
    CLocalDataCodec codec(m_codec, m_strKey);
    std::vector<BYTE> bytes;
    if (!BuildLocalData(codec, scanUser, records, bytes))
        return false;

    bool ok = VlrReplaceFile(Native(path), bytes.data(), bytes.size(), 0600);
    WipeLocalDataBytes(bytes);
    return ok;
}

void CLocalDataFile::Reset(_SCANUSERINFO& scanUser, CAdrHistory& history) const
{
    VlrMessageBox(IDS_LOCALDATA_DEFECT, wxOK);
    scanUser.Clear();
    CAdrArray<CAdrShareData> none;
    history.SetShareList(&none);
    // A file that cannot be deleted is reported again at the next start,
    // unless a save has replaced it by then.
    wxString path = GetFilePath();
    if (!path.empty())
        unlink(Native(path).c_str());
}
