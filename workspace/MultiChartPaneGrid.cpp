/*
 * Shows a page of small day charts, up to five rows by five columns, over part of a symbol list. A
 * new list, grid size or position runs one chain: subscribe the shown symbols in the pane's key
 * pool, set the cells' trading periods, recompute the percent scale they share, lay out and
 * invalidate. Feed records enter at OnQuoteNotify, which updates cells and mark and invalidates
 * what changed; OnPaint then draws through a shared back buffer. The settings object holds the
 * position, and cell numbers count from that first entry.
 */
#include "MultiChartPaneGrid.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <commctrl.h>

#include "AlertColorPair.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "DrawHelpers.h"
#include "FontRef.h"
#include "IStockMgr.h"
#include "KChartPaneWnd.h"
#include "KorrProxy.h"
#include "ListID.h"
#include "ModeData.h"
#include "MultiChartModeData.h"
#include "MultiChartPaneWnd.h"
#include "NumFormat.h"
#include "OffscreenDC.h"
#include "PageView.h"
#include "StockList.h"
#include "SymbolListID.h"
#include "TickChild.h"
#include "TipText.h"
#include "ZephAppBase.h"
#include "ZephLog.h"
#include "zephStock.h"

namespace {
// The key's tick list with the minutes the cells draw. Some calls further down pass a plain 50 for
// the same list, so a change here has to reach them too.
constexpr int kMinuteList = 50;

IStockMgr* StockMgr() {
  auto& fn = GetModeDataHooks().fnStockMgr;
  return fn ? fn() : nullptr;
}

// Every grid of the process paints through one back buffer.
COffscreenDC& BackBuffer() {
  // A paint has to copy its result out before it ends, since the next grid to paint draws over it.
  static COffscreenDC buffer;
  return buffer;
}

// Null is a normal answer here; the measuring code then keeps the font already selected in the DC.
CFont* FontOf(CMultiChartModeData* pData, int nRole) {
  CFontRef* pRef = pData ? pData->GetFont(nRole) : nullptr;
  return pRef ? pRef->GetFont() : nullptr;
}

// A market or side state the cell's status mark tells of.
BOOL HasSpecialStatus(CStockKey* pKey) {
  const int f5 = pKey->GetField(5), f12 = pKey->GetField(12);
  return f5 == 10 || f5 == 11 || f5 == 12 || f5 == 50 || f5 == 51 || f5 == 55 || f12 == 49 || f12 == 50;
}

// A 1124 record begins with its symbol's id (20 bytes).
CString RecordID(const void* pRecord) {
  const char* p = static_cast<const char*>(pRecord);
  // The length stops at 20 because an id that fills its field has no terminating zero.
  return p ? CString(p, static_cast<int>(strnlen(p, 20))) : CString();
}

// The record is for the key's symbol: its id or its shown id, in any case.
bool RecordConcerns(const void* pRecord, CStockKey* pKey) {
  const CString strID = RecordID(pRecord);
  if (!pKey || strID.IsEmpty()) return false;
  CString strKey;
  if (pKey->GetID(strKey) && strKey.CompareNoCase(strID) == 0) return true;
  return pKey->GetReadID(strKey) && strKey.CompareNoCase(strID) == 0;
}

// Kinds 4 and 5: the count of tick series the record names (the sixth
// 32-bit word), the series as 16-bit numbers from byte 24.
int RecordSeriesCount(const void* pRecord) {
  int32_t n = 0;
  std::memcpy(&n, static_cast<const unsigned char*>(pRecord) + 20, sizeof n);
  // The count comes from the record itself, so it is limited to what fits behind the 24 leading
  // bytes. Were a record 64 bytes long, at most (64 - 24) / 2 = 20 series would be read.
  return std::clamp<int32_t>(n, 0, (kVeltNotifySize - 24) / 2);
}

// Whether the record changed the minute series. The feed builds the minutes
// from the trades and names only those (series 1), so they count too.
bool NamesMinutes(int nKind, const void* pRecord) {
  auto minutes = [](uint16_t n) { return n == kMinuteList || n == 1; };
  const auto* p = static_cast<const unsigned char*>(pRecord);
  uint16_t n = 0;
  // Kind 6 names a single series in the 16 bits at byte 20, where the other kinds hold their
  // count.
  if (nKind == 6) {
    std::memcpy(&n, p + 20, sizeof n);
    return minutes(n);
  }
  for (int i = 0, nCount = RecordSeriesCount(pRecord); i < nCount; i++) {
    std::memcpy(&n, p + 24 + 2 * i, sizeof n);
    if (minutes(n)) return true;
  }
  return false;
}

// HHMMhhmm to seconds of the day.
int OpenSeconds(int t) { return (t / 1000000) * 3600 + (t / 10000 % 100) * 60; }
// The margin is in minutes, the result in seconds. For 09:00 to 13:30, packed as 9001330,
// OpenSeconds gives 9 * 3600 = 32400, and with a margin of 7 this gives (13 * 60 + 30 + 7) * 60 =
// 49020, which is 13:37.
int CloseSeconds(int t, int nMargin) { return ((t / 100 % 100) * 60 + t % 100 + nMargin) * 60; }
}  // namespace

// Tip requests are mapped in the ANSI and the wide form, because the tooltip control chooses which
// of the two it sends.
BEGIN_MESSAGE_MAP(CMultiChartBase, CToolPaneBase)
  ON_WM_CREATE()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_VSCROLL()
  ON_WM_HSCROLL()
  ON_WM_KEYDOWN()
  ON_WM_MOUSEWHEEL()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_WM_SETCURSOR()
  ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_COMMAND(CMultiChartBase::kCycleButton, OnCycleButton)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

CMultiChartBase::CMultiChartBase() {
  for (CMultiChartCell& c : m_cells) c.SetLineWidth(1);
  m_markCell.SetLineWidth(1);
}

CMultiChartBase::~CMultiChartBase() { ReleaseList(); }

// Null when the parent is not such a pane. GetData rests on this, so its callers test for null as
// well.
CMultiChartPaneWnd* CMultiChartBase::GetPane() { return dynamic_cast<CMultiChartPaneWnd*>(GetParent()); }

CMultiChartModeData* CMultiChartBase::GetData() {
  CMultiChartPaneWnd* pPane = GetPane();
  return pPane ? pPane->GetMultiChartModeData() : nullptr;
}

int CMultiChartBase::GetEntryCount() const { return m_pList ? m_pList->GetCount() : 0; }

// Reading the position can also write it: a start outside the list is set back to 0 in the
// settings, which includes any start while the list is empty or not open.
int CMultiChartBase::GetFirstIndex() {
  CMultiChartModeData* pData = GetData();
  if (!pData) return 0;
  // A list that shrank under the saved position starts again at its top.
  if (pData->GetScreenStart() < 0 || pData->GetScreenStart() >= GetEntryCount()) pData->SetScreenStart(0);
  return pData->GetScreenStart();
}

void CMultiChartBase::SetFirstIndex(int nIndex) {
  if (CMultiChartModeData* pData = GetData()) pData->SetScreenStart(nIndex);
}

// Counts cells by page size and list length, not by what is left after the first entry. A 3 by 4
// grid shows 12 of 100 entries and 7 of 7, but from entry 95 of 100 it still counts 12. Users of a
// cell must therefore allow for a missing key.
int CMultiChartBase::GetVisibleCount() {
  CMultiChartModeData* pData = GetData();
  if (!m_pList || !pData) return 0;
  const int nCells = std::clamp(pData->GetRow(), 1, 5) * std::clamp(pData->GetCol(), 1, 5);
  return std::min(nCells, GetEntryCount());
}

// The index counts from the page's first cell. The key belongs to the pool, so fetch it again
// after SubscribePage instead of keeping it: that call first gives the page's keys back.
CStockKey* CMultiChartBase::GetCellKey(int nIndex) {
  CMultiChartPaneWnd* pPane = GetPane();
  if (!m_pList || !pPane || nIndex < 0 || nIndex >= GetVisibleCount()) return nullptr;
  CString strID;
  if (!m_pList->GetSymbolID(GetFirstIndex() + nIndex, strID)) return nullptr;
  return pPane->GetPool().GetPoolStockKey(strID);
}

CStockKey* CMultiChartBase::GetMarkKey() {
  CMultiChartPaneWnd* pPane = GetPane();
  if (!pPane || m_strMarkId.IsEmpty()) return nullptr;
  return pPane->GetPool().GetPoolStockKey(m_strMarkId);
}

// Compares letter case exactly, unlike RecordConcerns. -1 when the symbol is not found or there is
// no list.
int CMultiChartBase::FindSymbolIndex(LPCSTR lpszID) {
  if (!m_pList || !lpszID) return -1;
  for (int i = 0; i < m_pList->GetCount(); i++) {
    LPCSTR p = m_pList->GetSymbolIDText(i);
    if (p && std::strcmp(p, lpszID) == 0) return i;
  }
  return -1;
}

// Finds the page that holds the entry. With 6 per page and entry 14, the pages end before 6, 12
// and 18, so the third is taken and the start is 12. An entry not found gives 0.
int CMultiChartBase::PageStartOf(int nFound, int nPerPage, int nCount) {
  if (nFound < 0 || nPerPage <= 0) return 0;
  for (int p = 0; nPerPage * p <= nCount; p++)
    if (nPerPage * (p + 1) > nFound) return nPerPage * p;
  return 0;
}

int CMultiChartBase::GetPageStartFor(LPCSTR lpszID) {
  CMultiChartModeData* pData = GetData();
  if (!pData) return 0;
  const int nPerPage = std::clamp(pData->GetRow(), 1, 5) * std::clamp(pData->GetCol(), 1, 5);
  const int nStart = PageStartOf(FindSymbolIndex(lpszID), nPerPage, GetEntryCount());
  // Keeps the last page full. With 20 entries and 12 per page, entry 15 belongs to the page at 12,
  // which is pulled back to 20 - 12 = 8; the symbol then stands in cell 7.
  return std::clamp(nStart, 0, std::max(0, GetEntryCount() - nPerPage));
}

// A single row that cannot hold the whole list pages sideways; other grids page vertically.
// Layout, printing, keys and the cycle timer choose their bar by this.
BOOL CMultiChartBase::IsHorizontalPaging() {
  CMultiChartModeData* pData = GetData();
  return pData && pData->GetRow() == 1 && pData->GetRow() * pData->GetCol() < GetEntryCount();
}

void CMultiChartBase::ReleaseList() {
  if (m_pList) m_pList->Release();
  m_pList = nullptr;
}

BOOL CMultiChartBase::OpenSymbolList() {
  // The old list goes before the new one is asked for, so after a failure the grid has no list and
  // therefore no visible cells.
  ReleaseList();
  CMultiChartModeData* pData = GetData();
  IStockMgr* pMgr = StockMgr();
  if (!pData || !pMgr) return FALSE;
  // A local copy is handed over, so whatever the call does through the pointer does not reach the
  // id in the settings.
  CListID id = *pData->GetSymbolList(1);
  CStockList* pList = nullptr;
  if (!pMgr->CreateSymbolList(&id, &pList, 0) || !pList) return FALSE;
  m_pList = pList;
  return TRUE;
}

void CMultiChartBase::ResetCells() {
  m_nHovered = -1;
  for (CMultiChartCell& c : m_cells) c.Reset(MakeStyle().pScheme, FALSE);
  m_markCell.Reset(FALSE);
  // With both scale ends equal, DrawLabels and the line drawing in DrawCells do nothing until
  // RecomputeScale has set a scale again.
  m_dScaleTop = m_dScaleBottom = m_dRangeTop = m_dRangeBottom = 0;
  std::fill(std::begin(m_levels), std::end(m_levels), 0);
  m_nLabelWidth = 0;
  m_bScaleChanged = true;
}

