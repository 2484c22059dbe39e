#include "TradeBookBar.h"

#include "FrameMgr.h"
#include "AppConfigMaps.h"
#include "DealMgr.h"
#include "GroupDoc.h"
#include "TradeBar.h"
#include "TradeBookWnd.h"
#include "ZephLog.h"

CTradeBookBar::CTradeBookBar() = default;

CTradeBookBar::~CTradeBookBar() {
  if (m_pBook && ::IsWindow(m_pBook->m_hWnd)) m_pBook->DestroyWindow();
}

BOOL CTradeBookBar::Create(CFrameWnd* pOwner, UINT nIDCaption, UINT nID) {
  if (!dynamic_cast<CFrameMgr*>(pOwner)) {
    CZephLog log;
    log(16).Write("CTradeBookBar::Create - only the frame manager floats the trade book");
    return FALSE;
  }
  RECT work{0, 0, 1024, 768};
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const CRect rcWork(work);
  m_sizeFloat = CSize(rcWork.Width() * 4 / 5, rcWork.Height() * 2 / 3);
  if (!CreateFloating(pOwner, nIDCaption, nID,
                      CPoint(rcWork.left + rcWork.Width() / 10, rcWork.top + rcWork.Height() / 4)))
    return FALSE;
  m_pBook = std::make_unique<CTradeBookWnd>();
  if (!m_pBook->Create(WS_VISIBLE, CRect(0, 0, m_sizeFloat.cx, m_sizeFloat.cy), this, kIdBook)) {
    m_pBook.reset();
    return FALSE;
  }
  ConnectLayoutSource(*m_pBook);
  return TRUE;
}

void CTradeBookBar::ConnectLayoutSource(CTradeBookWnd& book) {
  book.SetLayoutSource([](int nLayoutID, TradeBookLayout& layout) {
    CGroupDoc* group = g_pAppConfigMaps ? g_pAppConfigMaps->GetGroupDocMap().GetGroup(nLayoutID) : nullptr;
    if (!group) return FALSE;
    layout.nViewCount = group->m_nViewCount;
    layout.bPreCreate = group->m_bPreCreate;
    layout.ptOrderView = group->m_ptOrderView;
    layout.ptQueryView = group->m_ptQueryView;
    layout.ptPreOrderView = group->m_ptPreOrderView;
    layout.ptMatchView = group->m_ptMatchView;
    layout.ptOrderBucket = group->m_ptOrderBucket;
    for (int i = 0; i < group->m_nViewCount; ++i) {
      layout.arrViewText.Add(group->GetViewText(i));
      layout.arrViewDesc.Add(group->GetViewDescription(i));
    }
    return TRUE;
  });
}

void CTradeBookBar::ReloadBook(CTradeBookWnd& book) {
  // The active service's trade book goes into the layout store first.
  const CString xml = CLayoutBuilder::GetTradeBookXML(CDealMgr::GetActServiceTSID());
  if (g_pAppConfigMaps && !xml.IsEmpty()) g_pAppConfigMaps->GetGroupDocMap().LoadFromText(xml, kLayoutKind);
  book.RebuildTabs(kLayoutKind);
  book.SelectTab(0);
}

void CTradeBookBar::ReloadLayout() {
  if (m_pBook) ReloadBook(*m_pBook);
}

void CTradeBookBar::SetLoginState(int nState, LPARAM lData) {
  if (nState == m_nLoginState) return;
  m_nLoginState = nState;
  if (m_pBook) m_pBook->SetLoginState(nState, lData);
  if (m_pBook && (nState == 0 || nState == 2)) m_pBook->OnTradeConnChanged(nState == 2, CDealMgr::GetActServiceTSID());
}

void CTradeBookBar::LayoutChildren(int cx, int cy) {
  if (m_pBook && ::IsWindow(m_pBook->m_hWnd))
    m_pBook->SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}
