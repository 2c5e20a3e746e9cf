// What an HDLNKDATA handle points to.
#pragma once

#include "DlnkBook.h"

struct DlnkData
{
    dlnk::Book book;
    // The most records of each kind that the next import adds; -1: no limit.
    int nLimitMyFax = -1;
    int nLimitFax = -1;
    int nLimitEmail = -1;
};
