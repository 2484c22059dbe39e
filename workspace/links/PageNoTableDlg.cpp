#include "PageNoTableDlg.h"

#include "PageNoMap.h"
#include "ZephLog.h"

CSize CPageNoTableDlg::s_size(0, 0);

namespace {

CString Text(UINT nID) {
  CString s;
  if (!s.LoadString(nID)) s.Empty();
  return s;
}

CString FontPart(const LOGFONT& lf, int nLogPixelsY) {
  CString part, line;
  line.Format("FONT-FAMILY: %s;\n", lf.lfFaceName);
  part += line;
  line.Format("FONT-SIZE: %ipt;\n", nLogPixelsY ? static_cast<int>(lf.lfHeight) * -72 / nLogPixelsY : 0);
  part += line;
  part += " \tFONT-WEIGHT: normal;\n \tLETTER-SPACING: 1px;\n  \tLINE-HEIGHT: 140%;\n \t}\n \t";
  return part;
}

}  // namespace

IMPLEMENT_DYNAMIC(CPageNoTableDlg, CXTResizeDialog)

BEGIN_MESSAGE_MAP(CPageNoTableDlg, CXTResizeDialog)
  ON_BN_CLICKED(IDC_PRINT, OnPrint)
  ON_BN_CLICKED(IDC_CLOSE, OnClose2)
  ON_WM_SIZE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CPageNoTableDlg::CPageNoTableDlg(CWnd* pParent) : CXTResizeDialog(IDD, pParent), m_pOwnerWnd(pParent) {}

CString CPageNoTableDlg::EscapeHtml(LPCSTR lpszText) {
  CString s = lpszText ? lpszText : "";
  s.Replace("&", "&amp;");
  s.Replace("\"", "&quot;");
  s.Replace("<", "&lt;");
  s.Replace(">", "&gt;");
  return s;
}

CString CPageNoTableDlg::BuildPage(const CPageNoMap& map, const LOGFONT* pFont, int nLogPixelsY) {
  CString table, cell;
  table.Format("<Table width=\"%d%%\" border=\"%d\" cellpadding=2 cellspacing=2>", 100, 1);
  table += "<tr>";
  for (int i = 0; i < 2; ++i) {
    cell.Format("<td width=\"%d%%\">%s</td>", 12, (LPCSTR)Text(kIdsNoHeading));
    table += cell;
    cell.Format("<td width=\"%d%%\">%s</td>", 24, (LPCSTR)Text(kIdsNameHeading));
    table += cell;
  }
  table += "</tr>";
  for (int key = 1; key <= 12; key += 2) {
    table += "<tr>";
    for (int k = key; k < key + 2; ++k) {
      CString hint = Text(kIdsKeyHints + k);
      cell.Format("<td>F%d</td><td>%s</td>", k, hint.IsEmpty() ? "&nbsp;" : (LPCSTR)hint);
      table += cell;
    }
    table += "</tr>";
  }
  for (int n = 0; n < CPageNoMap::kCount; n += 2) {
    table += "<tr>";
    for (int k = n; k < n + 2; ++k) {
      CString url, name;
      const BOOL shown = !CPageNoMap::IsReservedNo(k) && map.Lookup(k, url, name) && !name.IsEmpty();
      cell.Format("<td>%d</td><td>%s</td>", k, shown ? (LPCSTR)EscapeHtml(name) : "&nbsp;");
      table += cell;
    }
    table += "</tr>";
  }
  table += "</Table>";
  CString style;
  if (pFont) {
    const CString part = FontPart(*pFont, nLogPixelsY);
    style = "<STYLE type=\"text/css\">\n <!--BODY{\n " + part + "<!--TABLE{\n" + part + "--></STYLE>\n";
  }
  return style + "<html><body>" + table + "</body></html>";
}

BOOL CPageNoTableDlg::OnInitDialog() {
  CXTResizeDialog::OnInitDialog();
  CRect rc;
  if (CWnd* placeholder = GetDlgItem(IDC_HTML)) {
    placeholder->GetWindowRect(&rc);
    ScreenToClient(&rc);
    placeholder->DestroyWindow();
  }
  m_html.Create(WS_CHILD | WS_VISIBLE, rc, this, IDC_HTML);
  m_html.Set3DBorder(TRUE);
  m_html.SetContextMenu(FALSE);
  m_html.Navigate("about:blank");
  m_html.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 0));
  m_html.PostMessage(WM_LBUTTONUP, MK_LBUTTON, MAKELPARAM(20, 0));

  m_print.SubclassDlgItem(IDC_PRINT, this);
  m_close.SubclassDlgItem(IDC_CLOSE, this);
  m_print.SetBitmap(1006, 16, 16, 0);
  m_close.SetBitmap(51, 16, 16, 1);
  m_close.SetFocus();

  LOGFONT lf = {};
  CFont* pFont = GetFont();
  const BOOL hasFont = pFont && pFont->GetLogFont(&lf);
  CClientDC dc(this);
  m_html.SetHTML(BuildPage(g_PageNoMap, hasFont ? &lf : nullptr, dc.GetDeviceCaps(LOGPIXELSY)));

  SetResize(IDC_PRINT, SZ_TOP_LEFT);
  SetResize(IDC_CLOSE, SZ_TOP_LEFT);
  SetResize(IDC_HTML, SZ_TOP_LEFT, SZ_BOTTOM_RIGHT);
  if (s_size.cx > 0 && s_size.cy > 0) {
    SetWindowPos(nullptr, 0, 0, s_size.cx, s_size.cy, SWP_NOMOVE | SWP_NOZORDER);
    CenterWindow();
  }
  return FALSE;  // the focus is set
}

void CPageNoTableDlg::OnPrint() {
  CString header;
  // The frame the dialog was opened over (directly, or through another dialog).
  CWnd* pMain = m_pOwnerWnd;
  while (pMain && !pMain->IsKindOf(RUNTIME_CLASS(CFrameWnd))) pMain = pMain->GetParent();
  CString title;
  if (pMain && pMain->m_hWnd) pMain->GetWindowText(title);
  header.Format(Text(kIdsPrintHeader), (LPCSTR)title);
  m_html.PrintDefault(header, Text(kIdsPrintFooter));
}

void CPageNoTableDlg::OnClose2() { EndDialog(IDCANCEL); }

void CPageNoTableDlg::OnSize(UINT nType, int cx, int cy) {
  CXTResizeDialog::OnSize(nType, cx, cy);
  Invalidate();
}

void CPageNoTableDlg::OnDestroy() {
  CRect rc;
  GetWindowRect(&rc);
  s_size = rc.Size();
  CXTResizeDialog::OnDestroy();
}
