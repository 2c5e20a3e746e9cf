#include "views/VlrDetailView.h"

#include "res/CmdIds.h"
#include "res/StringIds.h"
#include "res/StringTable.h"
#include "res/gui/VlrClipboard.h"
#include "views/core/DetailTexts.h"

#include <wx/dc.h>
#include <wx/menu.h>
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

int CVlrDetailView::GetLeastPaneHeight() const
{
    // Two lines of text, the line below them and the borders.
    return 2 * kBorder + 3 * GetCharHeight();
}

CVlrDetailView::CVlrDetailView(wxWindow* pParent, wxWindowID id)
    : wxHtmlWindow(pParent, id, wxDefaultPosition, wxDefaultSize,
                   wxHW_SCROLLBAR_AUTO | wxBORDER_NONE)
{
    SetBorders(kBorder);
    Bind(wxEVT_SIZE, &CVlrDetailView::OnSize, this);
    Bind(wxEVT_SYS_COLOUR_CHANGED, &CVlrDetailView::OnSystemChange, this);
    Bind(wxEVT_DPI_CHANGED, &CVlrDetailView::OnSystemChange, this);
    Bind(wxEVT_CHAR_HOOK, &CVlrDetailView::OnCharHook, this);
    Bind(wxEVT_CONTEXT_MENU, &CVlrDetailView::OnContextMenu, this);
    Bind(wxEVT_LEFT_UP, &CVlrDetailView::OnLeftUp, this);
    // The window copies on its own when Ctrl+C is let go: with this text too.
    Bind(wxEVT_TEXT_COPY, [this](wxClipboardTextEvent&) { CopySelectedText(); });
    for (int id : {ID_EDIT_COPY_CMD, ID_EDIT_SELECT_ALL_CMD})
    {
        Bind(
            wxEVT_MENU,
            [this](wxCommandEvent& event)
            {
                if (!TryEditCommand(event))
                    event.Skip();
            },
            id);
        Bind(
            wxEVT_UPDATE_UI,
            [this](wxUpdateUIEvent& event)
            {
                if (!TryEditCommand(event))
                    event.Skip();
            },
            id);
    }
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

// wx's own conversion starts a new line wherever the next cell has another
// parent, even when nothing was taken from the cells before: a selection
// begun left of a text started with a line break.
wxString CVlrDetailView::GetSelectedText() const
{
    wxString text;
    if (!m_selection)
        return text;
    const wxHtmlCell* pLast = nullptr; // the last cell that gave text
    for (wxHtmlTerminalCellsInterator it(m_selection->GetFromCell(), m_selection->GetToCell()); it;
         ++it)
    {
        const wxString part = it->ConvertToText(m_selection);
        if (part.empty())
            continue;
        if (pLast && pLast->GetParent() != it->GetParent())
            text << '\n';
        text << part;
        pLast = *it;
    }
    // Kept blanks are no-break spaces in the page, plain ones in the entry.
    text.Replace(wxString(wxUniChar(0xA0)), " ");
    return text;
}

bool CVlrDetailView::CanCopy() const
{
    return !GetSelectedText().empty();
}

bool CVlrDetailView::CopySelectedText()
{
    const wxString text = GetSelectedText();
    return !text.empty() && VlrPutClipboardText(text);
}

bool CVlrDetailView::TryEditCommand(wxEvent& event)
{
    const int id = event.GetId();
    if ((id != ID_EDIT_COPY_CMD && id != ID_EDIT_SELECT_ALL_CMD) || FindFocus() != this)
        return false;
    const bool bCopy = id == ID_EDIT_COPY_CMD;
    const bool bCan = bCopy ? CanCopy() : CanSelectAll();
    if (event.GetEventType() == wxEVT_UPDATE_UI)
    {
        static_cast<wxUpdateUIEvent&>(event).Enable(bCan);
        return true;
    }
    if (event.GetEventType() != wxEVT_MENU)
        return false;
    if (bCan && bCopy)
        CopySelectedText();
    else if (bCan)
        SelectAll();
    return true;
}

// On GTK the frame's accelerators see a key before the focused window; the
// pane takes its own editing keys first.
void CVlrDetailView::OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (event.GetModifiers() == wxMOD_CONTROL)
    {
        if ((key == 'C' || key == WXK_INSERT) && CanCopy())
        {
            CopySelectedText();
            return;
        }
        if (key == 'A' && CanSelectAll())
        {
            SelectAll();
            return;
        }
    }
    event.Skip();
}

void CVlrDetailView::OnContextMenu(wxContextMenuEvent&)
{
    // As in the list, the click that opens the menu makes the pane active,
    // so that its commands act on the pane.
    SetFocus();
    wxMenu menu;
    menu.Append(ID_EDIT_COPY_CMD, VlrLoadString(IDS_MENU_COPY));
    menu.Append(ID_EDIT_SELECT_ALL_CMD, VlrLoadString(IDS_MENU_SELECT_ALL));
    PopupMenu(&menu);
}

void CVlrDetailView::OnLeftUp(wxMouseEvent& event)
{
    event.Skip(); // the window ends the selection and hands its text to X
    // The X primary selection takes the same text as the clipboard.
    CallAfter(
        [this]
        {
            if (const wxString text = GetSelectedText(); !text.empty())
                VlrPutClipboardText(text, true);
        });
}
