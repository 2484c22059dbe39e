/*
 * Hosts an HTML control inside a tick pane's page and shows an information page for the pane's
 * symbol. OnInitialUpdate reads symbol, fonts and key from the pane, fills the address template,
 * checks the authorization, then either navigates or shows a local notice. m_strStyleSheet ties
 * the styling together: it goes into the local pages and answers a page's request for "CSSTYPE",
 * so it has to be rebuilt before a page is shown or told to restyle. The pane is looked up through
 * the parent windows at each use, and m_bPaneLoaded separates pages loaded for a pane from the
 * rest. Pictures and print run from PrintScaled through RenderTo to PrintCtrl.
 */
#include "TickPaneHtmlSink.h"

#include "ResText.h"
#include <ZephLog.h>

#include "AppConfigMaps.h"
#include "BrokerHosts.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "DrawHelpers.h"
#include "FontMgr2.h"
#include "IStockMgr.h"
#include "ModeData.h"
#include "OffscreenDC.h"
#include "PrintFit.h"
#include "TickChild.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"
#include "TradeUtil.h"
#include "ZephAppBase.h"
#include "zephStock.h"

namespace {

constexpr UINT kHtmlCtrlID = 1;
constexpr int kCtrlMode = 3;
constexpr UINT kMsgSetSymbol = WM_USER + 513;   // 1537
constexpr UINT kMsgReloadData = WM_USER + 517;  // 1541
constexpr UINT kMsgCtrlRestyled = WM_USER + 301;  // 1325, for the outside control only
constexpr UINT kStrDocTitle = 40000;
constexpr UINT kStrNotice = 42068;
constexpr UINT kStrPageTitle = 58401;
constexpr UINT kStrFixedSymbol = 60085;

// Made at the first call and shared by all sinks, so a picture has to be copied out before anyone
// asks for the surface again; RenderTo does that at once.
COffscreenDC* SharedSurface() {
  static COffscreenDC* s_pSurface = new COffscreenDC;  // for the program's life
  return s_pSurface;
}

// Null when the hook is not set or gives no scheme. Callers then fall back to style 0 or black, or
// leave the styling as it was.
CColorScheme* SchemeOf(CWnd* pWnd) {
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  return fn ? fn(pWnd) : nullptr;
}

}  // namespace

IMPLEMENT_DYNCREATE(CTickHtmlSink, CChildViewWnd)

BEGIN_MESSAGE_MAP(CTickHtmlSink, CHtmlViewWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SETFOCUS()
  ON_WM_KEYDOWN()
  ON_WM_PAINT()
  ON_WM_MOUSEWHEEL()
  ON_WM_VSCROLL()
  ON_MESSAGE(WM_COLORSCHEME_CHANGED, OnColorSchemeChange)
  ON_MESSAGE(kMsgReloadData, OnReloadData)
  ON_MESSAGE(kMsgSetSymbol, OnSetSymbol)
  ON_MESSAGE(WM_HTML_ACTIVATE, OnHtmlActivate)
  ON_COMMAND_RANGE(6105, 6107, OnFontSizeCommand)
  ON_UPDATE_COMMAND_UI_RANGE(6105, 6107, OnUpdateFontSizeCommand)
END_MESSAGE_MAP()

// The pane's page restyles itself at any time: its font commands stay on.
void CTickHtmlSink::OnUpdateFontSizeCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

// The font set gets a size before any pane settings are known; OnInitialUpdate and ApplyModeFonts
// later overwrite it with the pane's.
CTickHtmlSink::CTickHtmlSink() { m_fontSet.ResetFontSize(); }

// ---- where the view stands

CTickPaneWnd* CTickHtmlSink::GetTickPane() const {
  if (!m_hWnd) return nullptr;
  // The permanent map yields only real MFC objects, never temporary wrappers, so the dynamic_cast
  // tests the window's true class.
  CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
  // Only under a page (a tick child); under the pane itself no page shows.
  if (!pParent || !dynamic_cast<ITickChild*>(pParent)) return nullptr;
  // Climbs any number of levels, so windows between the page and the pane do no harm. Reaching the
  // top without a pane gives null.
  for (HWND h = ::GetParent(pParent->m_hWnd); h; h = ::GetParent(h))
    if (auto* pPane = dynamic_cast<CTickPaneWnd*>(CWnd::FromHandlePermanent(h))) return pPane;
  return nullptr;
}

// Null both without a pane and for a pane without tick settings, so callers need one test for the
// two cases.
CTickModeData* CTickHtmlSink::GetPaneSettings() const {
  CTickPaneWnd* pPane = GetTickPane();
  return pPane ? pPane->GetTickModeData() : nullptr;
}

// Gives the shown code, which OnInitialUpdate may have replaced by the key's read id; the full id
// stays in m_strPaneSymbol.
BOOL CTickHtmlSink::GetCurrentSymbol(CString& strSymbol) {
  strSymbol = m_strSymbol;
  return !strSymbol.IsEmpty();
}

// ---- the window

int CTickHtmlSink::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CChildViewWnd::OnCreate(lpCreateStruct) == -1) return -1;
  CColorScheme* pScheme = SchemeOf(this);
  // The smart pointer owns the control until setup is done, so a failed Create frees it, and the
  // -1 makes this window's creation fail too.
  auto pCtrl = std::make_unique<CZephHtmlCtrl>();
  if (!pCtrl->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kHtmlCtrlID, kCtrlMode,
                     pScheme ? pScheme->GetStyle() : 0))
    return -1;
  pCtrl->SetHtmlExternal(this);
  pCtrl->Set3DBorder(FALSE);
  pCtrl->SetNoticeParent(TRUE);
  // Starts without focus; the pane switches this through SetNoFocus each time it is shown or
  // hidden.
  pCtrl->SetNoFocus(TRUE);
  // The pages' scroll bars in the scheme's colours from the first page on, not only after a change.
  pCtrl->SetScrollBarColor(pScheme ? pScheme->GetStyle() : 0);
  // From here the raw pointer owns the control, and OnDestroy deletes it.
  m_pHtmlCtrl = pCtrl.release();
  return 0;
}

