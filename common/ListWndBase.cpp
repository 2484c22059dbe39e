#include "ListWndBase.h"

#include <algorithm>
#include <new>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "StrUtil.h"

namespace {

const int kStep[7] = {4, 1, 1, 2, 1, 1, 1};
const int kDivisor[7] = {1, 1, 1, 1, 1, 1, 1};

// A modulo that stays in 0 .. m - 1 for negative values too.
int Wrap(int v, int m) {
  int r = v % m;
  return r < 0 ? r + m : r;
}

COLORREF SchemeColor(CColorScheme* pScheme, int nNumber) {
  return pScheme ? pScheme->GetColor(nNumber) : RGB(128, 128, 128);
}

}  // namespace

// ---------------------------------------------------------------- CMarqueeData

int CMarqueeData::SetSpeed(int nSpeed) {
  if (nSpeed < 0 || nSpeed > 6) return -1;
  int old = m_nSpeed;
  m_nSpeed = nSpeed;
  return old;
}

void CMarqueeData::SetFontSize(int nSize) {
  if (nSize >= 8 && nSize <= 28) m_nFontSize = nSize;
}

int CMarqueeData::GetStep() const {
  int step = kStep[m_nSpeed];
  if (m_nFontSize > 12) step = step * m_nFontSize / 12;
  return std::max(step, 1);
}

int CMarqueeData::GetDivisor() const { return kDivisor[m_nSpeed]; }

int CMarqueeData::SpeedIndexOfSetting(int nSetting) {
  switch (nSetting) {
    case 1: return 0;
    case 2: return 3;
    case 3: return 6;
    default: return -1;
  }
}

// ---------------------------------------------------------------- CMarqueeItem

void CMarqueeItem::Draw(CDC* pDC, CColorScheme* pScheme, const CRect& rcClip, int x, int y, int nHover, CFont*,
                        CFont*) {
  CRect rc = m_rect;
  rc.OffsetRect(x, y);
  CRect meet;
  if (!meet.IntersectRect(rc, rcClip)) return;
  COLORREF clr = SchemeColor(pScheme, 21);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(clr);
  pDC->DrawText(m_strText, rc, DT_SINGLELINE | DT_CENTER | DT_NOPREFIX);
  if (nHover == 1) pDC->FillSolidRect(rc.left, rc.bottom, rc.Width(), 1, clr);
}

void CMarqueeItem::Measure(CDC* pDC, HFONT hMain, HFONT) {
  HGDIOBJ old = hMain ? ::SelectObject(pDC->m_hDC, hMain) : NULL;
  CRect rc(0, 0, 0, 0);
  pDC->DrawText(m_strText, rc, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
  m_rect = rc;
  if (old) ::SelectObject(pDC->m_hDC, old);
}

int CMarqueeItem::HitTest(int x, int y) { return m_rect.PtInRect(CPoint(x, y)) ? 1 : 0; }

int CMarqueeItem::GetWidth() { return std::max(GetPadding() + GetTextWidth(), 20); }

CRect CMarqueeItem::GetPartRect(int nKind) { return nKind == 1 ? m_rect : CRect(0, 0, 0, 0); }

int CMarqueeItem::GetTextWidth() { return m_rect.right - m_rect.left; }

void CMarqueeItem::SetTooltip(NMHDR* pNMHDR, LRESULT* pResult, const CString& text) {
  if (pNMHDR->code == TTN_NEEDTEXTW) {
    auto* p = reinterpret_cast<TOOLTIPTEXTW*>(pNMHDR);
    int n = ::MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), p->szText, 79);
    p->szText[std::max(n, 0)] = 0;
    p->lpszText = p->szText;
  } else {
    auto* p = reinterpret_cast<TOOLTIPTEXTA*>(pNMHDR);
    lstrcpynA(p->szText, text, 80);
    p->lpszText = p->szText;
  }
  if (pResult) *pResult = 0;
  // Tips can be shown under the owner's other pop-ups: bring this one up.
  if (pNMHDR->hwndFrom)
    ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

int CMarqueeItem::GetTooltipText(NMHDR* pNMHDR, LRESULT* pResult) {
  SetTooltip(pNMHDR, pResult, pNMHDR->idFrom == 1 ? "MarqueeItemName" : CStrUtil::LoadResourceString(48208));
  return 1;
}

void CMarqueeItem::Assign(const CMarqueeItem& other) {
  m_rect = other.m_rect;
  m_strText = other.m_strText;
}

