// A share service for tests: a computer held in plain members that a test
// sets up and reads back, a log of every call (never a password), and a
// result per operation that a test can turn into a failure.
#pragma once

#include "ShareService.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class CFakeShareService : public IShareService
{
public:
    // ---- the computer ----
    std::vector<ShareEntry> shares;
    // Shares that exist but cannot be read: listed as unreadable only.
    std::vector<std::string> unreadableShares;
    // Name -> the path an unreadable share was made for, where known.
    std::map<std::string, std::string> unreadablePaths;
    // Names of shares (as in `shares` or `unreadableShares`) that another
    // user added; every other share is the running user's.
    std::set<std::string> othersShares;
    // Folder path -> the result of granting or revoking there, where a test
    // makes one fail (a folder that is gone, or not safe to open).
    std::map<std::string, int> folderResults;
    std::set<std::string> accounts;
    // Folder path -> the accounts its access list names, in list order.
    std::map<std::string, std::vector<std::string>> folderAccess;
    std::string strCurrentUser = "alice";
    std::string strComputerName = "DESKPC";
    std::string strIPAddress = "192.168.1.20";

    // ---- scripted failures: SHARE_OK lets the operation do its work ----
    int nEnumResult = SHARE_OK;
    int nAddResult = SHARE_OK;
    int nDeleteResult = SHARE_OK;
    int nGrantResult = SHARE_OK;
    int nRevokeResult = SHARE_OK;
    int nCreateAccountResult = SHARE_OK;
    // What GetLastRefusal answers after an AddShare or GrantFolderAccess
    // that ends with SHARE_NOT_SAFE.
    ShareRefusal refusal;
    // Folder path -> what CheckShareFolder answers there (SHARE_OK where
    // none is set); SHARE_NOT_SAFE gives `refusal` as the last refusal.
    std::map<std::string, int> folderChecks;
    // How often the configuration was held (HoldConfiguration(true)).
    int nHoldCalls = 0;
    bool bConfigurationHeld = false;
    // What FolderNotPassed answers, for any folder and account.
    std::string folderNotPassed;

    // ---- what happened ----
    // One line per changing call: "AddShare name|path|remark|account",
    // "DeleteShare name", "Grant path|account", "Revoke path|account",
    // "CreateAccount name|comment".
    std::vector<std::string> calls;
    // Whether the account was created with exactly this password.
    bool CreatedWithPassword(const std::string& name, const std::string& password) const;
    // How often the shares were listed (ListOwnShares).
    int nEnumCalls = 0;
    // The changing calls whose line starts with `prefix`.
    std::vector<std::string> CallsOf(const std::string& prefix) const;

    // The fake computer's own rule for one share name: the same in ASCII
    // letter case. (Samba's own rule is tested against Samba.) FindShare
    // refuses an empty name and one with ':', '/' or '\\'.
    static bool SameName(const std::string& a, const std::string& b);

    [[nodiscard]] int ListOwnShares(std::vector<ShareEntry>& list) override;
    [[nodiscard]] int FindShare(const std::string& name, ShareEntry& found) override;
    [[nodiscard]] int AddShare(const std::string& name, const std::string& path,
                               const std::string& remark, const std::string& account) override;
    [[nodiscard]] int DeleteShare(const std::string& name) override;
    [[nodiscard]] int GrantFolderAccess(const std::string& path,
                                        const std::string& account) override;
    [[nodiscard]] int RevokeFolderAccess(const std::string& path,
                                         const std::string& account) override;
    // Whether folderAccess names the account there.
    bool FolderNamesAccount(const std::string& path, const std::string& account) override;
    std::string FolderNotPassed(const std::string&, const std::string&) override
    {
        return folderNotPassed;
    }
    [[nodiscard]] int CheckShareFolder(const std::string& path) override;
    void HoldConfiguration(bool bHold) override
    {
        nHoldCalls += bHold ? 1 : 0;
        bConfigurationHeld = bHold;
    }
    ShareRefusal GetLastRefusal() const override { return m_lastRefusal; }
    // What HasStalled answers: a test's Samba that stopped answering.
    bool bStalled = false;
    bool HasStalled() const override { return bStalled; }
    bool AccountExists(const std::string& name) override;
    [[nodiscard]] int CreateAccount(const std::string& name, const std::string& password,
                                    const std::string& comment) override;
    std::string GetCurrentUserName() override { return strCurrentUser; }
    std::string GetLocalComputerName() override { return strComputerName; }
    std::string GetLocalIPAddress() override { return strIPAddress; }

private:
    int Refused(int result);

    std::map<std::string, std::string> m_mapPasswords;
    ShareRefusal m_lastRefusal;
};
