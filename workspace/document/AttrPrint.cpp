/*
 * Shows one symbol as an attribute line above an HTML page, both fed from the quote record in
 * m_pKey. The document's address supplies the symbol and the list it is stepped through; SetSymbol
 * writes a new symbol there first, then renews the record, the step flags, the layout and both
 * parts. Stock manager notices arrive in OnQuoteNotify, which matches them to the record before
 * touching a part. The page window asks this view for the record, so m_pKey must be renewed before
 * the page is refreshed. Printing draws the same two parts.
 */
#include "AttrPrint.h"

#include <afxdlgs.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "ColorScheme.h"
#include "DrawHelpers.h"
#include "FontMgr2.h"
#include "FontRef.h"
#include "IStockMgr.h"
#include "LinkGrid.h"
#include "ListID.h"
#include "ModeData.h"
#include "PageDoc.h"
#include "PaneMessages.h"
#include "StockList.h"
#include "VeltProxy.h"
#include "PageView.h"
#include "PaneWnd.h"
#include "PrintFit.h"
#include "zephStock.h"

IColorScheme* GetColorScheme(CWnd* pWnd);

namespace {
COLORREF SchemeColor(CWnd* pWnd, int n, COLORREF clrDefault) {
  IColorScheme* scheme = GetColorScheme(pWnd);
  return scheme ? scheme->GetColor(n) : clrDefault;
}

// Null while no hook is set; StepSymbol and UpdatePrevNext then give up before they touch a list.
IStockMgr* StockMgr() {
  auto& fn = GetModeDataHooks().fnStockMgr;
  return fn ? fn() : nullptr;
}

// The message map takes the step and font commands as ranges, so their numbers must stay adjacent:
// 6105 to 6107 also brings in 6106, which OnFontSize treats as the smaller size.
constexpr UINT kCmdIntradayPage = 6477, kCmdKChartPage = 6478, kCmdNavigate = 6203;
constexpr UINT kCmdPrevSymbol = 6204, kCmdNextSymbol = 6205, kCmdLarger = 6105, kCmdDefaultSize = 6107;
constexpr char kPageMark[] = ";PG,";
}  // namespace

// ---------------------------------------------------------------- the view

IMPLEMENT_DYNCREATE(CBaseAttrViewWnd, CChildViewWnd)

BEGIN_MESSAGE_MAP(CBaseAttrViewWnd, CChildViewWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_KEYDOWN()
  ON_MESSAGE(WM_COLORSCHEME_CHANGED, OnColorScheme)
  ON_MESSAGE(WM_DATA_NOTIFY, OnQuoteNotify)
  ON_MESSAGE(WM_DATA_RESET, OnDataReset)
  ON_MESSAGE(WM_PANE_SET_SYMBOL, OnSetSymbolMsg)
  ON_COMMAND_RANGE(kCmdPrevSymbol, kCmdNextSymbol, OnStepSymbol)
  ON_UPDATE_COMMAND_UI_RANGE(kCmdPrevSymbol, kCmdNextSymbol, OnUpdateStepSymbol)
  ON_COMMAND_RANGE(kCmdLarger, kCmdDefaultSize, OnFontSize)
  ON_UPDATE_COMMAND_UI_RANGE(kCmdLarger, kCmdDefaultSize, OnUpdateFontSize)
  ON_COMMAND_RANGE(kCmdIntradayPage, kCmdKChartPage, OnOpenSymbolPage)
  ON_COMMAND(CBaseAttrWnd::kCmdAddToList, OnAddToSymbolList)
  ON_UPDATE_COMMAND_UI(CBaseAttrWnd::kCmdAddToList, OnUpdateEnabled)
  ON_UPDATE_COMMAND_UI(kCmdNavigate, OnUpdateEnabled)
END_MESSAGE_MAP()

CBaseAttrViewWnd::CBaseAttrViewWnd() = default;
CBaseAttrViewWnd::~CBaseAttrViewWnd() = default;

int CBaseAttrViewWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CChildViewWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The stock manager's quote notices; a window listed already is refused.
  if (auto& add = GetGridViewHooks().fnAddNotifyWnd) {
    if (!add(m_hWnd)) return -1;
    m_bRegistered = TRUE;
  }
  // The font size has to stand before the parts are laid out or filled: the line height and the
  // page's style sheet are both computed from it.
  m_fontSet.ResetFontSize();
  // A symbol given through SetStartSymbol wins over the one in the address.
  if (m_strSymbol.IsEmpty()) m_strSymbol = GetPageSymbol();
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
  if (!m_attrWnd.Create(nullptr, nullptr, style, CRect(0, 0, 0, 0), this, kIdHeader) ||
      !m_attributes.Create(nullptr, nullptr, style, CRect(0, 0, 0, 0), this, kIdPage))
    return -1;
  // The record comes before InitControl, because the page fetches it from this view while it
  // builds its body.
  if (!m_strSymbol.IsEmpty()) RefreshQuoteKey(m_strSymbol);
  m_attributes.InitControl();
  UpdatePrevNext();
  return 0;
}

