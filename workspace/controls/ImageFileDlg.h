#pragma once
// The file dialog of the bitmap export: the class library's save dialog with
// two choices of what to save (the caller gives their meanings; the bitmap
// export uses 1 for the whole page and 2 for the active pane frame). The
// desktop's chooser has no window to add controls to: the two choices are
// offered beside it as radio buttons and read back when it closes.
#include <afxdlgs.h>

class CZephImageFileDialog : public CFileDialog {
  DECLARE_DYNAMIC(CZephImageFileDialog)

 public:
  enum { IDC_CHOICE1 = 9505, IDC_CHOICE2 = 9506 };

  CZephImageFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags,
                       LPCSTR lpszFilter, int nInitialChoice, CWnd* pParentWnd = NULL);

  // Offers the choices (strings 47254 and 47255, the current one checked)
  // under the caption 47252; on OK the choice is the radio left checked.
  INT_PTR DoModal() override;
  int GetChoice() const { return m_nChoice; }
  // 9505 or 9506: the choice becomes 1 or 2.
  void SelectChoice(UINT nID);
  // Every name is accepted; replacing a file is the chooser's question.
  virtual BOOL OnFileNameOK() { return FALSE; }

 private:
  int m_nChoice;
  CString m_strTitle;
};

// Appends lpszExt (".bmp") to strPath unless the path already ends with it,
// in any case.
void AppendExtensionIfMissing(CString& strPath, LPCSTR lpszExt);
