/*
 * Puts one browser-engine view inside an MFC child window and carries traffic between the page
 * shown there and the program around it. Navigate and ShowText start a page: each makes the view
 * on first use through EnsureView, replaces the token m_pShown, marks the load as pending and
 * settles whether the page gets window.external before any content is handed over. The engine then
 * reports back through the OnPage... methods; OnPageLoaded ends the pending state, runs the
 * element changes queued meanwhile and tells m_pExternal. Calls made by the page arrive in
 * OnPageCall, which checks the address again and dispatches through the table kBridgeOps. Settings
 * such as scroll bars, colours and selection live in members, so they can be made before a view
 * exists and are applied when one is created.
 */
#include "ZephHtmlCtrl.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

#include <zwin/BrowserControl.h>
#include <zwin/HtmlDocument.h>
#include <zwin/HtmlView.h>
#include <zwin/Utf8.h>

#include "ZephLog.h"

namespace {

// Shared by every control in the process. While it is null, MayBridge answers false, so no page is
// offered the bridge until SetBridgeCheck has been called.
PFN_HTML_BRIDGE_CHECK g_pfnBridgeCheck = nullptr;
// Also process-wide, and asked separately from the bridge check: an address may pass one and fail
// the other. While null, HeadersFor returns an empty text.
PFN_HTML_BRIDGE_CHECK g_pfnHeaderCheck = nullptr;

// What a page may call: its name, how many texts it takes, and how the
// texts reach the CHtmlExternal (out: the text the page's promise answers).
using Args = std::vector<std::string>;
struct BridgeOp {
  const char* name;
  // OnPageCall compares this count exactly with the texts received before it runs call, which is
  // why the lambdas index a[0] and onwards without checks of their own. It must be at least the
  // highest index used plus one.
  size_t args;
  void (*call)(CHtmlExternal& x, const Args& a, CString& out);
};
// Answers to a page are texts, so numeric results are turned into decimal digits first.
CString Number(long n) {
  CString text;
  text.Format("%ld", n);
  return text;
}
// The table feeds both sides: BridgeNames offers these names to the page and OnPageCall looks them
// up here, so a new row is offered and callable at once. The texts are passed on with c_str(), so
// one holding a null character is cut there for the receiver.
constexpr BridgeOp kBridgeOps[] = {
    {"SetExternalValue", 2, [](CHtmlExternal& x, const Args& a, CString&) { x.SetExternalValue(a[0].c_str(), a[1].c_str()); }},
    {"GetExternalValue", 1, [](CHtmlExternal& x, const Args& a, CString& o) { x.GetExternalValue(a[0].c_str(), o); }},
    {"OnExternalCommand", 1, [](CHtmlExternal& x, const Args& a, CString&) { x.OnExternalCommand(a[0].c_str()); }},
    {"OpenNewWindow", 1, [](CHtmlExternal& x, const Args& a, CString&) { x.OnNewWindow(a[0].c_str()); }},
    {"GetViewSize", 0, [](CHtmlExternal& x, const Args&, CString& o) { x.GetViewSize(o); }},
    {"EnableFontCommands", 2,
     [](CHtmlExternal& x, const Args& a, CString&) { x.EnableFontCommands(a[0].c_str(), a[1].c_str()); }},
    {"SetPageInfo", 2, [](CHtmlExternal& x, const Args& a, CString&) { x.SetPageInfo(a[0].c_str(), a[1].c_str()); }},
    {"SetSymbolPage", 3,
     [](CHtmlExternal& x, const Args& a, CString&) { x.SetSymbolPage(a[0].c_str(), a[1].c_str(), a[2].c_str()); }},
    {"SetPrevNextSymbol", 2,
     [](CHtmlExternal& x, const Args& a, CString&) { x.SetPrevNextSymbol(a[0].c_str(), a[1].c_str()); }},
    {"IsActivePage", 0,
     [](CHtmlExternal& x, const Args&, CString& o) {
       // Starts at 0 so that the page reads "0" if the call leaves the number alone.
       int n = 0;
       x.IsActivePage(&n);
       o = Number(n);
     }},
    {"OnWriteLog", 1, [](CHtmlExternal& x, const Args& a, CString&) { x.OnWriteLog(a[0].c_str()); }},
    {"GetUserValue", 3,
     [](CHtmlExternal& x, const Args& a, CString& o) {
       x.GetUserValue(a[0].c_str(), a[1].c_str(), a[2].c_str(), o);
     }},
    {"RefreshLayout", 0, [](CHtmlExternal& x, const Args&, CString&) { x.RefreshLayout(); }},
    {"SetQuoteList", 1, [](CHtmlExternal& x, const Args& a, CString& o) { o = Number(x.SetQuoteList(a[0].c_str())); }},
    {"AddSymbol", 2,
     [](CHtmlExternal& x, const Args& a, CString& o) { o = Number(x.AddSymbol(a[0].c_str(), a[1].c_str())); }},
    {"RemoveQuoteList", 0, [](CHtmlExternal& x, const Args&, CString&) { x.RemoveQuoteList(); }},
    {"RemoveSymbol", 1, [](CHtmlExternal& x, const Args& a, CString&) { x.RemoveSymbol(a[0].c_str()); }},
    {"GetQuoteFields", 2,
     [](CHtmlExternal& x, const Args& a, CString& o) { x.GetQuoteFields(a[0].c_str(), a[1].c_str(), o); }},
    {"GetTickFields", 3,
     [](CHtmlExternal& x, const Args& a, CString& o) {
       x.GetTickFields(a[0].c_str(), a[1].c_str(), a[2].c_str(), o);
     }},
    {"GetSymbolCodeName", 1, [](CHtmlExternal& x, const Args& a, CString& o) { x.GetSymbolCodeName(a[0].c_str(), o); }},
    {"OpenInBrowser", 1, [](CHtmlExternal& x, const Args& a, CString&) { x.OpenInBrowser(a[0].c_str()); }},
    {"RunTypedText", 2, [](CHtmlExternal& x, const Args& a, CString&) { x.RunTypedText(a[0].c_str(), a[1].c_str()); }},
    {"RunTypedCommand", 1, [](CHtmlExternal& x, const Args& a, CString&) { x.RunTypedCommand(a[0].c_str()); }},
    {"RunCommandText", 1, [](CHtmlExternal& x, const Args& a, CString&) { x.RunCommandText(a[0].c_str()); }},
    {"SetTabValues", 3,
     [](CHtmlExternal& x, const Args& a, CString&) { x.SetTabValues(a[0].c_str(), a[1].c_str(), a[2].c_str()); }},
    {"GetTabValue", 1, [](CHtmlExternal& x, const Args& a, CString& o) { x.GetTabValue(atoi(a[0].c_str()), o); }},
    {"SetNamedValue", 2,
     [](CHtmlExternal& x, const Args& a, CString&) { x.SetNamedValue(a[0].c_str(), a[1].c_str()); }},
    {"GetNamedValue", 1, [](CHtmlExternal& x, const Args& a, CString& o) { x.GetNamedValue(a[0].c_str(), o); }},
    {"OpenPageUrl", 1, [](CHtmlExternal& x, const Args& a, CString&) { x.OpenPageUrl(a[0].c_str()); }},
    {"OpenConfigPage", 1, [](CHtmlExternal& x, const Args& a, CString&) { x.OpenConfigPage(a[0].c_str()); }},
    {"HasRegistryValue", 1,
     [](CHtmlExternal& x, const Args& a, CString& o) {
       // Preset for the same reason as in IsActivePage: an untouched n must still give the page a
       // defined answer.
       int n = 0;
       x.HasRegistryValue(a[0].c_str(), &n);
       o = Number(n);
     }},
    {"ShowSymbolMenu", 1, [](CHtmlExternal& x, const Args& a, CString&) { x.ShowSymbolMenu(a[0].c_str()); }},
    {"GetSymbolLists", 1, [](CHtmlExternal& x, const Args& a, CString& o) { x.GetSymbolLists(a[0].c_str(), o); }},
    {"SetPageSymbolList", 1, [](CHtmlExternal& x, const Args& a, CString&) { x.SetPageSymbolList(atoi(a[0].c_str())); }},
    {"SetCommandText", 1, [](CHtmlExternal& x, const Args& a, CString&) { x.SetCommandText(a[0].c_str()); }},
    {"DownloadFile", 3,
     [](CHtmlExternal& x, const Args& a, CString& o) {
       // FALSE beforehand, so the page's promise answers "0" unless the call sets the flag.
       BOOL b = FALSE;
       x.DownloadFile(a[0].c_str(), a[1].c_str(), a[2].c_str(), &b);
       o = Number(b);
     }},
    {"SetRateParams", 3,
     [](CHtmlExternal& x, const Args& a, CString&) { x.SetRateParams(a[0].c_str(), a[1].c_str(), a[2].c_str()); }},
    {"GetRateParams", 3,
     [](CHtmlExternal& x, const Args& a, CString& o) { x.GetRateParams(a[0].c_str(), a[1].c_str(), a[2].c_str(), o); }},
    {"ApplyRateParams", 3,
     [](CHtmlExternal& x, const Args& a, CString&) { x.ApplyRateParams(a[0].c_str(), a[1].c_str(), a[2].c_str()); }},
    {"GetRateParams2", 3,
     [](CHtmlExternal& x, const Args& a, CString& o) { x.GetRateParams2(a[0].c_str(), a[1].c_str(), a[2].c_str(), o); }},
    {"QuerySymbol", 3,
     [](CHtmlExternal& x, const Args& a, CString& o) {
       // atoi reads leading digits and gives 0 when there are none: "12x" arrives as 12 and "abc"
       // as 0, with no error to the page.
       x.QuerySymbol(atoi(a[0].c_str()), a[1].c_str(), a[2].c_str(), o);
     }},
    {"AddSymbolsToGroup", 1, [](CHtmlExternal& x, const Args& a, CString&) { x.AddSymbolsToGroup(a[0].c_str()); }},
    {"GetHtmlData", 3,
     [](CHtmlExternal& x, const Args& a, CString& o) { x.GetHtmlData(a[0].c_str(), a[1].c_str(), a[2].c_str(), o); }},
    {"AddHtmlData", 3,
     [](CHtmlExternal& x, const Args& a, CString&) { x.AddHtmlData(a[0].c_str(), a[1].c_str(), a[2].c_str()); }},
    {"RemoveHtmlData", 3,
     [](CHtmlExternal& x, const Args& a, CString&) { x.RemoveHtmlData(a[0].c_str(), a[1].c_str(), a[2].c_str()); }},
    {"ClearHtmlData", 3,
     [](CHtmlExternal& x, const Args& a, CString&) { x.ClearHtmlData(a[0].c_str(), a[1].c_str(), a[2].c_str()); }},
    {"RequestHtmlMenu", 2,
     [](CHtmlExternal& x, const Args& a, CString&) { x.RequestHtmlMenu(a[0].c_str(), a[1].c_str()); }},
    {"SetHtmlMenuData", 1, [](CHtmlExternal& x, const Args& a, CString&) { x.SetHtmlMenuData(a[0].c_str()); }},
    {"SetHtmlMenuParams", 1, [](CHtmlExternal& x, const Args& a, CString&) { x.SetHtmlMenuParams(a[0].c_str()); }},
    {"SetHtmlMenuTitle", 1, [](CHtmlExternal& x, const Args& a, CString&) { x.SetHtmlMenuTitle(a[0].c_str()); }}};

std::vector<std::string> BridgeNames() {
  std::vector<std::string> names;
  for (const BridgeOp& op : kBridgeOps) names.push_back(op.name);
  return names;
}

// Accepts ASCII letters, '_' and '$', with digits after the first character: "on2" passes, while
// "2on", "a.b" and an empty or null name fail. FireEvent writes the name into its script
// unescaped, so this test is what keeps quotes and brackets out of it.
bool IsScriptName(LPCSTR p) {
  if (!p || !*p) return false;
  for (LPCSTR q = p; *q; ++q) {
    const char c = *q;
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '$';
    if (!letter && !(q != p && c >= '0' && c <= '9')) return false;
  }
  return true;
}

// A script string literal of a text of the process code page: quotes,
// backslashes and control characters escaped, double-byte characters whole.
CString ScriptText(LPCSTR p) {
  // A null p skips the loop and yields an empty literal, two quotes with nothing between.
  CString out = "\"";
  for (; p && *p; ++p) {
    const BYTE c = BYTE(*p);
    // The second byte of a double-byte character may have the value of a backslash (0x5C) in some
    // code pages. Copying both bytes together keeps it from being escaped, which would break the
    // character. The test of p[1] stops a lone lead byte at the end from swallowing the
    // terminator.
    if (IsDBCSLeadByte(c) && p[1]) {
      out += char(c);
      out += *++p;
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20 || c == '<') {  // '<' keeps "</script>" out of a page's own script text
      CString esc;
      esc.Format("\\u%04x", unsigned(c));
      out += esc;
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

}  // namespace

BEGIN_MESSAGE_MAP(CZephHtmlCtrl, CWnd)
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_VSCROLL()
  ON_MESSAGE(CZephHtmlCtrl::kMsgContentChanged, OnContentChanged)
END_MESSAGE_MAP()

CZephHtmlCtrl::~CZephHtmlCtrl() {
  // Cleared first, so the engine has no listener pointing at this object while it is being taken
  // apart.
  if (m_hView) zwin::HtmlViewSetListener(m_hView, nullptr);
  // The window has to go while this class's message map is still in force. Left to the base
  // destructor, WM_DESTROY would no longer reach OnDestroy below.
  if (m_hWnd) DestroyWindow();
}

void CZephHtmlCtrl::SetBridgeCheck(PFN_HTML_BRIDGE_CHECK pfnCheck) { g_pfnBridgeCheck = pfnCheck; }
void CZephHtmlCtrl::SetHeaderCheck(PFN_HTML_BRIDGE_CHECK pfnCheck) { g_pfnHeaderCheck = pfnCheck; }

CString CZephHtmlCtrl::HeadersFor(LPCSTR lpszUrl) const {
  // The order matters: the check is called only with a non-empty address and only when there are
  // headers to ask about. An empty result means that nothing of the control's own is to be sent.
  if (m_strExtraHeaders.IsEmpty() || !g_pfnHeaderCheck || !lpszUrl || !*lpszUrl || !g_pfnHeaderCheck(lpszUrl))
    return CString();
  return m_strExtraHeaders;
}

BOOL CZephHtmlCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID) {
  // The class gets no background brush, and WS_CLIPCHILDREN below keeps this window's painting out
  // of the area the view covers.
  LPCSTR cls = AfxRegisterWndClass(0);
  return CWnd::Create(cls, "", dwStyle | WS_CHILD | WS_CLIPCHILDREN, rect, pParent, nID);
}

// The browser engine starts with the first page: a blank control needs none.
BOOL CZephHtmlCtrl::EnsureView() {
  if (m_hView) return TRUE;
  CRect rc;
  GetClientRect(&rc);
  m_hView = zwin::CreateHtmlView(m_hWnd, WS_VISIBLE, rc, AFX_IDW_PANE_FIRST);
  if (!m_hView) return FALSE;
  zwin::HtmlViewSetListener(m_hView, this);
  // From here on, settings made while there was no view are caught up with; their setters merely
  // store the value when m_hView is null. A new setting needs a line here as well.
  if (!m_bScroll) zwin::HtmlViewShowScrollBars(m_hView, FALSE);
  if (m_nScrollStyle >= 0) SetScrollBarColor(m_nScrollStyle);
  if (!m_bContextMenu) zwin::HtmlViewAllowContextMenu(m_hView, FALSE);
  ApplyHostStyle();
  return TRUE;
}

BOOL CZephHtmlCtrl::MayBridge(const CString& strUrl) const {
  // The empty address that ShowText and the blank page pass is turned down without asking the
  // check. A true result also proves m_pExternal is not null, which OnPageCall relies on.
  return m_pExternal && g_pfnBridgeCheck && !strUrl.IsEmpty() && g_pfnBridgeCheck(strUrl);
}

// The next document gets window.external only when its address may use it.
void CZephHtmlCtrl::OfferBridgeFor(const CString& strUrl) {
  if (!m_hView) return;
  // m_bBridgeOffered records what the engine last accepted. It changes only when the call
  // succeeds, so a failed switch is tried again at the next page. An empty list of names stands
  // for no bridge.
  const BOOL bOffer = MayBridge(strUrl);
  if (bOffer == m_bBridgeOffered) return;
  if (zwin::HtmlViewOfferBridge(m_hView, bOffer ? BridgeNames() : std::vector<std::string>())) m_bBridgeOffered = bOffer;
}

BOOL CZephHtmlCtrl::Navigate(LPCSTR lpszUrl) { return Navigate(lpszUrl, 0, nullptr, nullptr, nullptr, 0); }

// The unnamed flags and frame parameters have no effect. Everything from m_strUrl on belongs to
// the new page, even if opening it then fails.
BOOL CZephHtmlCtrl::Navigate(LPCSTR lpszUrl, DWORD, LPCSTR, LPCSTR lpszHeaders, LPVOID lpvPostData,
                             DWORD dwPostDataLen) {
  if (!m_hWnd) return FALSE;
  CZephLog log;
  // Refused before any member is touched, so the page shown now keeps its state.
  if (lpvPostData && dwPostDataLen) {
    log(8).Write("CZephHtmlCtrl::Navigate - the engine sends no post data with a navigation");
    return FALSE;
  }
  m_strUrl = lpszUrl ? lpszUrl : "";
  // Documents handed out by GetHtmlDocument hold a weak pointer to the former token. Replacing it
  // lets that pointer expire, and their later changes no longer reach the new page.
  m_pShown = std::make_shared<int>(0);
  // Until OnPageLoaded clears this, ShowElementChange queues its scripts instead of running them.
  // The queue is emptied here because its entries were meant for the page being left.
  m_bLoadPending = TRUE;
  m_pendingScripts.clear();
  if (m_strUrl.CompareNoCase("about:blank") == 0) {
    // With no view the control is blank already, so none is created just to show nothing.
    if (m_hView) {
      OfferBridgeFor("");
      zwin::HtmlViewSetHtml(m_hView, "");
    }
    return TRUE;
  }
  if (!EnsureView()) return FALSE;
  m_bTextPage = FALSE;
  // Has to come before the navigation, since the offer counts for the next document.
  OfferBridgeFor(m_strUrl);
  // No header text of the caller's: the control's own, where the address may have it.
  const CString strOwn = (lpszHeaders && *lpszHeaders) ? CString() : HeadersFor(m_strUrl);
  const HRESULT hr =
      zwin::HtmlViewNavigate(m_hView, m_strUrl, strOwn.IsEmpty() ? lpszHeaders : (LPCSTR)strOwn);
  if (FAILED(hr)) {
    log(8).Write("CZephHtmlCtrl::Navigate - not opened (0x%08lx)", (unsigned long)hr);
    return FALSE;
  }
  return TRUE;
}

BOOL CZephHtmlCtrl::Navigate2(LPCSTR lpszUrl, DWORD dwFlags) {
  return Navigate(lpszUrl, dwFlags, nullptr, nullptr, nullptr, 0);
}

BOOL CZephHtmlCtrl::Refresh() {
  if (!m_hView) return FALSE;
  // Without an address to return to, the text kept in m_strHtml is set again; if there is none
  // either, nothing happens and the result is FALSE.
  if (m_strUrl.IsEmpty() || m_strUrl.CompareNoCase("about:blank") == 0)
    return m_strHtml.IsEmpty() ? FALSE : zwin::HtmlViewSetHtml(m_hView, m_strHtml);
  // A reload call takes no headers, so an address that needs the control's own is opened afresh
  // through Navigate, which adds them. The 2 is passed along but Navigate ignores its flags.
  if (!HeadersFor(m_strUrl).IsEmpty()) return Navigate2(m_strUrl, 2);
  return zwin::HtmlViewReload(m_hView);
}

BOOL CZephHtmlCtrl::ExecWB(int nCmd) {
  if (nCmd == kCmdSelectAll) return m_hView ? zwin::HtmlViewEditCommand(m_hView, "SelectAll") : FALSE;
  // Print and print preview share one path to PrintPage; other commands, apart from select-all
  // above, are turned down.
  if (nCmd != kCmdPrint && nCmd != kCmdPrintPreview) return FALSE;
  return PrintPage();
}

void CZephHtmlCtrl::SetHtmlExternal(CHtmlExternal* pExternal) {
  // Only the pointer is stored and it is not deleted here, so the object must outlive its use or
  // be replaced with null first. The offer is then settled anew for the address in the view, and
  // null withdraws it.
  m_pExternal = pExternal;
  if (m_hView) OfferBridgeFor(zwin::HtmlViewUri(m_hView).c_str());
}

// A page's call: answered only for a document whose own address may use the
// bridge now (it may have moved to another host since it was offered), and
// only with the texts the operation takes.
void CZephHtmlCtrl::OnPageCall(const std::string& name, const std::vector<std::string>& args, std::string* answer) {
  CZephLog log;
  if (!MayBridge(GetDocumentURL())) {
    log(8).Write("CZephHtmlCtrl - window.external refused to a page outside the broker's hosts");
    return;
  }
  const BridgeOp* op = nullptr;
  for (const BridgeOp& o : kBridgeOps)
    if (name == o.name) op = &o;
  // The count must match exactly: SetPageInfo with one text is refused just like an unknown name.
  // On each refusal *answer stays as the caller left it.
  if (!op || args.size() != op->args) {
    log(8).Write("CZephHtmlCtrl - window.external call refused (unknown operation or wrong arguments)");
    return;
  }
  CString strOut;
  // Runs only after MayBridge has found m_pExternal non-null and the count has covered every index
  // the lambda uses.
  op->call(*m_pExternal, args, strOut);
  *answer = (LPCSTR)strOut;
}

void CZephHtmlCtrl::OnPageNavigating(const std::string& uri) {
  // m_bNoticeParent gates the navigation, title and status notices, but not the calls a page makes
  // itself through OnPageCall.
  if (m_bNoticeParent && m_pExternal) m_pExternal->OnBeforeNavigate(uri.c_str(), "");
}

void CZephHtmlCtrl::OnPageLoaded(const std::string& uri, const std::string& title) {
  OfferBridgeFor(uri.c_str());  // a page that moved elsewhere loses the bridge for what follows
  m_bNeedRecalcScroll = TRUE;
  // Cleared before the queue is run, so a change made from now on goes straight to the page.
  m_bLoadPending = FALSE;
  std::map<std::string, CString> scripts;
  // Swapped out first, so the member is already empty while the scripts run and nothing can alter
  // the map being walked. They run in key order, by element id and then property, not in the order
  // the changes were made.
  scripts.swap(m_pendingScripts);
  for (const auto& change : scripts) zwin::HtmlViewRunScript(m_hView, change.second);
  if (m_bPrintOnLoad) {
    // Reset before printing, so a later load does not print again.
    m_bPrintOnLoad = FALSE;
    CZephLog log;
    if (!zwin::HtmlViewRunScript(m_hView, "window.print();"))
      log(8).Write("CZephHtmlCtrl::PrintDefault - the page cannot be printed here");
  }
  if (!m_bNoticeParent || !m_pExternal) return;
  // The two notices keep this order, navigation first and document second, and both follow the
  // queued element changes.
  m_pExternal->OnNavigateComplete(uri.c_str(), title.c_str());
  m_pExternal->OnDocumentComplete(uri.c_str());
}

BOOL CZephHtmlCtrl::IsSymbolLink(LPCSTR lpszUrl) {
  const CString url = lpszUrl ? lpszUrl : "";
  // Takes what follows the last '/' or ':', whichever is further right. With neither, cut is -1
  // and Mid(0) compares the whole text. Case is ignored.
  const int cut = std::max(url.ReverseFind('/'), url.ReverseFind(':'));
  return url.Mid(cut + 1).CompareNoCase(kSymbolLinkName) == 0;
}

void CZephHtmlCtrl::OnPagePressed() {
  CWnd* pParent = m_hWnd ? GetParent() : nullptr;
  if (pParent && m_bNoticeParent) pParent->SendMessage(kMsgPageClicked, 0, 0);
}

void CZephHtmlCtrl::OnPageLink(const std::string& uri, const std::string& text, BOOL right) {
  CWnd* pParent = m_hWnd ? GetParent() : nullptr;
  if (!pParent) return;
  // Symbol links are settled first, for either button, and only then does the button decide. The
  // message is sent, not posted, because WPARAM points into text: the pointer holds only until the
  // parent's handler returns, so a receiver that keeps it must copy.
  if (IsSymbolLink(uri.c_str())) {
    pParent->SendMessage(right ? kMsgSymbolLinkRight : kMsgSymbolLink, reinterpret_cast<WPARAM>(text.c_str()), 0);
    return;
  }
  if (right) {  // any other link: the page's context menu
    CPoint pt;
    ::GetCursorPos(&pt);
    OnPageContextMenu(pt);
    return;
  }
  // Comparing from position 0 is defined for a shorter address too; it simply does not match.
  // Links that are neither kind count as a plain click on the page.
  const BOOL bWeb = uri.compare(0, 7, "http://") == 0 || uri.compare(0, 8, "https://") == 0;
  if (bWeb)
    pParent->SendMessage(kMsgWebLink, reinterpret_cast<WPARAM>(uri.c_str()), 0);
  else
    pParent->SendMessage(kMsgPageClicked, 0, 0);
}

void CZephHtmlCtrl::OnPageTitle(const std::string& title) {
  if (m_bNoticeParent && m_pExternal) m_pExternal->OnTitleChange(title.c_str());
}

void CZephHtmlCtrl::OnPageStatusText(const std::string& text) {
  if (m_bNoticeParent && m_pExternal) m_pExternal->OnStatusTextChange(text.c_str());
}

void CZephHtmlCtrl::OnPageContextMenu(POINT screen) {
  if (!m_hWnd) return;
  // WM_CONTEXTMENU normally carries the window handle here; the special value tells the handler
  // that text is selected.
  const WPARAM wp = IsSelectedNow() ? WPARAM(kContextOverSelection) : (WPARAM)m_hWnd;
  // Posted, so this callback returns before any menu opens. The casts to short keep negative
  // screen coordinates, as on a monitor left of the main one: -5 is packed as 0xFFFB and read back
  // signed as -5.
  PostMessage(WM_CONTEXTMENU, wp, MAKELPARAM(short(screen.x), short(screen.y)));
}

BOOL CZephHtmlCtrl::FireEvent(LPCSTR lpszFunction, const CStringArray* pArgs) {
  if (!m_hView || !IsScriptName(lpszFunction)) return FALSE;
  CString strArgs;
  // A null pArgs is allowed and makes a call without arguments.
  for (INT_PTR i = 0; pArgs && i < pArgs->GetSize(); ++i) {
    if (i) strArgs += ",";
    strArgs += ScriptText(pArgs->GetAt(i));
  }
  CString strScript;
  // For "onTick" with the texts a and b this gives (function(f){if(typeof
  // f==="function")f("a","b");})(window["onTick"]); so a page without that function does nothing
  // and raises no script error. A TRUE result therefore does not prove that the function was
  // there.
  strScript.Format("(function(f){if(typeof f===\"function\")f(%s);})(window[\"%s\"]);", (LPCSTR)strArgs,
                   lpszFunction);
  return zwin::HtmlViewRunScript(m_hView, strScript);
}

void CZephHtmlCtrl::SetFocusToDocument() {
  if (m_hView && !m_bNoFocus) zwin::HtmlViewFocus(m_hView);
}

void CZephHtmlCtrl::SetScroll(BOOL bShow) {
  m_bScroll = bShow;
  if (m_hView) zwin::HtmlViewShowScrollBars(m_hView, bShow);
}

void CZephHtmlCtrl::SetScrollBarColor(int nStyle) {
  // Track and thumb of the dark, light and grey-blue styles.
  static const COLORREF kColors[3][2] = {{RGB(24, 24, 24), RGB(96, 96, 96)},
                                         {RGB(236, 236, 236), RGB(176, 176, 176)},
                                         {RGB(204, 212, 224), RGB(122, 138, 164)}};
  // Any negative style is stored as -1, which EnsureView and OnContentChanged read as no style to
  // apply.
  m_nScrollStyle = nStyle < 0 ? -1 : nStyle;
  if (!m_hView) return;
  if (m_nScrollStyle < 0) {
    zwin::HtmlViewSetScrollBarColors(m_hView, 0, 0);
    return;
  }
  // A style above 2 is kept as given but drawn with the first pair, so 5 uses the dark colours and
  // the table is not read past its end.
  const COLORREF* c = kColors[m_nScrollStyle <= 2 ? m_nScrollStyle : 0];
  zwin::HtmlViewSetScrollBarColors(m_hView, c[0], c[1]);
}

void CZephHtmlCtrl::Set3DBorder(BOOL bBorder) {
  if (!m_hWnd) return;
  // SWP_FRAMECHANGED makes Windows work out the frame again; without it a changed edge style need
  // not show.
  if (bBorder)
    ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
  else
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
}

void CZephHtmlCtrl::Remove3DBorder() {
  if (!m_hWnd) return;
  ModifyStyle(WS_BORDER, 0, 0);
  ModifyStyleEx(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE, 0, SWP_FRAMECHANGED);
}

void CZephHtmlCtrl::SetMustHaveScroll(BOOL bVert, BOOL bHorz) {
  m_bMustVScroll = bVert;
  m_bMustHScroll = bHorz;
  ApplyHostStyle();
}

void CZephHtmlCtrl::SetSelection(BOOL bAllow) {
  m_bSelection = bAllow;
  ApplyHostStyle();
}

void CZephHtmlCtrl::ApplyHostStyle() {
  if (!m_hView) return;
  // Built whole from the three flags each time, because the engine is given one style text and not
  // additions to it. With selection off and a forced vertical bar it holds those two rules; with
  // the flags at rest it is empty, which takes an earlier style away. The !important marks outrank
  // ordinary rules of the page.
  CString css;
  if (!m_bSelection) css += "*{-webkit-user-select:none !important;user-select:none !important}";
  if (m_bMustVScroll) css += "html{overflow-y:scroll !important}";
  if (m_bMustHScroll) css += "html{overflow-x:scroll !important}";
  if (css == m_strHostStyle) return;  // a new view has none
  m_strHostStyle = css;
  zwin::HtmlViewSetHostStyle(m_hView, css);
}

void CZephHtmlCtrl::MoveScrollBar(int nPos, BOOL bVert) {
  if (!m_hView) return;
  CString strScript;
  // Either format takes exactly one number; the other axis is given its present position, so it
  // stays put.
  strScript.Format(bVert ? "window.scrollTo(window.scrollX,%d);" : "window.scrollTo(%d,window.scrollY);", nPos);
  zwin::HtmlViewRunScript(m_hView, strScript);
}

BOOL CZephHtmlCtrl::DoMouseWheel(short zDelta) {
  if (!m_hView || !zDelta) return FALSE;
  // Three lines of about 16 pixels a notch, down for a turn towards the user.
  CString strScript;
  // A notch away from the user (120) gives -48, which scrolls up, and -120 gives 48. Multiplying
  // before dividing keeps parts of a notch: 30 gives -12, where dividing first would give 0.
  strScript.Format("window.scrollBy(0,%d);", -int(zDelta) * 48 / WHEEL_DELTA);
  return zwin::HtmlViewRunScript(m_hView, strScript);
}

BOOL CZephHtmlCtrl::Copy() { return m_hView ? zwin::HtmlViewEditCommand(m_hView, "Copy") : FALSE; }

BOOL CZephHtmlCtrl::IsSelectedNow() {
  std::string text;
  // A collapsed selection is just a caret and counts as none. A failed evaluation also reads as no
  // selection.
  if (!m_hView ||
      !zwin::HtmlViewEvaluateText(
          m_hView, "(function(s){return s&&!s.isCollapsed?'1':'0';})(window.getSelection())", &text, 2000))
    return FALSE;
  return text == "1";
}

BOOL CZephHtmlCtrl::EvaluateNumber(LPCSTR lpszScript, long* pValue) {
  std::string text;
  // The script has to produce a text, hence the String() in the callers' scripts.
  if (!pValue || !m_hView || !zwin::HtmlViewEvaluateText(m_hView, lpszScript, &text, 2000) || text.empty())
    return FALSE;
  char* end = nullptr;
  const long v = strtol(text.c_str(), &end, 10);
  // The whole text must be a number: "640" is accepted, but "640px" leaves end at 'p' and fails.
  // On failure *pValue is not written.
  if (!end || *end) return FALSE;
  *pValue = v;
  return TRUE;
}

BOOL CZephHtmlCtrl::GetHtmlDocHeight(long* pHeight) {
  return EvaluateNumber("document.documentElement?String(document.documentElement.scrollHeight):null", pHeight);
}

BOOL CZephHtmlCtrl::GetHtmlDocWidth(long* pWidth) {
  return EvaluateNumber("document.documentElement?String(document.documentElement.scrollWidth):null", pWidth);
}

BOOL CZephHtmlCtrl::WaitForDocComplete(int nMs) {
  // The result reads the other way round from the name: TRUE means the time ran out while the page
  // was still loading, FALSE that loading has ended or there is no view. With nMs 25 the state is
  // tested at 0, 10, 20 and 30 before TRUE is returned.
  if (!m_hView) return FALSE;
  // The engine loads on a thread of its own: waiting here holds up no load.
  for (int waited = 0; zwin::HtmlViewLoading(m_hView); waited += 10) {
    if (waited >= nMs) return TRUE;
    Sleep(10);
  }
  return FALSE;
}

BOOL CZephHtmlCtrl::GetHtmlDocContent(CString& strHtml) {
  strHtml.Empty();
  std::string html;
  if (!m_hView || !zwin::HtmlViewPageHtml(m_hView, &html)) return FALSE;
  strHtml = html.c_str();
  return TRUE;
}

namespace {
// The content of the first element named tag in the markup (tag names in any
// case); FALSE when there is none or it is not closed.
BOOL TagContent(const CString& strHtml, LPCSTR lpszTag, CString& strOut) {
  // Searching is done in the lower-case copy, while the content is cut from strHtml so its own
  // case survives. That works because both have the same length and so the same offsets.
  CString lower = strHtml;
  lower.MakeLower();
  CString tag = lpszTag;
  tag.MakeLower();
  const CString open = "<" + tag, close = "</" + tag;
  for (int at = lower.Find(open); at >= 0; at = lower.Find(open, at + 1)) {
    const int after = at + open.GetLength();
    const char next = after < lower.GetLength() ? lower[after] : '\0';
    // The name must end here, or "<b" would also match "<body". In "<body><b>x</b>" the match at 0
    // is followed by 'o' and skipped; the one at 6 is followed by '>', so start is 8, end is 10
    // and the content is the single character x.
    if (next != '>' && next != ' ' && next != '\t' && next != '\r' && next != '\n' && next != '/') continue;
    const int start = lower.Find('>', after);
    if (start < 0) return FALSE;
    const int end = lower.Find(close, start + 1);
    if (end < 0) return FALSE;
    strOut = strHtml.Mid(start + 1, end - start - 1);
    return TRUE;
  }
  return FALSE;
}
}  // namespace

BOOL CZephHtmlCtrl::GetHtmltagContent(LPCSTR lpszTag, CString& strContent) {
  strContent.Empty();
  CString strHtml;
  if (!lpszTag || !*lpszTag || !GetHtmlDocContent(strHtml)) return FALSE;
  return TagContent(strHtml, lpszTag, strContent);
}

BOOL CZephHtmlCtrl::GetHtmlBody(CString& strBody) {
  strBody.Empty();
  CString strHtml;
  if (!GetHtmlDocContent(strHtml)) return FALSE;
  // A page without a closed body element still succeeds and returns its whole markup.
  if (!TagContent(strHtml, "body", strBody)) strBody = strHtml;
  return TRUE;
}

IHTMLDocument2* CZephHtmlCtrl::GetHtmlDocument() {
  if (!m_hView) return nullptr;
  CString strHtml;
  // An empty text page (headless keeps no markup for it) is an empty document.
  // A text page is the text the control shows (the engine may still hold the
  // page before it); an address's page is the markup as it stands.
  if (IsTextPage())
    strHtml = m_strHtml;
  else
    GetHtmlDocContent(strHtml);
  // Gives the parser a head and a body to work with when there is no markup at all.
  if (strHtml.IsEmpty()) strHtml = "<html><head></head><body></body></html>";
  // The result is a parsed copy of the page, not the live one; changes to its elements come back
  // through the callback. The callback holds this as a plain pointer, so the token is tested
  // before it is used: the token ends with the page or with the control.
  return zwin::html::ParseDocument(
      zwin::ToUtf8((LPCSTR)strHtml, GetACP()), (LPCSTR)GetDocumentURL(), nullptr,
      [this, shown = std::weak_ptr<int>(m_pShown)](const std::string& id, const std::string& property,
                                                   const std::string& value) {
        // Only while this page is shown (and the control is there).
        if (!shown.expired()) ShowElementChange(id, property, value);
      });
}

IWebBrowser2* CZephHtmlCtrl::GetIWebBrowser2() {
  IDispatch* pDisp = nullptr;
  if (!m_hView || FAILED(zwin::browser::CreateControl(m_hView, &pDisp)) || !pDisp) return nullptr;
  IWebBrowser2* pBrowser = nullptr;
  // The query adds a reference that passes to the caller, who must release it. The IDispatch
  // reference held here is released whatever the outcome, and a failed query returns null.
  pDisp->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&pBrowser));
  pDisp->Release();
  return pBrowser;
}


