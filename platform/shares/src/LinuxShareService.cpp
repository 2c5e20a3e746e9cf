#include "LinuxShareService.h"

#include "ChildProcess.h"
#include "PosixAcl.h"
#include "SafeFolder.h"
#include "ShareNames.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <netdb.h>
#include <grp.h>
#include <pwd.h>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// SHARE_OK when the tool ran and ended with 0. One that was killed, at
// the time limit or for saying too much, failed whatever it said.
int ResultOf(const ChildResult& result)
{
    if (!result.bStarted)
        return SHARE_UNAVAILABLE;
    return result.bFinished && result.nExitCode == 0 ? SHARE_OK : SHARE_FAILED;
}

// The password database entry of `name`; false when it has none.
bool LookupUid(const std::string& name, uid_t& uid)
{
    if (name.empty())
        return false;
    std::vector<char> buffer(16384);
    struct passwd pw, *found = nullptr;
    if (getpwnam_r(name.c_str(), &pw, buffer.data(), buffer.size(), &found) != 0 || !found)
        return false;
    uid = found->pw_uid;
    return true;
}

constexpr std::string_view kAclKey = "usershare_acl=";

// The accounts of a share's access list ("DOMAIN\name:F,Everyone:R,") that
// may read or have full control; "D" denies.
std::vector<std::string> AccountsLetIn(std::string_view acl)
{
    std::vector<std::string> accounts;
    while (!acl.empty())
    {
        std::size_t end = acl.find(',');
        std::string_view entry = acl.substr(0, end);
        acl = end == std::string_view::npos ? std::string_view() : acl.substr(end + 1);
        std::size_t colon = entry.rfind(':');
        if (colon == std::string_view::npos || entry.substr(colon + 1) == "D")
            continue;
        std::string_view name = entry.substr(0, colon);
        if (std::size_t slash = name.rfind('\\'); slash != std::string_view::npos)
            name.remove_prefix(slash + 1);
        if (!name.empty() && name != "Everyone")
            accounts.emplace_back(name);
    }
    return accounts;
}

void Wipe(std::string& secret)
{
    if (!secret.empty())
        explicit_bzero(secret.data(), secret.size());
    secret.clear();
}
} // namespace

namespace
{
// Calls `each` with every line of a tool's output, without its line end.
template <typename Each> void ForEachLine(const std::string& text, Each each)
{
    std::size_t pos = 0;
    while (pos < text.size())
    {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        each(line);
    }
}

bool IsSectionLine(std::string_view line)
{
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}
} // namespace

std::vector<ShareEntry> ParseUsershareInfo(const std::string& text)
{
    std::vector<ShareEntry> shares;
    ForEachLine(
        text,
        [&](std::string_view line)
        {
            if (IsSectionLine(line))
                shares.push_back({std::string(line.substr(1, line.size() - 2)), std::string(), {}});
            else if (!shares.empty() && line.substr(0, 5) == "path=")
                shares.back().strPath = std::string(line.substr(5));
            else if (!shares.empty() && line.substr(0, kAclKey.size()) == kAclKey)
                shares.back().arrAccounts = AccountsLetIn(line.substr(kAclKey.size()));
        });
    return shares;
}

std::vector<ShareEntry> ParseConfigSections(const std::string& text)
{
    std::vector<ShareEntry> sections;
    bool global = false;
    ForEachLine(text,
                [&](std::string_view line)
                {
                    if (IsSectionLine(line))
                    {
                        sections.push_back(
                            {std::string(line.substr(1, line.size() - 2)), std::string(), {}});
                        global = global || sections.back().strName == "global";
                        return;
                    }
                    const std::size_t start = line.find_first_not_of(" \t");
                    if (sections.empty() || start == std::string_view::npos)
                        return;
                    line.remove_prefix(start);
                    constexpr std::string_view kPath = "path = ";
                    if (line.substr(0, kPath.size()) == kPath)
                        sections.back().strPath = std::string(line.substr(kPath.size()));
                });
    if (!global)
        sections.clear();
    return sections;
}

