#include "TickBATableWnd.h"
#include "TickScrollStep.h"

#include <DealMgr.h>
#include <zephStock.h>

#include <algorithm>
#include <cstring>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "FontRef.h"
#include "ModeData.h"
#include "NumFormat.h"
#include "NotifyRecord.h"
#include "NotifySymbol.h"
#include "TickModeData.h"
#include "ZephLog.h"

IMPLEMENT_DYNCREATE(CTickBATableWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickBATableWnd, CTickChildWnd)
  ON_WM_CREATE()
  ON_WM_VSCROLL()
  ON_WM_SIZE()
  ON_WM_KEYDOWN()
  ON_WM_CTLCOLOR()
  ON_BN_CLICKED(CTickBATableWnd::kRadioNoLimits, OnNoUpDownCommand)
  ON_BN_CLICKED(CTickBATableWnd::kRadioWithLimits, OnNoUpDownCommand)
  ON_BN_CLICKED(CTickBATableWnd::kFirstMarketButton, OnMarket1)
  ON_BN_CLICKED(CTickBATableWnd::kFirstMarketButton + 1, OnMarket2)
  ON_BN_CLICKED(CTickBATableWnd::kFirstMarketButton + 2, OnMarket3)
  ON_BN_CLICKED(CTickBATableWnd::kFirstMarketButton + 3, OnMarket4)
  ON_BN_CLICKED(CTickBATableWnd::kFirstMarketButton + 4, OnMarket5)
  ON_BN_CLICKED(CTickBATableWnd::kFirstMarketButton + 5, OnMarket6)
END_MESSAGE_MAP()

namespace {

constexpr int kNone = static_cast<int>(0x80000000u);

CZephLog& Log() {
  static CZephLog log;
  return log;
}

BOOL IsHKSubType(int sub) { return sub == 2 || sub == 201 || sub == 203 || sub == 204; }

}  // namespace

// Counts and lots as whole numbers; the averages (117-120) are in hundredths.
CString CTickBATableWnd::StatValueText(int nField, int nValue) {
  CString s;
  if (nValue == kNone) return "--";
  if (nField >= 117 && nField <= 120)
    s.Format("%.2f", nValue / 100.0);
  else
    s.Format("%d", nValue);
  return s;
}

namespace {

}  // namespace

CTickBATableWnd::CTickBATableWnd() {
  for (auto& r : m_bidRows) r.Reset();
  for (auto& r : m_askRows) r.Reset();
}

// ---- which symbols, which series

BOOL CTickBATableWnd::IsHKQueueType(CStockKey* pKey) {
  return pKey && pKey->GetSymbolType() == 16 && IsHKSubType(pKey->GetSubType());
}

BOOL CTickBATableWnd::IsScrollableType(CStockKey* pKey) {
  if (!pKey) return FALSE;
  const int type = pKey->GetSymbolType();
  return type == 1 || type == 12 || type == 27 || IsHKQueueType(pKey);
}

std::vector<int> CTickBATableWnd::GetRequiredTickSeries(CStockKey* pKey) {
  if (!pKey) return {};
  switch (pKey->GetSymbolType()) {
    case 1: return {3};
    case 2: return {2, 33, 34, 35, 36, 37, 63};
    case 5: case 8: case 15: case 16:
      if (IsHKSubType(pKey->GetSubType())) return {pKey->ModifyHKTickID(9)};
      return {};
    case 6: case 9: case 11: return {2};
    case 12: case 27: return {9};
    default: return {};
  }
}

void CTickBATableWnd::RefreshSeries(CStockKey* pKey) {
  for (int s : GetRequiredTickSeries(pKey)) {
    if (s == 9 || (s >= 29 && s <= 31))
      pKey->UpdateNotsequenceTick(s);
    else
      pKey->UpdateTick(s, 0, 0);
  }
}

BOOL CTickBATableWnd::IsAvailable() {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return FALSE;
  CString raw;
  const int v1 = GetExtAttrInt(8, pKey, raw);
  if (!raw.IsEmpty() && (v1 == 0 || v1 == 1)) return FALSE;
  if (pKey->GetSymbolType() == 1) {
    // A listed stock's book is shown only to accounts whose service grants it.
    CDealMgr* pMgr = DealMgr();
    const int support = pMgr ? pMgr->GetSupportTrade(CDealMgr::GetActServiceTSID()) : 0;
    if (!(support & 0x10)) return FALSE;
  }
  return TRUE;
}

// ---- creation

int CTickBATableWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const int style = m_pColorScheme ? std::max(0, m_pColorScheme->GetStyle()) : 0;
  const CRect none(0, 0, 0, 0);
  if (!m_wndScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, none, this, kScrollBarID, style)) return -1;
  m_brBack.DeleteObject();
  m_brBack.CreateSolidBrush(SchemeColor(20));
  if (m_nVariant != 1) return 0;
  m_radioNoLimits.Create(LoadTickText(63561), WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, none, this,
                         kRadioNoLimits);
  m_radioWithLimits.Create(LoadTickText(63562), WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, none, this,
                           kRadioWithLimits);
  m_radioNoLimits.SetCheck(1);
  m_radioWithLimits.SetCheck(0);
  for (int k = 0; k < 6; k++) {
    const DWORD s = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_CENTER | (k == 0 ? WS_GROUP : 0);
    if (!m_btnMarket[k].Create("", s, none, this, kFirstMarketButton + k)) return -1;
    m_btnMarket[k].SetDrawState(2, 0);
  }
  m_bButtonsMade = TRUE;
  LoadButtonImages();
  for (auto& b : m_btnMarket) b.ShowWindow(SW_SHOW);
  return 0;
}

void CTickBATableWnd::LoadButtonImages() {
  if (!m_bButtonsMade) return;
  const int style = m_pColorScheme ? m_pColorScheme->GetStyle() : 0;
  if (style < 0) return;
  for (int k = 0; k < 6; k++)
    m_btnMarket[k].InitBitmap(kMarketBitmaps[k] + static_cast<UINT>(std::min(style, 5)), kMarketWidths[k], 16);
}

// ---- settings and the market controls

void CTickBATableWnd::LoadMarketSettings() {
  CTickModeData* pData = GetModeData();
  if (m_nVariant != 1 || !pData) return;
  m_nBAMarket = std::clamp(pData->GetBAMarket(), 1, 6);
  if (!m_pColorScheme || m_pColorScheme->GetStyle() < 0) return;
  for (int k = 0; k < 6; k++)
    if (m_btnMarket[k].GetSafeHwnd()) m_btnMarket[k].SetCheck(k + 1 == m_nBAMarket);
  m_bNoUpDown = pData->GetNoUpDown() != 0;
  if (m_radioNoLimits.GetSafeHwnd()) {
    m_radioNoLimits.SetCheck(m_bNoUpDown);
    m_radioWithLimits.SetCheck(!m_bNoUpDown);
  }
}

void CTickBATableWnd::ApplyRadioFont() {
  CTickModeData* pData = GetModeData();
  if (!pData || !m_radioNoLimits.GetSafeHwnd()) return;
  if (CFont* pFont = pData->GetFont(0) ? pData->GetFont(0)->GetFont() : nullptr) {
    m_radioNoLimits.SetFont(pFont);
    m_radioWithLimits.SetFont(pFont);
  }
}

void CTickBATableWnd::LayoutMarketControls() {
  if (m_nVariant != 1 || !m_bButtonsMade) return;
  CRect rc;
  GetClientRect(&rc);
  CStockKey* pKey = GetStockKey();
  auto hideAll = [&]() {
    m_rcTitle.SetRectEmpty();
    m_rcTitleBack.SetRectEmpty();
    for (CWnd* w : {static_cast<CWnd*>(&m_radioNoLimits), static_cast<CWnd*>(&m_radioWithLimits)}) {
      if (!w->GetSafeHwnd()) continue;
      w->MoveWindow(0, 0, 0, 0);
      w->ShowWindow(SW_HIDE);
    }
    for (auto& b : m_btnMarket) {
      if (!b.GetSafeHwnd()) continue;
      b.MoveWindow(0, 0, 0, 0);
      b.ShowWindow(SW_HIDE);
    }
  };
  if (!pKey || pKey->GetSymbolType() != 2) return hideAll();
  if (rc.IsRectEmpty() || !m_radioNoLimits.GetSafeHwnd() || !m_radioWithLimits.GetSafeHwnd()) return;
  rc.DeflateRect(1, 1);
  CClientDC dc(this);
  CDCFontGuard guard(&dc, GetRoleFont(0, FALSE));
  const int c = TextWidth(&dc, 0, "國");
  const CString s1 = LoadTickText(63561), s2 = LoadTickText(63562);
  const int w1 = TextWidth(&dc, 0, s1), w2 = TextWidth(&dc, 0, s2);
  const int hr = std::max(1, GetCharHeight(&dc, 0, FALSE, TRUE));
  const int row = std::max(hr, 32);
  const int x2 = std::max(rc.right - 3 * c / 2 - w2, rc.left + 3 * c / 2 + w1 + 134);
  m_radioWithLimits.MoveWindow(x2, rc.top, std::max(0, static_cast<int>(rc.right) - x2), row);
  const int wr1 = 3 * c / 2 + w1;
  const int x1 = std::max<int>(rc.left + 134, (x2 - c) - wr1);
  m_radioNoLimits.MoveWindow(x1, rc.top, wr1, row);
  m_radioNoLimits.ShowWindow(SW_SHOW);
  m_radioWithLimits.ShowWindow(SW_SHOW);
  const int y = rc.top + (row - 16) / 2;
  int x = rc.left;
  for (int k = 0; k < 4; k++) {
    m_btnMarket[k].MoveWindow(x, y, 32, 16);
    m_btnMarket[k].ShowWindow(SW_SHOW);
    x += 32 + 2;
  }
  const char ex = pKey->GetExChar();
  for (int k = 4; k < 6; k++) {
    const BOOL shown = (k == 5 && ex == 'T') || (k == 4 && ex == 'O');
    if (shown) {
      m_btnMarket[k].MoveWindow(x, y, kMarketWidths[k], 16);
      m_btnMarket[k].ShowWindow(SW_SHOW);
    } else {
      m_btnMarket[k].MoveWindow(0, 0, 0, 0);
      m_btnMarket[k].ShowWindow(SW_HIDE);
    }
  }
  const int top = rc.top + row + 2;
  const int lineH = std::max(1, GetCharHeight(&dc, 0, FALSE, FALSE));
  m_rcTitle.SetRect(rc.left, top, rc.right, top + 2 * lineH + 4);
  m_rcTitleBack = m_rcTitle;
}

