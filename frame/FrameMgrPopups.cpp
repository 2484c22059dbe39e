// The frame manager's popups and tray icons: the message popup (configuration,
// upgrade, system message, logout) and the upgrade steps its links start, the
// order notices stacked in the corner of the work area, the quick notices,
// and the connection and trade icons in the notification area. Every popup
// tells the manager through the toolkit's 10061: the order notices hear it
// first, then the quick notices, then the message popup.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <pugixml.hpp>

#include "DealMgr.h"
#include "FrameMgr.h"
#include "LoginState.h"
#include "MainFrame.h"
#include "MgrKorr.h"
#include "MgrQuill.h"
#include "NetDiag.h"
#include "Order.h"
#include "OrderUtil.h"
#include "ResText.h"
#include "StockMgr.h"
#include "StringUtil.h"
#include "TradeBookBar.h"
#include "TradeSvcSettings.h"
#include "UpgradeNoticeDlg.h"
#include "UserInfoDlg.h"
#include "UserProfile.h"
#include "XTPPaintManager.h"
#include "ZephLog.h"
#include "ZephAppBase.h"

namespace {

// The log object is made on the first call and lives until the program ends, so every function
// here can log without setting anything up first.
CZephLog& Log() {
  static CZephLog log;
  return log;
}

// Commands and item ids.
const int kIdLogoutLink = 6540;
const int kIdSysMsgLink = 6541;
const int kIdCloseItem = 6542;
const int kIdNoticeLink = 6543;
const int kIdLinkIcon = 6544;
const int kIdUpgradeLink = 6623;  // plus the download state 0-2
const int kIdCloseAllOrders = 6698;
const int kIdOpenActReport = 6701;
const int kIdCloseOrder = 6702;
const int kIdCloseAllQuick = 6919;
const UINT kCmdLogin = 1940;
const UINT kCmdExit = 1942;
const UINT kCmdUserPane = 1921;
const UINT WM_TRAY_MENU = WM_USER + 439;  // 1463

// Texts and icons.
const UINT kIdsAppTitle = 57344;
const UINT kIdsSubject = 37027;  // plus the kind
const UINT kIdsColon = 37032;
const UINT kIdsNewVersion = 37033;
const UINT kIdsHowToUpgrade = 37036;
const UINT kIdsUpgradeLink = 37039;  // plus the download state
const UINT kIdsAskInstall = 37043;
const UINT kIdsNoInstaller = 37044;
const UINT kIdsMore = 37065;
const UINT kIdsLoginAgain = 37067;
const UINT kIdsUpgradeNotice = 37068;
const UINT kIdsBrowserTitle = 37093;
const UINT kIdsNoticeAddress = 37094;
const UINT kIdIconApp = 2;
const UINT kIdIconOrder = 4;
const UINT kIdIconClose = 6545;
const UINT kIdIconLink = 6546;  // plus the download state
const UINT kIdIconOff = 6688, kIdIconOn = 6687;
const UINT kIdIconTradeIdle = 7020, kIdIconTradeOrder = 7021, kIdIconTradeFill = 7022;
// Frames the connection icon cycles through while it animates, handed over in CreateTrayIcon.
const UINT kConnIconFrames[4] = {159, 160, 161, 162};
// Indexed by the state that ShowTrayState receives, 0 to 5. The ids do not simply count up: state
// 3 takes 37379 and state 5 takes 37377, so the order of the entries matters.
const UINT kConnTexts[6] = {37374, 37375, 37376, 37379, 37378, 37377};
const UINT kIdsTradeBook = 37290;
const UINT kIdsActReportTitle = 37291;
const UINT kIdTradeBookBar = 9987;

// Loaded without LR_SHARED, so the caller owns the handle and has to destroy it, as AddIcon does.
// A missing resource gives a null handle.
HICON LoadSizedIcon(UINT nID, int size) {
  return static_cast<HICON>(::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nID), IMAGE_ICON, size, size, 0));
}

// A positive lfHeight asks for the height of the whole character cell rather than of the letters
// alone. The other fields stay zero, which leaves them to the font mapper's defaults.
LOGFONTA ArialFont(int height, BOOL bold) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  strcpy(lf.lfFaceName, "Arial");
  return lf;
}

// Builds a text item from a font description and returns it, so that callers can chain an id or an
// alignment to the call. An id matters for items whose click has its own action.
CXTPPopupItem* AddText(CXTPPopupControl* p, const CRect& rc, LPCSTR text, const LOGFONTA& lf, COLORREF clr,
                       BOOL bLink) {
  auto* item = p->AddItem(new CXTPPopupItem(&rc, text));
  // This CFont deletes its GDI font when the function returns, so the handle given to the item is
  // valid only during the call.
  CFont font;
  font.CreateFontIndirect(&lf);
  item->SetFont(static_cast<HFONT>(font.GetSafeHandle()));
  item->SetTextColor(clr);
  item->SetHyperLink(bLink);
  return item;
}

// Several callers pass a rectangle of no width, such as (12, 20, 12, 20), which serves as a
// position; the drawn size comes from the size argument. The item is added even when its icon does
// not load, so a close button keeps its id and its place.
CXTPPopupItem* AddIcon(CXTPPopupControl* p, const CRect& rc, UINT nIcon, int size, BOOL bButton, int nID) {
  auto* item = p->AddItem(new CXTPPopupItem(&rc));
  if (HICON h = LoadSizedIcon(nIcon, size)) {
    item->SetIcon(h);
    ::DestroyIcon(h);
  } else {
    Log()(8).Write("CFrameMgr - no icon %u", nIcon);
  }
  item->SetButton(bButton);
  item->SetID(nID);
  return item;
}

// Gives the local time of day as HH:MM:SS. A time of zero or less gives an empty string, so an
// unset time shows as nothing rather than as the epoch. Milliseconds are added from 1 upward,
// padded to three digits: 5 becomes ".005".
CString FormatTime(long long t, int ms = -1) {
  if (t <= 0) return CString();
  const time_t tt = static_cast<time_t>(t);
  struct tm tmv;
  localtime_r(&tt, &tmv);
  char buf[16];
  strftime(buf, sizeof buf, "%H:%M:%S", &tmv);
  CString s = buf;
  if (ms >= 1) {
    CString frac;
    frac.Format(".%03d", ms);
    s += frac;
  }
  return s;
}

// The second comma field of a system message's header as a number; 0 when missing.
UINT HeaderNumber(const CString& header) {
  // For "a,17,b" and for "a,17" the result is 17, since a missing second comma means the field
  // runs to the end. Text that is no number gives 0, and "-1" becomes the largest UINT;
  // HandleMessagePopupClick treats both as no number.
  const int first = header.Find(',');
  if (first < 0) return 0;
  const int second = header.Find(',', first + 1);
  const CString field = second < 0 ? header.Mid(first + 1) : header.Mid(first + 1, second - first - 1);
  return static_cast<UINT>(strtol(field, nullptr, 10));
}

// The box has no owner window, so it does not disable a frame; MB_TOPMOST keeps it from being
// hidden behind the others. Returns the id of the button pressed.
int AskApp(LPCSTR lpszText, UINT nStyle) {
  return ::MessageBoxA(NULL, lpszText, LoadText(kIdsAppTitle), nStyle | MB_TOPMOST);
}

}  // namespace

// ---- the message popup

void CFrameMgr::CreatePopupObjects() {
  // Makes only the control object, and can be called again without harm. Its window comes with
  // Show in ShowMessagePopup, which is why other methods test the window as well as the pointer.
  if (!m_pMessagePopup) m_pMessagePopup = std::make_unique<CXTPPopupControl>();
}

// Frees everything the popups and icons hold. The two lists own their popups through plain
// pointers, so they are deleted here by hand; the rest is held by smart pointers.
void CFrameMgr::DestroyPopupObjects() {
  for (CXTPPopupControl* p : m_orderPopups) delete p;
  m_orderPopups.clear();
  m_pBuildingPopup = nullptr;
  for (CXTPPopupControl* p : m_quickPopups) delete p;
  m_quickPopups.clear();
  // These point at popups that m_quickPopups owned and that were just deleted, so they are cleared
  // and not deleted a second time.
  for (CXTPPopupControl*& t : m_marketToasts) t = nullptr;
  // The text box is a child of the message popup's window, so it goes before the popup does.
  m_pMessageEdit.reset();
  m_pMessagePopup.reset();
  m_pTradeIcon.reset();
  m_pTrayIcon.reset();
  m_pTradeBookBar.reset();
  m_pActReportDlg.reset();
}