namespace
{
bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Equal but for the letter case of ASCII letters: equal to Samba whatever
// its case rules, since it upper-cases the same letter the same way.
bool SameButAsciiCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y)
                      {
                          const auto lower = [](char c)
                          { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
                          return lower(x) == lower(y);
                      });
}

// Samba's files are a few hundred bytes; it reads at most 10 KiB of one.
constexpr std::size_t kMaxShareFile = 64 * 1024;

// The contents of the regular file `name` in the folder, without following
// a symlink or blocking on a pipe; false when it is no regular file, cannot
// be read or is larger than any share file. `owner` is its owner's ID.
bool ReadShareFile(int dir, const char* name, std::string& text, uid_t& owner)
{
    struct stat st;
    if (fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
        return false;
    owner = st.st_uid;
    const int fd = openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Only its owner could have put another file in its place meanwhile.
    struct stat opened;
    bool ok = fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_ino == st.st_ino &&
              opened.st_dev == st.st_dev && opened.st_uid == st.st_uid;
    text.clear();
    char buffer[4096];
    while (ok)
    {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            ok = n == 0;
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
        ok = text.size() <= kMaxShareFile;
    }
    close(fd);
    return ok;
}
} // namespace

CLinuxShareService::CLinuxShareService() : CLinuxShareService(DefaultToolFolders(), std::string())
{
}

CLinuxShareService::CLinuxShareService(std::vector<std::string> toolFolders,
                                       std::string sambaConfig,
                                       std::chrono::milliseconds toolTimeLimit)
    : m_arrToolFolders(std::move(toolFolders)), m_strSambaConfig(std::move(sambaConfig)),
      m_toolTimeLimit(toolTimeLimit)
{
}

std::vector<std::string> CLinuxShareService::Net(std::initializer_list<std::string> args) const
{
    std::vector<std::string> line{"net"};
    if (!m_strSambaConfig.empty())
        line.insert(line.end(), {"-s", m_strSambaConfig});
    line.insert(line.end(), args);
    return line;
}

std::vector<std::string>
CLinuxShareService::Testparm(std::initializer_list<std::string> options) const
{
    std::vector<std::string> line{"testparm", "-s"};
    line.insert(line.end(), options);
    if (!m_strSambaConfig.empty())
        line.push_back(m_strSambaConfig);
    return line;
}

ChildResult CLinuxShareService::Ask(const std::vector<std::string>& args, const std::string& input)
{
    return AskAll({args}, input).front();
}

std::vector<ChildResult>
CLinuxShareService::AskAll(const std::vector<std::vector<std::string>>& tools,
                           const std::string& input)
{
    // Samba that hung once in a hold (an include of a dead mount) hangs
    // again: the rest of the hold is failed at once, as a tool that was
    // stopped, so that a check or a save waits one time limit in all.
    if (m_bStalled)
    {
        ChildResult stopped;
        stopped.bStarted = true;
        return std::vector<ChildResult>(tools.size(), stopped);
    }
    std::vector<ChildResult> answers =
        tools.size() == 1
            ? std::vector<ChildResult>{RunTool(m_arrToolFolders, tools[0], input, m_toolTimeLimit)}
            : RunTools(m_arrToolFolders, tools, m_toolTimeLimit);
    if (m_nHolds > 0 &&
        std::any_of(answers.begin(), answers.end(),
                    [](const ChildResult& a) { return a.bStarted && !a.bFinished; }))
        m_bStalled = true;
    return answers;
}

int CLinuxShareService::Run(const std::vector<std::string>& args, const std::string& input)
{
    return ResultOf(Ask(args, input));
}

void CLinuxShareService::HoldConfiguration(bool bHold)
{
    // Each hold starts from Samba's answer of that moment.
    if (bHold ? m_nHolds++ == 0 : m_nHolds > 0 && --m_nHolds == 0)
    {
        m_arrConfigSections.clear();
        m_strUsershareFolder.clear();
        m_bStalled = false;
    }
}

