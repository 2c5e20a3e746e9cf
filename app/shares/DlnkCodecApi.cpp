/*
 * Binds the table to the library's own encode and decode, built once.
 */
#include "app/shares/DlnkCodecApi.h"

#include "TqDevLnk.h"

const DlnkCodecApi& DlnkLibraryCodec()
{
    static const DlnkCodecApi api = {
        .Dlnk_Encode = &::Dlnk_Encode,
        .Dlnk_Decode = &::Dlnk_Decode,
    };
    return api;
}
