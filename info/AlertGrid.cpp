/*
 * Shows stock alerts as a grid in two ways: one list of alerts, newest first, and three tab lists
 * holding one alert per symbol. Alerts arrive on the store's worker thread, pass the source,
 * product and search filters and are put in the received and shown lists, each guarded by its own
 * mutex. A message posted to the window thread then places new alerts in the tab lists, sorts them
 * and marks the view for repaint by the refresh timer. Painting, sorting and width measuring share
 * FormatCell, which gives a cell's text and its sort value. ApplySettings must run before alerts
 * are accepted.
 */
#include "AlertGrid.h"

#include "AlertWaitDlg.h"

#include <algorithm>
#include <cmath>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "FontRef.h"
#include "IStockMgr.h"
#include "LockedStockList.h"
#include "LumoApp.h"
#include "ModeData.h"
#include "QuoteColor.h"
#include "QuoteRow.h"
#include "SymbolTableMgr.h"
#include "ToolTipNeedText.h"
#include "TradeUtil.h"
#include "ZephAppBase.h"

namespace {

constexpr UINT kIdsEmptyCell = 39128, kIdsMarketPrice = 64900, kIdsNoAlerts = 63831, kIdsLink = 47052,
               kIdsTitle = 63839, kIdsListMode = 64134, kIdsTabMode = 64133, kIdsListTitle = 64116,
               kIdsSorting = 64139, kIdsDescending = 40037, kIdsAscending = 40038, kIdsDaysToExpiry = 40119;
constexpr UINT kIdsTabs[3] = {47858, 64129, 64130};

CString Load(UINT id) {
  CString s;
  s.LoadString(id);
  return s;
}

// Gives null both when no hook is installed and when the hook has no stock manager, so callers
// test the result before a lookup.
CSymbolTableMgr* SymbolTables() {
  const auto& fn = GetModeDataHooks().fnStockMgr;
  IStockMgr* p = fn ? fn() : nullptr;
  return p ? p->GetSymbolTableMgr() : nullptr;
}

// Tells whether a price field holds a value. Anything that truncates to -2147483648 or less is
// empty. Market kind 6 with sub kind 1 may be zero or negative, so -3.5 counts there; for other
// kinds the truncated value must be above 0.
BOOL Valid(double v, int nMarketKind, int nSubKind) {
  const double i = std::trunc(v);
  if (i <= -2147483648.0) return FALSE;
  return (nMarketKind == 6 && nSubKind == 1) || i > 0;
}

// Kinds whose texts are symbols or names, and those drawn left-aligned.
BOOL IsNameKind(int k) { return k == 2 || k == 155 || k == 156 || k == 157 || k == 164; }
BOOL IsSymbolKind(int k) { return k == 1 || IsNameKind(k); }
BOOL IsTextKind(int k) { return IsNameKind(k) || k == 112 || k == -1 || k == -3 || k == -7 || k == -8; }

}  // namespace

BEGIN_MESSAGE_MAP(CAlertGrid, CGridWndBase)
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_WM_CONTEXTMENU()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEWHEEL()
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
  ON_MESSAGE(CAlertGrid::kMsgClearList, OnClearList)
  ON_MESSAGE(CAlertGrid::kMsgQueryComplete, OnQueryComplete)
  ON_MESSAGE(CAlertGrid::kMsgReloadList, OnReloadList)
  ON_MESSAGE(CAlertGrid::kMsgDataEvent, OnDataEventMsg)
END_MESSAGE_MAP()

CAlertGrid::CAlertGrid(IAlertGridHost* pHost) : m_pHost(pHost) {
  m_mapLoadedView[0] = {CString(), 0};
  m_mapLoadedView[1] = {CString(), 0};
}

// DestroyView sets m_pAlertData to null after its own release, so this does work only for a grid
// that was never taken down that way.
CAlertGrid::~CAlertGrid() {
  if (ILumoSymbolAlertData* s = m_pAlertData) {
    s->UnregisterSink(this);
    for (int h : m_vecDataHandles) s->Release(h);
  }
}

ZEVModeData* CAlertGrid::Settings() { return m_pHost ? m_pHost->GetAlertSettings() : nullptr; }

ILumoSymbolAlertData* CAlertGrid::Store() { return m_pStoreOverride ? m_pStoreOverride : GetILumoSymbolAlertData(); }

// Without a scheme the fallback is black for 20 and 58, which the grid uses as row backgrounds,
// and light grey for the rest, so text stays readable on them.
COLORREF CAlertGrid::Color(int n) {
  CColorScheme* p = GetColorScheme();
  if (!p && m_hWnd) {
    const auto& fn = GetDrawHelperHooks().fnColorScheme;
    p = fn ? fn(this) : nullptr;
  }
  return p ? p->GetColor(n) : (n == 20 || n == 58 ? RGB(0, 0, 0) : RGB(192, 192, 192));
}

CFont* CAlertGrid::TextFont() {
  ZEVModeData* p = Settings();
  CFontRef* f = p ? p->GetFont(0) : nullptr;
  return f ? f->GetFont() : nullptr;
}

// Falls back to the text font, so the result is null only when neither font exists.
CFont* CAlertGrid::DigitFont() {
  ZEVModeData* p = Settings();
  CFontRef* f = p ? p->GetFont(1) : nullptr;
  return f && f->GetFont() ? f->GetFont() : TextFont();
}

// Tab 0 takes every alert, even a null item; tabs 1 and 2 take those whose nKind equals the tab
// number.
BOOL CAlertGrid::KindFits(const Item& item, int nTab) { return nTab == 0 || (item && item->nKind == nTab); }

// A list of one alert per symbol, by symbol: the symbol's entry is replaced
// (or kept), a new symbol goes to its place.
void CAlertGrid::PutBySymbol(std::vector<Item>& list, const Item& item, BOOL bReplace) {
  // The same symbol is found without regard to case, while the place of a new one is chosen by a
  // case-sensitive strcmp. The list must be in strcmp order for that place to be right. The
  // function takes no lock: the caller holds the one that guards the list.
  auto same = std::find_if(list.begin(), list.end(),
                           [&](const Item& x) { return x->strSymbol.CompareNoCase(item->strSymbol) == 0; });
  if (same != list.end()) {
    // A replaced entry keeps its place, so a list that is sorted by some other column has to be
    // sorted again afterwards.
    if (bReplace) *same = item;
    return;
  }
  list.insert(std::find_if(list.begin(), list.end(),
                           [&](const Item& x) { return strcmp(x->strSymbol, item->strSymbol) > 0; }),
              item);
}

// ---- creation and settings

BOOL CAlertGrid::CreateView(CWnd* pParent) {
  // The buttons, filter bar and tab control are created as children of the parent, not of the
  // grid. MoveView therefore places them in the parent's coordinates and DestroyView has to
  // destroy them one by one.
  if (!pParent || !CreateGrid(pParent, CRect(0, 0, 0, 0), kGridId)) return FALSE;
  if (!GetColorScheme()) {
    DestroyWindow();
    return FALSE;
  }
  ZEVModeData* p = Settings();
  const int mode = p ? p->GetSortField() : 0;
  const CRect none(0, 0, 0, 0);
  if (!m_btnListMode.Create(Load(kIdsListMode), none, pParent, kListModeId) ||
      !m_btnTabMode.Create(Load(kIdsTabMode), none, pParent, kTabModeId) || !m_wndFilterBar.Create(pParent, kFilterBarId) ||
      !m_tabCtrl.Create(WS_CHILD | WS_VISIBLE, none, pParent, kTabId))
    return FALSE;
  // The pane hands the controls' commands and notices on to the grid.
  m_btnListMode.SetState(mode == 0);
  m_btnTabMode.SetState(mode == 1);
  m_wndFilterBar.ShowWindow(SW_SHOW);
  m_wndFilterBar.SetReceiver(this);
  for (int t = 0; t < 3; t++) m_tabCtrl.InsertItem(-1, Load(kIdsTabs[t]));
  m_tabCtrl.SetCurSel(m_nCurTab);
  m_toolTip.Create(this);
  m_wndFilterBar.SetToolTip(&m_toolTip);
  EnableToolTips(TRUE);
  MeasureFonts();
  SetTimer(kTimerRefresh, 300, nullptr);
  return TRUE;
}

// The marks go first because DropAlertMarks needs the window handle to name the owner to the
// manager. Leaving the store comes before the windows are destroyed, so the sink is unregistered
// while the grid still has its window.
void CAlertGrid::DestroyView() {
  DropAlertMarks();
  // The store is left for good: it is not called again, not even at destruction.
  if (m_pAlertData) {
    m_pAlertData->UnregisterSink(this);
    // The handles are swapped out under the lock and released after it. OnSubscribeResult takes
    // the same mutex, which is not recursive, so a release that called back on this thread would
    // block if the lock were still held.
    std::vector<int> handles;
    {
      std::lock_guard<std::mutex> g(m_csAlerts);
      handles.swap(m_vecDataHandles);
    }
    for (int h : handles) m_pAlertData->Release(h);
    m_pAlertData = nullptr;
  }
  for (CWnd* w : {static_cast<CWnd*>(&m_btnListMode), static_cast<CWnd*>(&m_btnTabMode),
                  static_cast<CWnd*>(&m_wndFilterBar), static_cast<CWnd*>(&m_tabCtrl)})
    if (w->m_hWnd) w->DestroyWindow();
  if (m_toolTip.m_hWnd) m_toolTip.DestroyWindow();
  if (m_hWnd) DestroyWindow();
}

void CAlertGrid::OnDestroy() {
  KillTimer(kTimerRefresh);
  CGridWndBase::OnDestroy();
}

// Binds the grid to a store and a set of settings, empties its lists and asks for the day's
// alerts. It returns FALSE with nothing bound when the settings, the store or the manager is
// missing. The order matters: the settings are copied before the sink is registered, because
// OnAlertAdded drops alerts until m_bSettingsBound is set.
BOOL CAlertGrid::ApplySettings(ZEVModeData* pSettings) {
  if (!pSettings) return FALSE;
  // Automatic widths are switched on when no column has a stored width, as there is nothing of the
  // user's to keep.
  if (pSettings->GetAutoCol() == 0) {
    BOOL stored = FALSE;
    for (INT_PTR i = 0; i < pSettings->GetColumnWidths().GetSize(); i++) stored |= pSettings->GetColumnWidths()[i] != 0;
    if (!stored) pSettings->SetAutoCol(1);
  }
  ILumoSymbolAlertData* store = Store();
  void* service17 = m_pStoreOverride ? static_cast<void*>(m_pStoreOverride) : static_cast<void*>(GetILumoSymbolAlertMgr());
  if (!store || !service17) {
    g_ZephLog(16).Write("CAlertGrid::ApplySettings - %s", store ? "no alert manager" : "no alert store");
    return FALSE;
  }
  // The sink leaves the old store before the pointer is overwritten, since afterwards nothing here
  // could unregister it.
  if (m_pAlertData && m_pAlertData != store) m_pAlertData->UnregisterSink(this);
  m_pAlertData = store;
  m_pAlertService17 = service17;
  MeasureFonts();
  {
    // m_settings is the grid's own copy, read by the worker thread under this lock. Whoever
    // changes the host's settings later has to change this copy too, as SetListMode and
    // OnAlertViewSelected do.
    std::lock_guard<std::mutex> g(m_csSettings);
    m_settings.CopySettings(*pSettings);
    m_bSettingsBound = TRUE;
  }
  store->RegisterSink(this);
  ClearLists();
  // The sort order is 1 for ascending, 2 for descending and 0 for none. With none, m_nSortColumn
  // still remembers the column while m_nSortKind becomes kNoSort, so no header shows a sort mark.
  m_nSortColumn = m_nSortKind = pSettings->GetSortColumn();
  m_nSortOrder = pSettings->GetAscending();
  if (m_nSortOrder <= 0) m_nSortKind = kNoSort;
  BuildColumns();
  if (m_wndFilterBar.m_hWnd) {
    m_wndFilterBar.SetMode(pSettings->GetAlertViewID());
    if (m_wndFilterBar.GetText() != pSettings->GetAlertViewName()) {
      // The receiver is taken off while the text is set, so that a change made by the program does
      // not come back to the grid as a new search.
      m_wndFilterBar.SetReceiver(nullptr);
      m_wndFilterBar.m_edit.SetWindowText(pSettings->GetAlertViewName());
      m_wndFilterBar.SetReceiver(this);
    }
  }
  // The store's worker may answer before Subscribe returns the handle: such
  // an answer is kept until the handle is known.
  {
    std::lock_guard<std::mutex> g(m_csAlerts);
    m_bSubscribing = TRUE;
  }
  const int handle = store->Subscribe(this);
  std::vector<Item> early;
  BOOL answered = FALSE;
  {
    std::lock_guard<std::mutex> g(m_csAlerts);
    m_bSubscribing = FALSE;
    auto it = m_earlyAnswers.find(handle);
    // An early answer means that the subscription is finished, so its handle is not stored. If it
    // were, it would stay in m_vecDataHandles with no answer left to remove it.
    if (it != m_earlyAnswers.end()) {
      early = std::move(it->second);
      answered = TRUE;
    } else if (handle > 0) {
      m_vecDataHandles.push_back(handle);
    }
    m_earlyAnswers.clear();
  }
  // Runs after the lock is released, because loading the lists takes m_csAlerts again.
  if (answered) TakeDayAlerts(&early);
  return TRUE;
}