int CMultiChartBase::SubscribePage() {
  CMultiChartPaneWnd* pPane = GetPane();
  if (!m_pList || !GetData() || !pPane) return 0;
  CStockkeyPoolMgr& pool = pPane->GetPool();
  // Old subscriptions are given back first, including those of symbols that stay on the page;
  // these are added again below.
  for (const std::string& id : m_subscribedIds) pool.DelPoolStockKey(id.c_str());
  m_subscribedIds.clear();
  const int nFirst = GetFirstIndex();
  const int nEnd = std::min(nFirst + GetVisibleCount(), GetEntryCount());
  int nAdded = 0;
  for (int i = nFirst; i < nEnd; i++) {
    CString strID;
    // An id the pool refuses is not remembered, so the next call does not give back something that
    // was never added.
    if (!m_pList->GetSymbolID(i, strID) || !pool.AddPoolStockKey(strID, 0, 1, 1)) continue;
    m_subscribedIds.insert(std::string(strID));
    if (CStockKey* pKey = pool.GetPoolStockKey(strID)) {
      pKey->UpdateQuote();
      // The trades are requested along with the minutes, because the feed builds the minutes from
      // them.
      pKey->UpdateTick(1);
      pKey->UpdateTick(kMinuteList, 0, 0);
      nAdded++;
    }
  }
  return nAdded;
}

BOOL CMultiChartBase::SubscribeMark() {
  CMultiChartModeData* pData = GetData();
  CMultiChartPaneWnd* pPane = GetPane();
  if (!pData || !pPane) return FALSE;
  CStockkeyPoolMgr& pool = pPane->GetPool();
  // The id held here is given back, not the one in the settings, which may already name another
  // mark.
  if (!m_strMarkId.IsEmpty()) pool.DelPoolStockKey(m_strMarkId);
  m_strMarkId.Empty();
  if (!pData->GetMark() || pData->GetMarkID().IsEmpty()) {
    m_markCell.Reset(FALSE);
    return FALSE;
  }
  // After a refusal m_strMarkId stays empty, so GetMarkKey finds nothing and the grid behaves as
  // if it had no mark.
  if (!pool.AddPoolStockKey(pData->GetMarkID(), 0, 1, 1)) return FALSE;
  m_strMarkId = pData->GetMarkID();
  CStockKey* pKey = pool.GetPoolStockKey(m_strMarkId);
  if (!pKey) return FALSE;
  pKey->UpdateQuote();
  pKey->UpdateTick(1);
  pKey->UpdateTick(kMinuteList, 0, 0);
  return TRUE;
}

void CMultiChartBase::UpdateCellPeriods(CMultiChartCell& cell, CStockKey* pKey, BOOL bMarkShown) {
  if (!pKey) return;
  CString strDate, strAlt;
  pKey->GetFieldString(3, strDate, 1);
  int nDate0 = std::atoi(strDate), nDate1 = nDate0;
  // Both sessions start out on the date of field 3. Field 124 moves the first and field 125 the
  // second to another day, unless it is empty, "--" or that same date.
  pKey->GetFieldString(124, strAlt, 1);
  if (strAlt != "--" && !strAlt.IsEmpty() && strAlt != strDate) nDate0 = std::atoi(strAlt);
  pKey->GetFieldString(125, strAlt, 1);
  if (strAlt != "--" && !strAlt.IsEmpty() && strAlt != strDate) nDate1 = std::atoi(strAlt);
  const int nType = pKey->GetSymbolType();
  const bool bLongMargin = nType == 2 || nType == 3 || nType == 4 || nType == 11 || nType == 15;
  // The minutes kept after the close. Cells take the longer margin while a mark is shown, so
  // switching a mark on means setting their periods again, as ApplyMark does.
  const int nMargin = bMarkShown || bLongMargin ? 10 : 7;
  int nOpen[2] = {}, nClose[2] = {};
  for (int i = 0; i < 2; i++) {
    const int t = pKey->GetTradeTime(i);
    // The first unusable time ends the loop, so a symbol with one session keeps 0 and 0 for the
    // second, and a missing first session leaves both empty.
    if (t <= 0 || t == static_cast<int>(0x80000000u)) break;
    nOpen[i] = OpenSeconds(t);
    nClose[i] = CloseSeconds(t, nMargin);
    // Only the day's last session keeps the after-close margin.
    if (i == 1) nClose[0] -= nMargin * 60;
  }
  cell.SetTradingPeriods(nDate0, nOpen[0], nClose[0], nDate1, nOpen[1], nClose[1]);
}

void CMultiChartBase::UpdateTradingPeriods() {
  CMultiChartModeData* pData = GetData();
  const BOOL bMark = pData && pData->GetMark() && GetMarkKey();
  for (int i = 0; i < GetVisibleCount(); i++) UpdateCellPeriods(m_cells[i], GetCellKey(i), bMark);
  if (bMark) UpdateCellPeriods(m_markCell, GetMarkKey(), FALSE);
}

void CMultiChartBase::RoundScale(double dRangeTop, double dRangeBottom, int* pTop, int* pBottom) {
  if (dRangeTop == 0 && dRangeBottom == 0) {
    *pTop = *pBottom = 0;
    return;
  }
  // The range is in hundredths of a percent, so 100 is one percent. Both ends move outward to
  // whole percents: 345 becomes 300 + 100 = 400, -345 becomes -300 - 100 = -400, and 300 stays as
  // it is.
  int b = static_cast<int>(dRangeTop), c = static_cast<int>(dRangeBottom);
  // A tiny range such as 0.4 to -0.4 truncates to 0 at both ends; it becomes 100 to -100, so the
  // scale keeps a height to draw in.
  if (b == c) {
    b = 100, c = -100;
  } else {
    if (b % 100) b = b / 100 * 100 + 100;
    if (c % 100) c = c / 100 * 100 - 100;
  }
  *pTop = b, *pBottom = c;
}

// Levels come in hundredths of a percent: 250 gives "2.50%", 400 gives "4%".
CString CMultiChartBase::LevelLabel(int nLevel) {
  CString s;
  if (nLevel % 100)
    s.Format("%.2f%%", nLevel * 0.01);
  else
    s.Format("%.f%%", nLevel * 0.01);
  return s;
}

// Joins the percent ranges of the visible cells into one scale. bCellsToo makes the cells compute
// their own ranges first; FALSE suits a caller that has just updated one cell's range. TRUE comes
// back when the rounded scale moved, and then the whole window needs painting.
BOOL CMultiChartBase::RecomputeScale(BOOL bCellsToo) {
  CMultiChartModeData* pData = GetData();
  double dHigh = 0, dLow = 0;
  const int nVisible = GetVisibleCount();
  for (int i = 0; i < nVisible; i++) {
    CStockKey* pKey = GetCellKey(i);
    if (!pKey) continue;
    if (bCellsToo) m_cells[i].ComputeRange(pKey);
    double h = 0, l = 0;
    if (!m_cells[i].GetPercentRange(pKey, &h, &l)) continue;
    if (dHigh == 0 && dLow == 0) dHigh = h, dLow = l;
    dHigh = std::max(dHigh, h), dLow = std::min(dLow, l);
  }
  CStockKey* pMark = pData && pData->GetMark() ? GetMarkKey() : nullptr;
  if (pMark) {
    bool bUsable = false;
    for (int i = 0; i < nVisible && !bUsable; i++) {
      CStockKey* pKey = GetCellKey(i);
      // The mark may widen the scale when at least one visible cell has its trading date and
      // overlapping periods. Otherwise a mark that shares no time with the page would flatten the
      // charts.
      bUsable = pKey && pKey->GetTradingDate() == pMark->GetTradingDate() && m_markCell.PeriodOverlaps(m_cells[i]);
    }
    if (bUsable) {
      if (bCellsToo) m_markCell.ComputeRange(pMark);
      double h = 0, l = 0;
      if (m_markCell.GetPercentRange(pMark, &h, &l)) dHigh = std::max(dHigh, h), dLow = std::min(dLow, l);
    }
  }
  // The scale mirrors around zero, so no change lies in the middle of a plot. A high of 250 and a
  // low of -380 give 380 and -380, which RoundScale turns into 400 and -400.
  m_dRangeTop = std::max(dHigh, -dLow);
  m_dRangeBottom = -m_dRangeTop;
  int b = 0, c = 0;
  RoundScale(m_dRangeTop, m_dRangeBottom, &b, &c);
  // The rounded ends are compared: a range growing from 310 to 380 keeps 400, so the other cells
  // need no new painting.
  const BOOL bChanged = b != m_dScaleTop || c != m_dScaleBottom;
  if (bChanged) m_bScaleChanged = true;
  m_dScaleTop = b, m_dScaleBottom = c;
  m_levels[0] = b, m_levels[1] = (b + c) / 2, m_levels[2] = c, m_levels[3] = m_levels[4] = 0;
  if (m_hWnd) {
    CClientDC dc(this);
    // New levels can change the label width. The layout takes it from m_nLabelWidth, and
    // IsFullRedraw compares it with the width last painted.
    MeasureLabelColumn(&dc);
  }
  return bChanged;
}

BOOL CMultiChartBase::RelayoutWithFonts() {
  if (m_hWnd) {
    // The label column is measured first because the cells are placed to the right of it.
    CClientDC dc(this);
    MeasureLabelColumn(&dc);
  }
  return Relayout();
}

void CMultiChartBase::MeasureLabelColumn(CDC* pDC) {
  CFont* pFont = FontOf(GetData(), 1);
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  m_nLabelWidth = 0;
  for (int n : m_levels) m_nLabelWidth = std::max<int>(m_nLabelWidth, pDC->GetTextExtent(LevelLabel(n)).cx);
  if (pOld) pDC->SelectObject(pOld);
}

int CMultiChartBase::TitleHeight(CDC* pDC) {
  CFont* pFont = FontOf(GetData(), 0);
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  const int n = pDC->GetTextExtent("\xb0\xea").cy + 1;  // "國"
  if (pOld) pDC->SelectObject(pOld);
  return n;
}

// The geometry's steps: cells of the page placed under the label column,
// each told its status and laid out, the level-label column of each row kept.
BOOL CMultiChartBase::LayoutGeometry(CDC* pDC, Metrics* pMetrics) {
  m_nTitleMode = 0;
  std::fill(std::begin(m_cellTitleModes), std::end(m_cellTitleModes), 0);
  CMultiChartModeData* pData = GetData();
  if (!m_hWnd || !pData || !pDC) return FALSE;
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return FALSE;
  rc.DeflateRect(1, 1);
  CFont* pDigit = FontOf(pData, 1);
  CFont* pOld = pDigit ? pDC->SelectObject(pDigit) : nullptr;
  Metrics m;
  m.nPointWidth = pDC->GetTextExtent("0.").cx;
  m.nHalfLabel = pDC->GetTextExtent("00:00").cx / 2;
  if (pOld) pDC->SelectObject(pOld);
  m.nTitleHeight = TitleHeight(pDC);
  // Given out before the width check below can fail, so a caller can still compare the metrics
  // when nothing gets laid out.
  if (pMetrics) *pMetrics = m;
  rc.left += m.nPointWidth;
  if (rc.right < rc.left) return FALSE;
  // These 16 pixels, and those taken from the width below, match the bar size in PlaceScrollBars;
  // change them together.
  if (IsHorizontalPaging()) rc.bottom -= 16;
  const int nRows = m_nRows, nCols = m_nColumns;
  const int s = nRows * nCols < GetEntryCount() ? 16 : 0;
  // A pixel per row is set aside for the gaps. From top 1 to bottom 301 with 3 rows this is (301 -
  // 3 - 1 + 1) / 3 = 99. The minimum of 20 by 30 means that in a very small window cells run past
  // the edge.
  const int nCellH = std::max(20, (rc.bottom - nRows - rc.top + 1) / nRows);
  const int nCellW = std::max(30, (rc.right - m_nLabelWidth - nCols - rc.left - s + 1) / nCols);
  for (int r = 0; r < 5; r++) {
    const int nTop = r == 0 ? rc.top : m_rowBands[r - 1].bottom + 1;
    m_rowBands[r] = r < nRows ? CRect(rc.left, nTop, rc.left + m_nLabelWidth, nTop + nCellH) : CRect();
  }
  // The plots, inset by half an hour label, start just right of the level labels.
  const int nBase = rc.left + m_nLabelWidth - m.nHalfLabel + 1;
  BOOL bLaidOut = FALSE;
  const int nVisible = GetVisibleCount();
  for (int i = 0; i < nVisible; i++) {
    const int r = i / nCols, c = i % nCols;
    // Columns advance by the cell width plus one, and those after the first sit a pixel further
    // left. With base 40 and width 100 they start at 40, 140 and 241; the rows follow the same
    // rule.
    const int x = c == 0 ? nBase : nBase + c * (nCellW + 1) - 1;
    const int y = r == 0 ? rc.top : rc.top + r * (nCellH + 1) - 1;
    m_cells[i].SetHorizontal(x, x + nCellW);
    m_cells[i].SetVertical(y, y + nCellH);
    if (CStockKey* pKey = GetCellKey(i)) {
      m_cells[i].SetStatusIcon(HasSpecialStatus(pKey));
      // Measured before the layout: the title's width comes from the cell just placed.
      m_cellTitleModes[i] = m_cells[i].MeasureTitle(pDC, pKey, pData->GetShowSymbolID(), FontOf(pData, 0),
                                                    pData->GetFontSize());
      // Titles on a page are drawn in one shared mode, the highest that a cell asked for, so one
      // crowded title changes how the others look.
      m_nTitleMode = std::max(m_nTitleMode, m_cellTitleModes[i]);
    }
    if (m_cells[i].Layout(pDC, pDigit, m.nTitleHeight, pData->GetVolChart())) bLaidOut = TRUE;
  }
  return bLaidOut;
}

