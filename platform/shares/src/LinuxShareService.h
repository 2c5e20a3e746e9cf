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

    [[nodiscard]] int ListOwnShares(std::vector<ShareEntry>& shares) override;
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
    void HoldConfiguration(bool bHold) override;
    bool HasStalled() const override { return m_bStalled; }
    ShareRefusal GetLastRefusal() const override { return m_lastRefusal; }
    bool AccountExists(const std::string& name) override;
    [[nodiscard]] int CreateAccount(const std::string& name, const std::string& password,
                                    const std::string& comment) override;
    std::string GetCurrentUserName() override;
    std::string GetLocalComputerName() override;
    std::string GetLocalIPAddress() override;

private:
    // One of the files of Samba's user-share folder.
    struct UsershareFile
    {
        std::string strFile;  // its name: Samba's lower-cased share name
        std::string strShare; // the share's name as it was given
        std::string strPath;  // empty where the file could not be read
        bool bOwn = false;    // the running user's file
    };

    ChildResult Ask(const std::vector<std::string>& args, const std::string& input = std::string());
    // The tools side by side (one with `input`); each fails at once without
    // being run once a tool of the hold has stalled.
    std::vector<ChildResult> AskAll(const std::vector<std::vector<std::string>>& tools,
                                    const std::string& input = std::string());
    // SHARE_OK when the tool ran and ended with 0.
    [[nodiscard]] int Run(const std::vector<std::string>& args,
                          const std::string& input = std::string());

    // "net" with the configuration option when one is set.
    std::vector<std::string> Net(std::initializer_list<std::string> args) const;
    // "testparm -s" with the given options, and the configuration file last.
    std::vector<std::string> Testparm(std::initializer_list<std::string> options) const;

    // Outside a hold, every look-up asks Samba's configuration again.
    void ForgetConfigurationUnlessHeld();
    // The questions of Samba's configuration that no answer is kept for yet,
    // added to `tools`; TakeConfiguration takes their answers from `answers`
    // at `next` on, in the same order.
    void AskConfiguration(std::vector<std::vector<std::string>>& tools, bool sections) const;
    int TakeConfiguration(const std::vector<ChildResult>& answers, std::size_t next, bool sections);
    // Samba's user-share folder, asked for when no answer is kept; false when
    // Samba cannot say.
    bool UsershareFolder();
    bool TakeUsershareFolder(const ChildResult& answer);
    // The files of Samba's user-share folder that may hold a share: the
    // running user's only, unless `bOthers`; false when the folder cannot be
    // read, and nobody can tell whose a share is.
    bool UsershareFiles(std::vector<UsershareFile>& files, bool bOthers);

    // The share of Samba's configuration that Samba takes `name` to name.
    int FindConfigShare(const std::string& name, ShareEntry& found);
    // The user share that Samba takes `name` to name, from net's answer for it.
    int TakeUserShare(const ChildResult& answer, const std::string& name, ShareEntry& found);
    // The user share that Samba takes `name` to name, where Samba found one
    // but cannot read it.
    int FindUnreadableShare(const std::string& name, ShareEntry& found);

    std::vector<std::string> m_arrToolFolders;
    std::string m_strSambaConfig;
    std::chrono::milliseconds m_toolTimeLimit;
    int m_nHolds = 0;
    bool m_bStalled = false;
    // Samba's answers on its configuration: for one look-up, or for as long
    // as it is held. Empty when not asked or not answered.
    std::vector<ShareEntry> m_arrConfigSections;
    std::string m_strUsershareFolder;
    ShareRefusal m_lastRefusal;
};

// The shares listed by "net usershare info --long": sections "[name]" with a
// "path=" line each. Lines it does not know are skipped.
std::vector<ShareEntry> ParseUsershareInfo(const std::string& text);
// The sections of Samba's configuration as "testparm -s" prints them
// ("[name]", then "\tpath = ..."), "global" included; empty when the text
// holds no "[global]", which every answer of testparm has.
std::vector<ShareEntry> ParseConfigSections(const std::string& text);
