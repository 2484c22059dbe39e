// The account report views in the program: what they read of the main frame
// (report-account state, display type, colour set, tick panes, pages) and of
// the application, the verification panel's frame account, and the classes
// the pages make by name.
#include "AppConfigMaps.h"
#include "FrameMgr.h"
#include "LoginChannel.h"
#include "MainFrame.h"
#include "ModuleMap.h"
#include "ReportHooks.h"
#include "ReportTickChartWnd.h"
#include "ReportTickQuoteWnd.h"
#include "ReportView.h"
#include "ServiceWiring.h"
#include "StockMgr.h"
#include "UrlDispatch.h"
#include "UserProfile.h"
#include "zephApp.h"

namespace {

// Looked up on each call, and null when the application object is not a CzephApp or has no frame
// manager yet.
CFrameMgr* FrameMgr() {
  auto* app = dynamic_cast<CzephApp*>(AfxGetApp());
  return app ? app->GetFrameMgr() : nullptr;
}

// Null for a null window or one without a handle, so GetMainFrame is asked only about created
// windows. The report hooks below then fall back to their defaults.
CMainFrame* FrameOf(CWnd* pWnd) { return pWnd && pWnd->GetSafeHwnd() ? GetMainFrame(pWnd) : nullptr; }

// The panel's hooks have no window: the frame manager's first main frame.
CMainFrame* FirstFrame() {
  CFrameMgr* mgr = FrameMgr();
  CMainFrame* active = mgr ? mgr->GetActiveMainFrame() : nullptr;
  // The active main frame comes first and the one at index 0 only stands in for it; without a
  // frame manager the result is null.
  return active ? active : mgr ? mgr->GetMainFrameAt(0) : nullptr;
}

}  // namespace

