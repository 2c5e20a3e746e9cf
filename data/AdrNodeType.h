// Node types of the navigation tree. The list, the document and the
// command-state functions decide by them what a node shows and accepts.
#pragma once

#include "data/AdrTypes.h"

enum AdrNodeType : WORD
{
    NODE_ROOT = 1,   // the whole book
    NODE_DEVICE = 2, // never created as a node
    NODE_FAX = 3,    // device fax speed dials and fax groups
    NODE_EMAIL = 4,  // device e-mail addresses and e-mail groups
    NODE_SERVER = 5, // device server entries
    NODE_PCFAX = 6,  // never created as a node
    NODE_NONE = 7,   // no node selected
};
