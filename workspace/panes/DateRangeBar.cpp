/*
 * Computes a date range, shows it as text in an edit that ignores the mouse and typing, and frames
 * that edit in a bar with a menu button and a label. The bar creates both children, places them
 * when sized and paints just its background and label. For printing it draws everything itself
 * into the given DC, calling the edit's own drawing with a moved origin. Dates enter either as a
 * period type with an end date or as two times.
 */
#include "DateRangeBar.h"

#include <cstdio>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "OffscreenDC.h"

namespace {

constexpr int kEditFontHeight = 14;
constexpr int kLabelFontHeight = 16;
constexpr int kButtonImage = 10;
constexpr int kButtonSize = 16;

// A positive lfHeight asks for the height of the character cell, not of the letters alone. The
// rest of the structure is zero, which leaves those choices to the system.
BOOL MakeArial(CFont& font, int nHeight) {
  LOGFONT lf = {};
  lf.lfHeight = nHeight;
  lf.lfCharSet = DEFAULT_CHARSET;
  strcpy(lf.lfFaceName, "Arial");
  return font.CreateFontIndirect(&lf);
}

CString LoadText(UINT nID) {
  CString s;
  if (!s.LoadString(nID)) s.Empty();
  return s;
}

BOOL IsThirtyDayMonth(int nMonth) { return nMonth == 4 || nMonth == 6 || nMonth == 9 || nMonth == 11; }

}  // namespace

void FormatDateRange(int y1, int m1, int d1, int y2, int m2, int d2, char* out) {
  // Three ints take at most 35 characters: both halves fit the 128 of out.
  char first[40], second[40];
  snprintf(first, sizeof first, "%04d/%02d/%02d", y1, m1, d1);
  snprintf(second, sizeof second, "%04d/%02d/%02d", y2, m2, d2);
  snprintf(out, 128, "%s - %s", first, second);
}

// ---- the edit

IMPLEMENT_DYNAMIC(CDateRangeEdit, CEdit)

BEGIN_MESSAGE_MAP(CDateRangeEdit, CEdit)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_CHAR()
END_MESSAGE_MAP()

BOOL CDateRangeEdit::IsLeapYear(int nYear) { return (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0; }

CString CDateRangeEdit::GetRangeText() const {
  char text[128];
  FormatDateRange(m_nStartYear, m_nStartMonth, m_nStartDay, m_nEndYear, m_nEndMonth, m_nEndDay, text);
  return text;
}

// Works on year, month and day separately, then packs them as YYYYMMDD. Type 1 on 2024/03/31 gives
// month 2 with day 31, cut to 29 in the leap year: 20240229. Type 3 on 2024/02/10 borrows a year,
// month 2 + 9: 20231110.
int CDateRangeEdit::CalcStart(int nType, int nYear, int nMonth, int nDay) {
  if (nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > 31 || nType < 1 || nType > 10) return -1;
  int y = nYear, m = nMonth, d = nDay;
  switch (nType) {
    case 1: m > 1 ? m -= 1 : (y -= 1, m = 12); break;
    case 2: m > 2 ? m -= 2 : (y -= 1, m += 10); break;
    case 3: m > 3 ? m -= 3 : (y -= 1, m += 9); break;
    case 4: m > 6 ? m -= 6 : (y -= 1, m += 6); break;
    case 5: m = 1, d = 1; break;
    // Types 6 to 10 go back one to five years, so 6 subtracts 1 and 10 subtracts 5.
    default: y -= nType - 5; break;
  }
  if (nType != 5) {
    if (d == 31 && IsThirtyDayMonth(m)) d = 30;
    // The leap test uses the year already moved: 2024/02/29 with type 6 lands in 2023 and becomes
    // the 28th.
    if (m == 2 && d > 28) d = IsLeapYear(y) ? 29 : 28;
  }
  return y * 10000 + m * 100 + d;
}

void CDateRangeEdit::SetRange(int nType, int nYear, int nMonth, int nDay) {
  // Unpacked below by division: 20240229 / 10000 is 2024, 202402 % 100 is 2 and 20240229 % 100 is
  // 29. A refused input leaves both dates and the shown text alone.
  const int start = CalcStart(nType, nYear, nMonth, nDay);
  if (start < 0) return;
  m_nStartYear = start / 10000, m_nStartMonth = start / 100 % 100, m_nStartDay = start % 100;
  m_nEndYear = nYear, m_nEndMonth = nMonth, m_nEndDay = nDay;
  if (m_hWnd) SetWindowText(GetRangeText());
}

// Stores the dates without touching the window's text; the bar's method of the same name writes
// the text itself.
void CDateRangeEdit::SetRangeFromTimes(const CTime& start, const CTime& end) {
  m_nStartYear = start.GetYear(), m_nStartMonth = start.GetMonth(), m_nStartDay = start.GetDay();
  m_nEndYear = end.GetYear(), m_nEndMonth = end.GetMonth(), m_nEndDay = end.GetDay();
}

void CDateRangeEdit::DrawToDC(CDC* pDC) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  rc.bottom += 2;
  pDC->Draw3dRect(&rc, RGB(0xC0, 0xC0, 0xC0), RGB(0xFF, 0xFF, 0xFF));
  rc.DeflateRect(1, 1);
  pDC->FillSolidRect(&rc, RGB(255, 255, 255));
  CFont font;
  CFont* pOld = MakeArial(font, kEditFontHeight) ? pDC->SelectObject(&font) : nullptr;
  const COLORREF oldText = pDC->SetTextColor(RGB(0, 0, 0));
  const COLORREF oldBack = pDC->SetBkColor(RGB(255, 255, 255));
  CString text;
  // The text comes from the window, not from the date fields, so the print shows what the screen
  // does.
  GetWindowText(text);
  pDC->DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBack);
  // The local font must leave the DC before its destructor deletes it.
  if (pOld) pDC->SelectObject(pOld);
}

