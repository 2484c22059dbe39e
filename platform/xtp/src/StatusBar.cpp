/*
 * Implements a frame's status bar as a row of panes, each with text, an icon, a style, a tooltip
 * and possibly a child window. Pane setters store a value and then ask the bar for a new layout or
 * for a repaint of that pane, depending on whether rectangles can change. Layout computes the
 * rectangles afresh from the pane list, and painting, control placement and tooltip areas all use
 * it, so they agree. The bar owns its panes, and also a pane's control if that was added with
 * auto-delete. Command updates reach the panes through a CCmdUI subclass.
 */
#include <cstdio>
#include <cstring>

#include "XTPStatusBar.h"
#include "XtpDiag.h"

IMPLEMENT_DYNAMIC(CXTPStatusBar, CControlBar)
IMPLEMENT_DYNAMIC(CXTPStatusBarPaneWnd, CWnd)

BEGIN_MESSAGE_MAP(CXTPStatusBar, CControlBar)
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_NCHITTEST()
  ON_MESSAGE(WM_SETTEXT, OnSetText)
  ON_MESSAGE(WM_GETTEXT, OnGetText)
  ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
  ON_MESSAGE(WM_SETFONT, OnSetFont)
  ON_MESSAGE(WM_GETFONT, OnGetFontMsg)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CXTPStatusBarPaneWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {
constexpr int kGripSize = 14;
constexpr int kPanePadding = 2;  // border and margin on each side of a pane's inside
constexpr int kIconSize = 16;
constexpr int kIconGap = 2;

// The CCmdUI of one pane: Enable sets the disabled style (and the pane's
// control), SetCheck pops the pane out, SetText sets its text.
class CXTPStatusCmdUI : public CCmdUI {
 public:
  CXTPStatusBarPane* Pane() const { return static_cast<CXTPStatusBar*>(m_pOther)->GetPane((int)m_nIndex); }
  void Enable(BOOL bOn) override {
    m_bEnableChanged = TRUE;
    CXTPStatusBarPane* pPane = Pane();
    if (!pPane) return;
    pPane->SetEnabled(bOn);
    // The negations reduce both BOOLs to 0 or 1 before the comparison, so EnableWindow is called
    // on a real change and not on each update pass.
    if (CWnd* pControl = pPane->GetControl())
      if (pControl->GetSafeHwnd() && !pControl->IsWindowEnabled() != !bOn) pControl->EnableWindow(bOn);
  }
  void SetCheck(int nCheck) override {
    CXTPStatusBarPane* pPane = Pane();
    if (!pPane) return;
    UINT nStyle = pPane->GetStyle() & ~SBPS_POPOUT;
    pPane->SetStyle(nCheck ? nStyle | SBPS_POPOUT : nStyle);
  }
  void SetText(LPCSTR lpszText) override {
    if (CXTPStatusBarPane* pPane = Pane()) pPane->SetText(lpszText);
  }
};
}  // namespace

// ---- pane

int CXTPStatusBarPane::GetIndex() const {
  for (int i = 0; i < m_pBar->GetPaneCount(); i++)
    if (m_pBar->GetPane(i) == this) return i;
  return -1;
}

void CXTPStatusBarPane::SetText(LPCSTR lpszText) {
  CString text = lpszText ? lpszText : "";
  if (text == m_strText) return;
  m_strText = text;
  // A pane of width 0 is as wide as its text, so new text needs a layout; with a fixed width,
  // repainting the pane is enough.
  m_pBar->OnPaneChanged(this, m_nWidth == 0);
}

void CXTPStatusBarPane::SetWidth(int nWidth) {
  if (nWidth < 0) nWidth = 0;
  if (nWidth == m_nWidth) return;
  m_nWidth = nWidth;
  m_pBar->OnPaneChanged(this, TRUE);
}

// Gives the inner width without padding: 0 when hidden, the fixed width if one is set, otherwise
// the measured text. The icon is not counted.
int CXTPStatusBarPane::GetWidth() const {
  if (!m_bVisible) return 0;
  return m_nWidth > 0 ? m_nWidth : m_pBar->GetTextWidth(m_strText);
}

