#pragma once
// The system parameter sheet: two pages that read the system parameters when
// they are initialised and write them back when OK is pressed (no Apply
// button). Saving and announcing the file is the caller's part
// (CSysParam::SaveAndNotify after IDOK); the pages announce the changes
// other windows follow at once (data-service commands 23, 26-29).
#include <afxdlgs.h>
#include <afxwin.h>

#include "FontSizeCombo.h"

class CSysParam;

// What the pages need of the frame manager, the main frame and the page
// workspace. The defaults answer FALSE (nothing there); messages go to the
// common library's message boxes.
class ISysparamDlgHost {
 public:
  virtual ~ISysparamDlgHost() = default;
  // The frame manager's two function-key hot keys (virtual-key codes).
  virtual BOOL GetHotKey(int nIndex, UINT& nVirtKey);
  virtual BOOL SetHotKey(int nIndex, UINT nVirtKey);
  // The page workspace's page-file dialog in its choosing mode.
  virtual BOOL ChoosePageFile(CWnd* pParent, CString& strFile);
  // The main frame's page of a home-page slot: its name and address.
  virtual BOOL GetProgramHomePage(int nSlot, CString& strName, CString& strUrl);
  virtual BOOL ClearRecentSymbols();
  virtual BOOL ShowHelp();
  // A message of the resource library; the button pressed.
  virtual int ShowMessage(CWnd* pOwner, UINT nID, UINT nFlags);
};

class CMainFrame;

// The main frame's host: its frame manager's hot keys, its start pages, the
// program's recent symbols, the page workspace's page files and the
// application's help. Without a frame the keys and pages answer FALSE.
class CFrameSysparamHost : public ISysparamDlgHost {
 public:
  explicit CFrameSysparamHost(CMainFrame* pFrame) : m_pFrame(pFrame) {}
  BOOL GetHotKey(int nIndex, UINT& nVirtKey) override;
  BOOL SetHotKey(int nIndex, UINT nVirtKey) override;
  BOOL ChoosePageFile(CWnd* pParent, CString& strFile) override;
  BOOL GetProgramHomePage(int nSlot, CString& strName, CString& strUrl) override;
  BOOL ClearRecentSymbols() override;
  BOOL ShowHelp() override;

 private:
  CMainFrame* m_pFrame;
};

class CSysparmTab1 : public CPropertyPage {
 public:
  enum { IDD = 219 };
  CSysparmTab1();
  void Attach(CSysParam* pParam, ISysparamDlgHost* pHost) {
    m_pParam = pParam;
    m_pHost = pHost;
  }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  afx_msg void OnNoPage0();
  afx_msg void OnPage0();
  afx_msg void OnNoPage1();
  afx_msg void OnPage1();
  afx_msg void OnBrowse0();
  afx_msg void OnBrowse1();
  DECLARE_MESSAGE_MAP()

 private:
  void EnablePage(int nEdit, int nButton, BOOL bEnable);
  void Browse(int nEdit);
  // The custom page's file, or a refusal with the message and the edit's text selected.
  BOOL ApplyCustomPage(int nRadioNone, int nEdit, UINT nMessage, CString& strPage);
  CString SelectedText(int nCombo) const;

  CSysParam* m_pParam = nullptr;
  ISysparamDlgHost* m_pHost = nullptr;
  CFontSizeCombo m_cbSize;
};

class CSysparmTab2 : public CPropertyPage {
 public:
  enum { IDD = 220 };
  CSysparmTab2();
  void Attach(CSysParam* pParam, ISysparamDlgHost* pHost) {
    m_pParam = pParam;
    m_pHost = pHost;
  }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  afx_msg void OnLastPageRule();
  afx_msg void OnSlotChanged();
  afx_msg void OnKind0();
  afx_msg void OnKind1();
  afx_msg void OnKind2();
  afx_msg void OnClearRecent();
  afx_msg void OnHelp();
  DECLARE_MESSAGE_MAP()

 private:
  void ApplyEnablingRule();
  void ShowSlot();
  void FillList(int nCombo, const UINT* pIDs, int nCount, int nSelect);

  CSysParam* m_pParam = nullptr;
  ISysparamDlgHost* m_pHost = nullptr;
  // Home-page slot 0: its kind, its address and whether it had one of its own.
  CUIntArray m_arrHomeType;
  CStringArray m_arrHomeUrl;
  BOOL m_bOwnUrl = FALSE;
};

class CSysparamDlg : public CPropertySheet {
 public:
  // pParam NULL: the program's g_pSysParam; pHost NULL: the defaults.
  CSysparamDlg(LPCSTR pszCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0, CSysParam* pParam = NULL,
               ISysparamDlgHost* pHost = NULL);

  int GetFirstPageIndex() const { return m_nPage1; }
  int GetSecondPageIndex() const { return m_nPage2; }
  CSysparmTab1& GetTab1() { return m_tab1; }
  CSysparmTab2& GetTab2() { return m_tab2; }

  // Alt+G shows the first page, Alt+A the second.
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  DECLARE_MESSAGE_MAP()

 private:
  ISysparamDlgHost m_defaultHost;
  CSysparmTab1 m_tab1;
  CSysparmTab2 m_tab2;
  int m_nPage1 = -1;
  int m_nPage2 = -1;
};
