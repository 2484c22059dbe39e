/*
 * Logs in to the trade service and, where IsTradeLoginEdition holds, to the data service with the
 * same user and password. OnOK does the trade login through the function table S(); the data
 * answer comes back to OnServiceNotify, which runs the download, starts the quote link and ends in
 * FinishLogin by SetState(2). In other editions a successful trade login finishes at once. Entries
 * of S() may be unset and are tested before use. SetServiceInfo has to run before the dialog
 * opens. While the id box shows a masked id, m_strKeptId holds the real one.
 */
#include "LoginNabbTradeDlg.h"

#include <afxgdi.h>

#include <cstring>

#include "ConnSettingsDlg.h"
#include "DealMgr.h"
#include "KorrProxy.h"
#include "LoginState.h"
#include "MgrKorr.h"
#include "NetDiag.h"
#include "QuillProxy2.h"
#include "ResText.h"
#include "StockMgr.h"
#include "TradeLoginServices.h"
#include "TradeSvcSettings.h"
#include "TradeUtil.h"
#include "UserProfile.h"
#include "XTPPropExchange.h"
#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

const UINT kIdsNoService = 37059;
const UINT kIdsAborted = 37062;
const UINT kIdsLoginFailed = 37047;
const UINT kIdsEmptyEntry = 37069;
const UINT kIdsCancel = 37073;
const UINT kIdsLogIn = 37074;
const UINT kIdsLoggingIn = 37075;
const UINT kIdsDataNotSent = 37077;
const UINT kIdsSent = 37080;
const UINT kIdsDataLoggedIn = 37081;
const UINT kIdsFollowUpDone = 37085;
const UINT kIdsFollowUpFailed = 37087;
const UINT kIdsFollowUp = 37088;
const UINT kIdsBadBranch = 37092;
const UINT kIdsBrowserTitle = 37093;
const UINT kIdsStockMarket = 37497;
const UINT kIdsFuturesMarket = 37498;
const UINT kIdsBalloonTitle = 38981;
const UINT kIdsBalloonText = 38982;
const UINT kIdsAppTitle = 57344;
const UINT kIdsNoId = 59387;
const UINT kIdsNoPassword = 59388;
const UINT kIdsRememberAccount = 59392;
const UINT kIdsNoAccount = 59394;
const UINT kIdsIdLabel = 59395;
const UINT kIdsAccountLabel = 59396;
const UINT kIdsRememberId = 59399;
const UINT kBmpShown = 9640;
const UINT kBmpHidden = 9641;
const int kOnlinePwdSetting = 7009;
const int kNoMessageBoxError = -1002;

const TradeLoginServices& S() { return GetTradeLoginServices(); }

void LogUnset(LPCSTR lpszWhat) { Log()(16).Write("CLoginNabbTradeDlg - no %s in this build", lpszWhat); }

// The rectangle is in the dialog's client coordinates, as SetWindowPos wants it for a child; a
// missing control gives zeros.
CRect ChildRect(CWnd* pDlg, int nID) {
  CRect rc;
  if (CWnd* w = pDlg->GetDlgItem(nID)) {
    w->GetWindowRect(&rc);
    pDlg->ScreenToClient(&rc);
  }
  return rc;
}

