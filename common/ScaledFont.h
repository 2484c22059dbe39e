#pragma once
// A font of the same face at a whole multiple of its size: what a window's
// print at a printer's scale draws its text in.
#include <afxwin.h>

class CScaledFont {
 public:
  // pBase at nScale times its height and width; pBase itself at scale 1 or
  // when the copy cannot be made (null stays null).
  CFont* Get(CFont* pBase, int nScale) {
    if (!pBase || nScale <= 1) return pBase;
    LOGFONT lf{};
    if (!pBase->GetLogFont(&lf)) return pBase;
    lf.lfHeight *= nScale;
    lf.lfWidth *= nScale;
    m_font.DeleteObject();
    return m_font.CreateFontIndirect(&lf) ? &m_font : pBase;
  }

 private:
  CFont m_font;
};
