/*
 * Runs the price ladder: it lays out and draws its own rows, marks the cells under the pointer and
 * the pressed ones, and turns clicks and footer buttons into messages for the parent, which does
 * the ordering. LayoutSlots decides which row stands where; DrawRows keeps its answer in m_slots,
 * and hit tests read that, so the mouse meets what was last drawn. Pressed cells are collected in
 * m_flash with their time, and the ticks of m_flashTimer clear them again. LayoutFooter sets the
 * column widths and aligns the two footer bars with them.
 */
#include "QTZephtReportCtrl4.h"

#include <algorithm>

#include "DealMgr.h"
#include "QuickTradeRec3.h"
#include "ZephAppBase.h"
#include "zephStock.h"

IMPLEMENT_DYNCREATE(CQTZephtRepPaintMgr4, CZephtRepPaintMgr)
IMPLEMENT_DYNCREATE(CQTZephtReportCtrl4, CZephtReportCtrl)

namespace {

// The same widths as in kColumnTable, 345 in all; CalcColumnWidths stretches or shrinks from
// these, so the two tables have to change together.
constexpr int kTableWidths[CQTZephtReportCtrl4::kColumns] = {38, 52, 52, 61, 52, 52, 38};

const ZephtReportColDef kColumnTable[CQTZephtReportCtrl4::kColumns] = {
    {RUNTIME_CLASS(CZephtReportCol), 0, 60500, 38, -1, 0, 5, 0, 1, 0},
    {RUNTIME_CLASS(CZephtReportCol), 1, 60501, 52, -1, 0, 5, 0, 1, 0},
    {RUNTIME_CLASS(CZephtReportCol), 2, 60507, 52, -1, 0, 5, 0, 1, 0},
    {RUNTIME_CLASS(CZephtReportCol), 3, 60503, 61, -1, 0, 5, 0, 1, 0},
    {RUNTIME_CLASS(CZephtReportCol), 4, 60508, 52, -1, 0, 5, 0, 1, 0},
    {RUNTIME_CLASS(CZephtReportCol), 5, 60505, 52, -1, 0, 5, 0, 1, 0},
    {RUNTIME_CLASS(CZephtReportCol), 6, 60506, 38, -1, 0, 5, 0, 1, 0},
};

// The second bar from the left: the buttons, with the price box in slot 4.
constexpr UINT kBar2IDs[6] = {IDC_QT_FIELD49_BUY, IDC_QT_FIELD50_BUY, IDC_QT_TYPED_BUY,
                              IDC_QT_TYPED_SELL,  IDC_QT_FIELD50_SELL, IDC_QT_FIELD49_SELL};
// Paired by index with kBar2IDs, as kBar1Texts is with m_bar1IDs: a button moved in one array must
// move in the other.
constexpr UINT kBar2Texts[6] = {60527, 60528, 60516, 60517, 60530, 60529};
constexpr UINT kBar1Texts[5] = {60510, 60525, 59687, 60526, 60513};

// A ladder row: one fixed height, whatever its font says.
class CQTLadderRow : public CXTPReportRow {
 public:
  int GetHeight(CDC*, int) override {
    // The height comes from the ladder, so rows and LayoutSlots reckon with the same number; 22
    // serves a row whose control is not a ladder.
    auto* grid = dynamic_cast<CQTZephtReportCtrl4*>(GetControl());
    return grid ? grid->GetRowHeight() : 22;
  }
};

}  // namespace

