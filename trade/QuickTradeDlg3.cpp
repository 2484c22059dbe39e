/*
 * The dialog frames one quick-trade window and keeps its own state in that window's setting
 * record: font size, side list, topmost flag and placement. OnInitDialog makes the window, OnOpen
 * loads a record into it and then fits the dialog to it, and OnDestroy writes the placement back
 * before the owner is told. The methods reach the window through GetQuickTradeWnd, which may give
 * null, so they check it before use. The caption buttons, their tip and the resizing by the edges
 * are handled in the non-client messages.
 */
#include "QuickTradeDlg3.h"

#include "BrokerHosts.h"
#include "DealMgr.h"
#include "HtmlMessageDlg.h"
#include "QuickBarWnd4.h"
#include "QTLadderWnd4.h"
#include "StrUtil.h"
#include "ZephLog.h"
#include "zephCommon.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// 閃電下單, the menu's and toolbar's command.
constexpr UINT kIdQuickTradeCommand = 6265;
// FitToFont's rows by FontSize 0 to 3: font height, dialog width (without
// the side list) and height.
constexpr struct {
  int font, width, height;
} kFontRows[] = {{20, 581, 574}, {15, 469, 492}, {12, 405, 460}, {11, 325, 454}};
// A step of 19 is a 16-pixel button and a gap of 3.
constexpr int kButtonSize = 16, kButtonStep = 19, kButtonInset = 3, kEdge = 4;
// Indexed by kBtnSetting, kBtnHelp and kBtnPin, so the order must match that enum.
constexpr UINT kButtonBitmaps[] = {25145, 25146, 25147};
// Tips: settings, help, then the pin's while on and while off.
constexpr UINT kIdsTipSetting = 62724, kIdsTipHelp = 62723, kIdsTipPinned = 62722, kIdsTipPin = 62721;
// The three buttons share one tool; ShowTip changes its text and place.
constexpr UINT_PTR kTipTool = 1;

}  // namespace

BOOL& CQuickTradeDlg3::RiskWarningPending() {
  // One flag for all the dialogs, handed out by reference so that ShowMsg and ShowHelp can clear
  // it.
  static BOOL pending = TRUE;
  return pending;
}

namespace {

// The service's page of a message number and key, run modally with the
// given title and button mode; what the dialog answered.
INT_PTR RunServicePage(CWnd* pParent, int nNumber, const char* key, CString html, const CString& title,
                       int nButtonMode) {
  CString url;
  int height = 0, width = 0;
  // html goes in holding the caller's fallback text, which is why it is taken by value. The dialog
  // is built after this call because its size comes from it.
  DealMgr()->GetHtmlTextMessage(CDealMgr::GetActServiceTSID(), nNumber, key, url, html, height, width);
  CHtmlMessageDlg dlg(pParent, width, height);
  // Only the broker's own address is opened; anything else shows as text.
  if (!url.IsEmpty() && IsBrokerUrl(url))
    dlg.SetUrl(url);
  else if (!html.IsEmpty())
    dlg.SetHtml(html);
  dlg.SetTitle(title);
  dlg.SetButtonMode(nButtonMode);
  return zephDoModal(&dlg, 0, 1, 0);
}

}  // namespace

BOOL CQuickTradeDlg3::ShowMsg(CWnd* pParent, BOOL bKeyMode) {
  BOOL& pending = RiskWarningPending();
  // Once accepted, the warning is passed without asking the service. A refusal leaves the flag
  // set, so the next attempt asks again.
  if (!pending) return TRUE;
  // Titled as the command that opens the window.
  CString title = CStrUtil::LoadResourceString(kIdQuickTradeCommand);
  // Only the part before the first line break is used, so "Name\nTip" gives "Name".
  if (title.Find('\n') >= 0) title = title.Left(title.Find('\n'));
  if (RunServicePage(pParent, bKeyMode ? 10004 : 10009, "QuickTradeMsg", CString(), title, 1) == IDOK) {
    Log()(64).Write("CQuickTradeDlg3::ShowMsg()--User Accept The Risk Warning");
    pending = FALSE;
    return TRUE;
  }
  Log()(64).Write("CQuickTradeDlg3::ShowMsg()--User unAccept The Risk Warning");
  return FALSE;
}

