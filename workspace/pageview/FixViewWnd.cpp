/*
 * Shows one fixed page of a symbol as HTML and keeps its records current. LoadData finds the
 * page's descriptor among the symbol's attributes and registers the page. LoadTemplate then
 * fetches the HTML, and FillPage writes the records into its elements. Refresh runs these steps in
 * order, so no record is written before a template is shown. A missing template starts a wait that
 * the timer, a document-complete report or a data notification ends. Later notifications rewrite
 * single elements where they can, and the derived view swaps in a script object that passes page
 * calls to the frame.
 */
#include "FixViewWnd.h"

#include <VeltInfo.h>
#include <VeltProxy.h>
#include <XmlDoc.h>
#include <ZephSymbolListMgr.h>

#include <cstring>
#include <memory>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "DrawHelpers.h"
#include "HtmlDocHelpers.h"
#include "PageDoc.h"
#include "PageDocHost.h"
#include "PaneMessages.h"
#include "PaneWnd.h"
#include "PrintFit.h"
#include "StockMgr.h"
#include "TradeUtil.h"
#include "UserHtml.h"
#include "ZephAppBase.h"
#include "ZephLog.h"
#include "StrUtil.h"

#ifndef WM_SERVICE_NOTIFY
#define WM_SERVICE_NOTIFY (WM_USER + 110)  // 1134
#endif

namespace {

// The document size last seen, one pair for every fixed-page view.
long s_nLastHeight = -1, s_nLastWidth = -1;

// The page shown while the view has no page.
CString BuiltInLoading() {
  CString html;
  html.Format("<html><body class=\"t01\"><center><font style=\"font-size:32px\">%s</font></center></body></html>",
              static_cast<LPCSTR>(CStrUtil::LoadResourceString(48209)));
  return html;
}

}  // namespace

// ---- the fixed-page view

IMPLEMENT_DYNCREATE(CFixViewWnd, CTextViewWnd)

BEGIN_MESSAGE_MAP(CFixViewWnd, CTextViewWnd)
  ON_WM_SIZE()
  ON_WM_TIMER()
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_COMMAND_RANGE(6105, 6107, OnFontSize)
  ON_UPDATE_COMMAND_UI_RANGE(6105, 6107, OnUpdateFontSize)
  ON_MESSAGE(WM_DATA_NOTIFY, OnDataNotify)
  ON_MESSAGE(WM_SERVICE_NOTIFY, OnServiceNotify)
  ON_MESSAGE(WM_DATA_RESET, OnFixDataReset)
END_MESSAGE_MAP()

CFixViewWnd::CFixViewWnd() {
  std::memset(m_descriptor, 0xFF, sizeof m_descriptor);
  m_strLoadingHtml.LoadString(kLoadingText);
}

// The pair of sizes is shared, so clearing it here makes the next FixScroll with a readable size
// in another view of this class count as a change. The document and browser references are
// released in DestroyView, not here.
CFixViewWnd::~CFixViewWnd() { ResetScrollPair(); }

void CFixViewWnd::ResetScrollPair() { s_nLastHeight = s_nLastWidth = -1; }

int CFixViewWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTextViewWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // A key held at this point means the base class's creation has already loaded the page, so no
  // placeholder text is put over it.
  if (m_pStockKey) return 0;
  CString html = m_strLoadingHtml.IsEmpty() ? BuiltInLoading() : m_strLoadingHtml;
  // Opened without a symbol (an empty symbol box): nothing will load, so the
  // page says what is missing rather than that it is loading.
  if (m_strSymbol.IsEmpty()) {
    CString noSymbol;
    if (noSymbol.LoadString(kNoSymbolText)) html = noSymbol;
  }
  // SetPageHtml fails without a document, and the -1 that follows makes Windows abandon the
  // window.
  return SetPageHtml(html) && ApplyStyle() ? 0 : -1;
}

