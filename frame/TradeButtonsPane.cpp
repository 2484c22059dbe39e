#include "TradeButtonsPane.h"
#include "FrameText.h"

#include <cstring>

BEGIN_MESSAGE_MAP(CTradeButtonsPane, CXTPStatusBarPaneWnd)
  ON_BN_CLICKED(ID_TRADE_SWITCH, OnSwitch)
  ON_BN_CLICKED(ID_TRADE_TOGGLE, OnToggle)
  ON_BN_CLICKED(ID_TRADE_REPORT, OnReport)
  ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {
CString LoadText(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}
const char kWide[] = "國";  // the width of one wide character
}  // namespace

BOOL CTradeButtonsPane::Create(CWnd* pBar, ITradePaneSite* pSite) {
  m_pSite = pSite;
  if (!CXTPStatusBarPaneWnd::Create(NULL, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pBar,
                                    5068))
    return FALSE;
  SendMessage(WM_SETFONT, pBar->SendMessage(WM_GETFONT), FALSE);
  int nTrade = pSite->GetTradePaneCount(1) + pSite->GetTradePaneCount(3);
  int nReport = pSite->GetTradePaneCount(2);
  HFONT hFont = (HFONT)pBar->SendMessage(WM_GETFONT);
  const DWORD style = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON;
  if (nTrade > 1) {
    if (!m_btnSwitch.Create("", style, CRect(0, 0, 0, 0), this, ID_TRADE_SWITCH)) return FALSE;
    m_btnSwitch.SendMessage(WM_SETFONT, (WPARAM)hFont);
  }
  if (!m_btnToggle.Create("", style, CRect(0, 0, 0, 0), this, ID_TRADE_TOGGLE) ||
      !m_btnReport.Create("", style, CRect(0, 0, 0, 0), this, ID_TRADE_REPORT))
    return FALSE;
  m_btnToggle.SendMessage(WM_SETFONT, (WPARAM)hFont);
  m_btnReport.SendMessage(WM_SETFONT, (WPARAM)hFont);
  m_btnToggle.EnableWindow(nTrade >= 1);
  // The trade report pane is made with the trade panes: its button is
  // enabled while the pane exists, as the command update would have it.
  m_btnReport.EnableWindow(nReport >= 1 || FindPane(IDP_TRADE_REPORT));
  UpdateCaptions();
  return TRUE;
}

CButton* CTradeButtonsPane::GetButton(UINT nID) {
  CButton* p = nID == ID_TRADE_SWITCH ? &m_btnSwitch : nID == ID_TRADE_TOGGLE ? &m_btnToggle
               : nID == ID_TRADE_REPORT                 ? &m_btnReport
                                                        : nullptr;
  return p && p->GetSafeHwnd() ? p : nullptr;
}

CXTPDockingPane* CTradeButtonsPane::FindPane(int nPaneID) const {
  CXTPDockingPaneManager* pManager = GetDockingPaneManager();
  if (!pManager) return nullptr;
  // With a docking pane per service the order bar is the current service's.
  if (nPaneID == IDP_TRADE_PANE && m_pSite)
    if (CXTPDockingPane* own = pManager->FindPane(m_pSite->GetActiveTradePane())) return own;
  return pManager->FindPane(nPaneID);
}

BOOL CTradeButtonsPane::IsPaneShown(int nPaneID) const {
  CXTPDockingPane* pPane = FindPane(nPaneID);
  return pPane && pPane->IsShown();
}

