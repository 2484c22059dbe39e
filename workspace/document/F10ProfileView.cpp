/*
 * Shows a symbol's profile web page under a quote strip, either as a document of its own or inside
 * a page's pane, where the strip is shrunk away. LoadProfile settles the address and symbol, binds
 * the stock key, lays out the windows and then navigates or writes the not-available page. Later
 * symbol changes go through SetProfileSymbol, and the page reports back through SetPageInfo,
 * SetSymbolPage and OnDocumentComplete. The symbol, the key and the CSS text are shared by these
 * paths, so the key must be bound before availability is tested and the CSS built before the page
 * is told of it.
 */
#include "F10ProfileView.h"

#include <afxdlgs.h>

#include <KorrProxy.h>

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "AppConfigMaps.h"
#include "BaseAttrHtmlWnd.h"
#include "ColorScheme.h"
#include "DrawHelpers.h"
#include "FontRef.h"
#include "IStockMgr.h"
#include "ListID.h"
#include "ModeData.h"
#include "OffscreenDC.h"
#include "PageDoc.h"
#include "PageDocHost.h"
#include "PaneMessages.h"
#include "PaneWnd.h"
#include "PrintFit.h"
#include "ResText.h"
#include "StockList.h"
#include "SysParam.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"
#include "ZephAppBase.h"
#include "zephStock.h"

IColorScheme* GetColorScheme(CWnd* pWnd);

#ifndef WM_SERVICE_NOTIFY
#define WM_SERVICE_NOTIFY (WM_USER + 110)  // 1134
#endif

