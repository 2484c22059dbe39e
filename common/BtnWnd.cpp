/*
 * Builds a strip of three static texts and five radio buttons, lays them out by measured text and
 * passes clicks on to the parent window. OnCreate makes the controls with no size, and OnSize
 * places them through RecalcLayout, which can also be called just to measure. Colours come from
 * the scheme the draw helper hooks give for the window; m_brBack keeps the background colour for
 * the controls and is rebuilt when the scheme changes. The preview source and the off-screen
 * surface are shared by all strips.
 */
#include "BtnWnd.h"

#include <algorithm>
#include <cstdio>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "OffscreenDC.h"

IMPLEMENT_DYNCREATE(CbtnWnd, CWnd)

namespace {

std::function<BOOL(CWnd*)>& PreviewSource() {
  // Allocated once and not deleted, so a strip that is still in use while the program exits finds
  // it intact.
  static auto* s = new std::function<BOOL(CWnd*)>;
  return *s;
}

// One surface for every strip (PrintTo runs on the UI thread only).
COffscreenDC& SharedOffscreen() {
  static auto* s = new COffscreenDC;
  return *s;
}

CString LoadText(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

CSize TextSize(CDC& dc, HFONT hFont, const CString& strText) {
  // The old font goes back before returning, because a font must not stay selected in a DC when
  // its owner deletes it.
  HGDIOBJ old = dc.SelectObject(hFont);
  CSize size = dc.GetTextExtent(strText);
  dc.SelectObject(old);
  return size;
}

}  // namespace

BEGIN_MESSAGE_MAP(CbtnWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_CTLCOLOR()
  ON_COMMAND_RANGE(IDC_BTNWND_PERIOD_FIRST, IDC_BTNWND_PERIOD_LAST, OnPeriodClicked)
  ON_MESSAGE(WM_COLORSCHEME_CHANGED, OnColorSchemeChanged)
END_MESSAGE_MAP()

CbtnWnd::~CbtnWnd() {
  // The window has to go while the object is still a CbtnWnd; in the base destructor the message
  // map of this class, and with it OnDestroy, would no longer be reached.
  if (m_hWnd) DestroyWindow();
}

void CbtnWnd::SetPrintPreviewSource(std::function<BOOL(CWnd*)> source) { PreviewSource() = std::move(source); }

bool CbtnWnd::HasPrintPreviewSource() { return static_cast<bool>(PreviewSource()); }

BOOL CbtnWnd::IsPrintPreview(CWnd* pWnd) {
  const std::function<BOOL(CWnd*)>& preview = PreviewSource();
  return preview && preview(pWnd);
}

void CbtnWnd::SetSelectedIndex(int nIndex) {
  // An index outside 0-4 checks no button (a symbol none of them stands for).
  m_nSelIndex = nIndex;
}

void CbtnWnd::SetDateText(const CString& strDate) {
  // A date set before the window exists is dropped, and the strip then starts with the placeholder
  // from OnCreate.
  if (!m_stcDate.GetSafeHwnd()) return;
  CString strText = LoadText(IDS_BTNWND_DATE) + strDate;
  CString strOld;
  m_stcDate.GetWindowText(strOld);
  // An unchanged text is not set again, which spares the control a repaint.
  if (strOld != strText) m_stcDate.SetWindowText(strText);
}

COLORREF CbtnWnd::SchemeColor(int nNumber, COLORREF clrNone) {
  CColorScheme* pScheme = GetDrawHelperHooks().fnColorScheme(this);
  return pScheme ? pScheme->GetColor(nNumber) : clrNone;
}

BOOL CbtnWnd::MakeBrush() {
  CColorScheme* pScheme = GetDrawHelperHooks().fnColorScheme(this);
  if (!pScheme) return FALSE;
  // The new brush is made first, so a failure leaves the old one in use. Detach then hands the
  // handle over; otherwise the local object would delete it on return.
  CBrush brush;
  if (!brush.CreateSolidBrush(pScheme->GetColor(20))) return FALSE;
  m_brBack.DeleteObject();
  m_brBack.Attach(brush.Detach());
  return TRUE;
}

IBtnWndParent* CbtnWnd::ParentOf() {
  HWND hParent = m_hWnd ? ::GetParent(m_hWnd) : NULL;
  // Null when the parent has no lasting MFC object or does not implement IBtnWndParent, so callers
  // must test the result.
  return hParent ? dynamic_cast<IBtnWndParent*>(CWnd::FromHandlePermanent(hParent)) : nullptr;
}

int CbtnWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!GetDrawHelperHooks().fnColorScheme(this)) {
    std::fprintf(stderr, "CbtnWnd: the window has no colour scheme\n");
    return -1;
  }
  const CRect rcNone(0, 0, 0, 0);
  for (int i = 0; i < BTNWND_PERIOD_COUNT; i++) {
    // WS_GROUP on the first button alone puts all five in one group, where a click on one unchecks
    // the others.
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0);
    if (!m_btnPeriod[i].Create(LoadText(IDS_BTNWND_PERIOD_FIRST + i), dwStyle, rcNone, this,
                               IDC_BTNWND_PERIOD_FIRST + i))
      return -1;
  }
  const DWORD dwStatic = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE;
  if (!m_stcCaption.Create(LoadText(IDS_BTNWND_CAPTION), dwStatic, rcNone, this, IDC_BTNWND_CAPTION) ||
      !m_stcDate.Create(LoadText(IDS_BTNWND_DATE) + "--/--/--", dwStatic, rcNone, this, IDC_BTNWND_DATE) ||
      !m_stcTitle.Create(LoadText(IDS_BTNWND_TITLE), dwStatic, rcNone, this, IDC_BTNWND_TITLE))
    return -1;
  if (m_nSelIndex >= 0 && m_nSelIndex < BTNWND_PERIOD_COUNT) m_btnPeriod[m_nSelIndex].SetCheck(BST_CHECKED);
  return MakeBrush() ? 0 : -1;
}

