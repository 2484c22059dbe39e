#include "LoginChannel.h"

#include <ZephLog.h>

#include <cstring>

#include "ResText.h"
#include "StockMgr.h"


namespace {

CZephLog& theLog() {
  static CZephLog log;
  return log;
}

constexpr UINT kLabelIDs[4] = {1141, 1142, 1143, 1144};
constexpr UINT kEditIDs[4] = {IDC_LOGINCH_ACCOUNT, IDC_LOGINCH_PASSWORD, IDC_LOGINCH_NEWPWD, IDC_LOGINCH_NEWPWD2};
constexpr UINT kButtonIDs[3] = {IDC_LOGINCH_SEND, IDC_LOGINCH_CLEAR, IDC_LOGINCH_RESET};
constexpr UINT kLabelTexts[4] = {42171, 42172, 42173, 42174};
constexpr UINT kButtonTexts[3] = {42175, 42176, 42177};
constexpr int kFieldChars = 10;  // each text of the request records
constexpr int kUserChars = 20;
constexpr int kTitleHeight = 24, kRowHeight = 24, kLabelWidth = 90, kEditWidth = 120, kGap = 6;

// At most n characters of the text, zero-terminated, into a zero-filled field.
void Put(char* field, const CString& text, int n) {
  const int len = text.GetLength() < n ? text.GetLength() : n;
  std::memcpy(field, (LPCSTR)text, size_t(len));
}

LoginChHooks NoHooks() {
  LoginChHooks h;
  h.frameAccount = [] { return CString(); };
  h.framePassword = [] { return CString(); };
  h.setFrameAccount = [](const CString&, const CString&) {};
  h.clearFrameAccount = [] {};
  h.openServicePage = [](int) {};
  h.serviceType = [] { return 0; };
  h.setStatusText = [](const CString&) {};
  h.showMessage = [](UINT id) { AfxMessageBox(LoadText(id), MB_OK | MB_ICONINFORMATION); };
  h.userId = [] { return CString(); };
  h.loginInfo = [](CString& strRouting, CString& strBranch) {
    return g_pStockMgr && g_pStockMgr->GetOrloLoginInfo(strRouting, strBranch, 0, TRUE);
  };
  h.verify = [](const OrloParamVerify* p, LPARAM* ph) { return OrloVerify(p, ph); };
  h.changePwd = [](const OrloParamChangePwd* p, LPARAM* ph) { return OrloChangePwd(p, ph); };
  h.answer = [](int nMode, LPARAM hRequest) -> const OrloVerifyAnswer* {
    IOrloVerify* pAnswer = nullptr;
    const BOOL bOk = nMode == CLoginChPanel::kModeVerify ? OrloGetInterfaceVerify(hRequest, &pAnswer)
                                                         : OrloGetInterfaceChangePasswd(hRequest, &pAnswer);
    return bOk && pAnswer ? pAnswer->GetAnswer() : nullptr;
  };
  h.release = [](LPARAM hRequest) { OrloRelease(hRequest); };
  return h;
}

}  // namespace

LoginChHooks& CLoginChPanel::Hooks() {
  static LoginChHooks hooks = NoHooks();
  return hooks;
}

void CLoginChPanel::SetHooks(LoginChHooks hooks) {
  const LoginChHooks none = NoHooks();
  if (!hooks.frameAccount) hooks.frameAccount = none.frameAccount;
  if (!hooks.framePassword) hooks.framePassword = none.framePassword;
  if (!hooks.setFrameAccount) hooks.setFrameAccount = none.setFrameAccount;
  if (!hooks.clearFrameAccount) hooks.clearFrameAccount = none.clearFrameAccount;
  if (!hooks.openServicePage) hooks.openServicePage = none.openServicePage;
  if (!hooks.serviceType) hooks.serviceType = none.serviceType;
  if (!hooks.setStatusText) hooks.setStatusText = none.setStatusText;
  if (!hooks.showMessage) hooks.showMessage = none.showMessage;
  if (!hooks.userId) hooks.userId = none.userId;
  if (!hooks.loginInfo) hooks.loginInfo = none.loginInfo;
  if (!hooks.verify) hooks.verify = none.verify;
  if (!hooks.changePwd) hooks.changePwd = none.changePwd;
  if (!hooks.answer) hooks.answer = none.answer;
  if (!hooks.release) hooks.release = none.release;
  Hooks() = std::move(hooks);
}

