/*
 * Hosts a browser control inside a painted frame and feeds it text, addresses or added fragments.
 * Create makes the outer window first, then the control, and loads whatever SetHTML had stored by
 * then. Later calls go straight to the control once its window exists. Navigate also holds on to
 * header lines and decides for each address whether they are sent along. AppendHtml changes the
 * loaded page by running a script in the view and reading its answer.
 */
#include "HtmlMessageWnd.h"

#include "BrokerHosts.h"
#include "ZephLog.h"
#include "zwin/HtmlView.h"

BEGIN_MESSAGE_MAP(CHtmlMessageWnd, CWnd)
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

// A JavaScript string literal of a process code-page text.
CString ScriptString(LPCSTR lpszText) {
  CString out = "\"";
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(lpszText ? lpszText : ""); *p; ++p) {
    if (*p == '"' || *p == '\\') {
      out += '\\';
      out += char(*p);
    } else if (*p < 0x20 || *p == '<') {
      CString code;
      code.Format("\\u%04x", *p);  // also keeps "</script>" out of the source
      out += code;
    } else {
      out += char(*p);
    }
  }
  return out + "\"";
}

}  // namespace

CHtmlMessageWnd::~CHtmlMessageWnd() {
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CHtmlMessageWnd::Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID) {
  static const char* const kClass = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW));
  if (!CWnd::Create(kClass, "", dwStyle | WS_CHILD | WS_CLIPCHILDREN, rect, pParent, nID)) return FALSE;
  if (!m_ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kIdCtrl, 0, 0)) return TRUE;
  m_ctrl.Remove3DBorder();
  m_ctrl.Set3DBorder(FALSE);
  m_ctrl.SetSelection(FALSE);
  m_ctrl.SetContextMenu(FALSE);
  m_ctrl.UseHostUIHander(TRUE);
  m_ctrl.m_nHostSetting = 16;
  CRect rc;
  GetClientRect(&rc);
  // The WM_SIZE from creating this window came before the control existed, so the control is
  // placed by hand here.
  OnSize(SIZE_RESTORED, rc.Width(), rc.Height());
  // The blank page at once: the view exists for the text and addresses that follow.
  m_ctrl.SetHTML(m_strHtml);
  return TRUE;
}

void CHtmlMessageWnd::SetHTML(LPCSTR lpszHtml) {
  m_strHtml = lpszHtml ? lpszHtml : "";
  if (m_ctrl.GetSafeHwnd()) m_ctrl.SetHTML(m_strHtml);
}

BOOL CHtmlMessageWnd::Navigate(LPCSTR lpszUrl, LPCSTR lpszHeaders) {
  if (lpszHeaders && *lpszHeaders) m_strHeaders = lpszHeaders;
  CString url = lpszUrl ? lpszUrl : "";
  CString lower = url.Left(8);
  lower.MakeLower();
  if (!m_ctrl.GetSafeHwnd() || !(lower.Left(7) == "http://" || lower == "https://")) return FALSE;
  // The header lines may carry the user's session: never to another host.
  const BOOL headers = !m_strHeaders.IsEmpty() && IsBodyUrl(url);
  if (!m_strHeaders.IsEmpty() && !headers)
    CZephLog()(8).Write("CHtmlMessageWnd::Navigate - %s opened without the header lines", (LPCSTR)GetUrlOrigin(url));
  return m_ctrl.Navigate(url, 0, NULL, headers ? (LPCSTR)m_strHeaders : NULL, NULL, 0);
}

BOOL CHtmlMessageWnd::AppendHtml(LPCSTR lpszId, LPCSTR lpszName, LPCSTR lpszHtml) {
  const HWND view = GetViewWnd();
  if (!view) return FALSE;
  // The script answers "1" only after inserting, and "0" when the element is missing or its name
  // differs. All three texts go through ScriptString, as a quote in one of them would otherwise
  // end the literal early.
  const CString script = "(function(){var e=document.getElementById(" + ScriptString(lpszId) +
                         ");if(!e||e.getAttribute(\"name\")!==" + ScriptString(lpszName) +
                         ")return \"0\";e.insertAdjacentHTML(\"beforeend\"," + ScriptString(lpszHtml) +
                         ");return \"1\";})()";
  std::string answer;
  return zwin::HtmlViewEvaluateText(view, script, &answer, 2000) && answer == "1";
}

void CHtmlMessageWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (!m_ctrl.GetSafeHwnd()) return;
  // The control is inset by the frame on all sides: 200 x 100 leaves 194 x 94. Below 6 pixels the
  // size is held at 0.
  const int w = cx - 2 * kFrame, h = cy - 2 * kFrame;
  m_ctrl.MoveWindow(kFrame, kFrame, w > 0 ? w : 0, h > 0 ? h : 0, TRUE);
}

void CHtmlMessageWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT), dark = ::GetSysColor(COLOR_BTNSHADOW),
                 face = ::GetSysColor(COLOR_BTNFACE);
  // Outer ring raised, middle ring flat, inner ring sunk: the area lies in the dialog.
  dc.Draw3dRect(rc, light, dark);
  rc.DeflateRect(1, 1);
  dc.Draw3dRect(rc, face, face);
  rc.DeflateRect(1, 1);
  dc.Draw3dRect(rc, dark, light);
}

BOOL CHtmlMessageWnd::OnEraseBkgnd(CDC*) { return TRUE; }  // the control and the frame cover it

void CHtmlMessageWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(point.x, point.y));
  CWnd::OnLButtonDown(nFlags, point);
}
