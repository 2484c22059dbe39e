#pragma once
// The height of "國" in a window's font, measured again only when the font
// changed: the grids' layout asks for it for every row and cell.
#include <afxwin.h>

class CSectorTextHeight {
 public:
  // nFallback without a window; never below nMin.
  int Get(CWnd* pWnd, CFont* pFont, int nMin, int nFallback);

 private:
  int m_nHeight = 0;
  HGDIOBJ m_hFont = nullptr;
  LOGFONTA m_lf{};
};
