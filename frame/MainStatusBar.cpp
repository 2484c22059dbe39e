/*
 * Runs a frame's status bar: it builds the panes and their child controls, shows connection
 * states, paints a timed notice and routes the bar's commands. Create must succeed first, as the
 * other methods look their panes up by id and mostly do nothing when a pane is absent. A
 * one-second timer decides when a notice is due; the notice window holds its text and ten-second
 * timer, and posts WM_STATUS_NOTICE so the bar itself shows or ends it. Tab changes go to the
 * owner window as commands. Facts about the application come through one hook set shared by all
 * bars.
 */
#include "MainStatusBar.h"

#include <ZephLog.h>

#include <cstring>

#include "SysParam.h"

IMPLEMENT_DYNAMIC(CMainStatusBar, CXTPStatusBar)

BEGIN_MESSAGE_MAP(CStatusNoticeWnd, CXTPStatusBarPaneWnd)
  ON_WM_TIMER()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CMainStatusBar, CXTPStatusBar)
  ON_WM_TIMER()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_MESSAGE(WM_SETTEXT, OnSetText)
  ON_MESSAGE(WM_STATUS_NOTICE, OnStatusNotice)
  ON_NOTIFY(TCN_SELCHANGE, ID_STATUS_TABS, OnTabSelChange)
  ON_COMMAND(ID_STATUS_POPUP, OnPopupCommand)
  ON_COMMAND(ID_STATUS_ACTION, OnActionCommand)
  ON_UPDATE_COMMAND_UI(ID_STATUS_TABS, OnUpdateEnabled)
  ON_UPDATE_COMMAND_UI(ID_STATUS_CONN, OnUpdateEnabled)
  ON_UPDATE_COMMAND_UI(ID_STATUS_CLOCK, OnUpdateEnabled)
  ON_UPDATE_COMMAND_UI(ID_STATUS_5077, OnUpdateEnabled)
  ON_UPDATE_COMMAND_UI(ID_STATUS_POPUP, OnUpdateEnabled)
  ON_UPDATE_COMMAND_UI(ID_STATUS_UNUSED, OnUpdateLeave)
  ON_UPDATE_COMMAND_UI(ID_STATUS_TRADE, OnUpdateTradePane)
  ON_UPDATE_COMMAND_UI(ID_STATUS_ACTION, OnUpdateAction)
END_MESSAGE_MAP()

namespace {
constexpr int kIconSize = 16;
constexpr int kIconGap = 2;
CZephLog& Log() {
  static CZephLog log;
  return log;
}

// An id with no string resource gives an empty text, and the notice code relies on that to show
// nothing.
CString LoadText(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

// LR_SHARED leaves the icon with the system, so no caller may destroy the handle and repeated
// loads of one id are cheap. A missing icon is logged and returned as NULL, which DrawPaneEntry
// handles by giving the text the full width.
HICON LoadPaneIcon(UINT nID) {
  HICON h = (HICON)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nID), IMAGE_ICON, kIconSize, kIconSize,
                                LR_SHARED);
  if (!h) Log()(16).Write("status bar: icon %u is missing", nID);
  return h;
}

// Created on first use, so the defaults answer even when SetHooks has not run. Each member must
// stay callable, because the bar calls them without testing and an empty std::function throws.
MainStatusBarHooks& HookStore() {
  static MainStatusBarHooks hooks;
  return hooks;
}
}  // namespace

// ---- notice window

void CStatusNoticeWnd::Start(LPCSTR lpszText, int nLeft, int nRight) {
  // The text and place are stored before the message is posted, since the bar reads them back when
  // it handles WM_STATUS_NOTICE. nLeft and nRight are bar client coordinates of the current
  // layout, which is why a resize ends the notice.
  m_strText = lpszText;
  m_nLeft = nLeft;
  m_nRight = nRight;
  SetTimer(kTimer, kTimeMs);
  m_bRunning = TRUE;
  GetParent()->PostMessage(WM_STATUS_NOTICE, 0);
}

// Clearing m_bPainting matters as much as stopping the timer: a paint still pending then takes the
// normal path instead of drawing the ended notice.
void CStatusNoticeWnd::Stop() {
  ShowWindow(SW_HIDE);
  KillTimer(kTimer);
  m_bRunning = FALSE;
  m_bPainting = FALSE;
}

void CStatusNoticeWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kTimer) return;
  // Windows timers repeat, so it is killed here to report the end just once. The running flag
  // stays set until the bar handles the message and calls Stop.
  KillTimer(kTimer);
  GetParent()->PostMessage(WM_STATUS_NOTICE, 1);
}

// ---- bar

CMainStatusBar::CMainStatusBar() = default;

CMainStatusBar::~CMainStatusBar() {
  // Destroying the window here, while the members still exist, lets OnDestroy stop the timers and
  // the notice.
  if (m_hWnd) DestroyWindow();
}