// Fixes the width to the present text and icon: text 40 wide with an icon gives 40 + 16 + 2 = 58,
// an icon alone 16. At least 1 is stored, because 0 would mean sizing by text.
void CXTPStatusBarPane::BestFit() {
  int cx = m_pBar->GetTextWidth(m_strText);
  if (m_hIcon) cx += kIconSize + (cx ? kIconGap : 0);
  SetWidth(cx > 0 ? cx : 1);
}

void CXTPStatusBarPane::SetStyle(UINT nStyle) {
  if (nStyle == m_nStyle) return;
  // Stretching changes the rectangles, and the border decides how far PositionControls insets a
  // control; a change in other bits needs just a repaint.
  BOOL bLayout = (nStyle ^ m_nStyle) & (SBPS_STRETCH | SBPS_NOBORDERS);
  m_nStyle = nStyle;
  m_pBar->OnPaneChanged(this, bLayout);
}

void CXTPStatusBarPane::SetEnabled(BOOL bEnabled) {
  SetStyle(bEnabled ? m_nStyle & ~SBPS_DISABLED : m_nStyle | SBPS_DISABLED);
}

void CXTPStatusBarPane::SetVisible(BOOL bVisible) {
  bVisible = bVisible ? TRUE : FALSE;
  if (bVisible == m_bVisible) return;
  m_bVisible = bVisible;
  if (m_pControl && m_pControl->GetSafeHwnd()) m_pControl->ShowWindow(bVisible ? SW_SHOWNOACTIVATE : SW_HIDE);
  m_pBar->OnPaneChanged(this, TRUE);
}

void CXTPStatusBarPane::SetTextAlignment(int nAlign) {
  if (nAlign == m_nAlign) return;
  m_nAlign = nAlign;
  Redraw();
}

void CXTPStatusBarPane::SetTextColor(COLORREF clr) {
  if (clr == m_clrText) return;
  m_clrText = clr;
  Redraw();
}

void CXTPStatusBarPane::SetBackgroundColor(COLORREF clr) {
  if (clr == m_clrBack) return;
  m_clrBack = clr;
  Redraw();
}

void CXTPStatusBarPane::SetIcon(HICON hIcon, HICON hDisabledIcon) {
  if (hIcon == m_hIcon && hDisabledIcon == m_hIconDisabled) return;
  m_hIcon = hIcon;
  m_hIconDisabled = hDisabledIcon;
  Redraw();
}

void CXTPStatusBarPane::SetTooltip(LPCSTR lpszTooltip) {
  CString text = lpszTooltip ? lpszTooltip : "";
  if (text == m_strTooltip) return;
  m_strTooltip = text;
  m_pBar->SyncTool(this);
}

CRect CXTPStatusBarPane::GetRect() const {
  CRect rc;
  m_pBar->GetItemRect(GetIndex(), &rc);
  return rc;
}

void CXTPStatusBarPane::Redraw() const {
  if (!m_pBar->GetSafeHwnd()) return;
  CRect rc = GetRect();
  if (!rc.IsRectEmpty()) m_pBar->InvalidateRect(&rc, FALSE);
}

// ---- pane window

BOOL CXTPStatusBarPaneWnd::Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  LPCSTR cls = AfxRegisterWndClass(0, ::LoadCursorA(NULL, IDC_ARROW), NULL);
  if (!cls) return FALSE;
  return CWnd::Create(cls, lpszText, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CXTPStatusBarPaneWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CXTPStatusBarPaneWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, GetXtremeColor(COLOR_BTNFACE));
}

// ---- bar

CXTPStatusBar::CXTPStatusBar() { SetBorders(2, 2, 2, 2); }

// The window is destroyed here, while this class's handlers can still run. The loop covers a bar
// that has no window; controls already handled in PostNcDestroy have a null m_pControl and are
// skipped.
CXTPStatusBar::~CXTPStatusBar() {
  if (m_hWnd) DestroyWindow();
  for (auto& pane : m_arrPanes) DestroyControl(pane.get());
}

BOOL CXTPStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  // The CBRS_ bits are control bar flags for MFC, not window styles, so they go into m_dwStyle and
  // are cleared from the style given to Windows. The window starts with zero size, and
  // RecalcLayout below makes the frame place it.
  m_dwStyle = dwStyle & CBRS_ALL;
  DWORD wndStyle = (dwStyle & ~CBRS_ALL) | WS_CHILD;
  LPCSTR cls = AfxRegisterWndClass(0, ::LoadCursorA(NULL, IDC_ARROW), (HBRUSH)(UINT_PTR)(COLOR_BTNFACE + 1));
  if (!cls) return FALSE;
  if (!CWnd::CreateEx(0, cls, NULL, wndStyle, CRect(0, 0, 0, 0), pParentWnd, nID)) return FALSE;
  if (CFrameWnd* pFrame = GetParentFrame()) pFrame->RecalcLayout();
  return TRUE;
}

