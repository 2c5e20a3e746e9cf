#include "views/VlrDetailView.h"

#include "views/core/DetailTexts.h"

#include <wx/dc.h>
#include <wx/html/m_templ.h>
#include <wx/settings.h>

#include <algorithm>

namespace
{
constexpr int kMargin = 10;   // left margin, top of the first row
constexpr int kBorder = 5;    // the window's own border; the cell spacing adds the rest
constexpr int kColumnGap = 5; // between label and value
constexpr int kBoldPairs = 2; // pairs drawn in bold above the separator

// The separator: wxHtml draws no empty cell and gives <hr> a line of space
// above and below, so the page asks for this 1-pixel line by its own tag.
class CDetailLineCell : public wxHtmlCell
{
public:
    explicit CDetailLineCell(const wxColour& colour) : m_colour(colour) { m_Height = 1; }
    // As wide as its cell: the line must not widen the columns it spans.
    void Layout(int nWidth) override
    {
        m_Width = nWidth;
        wxHtmlCell::Layout(nWidth);
    }
    void Draw(wxDC& dc, int x, int y, int, int, wxHtmlRenderingInfo&) override
    {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(m_colour));
        dc.DrawRectangle(x + m_PosX, y + m_PosY, m_Width, m_Height);
    }

private:
    wxColour m_colour;
};

wxString Colour(wxSystemColour colour)
{
    return wxSystemSettings::GetColour(colour).GetAsString(wxC2S_HTML_SYNTAX);
}

// Entry texts go into the page as text, never as markup: a name such as
// "<b>" or "A & B" must show as typed. Leading blanks, runs of blanks and
// line breaks stay.
wxString EscapeHtml(const wxString& text)
{
    wxString out;
    out.reserve(text.length() + 16);
    wxUniChar previous = ' ';
    for (wxUniChar c : text)
    {
        switch (c.GetValue())
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\n':
            out += "<br>";
            break;
        case '\r':
            break;
        case ' ':
            out += previous == ' ' ? "&nbsp;" : " ";
            break;
        default:
            out += c;
            break;
        }
        previous = c;
    }
    return out;
}
} // namespace

TAG_HANDLER_BEGIN(VLRLINE, "VLRLINE")
TAG_HANDLER_PROC(tag)
{
    wxColour colour = *wxLIGHT_GREY;
    tag.GetParamAsColour("COLOR", &colour);
    m_WParser->GetContainer()->InsertCell(new CDetailLineCell(colour));
    return false;
}
TAG_HANDLER_END(VLRLINE)

TAGS_MODULE_BEGIN(VlrDetailLine)
TAGS_MODULE_ADD(VLRLINE)
TAGS_MODULE_END(VlrDetailLine)

CVlrDetailView::Columns CVlrDetailView::GetColumns(int nWidth)
{
    Columns c;
    c.nLabelX = kMargin;
    c.nLabelWidth = (nWidth - 25) * 30 / 100;
    c.nValueX = c.nLabelX + c.nLabelWidth + kColumnGap;
    c.nValueWidth = nWidth - 25 - c.nLabelWidth;
    c.nLineWidth = nWidth - 2 * kMargin;
    return c;
}