// Every list the grid keeps, each under its own lock.
void CAlertGrid::ClearLists() {
  {
    std::lock_guard<std::mutex> g(m_csReceived);
    m_vecReceived.clear();
  }
  {
    std::lock_guard<std::mutex> g(m_csAlerts);
    m_vecAlerts.clear();
    m_setAlerts.clear();
    for (auto& v : m_vecTabAlerts) v.clear();
    m_vecAddedIndex.clear();
    // The top row goes back to 0 with the lists, otherwise the view would point past the end of
    // the empty ones.
    m_nTopRow = 0;
  }
  {
    std::lock_guard<std::mutex> g(m_csTabSymbols);
    for (auto& v : m_vecTabSymbols) v.clear();
  }
  {
    std::lock_guard<std::mutex> g(m_csTabIndex);
    for (auto& v : m_vecTabIndex) v.clear();
    m_nInsertCount = 0;
  }
}

// ---- fonts and columns

void CAlertGrid::MeasureFonts() {
  // Needs a window for its device context; without one the earlier sizes stay. It has to run again
  // after each font change, since row layout, title layout and cell drawing use these stored
  // sizes.
  if (!m_hWnd) return;
  CClientDC dc(this);
  CFont* pOld = TextFont() ? dc.SelectObject(TextFont()) : nullptr;
  m_nTextHeight = std::max<int>(dc.GetTextExtent("國").cy, 8);
  if (DigitFont()) dc.SelectObject(DigitFont());
  // m_nTextWidth4 is the width of one digit. m_nTextWidth1 and m_nTextWidth2 are the column widths
  // below which DrawCell shows a bare "..." for digit and text cells.
  m_nTextWidth4 = dc.GetTextExtent("8").cx;
  m_nTextWidth1 = dc.GetTextExtent("8...").cx;
  m_nTextWidth2 = dc.GetTextExtent("國8...").cx;
  if (pOld) dc.SelectObject(pOld);
}

int CAlertGrid::GetTextHeight() {
  ZEVModeData* p = Settings();
  return p && TextFont() ? m_nTextHeight : 16;
}

// The width a text needs in a column of this kind, with the padding DrawCell will use.
// BuildColumns passes it the caption, so that a new column at least fits its header. With no
// window or settings the result is 0.
int CAlertGrid::MeasureCellWidth(int nKind, const CString& strText) {
  if (!m_hWnd || !Settings()) return 0;
  CClientDC dc(this);
  CFont* pOld = TextFont() ? dc.SelectObject(TextFont()) : nullptr;
  const int W = dc.GetTextExtent("國").cx;
  const int textW = dc.GetTextExtent(strText).cx;
  if (DigitFont()) dc.SelectObject(DigitFont());
  const int D = dc.GetTextExtent("8").cx;
  const int digitW = dc.GetTextExtent(strText).cx;
  int w;
  // A symbol column is capped at six wide characters: with W = 16 a text of 120 gets min(96, 120)
  // + 8 = 104. Kind 78 adds room for the up or down arrow: digits 32 wide with D = 8 give 32 + 8 +
  // 4 + 4 = 48.
  if (nKind == 1) w = std::min(6 * W, textW) + 8;
  else if (IsNameKind(nKind)) w = textW + W + 4;
  else if (nKind == 47 || nKind == -9) w = D / 2 + dc.GetTextExtent("00:00:000").cx + 4;
  else if (nKind == 78) w = digitW + D + D / 2 + 4;
  else if (nKind == 79) w = digitW + static_cast<int>(0.8 * D) + 4;
  else if (nKind == 51 || nKind == 52) w = D + digitW + 4;
  else if (nKind == -1 || nKind == -3 || nKind == -7 || nKind == -8) w = textW + D / 2 + 4;
  else w = D / 2 + digitW + 4;
  if (pOld) dc.SelectObject(pOld);
  return w;
}

void CAlertGrid::BuildColumns() {
  ZEVModeData* p = Settings();
  if (!p || !m_pHost) return;
  ClearColumns();
  // The width array is grown to at least 21 entries before the loop, which reads it and writes it
  // by column number.
  if (p->GetColumnWidthCount() < 21) p->SetColumnWidthCount(21);
  CUIntArray& widths = p->GetColumnWidths();
  const int n = (p->GetShowSymbolIDField() ? 1 : 0) + (p->GetShowSymbolnNameField() ? 1 : 0) +
                static_cast<int>(p->GetAlertCheckField().GetSize());
  for (int i = 0; i < n; i++) {
    const int field = m_pHost->GetColumnFieldID(i);
    if (field == 10) continue;
    const CString caption = m_pHost->GetColumnCaption(field);
    int w = i < widths.GetSize() ? static_cast<int>(widths[i]) : 0;
    // A width of 0 means that none is stored yet. It is measured from the caption and written
    // back, so the next build finds it.
    if (w <= 0) {
      w = MeasureCellWidth(m_pHost->GetColumnKind(i), caption);
      p->SetColumnWidthAt(i, w, 0);
    }
    AddColumn(caption, w, TRUE);
  }
  ShowHeader(p->GetShowHeader() ? TRUE : FALSE);
  RecalcLayout();
}

// The width column c's cells in view need (0 for none).
int CAlertGrid::MeasureRows(int nColumn, CDC& dc) {
  const int kind = m_pHost ? m_pHost->GetColumnKind(nColumn) : kNone;
  // One row more than fits is measured, because the last row may be partly in view. The font
  // selected here is left in dc, so the caller has to put its own back.
  const int rows = std::min(GetRowCount() - m_nTopRow, GetRowsPerPage(0) + 1);
  if (kind == kNone || rows <= 0) return 0;
  int need = 0;
  for (int r = 0; r < rows; r++) {
    Item item = GetRowAlert(m_nTopRow + r);
    if (!item) continue;
    CString text;
    FormatCell(item, kind, text);
    dc.SelectObject(IsTextKind(kind) && TextFont() ? TextFont() : DigitFont() ? DigitFont() : dc.GetCurrentFont());
    int w = dc.GetTextExtent(text).cx + m_nTextWidth4 / 2 + 4;
    // Name cells keep one text height free for the alert mark at their right end. Kind 78 keeps
    // two digits for its arrow: a text of 40 with digits 8 wide needs 40 + 4 + 4 + 16 = 64.
    if (IsNameKind(kind)) w += m_nTextHeight;
    if (kind == 78) w += 2 * m_nTextWidth4;
    need = std::max(need, w);
  }
  return need;
}

// Widens the columns whose shown cells need more (never narrows them).
void CAlertGrid::AutoSizeColumns() {
  ZEVModeData* p = Settings();
  if (!m_hWnd || !p || !p->GetAutoCol() || !m_pHost) return;
  // With no row in view there is nothing to measure, so the widths stay as they are.
  if (GetRowCount() - m_nTopRow <= 0) return;
  CClientDC dc(this);
  CFont* pOld = dc.GetCurrentFont();
  BOOL grew = FALSE;
  for (int c = 0; c < GetColumnCount(); c++) {
    const int need = MeasureRows(c, dc);
    GRIDCOLUMNINFO info;
    if (GetColumnInfo(c, &info) && need > info.nWidth) {
      SetColumnWidth(c, need, FALSE);
      // The new width is stored in the settings as well, otherwise the next BuildColumns would
      // return to the old one.
      p->SetColumnWidthAt(c, need, 0);
      grew = TRUE;
    }
  }
  dc.SelectObject(pOld);
  if (grew) {
    RecalcLayout();
    Invalidate();
  }
}

// Fits one column, or all of them when nColumn is negative, to the wider of its caption and its
// cells in view. Unlike AutoSizeColumns it may also narrow a column, and it ignores the automatic
// width setting.
void CAlertGrid::FitColumns(int nColumn) {
  ZEVModeData* p = Settings();
  if (!m_hWnd || !p || !m_pHost) return;
  CClientDC dc(this);
  CFont* pOld = dc.GetCurrentFont();
  for (int c = nColumn < 0 ? 0 : nColumn; c < GetColumnCount() && (nColumn < 0 || c == nColumn); c++) {
    const int kind = m_pHost->GetColumnKind(c);
    if (kind == kNone) continue;
    const int w = std::max(MeasureCellWidth(kind, m_pHost->GetColumnCaption(m_pHost->GetColumnFieldID(c))),
                           MeasureRows(c, dc));
    SetColumnWidth(c, w, FALSE);
    p->SetColumnWidthAt(c, w, 0);
  }
  dc.SelectObject(pOld);
  RecalcLayout();
  Invalidate();
}

// Keeps a width chosen by hand. The column is invalidated at its old size before the change, and
// the width goes to both the grid and the settings so that it outlives a rebuild.
void CAlertGrid::OnColumnResized(int nColumn, int nWidth) {
  ZEVModeData* p = Settings();
  if (!m_hWnd || !p || nColumn < 0 || nColumn >= GetColumnCount()) return;
  InvalidateColumnFull(nColumn);
  SetScrollMode(1);
  SetColumnWidth(nColumn, nWidth, FALSE);
  p->SetColumnWidthAt(nColumn, nWidth, 0);
  RecalcLayout();
  Invalidate();
}

BOOL CAlertGrid::ScrollColumns(BOOL bForward) {
  SetScrollMode(bForward ? 2 : 1);
  const int before = GetFirstColumn();
  Scroll(bForward ? GRID_SCROLL_PAGERIGHT : GRID_SCROLL_STEPLEFT);
  // A page that would start at the cut first column again moves on by one.
  if (bForward && GetFirstColumn() == before && before + 1 < GetColumnCount()) SetFirstColumn(before + 1);
  Invalidate();
  return GetFirstColumn() != before;
}

int CAlertGrid::GetColumnsWidth() const {
  int sum = 0;
  for (int c = 0; c < GetColumnCount(); c++) {
    GRIDCOLUMNINFO info;
    if (GetColumnInfo(c, &info)) sum += info.nWidth;
  }
  return sum;
}

// ---- layout and title row

