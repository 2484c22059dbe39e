#include "TickBAOrderQueueWnd.h"

#include <zephStock.h>

#include <algorithm>

#include "DCFontGuard.h"
#include "DCPenGuard.h"
#include "FontSet.h"
#include "PostTimerThread.h"

IMPLEMENT_DYNCREATE(CTickBAOrderQueueWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickBAOrderQueueWnd, CTickChildWnd)
  ON_MESSAGE(WM_QUEUE_TICK, OnQueueTick)
  ON_MESSAGE(WM_QUEUE_SETTLE, OnQueueSettle)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

CString LoadText(UINT nID) { return LoadTickText(nID); }

int SideIndex(int nSide) { return nSide == CTickBAOrderQueueWnd::kBid ? 1 : 0; }

}  // namespace

CTickBAOrderQueueWnd::CTickBAOrderQueueWnd() = default;
CTickBAOrderQueueWnd::~CTickBAOrderQueueWnd() = default;

BOOL CTickBAOrderQueueWnd::IsTimerRunning() const { return m_pTimer && m_pTimer->IsRunning() && !m_bSuspended; }

int CTickBAOrderQueueWnd::VisibleCells(const COrderQueueSide& side, BOOL* pMore) {
  const int count = static_cast<int>(side.cells.size());
  if (pMore) *pMore = count > kMaxCells || (count == kMaxCells && side.nTotalCount > kMaxCells);
  return std::min(count, static_cast<int>(kMaxCells));
}

BOOL CTickBAOrderQueueWnd::ReloadSide(int nSide) {
  const int i = SideIndex(nSide);
  CStockKey* pKey = GetStockKey();
  COrderQueueData fresh;
  if (pKey) fresh.Decode(pKey, nSide == kBid ? 30 : 31);
  if (!fresh.IsNotEqual(m_data[i])) return FALSE;
  m_data[i] = fresh;
  COrderQueueSide& side = m_sides[i];
  side.strPrice = fresh.GetPriceText();
  BuildQueueCells(fresh, side.cells, side.bPending, side.dwChangeTime, side.nTotalCount);
  return TRUE;
}

void CTickBAOrderQueueWnd::OnShowChild(BOOL bShown) {
  if (bShown) {
    if (!m_pTimer) {
      m_pTimer = std::make_unique<CPostTimerThread>();
      m_pTimer->Start(this, WM_QUEUE_TICK, 100);
    } else if (m_bSuspended) {
      m_pTimer->Resume();
    }
    m_bSuspended = FALSE;
    ReloadSide(kBid);
    ReloadSide(kAsk);
  } else if (m_pTimer && !m_bSuspended) {
    m_pTimer->Suspend();  // nothing to settle while no one sees it
    m_bSuspended = TRUE;
  }
  CTickChildWnd::OnShowChild(bShown);
}

void CTickBAOrderQueueWnd::OnVeltDataNotify(int nKind, const void*, BOOL bMatched) {
  if (!bMatched || !m_hWnd) return;
  if (nKind < 1 || nKind > 6) return;
  const BOOL bid = ReloadSide(kBid), ask = ReloadSide(kAsk);
  if (bid || ask) RepaintForData();
}

void CTickBAOrderQueueWnd::OnSymbolChange() {
  for (int i = 0; i < 2; i++) {
    m_data[i].Clear();
    m_sides[i] = COrderQueueSide();
  }
  ReloadSide(kBid);
  ReloadSide(kAsk);
  CTickChildWnd::OnSymbolChange();
}

LRESULT CTickBAOrderQueueWnd::OnQueueTick(WPARAM, LPARAM) {
  // A busy thread may have let ticks pile up: one check for the backlog.
  MSG msg;
  while (::PeekMessage(&msg, m_hWnd, WM_QUEUE_TICK, WM_QUEUE_TICK, PM_REMOVE)) {
  }
  const DWORD now = ::GetTickCount();
  for (int side : {kAsk, kBid}) {
    const COrderQueueSide& s = GetSide(side);
    if (IsSettleDue(s.bPending, s.dwChangeTime, now)) PostMessage(WM_QUEUE_SETTLE, static_cast<WPARAM>(side), 0);
  }
  return 0;
}

LRESULT CTickBAOrderQueueWnd::OnQueueSettle(WPARAM wParam, LPARAM) {
  const int side = wParam == 1 ? kBid : kAsk;
  COrderQueueSide& s = GetSide(side);
  if (!IsSettleDue(s.bPending, s.dwChangeTime, ::GetTickCount())) return 0;
  SettleQueueCells(s.cells);
  s.bPending = FALSE;
  Invalidate(FALSE);
  return 0;
}

