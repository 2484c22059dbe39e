#include "NoticeBars.h"

#include <algorithm>

#include <XTRegistryManager.h>
#include <zwin/HtmlView.h>

#include "ResText.h"
#include "ZephLog.h"

namespace {
const UINT kIdsNotAgain = 47356;
const char kSettings[] = "Settings";
}  // namespace

CWebNoticeBar::CWebNoticeBar() : m_pRegistry(std::make_unique<CXTRegistryManager>()) {}
CWebNoticeBar::~CWebNoticeBar() = default;

void CWebNoticeBar::SetRegistry(CXTRegistryManager* pRegistry) {
  if (pRegistry) m_pRegistry.reset(pRegistry);
}

BOOL CWebNoticeBar::Create(CFrameWnd* pOwner, UINT nIDCaption, UINT nID) {
  CRect owner(0, 0, 800, 600);
  if (pOwner) pOwner->GetWindowRect(&owner);
  // A third of the work area of the owner's monitor.
  MONITORINFO mi{sizeof mi};
  ::GetMonitorInfoA(::MonitorFromWindow(pOwner ? pOwner->m_hWnd : NULL, MONITOR_DEFAULTTONEAREST), &mi);
  const CRect work(mi.rcWork);
  m_sizeFloat = CSize(std::max(CZephDockFrame::kMinWidth, work.Width() / 3),
                      std::max(CZephDockFrame::kMinHeight, work.Height() / 3));
  if (!CreateFloating(pOwner, nIDCaption, nID, CPoint(owner.left + owner.Width() / 10, owner.top + owner.Height() / 4)))
    return FALSE;
  m_hHtml = zwin::CreateHtmlView(m_hWnd, WS_VISIBLE, CRect(2, 0, m_sizeFloat.cx - 4, m_sizeFloat.cy - 24), kIdHtml);
  if (m_hHtml) zwin::HtmlViewSetHtml(m_hHtml, "");
  m_notAgain.Create(LoadText(kIdsNotAgain), WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX,
                    CRect(7, m_sizeFloat.cy - 22, 157, m_sizeFloat.cy - 2), this, kIdNotAgain);
  if (CWnd* parent = GetParent()) m_notAgain.SetFont(parent->GetFont() ? parent->GetFont() : GetFont());
  SetNotAgain(m_pRegistry->GetProfileInt(kSettings, "NotNotice", 0) != 0);
  m_strClosedUrl = m_pRegistry->GetProfileString(kSettings, "NoticeUrl", "");
  m_strClosedCookie = m_pRegistry->GetProfileString(kSettings, "NoticeCookie", "");
  return TRUE;
}

BOOL CWebNoticeBar::IsNotAgainTicked() const {
  return ::IsWindow(m_notAgain.m_hWnd) && m_notAgain.GetCheck() == BST_CHECKED;
}

void CWebNoticeBar::SetNotAgain(BOOL bTicked) {
  if (::IsWindow(m_notAgain.m_hWnd)) m_notAgain.SetCheck(bTicked ? BST_CHECKED : BST_UNCHECKED);
}

BOOL CWebNoticeBar::ShowWebNotice(LPCSTR lpszUrl, LPCSTR lpszCookie, int nHeight, int nWidth) {
  const CString url = lpszUrl ? lpszUrl : "", cookie = lpszCookie ? lpszCookie : "";
  if (url.IsEmpty() || cookie.IsEmpty()) return FALSE;
  // The cookie only tells one notice from the next.
  if (IsNotAgainTicked() && url == m_strClosedUrl && cookie == m_strClosedCookie) return FALSE;
  SetNotAgain(FALSE);
  CWnd* owner = m_pDockSite;
  CRect rcOwner(0, 0, 800, 600);
  if (owner) owner->GetWindowRect(&rcOwner);
  int x;
  if (nWidth > 0) {
    m_sizeFloat.cx = nWidth;
    x = std::max<int>(0, rcOwner.right - nWidth - 20);
  } else {
    x = rcOwner.left + rcOwner.Width() * 2 / 3;
  }
  if (nHeight > 0) m_sizeFloat.cy = nHeight;
  if (CZephDockFrame* frame = GetDockFrame(); frame && !frame->IsWindowVisible())
    frame->SetWindowPos(NULL, x, rcOwner.top + 20, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
  ShowFloating();
  m_strUrl = url;
  m_strCookie = cookie;
  if (m_hHtml && FAILED(zwin::HtmlViewNavigate(m_hHtml, url))) {
    CZephLog log;
    log(16).Write("CWebNoticeBar::ShowWebNotice - the address was not opened");
  }
  return TRUE;
}

int CWebNoticeBar::OnFrameClose() {
  const BOOL ticked = IsNotAgainTicked();
  m_pRegistry->WriteProfileInt(kSettings, "NotNotice", ticked ? 1 : 0);
  m_pRegistry->WriteProfileString(kSettings, "NoticeUrl", m_strUrl);
  m_pRegistry->WriteProfileString(kSettings, "NoticeCookie", m_strCookie);
  m_strClosedUrl = m_strUrl;
  m_strClosedCookie = m_strCookie;
  return 1;
}

void CWebNoticeBar::LayoutChildren(int cx, int cy) {
  if (m_hHtml) ::MoveWindow(m_hHtml, 2, 0, std::max(0, cx - 4), std::max(0, cy - 24), TRUE);
  if (::IsWindow(m_notAgain.m_hWnd)) {
    int width = 150;
    CClientDC dc(&m_notAgain);
    CFont* old = dc.SelectObject(m_notAgain.GetFont());
    CString text;
    m_notAgain.GetWindowText(text);
    const CSize extent = dc.GetTextExtent(text);
    dc.SelectObject(old);
    if (extent.cx > 0) width = extent.cx + 20;
    m_notAgain.MoveWindow(7, cy - 22, width, 20);
  }
}

CString BuildNewsStyleSheet(COLORREF clrBack, COLORREF clrText, LPCSTR lpszFace, int nFontSize) {
  // Colours as the page writes them: #rrggbb.
  auto hex = [](COLORREF c) { return static_cast<unsigned>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c)); };
  CString body;
  body.Format("BACKGROUND: #%06x;\nCOLOR: #%06x;\nFONT-FAMILY: %s;\nFONT-SIZE: %ipx;\n", hex(clrBack), hex(clrText),
              lpszFace ? lpszFace : "", nFontSize);
  const CString decl = body + "     FONT-WEIGHT: normal;\n     LINE-HEIGHT: 140%;\n     }\n     -->\n";
  return "<STYLE type=\"text/css\">\n <!--BODY{\n " + decl + "<!--TABLE{\n " + decl + "--></STYLE>\n";
}

CString BuildNewsNoticePage(LPCSTR lpszStyle, LPCSTR lpszHeadline, LPCSTR lpszArticle, LPCSTR lpszHtmlServer) {
  CString headline = lpszHeadline ? lpszHeadline : "";
  headline.TrimRight();
  const CString article = lpszArticle ? lpszArticle : "";
  // An article with its own look gets no style of the program's.
  const CString style = article.Find("<DIV id=z-tvn>") >= 0 ? CString() : CString(lpszStyle ? lpszStyle : "");
  CString page;
  if (headline.IsEmpty())
    page.Format("<html><head>%s</head>%s%s</html>", (LPCSTR)style, "", (LPCSTR)article);
  else
    page.Format("<html><head>%s</head>%s<br><br>%s</html>", (LPCSTR)style, (LPCSTR)headline, (LPCSTR)article);
  page.Replace("[PELO.HTMLSERVER]", lpszHtmlServer ? lpszHtmlServer : "");
  return page;
}
