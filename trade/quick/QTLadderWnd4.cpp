/*
 * Shows a product's prices as a ladder and turns clicks and keys on it into orders. RefreshLadder
 * drives it: it builds m_rows, the list of row prices, keeps one grid record per entry, then fills
 * the visible rows from the product's fields and from two maps that sum the orders by price, one
 * for buys and one for sells. SetOrders and UpdatePriceOrders keep those maps; LoadSetting brings
 * the mouse, key, colour and lock settings. The grid sends its commands back as messages and
 * notifications, and the trades and cancels go through m_pHost. Nothing is drawn until SetPoolMgr
 * and ShowProduct have given GetKey a product to find.
 */
#include "QTLadderWnd4.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "DealMgr.h"
#include "Order.h"
#include "OrderUtil.h"
#include "QTModeData.h"
#include "QuickTradeRec3.h"
#include "TradeColors.h"
#include "UIntArray2.h"
#include "ZephAppBase.h"
#include "ZephLog.h"
#include "zephStock.h"

namespace {

// Field values that LastPrice and BuildAround take as no price: the largest and the smallest
// 32-bit int.
constexpr int kNoPrice1 = 0x7FFFFFFF;
constexpr int kNoPrice2 = (int)0x80000000u;

// Colour numbers of the 14 entries and the numbers their defaults take.
constexpr int kEntryNumbers[CQTLadderWnd4::kColourEntries] = {55, 56, 57, 58, 59, 63, 64, 65, 66, 50, 51, 41, 54, 53};
// Entry 56 starts with the default of 55, 58 with that of 59, 41 and 53 with that of 51. Both
// tables must keep the same order, which is also the order of the saved colours LoadSetting reads.
constexpr int kEntryDefaults[CQTLadderWnd4::kColourEntries] = {55, 55, 57, 59, 59, 63, 64, 65, 66, 50, 51, 51, 54, 51};

// Key table: action index and its key(s).
struct KeyAction {
  int nIndex;
  UINT nKey1, nKey2;
};
// The codes are Windows virtual keys: 37 to 40 the arrows, 32 Space, 36 Home. Two codes mean
// either key triggers the action, such as 56 (the 8 key) and 106 (keypad *). Keys 53 and 55 do
// nothing when pressed; HandleKey only asks whether they are enabled, to permit Shift+Left and
// Shift+Right.
constexpr KeyAction kKeys[] = {{0, 37, 0},    {1, 39, 0},   {2, 38, 0}, {3, 40, 0}, {4, 32, 0},
                               {5, 191, 111}, {6, 56, 106}, {7, 53, 0}, {8, 55, 0}, {9, 36, 0}};

// Decides the layout of m_rows. A simulated ladder has its prices in rows 0 to count - 2; a real
// one has market rows at 0 and count - 2, so its prices run from 1 to count - 3. The last row is
// the totals row in both.
BOOL IsSim() { return CDealMgr::IsTradeSimType(0); }

CZephLog& Log() {
  static CZephLog log;
  return log;
}

}  // namespace

CQTLadderWnd4::CQTLadderWnd4() : m_pGrid(new CQTZephtReportCtrl4) {
  for (int i = 0; i < kColourEntries; i++) m_colours[i] = {kEntryNumbers[i], GetColor(kEntryDefaults[i]), 0};
}

// The grid object belongs to this window. OnDestroy normally has destroyed its window already; the
// test covers a ladder deleted while that window still exists.
CQTLadderWnd4::~CQTLadderWnd4() {
  if (m_pGrid && m_pGrid->GetSafeHwnd()) m_pGrid->DestroyWindow();
  delete m_pGrid;
}

BEGIN_MESSAGE_MAP(CQTLadderWnd4, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_KEYDOWN()
  ON_MESSAGE(WM_QT_LADDER_COMMAND, OnGridCommand)
  ON_MESSAGE(WM_QT_LADDER_SCROLLED, OnGridScrolled)
  ON_MESSAGE(WM_QT_LADDER_PRICE_ORDER, OnGridPriceOrder)
END_MESSAGE_MAP()

BOOL CQTLadderWnd4::Create(CWnd* pParent, const RECT& rect) {
  return CWnd::Create(NULL, "", WS_CHILD | WS_VISIBLE, rect, pParent, kCtrlID);
}

// The grid starts with an empty rectangle and gets its place in OnSize. Its window must exist
// before the row height, columns and records are set. Returning -1 makes the creation of the
// ladder fail.
int CQTLadderWnd4::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_pGrid->CreateLadder(this, IDC_QT_LADDER_GRID, CRect(0, 0, 0, 0))) return -1;
  m_pGrid->SetRowHeight(m_nRowHeight);
  BuildZephtReportColumns(m_pGrid, CQTZephtReportCtrl4::GetColumnTable(), CQTZephtReportCtrl4::kColumns);
  RebuildRecords();
  return 0;
}

void CQTLadderWnd4::OnDestroy() {
  if (m_pGrid && m_pGrid->GetSafeHwnd()) m_pGrid->DestroyWindow();
  ClearSums();
  // Without the pool GetKey returns null, so a late refresh or key finds no product and stops.
  m_pPool = nullptr;
  CWnd::OnDestroy();
}

void CQTLadderWnd4::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (cx == 0 || cy == 0 || !m_pGrid->GetSafeHwnd()) return;
  CRect rc(0, 0, cx, cy);
  // Leaves the four-pixel margin in which OnPaint draws its four frames.
  rc.DeflateRect(4, 4);
  m_pGrid->MoveWindow(&rc);
  if (m_bLocked) CenterOnLastPrice();
  // Posted, not called, so the newly exposed rows are filled after the sizing is done.
  PostMessage(WM_QT_LADDER_SCROLLED, 0, 0);
}

