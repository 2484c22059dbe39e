/*
 * Draws a symbol's odd-lot trades with the base tick chart by changing what its hooks return: list
 * numbers, limit and reference prices, trading periods and display settings. The base sees an
 * adjusted copy of the pane's settings through GetModeData(), while menu commands write to the
 * pane's own object, reached as CTickChartWnd::GetModeData(). Showing the chart or changing the
 * symbol subscribes to the odd-lot lists; notifications then update them, pass through the base
 * and repaint the title and the regular-lot line where needed. Painting runs title, base chart,
 * status caption and last the optional overlays. Code here that wants the regular-lot minutes,
 * list 50, must ask the stock key directly, because the hooks turn 50 into 60.
 */
#include "OddTickChart.h"

#include <zephStock.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "ColorScheme.h"
#include "DrawFunc.h"
#include "QuoteCellText.h"
#include "QuoteStatusBadge.h"
#include "DCFontGuard.h"
#include "DCPenGuard.h"
#include "TickModeData.h"
#include "ToggleInspectorCommand.h"
#include "ToolMgr.h"
#include <ExchAuthUtil.h>
#include "PaneWnd.h"
#include "TickPaneWnd.h"
#include "PageLayout.h"
#include "PageView.h"

using namespace tickchart;

namespace {

constexpr UINT kMenuID = 26514;
// These five ids must stay consecutive and in this order: the message map takes them as one range
// and two loops run from the first to the last.
constexpr UINT kCmdLotLine = 26515, kCmdPriceDif = 26516, kCmdHighLow = 26517, kCmdCoordData = 26518,
               kCmdCoordLimits = 26519;
constexpr UINT kIdsOddTitle = 39094, kIdsShares = 41067, kIdsDayOver = 64614, kIdsDelay = 64616;

// Maps the base's trade list 1 to 58 and its minute list 50 to 60; other numbers pass unchanged,
// so 62 stays 62.
int Remap(int nList) { return nList == 1 ? 58 : nList == 50 ? 60 : nList; }

}  // namespace

IMPLEMENT_DYNCREATE(COddTickChart, CTickChartWnd)

BEGIN_MESSAGE_MAP(COddTickChart, CTickChartWnd)
  ON_WM_CREATE()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_BN_CLICKED(COddTickChart::kMenuButtonID, OnOddMenuButton)
  ON_COMMAND_RANGE(kCmdLotLine, kCmdCoordLimits, OnMenuCommand)
END_MESSAGE_MAP()

void COddTickChart::GetChartClientRect(CRect* pRect) {
  // Leaves the title row out of the chart area, as DrawContent does when it hands the base its
  // rectangle. The min keeps the top from passing the bottom in a very low window.
  GetClientRect(pRect);
  CClientDC dc(this);
  pRect->top = std::min<int>(pRect->bottom, pRect->top + TitleHeight(&dc));
}

// ---- data hooks: the odd-lot lists and prices

int COddTickChart::GetTickCurrentIndex(CStockKey* pKey, int nList) {
  // The base goes on asking for its usual list numbers and gets odd-lot data without knowing it.
  return CTickChartWnd::GetTickCurrentIndex(pKey, Remap(nList));
}

int COddTickChart::GetTickField(CStockKey* pKey, int nList, int nIndex, int nField) {
  return CTickChartWnd::GetTickField(pKey, Remap(nList), nIndex, nField);
}

int COddTickChart::GetTickFieldString(CStockKey* pKey, int nList, int nIndex, int nField, CString& strOut, int nForm) {
  // The status text and the cursor labels read the texts of the same lists.
  return CTickChartWnd::GetTickFieldString(pKey, Remap(nList), nIndex, nField, strOut, nForm);
}

// Takes the wider of two limit pairs: 10 and 11 against 853 and 854. With 110 and 90 against 112
// and 88 the result is 112 and 88. A missing value gives way to the other one, an n854 of 0 also
// counts as missing, and when both are missing the result is kNoValue.
void COddTickChart::OddLimitRange(int n10, int n853, int n11, int n854, int* pHigh, int* pLow) {
  *pHigh = n853 != kNoValue && (n10 == kNoValue || n10 < n853) ? n853 : n10;
  *pLow = n854 != kNoValue && n854 != 0 && (n11 == kNoValue || n854 < n11) ? n854 : n11;
}

// Replaces three fields for the base and for this class's own calls: 10 and 11 become the joined
// limits and 6 the odd-lot reference price. Code that needs the raw values asks the stock key.
int COddTickChart::GetField(CStockKey* pKey, int nField) {
  if (nField == 10 || nField == 11) {
    // The scale and its caps span both markets' limits.
    int high = kNoValue, low = kNoValue;
    OddLimitRange(CTickChartWnd::GetField(pKey, 10), CTickChartWnd::GetField(pKey, 853),
                  CTickChartWnd::GetField(pKey, 11), CTickChartWnd::GetField(pKey, 854), &high, &low);
    return nField == 10 ? high : low;
  }
  if (nField == 6) {
    const int v = CTickChartWnd::GetField(pKey, 850);
    if (v != kNoValue) return v;  // a market without an odd-lot reference: the regular one
  }
  return CTickChartWnd::GetField(pKey, nField);
}

