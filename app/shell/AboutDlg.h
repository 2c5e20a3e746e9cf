// The About box: product line, program name and version and the maker's
// icon over a background picture, and a button to the support web page.
#pragma once

#include <wx/dialog.h>
#include <wx/font.h>

// The Help menu's About command.
inline constexpr int ID_APP_ABOUT = 57664;

// Template and controls of the About box (res/xrc/AboutDlg.xrc).
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDC_ABOUT_ICON = 1013;
inline constexpr int IDC_ABOUT_PRODUCT = 1014;
inline constexpr int IDC_ABOUT_NAME = 1015; // name and version
inline constexpr int IDC_ABOUT_LINE = 1016;
inline constexpr int IDC_ABOUT_NOTICE = 1017;
inline constexpr int IDC_ABOUT_WEB_SITE = 1097;
inline constexpr int IDC_ABOUT_BITMAP = 1108;
// The separator has no number of its own; the template names it.
inline constexpr const char* kAboutSeparatorName = "separator";

class CAboutDlg : public wxDialog
{
public:
    explicit CAboutDlg(wxWindow* pParent = nullptr);

    // False when the template did not load; ShowModal then answers
    // wxID_CANCEL at once.
    bool IsLoaded() const { return m_bLoaded; }
    int ShowModal() override;

    // "Version " and the program's version, from the format of string IDS_VERSION_FORMAT;
    // false when that string is missing.
    static bool GetVersionString(wxString* pOut);

private:
    void OnInitDialogEvent(wxInitDialogEvent& event);
    void OnWebSite(wxCommandEvent& event);
    void LayoutControls();

    wxFont m_fontName; // the bold font of the name and version line
    bool m_bLoaded = false;
    bool m_bLaidOut = false;
};

// The version text: `format` with its "%s" replaced by `version` ("%%" gives
// "%"; any other "%" stays as it is, so a translated format cannot misread
// its argument), every "," then made a ".".
wxString VlrFormatVersion(const wxString& format, const wxString& version);

// Layout helpers over the dialog's controls; false when the item is missing.
// The item's rectangle in the dialog's client coordinates.
bool GetDlgItemClientRect(wxWindow* pDlg, int nId, wxRect* pRect);
// Makes the item dx wider where it stands.
bool WidenDlgItem(int nId, wxWindow* pDlg, int dx);
// Moves the item by dx, dy.
bool OffsetDlgItem(int nId, wxWindow* pDlg, int dx, int dy);
