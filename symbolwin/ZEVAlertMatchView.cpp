#include "ZEVAlertMatchView.h"

#include <algorithm>
#include <cstring>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "FontRef.h"
#include "IStockMgr.h"
#include "LockedStockList.h"
#include "ModeData.h"
#include "NumFormat.h"
#include "VeltProxy.h"
#include "ZephAppBase.h"
#include "ZephSymbolListMgr.h"
#include "ZEVModeData.h"

IMPLEMENT_DYNCREATE(ZEVAlertMatchView, CWnd)

namespace {

constexpr char kPoolOwner[] = "ZEVAlertMatchView";

// The title of a column code: strings 42002 + code (the name column by its name field).
CString ColumnTitle(int nCode) {
  CString s;
  if (nCode >= 0) s.LoadString(static_cast<UINT>(42002 + nCode));
  return s;
}

}  // namespace

BEGIN_MESSAGE_MAP(ZEVAlertMatchView, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
END_MESSAGE_MAP()

ZEVAlertMatchView::ZEVAlertMatchView() {
  m_buffer.SetCapacity(kStartCapacity);
  m_ring.assign(kStartCapacity, -1);
}

ZEVAlertMatchView::~ZEVAlertMatchView() { Unregister(); }

void ZEVAlertMatchView::Unregister() {
  if (m_bRegistered) GetTSEventHub().RemoveListener(this);
  m_bRegistered = FALSE;
}

int ZEVAlertMatchView::FieldOfCode(int nCode, int nNameField) {
  static const int kFields[] = {1, 2, 47, 48, 78, 79, 51, 52, 49, 50, 150, 112};
  if (nCode == 1) {
    static const int kNames[] = {2, 164, 155, 156, 157};
    return kNames[std::clamp(nNameField, 0, 4)];
  }
  return nCode >= 0 && nCode < 12 ? kFields[nCode] : kQuoteNoValue;
}

// ---- creation and end

BOOL ZEVAlertMatchView::Create(CWnd* pParent, const RECT* pClient, const RECT* pTitle, int nColumns) {
  if (!pParent || !pParent->GetSafeHwnd()) return FALSE;
  m_nColumns = std::clamp(nColumns, 1, kMaxLists);
  {
    std::lock_guard<std::mutex> g(m_lock);
    for (auto& q : m_queues) q = std::make_unique<CAlertRowQueue>();
  }
  CRect rc = pClient ? CRect(*pClient) : CRect();
  if (pTitle) rc.top = std::max<LONG>(rc.top, pTitle->bottom);
  if (!CWnd::Create(AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rc,
                    pParent, kFirstListID - 1))
    return FALSE;
  for (int k = 0; k < m_nColumns; k++) {
    auto list = std::make_unique<CQuoteRowGrid>();
    if (list->Create(this, CRect(0, 0, 0, 0), kFirstListID + static_cast<UINT>(k)) != 0) break;
    list->SetRowRing(&m_buffer);
    list->SetIndexArray(&m_ring);
    list->SetGridIndex(k);
    m_lists.push_back(std::move(list));
  }
  if (static_cast<int>(m_lists.size()) != m_nColumns) return FALSE;
  LayoutLists();
  m_bRegistered = GetTSEventHub().AddListener(this);
  return TRUE;
}

void ZEVAlertMatchView::DestroyView() {
  Unregister();
  {
    std::lock_guard<std::mutex> g(m_lock);
    for (auto& q : m_queues) q.reset();
    m_bPosted = false;
  }
  for (auto& list : m_lists)
    if (list->GetSafeHwnd()) list->DestroyWindow();
  m_lists.clear();
  m_buffer.Clear();
  m_ring.clear();
  m_nCursor = 0;
  m_nNewest = m_nMarkedList = -1;
  m_cxWide = m_cxDigit = 0;
  if (m_hWnd) DestroyWindow();
}

// The codes of the list's symbols with the quote a row takes; the queues,
// the record buffer and the ring start over.
void ZEVAlertMatchView::Setup(CListID*, ZEVModeData* pSettings) {
  m_pSettings = pSettings;
  if (!m_bPoolInit) m_bPoolInit = m_pool.Init(kPoolOwner);
  m_pool.ClearPoolStockKey();
  std::map<CString, Known> known;
  const int n = m_pList ? m_pList->GetCount() : 0;
  for (int i = 0; i < n; i++) {
    char id[64] = {};
    if (m_pList->GetSymbolID(i, id, 0) <= 0) continue;
    Known k;
    k.strSymbol = id;
    if (m_pool.AddPoolStockKey(id, 0, 0, 0))
      if (CStockKey* pKey = m_pool.GetPoolStockKey(id)) {
        pKey->UpdateQuote();
        k.quote.nRef = pKey->GetField(6);
        k.quote.nUpper = pKey->GetField(10);
        k.quote.nLower = pKey->GetField(11);
      }
    known[k.strSymbol] = k;
  }
  {
    std::lock_guard<std::mutex> g(m_lock);
    m_known = std::move(known);
    m_bPosted = false;
    for (auto& q : m_queues)
      if (q) {
        q->SetMaxCount(kMaxRows - 1);  // a queue holds one row over its maximum
        q->SetStockList(m_pList);
      }
  }
  m_buffer.SetCapacity(std::max(m_buffer.GetCapacity(), kStartCapacity));
  if (m_pList) m_pList->BuildTable();
  SetupColumns();
  m_nCursor = 0;
  m_nNewest = -1;
  RefreshRows(2);
}

// ---- the event side

void ZEVAlertMatchView::OnAlertTSEvent(const void* pEvent) {
  // The hub has checked the record's length.
  TSTickRecord tick;
  if (!m_pList || !CTSEventHub::ParseRecord(pEvent, kVeltAlertTSSize, tick)) return;
  const CString symbol = CTSEventHub::SymbolOf(tick);
  std::lock_guard<std::mutex> g(m_lock);
  if (!m_queues[0]) return;
  const auto it = m_known.find(symbol);
  if (it == m_known.end() || !m_queues[0]->Append(it->second.strSymbol, tick, it->second.quote)) return;
  // One notice at a time: the proxy's message-data notice (kind 6) comes
  // back on the window's thread as the pane's notice 48.
  if (!m_bPosted && m_hWnd && VeltAddMsgDataNotify(kQueuedAlertsNotice, nullptr)) m_bPosted = true;
}

int ZEVAlertMatchView::GetWaitingCount() {
  std::lock_guard<std::mutex> g(m_lock);
  return m_queues[0] ? m_queues[0]->GetCount() : 0;
}

BOOL ZEVAlertMatchView::IsPaused() {
  std::lock_guard<std::mutex> g(m_pauseLock);
  return m_nPaused != 0;
}

int ZEVAlertMatchView::SetPaused(int nPaused) {
  int old;
  {
    std::lock_guard<std::mutex> g(m_pauseLock);
    old = m_nPaused;
    m_nPaused = nPaused;
  }
  if (!nPaused && old) TakeWaiting();
  return old;
}

// ---- the ring

int ZEVAlertMatchView::GetRowsPerList() const {
  CQuoteRowGrid* p = GetList(0);
  return p && p->GetSafeHwnd() ? p->GetRowsPerPage(0) : 0;
}

void ZEVAlertMatchView::PlaceRecord(int nIndex) {
  const int size = static_cast<int>(m_ring.size());
  if (size <= 0) return;
  const bool gap = GetRowsPerList() > 3;
  if (m_nCursor >= size) m_nCursor = 0;
  m_ring[size_t(m_nCursor)] = nIndex;
  m_nNewest = m_nCursor;
  m_nCursor = (m_nCursor + 1) % size;
  // The empty row after the newest shows where the list is being written.
  if (gap) m_ring[size_t(m_nCursor)] = -1;
}

void ZEVAlertMatchView::MarkNewest() {
  const int R = GetRowsPerList();
  if (m_nMarkedList >= 0)
    if (CQuoteRowGrid* p = GetList(m_nMarkedList)) p->UnmarkRow(TRUE);
  m_nMarkedList = -1;
  if (R <= 0 || m_nNewest < 0 || m_nNewest >= static_cast<int>(m_ring.size()) || m_ring[size_t(m_nNewest)] < 0) return;
  if (CQuoteRowGrid* p = GetList(m_nNewest / R)) {
    p->MarkRow(m_nNewest % R, TRUE);
    m_nMarkedList = m_nNewest / R;
  }
}

int ZEVAlertMatchView::TakeWaiting() {
  if (IsPaused()) return 0;
  std::unique_ptr<CAlertRowQueue> drained;
  {
    std::lock_guard<std::mutex> g(m_lock);
    m_bPosted = false;
    if (!m_queues[0] || !m_queues[1] || m_queues[0]->GetCount() == 0) return 0;
    // The filled queue is drained here; the event side fills the other one.
    std::swap(m_queues[0], m_queues[1]);
    drained = std::move(m_queues[1]);
    m_queues[1] = std::make_unique<CAlertRowQueue>();
    m_queues[1]->SetMaxCount(kMaxRows - 1);
    m_queues[1]->SetStockList(m_pList);
  }
  const std::vector<CQuoteRow*> rows = drained->TakeAll();
  int taken = 0;
  std::vector<int> touched;
  const std::vector<int> widthsBefore = m_widths;
  for (CQuoteRow* pRow : rows) {
    if (m_ring.empty() || m_buffer.GetCapacity() <= 0) {
      delete pRow;
      continue;
    }
    const int index = m_buffer.Append(pRow);
    PlaceRecord(index);
    touched.push_back(m_nNewest);
    touched.push_back(m_nCursor);
    UpdateColumnWidths(index);
    taken++;
  }
  if (taken > 0) {
    MarkNewest();
    if (!m_bLoggedFirst) {
      m_bLoggedFirst = TRUE;
      const CQuoteRow* pNewest = m_buffer.GetRow(m_ring[size_t(m_nNewest)]);
      g_ZephLog(256).Write("ZEVAlertMatchView - first trades listed: %s", pNewest ? LPCSTR(pNewest->strID) : "");
    }
    // Only the rows written and the gap are drawn again, unless a column grew.
    const int R = GetRowsPerList();
    const bool whole = m_widths != widthsBefore || R <= 0 || touched.size() >= m_ring.size();
    for (int k = 0; k < GetListCount(); k++) {
      CQuoteRowGrid* list = GetList(k);
      if (!list->GetSafeHwnd()) continue;
      if (whole) {
        list->Invalidate(FALSE);
        continue;
      }
      for (int slot : touched) {
        RECT rc;
        if (slot / R == k && list->GetRowRect(slot % R, &rc)) list->InvalidateRect(&rc, FALSE);
      }
    }
  }
  return taken;
}

void ZEVAlertMatchView::RefreshRows(int nType) {
  int V = 0;
  for (auto& list : m_lists) V += std::max(1, list->GetSafeHwnd() ? list->GetRowsPerPage(0) : 0);
  if (V <= 0) return;
  const int R = GetRowsPerList();
  int C = m_buffer.GetCapacity();
  const int grown = V / 100 * 100 + 100;
  bool fromZero = false;
  if (C < V || (C > V && C > 100 && C - grown > C / 2)) {
    // The buffer keeps its records, oldest first.
    m_buffer.Resize(grown);
    C = grown;
    fromZero = true;
  }
  const int S = std::min(V, C);
  if (!fromZero && static_cast<int>(m_ring.size()) == C && S == C) {
    // The ring stands as it is.
  } else {
    int start = fromZero ? 0 : m_nCursor;
    if (!fromZero && nType == 1 && S < m_nCursor) start = R > 0 ? m_nCursor % R + S - R : 0;
    if (!fromZero && nType == 2 && m_nCursor == 0) {
      start = std::min(static_cast<int>(m_ring.size()), S);
      if (start > S) start = 0;
    }
    m_ring.assign(size_t(S), -1);
    m_nCursor = m_buffer.BuildIndex(m_ring, start) % std::max(S, 1);
  }
  if (!m_ring.empty() && R > 3) m_ring[size_t(m_nCursor)] = -1;
  const bool any = std::any_of(m_ring.begin(), m_ring.end(), [](int i) { return i >= 0; });
  m_nNewest = any ? (m_nCursor - 1 + static_cast<int>(m_ring.size())) % static_cast<int>(m_ring.size()) : -1;
  MarkNewest();
  UpdateColumnWidths(-1);
  for (auto& list : m_lists)
    if (list->GetSafeHwnd()) list->Invalidate(FALSE);
}

int ZEVAlertMatchView::GetSymbolsText(CString& strText) {
  int added = 0;
  for (int i = 0; i < m_buffer.GetCapacity(); i++) {
    const CQuoteRow* p = m_buffer.GetRow(i);
    if (!p || p->strID.IsEmpty() || ("," + strText + ",").Find("," + p->strID + ",") >= 0) continue;
    strText.AppendFormat("%s%s,", "", LPCSTR(p->strID));
    added++;
  }
  if (strText.Right(1) == ",") strText.Delete(strText.GetLength() - 1);
  return added;
}

// ---- columns

void ZEVAlertMatchView::SetupColumns() {
  m_codes.clear();
  if (m_pSettings) {
    if (m_pSettings->GetShowSymbolIDField()) m_codes.push_back(0);
    if (m_pSettings->GetShowSymbolnNameField()) m_codes.push_back(1);
    const CStringArray& fields = m_pSettings->GetAlertCheckField();
    for (INT_PTR i = 0; i < fields.GetSize(); i++) m_codes.push_back(atoi(fields[i]));
  }
  const int nameField = m_pSettings ? m_pSettings->GetNameField() : 0;
  for (auto& list : m_lists) {
    list->ResetColumns();
    for (int code : m_codes) {
      // The name column's title follows its name field (12-15 for the other names).
      const int titleCode = code == 1 && nameField > 0 ? 11 + std::clamp(nameField, 1, 4) : code;
      list->AddColumn(ColumnTitle(titleCode), 10);
    }
    list->SetFixedColumns(static_cast<int>(m_codes.size()));
    list->ShowHeader(m_pSettings && m_pSettings->GetShowHeader());
    list->MeasureFonts();
  }
  m_widths.assign(m_codes.size(), 0);
  UpdateColumnWidths(-1);
}

int ZEVAlertMatchView::MeasureCell(int nSlot, int nCol) {
  const int field = GetColumnKind(nCol);
  if (field == kQuoteNoValue || m_cxDigit <= 0) return 0;
  CString text;
  if (field == 47) {
    text = "88:88:888";
  } else if (field == 51 || field == 52) {
    text = VolumeWidthText(nSlot, field);
  } else {
    m_buffer.GetCellText(nSlot, field, text, 0);
  }
  // The change's triangle takes 1.8 digit widths beside the text in the list,
  // and the cell its padding: three widths keep a short change from "...".
  return text.GetLength() * m_cxDigit + (field == 78 ? 3 * m_cxDigit : m_cxDigit / 2);
}

// The volumes are measured as the quote windows format them, from the
// record's id, type, sub-type, reference (field 13) and unit (field 186).
CString ZEVAlertMatchView::VolumeWidthText(int nSlot, int nField) const {
  CString text, unused;
  const CQuoteRow* p = m_buffer.GetRow(nSlot);
  const int value = m_buffer.GetCellText(nSlot, nField, unused, 0);
  if (!p || value == kQuoteNoValue || value < 0) return "--";
  const int unit = m_buffer.GetCellText(nSlot, 186, unused, 0);
  const int ref = m_buffer.GetCellText(nSlot, 13, unused, 0);
  FormatQuoteValue(p->strID, p->nType, m_buffer.GetCellText(nSlot, 109, unused, 0), &text, value, nField, ref,
                   unit == kQuoteNoValue || unit <= 0 ? 1 : unit, nullptr, FALSE);
  return text.IsEmpty() ? CString("--") : text;
}

void ZEVAlertMatchView::UpdateColumnWidths(int nOneSlot) {
  const bool one = nOneSlot >= 0;
  if (m_codes.empty() || m_lists.empty()) return;
  if (m_cxDigit <= 0 && m_pSettings && m_hWnd) {
    CClientDC dc(this);
    if (CFontRef* f = m_pSettings->GetFont(0)) m_cxWide = f->CalcTextSize(&dc, "國").cx;
    if (CFontRef* f = m_pSettings->GetFont(1)) m_cxDigit = f->CalcTextSize(&dc, "8").cx;
  }
  bool grew = !one;
  std::vector<int> widths = one ? m_widths : std::vector<int>(m_codes.size(), 0);
  if (!one || m_titleWidths.size() != m_codes.size()) {
    m_titleWidths.assign(m_codes.size(), 0);
    for (size_t c = 0; c < m_codes.size(); c++)
      m_titleWidths[c] = (ColumnTitle(m_codes[c]).GetLength() / 2 + 1) * m_cxWide;
  }
  for (size_t c = 0; c < m_codes.size(); c++) {
    const int title = m_titleWidths[c];
    int w = std::max(widths[c], title);
    if (one) {
      w = std::max(w, MeasureCell(nOneSlot, static_cast<int>(c)));
    } else {
      for (int slot : m_ring)
        if (slot >= 0) w = std::max(w, MeasureCell(slot, static_cast<int>(c)));
    }
    if (w > widths[c]) {
      widths[c] = w;
      grew = true;
    }
  }
  if (!grew) return;
  m_widths = widths;
  CUIntArray arr;
  arr.SetSize(static_cast<INT_PTR>(widths.size()));
  for (size_t c = 0; c < widths.size(); c++) arr[static_cast<INT_PTR>(c)] = static_cast<UINT>(std::max(widths[c], 10));
  for (auto& list : m_lists) list->ApplyColumnWidths(arr);
}

// ---- what the lists ask

BOOL ZEVAlertMatchView::GetShowUpDownSymbol() { return m_pSettings && m_pSettings->GetShowUpDownSymbol(); }

CFontRef* ZEVAlertMatchView::GetFontMetrics(int nRole) {
  CFontRef* p = m_pSettings ? m_pSettings->GetFont(nRole) : nullptr;
  if (p) p->AddRef();
  return p;
}

int ZEVAlertMatchView::GetColumnFieldID(int nCol) {
  return nCol >= 0 && nCol < static_cast<int>(m_codes.size()) ? m_codes[size_t(nCol)] : kQuoteNoValue;
}

int ZEVAlertMatchView::GetColumnKind(int nCol) {
  const int code = GetColumnFieldID(nCol);
  return code == kQuoteNoValue ? kQuoteNoValue : FieldOfCode(code, m_pSettings ? m_pSettings->GetNameField() : 0);
}

void ZEVAlertMatchView::ShowSymbolMenu(int xScreen, int yScreen, int) { ShowPaneMenu(this, xScreen, yScreen); }

void ZEVAlertMatchView::ShowPaneMenu(CWnd* pWnd, int xScreen, int yScreen) {
  if (CWnd* pPane = GetParent())
    pPane->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pWnd ? pWnd->m_hWnd : m_hWnd), MAKELPARAM(xScreen, yScreen));
}