// Shows the act-report window, or with bToggle hides it when it is visible. The first call places
// and shows it whatever bToggle says; later calls leave it where it stands.
void CFrameMgr::ShowActReportDlg(BOOL bToggle) {
  CreateTrayWindows();
  CWinActReportDlg* dlg = m_pActReportDlg.get();
  // CreateTrayWindows makes nothing while the manager is closing, and creation can fail, so the
  // window may still be absent here.
  if (!dlg || !::IsWindow(dlg->m_hWnd)) return;
  if (!dlg->WasPlaced()) {
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    CRect rc;
    dlg->GetWindowRect(&rc);
    // Puts the window in the bottom right corner of the work area, which leaves the taskbar free.
    // With a work area of 1920 by 1040 and a window of 400 by 300 it starts at 1520, 740. The
    // flags keep its size and leave the focus where it is.
    dlg->SetWindowPos(&CWnd::wndTopMost, work.right - rc.Width(), work.bottom - rc.Height(), 0, 0,
                      SWP_NOSIZE | SWP_NOACTIVATE);
    dlg->SetPlaced();
    dlg->ShowWindow(SW_SHOWNOACTIVATE);
    return;
  }
  if (bToggle && dlg->IsWindowVisible())
    dlg->ShowWindow(SW_HIDE);
  else
    dlg->ShowWindow(SW_SHOWNOACTIVATE);
}

LRESULT CFrameMgr::OnToggleActReportDlg(WPARAM, LPARAM) {
  ShowActReportDlg(TRUE);
  return 1;
}

// A manager without a popup object counts as closed, so callers may test this before
// CreatePopupObjects has run.
BOOL CFrameMgr::IsMessagePopupClosed() const {
  return !m_pMessagePopup || m_pMessagePopup->GetPopupState() == xtpPopupStateClosed;
}

int CFrameMgr::CloseMessagePopup() {
  if (m_pMessagePopup) m_pMessagePopup->Close();
  return 1;
}

// Reads back the pointer that ShowMessagePopup stored in the popup window's user data. The click
// handler zeroes that slot before it frees the text box, so the result is then null and not a
// stale pointer.
CPopupMessageEdit* CFrameMgr::GetMessageEdit() const {
  if (!m_pMessagePopup || !::IsWindow(m_pMessagePopup->m_hWnd)) return nullptr;
  return reinterpret_cast<CPopupMessageEdit*>(::GetWindowLongPtrA(m_pMessagePopup->m_hWnd, GWLP_USERDATA));
}

// Builds and shows the popup that m_popupSettings[0] describes, so callers fill that slot first.
// Returns 0 when there is no popup object, when its window still exists or when Show fails.
int CFrameMgr::ShowMessagePopup() {
  CXTPPopupControl* popup = m_pMessagePopup.get();
  // While the old window exists its items are left alone and nothing new is shown; this is why
  // callers close an open popup before they come here.
  if (!popup || ::IsWindow(popup->m_hWnd)) return 0;
  const CPopupSettings& s = m_popupSettings[0];
  // The profile can switch off system messages, and only those. The result is 1 although nothing
  // appears, so the caller sees no failure. Without the hook the message is shown.
  if (s.nKind == 2 && m_popupProfile.showPopup && m_popupProfile.showPopup() == 0) return 1;
  // The logout popup has its link row 38 pixels further left: the text starts at 74 instead of 112
  // and the icon at 50 instead of 88.
  const int shift = s.nKind == 3 ? 38 : 0;
  popup->RemoveAllItems();
  const LOGFONTA plain = ArialFont(16, FALSE), bold = ArialFont(16, TRUE);
  AddText(popup, CRect(50, 20, 200, 45), LoadText(kIdsAppTitle), bold, RGB(0, 61, 178), FALSE);
  // The clamp keeps an unexpected kind within the four subject texts, 37027 to 37030.
  CString subject = LoadText(kIdsSubject + static_cast<UINT>(std::clamp(s.nKind, 0, 3)));
  if (s.nKind == 1) subject += LoadText(kIdsColon) + s.strVersion;  // the full-width colon
  AddText(popup, CRect(50, 40, 200, 65), subject, plain, RGB(178, 61, 0), FALSE);
  AddIcon(popup, CRect(12, 20, 12, 20), kIdIconApp, 32, TRUE, 0);
  AddIcon(popup, CRect(280, 10, 296, 26), kIdIconClose, 16, TRUE, kIdCloseItem);
  if (s.nKind >= 1 && s.nKind <= 3) {
    // For a system message strLink holds the message header and not a caption, so the general
    // "more" text stands in for it.
    const CString link = s.nKind == 2 || s.strLink.IsEmpty() ? LoadText(kIdsMore) : s.strLink;
    auto* item = AddText(popup, CRect(112 - shift, 141, 296 - shift, 157), link, bold, RGB(0, 61, 178), TRUE);
    item->SetTextAlignment(DT_LEFT);
    item->SetID(s.nLinkID);
    // The upgrade link's id carries the download state: 6624 less 6623 gives 1, which selects icon
    // 6547. The other kinds use the first icon.
    const int state = s.nKind == 1 ? std::clamp(s.nLinkID - kIdUpgradeLink, 0, 2) : 0;
    AddIcon(popup, CRect(88 - shift, 141, 104 - shift, 159), kIdIconLink + static_cast<UINT>(state), 16, FALSE,
            kIdLinkIcon);
  }
  // Kind 0 has no link row and needs 40 pixels less height.
  popup->SetPopupSize(CSize(300, s.nKind == 0 ? 130 : 170));
  popup->SetTransparency(static_cast<BYTE>(std::clamp(s.nTransparency, 0, 255)));
  popup->SetAnimateDelay(s.nAnimateDelay);
  popup->SetShowDelay(s.nShowDelay);
  popup->SetTheme(static_cast<XTPPopupPaintTheme>(std::clamp(s.nTheme, 0, 3)));
  const BOOL shown = popup->Show(this);
  if (!shown) return 0;
  // The text box needs the popup's window as its parent, so it can be made only after Show has
  // succeeded. If that fails the popup stays up without its message, and the log tells of it.
  auto edit = std::make_unique<CPopupMessageEdit>();
  if (edit->CreateEx(WS_EX_CLIENTEDGE, "Edit", s.strMessage,
                     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_WANTRETURN | ES_READONLY | ES_MULTILINE,
                     CRect(12, 61, 290, 134), popup, 1)) {
    edit->SetBkColor(RGB(250, 250, 190));
    LOGFONTA lf{};
    popup->GetPaintManager()->m_fntText.GetLogFont(&lf);
    // Moves the height one unit away from zero, which enlarges the font under either sign
    // convention: -12 becomes -13 and 12 becomes 13.
    lf.lfHeight += lf.lfHeight < 0 ? -1 : 1;
    edit->SetEditFont(lf);
    ::SetWindowLongPtrA(popup->m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(edit.get()));
    // The move changes the owner and not the address, so the pointer just stored in the window
    // stays valid. The member now keeps the text box alive for as long as the popup may refer to
    // it.
    m_pMessageEdit = std::move(edit);
  } else {
    Log()(8).Write("CFrameMgr::ShowMessagePopup - the text box was not made (%lu)", (unsigned long)::GetLastError());
  }
  return shown;
}

// Shows the logout notice with a link that leads to the login. It returns 1 whether or not the
// popup appeared. Theme, transparency and animation delay stay as the settings slot already has
// them.
int CFrameMgr::ShowPopupLogout(LPCSTR lpszText) {
  if (!IsMessagePopupClosed()) {
    Log()(256).Write("ShowPopupLogout: Another popup is not closed");
    CloseMessagePopup();
  }
  CPopupSettings& s = m_popupSettings[0];
  s.nShowDelay = 0;
  s.nKind = 3;
  s.strMessage = lpszText ? lpszText : "";
  s.strLink = LoadText(kIdsLoginAgain);
  s.nLinkID = kIdLogoutLink;
  ShowMessagePopup();
  return 1;
}

// Two fields of the shared slot carry other things for this kind: strLink the header line, from
// which the message number is read, and strVersion the page address. HandleMessagePopupClick reads
// both back from there.
int CFrameMgr::ShowSysMsgPopup(LPCSTR lpszHeader, LPCSTR lpszAddress, LPCSTR lpszLines) {
  if (!IsMessagePopupClosed()) {
    Log()(256).Write("ShowSysMsgPopup: Another popup is not closed");
    CloseMessagePopup();
  }
  CPopupSettings& s = m_popupSettings[0];
  s.nShowDelay = 0;
  s.nKind = 2;
  s.strMessage = lpszLines ? lpszLines : "";
  s.strLink = lpszHeader ? lpszHeader : "";
  s.strVersion = lpszAddress ? lpszAddress : "";
  s.nLinkID = kIdSysMsgLink;
  return ShowMessagePopup();
}

