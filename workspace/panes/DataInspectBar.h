#pragma once
// The data inspector's dialog bar of a main frame: made hidden from its
// template with the frame's fonts; the chart windows fill it.
#include <afxext.h>

#include <map>
#include <string>
#include <vector>

#include "ToolPaneBase.h"

class CFontSet;

class CDataInspectBar : public CDialogBar {
 public:
  static const UINT kTemplate = 44300;
  static const UINT kBarId = 59425;

  CDataInspectBar() = default;
  // FALSE when the template or the window cannot be made.
  BOOL Create(CWnd* pParent, UINT nIDTemplate, UINT nStyle, UINT nID, CFontSet* pFonts);
  CFontSet* GetFontSet() const { return m_pFonts; }
  // The inspector's rows (label and value in the row's colour), left to right; none clears them.
  void SetRows(const InspectRow* pRows, int nCount);
  const std::vector<InspectRow>& GetRows() const { return m_rows; }
  void DoPaint(CDC* pDC) override;

 private:
  CFontSet* m_pFonts = nullptr;  // the frame's
  std::vector<InspectRow> m_rows;
};

// The typed-code table: the codes a user may type into the symbol box for a
// context and keyboard variant. Filled by the typed-command layer.
class CTypedCodeTable {
 public:
  CTypedCodeTable() = default;
  virtual ~CTypedCodeTable() = default;
  // The codes of a context for a keyboard type (0 star codes, 1 slash
  // codes). Context 3 is the K-chart pane's, 4 the single-symbol pane's, 5
  // the bid/ask pane's; the other contexts' owners add
  // their codes with SetCode.
  void Build(int nContext, int nVariant) {
    m_codes.clear();
    m_nContext = nContext;
    m_nVariant = nVariant;
    if (nContext == 5) {
      // The bid/ask pane: the inspector, and no drawing tool.
      SetCode("*71", 0);
      SetCode("*79", 1);
      return;
    }
    if (nContext == 4) {
      // The single-symbol pane: *41-*70 and *72-*76 pick child kinds 1-35; the
      // others name its commands. Any variant but 0 takes the slash set.
      const char* const prefix = nVariant == 0 ? "*" : "/";
      for (int n = 41; n <= 70; n++) SetCode(CString(prefix) + std::to_string(n).c_str(), n - 40);
      for (int n = 72; n <= 76; n++) SetCode(CString(prefix) + std::to_string(n).c_str(), n - 41);
      static const int kCommands[][2] = {{86, 43}, {79, 79}, {71, 71}, {98, 42}, {99, 99}};
      for (const auto& c : kCommands) SetCode(CString(prefix) + std::to_string(c[0]).c_str(), c[1]);
      return;
    }
    if (nContext == 3 && (nVariant == 0 || nVariant == 1)) {
      // Star 06 is no code: "*09" stands at index 6; the slash set has its own 2, 3, 4 and adds 29, 30.
      static const char* const kNumbers[] = {"00", "01", "02", "03", "04", "05", "09", "07", "08", "84",
                                             "83", "85", "82", "81", "80", "79", "78", "77", "76", "75",
                                             "74", "73", "71", "72", "86", "87", "88", "89", "90"};
      const char* const prefix = nVariant == 0 ? "*" : "/";
      for (int i = 0; i < 29; i++) SetCode(CString(prefix) + kNumbers[i], i);
      if (nVariant == 1) {
        SetCode("/28", 2);
        SetCode("/32", 3);
        SetCode("/27", 4);
        m_codes.erase("/02");
        m_codes.erase("/03");
        m_codes.erase("/04");
        SetCode("/23", 29);
        SetCode("/26", 30);
      }
    }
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
