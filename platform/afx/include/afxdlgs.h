#pragma once
// Property sheets and wizards. The sheet is the class library's own window here:
// a dialog with a tab control (none in wizard mode), the standard buttons, and
// the pages as child dialogs made on their first activation. It answers the PSM_
// messages so that code which sends or posts them works.
#include <vector>

#include "afxcmn.h"
#include "afxwin.h"

#ifndef PSM_SETCURSEL
#define PSH_DEFAULT 0x00000000
#define PSH_PROPTITLE 0x00000001
#define PSH_USEHICON 0x00000002
#define PSH_PROPSHEETPAGE 0x00000008
#define PSH_WIZARDHASFINISH 0x00000010
#define PSH_WIZARD 0x00000020
#define PSH_USEPSTARTPAGE 0x00000040
#define PSH_NOAPPLYNOW 0x00000080
#define PSH_USECALLBACK 0x00000100
#define PSH_HASHELP 0x00000200
#define PSH_MODELESS 0x00000400
#define PSH_WIZARD97 0x01000000
#define PSH_NOCONTEXTHELP 0x02000000

#define PSP_DEFAULT 0x00000000
#define PSP_DLGINDIRECT 0x00000001
#define PSP_USETITLE 0x00000008
#define PSP_HASHELP 0x00000020

#define PSM_SETCURSEL (WM_USER + 101)
#define PSM_REMOVEPAGE (WM_USER + 102)
#define PSM_ADDPAGE (WM_USER + 103)
#define PSM_CHANGED (WM_USER + 104)
#define PSM_CANCELTOCLOSE (WM_USER + 107)
#define PSM_QUERYSIBLINGS (WM_USER + 108)
#define PSM_UNCHANGED (WM_USER + 109)
#define PSM_APPLY (WM_USER + 110)
#define PSM_SETTITLEA (WM_USER + 111)
#define PSM_SETWIZBUTTONS (WM_USER + 112)
#define PSM_PRESSBUTTON (WM_USER + 113)
#define PSM_SETCURSELID (WM_USER + 114)
#define PSM_SETFINISHTEXTA (WM_USER + 115)
#define PSM_GETTABCONTROL (WM_USER + 116)
#define PSM_ISDIALOGMESSAGE (WM_USER + 117)
#define PSM_GETCURRENTPAGEHWND (WM_USER + 118)
#define PSM_SETTITLE PSM_SETTITLEA
#define PSM_SETFINISHTEXT PSM_SETFINISHTEXTA

#define PSN_FIRST (0U - 200U)
#define PSN_SETACTIVE (PSN_FIRST - 0)
#define PSN_KILLACTIVE (PSN_FIRST - 1)
#define PSN_APPLY (PSN_FIRST - 2)
#define PSN_RESET (PSN_FIRST - 3)
#define PSN_HELP (PSN_FIRST - 5)
#define PSN_WIZBACK (PSN_FIRST - 6)
#define PSN_WIZNEXT (PSN_FIRST - 7)
#define PSN_WIZFINISH (PSN_FIRST - 8)
#define PSN_QUERYCANCEL (PSN_FIRST - 9)

#define PSWIZB_BACK 0x00000001
#define PSWIZB_NEXT 0x00000002
#define PSWIZB_FINISH 0x00000004
#define PSWIZB_DISABLEDFINISH 0x00000008

#define PSBTN_BACK 0
#define PSBTN_NEXT 1
#define PSBTN_FINISH 2
#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5
#define PSBTN_HELP 6

#define PSNRET_NOERROR 0
#define PSNRET_INVALID 1
#define PSNRET_INVALID_NOCHANGEPAGE 2
#endif

// The buttons' ids.
#define ID_APPLY_NOW 0x3021
#define ID_WIZBACK 0x3023
#define ID_WIZNEXT 0x3024
#define ID_WIZFINISH 0x3025