void CXTPStatusBar::OnDestroy() {
  // The tools vanish with the tooltip window. With the flags left set, SyncTool would later update
  // tools that a new tooltip window does not have.
  for (auto& pane : m_arrPanes) pane->m_bToolAdded = FALSE;
  if (m_wndToolTip.GetSafeHwnd()) m_wndToolTip.DestroyWindow();
  CControlBar::OnDestroy();
}

void CXTPStatusBar::PostNcDestroy() {
  // The controls' windows went with the bar's; their objects go now.
  for (auto& pane : m_arrPanes) DestroyControl(pane.get());
  // Must come last, since the base class deletes the bar here when its auto-delete flag is set.
  CControlBar::PostNcDestroy();
}

// Detaches the control from its pane and, with auto-delete, destroys the window and deletes the
// object. The pointer is cleared first, so a second call finds nothing to do. A control added with
// auto-delete must not delete itself in PostNcDestroy, as it is deleted here.
void CXTPStatusBar::DestroyControl(CXTPStatusBarPane* pPane) {
  CWnd* pControl = pPane->m_pControl;
  if (!pControl) return;
  pPane->m_pControl = nullptr;
  if (!pPane->m_bAutoDeleteControl) return;
  if (pControl->GetSafeHwnd()) pControl->DestroyWindow();
  delete pControl;
}

// Replaces the whole pane list. A null array yields nIDCount separators. The first separator
// becomes the borderless, stretching message pane; later ones keep the default style. Members are
// set directly, so one layout at the end serves all the new panes.
BOOL CXTPStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
  RemoveAll();
  BOOL bStretched = FALSE;
  for (int i = 0; i < nIDCount; i++) {
    UINT nID = lpIDArray ? lpIDArray[i] : ID_SEPARATOR;
    auto pane = std::make_unique<CXTPStatusBarPane>(this, nID);
    if (nID == ID_SEPARATOR) {
      if (!bStretched) pane->m_nStyle = SBPS_NOBORDERS | SBPS_STRETCH;
      bStretched = TRUE;
    } else {
      pane->m_strText.LoadString(nID);  // a pane without a string starts empty
    }
    m_arrPanes.push_back(std::move(pane));
  }
  OnPaneChanged(nullptr, TRUE);
  return TRUE;
}

// Returns null when a command id is already present, while separators may repeat. An index outside
// the list appends. The vector holds unique_ptrs, so the returned pointer survives later
// insertions and stays valid until the pane is removed.
CXTPStatusBarPane* CXTPStatusBar::AddIndicator(UINT nID, int nIndex) {
  if (nID != ID_SEPARATOR && FindPane(nID)) return nullptr;
  auto pane = std::make_unique<CXTPStatusBarPane>(this, nID);
  if (nID != ID_SEPARATOR) pane->m_strText.LoadString(nID);
  CXTPStatusBarPane* p = pane.get();
  if (nIndex < 0 || nIndex > GetPaneCount()) nIndex = GetPaneCount();
  m_arrPanes.insert(m_arrPanes.begin() + nIndex, std::move(pane));
  OnPaneChanged(nullptr, TRUE);
  return p;
}

BOOL CXTPStatusBar::RemoveIndicator(UINT nID) {
  int n = CommandToIndex(nID);
  if (n < 0) return FALSE;
  CXTPStatusBarPane* pPane = m_arrPanes[(size_t)n].get();
  // The tool goes first, since its key is the id of the pane about to be erased.
  if (pPane->m_bToolAdded && m_wndToolTip.GetSafeHwnd()) m_wndToolTip.DelTool(this, pPane->m_nID);
  DestroyControl(pPane);
  m_arrPanes.erase(m_arrPanes.begin() + n);
  OnPaneChanged(nullptr, TRUE);
  return TRUE;
}

