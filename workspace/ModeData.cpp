#include "ModeData.h"

#include <utility>

CModeData::CModeData(const CModeData& other)
    : m_nPaneKind(other.m_nPaneKind), m_nFontSize(other.m_nFontSize), m_strTextFace(other.m_strTextFace) {
  for (int i = 0; i < kFontRoles; i++)
    if (other.m_bHasFont[i]) SetFont(i, other.m_lf[i]);
}

CModeData& CModeData::operator=(const CModeData& other) {
  if (this != &other) {
    CModeData copy(other);
    Swap(copy);
  }
  return *this;
}

void CModeData::Swap(CModeData& other) {
  std::swap(m_nPaneKind, other.m_nPaneKind);
  std::swap(m_nFontSize, other.m_nFontSize);
  std::swap(m_strTextFace, other.m_strTextFace);
  for (int i = 0; i < kFontRoles; i++) {
    std::swap(m_bHasFont[i], other.m_bHasFont[i]);
    std::swap(m_lf[i], other.m_lf[i]);
    HFONT mine = HFONT(m_font[i].Detach()), theirs = HFONT(other.m_font[i].Detach());
    if (theirs) m_font[i].Attach(theirs);
    if (mine) other.m_font[i].Attach(mine);
  }
}

HFONT CModeData::GetFont(int nRole) const {
  if (nRole < 0 || nRole >= kFontRoles || !m_bHasFont[nRole]) return NULL;
  return HFONT(m_font[nRole].GetSafeHandle());
}

BOOL CModeData::SetFont(int nRole, const LOGFONTA& lf) {
  if (nRole < 0 || nRole >= kFontRoles) return FALSE;
  CFont font;
  if (!font.CreateFontIndirect(&lf)) return FALSE;
  m_font[nRole].DeleteObject();
  m_font[nRole].Attach(font.Detach());
  m_lf[nRole] = lf;
  m_bHasFont[nRole] = TRUE;
  return TRUE;
}