void CTickHtmlSink::OnDestroy() {
  if (m_pHtmlCtrl && m_pHtmlCtrl->GetSafeHwnd()) {
    m_pHtmlCtrl->Stop();
    delete m_pHtmlCtrl;
    // Cleared because the other methods test this pointer before they use the control.
    m_pHtmlCtrl = nullptr;
  }
  DropHtmlData();
  CHtmlViewWnd::OnDestroy();
}

// The control is created with an empty rectangle, so it covers nothing until this gives it the
// client size.
void CTickHtmlSink::ResizeHtmlCtrl(int cx, int cy) {
  if (m_pHtmlCtrl && m_pHtmlCtrl->GetSafeHwnd()) m_pHtmlCtrl->MoveWindow(0, 0, cx, cy, TRUE);
}

void CTickHtmlSink::SetNoFocus(BOOL bNoFocus) {
  if (m_pHtmlCtrl && m_pHtmlCtrl->GetSafeHwnd()) m_pHtmlCtrl->SetNoFocus(bNoFocus);
}

void CTickHtmlSink::OnSetFocus(CWnd*) {
  if (!m_pHtmlCtrl || !m_pHtmlCtrl->GetSafeHwnd()) return;
  // A page loaded for a pane hands the focus back, so that typing reaches the pane; any other page
  // takes the focus into its document.
  if (m_bPaneLoaded) {
    if (CTickPaneWnd* pPane = GetTickPane()) pPane->SetFocus();
  } else {
    m_pHtmlCtrl->SetFocusToDocument();
  }
}

void CTickHtmlSink::OnKeyDown(UINT nChar, UINT, UINT) {
  if (CTickPaneWnd* pPane = GetTickPane()) pPane->SendMessage(WM_KEYDOWN, nChar, 0);
}

void CTickHtmlSink::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CColorScheme* pScheme = SchemeOf(this);
  dc.FillSolidRect(&rc, pScheme ? pScheme->GetColor(20) : RGB(0, 0, 0));
}

// The point is already in screen coordinates, as WM_MOUSEWHEEL wants it. The cast to WORD keeps a
// negative turn's bits: -120 travels as 0xFF88 in the high word. The key flags are sent as 0. TRUE
// ends the message here even without a pane.
BOOL CTickHtmlSink::OnMouseWheel(UINT, short zDelta, CPoint pt) {
  if (CTickPaneWnd* pPane = GetTickPane())
    pPane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(zDelta)), MAKELPARAM(pt.x, pt.y));
  return TRUE;
}

