#pragma once
// The quote data's refresh dialogs: the re-download dialog (three pages: the
// settings, the exchanges' symbols, the groups) with its wait window over a
// worker, and the automatic full refresh a login asks for.
#include <afxwin.h>
#include <afxcmn.h>
#include <afxdlg_.h>

#include <memory>
#include <thread>
#include <vector>

#include "DataRefreshWork.h"

// One page of the re-download dialog: a check list of what to download again.
class CDataRefreshPage : public CDialog {
 public:
  enum { IDD = 382, IDC_LIST = 6673, IDC_SELECT_ALL = 6674 };
  CDataRefreshPage(int nKind, CWnd* pParent) : CDialog(IDD, pParent), m_nKind(nKind) {
    m_job->nKind = nKind;
  }
  int GetKind() const { return m_nKind; }
  // The checked entries into the page's job; FALSE when none is checked.
  BOOL TakeChoice();
  std::shared_ptr<DataRefreshJob> GetJob() const { return m_job; }
  BOOL m_bResult = FALSE;  // of the last run

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  afx_msg void OnSelectAll();
  DECLARE_MESSAGE_MAP()

 private:
  BOOL Fill();
  int m_nKind;
  CCheckListBox m_list;
  std::shared_ptr<DataRefreshJob> m_job = std::make_shared<DataRefreshJob>();
};

// The re-download dialog; the page chosen last is chosen again.
class CDataRefreshDlg : public CDialog {
 public:
  enum { IDD = 383, IDC_TAB = 6639, IDC_REFRESH = 6677 };
  explicit CDataRefreshDlg(CWnd* pParent) : CDialog(IDD, pParent) {}
  ~CDataRefreshDlg() override;
  CDataRefreshPage* GetPage(int n) const { return n >= 0 && n < 3 ? m_pages[n].get() : nullptr; }
  int GetSelectedPage() const { return s_nSelected; }
  const CString& GetResultText() const { return m_strResult; }

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnRefresh();
  afx_msg void OnTabChange(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg LRESULT OnRefreshResult(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void ShowPage(int n);
  CTabCtrl m_tab;
  std::unique_ptr<CDataRefreshPage> m_pages[3];
  CString m_strResult;
  static inline int s_nSelected = 0;
};

// The wait window over one page's worker.
class CDataRefreshWaitDlg : public CDialog {
 public:
  enum { IDD = 384, IDC_STATUS = 6680, IDC_RESULT = 6681 };
  CDataRefreshWaitDlg(CDataRefreshDlg* pOwner, CDataRefreshPage* pPage)
      : CDialog(IDD, pOwner), m_pOwner(pOwner), m_pPage(pPage) {}
  BOOL IsWorking() const { return m_worker.IsRunning(); }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg LRESULT OnRefreshResult(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void Finish(BOOL bOk);
  CDataRefreshDlg* m_pOwner;
  CDataRefreshPage* m_pPage;
  CDataRefreshWorker m_worker;
};

// The automatic full refresh after a login: a progress bar over a task; it
// cannot be closed for its first 15 seconds unless the task ends.
class CDataReloadDlg : public CDialog {
 public:
  enum { IDD = 389, IDC_PROGRESS = 1142, IDC_STATUS = 1121, IDC_OK = 6679 };
  explicit CDataReloadDlg(CWnd* pParent) : CDialog(IDD, pParent) {}
  ~CDataReloadDlg() override;
  BOOL CanClose() const { return m_bClosable; }
  // The task's steps in order: the progress codes posted before each.
  static const std::vector<int>& ProgressStages();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg LRESULT OnRefreshResult(WPARAM wParam, LPARAM lParam);
  afx_msg void OnClose();
  DECLARE_MESSAGE_MAP()

 private:
  struct Task;
  void StartTask();
  void End(BOOL bOk);
  CString ExchangeName(int nId);
  CProgressCtrl m_progress;
  std::shared_ptr<Task> m_task;
  std::thread m_thread;
  BOOL m_bClosable = FALSE;
  BOOL m_bEnded = FALSE;
  std::vector<std::pair<int, CString>> m_exchanges;
  BOOL m_bExchangesRead = FALSE;
};
