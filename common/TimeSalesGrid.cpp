/*
 * Feeds a scrolling marquee with trade ticks. OnTick looks a tick's symbol up in the pane, formats
 * it and puts it into a bounded buffer; NextItem later takes the oldest tick out into a new item,
 * or a placeholder when nothing waits. The two sides share only that buffer, under m_lock. An item
 * must be measured after its tick is set, before its rectangles can serve drawing and hit tests.
 * CreateGrid registers for ticks, and DestroyGrid or the destructor ends that.
 */
#include "TimeSalesGrid.h"

#include <algorithm>
#include <new>

#include "ColorScheme.h"
#include "DrawHelpers.h"
#include "KorrProxy.h"
#include "ZEVModeData.h"

namespace {

COLORREF Color(CColorScheme* pScheme, int n) { return MarqueeColor(pScheme, n); }

CString LoadText(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

// The price is an integer scaled by its decimals: 12345 with 2 decimals gives "123.45". The sign
// is written separately, since -5 with 2 decimals has the whole part 0 and would otherwise lose it
// in "-0.05".
CString PriceText(int nPrice, int nDecimals) {
  CString s;
  if (nDecimals <= 0) {
    s.Format("%d", nPrice);
    return s;
  }
  int scale = 1;
  for (int i = 0; i < nDecimals; i++) scale *= 10;
  s.Format("%s%d.%0*d", nPrice < 0 ? "-" : "", std::abs(nPrice) / scale, nDecimals, std::abs(nPrice) % scale);
  return s;
}

}  // namespace

// ---------------------------------------------------------------- the item

CTimeSalesMarqueeItem::CTimeSalesMarqueeItem() : m_parts(kParts) {
  m_strText.Empty();
  m_parts[kName].nFont = 0;
}

void CTimeSalesMarqueeItem::SetTick(const TimeSalesTick& tick) {
  m_tick = tick;
  m_strText = tick.strName;
  m_parts[kName].strText = tick.strName;
  m_parts[kTime].strText = tick.strTime;
  m_parts[kPrice].strText = tick.strPrice;
  m_parts[kVolume].strText = tick.strVolume;
  // New texts make the old layout stale; GetWidth returns an estimate until Measure runs again.
  m_bMeasured = FALSE;
}

void CTimeSalesMarqueeItem::SetTradeRecord(const CTradeRecord& record) {
  TimeSalesTick t;
  t.nPosition = record.nSymbolIndex;
  t.strSymbol = record.strSymbolId;
  t.strName = record.strName;
  t.strTime = record.strTime;
  t.strPrice = record.strPrice;
  t.nPrice = record.nPrice;
  // The state colours need a change; a record without one shows flat.
  const bool hasChange = record.nChange != kQuoteNoValue;
  // Limits are zeroed along with the change, so GetState cannot take the price for a limit price
  // and answers 0.
  t.nChange = hasChange ? record.nChange : 0;
  t.nUpLimit = hasChange ? record.nUpper : 0;
  t.nDownLimit = hasChange ? record.nLower : 0;
  SetTick(t);
}

// Answers 3 at the upper limit, 4 at the lower, 2 for a fall, 1 for a rise and 0 otherwise. The
// limits are tested first: price 110 with change 10 and upper limit 110 is 3, not 1. A limit of 0
// never matches, because the price must be at least 1.
int CTimeSalesMarqueeItem::GetState() const {
  const int p = m_tick.nPrice, c = m_tick.nChange;
  if (p >= 1 && p == m_tick.nUpLimit) return 3;
  if (c < 1 && p >= 1 && p == m_tick.nDownLimit) return 4;
  if (c < 0 && p >= 1) return 2;
  if (c >= 1 && p >= 1) return 1;
  return 0;
}

void CTimeSalesMarqueeItem::Measure(CDC* pDC, HFONT hMain, HFONT hSecond) {
  // The volume follows a direction mark: one square of its height and 2 pixels.
  m_parts[kVolume].nLead = MarqueeMarkSide(pDC, hSecond) + 2;
  m_nHeight = LayoutMarqueeParts(pDC, m_parts, 20, 5, hMain, hSecond);
  m_rect.SetRect(m_parts[kName].rect.left, 0, m_parts[kVolume].rect.right, m_nHeight);
  m_bMeasured = TRUE;
}

int CTimeSalesMarqueeItem::GetWidth() {
  // Before measuring, the estimate is 20 heights and at least 20 pixels, so the width is never
  // zero. Once measured, five heights of space follow the volume: a right edge of 300 and height
  // 16 give 380.
  if (!m_bMeasured) return std::max(20 * m_nHeight, 20);
  return m_parts[kVolume].rect.right + 5 * m_nHeight;
}

// Answers 1 for a name with a position, 2 for the rest of the texts and for a name without one,
// and 0 for a miss. ClickSymbol depends on the 1.
int CTimeSalesMarqueeItem::HitTest(int x, int y) {
  CPoint pt(x, y);
  if (m_parts[kName].rect.PtInRect(pt)) return m_tick.nPosition != -1 ? 1 : 2;
  for (int i = kTime; i < kParts; i++)
    if (m_parts[i].rect.PtInRect(pt)) return 2;
  return 0;
}

CRect CTimeSalesMarqueeItem::GetPartRect(int nKind) {
  return nKind == 1 ? m_parts[kName].rect : CRect(0, 0, 0, 0);
}

void CTimeSalesMarqueeItem::Draw(CDC* pDC, CColorScheme* pScheme, const CRect& rcClip, int x, int y, int nHover,
                                 CFont* pMain, CFont* pSecond) {
  // Only the two limit states put a background behind the price; the name and time keep the plain
  // text colour in every state.
  COLORREF text = Color(pScheme, 21);
  COLORREF price = text, back = CLR_INVALID, volume = text;
  int mark = -1;  // 1 up, 0 down
  switch (GetState()) {
    case 3: price = Color(pScheme, 347), back = Color(pScheme, 31), volume = Color(pScheme, 28), mark = 1; break;
    case 4: price = Color(pScheme, 348), back = Color(pScheme, 33), volume = Color(pScheme, 29), mark = 0; break;
    case 2: price = volume = Color(pScheme, 29), mark = 0; break;
    case 1: price = volume = Color(pScheme, 28), mark = 1; break;
    default: break;
  }
  const MarqueePart& name = m_parts[kName];
  if (MarqueePartMeets(name, x, y, rcClip)) {
    DrawMarqueePart(pDC, name, x, y, pMain, text);
    // The hovered name is underlined by a one pixel line just below its rectangle.
    if (nHover == 1) pDC->FillSolidRect(name.rect.left + x, name.rect.bottom + y, name.rect.Width(), 1, text);
  }
  if (MarqueePartMeets(m_parts[kTime], x, y, rcClip)) DrawMarqueePart(pDC, m_parts[kTime], x, y, pSecond, text);
  if (MarqueePartMeets(m_parts[kPrice], x, y, rcClip))
    DrawMarqueePart(pDC, m_parts[kPrice], x, y, pSecond, price, back);
  const MarqueePart& vol = m_parts[kVolume];
  if (MarqueePartMeets(vol, x, y, rcClip)) {
    if (mark >= 0) {
      // The mark stays one pixel inside the row at top and bottom: height 18 gives a square of 16
      // starting at y + 1.
      int side = std::max(m_nHeight - 2, 1);
      CRect square(vol.rect.left + x, y + 1, vol.rect.left + x + side, y + 1 + side);
      DrawTriangleMark(pDC, square, volume, mark == 1);
    }
    DrawMarqueePart(pDC, vol, x, y, pSecond, volume);
  }
}

int CTimeSalesMarqueeItem::GetTooltipText(NMHDR* pNMHDR, LRESULT* pResult) {
  SetTooltip(pNMHDR, pResult, m_tick.strName + " " + m_tick.strPrice);
  return 1;
}

void CTimeSalesMarqueeItem::Assign(const CMarqueeItem& other) {
  CMarqueeItem::Assign(other);
  if (auto* p = dynamic_cast<const CTimeSalesMarqueeItem*>(&other)) {
    m_tick = p->m_tick;
    // The parts are copied together with the height and the measured flag, so a measured source
    // yields a copy that needs no new Measure.
    m_parts = p->m_parts;
    m_nHeight = p->m_nHeight;
    m_bMeasured = p->m_bMeasured;
  }
}

void CTimeSalesMarqueeItem::OnContextMenu(CWnd* pWnd, int x, int y) {
  IMarqueePane* pPane = MarqueePaneOf(pWnd);
  if (!pPane) return;
  if (m_tick.nPosition >= 0)
    pPane->OnMarqueeSymbolMenu(m_tick.strSymbol, m_tick.nPosition, x, y);
  else
    pPane->OnMarqueeContextMenu(x, y);
}

// ---------------------------------------------------------------- the buffer

void CTimeSalesTickBuffer::SetCapacity(int nCapacity) {
  // The minimum of 1 matters to AddTick: with capacity 0 it would pop from an empty buffer.
  m_nCapacity = size_t(std::max(nCapacity, 1));
  while (m_ticks.size() > m_nCapacity) m_ticks.pop_front();
}

// A full buffer drops its oldest tick: with capacity 3, adding D to A, B, C leaves B, C, D. The
// nPosition argument replaces the one in the tick, which OnTick leaves unset.
void CTimeSalesTickBuffer::AddTick(int nPosition, const TimeSalesTick& tick, int) {
  if (m_ticks.size() >= m_nCapacity) m_ticks.pop_front();
  m_ticks.push_back(tick);
  m_ticks.back().nPosition = nPosition;
}

void CTimeSalesTickBuffer::RemovePosition(int nPosition) {
  m_ticks.erase(std::remove_if(m_ticks.begin(), m_ticks.end(),
                               [nPosition](const TimeSalesTick& t) { return t.nPosition == nPosition; }),
                m_ticks.end());
}

// Takes ticks in arrival order; on 0 the item is untouched, which lets NextItem fill in a
// placeholder.
int CTimeSalesTickBuffer::TakeInto(CTimeSalesMarqueeItem& item) {
  if (m_ticks.empty()) return 0;
  item.SetTick(m_ticks.front());
  m_ticks.pop_front();
  return 1;
}

void CTimeSalesTickBuffer::FillPlaceholder(CTimeSalesMarqueeItem& item) {
  TimeSalesTick t;
  if (KorrIsLogin()) {
    t.strTime = MarqueeNowText();
    t.strName = LoadText(IDS_MARQUEE_NO_TICK);
  } else {
    t.strName = LoadText(IDS_MARQUEE_NOT_LOGGED_IN);
  }
  item.SetTick(t);
}

// ---------------------------------------------------------------- the marquee

IMPLEMENT_DYNAMIC(CTimeSalesGrid, CListWndBase)

BEGIN_MESSAGE_MAP(CTimeSalesGrid, CListWndBase)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_SIZE()
END_MESSAGE_MAP()

CTimeSalesGrid::~CTimeSalesGrid() {
  // Covers a grid destroyed without DestroyGrid, so that the hub does not keep a pointer to a dead
  // object.
  if (m_bRegistered) GetTSEventHub().UnregisterTickSink(this);
}

BOOL CTimeSalesGrid::PreCreateWindow(CREATESTRUCT& cs) {
  // Windows sends double-click messages only to classes with CS_DBLCLKS; OnLButtonDblClk would not
  // run without it.
  cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW));
  return CListWndBase::PreCreateWindow(cs);
}