void CLinuxShareService::ForgetConfigurationUnlessHeld()
{
    if (m_nHolds > 0)
        return;
    m_arrConfigSections.clear();
    m_strUsershareFolder.clear();
}

void CLinuxShareService::AskConfiguration(std::vector<std::vector<std::string>>& tools,
                                          bool sections) const
{
    if (sections && m_arrConfigSections.empty())
        tools.push_back(Testparm({}));
    if (m_strUsershareFolder.empty())
        tools.push_back(Testparm({"--parameter-name", "usershare path"}));
}

int CLinuxShareService::TakeConfiguration(const std::vector<ChildResult>& answers, std::size_t next,
                                          bool sections)
{
    int r = SHARE_OK;
    if (sections && m_arrConfigSections.empty())
    {
        // Samba serves the shares of its configuration before any user share
        // of the same name, and "IPC$" always; testparm says which sections
        // the configuration holds, included files and all. It ends with 1
        // for a warning about the computer as well: only an answer without
        // the global section is none.
        const ChildResult& answer = answers[next++];
        r = ResultOf(answer);
        if (r != SHARE_UNAVAILABLE && answer.bFinished)
        {
            m_arrConfigSections = ParseConfigSections(answer.strOutput);
            r = m_arrConfigSections.empty() ? SHARE_FAILED : SHARE_OK;
        }
        if (!m_arrConfigSections.empty())
            m_arrConfigSections.push_back({"IPC$", std::string(), {}});
    }
    if (m_strUsershareFolder.empty())
        TakeUsershareFolder(answers[next]);
    return r;
}

bool CLinuxShareService::TakeUsershareFolder(const ChildResult& answer)
{
    if (ResultOf(answer) != SHARE_OK)
        return false;
    std::string folder = answer.strOutput;
    while (!folder.empty() && (folder.back() == '\n' || folder.back() == '\r'))
        folder.pop_back();
    if (folder.empty() || folder.front() != '/')
        return false;
    m_strUsershareFolder = folder;
    return true;
}

bool CLinuxShareService::UsershareFolder()
{
    return !m_strUsershareFolder.empty() ||
           TakeUsershareFolder(Ask(Testparm({"--parameter-name", "usershare path"})));
}

bool CLinuxShareService::UsershareFiles(std::vector<UsershareFile>& files, bool bOthers)
{
    files.clear();
    if (!UsershareFolder())
        return false;
    DIR* dir = opendir(m_strUsershareFolder.c_str());
    if (!dir)
        return false;
    // The folder is sticky: only a file's owner (or root) can replace it, so
    // a file of the running user's holds a share that user added. Samba
    // names the file by the share's name lowered by its own rules, which are
    // not the C library's (ẞ, İ and ǅ stay as they are), and keeps the name
    // as it was given in the file ("sharename="); a file without that line
    // is named as its share is. Samba's temporary files have names no share
    // can have. Any member of the share group may fill the folder with files
    // of his own: unless asked for, they are only counted out by their
    // owner, never opened, so that their number costs next to nothing.
    const uid_t self = geteuid();
    while (const struct dirent* entry = readdir(dir))
    {
        if (!IsValidShareName(entry->d_name) || std::strcmp(entry->d_name, ".") == 0 ||
            std::strcmp(entry->d_name, "..") == 0)
            continue;
        UsershareFile file{entry->d_name, entry->d_name, std::string()};
        std::string text;
        uid_t owner = static_cast<uid_t>(-1);
        struct stat st;
        if (!bOthers && (fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
                         st.st_uid != self))
            continue;
        const bool read = ReadShareFile(dirfd(dir), entry->d_name, text, owner);
        if (!read && owner == static_cast<uid_t>(-1))
            continue;
        file.bOwn = owner == self;
        // Replaced by another user's file since it was looked at.
        if (!bOthers && !file.bOwn)
            continue;
        if (read)
        {
            ForEachLine(text,
                        [&](std::string_view line)
                        {
                            if (line.substr(0, 10) == "sharename=")
                                file.strShare = std::string(line.substr(10));
                            else if (line.substr(0, 5) == "path=")
                                file.strPath = std::string(line.substr(5));
                        });
        }
        files.push_back(std::move(file));
    }
    closedir(dir);
    return true;
}