void CQTLadderWnd4::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  // The two inner frames change colour only while the grid has the focus and key trading is
  // enabled, which tells the user that keys will act.
  const BOOL keyFocus = m_pGrid->GetSafeHwnd() && ::GetFocus() == m_pGrid->GetSafeHwnd() && m_pHost &&
                        m_pHost->GetSetting() && m_pHost->GetSetting()->GetKeyEnable();
  for (int i = 0; i < 4; i++) {
    const COLORREF clr = keyFocus ? (i < 2 ? GetColor(4) : 0x7066F1) : (i < 3 ? GetColor(4) : 0xC0C0C0);
    dc.Draw3dRect(&rc, clr, clr);
    rc.DeflateRect(1, 1);
  }
}

void CQTLadderWnd4::SetPoolMgr(CStockkeyPoolMgr* pPool) {
  m_pPool = pPool;
  m_pGrid->SetPool(pPool);
}

// Looked up afresh on every call and not kept. It is null without a pool or symbol, so callers
// test it.
CStockKey* CQTLadderWnd4::GetKey() const {
  return m_pPool && !m_strSymbol.IsEmpty() ? m_pPool->GetPoolStockKey(m_strSymbol) : nullptr;
}

// At least 1, because callers divide by it.
int CQTLadderWnd4::DecimalBase(CStockKey* pKey) const {
  const int base = pKey ? pKey->GetDecimalBase() : 1;
  return base > 0 ? base : 1;
}

// Row prices are integers scaled by the decimal base: 10050 with base 100 gives 100.5. A real
// market row gives the marker kMarketPrice, the same key AddOrderToSums uses for market orders, so
// both meet in FindSum.
double CQTLadderWnd4::RowPriceValue(int nRow, CStockKey* pKey) const {
  const int p = GetRowPrice(nRow);
  if (p == kMarketRow && !IsSim()) return kMarketPrice;
  return (double)p / DecimalBase(pKey);
}

// Takes field 6 when field 48 holds no price. The result may still be no price, so BuildAround
// tests it again. pKey must not be null.
int CQTLadderWnd4::LastPrice(CStockKey* pKey) const {
  const int last = pKey->GetField(48);
  return (last == 0 || last == kNoPrice1 || last == kNoPrice2) ? pKey->GetField(6) : last;
}

CQuickTradeRec3* CQTLadderWnd4::RecordAt(int nRow) const {
  CXTPReportRecords* recs = m_pGrid->GetRecords();
  if (!recs || nRow < 0 || nRow >= recs->GetCount()) return nullptr;
  return dynamic_cast<CQuickTradeRec3*>(recs->GetAt(nRow));
}

// ---- products and orders

void CQTLadderWnd4::ResetCursors() {
  m_nBuyCursor = m_nSellCursor = -1;
  m_dBuyCursorPrice = m_dSellCursorPrice = 0;
}

void CQTLadderWnd4::ClearSums() {
  m_buySums.clear();
  m_sellSums.clear();
}

// Emptying m_rows makes RefreshLadder build the new product's rows instead of keeping the old
// ones. The order sums stay empty until SetOrders or UpdatePriceOrders is called.
BOOL CQTLadderWnd4::ShowProduct(CString strSymbol, int nDealKind) {
  if (strSymbol.IsEmpty()) return FALSE;
  ResetCursors();
  m_strSymbol = strSymbol;
  m_nDealKind = nDealKind;
  m_pGrid->SetSymbol(strSymbol);
  ClearSums();
  m_rows.clear();
  RefreshLadder();
  CenterOnLastPrice();
  m_pGrid->SetMarketButtonTexts(nDealKind == 0);
  return TRUE;
}

// With bSkip set nothing changes and the result is FALSE. Otherwise the empty m_rows makes
// RebuildRecords remove the grid's records too.
BOOL CQTLadderWnd4::ClearProduct(BOOL bSkip) {
  if (bSkip) return FALSE;
  ResetCursors();
  m_strSymbol.Empty();
  m_nDealKind = 0;
  m_pGrid->SetSymbol("");
  ClearSums();
  m_rows.clear();
  m_nCurRow = 0;
  RebuildRecords();
  m_pGrid->SetMarketButtonTexts(TRUE);
  if (m_pGrid->GetSafeHwnd()) m_pGrid->SendMessage(WM_SIZE, 0, 0);
  return TRUE;
}

void CQTLadderWnd4::AddOrderToSums(const COrder* pOrder) {
  // Orders with no volume or without bit 0 of m_nFlag do not count, nor do those whose side is
  // neither B nor S.
  if (!pOrder || pOrder->m_nVol == 0 || !(pOrder->m_nFlag & 1)) return;
  SumMap* sums = pOrder->m_cBS == 'B' ? &m_buySums : pOrder->m_cBS == 'S' ? &m_sellSums : nullptr;
  if (!sums) return;
  const double key = (!IsSim() && pOrder->m_nPriceType == 4) ? kMarketPrice : pOrder->m_dPrice;
  std::unique_ptr<PriceOrderSum>& sum = (*sums)[key];
  if (!sum) {
    sum = std::make_unique<PriceOrderSum>();
    sum->dPrice = key;
    sum->bBuy = pOrder->m_cBS == 'B';
  }
  // nWorking still contains the filled part. An order of 10 with 2 cancelled and 3 filled adds 8
  // and 3, shown as 8(3) when the lot is 1; what remains open is 8 - 3 = 5.
  sum->nWorking += pOrder->m_nVol - pOrder->m_nCancelVol;
  sum->nFilled += pOrder->m_nMatchVol;
}

// Starts the sums again from the whole list. The orders are only read during the call; the sums
// keep no pointer to them. A null list leaves everything as it was.
BOOL CQTLadderWnd4::SetOrders(CPtrArray* pOrders) {
  if (!pOrders) return FALSE;
  ClearSums();
  for (INT_PTR i = 0; i < pOrders->GetSize(); i++) AddOrderToSums(static_cast<const COrder*>(pOrders->GetAt(i)));
  RefreshLadder();
  return TRUE;
}

