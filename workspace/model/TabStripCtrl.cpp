#include "TabStripCtrl.h"

#include <algorithm>
#include <vector>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"

IMPLEMENT_DYNAMIC(CTabStripCtrl, CZephTabCtrl)

BEGIN_MESSAGE_MAP(CTabStripCtrl, CZephTabCtrl)
  ON_WM_SETCURSOR()
END_MESSAGE_MAP()

namespace {

constexpr int kTagHeight = CZephTabCtrl::kTagHeight;

// The x of the separator's slant at row y of a strip h high (bottom left to top right).
int SlantX(int x, int y, int h) { return x + (h - 1 - y) * CTabStripCtrl::kSeparator / std::max(h, 1); }

CString LoadText(UINT nID) {
  CString s;
  if (!s.LoadString(nID)) s.Empty();
  return s;
}

}  // namespace

CTabStripCtrl::CTabStripCtrl() = default;

CTabStripCtrl::~CTabStripCtrl() {
  if (m_toolTip.m_hWnd) m_toolTip.DestroyWindow();
}

COLORREF CTabStripCtrl::SchemeColor(int nNumber) {
  auto& fn = GetDrawHelperHooks().fnColorScheme;
  CColorScheme* pScheme = fn ? fn(this) : nullptr;
  if (pScheme) return pScheme->GetColor(nNumber);
  return nNumber == 20 ? ::GetSysColor(COLOR_BTNFACE) : ::GetSysColor(COLOR_BTNTEXT);
}

BOOL CTabStripCtrl::SetTabFont(CFont* pFont, BOOL bRedraw) {
  if (!pFont || !pFont->GetSafeHandle()) return FALSE;
  LOGFONT lf = {};
  if (!pFont->GetLogFont(&lf)) return FALSE;
  m_tabFont.DeleteObject();
  lf.lfHeight = -12;
  m_tabFont.CreateFontIndirect(&lf);
  if (bRedraw && m_hWnd) {
    Invalidate();
    UpdateWindow();
  }
  return TRUE;
}

int CTabStripCtrl::MeasureTab(int nTab) {
  CClientDC dc(this);
  CFont* pOld = GetTabFont() ? dc.SelectObject(GetTabFont()) : nullptr;
  const int cx = dc.GetTextExtent(GetItemText(nTab)).cx;
  if (pOld) dc.SelectObject(pOld);
  return cx;
}

int CTabStripCtrl::GetButtonsWidth() {
  CRect rc;
  GetClientRect(&rc);
  return 4 * rc.Height() + 1;
}

