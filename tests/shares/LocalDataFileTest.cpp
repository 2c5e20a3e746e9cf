/*
 * Checks how CLocalDataFile saves a scan account and a list of share records to a coded file,
 * reads them back and handles files it must not trust. PlainEncode and PlainDecode leave the bytes
 * unchanged, so Le32, Text, Header, Record and Item can spell out the exact bytes expected on
 * disk, or build broken files. The LocalData fixture owns a folder, an account, a history and
 * m_plain, which reads and writes that folder. Most cases store something with Remember, then
 * write bytes, call Load and check the result code, what stayed in memory and which message ids
 * were shown. The last cases cover where the file lives and where its key comes from.
 */
#include "DeadProcess.h"
#include "MsgRecorder.h"
#include "app/core/ProfileConfig.h"
#include "app/shares/LocalDataFile.h"
#include "app/shares/LocalDataFormat.h"
#include "app/shares/LocalDataKey.h"

#include "tests/app/TestFolder.h"
#include "res/StringIds.h"

#include <gtest/gtest.h>

#include <wx/config.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/wait.h>

namespace
{
// A coder that keeps the bytes as they are (zero-padded to whole blocks), so
// that a test can spell out the file's layout and build defective files.
int PlainEncode(const char*, int, void* output, const void* input, int length)
{
    // Rounds up to a whole block of 8: a length of 13 gives (13+7)&~7 = 16, and 16 stays 16; the
    // padding is zeroed so expected bytes can be compared exactly.
    int padded = (length + 7) & ~7;
    std::memset(output, 0, static_cast<std::size_t>(padded));
    std::memcpy(output, input, static_cast<std::size_t>(length));
    return padded;
}
int PlainDecode(const char*, int, void* output, const void* input, int length)
{
    // All bytes come back, padding included.
    std::memcpy(output, input, static_cast<std::size_t>(length));
    return length;
}
int FailEncode(const char*, int, void*, const void*, int)
{
    // Reporting zero coded bytes makes any save through kFailing fail, as the failed-write case
    // expects.
    return 0;
}
const DlnkCodecApi kPlain = {&PlainEncode, &PlainDecode};
const DlnkCodecApi kFailing = {&FailEncode, &PlainDecode};

// The pieces of an item's plain bytes.
std::string Le32(std::uint32_t v)
{
    // Least significant byte first: 0x01020304 gives the bytes 04 03 02 01.
    return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}
std::string Le16(std::uint16_t v)
{
    return {char(v), char(v >> 8)};
}
std::string Text(const std::string& s)
{
    // The length counts the terminating zero: "pc" becomes 03 00 00 00 'p' 'c' 00, seven bytes.
    return Le32(static_cast<std::uint32_t>(s.size() + 1)) + s + '\0';
}
// One item as the plain coder writes it.
std::string Item(const std::string& plain)
{
    std::string body = plain;
    body.resize((plain.size() + 7) & ~std::size_t(7), '\0');
    // The 4-byte length is padded to its own block of 8, like any coded piece, so every item
    // starts with an 8-byte coded length. For Header("scan", "pw", 1): 13 for the version + 1 + 9
    // for "scan" + 7 for "pw" + 2 for the count gives 32 body bytes, and 40 in all.
    return Le32(static_cast<std::uint32_t>(plain.size())) + std::string(4, '\0') + body;
}
std::string Header(const std::string& name, const std::string& password, std::uint16_t count,
                   const std::string& version = "Ver1.0.0")
{
    // The byte after the version is always 1 here, whatever the account's created flag is.
    return Text(version) + '\x01' + Text(name) + Text(password) + Le16(count);
}
std::string Record(std::uint16_t serverId, const std::string& share)
{
    // Two flag bytes, both 1 as MakeRecord sets them, then the server id and the six texts in
    // MakeRecord's order: host, path, share, local path, login, password.
    return std::string("\x01\x01") + Le16(serverId) + Text("pc") + Text("in") + Text(share) +
           Text("/home/u/Scans") + Text("scan") + Text("pw");
}

// Gives the same fields that Record writes byte by byte, so a record saved from MakeRecord(id,
// share) should match Record(id, share).
CAdrShareData MakeRecord(WORD serverId, const wxString& share)
{
    CAdrShareData s;
    s.m_bShared = 1;
    s.m_bAutoShare = 1;
    s.m_strHostName = "pc";
    s.m_strPath = "in";
    s.m_strShareName = share;
    s.m_strLocalPath = "/home/u/Scans";
    s.m_strLoginName = "scan";
    s.m_strPassword = "pw";
    s.m_wServerId = serverId;
    return s;
}

class LocalData : public ::testing::Test
{
protected:
    std::string FilePath() const { return m_dir / "Velloran/Data.dat"; }
    std::string ReadBytes() const
    {
        // A file that cannot be opened yields an empty string; the ownership cases compare against
        // "" when there is no file.
        std::ifstream in(FilePath(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Owner-only whatever the umask: a file that others may write is refused.
    void WriteBytes(const std::string& bytes) const
    {
        std::filesystem::create_directories(m_dir / "Velloran");
        // Truncates any earlier file, so each loop case starts from exactly these bytes.
        std::ofstream(FilePath(), std::ios::binary) << bytes;
        chmod((m_dir / "Velloran").c_str(), 0700);
        chmod(FilePath().c_str(), 0600);
    }
    CAdrArray<CAdrShareData> List() const
    {
        CAdrArray<CAdrShareData> list;
        m_history.GetShareList(&list);
        return list;
    }
    // Something recorded before a load, to see what the load does with it.
    void Remember()
    {
        // The fields are the created flag, the name and the password, which Remembered checks.
        m_user = {1, "old", "oldpw"};
        CAdrShareData r = MakeRecord(5, "old");
        m_history.AddShareData(&r);
    }
    bool Remembered() const
    {
        auto list = List();
        return m_user.bScanUserCreated == 1 && m_user.strScanUserName == "old" &&
               list.size() == 1 && list[0]->m_strShareName == "old";
    }

    TestFolder m_dir;
    CAdrHistory m_history;
    _SCANUSERINFO m_user;
    // Declared after m_dir, so m_dir is already built when this initializer uses it.
    CLocalDataFile m_plain{kPlain, wxString::FromUTF8(m_dir / "Velloran"), "MopTurn"};
};
} // namespace

TEST_F(LocalData, TheFileIsLaidOutItemByItem)
{
    // Six entries reach the history, one of them null; the expected bytes show that only two of
    // them are written.
    m_user = {1, "scan", "pw"};
    CAdrShareData kept = MakeRecord(2, "s"), unbound = MakeRecord(0, "x"),
                  nameless = MakeRecord(3, ""), left = MakeRecord(0, "l"),
                  leftUnkept = MakeRecord(0, "k");
    unbound.m_bShared = 0;
    // Differs from left only in auto-share, and that difference decides whether it is written.
    leftUnkept.m_bAutoShare = 0;
    m_history.AddShareData(&kept);
    m_history.AddShareData(nullptr);
    m_history.AddShareData(&unbound);
    m_history.AddShareData(&nameless);
    m_history.AddShareData(&left);
    m_history.AddShareData(&leftUnkept);
    ASSERT_TRUE(m_plain.Save(m_user, m_history));

    // Only the bound, named record is written, and an unbound one whose
    // share could not be removed; the count says so.
    EXPECT_EQ(ReadBytes(),
              Item(Header("scan", "pw", 2)) + Item(Record(2, "s")) + Item(Record(0, "l")));
    // Worked out as 32 body bytes plus the 8-byte coded length.
    EXPECT_EQ(Item(Header("scan", "pw", 1)).size(), 8u + 32u);
}

TEST_F(LocalData, AccountAndRecordsComeBackThroughTheLibrarysCoder)
{
    // The library's coder, with non-ASCII texts, checks that UTF-8 survives a round trip.
    CLocalDataFile file(DlnkLibraryCodec(), wxString::FromUTF8(m_dir / "Velloran"), "MopTurn");
    m_user = {1, "scan", wxString::FromUTF8("pä55 wörd")};
    CAdrShareData one = MakeRecord(1, "scans"), two = MakeRecord(4, wxString::FromUTF8("Ablage Ü"));
    two.m_bShared = 0;
    two.m_bAutoShare = 0;
    two.m_strLocalPath = wxString::FromUTF8("/home/u/写真");
    m_history.AddShareData(&one);
    m_history.AddShareData(&two);
    ASSERT_TRUE(file.Save(m_user, m_history));

    // The first 8 bytes are the coded length of the first item.
    std::string bytes = ReadBytes();
    ASSERT_GE(bytes.size(), 8u);
    unsigned char length[8] = {};
    // Decoding the 4-byte length out of the first coded 8 bytes needs the same key that was used
    // to save.
    ASSERT_EQ(DlnkLibraryCodec().Dlnk_Decode("MopTurn", 8, length, bytes.data(), 4), 4);
    // "pä55 wörd" is 11 UTF-8 bytes, so its text takes 16; 13 + 1 + 9 + 16 + 2 = 41.
    EXPECT_EQ(length[0] + (length[1] << 8), 41); // "Ver1.0.0", 1, "scan", "pä55 wörd", count
    // The account name cannot be found in the raw file, so the coder really changed the bytes.
    EXPECT_EQ(bytes.find("scan"), std::string::npos);

    struct stat st;
    ASSERT_EQ(stat(FilePath().c_str(), &st), 0);
    // A save leaves the file and its folder open to their owner only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(stat((m_dir / "Velloran").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    CAdrHistory loaded;
    _SCANUSERINFO user;
    MsgRecorder boxes;
    ASSERT_EQ(file.Load(user, loaded), LOCALDATA_LOADED);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(user.bScanUserCreated, 1);
    EXPECT_EQ(user.strScanUserName, "scan");
    EXPECT_TRUE(user.strScanUserPassword == m_user.strScanUserPassword);
    CAdrArray<CAdrShareData> list;
    loaded.GetShareList(&list);
    ASSERT_EQ(list.size(), 2u);
    // SHARE_CMP_ALL compares every field, including the cleared flags and the non-ASCII local
    // path.
    EXPECT_TRUE(list[0]->IsEqual(&one, CAdrShareData::SHARE_CMP_ALL));
    EXPECT_TRUE(list[1]->IsEqual(&two, CAdrShareData::SHARE_CMP_ALL));

    // Read with another key, the file is nonsense.
    CLocalDataFile other(DlnkLibraryCodec(), wxString::FromUTF8(m_dir / "Velloran"), "Other");
    // A wrong key gives defective, not a missing file: the bytes are there but do not decode.
    EXPECT_EQ(other.Load(user, loaded), LOCALDATA_DEFECTIVE);
}

TEST_F(LocalData, AHeaderWithoutRecordsLoadsTheAccountAndEmptiesTheList)
{
    Remember();
    WriteBytes(Item(Header("scan", "pw", 0)));
    MsgRecorder boxes;
    // A count of zero replaces the remembered record with an empty list instead of keeping it.
    ASSERT_EQ(m_plain.Load(m_user, m_history), LOCALDATA_LOADED);
    EXPECT_EQ(m_user.strScanUserName, "scan");
    EXPECT_TRUE(List().empty());
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(LocalData, AMissingFileOrAnotherVersionChangesNothing)
{
    Remember();
    MsgRecorder boxes;
    EXPECT_EQ(m_plain.Load(m_user, m_history), LOCALDATA_NO_FILE);
    EXPECT_TRUE(Remembered());

    WriteBytes(Item(Header("scan", "pw", 0, "Ver2.0.0")));
    // Another version is deleted from disk while the account and list in memory stay as they were.
    EXPECT_EQ(m_plain.Load(m_user, m_history), LOCALDATA_DISCARDED);
    EXPECT_TRUE(Remembered());
    // Unlike a defective file, which stays until Reset, this one is gone after the load alone.
    EXPECT_FALSE(std::filesystem::exists(FilePath()));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(LocalData, ADefectiveFileChangesNothingUntilItsResetForgetsAndDeletesIt)
{
    const std::string good = Item(Header("scan", "pw", 1)) + Item(Record(1, "s"));
    // A claimed length of 1001 is over the limit; its body of 1008 bytes is 1001 padded to 8, so
    // only the length is wrong.
    std::string longLength = Le32(1001) + std::string(4, '\0') + std::string(1008, '\0');
    std::string badUtf8 = Item(Header("sc\xff\xfe", "pw", 0));
    struct Case
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"more records counted than present", Item(Header("scan", "pw", 2)) + Item(Record(1, "s"))},
        {"a cut-off item", good.substr(0, good.size() - 3)},
        {"shorter than a header", good.substr(0, 5)},
        {"empty", ""},
        {"an item over 1000 bytes", longLength},
        {"a text running past its item", Item(Le32(200) + "Ver1.0.0")},
        {"a record without its fields", Item(Header("scan", "pw", 1)) + Item("\x01\x01")},
        {"a text that is not UTF-8", badUtf8},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Remember();
        WriteBytes(c.bytes);
        MsgRecorder boxes;
        // Load only reports the defect: memory, file and messages are left alone until Reset.
        EXPECT_EQ(m_plain.Load(m_user, m_history), LOCALDATA_DEFECTIVE);
        EXPECT_TRUE(Remembered());
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_TRUE(std::filesystem::exists(FilePath()));
        // Reset shows IDS_LOCALDATA_DEFECT once, clears the account and list and deletes the file.
        m_plain.Reset(m_user, m_history);
        EXPECT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_LOCALDATA_DEFECT});
        EXPECT_EQ(m_user.bScanUserCreated, 0);
        EXPECT_TRUE(m_user.strScanUserName.empty());
        EXPECT_TRUE(m_user.strScanUserPassword.empty());
        EXPECT_TRUE(List().empty());
        EXPECT_FALSE(std::filesystem::exists(FilePath()));
    }
}

TEST_F(LocalData, AFailedWriteLeavesTheOldFileAsItWas)
{
    m_user = {0, "scan", "pw"};
    ASSERT_TRUE(m_plain.Save(m_user, m_history));
    const std::string before = ReadBytes();

    CLocalDataFile failing(kFailing, wxString::FromUTF8(m_dir / "Velloran"), "MopTurn");
    m_user.strScanUserName = "changed";
    EXPECT_FALSE(failing.Save(m_user, m_history));
    // The old bytes survive the failed save, and the folder holds exactly one file, so no partial
    // file is left behind.
    EXPECT_EQ(ReadBytes(), before);
    int files = 0;
    for ([[maybe_unused]] const auto& f : std::filesystem::directory_iterator(m_dir / "Velloran"))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(LocalData, ASaveLeavesNothingButTheFileAndTakesNoOtherFile)
{
    // Files named as the temporaries of earlier versions were: a user's, as
    // far as a save can tell.
    const pid_t child = EndedProcessId();
    // The leftover's name includes this process ID.
    ASSERT_GT(child, 0);
    const std::string folder = m_dir / "Velloran/";
    const std::string kept[] = {folder + "Data.dat.tmp-" + std::to_string(child) + "-q7Xz0a",
                                folder + "Data.dat.old"};
    WriteBytes("old");
    for (const std::string& f : kept)
        std::ofstream(f) << "keep";

    m_user = {1, "scan", "pw"};
    ASSERT_TRUE(m_plain.Save(m_user, m_history));
    int files = 0;
    for ([[maybe_unused]] const auto& f : std::filesystem::directory_iterator(folder))
        ++files;
    // The data file plus the two files that were already there, which the save neither removes nor
    // overwrites.
    EXPECT_EQ(files, 3);
    for (const std::string& f : kept)
        EXPECT_TRUE(std::filesystem::exists(f)) << f;
}

TEST_F(LocalData, AFifoInPlaceOfTheFileIsDefectiveAndNeverWaitedOn)
{
    ASSERT_EQ(0, mkdir((m_dir / "Velloran").c_str(), 0700));
    ASSERT_EQ(0, mkfifo(FilePath().c_str(), 0600));
    Remember();
    MsgRecorder boxes;
    // Loading must not block opening a FIFO that no writer holds open; a blocking open would hang
    // this case.
    EXPECT_EQ(m_plain.Load(m_user, m_history), LOCALDATA_DEFECTIVE);
    m_plain.Reset(m_user, m_history);
    EXPECT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_LOCALDATA_DEFECT});
    EXPECT_TRUE(List().empty());
}

