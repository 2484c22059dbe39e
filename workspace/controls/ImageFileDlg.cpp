/*
 * Offers two radio choices beside the system file dialog and keeps the one picked, passing them
 * through a list that the dialog helper shares within the thread; a helper completes file names
 * with an extension.
 */
#include "ImageFileDlg.h"

#include <cstring>

#include "zwin/CommonDialogs.h"

IMPLEMENT_DYNAMIC(CZephImageFileDialog, CFileDialog)

namespace {
constexpr UINT kCaption = 47252;
constexpr UINT kChoiceText1 = 47254;
constexpr UINT kChoiceText2 = 47255;
}  // namespace

CZephImageFileDialog::CZephImageFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName,
                                           DWORD dwFlags, LPCSTR lpszFilter, int nInitialChoice, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd),
      m_nChoice(nInitialChoice) {}

void CZephImageFileDialog::SelectChoice(UINT nID) {
  if (nID == IDC_CHOICE1 || nID == IDC_CHOICE2) m_nChoice = (int)(nID - (IDC_CHOICE1 - 1));
}

INT_PTR CZephImageFileDialog::DoModal() {
  // The structure keeps only a pointer to the text, so the caption sits in a member that lives
  // until the dialog closes.
  if (m_strTitle.LoadString(kCaption) && !m_strTitle.IsEmpty()) m_ofn.lpstrTitle = m_strTitle;
  CString text1, text2;
  text1.LoadString(kChoiceText1);
  text2.LoadString(kChoiceText2);
  std::vector<zwin::DialogChoice>& choices = zwin::DialogChoices();
  choices.clear();
  // An initial choice other than 2 checks the first radio. Cancelling leaves m_nChoice as it was.
  choices.push_back({IDC_CHOICE1, (LPCSTR)text1, true, m_nChoice != 2});
  choices.push_back({IDC_CHOICE2, (LPCSTR)text2, true, m_nChoice == 2});
  INT_PTR nResult = CFileDialog::DoModal();
  if (nResult == IDOK) {
    for (const zwin::DialogChoice& c : choices)
      if (c.checked && (c.id == IDC_CHOICE1 || c.id == IDC_CHOICE2)) {
        SelectChoice(c.id);
        break;
      }
  }
  // The thread's choices would otherwise be offered by the next dialog.
  choices.clear();
  return nResult;
}

void AppendExtensionIfMissing(CString& strPath, LPCSTR lpszExt) {
  if (!lpszExt || !*lpszExt) return;
  CString ext(lpszExt);
  int n = ext.GetLength();
  // A path shorter than the extension gives an empty tail and so gets it appended. Only copies are
  // lowered: "PAGE.BMP" stays as it is.
  CString tail = strPath.GetLength() >= n ? strPath.Right(n) : CString();
  tail.MakeLower();
  ext.MakeLower();
  if (tail != ext) strPath += lpszExt;
}
