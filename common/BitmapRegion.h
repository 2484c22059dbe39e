#pragma once
// A window region of a picture: every pixel not of the transparent colour,
// row by row, one rectangle per run of such pixels. The caller owns the
// region (a window given it as its window region owns it from then on).
#include <afxwin.h>

// Null for a null bitmap; an empty region for a wholly transparent picture.
HRGN MakeBitmapRegion(CWnd* pWnd, HBITMAP hBitmap, COLORREF clrTransparent);