// Returns a view: the pane's settings copied and then overridden for this chart. Whatever is
// written to the view is lost at the next copy, so lasting changes go to
// CTickChartWnd::GetModeData(). Null when the pane has no settings.
CTickModeData* COddTickChart::GetModeData() {
  CTickModeData* pPane = CTickChartWnd::GetModeData();
  if (!pPane) return nullptr;
  // While a hold is active the first call makes the copy and later calls return it as it is. This
  // saves repeated copying and keeps the settings the same during one paint or notification.
  if (m_pView && m_nViewHold > 0 && m_bViewValid) return m_pView.get();
  if (!m_pView) m_pView = std::make_unique<CTickModeData>();
  // Outside a hold the copy is marked invalid, so it is made again at the next call.
  m_bViewValid = m_nViewHold > 0;
  m_pView->CopyFrom(*pPane);
  // Type 1, set by kCmdCoordLimits, gives scale 2; any other type gives scale 3.
  m_pView->SetYScale(pPane->GetChartCoordTypeForOdd() == 1 ? 2 : 3);
  m_pView->SetChart(2);  // no tick or seconds mode
  m_pView->SetShowAvgLine(0);
  m_pView->SetShowBenchmark(0);
  m_pView->SetShowCDP(0);
  m_pView->SetShowMaxMinPrice(pPane->GetShowHighLowPriceForOdd());
  m_pView->SetVolume(2);
  return m_pView.get();
}

// Periods are packed as start and end, hhmmhhmm: 9001330 is 09:00 to 13:30. Regular periods come
// first, then odd-lot ones that begin later, up to four in all. With 9001330 regular and 14001430
// odd, the start 840 lies after the end 810, counted in minutes, so both are kept.
std::vector<int> COddTickChart::JoinOddLotPeriods(const std::vector<int>& regular, const std::vector<int>& odd) {
  std::vector<int> out;
  for (int t : regular) {
    // The regular list ends at its first unset slot, whereas unset odd-lot slots below are just
    // skipped.
    if (t <= 0 || t == kNoValue) break;
    out.push_back(t);
  }
  if (out.empty()) return out;  // no regular session: no odd-lot one either
  auto endOf = [](int t) { return (t % 10000) / 100 * 60 + t % 100; };
  auto startOf = [](int t) { return (t / 1000000) * 60 + (t / 10000) % 100; };
  for (int p : odd) {
    if (p <= 0 || p == kNoValue) continue;
    if (std::find(out.begin(), out.end(), p) != out.end()) continue;
    // The odd-lot period must start strictly after the end of all periods taken so far; one that
    // overlaps them or starts in the very minute another ends is left out.
    const bool after = std::all_of(out.begin(), out.end(), [&](int s) { return endOf(s) < startOf(p); });
    if (after && out.size() < 4) out.push_back(p);
  }
  return out;
}

// Reads four slots of each kind. The key is used without a test, so the caller must pass a valid
// one.
void COddTickChart::GetTradePeriods(CStockKey* pKey, std::vector<int>* pPacked) {
  std::vector<int> regular, odd;
  for (int i = 0; i < 4; i++) {
    regular.push_back(pKey->GetTradeTime(i));
    odd.push_back(pKey->GetOddTradeTime(i));
  }
  *pPacked = JoinOddLotPeriods(regular, odd);
}

// Makes room in the scale for the regular-lot line. It reads list 50 from the key because the hook
// would return the odd-lot minutes. The range passed in can only grow, and missing or non-positive
// prices are ignored.
void COddTickChart::WidenDataRange(CStockKey* pKey, int* pHigh, int* pLow) {
  const int n = pKey->GetTickCurrentIndex(50);
  for (int i = 0; i < n; i++) {
    const int h = pKey->GetTickField(50, i, 512), l = pKey->GetTickField(50, i, 513);
    if (h != kNoValue && h > 0) *pHigh = std::max(*pHigh, h);
    if (l != kNoValue && l > 0) *pLow = std::min(*pLow, l);
  }
}

// ---- the window

int COddTickChart::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChartWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Created hidden and without a size; DrawContent places and shows it once the width is known.
  if (!m_btnOddMenu.Create("", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this, kMenuButtonID)) return -1;
  const int style = GetColorScheme() ? GetColorScheme()->GetStyle() : 0;
  // If the bitmap cannot be set, a plain "v" gives the button a face.
  if (!m_btnOddMenu.SetBitmap(84, 13, 13, style, RGB(127, 127, 127))) m_btnOddMenu.SetWindowText("v");
  m_btnOddMenu.SetXButtonStyle(2, TRUE);
  return 0;
}

// Lists 58 and 60 are needed whenever the chart is on; 50 and 62 follow the pane's menu settings.
// With the price difference switched off, 62 is dropped even while subscribing, so a former
// request does not linger.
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
  // Comes before the base's handling so that the lists are already requested when the base reads
  // them.
  Subscribe(bShown);
  CTickChartWnd::OnShowChild(bShown);
}

void COddTickChart::OnSymbolChange() {
  Subscribe(TRUE);
  CTickChartWnd::OnSymbolChange();
}

// The part of the price area that a new regular-lot minute can change: from the last but one
// minute to the last, plus a margin. With 100 minutes it runs from index 98 to 99; with a single
// one both ends use index 0. Without data or a layout the rectangle is empty, and the caller then
// invalidates nothing.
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
    // Cuts the time to its full minute exactly as DrawLotLine does, 34265 to 34260; otherwise the
    // strip could miss the line.
    return tickchart::TimeToX(GetSessions(), a.price.left, a.price.right, pKey->GetTickField(50, i, 47) / 60 * 60,
                              FALSE, first);
  };
  // The margin grows with the line width: 5 pixels for a width of 1, 8 for 2.
  const int lw = 3 * std::max(1, GetModeData() ? GetModeData()->GetLineWidth() : 1) + 2;
  strip = CRect(std::max<int>(a.price.left, x(std::max(0, n - 2)) - lw), a.price.top,
                std::min<int>(a.price.right, x(n - 1) + lw), a.price.bottom);
  return strip;
}

