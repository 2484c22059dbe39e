#pragma once
// The data inspector's dialog bar of a main frame: made hidden from its
// template with the frame's fonts; the chart windows fill it.
#include <afxext.h>

#include <map>

class CFontSet;

class CDataInspectBar : public CDialogBar {
 public:
  static const UINT kTemplate = 44300;
  static const UINT kBarId = 59425;

  CDataInspectBar() = default;
  // FALSE when the template or the window cannot be made.
  BOOL Create(CWnd* pParent, UINT nIDTemplate, UINT nStyle, UINT nID, CFontSet* pFonts);
  CFontSet* GetFontSet() const { return m_pFonts; }

 private:
  CFontSet* m_pFonts = nullptr;  // the frame's
};

// The typed-code table: the codes a user may type into the symbol box for a
// context and keyboard variant. Filled by the typed-command layer.
class CTypedCodeTable {
 public:
  CTypedCodeTable() = default;
  virtual ~CTypedCodeTable() = default;
  void Build(int nContext, int nVariant) {
    m_nContext = nContext;
    m_nVariant = nVariant;
  }
  int GetContext() const { return m_nContext; }
  int GetVariant() const { return m_nVariant; }
  // The command index of a typed code (case-insensitive); FALSE for a code
  // the table does not hold.
  BOOL Lookup(LPCSTR lpszText, int& nIndex) const {
    CString strKey(lpszText ? lpszText : "");
    strKey.MakeUpper();
    auto it = m_codes.find(strKey);
    if (it == m_codes.end()) return FALSE;
    nIndex = it->second;
    return TRUE;
  }
  // The typed-command layer's entries.
  void SetCode(LPCSTR lpszText, int nIndex) {
    CString strKey(lpszText ? lpszText : "");
    strKey.MakeUpper();
    m_codes[strKey] = nIndex;
  }

 private:
  std::map<CString, int> m_codes;
  int m_nContext = -1;
  int m_nVariant = 0;
};