void CTickHtmlSink::OnVScroll(UINT nSBCode, UINT, CScrollBar*) {
  if (m_pHtmlCtrl && m_pHtmlCtrl->GetSafeHwnd()) m_pHtmlCtrl->SendMessage(WM_VSCROLL, nSBCode, 0);
}

BOOL CTickHtmlSink::PreTranslateMessage(MSG* pMsg) {
  if (!pMsg || pMsg->message != WM_CHAR) return FALSE;
  // The focus may lie in a window nested in the control, so descendants count as well as the sink
  // itself.
  if (!m_hWnd || (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))) return FALSE;
  // A space or "*" starts the pane's typed command; the page does not get it.
  if (pMsg->wParam != ' ' && pMsg->wParam != '*') return FALSE;
  CTickPaneWnd* pPane = GetTickPane();
  if (!pPane) return FALSE;
  pPane->SendMessage(WM_CHAR, pMsg->wParam, pMsg->lParam);
  return TRUE;
}

LRESULT CTickHtmlSink::OnHtmlActivate(WPARAM, LPARAM) {
  if (CTickPaneWnd* pPane = GetTickPane()) pPane->ActivateFrame();
  return 1;
}

// ---- loading

CString CTickHtmlSink::FormatPageUrl(const CString& strTemplate, int nPage, int nType, int nSubType) {
  // Exactly three "%d" and no other conversion: anything else would read
  // arguments that are not there.
  int nCount = 0;
  // "p=%d&t=%d&s=%d" counts three. "%5d", "%%", "%20" or a "%" at the end refuses the whole
  // template.
  for (int i = 0; i < strTemplate.GetLength(); i++) {
    if (strTemplate[i] != '%') continue;
    if (i + 1 < strTemplate.GetLength() && strTemplate[i + 1] == 'd') {
      nCount++;
      i++;
    } else {
      return CString();
    }
  }
  // An empty template ends here too, with a count of 0. The caller reads an empty result as no
  // address.
  if (nCount != 3) return CString();
  CString url;
  url.Format(strTemplate, nPage, nType, nSubType);
  return url;
}

CString CTickHtmlSink::EncodeSymbol(const CString& strSymbol) {
  CString out;
  for (int i = 0; i < strSymbol.GetLength(); i++) {
    // Unsigned, because a byte above 0x7F in a signed char would print as eight hex digits instead
    // of two. "^DJI" becomes "%5EDJI", while "700.HK" stays as it is.
    const unsigned char c = static_cast<unsigned char>(strSymbol[i]);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                       c == '_' || c == '-';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      CString esc;
      esc.Format("%%%02X", c);
      out += esc;
    }
  }
  return out;
}

BOOL CTickHtmlSink::IsSymbolAuthorized() {
  if (m_strSymbol.IsEmpty()) return FALSE;
  IStockMgr* pMgr = GetModeDataHooks().fnStockMgr ? GetModeDataHooks().fnStockMgr() : nullptr;
  int nAuthorized = 0;
  // By the symbol's full id (the shown code names no exchange); a symbol
  // whose exchange the tables do not know is not shown either.
  const CString& id = m_strPaneSymbol.IsEmpty() ? m_strSymbol : m_strPaneSymbol;
  // Both the call's success and a non-zero flag are needed; without a stock manager the symbol
  // counts as not authorized.
  return pMgr && pMgr->IsAuthorizedSymbol(id, nAuthorized) && nAuthorized != 0;
}

