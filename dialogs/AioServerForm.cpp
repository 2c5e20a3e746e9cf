/*
 * Holds the state behind the server address dialog. Init copies the entry into the public texts,
 * sets the default-port box, and saves a snapshot of the share fields when the share record is
 * bound to a server (m_wServerId non-zero). OnOk checks, in order, the required fields, the ID
 * range, the characters, the port and the password confirmation, then asks about a duplicate name
 * and server. After that it writes the entry as SMB and asks whether the new ID is taken. Last, it
 * binds the share record to the new ID only while the snapshot still matches the fields.
 */
#include "dialogs/AioServerForm.h"

#include "data/AdrData.h"
#include "data/AdrShareData.h"
#include "data/AdrValidation.h"
#include "res/MsgHook.h"
#include "res/StringIds.h"
#include "res/gui/DlgIds.h"

namespace
{
// Used only by Init, which treats a stored port equal to this as the default port.
constexpr WORD kFtpDefaultPort = 21;
} // namespace

CAioServerForm::CAioServerForm(const CAdrData* pBook, CAdrMemberAioServer* pEntry,
                               CAdrShareData* pShare)
    : m_pBook(pBook), m_pEntry(pEntry), m_pShare(pShare), m_wInitialId(pEntry->GetId())
{
}

void CAioServerForm::Init()
{
    // Pads to two digits to match ID_LIMIT, for example ID 5 shows as "05".
    m_strId = wxString::Format("%02d", m_pEntry->GetId());
    m_strDefaultId = m_strId;
    m_strName = m_pEntry->GetName();
    m_strServer = m_pEntry->GetServerName();
    m_strShare = m_pEntry->GetShareName();
    m_strPath = m_pEntry->GetPath();
    m_strLogin = m_pEntry->GetLoginName();
    m_strPassword = m_pEntry->GetPassword();
    m_strConfirm = m_strPassword;
    m_bSpecifyId = false;

    // A new entry has no name yet and starts on the default port. A stored
    // FTP default port counts as the default too: the entry is saved as SMB.
    m_strPort.clear();
    m_bDefaultPort = true;
    if (!m_strName.empty())
    {
        m_strPort = wxString::Format("%d", m_pEntry->m_wPort);
        // For example, a stored 21 or 139 sets the box and ApplyDefaultPort shows "139", while a
        // stored 445 leaves the box cleared and shows "445".
        m_bDefaultPort = m_pEntry->m_wPort == kFtpDefaultPort || m_pEntry->m_wPort == DEFAULT_PORT;
    }
    // A new entry arrives here with an empty port text, which becomes "139".
    ApplyDefaultPort();

    // Without a binding the snapshot is cleared, so IsShareSettingUnchanged is false and OK writes
    // 0 as the binding.
    if (m_pShare->m_wServerId != 0)
        SaveShareSnapshot();
    else
        ClearShareSnapshot();
}

void CAioServerForm::SaveShareSnapshot()
{
    m_snapshot.bSet = true;
    m_snapshot.strServer = m_strServer;
    m_snapshot.strShare = m_strShare;
    m_snapshot.strPath = m_strPath;
    m_snapshot.strLogin = m_strLogin;
    m_snapshot.strPassword = m_strPassword;
}

bool CAioServerForm::IsShareSettingUnchanged() const
{
    // Without a snapshot the answer is false. The name and port are not compared, so changing them
    // keeps the binding.
    return m_snapshot.bSet && m_snapshot.strServer == m_strServer &&
           m_snapshot.strShare == m_strShare && m_snapshot.strPath == m_strPath &&
           m_snapshot.strLogin == m_strLogin && m_snapshot.strPassword == m_strPassword;
}

void CAioServerForm::ApplySpecifyId()
{
    if (!m_bSpecifyId)
        m_strId = m_strDefaultId;
}

void CAioServerForm::ApplyDefaultPort()
{
    // A cleared box leaves whatever port text the user typed.
    if (m_bDefaultPort)
        m_strPort = wxString::Format("%d", DEFAULT_PORT);
}

bool CAioServerForm::GetCaption(wxString& caption) const
{
    return FormatEntryCaption(IDS_SERVER_CAPTION, m_strId, m_strName, caption);
}

bool CAioServerForm::IsAcceptedPort(int port)
{
    // Accepts 139, 445, or anything from 5000 to 65535. For example, 21 and 8080 pass neither test
    // and 5000 passes. Anything accepted fits in a WORD.
    return port == 139 || port == 445 || (port >= 5000 && port <= 65535);
}

