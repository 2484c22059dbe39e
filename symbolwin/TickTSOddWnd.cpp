#include "TickTSOddWnd.h"

#include <zephStock.h>

#include "DCFontGuard.h"

IMPLEMENT_DYNCREATE(CTickTSOddWnd, CTickTSWnd)

int CTickTSOddWnd::GetColumnField(int nColumn) {
  static const int fields[4] = {47, 48, 51, 52};
  return nColumn >= 0 && nColumn < 4 ? fields[nColumn] : 0;
}

UINT CTickTSOddWnd::GetColumnTitle(int nColumn) {
  static const UINT heads[4] = {39003, 39001, 39005, 39006};
  return nColumn >= 0 && nColumn < 4 ? heads[nColumn] : 0;
}

CString CTickTSOddWnd::AddThousands(const CString& strNumber) {
  const int dot = strNumber.Find('.');
  const CString whole = dot >= 0 ? strNumber.Left(dot) : strNumber, rest = dot >= 0 ? strNumber.Mid(dot) : CString();
  const int sign = !whole.IsEmpty() && (whole[0] == '-' || whole[0] == '+') ? 1 : 0;
  CString out;
  const int digits = whole.GetLength() - sign;
  for (int i = 0; i < digits; i++) {
    if (i && (digits - i) % 3 == 0) out += ',';
    out += whole[sign + i];
  }
  return whole.Left(sign) + out + rest;
}

CString CTickTSOddWnd::FormatVolume(int nVolume) {
  CString s;
  s.Format("%d", nVolume);
  return AddThousands(s);
}

BOOL CTickTSOddWnd::HasOddLotSession(CStockKey* pKey) { return pKey && pKey->GetOddTradeTime(0) != 0; }

int CTickTSOddWnd::DrawTitleLine(CDC* pDC, const CRect& rc, CStockKey* pKey) {
  const int h = GetLineHeight(pDC);
  CString name, id, text;
  pKey->GetName(name);
  pKey->GetID(id, 1);
  text.Format("%s(%s) %s", LPCSTR(name), LPCSTR(id), LPCSTR(LoadTickText(64817)));
  CDCFontGuard guard(pDC, GetRoleFont(0, FALSE));
  // Title text 92 shows on the title band (399), as the order queue's titles.
  const CRect band(rc.left, rc.top, rc.right, rc.top + h);
  pDC->FillSolidRect(band, SchemeColor(399));
  pDC->SetTextColor(SchemeColor(92));
  CRect title(band.left + 2, band.top, band.right, band.bottom);
  pDC->DrawText(text, title, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  return h + h / 3;
}

BOOL CTickTSOddWnd::DrawListNotice(CDC* pDC, const CRect& rc, CStockKey* pKey) {
  if (HasOddLotSession(pKey)) return FALSE;
  CString text;
  text.Format(LoadTickText(62907), LPCSTR(LoadTickText(39050 + kKind)));
  CDCFontGuard guard(pDC, GetRoleFont(0, FALSE));
  pDC->SetTextColor(SchemeColor(21));
  CRect box(rc);
  pDC->DrawText(text, box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  return TRUE;
}
