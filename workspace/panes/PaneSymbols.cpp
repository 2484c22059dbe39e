// The page view's symbol passing as the panes call it.
#include "PaneContext.h"
#include "PageView.h"

void PaneCtx::SyncSymbol(CPageViewWnd* pView, CPageSplitWnd* pSplit, int nPage, CPaneWnd* pPane, int nSyncID,
                         const CString& strSymbol) {
  if (!pView) return;
  // The other pages first, then this page's group.
  pView->SyncSymbolAcrossPages(FALSE, nullptr, strSymbol);
  pView->SyncFramesOnPage(pSplit, nPage, pPane, nSyncID, strSymbol);
}

void PaneCtx::SendSortToSyncPanes(CPageViewWnd* pView, CPaneWnd* pPane, int nSyncID, WPARAM wValue) {
  if (pView) pView->SendSortToSyncPanes(pPane, nSyncID, wValue);
}

void PaneCtx::OpenSymbolLink(CPageViewWnd* pView, const CString& strSymbol, CPaneWnd* pPane, const CString& strLink) {
  // A click syncs the linked panes; every bit of the page argument goes to the main frame.
  if (pView) pView->OpenSymbolLink(strSymbol, pPane, FALSE, 0, TRUE, strLink, -1);
}
