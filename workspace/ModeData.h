#pragma once
// CModeData: the settings object of a pane, as far as its child windows read
// it: the fonts of its two font roles (0 main texts, 1 second texts/digits).
#include <afxwin.h>

class CModeData {
 public:
  CModeData() = default;
  virtual ~CModeData() = default;
  CModeData(const CModeData& other);
  // Copies the base settings through a temporary copy and a swap, so a
  // failure half-way leaves this one as it was.
  CModeData& operator=(const CModeData& other);

  // The font handle of a role; NULL when the role has none.
  HFONT GetFont(int nRole) const;
  // Makes the role's font from lf; FALSE for another role or a font that cannot be made.
  BOOL SetFont(int nRole, const LOGFONTA& lf);

  static constexpr int kFontRoles = 2;

 private:
  void Swap(CModeData& other);
  BOOL m_bHasFont[kFontRoles] = {};
  LOGFONTA m_lf[kFontRoles] = {};
  CFont m_font[kFontRoles];
};