void CMarqueeItem::OnContextMenu(CWnd* pWnd, int x, int y) {
  CMenu menu;
  if (!menu.LoadMenu(IDM_MARQUEE_ITEM)) return;
  CMenu* pPopup = menu.GetSubMenu(0);
  if (!pPopup) return;
  auto* pList = dynamic_cast<CListWndBase*>(pWnd);
  BOOL old = pList ? pList->SetFrozen(TRUE) : FALSE;
  pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, pWnd);
  if (pList) pList->SetFrozen(old);
}

// ---------------------------------------------------------------- CListWndBase

IMPLEMENT_DYNAMIC(CListWndBase, CWnd)

BEGIN_MESSAGE_MAP(CListWndBase, CWnd)
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_WM_PAINT()
  ON_WM_SETCURSOR()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_CONTEXTMENU()
  ON_WM_SIZE()
  ON_WM_CANCELMODE()
  ON_WM_ERASEBKGND()
  ON_WM_RBUTTONDOWN()
  ON_WM_MOUSELEAVE()
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
  ON_MESSAGE(WM_MARQUEE_TICK, OnMarqueeTick)
END_MESSAGE_MAP()

CListWndBase::CListWndBase() = default;

CListWndBase::~CListWndBase() {
  if (m_hItemCursor) ::DestroyCursor(m_hItemCursor);
  if (m_hBackCursor) ::DestroyCursor(m_hBackCursor);
  for (int i = 0; i < m_nListCount; i++) {
    for (INT_PTR j = 0; j < m_lists[i].GetSize(); j++) delete m_lists[i][j];
    m_lists[i].RemoveAll();
  }
}

BOOL CListWndBase::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW));
  return CWnd::PreCreateWindow(cs);
}

BOOL CListWndBase::Create(CWnd* pParent, UINT nID) {
  if (!CWnd::Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), pParent, nID)) return FALSE;
  if (!m_timer.Start(this, WM_MARQUEE_TICK, MARQUEE_TICK_MS)) {
    DestroyWindow();
    return FALSE;
  }
  EnableToolTips(TRUE);
  return TRUE;
}

// ---- lists

void CListWndBase::RefillItems() {
  DropScrolledItems(m_lists[0]);
  AppendItems(m_lists[0]);
  MeasureList(0);
}

BOOL CListWndBase::CopyItems(CMarqueeItemArray& dest, CMarqueeItemArray& src) {
  if (!CreateItems(dest, int(src.GetSize()))) return FALSE;
  for (INT_PTR i = 0; i < src.GetSize(); i++) dest[i]->Assign(*src[i]);
  return TRUE;
}

void CListWndBase::DeleteItems(CMarqueeItemArray& list) {
  for (INT_PTR i = 0; i < list.GetSize(); i++) {
    delete list[i];
    list[i] = nullptr;
  }
}

BOOL CListWndBase::CreateItems(CMarqueeItemArray& list, int nCount) {
  DeleteItems(list);
  return CreateMarqueeItemsOf<CMarqueeItem>(list, nCount);
}

BOOL CListWndBase::LoadItems(CMarqueeItemArray& list) { return CreateItems(list, 2); }

void CListWndBase::MeasureList(int nIndex) {
  if (nIndex < 0 || nIndex >= MARQUEE_LIST_MAX || !m_hWnd) return;
  CClientDC dc(this);
  HFONT hMain = GetItemFontHandle(0), hSecond = GetItemFontHandle(1);
  int width = 0;
  CMarqueeItemArray& list = m_lists[nIndex];
  for (INT_PTR i = 0; i < list.GetSize(); i++) {
    if (!list[i]) continue;
    list[i]->Measure(&dc, hMain, hSecond);
    width += list[i]->GetWidth();
  }
  m_nListWidth[nIndex] = width;
}

void CListWndBase::OnBackgroundContextMenu(CWnd*, int, int) {}
CFont* CListWndBase::GetItemFont(int) { return nullptr; }
HFONT CListWndBase::GetItemFontHandle(int) { return NULL; }
HCURSOR CListWndBase::LoadMarqueeCursor(UINT) { return NULL; }

void CListWndBase::DrawContent(CDC* pDC, const CRect& rcClip, int nBaseX) {
  CColorScheme* pScheme = GetColorScheme();
  CFont* pMain = GetItemFont(0);
  CFont* pSecond = GetItemFont(1);
  int top = GetTopOffset();
  int x = nBaseX;
  for (int l = 0; l < m_nListCount; l++) {
    CMarqueeItemArray& list = m_lists[l];
    for (INT_PTR i = 0; i < list.GetSize(); i++) {
      CMarqueeItem* p = list[i];
      if (!p) continue;
      int w = p->GetWidth();
      // Only items that reach into the clip can draw anything.
      if (x <= rcClip.right && x + w >= rcClip.left)
        p->Draw(pDC, pScheme, rcClip, x, top, m_nHover - CodeOf(l, int(i)), pMain, pSecond);
      x += w;
    }
    x += MARQUEE_LIST_GAP;
  }
}