// The click path of the message popup: the text box goes, the popup closes,
// then the clicked item's action.
BOOL CFrameMgr::HandleMessagePopupClick(CXTPPopupItem* pItem) {
  // A copy, because the actions below may lead to another popup filling the same slot; the click
  // must still act on what was shown when it happened.
  const CPopupSettings s = m_popupSettings[0];
  const int id = pItem->GetID();
  const UINT number = s.nKind == 2 ? HeaderNumber(s.strLink) : 0;
  // Zero stands for a missing or unreadable number, and the largest UINT for a "-1" in the header;
  // neither is reported as a message number.
  const bool hasNumber = number != 0 && number != static_cast<UINT>(-1);
  // Any item click on a system message marks it as shown, even one on the close button. The mark
  // for having read it is set further down, by the link alone.
  if (hasNumber && m_popupProfile.setSysMsgShown) m_popupProfile.setSysMsgShown(number);
  // The stored pointer is cleared before the text box is freed, so GetMessageEdit cannot return it
  // in between.
  if (m_pMessagePopup && ::IsWindow(m_pMessagePopup->m_hWnd))
    ::SetWindowLongPtrA(m_pMessagePopup->m_hWnd, GWLP_USERDATA, 0);
  if (m_pMessageEdit && ::IsWindow(m_pMessageEdit->m_hWnd)) m_pMessageEdit->DestroyWindow();
  m_pMessageEdit.reset();
  CloseMessagePopup();  // pItem is gone with the popup's items only at the next show
  switch (id) {
    case kIdLogoutLink:
      // Posted rather than called, so the popup's notification has returned before the login
      // begins.
      PostMessage(WM_COMMAND, kCmdLogin, 0);
      break;
    case kIdSysMsgLink: {
      CString headers;
      CMgrKorr* korr = GetMgrKorr();
      if (hasNumber) {
        if (m_popupProfile.setSysMsgRead) m_popupProfile.setSysMsgRead(number);
        if (korr) korr->MessageConfirm();
      }
      if (korr) korr->BuildHttpHeaders(headers);
      CString url = s.strVersion;
      // The address may hold a placeholder for the service id. If nothing is left after filling it
      // in and trimming, no page is opened.
      url.Replace("@TSID", CDealMgr::GetActServiceTSID());
      url.Trim();
      // The header lines go only to the broker's own hosts (OpenUrlInBrowser asks).
      if (!url.IsEmpty() && !OpenUrlInBrowser(url, headers, LoadText(kIdsBrowserTitle), ""))
        Log()(64).Write("CFrameMgr - the message page was not opened");
      break;
    }
    case kIdNoticeLink:
      OpenUrlInBrowser(LoadText(kIdsNoticeAddress), "", LoadText(kIdsNoticeAddress), "");
      break;
    // Download states 0 and 1 have no finished installer yet, so both links go on with the
    // download.
    case kIdUpgradeLink:
    case kIdUpgradeLink + 1:
      UpgradeContinue(1);
      break;
    case kIdUpgradeLink + 2: {
      CString path;
      if (m_pAppList) m_pAppList->FindCompletedSetup(path, FALSE);
      // UpgradeInstall also returns TRUE when the user answers No, so the second lookup follows
      // only when the path was empty or its file was missing.
      if (!UpgradeInstall(path, TRUE, nullptr) && m_pAppList) m_pAppList->FindCompletedSetup(path, TRUE);
      break;
    }
    default:
      break;
  }
  return TRUE;
}

// Claims only what belongs to the message popup: a click on another control's item or another
// popup's state change gives 0. A state change of its own is acknowledged without further action.
int CFrameMgr::OnMessagePopupNotify(WPARAM wParam, LPARAM lParam) {
  if (!m_pMessagePopup) return 0;
  if (wParam == XTP_PCN_ITEMCLICK) {
    auto* item = reinterpret_cast<CXTPPopupItem*>(lParam);
    if (!item || item->GetPopupControl() != m_pMessagePopup.get()) return 0;
    return HandleMessagePopupClick(item);
  }
  return wParam == XTP_PCN_STATECHANGED && lParam == reinterpret_cast<LPARAM>(m_pMessagePopup.get());
}

LRESULT CFrameMgr::OnPopupNotify(WPARAM wParam, LPARAM lParam) {
  // The chain has to stop at the first handler that claims the message. The order and quick
  // handlers may delete the popup that lParam points to, so a later handler must not look at it.
  if (OnOrderPopupNotify(wParam, lParam)) return 1;
  if (OnQuickPopupNotify(wParam, lParam)) return 1;
  return OnMessagePopupNotify(wParam, lParam);
}

// ---- the upgrade steps

namespace {

// Records an offer in the application's record when it is newer than (or as
// new as) the installed version. TRUE when it was newer.
BOOL RecordOffer(CAppInfo* app, const CString& version, const CString& lang, const CString& url) {
  // An older offer leaves the record untouched. An equal one does rewrite the header, but the
  // result is still FALSE.
  BOOL equal = FALSE;
  const BOOL newer = CompareVersion(version, app->m_strVersion, &equal);
  if (!newer && !equal) return FALSE;
  app->CancelSetup();
  ResetDownloadHeader(&app->m_header);
  app->m_header.dwState = DOWNLOAD_STATE_NONE;
  // strncpy adds no terminator when the text fills the field, so one byte is kept back and set to
  // zero. A longer text is cut: a field of 260 bytes keeps 259 characters.
  auto put = [](char* field, size_t size, const CString& text) {
    strncpy(field, text, size - 1);
    field[size - 1] = 0;
  };
  put(app->m_header.szKey, sizeof app->m_header.szKey, app->m_strKeyName);
  put(app->m_header.szVersion, sizeof app->m_header.szVersion, version);
  put(app->m_header.szLang, sizeof app->m_header.szLang, lang);
  put(app->m_header.szPath, sizeof app->m_header.szPath, url);
  return newer;
}

// Finds an available application by m_strKeyName, ignoring case, or by m_strName, exactly. Entries
// that are not available are passed over, and a null list finds nothing.
CAppInfo* FindApp(CAppInfoMap* list, const CString& name) {
  if (!list) return nullptr;
  for (POSITION pos = list->GetStartPosition(); pos;) {
    int id = 0;
    CAppInfo* app = nullptr;
    list->GetNextAssoc(pos, id, app);
    if (app && app->m_nAvailable && (app->m_strKeyName.CompareNoCase(name) == 0 || app->m_strName == name))
      return app;
  }
  return nullptr;
}

// The furthest download state among the available applications, such as 2 for states 0, 2 and 1.
// The result is added to base ids for link, text and icon, so it is held within 0 to 2. A null
// list gives 0.
int HighestState(CAppInfoMap* list) {
  int state = 0;
  for (POSITION pos = list ? list->GetStartPosition() : nullptr; pos;) {
    int id = 0;
    CAppInfo* app = nullptr;
    list->GetNextAssoc(pos, id, app);
    if (app && app->m_nAvailable) state = std::max(state, static_cast<int>(app->m_header.dwState));
  }
  return std::clamp(state, 0, 2);
}

}  // namespace

// Records the offers that came in, tells the version page and, unless that pane is showing, puts
// up the upgrade popup. The popup depends on found, that is on an offer with a version for a known
// application; the return value tells whether one was newer than what is installed.
int CFrameMgr::UpgradeInfoUpdate(const std::vector<UpgradeOffer>& offers) {
  BOOL found = FALSE, anyNewer = FALSE;
  CString descriptions, lastVersion;
  for (const UpgradeOffer& offer : offers) {
    CAppInfo* app = FindApp(m_pAppList.get(), offer.strName);
    if (!app || offer.strVersion.IsEmpty()) continue;
    found = TRUE;
    // With several matching offers the popup's subject names the version of the last one, while
    // the descriptions are collected from all of them.
    lastVersion = offer.strVersion;
    if (RecordOffer(app, offer.strVersion, offer.strLang, offer.strUrl)) anyNewer = TRUE;
    if (!offer.strDesc.IsEmpty()) descriptions += (descriptions.IsEmpty() ? "" : "\r\n") + offer.strDesc;
  }
  // Read after the loop on purpose: RecordOffer sets the state of each application it updates back
  // to none, and the link must show what remains.
  const int state = HighestState(m_pAppList.get());
  TellVersionPage(found);
  // The open version page shows the offers itself: no popup over it.
  CUserInfoDlg* info = GetUserInfoDlg();
  const bool pageShown = info && ::IsWindow(info->m_hWnd) && info->IsWindowVisible();
  if (found && !pageShown) {
    if (!IsMessagePopupClosed()) {
      Log()(256).Write("UpgradeInfoUpdate: Another popup is not closed");
      CloseMessagePopup();
    }
    CPopupSettings& s = m_popupSettings[0];
    s.nKind = 1;
    s.strMessage = descriptions.IsEmpty() ? LoadText(kIdsNewVersion) + "\r\n" + LoadText(kIdsHowToUpgrade) : descriptions;
    s.strLink = LoadText(kIdsUpgradeLink + static_cast<UINT>(state));
    s.nShowDelay = 0;
    // The id hands the state on to the click handler: 6623 and 6624 continue the download, 6625
    // starts the installation.
    s.nLinkID = kIdUpgradeLink + state;
    s.strVersion = lastVersion;
    ShowMessagePopup();
  }
  return anyNewer;
}

// Records offers from an XML document without showing a popup. For each available application it
// reads Data, then the element named by m_strName, then the attributes of its Version element. It
// returns 1 even when the document cannot be parsed; in that case the version page is not told.
int CFrameMgr::LoadUpgradeInfo(LPCSTR lpszDocument) {
  pugi::xml_document doc;
  if (!lpszDocument || !doc.load_string(lpszDocument)) {
    Log()(16).Write("CFrameMgr::LoadUpgradeInfo - the offer document does not read");
    return 1;
  }
  pugi::xml_node root = doc.child("Data");
  // The walk goes over the known applications and not over the document, so elements for unknown
  // programs are simply ignored.
  for (POSITION pos = m_pAppList ? m_pAppList->GetStartPosition() : nullptr; pos;) {
    int id = 0;
    CAppInfo* app = nullptr;
    m_pAppList->GetNextAssoc(pos, id, app);
    if (!app || !app->m_nAvailable) continue;
    pugi::xml_node version = root.child(app->m_strName).child("Version");
    const CString lang = version.attribute("Lang").value(), ver = version.attribute("Ver").value(),
                  url = version.attribute("Url").value();
    // pugixml answers a missing element or attribute with an empty string, so an application
    // absent from the document is skipped here too.
    if (lang.IsEmpty() || ver.IsEmpty() || url.IsEmpty()) continue;
    RecordOffer(app, ver, lang, url);
  }
  TellVersionPage(TRUE);
  return 1;
}