void CQuickTradeDlg3::ShowHelp() {
  if (!GetQuickTradeWnd()) return;
  // The program's own text stands in when the service has no page.
  if (RunServicePage(this, 10008, "QTHelpMsg", CStrUtil::LoadResourceString(62664), CStrUtil::LoadResourceString(59694),
                     0) == IDOK)
    RiskWarningPending() = FALSE;
}

CQuickTradeDlg3::CQuickTradeDlg3(int nSlot) : COwnerDrawCaptionDlg(IDD), m_nSlot(nSlot) {}

CQuickTradeDlg3::~CQuickTradeDlg3() = default;

BOOL CQuickTradeDlg3::CreateFor(CWnd* pOwner) {
  // The early return also keeps the slot number from being added to the caption twice.
  if (m_hWnd) return TRUE;
  if (!Create(IDD, pOwner)) return FALSE;
  CString caption;
  GetWindowText(caption);
  CString title;
  title.Format("%s %d", (LPCSTR)caption, m_nSlot);
  SetWindowText(title);
  return TRUE;
}

BEGIN_MESSAGE_MAP(CQuickTradeDlg3, COwnerDrawCaptionDlg)
  ON_WM_SIZE()
  ON_WM_SYSCOMMAND()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_WM_NCPAINT()
  ON_WM_NCHITTEST()
  ON_MESSAGE(WM_NCMOUSEMOVE, OnNcMouseMove)
  ON_MESSAGE(WM_NCLBUTTONDOWN, OnNcLButtonDown)
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_CAPTURECHANGED()
  ON_WM_GETMINMAXINFO()
  ON_WM_ACTIVATE()
  ON_MESSAGE(WM_QT_ENABLE, OnEnableWnd)
END_MESSAGE_MAP()

BOOL CQuickTradeDlg3::OnInitDialog() {
  COwnerDrawCaptionDlg::OnInitDialog();
  if (HICON icon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(2))) {
    SendMessage(WM_SETICON, 1 /* big */, reinterpret_cast<LPARAM>(icon));
    SendMessage(WM_SETICON, 0 /* small */, reinterpret_cast<LPARAM>(icon));
  }
  ModifyStyle(WS_MAXIMIZEBOX, 0);
  // Sizing messages can arrive before this point. GetQuickTradeWnd gives null until the window has
  // a handle, so OnSize and the others skip it until then.
  m_pWnd = std::make_unique<CQuickTradeWnd4>();
  if (!m_pWnd->Create(this)) {
    // The dialog still opens; what needs the window does nothing.
    Log()(8).Write("CQuickTradeDlg3::OnInitDialog()--the quick-trade window of dialog %d cannot be made", m_nSlot);
    m_pWnd.reset();
  }
  // Undone by zephRemoveFilterHwnd in OnDestroy.
  CPtrList filtered;
  filtered.AddTail(m_hWnd);
  zephSetFilterHwnd(&filtered, 0);
  if (CMenu* sys = GetSystemMenu(FALSE)) {
    sys->AppendMenu(MF_SEPARATOR);
    for (const auto& [id, text] : {std::pair{kSysTopMost, 63115u}, {kSysHelp, 63116u}, {kSysSetting, 63117u}})
      sys->AppendMenu(MF_STRING, id, CStrUtil::LoadResourceString(text));
  }
  for (int i = 0; i < kButtons; i++) m_bmButtons[i].LoadBitmap(kButtonBitmaps[i]);
  if (m_tip.Create(this, TTS_ALWAYSTIP | TTS_NOPREFIX)) {
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    // A tracking tip does not appear by itself; ShowTip places it in screen coordinates and
    // switches it on and off.
    ti.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    ti.hwnd = m_hWnd;
    ti.uId = kTipTool;
    ti.lpszText = const_cast<LPSTR>("");
    m_tip.SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
  }
  return TRUE;
}

