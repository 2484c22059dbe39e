/*
 * Popup list of texts to choose from, shown at an anchor rectangle and reporting to its owner
 * window. Each OnPick rebuilds the choices, from the provider or else from FillDefaults, lets
 * OnListFilled amend them, then highlights the row matching the current text and shows the window.
 * Mouse and key handlers share the highlighted row m_nCurSel and the first shown row m_nTop, and
 * finish through PickChoice or CancelPick. Both hide the list before sending
 * WM_ZEPHT_PICKER_NOTIFY, with wParam 1 for a pick and 0 for a cancel. The window is only hidden,
 * so the next OnPick reuses it.
 */
#include "ZephtPicker.h"

#include <algorithm>
#include <cstdlib>

#include "TradeColors.h"
#include "TradeTexts.h"

IMPLEMENT_DYNAMIC(CZephtPicker, CWnd)
IMPLEMENT_DYNAMIC(CZephtVolPicker, CZephtPicker)
IMPLEMENT_DYNAMIC(CZephtPricePicker2, CZephtPicker)

BEGIN_MESSAGE_MAP(CZephtPicker, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_KEYDOWN()
  ON_WM_KILLFOCUS()
  ON_WM_MOUSEWHEEL()
  ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

namespace {

const int kMaxRows = 12;
const int kMinWidth = 90;

// Both texts read as the same number ("10" and "10.00").
bool SameNumber(LPCSTR a, LPCSTR b) {
  // strtod reads an empty text as 0 with nothing left over, so without this test "" would match
  // "0".
  if (!a || !b || !*a || !*b) return false;
  char *ea = nullptr, *eb = nullptr;
  double va = std::strtod(a, &ea), vb = std::strtod(b, &eb);
  // Both parses must reach the end of their text: "10x" stops at the x and matches nothing.
  return ea && !*ea && eb && !*eb && va == vb;
}

}  // namespace

CZephtPicker::~CZephtPicker() {
  if (GetSafeHwnd()) DestroyWindow();
}

int CZephtPicker::AddChoice(LPCSTR lpszText, LPCSTR lpszResult, BOOL bKind) {
  Choice c;
  c.strText = lpszText ? lpszText : "";
  c.strResult = lpszResult ? lpszResult : (LPCSTR)c.strText;
  c.bKind = bKind;
  m_choices.push_back(c);
  return (int)m_choices.size() - 1;
}

// The pointer leads into m_choices, so use it before the list is changed or refilled.
const CZephtPicker::Choice* CZephtPicker::GetChoice(int nIndex) const {
  return nIndex >= 0 && nIndex < GetChoiceCount() ? &m_choices[size_t(nIndex)] : nullptr;
}

int CZephtPicker::VisibleRows() const { return std::min(GetChoiceCount(), kMaxRows); }

BOOL CZephtPicker::EnsureWindow(CWnd* pOwner) {
  if (GetSafeHwnd()) {
    // The owner may differ between two grids sharing a column class.
    ::SetWindowLongPtrA(m_hWnd, GWLP_HWNDPARENT, (LONG_PTR)pOwner->GetSafeHwnd());
    return TRUE;
  }
  LPCSTR cls = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), NULL, NULL);
  return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, cls, "", WS_POPUP | WS_BORDER, 0, 0, 10, 10,
                  pOwner->GetSafeHwnd(), NULL);
}