BOOL CMultiChartBase::Relayout() {
  CMultiChartModeData* pData = GetData();
  if (!m_hWnd || !pData) return FALSE;
  CClientDC dc(this);
  // These are the window's own metrics. DrawCells compares the metrics of its DC with them to see
  // whether the window's layout must be restored afterwards.
  const BOOL bLaidOut = LayoutGeometry(&dc, &m_windowMetrics);
  // Cells may have moved, so the next paint has to be a full one.
  m_bScaleChanged = true;
  return bLaidOut;
}

void CMultiChartBase::PlaceScrollBars() {
  CMultiChartModeData* pData = GetData();
  if (!m_hWnd || !m_vScroll.m_hWnd || !pData) return;
  CRect rc;
  GetClientRect(&rc);
  const int nPerPage = m_nRows * m_nColumns, nCount = GetEntryCount();
  SCROLLINFO si = {};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  si.nMin = 0;
  // The range ends at the last entry, not at the last start. With 20 entries and pages of 12 the
  // furthest start is 19 - 12 + 1 = 8, which is the bound NextScrollPos applies.
  si.nMax = std::max(0, nCount - 1);
  si.nPage = static_cast<UINT>(nPerPage);
  si.nPos = si.nTrackPos = GetFirstIndex();
  // The bars and the button are hidden first and the needed ones shown below, so a changed grid
  // shape or a shorter list leaves no old bar standing.
  m_vScroll.ShowWindow(SW_HIDE);
  m_hScroll.ShowWindow(SW_HIDE);
  if (m_btnCycle.m_hWnd) m_btnCycle.ShowWindow(SW_HIDE);
  if (nPerPage >= nCount) return;
  // In the frame's display mode 2 the bars lie just outside the client area.
  const bool bOutside = IsMainFrameDisplayMode2(this) != FALSE;
  if (m_nRows != 1) {
    const int x = bOutside ? rc.Width() : rc.Width() - 16;
    // The bar ends 16 pixels short of the corner, where the cycle button goes.
    m_vScroll.MoveWindow(x, 0, 16, rc.Height() - 16);
    m_vScroll.SetScrollInfo(&si, TRUE);
    m_vScroll.ShowWindow(SW_SHOW);
    if (m_btnCycle.m_hWnd) m_btnCycle.MoveWindow(x, rc.Height() - 16, 16, 16);
  } else {
    const int y = bOutside ? rc.Height() : rc.Height() - 16;
    m_hScroll.MoveWindow(0, y, rc.Width() - 16, 16);
    m_hScroll.SetScrollInfo(&si, TRUE);
    m_hScroll.ShowWindow(SW_SHOW);
    if (m_btnCycle.m_hWnd) m_btnCycle.MoveWindow(rc.Width() - 16, y, 16, 16);
  }
  if (m_btnCycle.m_hWnd) m_btnCycle.ShowWindow(SW_SHOW);
}

void CMultiChartBase::ApplyCycleState() {
  CMultiChartModeData* pData = GetData();
  if (!m_hWnd || !pData) return;
  // Setting a timer that already runs restarts it with the new interval. The lower limit of one
  // second keeps a stored 0 from paging without pause; a list that fits on one page needs no
  // timer.
  if (pData->GetCycleMode() && GetEntryCount() > m_nRows * m_nColumns)
    SetTimer(kCycleTimer, static_cast<UINT>(std::max(1, pData->GetCycleTime())) * 1000, nullptr);
  else
    KillTimer(kCycleTimer);
  if (m_btnCycle.m_hWnd) {
    m_btnCycle.SetCheck(pData->GetCycleMode() ? 1 : 0);
    m_btnCycle.Invalidate();
  }
}

void CMultiChartBase::OnCycleButton() {
  CMultiChartModeData* pData = GetData();
  if (!pData) return;
  pData->SetCycleMode(pData->GetCycleMode() ? 0 : 1);
  ApplyCycleState();
  if (CMultiChartPaneWnd* pPane = GetPane()) pPane->OnGridSettingChanged();
  // The click gave the button the focus; the paging keys reach OnKeyDown when the grid has it
  // back.
  SetFocus();
}

// The order matters. Periods and ranges read the keys the subscriptions bring, and the scale sets
// the label width the layout starts from. RecomputeVolumeScales lays out by itself when volumes
// are shown.
void CMultiChartBase::LoadPage() {
  SubscribePage();
  SubscribeMark();
  PlaceScrollBars();
  UpdateTradingPeriods();
  RecomputeScale(TRUE);
  RecomputeVolumeScales();
  Relayout();
  ApplyCycleState();
  if (m_hWnd) Invalidate();
}

void CMultiChartBase::Rebuild() {
  CMultiChartModeData* pData = GetData();
  if (!pData) return;
  ApplyScrollColors();
  ResetCells();
  // An open list is kept here; Reload is the one that opens it anew.
  if (!m_pList) OpenSymbolList();
  // Must be set before LoadPage, because the layout divides by both numbers. The clamp keeps a
  // stored 0 from becoming a division by zero.
  m_nRows = std::clamp(pData->GetRow(), 1, 5);
  m_nColumns = std::clamp(pData->GetCol(), 1, 5);
  LoadPage();
}

void CMultiChartBase::RecomputeVolumeScales() {
  CMultiChartModeData* pData = GetData();
  if (!pData || !pData->GetVolChart()) return;
  // The cells' volume rectangles come with their layout.
  Relayout();
  const int nVisible = GetVisibleCount();
  for (int i = 0; i < nVisible; i++) {
    // Emptied even when the cell has no key, so it does not keep the volumes of the symbol it
    // showed before.
    m_cells[i].ClearVolumes();
    if (CStockKey* pKey = GetCellKey(i)) {
      m_cells[i].BuildMinuteVolumes(pKey);
      m_cells[i].ComputeMaxVolume();
      m_cells[i].ComputeVolumeScale();
    }
  }
}

void CMultiChartBase::ApplyGridSize() {
  CMultiChartModeData* pData = GetData();
  if (!pData) return;
  // Has to come before SubscribePage, which would otherwise subscribe symbols from the old
  // position.
  SetFirstIndex(0);
  m_nRows = std::clamp(pData->GetRow(), 1, 5);
  m_nColumns = std::clamp(pData->GetCol(), 1, 5);
  SubscribePage();
  UpdateTradingPeriods();
  RecomputeScale(TRUE);
  RecomputeVolumeScales();
  PlaceScrollBars();
  ApplyCycleState();
  RelayoutWithFonts();
  if (m_hWnd) Invalidate();
}

void CMultiChartBase::ApplyMark() {
  CMultiChartModeData* pData = GetData();
  if (!pData) return;
  m_markCell.Reset(FALSE);
  // Off, this only lets the old mark's key go.
  if (SubscribeMark()) UpdateTradingPeriods();
  // Needed when the mark goes as well: its range may have widened the scale, which can now shrink
  // again.
  RecomputeScale(TRUE);
  RelayoutWithFonts();
  if (m_hWnd) Invalidate();
}

void CMultiChartBase::Reload(BOOL bKeepPosition) {
  CMultiChartModeData* pData = GetData();
  if (!pData) return;
  CString strFirst;
  // The first symbol's id is read now because OpenSymbolList releases the list it comes from.
  if (bKeepPosition && m_pList) m_pList->GetSymbolID(GetFirstIndex(), strFirst);
  const int nOldFirst = pData->GetScreenStart();
  ResetCells();
  OpenSymbolList();
  m_nRows = std::clamp(pData->GetRow(), 1, 5);
  m_nColumns = std::clamp(pData->GetCol(), 1, 5);
  int nFirst = 0;
  // The page follows its first symbol. If that still stands at the old index, nothing moves; if it
  // went elsewhere, the page that holds it is shown; if it left the list, the grid starts at the
  // top. In a list of 30 with 12 per page, a first symbol moved from 12 to 14 keeps the start at
  // 12.
  if (bKeepPosition && !strFirst.IsEmpty()) {
    CString strAt;
    if (m_pList && m_pList->GetSymbolID(nOldFirst, strAt) && strAt == strFirst)
      nFirst = nOldFirst;
    else if (FindSymbolIndex(strFirst) >= 0)
      nFirst = GetPageStartFor(strFirst);
  }
  SetFirstIndex(nFirst);
  // The tab names the list.
  if (CMultiChartPaneWnd* pPane = GetPane()) pPane->RefreshFrameTabs();
  LoadPage();
}

void CMultiChartBase::ScrollTo(int nFirst) {
  const int nCount = GetEntryCount();
  // A target outside the list is ignored, not clamped, and an unchanged position does not cost a
  // new subscription.
  if (nFirst < 0 || nFirst >= nCount || nFirst == GetFirstIndex()) return;
  for (CMultiChartCell& c : m_cells) c.Reset(TRUE);
  SetFirstIndex(nFirst);
  SubscribePage();
  PlaceScrollBars();
  UpdateTradingPeriods();
  RecomputeScale(TRUE);
  RecomputeVolumeScales();
  Relayout();
  if (m_hWnd) Invalidate();
  // Told last, when the new page's keys, scale and layout are in place.
  if (CMultiChartPaneWnd* pPane = GetPane()) pPane->OnGridPaged();
}

void CMultiChartBase::SetLineWidth(int nWidth) {
  for (CMultiChartCell& c : m_cells) c.SetLineWidth(nWidth);
  // The mark's line is one thinner than the cells': a width of 3 gives them 3 and the mark 2.
  m_markCell.SetLineWidth(nWidth - 1);
}

int CMultiChartBase::OnQuoteNotify(int nKind, const void* pRecord) {
  CMultiChartModeData* pData = GetData();
  if (!GetParent() || !pData) return 0;
  if (nKind == 1) {
    if (pData->GetMark()) {
      m_markCell.ClearRange();
      SubscribeMark();
    } else {
      m_markCell.Reset(FALSE);
    }
    // Kind 1 opens the list again and rebuilds the whole page, so the loop over the cells below is
    // not needed.
    Reload(TRUE);
    if (m_hWnd) Invalidate();
    return 1;
  }
  int nResult = 0;
  std::vector<CRect> areas;
  for (int i = 0; i < GetVisibleCount(); i++) {
    CStockKey* pKey = GetCellKey(i);
    if (!pKey) continue;
    // The key takes the record in before the cell is updated, because the cell's ranges and title
    // are read from the key.
    nResult = pKey->OnVeltSDataNotify(nKind, pRecord);
    CRect rc;
    const CStockList* pListBefore = m_pList;
    UpdateCell(nKind, pRecord, pKey, i, &rc, nResult);
    // A cell with a key is entered whether or not the record changed it. IsFullRedraw and OnPaint
    // read this set, and OnPaint empties it.
    m_paintedCells.insert(i);
    if (!rc.IsRectEmpty()) areas.push_back(rc);
    // The list was opened again: the page holds other keys now.
    if (m_pList != pListBefore) break;
  }
  if (CStockKey* pMark = pData->GetMark() ? GetMarkKey() : nullptr) {
    nResult = pMark->OnVeltSDataNotify(nKind, pRecord);
    CRect rc;
    UpdateMark(nKind, pRecord, &rc, nResult);
    if (!rc.IsRectEmpty()) areas.push_back(rc);
  }
  for (const CRect& rc : areas) RepaintArea(rc);
  // This is the answer of the last key asked, which is the mark's when one is shown.
  return nResult;
}

