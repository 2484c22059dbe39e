#include "OddTickChart.h"

#include <zephStock.h>

#include <algorithm>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "DCPenGuard.h"
#include "TickModeData.h"
#include "ToggleInspectorCommand.h"
#include <ExchAuthUtil.h>
#include "PaneWnd.h"
#include "TickPaneWnd.h"

using namespace tickchart;

namespace {

constexpr UINT kMenuID = 26514;
constexpr UINT kCmdLotLine = 26515, kCmdPriceDif = 26516, kCmdHighLow = 26517, kCmdCoordData = 26518,
               kCmdCoordLimits = 26519;
constexpr UINT kIdsOddTitle = 63758, kIdsDelayed = 63759;

int Remap(int nList) { return nList == 1 ? 58 : nList == 50 ? 60 : nList; }

}  // namespace

IMPLEMENT_DYNCREATE(COddTickChart, CTickChartWnd)

BEGIN_MESSAGE_MAP(COddTickChart, CTickChartWnd)
  ON_WM_CREATE()
  ON_WM_LBUTTONDBLCLK()
  ON_BN_CLICKED(COddTickChart::kMenuButtonID, OnOddMenuButton)
  ON_COMMAND_RANGE(kCmdLotLine, kCmdCoordLimits, OnMenuCommand)
END_MESSAGE_MAP()

void COddTickChart::GetChartClientRect(CRect* pRect) {
  GetClientRect(pRect);
  CClientDC dc(this);
  pRect->top = std::min<int>(pRect->bottom, pRect->top + TitleHeight(&dc));
}

// ---- data hooks: the odd-lot lists and prices

int COddTickChart::GetTickCurrentIndex(CStockKey* pKey, int nList) {
  return CTickChartWnd::GetTickCurrentIndex(pKey, Remap(nList));
}

int COddTickChart::GetTickField(CStockKey* pKey, int nList, int nIndex, int nField) {
  return CTickChartWnd::GetTickField(pKey, Remap(nList), nIndex, nField);
}

int COddTickChart::GetField(CStockKey* pKey, int nField) {
  const int odd = nField == 6 ? 850 : nField == 10 ? 853 : nField == 11 ? 854 : 0;
  if (odd) {
    const int v = CTickChartWnd::GetField(pKey, odd);
    if (v != kNoValue) return v;  // a market without odd-lot prices: the regular ones
  }
  return CTickChartWnd::GetField(pKey, nField);
}

CTickModeData* COddTickChart::GetModeData() {
  CTickModeData* pPane = CTickChartWnd::GetModeData();
  if (!pPane) return nullptr;
  if (!m_pView) m_pView = std::make_unique<CTickModeData>();
  m_pView->CopyFrom(*pPane);
  m_pView->SetYScale(pPane->GetChartCoordTypeForOdd() == 1 ? 2 : 3);
  m_pView->SetChart(2);  // no tick or seconds mode
  m_pView->SetShowAvgLine(0);
  m_pView->SetShowBenchmark(0);
  m_pView->SetShowCDP(0);
  m_pView->SetShowMaxMinPrice(pPane->GetShowHighLowPriceForOdd());
  m_pView->SetVolume(2);
  return m_pView.get();
}

std::vector<int> COddTickChart::JoinOddLotPeriods(const std::vector<int>& regular, const std::vector<int>& odd) {
  std::vector<int> out;
  for (int t : regular) {
    if (t <= 0 || t == kNoValue) break;
    out.push_back(t);
  }
  if (out.empty()) return out;  // no regular session: no odd-lot one either
  auto endOf = [](int t) { return (t % 10000) / 100 * 60 + t % 100; };
  auto startOf = [](int t) { return (t / 1000000) * 60 + (t / 10000) % 100; };
  for (int p : odd) {
    if (p <= 0 || p == kNoValue) continue;
    if (std::find(out.begin(), out.end(), p) != out.end()) continue;
    const bool after = std::all_of(out.begin(), out.end(), [&](int s) { return endOf(s) < startOf(p); });
    if (after && out.size() < 4) out.push_back(p);
  }
  return out;
}

