/*
 * Shows the current book's entries in a virtual report list: the rows live in m_rows, and the
 * control asks OnGetItemText, OnGetItemColumnImage and OnGetItemAttr for each cell as it draws.
 * The columns come from the document's column table, in the order kept in m_headerKeys, and every
 * cell is looked up by column key rather than position. FillList rebuilds the rows for the frame's
 * selected node, sorts them by the remembered sort key and applies the quick filter.
 * UpdateChangedEntries instead merges the differences between two books row by row. Because rows
 * move on insert, delete and sort, ShowRows restores the selection by entry key. Column widths go
 * back to the document on refill, after a column drag and on destruction.
 */
#include "views/VlrListView.h"

#include "app/doc/DocCore.h"
#include "res/CmdIds.h"
#include "res/StringFormat.h"
#include "res/StringIds.h"
#include "res/StringTable.h"
#include "res/gui/VlrBitmaps.h"
#include "views/MainFrame.h"
#include "views/core/WordMatch.h"

#include <wx/panel.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/dcclient.h>

#include <algorithm>
#include <unordered_map>

namespace
{
// Background for rows the document marks as changed; it is set on m_attrChanged, which
// OnGetItemAttr returns.
const wxColour kChangedRowColour(CHANGED_ROW_RED, CHANGED_ROW_GREEN, CHANGED_ROW_BLUE);

// Fits every picture to the 16x16 image list. A picture that failed to load becomes an empty 16x16
// bitmap, so the pictures after it keep their indexes. A 16x16 picture goes in as it is, and any
// other size is rescaled.
wxBitmap SmallPicture(const wxBitmap& picture)
{
    if (!picture.IsOk())
        return wxBitmap(16, 16);
    if (picture.GetWidth() == 16 && picture.GetHeight() == 16)
        return picture;
    return wxBitmap(picture.ConvertToImage().Rescale(16, 16));
}
} // namespace

CVlrListView::CVlrListView(wxWindow* pParent, CMainFrame* pFrame, CDocCore* pDoc)
    : wxListCtrl(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxBORDER_NONE),
      m_pFrame(pFrame), m_pDoc(pDoc), m_imlSmall(16, 16, true, HEADER_IMAGE_BASE + 4)
{
    // Rows: fax, e-mail, server, PC fax, group; then the header pictures
    // and the two sort arrows, which share the list's one small image list.
    for (int id : {IDI_FAX, IDI_EMAIL, IDI_SERVER, IDI_PCFAX, IDI_GROUP})
        m_imlSmall.Add(SmallPicture(VlrLoadIcon(id)));
    // These four follow the five row pictures. Header and arrow pictures are reached as
    // HEADER_IMAGE_BASE plus an offset, so the order of this list must stay in step with those
    // offsets.
    for (int id :
         {IDB_HEADER_TYPE, IDB_HEADER_MEMBERGROUP, IDB_SORT_ASCENDING, IDB_SORT_DESCENDING})
        m_imlSmall.Add(SmallPicture(VlrLoadBitmap(id)));
    // SetImageList does not take ownership; m_imlSmall is a member and lives as long as the
    // control.
    SetImageList(&m_imlSmall, wxIMAGE_LIST_SMALL);

    m_attrChanged.SetBackgroundColour(kChangedRowColour);
    BindDragAndSearch();

    // The note is a window of its own, so that it hides the rows below it;
    // the rows stay as they are. It draws its text itself: the list is
    // disabled while the note shows, and a text control inside it would be
    // drawn in the disabled grey.
    m_pOverlay = new wxPanel(this);
    m_pOverlay->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    m_pOverlay->SetLabel(VlrLoadString(IDS_COMMUNICATION_FAILURE));
    m_pOverlay->Bind(wxEVT_PAINT,
                     [this](wxPaintEvent&)
                     {
                         // Drawn at 2,2 in the panel's own coordinates, in button text colour over
                         // the button face background set above.
                         wxPaintDC dc(m_pOverlay);
                         dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
                         dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
                         dc.DrawText(m_pOverlay->GetLabel(), 2, 2);
                     });
    // The note stays hidden until FillList finds a device node whose data has not loaded.
    m_pOverlay->Hide();

    Bind(wxEVT_LIST_COL_CLICK, &CVlrListView::OnHeaderClick, this);
    Bind(wxEVT_LIST_ITEM_ACTIVATED, &CVlrListView::OnActivated, this);
    Bind(wxEVT_LIST_COL_END_DRAG, &CVlrListView::OnColumnEndDrag, this);
    Bind(wxEVT_LIST_ITEM_SELECTED, &CVlrListView::OnSelectionChanged, this);
    Bind(wxEVT_LIST_ITEM_DESELECTED, &CVlrListView::OnSelectionChanged, this);
    Bind(wxEVT_SIZE, &CVlrListView::OnSize, this);
    BindInteraction();

    // BuildColumns fills m_headerKeys, which the FindColumnIndex call below needs, and fills the
    // list.
    BuildColumns();
    // The first sort is by Type, ascending, as if its header were clicked.
    OnColumnClick(FindColumnIndex(COLKEY_TYPE));
}

