/*
 * Finds the next or previous row whose searchable cells match the search dialog's words, reading
 * cell texts through a callback so no list control is needed.
 */
#include "views/core/SearchLogic.h"

#include "views/core/WordMatch.h"

int FindSearchRow(const SEARCHREQUEST& request, int nRows, int nColumns, int nFirstSelected,
                  const VlrCellText& cellText)
{
    wxArrayString words;
    // When SplitWords fails, the search finds nothing.
    if (!SplitWords(request.strText, " ", words))
        return -1;
    const int nMode = request.nMode & 0xFFFF;

    auto matches = [&](int nRow)
    {
        wxArrayString texts;
        for (int nCol = kFirstSearchColumn; nCol < nColumns; ++nCol)
            texts.Add(cellText(nRow, nCol));
        return MatchWords(texts, words, nMode, request.bMatchCase);
    };

    // Example: with row 4 selected nStart is 5, so a search down reads rows 5 on and a search up
    // starts at row 3. With row 0 selected, a search up starts at -1 and finds nothing.
    const int nStart = request.bFromStart || nFirstSelected < 0 ? 0 : nFirstSelected + 1;
    if (request.bDown)
    {
        for (int nRow = nStart; nRow < nRows; ++nRow)
            if (matches(nRow))
                return nRow;
    }
    else
    {
        // nStart - 2 is the row above the first selected one.
        for (int nRow = nStart != 0 ? nStart - 2 : nRows - 1; nRow >= 0; --nRow)
            if (nRow < nRows && matches(nRow))
                return nRow;
    }
    return -1;
}
