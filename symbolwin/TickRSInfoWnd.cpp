/*
 * Lists a symbol's price levels beside its current price, highest first, in a price column and a
 * name column, with a scroll bar and a centring button. Rows come from the key's table 2 plus one
 * entry for the last or reference price, all held in one fixed array whose last used index is
 * m_nLast. A symbol change or reload asks for the table and loads what is already there; a kind 8
 * notice rebuilds the rows, while kinds 3 to 5 move just the current price. After the rows change,
 * the scroll position and column widths are worked out again, and painting reads both. While
 * m_bCentre is set, scrolling keeps the current price near the middle.
 */
#include "TickRSInfoWnd.h"
#include "TickScrollStep.h"

#include <zephStock.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "ModeData.h"
#include "NotifySymbol.h"
#include "ZephLog.h"

IMPLEMENT_DYNCREATE(CTickRSInfoWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickRSInfoWnd, CTickChildWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_KEYDOWN()
  ON_WM_VSCROLL()
  ON_BN_CLICKED(CTickRSInfoWnd::kCentreButton, OnCentre)
END_MESSAGE_MAP()

namespace {
// Marks a field without a value, so it has to be tested before a price is scaled, compared or
// printed.
constexpr int kNone = static_cast<int>(0x80000000u);

// A function-local static, built at the first call and shared by the windows of this class.
CZephLog& Log() {
  static CZephLog log;
  return log;
}
}  // namespace

// The button and bar are created with empty rectangles and get their real place from PlaceControls
// once a size arrives. A failure returns -1, which makes the window's own creation fail.
int CTickRSInfoWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const CRect none(0, 0, 0, 0);
  m_tip.Create(this);
  if (!m_btnCentre.Create("", WS_CHILD | WS_VISIBLE | BS_CENTER, none, this, kCentreButton)) return -1;
  m_btnCentre.SetStyle(2);
  m_btnCentre.SetBitmap(57, 16, 16, 8, RGB(192, 192, 192));
  m_tip.AddWindowTool(&m_btnCentre, LoadTickText(43670));
  const int style = m_pColorScheme ? std::max(0, m_pColorScheme->GetStyle()) : 0;
  if (!m_wndScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, none, this, kScrollBarID, style)) return -1;
  return 0;
}

// ---- entries

void CTickRSInfoWnd::ClearEntries() {
  // -1 means no rows; the count is m_nLast + 1 throughout.
  m_nLast = -1;
  for (auto& e : m_entries) e = CTickRSEntry();
}

// Higher prices come first; at equal prices the label that compares greater does. Equal entries
// return false both ways, as the sort requires of a strict ordering.
bool CTickRSInfoWnd::CompareRSEntries(const CTickRSEntry& a, const CTickRSEntry& b) {
  if (a.m_nPrice != b.m_nPrice) return a.m_nPrice > b.m_nPrice;
  return std::strcmp(a.m_strLabel, b.m_strLabel) > 0;
}

void CTickRSInfoWnd::SortEntries() {
  // Fewer than two rows need no sorting. The end pointer is one past the last used row, so unused
  // slots stay out of the order.
  if (m_nLast >= 1) std::stable_sort(m_entries, m_entries + m_nLast + 1, CompareRSEntries);
}

// Takes field 48 when it holds a positive price, else field 6, and sets the label that tells which
// was used. With neither it returns kNone and an empty label. UpdateCurrentEntry and UpdateScroll
// find the row again by this label.
int CTickRSInfoWnd::GetCurrentPrice(CStockKey* pKey, CString& strLabel) {
  strLabel.Empty();
  if (!pKey) return kNone;
  const int last = pKey->GetField(48), ref = pKey->GetField(6);
  if (last != kNone && last > 0) {
    strLabel = LoadTickText(39290);
    return last;
  }
  if (ref != kNone && ref > 0) {
    strLabel = LoadTickText(40008);
    return ref;
  }
  return kNone;
}

