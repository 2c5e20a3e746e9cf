// The e-mail group dialog: ID 1..10, name and up to 10 e-mail addresses. Its
// caption is the template's and does not follow the fields.
#pragma once

#include "dialogs/DlgAioGroupEntry.h"
#include "res/gui/DlgIds.h"

class CDlgAioEmailEditGroup : public CDlgAioGroupEntry
{
public:
    CDlgAioEmailEditGroup(const CAdrData* pBook, CAdrGroupAioEmail* pGroup,
                          wxWindow* pParent = nullptr)
        : CDlgAioGroupEntry(pBook, pGroup, pParent)
    {
    }
};