void CListWndBase::DrawBackground(CDC* pDC) {
  CRect rc;
  GetClientRect(rc);
  pDC->FillSolidRect(rc, RGB(0, 0, 0));
}

void CListWndBase::DropScrolledItems(CMarqueeItemArray& list) {
  if (list.GetSize() < 10) return;
  while (list.GetSize() > 0) {
    CMarqueeItem* p = list[0];
    int w = p ? p->GetWidth() : 0;
    if (w > m_nScroll) break;
    delete p;
    list.RemoveAt(0);
    m_nScroll -= w;
  }
}

void CListWndBase::AppendItems(CMarqueeItemArray& list) {
  for (int i = 0; i < 2; i++) {
    CMarqueeItem* p = new (std::nothrow) CMarqueeItem;
    if (p) list.Add(p);
  }
}

// ---- state

void CListWndBase::Pause(BOOL bOn) {
  if (bOn && !m_bPaused) {
    m_timer.Suspend();
    m_bPaused = TRUE;
  } else if (!bOn && m_bPaused) {
    m_timer.Resume();
    m_bPaused = FALSE;
  }
}

BOOL CListWndBase::SetFrozen(BOOL bFrozen) {
  BOOL old = m_bFrozen;
  m_bFrozen = bFrozen;
  return old;
}

void CListWndBase::Reset() {
  for (int i = 0; i < m_nListCount; i++) {
    DeleteItems(m_lists[i]);
    m_lists[i].RemoveAll();
  }
  m_nListCount = 1;
  CRect rc(0, 0, 0, 0);
  if (m_hWnd && GetParent()) GetParent()->GetClientRect(rc);
  m_nScroll = -rc.Width();
  for (int& w : m_nListWidth) w = 0;
  m_nHover = m_nPressed = 0;
  if (m_hWnd) Invalidate();
}

int CListWndBase::GetTotalWidth() const {
  int total = 0;
  for (int i = 0; i < m_nListCount; i++) total += m_nListWidth[i];
  return std::max(total, 1);
}

int CListWndBase::GetTopOffset() {
  int padding = 0;
  for (int l = 0; l < m_nListCount; l++)
    for (INT_PTR i = 0; i < m_lists[l].GetSize(); i++)
      if (m_lists[l][i]) padding = std::max(padding, m_lists[l][i]->GetPadding());
  if (padding < 1) return 1;  // an empty strip: no item gives its padding
  CRect rc;
  GetClientRect(rc);
  return std::min(std::max((rc.Height() - padding) / 2, 1), padding);
}

CColorScheme* CListWndBase::GetColorScheme() {
  auto& fn = GetDrawHelperHooks().fnColorScheme;
  return fn ? fn(this) : nullptr;
}

CMarqueeItem* CListWndBase::ItemOfCode(int nCode) {
  int l = nCode / 10000, i = (nCode % 10000) / 10;
  if (nCode <= 0 || l >= m_nListCount || i >= m_lists[l].GetSize()) return nullptr;
  return m_lists[l][i];
}

int CListWndBase::HitTest(int x, int y) {
  int total = GetTotalWidth();
  int xc = (x + m_nScroll) % total;  // left of entering content stays negative: no item
  int yc = y - GetTopOffset();
  for (int l = 0; l < m_nListCount; l++) {
    CMarqueeItemArray& list = m_lists[l];
    for (INT_PTR i = 0; i < list.GetSize(); i++) {
      CMarqueeItem* p = list[i];
      if (!p) continue;
      int k = p->HitTest(xc, yc);
      if (k) return CodeOf(l, int(i)) + k;
      xc -= p->GetWidth();
    }
    xc -= MARQUEE_LIST_GAP;
  }
  return 0;
}

void CListWndBase::SetHover(int nCode) {
  if (nCode == m_nHover) return;
  m_nHover = nCode;
  Invalidate(FALSE);
}

void CListWndBase::ScrollBy(int nOld) {
  if (nOld == m_nScroll) return;
  ::ScrollWindow(m_hWnd, nOld - m_nScroll, 0, NULL, NULL);
}

// ---- painting

