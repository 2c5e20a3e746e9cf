#include "FileReplace.h"

#include "GcryptSetup.h"
#include "PrivateFolder.h"
#include "UserFolders.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <gcrypt.h>
#include <string_view>
#include <sys/file.h>
#include <sys/random.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <vector>

#ifndef EXFAT_SUPER_MAGIC
#define EXFAT_SUPER_MAGIC 0x2011BAB0
#endif

namespace
{
void (*g_afterStep)(VlrReplaceStep) = nullptr;
bool g_namedOnly = false;
bool g_keyedNames = false;
int (*g_fchmod)(int, mode_t) = &::fchmod;

void Reached(VlrReplaceStep step)
{
    if (g_afterStep)
        g_afterStep(step);
}

constexpr std::string_view kMarker = ".vlrtmp-";

std::string Hex(std::uintmax_t n)
{
    char hex[24];
    std::snprintf(hex, sizeof hex, "%" PRIxMAX, n);
    return hex;
}

// A temporary's name carries its inode number: a name made without the file
// in hand, by a user or any other program, cannot match the file it is on.
std::string TemporaryName(const std::string& file, ino_t inode)
{
    return "." + file + std::string(kMarker) + Hex(inode);
}

// The inode number that a temporary's name claims; false for any other name.
bool ClaimedInode(std::string_view name, std::uintmax_t& inode)
{
    const std::size_t at = name.rfind(kMarker);
    if (name.empty() || name[0] != '.' || at == std::string_view::npos || at < 2)
        return false;
    const std::string_view hex = name.substr(at + kMarker.size());
    if (hex.empty() || hex.size() > 16 || hex.find_first_not_of("0123456789abcdef") != hex.npos)
        return false;
    std::uintmax_t n = 0;
    for (char c : hex)
        n = n * 16 + std::uintmax_t(c <= '9' ? c - '0' : c - 'a' + 10);
    // One spelling per number: "0ab" names no file of ours.
    if (Hex(n) != hex)
        return false;
    inode = n;
    return true;
}

bool WriteAll(int fd, const unsigned char* data, std::size_t size)
{
    while (size > 0)
    {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

// FAT, exFAT and FUSE volumes number their files anew at each mount: a
// temporary's inode number proves nothing once the stick has been plugged in
// again, and a user's file may then match the number in its name. There a
// temporary's name carries a random nonce and a keyed hash of the file's
// name and the nonce, under a key of the user's that nobody else can read.
bool RenumbersFiles(int dirFd)
{
    struct statfs fs;
    if (::fstatfs(dirFd, &fs) != 0)
        return true;
    return fs.f_type == MSDOS_SUPER_MAGIC || fs.f_type == EXFAT_SUPER_MAGIC ||
           fs.f_type == FUSE_SUPER_MAGIC;
}

using NameKey = std::array<unsigned char, 32>;
constexpr char kKeyFile[] = "temporaries.key";
constexpr std::size_t kNonceDigits = 16, kTagBytes = 16;

bool Random(void* out, std::size_t size)
{
    return ::getrandom(out, size, 0) == ssize_t(size);
}

std::string HexBytes(const unsigned char* bytes, std::size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (std::size_t i = 0; i < size; ++i)
        hex += {digits[bytes[i] >> 4], digits[bytes[i] & 15]};
    return hex;
}

// ".<file>.vlrtmp-<nonce>-<tag>", the tag an HMAC-SHA256 of "<file>/<nonce>";
// empty when it cannot be made.
std::string KeyedName(const std::string& file, const std::string& nonce, const NameKey& key)
{
    VlrEnsureGcrypt();
    const std::string message = file + "/" + nonce;
    gcry_buffer_t parts[2] = {};
    parts[0].size = parts[0].len = key.size();
    parts[0].data = const_cast<unsigned char*>(key.data());
    parts[1].size = parts[1].len = message.size();
    parts[1].data = const_cast<char*>(message.data());
    unsigned char mac[32];
    if (gcry_md_hash_buffers(GCRY_MD_SHA256, GCRY_MD_FLAG_HMAC, mac, parts, 2) != 0)
        return std::string();
    return "." + file + std::string(kMarker) + nonce + "-" + HexBytes(mac, kTagBytes);
}

std::string FreshKeyedName(const std::string& file, const NameKey& key)
{
    unsigned char nonce[kNonceDigits / 2];
    return Random(nonce, sizeof nonce) ? KeyedName(file, HexBytes(nonce, sizeof nonce), key)
                                       : std::string();
}

// True for a name that this user's writer gave a temporary.
bool KeyedByUs(std::string_view name, const NameKey& key)
{
    const std::size_t at = name.rfind(kMarker);
    const std::size_t tail = kNonceDigits + 1 + 2 * kTagBytes;
    if (name.empty() || name[0] != '.' || at == std::string_view::npos || at < 2 ||
        name.size() - at - kMarker.size() != tail)
        return false;
    const std::string expected =
        KeyedName(std::string(name.substr(1, at - 1)),
                  std::string(name.substr(at + kMarker.size(), kNonceDigits)), key);
    if (expected.size() != name.size())
        return false;
    unsigned char differs = 0;
    for (std::size_t i = 0; i < name.size(); ++i)
        differs |= static_cast<unsigned char>(expected[i] ^ name[i]);
    return differs == 0;
}

enum class KeyState
{
    Usable,
    Missing,
    // Not a file of the user's alone that holds a key: a link, a file others
    // may read or that another user owns, one of the wrong size.
    Unusable,
};

KeyState ReadKey(int dirFd, NameKey& key)
{
    const int fd =
        ::openat(dirFd, kKeyFile, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT ? KeyState::Missing : KeyState::Unusable;
    struct stat st;
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                    (st.st_mode & 077) == 0 && st.st_size == off_t(key.size()) &&
                    ::read(fd, key.data(), key.size()) == ssize_t(key.size());
    ::close(fd);
    return ok ? KeyState::Usable : KeyState::Unusable;
}

// A file cannot be renamed over a folder, so a folder where the key belongs
// (made by hand, or restored so from a backup) would keep the key from ever
// being made. It is moved aside whole, never followed or emptied: nothing
// in it is lost, and only an empty one of the user's own is then removed.
// It takes the place of an empty folder made for it, which a rename lets
// only a folder do: a key that another writer put there meanwhile stays.
void MoveFolderAside(int dirFd)
{
    unsigned char nonce[8];
    if (!Random(nonce, sizeof nonce))
        return;
    const std::string aside = std::string(kKeyFile) + ".moved-" + HexBytes(nonce, sizeof nonce);
    if (::mkdirat(dirFd, aside.c_str(), 0700) != 0)
        return;
    if (::renameat(dirFd, kKeyFile, dirFd, aside.c_str()) != 0)
    {
        ::unlinkat(dirFd, aside.c_str(), AT_REMOVEDIR);
        return;
    }
    struct stat st;
    if (::fstatat(dirFd, aside.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode) &&
        st.st_uid == ::geteuid())
        ::unlinkat(dirFd, aside.c_str(), AT_REMOVEDIR);
}

// The key is written whole under a name of its own and then put in place: a
// maker killed on the way leaves no half key. Where there was none, it is
// linked in, so that of two makers at once the first wins and the other
// takes its key. An unusable key is replaced in one rename: a key that
// others may have read, or that someone else put there, would let them name
// files that the clean-up then takes, and keeping it would end the clean-up
// for good. A folder that cannot be moved aside stays, and the key with it
// unusable.
bool MakeKey(int dirFd, KeyState was)
{
    NameKey key;
    unsigned char nonce[8];
    if (!Random(key.data(), key.size()) || !Random(nonce, sizeof nonce))
        return false;
    const std::string temp = "." + std::string(kKeyFile) + "-" + HexBytes(nonce, sizeof nonce);
    const int fd =
        ::openat(dirFd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    bool ok = ::fchmod(fd, 0600) == 0 && WriteAll(fd, key.data(), key.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (ok && was == KeyState::Unusable)
    {
        ok = ::renameat(dirFd, temp.c_str(), dirFd, kKeyFile) == 0;
        if (!ok && errno == EISDIR)
        {
            MoveFolderAside(dirFd);
            ok = ::linkat(dirFd, temp.c_str(), dirFd, kKeyFile, 0) == 0 || errno == EEXIST;
        }
    }
    else if (ok)
        ok = ::linkat(dirFd, temp.c_str(), dirFd, kKeyFile, 0) == 0 || errno == EEXIST;
    ::unlinkat(dirFd, temp.c_str(), 0);
    ::fsync(dirFd);
    return ok;
}

// The user's key, made at its first use in the user's data folder, and made
// anew where it is no longer fit to be one (temporaries named under the old
// one then stay: nothing proves them ours); false where the user has no data
// folder of their own, as under another user's HOME.
bool UsersKey(NameKey& key)
{
    const std::string data = VlrUserDataFolder();
    if (data.empty())
        return false;
    const std::string folder = data + "/velloran";
    const VlrFolderState state = VlrMakePrivateFolder(folder);
    if (state != VlrFolderState::UsersAlone && state != VlrFolderState::OthersMayWrite)
        return false;
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return false;
    const KeyState found = ReadKey(dirFd, key);
    const bool ok = found == KeyState::Usable ||
                    (MakeKey(dirFd, found) && ReadKey(dirFd, key) == KeyState::Usable);
    ::close(dirFd);
    return ok;
}

// How the temporaries of a folder are named and known: by the key where the
// volume numbers its files anew at each mount (`renumbers`; `key` null when
// the user has none), else by their inode numbers.
struct Proof
{
    bool renumbers = false;
    const NameKey* key = nullptr;
};

// A writer holds its temporary locked until it is done, so that another
// process's clean-up leaves it alone; the kernel drops the lock of a killed
// writer.
void HoldWhileWriting(int fd)
{
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR)
    {
    }
}

// Run once this writer's own temporary `made` exists, which it leaves
// alone. The owner this volume gave that file tells whether owners say who
// made a file: a FAT or exFAT stick mounted for one user, or a FUSE volume
// that gives every file one owner, shows that owner whoever made the file,
// so there a name that the key proves is proof enough. An inode name anyone
// can give: such a file must be this user's.
void RemoveLeftovers(int dirFd, const Proof& proof, const struct stat& made)
{
    const int scanFd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = scanFd < 0 ? nullptr : ::fdopendir(scanFd);
    if (!dir)
    {
        if (scanFd >= 0)
            ::close(scanFd);
        return;
    }
    const uid_t me = ::geteuid();
    const bool ownersTell = made.st_uid == me;
    while (const dirent* e = ::readdir(dir))
    {
        std::uintmax_t inode = 0;
        if (proof.renumbers ? !proof.key || !KeyedByUs(e->d_name, *proof.key)
                            : !ClaimedInode(e->d_name, inode))
            continue;
        // Neither a FIFO nor a link is followed, let alone removed.
        const int fd =
            ::openat(dirFd, e->d_name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat st;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            (st.st_ino != made.st_ino || st.st_dev != made.st_dev) &&
            (proof.renumbers || std::uintmax_t(st.st_ino) == inode) && st.st_nlink == 1 &&
            (st.st_uid == me || (proof.key && !ownersTell)) &&
            (::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK))
            ::unlinkat(dirFd, e->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

void RemoveLeftoversBeside(int dirFd, int madeFd, const Proof& proof)
{
    struct stat made;
    if (::fstat(madeFd, &made) == 0)
        RemoveLeftovers(dirFd, proof, made);
}

// FAT and exFAT keep no owner and no modes per file: the mount's fmask
// decides for every file alike, the kernel refuses a chmod that takes read
// bits away, and FAT through FUSE has no chmod at all. exFAT through FUSE,
// NTFS, and FAT mounted `quiet` answer it with success and change nothing.
// There is no per-user right to keep there. Anywhere else a refused chmod,
// or one that claims success and leaves another mode, fails the write, so
// that a file meant to be owner-only never stays readable by others.
// `chmodError` is 0 for a chmod that succeeded and changed nothing; `owner`
// is the owner the volume gave the file.
bool KeepsNoModes(int fd, int chmodError, uid_t owner)
{
    constexpr long kNtfs = 0x5346544e, kNtfs3 = 0x7366746e; // old driver, ntfs3
    // A volume that gave the new file an owner other than its maker assigns
    // owners itself, as exFAT or NTFS that FUSE serves (with `umask=000`
    // anyone may write there) or the kernel's NTFS mounted for one user: it
    // then refuses the maker's chmod as a non-owner's (EPERM), as the
    // kernel's FAT does.
    const bool refusedToANonOwner = chmodError == EPERM && owner != ::geteuid();
    struct statfs fs;
    if (::fstatfs(fd, &fs) != 0)
        return false;
    switch (fs.f_type)
    {
    case MSDOS_SUPER_MAGIC:
    case EXFAT_SUPER_MAGIC:
        return chmodError == EPERM || chmodError == 0;
    case FUSE_SUPER_MAGIC:
        // A FUSE file system that implements no chmod, or ignores it, has no
        // modes to keep; one that refuses a chmod it knows to the file's
        // owner may keep them.
        return chmodError == ENOSYS || chmodError == 0 || refusedToANonOwner;
    case kNtfs:
    case kNtfs3:
        return chmodError == 0 || refusedToANonOwner;
    default:
        return false;
    }
}

// The mode is checked, not trusted: a volume that keeps no modes may say
// yes to a chmod it ignores.
bool OwnerOnly(int fd, mode_t mode)
{
    struct stat before, after;
    if (::fstat(fd, &before) != 0)
        return false;
    if (g_fchmod(fd, mode) != 0)
    {
        const int error = errno;
        return KeepsNoModes(fd, error, before.st_uid);
    }
    if (::fstat(fd, &after) != 0)
        return false;
    if ((after.st_mode & 07777) == mode)
        return true;
    return (after.st_mode & 07777) == (before.st_mode & 07777) &&
           KeepsNoModes(fd, 0, before.st_uid);
}

bool Fill(int fd, const void* data, std::size_t size, mode_t mode)
{
    // An owner-only file gets exactly its mode, whatever the umask.
    return ((mode & 077) != 0 || OwnerOnly(fd, mode)) &&
           WriteAll(fd, static_cast<const unsigned char*>(data), size) && ::fsync(fd) == 0;
}

// The temporary takes the file's name; on failure it goes.
bool Replace(int dirFd, const std::string& temp, const std::string& file)
{
    Reached(VlrReplaceStep::Named);
    if (::renameat(dirFd, temp.c_str(), dirFd, file.c_str()) != 0)
    {
        ::unlinkat(dirFd, temp.c_str(), 0);
        return false;
    }
    Reached(VlrReplaceStep::Replaced);
    return true;
}

enum class Outcome
{
    Replaced,
    Failed,
    NoUnnamedFiles,
};

// A writer killed before the link leaves nothing at all. A file cannot be
// linked in over an existing name, hence the temporary name first.
Outcome ReplaceThroughUnnamed(int dirFd, const std::string& file, const void* data,
                              std::size_t size, mode_t mode, const Proof& proof)
{
    const int fd = ::openat(dirFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd < 0)
        return Outcome::NoUnnamedFiles;
    HoldWhileWriting(fd);
    RemoveLeftoversBeside(dirFd, fd, proof);
    Reached(VlrReplaceStep::Created);
    struct stat st;
    if (!Fill(fd, data, size, mode) || ::fstat(fd, &st) != 0)
    {
        ::close(fd);
        return Outcome::Failed;
    }
    Reached(VlrReplaceStep::Written);
    const std::string temp =
        proof.key ? FreshKeyedName(file, *proof.key) : TemporaryName(file, st.st_ino);
    if (temp.empty())
    {
        ::close(fd);
        return Outcome::Failed;
    }
    // Linking by descriptor needs a privilege; the /proc road does not.
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    if (::linkat(AT_FDCWD, self, dirFd, temp.c_str(), AT_SYMLINK_FOLLOW) != 0 &&
        ::linkat(fd, "", dirFd, temp.c_str(), AT_EMPTY_PATH) != 0)
    {
        const bool taken = errno == EEXIST;
        ::close(fd);
        return taken ? Outcome::Failed : Outcome::NoUnnamedFiles;
    }
    const bool ok = Replace(dirFd, temp, file);
    ::close(fd);
    return ok ? Outcome::Replaced : Outcome::Failed;
}

// The temporary's proving name is known only once it exists: it is made
// under a random name and takes the proving one before anything is written.
// A writer killed between the two leaves an empty file, never data.
bool MoveUnlessTaken(int dirFd, const std::string& from, const std::string& to)
{
    if (::renameat2(dirFd, from.c_str(), dirFd, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    struct stat st;
    return ::fstatat(dirFd, to.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT &&
           ::renameat(dirFd, from.c_str(), dirFd, to.c_str()) == 0;
}

// Some FAT drivers keep writing an open file's size where its directory
// entry lay before a rename to a name of another length, and so damage the
// folder: the bytes go through a descriptor opened under the new name. The
// file is locked again at once; a clean-up that takes it in between makes
// this write fail, never another.
bool ReopenUnderNewName(int dirFd, const std::string& name, const struct stat& was, int& fd)
{
    const int named = ::openat(dirFd, name.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
    struct stat st;
    if (named < 0 || ::fstat(named, &st) != 0 || st.st_ino != was.st_ino || st.st_dev != was.st_dev)
    {
        if (named >= 0)
            ::close(named);
        return false;
    }
    ::close(fd);
    fd = named;
    HoldWhileWriting(fd);
    return true;
}

// A new file under a name that `nameOf` gives and no file has yet; -1 when
// none can be made.
template <class NameOf> int CreateFresh(int dirFd, NameOf nameOf, mode_t mode, std::string& name)
{
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        name = nameOf();
        if (name.empty())
            return -1;
        const int fd = ::openat(dirFd, name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The empty temporary, held, under its proving name; -1 when it cannot be
// made. A name proved by the key is known before the file exists.
int CreateTemporary(int dirFd, const std::string& file, mode_t mode, const Proof& proof,
                    std::string& temp)
{
    if (proof.key)
    {
        const int fd = CreateFresh(
            dirFd, [&] { return FreshKeyedName(file, *proof.key); }, mode, temp);
        if (fd >= 0)
            HoldWhileWriting(fd);
        return fd;
    }
    std::string fresh;
    int fd = CreateFresh(
        dirFd,
        [&]
        {
            std::uint64_t random = 0;
            return Random(&random, sizeof random) ? "." + file + ".vlrnew-" + Hex(random)
                                                  : std::string();
        },
        mode, fresh);
    if (fd < 0)
        return -1;
    HoldWhileWriting(fd);
    struct stat st;
    temp = ::fstat(fd, &st) == 0 ? TemporaryName(file, st.st_ino) : "";
    if (temp.empty() || !MoveUnlessTaken(dirFd, fresh, temp))
    {
        ::unlinkat(dirFd, fresh.c_str(), 0);
        ::close(fd);
        return -1;
    }
    if (!ReopenUnderNewName(dirFd, temp, st, fd))
    {
        ::unlinkat(dirFd, temp.c_str(), 0);
        ::close(fd);
        return -1;
    }
    return fd;
}

bool ReplaceThroughNamed(int dirFd, const std::string& file, const void* data, std::size_t size,
                         mode_t mode, const Proof& proof)
{
    std::string temp;
    const int fd = CreateTemporary(dirFd, file, mode, proof, temp);
    if (fd < 0)
        return false;
    RemoveLeftoversBeside(dirFd, fd, proof);
    Reached(VlrReplaceStep::Created);
    if (!Fill(fd, data, size, mode))
    {
        ::unlinkat(dirFd, temp.c_str(), 0);
        ::close(fd);
        return false;
    }
    Reached(VlrReplaceStep::Written);
    const bool ok = Replace(dirFd, temp, file);
    ::close(fd);
    return ok;
}
} // namespace

namespace
{
// In a sticky folder that everyone may write, such as /tmp, anyone can
// leave a link under a name another user is about to go through, as the
// file or as a folder on the way. The kernel follows a link there only when
// it is the follower's own or the folder owner's (protected_symlinks); links
// read here by hand keep that rule, whatever the machine's setting.
bool MayFollow(int folderFd, const struct stat& link)
{
    if (link.st_uid == ::geteuid())
        return true;
    struct stat folder;
    if (::fstat(folderFd, &folder) != 0)
        return false;
    constexpr mode_t shared = S_ISVTX | S_IWOTH;
    return (folder.st_mode & shared) != shared || folder.st_uid == link.st_uid;
}

// Puts the levels of `path` on the stack `levels`, its first on top. A path
// that ends in "/" names a folder: its last level is ".".
void PushLevels(std::vector<std::string>& levels, const std::string& path)
{
    std::vector<std::string> ahead;
    for (std::size_t from = 0; from < path.size();)
    {
        const std::size_t slash = std::min(path.find('/', from), path.size());
        if (slash > from)
            ahead.push_back(path.substr(from, slash - from));
        from = slash + 1;
    }
    if (!path.empty() && path.back() == '/')
        ahead.push_back(".");
    levels.insert(levels.end(), ahead.rbegin(), ahead.rend());
}

bool ReadLink(int linkFd, const struct stat& link, std::string& target)
{
    target.assign(std::size_t(link.st_size > 0 ? link.st_size : 0) + 256, '\0');
    const ssize_t n = ::readlinkat(linkFd, "", target.data(), target.size());
    if (n <= 0 || std::size_t(n) >= target.size())
        return false;
    target.resize(std::size_t(n));
    return true;
}

// Replaces the descriptor `fd` by `next` (-1 when that failed).
void MoveTo(int& fd, int next)
{
    ::close(fd);
    fd = next;
}

// The folder that the file `path` names lies in, once every symbolic link on
// the way is followed, as the folder or as the file (a link chosen as the
// file names the file the user means); `file` its name there. Each level is
// opened from the descriptor of the one before and every link is read from
// its own descriptor, so that the rule for links in shared sticky folders
// holds at every level and a link swapped in meanwhile changes nothing: a
// path opened again by name could lead elsewhere. -1 for a level missing on
// the way, a loop, a link that cannot be read or one the kernel would not
// follow.
int OpenFolderOf(const std::string& path, std::string& file)
{
    constexpr int kMaxLinks = 40;
    if (path.empty())
        return -1;
    std::vector<std::string> levels;
    PushLevels(levels, path);
    int dirFd = ::open(path[0] == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (int links = 0; dirFd >= 0 && !levels.empty();)
    {
        const std::string level = std::move(levels.back());
        levels.pop_back();
        const bool last = levels.empty();
        if (level == "." || level == "..")
        {
            if (last)
                break;
            if (level == "..")
                MoveTo(dirFd, ::openat(dirFd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
            continue;
        }
        const int fd = ::openat(dirFd, level.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
        {
            if (!last || errno != ENOENT)
                break;
            file = level;
            return dirFd;
        }
        struct stat st;
        if (::fstat(fd, &st) != 0)
        {
            ::close(fd);
            break;
        }
        if (S_ISLNK(st.st_mode))
        {
            std::string target;
            const bool follow =
                ++links <= kMaxLinks && MayFollow(dirFd, st) && ReadLink(fd, st, target);
            ::close(fd);
            if (!follow)
                break;
            PushLevels(levels, target);
            if (target[0] == '/')
                MoveTo(dirFd, ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
            continue;
        }
        if (last)
        {
            ::close(fd);
            file = level;
            return dirFd;
        }
        if (!S_ISDIR(st.st_mode))
        {
            ::close(fd);
            break;
        }
        MoveTo(dirFd, fd);
    }
    if (dirFd >= 0)
        ::close(dirFd);
    return -1;
}
} // namespace

bool VlrReplaceFile(const std::string& linkOrPath, const void* data, std::size_t size, mode_t mode)
{
    std::string file;
    const int pathFd = OpenFolderOf(linkOrPath, file);
    if (pathFd < 0)
        return false;
    const int dirFd = ::openat(pathFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::close(pathFd);
    if (dirFd < 0)
        return false;
    NameKey key;
    Proof proof;
    proof.renumbers = g_keyedNames || RenumbersFiles(dirFd);
    proof.key = proof.renumbers && UsersKey(key) ? &key : nullptr;
    Outcome outcome = g_namedOnly ? Outcome::NoUnnamedFiles
                                  : ReplaceThroughUnnamed(dirFd, file, data, size, mode, proof);
    if (outcome == Outcome::NoUnnamedFiles)
        outcome = ReplaceThroughNamed(dirFd, file, data, size, mode, proof) ? Outcome::Replaced
                                                                            : Outcome::Failed;
    if (outcome == Outcome::Replaced)
        ::fsync(dirFd);
    ::close(dirFd);
    return outcome == Outcome::Replaced;
}

void VlrSetReplaceFileTestHooks(void (*afterStep)(VlrReplaceStep), bool namedOnly,
                                int (*changeMode)(int, mode_t), bool keyedNames)
{
    g_afterStep = afterStep;
    g_namedOnly = namedOnly;
    g_keyedNames = keyedNames;
    g_fchmod = changeMode ? changeMode : &::fchmod;
}