// Replaces the sum of one price and side. The old sum is erased first, so pOrders must hold all
// the orders that count at that price, not just the changed ones; a null map leaves the price
// without a sum. The map may hold other prices and the other side, which are passed over.
BOOL CQTLadderWnd4::UpdatePriceOrders(double dPrice, int nSide, CMapStringToPtr* pOrders) {
  if (nSide != 'B' && nSide != 'S') return FALSE;
  SumMap& sums = nSide == 'B' ? m_buySums : m_sellSums;
  sums.erase(dPrice);
  if (pOrders) {
    POSITION pos = pOrders->GetStartPosition();
    while (pos) {
      CString key;
      void* p = nullptr;
      pOrders->GetNextAssoc(pos, key, p);
      const COrder* order = static_cast<const COrder*>(p);
      if (!order || order->m_cBS != nSide) continue;
      if (order->m_dPrice == dPrice || (dPrice == kMarketPrice && order->m_nPriceType == 4)) AddOrderToSums(order);
    }
  }
  CStockKey* key = GetKey();
  if (!key) return TRUE;
  int row = -1;
  for (int i = 0; i < GetRowCount(); i++)
    if (RowPriceValue(i, key) == dPrice) row = i;
  if (row >= 0) {
    FillRow(row);
  } else if (dPrice == kMarketPrice) {
    FillRow(0);
    FillRow(GetRowCount() - 2);
  } else {
    return TRUE;
  }
  FillTotalsRow();
  m_pGrid->RedrawControl();
  return TRUE;
}

const PriceOrderSum* CQTLadderWnd4::FindSum(double dPrice, BOOL bBuy) const {
  const SumMap& sums = bBuy ? m_buySums : m_sellSums;
  auto it = sums.find(dPrice);
  return it == sums.end() ? nullptr : it->second.get();
}

// ---- building the rows

int CQTLadderWnd4::NextUp(CStockKey* pKey, int p) const {
  const int up = pKey->FindUpperPrice1(p);
  return up == p ? p + pKey->FindSpread(p + 1) : up;
}

// The counterpart of NextUp takes the spread just below p: p = 100 with a spread of 5 at 99 gives
// 95. With bAround it returns 0 when the lookup gives p back and no positive price is left below,
// which BuildAround turns into blank rows.
int CQTLadderWnd4::NextDown(CStockKey* pKey, int p, BOOL bAround) const {
  const int down = bAround ? pKey->FindLowerPrice1(p) : pKey->FindLowerPrice(p);
  if (down != p) return down;
  if (bAround && p - 1 <= 0) return 0;
  return p - pKey->FindSpread(p - 1);
}

// Lists the prices from the upper limit down to the lower one. With limits 110 and 90 and a tick
// of 5, a real ladder is market, 110, 105, 100, 95, 90, market, 0; a last price of 100 puts
// m_nCurRow at 3, and one of 98 puts it at 4.
BOOL CQTLadderWnd4::BuildLimitToLimit(CStockKey* pKey, int nUp, int nDown, int nLast) {
  const BOOL sim = IsSim();
  const int count = GetRowCount();
  BOOL rebuild = count == 0;
  if (!rebuild && sim) rebuild = count < 2 || m_rows[0] != nUp || m_rows[count - 2] != nDown;
  if (!rebuild && !sim) rebuild = count < 3 || m_rows[1] != nUp || m_rows[count - 3] != nDown;
  // A moved last price also forces a rebuild, because m_nCurRow is found again only there.
  if (!rebuild && m_nCurRow >= 0 && m_nCurRow < count && m_rows[m_nCurRow] != nLast) rebuild = TRUE;
  if (!rebuild) return FALSE;
  m_rows.clear();
  if (!sim) m_rows.push_back(kMarketRow);
  int p = nUp;
  m_rows.push_back(p);
  // A broken tick rule never loops for ever: the ladder stops at 10000 rows.
  while (p > nDown && m_rows.size() < 10000) {
    const int next = NextDown(pKey, p, FALSE);
    if (next >= p) break;
    m_rows.push_back(p = next);
  }
  if (!sim) m_rows.push_back(kMarketRow);
  m_rows.push_back(0);
  // The first price from the top not above the last one (the last price row
  // when it is below them all).
  m_nCurRow = -1;
  for (int i = 0; i < GetRowCount(); i++) {
    if (m_rows[i] == 0 || (m_rows[i] == kMarketRow && !sim)) continue;
    if (m_rows[i] <= nLast) {
      m_nCurRow = i;
      break;
    }
  }
  if (m_nCurRow < 0) m_nCurRow = GetRowCount() - (sim ? 2 : 3);
  // Reports only a changed number of rows. With the same number the grid's records can stay, and
  // FillRow gives them the new prices.
  return GetRowCount() != count;
}

// Used when the limits are not known: puts the last price in the middle row and steps outwards by
// ticks. Without a usable last price all rows are blank, and m_rows[0] == 0 marks that state.
BOOL CQTLadderWnd4::BuildAround(CStockKey* pKey, int nLast) {
  const int n = kAround, total = 2 * kAround + 1;
  if (nLast <= 0 || nLast == kNoPrice1 || nLast == kNoPrice2) {
    m_rows.assign(total, 0);
    m_nCurRow = 0;
    return TRUE;
  }
  // An unlocked ladder that already has prices stays where it is, so rows do not move under the
  // user. Blank rows are built again as soon as a price arrives.
  if (!m_rows.empty() && !m_bLocked && m_rows[0] != 0) return FALSE;
  m_rows.assign(total, 0);
  m_rows[n] = nLast;
  for (int i = n - 1; i >= 0; i--) m_rows[i] = NextUp(pKey, m_rows[i + 1]);
  // Once the prices run out the rest stays 0: from a last price of 2 with a tick of 1 the rows
  // below are 1, 0, 0 and so on.
  for (int i = n + 1; i <= 2 * n - 1; i++) m_rows[i] = m_rows[i - 1] > 0 ? NextDown(pKey, m_rows[i - 1], TRUE) : 0;
  m_rows[2 * n] = 0;
  // The market rows overwrite the two outermost prices, which leaves n - 1 prices above the last
  // one and n - 2 below it.
  if (!IsSim()) m_rows[0] = m_rows[2 * n - 1] = kMarketRow;
  m_nCurRow = n;
  return TRUE;
}

