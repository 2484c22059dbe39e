#include "TickBAOrderQueueWnd.h"

#include <zephStock.h>

#include <algorithm>

#include "DCFontGuard.h"
#include "DCPenGuard.h"
#include "FontSet.h"
#include "ColorScheme.h"
#include "PostTimerThread.h"
#include "TickModeData.h"

IMPLEMENT_DYNCREATE(CTickBAOrderQueueWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickBAOrderQueueWnd, CTickChildWnd)
  ON_MESSAGE(WM_QUEUE_TICK, OnQueueTick)
  ON_MESSAGE(WM_QUEUE_SETTLE, OnQueueSettle)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_BN_CLICKED(CTickBAOrderQueueWnd::kPlacementButton, OnPlacementButton)
  ON_BN_CLICKED(CTickBAOrderQueueWnd::kLevelsButton, OnLevelsButton)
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

int CTickBAOrderQueueWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Hidden until the first size places them.
  const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | BS_CENTER;
  if (!m_btnVertical.Create("", style, CRect(), this, kPlacementButton) ||
      !m_btnShowLevels.Create("", style, CRect(), this, kLevelsButton))
    return -1;
  const int scheme = m_pColorScheme ? std::max(0, m_pColorScheme->GetStyle()) : 0;
  int first = 11;
  for (CZephTwoStateBtn* b : {&m_btnVertical, &m_btnShowLevels}) {
    b->SetStripBitmap(57, 16, 16, 0, scheme);
    b->SetDrawState(1, 1);
    b->SetFirstImage(first++);
  }
  m_btnVertical.SetCheck(m_bVertical);
  m_btnShowLevels.SetCheck(!m_bShowLevels);
  return 0;
}

void CTickBAOrderQueueWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0 || !m_btnVertical.m_hWnd) return;
  m_btnVertical.SetWindowPos(nullptr, cx - 16, 0, 16, 16, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  m_btnShowLevels.SetWindowPos(nullptr, cx - 16, 18, 16, 16, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CTickBAOrderQueueWnd::OnPlacementButton() {
  m_bVertical = !m_bVertical;
  if (CTickModeData* pData = GetModeData()) pData->SetBAVertical(m_bVertical);
  m_btnVertical.SetCheck(m_bVertical);
  Invalidate(FALSE);
  UpdateWindow();
}

void CTickBAOrderQueueWnd::OnLevelsButton() {
  m_bShowLevels = !m_bShowLevels;
  if (CTickModeData* pData = GetModeData()) pData->SetBAShow(m_bShowLevels);
  m_btnShowLevels.SetCheck(!m_bShowLevels);
  Invalidate(FALSE);
  UpdateWindow();
}

void CTickBAOrderQueueWnd::OnReload() {
  m_bWaitFullQuote = TRUE;
  if (CStockKey* pKey = GetStockKey()) {
    pKey->UpdateTick(30, 0, 0);
    pKey->UpdateTick(31, 0, 0);
  }
  ReloadSide(kBid);
  ReloadSide(kAsk);
  CTickChildWnd::OnReload();
}

void CTickBAOrderQueueWnd::GetSideAreas(const CRect& rc, CRect* pBid, CRect* pAsk) const {
  *pBid = *pAsk = rc;
  if (m_bVertical) {
    pBid->bottom = rc.top + rc.Height() / 2;
    pAsk->top = pBid->bottom;
  } else {
    pBid->right = rc.left + rc.Width() / 2;
    pAsk->left = pBid->right;
  }
}

int CTickBAOrderQueueWnd::LevelPriceField(int nSide, int nLevel) {
  if (nLevel < 2 || nLevel > 10) return 0;
  if (nLevel <= 5) return (nSide == kBid ? 18 : 28) + nLevel - 2;
  return (nSide == kBid ? 231 : 241) + nLevel - 6;
}

void CTickBAOrderQueueWnd::OnShowChild(BOOL bShown) {
  if (bShown) {
    if (CTickModeData* pData = GetModeData()) {
      m_bVertical = pData->GetBAVertical();
      m_bShowLevels = pData->GetBAShow();
    }
    if (m_btnVertical.m_hWnd) {
      m_btnVertical.SetCheck(m_bVertical);
      m_btnShowLevels.SetCheck(!m_bShowLevels);
    }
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
  if (!bid && !ask && !m_bWaitFullQuote) return;
  // After a reload the window waits until the best prices and volumes all came.
  if (CStockKey* pKey = GetStockKey(); pKey && m_bWaitFullQuote) {
    BOOL full = TRUE;
    for (int f : {17, 22, 27, 32}) {
      const int v = pKey->GetField(f);
      full = full && v != kStockNoValue && v > 0;
    }
    if (full) m_bWaitFullQuote = FALSE;
  }
  RepaintForData();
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
  // The nine levels keep their rows at the side's bottom while shown.
  const int gridBottom = m_bShowLevels ? std::max<int>(info.bottom, rc.bottom - 9 * rowH) : rc.bottom;
  int lastRow = 0;
  for (int i = 0; i < shown + (more ? 1 : 0); i++) {
    const int col = i % columns, row = i / columns;
    CRect cell(left + col * cellW, info.bottom + row * rowH, left + (col + 1) * cellW, info.bottom + (row + 1) * rowH);
    if (cell.bottom > gridBottom) break;
    lastRow = row + 1;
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
  if (m_bShowLevels) DrawLevels(pDC, nSide, rc, std::min<int>(gridBottom, info.bottom + lastRow * rowH));
  CPen frame(PS_SOLID, 1, SchemeColor(405));
  CDCPenGuard pen(pDC, &frame);
  CDCBrushGuard brush(pDC, CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH))));
  pDC->Rectangle(rc);
}

void CTickBAOrderQueueWnd::DrawLevels(CDC* pDC, int nSide, const CRect& rc, int nTop) {
  CStockKey* pKey = GetStockKey();
  const int rowH = GetLineHeight(pDC);
  if (!pKey || rowH <= 2) return;
  const int ref = pKey->GetField(6);
  CString labels[9], prices[9], volumes[9];
  int widest = 0;
  for (int i = 0; i < 9; i++) {
    labels[i] = LoadText((nSide == kBid ? 62513 : 62524) + i);
    pKey->GetFieldString(LevelPriceField(nSide, i + 2), prices[i]);
    pKey->GetFieldString(LevelVolumeField(nSide, i + 2), volumes[i]);
    for (const CString* t : {&labels[i], &prices[i], &volumes[i]})
      widest = std::max(widest, GetTextWidthCached(pDC, t == &labels[i] ? 0 : 1, *t, FALSE));
  }
  const int colW = std::min(widest + 30, rc.Width() / 3);
  for (int i = 0; i < 9; i++) {
    const int top = nTop + i * rowH;
    if (top + rowH > rc.bottom) break;
    const CRect label(rc.left + 2, top, rc.left + colW, top + rowH), price(label.right, top, label.right + colW, top + rowH),
        volume(price.right, top, price.right + colW, top + rowH);
    const int p = pKey->GetField(LevelPriceField(nSide, i + 2));
    const int colour = p == kStockNoValue || p == 0 || ref == kStockNoValue ? 21 : p > ref ? 28 : p < ref ? 29 : 21;
    {
      CDCFontGuard font(pDC, GetRoleFont(0, FALSE));
      pDC->SetTextColor(SchemeColor(92));
      pDC->DrawText(labels[i], CRect(label), DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    CDCFontGuard font(pDC, GetRoleFont(1, FALSE));
    pDC->SetTextColor(SchemeColor(colour));
    pDC->DrawText(prices[i].IsEmpty() ? CString("--") : prices[i], CRect(price), DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    pDC->SetTextColor(SchemeColor(408));
    pDC->DrawText(volumes[i], CRect(volume), DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  }
}

void CTickBAOrderQueueWnd::DrawContent(CDC* pDC, const CRect& rc) {
  pDC->FillSolidRect(rc, SchemeColor(20));
  if (!GetStockKey()) return;
  CRect bid, ask;
  GetSideAreas(rc, &bid, &ask);
  DrawSide(pDC, kBid, bid);
  DrawSide(pDC, kAsk, ask);
}

void CTickBAOrderQueueWnd::OnDraw(CDC* pDC) { PaintBuffered(pDC); }

void CTickBAOrderQueueWnd::DrawTo(CDC* pDC, int) { DrawContentTo(pDC); }
