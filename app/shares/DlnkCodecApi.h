// The device-link library's encode and decode functions as the local data
// file calls them, in a table so that tests can put a fake in their place.
#pragma once

struct DlnkCodecApi
{
    int (*Dlnk_Encode)(const char* key, int keyLength, void* output, const void* input, int length);
    int (*Dlnk_Decode)(const char* key, int keyLength, void* output, const void* input, int length);
};

// The library's own functions.
const DlnkCodecApi& DlnkLibraryCodec();