void CTickHtmlSink::OnInitialUpdate() {
  if (!m_pHtmlCtrl || !m_pHtmlCtrl->GetSafeHwnd()) return;
  // Set before anything loads, since the navigation and focus handlers choose their path by it.
  m_bPaneLoaded = TRUE;
  CTickPaneWnd* pPane = GetTickPane();
  m_strSymbol.Empty();
  if (pPane) pPane->GetCurrentSymbol(&m_strSymbol);
  // Kept before the read id can replace m_strSymbol below; the authorization check and the address
  // need the full id.
  m_strPaneSymbol = m_strSymbol;
  const CString strFixed = LoadText(kStrFixedSymbol);
  CString url;
  if (pPane) {
    if (CTickModeData* pData = pPane->GetTickModeData()) {
      m_fontSet.SetFontSize(pData->GetFontSize());
      m_fontSet.SetTextFontFace(pData->GetTextFontFace());
      m_fontSet.SetDigitFontFace(pData->GetDigitFontFace());
    }
    if (!g_pAppConfigMaps) return;
    CString strTemplate;
    g_pAppConfigMaps->GetConfigUrl(kUrlType, strTemplate);
    CStockKey* pKey = pPane->GetStockKey();
    if (!pKey) return;
    CString strRead;
    if (pKey->GetReadID(strRead) && !strRead.IsEmpty()) m_strSymbol = strRead;
    int nType = pKey->GetSymbolType(), nSubType = pKey->GetSubType();
    // The comparison is with the read id when the key has one, and -1, -1 then stand in for both
    // types. The test for an empty text keeps it from matching an empty symbol.
    if (!strFixed.IsEmpty() && m_strSymbol == strFixed) nType = nSubType = -1;
    url = FormatPageUrl(strTemplate, m_nPage, nType, nSubType);
    if (url.IsEmpty()) {
      // One flag for the whole program, so a bad template is logged once and not for every view.
      // The address stays empty and no navigation follows.
      static bool s_bLogged = false;
      if (!s_bLogged) {
        s_bLogged = true;
        CZephLog log;
        log(8).Write("CTickHtmlSink - the information page address (Urls %d) does not take three numbers", kUrlType);
      }
    } else if (auto* pApp = dynamic_cast<CZephAppBase*>(AfxGetApp())) {
      // The symbol goes in after the numbers are formatted, so a "%" from its encoding is never
      // taken for a conversion.
      url = pApp->ExpandUrlMacros(url, EncodeSymbol(m_strPaneSymbol.IsEmpty() ? m_strSymbol : m_strPaneSymbol));
    }
  }
  CString strHeaders;
  GetUserKey(url, strHeaders);
  // Has to come before ShowEmptyPage and ShowNotice, as BuildPage puts the sheet's text into both.
  BuildStyleSheet(&m_fontSet);
  if (IsSymbolAuthorized()) {
    // Replaces the previous document with a blank styled page while the new one is fetched.
    ShowEmptyPage();
    if (!url.IsEmpty()) {
      // Counts header lines for the log, which gets the number and not their text. "A: 1\r\nB:
      // 2\r\n" gives 2: the break at 4 has text after it, the one at 10 ends the string.
      int nLines = strHeaders.IsEmpty() ? 0 : 1;
      for (int at = strHeaders.Find("\r\n"); at >= 0; at = strHeaders.Find("\r\n", at + 2))
        if (at + 2 < strHeaders.GetLength()) nLines++;
      CZephLog log;
      log(64).Write("CTickHtmlSink - page %d: %s (%d header lines)", m_nPage, (LPCSTR)url, nLines);
      // Kept with its macros expanded, so OnReloadData can ask for the same document again.
      m_strLoadedUrl = url;
      m_nNavigations++;
      m_pHtmlCtrl->Navigate(url, 0, nullptr, strHeaders.IsEmpty() ? nullptr : (LPCSTR)strHeaders, nullptr, 0);
    }
  } else {
    ShowNotice();
  }
}

CString CTickHtmlSink::BuildPage(LPCSTR lpszBody) const {
  CString page;
  BuildHtmlPage("<style>" + m_strStyleSheet + "</style>", lpszBody, &page);
  return page;
}

void CTickHtmlSink::ShowEmptyPage() {
  if (m_pHtmlCtrl) m_pHtmlCtrl->SetHTML(BuildPage("<body></body>"));
}

void CTickHtmlSink::ShowNotice() {
  if (m_pHtmlCtrl) m_pHtmlCtrl->SetHTML(BuildPage("<body><P class=\"t10\">" + LoadText(kStrNotice) + "</P></body>"));
}

BOOL CTickHtmlSink::BuildStyleSheet(CFontSet* pFontSet) {
  CColorScheme* pScheme = SchemeOf(this);
  // Without a scheme the previous sheet stands.
  if (!pScheme) return FALSE;
  m_strStyleSheet = StyleSheetText(pScheme, pFontSet ? pFontSet->GetFontSize() : 0);
  return TRUE;
}