BEGIN_MESSAGE_MAP(CLoginChPanel, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_DRAWITEM()
  ON_MESSAGE(WM_ORLO_NOTIFY, OnOrloNotify)
  ON_MESSAGE(WM_LOGINCH_CANCEL, OnCancelOrClear)
  ON_MESSAGE(WM_LOGINCH_FOCUS, OnRestoreFocus)
  ON_MESSAGE(WM_LOGINCH_REPAINT, OnRepaintAll)
  ON_BN_CLICKED(IDC_LOGINCH_SEND, OnSend)
  ON_BN_CLICKED(IDC_LOGINCH_CLEAR, OnClear)
  ON_BN_CLICKED(IDC_LOGINCH_RESET, OnReset)
  ON_COMMAND(ID_LOGINCH_CANCEL, OnCancel)
  ON_EN_CHANGE(IDC_LOGINCH_ACCOUNT, OnAccountChange)
  ON_EN_KILLFOCUS(IDC_LOGINCH_ACCOUNT, OnEditKillFocus)
  ON_EN_KILLFOCUS(IDC_LOGINCH_PASSWORD, OnEditKillFocus)
  ON_EN_KILLFOCUS(IDC_LOGINCH_NEWPWD, OnEditKillFocus)
  ON_EN_KILLFOCUS(IDC_LOGINCH_NEWPWD2, OnEditKillFocus)
END_MESSAGE_MAP()

CLoginChPanel::~CLoginChPanel() {
  if (m_hRequest) Hooks().release(m_hRequest);
  if (m_hWnd) DestroyWindow();
}

BOOL CLoginChPanel::Create(const RECT& rect, CWnd* pParent, UINT nID, int nMode) {
  m_nMode = nMode;
  return CWnd::Create(AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1)), "",
                      WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, pParent, nID);
}

int CLoginChPanel::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  m_font.CreatePointFont(90, "Arial");
  const CRect none(0, 0, 0, 0);
  for (int i = 0; i < 4; ++i) {
    if (!m_labels[i].Create("STATIC", LoadText(kLabelTexts[i]), WS_CHILD | WS_VISIBLE | WS_BORDER | SS_CENTERIMAGE,
                            none, this, kLabelIDs[i]))
      return -1;
    const DWORD dwPassword = i > 0 ? ES_PASSWORD : 0;
    if (!m_edits[i].Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | dwPassword, none, this,
                           kEditIDs[i]))
      return -1;
    m_edits[i].LimitText(kFieldChars);  // the request records take 10 characters: nothing is cut unseen
    m_labels[i].SetFont(&m_font);
    m_edits[i].SetFont(&m_font);
  }
  for (int i = 0; i < 3; ++i) {
    if (!m_buttons[i].Create(LoadText(kButtonTexts[i]), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, none, this,
                             kButtonIDs[i]))
      return -1;
    m_buttons[i].SetFont(&m_font);
  }
  SetMode(m_nMode);
  return 0;
}

void CLoginChPanel::SetTitle(LPCSTR lpszTitle) {
  m_strTitle = lpszTitle ? lpszTitle : "";
  if (m_hWnd) Invalidate();
}

void CLoginChPanel::SetMode(int nMode) {
  m_nMode = nMode == kModeVerify ? kModeVerify : kModeChangePwd;
  if (!m_hWnd) return;
  const int nShow = m_nMode == kModeChangePwd ? SW_SHOW : SW_HIDE;
  for (int i = 2; i < 4; ++i) {
    m_labels[i].ShowWindow(nShow);
    m_edits[i].ShowWindow(nShow);
  }
  Layout();
}