int ZEVAlertMatchView::GetSelectedSymbols(CString* pSymbols) {
  if (m_strSelected.IsEmpty()) return 0;
  if (pSymbols) *pSymbols = m_strSelected;
  return 1;
}

// ---- the pane's other calls

void ZEVAlertMatchView::ApplyFonts() {
  m_cxWide = m_cxDigit = 0;
  for (auto& list : m_lists) list->MeasureFonts();
  UpdateColumnWidths(-1);
  RefreshRows(2);
}

void ZEVAlertMatchView::OnColorChange() {
  m_cxWide = m_cxDigit = 0;
  UpdateColumnWidths(-1);
  for (auto& list : m_lists)
    if (list->GetSafeHwnd()) list->Invalidate(TRUE);
}

void ZEVAlertMatchView::OnDataReset(const RECT*, const RECT*) {
  {
    std::lock_guard<std::mutex> g(m_lock);
    for (auto& q : m_queues)
      if (q) q->Empty();
  }
  m_buffer.SetCapacity(m_buffer.GetCapacity());
  std::fill(m_ring.begin(), m_ring.end(), -1);
  m_nCursor = 0;
  m_nNewest = -1;
  RefreshRows(2);
}

int ZEVAlertMatchView::OnDataNotify(int nKind, const void* pRecord) {
  if (nKind == VELTS_MSGDATA) {
    int16_t kind = 0;
    if (pRecord) std::memcpy(&kind, pRecord, sizeof kind);
    if (kind == kQueuedAlertsNotice) TakeWaiting();
    return 0;
  }
  // The list and text notices are the pane's to follow; quotes reach the row keys.
  if (nKind == 1 || nKind == 2 || nKind == 13 || nKind == 14 || nKind == 35 || nKind == 36) return 1;
  return m_pool.DoVeltSDataNotify(nKind, pRecord);
}