void CZephHtmlCtrl::ShowElementChange(const std::string& id, const std::string& property, const std::string& value) {
  if (!m_hView) return;
  // Everything but className is written as textContent, so a value shows up as characters and is
  // not read as markup.
  const char* member = property == "className" ? "className" : "textContent";
  CString script;
  script.Format("(function(e){if(e)e.%s=%s;})(document.getElementById(%s));", member,
                (LPCSTR)ScriptText(zwin::FromUtf8(value, GetACP()).c_str()),
                (LPCSTR)ScriptText(zwin::FromUtf8(id, GetACP()).c_str()));
  // Before the page has loaded, the change waits for it.
  if (m_bLoadPending)
    m_pendingScripts[id + "\n" + property] = script;  // an element's last change is the one that counts
  else
    zwin::HtmlViewRunScript(m_hView, script);
  m_bNeedRecalcScroll = TRUE;
}

CString CZephHtmlCtrl::GetLocationName() {
  CString strTitle = m_hView ? CString(zwin::HtmlViewTitle(m_hView).c_str()) : CString();
  // Falls back to the title element in the markup. That is a raw cut, so character references in
  // it stay undecoded.
  if (strTitle.IsEmpty()) GetHtmltagContent("title", strTitle);
  return strTitle;
}

LRESULT CZephHtmlCtrl::OnContentChanged(WPARAM, LPARAM) {
  m_bNeedRecalcScroll = TRUE;
  if (m_hView) {
    // New content gets the stored scroll bar settings once more; a style of -1 is left out.
    zwin::HtmlViewShowScrollBars(m_hView, m_bScroll);
    if (m_nScrollStyle >= 0) SetScrollBarColor(m_nScrollStyle);
  }
  return 0;
}

