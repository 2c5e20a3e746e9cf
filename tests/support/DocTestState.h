// Tests reach the document's private state to set up what the commands would
// take many steps to reach (a book of their own, a flag, a connection type)
// and to drive the history directly.
#pragma once

#include "app/doc/DocCore.h"

class CDocCoreTestAccess
{
public:
    static CDocState& State(CDocCore& doc) { return doc.m_state; }
};

inline CDocState& TestState(CDocCore& doc)
{
    return CDocCoreTestAccess::State(doc);
}