// Rebuilds the rows from the start of the array and returns the last index, or -1 without a key,
// pane or rows. Slots past m_nLast may keep old values, so readers must stop at m_nLast.
int CTickRSInfoWnd::LoadEntries() {
  m_nLast = -1;
  CStockKey* pKey = GetStockKey();
  if (!pKey || !GetTickPane(nullptr)) return m_nLast;
  // Table prices are decimal text while entries hold scaled integers: with two decimals the scale
  // is 100, and "12.34" becomes 1234.
  double scale = 1;
  for (int i = 0; i < pKey->GetDecimalPt(); i++) scale *= 10;
  for (int i = 0; i < pKey->GetDBItemCount(2) && m_nLast + 1 < kCapacity; i++) {
    CStringArray* a = pKey->GetDBItemStringArrayAt(2, i);
    if (!a || a->GetSize() < 2) continue;
    // The 0.5 rounds to the nearest unit, since a product such as 12.34 * 100 may fall just under
    // 1234 and the cast cuts off the fraction.
    const int price = static_cast<int>(std::atof(a->GetAt(1)) * scale + 0.5);
    if (price <= 0) continue;
    m_entries[++m_nLast].m_nPrice = price;
    m_entries[m_nLast].m_strLabel = a->GetAt(0);
  }
  CString label;
  const int current = GetCurrentPrice(pKey, label);
  // The current price goes in after the levels and only if a slot is left, so a table that fills
  // the array leaves it out.
  if (current != kNone && current > 0 && m_nLast + 1 < kCapacity) {
    m_entries[++m_nLast].m_nPrice = current;
    m_entries[m_nLast].m_strLabel = label;
  }
  SortEntries();
  return m_nLast;
}

// Returns the first row with the label, or -1. Indexes change with each sort, so a result must not
// be kept across SortEntries.
int CTickRSInfoWnd::FindEntry(const CString& strLabel) const {
  for (int i = 0; i <= m_nLast; i++)
    if (m_entries[i].m_strLabel == strLabel) return i;
  return -1;
}

// Moves the current price's row, or adds it when its label is not listed yet, without reading
// table 2 again. FALSE means nothing changed: there is no price or no free slot.
BOOL CTickRSInfoWnd::UpdateCurrentEntry() {
  CString label;
  const int price = GetCurrentPrice(GetStockKey(), label);
  if (price == 0 || price == kNone) return FALSE;
  const int i = FindEntry(label);
  if (i < 0) {
    if (m_nLast + 1 >= kCapacity) return FALSE;
    m_entries[++m_nLast].m_nPrice = price;
    m_entries[m_nLast].m_strLabel = label;
  } else {
    m_entries[i].m_nPrice = price;
  }
  // The new price may belong in another row, and the text may be wider than before.
  SortEntries();
  CalcColumnWidths();
  return TRUE;
}

// Type 2 prices are divided by 100 and shown without decimals, so 1234500 reads "12345"; the other
// types use the key's own format. The key must not be null.
CString CTickRSInfoWnd::PriceText(CStockKey* pKey, int nPrice) {
  CString text;
  if (pKey->GetSymbolType() == 2)
    text.Format("%.f", nPrice * 0.01);
  else
    pKey->GetPriceString(nPrice, text);
  return text;
}

CString CTickRSInfoWnd::GetRowName(const CTickRSEntry& e) {
  if (e.m_strLabel == LoadTickText(39290) || e.m_strLabel == LoadTickText(40008)) return e.m_strLabel;
  // A label table 2 does not name shows no name (never the row drawn before it).
  CStringArray names;
  if (!CStockKey::GetInfoStringArray(2, e.m_strLabel, &names, nullptr, 0) || names.GetSize() < 2) return CString();
  return names[1];
}

// ---- layout

int CTickRSInfoWnd::GetRowHeight(CDC* pDC) {
  // The prices use font role 1 and the names role 0, so a row fits the taller of the two plus one
  // pixel.
  return std::max(GetCharHeight(pDC, 0, FALSE, FALSE), GetCharHeight(pDC, 1, FALSE, FALSE)) + 1;
}

// The area inside a one-pixel border, with the header row if bHeader is set, else just the rows.
// Outside display mode 2 the right 20 pixels are left to the button and scroll bar.
CRect CTickRSInfoWnd::GetListRect(CDC* pDC, BOOL bHeader) {
  CRect rc;
  GetClientRect(&rc);
  rc.DeflateRect(1, 1);
  if (GetModeData() && !IsMainFrameDisplayMode2(this)) rc.right -= 20;
  if (!bHeader) rc.top += GetHeaderHeight(pDC);
  return rc;
}