void COddTickChart::OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) {
  CStockKey* pKey = GetStockKey();
  if (!m_hWnd || !pKey) return;
  ViewHold hold(this);
  // Only matched notifications of kinds 3 to 6 get the odd-lot treatment; the rest go to the base
  // unchanged.
  if (nKind < 3 || nKind > 6 || !bMatched) {
    CTickChartWnd::OnVeltDataNotify(nKind, pRecord, bMatched);
    return;
  }
  // The count must be read before UpdateTick(58), since a difference shows that new trades came
  // in. IsTickUpdated catches an update that leaves the count as it was.
  const int before = pKey->GetTickCurrentIndex(58);
  pKey->UpdateTick(58);
  const BOOL bOdd = pKey->GetTickCurrentIndex(58) != before || pKey->IsTickUpdated(58);
  CTickModeData* pData = CTickChartWnd::GetModeData();
  const BOOL bLot = pData && pData->GetShowTickChartForOdd();
  // Also read early, before the base's handler has a chance to change list 50.
  const int lotBefore = pKey->GetTickCurrentIndex(50);
  if (pData && pData->GetShowOddPriceDifForOdd()) pKey->UpdateTick(62);
  // The base takes the minutes (60 through the hooks) and repaints their strip.
  CTickChartWnd::OnVeltDataNotify(bOdd ? 4 : nKind, pRecord, bMatched);
  pKey->UpdateTick(60);
  if (bOdd && IsWindowVisible()) {
    // The title line shows the last odd-lot trade: drawn on its own, so that the
    // strip the new minute touches stays the only part of the chart repainted.
    CRect rc;
    GetClientRect(&rc);
    CClientDC dc(this);
    // Must be the same rectangle as in DrawContent, 17 pixels in when the menu button is shown and
    // 2 when not, or the title would jump between the two ways of painting.
    const CRect title(rc.left + (rc.Width() > 120 ? 17 : 2), rc.top, rc.right, rc.top + TitleHeight(&dc));
    // The title text is drawn with a transparent background, so the old text has to be painted
    // over first.
    dc.FillSolidRect(title, SchemeColor(20));
    DrawTitle(&dc, title);
  }
  if (bLot) {
    pKey->UpdateTick(50);
    if (pKey->GetTickCurrentIndex(50) != lotBefore || pKey->IsTickUpdated(50)) {
      // The regular-lot line moved too: its strip with the odd-lot one.
      m_rcLastLotStrip = LotStrip(pKey);
      // No erasing is requested: DrawContent fills the background itself.
      if (!m_rcLastLotStrip.IsRectEmpty()) InvalidateRect(&m_rcLastLotStrip, FALSE);
    }
  }
}

// ---- the display menu

BOOL COddTickChart::IsMenuChecked(UINT nID) {
  // Reads the pane's own settings, where OnOddMenuCommand stores the choices. Without them nothing
  // is checked.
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

// Changes the pane's settings, not the view, which would be overwritten by the next copy.
// Switching a line on also requests its list, since Subscribe may have left it out while the
// setting was off.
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
  // All five are noted again because one command can change two checks: choosing one coordinate
  // type unchecks the other.
  for (UINT id = kCmdLotLine; id <= kCmdCoordLimits; id++) m_mapOddMenuChecks[static_cast<int>(id)] = IsMenuChecked(id);
  if (auto* pPane = dynamic_cast<CTickPaneWnd*>(GetOwnerPane())) pPane->SetDocModified(2, 0, 0);
  // Runs last, after the new values are stored and the lists requested.
  OnSettingsChange();
}

void COddTickChart::OnMenuCommand(UINT nID) { OnOddMenuCommand(nID); }

void COddTickChart::OnLButtonDblClk(UINT nFlags, CPoint point) {
  CStockKey* pKey = GetStockKey();
  auto* pPane = dynamic_cast<CPaneWnd*>(GetOwnerPane());
  // Without a shown subchart, a symbol, a pane or settings the double-click is left to the base.
  if (!IsSubchartShown() || !pKey || !pPane || !GetModeData()) {
    CTickChartWnd::OnLButtonDblClk(nFlags, point);
    return;
  }
  // A closed market's chart has no inspector to switch.
  const int exch = pKey->GetExchID(), state = pKey->GetField(714);
  CRect rc;
  GetChartClientRect(&rc);
  // A double-click on the title row does nothing here, because GetChartClientRect excludes it.
  if (!CExchAuthUtil::IsEOD(exch, state) && !CExchAuthUtil::IsTWClose(exch, state) && rc.PtInRect(point))
    CToggleInspectorCommand().Execute(pPane);
}

// Follows pane, page view and active layout in turn; a missing link anywhere counts as no cross
// line.
BOOL COddTickChart::PageShowsCrossLine() {
  auto* pPane = dynamic_cast<CPaneWnd*>(GetOwnerPane());
  CPageViewWnd* pView = pPane ? pPane->GetPageView() : nullptr;
  CPageLayout* pLayout = pView ? pView->GetActivePageLayout() : nullptr;
  return pLayout && pLayout->IsShowCrossLine();
}

void COddTickChart::OnMouseMove(UINT nFlags, CPoint point) {
  // Windows drops the request once it has sent WM_MOUSELEAVE, so it is renewed on every move.
  TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, m_hWnd, 1};
  ::TrackMouseEvent(&tme);
  CTickChildWnd::OnMouseMove(nFlags, point);  // the attached tool (the inspector) follows
  // The comparison is exact: a drag with the left button counts, but not with Ctrl, Shift or
  // another button held as well. With the page's cross line on, plain hovering is enough.
  if (InspectorHere() && (nFlags == MK_LBUTTON || PageShowsCrossLine())) BroadcastCursorTick();
}

void COddTickChart::OnOddMenuButton() {
  CMenu menu;
  if (!menu.LoadMenu(kMenuID)) return;
  CMenu* pPopup = menu.GetSubMenu(0);
  if (!pPopup) return;
  // The menu is loaded afresh at each click, so the checks have to be set from the current
  // settings every time.
  for (UINT id = kCmdLotLine; id <= kCmdCoordLimits; id++)
    pPopup->CheckMenuItem(id, MF_BYCOMMAND | (IsMenuChecked(id) ? MF_CHECKED : MF_UNCHECKED));
  CRect rc;
  m_btnOddMenu.GetWindowRect(&rc);
  // GetWindowRect gives screen coordinates, which TrackPopupMenu expects. The choice comes back
  // through the ON_COMMAND_RANGE entry.
  pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN, rc.left, rc.bottom, this);
}