void COddTickChart::GetTradePeriods(CStockKey* pKey, std::vector<int>* pPacked) {
  std::vector<int> regular, odd;
  for (int i = 0; i < 4; i++) {
    regular.push_back(pKey->GetTradeTime(i));
    odd.push_back(pKey->GetOddTradeTime(i));
  }
  *pPacked = JoinOddLotPeriods(regular, odd);
}

// ---- the window

int COddTickChart::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChartWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_btnOddMenu.Create("", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this, kMenuButtonID)) return -1;
  const int style = GetColorScheme() ? GetColorScheme()->GetStyle() : 0;
  if (!m_btnOddMenu.SetBitmap(84, 13, 13, style, RGB(127, 127, 127))) m_btnOddMenu.SetWindowText("v");
  m_btnOddMenu.SetXButtonStyle(2, TRUE);
  return 0;
}

void COddTickChart::Subscribe(BOOL bOn) {
  CStockKey* pKey = GetStockKey();
  CTickModeData* pData = CTickChartWnd::GetModeData();
  if (!pKey) return;
  if (!bOn) {
    pKey->RemoveTickID(58);
    pKey->RemoveTickID(60);
    pKey->RemoveTickID(62);
    return;
  }
  pKey->UpdateTick(58, 0, 0);
  pKey->UpdateTick(60, 0, 0);
  if (pData && pData->GetShowTickChartForOdd()) pKey->UpdateTick(50, 0, 0);
  if (pData && pData->GetShowOddPriceDifForOdd())
    pKey->UpdateTick(62, 0, 0);
  else
    pKey->RemoveTickID(62);
}

void COddTickChart::OnShowChild(BOOL bShown) {
  Subscribe(bShown);
  CTickChartWnd::OnShowChild(bShown);
}

void COddTickChart::OnSymbolChange() {
  Subscribe(TRUE);
  CTickChartWnd::OnSymbolChange();
}

CRect COddTickChart::LotStrip(CStockKey* pKey) {
  CRect strip;
  CRect rc;
  GetClientRect(&rc);
  CClientDC dc(this);
  rc.top += TitleHeight(&dc);
  Areas a;
  const int n = pKey->GetTickCurrentIndex(50);
  if (n <= 0 || !GetLayoutRects(&dc, rc, &a)) return strip;
  const int first = pKey->GetTickField(50, 0, 47);
  auto x = [&](int i) {
    return tickchart::TimeToX(GetSessions(), a.price.left, a.price.right, pKey->GetTickField(50, i, 47) / 60 * 60,
                              FALSE, first);
  };
  const int lw = 3 * std::max(1, GetModeData() ? GetModeData()->GetLineWidth() : 1) + 2;
  strip = CRect(std::max<int>(a.price.left, x(std::max(0, n - 2)) - lw), a.price.top,
                std::min<int>(a.price.right, x(n - 1) + lw), a.price.bottom);
  return strip;
}

void COddTickChart::OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) {
  CStockKey* pKey = GetStockKey();
  if (!m_hWnd || !pKey) return;
  if (nKind < 3 || nKind > 6 || !bMatched) {
    CTickChartWnd::OnVeltDataNotify(nKind, pRecord, bMatched);
    return;
  }
  const int before = pKey->GetTickCurrentIndex(58);
  pKey->UpdateTick(58);
  const BOOL bOdd = pKey->GetTickCurrentIndex(58) != before || pKey->IsTickUpdated(58);
  CTickModeData* pData = CTickChartWnd::GetModeData();
  const BOOL bLot = pData && pData->GetShowTickChartForOdd();
  const int lotBefore = pKey->GetTickCurrentIndex(50);
  if (pData && pData->GetShowOddPriceDifForOdd()) pKey->UpdateTick(62);
  // The base takes the minutes (60 through the hooks) and repaints their strip.
  CTickChartWnd::OnVeltDataNotify(bOdd ? 4 : nKind, pRecord, bMatched);
  pKey->UpdateTick(60);
  if (bOdd) {
    // The title line shows the last odd-lot trade.
    CRect title;
    GetClientRect(&title);
    CClientDC dc(this);
    title.bottom = title.top + TitleHeight(&dc);
    InvalidateRect(&title, FALSE);
  }
  if (bLot) {
    pKey->UpdateTick(50);
    if (pKey->GetTickCurrentIndex(50) != lotBefore || pKey->IsTickUpdated(50)) {
      // The regular-lot line moved too: its strip with the odd-lot one.
      m_rcLastLotStrip = LotStrip(pKey);
      if (!m_rcLastLotStrip.IsRectEmpty()) InvalidateRect(&m_rcLastLotStrip, FALSE);
    }
  }
}

