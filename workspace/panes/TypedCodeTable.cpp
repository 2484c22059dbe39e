#include "TypedCodeTable.h"

#include <string>

#include "TradeUtil.h"

namespace {

CString Code(const char* prefix, int n) {
  CString s;
  s.Format("%s%02d", prefix, n);
  return s;
}

}  // namespace

void CTypedCodeTable::Build(int nContext, int nKeyboardType) {
  Clear();
  m_nContext = nContext;
  m_nVariant = nKeyboardType;
  switch (nContext) {
    case 1:
      // The page view's pane kinds; star 35 is none, so *36 stands at 15.
      for (int n = 21; n <= 34; n++) SetCode(Code("*", n), n - 21);
      SetCode("*36", 15);
      return;
    case 2:
      for (int i = 0; i < 4; i++) {
        CString code;
        code.Format("*%d", i + 1);
        SetCode(code, i);
      }
      return;
    case 3: {
      if (nKeyboardType != 0 && nKeyboardType != 1) return;
      // Star 06 is no code: "*09" stands at index 6; the slash set has its own 2, 3, 4 and adds 29, 30.
      static const int kNumbers[] = {0,  1,  2,  3,  4,  5,  9,  7,  8,  84, 83, 85, 82, 81, 80,
                                     79, 78, 77, 76, 75, 74, 73, 71, 72, 86, 87, 88, 89, 90};
      const char* const prefix = nKeyboardType == 0 ? "*" : "/";
      for (int i = 0; i < 29; i++) SetCode(Code(prefix, kNumbers[i]), i);
      if (nKeyboardType == 1) {
        m_codes.erase("/02");
        m_codes.erase("/03");
        m_codes.erase("/04");
        SetCode("/28", 2);
        SetCode("/32", 3);
        SetCode("/27", 4);
        SetCode("/23", 29);
        SetCode("/26", 30);
      }
      return;
    }
    case 4: {
      // *41-*70 and *72-*76 pick child kinds 1-35; the others name the pane's
      // commands. Any type but 0 takes the slash set.
      const char* const prefix = nKeyboardType == 0 ? "*" : "/";
      for (int n = 41; n <= 70; n++) SetCode(Code(prefix, n), n - 40);
      for (int n = 72; n <= 76; n++) SetCode(Code(prefix, n), n - 41);
      static const int kCommands[][2] = {{86, 43}, {79, 79}, {71, 71}, {98, 42}, {99, 99}};
      for (const auto& c : kCommands) SetCode(Code(prefix, c[0]), c[1]);
      // The pane's command 999, the Hong Kong module, has no other way in.
      SetCode(CString(prefix) + "999", 999);
      return;
    }
    case 5:
      SetCode("*71", 0);
      SetCode("*79", 1);
      return;
    case 6:
      SetCode("98", 0);
      SetCode("89", 1);
      return;
    default: return;
  }
}

BOOL CTypedCodeTable::Lookup(LPCSTR lpszText, int& nIndex) const {
  const CString code = lpszText ? lpszText : "";
  if (code == "*34" && !CTradeUtil::IsKindAllowedInMode(14)) return FALSE;
  auto it = m_codes.find(code);
  if (it == m_codes.end()) return FALSE;
  nIndex = it->second;
  return TRUE;
}

BOOL CTypedCodeTable::Translate(LPCSTR lpszText, CString& strOut) const {
  strOut.Empty();
  auto it = m_codes.find(CString(lpszText ? lpszText : ""));
  if (it == m_codes.end()) return FALSE;
  if (it->second == 0) strOut = "981";
  if (it->second == 1) strOut = "891";
  return TRUE;
}