void CZephHtmlCtrl::SetContextMenu(BOOL bAllow) {
  m_bContextMenu = bAllow;
  if (m_hView) zwin::HtmlViewAllowContextMenu(m_hView, bAllow);
}

void CZephHtmlCtrl::Stop() {
  if (m_hView) zwin::HtmlViewStop(m_hView);
}

BOOL CZephHtmlCtrl::SetHTML(LPCSTR lpszText) { return ShowText(lpszText ? lpszText : "", FALSE); }

BOOL CZephHtmlCtrl::ShowText(const CString& strText, BOOL bKeep) {
  // The view comes first: if it cannot be made, the members still describe the page before.
  if (!m_hWnd || !EnsureView()) return FALSE;
  // Kept because Refresh sets it again, PrintDefault builds its page from it and GetHtmlDocument
  // parses it.
  m_strHtml = strText;
  m_bTextPage = TRUE;
  m_pShown = std::make_shared<int>(0);
  m_bLoadPending = TRUE;
  m_pendingScripts.clear();
  // Drops a print that was still waiting for its page, so that this text is not printed in its
  // place.
  m_bPrintOnLoad = FALSE;
  // A text page has no address to check, so the bridge is withdrawn, and this must happen before
  // the text is set.
  OfferBridgeFor(CString());
  zwin::HtmlViewKeepTextPages(m_hView, bKeep || m_bHandleLink);
  return zwin::HtmlViewSetHtml(m_hView, m_strHtml);
}