BOOL CTimeSalesGrid::CreateGrid(CWnd* pParent, ZEVModeData* pSettings) {
  m_pSettings = pSettings;
  // Kept for the quote service's thread, where the window map of this one is not seen.
  m_pPane = dynamic_cast<IMarqueePane*>(pParent);
  // Set before Create, as LoadItems refuses to work while this is off; a failed creation clears it
  // again.
  m_bEnabled = TRUE;
  if (!Create(pParent, IDC_TIMESALES_MARQUEE)) {
    m_bEnabled = FALSE;
    return FALSE;
  }
  // Registration comes last, when the window exists and m_pPane is set. A parent that is no
  // IMarqueePane leaves m_pPane null, and OnTick then drops every tick.
  m_bRegistered = GetTSEventHub().RegisterTickSink(this);
  return TRUE;
}

void CTimeSalesGrid::DestroyGrid() {
  if (m_bRegistered) GetTSEventHub().UnregisterTickSink(this);
  // Cleared so that the destructor does not unregister a second time.
  m_bRegistered = FALSE;
  if (GetSafeHwnd()) DestroyWindow();
}

void CTimeSalesGrid::ApplySettings() {
  {
    // Waiting ticks are discarded; the lock covers just the buffer and is released before Reset.
    CSingleLock lock(&m_lock, TRUE);
    m_buffer.Clear();
    m_buffer.SetCapacity(MARQUEE_TICK_CAPACITY);
  }
  Reset();
  // CreateGrid is the only setter, so the settings are the pane's.
  if (auto* pSettings = static_cast<ZEVModeData*>(m_pSettings)) {
    pSettings->CopyMarqueeData(m_data);
    // The speed is set after the copy, which could otherwise overwrite it.
    m_data.SetSpeed(pSettings->GetMarqueeData().GetSpeed());
  }
}