TEST_F(LocalData, AFileOrFolderNotTheUsersAloneIsNeitherReadNorWrittenNorDeleted)
{
    const std::string folder = m_dir / "Velloran";
    const std::string good = Item(Header("scan", "pw", 1)) + Item(Record(1, "s"));
    // Used only as an owner other than the running user, which chown can set only when running as
    // root.
    constexpr uid_t kOther = 65534;
    struct Case
    {
        const char* what;
        bool needsRoot;
        std::function<int()> change;
        LOCALDATA_LOAD load;
        // False where the folder itself is not the user's alone.
        bool saved; // a save writes the file
    } cases[] = {
        {"the user's own, readable by others", false,
         [&] { return chmod(FilePath().c_str(), 0644) | chmod(folder.c_str(), 0755); },
         LOCALDATA_LOADED, true},
        {"a file that its group can write", false, [&] { return chmod(FilePath().c_str(), 0660); },
         LOCALDATA_REFUSED, true},
        {"a file that anyone can write", false, [&] { return chmod(FilePath().c_str(), 0606); },
         LOCALDATA_REFUSED, true},
        {"a folder that its group can write", false, [&] { return chmod(folder.c_str(), 0770); },
         LOCALDATA_REFUSED, false},
        {"a folder that anyone can write", false, [&] { return chmod(folder.c_str(), 01777); },
         LOCALDATA_REFUSED, false},
        {"a folder that anyone can write, with no file in it", false,
         [&] { return unlink(FilePath().c_str()) | chmod(folder.c_str(), 0777); },
         LOCALDATA_REFUSED, false},
        {"another user's file", true, [&] { return chown(FilePath().c_str(), kOther, kOther); },
         LOCALDATA_REFUSED, true},
        {"another user's folder", true, [&] { return chown(folder.c_str(), kOther, kOther); },
         LOCALDATA_REFUSED, false},
        // Refused, not defective: a defective file would be deleted.
        {"another user's FIFO", true,
         [&]
         {
             // The return codes are ORed together, so any failing call makes the change check
             // fail.
             return unlink(FilePath().c_str()) | mkfifo(FilePath().c_str(), 0600) |
                    chown(FilePath().c_str(), kOther, kOther);
         },
         LOCALDATA_REFUSED, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Cases that give files away are skipped, not failed, when not running as root.
        if (c.needsRoot && geteuid() != 0)
        {
            std::cout << "skipped (needs root to give a file away): " << c.what << "\n";
            continue;
        }
        // Each case starts from a fresh folder and a good file with owner-only modes.
        std::filesystem::remove_all(folder);
        WriteBytes(good);
        ASSERT_EQ(c.change(), 0);
        struct stat before = {};
        // lstat does not follow or open anything; hadFile is false for the case that unlinks the
        // file.
        const bool hadFile = lstat(FilePath().c_str(), &before) == 0;

        CAdrHistory history;
        _SCANUSERINFO user{0, "old", "oldpw"};
        MsgRecorder boxes;
        EXPECT_EQ(m_plain.Load(user, history), c.load);
        EXPECT_TRUE(boxes.Shown().empty());
        CAdrArray<CAdrShareData> list;
        history.GetShareList(&list);
        EXPECT_EQ(user.strScanUserName, c.load == LOCALDATA_LOADED ? "scan" : "old");
        // Only a loaded file changes the account and list; any refusal leaves "old" and no
        // records.
        EXPECT_EQ(list.size(), c.load == LOCALDATA_LOADED ? 1u : 0u);
        struct stat after = {};
        EXPECT_EQ(lstat(FilePath().c_str(), &after) == 0, hadFile);
        // The same inode means the load neither deleted nor replaced the file; with no file, both
        // stat blocks stay zeroed.
        EXPECT_EQ(after.st_ino, before.st_ino);

        // A save never writes into a folder that is not the user's alone.
        EXPECT_EQ(m_plain.Save(user, history), c.saved);
        if (!c.saved)
        {
            // With a folder that is not the user's alone, the file keeps its bytes, or stays
            // absent.
            EXPECT_EQ(ReadBytes(), hadFile ? good : "");
        }
        // Hands the folder back to the running user before the next case.
        EXPECT_EQ(chown(folder.c_str(), geteuid(), getegid()), 0);
    }
}

// Root with another user's environment (`su` without "-"): that user's
// folders are theirs, and a file root left there is refused to the user,
// not taken for defective.
TEST_F(LocalData, NothingIsMadeInAnotherUsersFolderAndAFileTheUserCannotOpenIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act for two users";
    constexpr uid_t kOther = 4242;
    const std::string home = m_dir / "home";
    ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
    // The other user owns the home, so the data folder below it must not be created.
    ASSERT_EQ(chown(home.c_str(), kOther, kOther), 0);
    const CLocalDataFile inHome(kPlain, wxString::FromUTF8(home + "/.local/share/Velloran"),
                                "MopTurn");
    _SCANUSERINFO user{1, "scan", "pw"};
    EXPECT_EQ(inHome.Load(user, m_history), LOCALDATA_REFUSED);
    EXPECT_FALSE(inHome.Save(user, m_history));
    // Neither the load nor the save created .local or anything else there.
    EXPECT_TRUE(std::filesystem::is_empty(home));

    // Root's folder and file in a place the user can see but not enter.
    ASSERT_EQ(chmod(m_dir.Path().c_str(), 0755), 0);
    WriteBytes(Item(Header("scan", "pw", 1)));
    const pid_t child = fork();
    if (child == 0)
    {
        CAdrHistory history;
        _SCANUSERINFO loaded;
        // Exit code 100 means the switch of user failed, which is distinct from every load result
        // checked here.
        if (setgid(kOther) != 0 || setuid(kOther) != 0)
            _exit(100);
        // The load's result becomes the exit code, and _exit skips the test framework's exit
        // handlers in the child.
        _exit(int(m_plain.Load(loaded, history)));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Refused rather than defective, so the root-owned file is kept, as the next check shows.
    EXPECT_EQ(WEXITSTATUS(status), int(LOCALDATA_REFUSED));
    EXPECT_EQ(ReadBytes(), Item(Header("scan", "pw", 1)));
}

// A folder of the user's own, reached through another user's link or
// folder: that user could make the path name a folder of their choosing the
// next time, so the file found there is not taken for the user's either.
TEST_F(LocalData, AnOwnFileReachedThroughAnotherUsersLinkOrFolderIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give a link away";
    constexpr uid_t kOther = 4242;
    const std::string good = Item(Header("scan", "pw", 0));
    WriteBytes(good);
    const std::string home = m_dir / "home";
    ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
    ASSERT_EQ(chown(home.c_str(), kOther, kOther), 0);
    // The user's ~/.local, a link to the running user's own folder.
    ASSERT_EQ(symlink(m_dir.Path().c_str(), (home + "/.local").c_str()), 0);
    // lchown changes the link itself, not the folder it points to.
    ASSERT_EQ(lchown((home + "/.local").c_str(), kOther, kOther), 0);
    // Another user's link in a folder of the running user's.
    ASSERT_EQ(symlink(m_dir.Path().c_str(), (m_dir / "link").c_str()), 0);
    ASSERT_EQ(lchown((m_dir / "link").c_str(), kOther, kOther), 0);

    // Both paths end in the running user's own Velloran folder, but reach it through a link
    // another user owns.
    for (const std::string& folder : {home + "/.local/Velloran", m_dir / "link/Velloran"})
    {
        SCOPED_TRACE(folder);
        const CLocalDataFile through(kPlain, wxString::FromUTF8(folder), "MopTurn");
        _SCANUSERINFO user{0, "old", "oldpw"};
        MsgRecorder boxes;
        EXPECT_EQ(through.Load(user, m_history), LOCALDATA_REFUSED);
        EXPECT_EQ(user.strScanUserName, "old");
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_FALSE(through.Save(user, m_history));
        EXPECT_EQ(ReadBytes(), good);
    }
    // The same folder by its own path is the user's.
    _SCANUSERINFO user;
    // The same folder reached by its direct path loads, so it was the path that was refused.
    EXPECT_EQ(m_plain.Load(user, m_history), LOCALDATA_LOADED);
}

TEST_F(LocalData, ARecordTooLargeForAnItemIsLeftOut)
{
    CAdrShareData huge = MakeRecord(1, "huge"), fine = MakeRecord(2, "fine");
    // With a local path of 991 characters the record's bytes come to 2+2+7+7+9+996+9+7 = 1039,
    // over the 1000 an item may hold, so only "fine" is written.
    huge.m_strLocalPath = "/" + wxString('d', 990);
    m_history.AddShareData(&huge);
    m_history.AddShareData(&fine);
    ASSERT_TRUE(m_plain.Save(m_user, m_history));

    CAdrHistory loaded;
    ASSERT_EQ(m_plain.Load(m_user, loaded), LOCALDATA_LOADED);
    CAdrArray<CAdrShareData> list;
    loaded.GetShareList(&list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->m_strShareName, "fine");
}

TEST(LocalDataPlace, TheFileLivesInTheUsersDataFolder)
{
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/home");
        // An absolute XDG_DATA_HOME is used as it stands, with the fixed subfolders below it.
        EXPECT_EQ(CLocalDataFile::GetDataFolderPath(),
                  "/data/home/Tavorin/Plentora 7310_7312/Velloran/");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative");
        ScopedEnv home("HOME", "/home/u");
        // A relative XDG_DATA_HOME is ignored and HOME/.local/share is used instead.
        EXPECT_EQ(CLocalDataFile::GetDataFolderPath(),
                  "/home/u/.local/share/Tavorin/Plentora 7310_7312/Velloran/");
        // The one-argument constructor uses the default folder and appends Data.dat.
        EXPECT_EQ(CLocalDataFile(kPlain).GetFilePath(),
                  "/home/u/.local/share/Tavorin/Plentora 7310_7312/Velloran/Data.dat");
    }
    // Without a usable home there is no data folder, and so no file.
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    for (const char* home : {"", "home/u"})
    {
        ScopedEnv unusable("HOME", home);
        // An empty or relative HOME gives no folder rather than one relative to the working
        // directory.
        EXPECT_EQ(CLocalDataFile::GetDataFolderPath(), "") << home;
        EXPECT_EQ(CLocalDataFile(kPlain).GetFilePath(), "") << home;
    }
}

TEST(LocalDataPlace, TheKeyIsASettingThatDefaultsToTheOneEarlierFilesUse)
{
    // Without a configuration set, the key falls back to the default.
    EXPECT_EQ(LoadLocalDataKey(), "MopTurn");
    TestFolder dir;
    auto* config = new CProfileConfig(wxString::FromUTF8(dir / "Velloran.conf"));
    // Set returns the configuration it replaces, and that one is deleted here.
    delete wxConfigBase::Set(config);
    EXPECT_EQ(LoadLocalDataKey(), "MopTurn");
    config->Write("/LocalDataKey", "Elsewise");
    EXPECT_EQ(LoadLocalDataKey(), "Elsewise");
    // Removing the configuration hands back the one set above, which is deleted.
    delete wxConfigBase::Set(nullptr);
}