int CVlrListView::GetLeastPaneHeight() const
{
    // As the list measures a row: the taller of a line of text and a small
    // picture, and its spacing.
    constexpr int kRowSpacing = 6;
    const int row = std::max(GetTextExtent("Hg").y, 16) + kRowSpacing;
    // GetHeaderButtonHeight takes a non-const window pointer, hence the cast.
    const int header =
        wxRendererNative::Get().GetHeaderButtonHeight(const_cast<CVlrListView*>(this));
    // A metric the platform does not know comes back negative and counts as 0.
    const int scrollBar = std::max(wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this), 0);
    // The height is the header, two rows, a horizontal scroll bar and one more spacing. For
    // example, header 24, text 15 (row max(15,16)+6 = 22) and bar 16 give 24 + 44 + 16 + 6 = 90.
    // The result is never below MIN_LIST_PANE_HEIGHT.
    return std::max(header + 2 * row + scrollBar + kRowSpacing, int(MIN_LIST_PANE_HEIGHT));
}

CVlrListView::~CVlrListView()
{
    EndDrag();
    // The document stores the layout the user left.
    TakeColumnsToDocument();
}

// ---- columns ----

BOOL CVlrListView::BuildColumns()
{
    if (!m_pDoc)
        return FALSE;
    // Old rows are cleared first; FillList at the end builds them anew for the new columns.
    m_rows.clear();
    SetItemCount(0);
    DeleteAllColumns();
    const CColumnTable& table = m_pDoc->GetColumns();
    m_headerKeys = table.m_arrColumnOrder;
    for (size_t i = 0; i < m_headerKeys.size(); ++i)
    {
        const _COLUMNDATA& column = table.m_arrColumns.at(m_headerKeys[i]);
        InsertColumn(static_cast<long>(i), column.strTitle, wxLIST_FORMAT_LEFT, column.nWidth);
        // Only the Type and Member/Group headers carry a picture, at HEADER_IMAGE_BASE plus the
        // column's ID.
        if (column.wColumnID == COLKEY_TYPE || column.wColumnID == COLKEY_MEMBERGROUP)
            SetHeaderImage(static_cast<int>(i), HEADER_IMAGE_BASE + column.wColumnID);
    }
    // The arrow follows its column to wherever that column now stands.
    m_sort.m_nSortColumn = GetColumnIndexOfKey(m_headerKeys, m_nSortKey);
    // When the sorted column is no longer shown, the remembered sort key is dropped as well.
    if (m_sort.m_nSortColumn < 0)
        m_nSortKey = -1;
    FillList();
    return TRUE;
}

int CVlrListView::FindColumnIndex(WORD columnKey) const
{
    return GetColumnIndexOfKey(m_headerKeys, columnKey);
}

int CVlrListView::GetColumnKeyAt(int index) const
{
    return ::GetColumnKeyAt(m_headerKeys, index);
}

void CVlrListView::TakeColumnsToDocument()
{
    // Skipped while the control's column count and m_headerKeys disagree, such as 0 shown columns
    // against 5 keys. This way no width is paired with the wrong key.
    if (!m_pDoc || m_headerKeys.size() != size_t(GetColumnCount()))
        return;
    // The pairs are in display order: each column's key with its current width.
    std::vector<std::pair<WORD, int>> shown;
    for (size_t i = 0; i < m_headerKeys.size(); ++i)
        shown.emplace_back(m_headerKeys[i], GetColumnWidth(static_cast<int>(i)));
    m_pDoc->GetColumnsFromListView(shown);
}