void CListWndBase::PaintContent(CDC* pDC, const CRect& rcClip) {
  CFont* pFont = GetItemFont(0);
  CFont* pOldFont = pFont ? pDC->SelectObject(pFont) : nullptr;
  CPoint oldOrg = pDC->SetWindowOrg(m_nScroll, 0);
  int total = GetTotalWidth();
  CRect rc;
  GetClientRect(rc);
  rc.OffsetRect(m_nScroll, 0);
  rc.left = std::max<LONG>(rc.left, 0);
  rc.right = std::max<LONG>(rc.right, 0);
  CRect clip = rcClip;
  clip.OffsetRect(m_nScroll, 0);
  for (int i = rc.left / total; i <= rc.right / total; i++) DrawContent(pDC, clip, i * total);
  pDC->SetWindowOrg(oldOrg);
  if (pOldFont) pDC->SelectObject(pOldFont);
}

void CListWndBase::OnPaint() {
  CPaintDC dc(this);
  PaintContent(&dc, dc.m_ps.rcPaint);
}

BOOL CListWndBase::OnEraseBkgnd(CDC* pDC) {
  DrawBackground(pDC);
  return TRUE;
}

void CListWndBase::RenderTo(CDC* pDC) {
  BOOL old = SetFrozen(TRUE);
  CRect rc;
  GetClientRect(rc);
  CDC mem;
  CBitmap bmp;
  if (mem.CreateCompatibleDC(pDC) && bmp.CreateCompatibleBitmap(pDC, rc.Width(), rc.Height())) {
    CBitmap* pOld = mem.SelectObject(&bmp);
    DrawBackground(&mem);
    PaintContent(&mem, rc);
    pDC->BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
    mem.SelectObject(pOld);
  } else {
    DrawBackground(pDC);
    PaintContent(pDC, rc);
  }
  SetFrozen(old);
}

// ---- the tick

LRESULT CListWndBase::OnMarqueeTick(WPARAM, LPARAM) {
  // A slow window never builds a backlog: the ticks queued meanwhile are one.
  MSG msg;
  while (::PeekMessageA(&msg, m_hWnd, WM_MARQUEE_TICK, WM_MARQUEE_TICK, PM_REMOVE)) {
  }
  RunTick();
  return 0;
}

void CListWndBase::OnTimer(UINT_PTR) { RunTick(); }

void CListWndBase::RunTick() {
  if (m_bPaused || !m_nActive || !m_hWnd) return;
  int old = m_nScroll;
  int step = m_data.GetStep();
  m_nTickCount = (m_nTickCount + 1) % m_data.GetDivisor();
  CRect rc;
  GetClientRect(rc);
  if (!m_bLoaded) {
    if (!IsWindowVisible()) return;
    if (!LoadItems(m_lists[0])) return;
    m_nListCount = 1;
    MeasureList(0);
    m_bLoaded = TRUE;
    m_nScroll = -rc.Width();
    Invalidate();
    return;
  }
  if (m_bDragging || m_bFrozen || m_nTickCount != 0 || m_nPressed || m_nHover) return;
  CPoint pt;
  if (::GetCursorPos(&pt) && ::WindowFromPoint(pt) == m_hWnd) {
    ScreenToClient(&pt);
    SetHover(HitTest(pt.x, pt.y));
    if (m_nHover) return;
  }
  int total = GetTotalWidth();
  int right = m_nScroll + rc.Width();
  int bound = right <= 0 ? total : (right + total - 1) / total * total;
  if (right <= bound && bound < right + step) {
    RefillItems();
    old = m_nScroll;
  }
  m_nScroll += step;
  if (m_nScroll > 0) m_nScroll %= GetTotalWidth();
  ScrollBy(old);
  UpdateWindow();
}

// ---- mouse

void CListWndBase::OnLButtonDown(UINT, CPoint point) {
  m_nPressed = HitTest(point.x, point.y);
  if (m_nPressed == 0) {
    m_bDragging = TRUE;
    m_ptAnchor = point;
  }
  SetCapture();
}

void CListWndBase::OnMouseMove(UINT, CPoint point) {
  TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
  ::TrackMouseEvent(&tme);
  if (m_nPressed) {
    int code = HitTest(point.x, point.y);
    SetHover(code == m_nPressed ? code : 0);
  } else if (m_bDragging) {
    if (point.x == m_ptAnchor.x) return;
    int old = m_nScroll;
    CRect rc;
    GetClientRect(rc);
    if (m_nScroll < 0)
      m_nScroll = std::max<int>(m_nScroll + m_ptAnchor.x - point.x, -rc.Width());
    else
      m_nScroll = Wrap(m_nScroll + m_ptAnchor.x - point.x, GetTotalWidth());
    m_ptAnchor = point;
    ScrollBy(old);
  } else {
    SetHover(HitTest(point.x, point.y));
  }
}

