#include "TradeBookBar.h"

#include "FrameMgr.h"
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
  return TRUE;
}

void CTradeBookBar::ReloadLayout() {
  if (!m_pBook) return;
  // The layout text of the active service's trade book comes with the layout builder (not in this build).
  m_pBook->RebuildTabs(kLayoutKind);
  m_pBook->SelectTab(0);
}

void CTradeBookBar::SetLoginState(int nState, LPARAM lData) {
  if (nState == m_nLoginState) return;
  m_nLoginState = nState;
  if (m_pBook) m_pBook->SetLoginState(nState, lData);
}

void CTradeBookBar::LayoutChildren(int cx, int cy) {
  if (m_pBook && ::IsWindow(m_pBook->m_hWnd))
    m_pBook->SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}