void CbtnWnd::OnDestroy() {
  for (CButton& b : m_btnPeriod)
    if (b.GetSafeHwnd()) b.DestroyWindow();
  for (CStatic* p : {&m_stcCaption, &m_stcDate, &m_stcTitle})
    if (p->GetSafeHwnd()) p->DestroyWindow();
  m_brBack.DeleteObject();
  CWnd::OnDestroy();
}

// The strip is as high as its rows, whatever height it was given.
void CbtnWnd::RecalcLayout(RECT* pResult, int left, int top, int right, int /*bottom*/, BOOL bMove) {
  HFONT hMain = NULL, hSecond = NULL;
  if (IBtnWndParent* pParent = ParentOf()) {
    if (IBtnWndSettings* pSettings = pParent->GetBtnWndSettings()) {
      // Must come before the fonts are fetched, as a size of 0 or less means they are not set up
      // yet.
      if (pSettings->GetFontSize() <= 0) pSettings->RestoreDefaults();
      hMain = pSettings->GetFont(0);
      hSecond = pSettings->GetSecondFont(0);
    }
  }
  if (!hMain) hMain = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  if (!hSecond) hSecond = hMain;

  // Without a window this is the screen's DC, so the strip can be measured before it is created.
  HDC hdc = ::GetDC(m_hWnd);
  CDC dc;
  dc.Attach(hdc);
  const CString strCaption = LoadText(IDS_BTNWND_CAPTION);
  const CSize sz22 = TextSize(dc, hMain, "22");
  const CSize szTitle = TextSize(dc, hSecond, LoadText(IDS_BTNWND_TITLE));
  const CSize szDate = TextSize(dc, hMain, LoadText(IDS_BTNWND_DATE) + "9999/99/99");
  const CSize szCaption = TextSize(dc, hMain, strCaption);
  const CSize szLast = TextSize(dc, hMain, LoadText(IDS_BTNWND_PERIOD_FIRST + BTNWND_PERIOD_COUNT - 1));
  // The handle must leave the CDC before it is released, or the CDC's destructor would delete a DC
  // it did not create.
  dc.Detach();
  ::ReleaseDC(m_hWnd, hdc);

  const int W = right - left;
  const int w22 = sz22.cx;
  const int rowMain = sz22.cy * 3 / 2;

  // Title line, centred when it fits beside "22".
  CRect rcTitle;
  rcTitle.top = top + sz22.cy / 2;
  rcTitle.bottom = rcTitle.top + szTitle.cy * 3 / 2;
  if (W >= szTitle.cx + w22) {
    // With W 400, a title 100 wide and "22" 14 wide, the title runs from 143 to 243 past the left
    // edge.
    rcTitle.left = left + (W - szTitle.cx - w22) / 2;
    rcTitle.right = rcTitle.left + szTitle.cx;
  } else {
    rcTitle.left = left;
    rcTitle.right = right;
  }

  // Date line, right-aligned when the longest date fits beside "22".
  CRect rcDate;
  rcDate.top = rcTitle.bottom;
  rcDate.bottom = rcDate.top + rowMain;
  if (W >= szDate.cx + w22) {
    rcDate.right = right - w22 / 2;
    rcDate.left = rcDate.right - szDate.cx;
  } else {
    rcDate.left = left;
    rcDate.right = right;
  }

  // Period row: the caption, then the buttons, wrapping when a step passes the width.
  const int rowTop = rcDate.bottom;
  CRect rcCaption(left + w22, rowTop, left + w22 + w22 / 2 + szCaption.cx, rowTop + rowMain);
  const int bw = szLast.cx + 20, bh = szLast.cy * 3 / 2;
  const int step = w22 / 2 + bw;
  CRect rcButtons[BTNWND_PERIOD_COUNT];
  int x = szCaption.cx + 2 * w22, y = rowTop, rowBottom = rowTop + std::max(rowMain, bh);
  for (int i = 0; i < BTNWND_PERIOD_COUNT; i++) {
    // x counts from the strip's left edge, and the test includes the gap after the button.
    // Example: with "22" 14 wide, a caption of 40 and a last period text of 50, bw is 70, step 77
    // and x starts at 68. At W 300 three buttons stand at 68, 145 and 222; the fourth would need
    // 376, so it wraps to 14 and the fifth follows at 91.
    if (x + step > W) {
      x = w22;
      y = rowBottom;
      rowBottom = y + std::max(rowMain, bh);
    }
    rcButtons[i].SetRect(left + x, y, left + x + bw, y + bh);
    x += step;
  }

  // The strip ends with its last row.
  m_rcLayout.SetRect(left, top, right, rowBottom);
  if (pResult) *pResult = m_rcLayout;

  // The rectangle is already stored and returned here, so a call without bMove measures and moves
  // nothing.
  if (!bMove || !m_hWnd) return;
  auto place = [](CWnd& wnd, HFONT hFont, const CRect& rc) {
    if (!wnd.GetSafeHwnd()) return;
    // No redraw is asked for with the font, since the move that follows repaints the control.
    wnd.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    wnd.MoveWindow(&rc, TRUE);
  };
  place(m_stcTitle, hSecond, rcTitle);
  place(m_stcDate, hMain, rcDate);
  place(m_stcCaption, hMain, rcCaption);
  for (int i = 0; i < BTNWND_PERIOD_COUNT; i++) place(m_btnPeriod[i], hMain, rcButtons[i]);
}

void CbtnWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  RecalcLayout(nullptr, 0, 0, cx, cy, TRUE);
}

// Nothing is erased here because OnPaint covers the whole client area itself; erasing first would
// make the strip flicker.
BOOL CbtnWnd::OnEraseBkgnd(CDC*) { return FALSE; }

void CbtnWnd::DrawBackground(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  CColorScheme* pScheme = GetDrawHelperHooks().fnColorScheme(this);
  if (pScheme) pDC->FillSolidRect(&rc, pScheme->GetColor(20));
}

void CbtnWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  // The test comes after the CPaintDC is made, so even an empty strip has its update region
  // validated and gets no endless WM_PAINT.
  if (rc.IsRectEmpty()) return;
  CDC mem;
  CBitmap bmp;
  if (!mem.CreateCompatibleDC(&dc) || !bmp.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height())) {
    DrawBackground(&dc);  // no memory surface: straight to the screen
    return;
  }
  CBitmap* pOld = mem.SelectObject(&bmp);
  DrawBackground(&mem);
  dc.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
  // bmp is destroyed before mem, and a bitmap still selected in a DC cannot be deleted.
  mem.SelectObject(pOld);
}

HBRUSH CbtnWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  // Radio buttons ask for their colours as CTLCOLOR_STATIC too, so they get the same brush as the
  // texts. The brush stays the strip's own and must outlast the painting.
  if ((nCtlColor != CTLCOLOR_EDIT && nCtlColor != CTLCOLOR_STATIC) || !m_brBack.GetSafeHandle())
    return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(SchemeColor(21, pDC->GetTextColor()));
  return m_brBack;
}