// ---- the bar

IMPLEMENT_DYNAMIC(CDateRangeBar, CWnd)

BEGIN_MESSAGE_MAP(CDateRangeBar, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_DESTROY()
  ON_BN_CLICKED(IDC_MENU_BUTTON, OnMenuButton)
END_MESSAGE_MAP()

CDateRangeBar::CDateRangeBar() {
  // Made before any window exists, because OnCreate hands the edit font to the edit and OnSize
  // measures with both. The edit does not own the font, so the member has to outlive its use
  // there.
  MakeArial(m_editFont, kEditFontHeight);
  MakeArial(m_labelFont, kLabelFontHeight);
}

CDateRangeBar::~CDateRangeBar() = default;

int CDateRangeBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_button.Create("", WS_CHILD | WS_VISIBLE | BS_CENTER, CRect(0, 0, kButtonSize, kButtonSize), this,
                       IDC_MENU_BUTTON))
    return -1;
  m_button.SetBitmap(IDB_BUTTONS, kButtonSize, kButtonSize, kButtonImage, RGB(0xC0, 0xC0, 0xC0));
  if (!m_edit.CreateEx(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_CENTER, CRect(0, 0, 0, 0), this,
                       IDC_RANGE))
    return -1;
  m_edit.SetFont(&m_editFont);
  return 0;
}

void CDateRangeBar::SetRangeFromTimes(const CTime& start, const CTime& end) {
  char text[128];
  FormatDateRange(start.GetYear(), start.GetMonth(), start.GetDay(), end.GetYear(), end.GetMonth(), end.GetDay(),
                  text);
  if (m_edit.m_hWnd) m_edit.SetWindowText(text);
  m_edit.SetRangeFromTimes(start, end);
}

void CDateRangeBar::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  CClientDC dc(this);
  CFont* pOld = dc.SelectObject(&m_editFont);
  // Nines stand in for the widest date text. The edit sits 4 pixels from the right edge: with cx
  // 300 and a width of 150 it spans 146 to 296.
  const int editWidth = dc.GetTextExtent("9999/99/99 - 9999/99/99").cx + 6;
  dc.SelectObject(&m_labelFont);
  const int labelWidth = dc.GetTextExtent(LoadText(IDS_LABEL)).cx + 4;
  dc.SelectObject(pOld);
  m_rcEdit.SetRect(cx - 4 - editWidth, 2, cx - 4, cy - 2);
  // The button ends at 4 + 16 = 20, so 24 leaves a gap of 4 before the label.
  m_rcLabel.SetRect(24, 3, 24 + labelWidth, cy - 1);
  if (m_edit.m_hWnd) m_edit.MoveWindow(&m_rcEdit);
  if (m_button.m_hWnd) m_button.MoveWindow(4, 2, kButtonSize, kButtonSize);
}

