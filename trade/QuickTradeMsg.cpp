// The quick-trade risk warning, the service's own HTML page. Kept apart from
// the window's code: only the frame manager runs it.
#include "BrokerHosts.h"
#include "DealMgr.h"
#include "HtmlMessageDlg.h"
#include "QuickTradeWnd.h"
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

}  // namespace

BOOL& CQuickTradeWnd::RiskWarningPending() {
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

BOOL CQuickTradeWnd::ShowMsg(CWnd* pParent, BOOL bKeyMode) {
  BOOL& pending = RiskWarningPending();
  if (!pending) return TRUE;
  // Titled as the command that opens the window.
  CString title = CStrUtil::LoadResourceString(kIdQuickTradeCommand);
  if (title.Find('\n') >= 0) title = title.Left(title.Find('\n'));
  if (RunServicePage(pParent, bKeyMode ? 10004 : 10009, "QuickTradeMsg", CString(), title, 1) == IDOK) {
    Log()(64).Write("CQuickTradeDlg3::ShowMsg()--User Accept The Risk Warning");
    pending = FALSE;
    return TRUE;
  }
  Log()(64).Write("CQuickTradeDlg3::ShowMsg()--User unAccept The Risk Warning");
  return FALSE;
}

void CQuickTradeWnd::ShowHelp() {
  // The program's own text stands in when the service has no page.
  if (RunServicePage(this, 10008, "QTHelpMsg", CStrUtil::LoadResourceString(62664), CStrUtil::LoadResourceString(59694),
                     0) == IDOK)
    RiskWarningPending() = FALSE;
}