BOOL CFixViewWnd::CreateView() {
  // The page's symbol: the document's address query when none was given.
  if (m_strSymbol.IsEmpty())
    if (CzephDoc* doc = GetDocument()) {
      // A symbol menu's link text brings its pane's list after the symbol.
      m_strSymbol = CPaneWnd::LinkSymbol(doc->GetUrlQuery());
      m_strSymbol.Trim();
      // A menu's symbol macro left unexpanded names none.
      if (m_strSymbol.Find('[') >= 0) m_strSymbol.Empty();
    }
  CRect rc;
  GetClientRect(&rc);
  IColorScheme* pScheme = GetColorScheme(this);
  if (!m_htmlCtrl.Create(WS_CHILD | WS_VISIBLE, rc, this, kHtmlCtrlID, 3, pScheme ? pScheme->GetStyle() : 0))
    return FALSE;
  m_htmlCtrl.SetContextMenu(FALSE);
  m_htmlCtrl.Set3DBorder(TRUE);
  m_htmlCtrl.UseHostUIHander(TRUE);
  // Its document-complete report ends the template's wait.
  m_htmlCtrl.SetHtmlExternal(&m_documentSink);
  m_htmlCtrl.SetNoticeParent(TRUE);
  // The control starts with an empty document: its engine is there from now
  // on, so its load reports can end the template's wait.
  if (!m_htmlCtrl.SetHTML("")) return FALSE;
  // The browser and document pointers are kept as references of this view; DestroyView releases
  // both before the control's window goes.
  m_pBrowser = m_htmlCtrl.GetIWebBrowser2();
  KeepDocument();
  if (!m_pDocument) return FALSE;
  m_htmlCtrl.SetNoFocus(TRUE);
  m_htmlCtrl.SetNoKeyDown(TRUE);
  return TRUE;
}

void CFixViewWnd::DestroyView() {
  // A destroy during the template's wait ends it.
  if (m_bWaiting) {
    KillTimer(kWaitTimer);
    m_bWaiting = FALSE;
  }
  if (m_pDocument) m_pDocument->Release();
  m_pDocument = nullptr;
  if (m_pBrowser) m_pBrowser->Release();
  m_pBrowser = nullptr;
  if (m_htmlCtrl.GetSafeHwnd()) m_htmlCtrl.DestroyWindow();
}

// Has to follow every SetHTML, since loading a page may leave the control with another document
// object. The old reference is released first, so one reference at most is held.
void CFixViewWnd::KeepDocument() {
  if (m_pDocument) m_pDocument->Release();
  m_pDocument = m_htmlCtrl.GetHtmlDocument();
}

// While a document exists its live body is returned, with the records written since the page was
// shown; otherwise the last kept text.
CString CFixViewWnd::GetBody() const { return m_pDocument ? GetBodyHtml(m_pDocument) : m_strBody; }

// Splits the text at spaces and reads the number right behind each key's quote. For example,
// Type"2" V1"57" sets the first value to 2 and the second to 57, because atoi stops at the closing
// quote. The caller's array needs five entries.
void CFixViewWnd::ParseDescriptor(const char* pText, int* pValues) {
  static const char* const kKeys[] = {"Type\"", "V1\"", "V2\"", "V3\"", "V4\""};
  if (!pText || !pValues) return;
  CString text(pText);
  for (int pos = 0; pos < text.GetLength();) {
    while (pos < text.GetLength() && text[pos] == ' ') ++pos;
    int end = text.Find(' ', pos);
    if (end < 0) end = text.GetLength();
    const CString token = text.Mid(pos, end - pos);
    pos = end;
    for (int k = 0; k < 5; ++k) {
      const int at = token.Find(kKeys[k]);
      if (at < 0) continue;
      pValues[k] = atoi(token.Mid(at + static_cast<int>(strlen(kKeys[k]))));
      break;
    }
  }
}

