#include "BenchMarkWnd.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "CheckItemList.h"
#include "DCFontGuard.h"
#include "DrawHelpers.h"
#include "IStockMgr.h"
#include "ModeData.h"
#include "NumFormat.h"
#include "PaneWnd.h"
#include "QuoteColor.h"
#include "TickModeData.h"
#include "zephStock.h"

IMPLEMENT_DYNCREATE(CBenchMarkWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CBenchMarkWnd, CTickChildWnd)
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

CBenchMarkWnd::~CBenchMarkWnd() = default;

void CBenchMarkWnd::Rescale() {
  CTickModeData* pData = GetModeData();
  if (!pData) return;
  m_nYScale = pData->GetYScale();
  m_nPercent = pData->GetPercent();
  InvalidateIfAlive();
}

CStockKey* CBenchMarkWnd::ChooseBenchmark() {
  CTickModeData* pData = GetModeData();
  const auto& fn = GetModeDataHooks().fnStockMgr;
  IStockMgr* pMgr = fn ? fn() : nullptr;
  CCheckItemList* pList = pData ? pData->GetBenchmark(pData->GetBenchmarkSel()) : nullptr;
  const BOOL bListed = pList && pList->GetCount() > 0;
  const CString strID = bListed ? pList->GetItemText(0) : CString("TSE.TW");
  CStockKey* pKey = nullptr;
  if (!pMgr || !pMgr->CreateStockKey(strID, &pKey, 1) || !pKey) {
    // A listed benchmark that cannot be had leaves none; the exchange's index keeps the old one.
    if (bListed) DropKey();
    return nullptr;
  }
  m_pBenchKey.reset(pKey);
  return pKey;
}

void CBenchMarkWnd::OnSymbolChange() {
  if (CStockKey* pKey = ChooseBenchmark()) {
    pKey->UpdateQuote();
    pKey->UpdateTick(1, 0, 0);
  }
  InvalidateIfAlive();
}

void CBenchMarkWnd::OnShowChild(BOOL bShown) {
  if (!bShown) {
    DropKey();
    return;
  }
  if (CStockKey* pKey = ChooseBenchmark()) {
    pKey->UpdateQuote();
    pKey->UpdateTick(1, 0, 0);
    InvalidateIfAlive();
  }
}

void CBenchMarkWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL) {
  if (!m_pBenchKey || !pRecord || nKind < 3 || nKind > 6) return;
  // The record's symbol id leads it, within its first 20 bytes.
  const char* s = static_cast<const char*>(pRecord);
  CString strID;
  if (!m_pBenchKey->GetID(strID) || strID.CompareNoCase(CString(s, static_cast<int>(strnlen(s, 20)))) != 0) return;
  if (nKind == 3)
    m_pBenchKey->UpdateQuote();
  else
    m_pBenchKey->UpdateTick(1, 0, 0);
  InvalidateIfAlive();
}

CString CBenchMarkWnd::GetFieldTitle(int nField, int nSymbolType) {
  switch (nField) {
    case 48:
      return LoadTickText(nSymbolType == 2 || nSymbolType == 3 || nSymbolType == 4 || nSymbolType == 8 ||
                                  nSymbolType == 11
                              ? 39004
                              : 39001);
    case 78:
      return LoadTickText(40001);
    case 51:
      return LoadTickText(39005);
    case 47:
      return LoadTickText(39003);
    case 79:
      return LoadTickText(40002);
    case 52:
      return LoadTickText(39006);
    default:
      return CString();
  }
}

int CBenchMarkWnd::FormatFieldValue(int nField, CString& strText) const {
  strText = "--";
  CStockKey* pKey = m_pBenchKey.get();
  if (!pKey) return kStockNoValue;
  const int nRead = nField == 48 && pKey->GetSymbolType() == 17 ? 49 : nField;
  CString text;
  const int nValue = pKey->GetFieldString(nRead, text, nField == 78 ? 1 : 0);
  const BOOL bNone = nValue == kStockNoValue || text.IsEmpty() || (nField == 48 && nValue == 0);
  if (!bNone || nField == 47) strText = text.IsEmpty() ? CString("--") : text;
  // The market's orders and lots in the quote formatter's units; the per-order averages as they come.
  const BOOL bCounts = nField == 40 || nField == 41 || nField == 42 || nField == 43 || nField == 97 || nField == 98;
  if (bCounts && !bNone) {
    CString id, formatted;
    pKey->GetID(id);
    FormatQuoteValue(id, pKey->GetSymbolType(), pKey->GetSubType(), &formatted, nValue, nField, pKey->GetField(13),
                     pKey->GetField(128), nullptr, FALSE);
    if (!formatted.IsEmpty()) strText = formatted;
  }
  return nValue;
}