void CXTPStatusBar::RemoveAll() {
  for (auto& pane : m_arrPanes) {
    if (pane->m_bToolAdded && m_wndToolTip.GetSafeHwnd()) m_wndToolTip.DelTool(this, pane->m_nID);
    DestroyControl(pane.get());
  }
  m_arrPanes.clear();
  if (m_hWnd) Invalidate();
}

CXTPStatusBarPane* CXTPStatusBar::FindPane(UINT nID) const {
  for (auto& pane : m_arrPanes)
    if (pane->m_nID == nID) return pane.get();
  return nullptr;
}

CXTPStatusBarPane* CXTPStatusBar::GetPane(int nIndex) const {
  return nIndex >= 0 && nIndex < GetPaneCount() ? m_arrPanes[(size_t)nIndex].get() : nullptr;
}

int CXTPStatusBar::CommandToIndex(UINT nIDFind) const {
  for (int i = 0; i < GetPaneCount(); i++)
    if (m_arrPanes[(size_t)i]->m_nID == nIDFind) return i;
  return -1;
}

UINT CXTPStatusBar::GetItemID(int nIndex) const {
  CXTPStatusBarPane* p = GetPane(nIndex);
  return p ? p->m_nID : 0;
}

BOOL CXTPStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate) {
  CXTPStatusBarPane* p = GetPane(nIndex);
  if (!p) return FALSE;
  if (bUpdate) {
    p->SetText(lpszNewText);
  } else {
    // Nothing is laid out or repainted here; the text appears when the pane is next drawn.
    p->m_strText = lpszNewText ? lpszNewText : "";
  }
  return TRUE;
}

CString CXTPStatusBar::GetPaneText(int nIndex) const {
  CXTPStatusBarPane* p = GetPane(nIndex);
  return p ? p->m_strText : CString();
}

void CXTPStatusBar::SetPaneWidth(int nIndex, int cxWidth) {
  if (CXTPStatusBarPane* p = GetPane(nIndex)) p->SetWidth(cxWidth);
}

UINT CXTPStatusBar::GetPaneStyle(int nIndex) const {
  CXTPStatusBarPane* p = GetPane(nIndex);
  return p ? p->m_nStyle : 0;
}

void CXTPStatusBar::SetPaneStyle(int nIndex, UINT nStyle) {
  if (CXTPStatusBarPane* p = GetPane(nIndex)) p->SetStyle(nStyle);
}

// The width reported is the effective one: 0 for a hidden pane, the text width for an automatic
// one. Passing it back to SetPaneInfo fixes it, so an automatic pane that measured 40 then stays
// 40 wide whatever its text.
void CXTPStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const {
  CXTPStatusBarPane* p = GetPane(nIndex);
  nID = p ? p->m_nID : 0;
  nStyle = p ? p->m_nStyle : 0;
  cxWidth = p ? p->GetWidth() : 0;
}

void CXTPStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
  CXTPStatusBarPane* p = GetPane(nIndex);
  if (!p) return;
  p->m_nID = nID;
  p->m_nStyle = nStyle;
  p->m_nWidth = cxWidth;
  OnPaneChanged(nullptr, TRUE);
}

// The window must already be a child of the bar, because PositionControls moves it in the bar's
// client coordinates. On failure nothing is stored and ownership stays with the caller. A
// different control already in the pane is released first.
BOOL CXTPStatusBar::AddControl(CWnd* pWnd, UINT nID, BOOL bAutoDelete) {
  CXTPStatusBarPane* pPane = FindPane(nID);
  if (!pPane || !pWnd || !pWnd->GetSafeHwnd() || ::GetParent(pWnd->GetSafeHwnd()) != m_hWnd) {
    zxtp::diag::kStatusBar.Error("CXTPStatusBar::AddControl: no pane %u or the window is not a child of the bar", nID);
    return FALSE;
  }
  if (pPane->m_pControl && pPane->m_pControl != pWnd) DestroyControl(pPane);
  pPane->m_pControl = pWnd;
  pPane->m_bAutoDeleteControl = bAutoDelete;
  PositionControls();
  return TRUE;
}

void CXTPStatusBar::SetFont(CFont* pFont, BOOL bRedraw) {
  SendMessage(WM_SETFONT, (WPARAM)(pFont ? pFont->GetSafeHandle() : NULL), bRedraw);
}