void CTimeSalesGrid::Remeasure() {
  for (int i = 0; i < m_nListCount; i++) MeasureList(i);
  if (GetSafeHwnd()) Invalidate();
}

void CTimeSalesGrid::Repaint() {
  if (GetSafeHwnd()) Invalidate();
}

void CTimeSalesGrid::Print(CDC* pDC, CPoint ptOffset) {
  CPoint old = pDC->SetViewportOrg(ptOffset);
  RenderTo(pDC);
  pDC->SetViewportOrg(old);
}

void CTimeSalesGrid::MoveGrid(const CRect& rect) {
  if (!m_nActive) SetActive(1);
  MoveWindow(rect);
}

CString CTimeSalesGrid::GetBufferedText() {
  CSingleLock lock(&m_lock, TRUE);
  CString text;
  // Reading consumes ticks, so it works on a copy and the marquee still gets its own. The lock is
  // held throughout, which keeps OnTick waiting meanwhile.
  CTimeSalesTickBuffer copy = m_buffer;
  CTimeSalesMarqueeItem item;
  while (copy.TakeInto(item)) {
    const TimeSalesTick& t = item.GetTick();
    text += t.strName + " " + t.strTime + " " + t.strPrice + " " + t.strVolume + "\r\n";
  }
  return text;
}