void CAlertGrid::MoveView(const RECT& rcClient, const RECT& rcTitle) {
  if (!m_hWnd) return;
  ZEVModeData* p = Settings();
  const CRect client(rcClient), title(rcTitle);
  const BOOL showTitle = p && p->GetShowTitle() && !title.IsRectEmpty();
  // The grid takes what lies between title and tabs. With a client height of 300, a text height of
  // 16 and a title ending at 20, the tabs are 24 high, the grid runs from 20 to 276 and the tabs
  // from 276 to 300.
  const int tabH = m_nTextHeight + 8;
  CRect grid(client.left, showTitle ? title.bottom : client.top, client.right, client.bottom - tabH);
  // A client area lower than the tab row gives an empty grid and not a negative height.
  if (grid.bottom < grid.top) grid.bottom = grid.top;
  MoveWindow(&grid);
  m_tabCtrl.MoveWindow(client.left, grid.bottom, client.Width(), tabH);
  const int sw = showTitle ? SW_SHOW : SW_HIDE;
  m_btnListMode.ShowWindow(sw);
  m_btnTabMode.ShowWindow(sw);
  if (showTitle) {
    CClientDC dc(GetParent());
    CFont* f = TextFont();
    CFont* pOld = f ? dc.SelectObject(f) : nullptr;
    const int a = dc.GetTextExtent("國國國  ").cx;
    const int b = dc.GetTextExtent(Load(kIdsNoAlerts) + "國").cx + 40;
    if (pOld) dc.SelectObject(pOld);
    const int h = std::max(title.Height() - 3, 4);
    m_btnListMode.MoveWindow(title.left + b, title.top + 2, a, h);
    m_btnTabMode.MoveWindow(title.left + b + a + 3, title.top + 2, a, h);
    m_btnListMode.SetFont(f);
    m_btnTabMode.SetFont(f);
    m_wndFilterBar.SetTitleFont(f);
    const int want = m_wndFilterBar.GetMinWidth();
    // The space right of the two mode buttons. With a title 600 wide and 20 high, b = 140 and a =
    // 60, 337 is free. A filter bar that wants 100 needs 2 * 20 + 100 + 4 = 144, so it is shown,
    // starting at 600 - 40 - 100 = 460.
    const int freeW = title.right - (title.left + b + 2 * a + 3);
    // The link at the right end keeps two title heights.
    if (freeW >= 2 * title.Height() + want + 4) {
      m_wndFilterBar.MoveWindow(title.right - 2 * title.Height() - want, title.top, want, title.Height());
      m_wndFilterBar.ShowWindow(SW_SHOW);
    } else {
      m_wndFilterBar.ShowWindow(SW_HIDE);
    }
  } else {
    m_wndFilterBar.ShowWindow(SW_HIDE);
  }
  RecalcLayout();
  Invalidate();
}

void CAlertGrid::DrawTitleRow(CDC* pDC, const RECT& rcTitle) {
  if (!pDC) return;
  CRect rc(rcTitle);
  CFont* f = TextFont();
  CFont* pOld = f ? pDC->SelectObject(f) : nullptr;
  // The title row is drawn into the DC of the caller and not of the grid, so the old font is put
  // back before the bottom line is filled.
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(Color(21));
  CRect text(rc.left + 4, rc.top, rc.right, rc.bottom);
  pDC->DrawText(Load(kIdsNoAlerts), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // The link to the source chooser, at the right end (two "國" wide, where the pane hit-tests it).
  CRect link(rc.right - 2 * pDC->GetTextExtent("國").cx, rc.top, rc.right, rc.bottom);
  pDC->SetTextColor(Color(27));
  pDC->DrawText(Load(kIdsLink), &link, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (m_bLinkHot) {  // under the mouse: underlined
    const CSize size = pDC->GetTextExtent(Load(kIdsLink));
    const int x = link.CenterPoint().x - size.cx / 2, y = link.CenterPoint().y + size.cy / 2 - 1;
    pDC->FillSolidRect(x, y, size.cx, 1, Color(27));
  }
  if (pOld) pDC->SelectObject(pOld);
  CRect line(rc.left, rc.bottom - 1, rc.right, rc.bottom);
  pDC->FillSolidRect(&line, Color(20));
}

void CAlertGrid::OnColorSchemeChange() {
  MeasureFonts();
  m_wndFilterBar.OnColorSchemeChange();
  m_btnListMode.SetColors(480, 481, 482, 483, 481, 481);
  m_btnTabMode.SetColors(480, 481, 482, 483, 481, 481);
  if (m_hWnd) Invalidate();
  // The text height may have changed, so the pane has to be laid out again. The flag leaves that
  // to the next tick of the refresh timer.
  m_bRelayoutPending = true;
}

void CAlertGrid::PrintView(CDC* pDC, int) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetWindowRect(&rc);
  GetParent()->ScreenToClient(&rc);
  // Moved in the caller's units from its origin: a page places the pane and scales it.
  pDC->OffsetWindowOrg(-rc.left, -rc.top);
  PaintAll(pDC);
  pDC->OffsetWindowOrg(rc.left, rc.top);
}

void CAlertGrid::ResetAlertData() {
  if (m_pAlertData) m_pAlertData->Reset(0);
}

// For these four kinds the cached symbol attributes and names are dropped; Attr and SymbolName
// fill them again at the next use. Kind 15 also measures the fonts and repaints, while the other
// three leave the old text on screen until the next paint.
void CAlertGrid::OnQuoteNotify(int nKind) {
  if (nKind != 1 && nKind != 2 && nKind != 12 && nKind != 15) return;
  {
    std::lock_guard<std::mutex> g(m_csCache);
    m_mapSymbolAttr.clear();
    m_mapNames.clear();
  }
  if (nKind == 15) {
    MeasureFonts();
    if (m_hWnd) Invalidate();
  }
}

// Mode 0 is the single list and mode 1 the tab lists. Other values are ignored. The choice goes to
// the host's settings and to the grid's locked copy, because GetRowCount reads the first and the
// worker thread the second.
void CAlertGrid::SetListMode(int nMode) {
  ZEVModeData* p = Settings();
  if (!p || (nMode != 0 && nMode != 1)) return;
  p->SetSortField(nMode);
  {
    std::lock_guard<std::mutex> g(m_csSettings);
    m_settings.SetSortField(nMode);
  }
  m_btnListMode.SetState(nMode == 0);
  m_btnTabMode.SetState(nMode == 1);
  // Forced, so the list is rebuilt even when the search is the one it was last loaded with; alerts
  // may have come in while the other mode was shown.
  LoadView(TRUE);
  SetTopRow(0);
  if (m_pHost) m_pHost->SetSettingsModified();
  if (m_hWnd) Invalidate();
}

BOOL CAlertGrid::OnTitleCommand(UINT nID) {
  if (nID == kListModeId) SetListMode(0);
  else if (nID == kTabModeId) SetListMode(1);
  else return FALSE;
  return TRUE;
}

// The tab number is kept twice: m_nCurTab for the window thread and m_nCurTabShared for code the
// worker thread runs, such as OnAlertAdded.
void CAlertGrid::OnTabChanged() {
  if (!m_tabCtrl.m_hWnd) return;
  m_nCurTab = std::clamp(m_tabCtrl.GetCurSel(), 0, 2);
  m_nCurTabShared = m_nCurTab;
  // The forced load is also what sorts the new tab, because SortAlerts works on the current tab's
  // list alone.
  LoadView(TRUE);
  SetTopRow(0);
  if (m_hWnd) Invalidate();
  AutoSizeColumns();
}

// While notices are off, the worker thread still adds alerts and collects their numbers in
// m_vecAddedIndex. They are placed in the tab lists by the next OnDataEventMsg that finds the flag
// on.
void CAlertGrid::EnableNotify() {
  std::lock_guard<std::mutex> g(m_csNotify);
  m_bNotifyNew = TRUE;
}
void CAlertGrid::DisableNotify() {
  std::lock_guard<std::mutex> g(m_csNotify);
  m_bNotifyNew = FALSE;
}
// Places the waiting alerts at once, without a posted message. It does nothing while notices are
// disabled, so EnableNotify has to come first.
void CAlertGrid::FlushNotify() { OnDataEventMsg(2, 0); }

// ---- cells

CAlertGrid::SymbolAttr CAlertGrid::Attr(const CString& strSymbol) {
  // Looks the symbol up once and keeps the result until OnQuoteNotify clears it. The lock is held
  // during the whole lookup, so two threads cannot fill the same entry at the same time.
  std::lock_guard<std::mutex> g(m_csCache);
  auto it = m_mapSymbolAttr.find(strSymbol);
  if (it != m_mapSymbolAttr.end()) return it->second;
  SymbolAttr a;
  if (CSymbolTableMgr* t = SymbolTables()) {
    int n = 0;
    if (t->LookUpSymbolGetInt(1005, strSymbol, "", n)) a.nDecimals = std::clamp(n, 0, 8);
    t->LookUpSymbolGetInt(110, strSymbol, "", a.nMarketKind);
    t->LookUpSymbolGetInt(111, strSymbol, "", a.nSubKind);
    int exch = 0;
    if (t->LookUpSymbolGetInt(112, strSymbol, "", exch)) a.nExch = exch;
    t->LookUpSymbolGetInt(1006, strSymbol, "", a.nRuleID);
    long unit = 1;
    // Market kind 16 on exchange 12 has a fixed unit of 100. For other symbols a failed lookup
    // gives 1.
    if (a.nMarketKind == 16 && exch == 12) unit = 100;
    else if (!t->LookUpSymbolGetValue(186, strSymbol, "", unit)) unit = 1;
    // The unit is at least 1 because FormatCell divides volumes by it.
    a.nUnit = std::max(1L, unit);
  }
  m_mapSymbolAttr[strSymbol] = a;
  return a;
}

// Cuts at the last dot: "AB.C.XX" gives "AB.C". A text without a dot, or with its only dot in
// first place, comes back whole.
CString CAlertGrid::SymbolCode(const CString& strSymbol) {
  const int dot = strSymbol.ReverseFind('.');
  return dot > 0 ? strSymbol.Left(dot) : strSymbol;
}

// The lock is released during the name lookup, so two threads may look the same name up; the
// second simply stores it again. A failed lookup is cached as an empty name, for which DrawCell
// shows the code instead.
CString CAlertGrid::SymbolName(const CString& strSymbol) {
  {
    std::lock_guard<std::mutex> g(m_csCache);
    auto it = m_mapNames.find(strSymbol);
    if (it != m_mapNames.end()) return it->second;
  }
  CString name;
  if (!CTradeUtil::GetSymbolTableName(strSymbol, name)) name.Empty();
  std::lock_guard<std::mutex> g(m_csCache);
  m_mapNames[strSymbol] = name;
  return name;
}

// Builds a printf format such as "%.2f". For market kind 12 the field decides and not the symbol:
// a volume of 1.5 gives 1500 % 1000 = 500 and so three decimals, while 2 gives 0 and no decimals.
// Fields outside the listed ones get an empty format there; FormatCell passes only 51, 52, 78 and
// -5.
CString CAlertGrid::BuildDecimalFormat(int nField, int nMarketKind, int nSubKind, int nDecimals, double dValue) {
  int d = nDecimals;
  if (nMarketKind == 12) {
    if (nSubKind == 602) d = 0;
    else if (nField == 51 || nField == 52)
      d = static_cast<long long>(std::fabs(dValue) * 1000) % 1000 != 0 ? 3 : 0;
    else if (nField == 78 || nField == -5) d = 2;
    else return CString();
  }
  CString f;
  f.Format("%%.%df", d);
  return f;
}

// Shortens a volume that is already in units: 9999 stays "9999", 12345 becomes "12.3K", 20000
// becomes "20K" and 2600000 becomes "3M". A negative value or an unusable unit gives the text of
// an empty cell.
CString CAlertGrid::FormatVolume(int, long nUnit, int, int, double dValue) {
  CString text = Load(kIdsEmptyCell);
  if (dValue < 0) return text;
  if (dValue == 0) return "0";
  if (nUnit != 0 && nUnit != kNone) {
    if (std::fabs(dValue) >= 1000000) text.Format("%.0fM", dValue / 1000000);
    else if (std::fabs(dValue) < 10000) text.Format("%.0f", dValue);
    else {
      // The decimal is shown only when thousands do not divide evenly: for 20000, 1000 * trunc(20)
      // equals the value, so "%.0fK" is taken.
      const double k = dValue * 0.001;
      text.Format(dValue != 1000 * std::trunc(k) ? "%.1fK" : "%.0fK", k);
    }
  }
  return text;
}

// Gives the cell's text in one go with a whole number for it, or kNone when the cell has no value.
// SortAlerts orders by that number, or by the text for the kinds it does not list as numeric, and
// DrawCell takes the number's sign for colours. A new kind has to keep both results in step.
int CAlertGrid::FormatCell(const Item& item, int nField, CString& text) {
  text = Load(kIdsEmptyCell);
  if (!item || item->strSymbol.IsEmpty()) return kNone;
  const StrategyStoreData& r = *item;
  const SymbolAttr a = Attr(r.strSymbol);
  const int d = a.nDecimals;
  double p10 = 1;
  for (int i = 0; i < d; i++) p10 *= 10;
  // A tenth of the last shown decimal, added before truncation. In binary 0.29 * 100 is slightly
  // under 29 and would truncate to 28; with two decimals 0.291 * 100 = 29.1 gives 29.
  const double eps = 1.0 / (p10 * 10);
  auto Scaled = [&](double v) { return static_cast<int>(std::trunc(p10 * (v + (v < 0 ? -eps : eps)))); };
  auto Price = [&](double v) {
    CString s;
    s.Format("%.*f", d, v + (v < 0 ? -0.000001 : 0.000001));
    return s;
  };
  // Trade prices keep the decimals the symbol's spread rule has at that price.
  auto RulePrice = [&](double v) {
    if (a.nRuleID <= 0) return Price(v);
    const int scaled = Scaled(v);
    const int shown = std::min(d, CQuoteRowQueue::GetPriceScale(scaled, d, a.nRuleID));
    // Cuts the decimals the rule does not show by whole-number division. With d = 2 and shown = 1,
    // 12345 / 10 * 10 = 12340, which prints as "123.4"; plain formatting of 123.45 could have
    // rounded it up.
    int cut = 1;
    for (int i = shown; i < d; i++) cut *= 10;
    const double t = static_cast<double>(scaled / cut * cut) / p10;
    CString s;
    s.Format("%.*f", shown, t + (t < 0 ? -0.000001 : 0.000001));
    return s;
  };
  const auto Has = [&](double v) { return Valid(v, a.nMarketKind, a.nSubKind); };
  switch (nField) {
    case 1:
      text = SymbolCode(r.strSymbol);
      return text.GetLength();
    case 2: case 155: case 156: case 157: case 164:
      text = SymbolName(r.strSymbol);
      return text.GetLength();
    case 6:
      if (!Has(r.dPreClose)) return kNone;
      text = Price(r.dPreClose);
      return Scaled(r.dPreClose);
    case 47: case -9: {
      // The time is a number of the form hhmmss: 93005 gives 9, 930 % 100 = 30 and 5, shown as
      // "09:30:05". Anything below 1 counts as no time.
      const int t = nField == 47 ? r.nTime[0] : r.nTriggerTime[0];
      if (t < 1) return kNone;
      text.Format("%02d:%02d:%02d", t / 10000, t / 100 % 100, t % 100);
      return t;
    }
    case 48:
      if (!Has(r.dPrice)) return kNone;
      text = RulePrice(r.dPrice);
      return Scaled(r.dPrice);
    case 49: case 50: {
      const double v = nField == 49 ? r.dBid : r.dAsk;
      // The two marker values are tested before Has, because 999999999 would pass it and be
      // printed as a price. Both return kNone, so these cells are sorted after those with a real
      // price.
      if (v == 999999999) {
        text = Load(kIdsMarketPrice);
        return kNone;
      }
      if (v == -999999999) {
        text = "--";
        return kNone;
      }
      if (!Has(v)) return kNone;
      text = RulePrice(v);
      return Scaled(v);
    }
    case 51: case 52: {
      const double v = nField == 51 ? r.dVol : r.dTotalVol;
      if (v < 0) return kNone;
      if (a.nMarketKind == 12) {
        text.Format(BuildDecimalFormat(nField, a.nMarketKind, a.nSubKind, d, v), v);
        if (v == 0) text = "0";
      } else {
        // Without a unit text the volume is a raw count and is divided first: 5000 with a unit of
        // 1000 is shown as "5". The returned number stays undivided.
        text = FormatVolume(nField, a.nUnit, a.nMarketKind, a.nSubKind, r.strUnit.IsEmpty() ? v / a.nUnit : v);
      }
      return static_cast<int>(std::trunc(v));
    }
    case 78: case 79: {
      if (!Has(r.dPrice) || !Has(r.dPreClose)) return kNone;
      const double change = r.dPrice - r.dPreClose;
      if (nField == 78) {
        text.Format(BuildDecimalFormat(78, a.nMarketKind, a.nSubKind, d, change), change);
        return Scaled(change);
      }
      // Has already turns a zero away for most markets. Only kind 6 with sub kind 1 lets one
      // through, and this keeps it out of the division.
      if (r.dPreClose == 0) return kNone;
      const double pct = change / r.dPreClose * 100;
      text.Format(pct > 0 ? "+%.2f" : "%.2f", pct);
      // Hundredths of a percent, again nudged away from zero before truncation: 1.29 gives 100 *
      // 1.291 = 129.1 and so 129.
      return static_cast<int>(std::trunc(100 * (pct + (pct < 0 ? -0.001 : 0.001))));
    }
    case 112: {
      if (a.nExch == kNone) return kNone;
      int index = 0;
      CString name;
      // An exchange without a known name keeps the empty-cell text but returns its number, so it
      // still counts as having a value.
      if (!CQuoteRowQueue::GetExchangeName(a.nExch, name, &index)) return a.nExch;
      text = name;
      return index;
    }
    case 186:
      text.Format("%ld", a.nUnit);
      return static_cast<int>(a.nUnit);
    case 1005:
      return d;
    case -1: text = r.strCondition; return text.GetLength();
    case -3: text = r.strSource; return text.GetLength();
    case -7: text = r.strLabel; return text.GetLength();
    case -8: text = r.strMsg; return text.GetLength();
    case -2: {
      // The count is that of the current tab and is asked from the store at each call, so it can
      // change without the alert itself changing. The alert's own count serves only when no store
      // is bound.
      const int n = m_pAlertData ? m_pAlertData->GetSymbolCount(r.strSymbol, m_nCurTabShared) : r.nCount;
      text.Format("%d", n);
      return n;
    }
    case -4:
      if (r.dTradeVol < 0 || r.strUnit.IsEmpty()) return kNone;
      text = FormatVolume(-4, a.nUnit, a.nMarketKind, a.nSubKind, r.dTradeVol / a.nUnit);
      return static_cast<int>(r.dTradeVol);
    case -5:
      if (r.dBid <= -2147483648.0 || r.strUnit.IsEmpty()) return kNone;
      text.Format(BuildDecimalFormat(-5, a.nMarketKind, a.nSubKind, d, r.dBid), r.dBid);
      return static_cast<int>(p10 * r.dBid);
    case -6:
      if (r.dRatio == -2147483648.0 || r.strUnit.IsEmpty()) return kNone;
      text.Format("%.2f", r.dRatio * 100);
      return static_cast<int>(r.dRatio);
    default:
      return kNone;
  }
}

// ---- rows

int CAlertGrid::GetRowCount() {
  ZEVModeData* p = Settings();
  if (!p) return 0;
  // Mode 0 counts the index of the current tab and mode 1 its list, each under the lock that
  // guards it. Other modes have no rows.
  if (p->GetSortField() == 0) {
    std::lock_guard<std::mutex> g(m_csTabIndex);
    return static_cast<int>(m_vecTabIndex[m_nCurTab].size());
  }
  if (p->GetSortField() == 1) {
    std::lock_guard<std::mutex> g(m_csAlerts);
    return static_cast<int>(m_vecTabAlerts[m_nCurTab].size());
  }
  return 0;
}

// Turns a row of the current tab into a position in m_vecAlerts. In the tab lists rows and
// positions are the same, so nRow comes back unchanged.
int CAlertGrid::MapRowToAlert(int nRow) {
  ZEVModeData* p = Settings();
  if (!p || p->GetSortField() != 0) return nRow;
  std::lock_guard<std::mutex> g(m_csTabIndex);
  const auto& v = m_vecTabIndex[m_nCurTab];
  if (nRow < 0 || nRow >= static_cast<int>(v.size())) return -1;
  // New alerts go to the front and push the others back, so an entry is corrected by the inserts
  // made since it was stored. Position 5 stored at count 0 is 8 after three inserts. An entry
  // added by the third insert is {0, 3}: 3 + 0 - 3 = 0, and 1 after a fourth. Stored entries thus
  // need no rewriting.
  return m_nInsertCount + v[static_cast<size_t>(nRow)].nPosition - v[static_cast<size_t>(nRow)].nInsertCount;
}

// nRow counts from the start of the list and not from the top of the view, so callers with a
// screen row add m_nTopRow. The result is null for a row out of range.
CAlertGrid::Item CAlertGrid::GetRowAlert(int nRow) {
  ZEVModeData* p = Settings();
  if (!p || nRow < 0) return nullptr;
  const int mode = p->GetSortField();
  if (mode != 0 && mode != 1) return nullptr;
  // The mapping takes and releases m_csTabIndex before m_csAlerts is locked. Where both are held,
  // m_csAlerts comes first; holding them the other way round here could deadlock with the worker
  // thread.
  const int i = MapRowToAlert(nRow);
  std::lock_guard<std::mutex> g(m_csAlerts);
  const auto at = [i](const auto& list) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : nullptr;
  };
  return mode == 0 ? at(m_vecAlerts) : at(m_vecTabAlerts[m_nCurTab]);
}

