/*
 * Builds the texts of the order confirmation and runs its dialog. SendOrder hands it the orders
 * that passed the checks; OnInitDialog then sets one title and adds one list row per order, worded
 * by the action asked for. PreTranslateMessage filters the keyboard so that a key still held from
 * the window before cannot answer the dialog.
 */
#include "DealConfirmDlg.h"

#include "DealMgr.h"
#include "Order.h"
#include "OrderUtil.h"
#include "TradeTexts.h"

namespace {

CString ActionText(int nAction) {
  switch (nAction) {
    case AUTH_OPTION::DEAL_ACT_NEW: return TradeText(52482);
    case AUTH_OPTION::DEAL_ACT_CANCEL:
    case AUTH_OPTION::DEAL_ACT_CANCEL_ONE: return TradeText(52483);
    case AUTH_OPTION::DEAL_ACT_CHANGE_PRICE: return TradeText(52484);
    case AUTH_OPTION::DEAL_ACT_CHANGE_VOL: return TradeText(52485);
    default: return TradeText(52486);
  }
}

CString PriceText(const COrder& o) {
  // Price type 4 has no price to show, so a fixed word stands in; SendOne sends price 0 for the
  // same type.
  if (o.m_nPriceType == 4) return TradeText(52453);
  return COrderUtil::ConvertNumber(o.m_dPrice, o.m_nPriceDecimal);
}

}  // namespace

CString CDealConfirmDlg::FormatTitle(int nCount, int nAction) {
  CString s;
  s.Format(TradeText(52487), (LPCSTR)ActionText(nAction), nCount);
  return s;
}

CString CDealConfirmDlg::FormatRow(const COrder& o, int nAction) {
  // Whole units by integer division: 3000 with a unit of 1000 shows 3. A unit of 0 or less shows
  // the volume as it stands, which also avoids dividing by zero.
  const int unit = o.GetVolUnit(nullptr);
  CString vol;
  vol.Format("%d%s", unit > 0 ? o.m_nVol / unit : o.m_nVol, (LPCSTR)o.GetVolUnitTypeString());
  CString row;
  const CString side = TradeText(o.m_cBS == 'S' ? 52480 : 52479);
  if (nAction == AUTH_OPTION::DEAL_ACT_NEW) {
    const char tif = o.m_cTIF == 'I' ? 'I' : o.m_cTIF == 'F' ? 'F' : 'R';
    row.Format("%s %s %s %s %s %s %s", (LPCSTR)side, (LPCSTR)o.FormatSymbolString(), (LPCSTR)vol, (LPCSTR)PriceText(o),
               (LPCSTR)o.FormatOTString(), tif == 'R' ? "ROD" : tif == 'I' ? "IOC" : "FOK", (LPCSTR)o.m_strAccount);
  } else {
    row.Format("%s %s %s %s %s %s", (LPCSTR)ActionText(nAction), (LPCSTR)o.m_strOrderNo, (LPCSTR)side,
               (LPCSTR)o.FormatSymbolString(), (LPCSTR)vol, (LPCSTR)PriceText(o));
  }
  return row;
}

BOOL CDealConfirmDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_TITLE, FormatTitle(m_nCount, m_nAction));
  for (int i = 0; i < m_nCount; ++i)
    if (m_ppOrders[i])
      SendDlgItemMessage(IDC_ORDERS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>((LPCSTR)FormatRow(*m_ppOrders[i], m_nAction)));
  return TRUE;
}

// m_down holds the keys pressed since the dialog took the keyboard. Repeats, characters and
// releases of a key not in it are swallowed: an Enter held since before the dialog opened arrives
// as a repeat and would otherwise press the default button.
BOOL CDealConfirmDlg::PreTranslateMessage(MSG* pMsg) {
  switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // Bit 30: the key was down before this message, so a repeat.
      if (!(pMsg->lParam & (1 << 30))) m_down.insert(pMsg->wParam);
      else if (!m_down.count(pMsg->wParam)) return TRUE;
      break;
    case WM_CHAR:
      if ((pMsg->wParam == '\r' && !m_down.count(VK_RETURN)) || (pMsg->wParam == ' ' && !m_down.count(VK_SPACE)))
        return TRUE;
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      // A release removes the key, so its next use must start with a new press.
      if (!m_down.erase(pMsg->wParam)) return TRUE;
      break;
    default:
      break;
  }
  return CDialog::PreTranslateMessage(pMsg);
}