BOOL CFixViewWnd::LoadData() {
  // Must come first: UnloadData unregisters by m_nPageId and m_nInfoId, which are overwritten
  // further down.
  UnloadData();
  if (m_strSymbol.IsEmpty() || !g_pStockMgr) return FALSE;
  CStockKey* pKey = nullptr;
  if (!g_pStockMgr->CreateStockKey(m_strSymbol, &pKey, 0) || !pKey) return FALSE;
  std::unique_ptr<CStockKey> key(pKey);
  ExtAttr* pAttrs = nullptr;
  const int nAttrs = key->ReadExtendAttr(&pAttrs);
  std::unique_ptr<ExtAttr[]> attrs(pAttrs);
  int nSeen = 0;
  BOOL bFound = FALSE;
  for (int i = 0; i < nAttrs && !bFound; ++i) {
    if (pAttrs[i].number < 201 || pAttrs[i].number > 300) continue;
    // Only attributes numbered 201 to 300 are counted, in the order they are stored. With numbers
    // 150, 201 and 205 and page index 1, 150 is passed over, 201 is counted as 0 and 205 is taken.
    if (nSeen++ != m_nPageIndex) continue;
    static_assert(sizeof(ExtAttr) == kDescriptorSize, "a descriptor is one record");
    std::memcpy(m_descriptor, &pAttrs[i], kDescriptorSize);
    bFound = TRUE;
  }
  if (!bFound) return FALSE;
  // The record's text field need not end in a NUL, so it is copied into a buffer one byte longer
  // that is zeroed beforehand.
  char text[sizeof pAttrs->text + 1] = {};
  std::memcpy(text, m_descriptor + offsetof(ExtAttr, text), sizeof pAttrs->text);
  // The present values go in as defaults, so a key absent from the descriptor keeps what the view
  // already had.
  int values[5] = {m_nType, m_nPageId, m_nInfoId, m_nCols, m_nRows};
  ParseDescriptor(text, values);
  m_nType = values[0];
  m_nPageId = values[1];
  m_nInfoId = values[2];
  m_nCols = values[3];
  m_nRows = values[4];
  if (!key->GetFixPageAttr(m_nPageId, &m_pageAttr)) return FALSE;
  // The information table is registered before the page; if AddFixPage then refuses, this
  // registration is taken back so that none is left without an owner.
  if (m_nInfoId > 0) CStockKey::AddInfoData(m_nInfoId);
  if (!key->AddFixPage(m_nPageId, 1)) {
    if (m_nInfoId > 0) CStockKey::RemoveInfoData(m_nInfoId);
    return FALSE;
  }
  // The key is handed to the view only after every step has succeeded. A non-null m_pStockKey
  // therefore means that the page, and the table when its number is above 0, are registered, and
  // UnloadData relies on this.
  m_pStockKey = key.release();
  return TRUE;
}

void CFixViewWnd::UnloadData() {
  if (!m_pStockKey) return;
  m_pStockKey->RemoveFixPage(m_nPageId);
  delete m_pStockKey;
  m_pStockKey = nullptr;
  if (m_nInfoId > 0) CStockKey::RemoveInfoData(m_nInfoId);
}

void CFixViewWnd::ReloadData() {
  if (m_pStockKey) m_pStockKey->UpdateData(1);
}

// Returns TRUE even when no template could be shown. The records are skipped in that case, as
// their elements would not be there, but the scroll bars are still checked.
BOOL CFixViewWnd::Refresh() {
  if (LoadTemplate()) FillPage();
  FixScroll();
  return TRUE;
}

void CFixViewWnd::FillPage() {
  if (!m_pStockKey) LoadData();
  if (!m_pStockKey || m_pageAttr.nCount <= 0) return;
  CString data;
  const int n = m_pStockKey->ReadFixPageField(m_nPageId, 0, m_pageAttr.nCount, data);
  // The result of the read is taken as a byte count. With records of 40 bytes, 480 bytes make 12
  // records, written to sp001 through sp012.
  if (n > 0) SetPageRecords(data, n / (m_pageAttr.nLength > 0 ? m_pageAttr.nLength : 1), nullptr);
}