BOOL CAlertGrid::GetRowSymbol(int nRow, CString* pOut) {
  if (!pOut) return FALSE;
  pOut->Empty();
  Item item = GetRowAlert(nRow);
  if (!item) return FALSE;
  pOut->Format("%s", (LPCSTR)item->strSymbol);
  return TRUE;
}

// Joins the symbols of the current tab with commas and none at the end, such as "A.X,B.X" with a
// result of 2. Entries without a symbol are neither joined nor counted.
int CAlertGrid::JoinTabSymbols(CString* pOut) {
  if (!pOut) return 0;
  pOut->Empty();
  int n = 0;
  std::lock_guard<std::mutex> g(m_csAlerts);
  for (const Item& it : m_vecTabAlerts[m_nCurTab]) {
    if (!it || it->strSymbol.IsEmpty()) continue;
    *pOut += it->strSymbol + ",";
    n++;
  }
  pOut->TrimRight(',');
  return n;
}

void CAlertGrid::SetTopRow(int nTopRow) {
  const int page = m_hWnd ? std::max(1, GetRowsPerPage(0)) : 1;
  // The last full page limits the top row: 50 rows with 20 to a page stop at 30. The inner max
  // covers lists shorter than a page, for which std::clamp would otherwise get an upper limit
  // below its lower one.
  m_nTopRow = std::clamp(nTopRow, 0, std::max(0, GetRowCount() - page));
  // The marks belong to places on screen, so they are moved whenever the rows under them change.
  PlaceAlertMarks();
  if (m_hWnd) Invalidate();
}

void CAlertGrid::ScrollRows(int nDelta) { SetTopRow(m_nTopRow + nDelta); }

// ---- filters and views

BOOL CAlertGrid::PassesTriggerSource(const Item& item, ZEVModeData* pSettings) {
  // An alert passes when its source text equals the name of one of the selected source ids. With
  // no name hook installed nothing passes. Ids the other hook does not allow are skipped even when
  // selected.
  if (!pSettings || !item) return FALSE;
  const auto& hooks = GetZEVModeDataHooks();
  if (!hooks.fnTriggerSourceName) return FALSE;
  for (int id : pSettings->GetTriggerSource()) {
    if (hooks.fnTriggerSourceAllowed && !hooks.fnTriggerSourceAllowed(id)) continue;
    if (hooks.fnTriggerSourceName(id) == item->strSource) return TRUE;
  }
  return FALSE;
}

// With the filter off everything passes. With it on, a missing list lets nothing through, while an
// empty list lets everything through. Symbols are compared with case.
BOOL CAlertGrid::PassesProductFilter(const CString& strSymbol, ZEVModeData* pSettings, CLockedStockList* pList) {
  if (!pSettings) return FALSE;
  if (!pSettings->GetFilterProd()) return TRUE;
  if (!pList) return FALSE;
  const int n = pList->GetCount();
  if (n == 0) return TRUE;
  for (int i = 0; i < n; i++) {
    CString id;
    if (pList->GetSymbolIDText(i, id) && id == strSymbol) return TRUE;
  }
  return FALSE;
}

