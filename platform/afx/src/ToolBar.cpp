/*
 * Keeps a tool bar as an array of buttons and measures, paints and hit-tests it straight from that
 * array. Loading a resource fills the array first, then the sizes, then the image strip.
 * GetItemRect turns an index into a rectangle that painting, hit-testing and partial repaints
 * share. A mouse press marks a button, and a release over the same button sends WM_COMMAND to the
 * owner. During command updates a small CCmdUI subclass writes the handlers' answers back as style
 * bits.
 */
#include <cstdio>

#include <commctrl.h>

#include "afxext.h"
#include "AfxDiag.h"

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_CANCELMODE()
END_MESSAGE_MAP()

namespace {
constexpr int kSeparatorWidth = 8;
constexpr UINT kRtToolbar = 241;

// Lets command handlers change a button: m_pOther must be the bar and m_nIndex the button's index,
// as OnUpdateCmdUI sets them before DoUpdate runs.
class CToolCmdUI : public CCmdUI {
 public:
  void Enable(BOOL bOn) override {
    m_bEnableChanged = TRUE;
    auto* pBar = static_cast<CToolBar*>(m_pOther);
    UINT nStyle = pBar->GetButtonStyle((int)m_nIndex) & ~TBBS_DISABLED;
    if (!bOn) nStyle |= TBBS_DISABLED;
    pBar->SetButtonStyle((int)m_nIndex, nStyle);
  }
  void SetCheck(int nCheck) override {
    auto* pBar = static_cast<CToolBar*>(m_pOther);
    // Both check bits are cleared first so the states exclude each other: 0 leaves neither, 1 sets
    // checked, 2 sets indeterminate.
    UINT nStyle = pBar->GetButtonStyle((int)m_nIndex) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
    if (nCheck == 1) nStyle |= TBBS_CHECKED;
    if (nCheck == 2) nStyle |= TBBS_INDETERMINATE;
    // Checking needs a check box; a plain button becomes one, as there.
    pBar->SetButtonStyle((int)m_nIndex, nStyle | TBBS_CHECKBOX);
  }
  void SetText(LPCSTR) override {}  // buttons have no text here
};
}  // namespace