void CTabStripCtrl::RecalcLayout() {
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  const int n = GetItemCount();
  int needed = 0;
  for (int i = 0; i < n; ++i) {
    m_items[static_cast<size_t>(i)].nWidth = MeasureTab(i);
    needed += m_items[static_cast<size_t>(i)].nWidth + kSeparator;
  }
  auto span = [this](int i) { return m_items[static_cast<size_t>(i)].nWidth + kSeparator; };
  if (n > 0 && rc.Width() < needed + rc.Height() + kSeparator) {
    m_bScrolling = TRUE;
    m_nCurTab = std::max(m_nCurTab, 0);
    const int space = rc.Width() - GetButtonsWidth();
    m_nFirstVisible = std::clamp(m_nFirstVisible, 0, n - 1);
    if (m_nCurTab < m_nFirstVisible) {
      m_nFirstVisible = m_nCurTab;
    } else {
      int used = 0, fit = 0;
      for (int i = m_nFirstVisible; i < n && used + span(i) <= space; ++i) used += span(i), ++fit;
      if (m_nCurTab >= m_nFirstVisible + fit) m_nFirstVisible = m_nCurTab;
    }
    int used = 0;
    m_nVisibleCount = 0;
    for (int i = m_nFirstVisible; i < n && used < space; ++i) used += span(i), ++m_nVisibleCount;
    // Room left after the last tab takes earlier tabs in front while they fit whole.
    while (m_nFirstVisible > 0 && used + span(m_nFirstVisible - 1) <= space) {
      used += span(--m_nFirstVisible);
      ++m_nVisibleCount;
    }
  } else {
    m_bScrolling = FALSE;
    m_nFirstVisible = 0;
    m_nVisibleCount = n;
  }
  if (!m_toolTip.m_hWnd && m_toolTip.Create(this)) {
    m_toolTip.AddWindowTool(GetMenuButton(), LoadText(kIdsMenuTip));
    for (int i = 0; i < 3; ++i) m_toolTip.AddWindowTool(GetScrollButton(i), LoadText(kIdsFirstScrollTip + i));
  }
  const int s = rc.Height();
  if (m_bScrolling) {
    int x = rc.right;
    if (IsMenuButtonShown()) {
      x -= s;
      GetMenuButton()->MoveWindow(x, 0, s, s);
      GetMenuButton()->ShowWindow(SW_SHOW);
    } else {
      GetMenuButton()->ShowWindow(SW_HIDE);
    }
    for (int i = 2; i >= 0; --i) {
      x -= s;
      GetScrollButton(i)->MoveWindow(x, 0, s, s);
      GetScrollButton(i)->ShowWindow(SW_SHOW);
    }
  } else {
    if (IsMenuButtonShown() && n > 0) {
      GetMenuButton()->MoveWindow(needed + kSeparator, 0, s, s);
      GetMenuButton()->ShowWindow(SW_SHOW);
    } else {
      GetMenuButton()->ShowWindow(SW_HIDE);
    }
    for (int i = 0; i < 3; ++i) GetScrollButton(i)->ShowWindow(SW_HIDE);
  }
  Invalidate(FALSE);
}

int CTabStripCtrl::HitTest(CPoint point) {
  CRect rc;
  GetClientRect(&rc);
  if (point.y < rc.top || point.y >= rc.bottom) return -1;
  const int h = rc.Height();
  const int last = std::min(GetItemCount(), m_nFirstVisible + m_nVisibleCount) - 1;
  int x = 0;
  for (int i = m_nFirstVisible; i <= last; ++i) {
    // The separator in front: its right triangle is this tab's, the left one the tab before.
    if (point.x >= x && point.x < x + kSeparator) {
      if (point.x >= SlantX(x, point.y, h)) return i;
      return i > m_nFirstVisible ? i - 1 : -1;
    }
    x += kSeparator;
    const int right = std::min(x + m_items[static_cast<size_t>(i)].nWidth, static_cast<int>(rc.right));
    if (point.x >= x && point.x < right) return i;
    x += m_items[static_cast<size_t>(i)].nWidth;
  }
  if (last >= m_nFirstVisible && point.x >= x && point.x < x + kSeparator && point.x < SlantX(x, point.y, h))
    return last;
  return -1;
}

