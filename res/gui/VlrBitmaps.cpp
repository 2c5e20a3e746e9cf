#include "VlrBitmaps.h"

#include "VlrResourceState.h"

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

namespace
{
struct Picture
{
    int id;
    const char* name; // file name in res/bitmaps without extension
    const char* const* xpm;
    int hotX, hotY; // cursors only
};

const Picture kPictures[] = {
    {IDI_PCFAX, "icon_pcfax_131", icon_pcfax_131_xpm, 0, 0},
    {IDI_EMAIL, "icon_email_132", icon_email_132_xpm, 0, 0},
    {IDI_FAX, "icon_fax_133", icon_fax_133_xpm, 0, 0},
    {IDI_SERVER, "icon_server_135", icon_server_135_xpm, 0, 0},
    {IDB_SORT_DESCENDING, "sort_descending_181", sort_descending_181_xpm, 0, 0},
    {IDB_SORT_ASCENDING, "sort_ascending_182", sort_ascending_182_xpm, 0, 0},
    {IDR_CURSOR_DROP, "cursor_drop_105", cursor_drop_105_xpm, 0, 0},
    {IDR_CURSOR_NO_DROP, "cursor_nodrop_106", cursor_nodrop_106_xpm, 7, 7},
};

const Picture* Find(int id)
{
    for (const Picture& p : kPictures)
        if (p.id == id)
            return &p;
    return nullptr;
}

wxImage LoadImage(const Picture& picture)
{
    const wxString& bundle = VlrBundleDir();
    if (!bundle.empty())
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        if (!wxImage::FindHandler(wxBITMAP_TYPE_XPM))
            wxImage::AddHandler(new wxXPMHandler);
        for (const char* ext : {"png", "xpm"})
        {
            wxFileName file(bundle, picture.name, ext);
            file.AppendDir("bitmaps");
            if (!file.FileExists())
                continue;
            wxLogNull noLog; // a broken file falls back to the built-in picture
            wxImage image(file.GetFullPath());
            if (image.IsOk())
                return image;
        }
    }
    return wxImage(picture.xpm);
}
} // namespace

wxBitmap VlrLoadBitmap(int id)
{
    const Picture* picture = Find(id);
    return picture ? wxBitmap(LoadImage(*picture)) : wxBitmap();
}

wxIcon VlrLoadIcon(int id)
{
    wxIcon icon;
    wxBitmap bitmap = VlrLoadBitmap(id);
    if (bitmap.IsOk())
        icon.CopyFromBitmap(bitmap);
    return icon;
}

wxCursor VlrLoadCursor(int id)
{
    const Picture* picture = Find(id);
    if (!picture)
        return wxCursor(wxCURSOR_ARROW);
    wxImage image = LoadImage(*picture);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, picture->hotX);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, picture->hotY);
    return wxCursor(image);
}

wxImageList* VlrCreateSortImageList()
{
    auto* pList = new wxImageList(16, 16, true, 2);
    for (int id : {IDB_SORT_DESCENDING, IDB_SORT_ASCENDING})
    {
        wxImage image = VlrLoadBitmap(id).ConvertToImage();
        if (image.GetWidth() != 16 || image.GetHeight() != 16)
            image.Rescale(16, 16);
        pList->Add(wxBitmap(image));
    }
    return pList;
}