BOOL CFixViewWnd::LoadTemplate() {
  if (m_nInfoId < 0) return FALSE;
  char* pData = nullptr;
  int nLength = 0;
  if (!VeltGetInfoData(m_nInfoId, &pData, &nLength)) return FALSE;
  // Takes over the buffer, so it is freed on every return below, including the one that starts the
  // wait.
  std::unique_ptr<char[]> data(pData);
  if (!pData || nLength <= 0) {
    // Not there yet: the first time the view waits for the data, the
    // document or the time-out (EndWait, OnTimer); after a wait it does not.
    if (m_bNoWait || m_bWaiting || !m_hWnd) return FALSE;
    m_bTimedOut = FALSE;
    m_bWaiting = TRUE;
    SetTimer(kWaitTimer, kWaitMs, nullptr);
    // FALSE keeps Refresh from writing records; whatever ends the wait by way of EndWait runs
    // Refresh again.
    return FALSE;
  }
  CXmlDoc xml;
  if (!xml.LoadBuffer(pData, static_cast<size_t>(nLength))) return FALSE;
  const pugi::xml_node first = xml.GetRoot().first_child();
  const CString html = first ? CString(first.text().get()) : CString();
  if (html.IsEmpty()) return FALSE;
  return SetPageHtml(html) && ApplyStyle();
}

CString CFixViewWnd::BodyOf(const CString& strHtml) {
  CString lower = strHtml;
  lower.MakeLower();
  const int start = lower.Find("<body");
  // The search runs on a lower-case copy while the cut is made in the original text, so the tags
  // match in any case and the content keeps its own. The 7 added below is the length of the
  // closing tag, and a body that is never closed gets one.
  if (start < 0) return "<body>" + strHtml + "</body>";
  const int end = lower.Find("</body>", start);
  return end < 0 ? strHtml.Mid(start) + "</body>" : strHtml.Mid(start, end + 7 - start);
}

BOOL CFixViewWnd::ShowPage() {
  CString page;
  BuildHtmlPage(m_strHead + m_strStyle, m_strBody, &page);
  const BOOL bShown = m_htmlCtrl.SetHTML(page);
  KeepDocument();
  return bShown;
}

BOOL CFixViewWnd::SetPageHtml(const CString& strHtml) {
  if (!m_pDocument || strHtml.IsEmpty()) return FALSE;
  m_strHead.Empty();
  // The page is shown twice: here as it came, so that the engine parses it and its body can be
  // read back, and then by ShowPage with that body under the view's own head and style.
  m_htmlCtrl.SetHTML(strHtml);
  KeepDocument();
  // The body as the document reads it (a page without one gets one).
  m_strBody = GetBody();
  if (m_strBody.IsEmpty()) m_strBody = BodyOf(strHtml);
  ShowPage();
  return TRUE;
}

CString CFixViewWnd::BuildFontCss() {
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  return CHtmlViewWnd::StyleSheetText(fn ? fn(this) : nullptr, m_fontSet.GetFontSize());
}

// Reloads the whole page under a new style sheet. The live body has to be read before that, or
// records written since the last showing would fall back to the older text in m_strBody.
BOOL CFixViewWnd::ApplyStyle() {
  // The body as it stands, with the records written since it was shown.
  const CString body = GetBody();
  if (!body.IsEmpty()) m_strBody = body;
  const CString css = BuildFontCss();
  m_strStyle = css.IsEmpty() ? CString() : "<style type=\"text/css\">" + css + "</style>";
  ShowPage();
  if (IColorScheme* pScheme = GetColorScheme(this)) m_htmlCtrl.SetScrollBarColor(pScheme->GetStyle());
  return TRUE;
}

// For example, "7" gives sp007, "12" gives sp012 and "1234" stays sp1234. A null or blank entry
// gives sp000.
CString CFixViewWnd::ElementID(LPCSTR lpszEntry) {
  CString entry = lpszEntry ? lpszEntry : "";
  entry.Trim();
  while (entry.GetLength() < 3) entry = "0" + entry;
  return "sp" + entry;
}

BOOL CFixViewWnd::UpdateElement(LPCSTR lpszID, const CString& strText, int nMark) {
  IHTMLElement* element = GetElementById(m_pDocument, lpszID);
  if (!element) return FALSE;
  if (!strText.IsEmpty()) SetElementText(element, strText);
  // Any mark other than 1 or 2 clears the class, so an element loses its earlier up or down
  // colouring with the next unmarked record.
  SetElementClass(element, nMark == 2 ? "tg" : nMark == 1 ? "tr" : "");
  element->Release();
  return TRUE;
}