CString QTLoadText(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

const ZephtReportColDef* CQTZephtReportCtrl4::GetColumnTable() { return kColumnTable; }

CQTZephtReportCtrl4::CQTZephtReportCtrl4() = default;

CQTZephtReportCtrl4::~CQTZephtReportCtrl4() { m_flashTimer.Stop(); }

BEGIN_MESSAGE_MAP(CQTZephtReportCtrl4, CZephtReportCtrl)
  ON_WM_MOUSEACTIVATE()
  ON_WM_SIZE()
  ON_MESSAGE(WM_SETFONT, OnSetFont)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_RBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_WM_MOUSEWHEEL()
  ON_WM_VSCROLL()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_MESSAGE(WM_QT_FLASH_TICK, OnFlashTick)
END_MESSAGE_MAP()

BOOL CQTZephtReportCtrl4::CreateLadder(CWnd* pParent, UINT nID, const RECT& rect) {
  if (!CreateCtrl(pParent, nID, rect, 32, 16, 74, 0x50010115)) return FALSE;
  CFont* font = GetPaintManager()->GetTextFont();
  for (int i = 0; i < 5; i++) {
    // The buttons and the price box are children of the ladder, so their WM_COMMAND arrives in
    // OnCommand here. Their rectangles stay empty until LayoutFooter below.
    if (!m_bar1[i].Create(QTLoadText(kBar1Texts[i]), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, m_bar1IDs[i]))
      return FALSE;
    m_bar1[i].SetXButtonStyle(0x1000, FALSE);
    m_bar1[i].SetFont(font);
  }
  for (int i = 0; i < 6; i++) {
    if (!m_bar2[i].Create(QTLoadText(kBar2Texts[i]), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kBar2IDs[i]))
      return FALSE;
    m_bar2[i].SetXButtonStyle(0x1000, FALSE);
    m_bar2[i].SetFont(font);
  }
  if (!m_priceBox.CreateEx(WS_EX_CLIENTEDGE, "edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this,
                           IDC_QT_PRICE_BOX))
    return FALSE;
  m_priceBox.SetFont(font);
  SetLockPressed(FALSE);
  auto* paint = new CQTZephtRepPaintMgr4;
  // Set before the manager is handed over, because it answers both the header and the footer
  // height from this value.
  paint->m_nHeaderHeight = m_nBarHeight;
  SetPaintManager(paint);
  ShowFooter(TRUE);
  LayoutFooter();
  AdjustScrollBars();
  // Without the timer no tick would sweep the flash marks, so a failed start makes the whole
  // creation fail.
  return m_flashTimer.Start(this, WM_QT_FLASH_TICK, 100) != 0;
}

// Room for the two bars that LayoutFooter places at the bottom, each as high as the header.
int CQTZephtRepPaintMgr4::GetFooterHeight(CXTPReportControl*, CDC*) { return 2 * m_nHeaderHeight; }

int CQTZephtRepPaintMgr4::GetHeaderHeight(CXTPReportControl*, CDC*, int) { return m_nHeaderHeight; }

void CQTZephtReportCtrl4::SetLockPressed(BOOL bPressed) {
  // Just the button's look and its remembered state, which may be set before the button exists.
  // The pinning of rows goes by m_bLocked, which is not touched here.
  m_lockPressed = bPressed;
  if (m_bar1[2].GetSafeHwnd()) m_bar1[2].SetChecked(bPressed);
}

void CQTZephtReportCtrl4::SetMarketButtonTexts(BOOL bSecurities) {
  // The other two captions need both conditions: a securities product and the simulated trade
  // type.
  const BOOL sim = bSecurities && CDealMgr::IsTradeSimType(0);
  if (m_bar1[1].GetSafeHwnd()) m_bar1[1].SetWindowText(QTLoadText(sim ? 60531 : 60525));
  if (m_bar1[3].GetSafeHwnd()) m_bar1[3].SetWindowText(QTLoadText(sim ? 60532 : 60526));
}

CXTButton* CQTZephtReportCtrl4::GetBarButton(UINT nID) {
  for (int i = 0; i < 5; i++)
    if (m_bar1IDs[i] == nID) return &m_bar1[i];
  for (int i = 0; i < 6; i++)
    if (kBar2IDs[i] == nID) return &m_bar2[i];
  return nullptr;
}

// Forgets every marked cell. m_flash, m_hover and the two hover pointers refer to record items
// without owning them, so this has to run while the items still exist. Unlike ClearHover it does
// not tell the hovered cells that the pointer left.
void CQTZephtReportCtrl4::ClearMarks() {
  for (const FlashEntry& e : m_flash)
    if (auto* text = dynamic_cast<CQTReportItemText*>(e.pItem)) text->SetHighlight(FALSE);
  m_flash.clear();
  m_hover.clear();
  m_pHover = m_pPrevHover = nullptr;
}

// ---- geometry

void CQTZephtReportCtrl4::CalcColumnWidths(int nClientWidth, int widths[kColumns]) {
  std::copy(kTableWidths, kTableWidths + kColumns, widths);
  const int spare = nClientWidth - kTableWidth;
  if (spare == 0) return;
  // Rounded towards minus infinity, the price column taking the rest.
  int c = spare / kColumns;
  // Division truncates towards zero, so 3 pixels too few give 0 and have to become -1. Each column
  // then loses 1 and the price column gets -3 + 7 = 4 back. With 15 to spare each column gets 2
  // and the price column 1 more.
  if (spare % kColumns != 0 && spare < 0) c--;
  for (int i = 0; i < kColumns; i++) widths[i] += c;
  widths[3] += spare - kColumns * c;
}

// How many rows fit from nFirst downwards, or above it when bDown is FALSE, limited to the rows
// there are. At least 1 is answered, so a page step of this count less one is 0 at the end of the
// list and not negative.
int CQTZephtReportCtrl4::CountFittingRows(int nFirst, BOOL bDown) {
  const int count = GetRows()->GetCount();
  const int room = GetReportRectangle().Height();
  const int rest = bDown ? count - nFirst : nFirst;
  const int fit = m_nRowHeight > 0 ? room / m_nRowHeight : 0;
  if (fit >= rest) return std::max(rest, 1);
  return std::max(fit, 1);
}

// The fixed row for a slot counted from 1, or -1 for a slot that keeps its scrolled row. With 10
// slots and 100 rows, slots 1 and 2 show rows 0 and 1, slots 8 and 9 rows 97 and 98; when
// simulated, just slots 1 and 9 are pinned.
int CQTZephtReportCtrl4::PinnedRow(int nSlot, int nSlots, int nCount, BOOL bSimulated) {
  if (nSlot == nSlots) return -1;  // the totals row
  if (nSlot == 1) return 0;
  if (nSlot == nSlots - 1) return nCount - 2;
  if (!bSimulated && nSlot == 2) return 1;
  if (!bSimulated && nSlot == nSlots - 2) return nCount - 3;
  return -1;
}

std::vector<CQTZephtReportCtrl4::Slot> CQTZephtReportCtrl4::LayoutSlots() {
  std::vector<Slot> slots;
  const int count = GetRows()->GetCount();
  const CRect area = GetReportRectangle();
  const int top = GetTopRowIndex();
  int fit = 0;
  while (top + fit < count && (fit + 1) * m_nRowHeight <= area.Height()) fit++;
  if (fit == 0) return slots;
  // The free height goes evenly to the fitting rows.
  const int extra = (area.Height() - fit * m_nRowHeight) / fit;
  const int h = m_nRowHeight + extra;
  const BOOL sim = CDealMgr::IsTradeSimType(0);
  for (int i = 0; i < fit; i++) {
    CRect rc(area.left, area.top + i * h, area.right, area.top + (i + 1) * h);
    if (rc.top + 2 * h > area.bottom) rc.bottom = area.bottom;
    int row = top + i;
    // Four pinned slots and the totals slot need five places; with four, slot 2 would be claimed
    // from both ends. The range check below covers short lists, where counting back from the end
    // gives a negative row.
    if (m_bLocked && fit > 4) {
      const int pinned = PinnedRow(i + 1, fit, count, sim);
      if (pinned >= 0 && pinned < count) row = pinned;
    }
    slots.push_back({row, rc});
  }
  return slots;
}

int CQTZephtReportCtrl4::GetTotalsRow() {
  // Laid out anew rather than read from m_slots, which is filled by drawing and may be older than
  // the last scroll. Whatever row stands in the last slot counts as the totals row; -1 means that
  // no row fits.
  std::vector<Slot> slots = LayoutSlots();
  return slots.empty() ? -1 : slots.back().nRow;
}

CXTPReportRow* CQTZephtReportCtrl4::HitTestSlot(CPoint pt, CRect* pRect) {
  for (const Slot& s : m_slots)
    if (s.rc.PtInRect(pt)) {
      if (pRect) *pRect = s.rc;
      return GetRows()->GetAt(s.nRow);
    }
  return nullptr;
}

BOOL CQTZephtReportCtrl4::IsTotalsRow(CXTPReportRow* pRow) {
  return pRow && pRow->GetIndex() == GetTotalsRow();
}

// 0 also stands for a row or record that is missing; the marking code takes 0 as "no price here"
// and leaves such rows alone.
int CQTZephtReportCtrl4::RowPrice(int nRow) {
  CXTPReportRow* row = GetRows()->GetAt(nRow);
  auto* rec = row ? dynamic_cast<CQuickTradeRec3*>(row->GetRecord()) : nullptr;
  return rec ? rec->GetPriceValue() : 0;
}

void CQTZephtReportCtrl4::LayoutFooter() {
  if (!m_hWnd) return;
  CXTPReportColumns* columns = GetColumns();
  CRect rc;
  GetClientRect(&rc);
  // Until all columns exist the rectangles of the last layout are used again.
  if (columns->GetCount() == kColumns) {
    int widths[kColumns];
    CalcColumnWidths(rc.Width(), widths);
    for (int i = 0; i < kColumns; i++) columns->GetAt(i)->SetWidth(widths[i]);
    // First bar: buttons over columns 0-1, 2, 3, 4, 5-6.
    const int top = rc.bottom - 2 * m_nBarHeight;
    int right[kColumns];
    int x = rc.left;
    for (int i = 0; i < kColumns; i++) right[i] = (x += widths[i]);
    // At the table widths the first bar's buttons end at 90, 142, 203, 255 and 345, below the
    // column borders.
    const int edges[5] = {right[1], right[2], right[3], right[4], rc.right};
    int left = rc.left - 2;
    for (int i = 0; i < 5; i++) {
      m_bar1Rects[i].SetRect(left, top, edges[i], top + m_nBarHeight);
      left = edges[i];
    }
    m_rcBar2.SetRect(rc.left, top + m_nBarHeight, rc.right, rc.bottom);
  }
  for (int i = 0; i < 5; i++)
    if (m_bar1[i].GetSafeHwnd()) m_bar1[i].MoveWindow(&m_bar1Rects[i]);
  // A width of 345 gives six buttons of 49 and a price box of 51, which takes the rest of the
  // division.
  const int part = m_rcBar2.Width() / 7, rest = m_rcBar2.Width() - 7 * part;
  int x = m_rcBar2.left;
  for (int slot = 0; slot < 7; slot++) {
    const int w = slot == 3 ? part + rest : part;
    CRect r(x, m_rcBar2.top, x + w, m_rcBar2.bottom);
    x += w;
    if (slot == 3) {
      if (m_priceBox.GetSafeHwnd()) m_priceBox.MoveWindow(&r);
    } else {
      // The price box has slot 3 but no place in m_bar2, so the slots after it are one ahead of
      // their button.
      CXTButton& b = m_bar2[slot < 3 ? slot : slot - 1];
      if (b.GetSafeHwnd()) b.MoveWindow(&r);
    }
  }
}

void CQTZephtReportCtrl4::Relayout() {
  AdjustLayout();
  LayoutFooter();
  AdjustScrollBars();
  RedrawControl();
}

void CQTZephtReportCtrl4::OnSize(UINT nType, int cx, int cy) {
  // Holds the redraw back until the base class and the footer have both taken the new size.
  BeginUpdate();
  CZephtReportCtrl::OnSize(nType, cx, cy);
  LayoutFooter();
  EndUpdate();
}

LRESULT CQTZephtReportCtrl4::OnSetFont(WPARAM wParam, LPARAM) {
  CFont* font = CFont::FromHandle((HFONT)wParam);
  LOGFONT lf{};
  if (font && font->GetLogFont(&lf)) {
    GetPaintManager()->SetCaptionFont(lf);
    GetPaintManager()->SetTextFont(lf);
  }
  // The bar height is put back whatever the new font is, since the paint manager derives the
  // footer's height from it and LayoutFooter places the bars by m_nBarHeight.
  GetPaintManager()->m_nHeaderHeight = m_nBarHeight;
  AdjustLayout();
  LayoutFooter();
  return 0;
}

// ---- drawing

void CQTZephtReportCtrl4::DrawRows(CDC* pDC, CRect& rcClient) {
  // Emptied first, so that a ladder without rows leaves no old slots for the hit tests to find.
  m_slots.clear();
  if (GetRows()->GetCount() == 0) {
    CRect rc = rcClient;
    rc.top += 5;
    pDC->SetTextColor(GetPaintManager()->m_clrWindowText);
    pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(GetPaintManager()->m_strNoItems, &rc, 0x8801);
    m_nLastDrawnRow = -1;
    return;
  }
  m_slots = LayoutSlots();
  const int saved = pDC->SaveDC();
  pDC->IntersectClipRect(&rcClient);
  for (const Slot& s : m_slots)
    if (CXTPReportRow* row = GetRows()->GetAt(s.nRow)) row->Draw(pDC, s.rc, GetLeftOffset());
  pDC->RestoreDC(saved);
  // Counted from the scrolled top row; pinned rows do not change it.
  m_nLastDrawnRow = m_slots.empty() ? -1 : GetTopRowIndex() + (int)m_slots.size() - 1;
}

CXTPReportRow* CQTZephtReportCtrl4::CreateRow() { return new CQTLadderRow; }

// ---- marks

std::vector<CXTPReportRecordItem*> CQTZephtReportCtrl4::SpreadCells(int nRow, int nColumn) {
  std::vector<CXTPReportRecordItem*> cells;
  if (RowPrice(nRow) == 0) return cells;
  // Columns 1 and 2 spread down the ladder, the others up. With a distance of 2 and a number of 3,
  // row 10 gives rows 10, 12 and 14 in column 1, but 10, 8 and 6 in column 5.
  const int step = (nColumn == 1 || nColumn == 2) ? m_nSpreadPt : -m_nSpreadPt;
  const int totals = GetTotalsRow();
  const int first = GetTopRowIndex(), last = totals;
  for (int i = 0, r = nRow; i < m_nSpreadNum && r >= first && r <= last; i++, r += step) {
    // The totals row and rows without a price yield no cell but still use up one of the
    // m_nSpreadNum steps.
    if (r == totals || RowPrice(r) == 0) continue;
    CXTPReportRow* row = GetRows()->GetAt(r);
    if (row && row->GetRecord()) cells.push_back(row->GetRecord()->GetItem(nColumn));
    // With a distance of 0 the loop would add the same cell again and again.
    if (step == 0) break;
  }
  return cells;
}

void CQTZephtReportCtrl4::MarkFlash(CXTPReportRecordItem* pItem, int nRow, int nColumn) {
  auto* text = dynamic_cast<CQTReportItemText*>(pItem);
  if (!text) return;
  m_flash.push_back({pItem, nRow, nColumn, ::GetTickCount()});
  text->SetHighlight(TRUE);
}

BOOL CQTZephtReportCtrl4::SweepFlash(DWORD dwNow) {
  BOOL any = FALSE;
  for (auto it = m_flash.begin(); it != m_flash.end();) {
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it is
    // 32.
    if (dwNow - it->dwTick > (DWORD)kFlashMs) {
      if (auto* text = dynamic_cast<CQTReportItemText*>(it->pItem)) text->SetHighlight(FALSE);
      it = m_flash.erase(it);
      any = TRUE;
    } else {
      ++it;
    }
  }
  return any;
}

LRESULT CQTZephtReportCtrl4::OnFlashTick(WPARAM, LPARAM) {
  // A slow main thread never works through a backlog of ticks.
  MSG msg;
  while (::PeekMessage(&msg, m_hWnd, WM_QT_FLASH_TICK, WM_QT_FLASH_TICK, PM_REMOVE)) {
  }
  if (SweepFlash(::GetTickCount())) RedrawControl();
  return 0;
}

void CQTZephtReportCtrl4::FlashAt(CXTPReportRow* pRow, CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem,
                                  BOOL bSpread) {
  if (!pRow || !pColumn || !pItem || RowPrice(pRow->GetIndex()) == 0) return;
  const int column = pColumn->GetItemIndex();
  if (bSpread && m_nSpreadOrder) {
    // Every cell of the spread is entered with the pressed row's index, not with its own.
    for (CXTPReportRecordItem* cell : SpreadCells(pRow->GetIndex(), column)) MarkFlash(cell, pRow->GetIndex(), column);
  } else {
    MarkFlash(pItem, pRow->GetIndex(), column);
  }
}

void CQTZephtReportCtrl4::ClearHover() {
  // A cell may be told twice, as the one under the pointer can also be in m_hover.
  for (CXTPReportRecordItem* item : m_hover) item->OnMouseMove(ZEPHT_QTITEM_POINTER_LEAVE, CPoint(-1, -1), this);
  m_hover.clear();
  if (m_pHover) m_pHover->OnMouseMove(ZEPHT_QTITEM_POINTER_LEAVE, CPoint(-1, -1), this);
  if (m_pPrevHover) m_pPrevHover->OnMouseMove(ZEPHT_QTITEM_POINTER_LEAVE, CPoint(-1, -1), this);
  m_pHover = m_pPrevHover = nullptr;
}

void CQTZephtReportCtrl4::UpdateHover(CPoint point) {
  CXTPReportColumn* column = nullptr;
  CXTPReportRow* row = nullptr;
  CXTPReportRecordItem* item = HitCell(point, row, column);
  if (!item) {
    ClearHover();
    RedrawControl();
    return;
  }
  // Moves within the same cell end here, which spares a redraw for each of them.
  if (item == m_pHover) return;
  m_pPrevHover = m_pHover;
  m_pHover = item;
  if (!m_nSpreadOrder) {
    if (m_pPrevHover) m_pPrevHover->OnMouseMove(ZEPHT_QTITEM_POINTER_LEAVE, point, this);
    // A cell without a price and the totals row become m_pHover too, so that leaving them is
    // noticed, but they are not lit.
    if (RowPrice(row->GetIndex()) != 0 && !IsTotalsRow(row)) item->OnMouseMove(ZEPHT_QTITEM_POINTER_ENTER, point, this);
  } else {
    for (CXTPReportRecordItem* old : m_hover) old->OnMouseMove(ZEPHT_QTITEM_POINTER_LEAVE, point, this);
    m_hover.clear();
    if (!IsTotalsRow(row) && column) {
      for (CXTPReportRecordItem* cell : SpreadCells(row->GetIndex(), column->GetItemIndex())) {
        cell->OnMouseMove(ZEPHT_QTITEM_POINTER_ENTER, point, this);
        m_hover.push_back(cell);
      }
    }
  }
  RedrawControl();
}

void CQTZephtReportCtrl4::OnMouseMove(UINT, CPoint point) {
  // TrackMouseEvent reports one leave and then has to be asked again, hence the flag that
  // OnMouseLeave clears. The negative x is the move that OnKillFocus posts, which must not start
  // tracking.
  if (!m_bTracking && point.x >= 0) {
    TRACKMOUSEEVENT tme{};
    tme.cbSize = sizeof(tme);
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = m_hWnd;
    m_bTracking = ::TrackMouseEvent(&tme);
  }
  UpdateHover(point);
}

void CQTZephtReportCtrl4::OnMouseLeave() {
  m_bTracking = FALSE;
  ClearHover();
  RedrawControl();
}

// ---- buttons

int CQTZephtReportCtrl4::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
  CWnd* top = GetTopLevelParent();
  // Comes before the button message, so a click that also brings the window to the front can be
  // told apart when TakePress asks SwallowPress.
  if ((message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) && top && ::GetActiveWindow() != top->GetSafeHwnd())
    m_bActivatedByClick = TRUE;
  return CZephtReportCtrl::OnMouseActivate(pDesktopWnd, nHitTest, message);
}