void CTickBATableWnd::ChooseMarket(int nMarket) {
  if (nMarket < 1 || nMarket > 6) return;
  OnMarketCommand(nMarket - 1);
}

void CTickBATableWnd::OnMarketCommand(int k) {
  if (!m_bButtonsMade) return;
  for (int i = 0; i < 6; i++) m_btnMarket[i].SetCheck(i == k);
  const BOOL changed = m_nBAMarket != k + 1;
  m_nBAMarket = k + 1;
  if (CTickModeData* pData = GetModeData()) pData->SetBAMarket(m_nBAMarket);
  if (changed) InvalidateIfAlive();
  if (CWnd* pOwner = GetOwnerPane(); pOwner && pOwner->GetSafeHwnd()) pOwner->SetFocus();
}

void CTickBATableWnd::OnNoUpDownCommand() {
  const BOOL now = m_radioNoLimits.GetSafeHwnd() && m_radioNoLimits.GetCheck() == 1;
  const BOOL changed = now != m_bNoUpDown;
  m_bNoUpDown = now;
  if (CTickModeData* pData = GetModeData()) pData->SetNoUpDown(now ? 1 : 0);
  if (changed) InvalidateIfAlive();
}

void CTickBATableWnd::ChooseMarketByExchange(CStockKey* pKey) {
  if (!pKey || (m_nBAMarket != 5 && m_nBAMarket != 6)) return;
  const int market = MarketForExchange(pKey->GetExChar());
  if (m_bButtonsMade) {
    OnMarketCommand(market - 1);
  } else {
    m_nBAMarket = market;
  }
}

HBRUSH CTickBATableWnd::OnCtlColor(CDC* pDC, CWnd*, UINT) {
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(SchemeColor(21));
  if (!m_brBack.GetSafeHandle()) m_brBack.CreateSolidBrush(SchemeColor(20));
  return static_cast<HBRUSH>(m_brBack.GetSafeHandle());
}

// ---- data

void CTickBATableWnd::ResetData() {
  if (m_wndScrollBar.GetSafeHwnd()) m_wndScrollBar.ShowWindow(SW_HIDE);
  m_bidLevels.RemoveAll();
  m_askLevels.RemoveAll();
  m_bidLevels.SetLastIndex(-1);
  m_askLevels.SetLastIndex(-1);
  m_nBidTotal = m_nAskTotal = 0;
  m_nBidRows = m_nAskRows = 0;
  for (auto& r : m_bidRows) r.Reset();
  for (auto& r : m_askRows) r.Reset();
  m_bidLevelRows.RemoveAll();
  m_askLevelRows.RemoveAll();
  m_levelRows.RemoveAll();
  m_bScrollInUse = FALSE;
}

