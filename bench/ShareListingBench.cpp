// The listing of the running user's shares with none, and with a thousand,
// files of another account in Samba's user-share folder: any member of the
// share group can put files there, and the start-up check and every save
// list the user's shares. Against Samba's own tools with a private
// configuration (no smbd is needed to list); the other account's files need
// root to be made, and the benchmark skips, saying why, without it.
#include "LinuxShareService.h"
#include "tests/app/TestFolder.h"
#include "tests/shares/PrivateSambaConfig.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr uid_t kOtherAccount = 65534; // nobody

struct ShareFolder
{
    explicit ShareFolder(int othersFiles)
    {
        WritePrivateSambaConfig(folder, config, std::string());
        mkdir((folder / "Scans").c_str(), 0700);
        // The user's own share, as Samba writes its file.
        std::ofstream(folder / "usershares/vlrscans")
            << "#VERSION 2\npath=" << folder / "Scans"
            << "\ncomment=\nusershare_acl=S-1-1-0:F\nguest_ok=n\nsharename=VlrScans\n";
        for (int i = 0; i < othersFiles && ok; ++i)
        {
            const std::string file = folder / ("usershares/junk" + std::to_string(i));
            std::ofstream(file) << "#VERSION 2\npath=/\nsharename=junk" << i << "\n";
            ok = chown(file.c_str(), kOtherAccount, kOtherAccount) == 0;
        }
    }

    TestFolder folder;
    std::string config = folder / "smb.conf";
    bool ok = true;
};

void BM_ListOwnShares(benchmark::State& state)
{
    ShareFolder shares(static_cast<int>(state.range(0)));
    if (!shares.ok)
    {
        state.SkipWithError("the other account's files need root");
        return;
    }
    CLinuxShareService service(DefaultToolFolders(), shares.config);
    std::vector<ShareEntry> listed;
    if (service.ListOwnShares(listed) != SHARE_OK || listed.size() != 1)
    {
        state.SkipWithError("Samba's tools did not list the share (scripts/deps installs samba)");
        return;
    }
    for (auto _ : state)
    {
        const int r = service.ListOwnShares(listed);
        benchmark::DoNotOptimize(r);
    }
    state.counters["shares"] = static_cast<double>(listed.size());
}
BENCHMARK(BM_ListOwnShares)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
