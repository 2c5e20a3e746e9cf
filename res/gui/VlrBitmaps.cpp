/*
 * Maps resource IDs to compiled-in XPM pictures through kPictures and loads each through
 * VlrLoadBundlePicture, which prefers a file of the same name in the bundle's bitmaps directory.
 * Bitmaps, icons and cursors all use Find, which prefers an entry of the requested kind and
 * otherwise takes one of the other kind. Cursors take their hotspot from the table, and the sort
 * image list forces both marks to 16 x 16.
 */
#include "res/gui/VlrBitmaps.h"

#include "res/gui/VlrResourceState.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/log.h>

#include "cursor_drop_105.xpm"
#include "cursor_nodrop_106.xpm"
#include "icon_email_132.xpm"
#include "icon_fax_133.xpm"
#include "icon_pcfax_131.xpm"
#include "icon_server_135.xpm"
#include "sort_ascending_182.xpm"
#include "sort_descending_181.xpm"
#include "header_group_162.xpm"
#include "header_type_161.xpm"
#include "icon_book_128.xpm"
#include "icon_group_154.xpm"
#include "tool_copy_155.xpm"
#include "tool_delete_157.xpm"
#include "tool_edit_153.xpm"
#include "tool_new_167.xpm"
#include "tool_paste_156.xpm"
#include "tool_redo_159.xpm"
#include "tool_save_154.xpm"
#include "tool_search_160.xpm"
#include "tool_undo_158.xpm"

namespace
{
struct Picture
{
    int id;
    const char* name; // file name in res/bitmaps without extension
    const char* const* xpm;
    // Read only by VlrLoadCursor, e.g. 7,7 for the no-drop cursor.
    int hotX, hotY; // cursors only
    // Icons and bitmaps are numbered apart, so one number may name both.
    bool bIcon = true;
};

// Entries that leave bIcon out count as icons, including the sort marks and both cursors.
const Picture kPictures[] = {
    {IDI_PCFAX, "icon_pcfax_131", icon_pcfax_131_xpm, 0, 0},
    {IDI_EMAIL, "icon_email_132", icon_email_132_xpm, 0, 0},
    {IDI_FAX, "icon_fax_133", icon_fax_133_xpm, 0, 0},
    {IDI_SERVER, "icon_server_135", icon_server_135_xpm, 0, 0},
    {IDB_SORT_DESCENDING, "sort_descending_181", sort_descending_181_xpm, 0, 0},
    {IDB_SORT_ASCENDING, "sort_ascending_182", sort_ascending_182_xpm, 0, 0},
    {IDR_CURSOR_DROP, "cursor_drop_105", cursor_drop_105_xpm, 0, 0},
    {IDR_CURSOR_NO_DROP, "cursor_nodrop_106", cursor_nodrop_106_xpm, 7, 7},
    {IDI_ADDRESS_BOOK, "icon_book_128", icon_book_128_xpm, 0, 0},
    {IDI_GROUP, "icon_group_154", icon_group_154_xpm, 0, 0},
    {IDB_HEADER_TYPE, "header_type_161", header_type_161_xpm, 0, 0, false},
    {IDB_HEADER_MEMBERGROUP, "header_group_162", header_group_162_xpm, 0, 0, false},
    {IDB_TOOL_NEW, "tool_new_167", tool_new_167_xpm, 0, 0, false},
    {IDB_TOOL_EDIT, "tool_edit_153", tool_edit_153_xpm, 0, 0, false},
    {IDB_TOOL_SAVE, "tool_save_154", tool_save_154_xpm, 0, 0, false},
    {IDB_TOOL_COPY, "tool_copy_155", tool_copy_155_xpm, 0, 0, false},
    {IDB_TOOL_PASTE, "tool_paste_156", tool_paste_156_xpm, 0, 0, false},
    {IDB_TOOL_DELETE, "tool_delete_157", tool_delete_157_xpm, 0, 0, false},
    {IDB_TOOL_UNDO, "tool_undo_158", tool_undo_158_xpm, 0, 0, false},
    {IDB_TOOL_REDO, "tool_redo_159", tool_redo_159_xpm, 0, 0, false},
    {IDB_TOOL_SEARCH, "tool_search_160", tool_search_160_xpm, 0, 0, false},
};

// The picture of the wanted sort (icon or bitmap), else any of that number.
const Picture* Find(int id, bool bIcon)
{
    // Example: VlrLoadIcon(154) returns the group icon and VlrLoadBitmap(154) the save tool;
    // VlrLoadBitmap(181) finds no bitmap entry and falls back to the descending mark.
    const Picture* pAny = nullptr;
    for (const Picture& p : kPictures)
        if (p.id == id)
        {
            if (p.bIcon == bIcon)
                return &p;
            pAny = &p;
        }
    return pAny;
}

wxBitmap LoadPicture(int id, bool bIcon)
{
    const Picture* picture = Find(id, bIcon);
    // An ID with no entry gives a default, invalid wxBitmap.
    return picture ? wxBitmap(VlrLoadBundlePicture(picture->name, picture->xpm)) : wxBitmap();
}
} // namespace

wxImage VlrLoadBundlePicture(const char* name, const char* const* xpm)
{
    const wxString& bundle = VlrBundleDir();
    // With no bundle directory the file lookup is skipped and the built-in picture is used.
    if (!bundle.empty())
    {
        // Each image handler is registered only if it is not already present, so repeated calls
        // add no duplicates.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        if (!wxImage::FindHandler(wxBITMAP_TYPE_XPM))
            wxImage::AddHandler(new wxXPMHandler);
        // PNG is tried before XPM; a file that exists but fails to load moves on to the next
        // extension and finally to the built-in picture.
        for (const char* ext : {"png", "xpm"})
        {
            wxFileName file(bundle, name, ext);
            file.AppendDir("bitmaps");
            if (!file.FileExists())
                continue;
            wxLogNull noLog; // a broken file falls back to the built-in picture
            wxImage image(file.GetFullPath());
            if (image.IsOk())
                return image;
        }
    }
    return wxImage(xpm);
}

wxBitmap VlrLoadBitmap(int id)
{
    return LoadPicture(id, false);
}

wxIcon VlrLoadIcon(int id)
{
    wxIcon icon;
    wxBitmap bitmap = LoadPicture(id, true);
    // The icon stays invalid when the ID names no picture.
    if (bitmap.IsOk())
        icon.CopyFromBitmap(bitmap);
    return icon;
}

wxCursor VlrLoadCursor(int id)
{
    // Cursor entries are marked as icons, so the lookup asks for that kind.
    const Picture* picture = Find(id, true);
    if (!picture)
        return wxCursor(wxCURSOR_ARROW);
    wxImage image = VlrLoadBundlePicture(picture->name, picture->xpm);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, picture->hotX);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, picture->hotY);
    return wxCursor(image);
}

wxImageList* VlrCreateSortImageList()
{
    // The list uses masks and starts with room for two images; adding descending first, then
    // ascending, makes their indices 0 and 1.
    auto* pList = new wxImageList(16, 16, true, 2);
    for (int id : {IDB_SORT_DESCENDING, IDB_SORT_ASCENDING})
    {
        wxImage image = VlrLoadBitmap(id).ConvertToImage();
        // A bundle picture of another size is rescaled so it fits the 16 x 16 list.
        if (image.GetWidth() != 16 || image.GetHeight() != 16)
            image.Rescale(16, 16);
        pList->Add(wxBitmap(image));
    }
    return pList;
}
