// The document's internal clipboard and the payload of a drag onto a group
// or a tree node: copies of the chosen entries (server entries without their
// share records) and the whole snapshot they were chosen from.
#pragma once

#include "data/AdrData.h"

class CAdrClipData
{
public:
    CAdrData m_chosen;
    CAdrData m_source;
};