// Makes one record for each entry of m_rows, so a row index serves for both. The new records carry
// no prices or sums until FillRow runs.
void CQTLadderWnd4::RebuildRecords() {
  if (!m_pGrid->GetSafeHwnd()) return;
  m_pGrid->GetRecords()->RemoveAll();
  m_pGrid->ClearMarks();
  for (size_t i = 0; i < m_rows.size(); i++)
    m_pGrid->AddRecord(new CQuickTradeRec3(CQuickTradeRec3::MakeCancelButtons(), CQuickTradeRec3::MakeCancelButtons(),
                                           nullptr));
  m_pGrid->Populate();
  m_pGrid->Relayout();
  CenterOnLastPrice();
}

void CQTLadderWnd4::ClampCursor(int& nRow) const {
  // The cursors stay on the price rows, off the market rows.
  const int first = IsSim() ? 0 : 1;
  const int last = IsSim() ? GetRowCount() - 2 : GetRowCount() - 3;
  if (nRow < first) nRow = first;
  if (nRow > last) nRow = std::max(last, first);
}

// Returns TRUE only when rows were filled. There must be no return between BeginUpdate and
// EndUpdate, or the grid would stay in its update state.
BOOL CQTLadderWnd4::RefreshLadder() {
  if (!m_pGrid || !m_pGrid->GetSafeHwnd()) return FALSE;
  CStockKey* key = GetKey();
  if (!key) return FALSE;
  BOOL refilled = FALSE;
  m_pGrid->BeginUpdate();
  const int oldCur = m_nCurRow, oldCount = GetRowCount();
  const int up = key->GetField(10), down = key->GetField(11), last = LastPrice(key);
  const BOOL limits = up != 0 && down != 0 && up != kNoPrice2 && down != kNoPrice2 && up > down;
  BOOL changed;
  // The first refresh builds around the last price even when the limits are known; the ladder from
  // limit to limit comes with a later refresh.
  if (!m_bBuiltOnce || !limits) {
    changed = BuildAround(key, last);
    m_bBuiltOnce = TRUE;
  } else {
    changed = BuildLimitToLimit(key, up, down, last);
  }
  if (changed && GetRowCount() != oldCount) RebuildRecords();
  else if (changed && m_pGrid->GetRecords()->GetCount() != GetRowCount()) RebuildRecords();
  if (m_nCurRow != oldCur) {
    if (m_bLocked) CenterOnLastPrice();
    if (m_bKeyTrading && m_nBuyCursor >= 0 && m_nSellCursor >= 0) {
      // Keeps the cursors at their distance from the last price: when it moves from row 10 to row
      // 8, a cursor on row 12 goes to row 10.
      m_nBuyCursor += m_nCurRow - oldCur;
      m_nSellCursor += m_nCurRow - oldCur;
      ClampCursor(m_nBuyCursor);
      ClampCursor(m_nSellCursor);
    }
  }
  const int records = m_pGrid->GetRecords()->GetCount();
  if (records > 0) {
    int top = m_pGrid->GetTopRowIndex();
    int lastRow = std::min(top + m_pGrid->CountFittingRows(top, TRUE) - 1, GetRowCount() - 1);
    if (m_nSpreadOrder) {
      // A spread order reads its prices from the records, also from rows outside the view, so
      // those must be filled as well. With 3 orders 2 rows apart that is 4 more rows above and 5
      // below.
      top = std::max(0, top - (m_nSpreadNum - 1) * m_nSpreadPt);
      lastRow = std::min(GetRowCount() - 1, lastRow + (m_nSpreadNum - 1) * m_nSpreadPt + 1);
    }
    for (int r = top; r <= lastRow; r++) FillRow(r);
    if (m_bLocked) {
      // The rows the grid pins at the edges.
      FillRow(0);
      if (!IsSim()) FillRow(1), FillRow(GetRowCount() - 3);
      FillRow(GetRowCount() - 2);
    }
    FillTotalsRow();
    refilled = TRUE;
  }
  m_pGrid->EndUpdate();
  if (m_bLocked && m_nSpreadOrder) {
    CPoint pt;
    ::GetCursorPos(&pt);
    m_pGrid->ScreenToClient(&pt);
    // The rows may have moved under a resting mouse; the posted move lets the grid handle the
    // pointer's position again.
    m_pGrid->PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
  }
  return refilled;
}

BOOL CQTLadderWnd4::CenterOnLastPrice() {
  if (!m_pGrid->GetSafeHwnd()) return FALSE;
  const int count = m_pGrid->GetRows()->GetCount();
  if (count == 0) return FALSE;
  const int page = m_pGrid->CountFittingRows(m_pGrid->GetTopRowIndex(), TRUE);
  // With the last price on row 30, 11 rows to a page and 40 rows in all, the top row is 30 - 5 + 1
  // = 26; from row 38 it would be 34, held to 40 - 11 = 29. The limit at 0 comes last, so that a
  // page longer than the ladder starts at the top.
  int pos = m_nCurRow - page / 2 + 1;
  pos = std::min(pos, count - 1 - page + 1);
  pos = std::max(pos, 0);
  m_pGrid->SetTopRow(pos);
  return TRUE;
}

void CQTLadderWnd4::FocusGrid() {
  if (m_pGrid->GetSafeHwnd()) m_pGrid->SetFocus();
}

void CQTLadderWnd4::PostLockCommand() {
  if (m_pGrid->GetSafeHwnd()) m_pGrid->SendMessage(WM_COMMAND, IDC_QT_LOCK, 0);
}

// ---- cells

void CQTLadderWnd4::ColourOf(int nNumber, COLORREF& clrBack, COLORREF& clrText) const {
  for (const ColourEntry& e : m_colours)
    if (e.nNumber == nNumber) {
      clrBack = e.clrBack;
      clrText = e.clrText;
      return;
    }
  clrBack = GetColor(nNumber);
  clrText = 0;
}

// Volumes are shown in lots for deal kind 0 only; other kinds show the plain number. Never below
// 1, since it is a divisor.
int CQTLadderWnd4::LotDivisor() const {
  if (m_nDealKind != 0) return 1;
  const int lot = COrderUtil::GetVolUnit(m_nDealKind, 0, m_strSymbol);
  return lot > 0 ? lot : 1;
}