// Replaces the whole set for every bar, including those already created. The edition is read only
// in Create, so set the hooks before that.
void CMainStatusBar::SetHooks(const MainStatusBarHooks& hooks) { HookStore() = hooks; }
MainStatusBarHooks& CMainStatusBar::Hooks() { return HookStore(); }

BOOL CMainStatusBar::CreateBarFont() {
  // The bar's one font, from the system parameters' text face until the font
  // manager hands out its own.
  CString strText, strDigit;
  if (g_pSysParam) g_pSysParam->GetFontFaces(strText, strDigit);
  // No font face is not a failure: the bar keeps the font it has and Create goes on. Only a
  // failing CreateFont returns FALSE.
  if (strText.IsEmpty()) return TRUE;  // the paint manager's font
  if (!m_font.CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, strText))
    return FALSE;
  SetFont(&m_font, FALSE);
  return TRUE;
}

BOOL CMainStatusBar::Create(CWnd* pParentWnd, int nPageTabs, DWORD dwStyle, UINT nID) {
  static const UINT indicators[] = {ID_STATUS_TABS, ID_SEPARATOR, ID_STATUS_LINK, ID_STATUS_CONN, ID_STATUS_CLOCK};
  if (!CXTPStatusBar::Create(pParentWnd, dwStyle | WS_CLIPCHILDREN, nID)) return FALSE;
  // The font comes before the tabs and the width measurements, because BuildTabs hands GetFont()
  // to the tab control and the clock width is measured as text.
  if (!CreateBarFont() || !SetIndicators(indicators, 5)) return FALSE;
  if (!BuildTabs(nPageTabs)) return FALSE;

  // The separator is the message pane. It stretches over the room the other panes leave, and the
  // notice is drawn in it.
  int nMsg = CommandToIndex(ID_SEPARATOR);
  SetPaneStyle(nMsg, SBPS_STRETCH | SBPS_NOBORDERS);

  // Order is normal, disabled, hot, pressed. Both connection panes share these looks.
  m_connLooks = IconLooks{LoadPaneIcon(7025), LoadPaneIcon(7027), LoadPaneIcon(7025), LoadPaneIcon(7025)};
  InitConnPane(ID_STATUS_LINK, 38248, 43782, m_connLooks);
  InitConnPane(ID_STATUS_CONN, 38249, 43779, m_connLooks);
  if (Hooks().isTradeLoginEdition()) {
    // Only the hot look differs from the connection looks: UpdateMsgServiceState uses it when some
    // but not all services are connected.
    m_msgLooks = IconLooks{m_connLooks.hNormal, m_connLooks.hDisabled, LoadPaneIcon(7026), m_connLooks.hNormal};
    // Inserted at the clock's index, so the clock moves right and stays last.
    if (!AddIndicator(ID_STATUS_MSGSVC, CommandToIndex(ID_STATUS_CLOCK))) return FALSE;
    InitConnPane(ID_STATUS_MSGSVC, 38250, 0, m_msgLooks);
    UpdateMsgServiceState();
  }
  if (CXTPStatusBarPane* pClock = FindPane(ID_STATUS_CLOCK)) {
    pClock->SetText("");
    // The sample has the same pattern as the text SetClock writes, so the pane need not be resized
    // as the time changes.
    pClock->SetWidth(GetTextWidth(" 88:88:88 "));
  }
  // The notice window is created empty and without WS_VISIBLE. It serves as timer owner and text
  // store; the visible text is painted by the bar's OnPaint.
  if (!m_wndNotice.Create(NULL, WS_CHILD, CRect(0, 0, 0, 0), this, 0)) return FALSE;
  m_nTimer = SetTimer(kNoticeTimer, 1000);
  if (!m_nTimer) return FALSE;
  if (!EnableToolTips(TRUE)) return FALSE;
  return TRUE;
}

// Sets the starting look of a connection pane, disabled until a state arrives. A tooltip id of 0
// means none. BestFit comes last because it measures the text and icon set before it.
void CMainStatusBar::InitConnPane(UINT nID, UINT nTextID, UINT nTooltipID, const IconLooks& looks) {
  CXTPStatusBarPane* pPane = FindPane(nID);
  if (!pPane) return;
  pPane->SetText(LoadText(nTextID));
  pPane->SetIcon(looks.hNormal, looks.hDisabled);
  if (nTooltipID) pPane->SetTooltip(LoadText(nTooltipID));
  pPane->SetEnabled(FALSE);
  pPane->BestFit();
}

// ---- tabs