CFont* CXTPStatusBar::GetFont() const {
  return m_hFont ? CFont::FromHandle(m_hFont) : const_cast<CXTPStatusBar*>(this)->GetPaintManager()->GetRegularFont();
}

// The font affects the width of automatic panes, hence the layout, and the bar's height in
// CalcFixedLayout, hence the frame's recalculation. The handle is stored without a copy, so the
// font must live as long as the bar uses it.
LRESULT CXTPStatusBar::OnSetFont(WPARAM wParam, LPARAM lParam) {
  m_hFont = (HFONT)wParam;
  OnPaneChanged(nullptr, TRUE);
  if (CFrameWnd* pFrame = GetParentFrame()) pFrame->DelayRecalcLayout();
  if (lParam && m_hWnd) Invalidate();
  return 0;
}

LRESULT CXTPStatusBar::OnGetFontMsg(WPARAM, LPARAM) { return (LRESULT)GetFont()->GetSafeHandle(); }

int CXTPStatusBar::GetTextWidth(LPCSTR lpszText) const {
  if (!lpszText || !*lpszText) return 0;
  // Without a window, GetDC(NULL) supplies the screen's device context, so text can be measured
  // before Create.
  HDC hdc = ::GetDC(m_hWnd);
  HGDIOBJ old = ::SelectObject(hdc, GetFont()->GetSafeHandle());
  SIZE size{0, 0};
  ::GetTextExtentPoint32A(hdc, lpszText, (int)strlen(lpszText), &size);
  ::SelectObject(hdc, old);
  ::ReleaseDC(m_hWnd, hdc);
  return size.cx;
}

BOOL CXTPStatusBar::HasSizeGrip() const {
  CWnd* pFrame = GetParentFrame();
  return pFrame && (pFrame->GetStyle() & WS_THICKFRAME) && !pFrame->IsZoomed() && (m_dwStyle & CBRS_ALIGN_BOTTOM);
}

// Take borders of 2, a pane gap of 2, a grip of 14 and a client width of 400: 382 is available.
// Text widths of 0 (stretching), 50 and 60 become 4, 54 and 64 with padding, and two gaps bring
// the sum to 126, so extra is 256. The panes then span 2 to 262, 264 to 318 and 320 to 384.
void CXTPStatusBar::Layout(std::vector<CRect>& rects) const {
  // Fixed panes keep their widths; the first stretching pane takes what is left.
  rects.assign(m_arrPanes.size(), CRect(0, 0, 0, 0));
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  int cxAvail = rc.Width() - m_cxLeftBorder - m_cxRightBorder - (HasSizeGrip() ? kGripSize : 0);
  int cxFixed = 0, nStretch = -1, nShown = 0;
  std::vector<int> widths(m_arrPanes.size(), 0);
  for (size_t i = 0; i < m_arrPanes.size(); i++) {
    const CXTPStatusBarPane& pane = *m_arrPanes[i];
    if (!pane.m_bVisible) continue;
    widths[i] = pane.GetWidth() + 2 * kPanePadding;
    cxFixed += widths[i] + (nShown++ ? m_cxPaneGap : 0);
    if ((pane.m_nStyle & SBPS_STRETCH) && nStretch < 0) nStretch = (int)i;
  }
  // A negative value means that the panes do not fit; they keep their widths and run past the
  // available space on the right.
  int extra = cxAvail - cxFixed;
  int x = m_cxLeftBorder;
  for (size_t i = 0; i < m_arrPanes.size(); i++) {
    if (!m_arrPanes[i]->m_bVisible) {
      // A hidden pane gets a zero-width rectangle at the current x and takes up neither width nor
      // gap, so painting skips it as empty.
      rects[i] = CRect(x, rc.top + m_cyTopBorder, x, rc.bottom - m_cyBottomBorder);
      continue;
    }
    int cx = widths[i] + ((int)i == nStretch && extra > 0 ? extra : 0);
    rects[i] = CRect(x, rc.top + m_cyTopBorder, x + cx, rc.bottom - m_cyBottomBorder);
    x += cx + m_cxPaneGap;
  }
}

// An invalid index, such as the -1 that GetIndex returns for a pane not in the list, gives an
// empty rectangle. Each valid call lays out the whole bar.
void CXTPStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const {
  if (!GetPane(nIndex)) {
    ::SetRectEmpty(lpRect);
    return;
  }
  std::vector<CRect> rects;
  Layout(rects);
  *lpRect = rects[(size_t)nIndex];
}