// ---- colours, fonts, reloads

LRESULT CTickHtmlSink::OnColorSchemeChange(WPARAM, LPARAM) {
  CColorScheme* pScheme = SchemeOf(this);
  if (!pScheme) return 0;
  TakeSchemeText();
  // Rebuilt before the event, so a page that answers OnSetCSS by asking for "CSSTYPE" gets the new
  // text.
  BuildStyleSheet(&m_fontSet);
  CStringArray none;
  FireScriptEvent("OnSetCSS", none);
  if (m_pHtmlCtrl && m_pHtmlCtrl->GetSafeHwnd()) {
    m_pHtmlCtrl->SetScrollBarColor(pScheme->GetStyle());
    m_pHtmlCtrl->Invalidate(TRUE);
  }
  return 0;
}

void CTickHtmlSink::OnFontSizeCommand(UINT nID) {
  if (!StepFontSize(nID)) return;
  CRect rc;
  GetClientRect(&rc);
  ResizeHtmlCtrl(rc.Width(), rc.Height());
  BuildStyleSheet(&m_fontSet);
  // The notice is a local page with the sheet written into it, so it is built again instead of
  // being told to restyle.
  if (IsSymbolAuthorized()) {
    CStringArray none;
    FireScriptEvent("OnSetCSS", none);
  } else {
    ShowNotice();
  }
}

void CTickHtmlSink::ApplyModeFonts() {
  if (!m_pHtmlCtrl || !m_pHtmlCtrl->GetSafeHwnd()) return;
  CTickModeData* pData = GetPaneSettings();
  if (!pData) return;
  m_fontSet.SetFontSize(pData->GetFontSize());
  m_fontSet.SetTextFontFace(pData->GetTextFontFace());
  m_fontSet.SetDigitFontFace(pData->GetDigitFontFace());
  CRect rc;
  GetClientRect(&rc);
  ResizeHtmlCtrl(rc.Width(), rc.Height());
  BuildStyleSheet(&m_fontSet);
  CStringArray none;
  FireScriptEvent("OnSetCSS", none);
  // Posted, so the control handles it only after this call has returned to the message loop.
  m_pHtmlCtrl->PostMessage(kMsgCtrlRestyled, 0, 0);
}

LRESULT CTickHtmlSink::OnReloadData(WPARAM, LPARAM) {
  ResetHtmlData();
  // The current document again from the server.
  if (m_pHtmlCtrl && !m_strLoadedUrl.IsEmpty() && IsSymbolAuthorized()) {
    CString strHeaders;
    // The headers are asked for anew at each reload rather than kept from the first load.
    GetUserKey(m_strLoadedUrl, strHeaders);
    m_pHtmlCtrl->Navigate(m_strLoadedUrl, 0, nullptr, strHeaders.IsEmpty() ? nullptr : (LPCSTR)strHeaders, nullptr,
                          0);
  }
  return 0;
}

LRESULT CTickHtmlSink::OnSetSymbol(WPARAM wParam, LPARAM) {
  // Data held for the old symbol goes before the new one is loaded. wParam points to the sender's
  // text, so this message has to be sent, not posted.
  DropHtmlData();
  NavigateParam(reinterpret_cast<LPCSTR>(wParam));
  return 0;
}

// ---- the page's calls

void CTickHtmlSink::OnNavigateComplete(LPCSTR lpszUrl, LPCSTR lpszTitle) {
  if (m_bPaneLoaded) return;
  CHtmlViewWnd::OnNavigateComplete(lpszUrl, lpszTitle);
}

void CTickHtmlSink::OnDocumentComplete(LPCSTR) {
  if (m_bPaneLoaded) return;
  m_strTitle = LoadText(kStrPageTitle);
  // "700.HK" gives the code "700" and a title ending in "(700)". Without a dot the whole symbol is
  // used; an empty code leaves the plain title.
  const int dot = m_strSymbol.Find('.');
  const CString code = dot >= 0 ? m_strSymbol.Left(dot) : m_strSymbol;
  if (!code.IsEmpty()) m_strTitle.Format("%s(%s)", (LPCSTR)LoadText(kStrPageTitle), (LPCSTR)code);
  if (m_pHtmlCtrl) m_pHtmlCtrl->SetFocusToDocument();
}