BOOL CMainStatusBar::BuildTabs(int nPageTabs) {
  if (!m_wndTab.Create(WS_CHILD | WS_VISIBLE | 1, CRect(0, 0, 0, 0), this, ID_STATUS_TABS)) return FALSE;
  m_wndTab.SetFont(GetFont(), FALSE);
  CXTPTabPaintManager* pPaint = m_wndTab.GetPaintManager();
  pPaint->SetAppearance(xtpTabAppearanceStateButtons);
  pPaint->SetButtonMargin(CRect(0, 1, 0, 0));
  pPaint->SetLayout(xtpTabLayoutAutoSize);
  pPaint->SetColor(xtpTabColorCustom);
  XTP_BUTTON_THEME_COLORS theme = GetPaintManager()->GetButtonThemeColors();
  CXTPTabColorSet* pColors = pPaint->GetColorSet();
  pColors->m_clrButtonNormal = theme.clrBackground;
  pColors->m_clrButtonPressed = theme.clrPushed;
  pColors->m_clrButtonHighlighted = theme.clrHighlight;
  pColors->m_clrButtonSelected = theme.clrChecked;
  pPaint->SetFlat(TRUE);
  pPaint->DisableLunaColors(TRUE);
  pPaint->SetPosition(xtpTabPositionBottom);
  m_wndTab.ShowNavigateButton(xtpTabNavigateButtonLeft, FALSE);
  m_wndTab.ShowNavigateButton(xtpTabNavigateButtonRight, FALSE);

  // While the flag is set OnTabSelChange sends nothing, so filling the control and selecting tab 0
  // do not issue commands to a frame that is still being created.
  m_bBuilding = TRUE;
  if (nPageTabs < 2) {
    m_wndTab.InsertTab(-1, LoadText(37373), 0, 1);
  } else {
    for (int i = 1; i <= nPageTabs; i++) {
      CString caption;
      // Captions count from 1 and keys from 0: with two pages the tabs are " 1 " with key 0 and "
      // 2 " with key 1, both of mode 1.
      caption.Format(" %d ", i);
      m_wndTab.InsertTab(-1, caption, i - 1, 1);
    }
  }
  m_wndTab.InsertTab(-1, LoadText(38230), 2, 3);
  m_wndTab.SetCurSel(0);
  m_bBuilding = FALSE;

  CXTPStatusBarPane* pPane = FindPane(ID_STATUS_TABS);
  if (!pPane) return FALSE;
  pPane->SetStyle(SBPS_NOBORDERS);
  if (!AddControl(&m_wndTab, ID_STATUS_TABS, FALSE)) return FALSE;
  UpdateTabPaneWidth();
  return TRUE;
}

// Call this after any change to the tabs. The items are laid out first so that CalcPaneWidth sees
// the new captions, then the pane is sized, and PositionControls moves the tab control into it.
void CMainStatusBar::UpdateTabPaneWidth() {
  m_wndTab.Reposition();
  if (CXTPStatusBarPane* pPane = FindPane(ID_STATUS_TABS)) pPane->SetWidth(m_wndTab.CalcPaneWidth());
  PositionControls();
  m_wndTab.Reposition();  // the items take the control's new height
}

void CMainStatusBar::SelectFirstTabUnlessPage() {
  // Only mode 1 counts as a page here. With the second page (mode 2) or a view tab selected, the
  // selection goes to tab 0.
  if (m_wndTab.GetModeAt(m_wndTab.GetCurSel()) != 1) m_wndTab.SetCurSel(0);
}

void CMainStatusBar::SelectTabByKey(int nKey) {
  // Returning early avoids selecting the current tab again; a key without a tab leaves the
  // selection alone.
  if (m_wndTab.GetCurTabKey() == nKey) return;
  int n = m_wndTab.FindTab(nKey);
  if (n >= 0) m_wndTab.SetCurSel(n);
}

// Brings the tabs in line with the second-page hook. With no second page it removes a mode 2 tab
// if there is one; otherwise it adds that tab. Calling it again without a change of the hook
// returns FALSE and touches nothing.
BOOL CMainStatusBar::AddSecondPageTabs() {
  if (!Hooks().hasSecondPage()) {
    if (m_wndTab.GetTabMode(1) != 2) return FALSE;
    return RemoveTabs(1);
  }
  if (m_wndTab.GetTabMode(1) == 2) return FALSE;
  // Key 1 may belong to a numbered page tab from BuildTabs, so it is freed before the second page
  // takes it.
  m_wndTab.RemoveTabsOfKey(1);
  // Tab 0 becomes " 1 " beside the second page; one tab per key.
  m_wndTab.RemoveTabsOfKey(0);
  m_wndTab.InsertTab(0, " 1 ", 0, 1);
  m_wndTab.InsertTab(1, LoadText(47451), 1, 2);
  SelectFirstTabUnlessPage();
  UpdateTabPaneWidth();
  return TRUE;
}

BOOL CMainStatusBar::RemoveSecondPageTabs() { return RemoveTabs(1); }