void MoveChild(CWnd* pDlg, int nID, int x, int y) {
  if (CWnd* w = pDlg->GetDlgItem(nID)) {
    const CRect rc = ChildRect(pDlg, nID);
    w->SetWindowPos(NULL, x, y, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// Hiding alone leaves a control's mnemonic working, so the control is disabled along with it.
void ShowChild(CWnd* pDlg, int nID, BOOL bShow) {
  if (CWnd* w = pDlg->GetDlgItem(nID)) {
    w->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    w->EnableWindow(bShow);
  }
}

// The account keys of the latest trade login: securities, futures.
std::vector<CString>& LoginAccounts(BOOL bFutures) {
  // One pair of lists serves the whole program, not one per dialog. A reference from
  // GetLoginAccounts shows later additions and is emptied by ClearLoginAccounts.
  static std::vector<CString> lists[2];
  return lists[bFutures ? 1 : 0];
}

// For fixed-size record fields that may be full to the last byte and then have no terminator.
CString BoundedText(const char* p, size_t n) { return CString(p, int(strnlen(p, n))); }

// The text of an HTML message without its markup, for the plain message area
// that stands in while there is no HTML view: tags dropped, paragraph and
// line ends as line breaks, the common entities read.
CString PlainMessageText(LPCSTR lpszHtml) {
  // As an example, "<p>A &amp; B</p><p>C</p>" becomes "A & B", a line break and "C": each closing
  // tag adds a break, and TrimRight takes the last one off.
  CString out;
  const char* p = lpszHtml ? lpszHtml : "";
  while (*p) {
    if (*p == '<') {
      const char* end = std::strchr(p, '>');
      // A tag that is never closed ends the text, since the rest cannot be told from markup.
      if (!end) break;
      const CString tag = CString(p + 1, int(end - p - 1)).MakeLower();
      // Breaks ahead of the first character are dropped, so the message starts on the first line.
      if ((tag == "/p" || tag == "br" || tag == "br/" || tag == "br /") && !out.IsEmpty()) out += "\r\n";
      p = end + 1;
      continue;
    }
    static const struct {
      const char* name;
      char ch;
    } kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&nbsp;", ' '}};
    bool taken = false;
    // An entity is replaced once and its result is not read again: "&amp;lt;" gives "&lt;", not
    // "<".
    for (const auto& e : kEntities)
      if (std::strncmp(p, e.name, std::strlen(e.name)) == 0) {
        out += e.ch;
        p += std::strlen(e.name);
        taken = true;
        break;
      }
    if (taken) continue;
    // Line breaks of the source do not count; only the tags above start a new line.
    if (*p != '\r' && *p != '\n') out += *p;
    ++p;
  }
  out.TrimRight();
  return out;
}

}  // namespace

IMPLEMENT_DYNAMIC(CLoginNabbTradeDlg, CDialog)

BEGIN_MESSAGE_MAP(CLoginNabbTradeDlg, CDialog)
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_MOVE()
ON_BN_CLICKED(CLoginNabbTradeDlg::kIdLogo, OnLogoClicked)
ON_BN_CLICKED(CLoginNabbTradeDlg::kIdKindId, OnKindId)
ON_BN_CLICKED(CLoginNabbTradeDlg::kIdKindAccount, OnKindAccount)
ON_BN_CLICKED(CLoginNabbTradeDlg::kIdSettings, OnConnSettings)
ON_BN_CLICKED(CLoginNabbTradeDlg::kIdOnlinePwd, OnOnlinePassword)
ON_CBN_SELCHANGE(CLoginNabbTradeDlg::kIdMarket, OnSelChangeMarket)
ON_EN_CHANGE(CLoginNabbTradeDlg::kIdLoginId, OnChangeLoginId)
ON_MESSAGE(WM_SERVICE_NOTIFY, OnServiceNotify)
ON_MESSAGE(WM_DATA_INIT_NOTIFY, OnDataInitNotify)
END_MESSAGE_MAP()

CLoginNabbTradeDlg::CLoginNabbTradeDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

// Gives back the configuration reference taken in SetServiceInfo and the two bitmaps that
// ShowPassword loaded. The logo and the message windows go earlier, in OnDestroy.
CLoginNabbTradeDlg::~CLoginNabbTradeDlg() {
  if (m_pConfig) m_pConfig->Release();
  if (m_hShown) ::DeleteObject(m_hShown);
  if (m_hHidden) ::DeleteObject(m_hHidden);
  WipeText(m_strKeptId);
}

void CLoginNabbTradeDlg::SetServiceInfo(int nIndex, ITSConfig* pConfig) {
  m_nIndex = nIndex;
  // AddRef comes before Release, so that passing the object already held does not destroy it in
  // between.
  if (pConfig) pConfig->AddRef();
  if (m_pConfig) m_pConfig->Release();
  m_pConfig = pConfig;
}

// Searches the branch records for the id and returns the code of the first match; an unknown id,
// an empty one or a missing configuration gives an empty text.
CString CLoginNabbTradeDlg::GetBranchCode(LPCSTR lpszBranchId) const {
  if (!m_pConfig || !lpszBranchId || !*lpszBranchId) return CString();
  const int count = m_pConfig->GetBranchCount();
  for (int i = 0; i < count; ++i) {
    QUILLP_BRANCH_INFO rec{};
    if (m_pConfig->GetBranch(i, &rec) && BoundedText(rec.id, sizeof rec.id) == lpszBranchId)
      return BoundedText(rec.code, sizeof rec.code);
  }
  return CString();
}

CString CLoginNabbTradeDlg::MaskLoginId(LPCSTR lpszId) {
  CString id = lpszId ? lpszId : "";
  // Covers the fifth to the eighth character: "ABCDEFGHIJ" is shown as "ABCD****IJ" and "ABCDEF"
  // as "ABCD**". The length stays the same.
  for (int i = 4; i < 8 && i < id.GetLength(); ++i) id.SetAt(i, '*');
  return id;
}

// An empty or unreadable text and a missing attribute all give 0, and so does a value that is not
// a number, through atoi.
int CLoginNabbTradeDlg::ReadEnableSim(LPCSTR lpszXml) {
  if (!lpszXml || !*lpszXml) return 0;
  CXTPPropExchangeXMLNode px(TRUE, NULL, "TradeDefault");
  if (!px.LoadFromString(lpszXml)) return 0;
  // Compact form: the values are the section's attributes.
  CString value;
  if (!px.ExchangeAttribute("EnableSim", value, "0")) return 0;
  return atoi(value);
}

// The settings 4 and 8 fix the type whatever the box says; only 16 leaves it to the user's check
// mark. Any other setting gives 0.
int CLoginNabbTradeDlg::SimTypeOf(int nSetting, BOOL bChecked) {
  switch (nSetting) {
    case 4: return 1;
    case 8: return 2;
    case 16: return bChecked ? 2 : 0;
    default: return 0;
  }
}

void CLoginNabbTradeDlg::ClearLoginAccounts() {
  LoginAccounts(FALSE).clear();
  LoginAccounts(TRUE).clear();
}

void CLoginNabbTradeDlg::AddLoginAccount(const QUILLP_ACCINFO& account) {
  // Kind 1 goes to the securities list, any other kind to the futures list.
  LoginAccounts(account.nKind != 1).push_back(BoundedText(account.keyText, sizeof account.keyText));
}

const std::vector<CString>& CLoginNabbTradeDlg::GetLoginAccounts(BOOL bFutures) { return LoginAccounts(bFutures); }

void CLoginNabbTradeDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kIdLog, m_edLog);
  DDX_Control(pDX, kIdSettings, m_btnSettings);
  DDX_Control(pDX, kIdKindId, m_rdKindId);
  DDX_Control(pDX, kIdKindAccount, m_rdKindAccount);
  DDX_Control(pDX, IDOK, m_btnOK);
  DDX_Control(pDX, IDCANCEL, m_btnCancel);
  DDX_Control(pDX, kIdOnlinePwd, m_btnOnlinePwd);
  DDX_Control(pDX, kIdMarketLabel, m_stLabels[0]);
  DDX_Control(pDX, kIdBranchLabel, m_stLabels[1]);
  DDX_Control(pDX, kIdIdLabel, m_stLabels[2]);
  DDX_Control(pDX, kIdPasswordLabel, m_stLabels[3]);
  DDX_Control(pDX, kIdMarket, m_cbMarket);
  DDX_Control(pDX, kIdLoginId, m_edLoginId);
  DDX_Control(pDX, kIdPassword, m_edPassword);
  DDX_Control(pDX, kIdBranch, m_cbBranch);
  DDX_Control(pDX, kIdSim, m_chkSim);
}