void CQTZephtReportCtrl4::SendRowNotify(CXTPReportRow* pRow, CXTPReportRecordItem* pItem, CXTPReportColumn* pColumn,
                                        UINT nCode, CPoint pt) {
  SendMessageToParent(pRow, pItem, pColumn, nCode, &pt);
}

void CQTZephtReportCtrl4::ReleaseRowItems(CXTPReportRow* pRow, CPoint pt) {
  if (!pRow || !pRow->GetRecord()) return;
  CXTPReportRecord* rec = pRow->GetRecord();
  // All items of the row hear of the release, because the pointer may have left the pressed cell
  // for another one since.
  for (int i = 0; i < rec->GetItemCount(); i++) rec->GetItem(i)->OnMouseMove(ZEPHT_ITEM_BUTTONUP, pt, this);
}

BOOL CQTZephtReportCtrl4::TakePress() {
  SetFocus();
  // Asked before the flag is cleared, so an activating click counts for one press. FALSE from here
  // tells the caller to drop the press, though the focus was taken anyway.
  const BOOL swallow = SwallowPress();
  m_bActivatedByClick = FALSE;
  return !swallow;
}

CXTPReportRecordItem* CQTZephtReportCtrl4::HitCell(CPoint pt, CXTPReportRow*& pRow, CXTPReportColumn*& pColumn) {
  pColumn = nullptr;
  pRow = HitTestSlot(pt);
  // pRow may be set while the answer is null: the point lies in a row but on none of its cells.
  return pRow ? pRow->HitTest(pt, nullptr, &pColumn) : nullptr;
}

