#include "MatchReportBarDlg.h"

#include <OrloProxy.h>

#include "MatchReportPaneWnd.h"
#include "SettingsFontControls.h"
#include "ZephLog.h"

namespace {

enum : int {
  kAdd = 1101,
  kRemove = 1102,
  kDisType1 = 1181,
  kDisType2 = 1182,
  kAccounts = 1202,
  kRows = 1242,
  kFontSize = 1243,
  kTextFace = 1244,
  kDigitFace = 1245,
};
constexpr UINT kBmpButtons = 55;

CZephLog& Log() {
  static CZephLog log;
  return log;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMatchReportBarDlg, CDialog)
  ON_WM_DESTROY()
  ON_BN_CLICKED(kAdd, OnAdd)
  ON_BN_CLICKED(kRemove, OnRemove)
  ON_NOTIFY(NM_CLICK, kAccounts, OnListClick)
  ON_NOTIFY(LVN_ITEMCHANGED, kAccounts, OnListClick)
  ON_MESSAGE(WM_ORLO_NOTIFY, OnOrloNotify)
END_MESSAGE_MAP()

BOOL CMatchReportBarDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The verification's answer comes through the stock manager's notices.
  m_editor.Init();
  m_list.SubclassDlgItem(kAccounts, this);
  m_cbText.SubclassDlgItem(kTextFace, this);
  m_cbDigit.SubclassDlgItem(kDigitFace, this);
  m_cbSize.SubclassDlgItem(kFontSize, this);
  m_cbRows.SubclassDlgItem(kRows, this);
  m_btnAdd.SubclassDlgItem(kAdd, this);
  m_btnRemove.SubclassDlgItem(kRemove, this);
  m_btnAdd.SetBitmap(kBmpButtons, 16, 16, 5, RGB(192, 192, 192));
  m_btnRemove.SetBitmap(kBmpButtons, 16, 16, 7, RGB(192, 192, 192));

  CheckDlgButton(kDisType1, 0);
  CheckDlgButton(kDisType2, 0);
  CUIntArray types;
  m_data.GetDisTypes(&types);
  for (INT_PTR i = 0; i < types.GetSize(); i++) {
    if (types[i] == 1) CheckDlgButton(kDisType1, 1);
    if (types[i] == 2) CheckDlgButton(kDisType2, 1);
  }
  m_nRowsIndex = m_data.m_nRows;
  m_cbRows.ResetContent();
  for (int n = CMatchReportBarData::kMinRows; n <= CMatchReportBarData::kMaxRows; n++) {
    CString text;
    text.Format("%d", n);
    m_cbRows.AddString(text);
  }
  m_cbRows.SetCurSel(m_data.m_nRows - CMatchReportBarData::kMinRows);

  m_list.DeleteAllItems();
  while (m_list.DeleteColumn(0)) {
  }
  m_list.InsertColumn(0, "", LVCFMT_LEFT, 120);
  InitListData();

  settingsfont::FillFaceCombos(m_cbText, m_cbDigit);
  m_cbSize.FillSizes();
  settingsfont::ShowFontSet(m_cbSize, m_cbText, m_cbDigit, m_data);
  m_editor.UpdateDeleteButton();
  // Opened without a parent: centred on the screen rather than where the toolkit puts it.
  CenterWindow();
  return TRUE;
}

void CMatchReportBarDlg::InitListData() {
  CStringArray accounts;
  m_data.GetAccounts(&accounts);
  const auto& isMatch = GetMatchReportPaneHooks().fnIsMatchAccount;
  for (INT_PTR i = 0; i < accounts.GetSize(); i++) {
    if (accounts[i].IsEmpty()) {
      Log()(64).Write("CMatchReportBarDlg::InitListData()--IDEMPTY");
    } else if (isMatch && isMatch(accounts[i])) {
      m_list.InsertItem(m_list.GetItemCount(), accounts[i]);
    } else {
      Log()(64).Write("CMatchReportBarDlg::InitListData()--NOInAID--%s", static_cast<LPCSTR>(accounts[i]));
    }
  }
}

void CMatchReportBarDlg::OnListClick(NMHDR*, LRESULT* pResult) {
  m_editor.UpdateDeleteButton();
  if (pResult) *pResult = 0;
}

BOOL CMatchReportBarDlg::PreTranslateMessage(MSG* pMsg) {
  return m_editor.PreTranslateMessage(pMsg) || CDialog::PreTranslateMessage(pMsg);
}

void CMatchReportBarDlg::OnOK() {
  CUIntArray types;
  if (IsDlgButtonChecked(kDisType1)) types.Add(1);
  if (IsDlgButtonChecked(kDisType2)) types.Add(2);
  m_data.SetDisTypes(&types);
  const int sel = m_cbRows.GetCurSel();
  if (sel >= 0) {
    m_nRowsIndex = sel;
    m_data.m_nRows = sel + CMatchReportBarData::kMinRows;
  }
  CStringArray accounts;
  for (int i = 0; i < m_list.GetItemCount(); i++) accounts.Add(m_list.GetItemText(i, 0));
  m_data.SetAccounts(&accounts);
  CString id;
  if (CurrentMatchBrokerID(id, TRUE)) m_data.SetBrokerID(id);
  m_data.SetFontSize(m_cbSize.GetSelectedSize());
  settingsfont::StoreFaces(m_cbText, m_cbDigit, m_data);
  CDialog::OnOK();
}

void CMatchReportBarDlg::OnDestroy() {
  m_editor.Destroy();
  CDialog::OnDestroy();
}