void CLoginChPanel::Layout() {
  if (!m_hWnd || !m_edits[0].GetSafeHwnd()) return;
  int y = kTitleHeight + kGap;
  const int rows = m_nMode == kModeChangePwd ? 4 : 2;
  for (int i = 0; i < rows; ++i, y += kRowHeight + kGap) {
    m_labels[i].MoveWindow(kGap, y, kLabelWidth, kRowHeight);
    m_edits[i].MoveWindow(kGap * 2 + kLabelWidth, y, kEditWidth, kRowHeight);
  }
  for (int i = 0; i < 3; ++i) m_buttons[i].MoveWindow(kGap + i * (70 + kGap), y, 70, kRowHeight);
}

void CLoginChPanel::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  Layout();
}

void CLoginChPanel::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(rc, ::GetSysColor(COLOR_BTNFACE));
  CRect rcTitle(kGap, 0, rc.right - kGap, kTitleHeight);
  CFont* pOld = dc.SelectObject(&m_font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
  dc.DrawText(m_strTitle, rcTitle, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  dc.SelectObject(pOld);
}

void CLoginChPanel::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS) {
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  CRect rc(lpDIS->rcItem);
  const BOOL bDisabled = (lpDIS->itemState & ODS_DISABLED) != 0;
  const BOOL bPressed = (lpDIS->itemState & ODS_SELECTED) != 0;
  pDC->FillSolidRect(rc, bPressed ? RGB(0xC8, 0xD6, 0xE8) : RGB(0xE8, 0xEE, 0xF6));
  pDC->Draw3dRect(rc, RGB(0x7A, 0x8C, 0xA8), RGB(0x7A, 0x8C, 0xA8));
  CString strText;
  ::GetWindowTextA(lpDIS->hwndItem, strText.GetBuffer(64), 64);
  strText.ReleaseBuffer();
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(bDisabled ? ::GetSysColor(COLOR_GRAYTEXT) : RGB(0, 0, 0));
  CFont* pOld = pDC->SelectObject(&m_font);
  pDC->DrawText(strText, rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  pDC->SelectObject(pOld);
}

void CLoginChPanel::TakeTexts() {
  CString* texts[4] = {&m_strAccount, &m_strPassword, &m_strNewPwd, &m_strNewPwd2};
  for (int i = 0; i < 4; ++i)
    if (m_edits[i].GetSafeHwnd()) m_edits[i].GetWindowText(*texts[i]);
}

BOOL CLoginChPanel::FocusIs(UINT nID) const { return ::GetFocus() == ::GetDlgItem(m_hWnd, nID); }

void CLoginChPanel::SetFocusStep(int nStep) {
  if (nStep == 0) nStep = (m_nFocusStep >= 5 && m_nFocusStep <= 7) ? 1 : m_nFocusStep;
  if (nStep < 1) nStep = 1;
  m_nFocusStep = nStep;
  if (!m_hWnd) return;
  if (nStep <= 4) {
    CEdit& edit = m_edits[nStep - 1];
    edit.SetFocus();
    if (nStep == 4) edit.SetSel(0, -1);
  } else if (nStep <= 7) {
    m_buttons[nStep - 5].SetFocus();
  }
}

void CLoginChPanel::Message(UINT nTextID) { Hooks().showMessage(nTextID); }

void CLoginChPanel::EnableInput(BOOL bEnable) {
  for (int i = 1; i < 4; ++i) m_edits[i].EnableWindow(bEnable);
  m_buttons[0].EnableWindow(bEnable);
}

void CLoginChPanel::OnSend() {
  if (m_bBusy) return;
  TakeTexts();
  LoginChHooks& h = Hooks();
  if (m_strAccount.IsEmpty()) {
    Message(57605);
    SetFocusStep(1);
    return;
  }
  if (m_nMode == kModeVerify) {
    if (m_strAccount != h.frameAccount() && FocusIs(IDC_LOGINCH_ACCOUNT) && m_strPassword.IsEmpty()) {
      SetFocusStep(2);
      return;
    }
    SendRequest();
    return;
  }
  if (FocusIs(IDC_LOGINCH_ACCOUNT) && m_strPassword.IsEmpty()) {
    SetFocusStep(2);
  } else if (FocusIs(IDC_LOGINCH_PASSWORD) && m_strNewPwd.IsEmpty()) {
    SetFocusStep(3);
  } else if (FocusIs(IDC_LOGINCH_NEWPWD) && m_strNewPwd2.IsEmpty()) {
    SetFocusStep(4);
  } else if (m_strNewPwd != m_strNewPwd2) {
    Message(50277);  // two different new passwords never reach the library
    SetFocusStep(4);
  } else {
    SendRequest();
  }
}

void CLoginChPanel::SendRequest() {
  LoginChHooks& h = Hooks();
  theLog()(256).Write(m_nMode == kModeVerify ? "Send Login account Message to Server\n"
                                           : "Send Modify account Message to Server\n");
  CString strRouting, strBranch;
  if (!h.loginInfo(strRouting, strBranch)) {
    theLog()(8).Write("CLoginChPanel - no order-routing login: the request is not sent");
    Message(57607);
    return;
  }
  LPARAM hRequest = 0;
  BOOL bSent = FALSE;
  if (m_nMode == kModeVerify) {
    OrloParamVerify rec{};
    Put(rec.szBrokerID, strBranch, kFieldChars);
    Put(rec.szRouting, strRouting, kFieldChars);
    Put(rec.szAccount, m_strAccount, kFieldChars);
    Put(rec.szUser, h.userId(), kUserChars);
    const CString strPassword =
        (m_strPassword.IsEmpty() && m_strAccount == h.frameAccount()) ? h.framePassword() : m_strPassword;
    Put(rec.szSecond, strPassword, kFieldChars);
    bSent = h.verify(&rec, &hRequest);
  } else {
    OrloParamChangePwd rec{};
    Put(rec.szBrokerID, strBranch, kFieldChars);
    Put(rec.szRouting, strRouting, kFieldChars);
    Put(rec.szAccount, m_strAccount, kFieldChars);
    Put(rec.szOldPwd, m_strPassword, kFieldChars);
    Put(rec.szNewPwd, m_strNewPwd, kFieldChars);
    bSent = h.changePwd(&rec, &hRequest);
  }
  if (!bSent || !hRequest) {
    theLog()(8).Write("CLoginChPanel - the order-routing library took no request");
    Message(50273);
    return;
  }
  m_hRequest = hRequest;
  m_bBusy = TRUE;
  h.setStatusText(LoadText(50275));
  EnableInput(FALSE);
}

UINT CLoginChPanel::RefusalMessage(int nResult) {
  switch (nResult) {
    case ORLO_VERIFY_BADPWD: return 50300;
    case ORLO_VERIFY_NOACCOUNT: return 50301;
    case ORLO_VERIFY_NOTUSERS: return 50302;
    case ORLO_VERIFY_NOBROKER: return 57604;
    case ORLO_VERIFY_BADROUTING: return 50303;
    default: return 0;
  }
}

UINT CLoginChPanel::NoticeMessage(int nKind) {
  switch (nKind) {
    case 1: return 50276;
    case 2:
    case 9: return 50308;
    case 3: return 57607;
    case 4: return 57606;
    case 5: return 50304;
    default: return 0;
  }
}

LRESULT CLoginChPanel::OnOrloNotify(WPARAM wParam, LPARAM lParam) {
  if (!m_hRequest || lParam != m_hRequest) return 0;  // another request's answer
  LoginChHooks& h = Hooks();
  theLog()(256).Write("Get Server Notify\n");
  int nStep = 0;
  switch (int(wParam)) {
    case ORLO_NOTIFY_READY: {
      h.setStatusText(CString());
      const OrloVerifyAnswer* pAnswer = h.answer(m_nMode, m_hRequest);
      if (!pAnswer) {
        Message(50273);
        break;
      }
      int nResult = 0;
      std::memcpy(&nResult, reinterpret_cast<const char*>(pAnswer) + 11, sizeof nResult);
      switch (nResult) {
        case ORLO_VERIFY_OK:
          if (m_nMode == kModeVerify) {
            h.setFrameAccount(m_strAccount, m_strPassword);
          } else {
            if (h.frameAccount() == m_strAccount) h.setFrameAccount(m_strAccount, m_strNewPwd);
            Message(50309);
          }
          if (CWnd* pParent = GetParent()) pParent->SendMessage(WM_LOGINCH_DONE);
          m_strPassword.Empty();
          m_strNewPwd.Empty();
          m_strNewPwd2.Empty();
          for (int i = 1; i < 4; ++i) m_edits[i].SetWindowText("");
          break;
        default:
          if (UINT nID = RefusalMessage(nResult)) Message(nID);
          if (nResult == ORLO_VERIFY_NOACCOUNT) nStep = 2;
          break;
      }
      break;
    }
    default:
      if (UINT nID = NoticeMessage(int(wParam))) Message(nID);
      break;
  }
  EnableInput(TRUE);
  h.release(m_hRequest);
  m_hRequest = 0;
  m_bBusy = FALSE;
  SetFocusStep(nStep);
  return 0;
}

void CLoginChPanel::OnClear() {
  LoginChHooks& h = Hooks();
  h.clearFrameAccount();
  const int nType = h.serviceType();
  if (nType == 1 || nType == 2 || nType == 4) h.openServicePage(nType);
}

void CLoginChPanel::OnReset() {
  m_strAccount.Empty();
  m_strPassword.Empty();
  m_strNewPwd.Empty();
  m_strNewPwd2.Empty();
  for (CEdit& edit : m_edits) edit.SetWindowText("");
  SetFocusStep(1);
}

LRESULT CLoginChPanel::OnCancelOrClear(WPARAM, LPARAM) {
  if (m_hRequest) {
    Hooks().release(m_hRequest);
    m_hRequest = 0;
    m_bBusy = FALSE;
    EnableInput(TRUE);
    Hooks().setStatusText(CString());
  } else {
    OnClear();
  }
  return 0;
}

void CLoginChPanel::OnCancel() { OnCancelOrClear(0, 0); }

LRESULT CLoginChPanel::OnRestoreFocus(WPARAM, LPARAM) {
  SetFocusStep(0);
  theLog()(64).Write("CLoginChPanel - the caret in field %d", m_nFocusStep);
  return 0;
}

LRESULT CLoginChPanel::OnRepaintAll(WPARAM, LPARAM) {
  RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_ERASE);
  return 0;
}

