// The share service with the running user's own shares taken once and kept
// while a scope of it is open: the one picture that a start-up check or a
// save asks about every record, whichever road asks. What the program itself
// adds or deletes meanwhile goes into the kept list; everything else passes
// through, and outside a scope so does the listing. The sharing service
// holds its configuration for as long as the scope is open, and a tool of it
// that stalled fails the rest of the scope at once; the user sees a busy
// cursor meanwhile.
#pragma once

#include "ShareService.h"
#include "res/MsgHook.h"

class CShareListSnapshot : public IShareService
{
public:
    explicit CShareListSnapshot(IShareService& shares) : m_shares(shares) {}

    // Keeps the list from the first listing on until it ends.
    class Scope
    {
    public:
        explicit Scope(CShareListSnapshot& snapshot);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        CShareListSnapshot& m_snapshot;
        VlrBusy m_busy;
    };

    [[nodiscard]] int ListOwnShares(std::vector<ShareEntry>& shares) override;
    [[nodiscard]] int FindShare(const std::string& name, ShareEntry& found) override
    {
        return m_shares.FindShare(name, found);
    }
    [[nodiscard]] int AddShare(const std::string& name, const std::string& path,
                               const std::string& remark, const std::string& account) override;
    [[nodiscard]] int DeleteShare(const std::string& name) override;
    [[nodiscard]] int GrantFolderAccess(const std::string& path,
                                        const std::string& account) override
    {
        return m_shares.GrantFolderAccess(path, account);
    }
    [[nodiscard]] int RevokeFolderAccess(const std::string& path,
                                         const std::string& account) override
    {
        return m_shares.RevokeFolderAccess(path, account);
    }
    bool FolderNamesAccount(const std::string& path, const std::string& account) override
    {
        return m_shares.FolderNamesAccount(path, account);
    }
    std::string FolderNotPassed(const std::string& path, const std::string& account) override
    {
        return m_shares.FolderNotPassed(path, account);
    }
    [[nodiscard]] int CheckShareFolder(const std::string& path) override
    {
        return m_shares.CheckShareFolder(path);
    }
    void HoldConfiguration(bool bHold) override { m_shares.HoldConfiguration(bHold); }
    bool HasStalled() const override { return m_shares.HasStalled(); }
    ShareRefusal GetLastRefusal() const override { return m_shares.GetLastRefusal(); }
    bool AccountExists(const std::string& name) override { return m_shares.AccountExists(name); }
    [[nodiscard]] int CreateAccount(const std::string& name, const std::string& password,
                                    const std::string& comment) override
    {
        return m_shares.CreateAccount(name, password, comment);
    }
    std::string GetCurrentUserName() override { return m_shares.GetCurrentUserName(); }
    std::string GetLocalComputerName() override { return m_shares.GetLocalComputerName(); }
    std::string GetLocalIPAddress() override { return m_shares.GetLocalIPAddress(); }

private:
    IShareService& m_shares;
    bool m_bKeeping = false;
    bool m_bListed = false;
    int m_nListResult = SHARE_OK;
    std::vector<ShareEntry> m_arrShares;
};