void CBaseAttrViewWnd::OnDestroy() {
  // The notice list knows the view by its handle, so the entry is taken out while the window still
  // exists. A view that never registered removes nothing.
  if (m_bRegistered && GetGridViewHooks().fnRemoveNotifyWnd) GetGridViewHooks().fnRemoveNotifyWnd(m_hWnd);
  m_bRegistered = FALSE;
  CChildViewWnd::OnDestroy();
}

CString CBaseAttrViewWnd::GetPageSymbol() {
  CzephDoc* doc = GetDocument();
  if (!doc) return CString();
  CString query = doc->GetUrlQuery();
  const int page = query.Find(kPageMark);
  // With the query "x;PG,ABC|list" this leaves "ABC|list", and LinkSymbol cuts that down to "ABC".
  // Without the mark the whole query goes to LinkSymbol.
  if (page >= 0) query = query.Mid(page + static_cast<int>(strlen(kPageMark)));
  return CPaneWnd::LinkSymbol(query);
}

BOOL CBaseAttrViewWnd::GetPageListText(CString& strList) {
  strList.Empty();
  CzephDoc* doc = GetDocument();
  if (!doc) return FALSE;
  CString address = doc->GetPageUrl().GetUrl();
  const int page = address.Find(kPageMark);
  // Cutting at the mark first keeps a "|" that stands earlier in the address from being taken for
  // the start of the list.
  if (page >= 0) address = address.Mid(page);
  const int bar = address.Find('|');
  if (bar < 0 || bar == address.GetLength() - 1) return FALSE;
  strList = address.Mid(bar + 1);
  return !strList.IsEmpty();
}

// The list made by CreateSymbolList is released on the one way out after it was obtained, so a new
// check below that point must set ok and fall through, not return.
BOOL CBaseAttrViewWnd::StepSymbol(int nDirection, CString& strOut) {
  CString text;
  IStockMgr* mgr = StockMgr();
  if (!GetPageListText(text) || !mgr) return FALSE;
  CListID id;
  if (!id.FromString(text)) return FALSE;
  CStockList* list = nullptr;
  if (!mgr->CreateSymbolList(&id, &list, 1) || !list) return FALSE;
  const CString current = GetPageSymbol();
  BOOL ok = FALSE;
  if (!current.IsEmpty()) {
    int index = 0;
    // Not in the list: both directions go to its first symbol.
    if (list->FindSymbol(current, index))
      index += nDirection == 1 ? 1 : -1;
    else
      index = 0;
    // The range check is what stops a step at either end. In a list of 5, next from index 4 gives
    // 5 and previous from index 0 gives -1; both return FALSE and the symbol stays.
    ok = index >= 0 && index < list->GetCount() && list->GetSymbolID(index, strOut);
  }
  list->Release();
  return ok;
}

// Works out the flags that OnUpdateStepSymbol reads, so the list is not created anew at each
// command update. It reads the symbol from the address, which must therefore be up to date.
void CBaseAttrViewWnd::UpdatePrevNext() {
  CString text;
  IStockMgr* mgr = StockMgr();
  CListID id;
  if (!GetPageListText(text) || !mgr || !id.FromString(text)) return;
  CStockList* list = nullptr;
  if (!mgr->CreateSymbolList(&id, &list, 1) || !list) return;
  const CString current = GetPageSymbol();
  if (!current.IsEmpty()) {
    int index = 0;
    // A symbol outside the list counts as the first: previous is disabled, and next is enabled
    // unless the list holds exactly one symbol.
    if (!list->FindSymbol(current, index)) index = 0;
    m_bNextEnabled = list->GetCount() != index + 1;
    m_bPrevEnabled = index != 0;
  }
  list->Release();
}