CString CLoginNabbTradeDlg::ServiceId() const { return S().serviceId ? S().serviceId(m_nIndex) : CString(); }

BOOL CLoginNabbTradeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_edPassword.SetBalloonTitle(LoadText(kIdsBalloonTitle));
  m_edPassword.SetBalloonContent(LoadText(kIdsBalloonText));
  m_edPassword.SetBalloonTimeout(10000);
  for (CXTButton* b : {&m_btnOK, &m_btnCancel, &m_btnSettings, &m_btnOnlinePwd})
    b->SetXButtonStyle(xtButtonFlatLook | xtButtonShowFocus);
  // A negative index names no service, so the dialog ends before anything asks S() about it.
  if (m_nIndex < 0) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  if (!LoadServiceInfo()) {
    TradeLoginMessage(this, LoadText(kIdsNoService), 0);
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // Needs the branch list that LoadServiceInfo has just filled, because it selects the profile's
  // branch in it.
  LoadProfileFields();
  SetState(0);
  m_btnCancel.SetWindowText(LoadText(kIdsCancel));
  m_edLog.SetWindowText("");
  if (CMgrKorr* korr = GetMgrKorr()) {
    if (const int pending = korr->TakePendingLoginError())
      Status(LoadText(CMgrKorr::ErrorCodeToStringId(pending, nullptr)));
  }
  const int mode = S().getModeFlag ? S().getModeFlag() : 0;
  CheckDlgButton(kIdModeNormal, mode == 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kIdModeEasy, mode == 1 ? BST_CHECKED : BST_UNCHECKED);
  if (S().bringToFront) S().bringToFront(this);
  // Sets the mask character and puts the matching picture on the icon from the start.
  ShowPassword(FALSE);

  CString xml;
  if (CDealMgr* deal = DealMgr()) deal->GetConfigExtraXml(CDealMgr::GetActServiceTSID(), "TradeDefault", xml);
  m_nEnableSim = ReadEnableSim(xml);
  // Only the setting 16 gives the user a choice, so the box is hidden for the others; SimTypeOf
  // does not look at it then.
  ShowChild(this, kIdSim, m_nEnableSim == 16);
  m_chkSim.SetCheck(m_nEnableSim == 8 ? BST_CHECKED : BST_UNCHECKED);

  // Only the personal id is offered.
  m_rdKindAccount.ShowWindow(SW_HIDE);
  // A profile last used with an account number arrives here as kind 2. Its radio button has just
  // been hidden, so the dialog changes to the id, which also refills the box and lays the rows out
  // again.
  if (m_nKind == 2) {
    SetKind(1);
    UpdateKindRadios();
  }
  m_edLoginId.SetFocus();
  // FALSE, because the focus was set by hand just above.
  return FALSE;
}

BOOL CLoginNabbTradeDlg::LoadServiceInfo() {
  if (!m_pConfig) return FALSE;
  if (IsTradeLoginEdition()) {
    SetWindowText(LoadText(kIdsAppTitle));
  } else {
    QUILLP_SERVICE_INFO info{};
    if (!m_pConfig->GetServiceInfo(&info) || info.cValid == 0) return FALSE;
    CString format, caption;
    // The caption from the template is itself the format, with a place for the service's name, so
    // it has to be read before it is replaced.
    GetWindowText(format);
    caption.Format(format, (LPCSTR)BoundedText(info.name, sizeof info.name));
    SetWindowText(caption);
  }
  // The dialog owns this bitmap from here and deletes it in OnDestroy.
  if (S().loadLogo) m_hLogo = S().loadLogo(ServiceId());
  if (m_hLogo) {
    // The control has no CStatic of its own: its window takes the image.
    if (CWnd* logo = GetDlgItem(kIdLogo))
      ::SendMessageA(logo->m_hWnd, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_hLogo));
  }
  UpdateKindRadios();
  CreateMessageWnds();
  // Markets come before branches, since FillBranches filters by the selected market.
  FillMarkets();
  FillBranches();
  return TRUE;
}

void CLoginNabbTradeDlg::CreateMessageWnds() {
  static const struct {
    int placeholder;
    int number;
    LPCSTR key;
  } kWnds[2] = {{kIdMessage1, 10002, "LoginDBMessage"}, {kIdMessage2, 10013, "LoginADMessage"}};
  for (int i = 0; i < 2; ++i) {
    // The placeholder is measured first and then hidden; the real window takes over its rectangle.
    const CRect rc = ChildRect(this, kWnds[i].placeholder);
    if (CWnd* placeholder = GetDlgItem(kWnds[i].placeholder)) placeholder->ShowWindow(SW_HIDE);
    // Without a view from the service table, or when it returns null, a static control stands in.
    // Both kinds of window have to be created with new, as OnDestroy deletes them.
    CWnd* wnd = S().createMessageWnd ? S().createMessageWnd(this, rc, kIdMessageWnd) : nullptr;
    const bool plain = wnd == nullptr;
    if (plain) {
      // No HTML view here: a plain text child keeps the place.
      auto* area = new CStatic;
      if (!area->Create("", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rc, this, kIdMessageWnd)) {
        delete area;
        continue;
      }
      wnd = area;
    }
    // Set only once the window exists. After a failed creation the loop goes on without storing
    // anything, and the users of the array test for null.
    m_pMessageWnd[i] = wnd;
    CString url, html;
    int height = 0, width = 0;
    if (CDealMgr* deal = DealMgr())
      deal->GetHtmlTextMessage(ServiceId(), kWnds[i].number, kWnds[i].key, url, html, height, width);
    if (plain) {
      // An address needs the HTML view; a text shows without its markup.
      if (url.IsEmpty() && !html.IsEmpty()) wnd->SetWindowText(PlainMessageText(html));
    } else if ((!url.IsEmpty() || !html.IsEmpty()) && S().showMessageWnd) {
      // An address wins over the text: exactly one of the two arguments is given and the other is
      // NULL.
      S().showMessageWnd(wnd, url.IsEmpty() ? NULL : (LPCSTR)url, url.IsEmpty() ? (LPCSTR)html : NULL);
    }
  }
}