int CLinuxShareService::ListOwnShares(std::vector<ShareEntry>& shares)
{
    shares.clear();
    ForgetConfigurationUnlessHeld();
    // Which shares are the running user's, with the name and the folder of
    // each, is what the user's own files in Samba's user-share folder hold:
    // Samba lists shares in that folder's order, and any member of the share
    // group can put a file of his own, named as a case variant of the user's
    // share, ahead of the user's. net (without --long) prints the user's own
    // shares only, with the accounts of their access lists by name; it
    // leaves out a share whose folder it cannot read. The two are asked side
    // by side, since each takes about as long as the other.
    std::vector<std::vector<std::string>> tools{Net({"usershare", "info"})};
    AskConfiguration(tools, false);
    const std::vector<ChildResult> answers = AskAll(tools);
    TakeConfiguration(answers, 1, false);
    const int r = ResultOf(answers[0]);
    if (r == SHARE_UNAVAILABLE || !answers[0].bFinished)
        return r;
    std::vector<UsershareFile> files;
    if (!UsershareFiles(files, false))
        return SHARE_FAILED;
    // net ends with 255 when a share it cannot read comes last; what it
    // printed before stands.
    const std::vector<ShareEntry> printed = ParseUsershareInfo(answers[0].strOutput);
    for (const auto& file : files)
    {
        ShareEntry share{file.strShare, file.strPath};
        share.bOwn = true;
        struct stat st;
        share.bUnreadable =
            file.strPath.empty() || stat(file.strPath.c_str(), &st) != 0 || !S_ISDIR(st.st_mode);
        for (const auto& listed : printed)
        {
            if (listed.strName == share.strName && listed.strPath == share.strPath)
                share.arrAccounts = listed.arrAccounts;
        }
        shares.push_back(std::move(share));
    }
    return SHARE_OK;
}

int CLinuxShareService::FindConfigShare(const std::string& name, ShareEntry& found)
{
    // Samba compares the names of its sections letter by letter, upper-cased
    // by its own rules: equal but for ASCII case is equal to it, and
    // between names of ASCII letters alone nothing else is.
    for (const auto& section : m_arrConfigSections)
    {
        if (SameButAsciiCase(section.strName, name))
        {
            found = section;
            return SHARE_OK;
        }
    }
    if (IsAscii(name) && std::all_of(m_arrConfigSections.begin(), m_arrConfigSections.end(),
                                     [](const ShareEntry& s) { return IsAscii(s.strName); }))
        return SHARE_NOT_FOUND;
    // Elsewhere only Samba can say: testparm looks the section up as smbd
    // does, and prints it as it is named.
    const ChildResult answer = Ask(Testparm({"--section-name", name}));
    if (!answer.bStarted)
        return SHARE_UNAVAILABLE;
    if (!answer.bFinished)
        return SHARE_FAILED;
    std::string section;
    ForEachLine(answer.strOutput,
                [&](std::string_view line)
                {
                    if (section.empty() && IsSectionLine(line))
                        section = std::string(line.substr(1, line.size() - 2));
                });
    // Without a section it ends with 1, as it does for a warning.
    if (section.empty())
        return answer.nExitCode == 0 ? SHARE_FAILED : SHARE_NOT_FOUND;
    for (const auto& known : m_arrConfigSections)
    {
        if (known.strName == section)
        {
            found = known;
            return SHARE_OK;
        }
    }
    // The configuration changed under the look-up.
    return SHARE_FAILED;
}

