#include "QuickTradeWnd.h"

BOOL CQuickTradeWnd::CreateFor(CWnd* pOwner) {
  if (m_hWnd) return TRUE;
  if (!Create(IDD, pOwner)) return FALSE;
  CString caption;
  GetWindowText(caption);
  CString title;
  title.Format("%s %d", (LPCSTR)caption, m_nSlot);
  SetWindowText(title);
  return TRUE;
}

void CQuickTradeWnd::SetOrder(const COrder* pOrder) {
  m_order = pOrder ? *pOrder : COrder();
  if (m_hWnd) SetDlgItemText(kIdSymbol, m_order.m_strSymbolID);
}

void CQuickTradeWnd::ShowNear(CWnd* pNear) {
  if (!m_hWnd) return;
  CRect rc, around;
  GetWindowRect(&rc);
  if (pNear && pNear->GetSafeHwnd())
    pNear->GetWindowRect(&around);
  else
    around.SetRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
  const int x = around.left + (around.Width() - rc.Width()) / 2, y = around.top + (around.Height() - rc.Height()) / 2;
  SetWindowPos(&wndTop, x, y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
}

namespace {
// The symbol as an attribute value: only ids of the quote service reach it,
// but a text that holds markup still writes a file that reads back.
CString Attr(const CString& s) {
  CString out;
  for (int i = 0; i < s.GetLength(); i++) {
    switch (s[i]) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\'': out += "&apos;"; break;
      case '"': out += "&quot;"; break;
      default: out += s[i];
    }
  }
  return out;
}
}  // namespace

CString CQuickTradeWnd::GetSettingsXml() const {
  CRect rc(0, 0, 0, 0);
  const BOOL shown = m_hWnd && IsWindowVisible();
  if (m_hWnd) GetWindowRect(&rc);
  CString xml;
  xml.Format("<QTBar Slot='%d' Visible='%d' Left='%d' Top='%d' Symbol='%s'/>\n", m_nSlot, shown ? 1 : 0, rc.left,
             rc.top, (LPCSTR)Attr(m_order.m_strSymbolID));
  return xml;
}
