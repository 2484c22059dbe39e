/*
 * Lets the user replace a password and sends the change to a trade service or, with a negative
 * service index, to the data service. OnInitDialog fetches the password rules, then Layout uses
 * them to pick and stack the rows, then ShowMessageWnd fills the area Layout left for the message.
 * OnOK copies the boxes into the members, runs the checks in a fixed order and stops at the first
 * that fails, so the user sees one message at a time. Functions set in TradeDialogServices take
 * precedence over the managers where both can answer.
 */
#include "ChangePwdDlg.h"

#include <afxgdi.h>

#include <vector>

#include "DealMgr.h"
#include "KorrProxy.h"
#include "LoginState.h"
#include "MgrBase.h"
#include "MgrKorr.h"
#include "ResText.h"
#include "StockMgr.h"
#include "TradeDialogServices.h"
#include "UserProfile.h"
#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

const UINT kButtonStyle = 4112;  // the toolkit's flat button style, as the other trade dialogs use it
const UINT kLayoutIds[] = {CChangePwdDlg::kIdMessage, CChangePwdDlg::kIdLengthRule, CChangePwdDlg::kIdHidden,
                           CChangePwdDlg::kIdOld,     CChangePwdDlg::kIdNew,        CChangePwdDlg::kIdConfirm,
                           CChangePwdDlg::kIdOldLabel, CChangePwdDlg::kIdNewLabel,  CChangePwdDlg::kIdConfirmLabel};

CRect RectOf(CWnd* pDlg, UINT nID) {
  CRect rc;
  if (CWnd* w = pDlg->GetDlgItem(nID)) {
    w->GetWindowRect(&rc);
    pDlg->ScreenToClient(&rc);
  }
  return rc;
}

// Moves a control, keeping its height and, when cx is negative, its width. It also enables and
// shows the control, which undoes HideAndDisable for the rows Layout keeps.
void Place(CWnd* pDlg, UINT nID, int x, int y, int cx = -1) {
  CWnd* w = pDlg->GetDlgItem(nID);
  if (!w) return;
  const CRect rc = RectOf(pDlg, nID);
  w->MoveWindow(x, y, cx < 0 ? rc.Width() : cx, rc.Height());
  w->EnableWindow(TRUE);
  w->ShowWindow(SW_SHOW);
}

void HideAndDisable(CWnd* pDlg, UINT nID) {
  if (CWnd* w = pDlg->GetDlgItem(nID)) {
    w->ShowWindow(SW_HIDE);
    w->EnableWindow(FALSE);
  }
}

BOOL IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
BOOL IsAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }

}  // namespace

BEGIN_MESSAGE_MAP(CChangePwdDlg, CDialog)
  ON_WM_MOVE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CChangePwdDlg::CChangePwdDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

// OnDestroy leaves m_strNew alone because the caller reads it through GetNewPassword after the
// window is gone, so its wipe has to wait until here.
CChangePwdDlg::~CChangePwdDlg() {
  for (CString* s : {&m_strCurrent, &m_strOld, &m_strNew, &m_strConfirm}) WipeText(*s);
}

void CChangePwdDlg::SetCurrentPassword(LPCSTR lpszPassword) {
  WipeText(m_strCurrent);
  m_strCurrent = lpszPassword ? lpszPassword : "";
}

// The scan returns at the first point where both kinds have been seen: "abc1" and "ab1!" pass at
// the "1", while "a!1" fails because the mark came first. Blanks and bytes from 0x7F up count as
// nothing, and null or empty text fails.
BOOL CChangePwdDlg::MeetsCharacterRule(LPCSTR lpszText) {
  BOOL bLetter = FALSE, bDigit = FALSE, bPunct = FALSE;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(lpszText ? lpszText : ""); *p; ++p) {
    if (IsAsciiLetter(*p))
      bLetter = TRUE;
    else if (IsAsciiDigit(*p))
      bDigit = TRUE;
    else if (*p > 0x20 && *p < 0x7F)
      bPunct = TRUE;
    if (bLetter && bDigit && !bPunct) return TRUE;
  }
  return FALSE;
}

// The limit of 0x80 comes before the casts, which would otherwise cut a value such as 0x141 down
// to 0x41, the letter A.
BOOL CChangePwdDlg::IsTypedCharAllowed(UINT nChar) {
  return nChar == VK_BACK || (nChar < 0x80 && (IsAsciiLetter(static_cast<unsigned char>(nChar)) ||
                                               IsAsciiDigit(static_cast<unsigned char>(nChar))));
}

void CChangePwdDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDOK, m_btnOK);
  DDX_Control(pDX, IDCANCEL, m_btnCancel);
  DDX_Control(pDX, kIdNotice, m_lblNotice);
  DDX_Control(pDX, kIdOld, m_edOld);
  DDX_Control(pDX, kIdNew, m_edNew);
  DDX_Control(pDX, kIdConfirm, m_edConfirm);
  DDX_Text(pDX, kIdOld, m_strOld);
  DDX_Text(pDX, kIdNew, m_strNew);
  DDX_Text(pDX, kIdConfirm, m_strConfirm);
}

CString CChangePwdDlg::ServiceTSID() const {
  if (m_nServiceIndex < 0) return CString();
  const TradeDialogServices& s = GetTradeDialogServices();
  if (s.serviceId) return s.serviceId(m_nServiceIndex);
  return DealMgr()->Index2TSID(m_nServiceIndex);
}

BOOL CChangePwdDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_btnOK.SetButtonStyle(kButtonStyle, TRUE);
  m_btnCancel.SetButtonStyle(kButtonStyle, TRUE);
  for (CBalloonEdit* e : {&m_edOld, &m_edNew, &m_edConfirm}) {
    e->SetLimitText(kMaxChars);
    e->SetBalloonContent(LoadText(47486));
    e->SetBalloonTitle(LoadText(47487));
    e->SetBalloonTimeout(10000);
  }
  const TradeDialogServices& s = GetTradeDialogServices();
  // These defaults hold when no rules are supplied: zero limits mean no length rule, and 1 asks
  // for confirmation when there are several accounts. They are settled before Layout, which reads
  // the limits.
  m_nMin = m_nMax = 0;
  m_nConfirm = 1;
  if (m_nServiceIndex >= 0 && s.passwordRules) s.passwordRules(ServiceTSID(), m_nMin, m_nMax, m_nConfirm);
  Layout();
  ModifyStyle(WS_SYSMENU, 0, SWP_FRAMECHANGED);
  ShowMessageWnd();
  m_edOld.SetFocus();
  return FALSE;  // the focus was set
}