int CLinuxShareService::TakeUserShare(const ChildResult& answer, const std::string& name,
                                      ShareEntry& found)
{
    const int r = ResultOf(answer);
    if (r == SHARE_UNAVAILABLE || !answer.bFinished)
        return r;
    std::vector<UsershareFile> own;
    if (!UsershareFiles(own, false))
        return SHARE_FAILED;
    // net lists every file named as the name in any letter case, in the
    // folder's order, and Samba serves the one named as it lowers the name.
    // The running user's own file is named so (Samba named it): where it is
    // listed, it is the share the name takes, whatever comes first. It is
    // told by its name and folder.
    std::vector<ShareEntry> shares = ParseUsershareInfo(answer.strOutput);
    for (auto& share : shares)
    {
        if (std::any_of(own.begin(), own.end(),
                        [&](const UsershareFile& file) {
                            return file.strShare == share.strName && file.strPath == share.strPath;
                        }))
        {
            found = std::move(share);
            found.bOwn = true;
            return SHARE_OK;
        }
    }
    // net leaves out a share whose folder it cannot read (and ends with 255
    // when that comes last): the user's own share of exactly that name is
    // still the one.
    for (const auto& file : own)
    {
        if (file.strShare == name)
        {
            found = ShareEntry{file.strShare, file.strPath};
            found.bUnreadable = true;
            found.bOwn = true;
            return SHARE_OK;
        }
    }
    if (r == SHARE_OK)
    {
        if (shares.empty())
            return SHARE_NOT_FOUND;
        found = std::move(shares.front());
        found.bOwn = false;
        return SHARE_OK;
    }
    // net fails for a share whose folder cannot be read, and for share
    // files it cannot read at all; a pattern no name matches tells which.
    if (Run(Net({"usershare", "info", "--long", ":"})) != SHARE_OK)
        return r;
    return FindUnreadableShare(name, found);
}

int CLinuxShareService::FindUnreadableShare(const std::string& name, ShareEntry& found)
{
    std::vector<UsershareFile> files;
    if (!UsershareFiles(files, true))
        return SHARE_FAILED;
    // The file of the share as named or as Samba named its file is the one
    // Samba took the name to.
    std::vector<const UsershareFile*> named;
    for (const auto& file : files)
    {
        if (file.strShare == name || file.strFile == name)
            named.push_back(&file);
    }
    // Another member's files may be named as case variants of it: the
    // running user's own is the one Samba named.
    if (named.size() > 1)
    {
        named.erase(std::remove_if(named.begin(), named.end(),
                                   [](const UsershareFile* file) { return !file->bOwn; }),
                    named.end());
        if (named.size() != 1)
            return SHARE_FAILED;
    }
    found.strName = named.empty() ? name : named[0]->strShare;
    found.bUnreadable = true;
    if (!named.empty())
    {
        found.strPath = named[0]->strPath;
        found.bOwn = named[0]->bOwn;
        return SHARE_OK;
    }
    // Samba took it to another spelling by its own rules. It is no share of
    // the running user's when each of that user's shares reads well ("net
    // usershare list": theirs alone, those that Samba can read); otherwise
    // nobody can tell, and a share that may be the user's never passes for
    // someone else's.
    const ChildResult listed = Ask(Net({"usershare", "list"}));
    if (!listed.bStarted)
        return SHARE_UNAVAILABLE;
    if (!listed.bFinished)
        return SHARE_FAILED;
    std::vector<std::string> readable;
    ForEachLine(listed.strOutput, [&](std::string_view line) { readable.emplace_back(line); });
    for (const auto& file : files)
    {
        if (file.bOwn &&
            std::find(readable.begin(), readable.end(), file.strShare) == readable.end())
            return SHARE_FAILED;
    }
    return SHARE_OK;
}

int CLinuxShareService::FindShare(const std::string& name, ShareEntry& found)
{
    found = ShareEntry{};
    if (!IsValidShareName(name))
        return SHARE_BAD_NAME;
    ForgetConfigurationUnlessHeld();
    // Samba lowers the name by its own rules and matches it against its
    // share files: whatever it finds is the share it takes the name to mean.
    // (The names this service accepts hold no pattern characters.) Its
    // configuration is asked for side by side with it, unless held.
    std::vector<std::vector<std::string>> tools{Net({"usershare", "info", "--long", name})};
    AskConfiguration(tools, true);
    const std::vector<ChildResult> answers = AskAll(tools);
    if (int r = TakeConfiguration(answers, 1, true); r != SHARE_OK)
        return r;
    if (int r = FindConfigShare(name, found); r != SHARE_NOT_FOUND)
        return r;
    return TakeUserShare(answers[0], name, found);
}