void ZEVAlertMatchView::LayoutLists() {
  if (!m_hWnd || m_lists.empty()) return;
  CRect rc;
  GetClientRect(&rc);
  rc.DeflateRect(2, 0);
  const int n = static_cast<int>(m_lists.size());
  const int w = std::max(0, (rc.Width() - n - 1) / n);
  int x = rc.left;
  for (auto& list : m_lists) {
    list->MoveWindow(x, rc.top, w, rc.Height());
    list->UpdateLayout();
    list->Invalidate(FALSE);
    x += w + 1;
  }
}

void ZEVAlertMatchView::Move(const RECT* pClient, const RECT* pTitle, int nMode) {
  if (!m_hWnd || !pClient) return;
  CRect rc(*pClient);
  if (pTitle && pTitle->bottom > pTitle->top) rc.top = std::max<LONG>(rc.top, pTitle->bottom);
  MoveWindow(&rc);
  LayoutLists();
  RefreshRows(nMode == 1 ? 1 : 2);
}

void ZEVAlertMatchView::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0) LayoutLists();
}

COLORREF ZEVAlertMatchView::Color(int n) {
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  CColorScheme* p = fn ? fn(this) : nullptr;
  return p ? p->GetColor(n) : (n == 20 ? RGB(0, 0, 0) : RGB(220, 220, 220));
}