CRect CMultiChartBase::WholeWindow() {
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  return rc;
}

void CMultiChartBase::RepaintArea(const CRect& rc) {
  if (!m_hWnd || rc.IsRectEmpty()) return;
  // While the page is being split the pane repaints later, once.
  if (CMultiChartPaneWnd* pPane = GetPane(); pPane && pPane->GetSplitState() != 0)
    pPane->SetUpdatePending(TRUE);
  else
    InvalidateRect(&rc, TRUE);
}

int CMultiChartBase::UpdateCell(int nKind, const void* pRecord, CStockKey* pKey, int nIndex, CRect* pRect,
                                int nKeyResult) {
  // An empty rectangle tells OnQuoteNotify that there is nothing to repaint for this cell.
  pRect->SetRectEmpty();
  if (!pKey || nIndex < 0 || nIndex >= kMaxCells) return 0;
  switch (nKind) {
    case 1:
    case 2: return 0;
    case 3: return pRecord && RecordConcerns(pRecord, pKey) ? ResetCell(pKey, nIndex, pRect) : 0;
    case 4:
    case 5: {
      if (!pRecord || !RecordConcerns(pRecord, pKey)) return 0;
      // Three cases follow: a record naming the minutes extends the chart, one naming no series at
      // all leads to a new measuring of the title, and one naming other series is ignored.
      if (NamesMinutes(nKind, pRecord)) return AppendMinutes(pKey, nIndex, pRect);
      if (RecordSeriesCount(pRecord) != 0) return 0;
      BOOL bChanged = FALSE;
      RemeasureTitle(pKey, nIndex, pRect, &bChanged);
      if (bChanged) *pRect = WholeWindow();
      return 1;
    }
    case 6:
      return pRecord && RecordConcerns(pRecord, pKey) && NamesMinutes(6, pRecord) ? RecomputeCell(pKey, nIndex, pRect)
                                                                                   : 0;
    case 13:
    case 14:
      // A symbol list changed: a list still up to date stays, else the grid opens it again.
      if (!nKeyResult || !m_pList) return 0;
      // Reload replaces m_pList. OnQuoteNotify sees the changed pointer and stops, since its
      // remaining cell numbers now stand for other symbols.
      if (!m_pList->IsUpToDate()) {
        Reload(FALSE);
        *pRect = WholeWindow();
        static CZephLog log;
        const CListID* pID = GetData() ? GetData()->GetSymbolList(0) : nullptr;
        log(64).Write("CMultiChartBase::UpdateCell - list %s changed (kind %d): %d symbols, first %d",
                      pID ? (LPCSTR)pID->ToString() : "", nKind, GetEntryCount(), GetFirstIndex());
      }
      return 1;
    default: return 1;
  }
}

BOOL CMultiChartBase::RebuildVolumes(CMultiChartCell& cell, CStockKey* pKey, BOOL* pScaleChanged) {
  *pScaleChanged = FALSE;
  // The steps build on each other: the maximum needs the minute volumes, and the scale needs the
  // maximum.
  if (!cell.BuildMinuteVolumes(pKey)) return FALSE;
  cell.ComputeMaxVolume();
  *pScaleChanged = cell.ComputeVolumeScale();
  return TRUE;
}

int CMultiChartBase::ResetCell(CStockKey* pKey, int nIndex, CRect* pRect) {
  CMultiChartModeData* pData = GetData();
  CMultiChartCell& cell = m_cells[nIndex];
  cell.Reset(TRUE);
  // The reset forgets the status mark the layout placed.
  cell.SetStatusIcon(HasSpecialStatus(pKey));
  // Quote and minutes are asked for before the periods and the range, which are computed from
  // them.
  pKey->UpdateQuote();
  pKey->UpdateTick(kMinuteList, 0, 0);
  UpdateCellPeriods(cell, pKey, pData->GetMark() && GetMarkKey());
  cell.ComputeRange(pKey);
  // FALSE leaves the other cells' ranges alone, as this cell is the one with new data.
  const BOOL bRescaled = RecomputeScale(FALSE);
  *pRect = bRescaled ? WholeWindow() : cell.GetCellRect();
  BOOL bVolumeScale = FALSE;
  if (pData->GetVolChart() && !RebuildVolumes(cell, pKey, &bVolumeScale)) return bRescaled;
  CRect rcTitle;
  BOOL bTitleMode = FALSE;
  RemeasureTitle(pKey, nIndex, &rcTitle, &bTitleMode);
  if (bTitleMode) *pRect = WholeWindow();
  return 1;
}

// Does less than ResetCell: the quote and the trading periods stay, while the minutes, the range,
// the volumes and the title are done again.
int CMultiChartBase::RecomputeCell(CStockKey* pKey, int nIndex, CRect* pRect) {
  CMultiChartModeData* pData = GetData();
  CMultiChartCell& cell = m_cells[nIndex];
  pKey->UpdateTick(kMinuteList, 0, 0);
  cell.ComputeRange(pKey);
  const BOOL bRescaled = RecomputeScale(FALSE);
  *pRect = bRescaled ? WholeWindow() : cell.GetCellRect();
  BOOL bVolumeScale = FALSE;
  if (pData->GetVolChart() && !RebuildVolumes(cell, pKey, &bVolumeScale)) return 0;
  CRect rcTitle;
  BOOL bTitleMode = FALSE;
  RemeasureTitle(pKey, nIndex, &rcTitle, &bTitleMode);
  if (bTitleMode) *pRect = WholeWindow();
  return 1;
}

int CMultiChartBase::AppendMinutes(CStockKey* pKey, int nIndex, CRect* pRect) {
  CMultiChartModeData* pData = GetData();
  CMultiChartCell& cell = m_cells[nIndex];
  pKey->UpdateTick(kMinuteList, 0, 0);
  // When the range takes in nothing new, the rectangle stays empty and the cell is not repainted.
  if (!cell.ExtendRange(pKey)) return 0;
  const BOOL bRescaled = RecomputeScale(FALSE);
  CRect area, strip;
  // On an unchanged scale the title and the strip of the last minute are enough. A new scale moves
  // the lines in the other cells too, so the whole window is returned further down.
  if (!bRescaled) {
    area = cell.GetTitleArea(TRUE);
    if (cell.GetLastColumnRect(pKey, &strip)) area |= strip;
  }
  BOOL bVolumeScale = FALSE;
  // RebuildVolumes stands before the bRescaled test on purpose of order: the volumes must be
  // rebuilt even when the whole window is going to be repainted.
  if (pData->GetVolChart() && RebuildVolumes(cell, pKey, &bVolumeScale) && !bRescaled) {
    if (bVolumeScale)
      area |= cell.GetVolumeRect();
    else if (cell.GetLastVolumeRect(&strip))
      area |= strip;
  }
  CRect rcTitle;
  BOOL bTitleMode = FALSE;
  RemeasureTitle(pKey, nIndex, &rcTitle, &bTitleMode);
  area |= rcTitle;
  *pRect = bRescaled || bTitleMode ? WholeWindow() : area;
  return 1;
}

BOOL CMultiChartBase::RemeasureTitle(CStockKey* pKey, int nIndex, CRect* pRect, BOOL* pChanged) {
  pRect->SetRectEmpty();
  *pChanged = FALSE;
  CMultiChartModeData* pData = GetData();
  if (!pData || !pKey || nIndex < 0 || nIndex >= kMaxCells) return FALSE;
  const int nOld = m_nTitleMode;
  if (m_hWnd) {
    CClientDC dc(this);
    m_cellTitleModes[nIndex] =
        m_cells[nIndex].MeasureTitle(&dc, pKey, pData->GetShowSymbolID(), FontOf(pData, 0), pData->GetFontSize());
  }
  // The shared mode is taken from the page's cells afresh, so it can fall as well as rise. When it
  // changes, titles of other cells look different too, and callers repaint the window.
  m_nTitleMode = 0;
  for (int i = 0, n = std::min(GetVisibleCount(), static_cast<int>(kMaxCells)); i < n; i++)
    if (GetCellKey(i)) m_nTitleMode = std::max(m_nTitleMode, m_cellTitleModes[i]);
  *pRect = m_cells[nIndex].GetTitleArea(m_nTitleMode != 0);
  *pChanged = m_nTitleMode != nOld;
  return TRUE;
}

BOOL CMultiChartBase::RescaleWithMark(BOOL bFull, BOOL* pRescaled) {
  *pRescaled = FALSE;
  CStockKey* pMark = GetMarkKey();
  if (!pMark) return FALSE;
  pMark->UpdateTick(kMinuteList, 0, 0);
  // bFull computes the mark's range anew, otherwise it is extended. FALSE means the shared scale
  // was not looked at.
  if (!(bFull ? m_markCell.ComputeRange(pMark) : m_markCell.ExtendRange(pMark))) return FALSE;
  *pRescaled = RecomputeScale(FALSE);
  return TRUE;
}

int CMultiChartBase::UpdateMark(int nKind, const void* pRecord, CRect* pRect, int nKeyResult) {
  pRect->SetRectEmpty();
  CStockKey* pMark = GetMarkKey();
  if (!pMark) return 0;
  const bool bMine = pRecord && RecordConcerns(pRecord, pMark);
  BOOL bRescaled = FALSE;
  switch (nKind) {
    case 1:
    case 2:
      if (!nKeyResult) return 0;
      m_markCell.ClearRange();
      SubscribeMark();
      // The key is fetched again because SubscribeMark has just given the old one back; pMark
      // should not be used after that.
      UpdateCellPeriods(m_markCell, GetMarkKey(), FALSE);
      RescaleWithMark(TRUE, &bRescaled);
      *pRect = WholeWindow();
      return 1;
    case 3:
      if (!bMine) return 0;
      m_markCell.Reset(TRUE);
      pMark->UpdateQuote();
      UpdateCellPeriods(m_markCell, pMark, FALSE);
      RescaleWithMark(TRUE, &bRescaled);
      *pRect = WholeWindow();
      return 1;
    case 4:
    case 5: {
      if (!bMine || !RescaleWithMark(FALSE, &bRescaled)) return 0;
      if (bRescaled) {
        *pRect = WholeWindow();
        return 1;
      }
      // On an unchanged scale the newest piece of the mark is invalidated cell by cell, since the
      // mark is drawn over several charts. pRect stays empty because the repainting is already
      // requested here.
      for (int i = 0; i < GetVisibleCount(); i++) {
        CRect strip;
        if (m_cells[i].GetMarkSegmentRect(pMark, m_dScaleTop, m_dScaleBottom, &strip)) RepaintArea(strip);
      }
      return 1;
    }
    case 6:
      if (!bMine || !NamesMinutes(6, pRecord)) return 0;
      RescaleWithMark(TRUE, &bRescaled);
      *pRect = WholeWindow();
      return 1;
    default: return 0;
  }
}

CMultiChartCell::Style CMultiChartBase::MakeStyle() {
  // Callers build this afresh, so a changed colour scheme or font shows at the next paint without
  // a cached style to renew. Without a scheme the style keeps its own default colours.
  CMultiChartCell::Style style;
  // The frame's scheme, as the scroll bars take it.
  const auto& fnScheme = GetDrawHelperHooks().fnColorScheme;
  IColorScheme* pScheme = fnScheme ? fnScheme(this) : nullptr;
  if (!pScheme) pScheme = GetColorScheme(this);
  if (pScheme) {
    style.back = pScheme->GetColor(20);
    style.flat = pScheme->GetColor(22);
    style.up = pScheme->GetColor(28);
    style.down = pScheme->GetColor(29);
    style.plot = pScheme->GetColor(41);
    style.frame = pScheme->GetColor(70);
    style.level = pScheme->GetColor(73);
    style.volume = pScheme->GetColor(75);
    style.line = pScheme->GetColor(78);
    style.mark = pScheme->GetColor(79);
    style.axis = pScheme->GetColor(74);
    style.notice = pScheme->GetColor(21);
  }
  style.pScheme = pScheme;
  style.bDisplayMode2 = IsMainFrameDisplayMode2(this);
  if (CMultiChartModeData* pData = GetData()) {
    style.nFontSize = pData->GetFontSize();
    style.bShowID = pData->GetShowSymbolID();
  }
  style.pText = FontOf(GetData(), 0);
  style.pDigit = FontOf(GetData(), 1);
  return style;
}