void CTickHtmlSink::GetViewSize(CString& strSize) {
  if (!m_bPaneLoaded) CHtmlViewWnd::GetViewSize(strSize);
}

void CTickHtmlSink::SetExternalValue(LPCSTR lpszName, LPCSTR lpszValue) {
  // The one name a page may set, compared with case; other names, and a null one, change nothing.
  if (CString(lpszName) != "TickSubMode") return;
  if (CTickModeData* pData = GetPaneSettings()) pData->SetHtmlSetting(lpszValue);
}

// An unknown name, or no pane settings, leaves strValue as the caller passed it.
void CTickHtmlSink::GetExternalValue(LPCSTR lpszName, CString& strValue) {
  const CString name = lpszName ? lpszName : "";
  if (name == "CSSTYPE") {
    strValue = m_strStyleSheet;
  } else if (name == "TickSubMode") {
    if (CTickModeData* pData = GetPaneSettings()) strValue = pData->GetHtmlSetting();
  }
}

BOOL CTickHtmlSink::OpenNewWindow(LPCSTR lpszUrl) {
  const CString url = lpszUrl ? lpszUrl : "";
  if (url.Left(7).CompareNoCase("http://") != 0 && url.Left(8).CompareNoCase("https://") != 0) {
    CZephLog log;
    log(8).Write("CTickHtmlSink - a page's new window refused (not a web address)");
    return FALSE;
  }
  return CTradeUtil::OpenUrlInDefaultBrowser(url);
}

// ---- pictures and printing

void CTickHtmlSink::PrintCtrl(CDC* pDC, int nScale) {
  if (!pDC || !m_pHtmlCtrl || !m_pHtmlCtrl->GetSafeHwnd()) return;
  CRect rc;
  m_pHtmlCtrl->GetWindowRect(&rc);
  ScreenToClient(&rc);
  // Moves the origin to the control's place in the sink, scaled: a left edge of 10 at scale 3
  // shifts by 30. The opposite shift below gives the caller its origin back.
  pDC->OffsetViewportOrg(rc.left * nScale, rc.top * nScale);
  m_pHtmlCtrl->Printing(pDC, nScale);
  pDC->OffsetViewportOrg(-rc.left * nScale, -rc.top * nScale);
}

void CTickHtmlSink::RenderTo(CDC* pDC, int nScale) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  CDC* pMem = SharedSurface()->GetDC(rc.Width(), rc.Height(), TRUE);
  if (pMem) {
    // Drawn at scale 1 on the surface; nScale counts only on the path without one, where the
    // control draws straight to the target.
    PrintCtrl(pMem, 1);
    BlitBackBuffer(pDC, pMem, rc.left, rc.top, rc.right, rc.bottom, FALSE);
  } else {
    PrintCtrl(pDC, nScale);
  }
}

void CTickHtmlSink::PrintScaled(CDC* pDC, int nKind, int) {
  if (!pDC || !m_hWnd) return;
  const int nHorz = pDC->GetDeviceCaps(HORZRES), nVert = pDC->GetDeviceCaps(VERTRES);
  CRect rc;
  GetClientRect(&rc);
  const int w = rc.Width(), h = rc.Height();
  // An empty window has nothing to print, and its zero size must not reach the scale computation.
  if (w <= 0 || h <= 0) return;
  const int c = PrintFitScale(nHorz, nVert, w, h);
  const CPoint at = PrintFitOffset(nHorz, w, c, nKind);
  // The mode comes first, since the extents are ignored in a fixed mode, and an isotropic mode
  // needs the window extent before the viewport's. With c = 4, a 400 x 300 window maps to 1600 x
  // 1200 device pixels.
  pDC->SetMapMode(MM_ISOTROPIC);
  pDC->SetWindowExt(w, h);
  pDC->SetViewportExt(c * w, c * h);
  pDC->OffsetViewportOrg(at.x, at.y);
  RenderTo(pDC, c);
  pDC->OffsetViewportOrg(-at.x, -at.y);
}

// The layout affects only where the picture is placed, through PrintFitOffset, and not its scale.
void CTickHtmlSink::OnPrintView(CDC* pDC, int, int nLayout, CPrintInfo*) { PrintScaled(pDC, nLayout, 0); }