CRect CTickRSInfoWnd::GetButtonRect() {
  CRect rc;
  GetClientRect(&rc);
  rc.DeflateRect(1, 1);
  CRect col(rc.right - 18, rc.top, rc.right - 2, rc.bottom);
  // In display mode 2 the list takes the full width, and the shift puts this column beyond the
  // client's right edge. In a client 200 wide it moves from 181..197 to 201..217.
  if (GetModeData() && IsMainFrameDisplayMode2(this)) col.OffsetRect(20, 0);
  return col;
}

// The button takes the bottom 16 pixels and the bar what is above it, if at least 20 remain. A
// column 36 high shows both, one 35 high just the button, one under 16 neither. DrawTo repeats
// these limits and must change with them.
void CTickRSInfoWnd::PlaceControls() {
  const CRect r = GetButtonRect();
  CRect button, bar;
  if (r.Height() > 15) {
    button.SetRect(r.left, r.bottom - 16, r.right, r.bottom);
    if (r.Height() - 16 > 19) bar.SetRect(r.left, r.top, r.right, r.bottom - 16);
  }
  for (auto [w, rc] : {std::pair<CWnd*, CRect>{&m_btnCentre, button}, {&m_wndScrollBar, bar}}) {
    if (!w->GetSafeHwnd()) continue;
    if (rc.IsRectEmpty()) {
      w->ShowWindow(SW_HIDE);
    } else {
      w->MoveWindow(rc);
      w->ShowWindow(SW_SHOWNA);
    }
  }
}

void CTickRSInfoWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  PlaceControls();
  UpdateScroll(5);
}

// Measures from the first row in view down to the last entry, so the result depends on the scroll
// position. The price column is at least as wide as its heading, and names start 14 pixels after
// it: prices 60 wide under a heading of 40 give 60 and 74.
void CTickRSInfoWnd::CalcColumnWidths() {
  m_nPriceW = m_nLabelX = 0;
  CStockKey* pKey = GetStockKey();
  if (!pKey || !GetTickPane(nullptr) || !m_hWnd) return;
  CClientDC dc(this);
  const int pos = m_wndScrollBar.GetSafeHwnd() ? std::max(0, m_wndScrollBar.GetScrollPos()) : 0;
  for (int i = pos; i <= m_nLast; i++)
    if (m_entries[i].m_nPrice > 0)
      m_nPriceW = std::max(m_nPriceW, GetTextWidth(&dc, 1, PriceText(pKey, m_entries[i].m_nPrice) + ".", FALSE));
  const int w = GetTextWidth(&dc, 0, LoadTickText(39002), FALSE);
  if (w < m_nPriceW) {
    m_nLabelX = m_nPriceW + 14;
  } else {
    m_nPriceW = w;
    m_nLabelX = w + 14;
  }
}