void CXTPStatusBar::PositionControls() {
  if (!m_hWnd) return;
  std::vector<CRect> rects;
  Layout(rects);
  for (size_t i = 0; i < m_arrPanes.size(); i++) {
    CXTPStatusBarPane& pane = *m_arrPanes[i];
    if (!pane.m_pControl || !pane.m_pControl->GetSafeHwnd()) continue;
    CRect rc = rects[i];
    if (!(pane.m_nStyle & SBPS_NOBORDERS)) rc.DeflateRect(1, 1);
    CRect now;
    pane.m_pControl->GetWindowRect(&now);
    ScreenToClient(&now);
    // Controls already in place are not moved, which spares them a repaint on each layout.
    if (now != rc) pane.m_pControl->MoveWindow(&rc, TRUE);
  }
  UpdateToolRects();
}

void CXTPStatusBar::OnPaneChanged(CXTPStatusBarPane* pPane, BOOL bLayout) {
  if (!m_hWnd) return;
  if (bLayout) {
    PositionControls();
    Invalidate(FALSE);
  } else if (pPane) {
    pPane->Redraw();
  }
}

BOOL CXTPStatusBar::EnableToolTips(BOOL bEnable) {
  if (!bEnable) {
    if (m_wndToolTip.GetSafeHwnd()) m_wndToolTip.DestroyWindow();
    for (auto& pane : m_arrPanes) pane->m_bToolAdded = FALSE;
    return TRUE;
  }
  if (!m_hWnd) return FALSE;
  if (!m_wndToolTip.GetSafeHwnd() && !m_wndToolTip.Create(this, TTS_ALWAYSTIP)) return FALSE;
  for (auto& pane : m_arrPanes) SyncTool(pane.get());
  return TRUE;
}

// Brings one pane's tool in line with its visibility, tooltip text and rectangle. m_bToolAdded
// records whether the tooltip window has the tool, and so decides between adding, updating and
// deleting.
void CXTPStatusBar::SyncTool(CXTPStatusBarPane* pPane) {
  // Tools are keyed by pane id; the message pane (id 0) has none.
  if (!m_wndToolTip.GetSafeHwnd() || pPane->m_nID == 0) return;
  BOOL bWant = pPane->m_bVisible && !pPane->m_strTooltip.IsEmpty();
  if (!bWant) {
    if (pPane->m_bToolAdded) m_wndToolTip.DelTool(this, pPane->m_nID);
    pPane->m_bToolAdded = FALSE;
    return;
  }
  CRect rc = pPane->GetRect();
  if (!pPane->m_bToolAdded) {
    pPane->m_bToolAdded = m_wndToolTip.AddTool(this, pPane->m_strTooltip, &rc, pPane->m_nID);
  } else {
    m_wndToolTip.UpdateTipText(pPane->m_strTooltip, this, pPane->m_nID);
    m_wndToolTip.SetToolRect(this, pPane->m_nID, &rc);
  }
}

void CXTPStatusBar::UpdateToolRects() {
  if (!m_wndToolTip.GetSafeHwnd()) return;
  for (auto& pane : m_arrPanes) SyncTool(pane.get());
}

CSize CXTPStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  HDC hdc = ::GetDC(m_hWnd);
  HGDIOBJ old = ::SelectObject(hdc, GetFont()->GetSafeHandle());
  TEXTMETRICA tm{};
  ::GetTextMetricsA(hdc, &tm);
  ::SelectObject(hdc, old);
  ::ReleaseDC(m_hWnd, hdc);
  CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
  // The taller of text and icon sets the height. With tmHeight 16, internal leading 3 and borders
  // of 2, the text needs 13, the icon's 16 wins, and the bar is 16 + 4 + 2 + 2 + 2 = 26 high.
  int cyText = tm.tmHeight - tm.tmInternalLeading;
  int cyInside = cyText > kIconSize ? cyText : kIconSize;
  size.cy = cyInside + 2 * kPanePadding + m_cyTopBorder + m_cyBottomBorder + 2;
  return size;
}

void CXTPStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  CXTPStatusCmdUI state;
  state.m_pOther = this;
  state.m_nIndexMax = (UINT)GetPaneCount();
  for (int i = 0; i < GetPaneCount(); i++) {
    // One state object serves all panes, so index and id are set anew before DoUpdate; Enable,
    // SetCheck and SetText find their pane by that index.
    state.m_nIndex = (UINT)i;
    state.m_nID = m_arrPanes[(size_t)i]->m_nID;
    if (state.m_nID == ID_SEPARATOR) continue;
    // The bar's own handlers first, then the frame's; panes nobody handles
    // are left as they are.
    if (!state.DoUpdate(this, FALSE) && pTarget) state.DoUpdate(pTarget, FALSE);
  }
  (void)bDisableIfNoHndler;
}

void CXTPStatusBar::DoPaint(CDC* pDC) {
  CXTPPaintManager* pPaint = GetPaintManager();
  pPaint->FillStatusBar(pDC, this);
  std::vector<CRect> rects;
  Layout(rects);
  CFont* pOldFont = pDC->SelectObject(GetFont());
  for (int i = 0; i < GetPaneCount(); i++) {
    CXTPStatusBarPane* pPane = m_arrPanes[(size_t)i].get();
    if (!pPane->m_bVisible || rects[(size_t)i].IsRectEmpty()) continue;
    CRect rc = rects[(size_t)i];
    if (!(pPane->m_nStyle & SBPS_NOBORDERS)) pPaint->DrawStatusBarPaneBorder(pDC, rc, pPane);
    // A visible control covers the pane, so the pane's own content is not drawn; the border is
    // already painted around it.
    if (pPane->m_pControl && pPane->m_pControl->GetSafeHwnd() && pPane->m_pControl->IsWindowVisible()) continue;
    DrawPaneEntry(pDC, i, rc);
  }
  pDC->SelectObject(pOldFont);
  if (HasSizeGrip()) {
    CRect rc;
    GetClientRect(&rc);
    pPaint->DrawStatusBarGripper(pDC, rc);
  }
}

void CXTPStatusBar::DrawPaneEntry(CDC* pDC, int nIndex, CRect rcItem) {
  GetPaintManager()->DrawStatusBarPaneEntry(pDC, rcItem, GetPane(nIndex));
}

void CXTPStatusBar::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  // memDC is declared after dc and is therefore destroyed before it, while the paint DC still
  // exists.
  CXTPBufferDC memDC(&dc, rc);
  DoPaint(&memDC);
}

void CXTPStatusBar::OnSize(UINT nType, int cx, int cy) {
  CControlBar::OnSize(nType, cx, cy);
  PositionControls();
  Invalidate(FALSE);
}

LRESULT CXTPStatusBar::OnNcHitTest(CPoint point) {
  if (HasSizeGrip()) {
    CRect rc;
    GetWindowRect(&rc);
    // Both point and rc are in screen coordinates. For a bar ending at x 1000 and y 700, the grip
    // area starts at 986, 686.
    if (point.x >= rc.right - kGripSize && point.y >= rc.bottom - kGripSize) return HTBOTTOMRIGHT;
  }
  return CControlBar::OnNcHitTest(point);
}

// The window text is the message pane's (the first ID_SEPARATOR pane).
LRESULT CXTPStatusBar::OnSetText(WPARAM, LPARAM lParam) {
  int n = CommandToIndex(ID_SEPARATOR);
  if (n < 0) return FALSE;
  return SetPaneText(n, (LPCSTR)lParam) ? TRUE : FALSE;
}

LRESULT CXTPStatusBar::OnGetText(WPARAM wParam, LPARAM lParam) {
  int n = CommandToIndex(ID_SEPARATOR);
  CString text = n < 0 ? CString() : GetPaneText(n);
  if (wParam == 0 || !lParam) return 0;
  // wParam counts the terminating zero: "Ready" with a buffer of 4 copies "Rea", adds the zero and
  // returns 3.
  int len = text.GetLength() < (int)wParam - 1 ? text.GetLength() : (int)wParam - 1;
  memcpy((void*)lParam, (LPCSTR)text, (size_t)len);
  ((char*)lParam)[len] = 0;
  return len;
}

LRESULT CXTPStatusBar::OnGetTextLength(WPARAM, LPARAM) {
  int n = CommandToIndex(ID_SEPARATOR);
  return n < 0 ? 0 : GetPaneText(n).GetLength();
}