void CbtnWnd::OnPeriodClicked(UINT nID) {
  // The index is stored before the parent is called, so GetSelectedIndex already gives the new
  // period inside OnPeriodChange. ID 11038 gives 2.
  m_nSelIndex = static_cast<int>(nID) - IDC_BTNWND_PERIOD_FIRST;
  if (IBtnWndParent* pParent = ParentOf()) pParent->OnPeriodChange(m_nSelIndex);
}

LRESULT CbtnWnd::OnColorSchemeChanged(WPARAM, LPARAM) {
  // If no new brush can be made, the old one stays. The controls are invalidated one by one below
  // so that each asks OnCtlColor again.
  MakeBrush();
  Invalidate();
  for (CButton& b : m_btnPeriod)
    if (b.GetSafeHwnd()) b.Invalidate();
  for (CStatic* p : {&m_stcCaption, &m_stcDate, &m_stcTitle})
    if (p->GetSafeHwnd()) p->Invalidate();
  return 0;
}

void CbtnWnd::PrintTo(CDC* pDC) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  const std::function<BOOL(CWnd*)>& preview = PreviewSource();
  const BOOL bPreview = preview && preview(this);
  CDC* pMem = SharedOffscreen().GetDC(rc.Width(), rc.Height(), !bPreview);
  // With no off-screen DC the strip is drawn straight into pDC, and the final copy is left out.
  CDC* pTarget = pMem ? pMem : pDC;
  // The background has to be drawn by hand: the WM_PRINT flags below do not ask for erasing, and
  // OnEraseBkgnd draws nothing.
  DrawBackground(pTarget);
  SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(pTarget->GetSafeHdc()), PRF_CLIENT | PRF_CHILDREN | PRF_OWNED);
  if (pMem) pDC->BitBlt(0, 0, rc.Width(), rc.Height(), pMem, 0, 0, SRCCOPY);
}

BOOL CbtnWnd::PreTranslateMessage(MSG* pMsg) {
  const bool bKey = pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP || pMsg->message == WM_CHAR;
  // IsDialogMessage dispatches what it handles, so its TRUE must be passed on to keep the key from
  // being dispatched twice.
  if (bKey && pMsg->wParam == VK_SPACE) return ::IsDialogMessageA(m_hWnd, pMsg);
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB) {
    // Tab starts from the focused button, else from the selected one, else from -1. So 4 wraps to
    // 0, and with nothing selected the first button is next.
    int nCurrent = m_nSelIndex >= 0 && m_nSelIndex < BTNWND_PERIOD_COUNT ? m_nSelIndex : -1;
    HWND hFocus = ::GetFocus();
    for (int i = 0; i < BTNWND_PERIOD_COUNT; i++)
      if (m_btnPeriod[i].GetSafeHwnd() && m_btnPeriod[i].GetSafeHwnd() == hFocus) nCurrent = i;
    const int nNext = (nCurrent + 1) % BTNWND_PERIOD_COUNT;
    // SetCheck does not clear the rest of the group as a click does, so each button is set here.
    for (int i = 0; i < BTNWND_PERIOD_COUNT; i++)
      if (m_btnPeriod[i].GetSafeHwnd()) m_btnPeriod[i].SetCheck(i == nNext ? BST_CHECKED : BST_UNCHECKED);
    if (m_btnPeriod[nNext].GetSafeHwnd()) m_btnPeriod[nNext].SetFocus();
    m_nSelIndex = nNext;  // the parent hears of it only on a click
    return TRUE;
  }
  return CWnd::PreTranslateMessage(pMsg);
}