void CQTLadderWnd4::FillCell(int nRow, int nColumn, CStockKey* pKey) {
  CQuickTradeRec3* rec = RecordAt(nRow);
  if (!rec || nRow >= GetRowCount() || !pKey) return;
  const BOOL sim = IsSim();
  const int count = GetRowCount();
  const int p = m_rows[nRow];
  const double x = RowPriceValue(nRow, pKey);
  const int last = LastPrice(pKey);
  auto colour = [&](CQTReportItemText* item, int number) {
    COLORREF back, text;
    ColourOf(number, back, text);
    CQuickTradeRec3::SetCellColors(item, back, text);
  };
  auto sumText = [&](const PriceOrderSum* sum) {
    CString s;
    const int lot = LotDivisor();
    s.Format("%d(%d)", sum->nWorking / lot, sum->nFilled / lot);
    return s;
  };
  switch (nColumn) {
    case 0:
    case 6: {
      const BOOL buy = nColumn == 0;
      const PriceOrderSum* sum = FindSum(x, buy);
      // The cancel button works only while part of the orders is still open.
      BOOL on = sum && sum->nWorking > sum->nFilled;
      // Market buys belong to the top market row and market sells to the bottom one. Both rows
      // have the same price, so without this test each sum would appear twice.
      if (!sim && nRow == (buy ? count - 2 : 0)) on = FALSE;
      if (CQuickRecItemButton* b = rec->GetButtonItem(nColumn))
        if (CZephtRecButtonArray* buttons = b->GetButtons())
          for (INT_PTR i = 0; i < buttons->GetSize(); i++) buttons->GetAt(i)->bEnabled = on;
      break;
    }
    case 1:
    case 5: {
      const BOOL buy = nColumn == 1;
      CQTReportItemText* item = rec->GetTextItem(nColumn);
      const PriceOrderSum* sum = FindSum(x, buy);
      if (!sim && nRow == (buy ? count - 2 : 0)) sum = nullptr;
      item->SetValue(0);
      item->SetCaption(sum ? sumText(sum) : CString(" "));
      colour(item, buy ? 55 : 59);
      break;
    }
    case 2:
    case 4: {
      const int priceField = nColumn == 2 ? 16 : 26, volField = nColumn == 2 ? 21 : 31;
      CQTReportItemText* item = rec->GetTextItem(nColumn);
      CString text = " ";
      // Fields 17 to 21 hold the five prices and 22 to 26 their volumes for column 2; column 4
      // uses 27 to 31 and 32 to 36. A price of 0 is an empty level and must not match a blank row.
      for (int i = 1; i <= 5; i++) {
        const int bp = pKey->GetField(priceField + i);
        if (bp != 0 && bp == p) text.Format("%d", pKey->GetField(volField + i));
      }
      item->SetCaption(text);
      colour(item, nColumn == 2 ? 56 : 58);
      break;
    }
    case 3: {
      CQTReportItemText* item = rec->GetTextItem(3);
      CString text = " ";
      if (p != 0) pKey->GetPriceString(p, text);
      item->SetValue(p);
      if (!sim && p == kMarketRow && (nRow == 0 || nRow == count - 2)) {
        text = QTLoadText(64900);
        item->SetValue(0);
      }
      item->SetCaption(text);
      item->SetFixedFrame(p == last && m_bLocked);
      if (p == last && m_bKeyTrading) {
        // After ResetCursors both cursors are -1; the first fill of the last price's row places
        // them there.
        if (m_nBuyCursor < 0) m_nBuyCursor = nRow;
        if (m_nSellCursor < 0) m_nSellCursor = nRow;
      }
      const int topRow = sim ? 0 : 1, bottomRow = sim ? count - 2 : count - 3;
      COLORREF back, textClr;
      // The price a Left or Right key trades at is stored here, while the cursor's row is being
      // filled. Code that moves a cursor must therefore fill its new row.
      auto cursorPrice = [&]() {
        if (!m_bKeyTrading) return;
        if (m_nBuyCursor == nRow) m_dBuyCursorPrice = x;
        if (m_nSellCursor == nRow) m_dSellCursorPrice = x;
      };
      if (nRow == topRow || nRow == bottomRow) {
        // The limit rows' grounds are fixed; their text colour stays.
        cursorPrice();
        const COLORREF keep = item->GetTextColor();
        CQuickTradeRec3::SetCellColors(item, nRow == topRow ? 255 : 65280, keep);
        break;
      }
      int number = 57;
      BOOL decided = FALSE;
      if (m_bKeyTrading) {
        // With both cursors on one row neither cursor colour is used, and the last-price colours
        // below can still apply.
        if (m_nBuyCursor == nRow && m_nSellCursor == nRow) {
          cursorPrice();
        } else if (m_nBuyCursor == nRow) {
          m_dBuyCursorPrice = x;
          number = 65;
          decided = TRUE;
        } else if (m_nSellCursor == nRow) {
          m_dSellCursorPrice = x;
          number = 66;
          decided = TRUE;
        }
      }
      if (!decided && p == last) {
        const int dir = pKey->GetField(53);
        // 49 and 50 are the character codes of 1 and 2.
        if (dir == 49) number = 63;
        if (dir == 50) number = 64;
      }
      ColourOf(number, back, textClr);
      CQuickTradeRec3::SetCellColors(item, back, textClr);
      break;
    }
    default: break;
  }
}

void CQTLadderWnd4::FillRow(int nRow) {
  CStockKey* key = GetKey();
  if (!key || nRow < 0 || nRow >= GetRowCount()) return;
  for (int c = 0; c < CQTZephtReportCtrl4::kColumns; c++) FillCell(nRow, c, key);
}