void CLoginNabbTradeDlg::FillMarkets() {
  m_cbMarket.ResetContent();
  const struct {
    UINT text;
    int code;
  } kMarkets[] = {{kIdsStockMarket, kMarketStock}, {kIdsFuturesMarket, kMarketFutures}};
  for (const auto& m : kMarkets) {
    const int item = m_cbMarket.AddString(LoadText(m.text));
    m_cbMarket.SetItemData(item, DWORD_PTR(m.code));
  }
  m_cbMarket.SetCurSel(0);
}

// Gives the market code kept in the item, or 0 when nothing is selected.
int CLoginNabbTradeDlg::SelectedMarket() const {
  const int item = m_cbMarket.GetCurSel();
  return item == CB_ERR ? 0 : int(m_cbMarket.GetItemData(item));
}

void CLoginNabbTradeDlg::FillBranches() {
  m_cbBranch.ResetContent();
  if (!m_pConfig) return;
  const int code = SelectedMarket();
  const CString market = code == kMarketStock ? "S" : code == kMarketFutures ? "F" : "";
  const int count = m_pConfig->GetBranchCount();
  for (int i = 0; i < count; ++i) {
    QUILLP_BRANCH_INFO rec{};
    if (!m_pConfig->GetBranch(i, &rec) || rec.id[0] == 0) continue;
    // The market letter is read together with the reserved bytes behind it as one text, so only an
    // exact "S" or "F" matches. A record with more text there is in neither list.
    if (BoundedText(&rec.cMarket, 1 + sizeof rec.reserved) != market) continue;
    CString text;
    text.Format("%s-%s", (LPCSTR)BoundedText(rec.name, sizeof rec.name), (LPCSTR)BoundedText(rec.id, sizeof rec.id));
    const int item = m_cbBranch.AddString(text);
    // The item keeps the index in the configuration, because skipped records make the positions
    // differ. LoadProfileFields and ValidateAndStore fetch the record again through it.
    m_cbBranch.SetItemData(item, DWORD_PTR(i));
  }
  m_cbBranch.SetCurSel(0);
}

void CLoginNabbTradeDlg::LoadProfileFields() {
  CUserProfile& p = g_UserProfile;
  // Only branches of the selected market are in the list. If the profile's branch is not among
  // them, the first one stays selected.
  for (int i = 0; i < m_cbBranch.GetCount(); ++i) {
    QUILLP_BRANCH_INFO rec{};
    if (m_pConfig->GetBranch(int(m_cbBranch.GetItemData(i)), &rec) && BoundedText(rec.id, sizeof rec.id) == p.TradeBID) {
      m_cbBranch.SetCurSel(i);
      break;
    }
  }
  if (p.TradeMethod == 1) {
    m_edLoginId.SetWindowText(MaskLoginId(p.TradePID));
    m_strKeptId = p.TradePID;
    CheckDlgButton(kIdRemember, p.TradeRemPID ? BST_CHECKED : BST_UNCHECKED);
  } else {
    CheckDlgButton(kIdRemember, p.TradeRemAcc ? BST_CHECKED : BST_UNCHECKED);
  }
  // SetKind has the last word on the id box: without TradeRemPID it empties both the box and the
  // kept id again. Any method other than 1 is taken as an account login.
  SetKind(p.TradeMethod);
  UpdateKindRadios();
}

// Changes between personal id (1) and account number (2) and fills the box with what the profile
// remembers for that kind. It neither marks the radio buttons nor moves the rows, so
// UpdateKindRadios has to follow when the kind changes.
void CLoginNabbTradeDlg::SetKind(int nKind) {
  CUserProfile& p = g_UserProfile;
  CString shown, kept;
  if (nKind == 1) {
    m_nKind = 1;
    if (p.TradeRemPID) {
      shown = MaskLoginId(p.TradePID);
      kept = p.TradePID;
    }
    m_stLabels[2].SetWindowText(LoadText(kIdsIdLabel));
  } else {
    m_nKind = 2;
    // Securities and futures accounts are remembered apart, so the market decides which one is
    // offered. An account is shown in full and no kept id goes with it.
    if (p.TradeRemAcc) shown = SelectedMarket() == kMarketStock ? p.TradeIVACNO : p.TradeFOID;
    m_stLabels[2].SetWindowText(LoadText(kIdsAccountLabel));
  }
  // The box's change notification empties the kept id: it is set afterwards.
  m_edLoginId.SetWindowText(shown);
  m_strKeptId = kept;
}

void CLoginNabbTradeDlg::UpdateKindRadios() {
  m_rdKindId.SetCheck(m_nKind == 1 ? BST_CHECKED : BST_UNCHECKED);
  m_rdKindAccount.SetCheck(m_nKind == 2 ? BST_CHECKED : BST_UNCHECKED);
  UpdateLayout();
}

