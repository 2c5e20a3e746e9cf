// A resource file compiled into the program (see EmbedFiles.cmake).
#pragma once

#include <cstddef>

struct VlrEmbeddedFile
{
    const char* pszName; // file name without folder; nullptr ends a table
    const unsigned char* pData;
    std::size_t nSize;
};

// The English dialog templates, res/xrc/*.xrc.
extern const VlrEmbeddedFile g_vlrBuiltinXrc[];
