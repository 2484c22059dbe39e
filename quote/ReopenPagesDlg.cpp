/*
 * Shows pairs of strings as ticked lines and hands the ticked ones back when the dialog ends.
 * Creating the window runs OnInitDialog, which has FillList build the lines; each line carries the
 * index of its pair. OK and Cancel both end in Finish, which rewrites the result array, destroys
 * the window and then notifies the frame.
 */
#include "ReopenPagesDlg.h"

namespace {
const UINT kCmdActivateFrame = 6014;
}

BEGIN_MESSAGE_MAP(CReopenPagesDlg, CDialog)
  ON_WM_CLOSE()
END_MESSAGE_MAP()

CReopenPagesDlg::CReopenPagesDlg(CWnd* pFrame, const CStringArray& arrPages, CStringArray& arrChosen)
    : CDialog(IDD, pFrame), m_pFrame(pFrame), m_arrPages(arrPages), m_arrChosen(arrChosen) {}

BOOL CReopenPagesDlg::Create(CWnd* pParent) {
  if (!CDialog::Create(IDD, pParent)) return FALSE;
  ShowWindow(SW_SHOW);
  CenterWindow();
  return TRUE;
}

void CReopenPagesDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LIST, m_list);
}

BOOL CReopenPagesDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_list.SetCheckStyle(BS_AUTOCHECKBOX);
  FillList();
  return TRUE;
}

void CReopenPagesDlg::FillList() {
  m_list.ResetContent();
  // A title without a partner at the end is left out: five strings give pairs 0 and 2.
  for (int i = 0; i + 1 < m_arrPages.GetSize(); i += 2) {
    if (m_arrPages[i].IsEmpty() || m_arrPages[i + 1].IsEmpty()) continue;
    const int at = m_list.AddString(m_arrPages[i]);
    m_list.SetItemData(at, static_cast<DWORD_PTR>(i));  // the pair it shows
    m_list.SetCheck(at, BST_CHECKED);
  }
}

void CReopenPagesDlg::Finish(BOOL bKeep) {
  m_arrChosen.RemoveAll();
  const int n = bKeep && m_list.m_hWnd ? m_list.GetCount() : 0;
  for (int i = 0; i < n; i++) {
    if (m_list.GetCheck(i) != BST_CHECKED) continue;
    const int at = static_cast<int>(m_list.GetItemData(i));
    if (at + 1 < m_arrPages.GetSize()) m_arrChosen.Add(m_arrPages[at] + ";" + m_arrPages[at + 1]);
  }
  // DestroyWindow ends in PostNcDestroy, which deletes this object, so the frame pointer is copied
  // first and no member is used afterwards.
  CWnd* frame = m_pFrame;
  DestroyWindow();
  if (frame && ::IsWindow(frame->m_hWnd)) frame->PostMessage(WM_COMMAND, kCmdActivateFrame, 0);
}

void CReopenPagesDlg::OnOK() { Finish(TRUE); }
void CReopenPagesDlg::OnCancel() { Finish(FALSE); }