void CQTZephtReportCtrl4::OnLButtonDown(UINT, CPoint point) {
  CancelEdit(TRUE);
  if (!TakePress()) return;
  CXTPReportColumn* column = nullptr;
  CXTPReportRow* row = nullptr;
  CXTPReportRecordItem* item = HitCell(point, row, column);
  if (item && dynamic_cast<CQTReportItemText*>(item) && !IsTotalsRow(row)) {
    const int price = RowPrice(row->GetIndex());
    CString text;
    if (price != 0)
      if (auto* rec = dynamic_cast<CQuickTradeRec3*>(row->GetRecord()))
        text = rec->GetTextItem(CQuickTradeRec3::kPriceItem)->GetCaption(nullptr);
    text.Trim();
    // The box takes over the pressed row's price caption, and is emptied when that row has no
    // price.
    m_priceBox.SetWindowText(text);
    // With m_nDblClk set the mark waits for OnLButtonDblClk.
    if (!m_nDblClk) FlashAt(row, column, item, TRUE);
  }
  if (item) item->OnMouseMove(ZEPHT_ITEM_BUTTONDOWN, point, this);
  RedrawControl();
  // Remembers that this press was accepted. OnLButtonUp calls the row's OnClick just in that case,
  // so a swallowed press does not click when it is released.
  m_bLeftCapture = TRUE;
  SetCapture();
}