BOOL CTickBATableWnd::BuildPriceLevels() {
  m_bidLevels.RemoveAll();
  m_askLevels.RemoveAll();
  m_bidLevels.SetLastIndex(-1);
  m_askLevels.SetLastIndex(-1);
  m_nBidTotal = m_nAskTotal = 0;
  CStockKey* pKey = GetStockKey();
  if (!pKey) return FALSE;
  const int n = pKey->GetTickCurrentIndex(3);
  if (n <= 0) return TRUE;
  m_bidLevels.SetSize(n + 1);
  m_askLevels.SetSize(n + 1);
  m_bidLevels.ResetLevels(TRUE);
  m_askLevels.ResetLevels(TRUE);
  int bids = 0, asks = 0;
  long long bidTotal = 0, askTotal = 0;
  for (int i = 0; i < n; i++) {
    const int price = pKey->GetTickField(3, i, 48), volume = pKey->GetTickField(3, i, 51);
    const int side = pKey->GetTickField(3, i, 71);
    if (price == kNone || volume == kNone) continue;
    CTickPriceLevel level;
    level.m_nPrice = price;
    level.m_nVolume = volume;
    if (side == '0') {
      m_bidLevels[bids++] = level;
      bidTotal += volume;
    } else if (side == '1') {
      m_askLevels[asks++] = level;
      askTotal += volume;
    }
  }
  m_bidLevels.SetLastIndex(bids - 1);
  m_askLevels.SetLastIndex(asks - 1);
  m_bidLevels.SortByPrice();
  m_askLevels.SortByPrice();
  m_nBidTotal = static_cast<int>(std::clamp<long long>(bidTotal, 0, 0x7fffffff));
  m_nAskTotal = static_cast<int>(std::clamp<long long>(askTotal, 0, 0x7fffffff));
  return TRUE;
}

void CTickBATableWnd::BuildBrokerQuoteRows() {
  m_nBidRows = m_nAskRows = 0;
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  const int n = pKey->GetTickCurrentIndex(9);
  if (n <= 0) return;
  const int type = pKey->GetSymbolType();
  const int info = type == 27 ? 5 : 1;
  for (int i = 0; i < std::min(n, kMaxBrokerRows); i++) {
    m_bidRows[i].Reset();
    m_askRows[i].Reset();
    m_bidRows[i].SetInfoType(info);
    m_askRows[i].SetInfoType(info);
  }
  CString code, id;
  int dropped = 0;
  for (int i = 0; i < n; i++) {
    pKey->GetTickFieldString(9, i, 68, code);
    const int v69 = pKey->GetTickField(9, i, 69);
    double volume = v69 == kNone ? 0 : v69;
    if (type == 12) {
      // Lots and the odd shares after them, in lots.
      const int d = static_cast<int>(GetRefPrice(pKey));
      if (d == 0 || d == kNone) continue;
      const int v229 = pKey->GetTickField(9, i, 229);
      volume = (volume * d + (v229 == kNone ? 0 : v229)) / d;
    }
    const int price = pKey->GetTickField(9, i, 48);
    const int side = pKey->GetTickField(9, i, 71);
    int& count = side == '0' ? m_nBidRows : m_nAskRows;
    CTickBrokerRow* rows = side == '0' ? m_bidRows : m_askRows;
    if (count >= kMaxBrokerRows) {
      dropped++;
      continue;
    }
    rows[count++].Set(code, volume, price);
  }
  if (dropped) {
    pKey->GetID(id);
    if (id != m_strDroppedFor) {
      m_strDroppedFor = id;
      Log().Write("bid/ask table: %s has %d broker entries past the %d rows a side; not shown", LPCSTR(id), dropped,
                  kMaxBrokerRows);
    }
  }
  for (int i = 0; i < m_nBidRows; i++) m_bidRows[i].LookupNames(pKey, type == 12);
  for (int i = 0; i < m_nAskRows; i++) m_askRows[i].LookupNames(pKey, type == 12);
}

BOOL CTickBATableWnd::BuildHKQueueLevels() {
  m_bidLevelRows.RemoveAll();
  m_askLevelRows.RemoveAll();
  m_levelRows.RemoveAll();
  CStockKey* pKey = GetStockKey();
  if (!pKey) return FALSE;
  const int series = pKey->ModifyHKTickID(9);
  pKey->UpdateNotsequenceTick(series);
  if (!m_book.Load(pKey, series)) return FALSE;
  const int bids = m_book.GetLevelCount(0), asks = m_book.GetLevelCount(1);
  for (int l = 0; l < asks; l++) m_askLevelRows.Add(static_cast<UINT>(m_book.GetBrokerCount(l, 1)));
  for (int l = 0; l < bids; l++) m_bidLevelRows.Add(static_cast<UINT>(m_book.GetBrokerCount(l, 0)));
  for (int l = 0; l < std::max(bids, asks); l++)
    m_levelRows.Add(std::max(l < bids ? m_bidLevelRows[l] : 0u, l < asks ? m_askLevelRows[l] : 0u));
  return TRUE;
}

// ---- market statistics

int CTickBATableWnd::MarketSeries(CStockKey* pKey, int nMarket) {
  switch (nMarket) {
    case 1: return pKey && pKey->GetTickCurrentIndex(33) > 0 ? 33 : 2;
    case 2: return 35;
    case 3: return 34;
    case 5: case 6: return 63;
    default: return 0;
  }
}

