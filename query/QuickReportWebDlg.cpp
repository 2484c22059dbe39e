/*
 * Hosts an HTML window and decides which page it shows as the trading service connects and
 * disconnects. OnInitDialog registers the window with the stock manager; WM_SERVICE_NOTIFY and
 * WM_TRADE_REQUERY then both end in ShowService, which picks the page. AppendQuery stands between
 * a connected service's address and Navigate: when it refuses, the fixed text is shown instead.
 * WM_DESTROY takes the registration back.
 */
#include "QuickReportWebDlg.h"

#include <cstring>
#include <memory>

#include "BrokerHosts.h"
#include "DealMgr.h"
#include "ForwardInput.h"
#include "ReportPaneHooks.h"
#include "StockMgr2.h"
#include "StrUtil.h"
#include "TradeSvcSettings.h"
#include "WebLoginQuery.h"
#include "ZephLog.h"

#ifndef WM_SERVICE_NOTIFY
#define WM_SERVICE_NOTIFY 0x46E  // 1134
#endif

namespace {

const int kActionLogout = 5;
const int kServiceNoticeTrade = 8;

CString HookText(const std::function<CString()>& fn) { return fn ? fn() : CString(); }

}  // namespace

IMPLEMENT_DYNAMIC(CQuickReportWebDlg, CXTResizeDialog)

CQuickReportWebDlg::CQuickReportWebDlg(int nKind, CWnd* pParent)
    : CXTResizeDialog(IDD_QUICK_REPORT_WEB, pParent), m_nKind(nKind) {}

BOOL CQuickReportWebDlg::Create(CWnd* pParent) { return CXTResizeDialog::Create(m_lpszTemplateName, pParent); }

BOOL CQuickReportWebDlg::OnInitDialog() {
  if (StockMgr()) StockMgr()->AddNotifyWnd(GetSafeHwnd());
  CXTResizeDialog::OnInitDialog();
  return TRUE;
}

BOOL CQuickReportWebDlg::PreTranslateMessage(MSG* pMsg) {
  // -1 means the parent did not take the input; any other value is the answer for the message
  // loop.
  const int r = ForwardInputToParent(GetParent(), pMsg);
  return r == -1 ? CXTResizeDialog::PreTranslateMessage(pMsg) : r;
}

LRESULT CQuickReportWebDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      if (CXTResizeDialog::WindowProc(message, wParam, lParam) == -1) return -1;
      // Made in WM_CREATE, the page window exists before OnInitDialog runs and before a notice can
      // reach ShowService. Returning -1 makes the creation of the dialog fail.
      return m_wndHtml.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this,
                              IDC_QUICK_REPORT_WEB_HTML)
                 ? 0
                 : -1;
    case WM_SIZE: {
      const LRESULT r = CXTResizeDialog::WindowProc(message, wParam, lParam);
      const int cx = LOWORD(lParam), cy = HIWORD(lParam);
      if (wParam != SIZE_MINIMIZED && cx > 0 && cy > 0 && m_wndHtml.GetSafeHwnd())
        m_wndHtml.MoveWindow(0, 0, cx, cy);
      return r;
    }
    case WM_DESTROY:
      if (StockMgr()) StockMgr()->RemoveNotifyWnd(GetSafeHwnd());
      break;
    case WM_LBUTTONDOWN:
      if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(LOWORD(lParam), HIWORD(lParam)));
      break;
    case WM_SERVICE_NOTIFY: {
      // A trading service's record: its id text, then the connected flag at byte 32.
      const char* rec = reinterpret_cast<const char*>(lParam);
      if ((int)wParam != kServiceNoticeTrade || !rec || !*rec) return 0;
      int connected = 0;
      // memcpy is used because byte 32 of a char buffer need not be aligned for an int. The id may
      // fill all 32 bytes with no terminator, hence strnlen below.
      std::memcpy(&connected, rec + 32, sizeof connected);
      ShowService(CString(rec, (int)strnlen(rec, 32)), connected != 0);
      return 1;
    }
    case WM_TRADE_REQUERY: {
      // A report list's re-query names its window: only the pane's own reload counts.
      if (wParam == 0 || wParam == 1) {
        // Without the hook the service counts as disconnected, which leads to the log-out page.
        auto fn = GetReportPaneHooks().fnLoginConnected;
        ShowService(CDealMgr::GetActServiceTSID(), fn ? fn() : FALSE);
      }
      return 1;
    }
    default: break;
  }
  return CXTResizeDialog::WindowProc(message, wParam, lParam);
}

void CQuickReportWebDlg::ShowFixedText() { m_wndHtml.SetHTML(CStrUtil::LoadResourceString(IDS_QUICK_REPORT_WEB_NONE)); }

void CQuickReportWebDlg::ShowService(const CString& strTSID, BOOL bConnected) {
  const CTradeSvcSettings* pSettings = GetTradeSvcSettings(strTSID);
  if (!pSettings) {
    ShowFixedText();
    return;
  }
  CString url;
  if (!bConnected) {
    // The log-out address is opened as configured, with no user data; when there is none, the
    // current page stays.
    if (pSettings->GetActionSetting(kActionLogout, url) && !url.IsEmpty()) m_wndHtml.Navigate(url, "");
    return;
  }
  // The kind doubles as the action number, so 3 and 4 name the page addresses next to 5 for
  // log-out.
  if (!pSettings->GetActionSetting(m_nKind, url) || url.IsEmpty()) return;
  // Taken before AppendQuery can change url, for use in the log line.
  const CString page = GetUrlOrigin(url);
  if (!AppendQuery(url)) {
    ShowFixedText();
    // Logged once in the life of the view, though each refusal shows the fixed text.
    if (!m_bRefusalLogged) {
      CZephLog()(8).Write("CQuickReportWebDlg::ShowService - %s: the page of %s gets no signed query",
                          (LPCSTR)strTSID, page.IsEmpty() ? "an address" : (LPCSTR)page);
      m_bRefusalLogged = TRUE;
    }
    return;
  }
  m_wndHtml.Navigate(url, "");
  // url carries the signed query by now, so its text is wiped as soon as Navigate returns.
  WipeSecretText(url);
}

BOOL CQuickReportWebDlg::AppendQuery(CString& strUrl) const {
  // The password-like b goes only to the broker, and never in the clear.
  CString scheme = strUrl.Left(8);
  scheme.MakeLower();
  if (scheme != "https://" || !IsBrokerUrl(strUrl)) return FALSE;
  const ReportPaneHooks& h = GetReportPaneHooks();
  const CString user = HookText(h.fnLoginUserId);
  CString second = h.fnWebLoginText ? h.fnWebLoginText(1) : CString();
  CString token = h.fnWebLoginText ? h.fnWebLoginText(2) : CString();
  if (!AppendWebLoginQuery(strUrl, user, second, token)) {
    CZephLog()(8).Write("CQuickReportWebDlg::AppendQuery - the check cannot be made; no page opened");
    return FALSE;
  }
  // Added after the signed query is in place, which is why it can start with "&".
  if (m_nKind == 3) strUrl += "&item=1";
  else if (m_nKind == 4) strUrl += "&item=2";
  return TRUE;
}
