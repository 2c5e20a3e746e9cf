/*
 * Stores the main window's placement, its two pane sizes and the bar settings in wxConfig, and
 * decides where a restored window goes. Placement and pane sizes are binary values of
 * little-endian 32-bit integers under a string-table name, with _Pane1 and _Pane2 suffixes for the
 * panes; loading takes all three or nothing. Bar visibility is a binary pair, and the remaining
 * bar state is a string behind a statusbar= prefix. The rectangle helpers check the saved
 * rectangle against the work areas, grow it to a minimum size and rescale a sash position.
 */
#include "views/core/WindowPlacement.h"

#include "res/StringIds.h"
#include "res/StringTable.h"

#include <wx/config.h>

namespace
{
const wxString kPane1Suffix = "_Pane1";
const wxString kPane2Suffix = "_Pane2";
const wxString kToolBarVisible = "/ToolBarVisible";
const wxString kToolBarState = "/ToolBarState";
const wxString kStatusBarPart = "statusbar=";

// The bytes are little-endian whatever the host: 0x01020304 is stored as bytes 04 03 02 01.
void Put32(unsigned char* p, std::int32_t value)
{
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(u >> (8 * i));
}

// Assembling in unsigned avoids shifting into a signed value's sign bit.
std::int32_t Get32(const unsigned char* p)
{
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= std::uint32_t(p[i]) << (8 * i);
    return static_cast<std::int32_t>(u);
}

wxMemoryBuffer PackInts(std::initializer_list<std::int32_t> values)
{
    wxMemoryBuffer bytes;
    // GetWriteBuf reserves 4 bytes per value and UngetWriteBuf sets the data length, so two values
    // give an 8-byte buffer.
    unsigned char* p = static_cast<unsigned char*>(bytes.GetWriteBuf(4 * values.size()));
    for (std::int32_t v : values)
    {
        Put32(p, v);
        p += 4;
    }
    bytes.UngetWriteBuf(4 * values.size());
    return bytes;
}

// The binary value, when it exists with exactly `size` bytes (any size for 0).
bool ReadBinary(const wxConfigBase* pConfig, const wxString& name, size_t size,
                wxMemoryBuffer& bytes)
{
    // A missing config, a missing entry, an unreadable value or a wrong length all answer false.
    if (!pConfig || !pConfig->HasEntry(name) || !pConfig->Read(name, &bytes))
        return false;
    return size == 0 || bytes.GetDataLen() == size;
}

bool ReadPane(const wxConfigBase* pConfig, const wxString& name, CPaneSize& size)
{
    wxMemoryBuffer bytes;
    if (!ReadBinary(pConfig, name, 8, bytes))
        return false;
    const auto* p = static_cast<const unsigned char*>(bytes.GetData());
    size = {Get32(p), Get32(p + 4)};
    return true;
}

bool WriteBinary(wxConfigBase* pConfig, const wxString& name, const wxMemoryBuffer& bytes)
{
    return pConfig->Write(name, bytes) && pConfig->Flush();
}
} // namespace

wxMemoryBuffer PackPlacement(const CWindowPlacement& w)
{
    // Eleven fields go in this order. UnpackPlacement reads the same order, so the two must change
    // together.
    return PackInts({w.length, w.flags, w.showCmd, w.minX, w.minY, w.maxX, w.maxY, w.rcNormal.left,
                     w.rcNormal.top, w.rcNormal.right, w.rcNormal.bottom});
}

bool UnpackPlacement(const wxMemoryBuffer& bytes, CWindowPlacement& w)
{
    // Any length other than CWindowPlacement::SIZE is refused, and w is left untouched.
    if (bytes.GetDataLen() != size_t(CWindowPlacement::SIZE))
        return false;
    const auto* p = static_cast<const unsigned char*>(bytes.GetData());
    std::int32_t* fields[] = {
        &w.length, &w.flags,         &w.showCmd,      &w.minX,           &w.minY,           &w.maxX,
        &w.maxY,   &w.rcNormal.left, &w.rcNormal.top, &w.rcNormal.right, &w.rcNormal.bottom};
    for (std::int32_t* field : fields)
    {
        *field = Get32(p);
        p += 4;
    }
    return true;
}

bool LoadWindowPosition(const wxConfigBase* pConfig, CWindowPlacement* pPlacement, CPaneSize* pTree,
                        CPaneSize* pList)
{
    const wxString name = VlrLoadString(IDS_WINDOW_POSITION);
    if (!pConfig || name.empty())
        return false;
    wxMemoryBuffer bytes;
    CWindowPlacement placement;
    CPaneSize tree, list;
    // Only when all three reads succeed are the out-parameters written, so on false the caller's
    // values stay as they were. All three pointers must be non-null.
    if (!ReadBinary(pConfig, "/" + name, CWindowPlacement::SIZE, bytes) ||
        !UnpackPlacement(bytes, placement) || !ReadPane(pConfig, "/" + name + kPane1Suffix, tree) ||
        !ReadPane(pConfig, "/" + name + kPane2Suffix, list))
        return false;
    *pPlacement = placement;
    *pTree = tree;
    *pList = list;
    return true;
}

