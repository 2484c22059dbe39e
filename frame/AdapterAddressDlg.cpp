#include "AdapterAddressDlg.h"

#include "TradeUtil.h"

BEGIN_MESSAGE_MAP(CAdapterAddressDlg, CDialog)
  ON_WM_TIMER()
  ON_BN_CLICKED(IDC_REFRESH, OnRefresh)
END_MESSAGE_MAP()

CString CAdapterAddressDlg::BuildText() {
  CStringArray addresses;
  CTradeUtil::GetMacAddressList(addresses, FALSE);
  CString text;
  for (int i = 0; i < addresses.GetSize(); i++) text += addresses[i] + "\r\n";
  return text;
}

void CAdapterAddressDlg::Fill() { SetDlgItemText(IDC_ADDRESSES, BuildText()); }

BOOL CAdapterAddressDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetTimer(kFillTimer, 100, nullptr);
  return TRUE;
}

void CAdapterAddressDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kFillTimer) {
    CDialog::OnTimer(nIDEvent);
    return;
  }
  KillTimer(kFillTimer);
  Fill();
}

void CAdapterAddressDlg::OnRefresh() { Fill(); }