// Search test for one alert, without regard to case. Mode 0 looks in the symbol and its name, mode
// 1 in the condition; an empty text matches in both, and other modes match nothing. It takes the
// cache or condition lock itself, so the caller must hold neither.
BOOL CAlertGrid::MatchesView(const Item& item, int nMode, CString strText, BOOL bTabbed, int nTab) {
  if (!item) return FALSE;
  strText.MakeUpper();
  if (nMode == 0) {
    CString symbol = item->strSymbol;
    symbol.MakeUpper();
    // A text without a dot is searched for in the part before the symbol's first dot, so "AB"
    // finds "XABC.YY". A text with a dot has to equal the whole symbol. Either way a miss goes on
    // to the name.
    if (strText.Find('.') < 0) {
      const int dot = symbol.Find('.');
      if (dot > 0 && symbol.Left(dot).Find(strText) >= 0) return TRUE;
    } else if (symbol == strText) {
      return TRUE;
    }
    CString name = SymbolName(item->strSymbol);
    name.MakeUpper();
    return strText.IsEmpty() || name.Find(strText) >= 0;
  }
  if (nMode == 1) {
    if (strText.IsEmpty()) return TRUE;
    // A tab list holds just the newest alert of a symbol. The search therefore looks through all
    // conditions noted for the symbol, so that it is still found by an earlier one.
    if (bTabbed) {
      std::lock_guard<std::mutex> g(m_csTabConditions);
      auto it = m_mapTabConditions[nTab].find(item->strSymbol);
      if (it == m_mapTabConditions[nTab].end()) return FALSE;
      for (CString c : it->second) {
        c.MakeUpper();
        if (c.Find(strText) >= 0) return TRUE;
      }
      return FALSE;
    }
    CString c = item->strCondition;
    c.MakeUpper();
    return c.Find(strText) >= 0;
  }
  return FALSE;
}

// Keeps an alert that passed the filters, whatever the current search is. The search lists are
// built from these stores, so an alert that does not match now can still appear after the search
// changes.
void CAlertGrid::AddReceived(const Item& item) {
  {
    std::lock_guard<std::mutex> g(m_csReceived);
    m_vecReceived.push_front(item);
  }
  for (int t = 0; t < 3; t++) {
    {
      std::lock_guard<std::mutex> g(m_csTabConditions);
      m_mapTabConditions[t][item->strSymbol].insert(item->strCondition);
    }
    if (!KindFits(item, t)) continue;
    std::lock_guard<std::mutex> g(m_csTabSymbols);
    // The new alert is the newest one of its symbol, so it replaces the entry there.
    PutBySymbol(m_vecTabSymbols[t], item, TRUE);
  }
}

// Rebuilds the symbol lists and conditions from all received alerts. m_csReceived stays locked
// throughout and the other two locks are taken inside it, so no code may take m_csReceived while
// holding one of those.
void CAlertGrid::MergeReceived() {
  {
    std::lock_guard<std::mutex> g(m_csTabSymbols);
    for (auto& v : m_vecTabSymbols) v.clear();
  }
  {
    std::lock_guard<std::mutex> g(m_csTabConditions);
    for (auto& m : m_mapTabConditions) m.clear();
  }
  std::lock_guard<std::mutex> g(m_csReceived);
  for (const Item& item : m_vecReceived) {
    for (int t = 0; t < 3; t++) {
      {
        std::lock_guard<std::mutex> c(m_csTabConditions);
        m_mapTabConditions[t][item->strSymbol].insert(item->strCondition);
      }
      if (!KindFits(item, t)) continue;
      std::lock_guard<std::mutex> s(m_csTabSymbols);
      // The alerts run from newest to oldest, so the first one met for a symbol is the one to keep
      // and later ones must not replace it. AddReceived, which sees them the other way round,
      // replaces.
      PutBySymbol(m_vecTabSymbols[t], item, FALSE);
    }
  }
}

// Points each tab at its alerts in m_vecAlerts. It must run whenever that list is replaced, and
// without m_csAlerts held, since it locks that itself. Kinds other than 1 and 2 appear in tab 0
// alone.
void CAlertGrid::RebuildTabIndex() {
  std::lock_guard<std::mutex> a(m_csAlerts);
  std::lock_guard<std::mutex> g(m_csTabIndex);
  // The counter and the entries' own counts start again at 0 together; MapRowToAlert uses only
  // their difference.
  m_nInsertCount = 0;
  for (auto& v : m_vecTabIndex) v.clear();
  for (size_t i = 0; i < m_vecAlerts.size(); i++) {
    const int kind = m_vecAlerts[i]->nKind;
    m_vecTabIndex[0].push_back({static_cast<int>(i), 0});
    if (kind == 1 || kind == 2) m_vecTabIndex[static_cast<size_t>(kind)].push_back({static_cast<int>(i), 0});
  }
}

void CAlertGrid::LoadSingleList() {
  int mode;
  CString text;
  {
    std::lock_guard<std::mutex> g(m_csSettings);
    mode = m_settings.GetAlertViewID();
    text = m_settings.GetAlertViewName();
  }
  std::vector<Item> received;
  {
    std::lock_guard<std::mutex> g(m_csReceived);
    // The alerts are copied so that matching, which may look up names, runs without the lock and
    // does not hold up the worker thread.
    received.assign(m_vecReceived.begin(), m_vecReceived.end());
  }
  std::deque<Item> shown;
  for (const Item& it : received)
    if (MatchesView(it, mode, text, FALSE, 0)) shown.push_back(it);
  {
    std::lock_guard<std::mutex> g(m_csAlerts);
    m_vecAlerts = std::move(shown);
    // m_setAlerts holds bare pointers to the items that m_vecAlerts keeps alive, so the two are
    // always replaced together. The pending numbers in m_vecAddedIndex refer to the old list and
    // go with it.
    m_setAlerts.clear();
    for (const Item& it : m_vecAlerts) m_setAlerts.insert(it.get());
    m_vecAddedIndex.clear();
  }
  RebuildTabIndex();
}

// Filters the newest alert of each symbol into all three tabs. The result is in symbol order;
// sorting by a column is left to SortAlerts.
void CAlertGrid::LoadTabLists() {
  int mode;
  CString text;
  {
    std::lock_guard<std::mutex> g(m_csSettings);
    mode = m_settings.GetAlertViewID();
    text = m_settings.GetAlertViewName();
  }
  std::array<std::vector<Item>, 3> lists;
  for (int t = 0; t < 3; t++) {
    std::vector<Item> symbols;
    {
      std::lock_guard<std::mutex> g(m_csTabSymbols);
      symbols = m_vecTabSymbols[t];
    }
    for (const Item& it : symbols)
      if (MatchesView(it, mode, text, TRUE, t)) lists[static_cast<size_t>(t)].push_back(it);
  }
  std::lock_guard<std::mutex> g(m_csAlerts);
  m_vecTabAlerts = std::move(lists);
}

// Loads the list of the current mode and, unless forced, only if the search differs from the one
// it was last loaded with. Entry 0 of m_mapLoadedView belongs to the tab lists and entry 1 to the
// single list. Before ApplySettings has bound the settings, only the marks are dropped.
void CAlertGrid::LoadView(BOOL bForce) {
  DropAlertMarks();
  int sortField, mode;
  CString text;
  {
    std::lock_guard<std::mutex> g(m_csSettings);
    if (!m_bSettingsBound) return;
    sortField = m_settings.GetSortField();
    mode = m_settings.GetAlertViewID();
    text = m_settings.GetAlertViewName();
  }
  const std::pair<CString, int> search{text, mode};
  if (sortField == 1) {
    if (bForce || m_mapLoadedView[0] != search) LoadTabLists();
    m_mapLoadedView[0] = search;
    SortAlerts(1);
  } else if (sortField == 0) {
    if (bForce || m_mapLoadedView[1] != search) LoadSingleList();
    m_mapLoadedView[1] = search;
  } else if (bForce) {
    LoadTabLists();
    LoadSingleList();
  }
}

// The search is written to the host's settings and to the locked copy before LoadView, which
// compares and loads from the copy.
void CAlertGrid::OnAlertViewSelected(int nMode, const CString& strText) {
  ZEVModeData* p = Settings();
  if (!p) return;
  p->SetAlertViewID(nMode);
  p->SetAlertViewName(strText);
  {
    std::lock_guard<std::mutex> g(m_csSettings);
    m_settings.SetAlertViewID(nMode);
    m_settings.SetAlertViewName(strText);
  }
  LoadView(FALSE);
  SetTopRow(0);
  if (m_pHost) m_pHost->SetSettingsModified();
  if (m_hWnd) Invalidate();
  AutoSizeColumns();
}

// ---- sorting (tab lists, by a column's kind; stable)

void CAlertGrid::SortAlerts(int nHow, BOOL bShowWait) {
  if (nHow == 0) return;  // the single list stays newest first
  std::unique_ptr<CAlertWaitDlg> wait;
  if (bShowWait && m_hWnd) {
    wait = std::make_unique<CAlertWaitDlg>(this);
    if (wait->Create(CAlertWaitDlg::kTemplate, this)) {
      wait->SetText(Load(kIdsListTitle));
      wait->SetItemText(Load(kIdsSorting));
      wait->ShowWindow(SW_SHOWNOACTIVATE);
      wait->UpdateWindow();
    }
  }
  const int kind = m_nSortOrder == 0 ? 1 : m_nSortKind;
  const BOOL descending = m_nSortOrder != 1;
  // Kinds compared by the number FormatCell returns; the others are compared as text. A kind
  // missing here would sort "100" before "20".
  static const std::set<int> numeric = {6, 47, 48, 49, 50, 51, 52, 78, 79, 186, -6, -5, -4, -2, -9};
  const BOOL asNumber = numeric.count(kind) > 0;
  // The sort works on a copy, because FormatCell takes the cache lock and may call the store,
  // which should not happen with m_csAlerts held.
  std::vector<Item> list;
  {
    std::lock_guard<std::mutex> g(m_csAlerts);
    list = m_vecTabAlerts[m_nCurTab];
  }
  if (m_nSortOrder == 0) {
    // No sort: the list's own symbol order.
    std::stable_sort(list.begin(), list.end(), [](const Item& a, const Item& b) { return strcmp(a->strSymbol, b->strSymbol) < 0; });
  } else {
    struct Key {
      Item item;
      BOOL has;
      double value;
      CString text;
    };
    std::vector<Key> keys;
    keys.reserve(list.size());
    for (const Item& it : list) {
      CString text;
      // Each row is formatted once here and not in every comparison, which would repeat it many
      // times for a long list.
      const int v = FormatCell(it, kind, text);
      keys.push_back({it, v != kNone && text != "--", static_cast<double>(v), text});
    }
    std::stable_sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
      // With empty cells at the end for both directions, only cells with a value are compared by
      // order. Two empty ones count as equal and keep their order, as the sort is stable. The
      // comparison has to be strict, so equal values give false whichever way the sort runs.
      if (a.has != b.has) return a.has ? true : false;  // cells without a value go last either way
      if (!a.has) return false;
      const int c = asNumber ? (a.value < b.value ? -1 : a.value > b.value ? 1 : 0) : strcmp(a.text, b.text);
      return descending ? c > 0 : c < 0;
    });
    for (size_t i = 0; i < keys.size(); i++) list[i] = keys[i].item;
  }
  std::lock_guard<std::mutex> g(m_csAlerts);
  m_vecTabAlerts[m_nCurTab] = std::move(list);
  if (wait && wait->m_hWnd) wait->DestroyWindow();
}

// ---- the store's calls (its worker thread)

