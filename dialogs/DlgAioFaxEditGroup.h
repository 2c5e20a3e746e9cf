// The fax group dialog: ID 1..6, name and up to 99 speed dials.
#pragma once

#include "dialogs/DlgAioGroupEntry.h"
#include "res/gui/DlgIds.h"

class CDlgAioFaxEditGroup : public CDlgAioGroupEntry
{
public:
    CDlgAioFaxEditGroup(const CAdrData* pBook, CAdrGroupAioFax* pGroup, wxWindow* pParent = nullptr)
        : CDlgAioGroupEntry(pBook, pGroup, pParent)
    {
    }
};
