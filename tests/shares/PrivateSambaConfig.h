// The configuration of a real-Samba test suite's own Samba: it listens on
// the loopback interface only, keeps every file it writes in the suite's
// folder, and keeps user shares in folder/usershares.
#pragma once

#include "ShareService.h"
#include "tests/app/TestFolder.h"

#include <dirent.h>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Writes `config` for the folders under `folder`; `sections` follow the
// global one (a site's own shares).
inline void WritePrivateSambaConfig(const TestFolder& folder, const std::string& config,
                                    const std::string& sections)
{
    for (const char* sub : {"usershares", "lock", "state", "cache", "private", "pid"})
        mkdir((folder / sub).c_str(), 0700);
    chmod((folder / "usershares").c_str(), 01770);
    std::ofstream conf(config);
    conf << "[global]\n  interfaces = lo\n  bind interfaces only = yes\n  smb ports = 445\n";
    for (const char* dir : {"lock", "state", "cache", "pid"})
        conf << "  " << dir << " directory = " << folder / dir << "\n";
    conf << "  private dir = " << folder / "private" << "\n"
         << "  ncalrpc dir = " << folder / "ncalrpc" << "\n"
         << "  log file = " << folder / "log" << "\n"
         << "  usershare path = " << folder / "usershares" << "\n"
         << "  usershare max shares = 10\n  usershare allow guests = no\n"
         << sections;
}

// Deletes every share in the suite's user-share folder (`folder` as given
// to WritePrivateSambaConfig), whoever added it and those it cannot read
// included: no share of a test outlives it, whatever the test left. The
// running user's go through the service; the rest (the tests' other
// accounts', as root) are removed from the folder.
inline void DeleteEveryShare(IShareService& service, const TestFolder& folder)
{
    std::vector<ShareEntry> shares;
    EXPECT_EQ(service.ListOwnShares(shares), SHARE_OK);
    for (const auto& share : shares)
        EXPECT_EQ(service.DeleteShare(share.strName), SHARE_OK) << share.strName;
    const std::string usershares = folder / "usershares";
    if (DIR* dir = opendir(usershares.c_str()))
    {
        while (const struct dirent* entry = readdir(dir))
        {
            if (entry->d_name[0] != '.')
            {
                EXPECT_EQ(unlinkat(dirfd(dir), entry->d_name, 0), 0) << entry->d_name;
            }
        }
        closedir(dir);
    }
}