int CLinuxShareService::AddShare(const std::string& name, const std::string& path,
                                 const std::string& remark, const std::string& account)
{
    m_lastRefusal = {};
    if (!IsValidShareName(name) || !IsValidSharePath(path) || !IsValidShareText(remark) ||
        !IsValidAccountName(account))
        return SHARE_BAD_NAME;
    // "net usershare add" silently re-points a share that Samba takes to
    // have that name to the new folder; a share that exists is refused
    // instead, and so is adding while that cannot be made sure of.
    ShareEntry existing;
    if (int r = FindShare(name, existing); r != SHARE_NOT_FOUND)
        return r == SHARE_OK ? SHARE_FAILED : r;
    // Samba looks the path up again at every connection: it must be a path
    // that nobody else can point elsewhere, to a folder of the running user.
    FolderIdentity before;
    if (int r = IdentifyFolderSafely(path, FolderOwner::Running, before, &m_lastRefusal);
        r != SHARE_OK)
        return r;
    // Only the account may use the share ("F": read, write, delete); guests
    // are turned away.
    const ChildResult added =
        Ask(Net({"usershare", "add", name, path, remark, account + ":F", "guest_ok=n"}));
    if (int r = ResultOf(added); r != SHARE_OK)
    {
        // A tool killed halfway may have made the share: one that is the
        // running user's under that name is this one, and goes again.
        ShareEntry made;
        if (added.bStarted && !added.bFinished &&
            TakeUserShare(Ask(Net({"usershare", "info", "--long", name})), name, made) ==
                SHARE_OK &&
            made.bOwn)
            (void)DeleteShare(made.strName);
        return r;
    }
    FolderIdentity after;
    if (IdentifyFolderSafely(path, FolderOwner::Running, after, &m_lastRefusal) != SHARE_OK ||
        !(after == before))
    {
        // Whatever came of the deletion, the share was not made as asked.
        if (DeleteShare(name) == SHARE_OK)
            return SHARE_NOT_SAFE;
        m_lastRefusal = {};
        return SHARE_FAILED;
    }
    // A share that could not be found again as the running user's could not
    // be unshared either: it goes again, and the name is refused.
    ShareEntry made;
    const int found = TakeUserShare(Ask(Net({"usershare", "info", "--long", name})), name, made);
    if (found != SHARE_OK || !made.bOwn || made.bUnreadable)
    {
        if (DeleteShare(name) != SHARE_OK)
            return SHARE_FAILED;
        return found == SHARE_OK || found == SHARE_NOT_FOUND ? SHARE_BAD_NAME : found;
    }
    return SHARE_OK;
}

int CLinuxShareService::DeleteShare(const std::string& name)
{
    if (!IsValidShareName(name))
        return SHARE_BAD_NAME;
    return Run(Net({"usershare", "delete", name}));
}

int CLinuxShareService::GrantFolderAccess(const std::string& path, const std::string& account)
{
    m_lastRefusal = {};
    if (!IsValidSharePath(path))
        return SHARE_BAD_NAME;
    uid_t uid = 0;
    if (!LookupUid(account, uid))
        return SHARE_NOT_FOUND;
    return GrantUserOnFolder(path, uid, acl_set_file, &m_lastRefusal);
}

int CLinuxShareService::RevokeFolderAccess(const std::string& path, const std::string& account)
{
    if (!IsValidSharePath(path))
        return SHARE_BAD_NAME;
    uid_t uid = 0;
    if (!LookupUid(account, uid))
        return SHARE_NOT_FOUND;
    return RevokeUserOnFolder(path, uid);
}

