// What the document knows, in one place: the column layout, the device
// exchange, the edit history, the settings, the scan-service account, the
// connection record, the flags that enable commands, the internal clipboard,
// the local data file, the share service, the hooks and the main window's
// ports. CDocCore owns it privately and hands it to the parts that do the
// document's work, so that each part can be built over a state of its own
// with fakes and tested without the rest.
#pragma once

#include "app/core/ColumnTable.h"
#include "app/core/UserInfo.h"
#include "app/doc/ConnectInfo.h"
#include "app/doc/DocServices.h"
#include "app/doc/DocViews.h"
#include "app/doc/EntryDialogs.h"
#include "app/shares/LocalDataFile.h"
#include "app/shares/ScanUserInfo.h"
#include "data/AdrClipData.h"
#include "data/AdrData.h"
#include "data/AdrHistory.h"
#include "data/AdrInputOutput.h"
#include "data/AdrTypes.h"

class IShareService;

// A device read while "Config" switches device use off; the number is the
// one that file exchanges use for a failed export.
inline constexpr WORD ADRIO_DEVICE_UNUSED = 9;

struct CDocState
{
    CDocState(const DlnkApi& api, DWORD languageId, const CLocalDataFile& localData,
              IShareService& shares, CDocServices services);
    CDocState(const CDocState&) = delete;
    CDocState& operator=(const CDocState&) = delete;

    CColumnTable m_columns; // m_arrColumns and m_arrColumnOrder
    CAdrInputOutput m_io;
    CAdrHistory m_history;
    CUserInfo m_userInfo;
    BOOL m_bDeviceDataModified = 0;
    BOOL m_bOnline = 0;
    BOOL m_bDeviceDataLoaded = 0; // never cleared
    _SCANUSERINFO m_scanUser;
    _CONNECTINFO m_connect;
    BOOL m_bFaxSectionAvailable = 1;
    BOOL m_bEmailSectionAvailable = 1;
    // The internal clipboard; nothing goes to the system clipboard.
    CAdrClipData m_clipboard;

    CDocServices m_services;
    CLocalDataFile m_localData;
    // The local data file was refused (not the user's alone): for the rest
    // of the run it is neither read nor written, and no folder is shared or
    // unshared.
    BOOL m_bLocalDataRefused = 0;
    // A write of the local data file failed and the user was told: once per
    // run is enough.
    BOOL m_bLocalDataSaveReported = 0;
    IShareService& m_shares;
    // The main window's views while they exist; null without a main window.
    IDocViews* m_pViews = nullptr;
    IEntryDialogs* m_pEntryDialogs = VlrGetEntryDialogs();

    // After the device went on or off line: the tree's node images, through
    // the views or, before they exist, the hook.
    void ResetNodeImages();
    // Empties the five device kinds of the record being built, before the
    // device's or a file's book takes their place.
    void RemovePendingDeviceKinds();
    // The ID mode of "Config" for new device entries and imports:
    // ADR_ID_LOWEST_FREE or ADR_ID_ABOVE_TOP.
    WORD GetNewIdMode() const;
};
