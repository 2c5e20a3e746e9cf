// What the server address dialog decides, without its window: the texts it
// shows, the ID and default-port boxes, the caption, the checks and
// questions of OK, and whether the entry stays bound to its folder share.
#pragma once

#include "dialogs/AioEntryRules.h"
#include "data/AdrMember.h"

class CAdrData;
class CAdrShareData;

class CAioServerForm
{
public:
    // Book (read only), entry and its share record belong to the caller and
    // outlive the form; OK writes the entry and the record's binding.
    CAioServerForm(const CAdrData* pBook, CAdrMemberAioServer* pEntry, CAdrShareData* pShare);

    void Init();
    void ApplySpecifyId();
    // A set "Use Default Port Number" box shows the default port.
    void ApplyDefaultPort();
    bool GetCaption(wxString& caption) const;
    CEntryOkResult OnOk();

    static constexpr WORD DEFAULT_PORT = 139;
    // Limits of the edits, in UTF-16 units.
    static constexpr int ID_LIMIT = 2;
    static constexpr int NAME_LIMIT = 32;
    static constexpr int SERVER_LIMIT = 64;
    static constexpr int SHARE_LIMIT = 32;
    static constexpr int PATH_LIMIT = 96;
    static constexpr int LOGIN_LIMIT = 96;
    static constexpr int PASSWORD_LIMIT = 32;
    static constexpr int PORT_LIMIT = 5;

    static bool IsAcceptedPort(int port);

    wxString m_strId;
    wxString m_strDefaultId;
    wxString m_strName;
    wxString m_strServer; // server name or IP address
    wxString m_strShare;
    wxString m_strPath;
    wxString m_strLogin;
    wxString m_strPassword;
    wxString m_strConfirm;
    wxString m_strPort;
    bool m_bSpecifyId = false;
    bool m_bDefaultPort = true;

private:
    // The share fields as they were when the dialog opened on a bound entry.
    struct ShareSnapshot
    {
        bool bSet = false;
        wxString strServer, strShare, strPath, strLogin, strPassword;
    };
    void SaveShareSnapshot();
    void ClearShareSnapshot() { m_snapshot = ShareSnapshot(); }
    bool IsShareSettingUnchanged() const;
    CEntryOkResult CheckCharacters() const;
    bool AskIfDuplicate() const;
    void WriteEntry();

    const CAdrData* m_pBook;
    CAdrMemberAioServer* m_pEntry;
    CAdrShareData* m_pShare;
    WORD m_wInitialId;
    ShareSnapshot m_snapshot;
};