CString CZephHtmlCtrl::SealedHtml(LPCSTR lpszText, LPCSTR lpszHost) {
  // A host name only (letters, digits, '.', '-', an optional ":port"): anything
  // else could add sources to the policy.
  CString host = lpszHost ? lpszHost : "";
  // The host is taken whole or not at all: a space, ';' or quote anywhere in it, or an empty name,
  // leaves the sources at 'none' rather than being trimmed away.
  BOOL bPlain = !host.IsEmpty();
  for (int i = 0; i < host.GetLength() && bPlain; ++i) {
    const char c = host[i];
    bPlain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
             c == ':';
  }
  CString sources = "'none'";
  if (bPlain) sources.Format("http://%s https://%s", LPCSTR(host), LPCSTR(host));
  // A meta element ahead of everything goes into the document's head, and a
  // later policy of the text can only narrow this one.
  CString policy;
  // Script stays off whatever the host, while pictures, fonts, media and style sheets may come
  // from it. 'unsafe-inline' lets the text's own style rules work; beside it, a 'none' in the same
  // list has no effect.
  policy.Format(
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; script-src 'none'; "
      "object-src 'none'; frame-src 'none'; child-src 'none'; connect-src 'none'; form-action 'none'; "
      "base-uri 'none'; img-src %s; font-src %s; media-src %s; style-src 'unsafe-inline' %s\">",
      LPCSTR(sources), LPCSTR(sources), LPCSTR(sources), LPCSTR(sources));
  return policy + (lpszText ? lpszText : "");
}

