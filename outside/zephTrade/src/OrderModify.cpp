#include "OrderModify.h"

#include <cmath>
#include <cstdlib>

#include "OrderUtil.h"
#include "StockMgr2.h"
#include "zephCommon.h"
#include "zephStock.h"
#include "TradeTexts.h"

int COrderModifyBase::m_nModifyType = 1;

BEGIN_MESSAGE_MAP(COrderModifyBase, CDialog)
ON_BN_CLICKED(IDC_MODE_PRICE, OnModeChange)
ON_BN_CLICKED(IDC_MODE_VOLUME, OnModeChange)
END_MESSAGE_MAP()

COrderModifyBase::COrderModifyBase(UINT nIDTemplate, COrder* pOrder, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_pOrder(pOrder) {}

int COrderModifyBase::GetUnit() const {
  if (!m_pOrder) return 1;
  CStockKey* key = StockMgr()->GetPoolStockKey(m_pOrder->m_strSymbolID);
  const int unit = m_pOrder->GetVolUnit(key);
  return unit > 0 ? unit : 1;
}

int COrderModifyBase::GetRemainUnits() const {
  if (!m_pOrder) return 0;
  const int remain = m_pOrder->m_nRemainVol > 0 ? m_pOrder->m_nRemainVol : 0;
  return remain / GetUnit();
}

UINT COrderModifyBase::CheckPrice(double dPrice) const {
  if (!m_pOrder || !(dPrice > 0)) return 52420;
  COrder changed(*m_pOrder);
  changed.m_dPrice = dPrice;
  changed.m_nPriceType = 0;
  CStockKey* key = StockMgr()->AddPoolStockKey(m_pOrder->m_strSymbolID);
  const int check = changed.IsValid(key);
  if (key) StockMgr()->DelPoolStockKey(m_pOrder->m_strSymbolID);
  // The volume of a resting order is what is open; the price alone is asked here.
  if (check == ORDER_CHECK_OK || check == ORDER_CHECK_BAD_VOLUME || check == ORDER_CHECK_BAD_LOT ||
      check == ORDER_CHECK_OVER_MAX)
    return 0;
  return check == ORDER_CHECK_ABOVE_LIMIT || check == ORDER_CHECK_BELOW_LIMIT ? 52421 : 52420;
}

UINT COrderModifyBase::CheckTakeOff(int nUnits) const {
  // Taking off all that is open would ask for an open volume of 0, which the
  // broker reads as "keep": that is a cancel, not a change.
  if (nUnits <= 0 || nUnits >= GetRemainUnits()) return 52422;
  return 0;
}

BOOL COrderModifyBase::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_pOrder) return TRUE;
  const CString side = TradeText(m_pOrder->m_cBS == 'B' ? 52479 : 52480);
  CString summary;
  summary.Format("%s %s %s  %s", static_cast<LPCSTR>(m_pOrder->m_strOrderNo), static_cast<LPCSTR>(side),
                 static_cast<LPCSTR>(m_pOrder->FormatSymbolString()), static_cast<LPCSTR>(m_pOrder->m_strAccount));
  SetDlgItemText(IDC_SUMMARY, summary);
  CString remain;
  remain.Format("%d", GetRemainUnits());
  SetDlgItemText(IDC_REMAIN, remain);
  SetDlgItemText(IDC_UNIT, m_pOrder->GetVolUnitTypeString());
  SetDlgItemText(IDC_PRICE, COrderUtil::ConvertNumber(m_pOrder->m_dPrice, m_pOrder->m_nPriceDecimal));
  SetDlgItemText(IDC_VOLUME, "");
  CheckRadioButton(IDC_MODE_PRICE, IDC_MODE_VOLUME, m_nModifyType == 1 ? IDC_MODE_PRICE : IDC_MODE_VOLUME);
  ShowMode();
  return TRUE;
}

void COrderModifyBase::ShowMode() {
  const BOOL price = IsDlgButtonChecked(IDC_MODE_PRICE) == BST_CHECKED;
  if (CWnd* w = GetDlgItem(IDC_PRICE)) w->EnableWindow(price);
  if (CWnd* w = GetDlgItem(IDC_VOLUME)) w->EnableWindow(!price);
  if (CWnd* w = GetDlgItem(price ? IDC_PRICE : IDC_VOLUME)) w->SetFocus();
}

void COrderModifyBase::OnModeChange() { ShowMode(); }

void COrderModifyBase::OnOK() {
  if (!m_pOrder) return;
  const BOOL price = IsDlgButtonChecked(IDC_MODE_PRICE) == BST_CHECKED;
  CString text;
  GetDlgItemText(price ? IDC_PRICE : IDC_VOLUME, text);
  text.Remove(',');
  text.Trim();
  char* end = nullptr;
  UINT refusal = 0;
  double priceValue = 0;
  long units = 0;
  if (price) {
    priceValue = std::strtod(text, &end);
    refusal = text.IsEmpty() || !end || *end ? 52420 : CheckPrice(priceValue);
  } else {
    units = std::strtol(text, &end, 10);
    refusal = text.IsEmpty() || !end || *end ? 52422 : CheckTakeOff(static_cast<int>(units));
  }
  if (refusal) {
    CString why;
    why.LoadString(refusal);
    zephShowMessageStr(m_hWnd, why, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  m_nModifyType = price ? 1 : 0;
  if (price) {
    m_pOrder->m_dPrice = priceValue;
    m_pOrder->m_nPriceType = 0;
  } else {
    m_pOrder->m_nVol = m_pOrder->m_nRemainVol - static_cast<int>(units) * GetUnit();
  }
  CDialog::OnOK();
}
