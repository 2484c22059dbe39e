#include "TradeBookDlg.h"

#include "DealMgr.h"
#include "TradeBookBar.h"
#include "TradeBookWnd.h"

BEGIN_MESSAGE_MAP(CTradeBookDlg, CXTResizeDialog)
  ON_WM_SIZE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CTradeBookDlg::CTradeBookDlg(CWnd* pParent) : CXTResizeDialog(IDD, pParent, 0) {}

CTradeBookDlg::~CTradeBookDlg() {
  if (m_pTradeBook && ::IsWindow(m_pTradeBook->m_hWnd)) m_pTradeBook->DestroyWindow();
}

BOOL CTradeBookDlg::OnInitDialog() {
  CXTResizeDialog::OnInitDialog();
  auto book = std::make_unique<CTradeBookWnd>();
  if (book->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kIdBook)) {
    m_pTradeBook = std::move(book);
    CTradeBookBar::ConnectLayoutSource(*m_pTradeBook);
    CTradeBookBar::ReloadBook(*m_pTradeBook);
  }
  CRect rc;
  GetClientRect(&rc);
  SizeBook(rc.Width(), rc.Height());
  return TRUE;
}

void CTradeBookDlg::SizeBook(int cx, int cy) {
  if (m_pTradeBook && ::IsWindow(m_pTradeBook->m_hWnd))
    m_pTradeBook->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOACTIVATE | SWP_NOZORDER);
}

void CTradeBookDlg::OnSize(UINT nType, int cx, int cy) {
  CXTResizeDialog::OnSize(nType, cx, cy);
  if (nType != SIZE_MINIMIZED && cx != 0 && cy != 0) SizeBook(cx, cy);
}

void CTradeBookDlg::OnDestroy() {
  if (m_pTradeBook) {
    if (::IsWindow(m_pTradeBook->m_hWnd)) m_pTradeBook->DestroyWindow();
    m_pTradeBook.reset();
  }
  CXTResizeDialog::OnDestroy();
}

void CTradeBookDlg::SetServiceState(LPARAM lRecord, int nLoggedIn) {
  if (nLoggedIn == m_nServiceState) return;
  m_nServiceState = nLoggedIn;
  if (!m_pTradeBook) return;
  m_pTradeBook->SetLoginState(nLoggedIn ? 2 : 0, lRecord);
  m_pTradeBook->OnTradeConnChanged(nLoggedIn != 0, CDealMgr::GetActServiceTSID());
  if (nLoggedIn) CTradeBookBar::ReloadBook(*m_pTradeBook);
}