int CLinuxShareService::CheckShareFolder(const std::string& path)
{
    m_lastRefusal = {};
    if (!IsValidSharePath(path))
        return SHARE_BAD_NAME;
    FolderIdentity identity;
    return IdentifyFolderSafely(path, FolderOwner::Running, identity, &m_lastRefusal);
}

bool CLinuxShareService::FolderNamesAccount(const std::string& path, const std::string& account)
{
    uid_t uid = 0;
    return IsValidSharePath(path) && LookupUid(account, uid) && UserNamedOnFolder(path, uid);
}

std::string CLinuxShareService::FolderNotPassed(const std::string& path, const std::string& account)
{
    std::vector<char> buffer(16384);
    struct passwd pw, *found = nullptr;
    if (account.empty() || !IsValidSharePath(path) ||
        getpwnam_r(account.c_str(), &pw, buffer.data(), buffer.size(), &found) != 0 || !found)
        return std::string();
    std::vector<gid_t> groups(64);
    int count = static_cast<int>(groups.size());
    while (getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0)
    {
        if (count <= static_cast<int>(groups.size()) || count > 65536)
            return std::string();
        groups.resize(static_cast<std::size_t>(count));
    }
    groups.resize(static_cast<std::size_t>(count));
    return FirstFolderNotPassed(path, found->pw_uid,
                                std::vector<std::uint32_t>(groups.begin(), groups.end()));
}

bool CLinuxShareService::AccountExists(const std::string& name)
{
    uid_t uid = 0;
    return LookupUid(name, uid);
}

int CLinuxShareService::CreateAccount(const std::string& name, const std::string& password,
                                      const std::string& comment)
{
    if (!IsValidAccountName(name) || !IsValidPassword(password) || !IsValidShareText(comment) ||
        comment.find(':') != std::string::npos)
        return SHARE_BAD_NAME;
    if (geteuid() != 0)
        return SHARE_ACCESS_DENIED;
    if (AccountExists(name))
        return SHARE_FAILED;
    // An account for the shares only: no home folder, no login shell, no
    // local password; the scanner signs in with its Samba password.
    int r = Run({"useradd", "--no-create-home", "--shell", "/usr/sbin/nologin", "--comment",
                 comment, name});
    if (r != SHARE_OK)
        return r;
    std::string input = password + "\n" + password + "\n";
    std::vector<std::string> smbpasswd{"smbpasswd", "-a", "-s", name};
    if (!m_strSambaConfig.empty())
        smbpasswd.insert(smbpasswd.begin() + 1, {"-c", m_strSambaConfig});
    r = Run(smbpasswd, input);
    Wipe(input);
    if (r != SHARE_OK)
    {
        // Half an account would block the next attempt under the same name;
        // one that cannot be removed is no ordinary failure to make it.
        if (Run({"userdel", name}) != SHARE_OK)
            return SHARE_FAILED;
        return r;
    }
    return SHARE_OK;
}

std::string CLinuxShareService::GetCurrentUserName()
{
    std::vector<char> buffer(16384);
    struct passwd pw, *found = nullptr;
    if (getpwuid_r(geteuid(), &pw, buffer.data(), buffer.size(), &found) != 0 || !found)
        return std::string();
    return found->pw_name;
}

std::string CLinuxShareService::GetLocalComputerName()
{
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return std::string();
    return name;
}

std::string CLinuxShareService::GetLocalIPAddress()
{
    std::string host = GetLocalComputerName();
    if (host.empty())
        return std::string();
    struct addrinfo hints;
    std::memset(&hints, 0, sizeof hints);
    hints.ai_family = AF_INET;
    struct addrinfo* list = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0 || !list)
        return std::string();
    char text[INET_ADDRSTRLEN] = {};
    const auto* addr = reinterpret_cast<const struct sockaddr_in*>(list->ai_addr);
    std::string result;
    if (inet_ntop(AF_INET, &addr->sin_addr, text, sizeof text))
        result = text;
    freeaddrinfo(list);
    return result;
}

IShareService& VlrSystemShareService()
{
    static CLinuxShareService service;
    return service;
}
