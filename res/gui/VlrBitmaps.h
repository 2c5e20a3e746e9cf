// Pictures by their resource IDs. The built-in ones are compiled in from
// res/bitmaps; a language bundle's bitmaps/<name>.png (or .xpm), with the
// name of the built-in file, replaces one.
#pragma once

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/icon.h>
#include <wx/image.h>

class wxImageList;

inline constexpr int IDI_PCFAX = 131;           // PC-fax entries
inline constexpr int IDI_EMAIL = 132;           // e-mail addresses and groups
inline constexpr int IDI_FAX = 133;             // fax speed dials and groups
inline constexpr int IDI_SERVER = 135;          // server entries
inline constexpr int IDB_SORT_DESCENDING = 181; // list header marks
inline constexpr int IDB_SORT_ASCENDING = 182;
inline constexpr int IDI_ADDRESS_BOOK = 128; // the tree's root
inline constexpr int IDI_GROUP = 154;        // the group marker of list rows
inline constexpr int IDB_HEADER_TYPE = 161;  // list header pictures
inline constexpr int IDB_HEADER_MEMBERGROUP = 162;
// The toolbar's 32 x 32 pictures.
inline constexpr int IDB_TOOL_EDIT = 153;
inline constexpr int IDB_TOOL_SAVE = 154;
inline constexpr int IDB_TOOL_COPY = 155;
inline constexpr int IDB_TOOL_PASTE = 156;
inline constexpr int IDB_TOOL_DELETE = 157;
inline constexpr int IDB_TOOL_UNDO = 158;
inline constexpr int IDB_TOOL_REDO = 159;
inline constexpr int IDB_TOOL_SEARCH = 160;
inline constexpr int IDB_TOOL_NEW = 167;
inline constexpr int IDR_CURSOR_DROP = 105;    // dragging: drop allowed
inline constexpr int IDR_CURSOR_NO_DROP = 106; // dragging: no drop here

// An invalid bitmap (or icon) when `id` names none. Icons and bitmaps have
// numbers of their own; where a number names only the other sort, that
// picture is taken.
wxBitmap VlrLoadBitmap(int id);
wxIcon VlrLoadIcon(int id);
// The standard cursor when `id` names none.
wxCursor VlrLoadCursor(int id);

// The language bundle's picture `name` (bitmaps/<name>.png, else
// bitmaps/<name>.xpm), else the built-in `xpm`, which also stands in for a
// bundle file that cannot be read.
wxImage VlrLoadBundlePicture(const char* name, const char* const* xpm);

// The 16 x 16 image list of list headers: image 0 is the descending mark 181,
// image 1 the ascending mark 182. The caller owns it.
wxImageList* VlrCreateSortImageList();