void CQTZephtReportCtrl4::OnLButtonUp(UINT nFlags, CPoint point) {
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  const BOOL captured = m_bLeftCapture;
  m_bLeftCapture = FALSE;
  if (GetHeaderRect().PtInRect(point)) {
    GetReportHeader()->OnLButtonUp(nFlags, point);
    return;
  }
  CRect rc;
  CXTPReportRow* row = HitTestSlot(point, &rc);
  if (!row) return;
  if (captured && !IsTotalsRow(row)) row->OnClick(point);
  ReleaseRowItems(row, point);
  RedrawControl();
}

void CQTZephtReportCtrl4::OnLButtonDblClk(UINT, CPoint point) {
  CXTPReportColumn* column = nullptr;
  CXTPReportRow* row = nullptr;
  CXTPReportRecordItem* item = HitCell(point, row, column);
  if (item && dynamic_cast<CQTReportItemText*>(item) && !IsTotalsRow(row) && m_nDblClk) FlashAt(row, column, item, TRUE);
  if (row && !IsTotalsRow(row)) SendRowNotify(row, item, column, NM_DBLCLK, point);
  RedrawControl();
  // Windows sends the second press of a double click as this message instead of a button-down, so
  // the capture has to be taken here again for the release that follows.
  m_bLeftCapture = TRUE;
  SetCapture();
}