BOOL CZephHtmlCtrl::SetHTML(LPCSTR lpszText, int nSealed, LPCSTR lpszHost) {
  // A sealed page also follows none of its links: they go to the parent.
  return nSealed ? ShowText(SealedHtml(lpszText, lpszHost), TRUE) : SetHTML(lpszText);
}

namespace {
// Text as HTML character data.
CString HtmlText(LPCSTR lpszText) {
  CString out;
  for (const char* p = lpszText ? lpszText : ""; *p; ++p) {
    switch (*p) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += *p;
    }
  }
  return out;
}
}  // namespace

BOOL CZephHtmlCtrl::PrintDefault(LPCSTR lpszHeader, LPCSTR lpszFooter) {
  CZephLog log;
  if (!m_hView || m_strHtml.IsEmpty()) {
    log(8).Write("CZephHtmlCtrl::PrintDefault - no page to print");
    return FALSE;
  }
  // The header and footer are blocks the screen never shows; the page prints
  // itself once the engine has laid it out again.
  CString page = m_strHtml;
  const CString head = "<style>@media screen{.zeph-print{display:none}}</style><div class='zeph-print'>" +
                       HtmlText(lpszHeader) + "</div>";
  const CString foot = "<div class='zeph-print'>" + HtmlText(lpszFooter) + "</div>";
  // Only a bare tag in all lower or all upper case is found; otherwise the header block goes ahead
  // of the whole text.
  int body = page.Find("<body>");
  if (body < 0) body = page.Find("<BODY>");
  if (body >= 0)
    page.Insert(body + 6, head);
  else
    page = head + page;
  // Searched after the header went in, because that insertion moves the offsets.
  int end = page.Find("</body>");
  if (end < 0) end = page.Find("</BODY>");
  if (end >= 0)
    page.Insert(end, foot);
  else
    page += foot;
  if (!zwin::HtmlViewSetHtml(m_hView, page)) return FALSE;
  // OnPageLoaded does the printing once this page has loaded, so TRUE means that the print is
  // under way and not that it has finished.
  m_bPrintOnLoad = TRUE;
  return TRUE;
}