// Fits the bar to the rows and returns whether the position was moved, which OnCentreCommand uses
// to decide on a repaint. nReason matters only when no centring is done: 2 to 5 pull back a
// position that leaves empty rows at the end, other values keep it.
BOOL CTickRSInfoWnd::UpdateScroll(int nReason) {
  if (!m_wndScrollBar.GetSafeHwnd()) return FALSE;
  CClientDC dc(this);
  const CRect area = GetListRect(&dc, FALSE);
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  m_wndScrollBar.GetScrollInfo(&si, SIF_ALL);
  if (area.Height() <= 0) {
    SCROLLINFO z{};
    z.cbSize = sizeof z;
    z.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    m_wndScrollBar.SetScrollInfo(&z, TRUE);
    m_wndScrollBar.EnableScrollBar(ESB_DISABLE_BOTH);
    return FALSE;
  }
  const int v = std::max(1, area.Height() / std::max(1, GetRowHeight(&dc)));
  const BOOL needed = m_nLast >= 0 && v < m_nLast + 1;
  // The row to centre on is the last price's, or the reference price's when there is none.
  int f = FindEntry(LoadTickText(39290));
  if (f < 0) f = FindEntry(LoadTickText(40008));
  int pos = si.nPos;
  BOOL moved = FALSE;
  if (m_bCentre && f >= 0) {
    // Half a page above the current row: row 12 with 10 rows in view gives position 7. Near the
    // end it is held to the last full page, so with 30 entries row 28 gives 20, not 23.
    const int c = std::max(f - v / 2, 0);
    if (c != pos) {
      pos = std::max(0, std::min(c, m_nLast - v + 1));
      moved = TRUE;
    }
  } else if (nReason >= 2 && nReason <= 5) {
    if (m_nLast == 0) {
      pos = 0;
    } else if (m_nLast < pos + v - 1) {
      // With 15 entries, 10 in view and position 8, the last page starts at 5.
      pos = std::max(0, m_nLast - v + 1);
      moved = TRUE;
    }
  }
  SCROLLINFO ni{};
  ni.cbSize = sizeof ni;
  ni.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  if (needed) {
    // The range is in row indexes and the page in whole rows, so the thumb's size shows the share
    // of the list in view.
    ni.nMax = m_nLast;
    ni.nPage = static_cast<UINT>(v);
    ni.nPos = std::clamp(pos, 0, m_nLast);
    m_wndScrollBar.SetScrollInfo(&ni, TRUE);
    m_wndScrollBar.EnableScrollBar(ESB_ENABLE_BOTH);
  } else {
    ni.nPos = std::max(0, pos);
    ni.nMax = std::max(0, m_nLast);
    ni.nPage = static_cast<UINT>(v);
    m_wndScrollBar.SetScrollInfo(&ni, TRUE);
    m_wndScrollBar.EnableScrollBar(ESB_DISABLE_BOTH);
  }
  return moved;
}

// ---- events

void CTickRSInfoWnd::OnCentreCommand() {
  // Set before UpdateScroll, which centres only while this flag is on.
  m_bCentre = TRUE;
  if (UpdateScroll(1)) RepaintRows();
  m_btnCentre.SendMessage(BM_SETSTATE, m_bCentre);
  if (CWnd* pOwner = GetOwnerPane(); pOwner && pOwner->GetSafeHwnd()) pOwner->SetFocus();
}

void CTickRSInfoWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  // Scrolling by hand ends the centring; otherwise the next quote would pull the list back to the
  // current price.
  m_bCentre = FALSE;
  if (m_btnCentre.GetSafeHwnd()) m_btnCentre.SendMessage(BM_SETSTATE, 0);
  // A page keeps its edge row in view; the thumb's place is the track position.
  TickScrollRule rule;
  rule.bPageLessOne = rule.bThumbFromTrack = TRUE;
  if (!StepScrollBar(m_wndScrollBar, nSBCode, nPos, rule)) return;
  InvalidateIfAlive();
  UpdateWindow();
}

void CTickRSInfoWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!SendScrollKey(this, m_wndScrollBar, nChar)) CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

// While the page is split the pane is marked for a later update instead of this window being
// repainted alone.
void CTickRSInfoWnd::RepaintRows() {
  if (GetPageSplitState())
    SetPaneUpdatePending(TRUE);
  else
    InvalidateIfAlive();
}

void CTickRSInfoWnd::OnSymbolChange() {
  if (m_wndScrollBar.GetSafeHwnd()) m_wndScrollBar.SetScrollPos(0, FALSE);
  ClearEntries();
  if (GetTickPane(nullptr)) {
    if (CStockKey* pKey = GetStockKey()) {
      // Once a symbol and day: the block's arrival (kind 8) shows the pane's children again.
      CString id, asked;
      pKey->GetID(id);
      // The key text joins the symbol id and field 3, so a change in either asks again, while
      // repeated calls for the same pair send nothing. OnReload empties it to allow a new request.
      asked.Format("%s/%d", LPCSTR(id), pKey->GetField(3));
      if (asked != m_strAsked) {
        m_strAsked = asked;
        pKey->UpdateDBData(2, "");
        CStockKey::AddInfoData(2);
      }
    }
    m_bCentre = TRUE;
    if (m_btnCentre.GetSafeHwnd()) m_btnCentre.SendMessage(BM_SETSTATE, 1);
    LoadEntries();
    UpdateScroll(2);
    // Follows UpdateScroll because the widths are measured from the scroll position down.
    CalcColumnWidths();
    if (CStockKey* pKey = GetStockKey()) {
      CString id;
      pKey->GetID(id);
      Log()(64).Write("CTickRSInfoWnd - %s: %d entries", LPCSTR(id), m_nLast + 1);
    }
  }
  OnColorChange();
}