void CVlrListView::SetColumnTitles(WORD nodeType)
{
    // Only the ID and Info columns change their titles with the node type; a column that is not
    // shown is skipped.
    const CNodeColumnTitles titles = GetNodeColumnTitles(nodeType);
    for (auto [key, id] : {std::pair<WORD, unsigned>{COLKEY_ID, titles.nIdTitle},
                           std::pair<WORD, unsigned>{COLKEY_INFO, titles.nInfoTitle}})
    {
        const int index = FindColumnIndex(key);
        if (index < 0)
            continue;
        wxListItem item;
        // With the text mask alone, SetColumn changes the title and leaves the column's width and
        // header picture as they are.
        item.SetMask(wxLIST_MASK_TEXT);
        item.SetText(VlrLoadString(id));
        SetColumn(index, item);
    }
}

// ---- rows ----

AdrEntryKey CVlrListView::GetRowKey(int row) const
{
    // A row out of range gives key 0.
    return row >= 0 && size_t(row) < m_rows.size() ? m_rows[row].dwKey : 0;
}

// Linear search by key. When the key is not found, bNew is set and the returned row is one past
// the last, where an append would go.
int CVlrListView::FindEntryRow(AdrEntryKey key, bool& bNew) const
{
    for (size_t row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].dwKey == key)
        {
            bNew = false;
            return static_cast<int>(row);
        }
    bNew = true;
    return static_cast<int>(m_rows.size());
}

BOOL CVlrListView::DeleteEntryRow(AdrEntryKey key)
{
    bool bNew = false;
    const int row = FindEntryRow(key, bNew);
    if (bNew)
        return FALSE;
    // The selection is read by key before the erase shifts the rows below up by one, and the
    // deleted key is taken out of it.
    std::vector<AdrEntryKey> selected = GetSelectedKeys();
    std::erase(selected, key);
    m_rows.erase(m_rows.begin() + row);
    ShowRows(selected);
    return TRUE;
}

BOOL CVlrListView::InsertEntryRow(int row, const CListRow& entry)
{
    // Without a Type column no row can stand in the list.
    if (FindColumnIndex(COLKEY_TYPE) < 0)
        return FALSE;
    const std::vector<AdrEntryKey> selected = GetSelectedKeys();
    // An out-of-range row is clamped: -1 inserts at the top, and 99 in a 3-row list appends.
    row = std::clamp(row, 0, static_cast<int>(m_rows.size()));
    m_rows.insert(m_rows.begin() + row, entry);
    ShowRows(selected);
    return TRUE;
}

// Every path returns TRUE, whether the row was inserted, rewritten or skipped for lack of a Type
// column.
BOOL CVlrListView::SetEntryRow(int row, const CListRow& entry, bool bFind)
{
    // A list without a Type column holds no row the builders may touch.
    if (FindColumnIndex(COLKEY_TYPE) < 0)
        return TRUE;
    bool bNew = true;
    // Without bFind, every call inserts at `row`. With it, a known key is rewritten in place
    // wherever it stands, and an unknown one is appended, because FindEntryRow returns the row
    // count for it.
    if (bFind)
        row = FindEntryRow(entry.dwKey, bNew);
    if (bNew)
    {
        InsertEntryRow(row, entry);
        return TRUE;
    }
    // The Type cell and its picture stay as they were.
    CListRow& shown = m_rows[row];
    const wxString type = shown.GetCell(COLKEY_TYPE);
    const int image = shown.nImage;
    shown = entry;
    shown.arrCells[COLKEY_TYPE] = type;
    shown.nImage = image;
    // RefreshItem redraws just this row; the row count is unchanged, so ShowRows is not needed.
    RefreshItem(row);
    return TRUE;
}

template <class Entry> BOOL CVlrListView::SetKindRow(int row, const Entry* pEntry, bool bFind)
{
    // A null entry returns FALSE and touches nothing.
    return pEntry ? SetEntryRow(row, MakeListRow(*pEntry), bFind) : FALSE;
}

// Each wrapper gives SyncMap a non-template member of the matching entry type whose address it can
// take.
BOOL CVlrListView::SetFaxMemberRow(int row, const CAdrMemberAioFax* pEntry, bool bFind)
{
    return SetKindRow(row, pEntry, bFind);
}

