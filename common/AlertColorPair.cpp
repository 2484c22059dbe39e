/*
 * Maps alert kinds 10 to 12 to string resources and scheme colours: a table gives the caption and
 * colour pair, arithmetic gives the tip text. GetQuoteStatusTip tries the action caption first and
 * turns to the tip only when there is none.
 */
#include "AlertColorPair.h"

#include "ColorScheme.h"
#include "QuoteStatusBadge.h"

BOOL GetAlertColorPair(int nKind, CString& strCaption, COLORREF& clrText, COLORREF& clrFill, CColorScheme* pScheme) {
  struct Entry {
    int kind;
    UINT caption;
    int text, fill;
  };
  static const Entry kEntries[] = {{10, 64906, 613, 614}, {11, 64907, 615, 616}, {12, 65015, 617, 618}};
  if (!pScheme) return FALSE;
  for (const Entry& e : kEntries) {
    if (e.kind != nKind) continue;
    strCaption.LoadString(e.caption);
    clrText = pScheme->GetColor(e.text);
    clrFill = pScheme->GetColor(e.fill);
    return TRUE;
  }
  return FALSE;
}

BOOL GetAlertKindColor(int nKind, const CString& strText, COLORREF& clr, CColorScheme* pScheme) {
  CString caption;
  COLORREF text = 0, fill = 0;
  // The text is only tested for being empty. Caption and fill are dropped, and clr keeps its old
  // value on failure.
  if (strText.IsEmpty() || !GetAlertColorPair(nKind, caption, text, fill, pScheme)) return FALSE;
  clr = text;
  return TRUE;
}

BOOL GetAlertKindTip(int nKind, CString* pText) {
  if (nKind < 10 || nKind > 12 || !pText) return FALSE;
  // Tip ids run in step with the kinds: kind 11 loads string 40161.
  pText->LoadString(UINT(40160 + nKind - 10));
  return TRUE;
}

BOOL GetAlertKindCaption(int nKind, CString& strText, COLORREF& clr, CColorScheme* pScheme) {
  if (!pScheme) return FALSE;
  clr = pScheme->GetColor(548);
  return GetAlertKindTip(nKind, &strText);
}

BOOL GetQuoteStatusTip(int nField5, int nField12, CString& strTip) {
  strTip.Empty();
  return GetActCaption(nField5, nField12, strTip) || GetAlertKindTip(nField5, &strTip);
}