// What the class library keeps of the page and sheet descriptions.
struct AFX_PROPSHEETPAGE {
  DWORD dwSize = sizeof(AFX_PROPSHEETPAGE);
  DWORD dwFlags = PSP_DEFAULT;
  HINSTANCE hInstance = NULL;
  LPCSTR pszTemplate = nullptr;
  LPCDLGTEMPLATE pResource = nullptr;  // PSP_DLGINDIRECT
  LPCSTR pszTitle = nullptr;           // PSP_USETITLE
  LPARAM lParam = 0;
};
struct AFX_PROPSHEETHEADER {
  DWORD dwSize = sizeof(AFX_PROPSHEETHEADER);
  DWORD dwFlags = PSH_DEFAULT;
  HWND hwndParent = NULL;
  HINSTANCE hInstance = NULL;
  LPCSTR pszCaption = nullptr;
  UINT nPages = 0;
  UINT nStartPage = 0;
};

class CPropertySheet;

class CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)

 public:
  CPropertyPage() = default;
  explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
  explicit CPropertyPage(LPCSTR lpszTemplateName, UINT nIDCaption = 0);
  ~CPropertyPage() override;

  // Tells the sheet to enable (or, when no page is modified, disable) Apply.
  void SetModified(BOOL bChanged = TRUE);
  BOOL IsModified() const { return m_bModified; }
  LRESULT QuerySiblings(WPARAM wParam, LPARAM lParam);
  void CancelToClose();

  // The sheet's calls. OnKillActive runs DDX (UpdateData); FALSE keeps the page.
  virtual BOOL OnSetActive();
  virtual BOOL OnKillActive();
  // Runs OnOK; FALSE keeps the sheet open on this page.
  virtual BOOL OnApply();
  virtual void OnReset();
  virtual BOOL OnQueryCancel() { return TRUE; }
  virtual BOOL OnWizardFinish() { return TRUE; }
  // 0: the previous/next page; -1: stay; else the template id of the page to go to.
  virtual LRESULT OnWizardBack() { return 0; }
  virtual LRESULT OnWizardNext() { return 0; }

  AFX_PROPSHEETPAGE m_psp;
  CString m_strCaption;

 protected:
  void OnOK() override {}
  void OnCancel() override {}
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  CPropertySheet* GetSheet() const;

 private:
  friend class CPropertySheet;
  void InitPage(UINT nIDCaption);
  BOOL CreatePage(CPropertySheet* pSheet);
  BOOL m_bModified = FALSE;
  BOOL m_bFirstSetActive = TRUE;
};

class CPropertySheet : public CWnd {
  DECLARE_DYNAMIC(CPropertySheet)

 public:
  CPropertySheet() = default;
  explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
  explicit CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
  ~CPropertySheet() override;

  void Construct(UINT nIDCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
  void Construct(LPCSTR pszCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);

  // Pages may be added or removed while the sheet runs.
  void AddPage(CPropertyPage* pPage);
  void RemovePage(CPropertyPage* pPage);
  void RemovePage(int nPage);

  int GetPageCount() const { return (int)m_pages.size(); }
  CPropertyPage* GetPage(int nPage) const;
  int GetPageIndex(CPropertyPage* pPage) const;
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const;
  BOOL SetActivePage(int nPage);
  BOOL SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }
  CTabCtrl* GetTabControl() const;
  void SetTitle(LPCSTR lpszText, UINT nStyle = 0);
  void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
  BOOL IsWizard() const { return (m_psh.dwFlags & (PSH_WIZARD | PSH_WIZARD97)) != 0; }
  void SetWizardButtons(DWORD dwFlags) { SendMessage(PSM_SETWIZBUTTONS, 0, (LPARAM)dwFlags); }
  void SetFinishText(LPCSTR lpszText) { SendMessage(PSM_SETFINISHTEXTA, 0, (LPARAM)lpszText); }
  BOOL PressButton(int nButton) { return (BOOL)SendMessage(PSM_PRESSBUTTON, (WPARAM)nButton); }