void CFixViewWnd::SetPageRecords(const char* pData, int nCount, LPCSTR lpszIdList) {
  const int L = m_pageAttr.nLength;
  // Each record is its text followed by a two-byte mark, so a length below 2 could not hold even
  // the mark. With a length of 42, the text is bytes 0 to 39 and the mark is bytes 40 and 41.
  if (!pData || nCount <= 0 || L < 2) return;
  CString list = lpszIdList ? lpszIdList : "";
  int listPos = 0;
  for (int r = 1; r <= nCount; ++r, pData += L) {
    CString id;
    if (lpszIdList) {
      int comma = list.Find(',', listPos);
      if (comma < 0) comma = list.GetLength();
      id = ElementID(list.Mid(listPos, comma - listPos));
      listPos = comma + 1;
    } else {
      id.Format("sp%03d", r);
    }
    // The stock key hands the records in the program's code page already.
    CString text(pData, L - 2);
    // The text field has a fixed width: it is cut at the first NUL and then loses its trailing
    // blanks.
    const int nul = text.Find('\0');
    if (nul >= 0) text = text.Left(nul);
    text.TrimRight();
    unsigned short mark = 0;
    // Copied byte by byte, since a record may start at an odd address.
    std::memcpy(&mark, pData + L - 2, sizeof mark);
    UpdateElement(id, text, mark);
  }
}

// The record's parameter lists pairs such as "2,1;5,1". Each pair is read from the key and written
// alone, here to sp003 and sp006, because the pairs count records from 0 and the elements from 1.
// An empty list, or a read that is not exactly one record long, falls back to writing the whole
// page.
BOOL CFixViewWnd::OnPageData(int nKind, const char* pRecord) {
  if (!m_pStockKey || !pRecord || !m_pStockKey->OnVeltSDataNotify(nKind, pRecord) ||
      !m_pStockKey->IsFixPageUpdated(m_nPageId))
    return FALSE;
  const auto* rec = reinterpret_cast<const VeltFixPageRecord*>(pRecord);
  char param[sizeof rec->param + 1] = {};
  std::memcpy(param, rec->param, sizeof rec->param);
  const CString pairs(param);
  BOOL bAll = !pairs.IsEmpty();
  for (int pos = 0; bAll && pos < pairs.GetLength();) {
    int semi = pairs.Find(';', pos);
    if (semi < 0) semi = pairs.GetLength();
    const CString item = pairs.Mid(pos, semi - pos);
    pos = semi + 1;
    const int comma = item.Find(',');
    if (comma < 0) continue;
    const int r = atoi(item.Left(comma)), f = atoi(item.Mid(comma + 1));
    CString data;
    const int n = m_pStockKey->ReadFixPageField(m_nPageId, r, f, data);
    // A pair that yields no data is passed over and does not force the whole page to be written.
    if (n <= 0) continue;
    g_ZephLog(256).Write("CFixViewWnd::OnPageData() : page %d record %d", m_nPageId, r);
    // The pair's numbers stand where the whole-page read passes 0 and the record count, so a pair
    // like "2,3" can bring several records; that case is left to the whole-page read.
    if (n != m_pageAttr.nLength) {
      bAll = FALSE;
      break;
    }
    CString entry;
    entry.Format("%d", r + 1);
    SetPageRecords(data, 1, entry);
  }
  if (bAll) return TRUE;
  // The whole page again.
  CString data;
  const int n = m_pStockKey->ReadFixPageField(m_nPageId, 0, m_pageAttr.nCount, data);
  if (n > 0 && m_pageAttr.nLength > 0) SetPageRecords(data, n / m_pageAttr.nLength, nullptr);
  return n > 0;
}