int CAlertGrid::OnAlertAdded(Item pItem) {
  // Runs on the worker thread: it touches no window, takes the locks briefly and leaves painting
  // to the window thread. Alerts that come before the settings are bound are dropped.
  if (!pItem) return 1;
  int mode, sortField;
  CString text;
  {
    std::lock_guard<std::mutex> g(m_csSettings);
    if (!m_bSettingsBound) return 0;
    if (!PassesTriggerSource(pItem, &m_settings)) {
      // The counter is shared by the whole process, so only the first alert turned away is logged
      // and the rest do not flood the log.
      static std::atomic<int> told{0};
      if (told++ == 0)
        g_ZephLog(64).Write("CAlertGrid::OnAlertAdded - %s from source \"%s\" is not shown (%d sources, the first %s)",
                             (LPCSTR)pItem->strSymbol, (LPCSTR)pItem->strSource,
                             static_cast<int>(m_settings.GetTriggerSource().size()),
                             GetZEVModeDataHooks().fnTriggerSourceAllowed && GetZEVModeDataHooks().fnTriggerSourceAllowed(0)
                                 ? "allowed"
                                 : "not allowed");
      return 0;
    }
    if (m_settings.GetFilterProd() && !PassesProductFilter(pItem->strSymbol, &m_settings, m_pHost ? m_pHost->GetProductList() : nullptr))
      return 0;
    mode = m_settings.GetAlertViewID();
    text = m_settings.GetAlertViewName();
    sortField = m_settings.GetSortField();
  }
  // Kept before the search is tested, for two reasons: a later search has to find the alert, and
  // the tabbed condition search reads the conditions that AddReceived has just stored.
  AddReceived(pItem);
  if (!MatchesView(pItem, mode, text, sortField == 1, m_nCurTabShared)) return 0;
  {
    std::lock_guard<std::mutex> g(m_csAlerts);
    // The same alert object is listed once; a second delivery ends here without a notice.
    if (!m_setAlerts.insert(pItem.get()).second) return 0;
    m_vecAlerts.push_front(pItem);
    // Stores the alert's distance from the list's old end, which stays true when others are added
    // in front. With 10 alerts listed the new one gets 11 - 1 = 10. PlaceNewAlert turns that back
    // into a position.
    m_vecAddedIndex.push_back(static_cast<int>(m_vecAlerts.size()) - 1);
    std::lock_guard<std::mutex> t(m_csTabIndex);
    // Counted before the entry is made, so that the new entry maps to position 0. The list and its
    // index change under both locks, so no reader holding them sees one without the other.
    ++m_nInsertCount;
    m_vecTabIndex[0].push_front(TabEntry{0, m_nInsertCount});
    if (pItem->nKind == 1 || pItem->nKind == 2)
      m_vecTabIndex[static_cast<size_t>(pItem->nKind)].push_front(TabEntry{0, m_nInsertCount});
  }
  BOOL notify;
  {
    std::lock_guard<std::mutex> g(m_csNotify);
    notify = m_bNotifyNew;
  }
  if (m_pAlertData && notify) m_pAlertData->Notify(2);
  return 0;
}

// Code 2 paints: it runs on the window thread.
void CAlertGrid::OnDataEvent(int nCode) {
  // May be called on the worker thread, so the work is posted and OnDataEventMsg does it on the
  // window thread.
  if (nCode == 2 && m_hWnd) PostMessage(kMsgDataEvent, 2);
}

LRESULT CAlertGrid::OnDataEventMsg(WPARAM wParam, LPARAM) {
  BOOL notify;
  {
    std::lock_guard<std::mutex> g(m_csNotify);
    notify = m_bNotifyNew;
  }
  // Returning before the swap leaves the waiting numbers in m_vecAddedIndex for a later call.
  if (wParam != 2 || !notify || !Settings()) return 0;
  std::vector<int> added;
  size_t n;
  {
    std::lock_guard<std::mutex> g(m_csAlerts);
    // Taken out under the lock and worked through after it, because PlaceNewAlert locks m_csAlerts
    // itself.
    added.swap(m_vecAddedIndex);
    n = m_vecAlerts.size();
  }
  for (int k : added) {
    // A number past the end shows that the list was cleared or reloaded in between, so the
    // remaining ones no longer fit.
    if (k < 0 || static_cast<size_t>(k) >= n) break;
    PlaceNewAlert(k);
  }
  ZEVModeData* p = Settings();
  // PlaceNewAlert replaces an entry in place or inserts it by symbol, which breaks the order of a
  // sorted column. With no sort the symbol order is already the right one.
  if (m_nSortOrder != 0 && p && p->GetSortField() == 1) SortAlerts(1);
  if (!added.empty() && p && p->GetAutoCol()) AutoSizeColumns();
  TellRowsShown();
  return 1;
}

void CAlertGrid::TellRowsShown() {
  // Written to the log once in the grid's life, at the first time a row can be shown.
  if (m_bToldRows) return;
  const int rows = GetRowCount();
  if (rows <= 0) return;
  const Item first = GetRowAlert(0);
  if (!first) return;
  m_bToldRows = true;
  g_ZephLog.Write("CAlertGrid - %d rows shown, the first %s: %s (%s)", rows, (LPCSTR)first->strSymbol,
                  (LPCSTR)first->strCondition, (LPCSTR)first->strSource);
}

// Puts one new alert in the tab lists of its kind and leaves repainting to the timer, so a burst
// of alerts costs one paint per tick.
void CAlertGrid::PlaceNewAlert(int k) {
  Item item;
  {
    std::lock_guard<std::mutex> g(m_csAlerts);
    const int n = static_cast<int>(m_vecAlerts.size());
    if (k >= n) return;
    // Undoes the count from the end: the alert stored as k = 10 is at 11 - 1 - 10 = 0 at first,
    // and at 13 - 1 - 10 = 2 once two more have come in front.
    item = m_vecAlerts[static_cast<size_t>(n - 1 - k)];
  }
  if (!item || item->strSymbol.IsEmpty()) return;
  ZEVModeData* p = Settings();
  {
    std::lock_guard<std::mutex> g(m_csAlerts);
    for (int t = 0; t < 3; t++) {
      if (!KindFits(item, t)) continue;
      PutBySymbol(m_vecTabAlerts[t], item, TRUE);
    }
  }
  m_bRedrawPending = true;
  // With more rows than fit on a page the host is asked for a new layout.
  if (p && m_hWnd && GetRowsPerPage(0) < GetRowCount()) m_bRelayoutPending = true;
}

// The clearing is posted because it drops marks and repaints, which belong to the window thread.
void CAlertGrid::OnAlertsCleared() {
  if (m_hWnd) PostMessage(kMsgClearList);
}

LRESULT CAlertGrid::OnClearList(WPARAM, LPARAM) {
  {
    std::lock_guard<std::mutex> g(m_csCache);
    m_mapNames.clear();
  }
  DropAlertMarks();
  ClearLists();
  m_nHotRow = m_nHotCol = -1;
  if (m_pHost) m_pHost->RelayoutView();
  if (m_hWnd) Invalidate();
  return 1;
}

void CAlertGrid::OnQueryResult(int, const std::vector<Item>*) {}

// Takes the answer for a handle that ApplySettings stored. If the handle is not known yet and
// Subscribe is still running, a copy of the answer waits in m_earlyAnswers; other unknown handles
// are ignored.
void CAlertGrid::OnSubscribeResult(int nHandle, const std::vector<Item>* pItems) {
  {
    std::lock_guard<std::mutex> g(m_csAlerts);
    auto it = std::find(m_vecDataHandles.begin(), m_vecDataHandles.end(), nHandle);
    if (it == m_vecDataHandles.end()) {
      if (m_bSubscribing && pItems) m_earlyAnswers[nHandle] = *pItems;
      return;
    }
    m_vecDataHandles.erase(it);
    // While another subscription is open this answer is not taken. With handles 3 and 5 open, the
    // answer to 3 is left and the answer to 5, which empties the list, is loaded.
    if (!m_vecDataHandles.empty()) return;
  }
  TakeDayAlerts(pItems);
}

// Puts the day's alerts through the same source and product filters as OnAlertAdded, then rebuilds
// every list. It can run on either thread, so the window's part is posted as kMsgQueryComplete.
void CAlertGrid::TakeDayAlerts(const std::vector<Item>* pItems) {
  std::vector<Item> day;
  {
    std::lock_guard<std::mutex> g(m_csSettings);
    if (!m_bSettingsBound || !pItems) return;
    for (const Item& it : *pItems)
      if (it && !it->strSymbol.IsEmpty() && PassesTriggerSource(it, &m_settings) &&
          (!m_settings.GetFilterProd() ||
           PassesProductFilter(it->strSymbol, &m_settings, m_pHost ? m_pHost->GetProductList() : nullptr)))
        day.push_back(it);
  }
  {
    // Oldest first from the store: each goes to the front.
    std::lock_guard<std::mutex> g(m_csReceived);
    for (const Item& it : day) m_vecReceived.push_front(it);
  }
  // Comes before LoadTabLists, which reads the symbol lists and conditions rebuilt here.
  // m_csSettings and m_csReceived are free again by now, as these calls lock them.
  MergeReceived();
  LoadSingleList();
  LoadTabLists();
  if (m_hWnd) PostMessage(kMsgQueryComplete);
}

LRESULT CAlertGrid::OnQueryComplete(WPARAM, LPARAM) {
  if (!Settings() || !GetParent()) return 0;
  {
    std::lock_guard<std::mutex> g(m_csSettings);
    // TakeDayAlerts has just built the lists of both modes for this search, so both are noted as
    // loaded and an unforced LoadView need not build them again.
    m_mapLoadedView[0] = m_mapLoadedView[1] = {m_settings.GetAlertViewName(), m_settings.GetAlertViewID()};
  }
  DropAlertMarks();
  SortAlerts(1);
  MeasureFonts();
  if (m_pHost) m_pHost->RelayoutView();
  AutoSizeColumns();
  Invalidate();
  TellRowsShown();
  return 1;
}

LRESULT CAlertGrid::OnReloadList(WPARAM, LPARAM) {
  RebuildTabIndex();
  if (m_pHost) m_pHost->RelayoutView();
  if (m_hWnd) Invalidate();
  return 1;
}

void CAlertGrid::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kTimerRefresh) {
    // The flags collect any number of requests into one relayout and one repaint per tick. They
    // are reset before the work, so a request raised meanwhile is kept for the next tick.
    if (m_bRelayoutPending.exchange(false) && m_pHost) m_pHost->RelayoutView();
    if (m_bRedrawPending.exchange(false)) {
      PlaceAlertMarks();
      Invalidate();
    }
  }
  Default();
}

// ---- painting

void CAlertGrid::DrawBackground(CDC* pDC, RECT* pRect) {
  if (!pDC) return;
  CRect client;
  GetClientRect(&client);
  CRect header(client.left, client.top, client.right, client.top + GetHeaderHeight());
  pDC->FillSolidRect(&header, Color(50));
  CRect rest(client.left, header.bottom, client.right, client.bottom);
  pDC->FillSolidRect(&rest, Color(20));
  (void)pRect;
}