int CTickBATableWnd::StatFieldOfSeries(CStockKey* pKey, int nSeries, int nField, BOOL bFirst) {
  if (!pKey || nSeries <= 0) return kNone;
  const int n = pKey->GetTickCurrentIndex(nSeries);
  if (n <= 0) return kNone;
  const int i = bFirst ? 0 : n - 1;
  const int v = pKey->GetTickField(nSeries, i, nField);
  if (v == kNone || !m_bNoUpDown || nField < 40 || nField > 43) return v;
  // Without the orders at the price limits.
  const int limits = pKey->GetTickField(nSeries, i, 351 + (nField - 40));
  return limits == kNone ? v : v - limits;
}

int CTickBATableWnd::CombineStat(int nField, const std::function<int(int)>& base) {
  auto diff = [&](int a, int b) {
    const int x = base(a), y = base(b);
    return x == kNone || y == kNone ? kNone : x - y;
  };
  auto avg = [&](int a, int b) {
    const int x = base(a), y = base(b);
    if (x == kNone || y == kNone) return kNone;
    if (x == 0 && y == 0) return 0;
    return CStockAttr::CalcVolumeAverage(x, y);
  };
  switch (nField) {
    case 40: case 41: case 42: case 43: case 97: case 98: return base(nField);
    case 115: return diff(40, 42);
    case 116: return diff(41, 43);
    case 117: return avg(40, 41);
    case 118: return avg(42, 43);
    case 119: return avg(97, 98);
    case 120: {
      const int a = CombineStat(117, base), b = CombineStat(118, base);
      return a == kNone || b == kNone ? kNone : a - b;
    }
    default: return kNone;
  }
}

CString CTickBATableWnd::FormatStatAmount(int nValue) {
  if (nValue == kNone) return "--";
  CString s;
  const double v = nValue * 0.0001;
  s.Format(nValue >= 100000 ? "%.0f" : nValue >= 1000 ? "%.2f" : "%.4f", v);
  return s;
}

int CTickBATableWnd::GetMarketStatValue(int nField, CString& strText, BOOL bFirst) {
  strText = "--";
  CStockKey* pKey = GetStockKey();
  if (!pKey) return kNone;
  const int series = MarketSeries(pKey, m_nBAMarket);
  const int v = CombineStat(nField, [&](int f) { return StatFieldOfSeries(pKey, series, f, bFirst); });
  if (v == kNone) return v;
  if (m_nVariant == 2 && nField == 97)
    strText = FormatStatAmount(v);
  else
    strText = StatValueText(nField, v);
  return v;
}

int CTickBATableWnd::GetAllMarketStatValue(int nField, CString& strText, int nPart) {
  strText = "--";
  CStockKey* pKey = GetStockKey();
  if (!pKey) return kNone;
  auto part = [&](int f) {
    if (nPart == 2 || nPart == 3) return StatFieldOfSeries(pKey, nPart == 2 ? 36 : 37, f, FALSE);
    const int a = StatFieldOfSeries(pKey, 36, f, FALSE), b = StatFieldOfSeries(pKey, 37, f, FALSE);
    return a == kNone || b == kNone ? kNone : a + b;
  };
  const int v = CombineStat(nField, part);
  if (v == kNone) return v;
  if (m_nVariant == 2 && nField == 97)
    strText = FormatStatAmount(v);
  else
    strText = StatValueText(nField, v);
  return v;
}

// ---- notifications

BOOL CTickBATableWnd::IsNotifyForSymbol(int nKind, const void* pRecord, int nSeries) {
  CStockKey* pKey = GetStockKey();
  if (!pRecord || !pKey) return FALSE;
  if (!IsNotifyRecordForKey(pKey, pRecord)) return FALSE;
  if (nKind == 3) return TRUE;
  if (nKind == 4 || nKind == 5)
    return NotifyRecordListsAny(pRecord, [nSeries](int s) { return s == nSeries; }, 224);
  if (nKind == 6) return NotifyRecordSingleList(pRecord) == nSeries;
  return FALSE;
}

BOOL CTickBATableWnd::IsDetailSeriesNotify(CStockKey* pKey, int nKind, const void* pRecord) {
  const int type = pKey->GetSymbolType();
  if (type == 1) return IsNotifyForSymbol(nKind, pRecord, 3);
  if (type == 12 || type == 27) return TRUE;
  if (type == 16) {
    const int s = pKey->ModifyHKTickID(9);
    if (s == 9 || s == 29) return TRUE;
    if (s == -1) return FALSE;
    return IsNotifyForSymbol(nKind, pRecord, s);
  }
  return FALSE;
}

BOOL CTickBATableWnd::IsQuoteSeriesNotify(CStockKey* pKey, int nKind, const void* pRecord) {
  const int type = pKey->GetSymbolType();
  if ((type == 1 || type == 12) && GetModeData()) return IsNotifyForSymbol(nKind, pRecord, 1);
  if (type == 2) {
    for (int s : {2, 33, 34, 35, 36, 37, 63})
      if (IsNotifyForSymbol(nKind, pRecord, s)) return TRUE;
    return FALSE;
  }
  if (type == 6 || type == 9 || type == 11) return IsNotifyForSymbol(nKind, pRecord, 2);
  if (type == 16) {
    CTickModeData* pData = GetModeData();
    const int layout = pData ? pData->GetCurrentLayout() : 0;
    return layout >= 1 && layout <= 3 && IsNotifyForSymbol(nKind, pRecord, 1);
  }
  return FALSE;
}