void CFixViewWnd::FixScroll() {
  if (!m_htmlCtrl.GetSafeHwnd()) return;
  long h = 0, w = 0;
  const BOOL bSize = m_htmlCtrl.GetHtmlDocHeight(&h) && m_htmlCtrl.GetHtmlDocWidth(&w);
  CRect rc;
  m_htmlCtrl.GetClientRect(&rc);
  // An empty client area never counts as a change, so a view without a size does not overwrite the
  // shared pair.
  const BOOL bChanged = bSize && !rc.IsRectEmpty() && (h != s_nLastHeight || w != s_nLastWidth);
  if (!bChanged && !m_htmlCtrl.IsNeedRecalcScroll()) return;
  if (bSize) {
    s_nLastHeight = h;
    s_nLastWidth = w;
  }
  m_htmlCtrl.ClearScrollInfo();
  CRect place;
  m_htmlCtrl.GetWindowRect(&place);
  ScreenToClient(&place);
  // Moving a window to the rectangle it already has brings no size message. It is made one pixel
  // narrower and then put back, so that the control lays itself out again.
  m_htmlCtrl.MoveWindow(place.left, place.top, place.Width() - 1, place.Height());
  m_htmlCtrl.MoveWindow(place);
}

void CFixViewWnd::LoadWhenVisible() {
  if (!IsWindowVisible()) {
    // EnableDataNotify(TRUE) picks this flag up when the view is enabled again.
    m_bRefreshPending = TRUE;
    return;
  }
  LoadData();
  RefreshOrEndWait();
}

// During a wait a plain Refresh would leave the timer and the waiting flag standing; EndWait
// clears both and then refreshes itself.
void CFixViewWnd::RefreshOrEndWait() {
  if (m_bWaiting)
    EndWait();
  else
    Refresh();
}

LRESULT CFixViewWnd::OnDataNotify(WPARAM wParam, LPARAM lParam) {
  const int kind = static_cast<int>(wParam);
  const char* record = reinterpret_cast<const char*>(lParam);
  switch (kind) {
    case 1:
      LoadWhenVisible();
      break;
    case 2: {
      // Only of interest while no key is held: the symbol may just have become known with this
      // list.
      if (m_pStockKey || !record || m_strSymbol.IsEmpty()) break;
      const auto* list = reinterpret_cast<const VeltSymbolListRecord*>(record);
      // The count comes with the record and is held to 0 through 10 before it is used as an index.
      const int n = list->count < 0 ? 0 : list->count > 10 ? 10 : list->count;
      for (int i = 0; i < n; ++i) {
        char id[20] = {};
        std::memcpy(id, list->ids[i], 19);
        // The listed id only has to begin with the view's symbol, in any case: symbol "ab" matches
        // "ABC". The first match loads the page and ends the loop, so one list loads it once at
        // most.
        if (CString(id).Left(m_strSymbol.GetLength()).CompareNoCase(m_strSymbol) != 0) continue;
        LoadWhenVisible();
        break;
      }
      break;
    }
    case 11: {
      int16_t table = 0;
      if (record) std::memcpy(&table, record, sizeof table);
      // The record starts with a 16-bit table number; changes of tables other than this page's
      // template are ignored.
      if (!record || table != m_nInfoId) break;
      if (IsWindowVisible())
        RefreshOrEndWait();
      else
        m_bRefreshPending = TRUE;
      break;
    }
    case 24:
      OnPageData(kind, record);
      FixScroll();
      break;
    default:
      break;
  }
  return 0;
}

LRESULT CFixViewWnd::OnServiceNotify(WPARAM wParam, LPARAM lParam) {
  const int* values = reinterpret_cast<const int*>(lParam);
  // The conditions are tested from left to right, so LoadData runs only for a notice whose code
  // and first value are both 0, and only while no key is held.
  if (wParam == 0 && values && values[0] == 0 && !m_pStockKey && LoadData()) Refresh();
  return 0;
}

LRESULT CFixViewWnd::OnFixDataReset(WPARAM, LPARAM) {
  // The pair is cleared before the refresh, so that FixScroll recomputes the scroll bars even if
  // the new page has the old size.
  ResetScrollPair();
  ReloadData();
  Refresh();
  return 0;
}