void CBaseAttrViewWnd::OnStepSymbol(UINT nID) {
  CString symbol;
  if (StepSymbol(nID == kCmdNextSymbol ? 1 : 0, symbol)) SetSymbol(symbol);
}

void CBaseAttrViewWnd::OnUpdateStepSymbol(CCmdUI* pCmdUI) {
  pCmdUI->Enable(pCmdUI->m_nID == kCmdNextSymbol ? m_bNextEnabled : m_bPrevEnabled);
}

void CBaseAttrViewWnd::OnFontSize(UINT nID) {
  const BOOL changed = nID == kCmdLarger          ? m_fontSet.IncreaseFontSize()
                       : nID == kCmdDefaultSize ? m_fontSet.ResetFontSize()
                                                : m_fontSet.DecreaseFontSize();
  // At the end of the size range nothing changes, and the layout and page are spared. Otherwise
  // the line height follows the new font, and InitControl rebuilds the page, whose sizes are
  // written into its style sheet.
  if (!changed) return;
  Layout();
  m_attributes.InitControl();
  if (::IsWindow(m_attrWnd.GetSafeHwnd())) m_attrWnd.Invalidate();
}

void CBaseAttrViewWnd::OnUpdateFontSize(CCmdUI* pCmdUI) {
  if (pCmdUI->m_nID == kCmdDefaultSize)
    pCmdUI->Enable(TRUE);
  else
    m_fontSet.UpdateFontSizeCmdUI(pCmdUI);
}

void CBaseAttrViewWnd::OnOpenSymbolPage(UINT nID) {
  const CString symbol = GetPageSymbol();
  const auto& open = GetPaneHooks().fnOpenTitledLink;
  if (!symbol.IsEmpty() && open) open(this, symbol, nID == kCmdIntradayPage);
}

void CBaseAttrViewWnd::OnAddToSymbolList() {
  if (::IsWindow(m_attrWnd.GetSafeHwnd())) m_attrWnd.OnAddToSymbolList();
}