void CTickBATableWnd::Repaint() {
  if (GetPageSplitState())
    SetPaneUpdatePending(1);
  else
    InvalidateIfAlive();
}

void CTickBATableWnd::Rebucket(CStockKey* pKey) {
  ClearMinuteBars();
  const int type = pKey->GetSymbolType();
  if ((type == 12 || type == 27) && pKey->GetTickCurrentIndex(1) > 0)
    BuildMinuteBars(0, pKey->GetTickCurrentIndex(1));
  GetBuySellVolumes(pKey, m_sideVolumes);
}

void CTickBATableWnd::RebuildDetail(CStockKey* pKey, BOOL bAnyHKSubType) {
  const int type = pKey->GetSymbolType();
  if (type == 1) {
    BuildPriceLevels();
    UpdateScrollBar(1);
  } else if (type == 12 || type == 27) {
    BuildBrokerQuoteRows();
    UpdateScrollBar(1);
  } else if (type == 16 && (bAnyHKSubType || IsHKQueueType(pKey))) {
    BuildHKQueueLevels();
    UpdateScrollBar(1);
  } else if (m_wndScrollBar.GetSafeHwnd()) {
    m_wndScrollBar.ShowWindow(SW_HIDE);
  }
}

void CTickBATableWnd::OnSymbolChange() {
  ResetData();
  CStockKey* pKey = GetStockKey();
  if (!pKey) {
    InvalidateIfAlive();
    return;
  }
  ClearMinuteBars();
  ChooseMarketByExchange(pKey);
  if (m_nVariant == 1) {
    ApplyRadioFont();
    LoadMarketSettings();
    ChooseMarketByExchange(pKey);
  }
  const int type = pKey->GetSymbolType();
  if (type == 12 || type == 27) CStockKey::AddInfoData(type == 12 ? 1 : 5);
  RefreshSeries(pKey);
  if (m_nVariant == 1) LayoutMarketControls();
  RebuildDetail(pKey, FALSE);
  Rebucket(pKey);
  CString id;
  pKey->GetID(id);
  Log()(64).Write("CTickBATableWnd - %s: type %d, market %d, %d/%d price levels, %d/%d broker rows, %d queue levels",
                  LPCSTR(id), type, m_nBAMarket, m_bidLevels.GetLastIndex() + 1, m_askLevels.GetLastIndex() + 1,
                  m_nBidRows, m_nAskRows, static_cast<int>(m_levelRows.GetSize()));
  InvalidateIfAlive();
}

void CTickBATableWnd::OnReload() {
  ResetData();
  if (CStockKey* pKey = GetStockKey()) {
    const int type = pKey->GetSymbolType();
    if (type == 12 || type == 27) CStockKey::AddInfoData(type == 12 ? 1 : 5);
    ClearMinuteBars();
    RefreshSeries(pKey);
    RebuildDetail(pKey, TRUE);
    Rebucket(pKey);
  }
  if (m_hWnd) {
    Invalidate(FALSE);
    UpdateWindow();
  }
}

void CTickBATableWnd::OnShowChild(BOOL bShown) {
  if (!bShown) return;
  OnColorChange();
  OnSymbolChange();
}

void CTickBATableWnd::OnFontChange() {
  if (m_nVariant == 1) {
    LayoutMarketControls();
    ApplyRadioFont();
  }
  if (IsScrollableType(GetStockKey())) UpdateScrollBar(2);
  InvalidateIfAlive();
}

void CTickBATableWnd::OnColorChange() {
  const int style = m_pColorScheme ? std::max(0, m_pColorScheme->GetStyle()) : 0;
  if (m_wndScrollBar.GetSafeHwnd()) m_wndScrollBar.ColorSetChange(style);
  InvalidateIfAlive();
  m_brBack.DeleteObject();
  m_brBack.CreateSolidBrush(SchemeColor(20));
  if (m_radioNoLimits.GetSafeHwnd()) {
    m_radioNoLimits.Invalidate();
    m_radioWithLimits.Invalidate();
  }
  if (m_nVariant == 1) {
    LoadButtonImages();
    for (auto& b : m_btnMarket)
      if (b.GetSafeHwnd()) b.Invalidate();
  }
}

void CTickBATableWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  CString id, readId;
  pKey->GetID(id);
  pKey->GetReadID(readId);
  switch (nKind) {
    case 1: case 2: {
      if (!bMatched) return;
      const int type = pKey->GetSymbolType();
      if (type == 12 || type == 27) CStockKey::AddInfoData(type == 12 ? 1 : 5);
      RefreshSeries(pKey);
      Rebucket(pKey);
      Repaint();
      return;
    }
    case 3:
      // A quote change, never a new day: the kind-4 handling of no named list.
      OnTickNotify(4, nullptr, FALSE);
      return;
    case 4: case 5:
      OnTickNotify(nKind, pRecord, FALSE);
      if (nKind == 4 && NoteLimitPrices(pKey)) InvalidateIfAlive();
      return;
    case 6: {
      if (!pRecord) return;
      const CString symbol = NotifyRecordSymbol(pRecord);
      if (id == symbol || readId == symbol) OnTickNotify(6, pRecord, TRUE);
      return;
    }
    case 11: {
      if (!pRecord) return;
      int16_t table = 0;
      std::memcpy(&table, pRecord, 2);
      const int type = pKey->GetSymbolType();
      if ((table == 1 && type == 12) || (table == 5 && type == 27)) {
        BuildBrokerQuoteRows();
        UpdateScrollBar(1);
        Repaint();
      }
      return;
    }
    default: return;
  }
}

void CTickBATableWnd::OnTickNotify(int nKind, const void* pRecord, BOOL bFull) {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  // A quote change names no list: it concerns every list the table reads.
  char any[64] = {};
  if (!pRecord) {
    CString id;
    pKey->GetID(id);
    std::strncpy(any, id, 19);
    pRecord = any;
  }
  const BOOL detail = IsDetailSeriesNotify(pKey, nKind, pRecord);
  const BOOL quote = IsQuoteSeriesNotify(pKey, nKind, pRecord);
  if (detail || quote) RefreshSeries(pKey);
  switch (pKey->GetSymbolType()) {
    case 1:
      if (detail && BuildPriceLevels()) UpdateScrollBar(1);
      break;
    case 2: case 11: case 6: case 9:
      break;
    case 8:
      return;
    case 12: case 27: {
      const int n = pKey->GetTickCurrentIndex(1);
      if (bFull && n > 0) {
        ClearMinuteBars();
        BuildMinuteBars(0, n);
      } else if (n > 0 && pKey->IsTickUpdated(1)) {
        const auto& bars = GetMinuteBars();
        BuildMinuteBars(bars.GetSize() ? bars[bars.GetSize() - 1].m_nEndTick : n - 1, n);
      }
      if (detail) {
        BuildBrokerQuoteRows();
        UpdateScrollBar(1);
      }
      if (quote) GetBuySellVolumes(pKey, m_sideVolumes);
      break;
    }
    case 16:
      if (detail) {
        BuildHKQueueLevels();
        UpdateScrollBar(1);
      }
      break;
    default: return;
  }
  if (detail || quote) Repaint();
}

// ---- scrolling

CRect CTickBATableWnd::GetScrollBarRect(CDC* pDC) {
  CRect content = GetContentRect(pDC, FALSE);
  CRect rc;
  GetClientRect(&rc);
  CRect bar(content.right - 16, content.top, content.right, content.bottom);
  CStockKey* pKey = GetStockKey();
  if (pKey && pKey->GetSymbolType() == 12) bar.top = rc.top + 1;
  if (IsMainFrameDisplayMode2(this)) bar.OffsetRect(16 + 3, 0);
  return bar;
}

