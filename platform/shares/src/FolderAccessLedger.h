// What granting did to folders' access lists, kept so that revoking can take
// back exactly that: for each folder, its lists as they were before the first
// grant, the users granted, and the lists as granting last set them.
//
// It is a file of the user's own (0600, in a folder made 0700), never one in
// the shared folder: whoever may write there (the scan account among them)
// could otherwise dictate what revoking restores.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

struct FolderGrant
{
    std::string strFolder;           // the folder's identity: device, inode, birth time
    std::set<std::uint32_t> setUids; // the users granted
    std::string strOriginal;         // the lists before granting, as PosixAcl writes them
    std::string strGranted;          // the lists as granting set them
};

class CFolderAccessLedger
{
public:
    // The file `path`; an empty path is a ledger that cannot be kept.
    explicit CFolderAccessLedger(std::string path);

    bool IsKept() const { return !m_strPath.empty(); }
    // SHARE_* results; a missing file is an empty ledger.
    int Load();
    // Written whole to a temporary file that then replaces the old one.
    int Save() const;

    // The folder's record; null when there is none.
    FolderGrant* Find(const std::string& folder);
    void Put(const FolderGrant& grant);
    void Erase(const std::string& folder);

private:
    std::string m_strPath;
    std::vector<FolderGrant> m_arrGrants;
    // Lines this version cannot read, written back as they were.
    std::vector<std::string> m_arrOtherLines;
};