// Stacks the rows that apply from the top down and shrinks the dialog by what was left out. All
// rectangles are measured first, since the later steps need the template's positions after
// controls have moved.
void CChangePwdDlg::Layout() {
  // The items in the template's order; each one's rectangle and the gap to the
  // next are taken before anything moves.
  const std::vector<std::vector<UINT>> items = {{kIdNotice},           {kIdLengthRule},
                                                {kIdOldLabel, kIdOld}, {kIdNewLabel, kIdNew},
                                                {kIdConfirmLabel, kIdConfirm}, {kIdMessage},
                                                {IDOK, IDCANCEL}};
  std::vector<CRect> extents;
  for (const auto& item : items) {
    CRect rc = RectOf(this, item[0]);
    for (UINT nID : item) {
      const CRect part = RectOf(this, nID);
      rc.UnionRect(&rc, &part);
    }
    extents.push_back(rc);
  }
  std::vector<std::vector<CRect>> parts(items.size());
  for (size_t i = 0; i < items.size(); ++i)
    for (UINT nID : items[i]) parts[i].push_back(RectOf(this, nID));
  CRect rcClient;
  GetClientRect(&rcClient);
  const int bottomMargin = rcClient.bottom - extents.back().bottom;

  // Every row starts hidden and Place brings back the ones in use. kIdHidden belongs to no row, so
  // it stays hidden.
  for (UINT nID : kLayoutIds) HideAndDisable(this, nID);
  HideAndDisable(this, kIdShowIcon);  // the show-password icon is not offered
  const BOOL bLengthRule = m_nMin != 0 && m_nMax != 0;
  if (!m_nNotice) HideAndDisable(this, kIdNotice);
  const int x = extents[0].left;
  int y = extents[0].top;
  for (size_t i = 0; i < items.size(); ++i) {
    const UINT first = items[i][0];
    // Skipping leaves y as it is, so the row and the gap below it both vanish. With the notice at
    // 10, the rule at 40 and the old password row at 70, leaving out the first two puts that row
    // at 10.
    if ((first == kIdNotice && !m_nNotice) || (first == kIdLengthRule && !bLengthRule)) continue;
    const CRect& ext = extents[i];
    if (first == kIdNotice) {
      Place(this, kIdNotice, x, y);
      m_lblNotice.SetTextAndRedraw(LoadText(37064));
    } else if (first == kIdLengthRule) {
      CString text;
      text.Format(LoadText(38141), m_nMin, m_nMax);
      SetDlgItemText(kIdLengthRule, text);
      // The text reaches to the right edge of the old password box, which still has its template
      // position because its row is placed later.
      Place(this, kIdLengthRule, x, y, RectOf(this, kIdOld).right - x);
    } else if (first == IDOK) {
      for (size_t k = 0; k < items[i].size(); ++k) Place(this, items[i][k], parts[i][k].left, y);
    } else if (items[i].size() == 2) {
      // A label and its box, the box 4 pixels right of the label, each keeping its offset in the row.
      const CRect& label = parts[i][0];
      Place(this, items[i][0], x, y + label.top - ext.top);
      Place(this, items[i][1], x + label.Width() + 4, y + parts[i][1].top - ext.top);
    } else {
      Place(this, first, x, y);
    }
    // Adds the row's height and the template's gap to the next row: for a row from 40 to 60 and
    // the next at 70, y grows by 30. After the buttons the bottom margin is added, so y ends as
    // the client height needed.
    y += ext.Height() + (i + 1 < items.size() ? extents[i + 1].top - ext.bottom : bottomMargin);
  }
  // With no row skipped, y equals the old client height and the size stays. With 300 and a y of
  // 240, the window loses 60.
  if (rcClient.bottom > y) {
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    SetWindowPos(NULL, 0, 0, rcWindow.Width(), rcWindow.Height() - (rcClient.bottom - y),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  CenterWindow();
}

// Runs after Layout because the new window takes the rectangle the hidden kIdMessage control was
// given. If the window or the message cannot be had, the dialog works on without it; an address is
// preferred to HTML text.
void CChangePwdDlg::ShowMessageWnd() {
  const CRect rc = RectOf(this, kIdMessage);
  HideAndDisable(this, kIdMessage);
  if (!m_wndMessage.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rc, this, kIdMessageWnd)) return;
  CString url, html;
  int nHeight = 0, nWidth = 0;
  if (!DealMgr()->GetHtmlTextMessage(ServiceTSID(), 10003, "PwdMessage", url, html, nHeight, nWidth)) return;
  if (!url.IsEmpty())
    m_wndMessage.Navigate(url);
  else
    m_wndMessage.SetHTML(html);
}

// An empty result cannot pass the comparison in OnOK, which has refused an empty old password by
// then.
CString CChangePwdDlg::ComparedPassword() const {
  if (m_nServiceIndex < 0) return m_strCurrent;
  const TradeDialogServices& s = GetTradeDialogServices();
  return s.tradePassword ? s.tradePassword() : CString();
}

// Zero means not connected, and a source that is not there counts as that.
int CChangePwdDlg::ConnState() const {
  const TradeDialogServices& s = GetTradeDialogServices();
  const BOOL bTradeLogin = s.isTradeLoginEdition ? s.isTradeLoginEdition() : IsTradeLoginEdition();
  if (bTradeLogin) return s.tradeConnState ? s.tradeConnState() : 0;
  CMgrKorr* korr = GetMgrKorr();
  return korr ? korr->GetConnState() : 0;
}

int CChangePwdDlg::SayText(LPCSTR lpszText, UINT nStyle) { return TradeDlgMessage(this, lpszText, nStyle); }
int CChangePwdDlg::Say(UINT nID, UINT nStyle) { return SayText(LoadText(nID), nStyle); }

void CChangePwdDlg::OnOK() {
  const TradeDialogServices& s = GetTradeDialogServices();
  // A trade service's change needs its object; the data service has none of its own.
  int nAccounts = 0;
  if (m_nServiceIndex >= 0) {
    ITSObject* pObj = TradeDlgServiceObject(ServiceTSID());
    if (!pObj) return;
    nAccounts = pObj->GetAccountCount();
    pObj->Release();
  }
  // For the data service nAccounts is still 0, so the question is not asked.
  if (m_nConfirm && nAccounts > 1 && Say(38142, MB_YESNO) == IDNO) return;
  if (!UpdateData(TRUE)) return;
  const struct {
    CString* text;
    CBalloonEdit* box;
    UINT empty, blank;
  } entries[] = {{&m_strOld, &m_edOld, 37232, 47489},
                 {&m_strNew, &m_edNew, 37233, 47483},
                 {&m_strConfirm, &m_edConfirm, 37234, 47484}};
  // Empty boxes are looked for before trimming, so that a box holding only blanks passes here and
  // gets its own message, and the focus, in the loop below.
  for (const auto& e : entries)
    if (e.text->IsEmpty()) {
      Say(e.empty);
      return;
    }
  if (ConnState() == 0) {
    Say(57602);
    return;
  }
  for (const auto& e : entries) {
    e.text->Trim();
    if (e.text->IsEmpty()) {
      e.box->SetFocus();
      Say(e.blank);
      return;
    }
  }
  // Both comparisons are made at once so that the fetched copy can be wiped straight away. The
  // result for the new password is reported only after the confirmation check.
  CString compared = ComparedPassword();
  const BOOL oldMatches = m_strOld == compared;
  const BOOL newIsOld = m_strNew == compared;
  WipeText(compared);
  if (!oldMatches) {
    Say(60109);
    return;
  }
  if (m_strNew != m_strConfirm) {
    Say(37072);
    return;
  }
  if (newIsOld) {
    m_edOld.SetFocus();
    Say(47488);
    return;
  }
  // Both limits are inclusive: with 4 and 8, a password of 3 or 9 characters is refused. A zero in
  // either one turns the check off.
  if (m_nMin != 0 && m_nMax != 0 && (m_strNew.GetLength() < m_nMin || m_strNew.GetLength() > m_nMax)) {
    CString text;
    text.Format(LoadText(47485), m_nMin, m_nMax);
    SayText(text);
    return;
  }
  if (!MeetsCharacterRule(m_strNew) || !MeetsCharacterRule(m_strConfirm)) {
    Say(38144);
    return;
  }
  // Keeps a second click from sending the change again if messages are handled during the call.
  // The button comes back on either outcome, as a failure leaves the dialog open for another try.
  m_btnOK.EnableWindow(FALSE);
  BOOL bChanged = FALSE;
  CString error;
  if (m_nServiceIndex >= 0) {
    bChanged = s.changeTradePwd && s.changeTradePwd(m_nServiceIndex, m_strNew, error);
  } else {
    bChanged = KorrChangePwd(m_strNew, 1);
    if (!bChanged) error = LoadText(KorrLastError());
  }
  m_btnOK.EnableWindow(TRUE);
  if (!bChanged) {
    SayText(error.IsEmpty() ? LoadText(37196) : error);
    return;
  }
  const CString done = LoadText(37197);
  SayText(done);
  Log()(64).Write("ERRID = %d, strErr = %s", 37197, (LPCSTR)done);
  EndDialog(IDOK);
}

// Catches the characters before the edit controls get them. The old password box is not filtered,
// so an existing password with other characters can still be typed.
BOOL CChangePwdDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_CHAR &&
      (pMsg->hwnd == m_edNew.GetSafeHwnd() || pMsg->hwnd == m_edConfirm.GetSafeHwnd()) &&
      !IsTypedCharAllowed(static_cast<UINT>(pMsg->wParam)))
    return TRUE;  // discarded
  return CDialog::PreTranslateMessage(pMsg);
}

void CChangePwdDlg::OnMove(int x, int y) {
  CDialog::OnMove(x, y);
  // A balloon stays where it was shown: hidden when the dialog moves.
  for (CBalloonEdit* e : {&m_edOld, &m_edNew, &m_edConfirm})
    if (e->GetSafeHwnd()) e->HideBalloon();
}

void CChangePwdDlg::OnDestroy() {
  // The boxes' texts go with the window; the members the caller does not read are wiped now.
  WipeText(m_strOld);
  WipeText(m_strConfirm);
  // The boxes are emptied while their windows still exist, ahead of the base class.
  for (CBalloonEdit* e : {&m_edOld, &m_edNew, &m_edConfirm})
    if (e->GetSafeHwnd()) e->SetWindowText("");
  CDialog::OnDestroy();
}
