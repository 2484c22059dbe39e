#pragma once
// The figures users draw on the shipped pages. A shipped page is never
// written (every user and window reads it as shipped), so the drawings text
// of its panes is kept in a file of the user's own, one per page file name,
// and laid over the panes when the page is read again.
#include <afx.h>

class CPageSet;

// The user's figure file of a page path ("...\System\Page\KLine.xml" in the
// folder: "<folder>\KLine.xml.figures"); empty for a path without a usable name.
CString PageFigureStorePath(LPCSTR lpszFolder, LPCSTR lpszPagePath);
// Every pane's drawings text (by page, frame and tab, with the pane kind)
// into the file, written whole; FALSE when it cannot be written.
BOOL SavePageFigures(const CPageSet& pageSet, LPCSTR lpszFile);
// The file's drawings text onto the panes that are where, and of the kind,
// they were when it was written; the number of panes given figures. A
// missing file gives none.
int LoadPageFigures(CPageSet& pageSet, LPCSTR lpszFile);