CRect CMultiChartBase::GetCellPlotRect(int nCell) {
  CMultiChartModeData* pData = GetData();
  if (!pData || !m_hWnd || nCell < 0 || nCell >= GetVisibleCount()) return CRect();
  CClientDC dc(this);
  return m_cells[nCell].GetPlotRect();
}

// Each row's level labels right-aligned in its band, and the level lines
// across the row's cells; a plot too low for a label shows neither, one
// under two labels high keeps only the non-zero levels.
void CMultiChartBase::DrawLabels(CDC* pDC, const CMultiChartCell::Style& style, const std::vector<int>& cells) {
  CMultiChartModeData* pData = GetData();
  if (!pData || !style.pDigit || m_dScaleTop == m_dScaleBottom) return;
  CFont* pOld = pDC->SelectObject(style.pDigit);
  const int t = pDC->GetTextExtent("0").cy;
  const int nVisible = GetVisibleCount();
  // Opaque text wipes what lies under a label. The mode is set back at the end for the drawing
  // that follows.
  pDC->SetBkMode(OPAQUE);
  pDC->SetBkColor(style.back);
  for (int r = 0; r < m_nRows && r < 5; r++) {
    const int nFirst = r * m_nColumns;
    if (nFirst >= nVisible) break;
    auto drawn = [&](int i) { return std::find(cells.begin(), cells.end(), i) != cells.end(); };
    const CMultiChartCell& first = m_cells[nFirst];
    const CRect rcPlot = first.GetPlotRect();
    const int h = rcPlot.Height();
    const CRect& band = m_rowBands[r];
    for (int k = 0; k < 3; k++) {
      const int n = m_levels[k];
      // Levels have to fall from one to the next; a repeated value ends the row's labels instead
      // of being drawn twice.
      if (k > 0 && n >= m_levels[k - 1]) break;
      if (n > m_dScaleTop || n < m_dScaleBottom || rcPlot.IsRectEmpty() || h <= t) continue;
      const int y = CMultiChartCell::RatioToY(n, m_dScaleTop, m_dScaleBottom, rcPlot);
      // The labels go with the row's first cell (its erase and copy reach the band).
      if ((h > 2 * t || n != 0) && drawn(nFirst)) {
        pDC->SetTextColor(n >= 1 ? style.up : n < 0 ? style.down : style.flat);
        const CString s = LevelLabel(n);
        const CSize size = pDC->GetTextExtent(s);
        // The label is right-aligned and centred on its line; clipping keeps one at the edge of a
        // row out of the neighbouring row.
        pDC->ExtTextOut(band.right - size.cx, y - size.cy / 2, ETO_CLIPPED, &band, s, nullptr);
      }
      for (int c = 0; c < m_nColumns && nFirst + c < nVisible; c++)
        if (drawn(nFirst + c) && !CMultiChartCell::IsEndOfDay(GetCellKey(nFirst + c)))
          m_cells[nFirst + c].DrawLevelLine(pDC, y, style);
    }
  }
  pDC->SetBkMode(TRANSPARENT);
  if (pOld) pDC->SelectObject(pOld);
}

bool CMultiChartBase::IsPartialPaint(const CRect& rcClip) {
  if (IsFullRedraw()) return false;
  // Another waiting update (a hover underline) outside the touched cells needs the full path.
  CRect touched;
  for (int i : m_paintedCells) touched |= PaintedCellRect(i);
  // The union grows beyond the touched area exactly when the clip reaches outside it.
  CRect joined;
  joined.UnionRect(&touched, &rcClip);
  if (joined != touched) return false;
  // The touched area is a bounding box and can span cells that were not touched: cells 0 and 2 of
  // a row enclose cell 1. If the clip meets such a cell, the full path has to draw it.
  for (int i = 0, n = GetVisibleCount(); i < n; i++) {
    CRect meet;
    const CRect rcCell = PaintedCellRect(i);
    if (!m_paintedCells.count(i) && meet.IntersectRect(&rcClip, &rcCell)) return false;
  }
  return true;
}

void CMultiChartBase::DrawToDC(CDC* pDC) {
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  if (!pDC || !GetData() || rc.IsRectEmpty()) return;
  CRect clip;
  pDC->GetClipBox(&clip);
  // Set before IsPartialPaint asks, because a clip starting at the window's corner counts as a
  // reason for a full redraw.
  if (clip.left == 0 && clip.top == 0) m_bClipAtOrigin = true;
  if (clip.IsRectEmpty()) clip = rc;
  const bool bPartial = IsPartialPaint(clip);
  // OnPaint reads this after the drawing to decide whether to copy the clip or the touched cells.
  m_bPartialPaint = bPartial;
  const COLORREF back = MakeStyle().back;
  std::vector<int> cells;
  const int nVisible = GetVisibleCount();
  if (bPartial) {
    for (int i : m_paintedCells)
      if (i < nVisible) {
        cells.push_back(i);
        // The shared buffer may still hold another grid's picture. Cells are cleared one by one,
        // and the rest can stay as it is because OnPaint does not copy it.
        const CRect rcCell = PaintedCellRect(i);
        pDC->FillSolidRect(&rcCell, back);
      }
  } else {
    // Only the cells the clip meets: a trade's strip on a full page would
    // otherwise draw all of them, clipped away.
    for (int i = 0; i < nVisible; i++) {
      CRect meet;
      const CRect rcCell = PaintedCellRect(i);
      if (meet.IntersectRect(&clip, &rcCell)) cells.push_back(i);
    }
    pDC->FillSolidRect(&clip, back);
  }
  DrawCells(pDC, cells, clip);
}

// The printing path: it draws all visible cells and consults neither the touched cells nor the
// clip.
void CMultiChartBase::DrawGrid(CDC* pDC) {
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  if (!pDC || !GetData() || rc.IsRectEmpty()) return;
  pDC->FillSolidRect(&rc, MakeStyle().back);
  std::vector<int> cells;
  for (int i = 0, n = GetVisibleCount(); i < n; i++) cells.push_back(i);
  DrawCells(pDC, cells, rc);
}

void CMultiChartBase::DrawCells(CDC* pDC, const std::vector<int>& cells, const CRect& rcClip) {
  CMultiChartModeData* pData = GetData();
  // Laid out for this DC (a printer's fonts measure otherwise); the window's layout comes back after.
  Metrics metrics;
  const BOOL bLaidOut = LayoutGeometry(pDC, &metrics);
  // A guard object, so the window's layout also comes back on the early return below.
  struct Restore {
    CMultiChartBase* pGrid;
    bool bOn;
    ~Restore() {
      if (!bOn) return;
      CClientDC dc(pGrid);
      pGrid->LayoutGeometry(&dc, nullptr);
    }
  } restore{this, !(metrics == m_windowMetrics)};
  if (!bLaidOut) return;
  const CMultiChartCell::Style style = MakeStyle();
  // Indexed by cell number, so entries of cells that are not being drawn stay null.
  std::vector<CStockKey*> keys(kMaxCells);
  std::vector<bool> eod(kMaxCells);
  for (int i : cells) keys[i] = GetCellKey(i), eod[i] = CMultiChartCell::IsEndOfDay(keys[i]);
  // From here the order of calls is the order of layers, and later drawing lies on top: price
  // lines come after the mark line, and the second title pass comes after both.
  for (int i : cells)
    if (!eod[i]) m_cells[i].DrawBackground(pDC, style);
  DrawTitles(pDC, style, cells, rcClip, TRUE);
  for (int i : cells)
    if (keys[i] && !eod[i]) m_cells[i].DrawTimeAxis(pDC, style);
  DrawLabels(pDC, style, cells);
  for (int i : cells)
    if (!eod[i]) m_cells[i].DrawFrame(pDC, style);
  if (pData->GetVolChart())
    for (int i : cells) m_cells[i].DrawVolumes(pDC, style);
  // With equal ends there is no height to map a value onto, so neither line is drawn.
  if (m_dScaleTop != m_dScaleBottom) {
    // The mark goes over every cell of its trading date (the period overlap
    // only decides whether its range joins the scale).
    CStockKey* pMark = pData->GetMark() ? GetMarkKey() : nullptr;
    if (pMark && pMark->GetTickCurrentIndex(kMinuteList) > 0)
      for (int i : cells)
        if (keys[i] && !eod[i] && keys[i]->GetTradingDate() == pMark->GetTradingDate())
          m_cells[i].DrawMarkLine(pDC, pMark, keys[i], m_dScaleTop, m_dScaleBottom, style);
    for (int i : cells) m_cells[i].DrawPriceLine(pDC, keys[i], m_dScaleTop, m_dScaleBottom, style);
  }
  DrawTitles(pDC, style, cells, rcClip, FALSE);
}

// One title pass over the drawn cells, with the alert icons after it.
void CMultiChartBase::DrawTitles(CDC* pDC, const CMultiChartCell::Style& style, const std::vector<int>& cells,
                                 const CRect& rcPaint, BOOL bFirst) {
  if (!style.pText || !style.pDigit) return;
  for (int i : cells) {
    m_cells[i].SetTitleHover(i == m_nHovered);
    if (CStockKey* pKey = GetCellKey(i)) {
      m_cells[i].DrawTitle(pDC, pKey, m_nTitleMode, rcPaint, bFirst, style);
      continue;
    }
    CString strID;
    if (!m_pList || !m_pList->GetSymbolID(GetFirstIndex() + i, strID)) return;
    m_cells[i].DrawTitleNoKey(pDC, strID, m_nTitleMode, rcPaint, bFirst, style);
  }
  UpdateAlertIcons(pDC, cells);
}

void CMultiChartBase::UpdateAlertIcons(CDC* pDC, const std::vector<int>& cells) {
  m_currentIcons.clear();
  ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr();
  if (!mgr) return;
  // In the frame's display mode 2 the titles carry no icons: the registered ones are withdrawn below.
  const bool bMode2 = IsMainFrameDisplayMode2(this) != FALSE;
  // The partial path leaves out only cells without a key, which have no icon.
  for (int i : cells) {
    CStockKey* pKey = bMode2 ? nullptr : GetCellKey(i);
    SymbolAlertIconItem item;
    item.rcIcon = m_cells[i].GetAlertIconRect();
    if (!pKey || ::IsRectEmpty(&item.rcIcon) || !pKey->GetID(item.strSymbolID) || item.strSymbolID.IsEmpty()) continue;
    m_currentIcons.push_back(item);
  }
  // The icons open the alert windows from the trade bar: none without it.
  const auto& fnBar = GetTickChildHooks().fnAlertIconBar;
  CWnd* pBar = fnBar ? fnBar(this) : nullptr;
  if (!pBar || !pBar->GetSafeHwnd()) return;
  auto find = [](const SymbolAlertIconItems& items, const CString& id) {
    return std::find_if(items.begin(), items.end(), [&](const SymbolAlertIconItem& it) { return it.strSymbolID == id; });
  };
  // The drawn cells' icons are compared with the registered ones by symbol. An unknown symbol is
  // added, a known one with another rectangle is moved, and a registered one no longer found is
  // removed; an unchanged icon causes none of these calls.
  SymbolAlertIconItems added, moved, gone;
  for (const SymbolAlertIconItem& it : m_currentIcons) {
    const auto reg = find(m_registeredIcons, it.strSymbolID);
    if (reg == m_registeredIcons.end()) added.push_back(it);
    else if (!::EqualRect(&reg->rcIcon, &it.rcIcon)) moved.push_back(it);
  }
  for (const SymbolAlertIconItem& it : m_registeredIcons)
    if (find(m_currentIcons, it.strSymbolID) == m_currentIcons.end()) gone.push_back(it);
  if (!gone.empty()) mgr->RemoveAlertIcons(m_hWnd, gone, 1, 0);
  if (!moved.empty()) mgr->MoveAlertIcons(m_hWnd, moved, 1, 0);
  if (!added.empty())
    mgr->RegisterAlertIcons(m_hWnd, added, 0, pBar, m_alertTip.GetSafeHwnd() ? &m_alertTip : nullptr);
  // What the manager has just been told becomes the basis of the next comparison.
  m_registeredIcons = m_currentIcons;
  if (!m_currentIcons.empty()) mgr->DrawAlertIcons(m_hWnd, pDC, m_currentIcons, 0);
}