BOOL CQuickTradeDlg3::OnOpen(const CQTModeData* pMode) {
  CQuickTradeWnd4* wnd = GetQuickTradeWnd();
  if (!wnd) return FALSE;
  // The record must go in first, because FitToFont and ApplyTopMost read the window's setting. The
  // ladder is centred last, when the dialog has its final size. The owner supplied the record, so
  // it is not notified.
  wnd->InitFromSetting(pMode);
  FitToFont();
  ApplyTopMost(FALSE);
  wnd->GetLadder()->CenterOnLastPrice();
  return TRUE;
}

BOOL CQuickTradeDlg3::OnSettingChanged(const CQTModeData* pMode) {
  CQuickTradeWnd4* wnd = GetQuickTradeWnd();
  if (!pMode || !wnd) return FALSE;
  // The bar's state is stored before the new record is handed to the window.
  wnd->GetQuickBar()->StoreBarState();
  wnd->OnSettingChanged(pMode);
  return TRUE;
}

void CQuickTradeDlg3::SendToOwner(UINT nMsg) {
  CQuickTradeWnd4* wnd = GetQuickTradeWnd();
  if (!m_hWnd || !wnd) return;
  // Sent rather than posted: lParam points at the window's live record, which has to stay valid
  // while the owner reads it. OnDestroy relies on this, as it destroys the window right
  // afterwards.
  if (CWnd* owner = GetOwner())
    owner->SendMessage(nMsg, reinterpret_cast<WPARAM>(m_hWnd), reinterpret_cast<LPARAM>(wnd->GetSetting()));
}

