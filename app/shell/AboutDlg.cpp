#include "app/shell/AboutDlg.h"

#include "app/shell/SupportWebSite.h"
#include "res/StringTable.h"
#include "res/gui/VlrBitmaps.h"
#include "res/gui/VlrResourceState.h"
#include "res/gui/VlrResources.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cstdlib>

#include "about_background_196.xpm"
#include "about_maker_icon.xpm"
#include "res/StringIds.h"

#ifndef VLR_PRODUCT_VERSION
#error "VLR_PRODUCT_VERSION must name the program's version"
#endif

namespace
{

// Where the name line and the notice move over the background picture, in
// dialog units like the template: 8 by 95 and 8 by 100 pixels of a dialog
// font whose units are 1.5 by 1.625 pixels.
const wxPoint kNameOffset(5, 58);
const wxPoint kNoticeOffset(5, 62);

wxWindow* FindItem(wxWindow* pDlg, int nId)
{
    if (!pDlg)
        return nullptr;
    wxWindow* pItem = pDlg->FindWindow(nId);
    return pItem == pDlg ? nullptr : pItem;
}

} // namespace

wxString VlrFormatVersion(const wxString& format, const wxString& version)
{
    wxString text;
    bool bUsed = false;
    for (size_t i = 0; i < format.length(); ++i)
    {
        const wxUniChar ch = format[i];
        if (ch == '%' && i + 1 < format.length())
        {
            const wxUniChar next = format[i + 1];
            if (next == '%')
            {
                text += '%';
                ++i;
                continue;
            }
            if (next == 's' && !bUsed)
            {
                text += version;
                bUsed = true;
                ++i;
                continue;
            }
        }
        text += ch;
    }
    text.Replace(",", ".");
    return text;
}

bool GetDlgItemClientRect(wxWindow* pDlg, int nId, wxRect* pRect)
{
    wxWindow* pItem = FindItem(pDlg, nId);
    if (!pItem || !pRect)
        return false;
    *pRect = pItem->GetRect(); // a child's rectangle is in its parent's client coordinates
    return true;
}

bool WidenDlgItem(int nId, wxWindow* pDlg, int dx)
{
    wxWindow* pItem = FindItem(pDlg, nId);
    if (!pItem)
        return false;
    const wxRect rect = pItem->GetRect();
    pItem->SetSize(rect.x, rect.y, rect.width + dx, rect.height);
    return true;
}

bool OffsetDlgItem(int nId, wxWindow* pDlg, int dx, int dy)
{
    wxWindow* pItem = FindItem(pDlg, nId);
    if (!pItem)
        return false;
    pItem->Move(pItem->GetPosition() + wxPoint(dx, dy));
    return true;
}

CAboutDlg::CAboutDlg(wxWindow* pParent)
{
    if (!VlrResourcesInitialised())
        VlrInitResources();
    {
        wxLogNull noLog; // a missing template shows in IsLoaded
        m_bLoaded = wxXmlResource::Get()->LoadDialog(this, pParent, "CAboutDlg");
    }
    if (!m_bLoaded)
        return;
    CentreOnParent();

    if (auto* pBitmap = dynamic_cast<wxStaticBitmap*>(FindItem(this, IDC_ABOUT_BITMAP)))
    {
        wxImage image = VlrLoadBundlePicture("about_background_196", about_background_196_xpm);
        const wxSize size = pBitmap->GetSize();
        if (size.x > 0 && size.y > 0)
            image.Rescale(size.x, size.y, wxIMAGE_QUALITY_BILINEAR);
        pBitmap->SetBitmap(wxBitmap(image));
        // Every text is drawn in white over the picture; without the picture
        // the texts keep their own colour, or they could not be read.
        for (wxWindow* pChild : GetChildren())
            if (dynamic_cast<wxStaticText*>(pChild))
                pChild->SetForegroundColour(*wxWHITE);
    }
    if (auto* pIcon = dynamic_cast<wxStaticBitmap*>(FindItem(this, IDC_ABOUT_ICON)))
        pIcon->SetBitmap(wxBitmap(VlrLoadBundlePicture("about_maker_icon", about_maker_icon_xpm)));

    Bind(wxEVT_INIT_DIALOG, &CAboutDlg::OnInitDialogEvent, this);
    Bind(wxEVT_BUTTON, &CAboutDlg::OnWebSite, this, IDC_ABOUT_WEB_SITE);
}

int CAboutDlg::ShowModal()
{
    if (!m_bLoaded)
        return wxID_CANCEL;
    return wxDialog::ShowModal();
}

void CAboutDlg::OnInitDialogEvent(wxInitDialogEvent& event)
{
    if (!m_bLaidOut)
    {
        m_bLaidOut = true;
        LayoutControls();
        // The picture has just set the size: centred again at that size,
        // which also keeps the box whole on the screen.
        CentreOnParent();
    }
    event.Skip();
}

void CAboutDlg::LayoutControls()
{
    // The picture sets the dialog's size: the dialog grows (or shrinks) to
    // the picture's width and to below it by the room the separator left.
    const int nSeparator = XRCID(kAboutSeparatorName);
    wxRect bitmap, separator;
    if (GetDlgItemClientRect(this, IDC_ABOUT_BITMAP, &bitmap) &&
        GetDlgItemClientRect(this, nSeparator, &separator))
    {
        const wxSize client = GetClientSize();
        const int dx = std::max(bitmap.x, bitmap.x + bitmap.width) - std::abs(client.x);
        const int dy = (bitmap.y + bitmap.height) - (separator.y + separator.height);
        SetClientSize(client.x + dx, client.y + dy);

        WidenDlgItem(IDC_ABOUT_NAME, this, dx);
        WidenDlgItem(IDC_ABOUT_NOTICE, this, dx);
        const wxPoint name = ConvertDialogToPixels(kNameOffset);
        const wxPoint notice = ConvertDialogToPixels(kNoticeOffset);
        OffsetDlgItem(IDC_ABOUT_NAME, this, name.x, name.y);
        OffsetDlgItem(IDC_ABOUT_NOTICE, this, notice.x, notice.y);
        OffsetDlgItem(IDC_ABOUT_WEB_SITE, this, dx, dy);
        OffsetDlgItem(wxID_OK, this, dx, dy);
        for (int nId : {IDC_ABOUT_LINE, nSeparator})
            if (wxWindow* pItem = FindItem(this, nId))
                pItem->Hide();
    }

    if (wxWindow* pProduct = FindItem(this, IDC_ABOUT_PRODUCT))
        pProduct->SetLabel(VlrLoadString(IDS_PRODUCT_LINE));

    wxString version;
    wxWindow* pName = FindItem(this, IDC_ABOUT_NAME);
    if (pName && GetVersionString(&version))
    {
        wxString name = VlrLoadString(IDS_PROGRAM_NAME);
        name.Replace("\n", "");
        m_fontName = pName->GetFont();
        m_fontName.SetPointSize(9);
        m_fontName.SetWeight(wxFONTWEIGHT_BOLD);
        pName->SetFont(m_fontName);
        pName->SetLabel(name + " " + version);
    }
}

bool CAboutDlg::GetVersionString(wxString* pOut)
{
    wxString format;
    if (!pOut || !VlrLoadString(IDS_VERSION_FORMAT, format))
        return false;
    const wxString version = VLR_PRODUCT_VERSION;
    if (!version.empty())
        *pOut = VlrFormatVersion(format, version);
    return true;
}

void CAboutDlg::OnWebSite(wxCommandEvent&)
{
    OpenSupportWebSite(); // a page that cannot be opened is not reported
}