void CLoginChPanel::OnAccountChange() {
  if (!FocusIs(IDC_LOGINCH_ACCOUNT)) return;
  CString strAccount;
  m_edits[0].GetWindowText(strAccount);
  if (m_bAutoSend && strAccount.GetLength() == 7) {
    TakeTexts();
    SetFocusStep(2);
  } else {
    m_nFocusStep = 1;
  }
}

void CLoginChPanel::OnEditKillFocus() { TakeTexts(); }

// ---- the view

IMPLEMENT_DYNCREATE(CLoginChDataView, CChildViewWnd)

BEGIN_MESSAGE_MAP(CLoginChDataView, CChildViewWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_MESSAGE(WM_ORLO_NOTIFY, OnOrloNotify)
  ON_COMMAND(ID_LOGINCH_CANCEL, OnCancel)
END_MESSAGE_MAP()

int CLoginChDataView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CChildViewWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!g_pStockMgr || !g_pStockMgr->AddNotifyWnd(m_hWnd)) return -1;  // registered already: refused
  m_bRegistered = TRUE;
  CRect rc;
  GetClientRect(&rc);
  if (!m_panel.Create(rc, this, IDC_LOGINCH_PANEL, CLoginChPanel::kModeChangePwd)) return -1;
  m_panel.SetTitle(LoadText(42163));
  return 0;
}

void CLoginChDataView::OnDestroy() {
  if (m_bRegistered && g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(m_hWnd);
  m_bRegistered = FALSE;
  CChildViewWnd::OnDestroy();
}

void CLoginChDataView::OnSize(UINT nType, int cx, int cy) {
  CChildViewWnd::OnSize(nType, cx, cy);
  if (m_panel.GetSafeHwnd()) m_panel.MoveWindow(0, 0, cx, cy);
}

LRESULT CLoginChDataView::OnOrloNotify(WPARAM wParam, LPARAM lParam) {
  return m_panel.GetSafeHwnd() ? m_panel.SendMessage(WM_ORLO_NOTIFY, wParam, lParam) : 0;
}

void CLoginChDataView::OnCancel() {
  if (m_panel.GetSafeHwnd()) m_panel.SendMessage(WM_LOGINCH_CANCEL);
}
