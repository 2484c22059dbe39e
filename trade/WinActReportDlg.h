#pragma once
// The act-report window: the order notices as lines, newest last, for users
// who want them in one window rather than as popups. It keeps the orders it
// was handed. This is the least of it the frame manager needs.
#include <afxwin.h>

#include <memory>
#include <vector>

class COrder;

class CWinActReportDlg : public CWnd {
 public:
  enum { kIdList = 1001 };
  CWinActReportDlg();
  ~CWinActReportDlg() override;
  // A hidden topmost tool window owned by pOwner.
  BOOL Create(CWnd* pOwner);
  // One notice: the order (kept) and its headline, subject, detail and time.
  void Add(COrder* pOrder, LPCSTR lpszHeadline, LPCSTR lpszSubject, LPCSTR lpszDetail, LPCSTR lpszTime);
  // Drops every notice (a logout).
  void Reset();
  int GetCount() const { return static_cast<int>(m_orders.size()); }
  const COrder* GetOrder(int nIndex) const;
  CString GetLine(int nIndex) const;
  // Placed once: the first show puts it in the lower right corner of the work area.
  BOOL WasPlaced() const { return m_bPlaced; }
  void SetPlaced() { m_bPlaced = TRUE; }

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnClose();
  DECLARE_MESSAGE_MAP()

 private:
  std::vector<std::unique_ptr<COrder>> m_orders;
  CListBox m_list;
  BOOL m_bPlaced = FALSE;
};
