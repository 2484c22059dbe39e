#pragma once
// The page files' small dialogs: the layout a new page is made from, and the
// page file to open (the user's page files by title).
#include <afxwin.h>

// The layout dialog: the layouts a new page can take ("Blank", the empty
// page, first); returns the chosen name and whether it is the resource
// package's (never here: no package layouts are installed).
class CPageLayoutDlg : public CDialog {
 public:
  enum { IDD = 201, IDC_LIST = 2011 };
  explicit CPageLayoutDlg(CWnd* pParent) : CDialog(IDD, pParent) {}
  CString m_strName;
  BOOL m_bFromResource = FALSE;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
};

// The open-page dialog over a list of page files (full paths).
class COpenPageDlg : public CDialog {
 public:
  enum { IDD = 202, IDC_LIST = 2021 };
  COpenPageDlg(CWnd* pParent, const CStringArray& arrFiles) : CDialog(IDD, pParent) { m_arrFiles.Copy(arrFiles); }
  CString m_strPath;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CStringArray m_arrFiles;
};
