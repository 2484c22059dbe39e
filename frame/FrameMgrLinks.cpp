// What a main frame's handlers ask of the windows around it, filled by the
// frame manager for every frame it makes: the frame's own notice and news
// bars, its web notice window, the manager's trade service dialog and the
// trading services' accounts. Links
// the program has no window for stay unset (the frame then does nothing for
// them).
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
  links.showWebNotice = [pFrame](LPCSTR lpszUrl, LPCSTR lpszCookie) {
    if (CWebNoticeBar* bar = pFrame->GetWebNoticeBar(TRUE)) bar->ShowWebNotice(lpszUrl, lpszCookie, 0, 0);
  };
  pFrame->SetFrameLinks(std::move(links));
}
