#pragma once
// CModeData: the settings object of a pane, as far as its child windows read
// it: the fonts of its two font roles (0 main texts, 1 second texts/digits).
#include <afxwin.h>

class IAttrSet;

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

  // The text font's size (0: the program's default) and face (empty: the default face).
  int GetFontSize() const { return m_nFontSize; }
  void SetFontSize(int nSize) { m_nFontSize = nSize; }
  CString GetTextFontFace() const { return m_strTextFace; }
  void SetTextFontFace(LPCSTR lpszFace) { m_strTextFace = lpszFace ? lpszFace : ""; }

  // ---- the pane kind and the page document
  // The kind of pane (0 to 16) these settings belong to; set by the subclass.
  int GetPaneKind() const { return m_nPaneKind; }
  // The settings as attributes of the page document: 1, or 0 when the set
  // refuses them. The base keeps nothing there.
  virtual BOOL Save(IAttrSet* pSet) { return pSet != NULL; }
  virtual BOOL Load(IAttrSet* pSet) { return pSet != NULL; }

 protected:
  int m_nPaneKind = -1;

 private:
  int m_nFontSize = 0;
  CString m_strTextFace;

 private:
  void Swap(CModeData& other);
  BOOL m_bHasFont[kFontRoles] = {};
  LOGFONTA m_lf[kFontRoles] = {};
  CFont m_font[kFontRoles];
};