void CMultiChartBase::RemoveAllAlertIcons() {
  if (ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr(); mgr && m_hWnd) {
    // Both lists are sent, because UpdateAlertIcons can return after filling the current one
    // without registering it.
    SymbolAlertIconItems all = m_registeredIcons;
    all.insert(all.end(), m_currentIcons.begin(), m_currentIcons.end());
    if (!all.empty()) mgr->RemoveAlertIcons(m_hWnd, all, 1, 0);
  }
  m_registeredIcons.clear();
  m_currentIcons.clear();
}

BOOL CMultiChartBase::PreTranslateMessage(MSG* pMsg) {
  if (pMsg && pMsg->message == WM_MOUSEMOVE && m_alertTip.GetSafeHwnd()) m_alertTip.RelayEvent(pMsg);
  return CToolPaneBase::PreTranslateMessage(pMsg);
}

// Through the shared back buffer at screen size, then the paging controls
// where they sit (a printout shows the page is one of several).
void CMultiChartBase::PrintTo(CDC* pDC, int /*nScale*/) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  const auto& fnPreview = GetPageViewHooks().fnIsPreviewing;
  const BOOL bPreview = fnPreview && fnPreview(this);
  // Without a buffer the grid is drawn straight to the target DC below.
  if (CDC* pMem = BackBuffer().GetDC(rc.Width(), rc.Height(), !bPreview)) {
    DrawGrid(pMem);
    BlitBackBuffer(pDC, pMem, 0, 0, rc.Width(), rc.Height(), bPreview);
  } else {
    DrawGrid(pDC);
  }
  CMultiChartModeData* pData = GetData();
  if (!pData || !m_pList || m_nRows == 0 || pData->GetRow() * pData->GetCol() >= GetEntryCount()) return;
  // The controls draw at their place in the grid: the DC's mapping scales it.
  m_btnCycle.Printing(pDC);
  CFlatScrollbar& bar = IsHorizontalPaging() ? m_hScroll : m_vScroll;
  if (!bar.m_hWnd) return;
  // The bar's window rectangle is in screen coordinates and must be turned into the grid's before
  // printing.
  CRect rcBar;
  bar.GetWindowRect(&rcBar);
  ScreenToClient(&rcBar);
  bar.Printing(pDC, rcBar);
}

int CMultiChartBase::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CToolPaneBase::OnCreate(lpCreateStruct) == -1) return -1;
  const auto& fnScheme = GetDrawHelperHooks().fnColorScheme;
  CColorScheme* pScheme = fnScheme ? fnScheme(this) : nullptr;
  const int nStyle = pScheme ? pScheme->GetStyle() : 0;
  // The bars and the button are created without size and without WS_VISIBLE; PlaceScrollBars
  // positions and shows them once the list's length is known.
  if (!m_vScroll.Create(WS_CHILD | WS_CLIPSIBLINGS | SBS_VERT, CRect(0, 0, 0, 0), this, kScrollID, nStyle))
    return -1;
  if (!m_hScroll.Create(WS_CHILD | WS_CLIPSIBLINGS | SBS_HORZ, CRect(0, 0, 0, 0), this, kScrollID, nStyle))
    return -1;
  if (!m_btnCycle.Create("", WS_CHILD | WS_CLIPSIBLINGS | BS_CENTER | BS_CHECKBOX, CRect(0, 0, 0, 0), this,
                         kCycleButton))
    return -1;
  m_btnCycle.SetBitmap(57, 16, 16, 6);
  EnableToolTips(TRUE);  // the status marks' tips
  // The tips are a convenience: if their window cannot be made, the grid is still created.
  if (m_btnTip.Create(this)) {
    CString strTip;
    strTip.LoadString(43671);
    m_btnTip.AddWindowTool(&m_btnCycle, strTip);
  }
  m_alertTip.Create(this);
  for (CMultiChartCell& c : m_cells) c.Reset(FALSE);
  m_markCell.Reset(FALSE);
  return 0;
}

void CMultiChartBase::OnDestroy() {
  KillTimer(kCycleTimer);
  if (m_vScroll.m_hWnd) m_vScroll.DestroyWindow();
  if (m_hScroll.m_hWnd) m_hScroll.DestroyWindow();
  if (m_btnCycle.m_hWnd) m_btnCycle.DestroyWindow();
  if (m_btnTip.m_hWnd) m_btnTip.DestroyWindow();
  // Done while the window handle still exists, which the call needs, and before the tip handed
  // over with the icons is destroyed.
  RemoveAllAlertIcons();
  if (m_alertTip.GetSafeHwnd()) m_alertTip.DestroyWindow();
  CToolPaneBase::OnDestroy();
}

// Reports the background as done, since OnPaint covers what it paints; erasing first would
// flicker.
BOOL CMultiChartBase::OnEraseBkgnd(CDC*) { return TRUE; }

// Nothing recorded as touched, everything touched, a new label width, a new scale or a clip from
// the corner all ask for a full redraw, as the touched cells alone would then not be enough.
BOOL CMultiChartBase::IsFullRedraw() {
  return m_paintedCells.empty() || static_cast<int>(m_paintedCells.size()) >= GetVisibleCount() ||
         m_nLabelWidth != m_nPaintedLabelWidth || m_bScaleChanged || m_bClipAtOrigin;
}

// A touched cell's copy reaches left to the window's edge in the first column
// so that its row's level labels go with it.
CRect CMultiChartBase::PaintedCellRect(int nCell) const {
  CRect rc = m_cells[nCell].GetRect();
  // The lower limit of 1 avoids a division by zero while the number of columns is not set.
  if (nCell % std::max(1, m_nColumns) == 0) rc.left = 0;
  return rc;
}

void CMultiChartBase::OnPaint() {
  const KChartPaneHooks& perf = GetKChartPaneHooks();
  const bool bLog = perf.fnLogPerformance && perf.fnLogPerformance() && perf.fnPerfCounter && perf.fnPerfTicksPerMs;
  const LONGLONG nStart = bLog ? perf.fnPerfCounter() : 0;
  // Made even when nothing will be drawn: it is what validates the update region, and without it
  // the paint message would keep coming.
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CDC* pMem = rc.IsRectEmpty() ? nullptr : BackBuffer().GetDC(rc.Width(), rc.Height());
  CRect clip;
  const int nRegion = dc.GetClipBox(&clip);
  // An empty box means nothing to paint when the region type is NULLREGION as well; otherwise the
  // whole client area is taken.
  if (!rc.IsRectEmpty() && !(clip.IsRectEmpty() && nRegion == NULLREGION)) {
    if (clip.IsRectEmpty()) clip = rc;
    if (pMem) {
      CRgn rgn;
      rgn.CreateRectRgnIndirect(&clip);
      // The buffer gets the window's clip so that DrawToDC finds it with GetClipBox. It is removed
      // afterwards because other grids use the same buffer.
      pMem->SelectClipRgn(&rgn);
      DrawToDC(pMem);
      pMem->SelectClipRgn(nullptr);
    } else {
      DrawToDC(&dc);
    }
    // The partial path drew the touched cells only: only they are copied.
    const bool bPartial = m_bPartialPaint;
    if (pMem && !bPartial) {
      dc.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), pMem, clip.left, clip.top, SRCCOPY);
    } else if (pMem) {
      for (int i : m_paintedCells) {
        const CRect r = PaintedCellRect(i);
        dc.BitBlt(r.left, r.top, r.Width(), r.Height(), pMem, r.left, r.top, SRCCOPY);
      }
    }
    m_bPartialPaint = bPartial;
    if (bLog) LogSlowPaint(static_cast<int>((perf.fnPerfCounter() - nStart) / std::max(1e-9, perf.fnPerfTicksPerMs())), bPartial);
  }
  // The reasons for a full redraw are used up here, and the label width is noted for the next
  // comparison.
  m_paintedCells.clear();
  m_bScaleChanged = false;
  m_bClipAtOrigin = false;
  m_nPaintedLabelWidth = m_nLabelWidth;
  m_nPaintCount++;
}

void CMultiChartBase::LogSlowPaint(int nMillis, bool bPartial) {
  // Paints of up to 10 milliseconds stay out of the log.
  if (nMillis <= 10) return;
  static CZephLog log;
  if (!bPartial) {
    log(64).Write("MChart fnOnDraw ReDraw All ([%d]millisecs)!", nMillis);
    return;
  }
  CString strIDs;
  for (int i : m_paintedCells) {
    CString strID;
    CStockKey* pKey = GetCellKey(i);
    if (!pKey || !pKey->GetID(strID)) continue;
    if (!strIDs.IsEmpty()) strIDs += ",";
    strIDs += strID;
  }
  log(64).Write("MChart fnOnDraw Draw %d (%s) Charts ([%d]millisecs)!", static_cast<int>(m_paintedCells.size()),
                static_cast<LPCSTR>(strIDs), nMillis);
}

void CMultiChartBase::OnSize(UINT nType, int cx, int cy) {
  CToolPaneBase::OnSize(nType, cx, cy);
  // A window without size keeps its last layout.
  if (cx <= 0 || cy <= 0) return;
  PlaceScrollBars();
  Relayout();
  Invalidate();
}

int CMultiChartBase::NextScrollPos(UINT nCode, BOOL bVertical, const SCROLLINFO& si, int nCols, BOOL bCycle,
                                   BOOL bUserPaging) {
  const int nPage = static_cast<int>(si.nPage);
  // Cycling wraps from the last page, never a page the user asked for.
  const bool bWrap = bCycle && si.nPos != 0 && !bUserPaging;
  // Along a one-row page a step on needs an entry beyond the page.
  const bool bMoreRight = si.nMax >= nCols + si.nPos;
  int n = si.nPos;
  switch (nCode) {
    case SB_LINEUP: n--; break;
    case SB_LINEDOWN:
      if (bVertical || bMoreRight) n++;
      break;
    case SB_PAGEUP: n -= nPage; break;
    case SB_PAGEDOWN:
      // Sideways, a page step needs an entry beyond the current page. With last entry 9 and pages
      // of 4, start 4 steps to 8 and is clamped to 6; from 6 the next step would be 10, so cycling
      // returns to 0.
      if (bVertical || si.nMax >= n + nPage)
        n += nPage;
      else if (bWrap)
        n = 0;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: n = si.nTrackPos; break;
    case SB_TOP:
      // SB_TOP and SB_LEFT are the same number. On the horizontal bar it moves one entry back, not
      // to the start.
      if (!bVertical) n--;
      break;
    case SB_BOTTOM:
      if (!bVertical && bMoreRight) n++;
      break;
    default: break;
  }
  // With last entry 19 and pages of 12, start 4 steps to 16 and is clamped to 8, so the last page
  // is shown full. From 8 the step gives 20, which goes back to 0 when cycling and is clamped to 8
  // otherwise.
  if (bVertical && n > si.nMax && bWrap) n = 0;
  // The inner maximum covers a page longer than the list: std::clamp requires an upper bound not
  // below the lower one.
  return std::clamp(n, si.nMin, std::max(si.nMin, si.nMax - nPage + 1));
}

void CMultiChartBase::OnScroll(BOOL bVertical, UINT nSBCode) {
  CMultiChartModeData* pData = GetData();
  if (!pData || (bVertical && pData->GetRow() == 1)) return;
  CancelToolTips();
  CFlatScrollbar& bar = bVertical ? m_vScroll : m_hScroll;
  SCROLLINFO si = {};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  if (!bar.m_hWnd || !bar.GetScrollInfo(&si, SIF_ALL)) return;
  const int nNew = NextScrollPos(nSBCode, bVertical, si, m_nColumns, pData->GetCycleMode() != 0, m_bUserPaging);
  // The mark holds for one scroll, so the timer's next page step may wrap again.
  m_bUserPaging = false;
  if (nNew != si.nPos) ScrollTo(nNew);
}

void CMultiChartBase::OnVScroll(UINT nSBCode, UINT, CScrollBar*) { OnScroll(TRUE, nSBCode); }