int CTradeButtonsPane::TextWidth(LPCSTR lpszText) const {
  HDC hdc = ::GetDC(m_hWnd);
  HGDIOBJ old = ::SelectObject(hdc, (HFONT)::SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
  SIZE size{0, 0};
  ::GetTextExtentPoint32A(hdc, lpszText, (int)strlen(lpszText), &size);
  ::SelectObject(hdc, old);
  ::ReleaseDC(m_hWnd, hdc);
  return size.cx;
}

int CTradeButtonsPane::ButtonWidth(UINT nID) const {
  int wide = TextWidth(kWide);
  // A toggle: three wide characters, a blank and three more; the menu
  // button: five wide characters, " ▼" and one more.
  if (nID == ID_TRADE_SWITCH) return 6 * wide + TextWidth(frame_text::Text(48214));
  return 6 * wide + TextWidth(" ");
}

int CTradeButtonsPane::CalcWidth() const {
  int cx = 0;
  const CButton* buttons[] = {&m_btnSwitch, &m_btnToggle, &m_btnReport};
  const UINT ids[] = {ID_TRADE_SWITCH, ID_TRADE_TOGGLE, ID_TRADE_REPORT};
  for (int i = 0; i < 3; i++)
    if (buttons[i]->GetSafeHwnd() && buttons[i]->IsWindowEnabled() && !m_bHidden[i]) cx += ButtonWidth(ids[i]);
  return cx;
}

void CTradeButtonsPane::LayoutButtons() {
  CRect rc;
  GetClientRect(&rc);
  int x = 0;
  CButton* buttons[] = {&m_btnSwitch, &m_btnToggle, &m_btnReport};
  const UINT ids[] = {ID_TRADE_SWITCH, ID_TRADE_TOGGLE, ID_TRADE_REPORT};
  for (int i = 0; i < 3; i++) {
    CButton* b = buttons[i];
    if (!b->GetSafeHwnd()) continue;
    BOOL bShow = b->IsWindowEnabled() && !m_bHidden[i];
    if (bShow) {
      int cx = ButtonWidth(ids[i]);
      b->MoveWindow(x, 0, cx, rc.Height(), TRUE);
      x += cx;
    }
    if (!b->IsWindowVisible() != !bShow) b->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
  }
}

void CTradeButtonsPane::OnSize(UINT nType, int cx, int cy) {
  CXTPStatusBarPaneWnd::OnSize(nType, cx, cy);
  LayoutButtons();
}

void CTradeButtonsPane::SetCaption(CButton& button, LPCSTR lpszText) {
  if (!button.GetSafeHwnd()) return;
  CString now;
  button.GetWindowText(now);
  if (now != lpszText) button.SetWindowText(lpszText);
}

void CTradeButtonsPane::UpdateCaptions() {
  CString text;
  if (m_btnSwitch.GetSafeHwnd() && m_pSite) {
    text.Format(frame_text::Text(48213), (LPCSTR)m_pSite->GetActiveTradePaneName());
    SetCaption(m_btnSwitch, text);
  }
  const struct {
    CButton* pButton;
    int nPaneID;
    UINT nNameID;
  } toggles[] = {{&m_btnToggle, IDP_TRADE_PANE, 37009}, {&m_btnReport, IDP_TRADE_REPORT, 57880}};
  for (const auto& t : toggles) {
    CString format = LoadText(IsPaneShown(t.nPaneID) ? 37022 : 37023);
    text.Format(format, (LPCSTR)LoadText(t.nNameID));
    SetCaption(*t.pButton, text);
  }
}

void CTradeButtonsPane::TogglePane(int nPaneID) {
  CXTPDockingPaneManager* pManager = GetDockingPaneManager();
  CXTPDockingPane* pPane = FindPane(nPaneID);
  if (!pManager || !pPane) return;
  if (pPane->IsShown()) {
    pManager->ClosePane(pPane);
  } else {
    pManager->ShowPane(pPane);
    if (nPaneID == IDP_TRADE_REPORT && pPane->GetChild() && pPane->GetChild()->GetSafeHwnd())
      pPane->GetChild()->PostMessage(WM_TRADE_REPORT_SHOWN);
  }
  UpdateCaptions();
}

void CTradeButtonsPane::SwitchActivePane() {
  if (!m_pSite) return;
  CRect rc;
  m_btnSwitch.GetWindowRect(&rc);
  int nChosen = m_pSite->TrackPanePopup(rc.left, rc.top, LoadText(37007), this);
  if (nChosen <= 0 || nChosen == m_pSite->GetActiveTradePane()) return;
  CXTPDockingPaneManager* pManager = GetDockingPaneManager();
  // A manager with a pane per service puts the chosen one in place itself;
  // one shared pane is reopened to show its new content.
  CXTPDockingPane* pPane = pManager && !pManager->FindPane(nChosen) ? FindPane(IDP_TRADE_PANE) : nullptr;
  if (pPane) pManager->ClosePane(pPane);
  m_pSite->SetActiveTradePane(nChosen);
  UpdateCaptions();
  if (pPane) pManager->ShowPane(pPane);
  UpdateCaptions();
}

void CTradeButtonsPane::ShowButtons(BOOL bShow, int nWhich) {
  if (nWhich == 1) m_bHidden[2] = !bShow;
  if (nWhich == 2) m_bHidden[0] = m_bHidden[1] = !bShow;
  LayoutButtons();
}

void CTradeButtonsPane::OnSwitch() { SwitchActivePane(); }
void CTradeButtonsPane::OnToggle() { TogglePane(IDP_TRADE_PANE); }
void CTradeButtonsPane::OnReport() { TogglePane(IDP_TRADE_REPORT); }