// Stacks the visible rows from the title down, fits the group frame around them and moves
// everything below by the difference. Positions are measured from the controls each time, so it
// can run again after every change of kind.
void CLoginNabbTradeDlg::UpdateLayout() {
  static const struct {
    int label, control, mask;
  } kRows[4] = {{kIdMarketLabel, kIdMarket, 0},
                {kIdBranchLabel, kIdBranch, 2},
                {kIdIdLabel, kIdLoginId, 3},
                {kIdPasswordLabel, kIdPassword, 3}};
  // Kind 2 shows three rows and kind 1 only two, so the rows stand closer together for kind 2.
  const int gap = m_nKind == 2 ? 8 : 16;
  int y = ChildRect(this, kIdTitle).top + 2;
  for (const auto& row : kRows) {
    // The mask is tested bit by bit against the kind: 3 shows a row for both, 2 only for the
    // account, and 0 for neither, which keeps the market row hidden.
    const BOOL shown = (row.mask & m_nKind) != 0;
    ShowChild(this, row.label, shown);
    ShowChild(this, row.control, shown);
    if (!shown) continue;
    CRect rc = ChildRect(this, row.control);
    // A combo box's window rectangle is its closed field.
    if (CWnd* w = GetDlgItem(row.control); w && (w->GetStyle() & CBS_DROPDOWNLIST)) {
      CRect field;
      w->GetWindowRect(&field);
      rc.bottom = rc.top + field.Height();
    }
    // With y at 100, a gap of 16 and fields 20 high, the first row starts at 116 and leaves y at
    // 136, so the next starts at 152.
    const int top = y + gap;
    MoveChild(this, row.control, rc.left, top);
    const CRect label = ChildRect(this, row.label);
    // Centres the label on its field; a label higher than the field starts above it.
    MoveChild(this, row.label, label.left, top + (rc.Height() - label.Height()) / 2);
    y = top + rc.Height();
  }
  // The icon is no row of its own: it is set against the right edge of the password field after
  // that has moved.
  const CRect pwd = ChildRect(this, kIdPassword);
  if (CWnd* icon = GetDlgItem(kIdShowPassword))
    icon->SetWindowPos(NULL, pwd.right, pwd.top, 20, 20, SWP_NOZORDER | SWP_NOACTIVATE);
  CRect group = ChildRect(this, kIdGroup);
  // The frame keeps its top and ends one gap below the last row.
  if (CWnd* frame = GetDlgItem(kIdGroup))
    frame->SetWindowPos(NULL, 0, 0, group.Width(), y + gap - group.top, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
  // Measured again, since the check boxes below hang on the frame's new bottom edge.
  group = ChildRect(this, kIdGroup);
  for (int id : {int(kIdModeNormal), int(kIdModeEasy), int(kIdModeTitle)})
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
  MoveChild(this, kIdSim, ChildRect(this, kIdSim).left, group.bottom + 8);
  MoveChild(this, kIdRemember, ChildRect(this, kIdRemember).left, group.bottom + 8);
  SetDlgItemText(kIdRemember, LoadText(m_nKind == 1 ? kIdsRememberId : kIdsRememberAccount));
  if (m_pMessageWnd[0] || m_pMessageWnd[1]) {
    // How far the log is from its place, 8 below the remember box. The controls, the message
    // windows and the dialog's height all change by this amount, so their distances stay the same.
    // A second run with the same kind finds 0 and moves nothing.
    const int offset = ChildRect(this, kIdRemember).bottom + 8 - ChildRect(this, kIdLog).top;
    if (offset != 0) {
      for (int id : {int(kIdLog), int(IDOK), int(kIdSettings), int(IDCANCEL), int(kIdOnlinePwd)}) {
        const CRect rc = ChildRect(this, id);
        MoveChild(this, id, rc.left, rc.top + offset);
      }
      for (CWnd* w : m_pMessageWnd) {
        if (!w) continue;
        CRect rc;
        w->GetWindowRect(&rc);
        ScreenToClient(&rc);
        w->SetWindowPos(NULL, rc.left, rc.top + offset, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
      }
      CRect wnd;
      GetWindowRect(&wnd);
      SetWindowPos(NULL, 0, 0, wnd.Width(), wnd.Height() + offset, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    }
  }
  // A new layout always empties the password, so after a change of kind it has to be typed again.
  m_edPassword.SetWindowText("");
}

// State 0 is idle, 1 a login under way and 2 the end, which FinishLogin handles alone. OK stays
// enabled in state 1 because pressing it then means stop, as OnOK decides from connState.
void CLoginNabbTradeDlg::SetState(int nState) {
  if (nState == 2) {
    FinishLogin();
    return;
  }
  const BOOL idle = nState == 0;
  m_btnOK.EnableWindow(TRUE);
  m_btnOK.SetWindowText(LoadText(idle ? kIdsLogIn : kIdsLoggingIn));
  m_btnCancel.EnableWindow(idle);
  m_btnSettings.EnableWindow(idle);
  m_btnOnlinePwd.EnableWindow(idle);
  if (S().setConnState) S().setConnState(m_nIndex, idle ? 0 : 1);
}

void CLoginNabbTradeDlg::Status(LPCSTR lpszText) { AppendTimedLine(&m_edLog, lpszText ? lpszText : ""); }

void CLoginNabbTradeDlg::OnOK() {
  if (m_bFinished) return;
  // A new press makes answers count again; OnServiceNotify drops them while the flag is set.
  m_bAbort = 0;
  CString id;
  // With a kept id the box holds only the masked form, so reading the box would send the
  // asterisks.
  if (m_nKind == 1 && !m_strKeptId.IsEmpty()) {
    id = m_strKeptId;
  } else {
    m_edLoginId.GetWindowText(id);
    CTradeUtil::ToHalfWidth(id);
    if (m_nKind == 1) {
      // The box is set before the kept id: its change notification runs OnChangeLoginId, which
      // would empty an id stored earlier.
      m_edLoginId.SetWindowText(MaskLoginId(id));
      m_strKeptId = id;
    }
  }
  CString password;
  m_edPassword.GetWindowText(password);
  const BOOL byId = m_rdKindId.GetCheck() == BST_CHECKED;
  const BOOL byAccount = m_rdKindAccount.GetCheck() == BST_CHECKED;
  if (id.IsEmpty() && (byId || byAccount)) {
    m_edLoginId.SetFocus();
    TradeLoginMessage(this, LoadText(byId ? kIdsNoId : kIdsNoAccount), 0);
    m_edLoginId.SetFocus();
    WipeText(password);
    return;
  }
  // Account numbers are filled with zeros to seven places: "12345" becomes "0012345". The result
  // goes back into the box because ValidateAndStore reads the account from there.
  if (byAccount) {
    while (id.GetLength() < 7) id = "0" + id;
    m_edLoginId.SetWindowText(id);
  }
  if (password.IsEmpty()) {
    m_edPassword.SetFocus();
    TradeLoginMessage(this, LoadText(kIdsNoPassword), 0);
    m_edPassword.SetFocus();
    return;
  }
  // The copy was needed only for the test on empty; ValidateAndStore reads the field itself.
  WipeText(password);
  if (S().setTradeSimType)
    S().setTradeSimType(SimTypeOf(m_nEnableSim, m_chkSim.GetCheck() == BST_CHECKED));
  else
    LogUnset("simulated-trading switch");

  if (S().connState && S().connState(m_nIndex) != 0) {
    // A login is running: the user stops it.
    if (CMgrKorr* korr = GetMgrKorr()) korr->SetAppInitState(3);
    // Makes OnServiceNotify ignore an answer that still arrives for the login being stopped.
    m_bAbort = 1;
    if (!(S().abortPending && S().abortPending())) {
      if (S().logout) S().logout(m_nIndex);
      Status(LoadText(kIdsAborted));
    }
    SetState(0);
    return;
  }

  if (S().clearLastError) S().clearLastError();
  // -1 means the entries were refused and the user has already been told, 0 that the login failed
  // and 1 that it succeeded. Only 0 brings a message box and empties the password below.
  int result = -1;
  if (ValidateAndStore()) {
    SetState(1);
    Status(LoadText(kIdsSent));
    if (!S().handleConn) LogUnset("trade manager");
    result = S().handleConn && S().handleConn(m_nIndex, this) ? 1 : 0;
  }
  // Messages can be handled while handleConn runs, so the window may be gone or the login finished
  // by now; nothing may touch the controls then.
  if (!::IsWindow(m_hWnd) || m_bFinished) return;
  if (result != 1) {
    CString text = S().lastError ? S().lastError() : CString();
    if (text.IsEmpty()) text = LoadText(kIdsLoginFailed);
    Status(text);
    // With this error code no box is shown; the text is in the log area already.
    if (result == 0 && !(S().lastLoginErr && S().lastLoginErr() == kNoMessageBoxError)) {
      TradeLoginMessage(this, text, 0);
      m_edPassword.SetWindowText("");
      m_edPassword.SetFocus();
    }
    SetState(0);
    if (S().lastLoginCode && S().lastLoginCode() == 17) EndDialog(IDCANCEL);
    return;
  }
  if (!IsTradeLoginEdition()) {
    SetState(2);
    return;
  }
  // The trade login is the program's login: the data login follows with its values.
  CMgrKorr* korr = GetMgrKorr();
  BOOL sent = FALSE;
  if (korr) {
    KorrDefaultLogin(korr->SerializeLoginData());
    const CString user = S().tradeUserId ? S().tradeUserId(m_nIndex) : CString();
    CString tradePassword = g_UserProfile.TradePassword();
    // TRUE only says that the data login was sent. The dialog stays busy until the answer reaches
    // OnServiceNotify, which finishes it or returns it to idle.
    sent = korr->HandleConn(user, tradePassword, this, ServiceId());
    WipeText(tradePassword);
  }
  if (!sent) {
    SetState(0);
    TradeLoginMessage(this, LoadText(kIdsDataNotSent), 0);
  }
}

// Checks the entries and stores them in the profile. FALSE comes after a message, with the focus
// on the field at fault, except when there is no configuration.
BOOL CLoginNabbTradeDlg::ValidateAndStore() {
  if (!m_pConfig) return FALSE;
  // Returns FALSE in every case, so that a check can report and leave in one statement.
  auto refuse = [this](CWnd& field, UINT nText) {
    if (S().showAppMessage)
      S().showAppMessage(LoadText(nText), this, 0);
    else
      TradeLoginMessage(this, LoadText(nText), 0);
    field.SetFocus();
    return FALSE;
  };
  CUserProfile& p = g_UserProfile;
  CString text;
  m_edLoginId.GetWindowText(text);
  text.Trim();
  if (text.IsEmpty()) return refuse(m_edLoginId, kIdsEmptyEntry);
  const BOOL remember = IsDlgButtonChecked(kIdRemember) == BST_CHECKED;
  if (m_nKind == 1) {
    // The box was read above only to see that it is not empty; the real id replaces its masked
    // text here.
    if (!m_strKeptId.IsEmpty()) text = m_strKeptId;
    p.TradeMethod = 1;
    p.TradePID = text;
    p.TradeRemPID = remember;
  } else {
    QUILLP_BRANCH_INFO rec{};
    const int item = m_cbBranch.GetCurSel();
    if (item == CB_ERR || !m_pConfig->GetBranch(int(m_cbBranch.GetItemData(item)), &rec))
      return refuse(m_cbBranch, kIdsBadBranch);
    // Branch, account and remember flag are stored before the password is checked, so they stay in
    // the profile even when the password is refused.
    p.TradeBID = BoundedText(rec.id, sizeof rec.id);
    // The method is 2 for securities and 4 for futures; SetKind reads both as an account login
    // when the dialog next opens.
    if (SelectedMarket() == kMarketStock) {
      p.TradeMethod = 2;
      p.TradeIVACNO = text;
    } else {
      p.TradeMethod = 4;
      p.TradeFOID = text;
    }
    p.TradeRemAcc = remember;
  }
  CString password;
  m_edPassword.GetWindowText(password);
  // A password made only of blanks passes the test in OnOK and is refused here, once it is
  // trimmed.
  password.Trim();
  if (password.IsEmpty()) return refuse(m_edPassword, kIdsEmptyEntry);
  p.TradePassword(password);
  WipeText(password);
  return TRUE;
}

LRESULT CLoginNabbTradeDlg::OnServiceNotify(WPARAM wParam, LPARAM lParam) {
  if (wParam != KORR_NOTIFY_LOGIN || m_bAbort || m_bFinished) return 0;
  const int code = int(lParam);
  // The same zeroed record with the code in front that CLoginDlg sends on; it must be sent, not
  // posted, since it lives on this stack frame.
  KORR_NOTIFY record;
  std::memset(&record, 0, sizeof record);
  std::memcpy(&record, &code, sizeof code);
  if (g_pStockMgr && ::IsWindow(g_pStockMgr->GetSafeHwnd()))
    ::SendMessageA(g_pStockMgr->GetSafeHwnd(), WM_SERVICE_NOTIFY, KORR_NOTIFY_LOGIN,
                   reinterpret_cast<LPARAM>(&record));
  CMgrKorr* korr = GetMgrKorr();
  if (code != 0) {
    SetState(0);
    // The trade login came first and is still up, so it is taken back as well and the next press
    // of OK starts both again.
    if (S().logout) S().logout(m_nIndex);
    const MgrKorrServices& ks = CMgrKorr::GetServices();
    Status(code == 10 && ks.loginErrorText ? ks.loginErrorText()
                                           : LoadText(CMgrKorr::ErrorCodeToStringId(code, nullptr)));
    return 0;
  }
  if (korr) {
    korr->SwitchServerGroup(TRUE, NULL);
    // A reply that is not taken over is only logged here and the login goes on, whereas CLoginDlg
    // breaks off in that case.
    if (const int applied = korr->ApplyLoginReply(FALSE))
      Log()(8).Write("CLoginNabbTradeDlg - the data login's reply was not taken over (%d)", applied);
  }
  Status(LoadText(kIdsDataLoggedIn));
  // The flag stays set in the profile object, so a later login in the same run skips the download.
  if (!g_UserProfile.m_bFollowUpDone) {
    if (S().runDataDownload)
      S().runDataDownload(this);
    else
      LogUnset("data download dialog");
    // The download told its end (WM_DATA_INIT_NOTIFY), or it ended without a word.
    if (m_bFinished) return 0;
  }
  StartQuoteLink();
  SetState(2);
  return 0;
}

LRESULT CLoginNabbTradeDlg::OnDataInitNotify(WPARAM wParam, LPARAM) {
  // 2 is no end of the step and is ignored. 1 is success, and any other value a failure that still
  // finishes the login, only with the application state 3 instead of 2.
  if (wParam == 2 || m_bFinished) return 0;
  CMgrKorr* korr = GetMgrKorr();
  if (wParam == 1) {
    g_UserProfile.m_bFollowUpDone = TRUE;
    Status(LoadText(kIdsFollowUp) + LoadText(kIdsFollowUpDone));
    if (korr) korr->SetAppInitState(2);
  } else {
    if (korr) korr->SetAppInitState(3);
    Status(LoadText(kIdsFollowUp) + LoadText(kIdsFollowUpFailed));
  }
  m_btnOK.SetWindowText(LoadText(kIdsLoggingIn));
  StartQuoteLink();
  SetState(2);
  return 0;
}

void CLoginNabbTradeDlg::StartQuoteLink() {
  CProxyInfo proxy;
  g_UserProfile.GetProxy(proxy);
  // An m_nAutoRT of 0 turns the HTTP mode on. The mode has to be set before DoConnect starts the
  // link.
  g_UserProfile.SetHttpMode(proxy.m_nAutoRT == 0 ? 1 : 0);
  if (CMgrBase* velt = GetMgrVelt()) velt->DoConnect(TRUE, 3);
}

void CLoginNabbTradeDlg::FinishLogin() {
  if (m_bFinished) return;
  // Set first, because the calls below can lead back into this dialog; the message handlers then
  // return at once.
  m_bFinished = TRUE;
  m_btnOK.EnableWindow(FALSE);
  // The dialog really closes only after the handler returns, so its controls can still be read
  // below.
  EndDialog(IDOK);
  if (S().setConnState) S().setConnState(m_nIndex, 2);

  // The user's account: the first record of the login's user.
  const CString user = S().tradeUserId ? S().tradeUserId(m_nIndex) : CString();
  QUILLP_ACCINFO account{};
  BOOL found = FALSE;
  if (CDealMgr* deal = DealMgr()) {
    if (ITSObject* obj = deal->GetTSObject(ServiceId())) {
      const int count = obj->GetAccountCount();
      // Stops at the first record of this user. An empty user matches nothing, so a record without
      // a user id is not taken by mistake.
      for (int i = 0; i < count && !found; ++i)
        found = obj->GetAccount(i, &account) && !user.IsEmpty() &&
                BoundedText(account.userId, sizeof account.userId) == user;
      obj->Release();
    }
  }
  // After a search without a match the record still holds the last account read, which belongs to
  // someone else; null is passed instead.
  if (S().setupAccount) S().setupAccount(m_nIndex, found ? &account : nullptr);
  // The record has a password field, which is cleared whether or not the account matched.
  std::memset(account.password, 0, sizeof account.password);

  CWnd* frame = S().mainFrame ? S().mainFrame(this) : nullptr;
  // Posted, so that the frame acts on it after this method has returned.
  if (frame && ::IsWindow(frame->GetSafeHwnd())) frame->PostMessage(WM_FRAME_ACTION, 0, 0);
  if (S().setModeFlag) {
    if (IsDlgButtonChecked(kIdModeNormal) == BST_CHECKED) S().setModeFlag(0);
    if (IsDlgButtonChecked(kIdModeEasy) == BST_CHECKED) S().setModeFlag(1);
  }
  if (S().broadcastToMainFrames) {
    S().broadcastToMainFrames(WM_FRAME_ACTION, 3, 0);
    S().broadcastToMainFrames(WM_FRAME_ACTION, 4, 0);
  }
  if (S().setupCA) S().setupCA(m_nIndex);
  if (CMgrKorr* korr = GetMgrKorr()) korr->VersionCheck();
}

void CLoginNabbTradeDlg::OnLogoClicked() {
  const CString url = S().webAddress ? S().webAddress(ServiceId()) : CString();
  if (url.IsEmpty()) {
    Log()(16).Write("CLoginNabbTradeDlg - service %s has no web address", (LPCSTR)ServiceId());
    return;
  }
  OpenUrlInBrowser(url, "", LoadText(kIdsBrowserTitle), "");
}

// SetKind comes first: the radio marks and the layout are both taken from the m_nKind it sets.
void CLoginNabbTradeDlg::OnKindId() {
  SetKind(1);
  UpdateKindRadios();
}

void CLoginNabbTradeDlg::OnKindAccount() {
  SetKind(2);
  UpdateKindRadios();
}

void CLoginNabbTradeDlg::OnConnSettings() { RunConnSettingsDlg(this); }

void CLoginNabbTradeDlg::OnOnlinePassword() {
  CString url;
  // The active service's own setting comes first; the default address is asked for only when that
  // gives nothing.
  if (CTradeSvcSettings* settings = GetTradeSvcSettings(CDealMgr::GetActServiceTSID()))
    url = settings->GetViewSettingText(kOnlinePwdSetting, 2);
  if (url.IsEmpty() && S().defaultOnlinePwdUrl) url = S().defaultOnlinePwdUrl();
  if (url.IsEmpty()) {
    Log()(16).Write("CLoginNabbTradeDlg - no online password page");
    return;
  }
  CTradeUtil::OpenUrlInDefaultBrowser(url);
}

void CLoginNabbTradeDlg::OnSelChangeMarket() {
  // The kind stays the same, but the remembered account depends on the market, so the box is
  // filled anew before the branches are.
  SetKind(m_nKind);
  FillBranches();
}

// Runs for changes made by the program as well as for typing. Code that sets both the box and the
// kept id therefore has to set the box first.
void CLoginNabbTradeDlg::OnChangeLoginId() { m_strKeptId.Empty(); }

BOOL CLoginNabbTradeDlg::OverShowIcon(CPoint point) const {
  CWnd* icon = GetDlgItem(kIdShowPassword);
  if (!icon) return FALSE;
  CRect rc;
  // Turned into client coordinates, which is how the mouse messages give the point.
  icon->GetWindowRect(&rc);
  ScreenToClient(&rc);
  return rc.PtInRect(point);
}

void CLoginNabbTradeDlg::ShowPassword(BOOL bShow) {
  // A reference to the member, so each picture is loaded once at its first use and kept until the
  // destructor.
  HBITMAP& bmp = bShow ? m_hShown : m_hHidden;
  if (!bmp) bmp = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(bShow ? kBmpShown : kBmpHidden));
  m_bPasswordShown = bShow;
  m_edPassword.SetPasswordChar(bShow ? 0 : '*');
  // Changing the password character does not repaint the field by itself.
  m_edPassword.Invalidate();
  if (CWnd* icon = GetDlgItem(kIdShowPassword))
    ::SendMessageA(icon->m_hWnd, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bmp));
}

// The password can be read only while the button is held on the icon: OnLButtonUp hides it again,
// and so does OnMouseMove as soon as the pointer leaves the icon.
void CLoginNabbTradeDlg::OnLButtonDown(UINT nFlags, CPoint point) {
  if (OverShowIcon(point)) ShowPassword(TRUE);
  CDialog::OnLButtonDown(nFlags, point);
}

void CLoginNabbTradeDlg::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_bPasswordShown) ShowPassword(FALSE);
  CDialog::OnLButtonUp(nFlags, point);
}