wxString CVlrDetailView::BuildPage(const wxArrayString& pairs, int nWidth)
{
    const wxString body =
        wxString::Format("<body bgcolor=\"%s\" text=\"%s\">", Colour(wxSYS_COLOUR_WINDOW),
                         Colour(wxSYS_COLOUR_WINDOWTEXT));
    if (pairs.empty())
        return "<html>" + body + "</body></html>";

    const Columns c = GetColumns(nWidth);
    // The window's border (5) and the table's cell spacing (5) together make
    // the margins of 10 and the gaps of 5 between the columns and below
    // every row; the columns then add up to the pane's width.
    wxString page = "<html>" + body;
    page += wxString::Format("<table border=\"0\" cellspacing=\"%d\" cellpadding=\"0\" "
                             "width=\"%d\">",
                             kColumnGap, std::max(nWidth - 2 * kBorder, 0));
    // Texts come in pairs; a dangling label (never built so) shows alone
    // rather than making the pane read past the last text.
    const size_t nPairs = (pairs.size() + 1) / 2;
    for (size_t k = 0; k < nPairs; ++k)
    {
        if (k == kBoldPairs)
        {
            // The line, then an empty row: 10 pixels below the line.
            page += wxString::Format("<tr><td colspan=\"2\"><vlrline color=\"%s\"></td></tr>"
                                     "<tr><td colspan=\"2\"></td></tr>",
                                     Colour(wxSYS_COLOUR_GRAYTEXT));
        }
        const wxString label = EscapeHtml(pairs[2 * k]);
        const wxString value = 2 * k + 1 < pairs.size() ? EscapeHtml(pairs[2 * k + 1]) : "";
        const bool bBold = k < kBoldPairs;
        const wxString open = bBold ? "<b>" : "", close = bBold ? "</b>" : "";
        const wxString widths =
            k == 0 ? wxString::Format(" width=\"%d\"", std::max(c.nLabelWidth, 1)) : "";
        const wxString valueWidth =
            k == 0 ? wxString::Format(" width=\"%d\"", std::max(c.nValueWidth, 1)) : "";
        page += "<tr><td valign=\"top\"" + widths + ">" + open + label + close +
                "</td><td valign=\"top\"" + valueWidth + ">" + open + value + close + "</td></tr>";
    }
    page += "</table></body></html>";
    return page;
}

CVlrDetailView::CVlrDetailView(wxWindow* pParent, wxWindowID id)
    : wxHtmlWindow(pParent, id, wxDefaultPosition, wxDefaultSize,
                   wxHW_SCROLLBAR_AUTO | wxBORDER_NONE)
{
    SetBorders(kBorder);
    Bind(wxEVT_SIZE, &CVlrDetailView::OnSize, this);
    Bind(wxEVT_SYS_COLOUR_CHANGED, &CVlrDetailView::OnSystemChange, this);
    Bind(wxEVT_DPI_CHANGED, &CVlrDetailView::OnSystemChange, this);
    LayoutControls(true, true);
}

void CVlrDetailView::ShowEntry(const CAdrData& book, AdrEntryKey key)
{
    wxArrayString pairs;
    if (GetEntryDetail(book, pairs, key))
        SetDetail(AdrKeyKind(key), pairs);
    else
        ClearDetail();
}

void CVlrDetailView::SetDetail(int nKind, const wxArrayString& pairs)
{
    m_nKind = nKind;
    m_arrPairs = pairs;
    PostRelayout(true, false);
}

void CVlrDetailView::PostRelayout(bool bRebuild, bool bFonts)
{
    m_bPendingRebuild |= bRebuild;
    m_bPendingFonts |= bFonts;
    if (m_bRelayoutPending)
        return;
    m_bRelayoutPending = true;
    CallAfter(&CVlrDetailView::OnDetailRelayout);
}

void CVlrDetailView::OnDetailRelayout()
{
    const bool bRebuild = m_bPendingRebuild, bFonts = m_bPendingFonts;
    m_bRelayoutPending = m_bPendingRebuild = m_bPendingFonts = false;
    LayoutControls(bRebuild, bFonts);
}

void CVlrDetailView::LayoutControls(bool bRebuild, bool bFonts)
{
    ++m_nLayouts;
    RebuildControls(bFonts);
    const int nWidth = GetClientSize().x;
    // The columns follow the width, so a new width needs a new page too.
    if (!bRebuild && !bFonts && nWidth == m_nLaidOutWidth)
        return;
    m_nLaidOutWidth = nWidth;
    SetPage(BuildPage(m_arrPairs, nWidth));
}

void CVlrDetailView::RebuildControls(bool bFonts)
{
    if (!bFonts && m_bFontsMade)
        return;
    // The GUI font is what the rest of the window uses; the bold rows take
    // its bold weight from the page's <b>.
    const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    SetStandardFonts(font.GetPointSize(), font.GetFaceName());
    SetHTMLBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    m_bFontsMade = true;
}

void CVlrDetailView::OnSize(wxSizeEvent& event)
{
    event.Skip(); // wxHtmlWindow lays its page out again first
    PostRelayout(false, false);
}

void CVlrDetailView::OnSystemChange(wxEvent& event)
{
    event.Skip();
    PostRelayout(true, true);
}