void CAlertGrid::DrawColumnHeader(int nCol, RECT* pRect, CDC* pDC) {
  if (!pDC || !pRect) return;
  CRect rc(*pRect);
  rc.DeflateRect(1, 1);
  pDC->FillSolidRect(&rc, Color(nCol == m_nHotColumn ? 51 : 50));
  GRIDCOLUMNINFO info;
  if (!GetColumnInfo(nCol, &info)) return;
  CFont* pOld = TextFont() ? pDC->SelectObject(TextFont()) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(Color(56));
  const int kind = m_pHost ? m_pHost->GetColumnKind(nCol) : kNone;
  ZEVModeData* p = Settings();
  // The mark appears only in the tab lists, the ones a header click sorts.
  if (p && p->GetSortField() == 1 && m_nSortOrder > 0 && kind == m_nSortKind) {
    // The sort mark: a small triangle at the right.
    const int w = std::max(6, m_nTextWidth4);
    if (rc.Width() > w + 8) {
      const int cx = rc.right - w / 2 - 2, cy = rc.CenterPoint().y;
      POINT pts[3];
      // Order 1 draws the tip upwards for ascending, order 2 downwards for descending.
      if (m_nSortOrder == 1) pts[0] = {cx - w / 2, cy + 2}, pts[1] = {cx + w / 2, cy + 2}, pts[2] = {cx, cy - 3};
      else pts[0] = {cx - w / 2, cy - 2}, pts[1] = {cx + w / 2, cy - 2}, pts[2] = {cx, cy + 3};
      CBrush b(Color(56));
      CPen pen(PS_SOLID, 1, Color(56));
      CBrush* ob = pDC->SelectObject(&b);
      CPen* op = pDC->SelectObject(&pen);
      pDC->Polygon(pts, 3);
      pDC->SelectObject(ob);
      pDC->SelectObject(op);
      // The text area ends before the triangle, so a right-aligned caption does not run into it.
      rc.right -= w + 8;
    }
  }
  CString caption = info.strCaption;
  // A caption wider than its cell is replaced by "..." as a whole instead of being cut.
  if (pDC->GetTextExtent(caption + "國...").cx >= rc.Width() + 0) caption = pDC->GetTextExtent(caption).cx > rc.Width() ? "..." : caption;
  const int field = m_pHost ? m_pHost->GetColumnFieldID(nCol) : kNone;
  const BOOL left = field == 0 || field == 1 || field == 11 || field == -8 || field == -7 || field == -3 || field == -1;
  pDC->DrawText(caption, &rc, (left ? DT_LEFT : DT_RIGHT) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  if (pOld) pDC->SelectObject(pOld);
}

void CAlertGrid::DrawRow(int nRow, RECT* pRect, CDC* pDC) {
  if (!pDC || !pRect) return;
  // nRow counts from the top of the view, so m_nTopRow is added to reach the list. Rows below the
  // last alert are only filled, which removes what was drawn there before.
  if (nRow + m_nTopRow >= GetRowCount()) {
    pDC->FillSolidRect(pRect, Color(20));
    return;
  }
  if (nRow % 2 == 0) pDC->FillSolidRect(pRect, Color(58));
  else pDC->FillSolidRect(pRect, Color(20));
  CGridWndBase::DrawRow(nRow, pRect, pDC);
  int c = -1;
  CString symbol;
  // The mark is drawn after the base class has drawn the cells, otherwise they would cover it.
  if (ShowsAlertMarks(&c) && GetRowSymbol(nRow + m_nTopRow, &symbol)) DrawAlertMark(pDC, symbol, *pRect, c);
}

void CAlertGrid::DrawCell(int nRow, int nCol, RECT* pRect, CDC* pDC) {
  if (!pDC || !pRect || !m_pHost) return;
  Item item = GetRowAlert(nRow + m_nTopRow);
  const int kind = m_pHost->GetColumnKind(nCol);
  if (!item || kind == kNone) return;
  CRect rc(*pRect);
  rc.DeflateRect(2, 1);
  CString text;
  const int value = FormatCell(item, kind, text);
  // The market price text stands in a price column but is made of words, so it needs the text
  // font.
  const BOOL textFont = IsTextKind(kind) || text == Load(kIdsMarketPrice);
  CFont* f = textFont ? TextFont() : DigitFont();
  CFont* pOld = f ? pDC->SelectObject(f) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  COLORREF color = Color(21);
  const StrategyStoreData& r = *item;
  auto Rising = [&](double v, double ref) { return v > ref ? Color(28) : v < ref ? Color(29) : Color(27); };
  switch (kind) {
    case 1:
      text = SymbolCode(r.strSymbol);
      color = Color(27);
      break;
    case 2: case 155: case 156: case 157: case 164: {
      if (text.IsEmpty()) text = SymbolCode(r.strSymbol);
      color = Color(27);
      int c = -1;
      ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr();
      // A name that has a mark ends one row height earlier, as the mark is a square at the right
      // end of the cell.
      if (mgr && ShowsAlertMarks(&c) && c == nCol && mgr->HasSymbolAlerts(r.strSymbol)) rc.right -= pRect->bottom - pRect->top;
      break;
    }
    case 6: case 47: case -9:
      color = Color(27);
      break;
    case 48: case 49: case 50:
      // The market price and "--" texts return kNone and keep the default colour, since there is
      // no price to compare.
      if (value != kNone) {
        const double v = kind == 48 ? r.dPrice : kind == 49 ? r.dBid : r.dAsk;
        // A price at the day's upper or lower limit gets a filled cell. The small tolerance allows
        // for rounding in the doubles, and a limit of 0 or less counts as not given.
        if (r.dUpLimit > 0 && std::fabs(v - r.dUpLimit) < 1e-9) {
          pDC->FillSolidRect(&rc, Color(31));
          color = Color(347);
        } else if (r.dDownLimit > 0 && std::fabs(v - r.dDownLimit) < 1e-9) {
          pDC->FillSolidRect(&rc, Color(33));
          color = Color(348);
        } else {
          // Without a usable price or previous close there is no rise or fall to show, so the
          // neutral colour is taken.
          color = v < 1 || r.dPreClose < 1 ? Color(27) : Rising(v, r.dPreClose);
        }
      }
      break;
    case 78:
      if (value == kNone) text = "--";
      else {
        color = value > 0 ? Color(28) : value < 0 ? Color(29) : Color(27);
        ZEVModeData* p = Settings();
        if (p && p->GetShowUpDownSymbol() && value != 0) {
          const int w = static_cast<int>(1.5 * m_nTextWidth4), textW = pDC->GetTextExtent(text).cx;
          // The arrow stands just left of the right-aligned text. With digits 8 wide, a text of 40
          // and a right edge at 100 it starts at 100 - 40 - 14 = 46 and ends at 58, two before the
          // text. In a narrow cell it starts at the cell's left edge.
          const int left = std::max<int>(rc.left, rc.right - textW - static_cast<int>(1.8 * m_nTextWidth4));
          if (left + w <= rc.right) {
            const int top = rc.top + m_nTextHeight / 5, h = std::max(m_nTextHeight - 2, 4);
            POINT pts[3];
            if (value > 0) pts[0] = {left, top + h * 2 / 3}, pts[1] = {left + w, top + h * 2 / 3}, pts[2] = {left + w / 2, top};
            else pts[0] = {left, top + h / 4}, pts[1] = {left + w, top + h / 4}, pts[2] = {left + w / 2, top + h * 11 / 12};
            CBrush b(color);
            CPen pen(PS_SOLID, 1, color);
            CBrush* ob = pDC->SelectObject(&b);
            CPen* op = pDC->SelectObject(&pen);
            pDC->Polygon(pts, 3);
            // The old brush and pen go back before b and pen leave scope, because GDI objects must
            // not be deleted while selected in a DC.
            pDC->SelectObject(ob);
            pDC->SelectObject(op);
          }
        }
      }
      break;
    case 79: case -5: case -6:
      // The sign is taken from the text as shown and not from the raw value: a change of 0.003
      // percent reads "+0.00", gives 0 and stays neutral.
      color = atof(text) > 0 ? Color(28) : atof(text) < 0 ? Color(29) : Color(21);
      break;
    case -8:
      if (r.nColorFlag == 1) color = RGB(36, 130, 243);
      break;
    case -1: case -3:
      color = r.nColorState == 1 ? Color(28) : r.nColorState == 2 ? Color(29) : Color(27);
      break;
    default:
      break;
  }
  const int threshold = textFont ? m_nTextWidth2 : m_nTextWidth1;
  // In a column too narrow for even one character and dots, a text that does not fit becomes
  // "...", so that no cut number is taken for a whole one. Wider columns leave the shortening to
  // DT_END_ELLIPSIS.
  if (rc.Width() < threshold && pDC->GetTextExtent(text).cx > rc.Width()) text = "...";
  pDC->SetTextColor(color);
  const BOOL left = kind == 1 || IsTextKind(kind);
  pDC->DrawText(text, &rc, (left ? DT_LEFT : DT_RIGHT) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  // m_nHotRow is a row of the view, like nRow, so no m_nTopRow is added. The underline is as wide
  // as the text but never wider than the cell.
  if (IsSymbolKind(kind) && nRow == m_nHotRow && nCol == m_nHotCol) {
    const int w = std::min(pDC->GetTextExtent(text).cx, rc.Width());
    const int y = rc.CenterPoint().y + m_nTextHeight / 2;
    pDC->FillSolidRect(rc.left, y, w, 1, color);
  }
  pDC->SetTextColor(Color(20));
  if (pOld) pDC->SelectObject(pOld);
}

// ---- mouse

BOOL CAlertGrid::HitTestSymbolCell(CPoint point, int* pRow, int* pCol, CString* pSymbol, int* pKind) {
  // Finds the symbol, name or condition text under a point. The row it gives counts from the top
  // of the view, and each output pointer may be null. Condition cells count as hits too, for the
  // double click; the mouse move and click handlers leave them out by testing for kind -1.
  int row = -1, col = -1;
  RECT cell{};
  if (!m_pHost || !HitTest(point.x, point.y, &row, &col, &cell) || row < 0 || col < 0) return FALSE;
  const int kind = m_pHost->GetColumnKind(col);
  if (!IsSymbolKind(kind) && kind != -1) return FALSE;
  Item item = GetRowAlert(row + m_nTopRow);
  if (!item) return FALSE;
  CString text;
  FormatCell(item, kind, text);
  if (text.IsEmpty() && IsSymbolKind(kind)) text = SymbolCode(item->strSymbol);
  CClientDC dc(this);
  CFont* pOld = TextFont() ? dc.SelectObject(TextFont()) : nullptr;
  const int w = dc.GetTextExtent(text).cx;
  if (pOld) dc.SelectObject(pOld);
  // Only the text itself is a hit and not the empty rest of the cell; the 2 is the inset at which
  // DrawCell starts the text.
  if (point.x > cell.left + 2 + w) return FALSE;
  if (pRow) *pRow = row;
  if (pCol) *pCol = col;
  if (pKind) *pKind = kind;
  // Gives the condition for a condition cell and otherwise the code without its suffix. A caller
  // that needs the full symbol gets it from GetRowSymbol.
  if (pSymbol) *pSymbol = kind == -1 ? text : SymbolCode(item->strSymbol);
  return TRUE;
}

void CAlertGrid::OnMouseMove(UINT nFlags, CPoint point) {
  // Windows ends the tracking with each leave message, so it is asked for again at every move;
  // without it OnMouseLeave would stop coming.
  TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, m_hWnd, 0};
  ::TrackMouseEvent(&tme);
  int row = -1, col = -1, kind = 0;
  CString symbol;
  if (HitTestSymbolCell(point, &row, &col, &symbol, &kind) && kind != -1) {
    ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
    if (m_pHost) m_pHost->SetTextSetting(symbol);
    // Only a change of cell invalidates anything, which keeps plain mouse movement from repainting
    // the grid.
    if (row != m_nHotRow || col != m_nHotCol) {
      if (m_nHotRow >= 0) InvalidateCell(m_nHotRow, m_nHotCol);
      m_nHotRow = row, m_nHotCol = col;
      InvalidateCell(row, col);
    }
  } else if (m_nHotRow >= 0) {
    InvalidateCell(m_nHotRow, m_nHotCol);
    m_nHotRow = m_nHotCol = -1;
  }
  int hot = -1;
  if (IsPointInHeader(point.x, point.y)) {
    RECT rc{};
    if (!HitTestColumn(point.x, point.y, &hot, &rc)) hot = -1;
  }
  if (hot != m_nHotColumn) {
    if (m_nHotColumn >= 0) InvalidateColumnHeader(m_nHotColumn);
    m_nHotColumn = hot;
    if (hot >= 0) InvalidateColumnHeader(hot);
  }
  ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr();
  if (mgr && ShowsAlertMarks(nullptr)) mgr->OnAlertIconMouse(0, m_hWnd, point, 0);
  CGridWndBase::OnMouseMove(nFlags, point);
}

void CAlertGrid::OnMouseLeave() {
  if (m_nHotRow >= 0) InvalidateCell(m_nHotRow, m_nHotCol);
  if (m_nHotColumn >= 0) InvalidateColumnHeader(m_nHotColumn);
  m_nHotRow = m_nHotCol = m_nHotColumn = -1;
  if (ILumoSymbolAlertMgr* m = GetILumoSymbolAlertMgr()) m->OnAlertIconMouseLeave(m_hWnd);
}

void CAlertGrid::OnLButtonDown(UINT nFlags, CPoint point) {
  int row = -1, col = -1, kind = 0;
  CString symbol;
  if (HitTestSymbolCell(point, &row, &col, &symbol, &kind) && kind != -1 && m_pHost) {
    CString full;
    // The hit test gave the code only, while linking needs the symbol with its suffix.
    if (GetRowSymbol(row + m_nTopRow, &full)) {
      m_pHost->SetTextSetting(full);
      m_pHost->LinkSymbol(full);
    }
  }
  // A click on a name's mark keeps the symbol's alerts up.
  RECT cell{};
  ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr();
  if (mgr && m_pHost && HitTest(point.x, point.y, &row, &col, &cell) && col >= 0 && IsNameKind(m_pHost->GetColumnKind(col)) &&
      ShowsAlertMarks(nullptr)) {
    mgr->OnAlertIconMouse(1, m_hWnd, point, m_nCurTab);
    mgr->SetFont(TextFont(), m_hWnd);
  }
  CGridWndBase::OnLButtonDown(nFlags, point);
}

// A header click in the tab lists: descending... rather first, second, then no sort.
void CAlertGrid::OnLButtonUp(UINT nFlags, CPoint point) {
  ZEVModeData* p = Settings();
  // The pressed state is read before the base class handles the release, because that ends the
  // press.
  const int pressed = GetPressedColumn();
  const BOOL wasPressed = IsHeaderPressed();
  CGridWndBase::OnLButtonUp(nFlags, point);
  if (!p || !m_pHost || p->GetSortField() != 1 || pressed < 0 || !wasPressed) return;
  RECT rc{};
  // A release outside the header that was pressed cancels the click, and the header is repainted
  // without its pressed look.
  if (!GetColumnRect(pressed, &rc) || !IsPointInHeader(point.x, point.y) || point.x < rc.left || point.x >= rc.right) {
    InvalidateColumnHeader(pressed);
    return;
  }
  const int k = m_pHost->GetColumnKind(pressed);
  m_nSortKind = k;
  if (k == m_nSortColumn) {
    // Clicks on one header run through ascending, descending and no sort: 1, 2, 0 and 1 again. A
    // different column starts at 1.
    m_nSortOrder = m_nSortOrder >= 2 ? 0 : m_nSortOrder + 1;
    if (m_nSortOrder == 0) m_nSortKind = kNoSort;
  } else {
    m_nSortOrder = 1;
    m_nSortColumn = k;
  }
  // Even with no sort the remembered column is saved along with order 0, so after a reload the
  // next click on it goes on to order 1.
  p->SetSort(m_nSortKind == kNoSort ? m_nSortColumn : m_nSortKind, m_nSortOrder);
  m_pHost->SetSettingsModified();
  SortAlerts(1, TRUE);
  PlaceAlertMarks();
  InvalidateHeader(TRUE);
  Invalidate();
}

void CAlertGrid::OnLButtonDblClk(UINT nFlags, CPoint point) {
  int kind = 0;
  CString text;
  // A double click turns the cell into a search: mode 1 with the condition's text for a condition
  // cell, mode 0 with the code for the others. The title is shown first, as the filter bar stands
  // in it.
  if (HitTestSymbolCell(point, nullptr, nullptr, &text, &kind) && m_pHost) {
    m_pHost->ShowTitleBar();
    m_wndFilterBar.SetModeAndText(kind == -1 ? 1 : 0, text);
  }
  CGridWndBase::OnLButtonDblClk(nFlags, point);
}

// ---- alert marks

BOOL CAlertGrid::GetAlertMarkColumn(int* pNameColumn) {
  // The name column is first unless the symbol column stands before it. Without a name column
  // there is no place for marks.
  ZEVModeData* p = Settings();
  if (!p || !p->GetShowSymbolnNameField()) return FALSE;
  if (pNameColumn) *pNameColumn = p->GetShowSymbolIDField() ? 1 : 0;
  return TRUE;
}

BOOL CAlertGrid::ShowsAlertMarks(int* pNameColumn) {
  // Marks belong to the tab lists alone, where a symbol has one row; the state of the tab mode
  // button decides. pNameColumn may be null when only the answer is wanted.
  return Settings() && m_hWnd && !IsMainFrameDisplayMode2(this) && GetAlertMarkColumn(pNameColumn) &&
         m_btnTabMode.GetState();
}

// A square of the row's height at the right end of the name column. A column ending at 200 and a
// row from 20 to 40 give x from 179 to 199, and after the inset 180 to 198 by 21 to 39. When the
// square would reach past the column's left edge the result is empty.
CRect CAlertGrid::AlertMarkRect(const RECT& rcRow, int nNameColumn) {
  RECT header{};
  if (::IsRectEmpty(&rcRow) || !GetColumnRect(nNameColumn, &header)) return CRect();
  CRect rc(header.right - 1 - (rcRow.bottom - rcRow.top), rcRow.top, header.right - 1, rcRow.bottom);
  rc.DeflateRect(1, 1);
  return rc.IsRectEmpty() || rc.left < header.left ? CRect() : rc;
}

// Registers a symbol's mark with the manager the first time its row is drawn, and after that
// reports only changes of place. m_vecIconItems records what the manager has been told and must
// stay in step with it.
BOOL CAlertGrid::DrawAlertMark(CDC* pDC, const CString& strSymbol, const RECT& rcRow, int nNameColumn) {
  ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr();
  if (!mgr || !pDC || strSymbol.IsEmpty()) return FALSE;
  SymbolAlertIconItems one(1);
  one[0].strSymbolID = strSymbol;
  one[0].rcIcon = AlertMarkRect(rcRow, nNameColumn);
  one[0].nReserved2 = m_nCurTab;
  auto it = std::find_if(m_vecIconItems.begin(), m_vecIconItems.end(),
                         [&](const SymbolAlertIconItem& m) { return m.strSymbolID.CompareNoCase(strSymbol) == 0; });
  if (it == m_vecIconItems.end()) {
    // A failed registration is not recorded, so the next paint of the row tries again.
    if (!m_pHost || !mgr->RegisterAlertIcons(m_hWnd, one, 0, m_pHost->GetAlertMarkBar(), &m_toolTip)) return FALSE;
    m_vecIconItems.push_back(one[0]);
  } else if (!::EqualRect(&it->rcIcon, &one[0].rcIcon)) {
    *it = one[0];
    mgr->MoveAlertIcons(m_hWnd, one, 1, 0);
  }
  return mgr->DrawAlertIcons(m_hWnd, pDC, one, 0);
}

// Brings the registered marks in line with the rows now in view. New symbols are not registered
// here; DrawAlertMark does that when their row is painted.
void CAlertGrid::PlaceAlertMarks() {
  ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr();
  if (!mgr || !m_hWnd || m_vecIconItems.empty()) return;
  // The symbols now on screen, read under the lists' locks; the manager is told after.
  std::map<CString, CRect> onScreen;
  int c = -1;
  if (ShowsAlertMarks(&c)) {
    const int rows = std::min(GetRowCount() - m_nTopRow, GetRowsPerPage(0) + 1);
    for (int r = 0; r < rows; r++) {
      CString symbol;
      // The key is in upper case because marks are matched without regard to case elsewhere as
      // well.
      RECT rc{};
      if (GetRowSymbol(m_nTopRow + r, &symbol) && GetRowRect(r, &rc)) onScreen[symbol.MakeUpper()] = AlertMarkRect(rc, c);
    }
  }
  SymbolAlertIconItems moved;
  for (SymbolAlertIconItem& m : m_vecIconItems) {
    CString key = m.strSymbolID;
    auto found = onScreen.find(key.MakeUpper());
    // A symbol that has scrolled out of view gets an empty rectangle but stays registered, so it
    // only has to be moved when it comes back.
    const CRect want = found == onScreen.end() ? CRect() : found->second;
    if (::EqualRect(&m.rcIcon, &want)) continue;
    m.rcIcon = want;
    moved.push_back(m);
  }
  if (!moved.empty()) mgr->MoveAlertIcons(m_hWnd, moved, 1, 0);
}

// Both sides forget the marks: the manager drops those of this window and the local record is
// emptied. The next paint then registers them anew.
void CAlertGrid::DropAlertMarks() {
  if (ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr(); mgr && m_hWnd) mgr->ResetAlertIconOwner(m_hWnd, "");
  m_vecIconItems.clear();
}

// ---- tips of the header

CString CAlertGrid::GetHeaderTip(int nColumn) {
  if (!m_pHost || nColumn < 0 || nColumn >= GetColumnCount()) return CString();
  CString caption;
  GRIDCOLUMNINFO info;
  // Field 271 has a tip text of its own in place of its caption.
  if (m_pHost->GetColumnFieldID(nColumn) == 271) caption = Load(kIdsDaysToExpiry);
  else if (GetColumnInfo(nColumn, &info)) caption = info.strCaption;
  ZEVModeData* p = Settings();
  // The tip of the sorted column adds the sort direction to the caption, under the same conditions
  // as the triangle in the header.
  if (p && p->GetSortField() == 1 && m_nSortOrder > 0 && m_pHost->GetColumnKind(nColumn) == m_nSortKind) {
    CString text;
    text.Format("%s %s", static_cast<LPCSTR>(caption), static_cast<LPCSTR>(Load(m_nSortOrder == 1 ? kIdsAscending : kIdsDescending)));
    return text;
  }
  return caption;
}

INT_PTR CAlertGrid::OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const {
  // The framework calls this as a const method, while the grid's own hit tests are not const;
  // nothing is changed through the cast.
  auto* self = const_cast<CAlertGrid*>(this);
  if (!self->IsPointInHeader(point.x, point.y)) return -1;
  for (int c = 0; c < self->GetColumnCount(); c++) {
    RECT rc{};
    if (!self->IsColumnShown(c) || !self->GetColumnRect(c, &rc) || !::PtInRect(&rc, point)) continue;
    if (pTI) {
      pTI->hwnd = m_hWnd;
      // The column number serves as the tool's id and comes back in OnToolTipText as idFrom. The
      // callback text makes the tip control ask for its text when it is about to show.
      pTI->uId = static_cast<UINT_PTR>(c);
      pTI->rect = rc;
      pTI->lpszText = LPSTR_TEXTCALLBACK;
    }
    return c;
  }
  return -1;
}

BOOL CAlertGrid::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  // Ids from 100 up are not treated as header columns. Returning FALSE lets other handlers have
  // the notice.
  if (!pNMHDR || pNMHDR->idFrom >= 100) return FALSE;
  // The text is kept in a member, because the tip control may still read it after this function
  // has returned.
  m_strTip = GetHeaderTip(static_cast<int>(pNMHDR->idFrom));
  if (m_strTip.IsEmpty()) return FALSE;
  ::SendMessage(pNMHDR->hwndFrom, TTM_SETMAXTIPWIDTH, 0, 500);
  SetToolTipNeedText(pNMHDR, m_strTip, m_wstrTip);
  if (pResult) *pResult = 0;
  ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  return TRUE;
}