void CQuickTradeDlg3::ApplyTopMost(BOOL bNotify) {
  CQuickTradeWnd4* wnd = GetQuickTradeWnd();
  if (!m_hWnd || !wnd) return;
  // The record decides, not the current window style. The topmost style is taken away only when it
  // is set, so an ordinary dialog keeps its place among the other windows.
  const BOOL on = wnd->GetSetting()->GetTopMost() != 0;
  if (on)
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  else if (GetExStyle() & WS_EX_TOPMOST)
    SetWindowPos(&wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  if (bNotify) SendToOwner(WM_QT_SETTING_CHANGED);
  if (CMenu* sys = GetSystemMenu(FALSE)) sys->CheckMenuItem(kSysTopMost, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

void CQuickTradeDlg3::ToggleTopMost() {
  CQuickTradeWnd4* wnd = GetQuickTradeWnd();
  if (!wnd) return;
  CQTModeData* mode = wnd->GetSetting();
  // The record is flipped before ApplyTopMost, which reads it to set the style and the menu's
  // check mark.
  mode->SetTopMost(mode->GetTopMost() ? 0 : 1);
  Log()(64).Write("CQuickTradeDlg3::ToggleTopMost()--TopMost = %d", mode->GetTopMost());
  ApplyTopMost(TRUE);
  // Nothing moves here; SWP_FRAMECHANGED makes the system work out the frame again after the
  // change.
  SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CQuickTradeDlg3::OnSysCommand(UINT nID, LPARAM lParam) {
  // The system uses the low four bits of a system command itself, so they are masked off. The
  // entries are multiples of 16 for that reason: 0x12 is still read as kSysTopMost.
  switch (nID & 0xFFF0) {
    case kSysTopMost:
      ToggleTopMost();
      // A wParam of 1 stands for the whole frame. OnNcPaint then draws the pin in its new state.
      SendMessage(WM_NCPAINT, 1);
      break;
    case kSysHelp:
      ShowHelp();
      break;
    case kSysSetting:
      if (CQuickTradeWnd4* wnd = GetQuickTradeWnd()) wnd->SendMessage(WM_COMMAND, CQuickTradeWnd4::kIdSetting);
      break;
    default:
      break;
  }
  COwnerDrawCaptionDlg::OnSysCommand(nID, lParam);
}

void CQuickTradeDlg3::FitToFont() {
  CQuickTradeWnd4* wnd = GetQuickTradeWnd();
  if (!m_hWnd) return;
  int size = 1;
  if (wnd) {
    size = wnd->GetSetting()->GetFontSize();
    // The size indexes both kFontRows and m_fonts, so a value outside 0 to 3 leaves before
    // anything is changed.
    if (size < 0 || size > 3) return;
    LOGFONT lf{};
    // The dialog's present font supplies the face and weight, and only the height is replaced. The
    // negative height asks for the character height rather than the cell height.
    CFont* current = GetFont();
    if (!current || !current->GetLogFont(&lf)) {
      lf.lfCharSet = DEFAULT_CHARSET;
      lf.lfWeight = FW_NORMAL;
    }
    lf.lfHeight = -kFontRows[size].font;
    CFont& font = m_fonts[size];
    // Each size's font is made once and kept. Children hold the bare handle, so a font must not be
    // deleted while they still use it.
    if (!font.GetSafeHandle()) font.CreateFontIndirect(&lf);
    if (font.GetSafeHandle()) {
      SetFont(&font, FALSE);
      ::EnumChildWindows(
          m_hWnd,
          [](HWND hChild, LPARAM lParam) -> BOOL {
            ::SendMessage(hChild, WM_SETFONT, static_cast<WPARAM>(lParam), TRUE);
            return TRUE;
          },
          reinterpret_cast<LPARAM>(font.GetSafeHandle()));
    }
  }
  // The table's width is only the default; an active bar that reports a width above 0 for this
  // size replaces it. The side list then adds 3/7 in whole numbers: 469 becomes 469 + 201 = 670.
  int width = kFontRows[size].width;
  if (wnd) {
    if (CQuickBarBase4* bar = wnd->GetQuickBar()->GetActiveBar(); bar && bar->GetShowReportWidth(size) > 0)
      width = bar->GetShowReportWidth(size);
    if (wnd->GetSetting()->GetSideBar()) width += width * 3 / 7;
  }
  SetWindowPos(NULL, 0, 0, width, kFontRows[size].height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CQuickTradeDlg3::ShowNear(CWnd* pNear) {
  if (!m_hWnd) return;
  CRect rc, around;
  GetWindowRect(&rc);
  if (pNear && pNear->GetSafeHwnd())
    pNear->GetWindowRect(&around);
  else
    around.SetRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
  // Example: a dialog of 469 by 492 on a 1920 by 1080 screen lands at 725, 294. Near a window
  // narrower than the dialog the offset is negative, so the dialog overhangs it on both sides.
  const int x = around.left + (around.Width() - rc.Width()) / 2, y = around.top + (around.Height() - rc.Height()) / 2;
  SetWindowPos(&wndTop, x, y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
}

void CQuickTradeDlg3::OnSize(UINT nType, int cx, int cy) {
  COwnerDrawCaptionDlg::OnSize(nType, cx, cy);
  // A minimised dialog reports a zero client size; the window then keeps the size it had.
  if (cx <= 0 || cy <= 0) return;
  if (CQuickTradeWnd4* wnd = GetQuickTradeWnd()) wnd->MoveWindow(0, 0, cx, cy);
}

int CQuickTradeDlg3::GetMinHeight() const {
  const CQuickTradeWnd4* wnd = GetQuickTradeWnd();
  const int size = wnd ? const_cast<CQuickTradeWnd4*>(wnd)->GetSetting()->GetFontSize() : 1;
  // Sizes 1 and 3 both take 75, as does a dialog without a window.
  const int band = size == 0 ? 80 : size == 2 ? 70 : 75;
  return ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYSIZE) + band;
}

void CQuickTradeDlg3::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
  COwnerDrawCaptionDlg::OnGetMinMaxInfo(lpMMI);
  // Only the height limit is replaced; the width limit stays as the base class left it.
  if (m_hWnd) lpMMI->ptMinTrackSize.y = GetMinHeight();
}

// ---- the caption buttons

CRect CQuickTradeDlg3::GetButtonRect(int nButton) const {
  // An empty rectangle contains no point, so ButtonAt cannot hit a button that has no place.
  if (!m_hWnd || nButton < 0 || nButton >= kButtons) return CRect(0, 0, 0, 0);
  CRect window, client;
  GetWindowRect(&window);
  GetClientRect(&client);
  ClientToScreen(&client);
  // The caption runs from the frame to the client area; the system's own
  // close box holds its right end.
  const int frame = client.left - window.left, top = frame, bottom = client.top - window.top;
  const BOOL tool = (GetExStyle() & WS_EX_TOOLWINDOW) != 0;
  const int end = window.Width() - frame - ::GetSystemMetrics(tool ? SM_CXSMSIZE : SM_CXSIZE) - 2;
  // Example: with a window 469 wide, a frame of 8 and a close box of 36, end is 423. The settings
  // button then spans 404 to 420, help 385 to 401 and the pin 366 to 382.
  const int right = end - kButtonInset - nButton * kButtonStep;
  const int y = top + (bottom - top - kButtonSize) / 2;
  return CRect(right - kButtonSize, y, right, y + kButtonSize);
}

int CQuickTradeDlg3::ButtonAt(CPoint ptScreen) const {
  if (!m_hWnd) return kBtnNone;
  CRect window;
  GetWindowRect(&window);
  // GetButtonRect works from the window's corner, so the screen point is moved to the same origin
  // first.
  const CPoint at(ptScreen.x - window.left, ptScreen.y - window.top);
  for (int i = 0; i < kButtons; i++)
    if (GetButtonRect(i).PtInRect(at)) return i;
  return kBtnNone;
}

CString CQuickTradeDlg3::GetButtonTip(int nButton) const {
  const CQuickTradeWnd4* wnd = GetQuickTradeWnd();
  // Without a window the pin counts as off and gets the matching text.
  const BOOL pinned = wnd && const_cast<CQuickTradeWnd4*>(wnd)->GetSetting()->GetTopMost();
  switch (nButton) {
    case kBtnSetting: return CStrUtil::LoadResourceString(kIdsTipSetting);
    case kBtnHelp: return CStrUtil::LoadResourceString(kIdsTipHelp);
    case kBtnPin: return CStrUtil::LoadResourceString(pinned ? kIdsTipPinned : kIdsTipPin);
    default: return CString();
  }
}

void CQuickTradeDlg3::DrawButtons(int nHot) {
  CQuickTradeWnd4* wnd = GetQuickTradeWnd();
  if (!m_hWnd || IsIconic()) return;
  // The caption lies outside the client area, so a window DC is needed. Its origin is the window's
  // corner, the same as GetButtonRect's.
  CWindowDC dc(this);
  CDC mem;
  if (!mem.CreateCompatibleDC(&dc)) return;
  const BOOL pinned = wnd && wnd->GetSetting()->GetTopMost();
  for (int i = 0; i < kButtons; i++) {
    if (!m_bmButtons[i].GetSafeHandle()) continue;
    m_rcButtons[i] = GetButtonRect(i);
    // Frame 0 normal, 1 under the mouse; the pin's third while pinned.
    const int frame = i == kBtnPin && pinned ? 2 : i == nHot ? 1 : 0;
    CBitmap* old = mem.SelectObject(&m_bmButtons[i]);
    // Each bitmap is a row of 16-pixel frames, so frame 2 starts at x = 32. A pinned pin shows
    // that frame even under the mouse.
    dc.BitBlt(m_rcButtons[i].left, m_rcButtons[i].top, kButtonSize, kButtonSize, &mem, frame * kButtonSize, 0, SRCCOPY);
    // The bitmap is taken out again because it can be selected into only one DC at a time, and mem
    // must not be destroyed while holding it.
    mem.SelectObject(old);
  }
}

void CQuickTradeDlg3::OnNcPaint() {
  COwnerDrawCaptionDlg::OnNcPaint();
  // The base class paints the caption first; drawn earlier, the buttons would be painted over.
  DrawButtons(kBtnNone);
}

void CQuickTradeDlg3::ShowTip(int nButton) {
  // Mouse moves call this again and again. Acting only on a change of button keeps the tip from
  // being set up anew at each move.
  if (!m_tip.GetSafeHwnd() || nButton == m_nTipButton) return;
  m_nTipButton = nButton;
  TOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = m_hWnd;
  ti.uId = kTipTool;
  if (nButton == kBtnNone) {
    m_tip.TrackActivate(FALSE, &ti);
    return;
  }
  // Text and position are set before the tip is switched on, so it does not appear with the
  // previous button's.
  m_tip.UpdateTipText(GetButtonTip(nButton), this, kTipTool);
  CRect window;
  GetWindowRect(&window);
  const CRect button = GetButtonRect(nButton);
  m_tip.TrackPosition(window.left + button.left, window.top + button.bottom + 2);
  m_tip.TrackActivate(TRUE, &ti);
}

int CQuickTradeDlg3::ResizeEdgeAt(CPoint ptScreen) const {
  if (!m_hWnd) return kEdgeNone;
  CRect window;
  GetWindowRect(&window);
  if (!window.PtInRect(ptScreen)) return kEdgeNone;
  // Example: for a window from y = 100 to 592, rows 100 to 103 are the top edge and 588 to 591 the
  // bottom one. The left and right sides give no edge, as the width is not dragged.
  if (ptScreen.y < window.top + kEdge) return kEdgeTop;
  if (ptScreen.y >= window.bottom - kEdge) return kEdgeBottom;
  return kEdgeNone;
}

LRESULT CQuickTradeDlg3::OnNcHitTest(CPoint point) {
  // HTBORDER keeps the system from starting a move on this strip, so OnNcLButtonDown can start its
  // own resize there.
  const LRESULT hit = COwnerDrawCaptionDlg::OnNcHitTest(point);
  // The caption's outer strip sizes the dialog instead of moving it.
  return hit == HTCAPTION && ResizeEdgeAt(point) != kEdgeNone ? HTBORDER : hit;
}

LRESULT CQuickTradeDlg3::OnNcMouseMove(WPARAM, LPARAM lParam) {
  Default();
  const CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  const int hot = ButtonAt(pt);
  DrawButtons(hot);
  ShowTip(hot);
  ::SetCursor(::LoadCursor(NULL, ResizeEdgeAt(pt) != kEdgeNone ? IDC_SIZENS : IDC_ARROW));
  return 0;
}

LRESULT CQuickTradeDlg3::OnNcLButtonDown(WPARAM, LPARAM lParam) {
  const CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  // The handle is kept in a local because the calls below run messages that may destroy the
  // dialog. IsWindow on the copy then decides whether to go on.
  const HWND self = m_hWnd;
  ShowTip(kBtnNone);
  // A press on a button is the button's alone: it neither moves nor sizes.
  switch (ButtonAt(pt)) {
    case kBtnSetting:
      if (CQuickTradeWnd4* wnd = GetQuickTradeWnd()) wnd->SendMessage(WM_COMMAND, CQuickTradeWnd4::kIdSetting);
      return 0;
    case kBtnHelp:
      ShowHelp();
      return 0;
    case kBtnPin:
      ToggleTopMost();
      if (::IsWindow(self)) SendMessage(WM_NCPAINT, 1);
      return 0;
    default:
      break;
  }
  if (CQuickTradeWnd4* wnd = GetQuickTradeWnd()) wnd->SetFocus();
  // The edge is read before Default, since a caption press runs the system's move loop there and
  // the dialog may be elsewhere afterwards.
  const int edge = ResizeEdgeAt(pt);
  Default();
  if (edge != kEdgeNone && ::IsWindow(self)) {
    m_nDragEdge = edge;
    // With the capture held, the rest of the drag arrives as client mouse messages, in OnMouseMove
    // and OnLButtonUp, even when the pointer is outside the dialog.
    SetCapture();
  }
  return 0;
}

void CQuickTradeDlg3::OnMouseMove(UINT nFlags, CPoint point) {
  if (!IsDragging()) {
    COwnerDrawCaptionDlg::OnMouseMove(nFlags, point);
    return;
  }
  ::SetCursor(::LoadCursor(NULL, IDC_SIZENS));
  // Client coordinates shift with the top edge during a drag, so the point is turned into screen
  // coordinates, like the window rectangle.
  ClientToScreen(&point);
  CRect rc;
  GetWindowRect(&rc);
  if (m_nDragEdge == kEdgeTop)
    rc.top = point.y;
  else
    rc.bottom = point.y;
  // The width stays; a height below the least is not taken.
  if (rc.Height() < GetMinHeight()) return;
  SetWindowPos(NULL, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CQuickTradeDlg3::OnLButtonUp(UINT nFlags, CPoint point) {
  if (IsDragging()) {
    m_nDragEdge = kEdgeNone;
    // ReleaseCapture sends WM_CAPTURECHANGED at once; the edge is already cleared, so that handler
    // finds no drag under way.
    ReleaseCapture();
    return;
  }
  COwnerDrawCaptionDlg::OnLButtonUp(nFlags, point);
}

void CQuickTradeDlg3::OnCaptureChanged(CWnd* pWnd) {
  // Another window can take the capture before the button is released. Without this reset, later
  // mouse moves would go on resizing.
  m_nDragEdge = kEdgeNone;
  COwnerDrawCaptionDlg::OnCaptureChanged(pWnd);
}

// ---- activation, enabling, closing

void CQuickTradeDlg3::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  COwnerDrawCaptionDlg::OnActivate(nState, pWndOther, bMinimized);
  if (nState == WA_INACTIVE) return;
  // The keys go to the ladder in key mode, else to the window (Esc, Home,
  // Insert).
  if (CQuickTradeWnd4* wnd = GetQuickTradeWnd(); wnd && !wnd->FocusLadderInKeyMode()) wnd->SetFocus();
}

LRESULT CQuickTradeDlg3::OnEnableWnd(WPARAM wParam, LPARAM) {
  if (CQuickTradeWnd4* wnd = GetQuickTradeWnd()) wnd->EnableWindow(wParam == 1);
  return 0;
}

void CQuickTradeDlg3::OnClose() {
  // The state is stored while the window still exists, before the owner learns of the closing.
  if (CQuickTradeWnd4* wnd = GetQuickTradeWnd()) wnd->GetQuickBar()->StoreBarState();
  // Posted, so the owner does not act on the dialog while this handler is still running. The
  // handle in wParam tells it which dialog is closing.
  if (CWnd* owner = GetOwner()) owner->PostMessage(WM_QT_CLOSE, reinterpret_cast<WPARAM>(m_hWnd), 0);
  COwnerDrawCaptionDlg::OnClose();
}

void CQuickTradeDlg3::OnDestroy() {
  zephRemoveFilterHwnd(m_hWnd);
  if (CQuickTradeWnd4* wnd = GetQuickTradeWnd()) {
    // A minimised dialog leaves the rectangle at zero, so place and size go back as zeros instead
    // of the icon's position.
    CRect rc(0, 0, 0, 0);
    if (!IsIconic()) GetWindowRect(&rc);
    // At the program's close no WM_CLOSE came: the bar's state goes too.
    wnd->GetQuickBar()->StoreBarState();
    CQTModeData* mode = wnd->GetSetting();
    mode->SetPlacement(rc.left, rc.top);
    mode->SetSize(rc.Width(), rc.Height());
    // The owner gets the record after the placement is in it and while the window that holds it is
    // alive. SendToOwner does nothing without a window, so this must come before DestroyWindow.
    SendToOwner(WM_QT_DESTROYED);
    wnd->DestroyWindow();
  }
  // From here GetQuickTradeWnd gives null, so messages that still arrive during the destruction
  // leave the window alone.
  m_pWnd.reset();
  if (m_tip.GetSafeHwnd()) m_tip.DestroyWindow();
  COwnerDrawCaptionDlg::OnDestroy();
}