void CQTLadderWnd4::FillTotalsRow() {
  CStockKey* key = GetKey();
  if (!key || !m_pGrid->GetSafeHwnd()) return;
  const int records = m_pGrid->GetRecords()->GetCount();
  if (records == 0) return;
  int row = m_pGrid->GetTotalsRow();
  // Falls back to the last record when the grid names no usable totals row.
  if (row < 0 || row >= records) row = records - 1;
  CQuickTradeRec3* rec = RecordAt(row);
  if (!rec) return;
  for (int c : {0, 6})
    if (CQuickRecItemButton* b = rec->GetButtonItem(c))
      if (CZephtRecButtonArray* buttons = b->GetButtons())
        for (INT_PTR i = 0; i < buttons->GetSize(); i++) buttons->GetAt(i)->bEnabled = FALSE;
  auto colour = [&](CQTReportItemText* item, int number) {
    COLORREF back, text;
    ColourOf(number, back, text);
    CQuickTradeRec3::SetCellColors(item, back, text);
  };
  const int lot = LotDivisor();
  auto sideText = [&](const SumMap& sums) {
    int w = 0, f = 0;
    for (const auto& [price, sum] : sums) w += sum->nWorking, f += sum->nFilled;
    CString s = " ";
    // Divided after adding: with a lot of 1000, two prices of 1500 each show 1 in their own rows
    // but 3 here. Blank when nothing is open.
    if (w > 0 && f < w) s.Format("%d(%d)", w / lot, f / lot);
    return s;
  };
  auto volText = [&](int firstField) {
    int total = 0;
    for (int i = 0; i < 5; i++) {
      const int v = key->GetField(firstField + i);
      // The marker for no value would ruin the total, so it is left out.
      if (v != kNoPrice2) total += v;
    }
    CString s = " ";
    if (total > 0) s.Format("%d", total);
    return s;
  };
  rec->GetTextItem(1)->SetCaption(sideText(m_buySums));
  colour(rec->GetTextItem(1), 50);
  rec->GetTextItem(5)->SetCaption(sideText(m_sellSums));
  colour(rec->GetTextItem(5), 54);
  rec->GetTextItem(2)->SetCaption(volText(22));
  colour(rec->GetTextItem(2), 51);
  rec->GetTextItem(4)->SetCaption(volText(32));
  colour(rec->GetTextItem(4), 53);
  CString time;
  key->GetFieldString(47, time);
  CQTReportItemText* price = rec->GetTextItem(3);
  price->SetCaption(time.IsEmpty() ? CString(" ") : time);
  price->SetValue(0);
  price->SetFixedFrame(FALSE);
  colour(price, 41);
}

CString CQTLadderWnd4::GetCellText(int nRow, int nColumn) const {
  CQuickTradeRec3* rec = RecordAt(nRow);
  CQTReportItemText* item = rec ? rec->GetTextItem(nColumn) : nullptr;
  return item ? item->GetCaption(nullptr) : CString();
}

COLORREF CQTLadderWnd4::GetCellBack(int nRow, int nColumn) const {
  CQuickTradeRec3* rec = RecordAt(nRow);
  CQTReportItemText* item = rec ? rec->GetTextItem(nColumn) : nullptr;
  return item ? item->GetBackgroundColor() : 0;
}

BOOL CQTLadderWnd4::IsCancelEnabled(int nRow, int nColumn) const {
  CQuickTradeRec3* rec = RecordAt(nRow);
  CQuickRecItemButton* b = rec ? rec->GetButtonItem(nColumn) : nullptr;
  CZephtRecButtonArray* buttons = b ? b->GetButtons() : nullptr;
  return buttons && buttons->GetSize() > 0 && buttons->GetAt(0)->bEnabled;
}

// ---- the trading half

BOOL CQTLadderWnd4::OnCellAction(int nRow, int nColumn, BOOL bCancel, BOOL bOrder) {
  CStockKey* key = GetKey();
  if (!key || !m_pHost || nRow < 0 || nRow >= GetRowCount() || nColumn < 0 || nColumn > 6 || m_rows[nRow] == 0)
    return FALSE;
  const double x = RowPriceValue(nRow, key);
  auto cancel = [&](int side) {
    // Without a sum at this price there is nothing to cancel, and the host is not asked.
    if (!FindSum(x, side == 'B')) return FALSE;
    return m_pHost->CancelAtPrice(x, side);
  };
  const int side = nColumn <= 2 ? 'B' : 'S';
  switch (nColumn) {
    case 0:
    case 6: return bCancel ? cancel(side) : FALSE;
    case 1:
    case 2:
    case 4:
    case 5:
      if (bCancel) return FALSE;
      if (bOrder) {
        if (x == kMarketPrice) return FALSE;
        if (m_nSpreadOrder) return TradeAtRowPrices(side, nRow);
        return m_pHost->TradeAtPrice(side, 0, x);
      }
      return cancel(side);
    default: return FALSE;
  }
}

// Buys go down the ladder to lower prices, sells up to higher ones. From row 10 with 3 orders 2
// rows apart, buys use rows 10, 12 and 14, sells 10, 8 and 6. A row without a price is left out
// but still uses up one of the orders.
BOOL CQTLadderWnd4::TradeAtRowPrices(int nSide, int nRow) {
  CStockKey* key = GetKey();
  if (!key || !m_pHost) return FALSE;
  const int step = nSide == 'B' ? m_nSpreadPt : -m_nSpreadPt;
  CArray<double, double> prices;
  for (int i = 0, r = nRow; i < m_nSpreadNum && r >= 0 && r < GetRowCount(); i++, r += step) {
    CQuickTradeRec3* rec = RecordAt(r);
    const int value = rec ? rec->GetPriceValue() : 0;
    if (value != 0) prices.Add((double)value / DecimalBase(key));
    // With a distance of 0 the same row would be added again and again.
    if (step == 0) break;
  }
  return m_pHost->TradeAtPrices(nSide, 0, prices);
}

BOOL CQTLadderWnd4::IsValidOrderPrice(double dPrice) {
  CStockKey* key = GetKey();
  if (!key) return FALSE;
  const int up = key->GetField(10), down = key->GetField(11);
  // Without both limits the price cannot be checked and is accepted.
  if (up == 0 || down == 0) return TRUE;
  if (up < down) return FALSE;
  const double c = dPrice * DecimalBase(key);
  if (c > up || c < down) return FALSE;
  // Rounds because the product may fall just short of the whole number: 0.29 * 100 is slightly
  // below 29, and a plain cast would give 28. The price is on a tick when CheckUpperPrice returns
  // it unchanged.
  const int d = (int)std::floor(c + 0.5);
  return key->CheckUpperPrice(d) == d;
}

