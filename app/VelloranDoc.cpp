/*
 * Registers the document for dynamic creation; opening succeeds without reading anything.
 */
#include "VelloranDoc.h"

wxIMPLEMENT_DYNAMIC_CLASS(CVelloranDoc, wxDocument);

bool CVelloranDoc::OnOpenDocument(const wxString&)
{
    return true;
}