CEntryOkResult CAioServerForm::CheckCharacters() const
{
    // Each row refers to a field of the form. Rows are tried in array order, and only the first
    // failing field is reported.
    struct FieldCheck
    {
        const wxString& text;
        const char* extra;
        WORD charClass;
        unsigned nameId;
        unsigned hintId;
        int ctrl;
    };
    // The server name allows alphanumerics plus ".", "-" and ":", while the other fields allow
    // printable characters.
    const FieldCheck checks[] = {
        {m_strName, "", ADRCHR_PRINTABLE, IDS_COLUMN_NAME, IDS_HINT_PRINTABLE, IDC_NAME_EDIT},
        {m_strServer, ".-:", ADRCHR_ALNUM, IDS_SERVER_NAME, IDS_HINT_SERVER, IDC_SERVER_EDIT},
        {m_strShare, "", ADRCHR_PRINTABLE, IDS_SHARE_NAME, IDS_HINT_PRINTABLE, IDC_SHARE_EDIT},
        {m_strPath, "", ADRCHR_PRINTABLE, IDS_PATH, IDS_HINT_PATH, IDC_PATH_EDIT},
        {m_strLogin, "", ADRCHR_PRINTABLE, IDS_LOGIN_NAME, IDS_HINT_PRINTABLE, IDC_LOGIN_EDIT},
        {m_strPassword, "", ADRCHR_PRINTABLE, IDS_LOGIN_PASSWORD, IDS_HINT_PRINTABLE,
         IDC_PASSWORD_EDIT},
    };
    for (const FieldCheck& check : checks)
    {
        bool bValid = IsValidCharacters(check.text, check.extra, check.charClass);
        // A path must also suit a folder name on the server.
        if (bValid && check.ctrl == IDC_PATH_EDIT)
            bValid = IsValidCharacters(check.text, wxString(), ADRCHR_PATH);
        if (!bValid)
        {
            // The message names the field and its hint, and the returned control is the edit the
            // dialog selects.
            ShowInvalidCharsError(check.nameId, check.hintId);
            return {false, check.ctrl};
        }
    }
    return {true, 0};
}

bool CAioServerForm::AskIfDuplicate() const
{
    // Matches on the name and the server name only, skipping the ID the entry opened with. Yes on
    // the first match lets OK go on.
    for (WORD id = 1; id <= CAdrMemberAioServer::MAX_ID; ++id)
    {
        CAdrMemberAioServer stored;
        if (id == m_wInitialId || m_pBook->GetAioServer(id, &stored, nullptr) != ADR_FOUND)
            continue;
        if (stored.GetName() == m_strName && stored.GetServerName() == m_strServer)
            return VlrMessageBox(IDS_SAME_SERVER, wxYES_NO) == wxID_YES;
    }
    return true;
}

void CAioServerForm::WriteEntry()
{
    try
    {
        m_pEntry->SetId(static_cast<WORD>(EntryIdValue(m_strId)));
        m_pEntry->SetName(m_strName);
        // The type is written as SMB whatever type the entry was stored with.
        m_pEntry->m_wType = SERVER_TYPE_SMB;
        m_pEntry->m_strServerName = m_strServer;
        m_pEntry->m_strShareName = m_strShare;
        m_pEntry->m_strPath = m_strPath;
        m_pEntry->m_strLoginName = m_strLogin;
        m_pEntry->m_strPassword = m_strPassword;
        // The port text is parsed with the same helper as the ID. IsAcceptedPort has already
        // limited it to at most 65535.
        m_pEntry->m_wPort = static_cast<WORD>(EntryIdValue(m_strPort));
    }
    catch (int&)
    {
        // The range was checked before; a refused ID leaves the rest as it was.
    }
}

CEntryOkResult CAioServerForm::OnOk()
{
    // Path, login name and password may be left empty.
    if (!CheckRequiredFields({{m_strId, IDS_ADDRESS_ID},
                              {m_strName, IDS_COLUMN_NAME},
                              {m_strServer, IDS_SERVER_NAME},
                              {m_strShare, IDS_SHARE_NAME},
                              {m_strPort, IDS_PORT_NUMBER}}))
        return {};
    if (!IsEntryIdInRange(EntryIdValue(m_strId), CAdrMemberAioServer::MAX_ID))
    {
        ShowIdRangeError(CAdrMemberAioServer::MAX_ID);
        return {false, IDC_ID_EDIT};
    }
    if (CEntryOkResult chars = CheckCharacters(); !chars.bAccepted)
        return chars;
    // The port is only checked once its text is known to be non-empty.
    if (!IsAcceptedPort(EntryIdValue(m_strPort)))
    {
        VlrMessageBox(IDS_BAD_PORT, wxOK);
        return {false, IDC_PORT_EDIT};
    }
    // An exact match is required, so the confirmation must equal the password as typed.
    if (m_strPassword != m_strConfirm)
    {
        VlrMessageBox(IDS_BAD_PASSWORD, wxOK);
        return {false, IDC_PASSWORD_EDIT};
    }
    if (!AskIfDuplicate())
        return {};

    WriteEntry();

    const WORD wNewId = m_pEntry->GetId();
    CAdrMemberAioServer stored;
    // Asked only when the ID moved to one already stored. Any answer but OK leaves the share
    // binding as it was.
    if (wNewId != m_wInitialId && m_pBook->GetAioServer(wNewId, &stored, nullptr) == ADR_FOUND &&
        VlrMessageBox(IDS_ID_TAKEN, wxOK | wxCANCEL) != wxID_OK)
        return {};

    // The folder share follows the entry, also to a new ID, while none of
    // the fields that reach the share has changed.
    m_pShare->m_wServerId = IsShareSettingUnchanged() ? wNewId : 0;
    return {true, 0};
}
