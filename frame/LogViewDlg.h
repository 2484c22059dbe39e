#pragma once
// The log viewer: the program's main log of the day as a live list, newest
// first. Lines read "source time level [thread] text"; the list shows the
// source, the time, the level and the rest, filtered by source and by the
// lowest level shown, at most a row limit of them. The directory watcher
// posts 1445 when the log folder changes, and the dialog reads what was
// appended on its own thread. Modeless: the frame manager makes it on first
// use (command 1923) and keeps it until it goes.
#include <afxwin.h>
#include <afxcmn.h>

#include <memory>

#include "UserForm.h"
#include "XTResizeDialog.h"

class CDirWatcher;

class CLogViewDlg : public CXTResizeDialog {
  DECLARE_DYNAMIC(CLogViewDlg)

 public:
  enum { IDD = 387 };
  enum {
    IDC_FOLDER = 6689,
    IDC_CHOOSE_FOLDER = 6690,
    IDC_OPEN_EDITOR = 6691,
    IDC_LIST = 6692,
    IDC_SOURCE_LABEL = 6693,
    IDC_SOURCE = 6694,
    IDC_LEVEL = 6695,
    IDC_ROW_LIMIT = 6696,
  };
  enum { kIdsFirstColumn = 37900, kIdsFirstLevel = 37187, kIdsChooseFolder = 37191, kIdsNoFolder = 37192,
         kIdsBadRowLimit = 37193 };
  enum { kLevelError, kLevelWarn, kLevelInfo, kLevelDebug };
  static const int kMaxLine = 2048;

  explicit CLogViewDlg(CWnd* pParent = NULL);
  ~CLogViewDlg() override;

  // The level's index ("error" 0 .. "debug" 3, any case); -1 for another word.
  static int LevelIndex(LPCSTR lpszLevel);
  // Source, time, level and message of a line; FALSE when it has fewer than three words.
  static BOOL SplitLine(LPCSTR lpszLine, CString& strSource, CString& strTime, CString& strLevel,
                        CString& strMessage);
  // "<folder>\ZEPH<yyyymmdd>.log" of the local date.
  CString BuildFilePath() const;

  // The folder before the window is made (default: the program's folder + "LOG").
  void SetFolder(LPCSTR lpszFolder) { m_strFolder = lpszFolder ? lpszFolder : ""; }
  CString GetFolder() const { return m_strFolder; }
  CString GetShownFile() const { return m_strFile; }
  int GetRowLimit() const { return m_nRowLimit; }
  // The byte position of the shown file read up to.
  long long GetReadOffset() const { return m_nOffset; }
  CSizedListCtrl& GetList() { return m_list; }

  // Empties the list and reads the shown file from its start.
  void Reload();
  // Adds what the shown file gained since the last read.
  void LoadNewLines();
  // The row-limit and source-filter fields' Enter (also the OK button's while one has the focus).
  BOOL ApplyRowLimit();
  void ApplySourceFilter();
  // The folder picked by the folder button.
  void ChangeFolder(LPCSTR lpszFolder);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg LRESULT OnDirChanged(WPARAM wParam, LPARAM lParam);
  afx_msg void OnLevelChanged();
  afx_msg void OnChooseFolder();
  afx_msg void OnOpenEditor();
  DECLARE_MESSAGE_MAP()

 private:
  void AddLine(LPCSTR lpszLine);
  void UpdateCaption();

  CSizedListCtrl m_list;
  CComboBox m_level;
  CString m_strFolder;
  CString m_strSource;
  CString m_strRowLimit = "1000";
  int m_nRowLimit = 1000;
  CString m_strCaption;  // the template's
  CString m_strFile;
  long long m_nOffset = 0;
  std::unique_ptr<CDirWatcher> m_pWatcher;
  HICON m_hIcon = NULL;
};