// ---- painting

int COddTickChart::TitleHeight(CDC* pDC) { return std::max(15, GetLineHeight(pDC)); }

// The tests run in order of precedence and the first match wins, so an arrow is given only when no
// state mark applies. For the arrow, a field 867 of 100 gives 1 at price 101, -1 at 99 and 2 at
// 100. If either is missing there is neither mark nor arrow.
CString COddTickChart::StateMark(int nExch, int n714, int n872, int n826, int n867, int nPrice, int* pArrow) {
  *pArrow = 0;
  if (CExchAuthUtil::IsEOD(nExch, n714)) return "e";
  if (CExchAuthUtil::IsDelay(nExch, n714).first) return "d";
  if (CExchAuthUtil::IsTWClose(nExch, n714)) return "c";
  // These status fields hold character codes, so they are compared with '1' and not with 1.
  if (n872 == '1') return "s";
  if (n872 == '2') return "!";
  if (n826 == '1' || n826 == '2') return "*";
  if (n867 != kNoValue && nPrice != kNoValue) *pArrow = n867 < nPrice ? 1 : n867 > nPrice ? -1 : 2;
  return CString();
}

// The order of the items, 0 N 4 O /, is their priority: FitTitleItems takes them from the front,
// so the turnover is the first to go. DrawTitle and BuildTitle show them in a different order.
std::vector<COddTickChart::TitleItem> COddTickChart::MakeTitleItems(CStockKey* pKey) {
  std::vector<TitleItem> items;
  if (!pKey) return items;
  // Goes through this class's GetField, so the colour compares with the odd-lot reference price
  // where there is one.
  const int ref = GetField(pKey, 6);
  auto sign = [&](int v, int against) { return SchemeColor(v > against ? 28 : v < against ? 29 : 27); };
  // Gives "--" for a missing value, a failed conversion or an empty text.
  auto fieldText = [&](int n) {
    CString s;
    if (pKey->GetField(n) == kNoValue || !pKey->GetFieldString(n, s) || s.IsEmpty()) s = "--";
    return s;
  };
  // '0': the last odd-lot price, boxed at a limit, with its state mark.
  TitleItem last;
  last.code = '0';
  const int price = pKey->GetField(228);
  // A price of 0 is treated as no trade yet, so it gets neither box nor mark.
  if (price == kNoValue || price == 0) {
    last.text = "--";
    last.colour = SchemeColor(27);
  } else {
    pKey->GetPriceString(price, last.text);
    last.colour = ref == kNoValue ? SchemeColor(27) : sign(price, ref);
    // The box uses the raw limits 853 and 854. GetField(10) and GetField(11) would give the joined
    // range, which can be wider than the limits of this market.
    const int up = pKey->GetField(853), down = pKey->GetField(854);
    if (up != kNoValue && price == up) {
      last.bBoxed = TRUE;
      last.boxText = SchemeColor(347);
      last.box = SchemeColor(31);
    } else if (down != kNoValue && down != 0 && price == down) {
      last.bBoxed = TRUE;
      last.boxText = SchemeColor(348);
      last.box = SchemeColor(33);
    }
    last.mark = StateMark(pKey->GetExchID(), pKey->GetField(714), pKey->GetField(kFieldStatusCode),
                          pKey->GetField(kFieldStatusCode2), pKey->GetField(867), price, &last.nArrow);
    static const int kMarkColours[][2] = {{'e', 546}, {'d', 545}, {'c', 547}, {'s', 27}, {'!', 470}, {'*', 474}};
    for (const auto& m : kMarkColours)
      if (!last.mark.IsEmpty() && last.mark[0] == m[0]) last.markColour = SchemeColor(m[1]);
    if (last.nArrow) last.markColour = SchemeColor(last.nArrow == 1 ? 28 : last.nArrow == -1 ? 29 : 27);
  }
  items.push_back(last);
  // 'N': the change with its triangle.
  TitleItem change;
  change.code = 'N';
  change.text = fieldText(863);
  const int d = pKey->GetField(863);
  change.colour = d == kNoValue ? SchemeColor(27) : sign(d, 0);
  if (d != kNoValue && d != 0) change.nTriangle = d > 0 ? 1 : -1;
  items.push_back(change);
  // '4': the day's odd-lot volume in shares. The quote cache keeps it in 229
  // (860 counts the day's odd-lot trades there, as the odd-lot quote shows it).
  TitleItem volume;
  volume.code = '4';
  const int v = pKey->GetField(229);
  if (v == kNoValue) {
    volume.text = "--";
  } else {
    // The number comes from field 229 but is formatted by the rules of field 52.
    FormatKeyFieldValue(pKey, &volume.text, v, 52);
    volume.unit = LoadTickText(kIdsShares);
  }
  volume.colour = SchemeColor(27);
  items.push_back(volume);
  // 'O': the change ratio (field 864 in hundredths of a per cent).
  TitleItem ratio;
  ratio.code = 'O';
  ratio.text = fieldText(864);
  const int r = pKey->GetField(864);
  ratio.colour = SchemeColor(r == kNoValue ? 27 : r >= 1 ? 28 : r < 0 ? 29 : 27);
  items.push_back(ratio);
  // '/': the turnover.
  TitleItem turnover;
  turnover.code = '/';
  turnover.text = fieldText(862);
  turnover.colour = SchemeColor(27);
  items.push_back(turnover);
  return items;
}

