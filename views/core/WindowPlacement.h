// The main window's stored state: where the window stood, the sizes of the
// tree and list panes and which bars show, in the settings under the value
// names and byte layouts that earlier versions wrote; and where a stored
// placement puts the window on today's screens.
#pragma once

#include <wx/buffer.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

class wxConfigBase;

struct CPlaceRect
{
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;

    bool IsInverted() const { return left > right || top > bottom; }
    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
};

// "WindowPosition": 44 bytes, eleven little-endian 32-bit fields in this order.
struct CWindowPlacement
{
    static constexpr std::int32_t SIZE = 44;
    static constexpr std::int32_t SHOW_NORMAL = 1;
    static constexpr std::int32_t SHOW_MAXIMIZED = 3;

    std::int32_t length = SIZE;
    std::int32_t flags = 0;
    std::int32_t showCmd = SHOW_NORMAL;
    std::int32_t minX = -1, minY = -1; // where an iconized window stood
    std::int32_t maxX = -1, maxY = -1; // where a maximized window stood
    CPlaceRect rcNormal;               // the window when neither
};

// "WindowPosition_Pane1" / "_Pane2": width and height of a pane's window.
struct CPaneSize
{
    std::int32_t cx = 0, cy = 0;
};

inline constexpr CPaneSize DEFAULT_TREE_PANE = {250, 200};
inline constexpr CPaneSize DEFAULT_LIST_PANE = {200, 200};

// The least a restored pane gets: a window closed at its smallest stores
// panes too small to show a node or a row, and they would stay so in a
// window enlarged later. The tree's width, the list's height (its header
// and a few rows).
inline constexpr std::int32_t MIN_TREE_PANE_WIDTH = 60;
inline constexpr std::int32_t MIN_LIST_PANE_HEIGHT = 80;

wxMemoryBuffer PackPlacement(const CWindowPlacement& placement);
// False unless `bytes` holds exactly 44 bytes.
bool UnpackPlacement(const wxMemoryBuffer& bytes, CWindowPlacement& placement);

// True only when all three values exist with their exact sizes; the outputs
// are then filled (and left alone otherwise).
bool LoadWindowPosition(const wxConfigBase* pConfig, CWindowPlacement* pPlacement, CPaneSize* pTree,
                        CPaneSize* pList);
// Writes the three values in order and stops at the first that fails.
[[nodiscard]] bool SaveWindowPosition(wxConfigBase* pConfig, const CWindowPlacement& placement,
                                      CPaneSize tree, CPaneSize list);

// The check marks of View > Toolbar and the saved state of the bars.
struct CBarSettings
{
    bool bToolBarVisible = true;
    bool bSearchBarVisible = true;
    wxString strBarState; // the toolbars' layout; empty: their built-in one
    bool bStatusBarVisible = true;
};
// False, with `settings` untouched, when "ToolBarVisible" is missing: the
// saved layout is then not used either. A value shorter than 8 bytes sets
// both marks.
bool LoadBarSettings(const wxConfigBase* pConfig, CBarSettings& settings);
// "ToolBarVisible" (8 bytes) and, only when that was written, "ToolBarState":
// the toolbars' layout behind the status bar's visibility ("statusbar=0|").
// A state without that part (as earlier versions wrote it) shows the status bar.
[[nodiscard]] bool SaveBarSettings(wxConfigBase* pConfig, const CBarSettings& settings);

// Not inverted, and overlapping or touching the work area.
bool IsRectInWorkArea(const CPlaceRect& rect, const CPlaceRect& work);

enum class EPlacement
{
    Centre,         // centred at its current size
    AtRect,         // exactly at the stored normal rectangle
    CentreWithSize, // centred with the stored width and height
};
// Where a stored placement puts the window, given the work areas of the
// screens present: a rectangle touching any of them is used unchanged.
EPlacement ChoosePlacement(const CWindowPlacement& placement,
                           const std::vector<CPlaceRect>& workAreas);

// The stored rectangle grown, at its corner, to the window's least size: a
// window left smaller (by a version that had no least size) comes back with
// room for its bars and panes. An inverted rectangle stays as it is.
CPlaceRect AtLeast(const CPlaceRect& rect, std::int32_t minWidth, std::int32_t minHeight);

// Where a splitter's sash goes when the splitter changes from its size to
// `size`: the first pane's chosen size `chosen`, kept as it is (`chosenOf`
// 0) or as its share of the size `chosenOf` it was chosen at. The panes'
// minimums are applied after; a pane squeezed by a small window thus gets
// its size or share back as the window grows again.
std::int32_t KeptSashPosition(std::int32_t chosen, std::int32_t chosenOf, std::int32_t size);