// Registers the report classes, then fills the hooks of the report views and of the verification
// panel. The lambdas capture nothing and find the frame, application and managers when called, so
// this can run before any main frame exists.
void WireReportViews() {
  RegisterReportClasses();
  CReportTickChartWnd::Register();
  CReportTickQuoteWnd::Register();

  ReportHooks h;
  h.hasFrame = [](CWnd* w) { return FrameOf(w) ? TRUE : FALSE; };
  h.reportFlag = [](CWnd* w) { CMainFrame* f = FrameOf(w); return f ? f->GetReportFlag() : 0; };
  h.setReportFlag = [](CWnd* w, int n) { if (CMainFrame* f = FrameOf(w)) f->SetReportFlag(n); };
  h.linkTexts = [](CWnd* w, CString& a, CString& b) {
    // Both texts are emptied first, so a window without a main frame yields empty strings and not
    // the caller's old contents.
    a.Empty();
    b.Empty();
    if (CMainFrame* f = FrameOf(w)) f->GetLinkTexts(a, b);
  };
  h.setLinkTexts = [](CWnd* w, LPCSTR a, LPCSTR b) { if (CMainFrame* f = FrameOf(w)) f->SetLinkTexts(a, b); };
  h.matchPage = [](CWnd* w) { CMainFrame* f = FrameOf(w); return f ? f->GetMatchPage() : 0; };
  h.setMatchPage = [](CWnd* w, int n) { if (CMainFrame* f = FrameOf(w)) f->SetMatchPage(n); };
  h.fxoiPage = [](CWnd* w) { CMainFrame* f = FrameOf(w); return f ? f->GetFxoiPage() : 0; };
  h.setFxoiPage = [](CWnd* w, int n) { if (CMainFrame* f = FrameOf(w)) f->SetFxoiPage(n); };
  // Without a main frame the colour set is 1, and the tick pane and showFutureFin default to on,
  // while the other numeric getters answer 0.
  h.matchColorSet = [](CWnd* w) { CMainFrame* f = FrameOf(w); return f ? f->GetMatchColorSet() : 1; };
  h.showTickPane = [](CWnd* w) { CMainFrame* f = FrameOf(w); return f ? f->GetShowTickPane() : 1; };
  h.setShowTickPane = [](CWnd* w, int n) { if (CMainFrame* f = FrameOf(w)) f->SetShowTickPane(n); };
  h.setReportSymbol = [](CWnd* w, LPCSTR s) { if (CMainFrame* f = FrameOf(w)) f->SetReportSymbol(s); };
  h.openSymbolOnTab = [](CWnd* w, LPCSTR s) { if (CMainFrame* f = FrameOf(w)) f->OpenSymbol(s, FALSE); };
  h.openUrl = [](CWnd* w, const CString& url) { CMainFrame* f = FrameOf(w); return f ? f->OpenUrl(url, 0) : FALSE; };
  h.reportCommandUrl = [](CWnd* w, CString& url) {
    CMainFrame* f = FrameOf(w);
    return f ? f->GetCommandCodeText(0, url) : FALSE;
  };
  h.salesMenuKind = [](CWnd* w) { CMainFrame* f = FrameOf(w); return f ? f->GetSalesMenuKind() : 0; };
  h.showFutureFin = [](CWnd* w) { CMainFrame* f = FrameOf(w); return f ? BOOL(f->GetShowFutureFin() != 0) : TRUE; };
  h.reportPageNumbers = [](CWnd* w) {
    std::vector<int> pages;
    // The sales menu is consulted only for a window inside a main frame; otherwise, or when it has
    // no modules for the code, the result is an empty vector.
    CSalesMenuMap* sales = FrameOf(w) ? GetSalesMenuMap() : nullptr;
    CModuleList list;
    if (!sales || !sales->GetModules(GetSalesMenuCode(), list)) return pages;
    for (int i = 0; i < list.GetCount(); ++i) {
      const CString url = list.GetItem(i).m_strUrl;
      if (url.Left(9).CompareNoCase("module://") == 0) pages.push_back(atoi(url.Mid(9)));
    }
    return pages;
  };
  h.frameIndex = [](CWnd* w) { CMainFrame* f = FrameOf(w); return f ? f->GetFrameIndex() : 0; };
  // Builds Software, registry key, profile name and application id in that order, leaving out a
  // null key or profile: key "K", profile "P" and id "A" give "Software\K\P\A", without the key
  // "Software\P\A".
  h.registryBase = [] {
    auto* app = dynamic_cast<CzephApp*>(AfxGetApp());
    CString base = "Software";
    if (app && app->m_pszRegistryKey) base += CString("\\") + app->m_pszRegistryKey;
    if (app && app->m_pszProfileName) base += CString("\\") + app->m_pszProfileName;
    return base + "\\" + g_strAppId;
  };
  h.userId = [] { return g_UserProfile.GetSetUserID(); };
  // An empty account list answers FALSE at once; IsMatchReportAccount is asked only when the list
  // has text.
  h.accountWithoutPassword = [](const CString& account) -> BOOL {
    if (!g_pStockMgr) return FALSE;
    CString listed;
    g_pStockMgr->GetMatchReportAccountsText(listed);
    return !listed.IsEmpty() && g_pStockMgr->IsMatchReportAccount(account);
  };
  SetReportHooks(std::move(h));

  // The panel's verified account is the main frame's report account.
  LoginChHooks& panel = CLoginChPanel::Hooks();
  // The panel's hooks are changed in place, which keeps the userId hook that WireServiceManagers
  // sets before it calls this function.
  panel.frameAccount = [] {
    CString a, b;
    if (CMainFrame* f = FirstFrame()) f->GetLinkTexts(a, b);
    // Only the first link text is the account; the second is read because GetLinkTexts fills both.
    // Without a frame the answer is empty.
    return a;
  };
  panel.setFrameAccount = [](const CString& account, const CString&) {
    // The routing password is not kept: the panel asks for it again.
    if (CMainFrame* f = FirstFrame()) f->SetLinkTexts(account, "");
  };
  panel.clearFrameAccount = [] {
    if (CMainFrame* f = FirstFrame()) {
      // Both texts and the report flag are cleared together, so no flag remains for an account
      // that is gone.
      f->SetLinkTexts("", "");
      f->SetReportFlag(0);
    }
  };
}