  // Modal: IDOK, IDCANCEL or (wizards) ID_WIZFINISH; -1 when the sheet cannot be made.
  virtual INT_PTR DoModal();
  // Modeless: OK and Cancel destroy the window.
  virtual BOOL Create(CWnd* pParentWnd = NULL, DWORD dwStyle = (DWORD)-1, DWORD dwExStyle = 0);
  void EndDialog(int nEndID);

  virtual BOOL OnInitDialog();
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  AFX_PROPSHEETHEADER m_psh;
  CString m_strCaption;
  CWnd* m_pParentWnd = nullptr;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

 private:
  friend INT_PTR CALLBACK AfxSheetDlgProc(HWND, UINT, WPARAM, LPARAM);
  friend class CPropertyPage;
  BOOL CreateSheetWindow(HWND hWndParent, BOOL bModal);
  void LayOut();
  BOOL Activate(int nPage, BOOL bKillCurrent);
  BOOL ApplyAll();
  void ResetAll();
  void UpdateApply();
  void UpdateWizardButtons();
  void OnButton(UINT nID);
  void Close(int nResult);
  int IndexOfTemplate(LRESULT nID) const;

  std::vector<CPropertyPage*> m_pages;
  int m_nActive = -1;
  BOOL m_bModal = FALSE;
  DWORD m_dwWizButtons = PSWIZB_BACK | PSWIZB_NEXT;
  BOOL m_bCancelToClose = FALSE;
  int m_nResult = IDCANCEL;
  CTabCtrl m_tab;
  CRect m_rcPage;  // the pages' place in the sheet's client area
  std::vector<BYTE> m_template;
};

// The open/save and print dialogs: the class library's wrappers over the
// common dialogs. DoModal answers IDOK or IDCANCEL.
#include <commdlg.h>
#include <globalmem.h>

class CFileDialog : public CDialog {
  DECLARE_DYNAMIC(CFileDialog)

 public:
  // lpszFilter separates its names and patterns with '|' and ends with "||".
  explicit CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = NULL, LPCSTR lpszFileName = NULL,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = NULL,
                       CWnd* pParentWnd = NULL, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);

  OPENFILENAMEA m_ofn;

  INT_PTR DoModal() override;
  CString GetPathName() const;
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }
  // Multi-select: the full path of each file chosen, in order.
  POSITION GetStartPosition() const { return (POSITION)m_ofn.lpstrFile; }
  CString GetNextPathName(POSITION& pos) const;

 protected:
  BOOL m_bOpenFileDialog;
  CWnd* m_pOwner;
  CString m_strFilter;  // '\0'-separated
  CString m_strDefExt;
  char m_szFileName[MAX_PATH] = {};
  char m_szFileTitle[MAX_PATH] = {};
};

class CPrintDialog : public CDialog {
  DECLARE_DYNAMIC(CPrintDialog)

 public:
  explicit CPrintDialog(BOOL bPrintSetupOnly,
                        DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                        PD_NOSELECTION,
                        CWnd* pParentWnd = NULL);

  PRINTDLGA m_pd;

  INT_PTR DoModal() override;
  // The printer's without asking (PD_RETURNDEFAULT).
  BOOL GetDefaults();
  // The DC made by the dialog (PD_RETURNDC); the caller deletes it.
  HDC GetPrinterDC() const { return m_pd.hDC; }
  // A DC for the printer chosen, made from hDevNames.
  HDC CreatePrinterDC();
  int GetCopies() const { return m_pd.nCopies; }
  BOOL PrintCollate() const { return (m_pd.Flags & PD_COLLATE) != 0; }
  BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
  BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
  BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
  BOOL PrintToFile() const { return (m_pd.Flags & PD_PRINTTOFILE) != 0; }
  int GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
  int GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }
  CString GetDeviceName() const;
  CString GetDriverName() const;
  CString GetPortName() const;

 protected:
  CWnd* m_pOwner;
  CString DevNamesText(int which) const;
};