void CBaseAttrViewWnd::OnUpdateEnabled(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CBaseAttrViewWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // The page window passes its focus to its parent, so scrolling keys arrive here and are handed
  // back down to it.
  m_attributes.ScrollByKey(static_cast<int>(nChar));
  CChildViewWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

LRESULT CBaseAttrViewWnd::OnColorScheme(WPARAM, LPARAM) {
  if (::IsWindow(m_attrWnd.GetSafeHwnd())) m_attrWnd.Invalidate();
  m_attributes.Reload();
  return 0;
}

LRESULT CBaseAttrViewWnd::OnDataReset(WPARAM, LPARAM) {
  if (m_pKey) {
    // The buffer is cleared before the quote and the block are requested again. The page is
    // emptied further down and gets its text back when a kind 8 notice for its block arrives.
    m_pKey->ClearBuffer(1);
    m_pKey->UpdateQuote();
    m_pKey->UpdateData(CBaseAttrHtmlWnd::kDBType);
  }
  if (::IsWindow(m_attrWnd.GetSafeHwnd())) m_attrWnd.Invalidate();
  m_attributes.OnDataReset();
  return 0;
}

LRESULT CBaseAttrViewWnd::OnSetSymbolMsg(WPARAM wParam, LPARAM) {
  const char* symbol = reinterpret_cast<const char*>(wParam);
  if (symbol && *symbol) SetSymbol(symbol);
  return 0;
}

LRESULT CBaseAttrViewWnd::OnQuoteNotify(WPARAM wParam, LPARAM lParam) {
  // EnableDataNotify(FALSE) drops the record, so a view switched off answers 0 to every notice.
  if (!m_pKey) return 0;
  const int kind = static_cast<int>(wParam);
  const char* record = reinterpret_cast<const char*>(lParam);
  int handled = m_pKey->OnVeltSDataNotify(kind, record);
  // Compared before the switch, because kinds 1 and 2 may replace m_pKey.
  const BOOL matches = CBaseAttrWnd::IsRecordOfKey(m_pKey.get(), record);
  switch (kind) {
    case 1:
    case 2:
      if (handled) {
        // A hidden view only notes the change; EnableDataNotify(TRUE) later takes a new record and
        // clears the note.
        if (IsWindowVisible())
          RefreshQuoteKey(GetPageSymbol());
        else
          m_bReload = TRUE;
      }
      break;
    case 3:
      if (matches) {
        m_pKey->UpdateQuote();
        if (::IsWindow(m_attrWnd.GetSafeHwnd())) m_attrWnd.Invalidate();
        m_attributes.InitControl();
        handled = 1;
      }
      break;
    case 4:
    case 5:
      if (matches) {
        m_pKey->UpdateQuote();
        if (::IsWindow(m_attrWnd.GetSafeHwnd())) m_attrWnd.Invalidate();
        handled = 1;
      }
      break;
    case 6:
      if (matches) {
        handled = 1;
        if (GetPageSymbol().CompareNoCase(record) == 0 && ::IsWindow(m_attrWnd.GetSafeHwnd())) m_attrWnd.Invalidate();
      }
      break;
    case 8: {
      // The block is there now: shown as the cache holds it, not asked for again.
      int16_t block = 0;
      // The block number is a 16-bit value 20 bytes into the record; memcpy reads it without
      // relying on alignment.
      if (record) memcpy(&block, record + 20, sizeof block);
      if (handled && record && GetPageSymbol() == record && block == CBaseAttrHtmlWnd::kDBType) {
        m_attributes.Refresh(FALSE);
        handled = 1;
      }
      break;
    }
    default:
      break;
  }
  return handled;
}

void CBaseAttrViewWnd::EnableDataNotify(BOOL bEnable) {
  if (bEnable) {
    RefreshQuoteKey(GetPageSymbol());
    m_bReload = FALSE;
  } else {
    // Later notices and page refreshes find no record until the view is switched on again.
    m_pKey.reset();
  }
}

void CBaseAttrViewWnd::OnSize(UINT nType, int cx, int cy) {
  CChildViewWnd::OnSize(nType, cx, cy);
  Layout();
}

void CBaseAttrViewWnd::Layout() {
  if (!::IsWindow(m_attrWnd.GetSafeHwnd())) return;
  CRect rc;
  GetClientRect(&rc);
  // An empty client area, as in a minimized window, leaves the parts at their last places.
  if (rc.IsRectEmpty()) return;
  // The line takes its height first and the page gets the rest. In a view 300 high with a font
  // height of 18, the line gets 28 and the page 272; in a view only 20 high, the line gets 20 and
  // the page nothing.
  const int split = std::min(static_cast<int>(rc.Height()), GetAttrLineHeight());
  ShowAndMove(&m_attrWnd, 0, 0, rc.Width(), split);
  ShowAndMove(&m_attributes, 0, split, rc.Width(), rc.Height() - split);
}

BOOL CBaseAttrViewWnd::GetCurrentSymbol(CString& strSymbol) {
  strSymbol = m_strSymbol;
  return !strSymbol.IsEmpty();
}

CFontRef* CBaseAttrViewWnd::GetTableFontRef() { return m_fontSet.GetFontRef(FONTKIND_DIGIT); }

int CBaseAttrViewWnd::GetAttrLineHeight() {
  CFontRef* ref = GetTableFontRef();
  return ref && ref->GetHeight() > 0 ? ref->GetHeight() + 10 : 28;
}

CFontRef* CBaseAttrViewWnd::GetFontRef(int nSize) {
  CFontRef* ref = nullptr;
  return GetFontMgr2()->GetTextFontRef(nSize, &ref) ? ref : nullptr;
}

BOOL CBaseAttrViewWnd::RefreshQuoteKey(LPCSTR lpszSymbol) {
  // The old record goes first, so a failed Setup or an empty symbol leaves the view with none.
  // Pointers obtained from GetStockKey are invalid after this call.
  m_pKey.reset();
  if (!lpszSymbol || !*lpszSymbol) return FALSE;
  auto key = std::make_unique<CStockKey>();
  if (!key->Setup(lpszSymbol, 1)) return FALSE;  // followed: the proxy tells its quotes
  key->UpdateQuote();
  m_pKey = std::move(key);
  return TRUE;
}

void CBaseAttrViewWnd::SetSymbol(LPCSTR lpszSymbol) {
  const CString symbol = lpszSymbol ? lpszSymbol : "";
  if (CzephDoc* doc = GetDocument()) {
    // Only the query holds the symbol: "module://7?7" keeps its module number.
    CString address = doc->GetPageUrl().GetUrl();
    const int mark = address.Find('?');
    if (!m_strSymbol.IsEmpty() && mark >= 0) {
      CString query = address.Mid(mark + 1);
      // m_strSymbol must still hold the old symbol here, since it is the text being replaced; it
      // is assigned only after the address is done.
      query.Replace(m_strSymbol, symbol);
      address = address.Left(mark + 1) + query;
    }
    if (doc->SetPageUrl(address)) doc->UpdateHistory();
  }
  m_strSymbol = symbol;
  RefreshQuoteKey(symbol);
  // Reads the new symbol back from the address, so it has to follow SetPageUrl.
  UpdatePrevNext();
  Layout();
  if (::IsWindow(m_hWnd)) Invalidate();
  if (::IsWindow(m_attrWnd.GetSafeHwnd())) m_attrWnd.Invalidate();
  if (::IsWindow(m_attributes.GetSafeHwnd())) m_attributes.InitControl();
}

void CBaseAttrViewWnd::DrawParts(CDC* pDC, int nScale) {
  for (CWnd* part : {static_cast<CWnd*>(&m_attrWnd), static_cast<CWnd*>(&m_attributes)}) {
    if (!::IsWindow(part->GetSafeHwnd())) continue;
    CRect rc;
    part->GetWindowRect(&rc);
    ScreenToClient(&rc);
    // Viewport offsets count in device units, which the mapping mode doesn't scale, hence the
    // factor. At scale 4 a page lying 28 below the top moves down 112 units. The old origin is put
    // back so that the parts' offsets don't add up.
    const CPoint old = pDC->OffsetViewportOrg(nScale * rc.left, nScale * rc.top);
    if (part == &m_attrWnd) m_attrWnd.PrintTo(pDC, nScale);
    else m_attributes.Print(pDC, nScale);
    pDC->SetViewportOrg(old);
  }
}

void CBaseAttrViewWnd::OnPrintView(CDC* pDC, int, int nOrientation, CPrintInfo* pInfo) {
  if (!pDC) return;
  CRect rc;
  GetClientRect(&rc);
  // At least 1 each way, so an empty window never yields zero extents for the fit or the mapping.
  const int w = std::max(1, static_cast<int>(rc.Width())), h = std::max(1, static_cast<int>(rc.Height()));
  const int horz = pDC->GetDeviceCaps(HORZRES), vert = pDC->GetDeviceCaps(VERTRES);
  const int scale = PrintFitScale(horz, vert, w, h);
  const CPoint offset = PrintFitOffset(horz, w, scale, nOrientation);
  if (pInfo) {
    const int page = static_cast<int>(pInfo->m_nCurPage);
    const int last = pInfo->m_pPD ? static_cast<int>(pInfo->m_pPD->m_pd.nMaxPage) : 0;
    CString title, format, pages;
    if (CWnd* frame = GetParentFrame() ? GetParentFrame()->GetTopLevelFrame() : nullptr) frame->GetWindowText(title);
    if (format.LoadString(kPageOfPages)) pages.Format(format, page, last);
    CFontRef* ref = GetFontRef(m_fontSet.GetFontSize());
    // Drawn before the mapping is set up, so the header and footer are placed in the printer's own
    // units.
    DrawPrintHeaderFooter(pDC, CSize(w, h), title, pages, ref ? ref->GetFont() : nullptr,
                          SchemeColor(this, 46, RGB(0, 0, 0)));
  }
  const int saved = pDC->SaveDC();
  pDC->SetMapMode(MM_ANISOTROPIC);
  // One client pixel becomes a square of scale by scale device units: a width of 800 at scale 5
  // covers 4000.
  pDC->SetWindowExt(w, h);
  pDC->SetViewportExt(scale * w, scale * h);
  pDC->OffsetViewportOrg(offset.x, offset.y);
  // Through one off-screen picture at scale 1 when it can be had, so the
  // printer gets exactly what the screen shows.
  auto& hooks = GetPageViewHooks();
  const BOOL previewing = hooks.fnIsPreviewing && hooks.fnIsPreviewing(this);
  // Static, so the picture's surface is kept between pages and shared by all views of this class.
  static COffscreenDC s_surface;
  CDC* mem = s_surface.GetDC(w, h, !previewing);
  if (mem) {
    // The surface outlives this call; saving and restoring keeps fonts, colours and origins set by
    // the parts from reaching the next page.
    const int memSaved = mem->SaveDC();
    DrawParts(mem, 1);
    mem->RestoreDC(memSaved);
    BlitBackBuffer(pDC, mem, 0, 0, w, h, FALSE);
  } else {
    DrawParts(pDC, scale);  // directly, through the scaled mapping
  }
  pDC->RestoreDC(saved);
}