void CListWndBase::OnLButtonUp(UINT, CPoint point) {
  if (m_nPressed) {
    m_nPressed = 0;
    ReleaseCapture();
  }
  if (m_bDragging) {
    if (point.x != m_ptAnchor.x) OnMouseMove(0, point);  // the same limits as a drag step
    m_bDragging = FALSE;
    ReleaseCapture();
  }
}

void CListWndBase::OnLButtonDblClk(UINT nFlags, CPoint point) { CWnd::OnLButtonDblClk(nFlags, point); }

void CListWndBase::CancelPress() {
  if (m_nPressed) {
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    SetHover(HitTest(pt.x, pt.y));
    ReleaseCapture();
    m_nPressed = 0;
  }
  if (m_bDragging) {
    m_bDragging = FALSE;
    ReleaseCapture();
  }
}

void CListWndBase::OnRButtonDown(UINT, CPoint) { CancelPress(); }

void CListWndBase::OnCancelMode() {
  CWnd::OnCancelMode();
  CancelPress();
}

void CListWndBase::OnMouseLeave() {
  m_nHover = 0;
  Invalidate(FALSE);
}

void CListWndBase::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (m_nScroll < -cx) m_nScroll = -cx;
  Invalidate();
}

BOOL CListWndBase::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (pWnd != this) return CWnd::OnSetCursor(pWnd, nHitTest, message);
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  HCURSOR hCursor;
  if (HitTest(pt.x, pt.y) > 0) {
    if (!m_hItemCursor) {
      CColorScheme* pScheme = GetColorScheme();
      m_hItemCursor = LoadMarqueeCursor(pScheme ? pScheme->GetStyleCursorID() : 992);
    }
    hCursor = m_hItemCursor;
  } else {
    if (!m_hBackCursor) m_hBackCursor = LoadMarqueeCursor(IDC_MARQUEE_BACKGROUND);
    hCursor = m_hBackCursor;
  }
  if (!hCursor) return CWnd::OnSetCursor(pWnd, nHitTest, message);
  ::SetCursor(hCursor);
  return TRUE;
}

void CListWndBase::OnContextMenu(CWnd*, CPoint pos) {
  CPoint pt = pos;
  ScreenToClient(&pt);
  int code = HitTest(pt.x, pt.y);
  CWnd* pParent = GetParent();
  if (!pParent) return;
  int kind = code % 10;
  if (kind == 0) {
    OnBackgroundContextMenu(pParent, pos.x, pos.y);
  } else if (kind == 1) {
    if (CMarqueeItem* p = ItemOfCode(code)) p->OnContextMenu(this, pos.x, pos.y);
  }
}

void CListWndBase::OnDestroy() {
  m_timer.Stop();
  CWnd::OnDestroy();
}

// ---- tooltips

INT_PTR CListWndBase::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  auto* self = const_cast<CListWndBase*>(this);
  int code = self->HitTest(point.x, point.y);
  if (code <= 0 || code % 10 != 1) return code;
  int l = code / 10000, item = (code % 10000) / 10;
  CMarqueeItem* p = self->ItemOfCode(code);
  if (!p) return code;
  CRect rc = p->GetPartRect(1);
  int x = 0;
  for (int i = 0; i < l; i++) x += m_nListWidth[i] + MARQUEE_LIST_GAP;
  for (int i = 0; i < item; i++)
    if (m_lists[l][i]) x += m_lists[l][i]->GetWidth();
  rc.OffsetRect(x - m_nScroll, self->GetTopOffset());
  CRect client;
  GetClientRect(client);
  int total = GetTotalWidth();
  if (total == client.Width()) {
    while (!rc.PtInRect(point) && rc.left <= client.right) rc.OffsetRect(total, 0);
  }
  rc.IntersectRect(rc, client);
  if (pTI) {
    pTI->hwnd = m_hWnd;
    pTI->uId = UINT_PTR(code);
    pTI->rect = rc;
    pTI->lpszText = LPSTR_TEXTCALLBACK;
  }
  return code;
}

BOOL CListWndBase::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  UINT_PTR id = pNMHDR->idFrom;
  UINT flags = pNMHDR->code == TTN_NEEDTEXTW ? reinterpret_cast<TOOLTIPTEXTW*>(pNMHDR)->uFlags
                                              : reinterpret_cast<TOOLTIPTEXTA*>(pNMHDR)->uFlags;
  if (flags & TTF_IDISHWND) id = UINT_PTR(::GetDlgCtrlID(HWND(id)));
  int code = int(id);
  CMarqueeItem* p = ItemOfCode(code);
  if (!p) return FALSE;
  pNMHDR->idFrom = UINT_PTR(code % 10);
  return p->GetTooltipText(pNMHDR, pResult);
}