void CMultiChartBase::OnHScroll(UINT nSBCode, UINT, CScrollBar*) { OnScroll(FALSE, nSBCode); }

BOOL CMultiChartBase::ScrollByKey(UINT nKey) {
  const bool bHorz = IsHorizontalPaging() != FALSE;
  // Across several columns Left and Right have no row to move along.
  const bool bAlongRow = bHorz || m_nColumns == 1;
  UINT nCode = 0;
  switch (nKey) {
    case VK_PRIOR: nCode = SB_PAGEUP; break;
    case VK_NEXT:
      // Tells NextScrollPos that the user asked for this page, so it stops at the end even while
      // cycling is on.
      m_bUserPaging = true;
      nCode = SB_PAGEDOWN;
      break;
    case VK_UP: nCode = SB_LINEUP; break;
    case VK_DOWN: nCode = SB_LINEDOWN; break;
    case VK_LEFT:
      if (!bAlongRow) return FALSE;
      nCode = SB_LINEUP;
      break;
    case VK_RIGHT:
      if (!bAlongRow) return FALSE;
      nCode = SB_LINEDOWN;
      break;
    default: return FALSE;
  }
  const int nBefore = GetFirstIndex();
  CFlatScrollbar& bar = bHorz ? m_hScroll : m_vScroll;
  // SendMessage returns after the scroll is done, which is what makes the comparison of positions
  // below valid.
  SendMessage(bHorz ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(nCode, 0), reinterpret_cast<LPARAM>(bar.m_hWnd));
  // Cleared here too, because OnScroll can return before it reaches its own clearing.
  m_bUserPaging = false;
  return GetFirstIndex() != nBefore;
}

void CMultiChartBase::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  switch (nChar) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
      // The paging keys are consumed even when the page already holds the whole list.
      if (m_nRows * m_nColumns < GetEntryCount()) ScrollByKey(nChar);
      return;
    default: CToolPaneBase::OnKeyDown(nChar, nRepCnt, nFlags);
  }
}

// The wheel is the pane's, as a window without its own use passes it up.
BOOL CMultiChartBase::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  CWnd* pParent = GetParent();
  return pParent ? static_cast<BOOL>(pParent->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(nFlags, static_cast<WORD>(zDelta)),
                                                          MAKELPARAM(pt.x, pt.y)))
                 : FALSE;
}

int CMultiChartBase::HitCell(CPoint pt) {
  for (int i = 0; i < GetVisibleCount(); i++)
    if (m_cells[i].HitTestCell(pt.x, pt.y)) return i;
  return -1;
}

CRect CMultiChartBase::TitleRectOf(int nCell) {
  if (nCell < 0 || nCell >= GetVisibleCount()) return CRect();
  return m_cells[nCell].GetTitleArea(FALSE);
}

CRect CMultiChartBase::GetLinkRect(int nCell) {
  CStockKey* pKey = GetCellKey(nCell);
  CMultiChartModeData* pData = GetData();
  if (!pKey || !pData) return CRect();
  const CString strName = CMultiChartCell::TitleName(pKey, pData->GetShowSymbolID());
  CClientDC dc(this);
  CFont* pFont = FontOf(pData, 0);
  CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
  const CSize size = dc.GetTextExtent(strName);
  if (pOld) dc.SelectObject(pOld);
  // Where the cell draws its name.
  const CRect title = TitleRectOf(nCell);
  // The link ends where the title does, however long the name: a title from 100 to 180 with a name
  // 120 wide gives 102 to 180.
  CRect link(title.left + 2, title.top, std::min<int>(title.left + 2 + size.cx, title.right), title.bottom);
  return link.IsRectEmpty() ? CRect() : link;
}

CMenu* CMultiChartBase::BuildContextMenu(CPoint& ptMenu) {
  // The cell is remembered because the hover can change while the menu is open; GetContextSymbol
  // reads it later.
  m_nContextCell = m_nHovered;
  CStockKey* pKey = GetCellKey(m_nHovered);
  CMultiChartPaneWnd* pPane = GetPane();
  auto& fn = GetPaneHooks().fnSymbolMenu;
  if (!pKey || !pPane || !fn) return nullptr;
  const CRect title = TitleRectOf(m_nHovered);
  ptMenu = CPoint(title.left, title.bottom);
  ClientToScreen(&ptMenu);
  CMenu* pMenu = fn(pPane, pKey);
  if (!pMenu) return nullptr;
  CString text;
  text.LoadString(40031);
  pMenu->AppendMenu(MF_STRING, 6120, text);
  CMultiChartModeData* pData = GetData();
  pPane->OpenSymbol(pKey, pData ? const_cast<CListID*>(pData->GetSymbolList(0)) : nullptr, nullptr);
  return pMenu;
}

CString CMultiChartBase::GetContextSymbol() {
  CString strID;
  if (!m_pList) return strID;
  // Without a remembered cell this is the list's first entry, not the first one shown.
  const int nIndex = m_nContextCell >= 0 ? GetFirstIndex() + m_nContextCell : 0;
  if (!m_pList->GetSymbolID(nIndex, strID)) strID.Empty();
  return strID;
}

int CMultiChartBase::OnServerNotify(int nCode, const void* pRecord) {
  if (nCode != KORR_NOTIFY_CALL || !pRecord) return 0;
  const int nEvent = static_cast<const KORR_NOTIFY*>(pRecord)->nCode;
  if (nEvent == 25) {
    if (m_hWnd) Invalidate();
    return 0;
  }
  CMultiChartModeData* pData = GetData();
  // A list that is still up to date is left alone, as Reload(FALSE) would throw the page back to
  // the top.
  if (nEvent != 4 || !pData || !m_pList || m_pList->IsUpToDate()) return 0;
  Reload(FALSE);
  // The list may have been opened under another id (a removed list falls back).
  CListID id;
  if (m_pList && GetSymbolListID(m_pList, id)) {
    pData->SetSymbolList(id);
    pData->ResolveSymbolList(const_cast<CListID*>(pData->GetSymbolList(0)));
  }
  if (CMultiChartPaneWnd* pPane = GetPane()) pPane->OnGridListChanged();
  if (m_hWnd) Invalidate();
  return 0;
}

int CMultiChartBase::OnDataReset() {
  CMultiChartModeData* pData = GetData();
  if (!pData) return 0;
  const int nVisible = GetVisibleCount();
  // The keys are gathered before the cells are reset. A cell or mark without one puts a null in
  // the list, which the loop skips.
  std::vector<CStockKey*> keys;
  for (int i = 0; i < nVisible; i++) keys.push_back(GetCellKey(i));
  keys.push_back(GetMarkKey());
  for (CStockKey* pKey : keys) {
    if (!pKey) continue;
    pKey->ClearBuffer(1);
    pKey->UpdateQuote();
    pKey->UpdateData(1);
  }
  ResetCells();
  PlaceScrollBars();
  m_nRows = std::clamp(pData->GetRow(), 1, 5);
  m_nColumns = std::clamp(pData->GetCol(), 1, 5);
  UpdateTradingPeriods();
  Relayout();
  if (m_hWnd) {
    Invalidate();
    // Paints at once instead of waiting for the message queue.
    UpdateWindow();
  }
  return 0;
}

void CMultiChartBase::ShowSymbol(LPCSTR lpszID) {
  if (!GetData() || !lpszID || !*lpszID) return;
  const int nIndex = FindSymbolIndex(lpszID);
  const int nFirst = GetFirstIndex();
  // A symbol already on the page does not move it, and one outside the list is ignored.
  if (nIndex < 0 || (nIndex >= nFirst && nIndex < nFirst + m_nRows * m_nColumns)) return;
  ScrollTo(GetPageStartFor(lpszID));
}

void CMultiChartBase::ApplyScrollColors() {
  auto& fn = GetDrawHelperHooks().fnColorScheme;
  CColorScheme* pScheme = fn ? fn(this) : nullptr;
  const int nStyle = pScheme ? pScheme->GetStyle() : 0;
  for (CFlatScrollbar* pBar : {&m_vScroll, &m_hScroll})
    if (pBar->m_hWnd) pBar->ColorSetChange(nStyle);
}

void CMultiChartBase::SetHovered(int nCell) {
  if (nCell == m_nHovered) return;
  // The title losing the underline and the one gaining it are both invalidated; -1 stands for no
  // cell.
  for (int i : {m_nHovered, nCell})
    if (i >= 0) InvalidateRect(TitleRectOf(i), FALSE);
  m_nHovered = nCell;
}

void CMultiChartBase::OnMouseMove(UINT nFlags, CPoint point) {
  // Windows drops a leave request once it has delivered it, so the request is renewed on each
  // move.
  TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, m_hWnd, 1};
  ::TrackMouseEvent(&tme);
  if (ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr(); mgr && GetData()) mgr->OnAlertIconMouse(0, m_hWnd, point, 0);
  const int nCell = HitCell(point);
  // Between cells the hover stays as it was.
  if (nCell >= 0) {
    const BOOL bOnLink = GetLinkRect(nCell).PtInRect(point);
    SetHovered(bOnLink ? nCell : -1);
    // Shows the underline right away, without waiting for other messages.
    if (bOnLink) UpdateWindow();
  }
  // The drawing tools follow the mouse when the pane hosts them here.
  CMultiChartPaneWnd* pPane = GetPane();
  if (pPane && pPane->GetToolHostWnd() == this)
    CToolPaneBase::OnMouseMove(nFlags, point);
  else
    CWnd::OnMouseMove(nFlags, point);
}

BOOL CMultiChartBase::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  HCURSOR hCursor = nullptr;
  CMultiChartPaneWnd* pPane = GetPane();
  CPageViewWnd* pView = pPane ? pPane->GetPageView() : nullptr;
  // The page view's mode cursor comes first, then the drawing tool's, and the arrow is left for
  // the rest.
  if (pView && pView->GetModeCursor(&hCursor)) {
    ::SetCursor(hCursor);
    return TRUE;
  }
  if (SetToolCursor()) return TRUE;
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

LRESULT CMultiChartBase::OnMouseLeave(WPARAM, LPARAM) {
  if (ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr()) mgr->OnAlertIconMouseLeave(m_hWnd);
  SetHovered(-1);
  return 1;
}

void CMultiChartBase::OnLButtonDown(UINT nFlags, CPoint point) {
  SetFocus();
  if (ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr()) {
    for (const SymbolAlertIconItem& it : m_registeredIcons)
      if (::PtInRect(&it.rcIcon, point)) {
        mgr->OnAlertIconMouse(1, m_hWnd, point, 0);
        break;
      }
  }
  // The hovered symbol name is a link: its symbol goes to the linked panes.
  CMultiChartPaneWnd* pPane = GetPane();
  CMultiChartModeData* pData = GetData();
  CString strID;
  // The hover is set when the mouse is on a name and is -1 elsewhere in a cell, for which
  // GetCellKey gives null. A click on the chart itself thus sends no link.
  if (CStockKey* pKey = GetCellKey(m_nHovered); pKey && pPane && pData && pKey->GetID(strID)) {
    pData->SetActiveSymbol(strID, TRUE, FALSE);  // the grid's symbol, kept with the page
    pPane->SendSymbolLink(strID, const_cast<CListID*>(pData->GetSymbolList(0)), nullptr);
  }
  CToolPaneBase::OnLButtonDown(nFlags, point);
}

// The hovered symbol opens through the main frame with the grid's list.
void CMultiChartBase::OnLButtonDblClk(UINT nFlags, CPoint point) {
  CMultiChartModeData* pData = GetData();
  const auto& fnPost = GetTickChildHooks().fnPostTypedCommand;
  CString strID;
  if (CStockKey* pKey = GetCellKey(m_nHovered); pKey && pData && fnPost && pKey->GetID(strID))
    fnPost(this, 51, CPaneWnd::BuildSymbolLink(strID, pData->GetSymbolList(1)));
  CToolPaneBase::OnLButtonDblClk(nFlags, point);
}