BOOL CMainStatusBar::AddExtraViewTab(int nKind) {
  // The kind is also the tab's key. Kinds 3 to 5 map to modes 4 to 6 and strings 47601 to 47603;
  // kind 4, for example, gets mode 5 and string 47602.
  if (nKind < 3 || nKind > 5) return FALSE;
  int nMode = m_wndTab.GetTabMode(nKind);
  if (nMode >= 4 && nMode <= 6) return FALSE;
  m_wndTab.RemoveTabsOfKey(nKind);
  // After the page tabs (modes 1 and 2).
  int nAt = 0;
  for (int i = 0; i < m_wndTab.GetItemCount(); i++) {
    int m = m_wndTab.GetModeAt(i);
    if (m == 1 || m == 2) nAt = i + 1;
  }
  // nAt is one past the last page tab. With modes 1, 2, 3 in the bar it is 2, so the new tab lands
  // before the mode 3 tab and also before extra tabs added earlier.
  m_wndTab.InsertTab(nAt, LoadText(47601 + (UINT)(nKind - 3)), nKind, 4 + (nKind - 3));
  SelectFirstTabUnlessPage();
  UpdateTabPaneWidth();
  return TRUE;
}

BOOL CMainStatusBar::RemoveTabs(int nKey) {
  if (m_wndTab.RemoveTabsOfKey(nKey) == 0) return FALSE;
  SelectFirstTabUnlessPage();
  UpdateTabPaneWidth();
  return TRUE;
}

void CMainStatusBar::OnTabSelChange(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  int nKey = m_wndTab.GetCurTabKey();
  // A negative key means there is no current tab to report.
  if (m_bBuilding || nKey < 0) return;
  CWnd* pOwner = GetOwner();
  // Sent, not posted, so the owner has handled the change before this returns. Key 0 arrives as
  // command 6460 and key 2 as 6462.
  if (pOwner) pOwner->SendMessage(WM_COMMAND, (WPARAM)(ID_STATUS_TAB_CMD + nKey), 0);
}

// ---- timed notice

void CMainStatusBar::SetNoticeInterval(int nSeconds) {
  // The next check is counted from now, so a new interval replaces any earlier deadline.
  // SetNoticeText, in contrast, leaves the deadline as it is.
  m_nNoticeInterval = nSeconds;
  m_tNextNotice = Now() + nSeconds;
}

void CMainStatusBar::SetNoticeText(UINT nStringID) { m_nNoticeID = nStringID; }

void CMainStatusBar::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kAnimTimer) {
    // The four animation icons are loaded on the first tick only and then kept for later
    // animations.
    if (!m_hAnimIcons[0])
      for (int i = 0; i < 4; i++) m_hAnimIcons[i] = LoadPaneIcon(159 + (UINT)i);
    if (CXTPStatusBarPane* pPane = FindPane(ID_STATUS_CONN))
      pPane->SetIcon(m_hAnimIcons[m_nAnimFrame], m_connLooks.hDisabled);
    m_nAnimFrame = (m_nAnimFrame + 1) % 4;
    return;
  }
  if (nIDEvent != kNoticeTimer) {
    CXTPStatusBar::OnTimer(nIDEvent);
    return;
  }
  time_t now = Now();
  if (now < m_tNextNotice) return;
  if (m_wndNotice.IsRunning()) {
    // A notice still on display puts the check off by the short retry: a fifth of the interval,
    // but at least 10 seconds. An interval of 600 gives 120, one of 30 gives 10.
    m_tNextNotice = now + ShortRetry();
    return;
  }
  if (m_nNoticeID && !LoadText(m_nNoticeID).IsEmpty()) ShowNotice();
  // The full interval starts again even when nothing was shown, for instance when no text is set
  // or the bar is hidden.
  m_tNextNotice = now + m_nNoticeInterval;
}

void CMainStatusBar::ShowNotice() {
  if (!IsWindowVisible()) return;
  StopNotice();
  int nMsg = CommandToIndex(ID_SEPARATOR);
  if (nMsg < 0) return;
  CString text = LoadText(m_nNoticeID);
  CRect rc;
  GetItemRect(nMsg, &rc);
  m_wndNotice.Start(text, rc.left, rc.left + GetTextWidth(text));
}

void CMainStatusBar::StopNotice() {
  if (!m_wndNotice.IsRunning()) return;
  m_wndNotice.Stop();
  int nMsg = CommandToIndex(ID_SEPARATOR);
  // Puts the standing text back. OnSetText compares against the same string, so the two must use
  // the same id.
  if (nMsg >= 0) SetPaneText(nMsg, LoadText(57345));
}

LRESULT CMainStatusBar::OnStatusNotice(WPARAM wParam, LPARAM) {
  if (wParam == 0) {
    // The message was posted, so the notice may have been stopped in the meantime; without this
    // test an ended notice would be drawn.
    if (!m_wndNotice.IsRunning()) return 0;
    int nMsg = CommandToIndex(ID_SEPARATOR);
    // The pane's own text is set too, so that ordinary paints after the first one still show the
    // notice. The FALSE leaves the repaint to Invalidate below.
    if (nMsg >= 0 && GetPaneText(nMsg) != m_wndNotice.GetText())
      CXTPStatusBar::SetPaneText(nMsg, m_wndNotice.GetText(), FALSE);
    m_wndNotice.m_bPainting = TRUE;
    Invalidate(FALSE);
  } else if (wParam == 1) {
    StopNotice();
    m_tNextNotice = Now() + m_nNoticeInterval;
  }
  return 0;
}