int CQTLadderWnd4::MarketPriceType(int nSide) const {
  if (!IsSim() || m_nDealKind != 0) return 4;
  return nSide == 'B' ? 1 : 2;
}

void CQTLadderWnd4::OnLadderCommand(UINT nID) {
  CStockKey* key = GetKey();
  switch (nID) {
    case IDC_QT_CANCEL_BUYS:
      if (m_pHost) m_pHost->CancelSide('B');
      break;
    case IDC_QT_CANCEL_SELLS:
      if (m_pHost) m_pHost->CancelSide('S');
      break;
    case IDC_QT_MARKET_BUY:
      if (key && m_pHost) m_pHost->TradeAtPrice('B', MarketPriceType('B'), 0.0);
      break;
    case IDC_QT_MARKET_SELL:
      if (key && m_pHost) m_pHost->TradeAtPrice('S', MarketPriceType('S'), 0.0);
      break;
    case IDC_QT_LOCK: ToggleLock(); break;
    default: break;
  }
  // The focus goes back to the grid so that the trading keys work after a button was pressed.
  FocusGrid();
  m_pGrid->RedrawControl();
}

void CQTLadderWnd4::ToggleLock() {
  CQTModeData* mode = m_pHost ? m_pHost->GetSetting() : nullptr;
  if (!mode) return;
  mode->m_nFiveCenter = mode->m_nFiveCenter ? 0 : 1;
  m_bLocked = mode->m_nFiveCenter;
  m_pGrid->SetLockPins(m_bLocked);
  CenterOnLastPrice();
  RefreshLadder();
  // m_bLocked already equals the setting here, so LoadSetting does not build the rows a second
  // time but still updates the lock button.
  LoadSetting(mode);
}

void CQTLadderWnd4::OnPriceOrder(int nSide, double dPrice) {
  if (!m_pHost) return;
  // A price off the ticks or outside the limits is not refused outright: the user may confirm it,
  // and any answer but Yes drops the order.
  if (!IsValidOrderPrice(dPrice) && ShowMessageId(this, 60519, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) return;
  m_pHost->TradeAtPrice(nSide == 0 ? 'B' : 'S', 0, dPrice);
}

LRESULT CQTLadderWnd4::OnGridCommand(WPARAM wParam, LPARAM) {
  OnLadderCommand((UINT)wParam);
  return 0;
}

LRESULT CQTLadderWnd4::OnGridScrolled(WPARAM, LPARAM) {
  RefreshLadder();
  return 0;
}

LRESULT CQTLadderWnd4::OnGridPriceOrder(WPARAM wParam, LPARAM) {
  // Takes ownership: wParam must be a QTPriceOrder made with new, and the sender must not use it
  // afterwards.
  std::unique_ptr<QTPriceOrder> order(reinterpret_cast<QTPriceOrder*>(wParam));
  if (order) OnPriceOrder(order->nSide, order->dPrice);
  return 0;
}

BOOL CQTLadderWnd4::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam);
  // Only the header may be read before this test, since other controls send smaller structures.
  if (!nm || nm->hdr.idFrom != IDC_QT_LADDER_GRID) return CWnd::OnNotify(wParam, lParam, pResult);
  const UINT code = nm->hdr.code;
  if (code != NM_CLICK && code != NM_DBLCLK && code != NM_RCLICK && code != NM_RDBLCLK && code != ZEPHT_RECITEM_NM_ACTION)
    return CWnd::OnNotify(wParam, lParam, pResult);
  *pResult = 0;
  if (!nm->pRow || !GetKey() || m_pGrid->IsTotalsRow(nm->pRow)) return TRUE;
  const int row = nm->pRow->GetIndex();
  const int column = nm->pColumn ? nm->pColumn->GetItemIndex() : -1;
  if (code == ZEPHT_RECITEM_NM_ACTION) {
    if (column == 0 || column == 6) OnCellAction(row, column, TRUE, FALSE);
  } else if ((code == NM_CLICK && !m_nDblClk) || (code == NM_DBLCLK && m_nDblClk)) {
    OnCellAction(row, column, FALSE, TRUE);
  } else if (m_nRBtnDel && ((code == NM_RCLICK && !m_nDblClk) || (code == NM_RDBLCLK && m_nDblClk))) {
    OnCellAction(row, column, FALSE, FALSE);
  }
  return TRUE;
}

// ---- keys

void CQTLadderWnd4::RebuildKeyMap() {
  m_keyMap.RemoveAll();
  for (INT_PTR i = 0; i < m_keyChecks.GetSize(); i++)
    for (const KeyAction& k : kKeys)
      if ((UINT)k.nIndex == m_keyChecks[i]) {
        m_keyMap[k.nKey1] = k.nIndex;
        if (k.nKey2) m_keyMap[k.nKey2] = k.nIndex;
      }
}

BOOL CQTLadderWnd4::KeyEnabled(UINT nKey) const {
  int index = 0;
  return m_keyMap.Lookup(nKey, index);
}

void CQTLadderWnd4::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
  HandleKey(nChar);
}