// The answer of a check the version page asked for goes to it once.
void CFrameMgr::TellVersionPage(BOOL bFound) {
  CUserInfoDlg* info = GetUserInfoDlg();
  CMgrKorr* korr = GetMgrKorr();
  if (!info || !::IsWindow(info->m_hWnd) || !korr || !korr->IsVersionCheckRequested()) return;
  // Cleared before the answer is posted, so a second result that arrives later stops at the test
  // above and the page hears one answer for each request.
  korr->ClearVersionCheck();
  info->PostMessage(WM_SERVICE_NOTIFY, KORR_NOTIFY_VERSION, bFound ? 1 : 0);
}

// Brings up the user pane on its version page. With option 0 the page is shown and no action is
// run.
void CFrameMgr::UpgradeContinue(int nOption) {
  Log()(64).Write("CFrameMgr::UpgradeContinue(nOpt = %d)", nOption);
  // The user pane on its version page, which carries the option out (1 download, other nonzero: check now).
  if (CUserInfoDlg* info = GetUserInfoDlg()) {
    // The conditions run from left to right: the action starts only when the pane could be shown
    // and the version page is the selected one.
    if (ShowModelessDialog(info, CUserInfoDlg::IDD) && info->SelectPage(CUserInfoDlg::kPageVersions) && nOption)
      info->RunVersionAction(nOption);
  }
  if (::IsWindow(m_hWnd)) PostMessage(WM_COMMAND, kCmdUserPane, 0);
}