LRESULT CMainStatusBar::OnSetText(WPARAM wParam, LPARAM lParam) {
  if (m_wndNotice.IsRunning()) {
    LPCSTR lpsz = (LPCSTR)lParam;
    int nMsg = CommandToIndex(ID_SEPARATOR);
    // While a notice runs, an empty text or the standing text must not wipe it out, so it is
    // refused with -1. Any other message is more important: it ends the notice and reaches the
    // base class.
    if (nMsg < 0 || !lpsz || !*lpsz || LoadText(57345) == lpsz) return -1;
    StopNotice();
    m_tNextNotice = Now() + ShortRetry();
  }
  return CXTPStatusBar::OnSetText(wParam, lParam);
}

void CMainStatusBar::OnSize(UINT nType, int cx, int cy) {
  // The notice's left edge was taken from the old layout, so it is ended before the panes move and
  // tried again after the short retry.
  if (m_wndNotice.IsRunning()) {
    StopNotice();
    m_tNextNotice = Now() + ShortRetry();
  }
  CXTPStatusBar::OnSize(nType, cx, cy);
}

void CMainStatusBar::OnPaint() {
  if (!m_wndNotice.m_bPainting) {
    CXTPStatusBar::OnPaint();
    return;
  }
  // Only the message pane, with the notice from its left edge.
  CPaintDC dc(this);
  // The flag covers one paint only. Later paints go through the base class and draw the pane text
  // that OnStatusNotice stored.
  m_wndNotice.m_bPainting = FALSE;
  int nMsg = CommandToIndex(ID_SEPARATOR);
  if (nMsg < 0) return;
  CRect rc;
  GetItemRect(nMsg, &rc);
  CXTPBufferDC memDC(&dc, rc);
  memDC.FillSolidRect(&rc, GetXtremeColor(COLOR_BTNFACE));
  CFont* pOld = memDC.SelectObject(GetFont());
  CRect rcText(m_wndNotice.GetLeft() + 2, rc.top + 1, rc.right - 2, rc.bottom - 1);
  memDC.SetBkMode(TRANSPARENT);
  memDC.SetTextColor(GetXtremeColor(COLOR_BTNTEXT));
  CString text = m_wndNotice.GetText();
  memDC.DrawText(text, &rcText, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  memDC.SelectObject(pOld);
}

void CMainStatusBar::OnDestroy() {
  if (m_nTimer) KillTimer(kNoticeTimer);
  m_nTimer = 0;
  // Stop works on the notice window's handle, which is missing when Create failed early.
  if (m_wndNotice.GetSafeHwnd()) StopNotice();
  StopAnimation();
  CXTPStatusBar::OnDestroy();
}

// ---- clock and connections

void CMainStatusBar::SetClock(const time_t* pTime) {
  time_t t = pTime ? *pTime : time(nullptr);
  struct tm local {};
  localtime_r(&t, &local);
  char text[32];
  strftime(text, sizeof(text), " %H:%M:%S ", &local);
  if (CXTPStatusBarPane* pPane = FindPane(ID_STATUS_CLOCK)) {
    pPane->SetText(text);
    pPane->Redraw();
  }
}

// Leaves the last frame's icon in the pane; SetConnState puts the right one in afterwards.
void CMainStatusBar::StopAnimation() {
  if (!m_bAnimating) return;
  if (m_hWnd) KillTimer(kAnimTimer);
  m_bAnimating = FALSE;
}

void CMainStatusBar::SetConnState(int nState, CString* pText) {
  CString tip = LoadText(43779);
  CXTPStatusBarPane* pPane = FindPane(ID_STATUS_CONN);
  switch (nState) {
    case 0:
    case 5:
      StopAnimation();
      // The disabled icon is given for both looks because OnUpdateEnabled keeps enabling this
      // pane, which would otherwise show the normal icon without a connection.
      if (pPane) pPane->SetIcon(m_connLooks.hDisabled, m_connLooks.hDisabled);
      break;
    case 4: {
      StopAnimation();
      if (pPane) pPane->SetIcon(m_connLooks.hPressed, m_connLooks.hDisabled);
      CString group = Hooks().getLoginInfo(29);
      if (!group.IsEmpty()) {
        CString name = Hooks().getLoginInfo(30);
        // The name is preferred and the group stands in for it when empty. Without a group the
        // name is not asked for and the plain text is used.
        tip.Format("[%s%s] %s", (LPCSTR)LoadText(43792), (LPCSTR)(name.IsEmpty() ? group : name),
                   (LPCSTR)LoadText(43778));
      } else {
        tip = LoadText(43778);
      }
      if (Hooks().isQuotePullMode()) tip += "(HTTP)";
      break;
    }
    case 6:
      // A repeated state 6 must not restart the cycle. The icon first changes at the first tick,
      // 200 ms later, and four frames take 800 ms.
      if (!m_bAnimating) {
        m_nAnimFrame = 0;
        m_bAnimating = SetTimer(kAnimTimer, 200) != 0;
      }
      tip = LoadText(43780);
      break;
    default:
      // Other states leave the icon and a running animation untouched but still set the tooltip to
      // string 43779.
      break;
  }
  if (pPane) pPane->SetTooltip(tip);
  if (pText) *pText = tip;
}

void CMainStatusBar::SetLinkState(int nState) {
  // State 3 changes nothing. Of the rest only 1 enables the pane; it has no update handler in the
  // message map, so what is set here stays.
  if (nState == 3) return;
  CXTPStatusBarPane* pPane = FindPane(ID_STATUS_LINK);
  if (!pPane) return;
  pPane->SetTooltip(LoadText(nState == 1 ? 43781 : 43782));
  pPane->SetEnabled(nState == 1);
}

void CMainStatusBar::UpdateMsgServiceState(CString* pText, int* pState) {
  CArray<MSGSVC_CONN_RECORD> records;
  Hooks().getMsgConnRecords(records);
  CString tip = LoadText(37173) + ":";
  CStringArray labels;
  int nConnected = 0;
  for (INT_PTR i = 0; i < records.GetSize(); i++) {
    const MSGSVC_CONN_RECORD& r = records[i];
    // Counted before the duplicate test, so every record counts for the state while the tooltip
    // lists each label once, with the status of its first record.
    if (r.bConnected) nConnected++;
    CString label;
    label.Format("%s[%s:%d]", (LPCSTR)r.strName, (LPCSTR)r.strHost, r.nPort);
    BOOL bSeen = FALSE;
    for (INT_PTR j = 0; j < labels.GetSize() && !bSeen; j++) bSeen = labels[j] == label;
    if (bSeen) continue;
    labels.Add(label);
    CString entry;
    entry.Format("%s-%s ", (LPCSTR)label, (LPCSTR)LoadText(r.bConnected ? 38993 : 38992));
    tip += entry;
  }
  int nState;
  BOOL bEnabled;
  HICON hLook = NULL;
  // Without the size test an empty list would count as fully connected, 0 of 0.
  if (records.GetSize() > 0 && nConnected == records.GetSize()) {
    nState = 1;
    bEnabled = TRUE;
    hLook = m_msgLooks.hPressed;
  } else if (nConnected > 0) {
    nState = 2;
    bEnabled = TRUE;
    hLook = m_msgLooks.hHot;
  } else {
    bEnabled = FALSE;
    if (records.GetSize() > 0) {
      // Records with none connected also give state 2, as a partial connection does; the
      // difference is that the pane is disabled. hLook stays NULL, so the icons remain and the
      // disabled one is drawn.
      nState = 2;
    } else {
      tip += " " + LoadText(37377);
      nState = 0;
    }
  }
  if (CXTPStatusBarPane* pPane = FindPane(ID_STATUS_MSGSVC)) {
    if (hLook) pPane->SetIcon(hLook, m_msgLooks.hDisabled);
    pPane->SetTooltip(tip);
    pPane->SetEnabled(bEnabled);
  }
  // The results are handed out even when the pane does not exist, so the state can be asked for in
  // any edition.
  if (pText) *pText = tip;
  if (pState) *pState = nState;
}

// ---- pane drawing

void CMainStatusBar::DrawPaneEntry(CDC* pDC, int nIndex, CRect rcItem) {
  CXTPStatusBarPane* pPane = GetPane(nIndex);
  UINT nID = pPane ? pPane->GetID() : 0;
  // Only the three connection panes are drawn here; an index without a pane gives id 0 and goes to
  // the base class.
  if (nID != ID_STATUS_CONN && nID != ID_STATUS_LINK && nID != ID_STATUS_MSGSVC) {
    CXTPStatusBar::DrawPaneEntry(pDC, nIndex, rcItem);
    return;
  }
  BOOL bBorders = !(pPane->GetStyle() & SBPS_NOBORDERS);
  if (pPane->GetBackgroundColor() != COLORREF_NULL) {
    CRect rcBack = rcItem;
    if (bBorders) rcBack.DeflateRect(1, 1);
    pDC->FillSolidRect(&rcBack, pPane->GetBackgroundColor());
  }
  BOOL bEnabled = pPane->IsEnabled();
  COLORREF clr = pPane->GetTextColor();
  if (!bEnabled) clr = GetXtremeColor(17);
  else if (clr == COLORREF_NULL) clr = GetXtremeColor(18);
  CRect rcText = rcItem;
  rcText.DeflateRect(2, 1);
  HICON hIcon = bEnabled ? pPane->GetIcon() : pPane->GetDisabledIcon();
  // The icon goes right of the text; the text gives up its room.
  CRect rcIcon(0, 0, 0, 0);
  if (hIcon && rcText.Width() >= kIconSize) {
    // For an item of 80 by 22 at 0,0 the text area is 2,1 to 78,21. The icon then takes 62,3 to
    // 78,19, and the text ends at 60, leaving the gap of 2.
    rcIcon = CRect(rcText.right - kIconSize, rcText.top + (rcText.Height() - kIconSize) / 2, rcText.right, 0);
    rcIcon.bottom = rcIcon.top + kIconSize;
    rcText.right -= kIconSize + kIconGap;
  }
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(clr);
  CString text = pPane->GetText();
  pDC->DrawText(text, &rcText,
                (UINT)pPane->GetTextAlignment() | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  if (!rcIcon.IsRectEmpty())
    ::DrawIconEx(pDC->GetSafeHdc(), rcIcon.left, rcIcon.top, hIcon, kIconSize, kIconSize, 0, NULL, DI_NORMAL);
}

// ---- trade buttons

int CMainStatusBar::WideCharWidth() const { return GetTextWidth("國"); }

BOOL CMainStatusBar::CreateTradeButtons(ITradePaneSite* pSite) {
  // The buttons are created once per bar; a second call is refused.
  if (!pSite || m_pTradePane) return FALSE;
  auto* pPane = new CTradeButtonsPane;
  if (!pPane->Create(this, pSite)) {
    delete pPane;
    return FALSE;
  }
  int nAt = CommandToIndex(ID_STATUS_LINK);
  CXTPStatusBarPane* pTrade = AddIndicator(ID_STATUS_TRADE, nAt);
  if (!pTrade) {
    // Until AddControl has taken the pane, this method owns it and must destroy it itself.
    pPane->DestroyWindow();
    delete pPane;
    return FALSE;
  }
  m_pTradePane = pPane;
  pTrade->SetText("");
  pTrade->SetStyle(SBPS_NOBORDERS);
  AddControl(pPane, ID_STATUS_TRADE, TRUE);

  // The link index is looked up again because the trade pane has just shifted it. The action pane
  // thus lands between the trade and link panes.
  CXTPStatusBarPane* pAction = AddIndicator(ID_STATUS_ACTION, CommandToIndex(ID_STATUS_LINK));
  if (!pAction) return FALSE;
  auto* pButton = new CButton;
  // The button takes its caption from the pane's text, so this must come before that text is
  // cleared below.
  if (!pButton->Create(pAction->GetText(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this,
                       ID_STATUS_ACTION)) {
    delete pButton;
    RemoveIndicator(ID_STATUS_ACTION);
    return FALSE;
  }
  pButton->SendMessage(WM_SETFONT, (WPARAM)GetFont()->GetSafeHandle());
  m_pActionButton = pButton;
  pAction->SetTooltip(LoadText(ID_STATUS_ACTION));
  pAction->SetText("");
  pAction->SetWidth(4 * WideCharWidth() + GetTextWidth(" "));
  pAction->SetStyle(SBPS_NOBORDERS);
  AddControl(pButton, ID_STATUS_ACTION, TRUE);
  pTrade->SetWidth(pPane->CalcWidth());
  pPane->LayoutButtons();
  return TRUE;
}

// nWhich 3 shows or hides the whole button pane; other values are passed on to ShowButtons. With
// bRemember the two docking panes are closed as well on hiding, and brought back on showing.
void CMainStatusBar::ShowTradeButtons(BOOL bShow, int nWhich, BOOL bRemember) {
  if (!m_pTradePane) return;
  CXTPDockingPaneManager* pManager = m_pTradePane->GetDockingPaneManager();
  ITradePaneSite* pSite = m_pTradePane->GetSite();
  const int panes[2] = {IDP_TRADE_PANE, IDP_TRADE_REPORT};
  if (bRemember && pManager && pSite) {
    for (int i = 0; i < 2; i++) {
      CXTPDockingPane* pPane = pManager->FindPane(panes[i]);
      if (!pPane) continue;
      if (!bShow) {
        // Mode and visibility are saved before ClosePane changes them. Showing without an earlier
        // hide uses the defaults, mode 3 and not hidden, so both panes are shown.
        m_nSavedDockMode[i] = pSite->GetDockMode(panes[i]);
        m_bSavedHidden[i] = !pPane->IsShown();
        pManager->ClosePane(pPane);
      } else {
        pSite->SetDockMode(panes[i], m_nSavedDockMode[i]);
        if (!m_bSavedHidden[i]) pManager->ShowPane(pPane);
      }
    }
    // Done after the loop, when the report pane's own mode has already been saved.
    if (!bShow) pSite->SetDockMode(IDP_TRADE_REPORT, 3);
  }
  CXTPStatusBarPane* pTrade = FindPane(ID_STATUS_TRADE);
  if (nWhich == 3) {
    m_bTradeButtonsShown = bShow;
    m_pTradePane->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (pTrade) pTrade->SetWidth(bShow ? m_pTradePane->CalcWidth() : 0);
  } else {
    m_pTradePane->ShowButtons(bShow, nWhich);
    // While the whole pane is hidden its width must stay 0, so a change to single buttons does not
    // give it room again.
    if (pTrade && m_bTradeButtonsShown) pTrade->SetWidth(m_pTradePane->CalcWidth());
  }
  m_pTradePane->UpdateCaptions();
}

void CMainStatusBar::OnTradeCommand(UINT nID) {
  if (!m_pTradePane) return;
  if (nID == ID_TRADE_SWITCH) m_pTradePane->SwitchActivePane();
  else if (nID == ID_TRADE_TOGGLE) m_pTradePane->TogglePane(IDP_TRADE_PANE);
  else if (nID == ID_TRADE_REPORT) m_pTradePane->TogglePane(IDP_TRADE_REPORT);
}

void CMainStatusBar::OnUpdateTradeCommand(CCmdUI* pCmdUI) {
  int nPaneID = pCmdUI->m_nID == ID_TRADE_TOGGLE ? IDP_TRADE_PANE : IDP_TRADE_REPORT;
  BOOL bExists = m_pTradePane && m_pTradePane->FindPane(nPaneID);
  pCmdUI->Enable(bExists);
  pCmdUI->SetCheck(bExists && m_pTradePane->IsPaneShown(nPaneID));
  // Updates run repeatedly while the program is idle, which also keeps the button captions
  // current.
  if (m_pTradePane) m_pTradePane->UpdateCaptions();
}

BOOL CMainStatusBar::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The trade buttons' commands and updates, wherever they come from.
  if ((nID == ID_TRADE_SWITCH || nID == ID_TRADE_TOGGLE || nID == ID_TRADE_REPORT) && m_pTradePane) {
    // ID_TRADE_SWITCH has no update of its own here and falls through to the base class.
    if (nCode == (int)CN_UPDATE_COMMAND_UI && nID != ID_TRADE_SWITCH) {
      OnUpdateTradeCommand(static_cast<CCmdUI*>(pExtra));
      return TRUE;
    }
    if (nCode == (int)CN_COMMAND) {
      // A handler-info pointer means MFC only asks whether the command has a handler; the answer
      // is TRUE and the command must not run.
      if (!pHandlerInfo) OnTradeCommand(nID);
      return TRUE;
    }
  }
  return CXTPStatusBar::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- commands and updates

void CMainStatusBar::AddPopupCommand(UINT nID, LPCSTR lpszText, std::function<void()> fnRun) {
  // Ids must not be 0, because OnPopupCommand takes 0 as a cancelled menu.
  m_arrPopup.push_back(PopupCommand{nID, lpszText, std::move(fnRun)});
}

void CMainStatusBar::OnPopupCommand() {
  if (m_arrPopup.empty()) return;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  for (const PopupCommand& c : m_arrPopup) menu.AppendMenu(MF_STRING, c.nID, c.strText);
  // Right-aligned at the pane (the bar's right end when it has none).
  CRect rc;
  int n = CommandToIndex(ID_STATUS_POPUP);
  if (n >= 0) GetItemRect(n, &rc);
  else GetClientRect(&rc);
  ClientToScreen(&rc);
  // TPM_RETURNCMD with TPM_NONOTIFY returns the choice here instead of sending a WM_COMMAND, so
  // the entry's function runs directly. The menu's bottom right corner sits at the top right of
  // the pane, so it opens upwards.
  UINT nChosen = (UINT)menu.TrackPopupMenu(TPM_RIGHTALIGN | TPM_BOTTOMALIGN | TPM_RETURNCMD | TPM_NONOTIFY,
                                          rc.right, rc.top, this);
  if (!nChosen) return;
  for (const PopupCommand& c : m_arrPopup)
    if (c.nID == nChosen && c.fnRun) {
      c.fnRun();
      break;
    }
}

void CMainStatusBar::OnActionCommand() {
  // Posted, so the bar does not wait for the frame manager. A missing window and a failed post are
  // both just logged.
  HWND hMgr = Hooks().getFrameMgrWnd();
  if (!hMgr || !::PostMessageA(hMgr, WM_FRAMEMGR_ACTION, 0, (LPARAM)GetParentFrame()))
    Log()(16).Write("status bar: no frame manager window for the action button");
}

void CMainStatusBar::OnUpdateEnabled(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

// Handling the update without touching pCmdUI ends the routing and leaves the pane's state as it
// is.
void CMainStatusBar::OnUpdateLeave(CCmdUI*) {}

void CMainStatusBar::OnUpdateTradePane(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_pTradePane && m_pTradePane->GetSafeHwnd() && m_pTradePane->GetDockingPaneManager());
}

// Bit 0x2 of the report style enables the action button; the default hook returns 0, which keeps
// it disabled.
void CMainStatusBar::OnUpdateAction(CCmdUI* pCmdUI) { pCmdUI->Enable((Hooks().getActReportStyle() & 0x2) != 0); }
