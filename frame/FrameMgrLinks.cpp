// What a main frame's handlers ask of the windows around it, filled by the
// frame manager for every frame it makes: the frame's own notice and news
// bars, its web notice window, the manager's trade service dialog, trade
// book and floating order windows, its last frame and the trading services'
// accounts.
#include "FrameMgr.h"

#include "BarHosts.h"
#include "DealMgr.h"
#include "MainFrame.h"
#include "NewsNoticeBar.h"
#include "NoticeBars.h"

void CFrameMgr::LinkMainFrame(CMainFrame* pFrame) {
  if (!pFrame) return;
  CMainFrame::FrameLinks links;
  links.showNoticeRecord = [pFrame](LPARAM lRecord) {
    // A save dialog open on the bar keeps the article it is saving.
    CNewsNoticeBar* bar = pFrame->GetNewsNoticeBar();
    if (bar && bar->m_hWnd && !bar->IsSaveDialogOpen())
      bar->ShowNotice(reinterpret_cast<const NewsHeadlineRec*>(lRecord), 0);
  };
  links.closeNoticeBar = [pFrame] {
    CNewsNoticeBar* bar = pFrame->GetNewsNoticeBar();
    if (bar && ::IsWindow(bar->m_hWnd)) bar->SendMessage(WM_COMMAND, CNewsNoticeBar::kIdClose, 0);
  };
  links.showTradeServiceDialog = [this, pFrame] { ShowTradeServiceDialog(CDealMgr::GetActServiceTSID(), pFrame); };
  // 1477 with 1: a service's account is enabled once its trade login gave
  // accounts; the service is then the active one.
  links.activateAccount = [](LPCSTR lpszTSID) -> BOOL {
    CDealMgr* deal = DealMgr();
    CTradeServiceZepht* service = deal && lpszTSID ? deal->GetTradeService(lpszTSID) : nullptr;
    return service && service->GetAccount(0) && deal->IsTradeLogin(lpszTSID) && deal->SetActService(lpszTSID);
  };
  links.refreshNewsBar = [pFrame](const CNewsBarModeData& settings) {
    if (CNewsBarHost* bar = pFrame->GetNewsBarHost())
      if (bar->m_hWnd) bar->ApplySettings(settings, FALSE);
  };
  // Request 6: an order handed to the manager opens its floating order
  // window filled with it, beside the frame (6265 opens one empty). The
  // window keeps a copy; the sender keeps the order.
  links.handleObject = [this, pFrame](LPARAM lObject) {
    OpenFloatingWindow(reinterpret_cast<const COrder*>(lObject), pFrame);
  };
  // Request 9: the manager's last frame, the newest of its list (the one a
  // new window brings to the front).
  links.lastWindow = [this]() -> HWND {
    CMainFrame* last = GetMainFrameAt(GetMainFrameCount() - 1);
    return last ? last->GetSafeHwnd() : NULL;
  };
  // 6264: the manager's trade book over the frame that asked.
  links.runFrameCommand = [this, pFrame] { ShowTradeBookDlg(pFrame); };
  links.showWebNotice = [pFrame](LPCSTR lpszUrl, LPCSTR lpszCookie) {
    if (CWebNoticeBar* bar = pFrame->GetWebNoticeBar(TRUE)) bar->ShowWebNotice(lpszUrl, lpszCookie, 0, 0);
  };
  pFrame->SetFrameLinks(std::move(links));
}