void CDateRangeBar::PaintBackground(CDC* pDC, const CRect& rc) {
  CColorScheme* pScheme = GetDrawHelperHooks().fnColorScheme ? GetDrawHelperHooks().fnColorScheme(this) : nullptr;
  pDC->FillSolidRect(&rc, pScheme ? pScheme->GetColor(20) : ::GetSysColor(COLOR_BTNFACE));
  CFont* pOld = pDC->SelectObject(&m_labelFont);
  pDC->SetTextColor(pScheme ? pScheme->GetColor(378) : ::GetSysColor(COLOR_BTNTEXT));
  pDC->SetBkMode(TRANSPARENT);
  CRect label = m_rcLabel;
  pDC->DrawText(LoadText(IDS_LABEL), &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  pDC->SelectObject(pOld);
}

void CDateRangeBar::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  // Drawing off screen and copying once avoids flicker, together with OnEraseBkgnd, which erases
  // nothing. Without a surface the bar is painted directly.
  static COffscreenDC s_offscreen;  // one surface for every bar
  if (CDC* pMem = s_offscreen.GetDC(rc.Width(), rc.Height())) {
    PaintBackground(pMem, rc);
    dc.BitBlt(0, 0, rc.Width(), rc.Height(), pMem, 0, 0, SRCCOPY);
  } else {
    PaintBackground(&dc, rc);
  }
  // The copy covers the bar's whole client area, so both children are asked to paint again on top.
  if (m_button.m_hWnd) m_button.Invalidate();
  if (m_edit.m_hWnd) m_edit.Invalidate();
}

void CDateRangeBar::DrawToDC(CDC* pDC, int nScale) {
  if (!pDC || !m_hWnd) return;
  const int s = nScale > 0 ? nScale : 1;
  CRect rc;
  GetClientRect(&rc);
  PaintBackground(pDC, rc);
  // The button's picture, image 10 of the strip.
  CBitmap strip;
  if (strip.LoadBitmap(IDB_BUTTONS)) {
    CDC mem;
    if (mem.CreateCompatibleDC(pDC)) {
      // Image 10 starts at 10 * 16 = 160 in the strip; the grey passed as the last argument is
      // left out as transparent.
      CBitmap* pOld = mem.SelectObject(&strip);
      ::TransparentBlt(pDC->GetSafeHdc(), 4 * s, 2 * s, kButtonSize * s, kButtonSize * s, mem.GetSafeHdc(),
                       kButtonImage * kButtonSize, 0, kButtonSize, kButtonSize, RGB(0xC0, 0xC0, 0xC0));
      mem.SelectObject(pOld);
    }
  }
  // The edit one pixel lower than its place.
  const CPoint origin = pDC->GetViewportOrg();
  // The viewport origin counts in device units, which the DC's mapping does not scale, so the
  // edit's place is multiplied here: left 146 at scale 2 moves it by 292.
  pDC->SetViewportOrg(origin.x + m_rcEdit.left * s, origin.y + m_rcEdit.top * s + 1);
  m_edit.DrawToDC(pDC);
  pDC->SetViewportOrg(origin);
}

void CDateRangeBar::OnDestroy() {
  m_editFont.DeleteObject();
  m_labelFont.DeleteObject();
  if (m_edit.m_hWnd) m_edit.DestroyWindow();
  CWnd::OnDestroy();
}

void CDateRangeBar::OnMenuButton() {
  CMenu menu;
  if (!menu.LoadMenu(IDR_RANGE_MENU)) return;
  // The resource is a menu bar; TrackPopupMenu needs the popup inside it. The popup belongs to
  // menu, which stays alive until the call returns.
  CMenu* pPopup = menu.GetSubMenu(0);
  if (!pPopup) return;
  CRect rc;
  m_button.GetWindowRect(&rc);
  // The frame the bar sits in routes the chosen command on.
  CWnd* pOwner = GetParentFrame();
  if (CFrameWnd* pTop = pOwner ? static_cast<CFrameWnd*>(pOwner)->GetTopLevelFrame() : nullptr) pOwner = pTop;
  pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, rc.left, rc.bottom, pOwner ? pOwner : GetParent());
}