void CQTZephtReportCtrl4::OnRButtonDown(UINT, CPoint point) {
  if (!TakePress()) return;
  CXTPReportColumn* column = nullptr;
  CXTPReportRow* row = nullptr;
  CXTPReportRecordItem* item = HitCell(point, row, column);
  if (item && dynamic_cast<CQTReportItemText*>(item) && !IsTotalsRow(row) && !m_nDblClk && m_nRBtnDel)
    FlashAt(row, column, item, FALSE);
  if (item) item->OnMouseMove(ZEPHT_ITEM_BUTTONDOWN, point, this);
  m_bRightCapture = TRUE;
  SetCapture();
}

void CQTZephtReportCtrl4::OnRButtonUp(UINT, CPoint point) {
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  const BOOL captured = m_bRightCapture;
  m_bRightCapture = FALSE;
  if (GetHeaderRect().PtInRect(point)) return;
  CXTPReportColumn* column = nullptr;
  CXTPReportRow* row = HitTestSlot(point);
  if (!row) return;
  CXTPReportRecordItem* item = row->HitTest(point, nullptr, &column);
  ReleaseRowItems(row, point);
  RedrawControl();
  if (captured && !IsTotalsRow(row)) {
    // NM_RCLICK carries screen coordinates, while the double-click notices pass the client point.
    CPoint screen = point;
    ClientToScreen(&screen);
    SendRowNotify(row, item, column, NM_RCLICK, screen);
  }
}