void CQTLadderWnd4::HandleKey(UINT nChar) {
  // These three keys reach the host even when key trading is off.
  if ((nChar == VK_ESCAPE || nChar == VK_HOME || nChar == VK_INSERT) && m_pHost) m_pHost->OnHotKey((int)nChar);
  if (!m_bKeyTrading || !m_pHost) return;
  // Keypad digits: 96 is 0 and 105 is 9.
  if (nChar >= 96 && nChar <= 105) {
    m_pHost->OnDigit((int)nChar - 96);
    return;
  }
  // Left and Right skip this test because their switch depends on Shift: Shift+Left needs key 53
  // enabled, plain Left needs 37.
  if (nChar != VK_LEFT && nChar != VK_RIGHT && !KeyEnabled(nChar)) return;
  const BOOL shift = ::GetKeyState(VK_SHIFT) < 0;
  switch (nChar) {
    case VK_LEFT:
    case VK_RIGHT: {
      const BOOL buy = nChar == VK_LEFT;
      const int side = buy ? 'B' : 'S';
      if (shift && KeyEnabled(buy ? 53 : 55)) {
        m_pHost->TradeAtPrice(side, m_nDealKind != 0 ? 4 : (buy ? 1 : 2), 0.0);
      } else if (!shift && KeyEnabled(buy ? 37 : 39)) {
        const double price = buy ? m_dBuyCursorPrice : m_dSellCursorPrice;
        // A cursor on a row without a price (market or blank) trades nothing.
        if (price <= 0 || price == kMarketPrice) {
          Log()(8).Write("CQTLadderWnd4::OnKeyDown()--the %s cursor holds no price", buy ? "buy" : "sell");
          break;
        }
        m_pHost->TradeAtPrice(side, 0, price);
      }
      break;
    }
    case VK_UP:
    case VK_DOWN: {
      const int a = m_nCurRow;
      if (a == 0) break;
      const BOOL upKey = nChar == VK_UP;
      if (upKey) {
        m_nBuyCursor = (m_nBuyCursor < 0 ? a : m_nBuyCursor) - 1;
        m_nSellCursor = (m_nSellCursor < 0 ? a : m_nSellCursor) + 1;
        // Keeps both cursors equally far from the last price. With it on row 10 and both cursors
        // there, Up gives buy 9 and sell 11. If ClampCursor has made the distances uneven, the
        // nearer cursor waits: from buy 12 and sell 9, Up moves the buy to 11 and leaves the sell
        // at 9.
        if (std::abs(m_nBuyCursor - a) > std::abs(m_nSellCursor - a)) m_nSellCursor--;
        else if (std::abs(m_nBuyCursor - a) < std::abs(m_nSellCursor - a)) m_nBuyCursor++;
      } else {
        m_nSellCursor = (m_nSellCursor < 0 ? a : m_nSellCursor) - 1;
        m_nBuyCursor = (m_nBuyCursor < 0 ? a : m_nBuyCursor) + 1;
        if (std::abs(m_nBuyCursor - a) > std::abs(m_nSellCursor - a)) m_nSellCursor++;
        else if (std::abs(m_nBuyCursor - a) < std::abs(m_nSellCursor - a)) m_nBuyCursor--;
      }
      ClampCursor(m_nBuyCursor);
      ClampCursor(m_nSellCursor);
      const int d = upKey ? 1 : -1;
      // Fills the row each cursor has left, to remove its colour, and the one it is on now, which
      // also stores the new cursor price. FillRow ignores an index outside the ladder.
      for (int r : {m_nBuyCursor + d, m_nBuyCursor, m_nSellCursor - d, m_nSellCursor}) FillRow(r);
      FillTotalsRow();
      m_pGrid->RedrawControl();
      break;
    }
    case VK_SPACE: m_pHost->CancelSide('N'); break;
    case 56:
    case 106: m_pHost->CancelSide('S'); break;
    case 191:
    case 111: m_pHost->CancelSide('B'); break;
    case VK_HOME:
      // A locked ladder is already centred by RefreshLadder whenever the last price changes its
      // row.
      if (!m_bLocked) {
        CenterOnLastPrice();
        RefreshLadder();
      }
      break;
    default: break;
  }
}

// Sends the grid's key presses to this window, where OnKeyDown passes them to HandleKey. Returning
// TRUE keeps the grid from using the arrows for its own movement.
BOOL CQTLadderWnd4::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && (pMsg->hwnd == m_hWnd || pMsg->hwnd == m_pGrid->GetSafeHwnd())) {
    SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
    return TRUE;
  }
  return CWnd::PreTranslateMessage(pMsg);
}

// ---- settings

BOOL CQTLadderWnd4::LoadSetting(CQTModeData* pMode) {
  if (!pMode) return FALSE;
  m_nDblClk = pMode->GetDblClk();
  m_nRBtnDel = pMode->GetRBtnDel();
  m_nSpreadNum = pMode->GetSpreadNum();
  m_nSpreadPt = pMode->GetSpreadPt();
  m_nSpreadOrder = pMode->GetSpreadOrder();
  CUIntArray2 colours;
  // The colour text holds three numbers per entry, of which the first two are used. With 14
  // entries any count but 42 to 44 is ignored and the present colours stay.
  if (colours.FromString(pMode->GetColorText()) && colours.GetSize() / 3 == kColourEntries)
    for (int i = 0; i < kColourEntries; i++) {
      m_colours[i].clrBack = colours[3 * i];
      m_colours[i].clrText = colours[3 * i + 1];
    }
  if (pMode->GetKeyEnable() != m_bKeyTrading) ResetCursors();
  m_bKeyTrading = pMode->GetKeyEnable();
  CUIntArray2 checks;
  pMode->GetKeyChecks(checks);
  m_keyChecks.Copy(checks);
  RebuildKeyMap();
  // Key trading switches spread orders off. This must come before the values are copied to the
  // grid, so that both agree.
  if (m_bKeyTrading) m_nSpreadOrder = 0;
  m_pGrid->m_nDblClk = m_nDblClk;
  m_pGrid->m_nRBtnDel = m_nRBtnDel;
  m_pGrid->m_nSpreadOrder = m_nSpreadOrder;
  m_pGrid->m_nSpreadNum = m_nSpreadNum;
  m_pGrid->m_nSpreadPt = m_nSpreadPt;
  m_pGrid->SetKeyTrading(m_bKeyTrading);
  m_pGrid->SetLockPressed(pMode->m_nFiveCenter != 0);
  if ((pMode->m_nFiveCenter != 0) != (m_bLocked != 0)) {
    m_bLocked = pMode->m_nFiveCenter != 0;
    m_pGrid->SetLockPins(m_bLocked);
    // Emptied because BuildAround leaves an unlocked ladder that has prices alone; this way the
    // rows are built anew after either change of the lock.
    m_rows.clear();
    RefreshLadder();
    CenterOnLastPrice();
  }
  return TRUE;
}
