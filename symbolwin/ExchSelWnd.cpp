/*
 * Runs a child window with two radio buttons whose choice is kept as rank type 1 or 2 in the
 * parent's mode data. Creation and SyncChecks bring that value into the buttons; a click writes it
 * back and then posts WM_EXCH_SELECT to the parent. Painting goes through one offscreen DC shared
 * by the selectors, while DrawTo renders background and buttons into a DC the caller supplies.
 */
#include "ExchSelWnd.h"

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "OffscreenDC.h"
#include "TickChildWnd.h"
#include "TickModeData.h"

IMPLEMENT_DYNCREATE(CExchSelWnd, CWnd)

BEGIN_MESSAGE_MAP(CExchSelWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_CTLCOLOR()
  ON_COMMAND_RANGE(CExchSelWnd::kFirstButtonID, CExchSelWnd::kSecondButtonID, OnSelectExchange)
END_MESSAGE_MAP()

CExchSelWnd::~CExchSelWnd() {
  if (m_hbrBack) ::DeleteObject(m_hbrBack);
  m_hbrBack = nullptr;
}

CTickModeData* CExchSelWnd::GetParentModeData() {
  // The result is null before the window exists and when the parent is not a CTickChildWnd, so
  // callers have to test it.
  auto* pParent = dynamic_cast<CTickChildWnd*>(m_hWnd ? GetParent() : nullptr);
  return pParent ? pParent->GetModeData() : nullptr;
}

CColorScheme* CExchSelWnd::GetScheme() {
  auto& fn = GetDrawHelperHooks().fnColorScheme;
  return fn ? fn(this) : nullptr;
}

int CExchSelWnd::GetRankType() {
  CTickModeData* pData = GetParentModeData();
  if (!pData) return 1;
  const int n = pData->GetRankType();
  if (n == 1 || n == 2) return n;
  // Reading also repairs: a stored value other than 1 or 2 is set to 1 in the mode data, where
  // other readers then find it.
  pData->SetRankType(1);
  return 1;
}

int CExchSelWnd::GetCheckedIndex() {
  if (m_btnFirst.GetSafeHwnd() && m_btnFirst.GetCheck() == BST_CHECKED) return 0;
  if (m_btnSecond.GetSafeHwnd() && m_btnSecond.GetCheck() == BST_CHECKED) return 1;
  // With neither button checked, -1 differs from both wanted indexes, so SyncChecks goes on to set
  // them.
  return -1;
}

// Takes over a rank type changed elsewhere. SetCheck raises no click command, so nothing is posted
// to the parent from here.
void CExchSelWnd::SyncChecks(BOOL bSync) {
  if (!bSync || !m_btnFirst.GetSafeHwnd() || !m_btnSecond.GetSafeHwnd()) return;
  const int want = GetRankType() == 2 ? 1 : 0;
  if (GetCheckedIndex() == want) return;
  m_btnFirst.SetCheck(want == 0 ? BST_CHECKED : BST_UNCHECKED);
  m_btnSecond.SetCheck(want == 1 ? BST_CHECKED : BST_UNCHECKED);
}

void CExchSelWnd::Repaint() {
  if (!m_hWnd) return;
  Invalidate();
  UpdateWindow();
}

int CExchSelWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // WS_GROUP on both buttons puts each in a group of its own, so the automatic radio behaviour
  // does not clear the other one. That is why the checks are set in pairs throughout.
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON;
  // The buttons start without a size; OnSize places them.
  const CRect none(0, 0, 0, 0);
  if (!m_btnFirst.Create(LoadTickText(62602), style, none, this, kFirstButtonID)) return -1;
  if (!m_btnSecond.Create(LoadTickText(62603), style, none, this, kSecondButtonID)) return -1;
  const BOOL first = GetRankType() == 1;
  m_btnFirst.SetCheck(first ? BST_CHECKED : BST_UNCHECKED);
  m_btnSecond.SetCheck(first ? BST_UNCHECKED : BST_CHECKED);
  return 0;
}

void CExchSelWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0 || !GetParent()) return;
  CRect client;
  GetClientRect(&client);
  // Centres a row reckoned as 14 high: a client height of 30 gives y = 8.
  const int y = (client.Height() - 14) / 2;
  CClientDC dc(this);
  CFont* pOld = dc.SelectObject(GetFont());
  auto extent = [&](CButton& b) {
    CString text;
    b.GetWindowText(text);
    return dc.GetTextExtent(text);
  };
  int x = client.left + 26;
  int h = client.bottom - y;
  if (m_btnFirst.GetSafeHwnd()) {
    const CSize s = extent(m_btnFirst);
    h = s.cy + 4;
    m_btnFirst.MoveWindow(client.left + 6, y, s.cx + 18, h);
    // With a first text 40 wide, that button spans 6 to 64 and the second starts at 70. The 18
    // pixels added to each text leave room for the radio mark.
    x = client.left + 6 + s.cx + 18 + 6;
  }
  if (m_btnSecond.GetSafeHwnd()) {
    const CSize s = extent(m_btnSecond);
    m_btnSecond.MoveWindow(x, y, s.cx + 18, h);
  }
  dc.SelectObject(pOld);
}

void CExchSelWnd::DrawBackground(CDC* pDC) {
  CColorScheme* pScheme = GetScheme();
  if (!pScheme || !pDC) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(client, pScheme->GetColor(20));
}

CDC* CExchSelWnd::GetMemDC(int cx, int cy, BOOL bRecreate) {
  static COffscreenDC* s_pShared = new COffscreenDC;  // one for every selector, to the end
  return s_pShared->GetDC(cx, cy, bRecreate);
}

void CExchSelWnd::OnPaint() {
  // Has to be constructed on every path, since it validates the update region; without it WM_PAINT
  // would keep coming.
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CDC* pMem = GetMemDC(client.Width(), client.Height(), FALSE);
  if (!pMem) {
    DrawBackground(&dc);
    return;
  }
  // The shared bitmap may still hold what another selector drew, hence the fill before the copy.
  DrawBackground(pMem);
  CRect clip;
  dc.GetClipBox(&clip);
  dc.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), pMem, clip.left, clip.top, SRCCOPY);
}

HBRUSH CExchSelWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  CColorScheme* pScheme = GetScheme();
  const COLORREF back = pScheme ? pScheme->GetColor(20) : RGB(255, 255, 255);
  // The brush is used by the system after this handler returns, so it lives in a member. Each call
  // replaces it, and the destructor frees the last one.
  if (m_hbrBack) ::DeleteObject(m_hbrBack);
  m_hbrBack = ::CreateSolidBrush(back);
  if (nCtlColor != CTLCOLOR_STATIC && nCtlColor != CTLCOLOR_BTN) return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(pScheme ? pScheme->GetColor(21) : RGB(0, 0, 0));
  return m_hbrBack;
}

void CExchSelWnd::OnSelectExchange(UINT nID) {
  const int index = nID == kSecondButtonID ? 1 : 0;
  m_btnFirst.SetCheck(index == 0 ? BST_CHECKED : BST_UNCHECKED);
  m_btnSecond.SetCheck(index == 1 ? BST_CHECKED : BST_UNCHECKED);
  // Stored before the message is posted, so the parent finds the new rank type when it handles it.
  // The second button is index 1 in the message but rank type 2 in the data.
  if (CTickModeData* pData = GetParentModeData()) pData->SetRankType(index + 1);
  CWnd* pParent = GetParent();
  if (!pParent) return;
  pParent->PostMessage(WM_EXCH_SELECT, static_cast<WPARAM>(index), 0);
  // Moves the focus off the clicked button to the window above the parent.
  if (CWnd* pGrand = pParent->GetParent()) pGrand->SetFocus();
}

void CExchSelWnd::DrawTo(CDC* pDC, int nScale) {
  if (!pDC || !m_hWnd) return;
  CColorScheme* pScheme = GetScheme();
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(client, pScheme ? pScheme->GetColor(20) : RGB(255, 255, 255));
  const int scale = nScale < 1 ? 1 : nScale;
  for (CButton* b : {&m_btnFirst, &m_btnSecond}) {
    if (!b->GetSafeHwnd()) continue;
    CRect r;
    b->GetWindowRect(&r);
    ScreenToClient(&r);
    // Only the origin is scaled here: a button at (70, 8) with scale 3 starts at (210, 24). The
    // size of what it prints depends on the mapping the caller set in the DC.
    const CPoint old = pDC->OffsetViewportOrg(scale * r.left, scale * r.top);
    b->SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()), PRF_CLIENT | PRF_CHILDREN | PRF_OWNED);
    pDC->SetViewportOrg(old);
  }
}