namespace {
// The engine gives no picture of a page: said once, not at every print.
BOOL NoPagePicture(LPCSTR lpszWhat) {
  // One flag serves all callers, so the log names only the first function that failed.
  static bool s_told = false;
  if (!s_told) {
    s_told = true;
    CZephLog log;
    log(8).Write("CZephHtmlCtrl::%s - the browser engine gives no picture of the page", lpszWhat);
  }
  return FALSE;
}
}  // namespace

namespace {

// A picture's pixels (0x00RRGGBB, top row first) stretched into a rectangle.
void DrawPicture(CDC* pDC, const std::vector<uint32_t>& pixels, int nWidth, int nHeight, const CRect& rcTo) {
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
  bmi.bmiHeader.biWidth = nWidth;
  // A negative height marks the rows as running from the top down; a positive one would draw the
  // picture upside down. Rows of 32-bit pixels need no padding, so the vector is passed as it is.
  bmi.bmiHeader.biHeight = -nHeight;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  ::StretchDIBits(pDC->GetSafeHdc(), rcTo.left, rcTo.top, rcTo.Width(), rcTo.Height(), 0, 0, nWidth, nHeight,
                  pixels.data(), &bmi, DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace

BOOL CZephHtmlCtrl::Printing(CDC* pDC, int nScale) {
  if (!pDC || !m_hWnd) return FALSE;
  // From the DC's origin (the caller moves it to the control's place), nScale times as large.
  CRect rc;
  GetClientRect(&rc);
  // Zero and negative scales count as 1, which keeps the target rectangle from collapsing or
  // turning over.
  nScale = std::max(1, nScale);
  return Printing(pDC, CRect(0, 0, rc.Width() * nScale, rc.Height() * nScale));
}

BOOL CZephHtmlCtrl::Printing(CDC* pDC, const CRect& rcTo) {
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  if (!pDC || !m_hView || !zwin::HtmlViewSnapshot(m_hView, FALSE, &pixels, &w, &h)) return NoPagePicture("Printing");
  // The picture is stretched to rcTo in both directions, so keeping its proportions is up to the
  // caller.
  DrawPicture(pDC, pixels, w, h, rcTo);
  return TRUE;
}

BOOL CZephHtmlCtrl::SaveViewToImage(int& nWidth, int& nHeight) {
  nWidth = nHeight = 0;
  m_image.clear();
  if (!m_hView || !zwin::HtmlViewSnapshot(m_hView, TRUE, &m_image, &nWidth, &nHeight)) {
    nWidth = nHeight = 0;
    return NoPagePicture("SaveViewToImage");
  }
  m_nImageWidth = nWidth;
  m_nImageHeight = nHeight;
  return TRUE;
}

BOOL CZephHtmlCtrl::DrawSavedImage(CDC* pDC, const CRect& rcTo, int nTop, int nRows) const {
  nTop = std::max(0, nTop);
  // Cuts the strip off at the picture's last row: with a height of 1000, nTop 900 and nRows 300 it
  // leaves 100. A start at or past the end leaves none and returns FALSE. The rows left still fill
  // rcTo, so the caller has to size it to match.
  nRows = std::min(nRows, m_nImageHeight - nTop);
  if (!pDC || m_nImageWidth <= 0 || nRows <= 0) return FALSE;
  // Widened before multiplying, so a long page does not overflow an int in a 64-bit build.
  const auto first = m_image.begin() + ptrdiff_t(nTop) * m_nImageWidth;
  const std::vector<uint32_t> part(first, first + ptrdiff_t(nRows) * m_nImageWidth);
  DrawPicture(pDC, part, m_nImageWidth, nRows, rcTo);
  return TRUE;
}

int CZephHtmlCtrl::FindImageBreak(int nFrom, int nTo) const {
  nFrom = std::max(0, nFrom);
  const int last = std::min(nTo, m_nImageHeight) - 1;
  int best = nTo, fewest = -1;
  // Looks upwards for the row with the fewest colour changes between neighbouring pixels, a gap
  // between lines of text for instance, so a page break cuts through as little as possible. An
  // empty range returns nTo.
  for (int y = last; y >= nFrom; --y) {
    const uint32_t* row = m_image.data() + ptrdiff_t(y) * m_nImageWidth;
    int changes = 0;
    for (int x = 1; x < m_nImageWidth; ++x) changes += (row[x] & 0xFFFFFF) != (row[x - 1] & 0xFFFFFF);
    // Being strict, this keeps the lowest row among equals, and a row of one colour ends the
    // search. With nFrom 95, nTo 100 and changes of 4, 0, 3, 7, 7 in rows 95 to 99, best goes 99,
    // 97, 96 and the search stops there.
    if (fewest < 0 || changes < fewest) {
      fewest = changes;
      best = y;
      if (changes == 0) break;
    }
  }
  return best;
}

void CZephHtmlCtrl::OnVScroll(UINT nSBCode, UINT, CScrollBar*) {
  // The steps are script expressions, so a page step uses the window height at that moment and
  // leaves 16 pixels of the old view visible. Other codes, such as dragging the thumb, give null
  // and are ignored.
  const char* by = nSBCode == SB_LINEUP     ? "-16"
                   : nSBCode == SB_LINEDOWN ? "16"
                   : nSBCode == SB_PAGEUP   ? "-(window.innerHeight-16)"
                   : nSBCode == SB_PAGEDOWN ? "window.innerHeight-16"
                                            : nullptr;
  if (!m_hView || !by) return;
  CString strScript;
  strScript.Format("window.scrollBy(0,%s);", by);
  zwin::HtmlViewRunScript(m_hView, strScript);
}

// The view is a child window and goes with this one: a control made again
// (a dialog the user closed and the program opens anew) needs a new view,
// not the old handle, which shows nothing or another window's.
void CZephHtmlCtrl::OnDestroy() {
  if (m_hView) zwin::HtmlViewSetListener(m_hView, nullptr);
  m_hView = NULL;
  // This and the host style mirror what the lost view had been told. Left as they were,
  // OfferBridgeFor and ApplyHostStyle would find nothing changed and the next view would get
  // neither.
  m_bBridgeOffered = FALSE;
  m_strHostStyle.Empty();
  m_bLoadPending = FALSE;
  m_pendingScripts.clear();
  CWnd::OnDestroy();
}

void CZephHtmlCtrl::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // The first WM_SIZE arrives while the window is being created, before any view exists. Later
  // ones keep the view over the whole client area.
  if (m_hView) ::MoveWindow(m_hView, 0, 0, cx, cy, TRUE);
}