void CLoginNabbTradeDlg::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_bPasswordShown && !OverShowIcon(point)) ShowPassword(FALSE);
  CDialog::OnMouseMove(nFlags, point);
}

void CLoginNabbTradeDlg::OnMove(int x, int y) {
  CDialog::OnMove(x, y);
  // WM_MOVE can arrive while the dialog is being created, before the field is attached to its
  // control.
  if (::IsWindow(m_edPassword.m_hWnd)) m_edPassword.HideBalloon();
}

void CLoginNabbTradeDlg::OnPaint() {
  CPaintDC dc(this);
  CTradeUtil::DrawDlgItemUnderline(&dc, this, kIdTitle, 7);
  // The window-mode title is hidden in this layout: no line where nothing shows.
  if (CWnd* mode = GetDlgItem(kIdModeTitle); mode && mode->IsWindowVisible())
    CTradeUtil::DrawDlgItemUnderline(&dc, this, kIdModeTitle, 7);
}

BOOL CLoginNabbTradeDlg::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (pWnd && pWnd->GetDlgCtrlID() == kIdLogo && m_hLogo) {
    ::SetCursor(::LoadCursorA(NULL, IDC_HAND));
    // TRUE ends the handling here; the default would put the arrow back.
    return TRUE;
  }
  return CDialog::OnSetCursor(pWnd, nHitTest, message);
}

void CLoginNabbTradeDlg::OnDestroy() {
  // Taken by reference, so that the slot in the array becomes null and not just a copy. The
  // objects must not delete themselves when their windows go, since they are deleted here.
  for (CWnd*& w : m_pMessageWnd) {
    if (!w) continue;
    if (::IsWindow(w->m_hWnd)) w->DestroyWindow();
    delete w;
    w = nullptr;
  }
  if (m_hLogo) {
    ::DeleteObject(m_hLogo);
    m_hLogo = NULL;
  }
  // The typed password leaves the field: same length first, so its bytes are overwritten where they lay.
  if (::IsWindow(m_edPassword.m_hWnd)) {
    const int n = m_edPassword.GetWindowTextLength();
    if (n > 0) m_edPassword.SetWindowText(CString('*', n));
    m_edPassword.SetWindowText("");
  }
  CDialog::OnDestroy();
}