CToolBar::~CToolBar() {
  if (m_hWnd) DestroyWindow();
  // The bar owns the bitmap handed to SetBitmap, so it is deleted here.
  if (m_hbmImageWell) ::DeleteObject(m_hbmImageWell);
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  return CreateEx(pParentWnd, 0, dwStyle, CRect(0, 0, 0, 0), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, CRect rcBorders, UINT nID) {
  // The CBRS bits are kept here and masked out of the style given to the window below, where
  // Windows would read them as window styles.
  m_dwStyle = dwStyle & CBRS_ALL;
  if (rcBorders != CRect(0, 0, 0, 0)) SetBorders(rcBorders.left, rcBorders.top, rcBorders.right, rcBorders.bottom);
  LPCSTR cls = AfxRegisterWndClass(0, ::LoadCursorA(NULL, IDC_ARROW), (HBRUSH)(UINT_PTR)(COLOR_BTNFACE + 1));
  if (!cls) return FALSE;
  if (!CWnd::CreateEx(0, cls, NULL, (dwStyle & ~CBRS_ALL) | WS_CHILD, CRect(0, 0, 0, 0), pParentWnd, nID)) return FALSE;
  // The window was made 0 by 0, so the frame is asked to lay out its bars now.
  CFrameWnd* pFrame = GetParentFrame();
  if (pFrame) pFrame->RecalcLayout();
  return TRUE;
}

BOOL AFXAPI AfxLoadToolBarResource(LPCSTR lpszResourceName, CUIntArray& ids, CSize& sizeImage) {
  ids.RemoveAll();
  HINSTANCE hInst = AfxGetResourceHandle();
  HRSRC hRsrc = ::FindResourceA(hInst, lpszResourceName, MAKEINTRESOURCEA(kRtToolbar));
  if (!hRsrc) {
    zafx::diag::kFrame.Error("LoadToolBar: no toolbar resource");
    return FALSE;
  }
  // The size bounds the checks below: the header of four WORDs takes 8 bytes and each id 2 more,
  // so 10 entries need at least 28 bytes. The test for 8 comes before the count is read.
  DWORD cb = ::SizeofResource(hInst, hRsrc);
  HGLOBAL hGlobal = ::LoadResource(hInst, hRsrc);
  const WORD* pData = hGlobal ? (const WORD*)::LockResource(hGlobal) : nullptr;
  // {version 1, width, height, count, ids...}
  if (!pData || cb < 8 || pData[0] != 1 || cb < 8u + 2u * pData[3]) {
    zafx::diag::kFrame.Error("LoadToolBar: the toolbar resource is damaged");
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return FALSE;
  }
  for (int i = 0; i < pData[3]; i++) ids.Add(pData[4 + i]);
  sizeImage = CSize(pData[1], pData[2]);
  return TRUE;
}

BOOL CToolBar::LoadToolBar(LPCSTR lpszResourceName) {
  CUIntArray ids;
  CSize sizeImage;
  if (!AfxLoadToolBarResource(lpszResourceName, ids, sizeImage)) return FALSE;
  if (!SetButtons(ids.GetData(), int(ids.GetSize()))) return FALSE;
  // Seven extra pixels leave a margin around the image: a 16 by 15 image gives a 23 by 22 button.
  SetSizes(CSize(sizeImage.cx + 7, sizeImage.cy + 7), sizeImage);
  // The bitmap shares the tool bar's resource name. If it is missing the result is FALSE, with
  // buttons and sizes already set.
  return LoadBitmap(lpszResourceName);
}

BOOL CToolBar::LoadBitmap(LPCSTR lpszResourceName) {
  HBITMAP hbm = ::LoadBitmapA(AfxGetResourceHandle(), lpszResourceName);
  if (!hbm) {
    zafx::diag::kFrame.Error("CToolBar::LoadBitmap: no bitmap for the toolbar");
    return FALSE;
  }
  return SetBitmap(hbm);
}

BOOL CToolBar::SetBitmap(HBITMAP hbmImageWell) {
  // Setting the same handle again must not delete it, so only a different bitmap frees the old
  // one.
  if (m_hbmImageWell && m_hbmImageWell != hbmImageWell) ::DeleteObject(m_hbmImageWell);
  m_hbmImageWell = hbmImageWell;
  if (m_hWnd) Invalidate();
  return hbmImageWell != NULL;
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount) {
  m_buttons.RemoveAll();
  int iImage = 0;
  for (int i = 0; i < nIDCount; i++) {
    Button b;
    // Without an id array each entry starts as a separator, which SetButtonInfo can fill in later.
    b.nID = lpIDArray ? lpIDArray[i] : ID_SEPARATOR;
    b.nStyle = b.nID == ID_SEPARATOR ? TBBS_SEPARATOR : TBBS_BUTTON;
    // A separator keeps its width in iImage and uses up no picture: button, separator, button get
    // 0, 8 and 1.
    b.iImage = b.nID == ID_SEPARATOR ? kSeparatorWidth : iImage++;
    m_buttons.Add(b);
  }
  m_nCount = (int)m_buttons.GetSize();
  if (m_hWnd) {
    Invalidate();
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame) pFrame->DelayRecalcLayout();
  }
  return TRUE;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage) {
  m_sizeButton = sizeButton;
  m_sizeImage = sizeImage;
  if (m_hWnd) Invalidate();
}

int CToolBar::CommandToIndex(UINT nIDFind) const {
  // The first match wins when an id occurs twice.
  for (INT_PTR i = 0; i < m_buttons.GetSize(); i++)
    if (m_buttons[i].nID == nIDFind) return (int)i;
  return -1;
}

UINT CToolBar::GetItemID(int nIndex) const {
  return nIndex >= 0 && nIndex < m_buttons.GetSize() ? m_buttons[nIndex].nID : 0;
}

// Adds up the widths of the visible entries before nIndex. With a left border of 6, 23-pixel
// buttons and an 8-pixel separator between two of them, the second button starts at 6 + 23 + 8 =
// 37. A hidden entry or a bad index leaves the rectangle empty.
void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const {
  ::SetRectEmpty(lpRect);
  if (nIndex < 0 || nIndex >= m_buttons.GetSize()) return;
  int x = m_cxLeftBorder;
  for (int i = 0; i <= nIndex; i++) {
    const Button& b = m_buttons[i];
    if (b.nStyle & TBBS_HIDDEN) continue;
    int cx = (b.nStyle & TBBS_SEPARATOR) ? b.iImage : m_sizeButton.cx;
    if (i == nIndex) ::SetRect(lpRect, x, m_cyTopBorder, x + cx, m_cyTopBorder + m_sizeButton.cy);
    x += cx;
  }
}

