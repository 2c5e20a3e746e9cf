// The configuration of a real-Samba test suite's own Samba: it listens on
// the loopback interface only, keeps every file it writes in the suite's
// folder, and keeps user shares in folder/usershares.
#pragma once

#include "ShareService.h"
#include "tests/app/TestFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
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

// Deletes every share the service lists, those it cannot read included: no
// share of a test outlives it, whatever the test left.
inline void DeleteEveryShare(IShareService& service)
{
    std::vector<ShareEntry> shares;
    std::vector<std::string> unreadable;
    EXPECT_EQ(service.EnumShares(shares, &unreadable), SHARE_OK);
    for (const auto& share : shares)
        unreadable.push_back(share.strName);
    for (const auto& name : unreadable)
        EXPECT_EQ(service.DeleteShare(name), SHARE_OK) << name;
}