// Disabling unregisters the page and drops the key, so a hidden view takes no updates. Enabling
// loads it again, or goes through OnInitialUpdate when a notification arrived in the meantime.
void CFixViewWnd::EnableDataNotify(BOOL bEnable) {
  if (!bEnable) {
    UnloadData();
    return;
  }
  if (m_bRefreshPending) {
    m_bRefreshPending = FALSE;
    OnInitialUpdate();
  } else {
    LoadData();
  }
}

void CFixViewWnd::OnInitialUpdate() {
  CTextViewWnd::OnInitialUpdate();
  if (CzephDoc* doc = GetDocument()) {
    CString title;
    SymbolInfo info{};
    CZephSymbolListMgr* mgr = g_pStockMgr ? g_pStockMgr->GetSymbolListMgr() : nullptr;
    if (mgr && mgr->GetSymbolInfo(m_strSymbol, nullptr, 0, &info)) {
      char name[sizeof info.name + 1] = {};
      std::memcpy(name, info.name, sizeof info.name);
      title = name;
    }
    // The document's own title, as it was before the view named a page.
    if (!m_bDocTitleKept) {
      // Kept once, because the fallback title is built from it. With title "Quotes" and symbol
      // "AB", every call gives "Quotes-AB"; reading the title afresh would add another "-AB" each
      // time.
      m_strDocTitle = doc->GetTitle();
      m_bDocTitleKept = TRUE;
    }
    if (title.IsEmpty()) title = m_strDocTitle + "-" + m_strSymbol;
    doc->SetTitle(title);
  }
  Refresh();
}

void CFixViewWnd::OnPrintView(CDC* pDC, int, int nOrientation, CPrintInfo*) {
  if (!pDC || !ShowsHtml() || !m_htmlCtrl.GetSafeHwnd()) return;
  CRect rc;
  m_htmlCtrl.GetClientRect(&rc);
  const int w = rc.Width(), h = rc.Height();
  if (w <= 0 || h <= 0) return;
  const int scale = PrintFitScale(pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES), w, h);
  const CPoint at = PrintFitOffset(pDC->GetDeviceCaps(HORZRES), w, scale, nOrientation);
  // The shift applies to this picture only; the old origin is put back afterwards for whatever the
  // caller draws next.
  const CPoint old = pDC->OffsetViewportOrg(at.x, at.y);
  m_htmlCtrl.Printing(pDC, scale);
  pDC->SetViewportOrg(old);
}

void CFixViewWnd::OnFontSize(UINT nID) {
  BOOL bChanged = FALSE;
  if (nID == 6105)
    bChanged = m_fontSet.IncreaseFontSize();
  else if (nID == 6106)
    bChanged = m_fontSet.DecreaseFontSize();
  else
    bChanged = m_fontSet.ResetFontSize();
  // A size already at its limit reports no change, and the page is then not reloaded.
  if (bChanged) ApplyStyle();
}

void CFixViewWnd::OnUpdateFontSize(CCmdUI* pCmdUI) {
  if (pCmdUI->m_nID == 6107)
    pCmdUI->Enable(TRUE);
  else
    m_fontSet.UpdateFontSizeCmdUI(pCmdUI);
}

void CFixViewWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kWaitTimer) {
    CTextViewWnd::OnTimer(nIDEvent);
    return;
  }
  // A window timer keeps firing until it is killed, and this one is meant to fire once per wait.
  KillTimer(kWaitTimer);
  m_bTimedOut = TRUE;
  // The wait ran out: the page stays as it is.
  m_bWaiting = FALSE;
}

void CFixViewWnd::EndWait() {
  KillTimer(kWaitTimer);
  if (!m_bWaiting) return;
  // Cleared before Refresh, because showing the template may bring another document-complete
  // report back into this method; that call then stops at the test above.
  m_bWaiting = FALSE;
  // The template once more, without another wait, and the page's records.
  m_bNoWait = TRUE;
  Refresh();
  m_bNoWait = FALSE;
}

