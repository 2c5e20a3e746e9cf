#include "LinuxShareService.h"

#include "ChildProcess.h"
#include "PosixAcl.h"
#include "SafeFolder.h"
#include "ShareNames.h"

#include <algorithm>
#include <arpa/inet.h>
#include <climits>
#include <clocale>
#include <cwchar>
#include <cstring>
#include <cwctype>
#include <fstream>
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

// A share's name lowered letter by letter, as Samba names the share's file.
// Only a guess at which file holds a share: whether two names are one share
// is always Samba's answer (FindShare).
std::string LowerAsFileName(const std::string& name)
{
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    if (!utf8)
        return name;
    std::string out;
    std::mbstate_t in = {};
    const char* p = name.data();
    const char* end = p + name.size();
    locale_t old = uselocale(utf8);
    while (p < end)
    {
        wchar_t c = 0;
        const std::size_t n = std::mbrtowc(&c, p, static_cast<std::size_t>(end - p), &in);
        if (n == 0 || n > static_cast<std::size_t>(end - p))
        {
            out.clear();
            break;
        }
        char bytes[MB_LEN_MAX];
        std::mbstate_t state = {};
        const std::size_t m =
            std::wcrtomb(bytes, static_cast<wchar_t>(towlower_l(c, utf8)), &state);
        if (m == static_cast<std::size_t>(-1))
        {
            out.clear();
            break;
        }
        out.append(bytes, m);
        p += n;
    }
    uselocale(old);
    return out.empty() ? name : out;
}