CString ZEVAlertMatchView::ListNameOf(const CListID& list) {
  const auto& fn = GetModeDataHooks().fnStockMgr;
  IStockMgr* pStock = fn ? fn() : nullptr;
  CZephSymbolListMgr* pLists = pStock ? pStock->GetSymbolListMgr() : nullptr;
  const CString key = list.GetID();
  CString name;
  switch (list.GetType()) {
    case 1:
    case 6:
      if (!pLists || !pLists->GetZephSymbolListName(key, name, list.GetType())) name.Empty();
      break;
    case 2:
    case 3:
      if (!pLists || !pLists->GetGroupName(GroupCategoryOfListType(list.GetType()), key, name, 0)) name.Empty();
      break;
    case 4:
      name.LoadString(kIdsScreenResult);
      break;
    default: {
      ZephSymbolListInfo def{};
      const int idx = pLists ? pLists->GetDefaultListIdx() : -1;
      if (idx >= 0 && pLists->GetZephSymbolListInfo(idx, &def, 1)) {
        const CString own(def.szName, static_cast<int>(strnlen(def.szName, sizeof def.szName)));
        CString head;
        head.LoadString(kIdsDefaultList);
        name.Format("%s(%s)", LPCSTR(head), LPCSTR(own));
      } else {
        name.LoadString(kIdsScreenResult);
      }
      break;
    }
  }
  return name;
}