BOOL CZephtPicker::OnPick(CWnd* pOwner, const RECT& rcAnchor, LPCSTR lpszText) {
  if (!pOwner || !pOwner->GetSafeHwnd()) return FALSE;
  LPCSTR text = lpszText ? lpszText : "";
  ResetChoices();
  m_strCurrent = text;
  if (!m_pProvider || !m_pProvider->FillPickerData(this) || m_choices.empty()) {
    // A provider that fails may already have added rows; they are dropped so that they don't mix
    // with the defaults.
    ResetChoices();
    FillDefaults(text);
  }
  OnListFilled(text);
  if (m_choices.empty()) return FALSE;

  m_nCurSel = -1;
  for (int i = 0; i < GetChoiceCount(); ++i) {
    const Choice& c = m_choices[size_t(i)];
    if (c.strResult == text || c.strText == text || SameNumber(c.strResult, text)) {
      m_nCurSel = i;
      break;
    }
  }
  const int rows = VisibleRows();
  // Puts the highlighted row near the middle without scrolling past the last page. With 30 choices
  // and 12 rows, row 20 gives top 14, while row 28 gives 18 instead of 22.
  m_nTop = m_nCurSel < 0 ? 0 : std::max(0, std::min(m_nCurSel - rows / 2, GetChoiceCount() - rows));

  if (!EnsureWindow(pOwner)) return FALSE;
  m_hOwner = pOwner->GetSafeHwnd();
  // Emptied on each opening, so a cancel leaves no result from an earlier pick.
  m_strResult.Empty();
  const int w = std::max<int>(kMinWidth, rcAnchor.right - rcAnchor.left);
  // The 2 extra pixels are for the one-pixel border above and below, so that whole rows fit the
  // client area.
  const int h = rows * GetItemHeight() + 2;
  int y = rcAnchor.bottom;
  // No room below the button: open above it.
  if (y + h > ::GetSystemMetrics(SM_CYSCREEN) && rcAnchor.top - h >= 0) y = rcAnchor.top - h;
  // A button at the screen's right edge: the list stays on the screen.
  const int x = std::max(0, std::min<int>(rcAnchor.left, ::GetSystemMetrics(SM_CXSCREEN) - w));
  // The in-place edit keeps the focus while the list is open.
  SetWindowPos(&CWnd::wndTopMost, x, y, w, h, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  Invalidate();
  return TRUE;
}

BOOL CZephtPicker::IsPickerOpen() const { return GetSafeHwnd() && IsWindowVisible(); }

void CZephtPicker::ClosePicker() {
  if (GetSafeHwnd() && IsWindowVisible()) {
    // Hiding a window that has the focus makes OnKillFocus run inside ShowWindow; the flag stops
    // it from sending a cancel.
    m_bClosing = TRUE;
    ShowWindow(SW_HIDE);
    m_bClosing = FALSE;
  }
}

BOOL CZephtPicker::PickChoice(int nIndex) {
  const Choice* c = GetChoice(nIndex);
  if (!c) return FALSE;
  // Stored before the notification, because SendMessage runs the owner's handler before it
  // returns.
  m_strResult = c->strResult;
  m_nCurSel = nIndex;
  ClosePicker();
  if (m_hOwner && ::IsWindow(m_hOwner)) ::SendMessageA(m_hOwner, WM_ZEPHT_PICKER_NOTIFY, 1, (LPARAM)this);
  return TRUE;
}

void CZephtPicker::CancelPick() {
  ClosePicker();
  if (m_hOwner && ::IsWindow(m_hOwner)) ::SendMessageA(m_hOwner, WM_ZEPHT_PICKER_NOTIFY, 0, (LPARAM)this);
}

int CZephtPicker::HitTestChoice(CPoint pt) const {
  if (!GetSafeHwnd()) return -1;
  CRect rc;
  GetClientRect(&rc);
  if (!rc.PtInRect(pt)) return -1;
  // With top row 3 and rows 18 high, y = 40 gives 3 + 2 = row 5.
  int i = m_nTop + pt.y / GetItemHeight();
  return i < GetChoiceCount() ? i : -1;
}

// OnPaint fills the whole client area, so erasing first would only flicker.
BOOL CZephtPicker::OnEraseBkgnd(CDC*) { return TRUE; }

void CZephtPicker::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));
  CFont* old = dc.SelectObject(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
  dc.SetBkMode(TRANSPARENT);
  const int ih = GetItemHeight();
  for (int i = m_nTop, y = 0; i < GetChoiceCount() && y < rc.bottom; ++i, y += ih) {
    const Choice& c = m_choices[size_t(i)];
    CRect row(rc.left, y, rc.right, y + ih);
    const bool sel = i == m_nCurSel;
    if (sel) dc.FillSolidRect(&row, ::GetSysColor(COLOR_HIGHLIGHT));
    dc.SetTextColor(sel ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : c.bKind ? GetColor(14) : ::GetSysColor(COLOR_WINDOWTEXT));
    CRect text(row);
    text.DeflateRect(4, 0);
    dc.DrawText(c.strText, &text, (c.bKind ? DT_LEFT : DT_RIGHT) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // A line under the last price kind sets the kinds apart from the values.
    const Choice* next = GetChoice(i + 1);
    if (c.bKind && next && !next->bKind) dc.FillSolidRect(row.left, row.bottom - 1, row.Width(), 1, ::GetSysColor(COLOR_BTNSHADOW));
  }
  dc.SelectObject(old);
}

void CZephtPicker::OnMouseMove(UINT, CPoint point) {
  int i = HitTestChoice(point);
  if (i >= 0 && i != m_nCurSel) {
    m_nCurSel = i;
    Invalidate(FALSE);
  }
}

void CZephtPicker::OnLButtonUp(UINT, CPoint point) {
  int i = HitTestChoice(point);
  if (i >= 0) PickChoice(i);
}

BOOL CZephtPicker::OnMouseWheel(UINT, short zDelta, CPoint) {
  const int maxTop = std::max(0, GetChoiceCount() - VisibleRows());
  // Three rows per message whatever the size of zDelta. The highlight stays put and may scroll out
  // of view; the next arrow key brings it back.
  const int top = std::max(0, std::min(maxTop, m_nTop + (zDelta > 0 ? -3 : 3)));
  if (top != m_nTop) {
    m_nTop = top;
    Invalidate(FALSE);
  }
  return TRUE;
}

void CZephtPicker::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  const int n = GetChoiceCount();
  switch (nChar) {
    case VK_UP:
    case VK_DOWN: {
      if (n == 0) return;
      // With nothing highlighted, either arrow starts at the first row.
      int sel = m_nCurSel < 0 ? 0 : m_nCurSel + (nChar == VK_UP ? -1 : 1);
      m_nCurSel = std::max(0, std::min(n - 1, sel));
      if (m_nCurSel < m_nTop) m_nTop = m_nCurSel;
      if (m_nCurSel >= m_nTop + VisibleRows()) m_nTop = m_nCurSel - VisibleRows() + 1;
      Invalidate(FALSE);
      return;
    }
    case VK_RETURN:
      // Without a highlighted row, Enter leaves the list open.
      if (m_nCurSel >= 0) PickChoice(m_nCurSel);
      return;
    case VK_ESCAPE: CancelPick(); return;
    default: CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
  }
}