// Does not run the installer itself: it stores the path and posts the exit command. TRUE means
// that nothing is left to do here, which includes a No from the user; FALSE means that there was
// no installer to use.
BOOL CFrameMgr::UpgradeInstall(LPCSTR lpszPath, BOOL bAsk, CWnd*) {
  Log()(64).Write("CFrameMgr::UpgradeInstall() - Begin");
  // MB_DEFBUTTON2 puts the default on No, so pressing Enter by reflex does not close the program.
  if (bAsk && AskApp(LoadText(kIdsAskInstall), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return TRUE;
  const CString path = lpszPath ? lpszPath : "";
  if (path.IsEmpty()) return FALSE;
  if (::GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) {
    CString text;
    // The text resource is itself the format and has to hold one string placeholder, for the path.
    text.Format(LoadText(kIdsNoInstaller), (LPCSTR)path);
    AskApp(text, MB_OK);
    Log()(64).Write("CFrameMgr::UpgradeInstall() - End");
    return FALSE;
  }
  // Run at exit by the component manager; the exit does not ask again meanwhile.
  if (auto* app = dynamic_cast<CZephAppBase*>(AfxGetApp())) app->m_strPendingInstaller = path;
  // Ends the block that ShowUpgradeNotice set up, now that an installer is kept for the exit.
  m_bForcedUpdatePending = FALSE;
  if (::IsWindow(m_hWnd)) PostMessage(WM_COMMAND, kCmdExit, 0);
  Log()(64).Write("CFrameMgr::UpgradeInstall() - End");
  return TRUE;
}

INT_PTR CFrameMgr::ShowUpgradeNotice() {
  CString text;
  if (IsTradeLoginEdition()) {
    if (CMgrQuill* quill = GetMgrQuill()) text = quill->GetLastErrorMsg();
  }
  if (text.IsEmpty()) text = LoadText(kIdsUpgradeNotice);
  // Until a later login succeeds or the installer is kept, plug-ins load nothing.
  m_bForcedUpdatePending = TRUE;
  CUpgradeNoticeDlg dlg(GetMainFrameAt(0), text);
  Logout(1);
  const INT_PTR end = DoModal(&dlg);
  // Confirming the dialog goes straight on to the download; any other end leaves the flag set and
  // the user logged out.
  if (end == IDOK) UpgradeContinue(1);
  return end;
}


// ---- order notices

namespace {

const UINT kIdsResultOk = 37168, kIdsResultFail = 37169;
const UINT kIdsTitleOrder = 37235, kIdsTitleFill = 37236, kIdsTitleOther = 37237, kIdsTitleOrderFail = 37239;
const UINT kIdsActReport = 37238, kIdsCloseAll = 37240;
const UINT kIdsCancel = 37250, kIdsChange = 37251, kIdsPriceChange = 37254, kIdsNewOrder = 37255;
const UINT kIdsFilledAll = 37256, kIdsFilledPart = 37257, kIdsTimeLine = 37258;
const UINT kIdsMoreVol = 37243, kIdsLessVol = 37244;
// Indexed by the order's m_nPriceType less one, so only types 1 to 4 have a text.
const UINT kIdsPriceKind[4] = {37226, 37227, 37228, 37229};
const UINT kIdsFixedPrice = 37231;
const UINT kIdsStockUnit = 41055, kIdsFutUnit = 41056;
const UINT kFmtStock[3] = {58104, 58105, 58106};  // new order or fill, cancel, change
const UINT kFmtFut[3] = {58107, 58108, 58109};
const UINT kFmtOverseas[3] = {58111, 58112, 58113};
const UINT kIdsSide[3] = {37142, 37143, 37144};  // other, buy, sell

// Splits the deal kinds for GetReportContent: these four use the futures formats and units, kind 4
// the overseas ones, and kinds 0 and 5 the stock ones.
bool IsFutKind(int kind) { return kind == 1 || kind == 2 || kind == 3 || kind == 6; }

// Joins an action text and a result text with no space between them, so any spacing has to be in
// the resources.
CString JoinTwo(UINT first, UINT second) {
  CString s;
  s.Format("%s%s", (LPCSTR)LoadText(first), (LPCSTR)LoadText(second));
  return s;
}

COLORREF SideColour(char side) {
  return side == 'B' ? RGB(255, 50, 50) : side == 'S' ? RGB(54, 165, 0) : RGB(0, 0, 0);
}

COLORREF SideBack(char side) {
  return side == 'B' ? RGB(254, 244, 244) : side == 'S' ? RGB(202, 255, 202) : RGB(236, 233, 217);
}

}  // namespace

// Decides whether a report deserves a notice. The suppress switch overrides everything else, and a
// null order is refused and logged like any other.
BOOL CFrameMgr::IsOrderNoticeWanted(const COrder* pOrder) const {
  BOOL wanted = pOrder != nullptr;
  // Reports with flag 0x02 or 0x800 stay quiet unless 0x80 is set too, the flag that selects the
  // failure texts: 0x02 alone is dropped, 0x82 goes on to the next test.
  if (wanted && (pOrder->m_nReportFlag & (0x02 | 0x800)) && !(pOrder->m_nReportFlag & 0x80)) wanted = FALSE;
  // A status the service marks as not told.
  if (wanted) {
    const CTradeSvcSettings* settings = GetTradeSvcSettings(pOrder->m_strTSID);
    // Without settings for the service the notice stays wanted; only an explicit value of zero or
    // less silences the status.
    if (settings && settings->GetActReportNotice(ActReportListOf(pOrder->m_nDealKind), pOrder->m_nBrokerState) <= 0)
      wanted = FALSE;
  }
  if (m_bNoticesSuppressed) wanted = FALSE;
  if (!wanted) Log()(64).Write("msn msg be filtered!!");
  return wanted;
}

// Checks the user's switches, then the filter, and shows the notice. A switch that is off gives 1,
// as if handled, while a filtered or null order gives 0. Missing profile hooks count as everything
// on.
int CFrameMgr::OnOrderReport(const COrder* pOrder) {
  const int autoFlags = m_popupProfile.actReportAuto ? m_popupProfile.actReportAuto() : 0x02;
  const int warn = m_popupProfile.actReportWarn ? m_popupProfile.actReportWarn() : 0x03;
  if (!(autoFlags & 0x02)) return 1;
  // Each warn bit governs one class of report: bit 0x01 those flagged 0x01, bit 0x02 those flagged
  // 0x04. A warn value of 0x01 therefore keeps fill notices away.
  if (pOrder && (pOrder->m_nReportFlag & 0x01) && !(warn & 0x01)) return 1;
  if (pOrder && (pOrder->m_nReportFlag & 0x04) && !(warn & 0x02)) return 1;
  if (!IsOrderNoticeWanted(pOrder)) return 0;
  // The copy keeps the order's service, which the assignment leaves.
  return ShowActWarnning(new COrder(*pOrder), 0);
}

// Only failed orders pass here. The profile switches and the service's settings are not asked, so
// a failure is shown even where OnOrderReport would stay silent; the suppress switch still holds.
void CFrameMgr::OnOrderNotice(const COrder* pOrder) {
  if (!pOrder || !(pOrder->m_nReportFlag & 0x80) || m_bNoticesSuppressed) return;
  ShowActWarnning(new COrder(*pOrder), 1);
}

// Turns an order into headline, subject and detail. It returns 0 and leaves the text alone for a
// null argument or a deal kind outside 0 to 6. The time field is left to the caller.
int CFrameMgr::GetReportContent(const COrder* pOrder, COrderNoticeText* pText, int) const {
  if (!pOrder || !pText) return 0;
  const int kind = pOrder->m_nDealKind;
  if (kind < 0 || kind > 6) return 0;
  const int flags = pOrder->m_nReportFlag;
  const UINT result = (flags & 0x80) ? kIdsResultFail : kIdsResultOk;
  const bool fut = IsFutKind(kind);
  // Headline: the action's own text, else by the report's flags.
  CString headline = pOrder->m_strStateText;
  // The branch selects the detail format. Cancel is tested before change, and flag 0x1000 counts
  // as a change only for the futures kinds.
  int branch = 0;  // 0 new order or fill, 1 cancel, 2 change
  if (flags & 0x20) branch = 1;
  else if ((flags & 0x40) || (fut && (flags & 0x1000))) branch = 2;
  // Used only when the order brings no text of its own. The order of the tests matters when
  // several flags are set, since the first match wins. A fill counts as complete against what was
  // not cancelled: of 10 with 3 cancelled, 7 matched is complete and 5 is partial.
  if (headline.IsEmpty()) {
    if (flags & 0x02) headline = JoinTwo(kind == 4 ? kIdsNewOrder : kIdsPriceChange, result);
    else if (flags & 0x20) headline = JoinTwo(kIdsCancel, result);
    else if ((flags & 0x40) || (fut && (flags & 0x1000))) headline = JoinTwo(kIdsChange, result);
    else if (flags & 0x04)
      headline = LoadText(pOrder->m_nMatchVol == pOrder->m_nVol - pOrder->m_nCancelVol ? kIdsFilledAll : kIdsFilledPart);
    else headline = JoinTwo(kIdsNewOrder, result);
  }
  // Subject: the order number, and the second number but for a new order that failed.
  CString subject;
  if (flags & 0x02) {
    subject.Format("%s", (LPCSTR)pOrder->m_strOrderNo);
  } else {
    const bool newFailed = branch == 0 && !(flags & 0x04) && (flags & 0x80);
    subject.Format("%s %s", (LPCSTR)pOrder->m_strOrderNo, newFailed ? "" : (LPCSTR)pOrder->m_strOrderID);
  }
  // Detail: the branch's format with the volume, its unit and the price.
  const CString unit = COrderUtil::GetVolUnitTypeString(kind, pOrder->m_nTradeType, pOrder->m_strSymbolID);
  // The report's price; a fill report carries its fill price there (a match price kept aside wins).
  const double shown = (flags & 0x04) && pOrder->m_dMatchPrice != 0 ? pOrder->m_dMatchPrice : pOrder->m_dPrice;
  CString price;
  // The number of decimals comes from the order: 101.5 with two decimals becomes "101.50".
  price.Format("%.*f", pOrder->m_nPriceDecimal, shown);
  // A zero price on a stock order is no amount to show, so the text of its price type replaces the
  // number: type 2 gives 37227, trade type 2 the fixed-price text, and an unknown type nothing at
  // all.
  if (kind == 0 && shown == 0) {
    const int pk = pOrder->m_nPriceType;
    price = pOrder->m_nTradeType == 2 ? LoadText(kIdsFixedPrice)
                                      : (pk >= 1 && pk <= 4 ? LoadText(kIdsPriceKind[pk - 1]) : CString());
  } else if (fut && shown == 0 && pOrder->m_nPriceType == 4) {
    price = LoadText(kIdsPriceKind[3]);
  } else if (kind != 4) {
    // The unit follows a real number only; the texts above stand alone, and overseas orders show
    // the bare number.
    price += LoadText(fut ? kIdsFutUnit : kIdsStockUnit);
  }
  const UINT* formats = kind == 4 ? kFmtOverseas : fut ? kFmtFut : kFmtStock;
  CString detail;
  // A fill reports the volume that was matched, any other report the volume of the order.
  const int vol = (flags & 0x04) ? pOrder->m_nMatchVol : pOrder->m_nVol;
  // A failed cancel or change matches none of these cases and leaves the detail empty; its notice
  // then shows only the type and the symbol.
  if (branch == 0) {
    detail.Format(LoadText(formats[0]), vol, (LPCSTR)unit, (LPCSTR)price);
  } else if (branch == 1 && !(flags & 0x80)) {
    detail.Format(LoadText(formats[1]), pOrder->m_nCancelVol, (LPCSTR)unit);
  } else if (branch == 2 && !(flags & 0x80) && pOrder->m_nChangeVol == 0) {
    // A change that leaves the volume is one of price: the order at its new price.
    detail.Format(LoadText(formats[0]), pOrder->m_nVol, (LPCSTR)unit, (LPCSTR)price);
  } else if (branch == 2 && !(flags & 0x80)) {
    // The sign picks the word and the format gets the size: a change of -2 gives the "less" text
    // with 2, followed by the order's volume.
    const int change = pOrder->m_nChangeVol;
    detail.Format(LoadText(formats[2]), (LPCSTR)LoadText(change < 0 ? kIdsLessVol : kIdsMoreVol), std::abs(change),
                  pOrder->m_nVol, (LPCSTR)unit);
  }
  const CString type = kind == 4 ? LoadText(kIdsSide[pOrder->m_cBS == 'B' ? 1 : pOrder->m_cBS == 'S' ? 2 : 0])
                                 : COrderUtil::FormatTTString(pOrder->m_nTradeType);
  const CString symbol = fut ? pOrder->m_strSymbolID : pOrder->FormatSymbolString();
  pText->strHeadline.Format("%s", (LPCSTR)headline);
  // The leading line break matters to the act-report window, which receives these texts unchanged.
  // The popup places its lines itself and trims the break off.
  if ((fut && pOrder->m_nTradeType == 8) || kind == 4) pText->strSubject.Format("%s", (LPCSTR)subject);
  else pText->strSubject.Format("\n%s", (LPCSTR)subject);
  pText->strDetail.Format("\n%s %s %s", (LPCSTR)type, (LPCSTR)symbol, (LPCSTR)detail);
  return 1;
}

// Finds a free place for a notice, upward from the anchor and then in columns to the left.
// Positions are bottom right corners. The list runs from oldest to newest and is walked once, so
// each step up can meet the next notice in the stack.
void CFrameMgr::PlaceOrderPopup(int nWidth, int nHeight, int nAnchorX, int nAnchorY, CXTPPopupControl* pPopup,
                                const std::vector<CXTPPopupControl*>& open) {
  CPoint anchor(nAnchorX, nAnchorY);
  // An anchor of -1, -1 means that none was set, and the corner of the work area is used.
  if (anchor == CPoint(-1, -1)) {
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    anchor = CPoint(work.right, work.bottom);
  }
  // With the corner at 1920, 1040 and a size of 282 by 168 the first notice takes top 872 and the
  // next ones 704, 536, 368, 200 and 32. A seventh would start at -136, so it opens a new column
  // with its right edge at 1638.
  CRect cand(anchor.x - nWidth, anchor.y - nHeight, anchor.x, anchor.y);
  // The top edge is not tested here; the loop handles it by changing column.
  auto within = [&](const CRect& r) { return r.left >= 0 && r.right <= anchor.x && r.bottom <= anchor.y; };
  bool gaveUp = false;
  for (CXTPPopupControl* other : open) {
    if (!other || other == pPopup) continue;
    const CPoint pos = other->GetPopupPos();
    const CSize size = other->GetPopupSize();
    const CRect r(pos.x - size.cx, pos.y - size.cy, pos.x, pos.y);
    CRect overlap;
    // Rectangles that only touch do not intersect, so a notice directly above another needs no
    // further move. If the bottom one has been closed, the first candidate meets nobody and fills
    // the gap.
    if (overlap.IntersectRect(&cand, &r)) {
      // Above it; when that leaves the screen, the column left of it from the anchor's height.
      cand = CRect(r.right - nWidth, r.top - nHeight, r.right, r.top);
      if (cand.top < 0) {
        cand = CRect(r.left - nWidth, anchor.y - nHeight, r.left, anchor.y);
        if (cand.top < 0) {
          gaveUp = true;
          break;
        }
      }
    } else if (cand.top < 0) {
      gaveUp = true;
      break;
    }
    if (!within(cand)) break;
  }
  // When no free place is left the notice goes to the anchor, over those already there.
  pPopup->SetPopupPos(!gaveUp && within(cand) ? cand.BottomRight() : anchor);
}

// Shows a report in the act-report window or as a corner popup, by the profile's style. It takes
// ownership of pOrder on every path: the order passes to the window or the popup, or is freed on
// return.
int CFrameMgr::ShowActWarnning(COrder* pOrder, int nFlag) {
  std::unique_ptr<COrder> order(pOrder);
  COrderNoticeText text;
  if (!GetReportContent(order.get(), &text, nFlag)) {
    Log()(64).Write("CFrameMgr::GetReportContent() fali!! ");
    return 0;
  }
  // Trade types 8 and 10 carry a second symbol, which the log line at the end then names as well.
  const bool twoLegs = order->m_nTradeType == 8 || order->m_nTradeType == 10;
  const COrder* o = order.get();  // kept by the popup or the act-report window, or freed on return
  const char* via = nullptr;
  // Bit 0x02 of the style chooses the window. Without the hook the style is 0 and the popup is
  // used.
  const int style = m_popupProfile.actReportStyle ? m_popupProfile.actReportStyle() : 0;
  if (style & 0x02) {
    // The time of the report, else of the order.
    text.strTime = order->m_tNotice > 0 ? FormatTime(order->m_tNotice) : FormatTime(order->m_tCreate);
    via = "DLG";
    CreateTrayWindows();
    if (m_pActReportDlg && ::IsWindow(m_pActReportDlg->m_hWnd)) {
      const COrder* kept = order.get();
      const CString texts[4] = {text.strHeadline, text.strSubject, text.strDetail, text.strTime};
      m_pActReportDlg->AddReport(order.release(), texts);
      ShowActReportDlg(FALSE);
      o = kept;
    }
  } else {
    const int h = nFlag == 1 ? 198 : 168;
    auto* popup = new COrderPopup;
    m_pBuildingPopup = popup;
    const LOGFONTA normal = ArialFont(15, FALSE), large = ArialFont(18, TRUE), bold = ArialFont(15, TRUE);
    const COLORREF side = SideColour(order->m_cBS);
    popup->AddItem(new CXTPPopupItem(CRect(0, 0, 282, h), NULL, RGB(236, 233, 217), RGB(172, 168, 153)));
    popup->AddItem(new CXTPPopupItem(CRect(5, 25, 277, h - 5), NULL, SideBack(order->m_cBS), RGB(172, 168, 153)));
    AddText(popup, CRect(222, 27, 282, 45), LoadText(kIdsActReport), normal, RGB(0, 0, 0), TRUE)->SetID(kIdOpenActReport);
    // A report knows its own time when it does not tell the order's.
    const long long at = CDealMgr::IsTradeSimType(0) ? order->m_tCreate : order->m_tConfirm;
    // FormatTime would give an empty text for an unset time, so the time of the last update steps
    // in.
    const CString when = FormatTime(at > 0 ? at : order->m_tUpdate);
    AddText(popup, CRect(50, 45, 282, 63), LoadText(kIdsTimeLine) + when, normal, RGB(0, 0, 0), FALSE);
    // The three lines are stacked by measurement: each gets the space down to the lower edge,
    // CalculateHeight fits it to its wrapped text, and the next begins at its bottom. The
    // alignment has to be set first, because word wrapping changes the height.
    int top = 70;
    const CString* lines[3] = {&text.strHeadline, &text.strSubject, &text.strDetail};
    for (int i = 0; i < 3; ++i) {
      CString line = *lines[i];
      line.TrimLeft("\n");
      auto* item = AddText(popup, CRect(8, top, 274, h - 5), line, i == 0 ? large : normal, side, FALSE);
      item->SetTextAlignment(DT_LEFT | DT_WORDBREAK);
      item->CalculateHeight();
      top = item->GetRect().bottom;
    }
    AddIcon(popup, CRect(12, 30, 12, 47), kIdIconOrder, 32, FALSE, 0);
    const int flags = order->m_nReportFlag;
    // Reports flagged 0x01 have separate titles for success and failure; for the others only a
    // fill is told apart from the rest.
    const UINT title = (flags & 0x01) ? ((flags & 0x80) ? kIdsTitleOrderFail : kIdsTitleOrder)
                                      : ((flags & 0x04) ? kIdsTitleFill : kIdsTitleOther);
    AddText(popup, CRect(5, 0, 282, 25), LoadText(title), bold, RGB(0, 0, 0), FALSE)
        ->SetTextAlignment(DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    AddIcon(popup, CRect(261, 4, 277, 20), kIdIconClose, 16, TRUE, kIdCloseOrder);
    AddText(popup, CRect(200, 4, 259, 30), LoadText(kIdsCloseAll), normal, RGB(0, 0, 0), TRUE)->SetID(kIdCloseAllOrders);
    popup->SetTheme(new COrderPopupPaintMgr);
    popup->SetShowDelay(0);
    popup->SetAnimateDelay(500);
    popup->SetTransparency(242);
    popup->SetPopupSize(CSize(282, h));
    PlaceOrderPopup(282, h, m_ptOrderAnchor.x, m_ptOrderAnchor.y, popup, m_orderPopups);
    // Listed before Show, so that OnOrderPopupNotify already recognises the popup in any
    // notification that Show causes.
    m_orderPopups.push_back(popup);
    if (!popup->Show(this)) Log()(8).Write("CFrameMgr::ShowActWarnning - the popup was not shown");
    popup->SetOrder(order.release());
    via = "msn";
  }
  if (twoLegs)
    Log()(64).Write("CFrameMgr::ShowActWarnning show %s!! - %s,%s,%s,%s,%d", via, (LPCSTR)o->m_strAccount,
                    (LPCSTR)o->m_strSymbolID, (LPCSTR)o->m_strSymbolID2, (LPCSTR)o->m_strOrderID, o->m_nReportFlag);
  else
    Log()(64).Write("CFrameMgr::ShowActWarnning show %s!! - %s,%s,%s,%d", via, (LPCSTR)o->m_strAccount,
                    (LPCSTR)o->m_strSymbolID, (LPCSTR)o->m_strOrderID, o->m_nReportFlag);
  return 1;
}

int CFrameMgr::OnOrderPopupNotify(WPARAM wParam, LPARAM lParam) {
  if (wParam == XTP_PCN_ITEMCLICK) {
    auto* item = reinterpret_cast<CXTPPopupItem*>(lParam);
    CXTPPopupControl* popup = item ? item->GetPopupControl() : nullptr;
    // The pointer is looked up in the list before it is used, so another control's item is left to
    // the next handler. The cast below relies on the list holding nothing but COrderPopup objects.
    if (std::find(m_orderPopups.begin(), m_orderPopups.end(), popup) == m_orderPopups.end()) return 0;
    const COrder* order = static_cast<COrderPopup*>(popup)->GetOrder();
    const int id = item->GetID();
    if (order && id == kIdCloseAllOrders) {
      // Each close takes its popup out of the list.
      while (!m_orderPopups.empty()) m_orderPopups.back()->Close();
      return 1;
    }
    if (order && id == kIdCloseAllQuick) {
      CloseQuickPopups();
      return 1;
    }
    // The report is opened before the close, because closing deletes the popup together with the
    // order it holds.
    if (order && id == kIdOpenActReport) OpenInFirstFrame(order);
    popup->Close();
    return 1;
  }
  if (wParam == XTP_PCN_STATECHANGED) {
    auto* popup = reinterpret_cast<CXTPPopupControl*>(lParam);
    auto it = std::find(m_orderPopups.begin(), m_orderPopups.end(), popup);
    if (it == m_orderPopups.end()) return 0;
    if (popup->GetPopupState() == xtpPopupStateClosed) {
      // Taken out of the list before it is deleted, so the list holds no pointer to a freed popup.
      // After this, callers that triggered the close must not touch the popup again.
      m_orderPopups.erase(it);
      m_pBuildingPopup = nullptr;
      delete popup;  // with its order copy
    }
    return 1;
  }
  return 0;
}

// ---- quick notices: the market-state toasts

namespace {
const UINT kIdsMarketState = 64965;  // plus the kind, 1 to 4
}

void CFrameMgr::SetWarningFields(LPCSTR lpszType, LPCSTR lpszParam, LPCSTR lpszFlag) {
  // Slot 2 of the settings carries the market-state values as text: strMessage the kind, which
  // ShowWarningPopup turns into a number, and strVersion the flag that ShowMarketToast tests.
  CPopupSettings& s = m_popupSettings[2];
  s.strMessage = lpszType ? lpszType : "";
  s.strLink = lpszParam ? lpszParam : "";
  s.strVersion = lpszFlag ? lpszFlag : "";
}

void CFrameMgr::ShowWarningPopup() { ShowMarketToast(atoi(m_popupSettings[2].strMessage)); }

void CFrameMgr::ShowWarningPopupEx() { ShowMarketToast(4); }

// Shows the toast for one of the four market-state kinds, at most one of each kind at a time. A
// kind outside 1 to 4, including the 0 that atoi gives for text that is no number, is ignored.
void CFrameMgr::ShowMarketToast(int nKind) {
  if (nKind < 1 || nKind > 4) return;
  // A toast of the kind that is still up goes first.
  if (CXTPPopupControl* open = m_marketToasts[nKind - 1]) {
    // The slot is emptied first, since the close deletes the toast through OnQuickPopupNotify.
    m_marketToasts[nKind - 1] = nullptr;
    open->Close();
  }
  // Tested after the old toast was closed, so a flag of zero takes the current one down and puts
  // up nothing new.
  if (atoi(m_popupSettings[2].strVersion) == 0) return;
  CString text = FormatTime(time(nullptr)) + " " + LoadText(kIdsMarketState + static_cast<UINT>(nKind));
  CQuickPopup* toast = AddQuickPopup();
  HDC screen = ::GetDC(NULL);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  LOGFONTA lf{};
  XTPPaintManager()->GetRegularFont()->GetLogFont(&lf);
  // The added 36 is half the divisor and rounds to the nearest pixel; at 96 pixels per inch the
  // height is 24. The negative sign asks for the height of the letters rather than of the cell.
  lf.lfHeight = -(18 * dpi + 36) / 72;  // 18 points at the screen's pixels per inch
  CFont font;
  font.CreateFontIndirect(&lf);
  HGDIOBJ old = ::SelectObject(screen, font.GetSafeHandle());
  SIZE extent{};
  ::GetTextExtentPoint32A(screen, text, text.GetLength(), &extent);
  ::SelectObject(screen, old);
  ::ReleaseDC(NULL, screen);
  const int caption = ::GetSystemMetrics(SM_CYCAPTION);
  const int bar = caption + ::GetSystemMetrics(SM_CYMENU);
  // The text has the width of a caption plus a menu bar free on each side, for the icon and the
  // close button. With a caption of 23, a menu of 20 and a text of 300 by 29 the toast is 386 by
  // 41.
  const CSize size(extent.cx + 2 * bar, std::max<int>(extent.cy, caption) + 12);
  toast->AddItem(new CXTPPopupItem(CRect(0, 0, size.cx, size.cy), NULL, RGB(0xFF, 0xFF, 0xD3), COLORREF_NULL));
  AddIcon(toast, CRect(4, (size.cy - caption) / 2, 4, (size.cy - caption) / 2), kIdIconApp, caption, FALSE, 0);
  auto* item = AddText(toast, CRect(bar, 0, size.cx - 20, size.cy), text, lf, RGB(0, 0, 0), FALSE);
  item->SetTextAlignment(DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  AddIcon(toast, CRect(size.cx - 20, 4, size.cx - 4, 20), kIdIconClose, 16, TRUE, kIdCloseItem);
  toast->SetPopupSize(size);
  toast->SetTheme(static_cast<XTPPopupPaintTheme>(std::clamp(m_popupSettings[0].nTheme, 0, 3)));
  toast->SetAnimateDelay(200);
  toast->SetShowDelay(0);
  // At the top right of the first main frame that shows, below its caption.
  for (int i = 0; i < GetMainFrameCount(); ++i) {
    CMainFrame* f = GetMainFrameAt(i);
    if (!f || !::IsWindow(f->m_hWnd) || !f->IsWindowVisible() || !f->IsWindowEnabled() || f->IsIconic()) continue;
    CRect rc;
    f->GetWindowRect(&rc);
    // The popup's position is its bottom right corner, so its own height is added to make its top
    // edge meet the lower edge of the caption.
    toast->SetPopupPos(CPoint(rc.right, rc.top + caption + size.cy));
    break;
  }
  // Recorded before Show, so that a closing notification finds the slot and clears it.
  m_marketToasts[nKind - 1] = toast;
  if (!toast->Show(this)) Log()(8).Write("CFrameMgr - the market-state toast was not shown");
}

// ---- quick notices

CQuickPopup* CFrameMgr::AddQuickPopup() {
  // The list owns the popup from here on; callers only fill it and show it. It is deleted when its
  // closed state is reported, or when the lists are cleared.
  auto* popup = new CQuickPopup;
  m_quickPopups.push_back(popup);
  return popup;
}

void CFrameMgr::CloseQuickPopups() {
  while (!m_quickPopups.empty()) {
    CXTPPopupControl* p = m_quickPopups.back();
    // A popup that is already closed is deleted here directly. For the others the loop counts on
    // Close leading to the notification that removes them, so the last entry is read anew each
    // time.
    if (p->GetPopupState() == xtpPopupStateClosed) {
      m_quickPopups.pop_back();
      delete p;
    } else {
      p->Close();  // its closed state takes it out
    }
  }
}

int CFrameMgr::OnQuickPopupNotify(WPARAM wParam, LPARAM lParam) {
  CXTPPopupControl* popup = nullptr;
  CXTPPopupItem* item = nullptr;
  if (wParam == XTP_PCN_ITEMCLICK) {
    item = reinterpret_cast<CXTPPopupItem*>(lParam);
    popup = item ? item->GetPopupControl() : nullptr;
  } else if (wParam == XTP_PCN_STATECHANGED) {
    popup = reinterpret_cast<CXTPPopupControl*>(lParam);
  }
  auto it = std::find(m_quickPopups.begin(), m_quickPopups.end(), popup);
  // A message that names no quick popup is left for the message popup's handler.
  if (!popup || it == m_quickPopups.end()) return 0;
  if (wParam == XTP_PCN_STATECHANGED) {
    if (popup->GetPopupState() == xtpPopupStateClosed) {
      // The toast slot is cleared before the delete; otherwise ShowMarketToast would later call
      // Close on a freed popup.
      for (CXTPPopupControl*& toast : m_marketToasts)
        if (toast == popup) toast = nullptr;
      m_quickPopups.erase(it);
      delete popup;
    }
    return 1;
  }
  const int id = item->GetID();
  if (id == kIdSysMsgLink || id == kIdNoticeLink) {
    // A system message's link has the address itself as its caption, while the notice link takes
    // it from the resources.
    CString url = id == kIdSysMsgLink ? item->GetCaption() : LoadText(kIdsNoticeAddress);
    url.Replace("@TSID", CDealMgr::GetActServiceTSID());
    CString headers;
    if (CMgrKorr* korr = GetMgrKorr()) korr->BuildHttpHeaders(headers);
    OpenUrlInBrowser(url, headers, LoadText(kIdsBrowserTitle), "");
  }
  // Clicks on other items are claimed but leave the popup open.
  if (id == kIdCloseItem || id == kIdSysMsgLink || id == kIdNoticeLink) popup->Close();
  return 1;
}

// ---- tray icons

// Made after the first paint, or at the first need before it; a manager
// that closes makes none again.
void CFrameMgr::CreateTrayWindows() {
  if (m_bAfterPaintDropped) return;
  // The two windows are made independently of each other. Each member is set only after its
  // creation succeeded, so a failed one is freed here and tried again at the next call.
  if (!m_pActReportDlg && ::IsWindow(m_hWnd)) {
    auto dlg = std::make_unique<CWinActReportDlg>();
    // The notice options it switches: the profile's and the registry's.
    CWinActReportDlg::Options options;
    // Any name other than "ActReportAuto" is read, and below written, as the warn option.
    options.read = [](LPCSTR name) {
      return std::strcmp(name, "ActReportAuto") == 0 ? g_UserProfile.GetActReportAuto() : g_UserProfile.GetActReportWarn();
    };
    options.write = [this](LPCSTR name, int value) {
      if (std::strcmp(name, "ActReportAuto") == 0) g_UserProfile.SetActReportAuto(value);
      else g_UserProfile.SetActReportWarn(value);
      // The value goes to the profile in memory and also to the settings hook, if there is one, so
      // both hold the same choice.
      if (m_hooks.writeSetting) m_hooks.writeSetting(name, value);
    };
    dlg->SetOptions(std::move(options));
    if (dlg->Create(this, GetFont())) {
      dlg->SetWindowText(LoadText(kIdsActReportTitle));
      m_pActReportDlg = std::move(dlg);
    } else {
      Log()(8).Write("CFrameMgr - the act-report window was not made");
    }
  }
  if (!m_pTradeBookBar && ::IsWindow(m_hWnd)) {
    auto bar = std::make_unique<CTradeBookBar>();
    if (bar->Create(this, kIdsTradeBook, kIdTradeBookBar))
      m_pTradeBookBar = std::move(bar);
    else
      Log()(8).Write("CFrameMgr - the trade book bar was not made");
  }
}

// Repeated calls are harmless: an existing icon gives TRUE at once, and after a failure the next
// call tries again. The trade icon follows only in the trade login edition.
BOOL CFrameMgr::CreateTrayIcon() {
  CreateTrayWindows();
  if (m_pTrayIcon) return TRUE;
  auto icon = std::make_unique<CFrameTrayIcon>();
  if (!icon->Create(LoadText(kIdsAppTitle), this, kIdIconOff, 2, kCmdLogin)) {
    Log()(8).Write("CFrameMgr::CreateTrayIcon - the icon was not shown");
    return FALSE;
  }
  icon->SetAnimationIcons(kConnIconFrames, 4);
  m_pTrayIcon = std::move(icon);
  if (IsTradeLoginEdition()) EnsureTradeTrayIcon();
  return TRUE;
}

void CFrameMgr::SetTrayIconsShown(BOOL bShow) {
  for (CFrameTrayIcon* icon : {m_pTrayIcon.get(), m_pTradeIcon.get()})
    if (icon) bShow ? icon->ShowIcon() : icon->HideIcon();
}

// The order notices are walked through a copy of their list, because each close erases from the
// list itself and would upset the loop.
void CFrameMgr::HideToasts() {
  CloseMessagePopup();
  // Each close takes its popup out of the list.
  for (const std::vector<CXTPPopupControl*> open = m_orderPopups; CXTPPopupControl* p : open) p->Close();
  CloseQuickPopups();
}

void CFrameMgr::EnsureTradeTrayIcon() {
  if (m_pTradeIcon) return;
  auto icon = std::make_unique<CFrameTrayIcon>();
  CString tip;
  tip.Format("%s %s", (LPCSTR)LoadText(kIdsAppTitle), (LPCSTR)LoadText(37237));
  if (!icon->Create(tip, this, kIdIconTradeIdle)) {
    Log()(8).Write("CFrameMgr::EnsureTradeTrayIcon - the icon was not shown");
    return;
  }
  const UINT frames[2] = {kIdIconTradeOrder, kIdIconTradeFill};
  icon->SetAnimationIcons(frames, 2);
  m_pTradeIcon = std::move(icon);
  // The status bars are redrawn once the trade icon exists.
  for (int i = 0; i < GetMainFrameCount(); ++i)
    if (CMainFrame* f = GetMainFrameAt(i)) f->GetStatusBar().Invalidate();
}

// Shows the connection state on the icon. States 0, 2 and 3 are still pictures, 1 and 4 animate
// and raise a balloon, and 5 changes only the tooltip. A state outside 0 to 5 is ignored.
void CFrameMgr::ShowTrayState(int nState) {
  // The lambda repeats this same call and holds the state by value, so it does not depend on the
  // caller's variables.
  if (AfterTheIcons([this, nState] { ShowTrayState(nState); })) return;
  FinishStartAfterPaint();  // the icon
  CFrameTrayIcon* icon = m_pTrayIcon.get();
  if (!icon || nState < 0 || nState > 5) return;
  const CString title = LoadText(kIdsAppTitle);
  const CString text = title + " - " + LoadText(kConnTexts[nState]);
  // An empty text takes away a balloon that is still up, so the previous state's message does not
  // linger.
  icon->ShowBalloonTip("", title, NIIF_INFO, 10);
  if (nState == 0 || nState == 2 || nState == 3) {
    // The animation stops before the icon is set, or its next frame would replace the picture.
    if (icon->IsAnimating()) icon->StopAnimation();
    icon->SetIcon(nState == 0 ? kIdIconOff : kIdIconOn);
  } else if (nState == 1 || nState == 4) {
    if (!icon->IsAnimating()) icon->StartAnimation(200);
    icon->ShowBalloonTip(text, title, NIIF_INFO, 10);
  }
  icon->SetTooltipText(text);
}

// Starts or stops the trade icon's animation, with a balloon when an order is given. A stop also
// puts the idle icon back.
void CFrameMgr::ShowTradeBalloon(BOOL bOn, int nPeriod, const COrder* pOrder) {
  // Only calls without an order can be put off: the lambda does not hold the pointer, since the
  // order may be gone by the time it runs.
  if (!pOrder && AfterTheIcons([this, bOn, nPeriod] { ShowTradeBalloon(bOn, nPeriod, nullptr); })) return;
  FinishStartAfterPaint();  // the icons
  CFrameTrayIcon* icon = m_pTradeIcon.get();
  if (!icon) return;
  const CString title = LoadText(kIdsAppTitle);
  if (bOn) {
    icon->ShowBalloonTip("", title, NIIF_INFO, 10);
    if (!icon->IsAnimating()) icon->StartAnimation(nPeriod);
    if (pOrder) {
      CString text;
      text.Format(LoadText(58115), (LPCSTR)FormatTime(pOrder->m_tNotice > 0 ? pOrder->m_tNotice : pOrder->m_tCreate),
                  (LPCSTR)pOrder->FormatSymbolString());
      // An empty text would remove a balloon instead of showing one.
      if (!text.IsEmpty()) icon->ShowBalloonTip(text, title, NIIF_INFO, 10);
    }
    return;
  }
  if (icon->IsAnimating()) icon->StopAnimation();
  icon->SetIcon(kIdIconTradeIdle);
}

void CFrameMgr::ShowMessageBalloon(int nKind, LPCSTR lpszText) {
  // The text is copied into the lambda, because the caller's pointer may no longer be valid when
  // it runs.
  if (AfterTheIcons([this, nKind, text = CString(lpszText ? lpszText : "")] { ShowMessageBalloon(nKind, text); }))
    return;
  FinishStartAfterPaint();  // the icons
  CFrameTrayIcon* icon = m_pTradeIcon.get();
  if (!icon) return;
  if (icon->IsAnimating()) icon->StopAnimation();
  const CString title = LoadText(kIdsAppTitle);
  // Kind 0 returns the icon to idle and sets the tooltip without a balloon. Kind 1 shows the order
  // icon and any other kind the fill icon, each with a balloon.
  if (nKind == 0) {
    icon->SetIcon(kIdIconTradeIdle);
    icon->SetTooltipText(lpszText);
    return;
  }
  icon->ShowBalloonTip("", title, NIIF_INFO, 10);
  icon->SetIcon(nKind == 1 ? kIdIconTradeOrder : kIdIconTradeFill);
  icon->SetTooltipText(lpszText);
  icon->ShowBalloonTip(lpszText, title, NIIF_INFO, 10);
}

LRESULT CFrameMgr::OnTrayNotify(WPARAM, LPARAM lParam) {
  // The low word holds the mouse message. Only the release of the right button is handled here;
  // the rest is passed on with 0.
  if (LOWORD(lParam) != WM_RBUTTONUP) return 0;
  // A modal dialog keeps the tray to itself.
  if (m_pModalDlg && ::IsWindow(m_pModalDlg->m_hWnd)) {
    BringWindowToFront(m_pModalDlg);
    return 1;
  }
  // A disabled main frame means that a dialog is holding it, so the click is swallowed and no menu
  // opens.
  for (int i = 0; i < GetMainFrameCount(); ++i)
    if (CMainFrame* f = GetMainFrameAt(i); f && ::IsWindow(f->m_hWnd) && !f->IsWindowEnabled()) return 1;
  // While the trade icon blinks, a right click only quiets it; the menu needs another click.
  if (m_pTradeIcon && m_pTradeIcon->IsAnimating()) {
    ShowTradeBalloon(FALSE, 0, nullptr);
    return 1;
  }
  PostMessage(WM_TRAY_MENU, 0, 0);
  return 1;
}

CPoint CFrameMgr::GetTrayMenuPoint() {
  CPoint pt;
  ::GetCursorPos(&pt);
  // The menu opens at the icon's own corner, or at the mouse when the icon has no rectangle to
  // give.
  CRect rc;
  if (m_pTrayIcon && m_pTrayIcon->GetIconRect(rc)) pt = rc.TopLeft();
  return pt;
}

LRESULT CFrameMgr::OnTrayMenu(WPARAM, LPARAM) {
  const CPoint pt = GetTrayMenuPoint();
  HMENU menu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(2));
  HMENU popup = menu ? ::GetSubMenu(menu, 0) : NULL;
  if (!popup) {
    Log()(8).Write("CFrameMgr - no tray menu");
    if (menu) ::DestroyMenu(menu);
    return 1;
  }
  ::SetMenuDefaultItem(popup, kCmdLogin, FALSE);
  // The entries are added before the menu is shown, to the submenu that is tracked below.
  // Destroying the parent menu afterwards frees the submenu with it.
  FillAppMenu(popup);  // the installed programs (FrameMgrApps.cpp)
  ::SetForegroundWindow(m_hWnd);
  ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, 0, m_hWnd, nullptr);
  // Together with the foreground call before the menu, this empty message makes a tray menu close
  // properly when the user clicks elsewhere, and lets it open correctly the next time.
  PostMessage(WM_NULL, 0, 0);
  ::DestroyMenu(menu);
  return 1;
}

// ---- the act report of an order in the first main frame (manager rest)

BOOL CFrameMgr::OpenInFirstFrame(const COrder* pOrder) {
  CMainFrame* frame = GetMainFrameAt(0);
  if (!pOrder || !frame || !::IsWindow(frame->m_hWnd)) return FALSE;
  if (!m_actReportHooks.handToFrame) {
    Log()(16).Write("CFrameMgr::OpenInFirstFrame - no act report to hand over (order %s)", (LPCSTR)pOrder->m_strOrderID);
    return FALSE;
  }
  // The formatting hook may change the order, so it works on a copy and the caller's stays as it
  // was. The copy ends with this function, so the frame hook has to take what it needs during the
  // call.
  COrder order(*pOrder);
  if (m_actReportHooks.formatText) m_actReportHooks.formatText(order);
  if (frame->IsIconic()) frame->ShowWindow(SW_RESTORE);
  return m_actReportHooks.handToFrame(frame, order);
}

LRESULT CFrameMgr::OnOpenActReport(WPARAM wParam, LPARAM lParam) {
  // lParam is a plain pointer to an order, so whoever sends this message must keep the order alive
  // until it has been handled. Other values of wParam do nothing.
  if (wParam == 1) OpenInFirstFrame(reinterpret_cast<const COrder*>(lParam));
  return 1;
}