void CFixViewWnd::OnPaint() {
  // The HTML control paints itself; without it the text view paints.
  if (!ShowsHtml()) {
    CTextViewWnd::OnPaint();
    return;
  }
  // The region has to be marked as painted, or Windows would go on sending paint messages.
  ValidateRect(nullptr);
}

void CFixViewWnd::OnSize(UINT nType, int cx, int cy) {
  if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0 && m_htmlCtrl.GetSafeHwnd()) {
    // One pixel narrower first, so that the second move is a real size change for the control, as
    // in FixScroll.
    m_htmlCtrl.MoveWindow(0, 0, cx - 1, cy);
    if (ShowsHtml()) m_htmlCtrl.ShowWindow(SW_SHOW);
    m_htmlCtrl.MoveWindow(0, 0, cx, cy);
  }
  CTextViewWnd::OnSize(nType, cx, cy);
}

// ---- the fixed-page view with its script object

IMPLEMENT_DYNCREATE(CFixViewExWnd, CFixViewWnd)

BEGIN_MESSAGE_MAP(CFixViewExWnd, CFixViewWnd)
END_MESSAGE_MAP()

CFixViewExWnd::CFixViewExWnd() : m_script(this) {}

// Posted rather than sent, so the command runs after the caller has returned; without a window it
// is dropped.
void CFixViewExWnd::PostCommand(UINT nID) {
  if (m_hWnd) PostMessage(WM_COMMAND, nID, 0);
}

BOOL CFixViewExWnd::CreateView() {
  if (!CFixViewWnd::CreateView()) return FALSE;
  // Takes the place of the base view's document sink. The script object reports document
  // completion to EndWait as well, so the template's wait still ends that way.
  m_htmlCtrl.SetHtmlExternal(&m_script);
  return TRUE;
}

namespace {
// Goes from the view to its document and on to the main frame; null when the view or document is
// missing, so callers test the result.
IPageFrameHost* HostOf(CChildViewWnd* pView) {
  CzephDoc* doc = pView ? pView->GetDocument() : nullptr;
  return doc ? GetPageFrameHost(doc->GetMainFrame()) : nullptr;
}
}  // namespace

void CFixViewExWnd::CScript::RunTypedText(LPCSTR lpszText, LPCSTR) {
  if (!lpszText || !*lpszText || !g_pStockMgr) return;
  CStockKey* pKey = nullptr;
  if (!g_pStockMgr->CreateStockKey(lpszText, &pKey, 0) || !pKey) return;
  // The key serves only to classify the text and is deleted before the command is posted. Sub-type
  // 1 is posted as code 31 and sub-type 0 as code 32; all other texts are ignored.
  const int type = pKey->GetSymbolType(), sub = pKey->GetSubType();
  delete pKey;
  if (type != 31 || (sub != 0 && sub != 1)) return;
  if (IPageFrameHost* host = HostOf(m_pOwner)) host->PostTypedCommand(sub == 1 ? 31 : 32, lpszText);
}

void CFixViewExWnd::CScript::IsActivePage(int* pActive) {
  if (pActive) *pActive = m_pOwner && m_pOwner->IsInActiveTab() ? 1 : 0;
}

void CFixViewExWnd::CScript::OpenPageUrl(LPCSTR lpszUrl) {
  IPageFrameHost* host = HostOf(m_pOwner);
  if (!lpszUrl || !*lpszUrl || !host) return;
  auto* pApp = dynamic_cast<CZephAppBase*>(AfxGetApp());
  // Macros in the address are filled in with the view's symbol; if the application object is of
  // another class, the address is opened as written.
  host->OpenUrl(pApp ? pApp->ExpandUrlMacros(lpszUrl, m_pOwner->GetSymbol()) : CString(lpszUrl), 0);
}

void CFixViewExWnd::CScript::OpenInBrowser(LPCSTR lpszUrl) { CTradeUtil::OpenUrlInDefaultBrowser(lpszUrl); }

void CFixViewExWnd::CScript::ClearHtmlData(LPCSTR lpsz1, LPCSTR lpsz2, LPCSTR lpsz3) {
  VeltClearHtmlData(lpsz1, lpsz2, lpsz3);
}