void CQTZephtReportCtrl4::OnRButtonDblClk(UINT, CPoint point) {
  CXTPReportColumn* column = nullptr;
  CXTPReportRow* row = HitTestSlot(point);
  if (!row || IsTotalsRow(row)) return;
  CXTPReportRecordItem* item = row->HitTest(point, nullptr, &column);
  if (item && dynamic_cast<CQTReportItemText*>(item) && m_nDblClk && m_nRBtnDel) FlashAt(row, column, item, FALSE);
  SendRowNotify(row, item, column, NM_RDBLCLK, point);
  m_bRightCapture = TRUE;
  SetCapture();
}

// ---- scrolling

void CQTZephtReportCtrl4::PostScrolled(int nMoved) {
  // The number is old top row minus new: positive after scrolling up. It passes through WPARAM, so
  // the receiver has to cast it back to a signed type; it is posted for 0 as well.
  if (CWnd* parent = GetParent()) parent->PostMessage(WM_QT_LADDER_SCROLLED, (WPARAM)nMoved, 0);
}

void CQTZephtReportCtrl4::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  // Any scrolling unlocks the ladder first.
  if (m_bLocked)
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_QT_LADDER_COMMAND, IDC_QT_LOCK, 0);
  // The unlock above is sent, not posted, so the parent has dealt with it before the top row is
  // read.
  const int old = GetTopRowIndex();
  const int count = GetRows()->GetCount();
  int top = old;
  switch (nSBCode) {
    case SB_LINEUP: top = old - 1; break;
    case SB_LINEDOWN: top = old + 1; break;
    // One row less than fits: with ten fitting rows a page moves nine.
    case SB_PAGEUP: top = old - (CountFittingRows(old, FALSE) - 1); break;
    case SB_PAGEDOWN: top = old + (CountFittingRows(old, TRUE) - 1); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO si{};
      si.cbSize = sizeof(si);
      si.fMask = SIF_TRACKPOS;
      // The position that comes with the message has just 16 bits; the scroll info gives the full
      // one, and nPos is the fallback.
      top = ::GetScrollInfo(m_hWnd, SB_VERT, &si) ? si.nTrackPos : (int)nPos;
      break;
    }
    case SB_TOP: top = 0; break;
    case SB_BOTTOM: top = count; break;
    default: return;
  }
  SetTopRow(std::max(0, top));
  // Read back from the control, because SetTopRow may settle on another row than asked, as for
  // SB_BOTTOM, which asks for one past the last.
  PostScrolled(old - GetTopRowIndex());
}

BOOL CQTZephtReportCtrl4::OnMouseWheel(UINT, short zDelta, CPoint pt) {
  if (GetRows()->GetCount() == 0) return TRUE;
  if (m_bLocked)
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_QT_LADDER_COMMAND, IDC_QT_LOCK, 0);
  const int old = GetTopRowIndex();
  UINT lines = 3;
  ::SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  const BOOL up = zDelta > 0;
  // This value is the system setting for scrolling by pages. The fitting rows are counted anew for
  // each notch, since fewer may be left near the ends.
  if (lines == (UINT)-1) {
    const int pages = std::abs(zDelta / WHEEL_DELTA);
    for (int i = 0; i < pages; i++) {
      const int now = GetTopRowIndex();
      SetTopRow(up ? std::max(0, now - (CountFittingRows(now, FALSE) - 1))
                   : now + (CountFittingRows(now, TRUE) - 1));
    }
  } else {
    // Multiplied before dividing, so that fine wheels move too: 3 lines at a delta of 60 make 1
    // row, where 60 / 120 alone would be 0.
    const int steps = std::abs((int)lines * zDelta / WHEEL_DELTA);
    SetTopRow(std::max(0, old + (up ? -steps : steps)));
  }
  ClearHover();
  PostScrolled(old - GetTopRowIndex());
  CPoint client = pt;
  ScreenToClient(&client);
  // The rows moved under a pointer that stands still, so a move is posted to light the cell that
  // is there now. The wheel's point is in screen coordinates and has to be converted first.
  PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
  return TRUE;
}