namespace {

constexpr UINT kCmdCopy = 6113, kCmdSelectAll = 6117, kCmdAddToList2 = 6123;
constexpr UINT kCmdIntradayPage = 6477, kCmdKChartPage = 6478;

IStockMgr* StockMgr() {
  auto& fn = GetModeDataHooks().fnStockMgr;
  return fn ? fn() : nullptr;
}

// The query as its parameters read: "%XX" back to its character (the
// pane's symbol page percent-encodes the link text).
CString DecodeQuery(const CString& strQuery) {
  CString out;
  for (int i = 0; i < strQuery.GetLength(); i++) {
    // "%7C" becomes "|"; a "%" without two hex digits after it is copied as it stands. The casts
    // keep bytes above 0x7F from reaching isxdigit as negative numbers.
    if (strQuery[i] == '%' && i + 2 < strQuery.GetLength() && isxdigit(static_cast<unsigned char>(strQuery[i + 1])) &&
        isxdigit(static_cast<unsigned char>(strQuery[i + 2]))) {
      out += static_cast<char>(strtol(strQuery.Mid(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += strQuery[i];
    }
  }
  return out;
}

CString Expand(const CString& strUrl, LPCSTR lpszSymbol = nullptr) {
  auto* app = dynamic_cast<CZephAppBase*>(AfxGetApp());
  return app ? app->ExpandUrlMacros(strUrl, lpszSymbol) : strUrl;
}

}  // namespace

// ---------------------------------------------------------------- the strip

CF10ProfileView* CF10QuoteWnd::GetView() const {
  // GetParent needs a live window, hence the test of the handle. The base strip looks for a
  // different parent class, which is why key, font and list text are all overridden to come
  // through here.
  return m_hWnd ? dynamic_cast<CF10ProfileView*>(GetParent()) : nullptr;
}

CStockKey* CF10QuoteWnd::GetStockKey() {
  CF10ProfileView* view = GetView();
  return view ? view->GetStockKey() : nullptr;
}

CFontRef* CF10QuoteWnd::GetCellFontRef() {
  CF10ProfileView* view = GetView();
  return view ? view->GetHeaderFontRef() : nullptr;
}

CString CF10QuoteWnd::GetListText() {
  CF10ProfileView* view = GetView();
  return view ? view->GetListText() : CString();
}

void CF10QuoteWnd::GetSymbolText(CString& strOut) {
  strOut.Empty();
  if (GetView()) CBaseAttrWnd::GetSymbolText(strOut);
}

CRect CF10QuoteWnd::GetSymbolRect(CDC* pDC) {
  if (!GetView() || !GetStockKey() || !GetCellFontRef()) return CRect();
  return CBaseAttrWnd::GetSymbolRect(pDC);
}

void CF10QuoteWnd::CalcCellRects(CDC* pDC, CRect rects[kCells]) {
  // On this early return the rectangles stay as the caller set them.
  if (!pDC || !GetView() || !GetCellFontRef() || !GetStockKey()) return;
  CBaseAttrWnd::CalcCellRects(pDC, rects);
}

void CF10QuoteWnd::OnAddToSymbolList() {
  if (GetView() && StockMgr()) CBaseAttrWnd::OnAddToSymbolList();
}

// ---------------------------------------------------------------- the view

IMPLEMENT_DYNCREATE(CF10ProfileView, CHtmlViewWnd)

BEGIN_MESSAGE_MAP(CF10ProfileView, CHtmlViewWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_MESSAGE(WM_PANE_COLOR_CHANGE, OnColorScheme)
  ON_MESSAGE(WM_DATA_NOTIFY, OnDataNotifyMsg)
  ON_MESSAGE(WM_DATA_RESET, OnProfileDataReset)
  ON_MESSAGE(WM_PANE_SET_SYMBOL, OnSetSymbolMsg)
  ON_MESSAGE(WM_SERVICE_NOTIFY, OnServiceNotify)
  ON_COMMAND_RANGE(6105, 6107, OnProfileFontSize)
  ON_UPDATE_COMMAND_UI_RANGE(6105, 6107, OnUpdateProfileFontSize)
  ON_COMMAND_RANGE(6204, 6205, OnStepSymbol)
  ON_UPDATE_COMMAND_UI_RANGE(6204, 6205, OnUpdateEnabledCmd)
  ON_COMMAND(kCmdCopy, OnNothing)
  ON_COMMAND(kCmdSelectAll, OnNothing)
  ON_UPDATE_COMMAND_UI(kCmdCopy, OnUpdateDisabled)
  ON_UPDATE_COMMAND_UI(kCmdSelectAll, OnUpdateDisabled)
  ON_COMMAND(CBaseAttrWnd::kCmdAddToList, OnAddToSymbolList)
  ON_COMMAND(kCmdAddToList2, OnAddToSymbolList)
  ON_UPDATE_COMMAND_UI(CBaseAttrWnd::kCmdAddToList, OnUpdateEnabledCmd)
  ON_COMMAND_RANGE(kCmdIntradayPage, kCmdKChartPage, OnOpenSymbolPage)
END_MESSAGE_MAP()

CF10ProfileView::CF10ProfileView() {
  m_strMode = "0001";
  m_strUrl.Empty();
}

CF10ProfileView::~CF10ProfileView() = default;

int CF10ProfileView::StyleNumber() {
  IColorScheme* scheme = GetColorScheme(this);
  return scheme ? scheme->GetStyle() : 0;
}

int CF10ProfileView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // The child-view base only: the view keeps a control of its own (never the tab's).
  if (CChildViewWnd::OnCreate(lpCreateStruct) == -1) return -1;
  m_fontSet.ResetFontSize();
  if (!m_wndHeader.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this,
                          kIdHeader))
    return -1;
  if (!CreateOwnCtrl(StyleNumber(), TRUE)) return -1;
  // In a pane the direct parent is no document view, so this symbol is empty and the key stays
  // unbound until LoadProfile asks the pane.
  BindKey(GetProfileSymbol());
  return 0;
}

void CF10ProfileView::OnDestroy() {
  DestroyOwnCtrl();
  if (::IsWindow(m_wndHeader.GetSafeHwnd())) m_wndHeader.DestroyWindow();
  // Off the stock manager's list, also when only the page's quote list put it there.
  if (m_bRegistered || m_bQuoteNotices)
    if (IStockMgr* mgr = StockMgr()) mgr->RemoveNotifyWnd(m_hWnd);
  m_bRegistered = m_bQuoteNotices = FALSE;
  CChildViewWnd::OnDestroy();
}

void CF10ProfileView::OnSize(UINT nType, int cx, int cy) {
  CChildViewWnd::OnSize(nType, cx, cy);
  if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0) ResizeHtmlCtrl(cx, cy);
}

void CF10ProfileView::ResizeHtmlCtrl(int cx, int cy) { LayoutChildren(m_pHtmlCtrl, cx, cy); }

void CF10ProfileView::LayoutChildren(CWnd* pCtrl, int cx, int cy) {
  if (!pCtrl || !pCtrl->GetSafeHwnd() || !m_hWnd) return;
  if (m_bEmbedded) {
    if (::IsWindow(m_wndHeader.GetSafeHwnd())) m_wndHeader.MoveWindow(0, 0, 0, 0, FALSE);
    pCtrl->MoveWindow(0, 0, cx, cy, TRUE);
    return;
  }
  CFontRef* ref = GetHeaderFontRef();
  // The strip is the font height plus 6, three pixels above and three below: a font of 16 gives
  // 22. The limit to cy keeps the control's height, cy - line, from going negative in a very low
  // window.
  const int line = std::min(cy, (ref ? ref->GetHeight() : 0) + 6);
  if (::IsWindow(m_wndHeader.GetSafeHwnd())) m_wndHeader.MoveWindow(0, 0, cx, line, TRUE);
  pCtrl->MoveWindow(0, line, cx, cy - line, TRUE);
}

void CF10ProfileView::OnSetFocus(CWnd*) {
  if (!m_pHtmlCtrl || !m_pHtmlCtrl->GetSafeHwnd()) return;
  if (!m_bEmbedded) {
    m_pHtmlCtrl->SetFocusToDocument();
    return;
  }
  // A hidden profile in a pane gives the focus to its pane.
  if (!IsWindowVisible())
    if (CTickPaneWnd* pane = GetPane()) pane->SetFocus();
}

BOOL CF10ProfileView::PreTranslateMessage(MSG* pMsg) {
  // A key that ends a tool mode is used up here and must not also run as a hot key.
  if (pMsg->message == WM_KEYDOWN && CancelToolMode()) return TRUE;
  if (CChildViewWnd::PreTranslateMessage(pMsg)) return TRUE;
  if (!m_pHtmlCtrl || m_strUrl.IsEmpty()) return FALSE;
  if (CFrameWnd* frame = GetParentFrame())
    if (frame->PreTranslateMessage(pMsg)) return TRUE;
  if (pMsg->message == WM_KEYDOWN && g_pSysParam && g_pSysParam->GetKeyBoardType() == 1)
    return HandleHotKey(static_cast<UINT>(pMsg->wParam));
  return FALSE;
}

void CF10ProfileView::OnInitialUpdate() {
  // The browser view's preparation, without its load of the document's
  // address: a profile address opens over http (LoadProfile).
  if (m_pHtmlCtrl) m_pHtmlCtrl->SetHtmlExternal(this);
  m_strPrevSymbol.Empty();
  m_strNextSymbol.Empty();
  TakeSchemeText();
  ApplyKeyboardFilter();
  LoadProfile();
}

// The event carries no CSS itself, so callers build the text first; GetUserValue and
// GetExternalValue then give it out under the name CSSTYPE.
void CF10ProfileView::FirePageCss() {
  CStringArray none;
  FireScriptEvent("OnSetCSS", none);
}

void CF10ProfileView::PostContentChanged() {
  // Posted, not sent, so the control deals with it only after the present call, often one made by
  // the page itself, has returned.
  if (m_pHtmlCtrl && m_pHtmlCtrl->GetSafeHwnd()) m_pHtmlCtrl->PostMessage(CZephHtmlCtrl::kMsgContentChanged, 0, 0);
}

// Answers -1 without a stock manager, 0 when already registered or refused, 1 when newly
// registered. Only the last sets the flag, so after a refusal the next LoadProfile tries again.
int CF10ProfileView::RegisterNotifyWnd() {
  IStockMgr* mgr = StockMgr();
  if (!mgr) return -1;
  if (m_bRegistered || !mgr->AddNotifyWnd(m_hWnd)) return 0;
  m_bRegistered = TRUE;
  return 1;
}

// Runs for the first load, for a new pane symbol and again after a service notice. It gives up
// without touching the shown page when the document, the control, the address or the pane's symbol
// is missing.
void CF10ProfileView::LoadProfile() {
  if (!m_bRegistered) RegisterNotifyWnd();
  CzephDoc* doc = GetHostDocument();
  if (!doc || !m_pHtmlCtrl) return;
  CString address, symbol;
  switch (doc->GetKind()) {
    case URL_SCHEME_HTTPF10:
      m_bEmbedded = FALSE;
      address = doc->GetWebUrl();
      if (address.IsEmpty()) return;
      break;
    case URL_SCHEME_PAGE: {
      // In a page's single-symbol pane: the pane names the symbol and the list.
      m_bEmbedded = TRUE;
      symbol = GetPaneSymbol();
      if (symbol.IsEmpty()) return;
      CString tmpl;
      if (!g_pAppConfigMaps || !g_pAppConfigMaps->GetConfigUrl(kConfigUrl, tmpl) || tmpl.IsEmpty()) return;
      // The pane's list travels in the address as "symbol|list", and its text is taken out again
      // below before the control sees the address.
      if (!FormatProfileAddress(Expand(tmpl), symbol + "|" + GetPaneListText(), symbol, TRUE, address)) return;
      TakePaneFonts();
      break;
    }
    default:
      return;
  }
  // The mark has to follow a four-letter scheme directly: "http-F10" gives 4 and goes on, while
  // "https-F10" gives 5 and is refused.
  if (address.Find("-F10") != 4) return;
  m_address.TakePageSymbolQuery(address);
  m_address.ToWebAddress(address);
  m_address.StripListFromAddress(address);
  m_strUrl = address;
  CString headers;
  GetUserKey(m_strUrl, headers);
  BuildCssText(&m_fontSet);
  // A profile document's symbol is its address's; a pane's, the pane's.
  if (symbol.IsEmpty()) symbol = GetProfileSymbol();
  m_strSymbol = symbol;
  // IsProfileAvailable below asks this key for the symbol's type, so without binding it first the
  // page would be reported as not available.
  BindKey(m_strSymbol);
  g_ZephLog(64).Write("CF10ProfileView::LoadProfile() : Symbol = %s, Url = %s", (LPCSTR)m_strSymbol, (LPCSTR)m_strUrl);
  CRect rc;
  GetClientRect(&rc);
  ResizeHtmlCtrl(rc.Width(), rc.Height());
  m_pHtmlCtrl->SetbFilterKeyboard(g_pSysParam && g_pSysParam->GetKeyBoardType() == 1);
  if (IsProfileAvailable()) {
    m_pHtmlCtrl->m_strExtraHeaders = headers;
    m_pHtmlCtrl->Navigate(m_strUrl, 0, nullptr, headers.IsEmpty() ? nullptr : (LPCSTR)headers, nullptr, 0);
    FirePageCss();
  } else {
    // The old page is left first, so nothing of the former symbol remains behind the not-available
    // text.
    m_pHtmlCtrl->Navigate("about:blank");
    ShowNotAvailable();
  }
  if (::IsWindow(m_wndHeader.GetSafeHwnd())) m_wndHeader.Invalidate();
}

BOOL CF10ProfileView::ReloadIfSymbolChanged() {
  CzephDoc* doc = GetHostDocument();
  if (!doc) return FALSE;
  // Only in a pane can an unchanged symbol save the load; a profile document is loaded again on
  // every call. TRUE says that LoadProfile was called, not that it found an address.
  if (doc->GetKind() == URL_SCHEME_PAGE && !m_strSymbol.IsEmpty() && m_strSymbol == GetPaneSymbol()) return FALSE;
  LoadProfile();
  return TRUE;
}

BOOL CF10ProfileView::TakePaneFonts() {
  CTickModeData* data = GetPane() ? GetPane()->GetTickModeData(1) : nullptr;
  if (!data) return FALSE;
  m_fontSet.SetFontSize(data->GetFontSize());
  m_fontSet.SetTextFontFace(data->GetTextFontFace());
  m_fontSet.SetDigitFontFace(data->GetDigitFontFace());
  return TRUE;
}

void CF10ProfileView::ApplyPaneFonts() {
  if (!m_pHtmlCtrl || !m_pHtmlCtrl->GetSafeHwnd() || !TakePaneFonts()) return;
  // The fonts are taken over first, because both the layout and the CSS text made below depend on
  // them; the event comes last.
  CRect rc;
  GetClientRect(&rc);
  ResizeHtmlCtrl(rc.Width(), rc.Height());
  BuildCssText(&m_fontSet);
  FirePageCss();
}

void CF10ProfileView::SetNoFocus(BOOL bNoFocus) {
  if (m_pHtmlCtrl) m_pHtmlCtrl->SetNoFocus(bNoFocus);
}

CTickPaneWnd* CF10ProfileView::GetPane() const {
  for (CWnd* p = m_hWnd ? GetParent() : nullptr; p; p = p->GetParent())
    if (auto* pane = dynamic_cast<CTickPaneWnd*>(p)) return pane;
  return nullptr;
}

CString CF10ProfileView::GetPaneSymbol() const {
  CString symbol;
  if (CTickPaneWnd* pane = GetPane()) pane->GetCurrentSymbol(&symbol);
  return symbol;
}

CString CF10ProfileView::GetPaneListText() const {
  CTickModeData* data = GetPane() ? GetPane()->GetTickModeData(1) : nullptr;
  const CListID* list = data ? data->GetSymbolList(1) : nullptr;
  return list && !list->GetID().IsEmpty() ? list->ToString() : CString();
}

void CF10ProfileView::GetViewSize(CString& strSize) {
  // In a pane the caller's text is left as it was.
  if (!m_bEmbedded) CHtmlViewWnd::GetViewSize(strSize);
}

BOOL CF10ProfileView::FormatProfileAddress(const CString& strTemplate, const CString& strText,
                                           const CString& strSymbol, BOOL bPaneForm, CString& strOut) {
  int x = 0;
  long y = 0;
  if (IStockMgr* mgr = StockMgr()) {
    mgr->LookUpSymbolInt(110, strSymbol, "", x);
    mgr->LookUpSymbolValue(111, strSymbol, "", y);
  }
  // In the pane form the index symbol named in the resources gets -1 for both numbers, whatever
  // the lookups gave. For other symbols they start at 0 and stay there without a stock manager.
  if (bPaneForm && strSymbol == LoadText(kIdsIndexSymbol)) x = -1, y = -1;
  // Only a template of one text and two numbers is filled (a formatted
  // address must never read past its arguments).
  // The pane's "symbol|list" keeps its mark: the address rules take the list out again.
  return CTickPaneWnd::FillSymbolPageAddress(strTemplate, strText, x, static_cast<long>(y), strOut, !bPaneForm);
}

// Besides answering the symbol, this updates the list text shared by the profile views, which
// StepSymbol and OpenUrl read. An address that names no list leaves the shared text as it was, so
// stepping keeps working after a move to a plain address.
CString CF10ProfileView::GetProfileSymbol() {
  CString symbol, list;
  CString& shared = ProfileListText();
  m_address.m_strListText = shared;
  CzephDoc* doc = GetDocument();
  if (!doc) return symbol;
  CString query = DecodeQuery(doc->GetPageUrl().GetQuery());
  // Two query forms are told apart by "@symbolid=". In the other form, a query that does not parse
  // and has no comma in its list falls back to the list remembered above.
  query.Trim();
  if (!query.IsEmpty()) {
    if (query.Find("@symbolid=") < 0) {
      if (!CProfileAddress::ParseBForm(query, symbol, list) && list.Find(',') < 0) list = m_address.m_strListText;
    } else {
      CProfileAddress::ParseSymbolIdForm(query, symbol, list);
    }
  }
  if (!list.IsEmpty()) shared = CProfileAddress::CutAtSetSymbolToDoc(list);
  // The pane's symbol page marks its link text; the mark names no symbol.
  return CProfileAddress::CutAtSetSymbolToDoc(symbol);
}

BOOL CF10ProfileView::BindKey(const CString& strSymbol) {
  // The old key goes first, so an empty symbol or a failed setup leaves no key at all, never the
  // key of the former symbol. The member is set only after the new key has its first quote.
  m_pKey.reset();
  if (strSymbol.IsEmpty()) return FALSE;
  auto key = std::make_unique<CStockKey>();
  if (!key->Setup(strSymbol, 1)) return FALSE;  // followed: the proxy tells its quotes
  key->UpdateQuote();
  m_pKey = std::move(key);
  return TRUE;
}

void CF10ProfileView::DropKey() { m_pKey.reset(); }

BOOL CF10ProfileView::IsProfileAvailable() {
  IStockMgr* mgr = StockMgr();
  CString id;
  if (!m_pKey || !mgr || !m_pKey->GetID(id)) return FALSE;
  // Two conditions must hold: the kind of symbol has such a page, and the user may see the symbol.
  // The second needs both the call's success and a non-zero flag.
  if (!CBaseAttrHtmlWnd::IsSymbolTypeSupported(m_pKey->GetSymbolType(), m_pKey->GetSubType())) return FALSE;
  int authorized = 0;
  return mgr->IsAuthorizedSymbol(id, authorized) && authorized != 0;
}

void CF10ProfileView::ShowNotAvailable() {
  if (!m_pHtmlCtrl || !m_pHtmlCtrl->GetSafeHwnd()) return;
  // The scheme's template is bare CSS: it goes into a style element.
  CString sheet = m_strCss;
  if (!sheet.IsEmpty() && sheet.Find("<style") < 0) sheet = "<style>" + sheet + "</style>";
  CString page;
  BuildHtmlPage(sheet, CBaseAttrHtmlWnd::NotAvailableBody(), &page);
  m_pHtmlCtrl->SetHTML(page, 1, nullptr);
}

void CF10ProfileView::UpdateDocSymbol(const CString& strSymbol) {
  CzephDoc* doc = GetDocument();
  if (!doc) return;
  CString address = doc->GetPageUrl().GetUrl();
  // Swaps the old symbol wherever it occurs in the address: with "1234.AB" shown and "5678.AB"
  // wanted, "1234.AB|list" becomes "5678.AB|list". This reads the old symbol from m_strSymbol, so
  // it has to run before that member is changed.
  if (!m_strSymbol.IsEmpty()) address.Replace(m_strSymbol, strSymbol);
  CProfileAddress::ToProfileScheme(address);
  CPageUrl url;
  if (!url.Parse(address)) return;
  doc->SetPageUrl(url.GetUrl());
  doc->AddToHistory();
  doc->SetModifiedLevel(0, TRUE, FALSE);
}

// The order matters: the document's address is rewritten while m_strSymbol still holds the old
// symbol, then the key is bound, then the member changes, and only then is availability tested
// with the new key. An empty symbol is ignored.
void CF10ProfileView::SetProfileSymbol(LPCSTR lpszSymbol) {
  const CString symbol = lpszSymbol ? lpszSymbol : "";
  if (symbol.IsEmpty()) return;
  UpdateDocSymbol(symbol);
  BindKey(symbol);
  m_strSymbol = symbol;
  if (::IsWindow(m_wndHeader.GetSafeHwnd())) m_wndHeader.Invalidate();
  if (IsProfileAvailable())
    NavigateParam(symbol);
  else
    ShowNotAvailable();
}

void CF10ProfileView::NavigateParam(LPCSTR lpszSymbol) {
  m_strMode.Empty();
  CString tmpl;
  if (!g_pAppConfigMaps || !g_pAppConfigMaps->GetConfigUrl(kConfigUrl, tmpl) || tmpl.IsEmpty()) return;
  CString address;
  if (!FormatProfileAddress(tmpl, m_strSymbol, lpszSymbol ? lpszSymbol : "", FALSE, address)) return;
  address = Expand(address);
  m_address.ToWebAddress(address);
  NavigateUrl(address, TRUE, TRUE);
  DropHtmlData();
}

BOOL CF10ProfileView::OpenUrl(const CString& strUrl, BOOL, BOOL) {
  // Refused until the page has reported its address through SetPageInfo. Clearing m_strPageUrl
  // further down makes the next report count as a first one again.
  if (m_strPageUrl.IsEmpty()) return FALSE;
  CString t = strUrl;
  CProfileAddress::ToProfileScheme(t);
  CProfileAddress::InsertListIntoAddress(t, ProfileListText());
  CPageUrl url;
  // All checks come before the members are cleared, so a refused address leaves the view as it
  // was.
  if (!url.Parse(t) || url.GetScheme() != URL_SCHEME_HTTPF10) return FALSE;
  m_strPageUrl.Empty();
  m_strPageTitle.Empty();
  m_strArea.Empty();
  m_strSymbol.Empty();
  m_strMode.Empty();
  if (CzephDoc* doc = GetDocument()) {
    doc->SetTitle(LoadText(40000));
    doc->SetPageUrl(url.GetUrl());
    doc->AddToHistory();
    doc->SetModifiedLevel(0, TRUE, FALSE);
  }
  m_address.ToWebAddress(t);
  m_address.StripListFromAddress(t);
  m_strUrl = t;
  return TRUE;
}

BOOL CF10ProfileView::StepSymbol(int nDirection, CString& strOut) {
  IStockMgr* mgr = StockMgr();
  CListID id;
  const CString text = ProfileListText();
  if (text.IsEmpty() || !mgr || !id.FromString(text)) return FALSE;
  CStockList* list = nullptr;
  if (!mgr->CreateSymbolList(&id, &list, 1) || !list) return FALSE;
  const CString current = GetProfileSymbol();
  BOOL ok = FALSE;
  const int count = list->GetCount();
  if (!current.IsEmpty() && count > 0) {
    // A symbol missing from the list leads to its first entry. Otherwise the step wraps at both
    // ends: with 5 entries, forward from index 4 gives 5 and then 0, back from index 0 gives -1
    // and then 4.
    int index = 0;
    if (list->FindSymbol(current, index))
      index += nDirection == 1 ? 1 : -1;
    else
      index = 0;
    if (index >= count) index = 0;
    if (index < 0) index = count - 1;
    ok = list->GetSymbolID(index, strOut);
  }
  // The list made above is released here on success and on failure alike, so no return may be put
  // between the two.
  list->Release();
  return ok;
}

void CF10ProfileView::OnStepSymbol(UINT nID) {
  CString symbol;
  // 6205 steps forward and 6204 back. Without a usable list the command does nothing.
  if (!StepSymbol(nID == 6205 ? 1 : 0, symbol)) return;
  SetProfileSymbol(symbol);
  m_strSymbol = symbol;
}

void CF10ProfileView::OnUpdateEnabledCmd(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CF10ProfileView::OnAddToSymbolList() {
  // The strip is a live window even when a pane shrinks it to nothing, so the command works there
  // too.
  if (::IsWindow(m_wndHeader.GetSafeHwnd())) m_wndHeader.OnAddToSymbolList();
}

void CF10ProfileView::OnOpenSymbolPage(UINT nID) {
  const auto& open = GetPaneHooks().fnOpenTitledLink;
  if (!m_strSymbol.IsEmpty() && open) open(this, m_strSymbol, nID == kCmdIntradayPage);
}

void CF10ProfileView::OnProfileFontSize(UINT nID) {
  if (!StepFontSize(nID)) return;
  CRect rc;
  GetClientRect(&rc);
  ResizeHtmlCtrl(rc.Width(), rc.Height());
  if (::IsWindow(m_wndHeader.GetSafeHwnd())) m_wndHeader.Invalidate();
  BuildCssText(&m_fontSet);
  if (IsProfileAvailable()) {
    FirePageCss();
    PostContentChanged();
  } else {
    // The not-available page has its style sheet written into it, so it is built anew instead of
    // being told of new CSS.
    ShowNotAvailable();
  }
}

void CF10ProfileView::OnUpdateProfileFontSize(CCmdUI* pCmdUI) {
  // 6107 is enabled at any size; 6105 and 6106 go by what the font set allows.
  if (pCmdUI->m_nID == 6107)
    pCmdUI->Enable(TRUE);
  else
    m_fontSet.UpdateFontSizeCmdUI(pCmdUI);
}

LRESULT CF10ProfileView::OnColorScheme(WPARAM, LPARAM) {
  if (::IsWindow(m_wndHeader.GetSafeHwnd())) m_wndHeader.Invalidate();
  BuildCssText(&m_fontSet);
  FirePageCss();
  if (m_pHtmlCtrl && m_pHtmlCtrl->GetSafeHwnd()) {
    m_pHtmlCtrl->SetScrollBarColor(StyleNumber());
    m_pHtmlCtrl->Invalidate();
  }
  return 0;
}

LRESULT CF10ProfileView::OnSetSymbolMsg(WPARAM wParam, LPARAM) {
  // wParam is the address of the symbol text, which has to stay valid until this handler returns.
  const char* symbol = reinterpret_cast<const char*>(wParam);
  if (symbol && *symbol) SetProfileSymbol(symbol);
  return 0;
}

LRESULT CF10ProfileView::OnDataNotifyMsg(WPARAM wParam, LPARAM lParam) { return OnQuoteNotify(wParam, lParam); }

LRESULT CF10ProfileView::OnQuoteNotify(WPARAM wParam, LPARAM lParam) {
  const int kind = static_cast<int>(wParam);
  // The page's HTML data notices are the browser view's.
  if (kind == 39) return CHtmlViewWnd::OnDataNotify(wParam, lParam);
  // HTML data notices were passed on above and need no key. The others do: while EnableDataNotify
  // has dropped it, they are answered with 0.
  if (!m_pKey) return 0;
  const char* record = reinterpret_cast<const char*>(lParam);
  int handled = m_pKey->OnVeltSDataNotify(kind, record);
  // Worked out before the switch, because kinds 1 and 2 replace the key. It is FALSE for a null
  // record, which keeps the comparison under kind 6 from reading one.
  const BOOL matches = CBaseAttrWnd::IsRecordOfKey(m_pKey.get(), record);
  const BOOL header = ::IsWindow(m_wndHeader.GetSafeHwnd());
  switch (kind) {
    case 1:
    case 2:
      if (handled) BindKey(m_strSymbol);
      break;
    case 3:
    case 4:
    case 5:
      if (matches) {
        m_pKey->UpdateQuote();
        if (header) m_wndHeader.Invalidate();
        handled = 1;
      }
      break;
    case 6:
      if (matches) {
        handled = 1;
        // A record that matches only the key's read id counts as handled but does not redraw the
        // strip.
        if (m_strSymbol.CompareNoCase(record) == 0 && header) m_wndHeader.Invalidate();
      }
      break;
    case 8:
      if (handled) handled = 1;
      break;
    default:
      break;
  }
  return handled;
}

LRESULT CF10ProfileView::OnProfileDataReset(WPARAM, LPARAM) {
  if (m_pKey) {
    // The buffered data is thrown away before the quote and the page block are asked for again;
    // the control and its page are refreshed after that.
    m_pKey->ClearBuffer(1);
    m_pKey->UpdateQuote();
    m_pKey->UpdateData(CBaseAttrHtmlWnd::kDBType);
  }
  if (::IsWindow(m_wndHeader.GetSafeHwnd())) m_wndHeader.Invalidate();
  ResetHtmlData();
  if (m_pHtmlCtrl && m_pHtmlCtrl->GetSafeHwnd()) m_pHtmlCtrl->Refresh();
  PostContentChanged();
  return 0;
}

LRESULT CF10ProfileView::OnServiceNotify(WPARAM wParam, LPARAM lParam) {
  const auto* rec = reinterpret_cast<const KORR_NOTIFY*>(lParam);
  if (wParam != 3 || !rec || rec->nCode != 18) return static_cast<LRESULT>(wParam);
  char text[sizeof rec->szText + 1] = "";
  // The notice's text may fill its field without a closing zero, so it is copied into a zeroed
  // buffer one byte longer. The %63s likewise leaves room for the end of the 64-byte word.
  memcpy(text, rec->szText, sizeof rec->szText);
  char word[64] = "";
  int state = 0;
  // The number alone is enough: "2" loads the profile again and answers 1, while a text that does
  // not start with a number answers 0.
  if (!*text || sscanf(text, "%d %63s", &state, word) < 1) return 0;
  if (state == 2 || state == 3) LoadProfile();
  return 1;
}

void CF10ProfileView::EnableDataNotify(BOOL bEnable) {
  // A hidden view keeps only m_strSymbol and gets its key back from it when shown. In between the
  // strip has no cells to draw and IsProfileAvailable answers FALSE.
  if (bEnable)
    BindKey(m_strSymbol);
  else
    DropKey();
}

BOOL CF10ProfileView::GetCurrentSymbol(CString& strSymbol) {
  strSymbol = m_strSymbol;
  return !strSymbol.IsEmpty();
}

// ---- the page's calls

void CF10ProfileView::SetPageInfo(LPCSTR lpszUrl, LPCSTR lpszTitle) {
  if (m_bEmbedded) return;
  CzephDoc* doc = GetDocument();
  const CString url = lpszUrl ? lpszUrl : "";
  m_strPageTitle = lpszTitle ? lpszTitle : "";
  if (doc) {
    CPageUrl page;
    // The first report after a start or an OpenUrl: the address gets the profile mark and the
    // shared list before it goes to the document. A later report with another address adds a
    // history entry, while one equal to the address kept only renews the title and the present
    // entry.
    if (m_strPageUrl.IsEmpty()) {
      doc->SetTitle(m_strPageTitle);
      CString t = url;
      if (t.Find("-F10") < 0) t.Replace("http", "http-F10");
      m_strPageUrl = t;
      CProfileAddress::InsertListIntoAddress(m_strPageUrl, ProfileListText());
      if (page.Parse(m_strPageUrl)) doc->SetPageUrl(page.GetUrl());
      doc->AddToHistory();
      doc->SetModifiedLevel(0, TRUE, FALSE);
    } else if (m_strPageUrl != url) {
      m_strPageUrl = url;
      doc->SetTitle(m_strPageTitle);
      if (page.Parse(m_strPageUrl)) doc->SetPageUrl(page.GetUrl());
      doc->AddToHistory();
      doc->SetModifiedLevel(0, TRUE, FALSE);
    } else {
      doc->SetTitle(m_strPageTitle);
      doc->UpdateHistory();
    }
  }
  PostContentChanged();
}

void CF10ProfileView::SetSymbolPage(LPCSTR lpszArea, LPCSTR lpszSymbol, LPCSTR lpszMode) {
  m_strArea = lpszArea ? lpszArea : "";
  // From here on this is the symbol that titles, opened links and UpdateDocSymbol work with.
  m_strSymbol = lpszSymbol ? lpszSymbol : "";
  m_strMode = lpszMode ? lpszMode : "";
}

void CF10ProfileView::OnDocumentComplete(LPCSTR) {
  // A profile in a pane neither renames the page's document nor takes the focus away from the
  // pane.
  if (!m_bEmbedded) {
    CString title = LoadText(kIdsTitle);
    CString code = m_strSymbol;
    const int dot = code.Find('.');
    // The part from the first dot on is left out of the title, so "1234.AB" shows as 1234 in
    // brackets after the title text.
    if (dot >= 0) code = code.Left(dot);
    if (!code.IsEmpty()) {
      CString t;
      t.Format("%s(%s)", (LPCSTR)title, (LPCSTR)code);
      title = t;
    }
    if (CzephDoc* doc = GetDocument()) doc->SetTitle(title);
    if (m_pHtmlCtrl && m_pHtmlCtrl->GetSafeHwnd()) m_pHtmlCtrl->SetFocusToDocument();
  }
  PostContentChanged();
}

void CF10ProfileView::GetUserValue(LPCSTR lpszKey, LPCSTR lpszSymbol, LPCSTR lpszUnused, CString& strValue) {
  // The page's side of FirePageCss: told that the CSS has changed, it can fetch the text under
  // this name. Other names go to the browser view.
  if (lpszKey && CString(lpszKey) == "CSSTYPE") {
    strValue = m_strCss;
    return;
  }
  CHtmlViewWnd::GetUserValue(lpszKey, lpszSymbol, lpszUnused, strValue);
}

void CF10ProfileView::GetExternalValue(LPCSTR lpszName, CString& strValue) {
  if (lpszName && CString(lpszName) == "CSSTYPE")
    strValue = m_strCss;
  else
    CHtmlViewWnd::GetExternalValue(lpszName, strValue);
}

void CF10ProfileView::OpenPageUrl(LPCSTR lpszUrl) {
  IPageFrameHost* host = FrameHost();
  if (!lpszUrl || !*lpszUrl || !host) return;
  host->OpenUrl(Expand(lpszUrl, m_strSymbol), 0);
}

// ---- printing

void CF10ProfileView::DrawParts(CDC* pDC, int nScale) {
  for (CWnd* part : {static_cast<CWnd*>(&m_wndHeader), static_cast<CWnd*>(m_pHtmlCtrl)}) {
    if (!part || !::IsWindow(part->GetSafeHwnd())) continue;
    CRect rc;
    part->GetWindowRect(&rc);
    ScreenToClient(&rc);
    // The viewport origin counts in device units, so the part's offset in the view is multiplied
    // by the scale: under a strip 22 high, the control starts at 88 with scale 4. The old origin
    // is put back before the next part, or the offsets would add up.
    const CPoint old = pDC->OffsetViewportOrg(nScale * rc.left, nScale * rc.top);
    if (part == &m_wndHeader)
      m_wndHeader.PrintTo(pDC, nScale);
    else
      m_pHtmlCtrl->Printing(pDC, nScale);
    pDC->SetViewportOrg(old);
  }
}

void CF10ProfileView::OnPrintView(CDC* pDC, int, int nOrientation, CPrintInfo*) {
  if (!pDC) return;
  CRect rc;
  GetClientRect(&rc);
  // At least 1 each way, so that a view without size still gives usable extents.
  const int w = std::max(1, static_cast<int>(rc.Width())), h = std::max(1, static_cast<int>(rc.Height()));
  const int horz = pDC->GetDeviceCaps(HORZRES), vert = pDC->GetDeviceCaps(VERTRES);
  const int scale = PrintFitScale(horz, vert, w, h);
  const CPoint offset = PrintFitOffset(horz, w, scale, nOrientation);
  const int saved = pDC->SaveDC();
  // The extents below take effect only in a mapping mode that lets the program choose them. One
  // view pixel then becomes a square of scale device units.
  pDC->SetMapMode(MM_ANISOTROPIC);
  pDC->SetWindowExt(w, h);
  pDC->SetViewportExt(scale * w, scale * h);
  pDC->OffsetViewportOrg(offset.x, offset.y);
  // A surface apart from the one the strips share: while the parts are drawn onto this one, the
  // strip draws through its own, resized to the strip, and would destroy the picture if both were
  // the same.
  static COffscreenDC s_surface;
  CDC* mem = s_surface.GetDC(w, h, TRUE);
  if (mem) {
    const int memSaved = mem->SaveDC();
    // Drawn at scale 1, because the copy into pDC is enlarged by the mapping. Without a surface
    // the parts are drawn directly and get the real scale.
    DrawParts(mem, 1);
    mem->RestoreDC(memSaved);
    BlitBackBuffer(pDC, mem, 0, 0, w, h, FALSE);
  } else {
    DrawParts(pDC, scale);
  }
  pDC->RestoreDC(saved);
}

void CF10ProfileView::PrintTo(CDC* pDC, int nScale) {
  if (pDC && m_hWnd) DrawParts(pDC, nScale < 1 ? 1 : nScale);
}