void CMultiChartBase::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kCycleTimer) {
    CMultiChartModeData* pData = GetData();
    // A hidden grid keeps its timer but does not page.
    if (pData && m_pList && pData->GetCycleMode() && m_nRows * m_nColumns < GetEntryCount() && IsWindowVisible()) {
      const BOOL bHorz = IsHorizontalPaging();
      CFlatScrollbar& bar = bHorz ? m_hScroll : m_vScroll;
      // Goes through the scroll handlers like a click on the bar. m_bUserPaging is not set here,
      // so the step may wrap to the start.
      SendMessage(bHorz ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(bHorz ? SB_PAGERIGHT : SB_PAGEDOWN, 0),
                  reinterpret_cast<LPARAM>(bar.m_hWnd));
    }
    return;
  }
  CToolPaneBase::OnTimer(nIDEvent);
}

// ---- status tips

int CMultiChartBase::HitStatusIcon(CPoint pt) const {
  // MFC declares OnToolHitTest const, while the getters needed here are not, hence the cast.
  auto* self = const_cast<CMultiChartBase*>(this);
  const int nVisible = self->GetVisibleCount();
  for (int i = 0; i < nVisible && i < kMaxCells; i++) {
    const CRect rc = m_cells[i].GetStatusIconRect();
    if (!rc.IsRectEmpty() && rc.PtInRect(pt) && self->GetCellKey(i)) return i;
  }
  return -1;
}

int CMultiChartBase::HitLines(CPoint pt) const {
  auto* self = const_cast<CMultiChartBase*>(this);
  CMultiChartModeData* pData = self->GetData();
  if (!pData || !m_hWnd) return 0;
  // A box of 3 by 3 pixels, so a thin line need not be hit exactly.
  const CRect rcHit(pt.x - 1, pt.y - 1, pt.x + 2, pt.y + 2);
  CStockKey* pMark = pData->GetMark() ? self->GetMarkKey() : nullptr;
  const int nVisible = self->GetVisibleCount();
  for (int i = 0; i < nVisible && i < kMaxCells; i++) {
    CStockKey* pKey = self->GetCellKey(i);
    if (!pKey) continue;
    const CMultiChartCell& cell = m_cells[i];
    const CRect rcPlot = cell.GetPlotRect();
    // 1 stands for the cell's own line, 10 for the mark's and 11 for both. The cell number plus
    // one goes in front as hundreds, so both lines in the third cell give 311, and 0 is left for
    // no hit.
    int hit = 0;
    if (cell.HitTestLine(pKey, m_dScaleTop, m_dScaleBottom, rcPlot, rcHit, FALSE)) hit += 1;
    if (pMark && pMark->GetTradingDate() == pKey->GetTradingDate() &&
        cell.HitTestLine(pMark, m_dScaleTop, m_dScaleBottom, rcPlot, rcHit, TRUE, pKey))
      hit += 10;
    if (hit) return (i + 1) * 100 + hit;
  }
  return 0;
}

CString CMultiChartBase::GetLineTip(int nID) {
  CString strTip;
  if (nID <= 1000000) return strTip;
  auto name = [](CStockKey* pKey) {
    CString s;
    if (pKey) pKey->GetName(s);
    return s;
  };
  // Takes apart the id OnToolHitTest built. For 3112015, dividing by 10000 gives 311, which is
  // odd, so the cell's own line was hit; dividing by 100000 gives 31, also odd, so the mark was
  // hit too. The cell is 3 - 1 = 2.
  if ((nID / 10000) % 2) strTip = name(GetCellKey(nID / 1000000 - 1));
  if ((nID / 100000) % 2) {
    const CString mark = name(GetMarkKey());
    strTip = strTip.IsEmpty() ? mark : strTip + "\r\n" + mark;
  }
  return strTip;
}

BOOL CMultiChartBase::GetToolRect(RECT* pOut) {
  if (!pOut || !m_hWnd) return FALSE;
  GetClientRect(pOut);
  return !::IsRectEmpty(pOut);
}

BOOL CMultiChartBase::GetAreaInfo(int nArea, CToolAreaInfo* pInfo) {
  CStockKey* pKey = GetCellKey(nArea);
  const CRect rcPlot = GetCellPlotRect(nArea);
  // The area number is a cell number. On FALSE the caller's structure is not written.
  if (!pInfo || !pKey || rcPlot.IsRectEmpty()) return FALSE;
  pInfo->rcArea = rcPlot;
  pInfo->rcData = m_cells[nArea].GetDataSpan(rcPlot, pKey, nArea, nullptr, nullptr);
  pInfo->nValid = 1;
  return TRUE;
}

int CMultiChartBase::HitTestArea(POINT* pt, CToolAreaInfo* pInfo, BOOL) {
  if (pInfo) pInfo->nValid = 1;
  if (!pt) return -1;
  const int nCell = HitCell(*pt);
  // The plot alone counts as an area; a point on a title or in a cell without a key gives -1.
  if (nCell < 0 || !GetCellPlotRect(nCell).PtInRect(*pt) || !GetCellKey(nCell)) return -1;
  CToolAreaInfo info;
  GetAreaInfo(nCell, pInfo ? pInfo : &info);
  return nCell;
}

BOOL CMultiChartBase::ScreenToChart(int nArea, POINT* pt, CChartPoint* pOut) {
  if (!pt || !pOut || nArea < 0 || nArea >= GetVisibleCount() || !m_hWnd) return FALSE;
  CStockKey* pKey = GetCellKey(nArea);
  if (!pKey) return FALSE;
  const CRect rcPlot = m_cells[nArea].GetPlotRect();
  if (rcPlot.IsRectEmpty()) return FALSE;
  const int nStamp = pKey->GetField(3);
  if (nStamp == 0 || nStamp == static_cast<int>(0x80000000)) return FALSE;
  // The cast through unsigned keeps a stamp above 0x7FFFFFFF from turning into a time before 1970.
  const CTime when(static_cast<time_t>(static_cast<unsigned int>(nStamp)));
  // Packs the day as one number: 15 March 2024 becomes 20240315.
  pOut->nDate = when.GetYear() * 10000 + when.GetMonth() * 100 + when.GetDay();
  if (pKey->GetTickCurrentIndex(50) <= 0) return FALSE;
  const int nMinute = m_cells[nArea].FindMinuteAtX(pKey, rcPlot, pt->x);
  if (nMinute < 0) return FALSE;
  pOut->nXIndex = pOut->nTickIndex = nMinute;
  pOut->dValue = pKey->GetTickField(50, nMinute, 514);
  // With a reference price the height reads as a change ratio on the shared scale.
  const int nRef = pKey->GetField(6);
  double v = 0;
  if (nRef != 0 && nRef != static_cast<int>(0x80000000)) {
    m_cells[nArea].YToValue(pt->y, m_dScaleTop, m_dScaleBottom, &v);
    pOut->dValue = static_cast<int>(v);
  }
  // pOut is filled in either case; the result tells whether the point was within the plot's
  // height.
  return pt->y >= rcPlot.top && pt->y < rcPlot.bottom;
}

void CMultiChartBase::GetStatusText(int nArea, CChartPoint* pt, CString* pOut) {
  if (!pt || !pOut || nArea < 0 || nArea >= GetVisibleCount()) return;
  CStockKey* pKey = GetCellKey(nArea);
  if (!pKey) return;
  CString strFormat, strName, strID;
  if (!strFormat.LoadString(43756)) return;
  pKey->GetName(strName);
  pKey->GetID(strID);
  // The point's minute of the drawn minute list (47 time, 514 close, 515 and
  // 517 the minute's and the day's volume); volumes as the quote formatter gives fields 51 and 52.
  const int i = pt->nTickIndex;
  auto volume = [&](int nListField, int nField) {
    CString text = "0";
    const int v = pKey->GetTickField(50, i, nListField);
    // A minute without a value keeps the "0" set above.
    if (v != static_cast<int>(0x80000000))
      FormatQuoteValue(strID, pKey->GetSymbolType(), pKey->GetSubType(), &text, v, nField, pKey->GetField(13),
                       pKey->GetField(128), nullptr, FALSE);
    return text;
  };
  auto field = [pKey](int nField) {
    CString text;
    pKey->GetFieldString(nField, text);
    return text;
  };
  CString strTime, strPrice;
  pKey->GetTickFieldString(50, i, 47, strTime, 1);
  pKey->GetTickFieldString(50, i, 514, strPrice);
  // The loaded text must take nine strings in this order: name, time, close, the minute's volume,
  // fields 7, 8, 9 and 6, and the day's volume. Changing one side means changing the other.
  pOut->Format(strFormat, static_cast<LPCSTR>(strName), static_cast<LPCSTR>(strTime), static_cast<LPCSTR>(strPrice),
               static_cast<LPCSTR>(volume(515, 51)), static_cast<LPCSTR>(field(7)), static_cast<LPCSTR>(field(8)),
               static_cast<LPCSTR>(field(9)), static_cast<LPCSTR>(field(6)), static_cast<LPCSTR>(volume(517, 52)));
}

BOOL CMultiChartBase::ChartToScreen(int nArea, CChartPoint* pt, POINT* pOut) {
  if (!pt || !pOut || nArea < 0 || nArea >= GetVisibleCount() || !m_hWnd) return FALSE;
  CStockKey* pKey = GetCellKey(nArea);
  const int n = pKey ? pKey->GetTickCurrentIndex(50) : 0;
  if (n <= 0) return FALSE;
  const CRect rcPlot = m_cells[nArea].GetPlotRect();
  if (rcPlot.IsRectEmpty() || pt->nXIndex < 0 || pt->nXIndex >= n) return FALSE;
  // A minute's close stands at its end, as drawn.
  pOut->x = m_cells[nArea].TimeToX(pKey->GetTickField(50, pt->nXIndex, 47) + 60, rcPlot);
  const int nRef = pKey->GetField(6);
  if (nRef == 0 || nRef == static_cast<int>(0x80000000)) {
    // Without a reference price there is no ratio to place, so the point goes to the middle of the
    // plot.
    pOut->y = rcPlot.top + rcPlot.Height() / 2;
    return TRUE;
  }
  // The small addition stops a ratio stored as 249.99999 from being cut to 249; it becomes 250.
  const double v = static_cast<int>(pt->dValue + 0.0001);
  const BOOL bInside = v >= m_dScaleBottom && v <= m_dScaleTop;
  pOut->y = bInside ? m_cells[nArea].ValueToY(v, m_dScaleTop, m_dScaleBottom)
                    : (v >= m_dScaleTop ? rcPlot.top : rcPlot.bottom);
  // A value beyond the scale is pinned to the plot's edge: pOut is still set, but the result is
  // FALSE.
  return bInside;
}

INT_PTR CMultiChartBase::OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const {
  const int nCell = HitStatusIcon(point);
  // Kept for OnToolTipText, which receives the id alone and needs the cell to find the status. It
  // is -1 over a line.
  m_nTipCell = nCell;
  int nID = 0;
  CRect rc(point.x - 1, point.y - 1, point.x + 2, point.y + 2);
  if (nCell >= 0) {
    // Lines start at 101 * 10000 = 1010000, so 1 cannot be mistaken for one of them.
    nID = 1;
    rc = m_cells[nCell].GetStatusIconRect();
  } else if (const int hit = HitLines(point)) {
    // The position part renews the tip every 3 pixels.
    nID = hit * 10000 + ((point.y / 3) % 100) * 100 + (point.x / 3) % 100;
  }
  if (nID && pTI) {
    pTI->hwnd = m_hWnd;
    pTI->uId = static_cast<UINT_PTR>(nID);
    pTI->rect = rc;
    // The text is asked for when the tip is about to show, which leads to OnToolTipText.
    pTI->lpszText = LPSTR_TEXTCALLBACK;
  }
  return nID;
}

BOOL CMultiChartBase::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  // Requests with other ids, such as those of other tools, are passed on by answering FALSE.
  if (!pNMHDR || (pNMHDR->idFrom != 1 && pNMHDR->idFrom <= 1000000)) return FALSE;
  CString strTip = GetLineTip(static_cast<int>(pNMHDR->idFrom));
  const int nCell = m_nTipCell;
  // Over a status mark the line tip above is empty and the status text takes its place; over a
  // line m_nTipCell is -1 and the names stay.
  if (CStockKey* pKey = nCell >= 0 && nCell < GetVisibleCount() ? GetCellKey(nCell) : nullptr)
    GetQuoteStatusTip(pKey->GetField(5), pKey->GetField(12), strTip);
  WidenTip(pNMHDR->hwndFrom);
  FillTipText(pNMHDR, strTip, pResult);
  return TRUE;
}