BOOL CAlertGrid::OnMouseWheel(UINT, short zDelta, CPoint) {
  // A wheel message moves three rows whatever the size of its delta.
  ScrollRows(zDelta > 0 ? -3 : 3);
  return TRUE;
}

void CAlertGrid::OnContextMenu(CWnd*, CPoint point) {
  if (!m_pHost) return;
  CPoint pt = point;
  // The message gives screen coordinates; the hit test needs those of the window. The original
  // point is kept for the pane's menu.
  ScreenToClient(&pt);
  int row = -1, col = -1;
  RECT cell{};
  CString symbol;
  if (HitTest(pt.x, pt.y, &row, &col, &cell) && row >= 0 && GetRowSymbol(row + m_nTopRow, &symbol)) {
    // The cell becomes the hot one, so the row the menu belongs to stays marked while the menu is
    // open.
    m_nHotRow = row, m_nHotCol = col;
    // The row menu opens below the cell's left corner and not at the mouse, so it does not cover
    // the cell. A point on no alert opens the pane's menu at the mouse instead.
    CPoint at(cell.left, cell.bottom);
    ClientToScreen(&at);
    const SymbolAttr a = Attr(symbol);
    m_pHost->ShowAlertRowMenu(at.x, at.y, a.nMarketKind, a.nSubKind, symbol);
    return;
  }
  m_nHotRow = m_nHotCol = -1;
  m_pHost->ShowPaneMenu(point.x, point.y);
}