void CQTZephtReportCtrl4::OnSetFocus(CWnd* pOldWnd) {
  CZephtReportCtrl::OnSetFocus(pOldWnd);
  if (CWnd* parent = GetParent()) parent->Invalidate(FALSE);
}

void CQTZephtReportCtrl4::OnKillFocus(CWnd* pNewWnd) {
  CZephtReportCtrl::OnKillFocus(pNewWnd);
  // A point outside all slots, which makes UpdateHover clear the lit cells.
  PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(-1, -1));
  if (CWnd* parent = GetParent()) parent->Invalidate(FALSE);
}

// ---- commands and keys

BOOL CQTZephtReportCtrl4::ParsePriceText(CString strText, double& dValue) {
  strText.Trim();
  if (strText.IsEmpty()) return FALSE;
  int points = 0;
  for (int i = 0; i < strText.GetLength(); i++) {
    const char c = strText[i];
    if (c == '.') {
      if (++points > 1) return FALSE;
    } else if (c < '0' || c > '9') {
      return FALSE;
    }
  }
  if (strText == ".") return FALSE;
  // "12.50", "12." and ".5" get this far; a sign, a thousands comma, an exponent or a lone point
  // has been refused, with dValue left as it was.
  dValue = atof(strText);
  return TRUE;
}

CStockKey* CQTZephtReportCtrl4::GetKey() const {
  return m_pPool && !m_strSymbol.IsEmpty() ? m_pPool->GetPoolStockKey(m_strSymbol) : nullptr;
}

void CQTZephtReportCtrl4::OnQuoteFieldOrder(UINT nID) {
  CStockKey* key = GetKey();
  if (!key) return;
  const int field = (nID == IDC_QT_FIELD49_BUY || nID == IDC_QT_FIELD49_SELL) ? 49 : 50;
  CString text;
  const int value = key->GetFieldString(field, text);
  double price = 0;
  if (value != (int)kStockNoValue && ParsePriceText(text, price)) {
    const int side = (nID == IDC_QT_FIELD49_BUY || nID == IDC_QT_FIELD50_BUY) ? 0 : 1;
    // The order goes as a heap object that nobody here keeps, so the parent takes it over with the
    // message and has to delete it. Side 0 is buy, 1 is sell.
    if (CWnd* parent = GetParent())
      parent->PostMessage(WM_QT_LADDER_PRICE_ORDER, (WPARAM) new QTPriceOrder{side, price}, 0);
  } else {
    ShowMessageStr(this, QTLoadText(field == 49 ? 60533 : 60534), MB_OK);
  }
  SetFocus();
}

BOOL CQTZephtReportCtrl4::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  CWnd* parent = GetParent();
  switch (id) {
    // The button changes its look first, then the command goes to the parent like the others.
    case IDC_QT_LOCK: SetLockPressed(!m_lockPressed); [[fallthrough]];
    case IDC_QT_CANCEL_BUYS:
    case IDC_QT_MARKET_BUY:
    case IDC_QT_MARKET_SELL:
    case IDC_QT_CANCEL_SELLS:
      if (parent) parent->PostMessage(WM_QT_LADDER_COMMAND, id, 0);
      return TRUE;
    case IDC_QT_TYPED_BUY:
    case IDC_QT_TYPED_SELL: {
      CString text;
      m_priceBox.GetWindowText(text);
      double price = 0;
      if (ParsePriceText(text, price)) {
        if (parent)
          parent->PostMessage(WM_QT_LADDER_PRICE_ORDER, (WPARAM) new QTPriceOrder{id == IDC_QT_TYPED_BUY ? 0 : 1, price},
                              0);
      } else {
        ShowMessageId(this, 60518, MB_OK);
      }
      // A typed order leaves the focus in the price box for the next price, while
      // OnQuoteFieldOrder gives it to the ladder.
      m_priceBox.SetFocus();
      return TRUE;
    }
    case IDC_QT_FIELD49_BUY:
    case IDC_QT_FIELD50_BUY:
    case IDC_QT_FIELD49_SELL:
    case IDC_QT_FIELD50_SELL: OnQuoteFieldOrder(id); return TRUE;
    default: break;
  }
  return CZephtReportCtrl::OnCommand(wParam, lParam);
}

BOOL CQTZephtReportCtrl4::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_HOME || pMsg->wParam == VK_INSERT)) {
    // Home and Insert are passed on just from the footer buttons and other children: in the price
    // box they are editing keys. Escape goes to the parent from everywhere.
    const BOOL fromChild = pMsg->hwnd != m_priceBox.GetSafeHwnd() && pMsg->hwnd != m_hWnd;
    if (pMsg->wParam == VK_ESCAPE || fromChild)
      if (CWnd* parent = GetParent()) parent->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
  }
  // A key that was passed on is not used up; it still takes its normal way.
  return CZephtReportCtrl::PreTranslateMessage(pMsg);
}
