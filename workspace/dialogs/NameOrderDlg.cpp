/*
 * Lets the user reorder and rename a list of names, each tied to an id. CNameOrderList holds a
 * working copy of both arrays, and the list box mirrors it row for row, so a change is made in the
 * copy first and then shown. The caller's arrays are rewritten only in OnOK, through pointers kept
 * since the constructor, so they must outlive the dialog; Cancel leaves them as they were.
 */
#include "NameOrderDlg.h"

#include <map>

#include "PaneRecord.h"
#include "TabBar.h"
#include "zephDoModal.h"

void CNameOrderList::Fill(const CStringArray& names, const CUIntArray& ids) {
  // Only full pairs are taken: with four names and three ids the fourth name is left out.
  for (INT_PTR i = 0; i < names.GetSize() && i < ids.GetSize(); i++) {
    m_names.Add(names[i]);
    m_ids.Add(ids[i]);
  }
}

// Name and id move together, so an id stays with its name wherever the row goes.
void CNameOrderList::Swap(int i, int j) {
  const CString name = m_names[i];
  m_names[i] = m_names[j];
  m_names[j] = name;
  const UINT id = m_ids[i];
  m_ids[i] = m_ids[j];
  m_ids[j] = id;
}

BEGIN_MESSAGE_MAP(CNameOrderDlg, CDialog)
  ON_BN_CLICKED(IDC_RENAME, OnRename)
  ON_BN_CLICKED(IDC_UP, OnMoveUp)
  ON_BN_CLICKED(IDC_DOWN, OnMoveDown)
  ON_LBN_SELCHANGE(IDC_LIST, OnSelChange)
END_MESSAGE_MAP()

CNameOrderDlg::CNameOrderDlg(CStringArray& names, CUIntArray& ids, CWnd* pParent)
    : CDialog(IDD, pParent), m_pResultIds(&ids), m_pResultNames(&names), m_pOwnerWnd(pParent) {
  m_list.Fill(names, ids);
}

void CNameOrderDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_RENAME, m_btnRename);
  DDX_Control(pDX, IDC_UP, m_btnUp);
  DDX_Control(pDX, IDC_DOWN, m_btnDown);
  DDX_Control(pDX, IDC_LIST, m_wndList);
}

BOOL CNameOrderDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_btnUp.SetBitmap(IDB_ARROWS, 16, 16, 3, RGB(192, 192, 192));
  m_btnDown.SetBitmap(IDB_ARROWS, 16, 16, 4, RGB(192, 192, 192));
  FillList();
  return TRUE;
}

int CNameOrderDlg::Selection() const { return m_wndList.GetCurSel(); }

void CNameOrderDlg::InsertRow(int i) { m_wndList.InsertString(i, m_list.GetName(i)); }

void CNameOrderDlg::FillList() {
  m_wndList.ResetContent();
  for (int i = 0; i < m_list.GetCount(); i++) InsertRow(i);
  UpdateButtons();
}

void CNameOrderDlg::UpdateButtons() {
  const int s = Selection();
  const int n = m_list.GetCount();
  // No selection leaves both enabled: up then does nothing, down picks the first row.
  m_btnUp.EnableWindow(s != 0);
  // With three rows, row 0 disables up and row 2 disables down; a single row disables both.
  m_btnDown.EnableWindow(s != n - 1);
}

void CNameOrderDlg::OnMoveUp() {
  const int s = Selection();
  if (s == 0) return;
  if (s >= 1 && s < m_list.GetCount()) {
    UpdateData(TRUE);
    m_list.Swap(s - 1, s);
    UpdateData(FALSE);
    // The higher row goes first so that s - 1 still names the right one. The new rows go in from
    // the lower index up, each at its final place.
    m_wndList.DeleteString(s);
    m_wndList.DeleteString(s - 1);
    InsertRow(s - 1);
    InsertRow(s);
  }
  m_wndList.SetFocus();
  m_wndList.SetCurSel(s - 1);
  UpdateButtons();
}

void CNameOrderDlg::OnMoveDown() {
  const int s = Selection();
  const int n = m_list.GetCount();
  if (s + 1 == n) return;
  if (s >= 0 && s < n - 1) {
    UpdateData(TRUE);
    m_list.Swap(s, s + 1);
    UpdateData(FALSE);
    // Moving A down in A, B, C: the copy becomes B, A, C, the box drops B at row 1 and gets it
    // back at row 0. A itself is never removed.
    m_wndList.DeleteString(s + 1);
    InsertRow(s);
  }
  m_wndList.SetFocus();
  m_wndList.SetCurSel(s + 1);
  UpdateButtons();
}

void CNameOrderDlg::OnSelChange() { UpdateButtons(); }

void CNameOrderDlg::OnRename() {
  if (m_list.GetCount() == 0) return;
  int s = Selection();
  if (s < 0) s = 0;
  m_wndList.SetFocus();
  const CString strOld = m_list.GetName(s);
  CTabRenameDlg dlg(strOld, m_pOwnerWnd, this);
  if (zephDoModal(&dlg) == IDOK) {
    const CString strNew = dlg.GetName();
    // Has to come before the search for used names, which would find the unchanged name in its own
    // row.
    if (strNew == strOld) return;
    std::map<CString, int> used;
    for (int i = 0; i < m_list.GetCount(); i++) used[m_list.GetName(i)] = i;
    // The match is case-sensitive, so a name differing only in case is accepted.
    if (strNew.IsEmpty() || used.count(strNew)) {
      if (const auto& fn = GetPageModelHooks().fnShowMessageId) fn(IDS_NAME_USED, MB_OK);
    } else {
      m_list.SetName(s, strNew);
      FillList();
    }
  }
  // FillList empties the box and with it the selection, so the row is selected again and the
  // buttons updated to match.
  m_wndList.SetCurSel(s);
  UpdateButtons();
}

void CNameOrderDlg::OnOK() {
  // Both arrays are emptied and refilled in the same loop, which keeps name and id at equal
  // positions.
  m_pResultIds->SetSize(0);
  m_pResultNames->SetSize(0);
  for (int i = 0; i < m_wndList.GetCount() && i < m_list.GetCount(); i++) {
    m_pResultNames->Add(m_list.GetName(i));
    m_pResultIds->Add(m_list.GetID(i));
  }
  CDialog::OnOK();
}
