// The local data file "Data.dat": the scan-service account and the
// folder-share records, kept per user in the user's data folder
// ($XDG_DATA_HOME, else ~/.local/share) under the registry-root text, each
// "\"-separated part one folder with "/" made "_", and "Velloran":
// ~/.local/share/Tavorin/Plentora 7310_7312/Velloran/Data.dat.
//
// The file holds passwords: it is written owner-only in a folder made
// owner-only, through a temporary file that replaces the old one only once
// it is complete. It also decides which folders are shared for whom, so it
// is read and written only where the file and its folder belong to the
// running user and nobody else may write them.
#pragma once

#include "data/AdrHistory.h"
#include "app/shares/DlnkCodecApi.h"
#include "app/shares/ScanUserInfo.h"

#include <wx/string.h>

enum LOCALDATA_LOAD
{
    LOCALDATA_NO_FILE = 0,   // nothing loaded, nothing changed
    LOCALDATA_LOADED = 1,    // account and share list replaced
    LOCALDATA_DISCARDED = 2, // another version: the file was deleted, nothing changed
    LOCALDATA_DEFECTIVE = 3, // a defective file: nothing changed, the caller resets
    // The file or its folder belongs to another user (also when this user
    // may not open it, when the folder would have to be made inside
    // another user's, or when it is reached through another user's folder
    // or link), or others may write it: nothing read, nothing changed, the
    // file left as it is.
    LOCALDATA_REFUSED = 4,
};

class CLocalDataFile
{
public:
    // The file in `folder` (with or without a trailing "/"), encoded with `key`.
    CLocalDataFile(const DlnkCodecApi& codec, const wxString& folder, const wxString& key);
    // The file in GetDataFolderPath(), encoded with the key setting.
    explicit CLocalDataFile(const DlnkCodecApi& codec);

    // The data folder with a trailing "/"; empty when the user has no data
    // folder (VlrUserDataFolder).
    static wxString GetDataFolderPath();
    wxString GetFilePath() const;

    // Reads the file into the account and the history's share list. A
    // defective file changes nothing here: the document answers it with Reset.
    LOCALDATA_LOAD Load(_SCANUSERINFO& scanUser, CAdrHistory& history) const;
    // Writes the account and the history's share list; false (the old file
    // as it was) when the folder or file cannot be written, and when the
    // folder is not the user's alone. A missing folder is made only inside
    // one of the user's.
    [[nodiscard]] bool Save(const _SCANUSERINFO& scanUser, const CAdrHistory& history) const;
    // The reaction to a defective file: message IDS_LOCALDATA_DEFECT, the account and the
    // share list forgotten, the file deleted.
    void Reset(_SCANUSERINFO& scanUser, CAdrHistory& history) const;

private:
    const DlnkCodecApi& m_codec;
    wxString m_strFolder; // with a trailing "/"
    wxString m_strKey;
};