UINT CToolBar::GetButtonStyle(int nIndex) const {
  return nIndex >= 0 && nIndex < m_buttons.GetSize() ? m_buttons[nIndex].nStyle : 0;
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle) {
  // An unchanged style returns early, so repeated command updates cause no repaint.
  if (nIndex < 0 || nIndex >= m_buttons.GetSize() || m_buttons[nIndex].nStyle == nStyle) return;
  m_buttons[nIndex].nStyle = nStyle;
  if (m_hWnd) {
    CRect rc;
    GetItemRect(nIndex, &rc);
    InvalidateRect(&rc);
  }
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const {
  BOOL bOk = nIndex >= 0 && nIndex < m_buttons.GetSize();
  nID = bOk ? m_buttons[nIndex].nID : 0;
  nStyle = bOk ? m_buttons[nIndex].nStyle : 0;
  iImage = bOk ? m_buttons[nIndex].iImage : 0;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage) {
  if (nIndex < 0 || nIndex >= m_buttons.GetSize()) return;
  // For a separator iImage is its width.
  m_buttons[nIndex].nID = nID;
  m_buttons[nIndex].nStyle = nStyle;
  m_buttons[nIndex].iImage = iImage;
  if (m_hWnd) {
    Invalidate();
    // A new width or a hidden button can change the bar's length, so the frame has to lay out
    // again.
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame) pFrame->DelayRecalcLayout();
  }
}

// Disabled buttons are still found, which lets them show a tip; OnLButtonDown turns them away
// itself.
int CToolBar::HitTest(CPoint point) const {
  for (int i = 0; i < (int)m_buttons.GetSize(); i++) {
    if (m_buttons[i].nStyle & (TBBS_SEPARATOR | TBBS_HIDDEN)) continue;
    CRect rc;
    GetItemRect(i, &rc);
    if (rc.PtInRect(point)) return i;
  }
  return -1;
}

INT_PTR CToolBar::OnToolHitTest(CPoint point, TOOLINFOA* pTI) const {
  int n = HitTest(point);
  if (n < 0) return -1;
  if (pTI) {
    pTI->hwnd = m_hWnd;
    GetItemRect(n, &pTI->rect);
    pTI->uId = m_buttons[n].nID;
    // The tip window asks for the text by notification when it needs it, so none is stored here.
    pTI->lpszText = LPSTR_TEXTCALLBACKA;
  }
  return (INT_PTR)m_buttons[n].nID;
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
  int cx = m_cxLeftBorder + m_cxRightBorder;
  for (INT_PTR i = 0; i < m_buttons.GetSize(); i++) {
    const Button& b = m_buttons[i];
    if (b.nStyle & TBBS_HIDDEN) continue;
    cx += (b.nStyle & TBBS_SEPARATOR) ? b.iImage : m_sizeButton.cx;
  }
  // Only a bar stretched horizontally keeps the base class's width; otherwise the width is that of
  // the visible entries plus the borders.
  if (!bStretch || !bHorz) size.cx = cx;
  size.cy = m_sizeButton.cy + m_cyTopBorder + m_cyBottomBorder;
  return size;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  CToolCmdUI state;
  state.m_pOther = this;
  state.m_nIndexMax = (UINT)m_buttons.GetSize();
  for (int i = 0; i < (int)m_buttons.GetSize(); i++) {
    // Separators have no command to ask about, and their iImage and style stay as set.
    if (m_buttons[i].nStyle & TBBS_SEPARATOR) continue;
    state.m_nIndex = (UINT)i;
    state.m_nID = m_buttons[i].nID;
    // A button without any handler is disabled, as a menu item would be.
    state.DoUpdate(pTarget, bDisableIfNoHndler);
  }
}

void CToolBar::OnLButtonDown(UINT nFlags, CPoint point) {
  int n = HitTest(point);
  if (n < 0 || (m_buttons[n].nStyle & TBBS_DISABLED)) {
    CControlBar::OnLButtonDown(nFlags, point);
    return;
  }
  m_nPressed = n;
  SetButtonStyle(n, m_buttons[n].nStyle | TBBS_PRESSED);
  // Capture brings the button-up message here even when the mouse is released outside the bar.
  SetCapture();
}

void CToolBar::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_nPressed < 0) {
    CControlBar::OnLButtonUp(nFlags, point);
    return;
  }
  int n = m_nPressed;
  // Cleared before the capture is released and the command sent, so messages arriving meanwhile
  // find no press pending.
  m_nPressed = -1;
  SetButtonStyle(n, m_buttons[n].nStyle & ~TBBS_PRESSED);
  if (GetCapture() == this) ::ReleaseCapture();
  if (HitTest(point) == n) Clicked(n);  // released elsewhere: no command
}

void CToolBar::OnCancelMode() {
  // A cancelled press loses its sunken look and sends no command.
  if (m_nPressed >= 0) SetButtonStyle(m_nPressed, m_buttons[m_nPressed].nStyle & ~TBBS_PRESSED);
  m_nPressed = -1;
  CControlBar::OnCancelMode();
}