// Asks for the data again whatever was asked before. Unlike a symbol change it leaves m_bCentre as
// it was, and the button is set to match.
void CTickRSInfoWnd::OnReload() {
  if (m_wndScrollBar.GetSafeHwnd()) m_wndScrollBar.SetScrollPos(0, FALSE);
  ClearEntries();
  m_strAsked.Empty();
  if (GetTickPane(nullptr)) {
    if (CStockKey* pKey = GetStockKey()) pKey->UpdateDBData(2, "");
    CStockKey::AddInfoData(2);
    if (m_btnCentre.GetSafeHwnd()) m_btnCentre.SendMessage(BM_SETSTATE, m_bCentre);
    LoadEntries();
    UpdateScroll(6);
    CalcColumnWidths();
  }
  if (m_hWnd) {
    Invalidate(FALSE);
    UpdateWindow();
  }
}

void CTickRSInfoWnd::OnFontChange() {
  UpdateScroll(3);
  CalcColumnWidths();
  InvalidateIfAlive();
}

void CTickRSInfoWnd::OnColorChange() {
  if (m_wndScrollBar.GetSafeHwnd() && m_pColorScheme) m_wndScrollBar.ColorSetChange(std::max(0, m_pColorScheme->GetStyle()));
  InvalidateIfAlive();
}

// Accepts kinds 3, 4, 5 and 8 only, and only with both a record and a key, before the record is
// compared with the key.
BOOL CTickRSInfoWnd::IsRecordForSymbol(int nKind, const void* pRecord) {
  CStockKey* pKey = GetStockKey();
  if (!pRecord || !pKey || (nKind != 3 && nKind != 4 && nKind != 5 && nKind != 8)) return FALSE;
  return IsNotifyRecordForKey(pKey, pRecord);
}

void CTickRSInfoWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) {
  CStockKey* pKey = GetStockKey();
  if (!GetTickPane(nullptr) || !pKey) return;
  switch (nKind) {
    case 1: case 2:
      // The history once a day: its arrival (kind 8) must not ask again.
      if (bMatched) CStockKey::AddInfoData(2);
      return;
    case 3:
      // A quote change: the current price moves, the levels stay (no rebuild at every quote).
      if (IsRecordForSymbol(3, pRecord) && UpdateCurrentEntry()) {
        UpdateScroll(4);
        RepaintRows();
      }
      return;
    case 4: case 5:
      if (IsRecordForSymbol(nKind, pRecord) && UpdateCurrentEntry()) {
        UpdateScroll(4);
        RepaintRows();
      }
      return;
    case 8:
      // The table's block has arrived: the levels themselves may differ, so all rows are loaded
      // anew.
      if (!IsRecordForSymbol(8, pRecord)) return;
      LoadEntries();
      CalcColumnWidths();
      UpdateScroll(4);
      RepaintRows();
      return;
    case 11: InvalidateIfAlive(); return;
    default: return;
  }
}

// ---- painting

void CTickRSInfoWnd::OnDraw(CDC* pDC) { PaintBuffered(pDC); }

void CTickRSInfoWnd::DrawContent(CDC* pDC, const CRect& rc) {
  pDC->FillSolidRect(rc, SchemeColor(20));
  if (GetTickPane(nullptr)) DrawList(pDC, rc);
}