// Takes items from the front until one does not fit. For widths 50, 40, 60, 45 and 70 in 160
// pixels, the sums 50, 90 and 150 fit and 195 does not, so "0N4" is returned. The first misfit
// moves x to the limit or past it and ends the loop, so a narrower item further on is not tried.
// Filling the width exactly counts as not fitting.
CString COddTickChart::FitTitleItems(const CString& codes, const std::vector<int>& widths, int nWidth) {
  CString taken;
  int x = 0;
  for (int i = 0; i < codes.GetLength() && i < static_cast<int>(widths.size()) && x < nWidth; i++) {
    if (x + widths[static_cast<size_t>(i)] < nWidth) taken += codes[i];
    x += widths[static_cast<size_t>(i)];
  }
  return taken;
}

// The trading-state caption goes before the delay text, and that before the end-of-day text.
// pStrong may be null; it is set to TRUE for the first two and picks the colour in
// DrawDataStatusText.
CString COddTickChart::GetDataStatusText(CStockKey* pKey, BOOL* pStrong) {
  if (pStrong) *pStrong = FALSE;
  if (!pKey) return CString();
  CString text;
  if (GetActCaption(pKey->GetField(kFieldStatusCode), pKey->GetField(kFieldStatusCode2), text) && !text.IsEmpty()) {
    if (pStrong) *pStrong = TRUE;
    return text;
  }
  const int exch = pKey->GetExchID(), state = pKey->GetField(714);
  const auto delay = CExchAuthUtil::IsDelay(exch, state);
  if (delay.first) {
    if (pStrong) *pStrong = TRUE;
    text.Format(LoadTickText(kIdsDelay), delay.second);
    return text;
  }
  if (CExchAuthUtil::IsEOD(exch, state)) return LoadTickText(kIdsDayOver);
  return CString();
}

// Also stores the two status codes that DrawTitle uses for the badge, so DrawTitle must call this
// before GetActColorPair.
CString COddTickChart::TitleHead(CStockKey* pKey) {
  CString name, id;
  pKey->GetName(name);
  pKey->GetReadID(id);
  CTickModeData* pData = CTickChartWnd::GetModeData();
  m_nLastField5 = pKey->GetField(kFieldStatusCode);
  m_nLastField12 = pKey->GetField(kFieldStatusCode2);
  return (pData && pData->GetShowSymbolID() ? id + " " : CString()) + name + " " + LoadTickText(kIdsOddTitle);
}