CString CBenchMarkWnd::FormatDifference(int a, int b, double dScale, int* pColour) {
  const double d = (static_cast<double>(a) - static_cast<double>(b)) * dScale;
  if (pColour) *pColour = d > 0 ? 28 : d < 0 ? 29 : 27;
  CString text;
  text.Format("%+.2f", d);
  return text;
}

BOOL CBenchMarkWnd::ShowsMarketTable() const {
  CStockKey* pKey = m_pBenchKey.get();
  if (!pKey) return FALSE;
  if (!m_bCopying) return pKey->GetSymbolType() == 2;
  return pKey->GetSubExchange() == 'T';
}

void CBenchMarkWnd::DrawMarketTable(CDC* pDC, CRect& rc) {
  CFont* pLabel = GetRoleFont(0, FALSE);
  CFont* pValue = GetRoleFont(1, FALSE);
  const int rowHeight = GetLineHeight(pDC);
  const int colWidth = rc.Width() / 3;
  m_rcMarket.SetRect(rc.left, rc.top, rc.right, rc.top);
  auto cellOf = [&](int col) {
    return CRect(rc.left + col * colWidth, rc.top, col == 2 ? rc.right : rc.left + (col + 1) * colWidth, rc.top + rowHeight);
  };
  auto drawText = [&](CFont* pFont, int colour, const CString& text, CRect cell, UINT align) {
    CDCFontGuard guard(pDC, pFont);
    pDC->SetTextColor(SchemeColor(colour));
    cell.right -= 2;
    pDC->DrawText(text, cell, align | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  };
  if (rc.Height() < rowHeight) return;
  static const UINT kHeaders[3] = {42031, 42032, 42030};
  for (int col = 0; col < 3; col++) drawText(pLabel, 21, LoadTickText(kHeaders[col]), cellOf(col), DT_RIGHT);
  rc.top += rowHeight;
  static const UINT kTitles[4] = {39011, 39012, 39001, 40443};
  static const int kRowColours[3] = {28, 29, 27};
  int raw[9] = {};
  for (int row = 0; row < 4 && rc.Height() >= rowHeight; row++) {
    for (int col = 0; col < 3; col++) {
      const CRect cell = cellOf(col);
      if (col == 0) drawText(pLabel, 21, LoadTickText(kTitles[row]), cell, DT_LEFT);
      int colour = row < 3 ? kRowColours[row] : 27;
      CString text;
      if (row < 3) {
        raw[row * 3 + col] = FormatFieldValue(kMarketFields[row * 3 + col], text);
      } else {
        // Orders and lots in ten thousands, the averages (x 100) as lots.
        text = FormatDifference(raw[col], raw[3 + col], col == 2 ? 0.01 : 0.0001, &colour);
      }
      drawText(pValue, colour, text, cell, DT_RIGHT);
    }
    rc.top += rowHeight;
  }
  m_rcMarket.bottom = rc.top;
}

void CBenchMarkWnd::DrawQuoteTable(CDC* pDC, CRect& rc) {
  CStockKey* pKey = m_pBenchKey.get();
  CFont* pLabel = GetRoleFont(0, FALSE);
  CFont* pValue = GetRoleFont(1, FALSE);
  const int rowHeight = GetLineHeight(pDC);
  const int colWidth = rc.Width() / 3;
  for (int row = 0; row < 2 && rc.Height() >= rowHeight; row++) {
    for (int col = 0; col < 3; col++) {
      const int nField = kQuoteFields[row * 3 + col];
      CRect cell(rc.left + col * colWidth, rc.top, col == 2 ? rc.right : rc.left + (col + 1) * colWidth,
                 rc.top + rowHeight);
      {
        CDCFontGuard guard(pDC, pLabel);
        pDC->SetTextColor(SchemeColor(21));
        pDC->DrawText(GetFieldTitle(nField, pKey->GetSymbolType()), cell,
                      DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
      }
      CString text;
      const int nValue = FormatFieldValue(nField, text);
      int color = 21;
      if (nField == 48) {
        const int ref = pKey->GetField(6);
        if (ref != 0 && ref != kStockNoValue && nValue != kStockNoValue && nValue != 0)
          color = nValue > ref ? 28 : nValue < ref ? 29 : 27;
      } else if (nField == 78 || nField == 79) {
        color = nValue == kStockNoValue || nValue == 0 ? 27 : nValue > 0 ? 28 : 29;
      }
      CDCFontGuard guard(pDC, pValue);
      pDC->SetTextColor(SchemeColor(color));
      CRect value(cell);
      value.right -= 2;
      pDC->DrawText(text, value, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    rc.top += rowHeight;
  }
}

void CBenchMarkWnd::DrawChart(CDC* pDC, const CRect& rc) {
  CStockKey* pKey = m_pBenchKey.get();
  const int n = pKey->GetTickCurrentIndex(1);
  CRect plot(rc);
  plot.DeflateRect(2, 2);
  if (plot.Width() < 4 || plot.Height() < 4) return;
  pDC->Draw3dRect(plot, SchemeColor(21), SchemeColor(21));
  const int ref = pKey->GetField(6);
  // The day's price range with the reference in it; the line runs over the trades in their order.
  int hi = ref > 0 && ref != kStockNoValue ? ref : INT_MIN, lo = ref > 0 && ref != kStockNoValue ? ref : INT_MAX;
  for (int i = 0; i < n; i++) {
    const int p = pKey->GetTickField(1, i, 48);
    if (p == kStockNoValue || p <= 0) continue;
    hi = std::max(hi, p);
    lo = std::min(lo, p);
  }
  if (hi == INT_MIN || n <= 0) return;
  if (hi == lo) hi = lo + 1;
  plot.DeflateRect(1, 1);
  auto y = [&](int p) { return plot.bottom - 1 - static_cast<int>(static_cast<long long>(p - lo) * (plot.Height() - 1) / (hi - lo)); };
  if (ref > 0 && ref != kStockNoValue) pDC->FillSolidRect(plot.left, y(ref), plot.Width(), 1, SchemeColor(27));
  CPen pen(PS_SOLID, 1, SchemeColor(28));
  CPen* pOld = pDC->SelectObject(&pen);
  BOOL bStarted = FALSE;
  for (int i = 0; i < n; i++) {
    const int p = pKey->GetTickField(1, i, 48);
    if (p == kStockNoValue || p <= 0) continue;
    const int x = plot.left + (n > 1 ? static_cast<int>(static_cast<long long>(i) * (plot.Width() - 1) / (n - 1)) : 0);
    if (bStarted)
      pDC->LineTo(x, y(p));
    else
      pDC->MoveTo(x, y(p)), bStarted = TRUE;
  }
  pDC->SelectObject(pOld);
}

void CBenchMarkWnd::DrawContent(CDC* pDC, const CRect& rcClient) {
  pDC->FillSolidRect(rcClient, SchemeColor(20));
  CStockKey* pKey = m_pBenchKey.get();
  CTickModeData* pData = GetModeData();
  m_rcTitle.SetRectEmpty();
  if (!pKey || !GetColorScheme()) return;
  pDC->SetBkMode(TRANSPARENT);
  CString strID, strName;
  pKey->GetID(strID);
  FormatNameWithSymbol(strName, strID, strID, pData ? pData->GetShowSymbolID() : FALSE);
  CRect rc(rcClient);
  {
    CDCFontGuard guard(pDC, GetRoleFont(0, FALSE));
    const CSize size = pDC->GetTextExtent(strName);
    if (rc.Height() >= size.cy) {
      m_rcTitle.SetRect(rc.left, rc.top, rc.left + std::min<int>(size.cx, rc.Width()), rc.top + size.cy + 2);
      const COLORREF clr = GetSymbolNameColor(strID, GetColorScheme());
      pDC->SetTextColor(clr);
      pDC->DrawText(strName, m_rcTitle, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
      // The name is a link: underlined.
      pDC->FillSolidRect(m_rcTitle.left, m_rcTitle.bottom - 1, m_rcTitle.Width(), 1, clr);
      rc.top = m_rcTitle.bottom + 2;
    }
  }
  DrawQuoteTable(pDC, rc);
  m_rcMarket.SetRectEmpty();
  if (ShowsMarketTable()) DrawMarketTable(pDC, rc);
  if (rc.Height() > 0) DrawChart(pDC, rc);
}

void CBenchMarkWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CString strID;
  if (m_pBenchKey && m_rcTitle.PtInRect(point) && GetModeData() && m_pBenchKey->GetID(strID) && !strID.IsEmpty()) {
    if (auto* pPane = dynamic_cast<CPaneWnd*>(GetOwnerPane())) pPane->SendSymbolLink(strID, nullptr, "");
  }
  CTickChildWnd::OnLButtonDown(nFlags, point);
}

void CBenchMarkWnd::OnMouseLeave() {
  if (m_hWnd && !m_rcTitle.IsRectEmpty()) {
    InvalidateRect(m_rcTitle, FALSE);
    UpdateWindow();
  }
  Default();
}
