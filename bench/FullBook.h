// A full book for the benchmarks: every kind filled to its limit, every
// group to its capacity, every text to the width of its device record.
#pragma once

#include "data/AdrData.h"

// The device kinds; `tag` ends every fax name, so that books made with
// different tags differ in every fax speed dial.
void FillDevice(CAdrData& book, const wxString& tag = "");
void FillPcFax(CAdrData& book, const wxString& tag = "");
void FullBook(CAdrData& book, const wxString& tag = "");
