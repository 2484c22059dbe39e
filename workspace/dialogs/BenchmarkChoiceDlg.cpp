#include "BenchmarkChoiceDlg.h"

#include <StrUtil.h>

#include "IStockMgr.h"
#include "ModeData.h"
#include "zephCommon.h"

namespace {

constexpr UINT kIdsFirstList = 60520;  // + the list number
constexpr UINT kIdsNothingChecked = 43516;
constexpr int kNameTable = 2;

std::shared_ptr<CCheckItemList> CopyOf(const CCheckItemList* p) {
  return std::make_shared<CCheckItemList>(p ? *p : CCheckItemList());
}

}  // namespace

BEGIN_MESSAGE_MAP(CBenchmarkChoiceDlg, CDialog)
  ON_BN_CLICKED(CBenchmarkChoiceDlg::IDC_SHOW, OnShowClicked)
  ON_CBN_SELCHANGE(CBenchmarkChoiceDlg::IDC_LISTS, OnListSelChange)
END_MESSAGE_MAP()

CBenchmarkChoiceDlg::CBenchmarkChoiceDlg(BOOL bShow, int nSelected, const CCheckItemList* pList0,
                                         const CCheckItemList* pList1, CWnd* pParent)
    : CDialog(IDD, pParent),
      m_bShow(bShow),
      m_nSelected(nSelected),
      m_nShown(nSelected),
      m_results{CopyOf(pList0), CopyOf(pList1)},
      m_work{CopyOf(pList0), CopyOf(pList1)} {}

CCheckItemList* CBenchmarkChoiceDlg::GetResultList(int nIndex) const {
  return nIndex == 0 || nIndex == 1 ? m_results[nIndex].get() : nullptr;
}

void CBenchmarkChoiceDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SHOW, m_check);
  DDX_Control(pDX, IDC_LISTS, m_combo);
  DDX_Control(pDX, IDC_ITEMS, m_items);
}

BOOL CBenchmarkChoiceDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_items.SetCheckStyle(BS_AUTOCHECKBOX);
  m_check.SetCheck(m_bShow ? BST_CHECKED : BST_UNCHECKED);
  FillListCombo();
  ShowSelectedList();
  return TRUE;
}

int CBenchmarkChoiceDlg::CurrentListNumber() const {
  const int nSel = m_combo.GetCurSel();
  return nSel < 0 ? -1 : static_cast<int>(m_combo.GetItemData(nSel));
}

void CBenchmarkChoiceDlg::EnableControls() {
  const BOOL bOn = m_check.GetCheck() == BST_CHECKED;
  m_combo.EnableWindow(bOn && m_combo.GetCount() > 1);
  m_items.EnableWindow(bOn);
}

void CBenchmarkChoiceDlg::FillListCombo() {
  m_combo.ResetContent();
  // A list without symbols is no choice.
  for (int n = 0; n < 2; n++)
    if (m_work[n] && m_work[n]->GetCount() > 0) {
      const int nItem = m_combo.AddString(CStrUtil::LoadResourceString(kIdsFirstList + n));
      m_combo.SetItemData(nItem, static_cast<DWORD_PTR>(n));
    }
  int nPick = 0;
  for (int i = 0; i < m_combo.GetCount(); i++)
    if (static_cast<int>(m_combo.GetItemData(i)) == m_nSelected) nPick = i;
  if (m_combo.GetCount() > 0) m_combo.SetCurSel(nPick);
  EnableControls();
}

void CBenchmarkChoiceDlg::ShowSelectedList() {
  m_items.EnableWindow(m_check.GetCheck() == BST_CHECKED);
  const int n = CurrentListNumber();
  if (n == 0 || n == 1) FillCheckList(m_work[n].get());
}

void CBenchmarkChoiceDlg::FillCheckList(const CCheckItemList* pList) {
  if (!m_items.GetSafeHwnd() || !pList) return;
  m_items.ResetContent();
  auto& fnMgr = GetModeDataHooks().fnStockMgr;
  IStockMgr* pMgr = fnMgr ? fnMgr() : nullptr;
  for (int i = 0; i < pList->GetCount(); i++) {
    // The symbol's name; its id where the name is unknown.
    CString text;
    if (!pMgr || !pMgr->LookUpSymbolString(kNameTable, pList->GetItemText(i), "", text) || text.IsEmpty())
      text = pList->GetItemText(i);
    const int nLine = m_items.AddString(text);
    if (nLine >= 0) m_items.SetCheck(nLine, pList->IsItemChecked(i) ? 1 : 0);
  }
}

void CBenchmarkChoiceDlg::StoreChecks(CCheckItemList* pList) {
  if (!pList || !m_items.GetSafeHwnd() || m_items.GetCount() != pList->GetCount()) return;
  for (int i = 0; i < pList->GetCount(); i++) pList->SetItemChecked(i, m_items.GetCheck(i) == 1);
}

void CBenchmarkChoiceDlg::OnShowClicked() { EnableControls(); }

void CBenchmarkChoiceDlg::OnListSelChange() {
  if (m_nShown == 0 || m_nShown == 1) StoreChecks(m_work[m_nShown].get());
  ShowSelectedList();
  m_nShown = CurrentListNumber();
}

void CBenchmarkChoiceDlg::OnOK() {
  const BOOL bOn = m_check.GetCheck() == BST_CHECKED;
  bool any = false;
  for (int i = 0; i < m_items.GetCount() && !any; i++) any = m_items.GetCheck(i) == 1;
  if (bOn && !any) {
    zephShowMessage(m_hWnd, kIdsNothingChecked, MB_OK | MB_ICONWARNING);
    return;
  }
  m_bShow = bOn;
  // With both lists empty the choice stays the list given.
  const int n = CurrentListNumber();
  if (n == 0 || n == 1) {
    m_nSelected = n;
    StoreChecks(m_work[n].get());
  }
  for (int k = 0; k < 2; k++) *m_results[k] = *m_work[k];
  CDialog::OnOK();
}