CString ZEVAlertMatchView::GetTitleText() const {
  CString trades, text;
  trades.LoadString(kIdsTitleTrades);
  const CListID* pList = m_pSettings ? m_pSettings->GetSymbolList(0) : nullptr;
  text.Format("%s  %s", pList ? LPCSTR(ListNameOf(*pList)) : "", LPCSTR(trades));
  return text;
}

void ZEVAlertMatchView::DrawTitle(CDC* pDC, const RECT* pTitle, CFont* pFont) {
  if (!pDC || !pTitle || ::IsRectEmpty(pTitle) || !pFont) return;
  const CString text = GetTitleText();
  CFont* pOld = pDC->SelectObject(pFont);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(Color(21));
  CRect rc(*pTitle);
  pDC->DrawText(text, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  pDC->SelectObject(pOld);
}

void ZEVAlertMatchView::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  // The gaps between the lists.
  dc.FillSolidRect(&rc, Color(20));
}

void ZEVAlertMatchView::Print(CDC* pDC, int) {
  if (!pDC || !m_hWnd) return;
  CWnd* pParent = GetParent();
  for (auto& list : m_lists) {
    if (!list->GetSafeHwnd()) continue;
    CRect rc;
    list->GetWindowRect(&rc);
    if (pParent) pParent->ScreenToClient(&rc);
    // Moved in the caller's units from its origin: a page places the pane and scales it.
    pDC->OffsetWindowOrg(-rc.left, -rc.top);
    list->PaintAll(pDC);
    pDC->OffsetWindowOrg(rc.left, rc.top);
  }
}