void CTickBAOrderQueueWnd::OnDestroy() {
  if (m_pTimer) m_pTimer->Stop();  // joined before the window goes
  m_pTimer.reset();
  CTickChildWnd::OnDestroy();
}

void CTickBAOrderQueueWnd::DrawSide(CDC* pDC, int nSide, const CRect& rc) {
  const COrderQueueSide& side = GetSide(nSide);
  const int rowH = GetLineHeight(pDC);
  if (rowH <= 2) return;
  CDCFontGuard font(pDC, GetRoleFont(0, FALSE));
  pDC->SetBkMode(TRANSPARENT);
  // Title row.
  CRect title(rc.left, rc.top, rc.right, rc.top + rowH);
  pDC->FillSolidRect(title, SchemeColor(399));
  pDC->SetTextColor(SchemeColor(92));
  pDC->DrawText(LoadText(nSide == kBid ? 62620 : 62621), title, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  // Information row: the price and the order count.
  CRect info(rc.left + 4, title.bottom, rc.right, title.bottom + rowH);
  const int count = side.nTotalCount ? side.nTotalCount : static_cast<int>(side.cells.size());
  CString text;
  text.Format("%s %s  %d%s", LPCSTR(LoadText(nSide == kBid ? 62622 : 62623)), LPCSTR(side.strPrice), count,
              LPCSTR(LoadText(62624)));
  pDC->DrawText(text, info, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  // The grid of cells.
  const int cellW = std::max(GetTextWidth(pDC, 1, "00000", FALSE), 10) + 10;
  const int left = rc.left + GetTextWidth(pDC, 0, "國", FALSE), right = rc.right - 16;
  const int columns = std::max(1, (right - left) / cellW);
  BOOL more = FALSE;
  const int shown = VisibleCells(side, &more);
  CFont* pDigits = GetRoleFont(FONTKIND_DIGIT, FALSE);
  // The set's bold digits: kept by the font manager, not made on every paint.
  CFont* pBold = GetRoleFont(FONTKIND_BOLDDIGIT, FALSE);
  for (int i = 0; i < shown + (more ? 1 : 0); i++) {
    const int col = i % columns, row = i / columns;
    CRect cell(left + col * cellW, info.bottom + row * rowH, left + (col + 1) * cellW, info.bottom + (row + 1) * rowH);
    if (cell.bottom > rc.bottom) break;
    const COLORREF textColour = SchemeColor(nSide == kBid ? 400 : 401);
    if (i == shown) {
      pDC->SetTextColor(textColour);
      pDC->DrawText("...", cell, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
      break;
    }
    const COrderQueueCell& c = side.cells[static_cast<size_t>(i)];
    const CString vol = FormatQueueVolume(c.m_nVolume);
    CDCFontGuard digits(pDC, IsBoldVolume(c.m_nVolume) && pBold ? pBold : pDigits);
    const CSize sz = pDC->GetTextExtent(vol);
    CRect box(cell.right - sz.cx - 2, cell.top + 1, cell.right, cell.bottom);
    if (c.m_nState == COrderQueueCell::kNew) pDC->FillSolidRect(box, SchemeColor(403));
    pDC->SetTextColor(c.m_nState == COrderQueueCell::kLeftFront ? SchemeColor(402) : textColour);
    pDC->DrawText(vol, cell, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    if (c.m_nState == COrderQueueCell::kLeftInside)
      pDC->FillSolidRect(CRect(box.left, box.CenterPoint().y - 1, box.right, box.CenterPoint().y + 1), SchemeColor(383));
    if (c.m_nState == COrderQueueCell::kChanged)  // the change above the cell
      pDC->FillSolidRect(CRect(box.left, cell.top, box.right, cell.top + 2), SchemeColor(404));
  }
  CPen frame(PS_SOLID, 1, SchemeColor(405));
  CDCPenGuard pen(pDC, &frame);
  CDCBrushGuard brush(pDC, CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH))));
  pDC->Rectangle(rc);
}

void CTickBAOrderQueueWnd::DrawContent(CDC* pDC, const CRect& rc) {
  pDC->FillSolidRect(rc, SchemeColor(20));
  if (!GetStockKey()) return;
  const int mid = rc.top + rc.Height() / 2;
  DrawSide(pDC, kBid, CRect(rc.left, rc.top, rc.right, mid));
  DrawSide(pDC, kAsk, CRect(rc.left, mid, rc.right, rc.bottom));
}

void CTickBAOrderQueueWnd::OnDraw(CDC* pDC) { PaintBuffered(pDC); }

void CTickBAOrderQueueWnd::DrawTo(CDC* pDC, int) { DrawContentTo(pDC); }