void CToolBar::Clicked(int n) {
  UINT nStyle = m_buttons[n].nStyle;
  // TBBS_CHECKGROUP combines several bits, so all of them are compared; a test for any one bit
  // would match a plain check box too.
  if ((nStyle & TBBS_CHECKGROUP) == TBBS_CHECKGROUP) {
    // One checked button per group: the group runs between separators.
    int first = n, last = n;
    while (first > 0 && !(m_buttons[first - 1].nStyle & TBBS_SEPARATOR)) first--;
    while (last + 1 < (int)m_buttons.GetSize() && !(m_buttons[last + 1].nStyle & TBBS_SEPARATOR)) last++;
    // Clears the whole group before n is checked below. Clicking the button that is already
    // checked therefore leaves it checked.
    for (int i = first; i <= last; i++)
      if ((m_buttons[i].nStyle & TBBS_CHECKGROUP) == TBBS_CHECKGROUP)
        SetButtonStyle(i, m_buttons[i].nStyle & ~TBBS_CHECKED);
    SetButtonStyle(n, m_buttons[n].nStyle | TBBS_CHECKED);
  } else if (nStyle & TBBS_CHECKBOX) {
    // OnLButtonUp has already removed the pressed bit, so this toggle does not write it back.
    SetButtonStyle(n, nStyle ^ TBBS_CHECKED);
  }
  // The command goes out after the check state has changed, so a handler reading the button sees
  // the new state.
  CWnd* pOwner = GetOwner();
  if (pOwner) pOwner->SendMessage(WM_COMMAND, m_buttons[n].nID, 0);
}

void CToolBar::DoPaint(CDC* pDC) {
  CControlBar::DoPaint(pDC);
  HDC hdcImages = m_hbmImageWell ? ::CreateCompatibleDC(pDC->m_hDC) : NULL;
  // The previous object is kept because it must be selected back before the DC is deleted.
  HGDIOBJ old = hdcImages ? ::SelectObject(hdcImages, m_hbmImageWell) : NULL;
  for (int i = 0; i < (int)m_buttons.GetSize(); i++) {
    const Button& b = m_buttons[i];
    if (b.nStyle & TBBS_HIDDEN) continue;
    CRect rc;
    GetItemRect(i, &rc);
    if (b.nStyle & TBBS_SEPARATOR) {
      // A two-pixel strip in the middle of the separator, of which only the left edge is drawn.
      CRect line(rc.CenterPoint().x - 1, rc.top + 2, rc.CenterPoint().x + 1, rc.bottom - 2);
      ::DrawEdge(pDC->m_hDC, &line, EDGE_ETCHED, BF_LEFT);
      continue;
    }
    if (b.nStyle & (TBBS_PRESSED | TBBS_CHECKED))
      ::DrawEdge(pDC->m_hDC, &rc, BDR_SUNKENOUTER, BF_RECT);
    if (!hdcImages) continue;
    // Centres the image: a 16-pixel image in a 23-pixel button starts (23 - 16) / 2 = 3 pixels in.
    int x = rc.left + (rc.Width() - m_sizeImage.cx) / 2, y = rc.top + (rc.Height() - m_sizeImage.cy) / 2;
    // A sunken button moves its image one pixel right and down.
    if (b.nStyle & (TBBS_PRESSED | TBBS_CHECKED)) x++, y++;
    // The constant alpha of 96 out of 255 lets about 38 percent of the image through. In the
    // strip, image 2 of width 16 begins at x = 32.
    if (b.nStyle & TBBS_DISABLED) {
      // Disabled: the image faded into the face colour.
      BLENDFUNCTION blend{AC_SRC_OVER, 0, 96, 0};
      ::AlphaBlend(pDC->m_hDC, x, y, m_sizeImage.cx, m_sizeImage.cy, hdcImages, b.iImage * m_sizeImage.cx, 0,
                   m_sizeImage.cx, m_sizeImage.cy, blend);
      continue;
    }
    // Light grey (192,192,192) is the class library's transparent colour.
    ::TransparentBlt(pDC->m_hDC, x, y, m_sizeImage.cx, m_sizeImage.cy, hdcImages, b.iImage * m_sizeImage.cx, 0,
                     m_sizeImage.cx, m_sizeImage.cy, RGB(192, 192, 192));
  }
  // Selecting the old object back frees the image bitmap from this DC, so that SetBitmap can
  // delete it later.
  if (hdcImages) {
    ::SelectObject(hdcImages, old);
    ::DeleteDC(hdcImages);
  }
}