void CTabStripCtrl::DrawTabs(CDC* pDC, const CRect& rect) {
  if (!HasItems()) return;
  const COLORREF back = SchemeColor(20);
  pDC->FillSolidRect(&rect, back);
  CFont* pOldFont = GetTabFont() ? pDC->SelectObject(GetTabFont()) : nullptr;
  CBitmap* pTag = GetTagBitmap(6 * (GetColorSchemeNo() - 1) + GetStyleNo());
  if (!pTag) {
    if (pOldFont) pDC->SelectObject(pOldFont);
    return;
  }
  CDC mem;
  mem.CreateCompatibleDC(pDC);
  CBitmap* pOldBmp = mem.SelectObject(pTag);
  const int h = rect.Height();
  auto piece = [&](int x, int width, int srcX, int srcWidth) {
    const int w = std::min(width, static_cast<int>(rect.right) - x);
    if (w <= 0) return;
    pDC->StretchBlt(x, rect.top, w, h, &mem, srcX, 0, srcWidth * w / std::max(width, 1), kTagHeight, SRCCOPY);
  };
  // A separator next to the current tab: its side of the slant in the background colour.
  auto blank = [&](int x, bool currentOnRight) {
    std::vector<POINT> pts;
    if (currentOnRight)
      pts = {{x, rect.top}, {x + kSeparator, rect.top}, {x, rect.bottom}};
    else
      pts = {{x + kSeparator, rect.top}, {x + kSeparator, rect.bottom}, {x, rect.bottom}};
    CBrush brush(back);
    CPen pen(PS_SOLID, 1, back);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->Polygon(pts.data(), static_cast<int>(pts.size()));
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
  };
  TEXTMETRIC tm = {};
  pDC->GetTextMetrics(&tm);
  const int cur = GetCurSel();
  const int last = std::min(GetItemCount(), m_nFirstVisible + m_nVisibleCount) - 1;
  int x = rect.left;
  pDC->SetBkMode(TRANSPARENT);
  for (int i = m_nFirstVisible; i <= last && x < rect.right; ++i) {
    int srcX = 138;
    if (i == 0) srcX = cur == 0 ? 0 : 72;
    else if (i == cur) srcX = 256;
    else if (i == cur + 1) srcX = 308;
    piece(x, kSeparator, srcX, kSeparator);
    if (i == cur) blank(x, false);
    if (i == cur + 1 && i != 0) blank(x, true);
    x += kSeparator;
    const int width = m_items[static_cast<size_t>(i)].nWidth;
    piece(x, width, i == cur ? 10 : 82, i == cur ? 42 : 56);
    CRect body(x, rect.top, std::min(x + width, static_cast<int>(rect.right)), rect.bottom);
    pDC->SetTextColor(SchemeColor(i == cur ? 42 : 43));
    const CString text = GetItemText(i);
    if (tm.tmInternalLeading > 2) {
      pDC->DrawText(text, &body, DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_END_ELLIPSIS);
    } else {
      CRect box = body;
      if (body.Height() > tm.tmHeight + 4) box.top = body.bottom - (tm.tmHeight + 2);
      pDC->DrawText(text, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    x += width;
  }
  if (x < rect.right && last >= m_nFirstVisible) {
    piece(x, kSeparator, last == cur ? 52 : 440, kSeparator);
    if (last == cur) blank(x, false);
    x += kSeparator;
  }
  if (x < rect.right) pDC->FillSolidRect(x, rect.top, rect.right - x, h, back);
  mem.SelectObject(pOldBmp);
  if (pOldFont) pDC->SelectObject(pOldFont);
}

void CTabStripCtrl::Print(CDC* pDC) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  CClientDC screen(this);
  CDC mem;
  CBitmap bitmap;
  if (!mem.CreateCompatibleDC(&screen) || !bitmap.CreateBitmap(rc.Width(), rc.Height(), 1, 32, nullptr)) return;
  CBitmap* pOld = mem.SelectObject(&bitmap);
  mem.FillSolidRect(&rc, SchemeColor(20));
  DrawTabs(&mem, rc);
  PrintingScrollControl(&mem);
  mem.SelectObject(pOld);
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = rc.Width();
  bi.bmiHeader.biHeight = -rc.Height();
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  std::vector<DWORD> bits(static_cast<size_t>(rc.Width()) * static_cast<size_t>(rc.Height()));
  if (!::GetDIBits(screen.GetSafeHdc(), static_cast<HBITMAP>(bitmap.GetSafeHandle()), 0, rc.Height(), bits.data(), &bi,
                   DIB_RGB_COLORS))
    return;
  ::StretchDIBits(pDC->GetSafeHdc(), 0, 0, rc.Width(), rc.Height(), 0, 0, rc.Width(), rc.Height(), bits.data(), &bi,
                  DIB_RGB_COLORS, SRCCOPY);
}

BOOL CTabStripCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (HCURSOR arrow = ::LoadCursor(NULL, IDC_ARROW)) {
    ::SetCursor(arrow);
    return TRUE;
  }
  return CZephTabCtrl::OnSetCursor(pWnd, nHitTest, message);
}