// Width of one item: its mark or triangle, its text and unit, 8 between items.
int COddTickChart::DrawTitleItem(CDC* pDC, const TitleItem& item, int x, const CRect& rc, BOOL bMeasure) {
  const int tw = pDC->GetTextExtent(item.text).cx;
  const int uw = item.unit.IsEmpty() ? 0 : pDC->GetTextExtent(item.unit).cx;
  // The triangle is as wide as it is high: a row of 15 gives 11, plus a gap of 2. With a text of
  // 30 and no unit, the item is 30 + 13 + 8 = 51 wide.
  const int e = rc.Height() - 4;
  // A mark gets the width of an "s" whichever letter it is, and an arrow gets the same space.
  const int mw = item.nTriangle ? e + 2 : (!item.mark.IsEmpty() || item.nArrow) ? pDC->GetTextExtent("s").cx + 2 : 0;
  const int width = tw + uw + mw + (item.text.IsEmpty() ? 0 : 8);
  // Measuring and drawing share this calculation, so the places reserved by FitTitleItems match
  // what is drawn. Nothing is painted before this point.
  if (bMeasure) return width;
  if (item.nTriangle) {
    CDrawFunc::DrawTriangle(pDC, CRect(x, rc.top + 2, x + e, rc.bottom - 2), item.colour, item.nTriangle > 0 ? 1 : 0);
    x += e + 2;
  }
  CRect t(x, rc.top, x + tw, rc.bottom);
  if (item.bBoxed) {
    CDrawFunc::DrawTextICON(pDC, t, item.text, item.boxText, item.box);
  } else {
    pDC->SetTextColor(item.colour);
    pDC->DrawText(item.text, &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  x += tw;
  if (uw) {
    CRect u(x, rc.top, x + uw, rc.bottom);
    pDC->SetTextColor(SchemeColor(27));
    pDC->DrawText(item.unit, &u, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    x += uw;
  }
  // Marks and arrows follow the text, while a triangle stands before it and has already been
  // drawn.
  if (!item.nTriangle && (item.nArrow || !item.mark.IsEmpty())) {
    CRect m(x + 1, rc.top, x + mw, rc.bottom);
    if (item.nArrow == 2)
      CDrawFunc::DrawEven(pDC, m, item.markColour, rc.Height() / 2);
    else if (item.nArrow)
      CDrawFunc::DrawArrow(pDC, m, item.markColour, item.nArrow > 0, rc.Height() / 2);
    else {
      pDC->SetTextColor(item.markColour);
      pDC->DrawText(item.mark, &m, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
  }
  return width;
}

void COddTickChart::DrawTitle(CDC* pDC, const CRect& rcTitle) {
  CStockKey* pKey = GetStockKey();
  if (!pKey || !GetRoleFont(1, FALSE)) return;
  CRect rc = rcTitle;
  rc.DeflateRect(0, 1);
  CDCFontGuard guard(pDC, GetRoleFont(1, FALSE));
  pDC->SetBkMode(TRANSPARENT);
  const CString head = TitleHead(pKey);
  CRect h(rc.left, rc.top, rc.right, rc.bottom);
  pDC->SetTextColor(SchemeColor(22));
  pDC->DrawText(head, &h, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  int x = rc.left + pDC->GetTextExtent(head).cx + 8;
  // The symbol's trading-state badge.
  CString caption;
  COLORREF text = 0, box = 0;
  if (GetActColorPair(m_nLastField5, m_nLastField12, caption, text, box, GetColorScheme()) && !caption.IsEmpty()) {
    const int bw = pDC->GetTextExtent(caption).cx + 4;
    // A badge that does not fit is not drawn, but its width is still added to x, which can end the
    // title at the next test.
    if (x + bw < rc.right) CDrawFunc::DrawTextICON(pDC, CRect(x, rc.top, x + bw, rc.bottom), caption, text, box);
    x += bw + 8;
  }
  if (x >= rc.right) return;
  const std::vector<TitleItem> items = MakeTitleItems(pKey);
  CString codes;
  std::vector<int> widths;
  for (const TitleItem& it : items) {
    // Codes and widths are filled side by side, because FitTitleItems pairs them by index.
    codes += it.code;
    widths.push_back(DrawTitleItem(pDC, it, 0, rc, TRUE));
  }
  const CString taken = FitTitleItems(codes, widths, rc.right - x);
  // This is the order on screen. The turnover comes first here although it has the lowest priority
  // for space.
  for (char code : std::string("/0NO4")) {
    if (taken.Find(code) < 0) continue;
    for (const TitleItem& it : items)
      if (it.code == code) x += DrawTitleItem(pDC, it, x, rc, FALSE);
  }
}

void COddTickChart::DrawDataStatusText(CDC* pDC, const CRect& rc) {
  BOOL bStrong = FALSE;
  const CString text = GetDataStatusText(GetStockKey(), &bStrong);
  if (!GetColorScheme()) return;
  DrawStatusCaption(pDC, rc, text, SchemeColor(bStrong ? 548 : 152), GetRoleFont(0, FALSE));
}

CString COddTickChart::BuildTitle(CDC* pDC, int nWidth) {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return CString();
  // The widths depend on the selected font, so the title font is set before anything is measured.
  CDCFontGuard guard(pDC, GetRoleFont(1, FALSE));
  CString s = TitleHead(pKey);
  const std::vector<TitleItem> items = MakeTitleItems(pKey);
  CString codes;
  std::vector<int> widths;
  const CRect rc(0, 0, nWidth, TitleHeight(pDC));
  for (const TitleItem& it : items) {
    codes += it.code;
    widths.push_back(DrawTitleItem(pDC, it, 0, rc, TRUE));
  }
  // Leaves the same gap of 8 after the name as DrawTitle does.
  const CString taken = FitTitleItems(codes, widths, nWidth - pDC->GetTextExtent(s).cx - 8);
  for (char code : std::string("/0NO4"))
    for (const TitleItem& it : items)
      if (it.code == code && taken.Find(code) >= 0) s += "  " + it.text + it.unit + it.mark;
  return s;
}

// Draws the regular-lot closes over the base's chart, using the scale the base has worked out. It
// needs at least one minute, a base price and a high above the low; that last test also keeps the
// clamp below valid.
void COddTickChart::DrawLotLine(CDC* pDC, CStockKey* pKey, const CRect& price) {
  const int n = pKey->GetTickCurrentIndex(50);
  const int base = GetBasePrice(pKey), high = GetHighPrice(), low = GetLowPrice();
  if (n <= 0 || base == kNoValue || high <= low) return;
  CRect upper = price, lower;
  BOOL bLinear = TRUE;
  // With the base price strictly inside the range the area may be split into an upper and a lower
  // part; otherwise one linear scale covers it all.
  if (base > low && base < high && SplitPriceArea(pKey->GetSymbolType(), base, high, low, price, &upper, &lower))
    bLinear = FALSE;
  CPen pen(PS_SOLID, 1, SchemeColor(612));
  CDCPenGuard guard(pDC, &pen);
  const int first = pKey->GetTickField(50, 0, 47);
  // A strip repaint walks only the segments that reach into it.
  CRect clip;
  // With no usable clip rectangle the whole line is drawn.
  if (pDC->GetClipBox(&clip) == NULLREGION || clip.IsRectEmpty()) clip = price;
  const int from = clip.left - 2, to = clip.right + 2;
  BOOL bStarted = FALSE;
  int lastX = INT_MIN;
  for (int i = 0; i < n; i++) {
    const int t = pKey->GetTickField(50, i, 47), c = pKey->GetTickField(50, i, 514);
    // A minute without a price is skipped, so the line joins its neighbours directly.
    if (t == kNoValue || c == kNoValue || c <= 0) continue;
    const int x = tickchart::TimeToX(GetSessions(), price.left, price.right, t / 60 * 60, FALSE, first);
    // Tests the previous point, so that the segment crossing the right edge is still drawn. With
    // to = 302 and points at 300, 305 and 310, the line reaches 305 and stops at the next step.
    if (lastX > to) break;
    const int y = PriceToY(std::clamp(c, low, high), upper, lower, base, high, low, bLinear);
    // Points left of the strip only move the pen; the last of them becomes the start of the
    // segment that enters it.
    if (!bStarted || x < from)
      pDC->MoveTo(x, y);
    else
      pDC->LineTo(x, y);
    bStarted = TRUE;
    lastX = x;
  }
}

BOOL COddTickChart::HasOddLotSession() {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return FALSE;
  for (int i = 0; i < 4; i++)
    if (pKey->GetOddTradeTime(i) > 0) return TRUE;
  return FALSE;
}

// TRUE means the notice has been painted and DrawContent must stop. FALSE means normal painting,
// and is also returned when the pane, the settings, the colours or the device context are missing.
BOOL COddTickChart::DrawSubchartUnavailable(CDC* pDC) {
  auto* pPane = dynamic_cast<CTickPaneWnd*>(GetOwnerPane());
  CTickModeData* pData = CTickChartWnd::GetModeData();
  if (!pPane || !pData || !GetColorScheme() || !pDC) return FALSE;
  if (HasOddLotSession() && IsSubchartShown()) return FALSE;
  pPane->ResetTabState(0);
  pPane->InvalidateTabs();
  DrawNoticeText(pDC, KindUnavailableText(pData->GetSubchart()));
  return TRUE;
}

// Centres the band on the top edge of the volume area, so half of it reaches above. A volume area
// from 300 to 360 gives a band from 270 to 330 with its base line at 300.
CRect COddTickChart::PriceDifBand(const CRect& chart, const CRect& volume, int* pBaseY) {
  const int half = volume.Height() / 2;
  *pBaseY = volume.top;
  return CRect(chart.left, volume.top - half, chart.right, volume.top + half);
}

void COddTickChart::DrawPriceDif(CDC* pDC, CStockKey* pKey, const Areas& a) {
  if (a.volume.IsRectEmpty()) return;
  int base = 0;
  const CRect band = PriceDifBand(a.chart, a.volume, &base);
  DrawOddPriceDif(pDC, pKey, band, base, a.price);
}

void COddTickChart::DrawContent(CDC* pDC, const CRect& rc) {
  // Keeps one settings copy for the whole paint, although the base asks for the settings through
  // GetModeData().
  ViewHold hold(this);
  pDC->FillSolidRect(rc, SchemeColor(20));
  CStockKey* pKey = GetStockKey();
  if (!pKey || DrawSubchartUnavailable(pDC)) {
    // The notice takes the place of the chart, so the menu button must not stay on top of it.
    if (m_btnOddMenu.m_hWnd && m_btnOddMenu.IsWindowVisible()) m_btnOddMenu.ShowWindow(SW_HIDE);
    return;
  }
  if (!GetRoleFont(0, FALSE)) return;
  const int th = TitleHeight(pDC);
  // A window of 120 pixels or less gives the button's space to the title.
  const BOOL bButton = rc.Width() > 120;
  if (m_btnOddMenu.m_hWnd) {
    if (bButton) {
      m_btnOddMenu.MoveWindow(rc.left + 1, rc.top + (th - 13) / 2, 13, 13);
      m_btnOddMenu.ShowWindow(SW_SHOW);
    } else {
      m_btnOddMenu.ShowWindow(SW_HIDE);
    }
  }
  DrawTitle(pDC, CRect(rc.left + (bButton ? 17 : 2), rc.top, rc.right, rc.top + th));
  const CRect chart(rc.left, rc.top + th, rc.right, rc.bottom);
  // The overlays come after the base, which would otherwise paint over them. GetLayoutRects is
  // given the same rectangle so that they line up with the base's areas.
  CTickChartWnd::DrawContent(pDC, chart);
  DrawDataStatusText(pDC, chart);
  CTickModeData* pData = CTickChartWnd::GetModeData();
  Areas a;
  if (!pData || !GetLayoutRects(pDC, chart, &a)) return;
  if (pData->GetShowTickChartForOdd()) DrawLotLine(pDC, pKey, a.price);
  if (pData->GetShowOddPriceDifForOdd()) DrawPriceDif(pDC, pKey, a);
}

// ---- the data window and the status bar

namespace {

bool HasValue(int v) { return v != kNoValue; }

// Takes seconds since midnight: 34265 gives 9 hours, 571 % 60 = 31 minutes and 5 seconds,
// "09:31:05". Zero, negative and missing times give dashes.
CString HmsText(int t) {
  if (!HasValue(t) || t <= 0) return "--:--:--";
  CString s;
  s.Format("%02d:%02d:%02d", t / 3600, t / 60 % 60, t % 60);
  return s;
}

void Row(InspectRow* pRow, UINT nLabel, const CString& strValue, COLORREF clr) {
  pRow->strLabel = LoadTickText(nLabel);
  pRow->strValue = strValue;
  pRow->clr = clr;
}

}  // namespace

// The side is a character code: '1' takes the colour used for falls in the title, '2' the one for
// rises, and anything else, a missing key included, the plain one.
COLORREF COddTickChart::GetTickSideColor(CStockKey* pKey, int nTrade, InspectRow* pRow) {
  const int side = pKey ? GetTickField(pKey, 1, nTrade, 53) : kNoValue;
  pRow->clr = SchemeColor(side == '1' ? 29 : side == '2' ? 28 : 27);
  return pRow->clr;
}

// Finds the difference for the minute of a trade, 34265 falling into 34260. The search runs from
// the newest minute backwards and stops at the first earlier one, which relies on the list being
// in time order. kNoValue means that minute has no entry.
int COddTickChart::FindMinutePriceDif(CStockKey* pKey, int nTrade) {
  const int t = GetTickField(pKey, 1, nTrade, 47);
  if (!HasValue(t) || t < 0) return kNoValue;
  const int minute = t - t % 60;
  for (int i = pKey->GetTickCurrentIndex(60) - 1; i >= 0; i--) {
    const int mt = pKey->GetTickField(60, i, 47);
    if (mt == minute) return pKey->GetTickField(60, i, 518);
    if (HasValue(mt) && mt < minute) break;
  }
  return kNoValue;
}

// Fills up to nine rows and returns how many: seven fixed ones, the price difference if it is
// switched on, and the value under the cursor if asked for. The array must have room for them. A
// negative nTick means no trade under the cursor; the rows stay, but those after the name and time
// read as no data.
int COddTickChart::GetCursorDataRows(int nTick, CStockKey* pKey, InspectRow* pRows, BOOL bWithValue, double dValue,
                                     BOOL bPriceArea, const CRect& rcVolume) {
  ViewHold hold(this);
  CTickModeData* pData = GetModeData();
  if (!pKey || !pData) return 0;
  const BOOL bTrade = nTick >= 0;
  const CString noData = LoadTickText(39129), shares = LoadTickText(kIdsShares);
  const COLORREF plain = SchemeColor(27);
  auto field = [&](int f) { return bTrade ? GetTickField(pKey, 1, nTick, f) : kNoValue; };
  auto orNoData = [&](const CString& s) { return bTrade ? s : noData; };
  // A missing volume stays empty, without the unit.
  auto volumeText = [&](int v, int f) {
    CString out;
    if (HasValue(v)) FormatKeyFieldValue(pKey, &out, v, f);
    return out.IsEmpty() ? out : out + shares;
  };
  int r = 0;
  CString s;
  pKey->GetName(s);
  Row(&pRows[r++], 39016, s, plain);
  Row(&pRows[r++], 39132, HmsText(field(47)), plain);
  const int price = field(48);
  s = "--";
  if (HasValue(price)) pKey->GetPriceString(price, s, 1);
  Row(&pRows[r++], 63032, orNoData(s), plain);
  // Change and ratio come from the symbol's current quote, not from the trade under the cursor.
  const int change = pKey->GetField(863);
  if (!HasValue(change) || !pKey->GetFieldString(863, s) || s.IsEmpty()) s = "--";
  Row(&pRows[r], 64997, orNoData(s), plain);
  // Row sets the colour too, so a special colour has to be applied after it.
  GetSignColor(change, &pRows[r++]);
  if (!HasValue(pKey->GetField(864)) || !pKey->GetFieldString(864, s) || s.IsEmpty()) s = "--";
  // Takes over the colour of the change row just above.
  Row(&pRows[r], 64996, orNoData(s), pRows[r - 1].clr);
  r++;
  Row(&pRows[r], 64994, orNoData(volumeText(field(51), 51)), plain);
  if (bTrade) GetTickSideColor(pKey, nTick, &pRows[r]);
  r++;
  Row(&pRows[r++], 64995, orNoData(volumeText(field(52), 52)), plain);
  if (pData->GetShowOddPriceDifForOdd()) {
    const int dif = bTrade ? FindMinutePriceDif(pKey, nTick) : kNoValue;
    s = "--";
    if (HasValue(dif)) pKey->GetPriceString(dif, s, 1);
    Row(&pRows[r++], 63031, orNoData(s), plain);
  }
  if (!bWithValue) return r;
  if (bPriceArea) {
    const int v = static_cast<int>(std::lround(dValue));
    const int ref = GetField(pKey, 6);
    // The ratio is passed in hundredths of a per cent: 10150 against a reference of 10000 gives
    // 150, that is 1.50 %. Testing for 0 prevents a division by zero.
    if (pData->GetYLabel() == 2 && HasValue(ref) && ref != 0)
      pKey->GetPriceChangeRatioString(static_cast<int>((dValue - ref) * 10000.0 / ref), s);
    else
      pKey->GetPriceString(v, s, 1);
    Row(&pRows[r], 39018, s, plain);
    GetPriceColor(ref, v, &pRows[r++]);
  } else {
    double v = 0;
    // If the position gives no volume, no row is added.
    if (VolumeAtY(rcVolume, dValue, &v)) {
      FormatKeyFieldValue(pKey, &s, v, 51);
      Row(&pRows[r++], 39018, s + shares, plain);
    }
  }
  return r;
}

int COddTickChart::GetBenchmarkDataRows(int nRow, CStockKey* pKey, int nTime, InspectRow* pRows) {
  CTickModeData* pData = GetModeData();
  // Adds its three rows together or not at all; when there is no room for all of them, nRow comes
  // back unchanged.
  if (!pKey || !pData || !pData->GetShowTickChartForOdd() || nRow + 3 > kMaxInspectRows) return nRow;
  // The regular-lot line is drawn from the minutes: the last one at or before the trade's minute.
  int lot = -1;
  // Walks back from the newest minute to the first one not later than the trade's own. With no
  // time or no such minute, lot stays -1 and the rows show dashes.
  if (nTime > 0)
    for (int i = pKey->GetTickCurrentIndex(50) - 1; i >= 0 && lot < 0; i--) {
      const int t = pKey->GetTickField(50, i, 47);
      if (HasValue(t) && t <= nTime - nTime % 60) lot = i;
    }
  auto lotField = [&](int f) { return lot >= 0 ? pKey->GetTickField(50, lot, f) : kNoValue; };
  const COLORREF plain = SchemeColor(27);
  Row(&pRows[nRow++], 39003, HmsText(lotField(47)), plain);
  const int price = lotField(514);
  CString s = "--";
  if (HasValue(price) && price > 0) pKey->GetPriceString(price, s, 1);
  Row(&pRows[nRow], 39001, s, plain);
  GetPriceColor(GetField(pKey, 6), price, &pRows[nRow++]);
  const int ratio = lotField(79);
  s = "--";
  if (HasValue(ratio)) pKey->GetTickFieldString(50, lot, 79, s, 0);
  if (s.IsEmpty()) s = "--";
  Row(&pRows[nRow], 40002, s, plain);
  // The text shows field 79, but the colour follows the sign of field 78.
  GetSignColor(lotField(78), &pRows[nRow++]);
  return nRow;
}

// Refuses when the state is end of day, or when the market counts as closed although the status
// code still says it is trading.
BOOL COddTickChart::RefusesPoints(int nExch, int n714, int n872) {
  return CExchAuthUtil::IsEOD(nExch, n714) ||
         (CExchAuthUtil::IsTWClose(nExch, n714) && CExchAuthUtil::IsInTradingTime(n872));
}

BOOL COddTickChart::ResolvePoint(int nArea, int nUnused, int nDate, int nIndex, double dValue, CChartPoint* pOut,
                                 BOOL* pbBoth) {
  // Set before the refusal below, so the caller finds a defined value even when FALSE is returned.
  if (pbBoth) *pbBoth = FALSE;
  CStockKey* pKey = GetStockKey();
  if (pKey && RefusesPoints(pKey->GetExchID(), pKey->GetField(714), pKey->GetField(kFieldStatusCode))) return FALSE;
  return CTickChartWnd::ResolvePoint(nArea, nUnused, nDate, nIndex, dValue, pOut, pbBoth);
}