int CTimeSalesGrid::GetBufferedCount() {
  CSingleLock lock(&m_lock, TRUE);
  return m_buffer.GetCount();
}

int CTimeSalesGrid::QuerySymbol(const CString& strSymbol) {
  IMarqueePane* pPane = MarqueePaneOf(this);
  return pPane ? pPane->FindSymbol(strSymbol, nullptr) : -1;
}

void CTimeSalesGrid::OnTick(const TSTickRecord& tick) {
  TimeSalesTick t;
  t.strSymbol = CTSEventHub::SymbolOf(tick);
  IMarqueePane* pPane = m_pPane;
  if (!pPane) return;
  IMarqueePane::SymbolQuote quote;
  int position = pPane->FindSymbol(t.strSymbol, &quote);
  if (position < 0) return;  // not one of the pane's symbols
  t.strName = quote.strName.IsEmpty() ? tick.strCode : quote.strName;
  // The time is packed as HHMMSS digits: 93015 becomes "09:30:15".
  t.strTime.Format("%02d:%02d:%02d", tick.nTime / 10000, tick.nTime / 100 % 100, tick.nTime % 100);
  t.nPrice = tick.nPrice;
  t.strPrice = PriceText(tick.nPrice, quote.nDecimals);
  t.strVolume.Format("%d", tick.nVolume);
  // Price, reference and limits share one integer scale, so they are subtracted and compared
  // directly: 10150 against a reference of 10000 is a change of 150. Without a reference the
  // change is 0.
  t.nChange = quote.nReference > 0 ? tick.nPrice - quote.nReference : 0;
  t.nUpLimit = quote.nUpLimit;
  t.nDownLimit = quote.nDownLimit;
  // Taken only now, so the pane lookup and the formatting run without holding up the marquee.
  CSingleLock lock(&m_lock, TRUE);
  m_buffer.AddTick(position, t, 0);
}

CMarqueeItem* CTimeSalesGrid::NextItem() {
  // Allocated before a tick is taken, so a failed allocation loses no tick.
  auto* p = new (std::nothrow) CTimeSalesMarqueeItem;
  if (!p) return nullptr;
  CSingleLock lock(&m_lock, TRUE);
  if (!m_buffer.TakeInto(*p)) CTimeSalesTickBuffer::FillPlaceholder(*p);
  return p;
}

std::vector<ITradeRow*> CTimeSalesGrid::RowsOf(CMarqueeItemArray& list) {
  std::vector<ITradeRow*> rows;
  // An item of another type becomes a null entry, which keeps row indexes equal to list indexes.
  for (int i = 0; i < list.GetSize(); i++) rows.push_back(dynamic_cast<CTimeSalesMarqueeItem*>(list[i]));
  return rows;
}

BOOL CTimeSalesGrid::CreateItems(CMarqueeItemArray& list, int nCount) {
  DeleteItems(list);
  return CreateMarqueeItemsOf<CTimeSalesMarqueeItem>(list, nCount);
}

BOOL CTimeSalesGrid::LoadItems(CMarqueeItemArray& list) {
  if (!m_bEnabled) return FALSE;
  return CPaneMarqueeWnd::LoadItems(list);
}

BOOL CTimeSalesGrid::ClickSymbol(CPoint point, int nClick) {
  int code = HitTest(point.x, point.y);
  // Only codes ending in 1 count as a symbol, such as 31 but not 32; the whole code then finds the
  // item. FALSE lets the mouse handlers pass the click to the base class.
  if (code % 10 != 1) return FALSE;
  auto* p = dynamic_cast<CTimeSalesMarqueeItem*>(ItemOfCode(code));
  IMarqueePane* pPane = MarqueePaneOf(this);
  if (!p || !pPane) return FALSE;
  pPane->SendSymbolLink(p->GetTick().strSymbol, nClick, 1, "");
  return TRUE;
}

void CTimeSalesGrid::OnLButtonDown(UINT nFlags, CPoint point) {
  if (!ClickSymbol(point, 0)) CListWndBase::OnLButtonDown(nFlags, point);
}

void CTimeSalesGrid::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // Windows sends a button-down before the double-click, so a double click on a symbol sends its
  // link with 0 first and then with 1.
  if (!ClickSymbol(point, 1)) CListWndBase::OnLButtonDblClk(nFlags, point);
}

void CTimeSalesGrid::OnSize(UINT nType, int cx, int cy) {
  CListWndBase::OnSize(nType, cx, cy);
  Remeasure();
}
