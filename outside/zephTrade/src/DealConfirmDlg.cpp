#include "DealConfirmDlg.h"

#include "DealMgr.h"
#include "Order.h"
#include "OrderUtil.h"

namespace {

const char* ActionText(int nAction) {
  switch (nAction) {
    case AUTH_OPTION::DEAL_ACT_NEW: return "下單";
    case AUTH_OPTION::DEAL_ACT_CANCEL:
    case AUTH_OPTION::DEAL_ACT_CANCEL_ONE: return "刪單";
    case AUTH_OPTION::DEAL_ACT_CHANGE_PRICE: return "改價";
    case AUTH_OPTION::DEAL_ACT_CHANGE_VOL: return "改量";
    default: return "改單";
  }
}

CString PriceText(const COrder& o) {
  if (o.m_nPriceType == 4) return "市價";
  return COrderUtil::ConvertNumber(o.m_dPrice, o.m_nPriceDecimal);
}

}  // namespace

CString CDealConfirmDlg::FormatTitle(int nCount, int nAction) {
  CString s;
  s.Format("確定%s以下 %d 筆委託？", ActionText(nAction), nCount);
  return s;
}

CString CDealConfirmDlg::FormatRow(const COrder& o, int nAction) {
  const int unit = o.GetVolUnit(nullptr);
  CString vol;
  vol.Format("%d%s", unit > 0 ? o.m_nVol / unit : o.m_nVol, (LPCSTR)o.GetVolUnitTypeString());
  CString row;
  const char* side = o.m_cBS == 'S' ? "賣" : "買";
  if (nAction == AUTH_OPTION::DEAL_ACT_NEW) {
    const char tif = o.m_cTIF == 'I' ? 'I' : o.m_cTIF == 'F' ? 'F' : 'R';
    row.Format("%s %s %s %s %s %s %s", side, (LPCSTR)o.FormatSymbolString(), (LPCSTR)vol, (LPCSTR)PriceText(o),
               (LPCSTR)o.FormatOTString(), tif == 'R' ? "ROD" : tif == 'I' ? "IOC" : "FOK", (LPCSTR)o.m_strAccount);
  } else {
    row.Format("%s %s %s %s %s %s", ActionText(nAction), (LPCSTR)o.m_strOrderNo, side,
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
      if (!m_down.erase(pMsg->wParam)) return TRUE;
      break;
    default:
      break;
  }
  return CDialog::PreTranslateMessage(pMsg);
}
