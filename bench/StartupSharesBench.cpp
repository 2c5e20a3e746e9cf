// Start-up with 0, 1 and 5 folder-share records in the local data file,
// against real Samba: the start-up check looks at every record's share, and
// a start with five must not cost much more than one with none. The device
// holds five server entries either way; each record's folder is shared (so
// the check asks nothing) through Samba's own tools, as root, in namespaces
// of the benchmark's own (OwnNamespaces.h) with a private smbd and its own
// display. It skips, saying why, where those cannot be had.
#include "OwnNamespaces.h"
#include "PrivateSmbd.h"
#include "StartupWorld.h"

#include "DlnkStore.h"
#include "DlnkText.h"
#include "LinuxShareService.h"
#include "app/shares/DlnkCodecApi.h"
#include "app/shares/LocalDataFile.h"

#include <benchmark/benchmark.h>

#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;

constexpr int kMaxRecords = 5;
const char kAccount[] = "vlrbenchscan";
const char kPassword[] = "Scan-pw 1";

std::string ShareName(int i)
{
    return "VlrBench" + std::to_string(i);
}

// The device's texts; these are ASCII.
std::u16string U16(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

// A tmpfs of the calling process's mount namespace over `folder`, where
// there is one.
bool OwnFolderIfThere(const char* folder, const char* mode)
{
    struct stat st;
    return stat(folder, &st) != 0 || !S_ISDIR(st.st_mode) ||
           mount("vlrbench", folder, "tmpfs", MS_NOSUID | MS_NODEV, mode) == 0;
}

// Everything the starts share: Samba with the account and five shared
// folders, a display, and the device with five server entries.
class CSharesWorld
{
public:
    CSharesWorld()
    {
        if (!OwnNamespacesMissing().empty())
        {
            m_strMissing = OwnNamespacesMissing();
            return;
        }
        if (access("/usr/sbin/smbd", X_OK) != 0 || access("/usr/bin/Xvfb", X_OK) != 0)
        {
            m_strMissing = "Samba or Xvfb is missing (scripts/deps installs them)";
            return;
        }
        // The program reads the system's configuration: here the private
        // copy of /etc holds the benchmark's own.
        const fs::path samba = fs::temp_directory_path() / "samba";
        for (const char* sub : {"usershares", "lock", "state", "cache", "private", "pid"})
            fs::create_directories(samba / sub);
        fs::permissions(samba / "usershares", fs::perms(01770), fs::perm_options::replace);
        fs::create_directories("/etc/samba");
        std::ofstream conf("/etc/samba/smb.conf");
        conf << "[global]\n  interfaces = lo\n  bind interfaces only = yes\n";
        for (const char* sub : {"lock", "state", "cache", "pid"})
            conf << "  " << sub << " directory = " << (samba / sub).string() << "\n";
        conf << "  private dir = " << (samba / "private").string() << "\n"
             << "  usershare path = " << (samba / "usershares").string() << "\n"
             << "  usershare max shares = 10\n";
        conf.close();
        if (!m_smbd.Start("/etc/samba/smb.conf", m_strMissing) || !StartDisplay())
            return;
        CLinuxShareService shares;
        if (shares.CreateAccount(kAccount, kPassword, "benchmark") != SHARE_OK)
            StartupFail("the benchmark's account could not be made");
        const fs::path folders = fs::temp_directory_path() / "folders";
        fs::create_directories(folders);
        for (int i = 1; i <= kMaxRecords; ++i)
        {
            const fs::path folder = folders / ("Scans" + std::to_string(i));
            fs::create_directories(folder);
            m_arrFolders.push_back(folder.string());
            if (shares.AddShare(ShareName(i), folder.string(), "benchmark", kAccount) != SHARE_OK ||
                shares.GrantFolderAccess(folder.string(), kAccount) != SHARE_OK)
                StartupFail("a folder could not be shared");
        }
        m_pWorld = std::make_unique<CStartupWorld>();
        AddServers();
    }

    const std::string& Missing() const { return m_strMissing; }

    RunResult Start(int records)
    {
        return m_pWorld->Start(VLR_PROGRAM_PROBE, [&](const fs::path& dataHome)
                               { WriteLocalData(dataHome, records); });
    }

private:
    // Xvfb of the benchmark's own: the caller's display is out of reach of
    // the benchmark's namespaces. Xvfb writes its lock file and socket in
    // /tmp whatever TMPDIR says, which a killed run leaves there, and the
    // keymap it compiles in /var/lib/xkb under a name made of the display
    // number alone, which every benchmark's display shares (:0, in a network
    // namespace of its own): it gets both folders of its own, and the
    // program reaches it through the abstract socket of that namespace.
    bool StartDisplay()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return m_strMissing = "no pipe", false;
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args{"/usr/bin/Xvfb", "-displayfd", fd,  "-nolisten",
                                      "tcp",           "-screen",    "0", "1280x1024x24"};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // smbd's log reader runs already: only system calls after the fork.
        const pid_t pid = fork();
        if (pid == 0)
        {
            close(fds[0]);
            const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
            if (null < 0 || dup2(null, STDERR_FILENO) < 0 || unshare(CLONE_NEWNS) != 0 ||
                !OwnFolderIfThere("/tmp", "mode=1777") ||
                !OwnFolderIfThere("/var/lib/xkb", "mode=0755"))
                _exit(127);
            execve(argv[0], argv.data(), environ);
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c;
        while (pid > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty())
            return m_strMissing = "Xvfb did not start", false;
        setenv("DISPLAY", (":" + number).c_str(), 1);
        // The caller's cookie is for the caller's display; this one asks none.
        unsetenv("XAUTHORITY");
        return true;
    }

    // Server entries 1 to 5, each for the share of one folder.
    void AddServers()
    {
        dlnk::DeviceStore store;
        if (dlnk::LoadStore(m_pWorld->StorePath().string(), store) != dlnk::StoreLoad::Ok)
            StartupFail("the device store cannot be read");
        store.book.servers.clear();
        for (int i = 1; i <= kMaxRecords; ++i)
        {
            DLNK_SERVERADDRESS server = {};
            server.wId = static_cast<uint16_t>(i);
            server.byType = DLNK_SERVER_SMB;
            server.wPort = 445;
            const std::u16string name = U16(ShareName(i));
            DLNK_SET_FIELD(server.szName, name);
            DLNK_SET_FIELD(server.szServer, u"127.0.0.1");
            DLNK_SET_FIELD(server.szLoginName, U16(kAccount));
            DLNK_SET_FIELD(server.szLoginPassword, U16(kPassword));
            DLNK_SET_FIELD(server.szPath, u"scans");
            DLNK_SET_FIELD(server.szShareName, name);
            store.book.servers.push_back(server);
        }
        if (!dlnk::SaveStore(m_pWorld->StorePath().string(), store))
            StartupFail("the device store cannot be written");
    }

    void WriteLocalData(const fs::path& dataHome, int records) const
    {
        if (records == 0)
            return;
        CAdrHistory history;
        for (int i = 1; i <= records; ++i)
        {
            CAdrShareData record;
            record.m_bShared = 1;
            record.m_bAutoShare = 1;
            record.m_wServerId = static_cast<WORD>(i);
            record.m_strHostName = "127.0.0.1";
            record.m_strShareName = ShareName(i);
            record.m_strLocalPath = m_arrFolders[static_cast<std::size_t>(i - 1)];
            record.m_strPath = "scans";
            record.m_strLoginName = kAccount;
            record.m_strPassword = kPassword;
            history.AddShareData(&record);
        }
        const CLocalDataFile file(
            DlnkLibraryCodec(),
            wxString::FromUTF8((dataHome / "Tavorin/Plentora 7310_7312/Velloran").string()),
            "MopTurn");
        if (!file.Save({0, kAccount, kPassword}, history))
            StartupFail("Data.dat cannot be written");
    }

    std::string m_strMissing;
    // Its end ends every other process of the namespace: Xvfb and what net
    // started too.
    PrivateSmbd m_smbd;
    std::vector<std::string> m_arrFolders;
    std::unique_ptr<CStartupWorld> m_pWorld;
};

CSharesWorld& World()
{
    static CSharesWorld world;
    return world;
}

// Each iteration starts the program once with each number of records, in
// an order that turns from one iteration to the next: the machine's changing
// load meets every arm alike, and no arm always follows the same other. The
// iteration's time is the start with five.
void BM_StartupWithShareRecords(benchmark::State& state)
{
    CSharesWorld& world = World();
    if (!world.Missing().empty())
    {
        state.SkipWithError(
            ("needs real Samba in namespaces of its own: " + world.Missing()).c_str());
        return;
    }
    struct Arm
    {
        int records;
        const char* name;
        std::vector<double> times;
    };
    Arm arms[] = {{0, "none", {}}, {1, "one", {}}, {kMaxRecords, "five", {}}};
    constexpr std::size_t kArms = std::size(arms);
    std::size_t round = 0;
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < kArms; ++i)
        {
            Arm& arm = arms[(round + i) % kArms];
            arm.times.push_back(world.Start(arm.records).seconds);
        }
        state.SetIterationTime(arms[kArms - 1].times.back());
        ++round;
    }
    const double none = Median(arms[0].times);
    for (const Arm& arm : arms)
    {
        const double median = Median(arm.times);
        state.counters[std::string(arm.name) + "_ms"] = median * 1000;
        if (arm.records > 0)
            state.counters[std::string(arm.name) + "_to_none"] = median / none;
    }
}
// A start takes about a second: a fixed count of rounds gives the medians
// something to choose from.
BENCHMARK(BM_StartupWithShareRecords)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The local data file's texts go through wx's string conversions.
    wxInitializer wx;
    return VlrRunInOwnNamespaces(
        []
        {
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
            return 0;
        });
}