void CZephtPicker::OnKillFocus(CWnd* pNewWnd) {
  CWnd::OnKillFocus(pNewWnd);
  // Focus taken by another window (not our own hiding) closes the list as a cancel.
  if (!m_bClosing && IsWindowVisible()) CancelPick();
}

// A click still reaches the list but doesn't activate it, so the edit keeps the focus.
int CZephtPicker::OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATE; }

void CZephtVolPicker::FillDefaults(LPCSTR) {
  static const int kCounts[] = {1, 2, 3, 5, 10, 20, 30, 50, 100, 200, 500};
  for (int n : kCounts) {
    const long long v = (long long)n * m_nUnit;
    // With unit 100 and minimum 500, the products 100, 200 and 300 are skipped and the list starts
    // at 500.
    if (v < m_nMinLot) continue;
    CString text;
    text.Format("%lld", v);
    AddChoice(text);
  }
}

CZephtPricePicker2::CZephtPricePicker2() { AddPriceKind(TradeText(52453), "999999999"); }

void CZephtPricePicker2::AddPriceKind(LPCSTR lpszText, LPCSTR lpszResult) {
  Choice c;
  c.strText = lpszText ? lpszText : "";
  c.strResult = lpszResult ? lpszResult : (LPCSTR)c.strText;
  c.bKind = TRUE;
  m_kinds.push_back(c);
}

void CZephtPricePicker2::FillDefaults(LPCSTR lpszText) {
  char* end = nullptr;
  if (lpszText && *lpszText) {
    std::strtod(lpszText, &end);
    // Only a text that is a number throughout becomes a row; for others the list holds just the
    // price kinds.
    if (end && !*end) AddChoice(lpszText);
  }
}

// Runs after either source, so the kinds lead the list and the indexes AddChoice returned earlier
// move up by their number.
void CZephtPricePicker2::OnListFilled(LPCSTR) { m_choices.insert(m_choices.begin(), m_kinds.begin(), m_kinds.end()); }