BOOL CVlrListView::SetEmailMemberRow(int row, const CAdrMemberAioEmail* pEntry, bool bFind)
{
    return SetKindRow(row, pEntry, bFind);
}

BOOL CVlrListView::SetServerRow(int row, const CAdrMemberAioServer* pEntry, bool bFind)
{
    return SetKindRow(row, pEntry, bFind);
}

BOOL CVlrListView::SetPcFaxMemberRow(int row, const CAdrMemberPcFax* pEntry, bool bFind)
{
    return SetKindRow(row, pEntry, bFind);
}

BOOL CVlrListView::SetFaxGroupRow(int row, const CAdrGroupAioFax* pEntry, bool bFind)
{
    return SetKindRow(row, pEntry, bFind);
}

BOOL CVlrListView::SetEmailGroupRow(int row, const CAdrGroupAioEmail* pEntry, bool bFind)
{
    return SetKindRow(row, pEntry, bFind);
}

BOOL CVlrListView::SetPcFaxGroupRow(int row, const CAdrGroupPcFax* pEntry, bool bFind)
{
    return SetKindRow(row, pEntry, bFind);
}

void CVlrListView::ShowRows(const std::vector<AdrEntryKey>& selected)
{
    // The control keeps its selection by row number: it is set again by key.
    SetItemCount(static_cast<long>(m_rows.size()));
    // Only rows whose selected state differs are set. For example, keys {7} with key 7 now at row
    // 2 selects row 2 and clears whichever row held the selection before.
    for (size_t row = 0; row < m_rows.size(); ++row)
    {
        const bool bSelected =
            std::find(selected.begin(), selected.end(), m_rows[row].dwKey) != selected.end();
        if (bSelected != (GetItemState(row, wxLIST_STATE_SELECTED) != 0))
            SetItemState(row, bSelected ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
    }
    // The virtual control keeps no texts; Refresh makes it ask OnGetItemText again.
    Refresh();
}

wxString CVlrListView::OnGetItemText(long row, long column) const
{
    // Requests outside the rows or columns get an empty string. A reordered column still shows its
    // own text, because the cell is found by key.
    if (row < 0 || size_t(row) >= m_rows.size() || column < 0 ||
        size_t(column) >= m_headerKeys.size())
        return wxString();
    return m_rows[row].GetCell(m_headerKeys[column]);
}

int CVlrListView::OnGetItemColumnImage(long row, long column) const
{
    if (row < 0 || size_t(row) >= m_rows.size() || column < 0 ||
        size_t(column) >= m_headerKeys.size())
        return -1;
    const CListRow& entry = m_rows[row];
    // Only Type shows the row's own picture, and Member/Group shows the group picture for groups;
    // -1 means no picture.
    switch (m_headerKeys[column])
    {
    case COLKEY_TYPE:
        return entry.nImage;
    case COLKEY_MEMBERGROUP:
        return entry.bGroup ? LISTIMG_GROUP : -1;
    default:
        return -1;
    }
}

int CVlrListView::OnGetItemImage(long row) const
{
    // The row's item image is the picture of whichever column stands first.
    return OnGetItemColumnImage(row, 0);
}

wxItemAttr* CVlrListView::OnGetItemAttr(long row) const
{
    // A drop mark takes precedence over the changed colour.
    if (wxItemAttr* pMark = GetDropMarkAttr(row))
        return pMark;
    const AdrEntryKey key = GetRowKey(row);
    // A row with no highlight index (-1) is never coloured; otherwise the document's state for the
    // key and that index decides.
    const int kindIndex = GetRowHighlightIndex(key);
    const bool bChanged =
        m_pDoc && kindIndex >= 0 && m_pDoc->GetEntryState(key, static_cast<WORD>(kindIndex)) != 0;
    // The returned attribute must outlive the call; m_attrChanged is a member shared by every
    // changed row.
    return bChanged ? &m_attrChanged : nullptr;
}

// ---- refill and refresh ----

bool CVlrListView::PassesQuickFilter(const CListRow& entry, const wxString& search) const
{
    // The two fixed columns take no part in the filter.
    wxArrayString cells;
    // Positions 0 and 1 are skipped, so the two fixed columns must stay first in m_headerKeys.
    for (size_t i = 2; i < m_headerKeys.size(); ++i)
        cells.Add(entry.GetCell(m_headerKeys[i]));
    wxArrayString words;
    // The whole search text goes in as a single word, blanks included.
    words.Add(search);
    return MatchWords(cells, words, SEARCH_STARTS, false);
}

void CVlrListView::FillList()
{
    if (!m_pDoc || !m_pFrame)
        return;
    // Freeze and Thaw bracket the rebuild so the control redraws once; every path below reaches
    // Thaw.
    Freeze();
    const WORD nodeType = m_pFrame->GetSelectedNodeType();
    // Current widths go to the document before the refill.
    TakeColumnsToDocument();
    const bool bDeviceNode = nodeType == NODE_DEVICE || nodeType == NODE_FAX ||
                             nodeType == NODE_EMAIL || nodeType == NODE_SERVER;
    // The note covers the list for the four device-side node types until the device's data has
    // loaded.
    ShowConnectionOverlay(bDeviceNode && !m_pDoc->IsDeviceDataLoaded());

    const wxString search = m_pFrame->GetSearchText();
    if (const CAdrData* pData = m_pDoc->GetCurrentBook())
    {
        std::vector<CListRow> rows = BuildListRows(*pData, nodeType);
        SetColumnTitles(nodeType);
        // Sort again by the same column in the same direction.
        m_sort.m_nSortColumn = GetColumnIndexOfKey(m_headerKeys, m_nSortKey);
        m_sort.PrepareResort();
        const CListSortState::Step step = m_sort.ColumnClick(m_sort.m_nSortColumn, m_headerKeys);
        ApplySortStep(step);
        // The new rows are sorted before they replace m_rows.
        SortRows(rows, step);
        m_rows = std::move(rows);
    }
    // The filter runs on the sorted rows, and only when the search box holds text.
    if (!search.empty())
        std::erase_if(m_rows,
                      [&](const CListRow& entry) { return !PassesQuickFilter(entry, search); });
    // A refill leaves no row selected.
    ShowRows({});
    Thaw();
    // The status counts and the frame's selection handler see the filtered rows.
    UpdateStatusText();
    OnItemChanged();
}

template <class Entry>
void CVlrListView::SyncMap(const CAdrMap<Entry>& newMap, const CAdrMap<Entry>& oldMap,
                           BOOL (CVlrListView::*setRow)(int, const Entry*, bool))
{
    // Both maps are ordered by ID: one merged walk visits every ID of
    // either in ascending order.
    auto itNew = newMap.begin();
    auto itOld = oldMap.begin();
    // For example, old IDs {1,3,4} and new IDs {1,2,4}: 1 is compared, 2 is set, 3 is deleted, and
    // 4 is compared.
    while (itNew != newMap.end() || itOld != oldMap.end())
    {
        // Found in the new map alone: it is set with bFind, so as an unknown key it is appended.
        if (itOld == oldMap.end() || (itNew != newMap.end() && itNew->first < itOld->first))
        {
            (this->*setRow)(0, itNew->second.get(), true);
            ++itNew;
        }
        else if (itNew == newMap.end() || itOld->first < itNew->first)
        {
            // Gone from the new map: its row is removed by the key made from the entry kind and
            // the old ID.
            DeleteEntryRow(MakeAdrEntryKey(Entry::KIND, itOld->second->m_wId));
            ++itOld;
        }
        else
        {
            // In both maps: the row is rewritten only when the entry differs.
            if (!itNew->second->IsEqual(itOld->second.get()))
                (this->*setRow)(0, itNew->second.get(), true);
            ++itNew;
            ++itOld;
        }
    }
}

void CVlrListView::SyncFaxRows(const CAdrData& newData, const CAdrData& oldData)
{
    SyncMap(newData.m_mapAioFax, oldData.m_mapAioFax, &CVlrListView::SetFaxMemberRow);
    SyncMap(newData.m_mapAioFaxGroup, oldData.m_mapAioFaxGroup, &CVlrListView::SetFaxGroupRow);
}

void CVlrListView::SyncEmailRows(const CAdrData& newData, const CAdrData& oldData)
{
    SyncMap(newData.m_mapAioEmail, oldData.m_mapAioEmail, &CVlrListView::SetEmailMemberRow);
    SyncMap(newData.m_mapAioEmailGroup, oldData.m_mapAioEmailGroup,
            &CVlrListView::SetEmailGroupRow);
}

void CVlrListView::SyncServerRows(const CAdrData& newData, const CAdrData& oldData)
{
    SyncMap(newData.m_mapAioServer, oldData.m_mapAioServer, &CVlrListView::SetServerRow);
}

void CVlrListView::SyncPcFaxRows(const CAdrData& newData, const CAdrData& oldData)
{
    SyncMap(newData.m_mapPcFax, oldData.m_mapPcFax, &CVlrListView::SetPcFaxMemberRow);
    SyncMap(newData.m_mapPcFaxGroup, oldData.m_mapPcFaxGroup, &CVlrListView::SetPcFaxGroupRow);
}

BOOL CVlrListView::UpdateChangedEntries(const CAdrData* pNew, const CAdrData* pOld)
{
    if (!pNew || !pOld)
        return FALSE;
    // Each kind is walked only when its maps differ.
    if (!CAdrData::IsEqualPcFax(pNew, pOld))
        SyncPcFaxRows(*pNew, *pOld);
    if (!CAdrData::IsEqualAioFax(pNew, pOld))
        SyncFaxRows(*pNew, *pOld);
    if (!CAdrData::IsEqualAioEmail(pNew, pOld))
        SyncEmailRows(*pNew, *pOld);
    if (!CAdrData::IsEqualAioServer(pNew, pOld))
        SyncServerRows(*pNew, *pOld);
    // Rows are added, removed and rewritten but not sorted again. Appended rows stay at the end
    // until the next FillList or column click.
    Refresh();
    UpdateStatusText();
    OnItemChanged();
    return TRUE;
}

// ---- sorting ----

void CVlrListView::SetArrow(int index, int image)
{
    // -1 clears the column's picture; any other arrow number is an offset from HEADER_IMAGE_BASE.
    SetHeaderImage(index, image < 0 ? -1 : HEADER_IMAGE_BASE + image);
}

void CVlrListView::SetHeaderImage(int index, int image)
{
    wxListItem item;
    item.SetMask(wxLIST_MASK_IMAGE);
    item.SetImage(image);
    SetColumn(index, item);
}

void CVlrListView::ApplySortStep(const CListSortState::Step& step)
{
    if (step.nClearArrowIndex >= 0)
        SetArrow(step.nClearArrowIndex, -1);
    if (step.nArrowIndex >= 0)
        SetArrow(step.nArrowIndex, step.nArrowImage);
    // The sort is remembered by column key, not position, so BuildColumns and FillList find the
    // column again after a reorder.
    m_nSortKey = m_sort.GetSortColumnKey(m_headerKeys);
}

void CVlrListView::SortRows(std::vector<CListRow>& rows, const CListSortState::Step& step) const
{
    const CAdrData* pData = m_pDoc ? m_pDoc->GetCurrentBook() : nullptr;
    // Nothing is sorted without a sort column (negative key) or a current book.
    if (step.nColumnKey < 0 || !pData)
        return;
    std::vector<AdrEntryKey> keys;
    keys.reserve(rows.size());
    for (const CListRow& entry : rows)
        keys.push_back(entry.dwKey);
    // The sorter is given the rows' keys in their current order alongside the rows.
    CListSorter(*pData, step.nColumnKey, step.bAscending, keys).Sort(rows);
}

void CVlrListView::OnColumnClick(int index)
{
    // The index is recomputed from the key first, because columns may have moved since the last
    // sort.
    m_sort.m_nSortColumn = GetColumnIndexOfKey(m_headerKeys, m_nSortKey);
    const CListSortState::Step step = m_sort.ColumnClick(index, m_headerKeys);
    ApplySortStep(step);
    const CAdrData* pData = m_pDoc ? m_pDoc->GetCurrentBook() : nullptr;
    if (step.nColumnKey < 0 || !pData)
        return;
    // The selection is saved by key, because sorting moves rows.
    const std::vector<AdrEntryKey> selected = GetSelectedKeys();
    SortRows(m_rows, step);
    ShowRows(selected);
}

void CVlrListView::SortByCommand(unsigned command)
{
    // A sort command whose column is not shown passes index -1 to ColumnClick.
    OnColumnClick(FindColumnIndex(SortCommandToKey(command)));
}

int CVlrListView::GetSortColumnKey() const
{
    return m_nSortKey;
}

void CVlrListView::OnHeaderClick(wxListEvent& event)
{
    OnColumnClick(event.GetColumn());
}

// ---- selection, status, overlay ----

std::vector<AdrEntryKey> CVlrListView::GetSelectedKeys() const
{
    std::vector<AdrEntryKey> keys;
    // Walks the selected rows in row order with GetNextItem.
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        keys.push_back(GetRowKey(row));
    return keys;
}

BOOL CVlrListView::GetSelectedData(const CAdrData* pSource, CAdrData* pDestination) const
{
    // Server entries go without their share records: a pasted copy is bound
    // to no share.
    return CopyEntriesOfKeys(GetSelectedKeys(), pSource, pDestination);
}

void CVlrListView::OnEditSelectAll()
{
    for (size_t row = 0; row < m_rows.size(); ++row)
        SetItemState(static_cast<long>(row), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void CVlrListView::UpdateStatusText()
{
    if (!m_pDoc || !m_pFrame)
        return;
    // Counts only the rows still shown after the filter, so the status line matches the list.
    int members = 0, groups = 0;
    for (const CListRow& entry : m_rows)
    {
        const AdrEntryKey key = entry.dwKey;
        members += AdrKeyIsMember(key) ? 1 : 0;
        groups += AdrKeyIsGroup(key) ? 1 : 0;
    }
    wxString text = VlrFormat(VlrLoadString(IDS_STATUS_MEMBERS), {long(members)});
    // Server nodes report members only.
    if (m_pFrame->GetSelectedNodeType() != NODE_SERVER)
        text += VlrFormat(VlrLoadString(IDS_STATUS_GROUPS), {long(groups)});
    m_pFrame->SetStatusText(text, 0);
}

void CVlrListView::OnItemChanged()
{
    if (m_pFrame)
        m_pFrame->OnListSelectionChanged();
}

void CVlrListView::OnSelectionChanged(wxListEvent& event)
{
    OnItemChanged();
    event.Skip();
}

void CVlrListView::ShowConnectionOverlay(bool bShow)
{
    m_bOverlayShown = bShow;
    if (bShow)
    {
        // Below the header, a little in from the left edge.
        int caption = wxSystemSettings::GetMetric(wxSYS_CAPTION_Y);
        // Where the platform reports no caption height, a line of text plus 8 is used; for
        // example, 17-pixel text gives top 17 + 8 + 10 = 35.
        if (caption <= 0)
            caption = GetCharHeight() + 8;
        const int top = caption + 10;
        const wxSize size = GetClientSize();
        // The note starts 4 pixels in and fills the rest of the client area; std::max keeps the
        // sizes non-negative in a tiny window.
        m_pOverlay->SetSize(4, std::max(top, 0), std::max(size.x - 4, 0),
                            std::max(size.y - top, 0));
        m_pOverlay->Show();
        m_pOverlay->Raise();
        // Scroll bars are hidden and the list disabled, so the rows under the note cannot be
        // scrolled or clicked.
        ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_NEVER);
        Disable();
    }
    else
    {
        m_pOverlay->Hide();
        ShowScrollbars(wxSHOW_SB_DEFAULT, wxSHOW_SB_DEFAULT);
        Enable();
    }
}

void CVlrListView::OnSize(wxSizeEvent& event)
{
    event.Skip();
    // The note is placed again once the resize has finished, from the new client size.
    if (m_bOverlayShown)
        CallAfter([this] { ShowConnectionOverlay(m_bOverlayShown); });
}

void CVlrListView::OnActivated(wxListEvent&)
{
    // A double-click (or Enter) edits the entry, as Tool > Edit does.
    wxCommandEvent edit(wxEVT_MENU, ID_TOOL_EDIT);
    edit.SetEventObject(this);
    ProcessWindowEvent(edit);
}

void CVlrListView::OnColumnEndDrag(wxListEvent& event)
{
    event.Skip();
    // CallAfter reads the widths once the control has finished handling the drag.
    CallAfter([this] { TakeColumnsToDocument(); });
}
