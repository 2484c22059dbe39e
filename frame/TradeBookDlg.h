#pragma once
// The trade book as a resizable dialog (template 11080) inside a main frame:
// its whole client area is the trade book of the active trading service.
#include <XTResizeDialog.h>

#include <memory>

class CTradeBookWnd;

class CTradeBookDlg : public CXTResizeDialog {
 public:
  enum { IDD = 11080, kIdBook = 9988 };
  explicit CTradeBookDlg(CWnd* pParent = nullptr);
  ~CTradeBookDlg() override;
  // A changed login state (1 logged in, 0 out) goes on to the book.
  void SetServiceState(LPARAM lRecord, int nLoggedIn);
  int GetServiceState() const { return m_nServiceState; }
  CTradeBookWnd* GetTradeBook() const { return m_pTradeBook.get(); }

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void SizeBook(int cx, int cy);
  std::unique_ptr<CTradeBookWnd> m_pTradeBook;
  int m_nServiceState = 0;
};