// ---- the display menu

BOOL COddTickChart::IsMenuChecked(UINT nID) {
  CTickModeData* p = CTickChartWnd::GetModeData();
  if (!p) return FALSE;
  switch (nID) {
    case kCmdLotLine: return p->GetShowTickChartForOdd() != 0;
    case kCmdPriceDif: return p->GetShowOddPriceDifForOdd() != 0;
    case kCmdHighLow: return p->GetShowHighLowPriceForOdd() != 0;
    case kCmdCoordData: return p->GetChartCoordTypeForOdd() == 0;
    case kCmdCoordLimits: return p->GetChartCoordTypeForOdd() == 1;
    default: return FALSE;
  }
}

void COddTickChart::OnOddMenuCommand(UINT nID) {
  CTickModeData* p = CTickChartWnd::GetModeData();
  CStockKey* pKey = GetStockKey();
  if (!p) return;
  switch (nID) {
    case kCmdLotLine:
      p->SetShowTickChartForOdd(!p->GetShowTickChartForOdd());
      if (pKey && p->GetShowTickChartForOdd()) pKey->UpdateTick(50, 0, 0);
      break;
    case kCmdPriceDif:
      p->SetShowOddPriceDifForOdd(!p->GetShowOddPriceDifForOdd());
      if (pKey) {
        if (p->GetShowOddPriceDifForOdd())
          pKey->UpdateTick(62, 0, 0);
        else
          pKey->RemoveTickID(62);
      }
      break;
    case kCmdHighLow:
      p->SetShowHighLowPriceForOdd(!p->GetShowHighLowPriceForOdd());
      break;
    case kCmdCoordData:
    case kCmdCoordLimits: {
      // A radio pair: the checked one changes nothing.
      const int type = nID == kCmdCoordData ? 0 : 1;
      if (p->GetChartCoordTypeForOdd() == type) return;
      p->SetChartCoordTypeForOdd(type);
      break;
    }
    default:
      return;
  }
  for (UINT id = kCmdLotLine; id <= kCmdCoordLimits; id++) m_mapOddMenuChecks[static_cast<int>(id)] = IsMenuChecked(id);
  if (auto* pPane = dynamic_cast<CTickPaneWnd*>(GetOwnerPane())) pPane->SetDocModified(2, 0, 0);
  OnSettingsChange();
}

void COddTickChart::OnMenuCommand(UINT nID) { OnOddMenuCommand(nID); }

void COddTickChart::OnLButtonDblClk(UINT nFlags, CPoint point) {
  CStockKey* pKey = GetStockKey();
  auto* pPane = dynamic_cast<CPaneWnd*>(GetOwnerPane());
  if (!IsSubchartShown() || !pKey || !pPane || !GetModeData()) {
    CTickChartWnd::OnLButtonDblClk(nFlags, point);
    return;
  }
  // A closed market's chart has no inspector to switch.
  const int exch = pKey->GetExchID(), state = pKey->GetField(714);
  CRect rc;
  GetChartClientRect(&rc);
  if (!CExchAuthUtil::IsEOD(exch, state) && !CExchAuthUtil::IsTWClose(exch, state) && rc.PtInRect(point))
    CToggleInspectorCommand(pPane).Execute();
}

void COddTickChart::OnOddMenuButton() {
  CMenu menu;
  if (!menu.LoadMenu(kMenuID)) return;
  CMenu* pPopup = menu.GetSubMenu(0);
  if (!pPopup) return;
  for (UINT id = kCmdLotLine; id <= kCmdCoordLimits; id++)
    pPopup->CheckMenuItem(id, MF_BYCOMMAND | (IsMenuChecked(id) ? MF_CHECKED : MF_UNCHECKED));
  CRect rc;
  m_btnOddMenu.GetWindowRect(&rc);
  pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN, rc.left, rc.bottom, this);
}

// ---- painting

int COddTickChart::TitleHeight(CDC* pDC) { return std::max(15, GetLineHeight(pDC)); }