// The "path=" line of one of Samba's share files; empty when unreadable.
std::string PathInShareFile(const std::string& file)
{
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
    {
        if (line.rfind("path=", 0) == 0)
            return line.substr(5);
    }
    return std::string();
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
// The share of Samba's configuration that Samba takes `name` to name, from
// testparm's answer: SHARE_OK with it in `found`, SHARE_NOT_FOUND, or the
// failure to ask.
int FindConfigShare(const ChildResult& answer, const std::string& name, ShareEntry& found)
{
    // Samba serves the shares of its configuration before any user share of
    // the same name, and "IPC$" always; testparm says which sections the
    // configuration holds, included files and all.
    const int r = ResultOf(answer);
    if (r == SHARE_UNAVAILABLE || !answer.bFinished)
        return r;
    // testparm ends with 1 for a warning about the computer as well; only
    // an answer without the global section is none.
    std::vector<ShareEntry> sections = ParseConfigSections(answer.strOutput);
    if (sections.empty())
        return r == SHARE_OK ? SHARE_FAILED : r;
    sections.push_back({"IPC$", std::string(), {}});
    // Samba compares share names without regard to letter case.
    const std::string wanted = LowerAsFileName(name);
    for (auto& section : sections)
    {
        if (LowerAsFileName(section.strName) == wanted)
        {
            found = std::move(section);
            return SHARE_OK;
        }
    }
    return SHARE_NOT_FOUND;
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

ChildResult CLinuxShareService::Ask(const std::vector<std::string>& args,
                                    const std::string& input) const
{
    return RunTool(m_arrToolFolders, args, input, m_toolTimeLimit);
}

int CLinuxShareService::Run(const std::vector<std::string>& args, const std::string& input,
                            std::string* output)
{
    ChildResult result = Ask(args, input);
    if (output)
        *output = std::move(result.strOutput);
    return ResultOf(result);
}

int CLinuxShareService::EnumShares(std::vector<ShareEntry>& shares,
                                   std::vector<std::string>* pUnreadable)
{
    shares.clear();
    if (pUnreadable)
        pUnreadable->clear();
    std::string text;
    // --long: the shares of every user, as the share list of the whole
    // computer. ("-l" is Samba's --log-basename, which takes an argument.)
    // A share net cannot read (its folder renamed or deleted) is left out of
    // what it prints, and ends net with 255 when it happens to come last.
    // The listing needs Samba's user-share folder as well, the first time;
    // the two tools are asked side by side, since each takes about as long
    // as the other and start-up waits for the listing.
    std::vector<std::vector<std::string>> tools{Net({"usershare", "info", "--long"})};
    if (m_strUsershareFolder.empty())
        tools.push_back(UsershareFolderQuery());
    std::vector<ChildResult> answers = RunTools(m_arrToolFolders, tools, m_toolTimeLimit);
    if (answers.size() > 1)
        TakeUsershareFolder(answers[1]);
    int r = ResultOf(answers[0]);
    text = std::move(answers[0].strOutput);
    if (r == SHARE_UNAVAILABLE || !answers[0].bFinished)
        return r;
    if (r != SHARE_OK)
    {
        // A pattern that no share name matches: net still opens the share
        // folder, and fails only when that fails, not for a share.
        if (Run(Net({"usershare", "info", "--long", ":"})) != SHARE_OK)
            return r;
    }
    std::vector<ShareEntry> listed = ParseUsershareInfo(text);
    for (auto& share : listed)
        share.bOwn = AddedByRunningUser(share.strName);
    // The names net left out, from the files of its share folder; each asked
    // for on its own (one made meanwhile reads well).
    std::vector<std::string> files, unreadable;
    if (UsershareFileNames(files))
    {
        for (const auto& file : files)
        {
            if (std::any_of(listed.begin(), listed.end(),
                            [&](const ShareEntry& share)
                            { return LowerAsFileName(share.strName) == file; }))
                continue;
            const ChildResult one = Ask(Net({"usershare", "info", "--long", file}));
            if (!one.bFinished)
                return SHARE_FAILED;
            if (ResultOf(one) != SHARE_OK)
            {
                unreadable.push_back(file);
                continue;
            }
            // Samba prints a share's name as it keeps it: the same share
            // twice has the same name twice.
            for (auto& share : ParseUsershareInfo(one.strOutput))
            {
                if (std::none_of(listed.begin(), listed.end(),
                                 [&](const ShareEntry& s) { return s.strName == share.strName; }))
                {
                    share.bOwn = AddedByRunningUser(share.strName);
                    listed.push_back(std::move(share));
                }
            }
        }
    }
    shares = std::move(listed);
    if (pUnreadable)
        *pUnreadable = std::move(unreadable);
    return SHARE_OK;
}

std::vector<std::string> CLinuxShareService::UsershareFolderQuery() const
{
    std::vector<std::string> args{"testparm", "-s", "--parameter-name", "usershare path"};
    if (!m_strSambaConfig.empty())
        args.push_back(m_strSambaConfig);
    return args;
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
    return !m_strUsershareFolder.empty() || TakeUsershareFolder(Ask(UsershareFolderQuery()));
}

bool CLinuxShareService::UsershareFileNames(std::vector<std::string>& names)
{
    names.clear();
    if (!UsershareFolder())
        return false;
    DIR* dir = opendir(m_strUsershareFolder.c_str());
    if (!dir)
        return false;
    // Samba names each file by its share's name in lower case; its temporary
    // files have names no share can have.
    while (const struct dirent* entry = readdir(dir))
    {
        if (IsValidShareName(entry->d_name) && std::strcmp(entry->d_name, ".") != 0 &&
            std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    closedir(dir);
    return true;
}

bool CLinuxShareService::AddedByRunningUser(const std::string& name)
{
    // The user-share folder is sticky: only a file's owner (or root) can
    // replace it, so a file of this user's is the share this user added. A
    // symlink there is nobody's share. A name Samba lowers otherwise than
    // this guess finds no file, and counts as another user's share: it is
    // left alone.
    if (!UsershareFolder())
        return false;
    const int dir = open(m_strUsershareFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return false;
    struct stat st;
    const bool own = fstatat(dir, LowerAsFileName(name).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                     S_ISREG(st.st_mode) && st.st_uid == geteuid();
    close(dir);
    return own;
}

std::vector<std::string> CLinuxShareService::ConfigQuery() const
{
    std::vector<std::string> args{"testparm", "-s"};
    if (!m_strSambaConfig.empty())
        args.push_back(m_strSambaConfig);
    return args;
}

int CLinuxShareService::FindShare(const std::string& name, ShareEntry& found)
{
    found = ShareEntry{};
    if (!IsValidShareName(name))
        return SHARE_BAD_NAME;
    // Samba lowers the name by its own rules and matches it against its
    // share files: whatever it finds is the share it takes the name to mean.
    // (The names this service accepts hold no pattern characters.) Its
    // configuration, and the user-share folder the first time, are asked
    // for side by side with it.
    std::vector<std::vector<std::string>> tools{ConfigQuery(),
                                                Net({"usershare", "info", "--long", name})};
    if (m_strUsershareFolder.empty())
        tools.push_back(UsershareFolderQuery());
    std::vector<ChildResult> answers = RunTools(m_arrToolFolders, tools, m_toolTimeLimit);
    if (answers.size() > 2)
        TakeUsershareFolder(answers[2]);
    if (int r = FindConfigShare(answers[0], name, found); r != SHARE_NOT_FOUND)
        return r;
    const int r = ResultOf(answers[1]);
    if (r == SHARE_UNAVAILABLE || !answers[1].bFinished)
        return r;
    if (r == SHARE_OK)
    {
        std::vector<ShareEntry> shares = ParseUsershareInfo(answers[1].strOutput);
        if (shares.empty())
            return SHARE_NOT_FOUND;
        found = std::move(shares.front());
        found.bOwn = AddedByRunningUser(found.strName);
        return SHARE_OK;
    }
    // net fails for a share whose folder cannot be read, and for share
    // files it cannot read at all; a pattern no name matches tells which.
    if (Run(Net({"usershare", "info", "--long", ":"})) != SHARE_OK)
        return r;
    found.strName = name;
    found.bUnreadable = true;
    std::vector<std::string> files;
    const std::string file = LowerAsFileName(name);
    if (UsershareFileNames(files) && std::find(files.begin(), files.end(), file) != files.end())
        found.strPath = PathInShareFile(m_strUsershareFolder + "/" + file);
    found.bOwn = AddedByRunningUser(name);
    return SHARE_OK;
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
        if (added.bStarted && !added.bFinished && FindShare(name, made) == SHARE_OK && made.bOwn)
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