bool SaveWindowPosition(wxConfigBase* pConfig, const CWindowPlacement& placement, CPaneSize tree,
                        CPaneSize list)
{
    const wxString name = VlrLoadString(IDS_WINDOW_POSITION);
    if (!pConfig || name.empty())
        return false;
    // && stops at the first failed write or flush, so a failed placement write leaves the pane
    // values unwritten.
    return WriteBinary(pConfig, "/" + name, PackPlacement(placement)) &&
           WriteBinary(pConfig, "/" + name + kPane1Suffix, PackInts({tree.cx, tree.cy})) &&
           WriteBinary(pConfig, "/" + name + kPane2Suffix, PackInts({list.cx, list.cy}));
}

bool LoadBarSettings(const wxConfigBase* pConfig, CBarSettings& settings)
{
    wxMemoryBuffer bytes;
    if (!ReadBinary(pConfig, kToolBarVisible, 0, bytes))
        return false;
    // A shorter value still counts as saved, and both bars show.
    if (bytes.GetDataLen() < 8)
    {
        settings.bToolBarVisible = settings.bSearchBarVisible = true;
    }
    else
    {
        const auto* p = static_cast<const unsigned char*>(bytes.GetData());
        settings.bToolBarVisible = Get32(p) != 0;
        settings.bSearchBarVisible = Get32(p + 4) != 0;
    }
    wxString state = pConfig->Read(kToolBarState, wxString());
    settings.bStatusBarVisible = true;
    wxString rest;
    // Example: "statusbar=0|abc" hides the status bar and leaves "abc". A value without the prefix
    // keeps the status bar shown and is used whole. With no '|' after the prefix, AfterFirst gives
    // an empty state.
    if (state.StartsWith(kStatusBarPart, &rest))
    {
        settings.bStatusBarVisible = !rest.StartsWith("0");
        state = rest.AfterFirst('|');
    }
    settings.strBarState = state;
    return true;
}

bool SaveBarSettings(wxConfigBase* pConfig, const CBarSettings& settings)
{
    if (!pConfig || !WriteBinary(pConfig, kToolBarVisible,
                                 PackInts({settings.bToolBarVisible ? 1 : 0,
                                           settings.bSearchBarVisible ? 1 : 0})))
        return false;
    const wxString state =
        kStatusBarPart + (settings.bStatusBarVisible ? "1|" : "0|") + settings.strBarState;
    return pConfig->Write(kToolBarState, state) && pConfig->Flush();
}

bool IsRectInWorkArea(const CPlaceRect& r, const CPlaceRect& work)
{
    // Edges are inclusive, so a rectangle that only touches the work area's border counts as
    // inside.
    return !r.IsInverted() && work.left <= r.right && r.left <= work.right &&
           work.top <= r.bottom && r.top <= work.bottom;
}

EPlacement ChoosePlacement(const CWindowPlacement& placement,
                           const std::vector<CPlaceRect>& workAreas)
{
    // Any one overlapping work area is enough for AtRect, so the order of workAreas does not
    // change the result.
    for (const CPlaceRect& work : workAreas)
        if (IsRectInWorkArea(placement.rcNormal, work))
            return EPlacement::AtRect;
    return placement.rcNormal.IsInverted() ? EPlacement::Centre : EPlacement::CentreWithSize;
}

CPlaceRect AtLeast(const CPlaceRect& rect, std::int32_t minWidth, std::int32_t minHeight)
{
    // An inverted rectangle is returned as it is, not grown.
    if (rect.IsInverted())
        return rect;
    CPlaceRect grown = rect;
    // Growth moves only the right and bottom edges, so the top-left corner stays.
    if (grown.Width() < minWidth)
        grown.right = grown.left + minWidth;
    if (grown.Height() < minHeight)
        grown.bottom = grown.top + minHeight;
    return grown;
}

std::int32_t KeptSashPosition(std::int32_t chosen, std::int32_t chosenOf, std::int32_t size)
{
    // Invalid totals, or a position outside 0..chosenOf, are returned unchanged.
    if (chosenOf <= 0 || size <= 0 || chosen < 0 || chosen > chosenOf)
        return chosen;
    // Scales chosen from a total of chosenOf to size, rounding to nearest, with 64 bits so the
    // product cannot overflow. Example: 2 of 3 scaled to 10 gives (20 + 1) / 3 = 7.
    return static_cast<std::int32_t>((std::int64_t(chosen) * size + chosenOf / 2) / chosenOf);
}
