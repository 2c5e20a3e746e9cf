// The share service of a Linux computer: Samba user shares through the
// "net usershare" tool, local accounts from the password database (created
// with useradd and given a Samba password with smbpasswd), folder access
// through POSIX access lists. Without Samba every share operation reports
// SHARE_UNAVAILABLE. Creating an account needs root; anyone else gets
// SHARE_ACCESS_DENIED without any tool being run.
#pragma once

#include "ChildProcess.h"
#include "ShareService.h"

class CLinuxShareService : public IShareService
{
public:
    CLinuxShareService();
    // Looks for the tools in `toolFolders` only (tests put stand-ins there).
    // With `sambaConfig`, Samba's tools read that configuration file in place
    // of the system's (tests run a private Samba). A tool that takes longer
    // than `toolTimeLimit` is killed and its call fails.
    CLinuxShareService(std::vector<std::string> toolFolders, std::string sambaConfig,
                       std::chrono::milliseconds toolTimeLimit = kToolTimeLimit);

    [[nodiscard]] int EnumShares(std::vector<ShareEntry>& shares,
                                 std::vector<std::string>* pUnreadable = nullptr) override;
    [[nodiscard]] int FindShare(const std::string& name, ShareEntry& found) override;
    [[nodiscard]] int AddShare(const std::string& name, const std::string& path,
                               const std::string& remark, const std::string& account) override;
    [[nodiscard]] int DeleteShare(const std::string& name) override;
    [[nodiscard]] int GrantFolderAccess(const std::string& path,
                                        const std::string& account) override;
    [[nodiscard]] int RevokeFolderAccess(const std::string& path,
                                         const std::string& account) override;
    bool FolderNamesAccount(const std::string& path, const std::string& account) override;
    std::string FolderNotPassed(const std::string& path, const std::string& account) override;
    [[nodiscard]] int CheckShareFolder(const std::string& path) override;
    ShareRefusal GetLastRefusal() const override { return m_lastRefusal; }
    bool AccountExists(const std::string& name) override;
    [[nodiscard]] int CreateAccount(const std::string& name, const std::string& password,
                                    const std::string& comment) override;
    std::string GetCurrentUserName() override;
    std::string GetLocalComputerName() override;
    std::string GetLocalIPAddress() override;

private:
    ChildResult Ask(const std::vector<std::string>& args,
                    const std::string& input = std::string()) const;
    // SHARE_OK when the tool ran and ended with 0.
    [[nodiscard]] int Run(const std::vector<std::string>& args,
                          const std::string& input = std::string(), std::string* output = nullptr);

    // "net" with the configuration option when one is set.
    std::vector<std::string> Net(std::initializer_list<std::string> args) const;

    // The share names that Samba keeps a file for in its user-share folder;
    // false when that folder cannot be read.
    bool UsershareFileNames(std::vector<std::string>& names);
    // Samba's user-share folder, asked for once; false when Samba cannot say.
    bool UsershareFolder();
    // The question for that folder, and the taking of its answer.
    std::vector<std::string> UsershareFolderQuery() const;
    bool TakeUsershareFolder(const ChildResult& answer);
    // Whether the running user added the user share `name`: Samba keeps each
    // in a file of the user who added it.
    bool AddedByRunningUser(const std::string& name);
    // The question for the configuration's sections ("testparm -s").
    std::vector<std::string> ConfigQuery() const;

    std::vector<std::string> m_arrToolFolders;
    std::string m_strSambaConfig;
    std::chrono::milliseconds m_toolTimeLimit;
    std::string m_strUsershareFolder; // empty until asked for
    ShareRefusal m_lastRefusal;
};

// The shares listed by "net usershare info --long": sections "[name]" with a
// "path=" line each. Lines it does not know are skipped.
std::vector<ShareEntry> ParseUsershareInfo(const std::string& text);
// The sections of Samba's configuration as "testparm -s" prints them
// ("[name]", then "\tpath = ..."), "global" included; empty when the text
// holds no "[global]", which every answer of testparm has.
std::vector<ShareEntry> ParseConfigSections(const std::string& text);