CString COddTickChart::BuildTitle(CDC* pDC, int nWidth) {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return CString();
  CString name, id;
  pKey->GetName(name);
  pKey->GetReadID(id);
  CTickModeData* pData = CTickChartWnd::GetModeData();
  CString head = (pData && pData->GetShowSymbolID() ? id + " " : CString()) + name + " " + LoadTickText(kIdsOddTitle);
  // A delayed quote is marked "d" beside the name.
  const int status = pKey->GetField(kFieldStatusCode);
  if (status == 3) head += LoadTickText(kIdsDelayed);
  m_nLastField5 = status;
  m_nLastField12 = pKey->GetField(kFieldStatusCode2);
  // Items by how much they are wanted: last odd-lot price, its volume, the reference.
  const int n = pKey->GetTickCurrentIndex(58);
  CString items[3];
  if (n > 0) {
    CString s;
    pKey->GetPriceString(pKey->GetTickField(58, n - 1, 48), s);
    items[0] = s;
    items[1].Format("%d", pKey->GetTickField(58, n - 1, 52));
  }
  const int ref = GetField(pKey, 6);
  if (ref != kNoValue) pKey->GetPriceString(ref, items[2]);
  CDCFontGuard guard(pDC, GetRoleFont(1, FALSE));
  for (int keep = 3; keep >= 0; keep--) {
    CString s = head;
    for (int i = 0; i < keep; i++)
      if (!items[i].IsEmpty()) s += "  " + items[i];
    if (keep == 0 || pDC->GetTextExtent(s).cx <= nWidth) return s;
  }
  return head;
}

void COddTickChart::DrawLotLine(CDC* pDC, CStockKey* pKey, const CRect& price) {
  const int n = pKey->GetTickCurrentIndex(50);
  const int base = GetBasePrice(pKey), high = GetHighPrice(), low = GetLowPrice();
  if (n <= 0 || base == kNoValue || high <= low) return;
  CRect upper = price, lower;
  BOOL bLinear = TRUE;
  if (base > low && base < high && SplitPriceArea(pKey->GetSymbolType(), base, high, low, price, &upper, &lower))
    bLinear = FALSE;
  CPen pen(PS_SOLID, 1, SchemeColor(612));
  CDCPenGuard guard(pDC, &pen);
  const int first = pKey->GetTickField(50, 0, 47);
  BOOL bStarted = FALSE;
  for (int i = 0; i < n; i++) {
    const int t = pKey->GetTickField(50, i, 47), c = pKey->GetTickField(50, i, 514);
    if (t == kNoValue || c == kNoValue || c <= 0) continue;
    const int x = tickchart::TimeToX(GetSessions(), price.left, price.right, t / 60 * 60, FALSE, first);
    const int y = PriceToY(std::clamp(c, low, high), upper, lower, base, high, low, bLinear);
    if (!bStarted)
      pDC->MoveTo(x, y);
    else
      pDC->LineTo(x, y);
    bStarted = TRUE;
  }
}

void COddTickChart::DrawContent(CDC* pDC, const CRect& rc) {
  pDC->FillSolidRect(rc, SchemeColor(20));
  CStockKey* pKey = GetStockKey();
  if (!pKey || !GetRoleFont(0, FALSE)) return;
  const int th = TitleHeight(pDC);
  const BOOL bButton = rc.Width() > 120;
  if (m_btnOddMenu.m_hWnd) {
    if (bButton) {
      m_btnOddMenu.MoveWindow(rc.left + 1, rc.top + (th - 13) / 2, 13, 13);
      m_btnOddMenu.ShowWindow(SW_SHOW);
    } else {
      m_btnOddMenu.ShowWindow(SW_HIDE);
    }
  }
  CRect title(rc.left + (bButton ? 17 : 2), rc.top, rc.right, rc.top + th);
  {
    CDCFontGuard guard(pDC, GetRoleFont(1, FALSE));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(SchemeColor(21));
    pDC->DrawText(BuildTitle(pDC, title.Width()), &title, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
  const CRect chart(rc.left, rc.top + th, rc.right, rc.bottom);
  CTickChartWnd::DrawContent(pDC, chart);
  CTickModeData* pData = CTickChartWnd::GetModeData();
  Areas a;
  if (pData && pData->GetShowTickChartForOdd() && GetLayoutRects(pDC, chart, &a)) DrawLotLine(pDC, pKey, a.price);
}