void CTickRSInfoWnd::DrawList(CDC* pDC, const CRect& rcPaint) {
  const CRect list = GetListRect(pDC, TRUE);
  CStockKey* pKey = GetStockKey();
  // Nothing is drawn without a key or mode data, or when the painted area misses the list.
  if (!CRect().IntersectRect(list, rcPaint) || !pKey || !GetModeData()) return;
  if (m_nPriceW == 0) CalcColumnWidths();
  // The header is the row just above the rows, wherever a list places them.
  const CRect rows = GetListRect(pDC, FALSE);
  const int headerTop = rows.top - GetHeaderHeight(pDC);
  pDC->SetBkMode(TRANSPARENT);
  {
    CDCFontGuard guard(pDC, GetRoleFont(0, FALSE));
    pDC->SetTextColor(SchemeColor(115));
    CRect price(rows.left, headerTop, std::min<int>(rows.left + m_nPriceW, rows.right), rows.top);
    pDC->DrawText(LoadTickText(39002), price, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    CRect name(rows.left + m_nLabelX, headerTop, rows.right, rows.top);
    pDC->DrawText(LoadTickText(39056), name, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  }
  const int rowH = std::max(1, GetRowHeight(pDC));
  const int p = std::max(0, m_wndScrollBar.GetSafeHwnd() ? m_wndScrollBar.GetScrollPos() : 0);
  const int n = rows.Height() / rowH;
  // Starts empty at each paint, so the top row in view shows its price even if the row scrolled
  // off above it has the same one.
  int previous = kNone;
  CString curText;
  {
    const int last = pKey->GetField(48);
    curText = PriceText(pKey, last != kNone && last > 0 ? last : pKey->GetField(6));
  }
  const CString refText = PriceText(pKey, pKey->GetField(6));
  for (int r = 0; r < n && p + r <= m_nLast; r++) {
    const CTickRSEntry& e = m_entries[p + r];
    const CRect row(rows.left, rows.top + r * rowH, rows.right, rows.top + (r + 1) * rowH);
    const CString text = e.m_nPrice == 0 || e.m_nPrice == kNone ? CString("--") : PriceText(pKey, e.m_nPrice);
    // Neighbouring rows with the same price text show it once, each still with its own name. Texts
    // are compared rather than numbers, so prices that differ only below the shown precision also
    // share one.
    if (previous == kNone || text != PriceText(pKey, previous)) {
      // The current price stands out; a price shown as the reference's text is level.
      int fore = text == curText ? 117 : GetPriceColorNumber(pKey, e.m_nPrice);
      // Colours 347, 348 and 117 are kept even where the text equals the reference's.
      if (fore != 347 && fore != 348 && fore != 117 && text == refText) fore = 27;
      const int back = fore == 117 ? 20 : GetLimitBackNumber(fore);
      CDCFontGuard guard(pDC, GetRoleFont(1, FALSE));
      CRect price(row.left, row.top, std::min<int>(row.left + m_nPriceW, row.right), row.bottom);
      if (back != 20) pDC->FillSolidRect(price, SchemeColor(back));
      pDC->SetTextColor(SchemeColor(fore));
      pDC->DrawText(text, price, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    previous = e.m_nPrice;
    CDCFontGuard guard(pDC, GetRoleFont(0, FALSE));
    pDC->SetTextColor(SchemeColor(27));
    CRect name(row.left + m_nLabelX, row.top, row.right, row.bottom);
    pDC->DrawText(GetRowName(e), name, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  }
}

// Draws straight to the given context, without the buffered paint, and adds the button and bar,
// which are windows of their own and not part of DrawList.
void CTickRSInfoWnd::DrawTo(CDC* pDC, int nScale) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(rc, SchemeColor(20));
  DrawList(pDC, rc);
  const CRect r = GetButtonRect();
  const int scale = std::max(1, nScale);
  if (r.Height() > 15) {
    // Viewport origins are in device units, so the offset is multiplied by the scale while the
    // rectangles passed to Printing are not. The old origin is put back before the next offset, or
    // the two would add up.
    const CPoint old = pDC->OffsetViewportOrg(scale * r.left, scale * (r.bottom - 16));
    m_btnCentre.Printing(pDC, CRect(0, 0, r.Width(), 16), 57, 16, 16, 8);
    pDC->SetViewportOrg(old);
    if (r.Height() - 16 >= 20) {
      const CPoint o2 = pDC->OffsetViewportOrg(scale * r.left, scale * r.top);
      m_wndScrollBar.Printing(pDC, CRect(0, 0, r.Width(), r.Height() - 16));
      pDC->SetViewportOrg(o2);
    }
  }
}