void CTickBATableWnd::UpdateScrollBar(int nReason) {
  m_bScrollInUse = FALSE;
  if (!m_wndScrollBar.GetSafeHwnd()) return;
  if (nReason == 3 || nReason == 5) nReason = 1;
  SCROLLINFO old{};
  old.cbSize = sizeof old;
  old.fMask = SIF_ALL;
  m_wndScrollBar.GetScrollInfo(&old, SIF_ALL);
  CStockKey* pKey = GetStockKey();
  if (!pKey || !IsScrollableType(pKey)) {
    m_wndScrollBar.ShowWindow(SW_HIDE);
    return;
  }
  CClientDC dc(this);
  const CRect content = GetContentRect(&dc, FALSE);
  const int h0 = std::max(1, LabelHeight(&dc)), h1 = std::max(1, NumberHeight(&dc));
  const int height = std::max(0, content.Height());
  const int type = pKey->GetSymbolType();
  int page = 0, total = 0;
  if (type == 1) {
    page = height / h1;
    total = std::max(m_bidLevels.GetLastIndex(), m_askLevels.GetLastIndex()) + 1;
  } else if (type == 12) {
    page = height / (h0 + std::max(h0, h1) + h1);
    total = std::max(m_nBidRows, m_nAskRows);
  } else if (type == 27) {
    page = height / (h0 + h1 + 2);
    total = std::max(m_nBidRows, m_nAskRows);
  } else {
    page = height / std::max(h0, h1);
    for (INT_PTR l = 0; l < m_levelRows.GetSize(); l++) total += static_cast<int>(m_levelRows[l]) + 2;
  }
  const BOOL needed = page < total;
  int pos = 0;
  if (nReason == 2 && old.nMax > old.nMin) {
    pos = old.nPos;
    if (page > static_cast<int>(old.nPage) && pos >= total - page) pos = total - page;
    pos = std::max(0, pos);
  } else if (nReason != 1 && nReason != 2 && nReason != 4) {
    pos = old.nPos;
  }
  const CRect bar = GetScrollBarRect(&dc);
  if (needed) {
    m_wndScrollBar.MoveWindow(bar);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    si.nMax = std::max(0, total - 1);
    si.nPage = static_cast<UINT>(std::max(1, page));
    si.nPos = pos;
    m_wndScrollBar.SetScrollInfo(&si, TRUE);
    m_wndScrollBar.EnableScrollBar(ESB_ENABLE_BOTH);
    m_wndScrollBar.ShowWindow(SW_SHOWNA);
    m_bScrollInUse = TRUE;
  } else if (type == 1) {
    m_wndScrollBar.ShowWindow(SW_HIDE);
  } else {
    m_wndScrollBar.MoveWindow(bar);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    m_wndScrollBar.SetScrollInfo(&si, TRUE);
    m_wndScrollBar.ShowWindow(SW_SHOWNA);
    m_wndScrollBar.EnableScrollBar(ESB_DISABLE_BOTH);
  }
}

void CTickBATableWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  if (!IsScrollableType(GetStockKey())) return;
  if (!StepScrollBar(m_wndScrollBar, nSBCode, nPos, TickScrollRule())) return;
  CClientDC dc(this);
  const CRect content = GetContentRect(&dc, FALSE);
  InvalidateRect(content, FALSE);
  UpdateWindow();
}

void CTickBATableWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!SendScrollKey(this, m_wndScrollBar, nChar)) CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CTickBATableWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) {
    if (m_wndScrollBar.GetSafeHwnd()) m_wndScrollBar.ShowWindow(SW_HIDE);
    return;
  }
  if (m_nVariant == 1) LayoutMarketControls();
  if (IsScrollableType(GetStockKey())) UpdateScrollBar(4);
}

// ---- painting and printing

void CTickBATableWnd::OnDraw(CDC* pDC) {
  PaintBuffered(pDC);
  // The bar lies over the picture: it paints after the copy.
  if (m_bScrollInUse && m_wndScrollBar.GetSafeHwnd()) {
    m_wndScrollBar.Invalidate(FALSE);
    m_wndScrollBar.UpdateWindow();
  }
}

void CTickBATableWnd::DrawContent(CDC* pDC, const CRect& rc) {
  pDC->FillSolidRect(rc, SchemeColor(20));
  if (!GetModeData() || !GetStockKey()) return;
  CRect area = rc;
  area.DeflateRect(1, 1);
  DrawView(pDC, area, FALSE);
}

void CTickBATableWnd::DrawTo(CDC* pDC, int nScale) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(rc, SchemeColor(20));
  CStockKey* pKey = GetStockKey();
  if (GetModeData() && pKey) {
    CRect area = rc;
    area.DeflateRect(1, 1);
    DrawView(pDC, area, TRUE);
  }
  const int scale = std::max(1, nScale);
  auto at = [&](CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    ScreenToClient(&r);
    return r;
  };
  for (CButton* b : {&m_radioNoLimits, &m_radioWithLimits}) {
    if (!b->GetSafeHwnd() || !(b->GetStyle() & WS_VISIBLE)) continue;
    const CRect r = at(*b);
    if (r.IsRectEmpty()) continue;
    const CPoint old = pDC->OffsetViewportOrg(scale * r.left, scale * r.top);
    b->SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()), PRF_CLIENT);
    pDC->SetViewportOrg(old);
  }
  for (int k = 0; k < 4 && m_bButtonsMade; k++)
    if (m_btnMarket[k].GetSafeHwnd() && !at(m_btnMarket[k]).IsRectEmpty()) m_btnMarket[k].Printing(pDC);
  if (!pKey || !IsScrollableType(pKey) || !m_wndScrollBar.GetSafeHwnd()) return;
  if (pKey->GetSymbolType() == 1 && !m_bScrollInUse) return;
  const CRect bar = at(m_wndScrollBar);
  if (bar.IsRectEmpty()) return;
  const CPoint old = pDC->OffsetViewportOrg(scale * bar.left, scale * bar.top);
  m_wndScrollBar.Printing(pDC, CRect(0, 0, bar.Width(), bar.Height()));
  pDC->SetViewportOrg(old);
}
