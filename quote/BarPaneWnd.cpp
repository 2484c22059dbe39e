/*
 * Runs the life cycle, row layout, notifications, menus and tool tips of a pane that draws one row
 * per selected item. Static lookups turn an item id into its index, label string and tick series.
 * FullRebuild refills the key pool from the selection, allocates one record per selected item and
 * requests the ticks; data notifications then reread a series and invalidate its rows. Painting
 * walks the BarID array onto a shared offscreen surface, with m_nDrawn as the row counter, which
 * must be 0 when a pass starts. Tool tips answer from the rectangles and texts held in the row
 * records.
 */
#include "BarPaneWnd.h"

#include <algorithm>
#include <cstring>

#include <commctrl.h>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "DrawHelpers.h"
#include "FontRef.h"
#include "IStockMgr.h"
#include "MarketModeData.h"
#include "MarketNotify.h"
#include "OffscreenDC.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "PaneSettingsCmd.h"
#include "ZephAppBase.h"
#include "pageview/PageView.h"

IMPLEMENT_DYNCREATE(CBarPaneWnd, CPaneWnd)

namespace {

// Every market pane passes the same owner to its key pool.
constexpr char kPoolOwner[] = "AdvPaneWnd";
constexpr UINT kMenu = 8301;
constexpr UINT kItemsCaption = 40157;
constexpr UINT kToggleTitle = 7502;

// The order must match the numbers GetItemSymbolIndex returns. The class has a constant of the
// same name, which hides this array inside its members, so they have to write ::kSymbols to reach
// it.
const char* const kSymbols[CBarPaneWnd::kSymbols] = {"TSE.TW", "OTC.TW", "TSE23.TW", "TSE28.TW", "TW50.TW", "FinloEI.TE"};

// One surface is created on first use and shared by the bar panes, so state selected into its DC
// must be put back before the next pane draws.
COffscreenDC& Surface() {
  static COffscreenDC s;
  return s;
}

}  // namespace

// The tool-tip ranges start at 0 because OnToolHitTest hands out row numbers as tool ids, and the
// first row is 0. Both the wide and the ANSI request are mapped, since the control may send
// either.
BEGIN_MESSAGE_MAP(CBarPaneWnd, CPaneWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_CONTEXTMENU()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
  ON_COMMAND(kToggleTitle, OnToggleTitle)
  ON_UPDATE_COMMAND_UI(kToggleTitle, OnUpdateToggleTitle)
  ON_COMMAND(6115, OnSettings)
  ON_COMMAND_RANGE(6105, 6107, OnFontSize)
  ON_COMMAND_RANGE(CBarPaneWnd::kFirstItemCmd, CBarPaneWnd::kLastItemCmd, OnToggleItem)
  ON_MESSAGE(WM_DATA_NOTIFY, OnVeltDataNotify)
  ON_MESSAGE(WM_COLORSCHEME_CHANGED, OnColorChanged)
  ON_MESSAGE(WM_DATA_RESET, OnDataReset)
  ON_COMMAND(6121, OnResetSystemFiles)
END_MESSAGE_MAP()

CBarPaneWnd::CBarPaneWnd() : m_keyPool(0) {}

CBarPaneWnd::~CBarPaneWnd() {
  delete[] m_pItems;
  delete[] m_pszTipText;
  delete[] m_pwszTipText;
}

// Null when there is no mode data of kind 2 or it has another type; callers have to test the
// result.
CBarModeData* CBarPaneWnd::GetSettings() { return dynamic_cast<CBarModeData*>(GetModeDataOfKind(2)); }

// ---- the catalogue

const char* CBarPaneWnd::SymbolOf(int nIndex) { return nIndex >= 0 && nIndex < kSymbols ? ::kSymbols[nIndex] : ""; }

// Ids are grouped in blocks of 100 per index, except that 401 to 600 share index 4 and everything
// above 600 is index 5. Ids of 0 or less also give 0, so this alone does not prove that an id
// exists; GetItemTickList does.
int CBarPaneWnd::GetItemSymbolIndex(int nID) {
  if (nID <= 100) return 0;
  if (nID <= 200) return 1;
  if (nID <= 300) return 2;
  if (nID <= 400) return 3;
  if (nID <= 600) return 4;
  return 5;
}

// Packs the id blocks into runs of 20 label strings: item 1 gives 43001, item 101 gives 43021,
// item 201 gives 43041 and item 601 gives 43121. The offset drops by 80 per block of 100, and by
// 160 after the double block 401 to 600.
int CBarPaneWnd::GetItemLabelId(int nID) {
  if (nID <= 0) return nID;
  if (nID <= 100) return nID + 43000;
  if (nID <= 200) return nID + 42920;
  if (nID <= 300) return nID + 42840;
  if (nID <= 400) return nID + 42760;
  if (nID <= 600) return nID + 42680;
  return nID + 42520;
}

// Maps an id to the tick series its row is drawn from, or -1 for an id outside the table. Example:
// 103 is found in the third row and gives series 2.
int CBarPaneWnd::GetItemTickList(int nID) {
  struct Row {
    int series;
    int ids[6];
  };
  static const Row kRows[] = {
      {4, {1, 101, 201, 301, 401}},        {5, {2, 102, 202, 302, 402}},         {2, {3, 103, 601}},
      {2, {4, 104, 602}},                  {8, {5, 105, 203, 303, 403}},         {8, {6, 106, 204, 304, 404}},
      {19, {7, 107, 205, 305, 405}},       {19, {8, 108, 206, 306, 406}},        {20, {9, 109, 207}},
      {20, {10, 110, 208}},                {6, {11, 111, 209, 307, 407, 603}},   {7, {12, 112, 210, 308, 408, 604}},
      {1, {13, 113, 211, 309, 409, 605}},
  };
  // Rows with fewer than six ids are padded with zeros, so without this test id 0 would match the
  // padding of the first row and return series 4.
  if (nID <= 0) return -1;
  for (const Row& r : kRows)
    for (int id : r.ids)
      if (id == nID) return r.series;
  return -1;
}

const BarItemRecord* CBarPaneWnd::GetItemRecord(int i) const {
  return m_pItems && i >= 0 && i < m_nItems ? &m_pItems[i] : nullptr;
}

CStockKey* CBarPaneWnd::GetKeyOf(int nSymbol) { return m_keyPool.GetPoolStockKey(SymbolOf(nSymbol)); }

BOOL CBarPaneWnd::IsSelected(int nID) {
  CBarModeData* p = GetSettings();
  if (!p) return FALSE;
  const CUIntArray& sel = p->GetSelectArray();
  for (INT_PTR i = 0; i < sel.GetSize(); i++)
    if (static_cast<int>(sel[i]) == nID) return TRUE;
  return FALSE;
}

// Without a colour scheme, index 20, the pane background, falls back to black and the other
// indexes to light grey, so text and bars still stand out.
COLORREF CBarPaneWnd::Color(int n) {
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  CColorScheme* p = fn ? fn(this) : nullptr;
  if (p) return p->GetColor(n);
  return n == 20 ? RGB(0, 0, 0) : RGB(192, 192, 192);
}

// ---- life

int CBarPaneWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CPaneWnd::OnCreate(lpCreateStruct) == -1) return -1;
  EnableToolTips(TRUE);
  return 0;
}

// The keys are released before the base class handles the message, while the window still exists.
void CBarPaneWnd::OnDestroy() {
  m_keyPool.ClearPoolStockKey();
  CPaneWnd::OnDestroy();
}

// Opens keys for the indexes the selection needs, not for all six. GetKeyOf can therefore return
// null for an index with no selected item, and its callers test for that.
void CBarPaneWnd::RebuildKeyPool() {
  m_keyPool.ClearPoolStockKey();
  CBarModeData* p = GetSettings();
  if (!p) return;
  const CUIntArray& sel = p->GetSelectArray();
  for (INT_PTR i = 0; i < sel.GetSize(); i++)
    m_keyPool.AddPoolStockKey(SymbolOf(GetItemSymbolIndex(static_cast<int>(sel[i]))), 0, 1, 1);
}

// Needs the pool as RebuildKeyPool left it: an index without a key is skipped. It also sets
// m_nItemCount, which bounds the tool-tip hit test.
void CBarPaneWnd::RequestItemTicks() {
  CBarModeData* p = GetSettings();
  if (!p) return;
  const CUIntArray& sel = p->GetSelectArray();
  for (INT_PTR i = 0; i < sel.GetSize(); i++) {
    const int id = static_cast<int>(sel[i]);
    if (CStockKey* pKey = GetKeyOf(GetItemSymbolIndex(id))) pKey->UpdateTick(GetItemTickList(id), 0, 0);
  }
  m_nItemCount = static_cast<int>(sel.GetSize());
}

// Sizes the records to the selection, so it must run again whenever the selection changes length.
// An empty selection leaves a null pointer and a count of 0.
void CBarPaneWnd::RebuildItemRecords() {
  delete[] m_pItems;
  m_pItems = nullptr;
  m_nItems = 0;
  CBarModeData* p = GetSettings();
  if (!p || p->GetSelectArray().GetSize() == 0) return;
  m_nItems = static_cast<int>(p->GetSelectArray().GetSize());
  m_pItems = new BarItemRecord[static_cast<size_t>(m_nItems)];
  // Zeroed records have empty rectangles, which PtInRect never matches, so a row that has not been
  // drawn yet shows no tool tip.
  std::memset(m_pItems, 0, sizeof(BarItemRecord) * static_cast<size_t>(m_nItems));
}

// The order matters: the ticks are requested through keys that RebuildKeyPool has just put in the
// pool. Pointers from GetKeyOf taken before this call must not be used after it.
void CBarPaneWnd::FullRebuild() {
  RebuildKeyPool();
  RebuildItemRecords();
  RequestItemTicks();
  int keys = 0;
  for (int s = 0; s < kSymbols; s++) keys += GetKeyOf(s) ? 1 : 0;
  g_ZephLog(256).Write("CBarPaneWnd::FullRebuild - %d items shown, %d indexes open", m_nItemCount, keys);
  if (m_hWnd) Invalidate();
}

void CBarPaneWnd::InitPane() {
  if (!IsInitialized()) {
    // The flag keeps a successful Init from being repeated; a failed one is tried again at the
    // next call while the pane is still uninitialized.
    if (!m_bPoolInit) m_bPoolInit = m_keyPool.Init(kPoolOwner) != FALSE;
    FullRebuild();
  }
  CPaneWnd::InitPane();
}

// A hidden pane holds no keys. Showing it rebuilds everything, which also settles a reset that
// arrived while it was hidden, hence the cleared flag.
void CBarPaneWnd::ShowPane(BOOL bShow) {
  CPaneWnd::ShowPane(bShow);
  if (bShow) {
    m_bResetPending = FALSE;
    FullRebuild();
  } else {
    m_keyPool.ClearPoolStockKey();
  }
}

// Copies the new settings into the existing object instead of replacing it. Null or settings of
// another kind are ignored. The selection may differ afterwards, so keys and records are rebuilt
// before the document is marked modified.
void CBarPaneWnd::ApplyModeData(CModeData* pData) {
  CBarModeData* pOwn = GetSettings();
  auto* pNew = dynamic_cast<CBarModeData*>(pData);
  if (!pOwn || !pNew) return;
  pOwn->CopyFrom(*pNew);
  m_nDrawn = 0;
  FullRebuild();
  SetDocModified(2, TRUE, 0);
}

// Carries out the repaint that OnVeltDataNotify put off during the split state; while that state
// lasts, the request stays pending.
void CBarPaneWnd::FlushPendingUpdate(BOOL bSplitState) {
  if (bSplitState || !m_bPendingRepaint) return;
  if (m_hWnd) Invalidate();
  m_bPendingRepaint = FALSE;
}

void CBarPaneWnd::GetTitle(CString* pTitle) {
  if (!pTitle) return;
  pTitle->Empty();
  if (CPaneRecord* pRecord = GetPaneRecord()) pTitle->LoadString(IDS_PANE_TITLE_FIRST + pRecord->GetMode());
}

void CBarPaneWnd::RefreshLayout() {
  if (!IsInitialized() || !GetSettings()) return;
  Invalidate();
  SetDocModified(2, TRUE, 0);
}

// ---- rows

int CBarPaneWnd::CalcLabelWidth() {
  CBarModeData* p = GetSettings();
  CFontRef* pFont = p ? p->GetFont(0) : nullptr;
  if (!pFont) return 0;
  const int w2 = pFont->GetCjkWidth();
  int widest = 0;
  const CUIntArray& sel = p->GetSelectArray();
  for (INT_PTR i = 0; i < sel.GetSize(); i++) {
    CString s;
    s.LoadString(static_cast<UINT>(GetItemLabelId(static_cast<int>(sel[i]))));
    // GetLength counts chars, not glyphs, so a double-byte character counts twice.
    widest = std::max(widest, s.GetLength() * w2);
  }
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  // 100 puts the bar below its label, 101 beside it. With w2 = 8 and a widest label of 80, the row
  // needs 22 * 8 + 80 = 256 pixels: a client width of 255 gives 100, and 256 gives 101.
  m_nLayout = 22 * w2 + widest > rc.Width() ? 100 : 101;
  return widest;
}

// Places the label of row m_nDrawn, so it must be called before DrawItems advances the counter.
// One-line rows are h + 4 apart, two-line rows 2 * (h + 2). With h = 16, the third row (k = 2)
// starts at 2 * 20 + 2 = 42 on one line and at 2 * 2 * 18 + 2 = 74 on two.
void CBarPaneWnd::CalcItemRect(RECT* pOut, int nLabelWidth, int h, int nLayout) {
  if (!pOut) return;
  CBarModeData* p = GetSettings();
  const int k = m_nDrawn;
  if (!p || !p->GetShowTitle() || nLayout == 101) {
    const int top = k * (h + 4) + 2;
    *pOut = {0, top, nLabelWidth, top + h};
  } else {
    CRect rc;
    if (m_hWnd) GetClientRect(&rc);
    const int top = k * 2 * (h + 2) + 2;
    *pOut = {0, top, rc.right, top + h};
  }
}

// Derives the bar from the label rectangle, with margins measured in the width of one full-width
// character. In layout 101, cx = 16 and a label ending at 80 put the left edge at 80 + 24 + 2 =
// 106. Layout 102 leaves no room for a label and uses the client width. An unknown layout, or a
// missing window or font, gives an empty rectangle.
RECT CBarPaneWnd::CalcBarRect(RECT rcRow, CFontRef* pFont, int nLayout, int nWidth) {
  RECT r{0, 0, 0, 0};
  if (!GetSettings() || !pFont || !m_hWnd) return r;
  CClientDC dc(this);
  CFont* pOld = pFont->GetFont() ? dc.SelectObject(pFont->GetFont()) : nullptr;
  const CSize sz = pFont->CalcTextSizeCached(&dc, "國");
  // The font must be deselected before dc is destroyed at the end of the method.
  if (pOld) dc.SelectObject(pOld);
  const int cx = sz.cx, cy = sz.cy;
  switch (nLayout) {
    case 101:
      r = {rcRow.right + (3 * cx) / 2 + 2, rcRow.top, nWidth - cx, rcRow.bottom};
      break;
    case 100:
      r = {cx + 2, rcRow.bottom + 2, nWidth - cx, rcRow.bottom + cy};
      break;
    case 102: {
      CRect rc;
      GetClientRect(&rc);
      r = {cx + 2, rcRow.top, rc.right - cx - 2, rcRow.bottom};
      break;
    }
    default:
      break;
  }
  return r;
}

void CBarPaneWnd::DrawItemLabel(CDC* pDC, RECT rc, const CString& strLabel, int nLayout, const CString& strSymbol) {
  if (!pDC) return;
  // Without a stock manager the symbol counts as entitled. With one, both the return value and n
  // must be nonzero, otherwise the label takes colour 25.
  BOOL entitled = TRUE;
  if (const auto& fn = GetModeDataHooks().fnStockMgr)
    if (IStockMgr* pMgr = fn()) {
      int n = 0;
      entitled = pMgr->IsAuthorizedSymbol(strSymbol, n) && n;
    }
  const COLORREF old = pDC->SetTextColor(Color(entitled ? 21 : 25));
  pDC->SetBkMode(TRANSPARENT);
  pDC->DrawText(strLabel, &rc, (nLayout == 100 ? DT_CENTER : 0) | DT_NOPREFIX);
  pDC->SetTextColor(old);
}

// ---- painting and printing

void CBarPaneWnd::OnPaint() {
  CPaintDC dc(this);
  Surface().PaintClip(this, dc, [this](CDC* pDC) { DrawPane(pDC); });
}

// Fills the whole client area itself, because OnEraseBkgnd erases nothing.
void CBarPaneWnd::DrawPane(CDC* pDC) {
  CBarModeData* p = GetSettings();
  if (!pDC || !p) return;
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  CFontRef* pFont = p->GetFont(0);
  CFont* pOld = pFont && pFont->GetFont() ? pDC->SelectObject(pFont->GetFont()) : nullptr;
  pDC->FillSolidRect(&rc, Color(20));
  DrawItems(pDC, rc);
  if (pOld) pDC->SelectObject(pOld);
  // Back to 0 so that the next pass starts at the top row; a leftover count would push the rows
  // down and stop DrawItems early.
  m_nDrawn = 0;
}

// Rows follow the order of the BarID array, not the order in which items were selected. Ids that
// are unselected or have no series are skipped without using up a row. InvalidateItemsOfList
// counts rows by the same rules, so the two must change together.
void CBarPaneWnd::DrawItems(CDC* pDC, const CRect&) {
  CBarModeData* p = GetSettings();
  if (!p) return;
  const CUIntArray& bars = p->GetBarIDArray();
  const INT_PTR shown = p->GetSelectArray().GetSize();
  for (INT_PTR i = 0; i < bars.GetSize() && m_nDrawn < shown; i++) {
    const int id = static_cast<int>(bars[i]);
    if (!IsSelected(id)) continue;
    const int series = GetItemTickList(id);
    if (series < 0) continue;
    CString label;
    label.LoadString(static_cast<UINT>(GetItemLabelId(id)));
    const int sym = GetItemSymbolIndex(id);
    // Items 4, 104 and 602 are the averages of series 2; the other series-2 items the change.
    const BOOL average = id == 4 || id == 104 || id == 602;
    // Within a field-pair series, the odd item numbers of a symbol read 72/74, the even 73/75.
    switch (series) {
      case 4: DrawSeries4Item(pDC, label, sym); break;
      case 5: DrawSeries5Item(pDC, label, sym); break;
      case 2:
        if (average) DrawSeries2AverageItem(pDC, label, id);
        else DrawSeries2ChangeItem(pDC, label, sym);
        break;
      case 8:
      case 19:
      case 20: {
        static const int k7274[] = {5, 105, 203, 303, 403, 7, 107, 205, 305, 405, 9, 109, 207};
        const BOOL pair7274 = std::find(std::begin(k7274), std::end(k7274), id) != std::end(k7274);
        DrawFieldPairItem(pDC, label, sym, series, pair7274);
        break;
      }
      case 6: DrawSeries6Item(pDC, label, sym); break;
      case 7: DrawSeries7Item(pDC, label, sym); break;
      case 1: DrawTickVolumeItem(pDC, label, sym); break;
      default: continue;
    }
    m_nDrawn++;
  }
}

// Draws the pane into a foreign DC by way of the shared surface, or straight into it when no
// surface can be had.
void CBarPaneWnd::DrawToDC(CDC* pDC, BOOL) {
  if (!pDC) return;
  const auto& fn = GetPageViewHooks().fnIsPreviewing;
  const BOOL preview = fn ? fn(this) : FALSE;
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  CDC* pSurface = Surface().GetDC(rc.Width(), rc.Height(), !preview);
  if (pSurface) {
    // Drops a clip region that an earlier paint may have left on the shared surface; it would cut
    // off part of this full drawing.
    pSurface->SelectClipRgn(nullptr);
    DrawPane(pSurface);
    BlitBackBuffer(pDC, pSurface, 0, 0, rc.Width(), rc.Height(), preview);
  } else {
    DrawPane(pDC);
  }
}

// ---- notifications

BOOL CBarPaneWnd::IsNotifyForKey(int nKind, const void* record, int nSeries, CStockKey* pKey) {
  return IsSeriesNotifyForKey(nKind, record, pKey, [nSeries](int s) { return s == nSeries; });
}

void CBarPaneWnd::InvalidateItemsOfList(int nSymbol, int nSeries) {
  CBarModeData* p = GetSettings();
  if (!p || !m_pItems || !m_hWnd) return;
  // Row k shows the k-th id of BarID that is selected and drawable.
  int row = 0;
  const CUIntArray& bars = p->GetBarIDArray();
  for (INT_PTR i = 0; i < bars.GetSize() && row < m_nItems; i++) {
    const int id = static_cast<int>(bars[i]);
    if (!IsSelected(id) || GetItemTickList(id) < 0) continue;
    // Example: BarID 1, 2, 5 with 1 and 5 selected puts item 5 in row 1, as item 2 takes no row.
    if (GetItemSymbolIndex(id) == nSymbol && GetItemTickList(id) == nSeries) InvalidateRect(&m_pItems[row].rect, TRUE);
    row++;
  }
}

// Kind 1 rebuilds the pane, kind 2 does so when the record names one of the open keys, kind 3
// rereads the quote, and kinds 4 to 6 reread the series of matching rows. A pane that is not
// visible just notes the rebuild in m_bResetPending, and ShowPane carries it out.
LRESULT CBarPaneWnd::OnVeltDataNotify(WPARAM wParam, LPARAM lParam) {
  if (!IsInitialized()) return 0;
  CBarModeData* p = GetSettings();
  if (!p) return 0;
  const int kind = static_cast<int>(wParam);
  const void* record = reinterpret_cast<const void*>(lParam);
  if (kind == 1) {
    if (IsWindowVisible()) FullRebuild();
    else m_bResetPending = TRUE;
  }
  LRESULT result = 0;
  for (int s = 0; s < kSymbols; s++) {
    CStockKey* pKey = GetKeyOf(s);
    if (!pKey) continue;
    result = pKey->OnVeltSDataNotify(kind, record);
    if (!result) continue;
    if (kind == 2) {
      CString id;
      pKey->GetID(id, 1);
      if (record && std::strncmp(id, static_cast<const char*>(record) + 4, 192) == 0) {
        if (IsWindowVisible()) FullRebuild();
        else m_bResetPending = TRUE;
        // Leave the loop here: FullRebuild has cleared the pool that pKey came from.
        return result;
      }
    } else if (kind == 3) {
      if (IsNotifyForKey(3, record, 0, pKey)) {
        pKey->UpdateQuote();
        RefreshSeriesOf(s);
        Invalidate();
      }
    } else if (kind >= 4 && kind <= 6) {
      const CUIntArray& sel = p->GetSelectArray();
      for (INT_PTR i = 0; i < sel.GetSize(); i++) {
        const int id = static_cast<int>(sel[i]);
        const int series = GetItemTickList(id);
        if (GetItemSymbolIndex(id) != s || !IsNotifyForKey(kind, record, series, pKey)) continue;
        // The key refreshes its trades by itself; a row's own series is read again here.
        pKey->UpdateTick(series, 0, 0);
        // The data is already requested at this point; in the split state just the repaint waits,
        // for FlushPendingUpdate.
        if (GetSplitState()) m_bPendingRepaint = TRUE;
        else InvalidateItemsOfList(s, series);
      }
    }
  }
  return result;
}

// The feed tells an index's trades for its trade lists only: its minute lists
// are read again with its quotes, at most every few seconds.
void CBarPaneWnd::RefreshSeriesOf(int nSymbol) {
  CBarModeData* p = GetSettings();
  CStockKey* pKey = GetKeyOf(nSymbol);
  if (!p || !pKey || nSymbol < 0 || nSymbol >= kSymbols) return;
  const ULONGLONG now = ::GetTickCount64();
  // A stamp of 0 means never refreshed and passes at once. Otherwise, after a refresh at 10000 a
  // quote at 12999 is skipped and one at 13000 goes through. Skipped refreshes are not queued; the
  // next quote after the interval catches up.
  if (m_lastRefresh[nSymbol] && now - m_lastRefresh[nSymbol] < kRefreshSpacingMs) return;
  m_lastRefresh[nSymbol] = now;
  const CUIntArray& sel = p->GetSelectArray();
  // Several items can share a series, such as 3 and 4 (series 2) or 5 and 6 (series 8), so each
  // series is requested once per refresh.
  std::vector<int> asked;
  for (INT_PTR i = 0; i < sel.GetSize(); i++) {
    const int id = static_cast<int>(sel[i]);
    const int series = GetItemTickList(id);
    if (GetItemSymbolIndex(id) != nSymbol || series < 0) continue;
    if (std::find(asked.begin(), asked.end(), series) != asked.end()) continue;
    asked.push_back(series);
    pKey->UpdateTick(series, 0, 0);
  }
}

LRESULT CBarPaneWnd::OnDataReset(WPARAM, LPARAM) {
  if (!IsInitialized()) return 0;
  for (int s = 0; s < kSymbols; s++)
    if (CStockKey* pKey = GetKeyOf(s)) {
      // The buffer is emptied before the new request, so that old data does not mix with the
      // answer.
      pKey->ClearBuffer(1);
      pKey->UpdateData(1);
    }
  return 0;
}

LRESULT CBarPaneWnd::OnColorChanged(WPARAM, LPARAM) {
  if (IsInitialized()) Invalidate();
  return 0;
}

// ---- commands

void CBarPaneWnd::OnContextMenu(CWnd*, CPoint point) {
  CBarModeData* p = GetSettings();
  if (!p || !CanUseMenu()) return;
  CPaneFocus focus(this);
  CMenu menu;
  if (!menu.LoadMenu(kMenu)) return;
  CMenu* pPopup = menu.GetSubMenu(0);
  if (!pPopup) return;
  CMenu items;
  items.CreatePopupMenu();
  const CUIntArray& bars = p->GetBarIDArray();
  for (INT_PTR i = 0; i < bars.GetSize() && kFirstItemCmd + i <= kLastItemCmd; i++) {
    const int id = static_cast<int>(bars[i]);
    CString text;
    text.LoadString(static_cast<UINT>(GetItemLabelId(id)));
    items.AppendMenu(MF_STRING | (IsSelected(id) ? MF_CHECKED : 0), kFirstItemCmd + static_cast<UINT>(i), text);
  }
  CString caption;
  caption.LoadString(kItemsCaption);
  // Detach hands the submenu to the popup, which destroys it together with menu. Otherwise the
  // destructor of items would destroy the same handle too. The insertion comes before the filters,
  // so they see the finished menu.
  pPopup->InsertMenu(1, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(items.Detach()), caption);
  if (CPageViewWnd* pView = GetPageView()) pView->FilterPaneMenu(pPopup);
  AppendLinkMenuItem(pPopup);
  FilterContextMenu(pPopup);
  TrackPaneMenu(pPopup, point);
}

void CBarPaneWnd::OnToggleItem(UINT nID) {
  CBarModeData* p = GetSettings();
  if (!p) return;
  const INT_PTR at = static_cast<INT_PTR>(nID - kFirstItemCmd);
  CUIntArray& bars = p->GetBarIDArray();
  if (at < 0 || at >= bars.GetSize()) return;
  const UINT id = bars[at];
  CUIntArray& sel = p->GetSelectArray();
  INT_PTR found = -1;
  for (INT_PTR i = 0; i < sel.GetSize() && found < 0; i++)
    if (sel[i] == id) found = i;
  if (found >= 0) sel.RemoveAt(found);
  else sel.Add(id);
  // At least one item stays shown.
  if (sel.GetSize() == 0) sel.Add(id);
  m_nDrawn = 0;
  FullRebuild();
  SetDocModified(2, TRUE, 0);
}

void CBarPaneWnd::OnToggleTitle() {
  CBarModeData* p = GetSettings();
  if (!p) return;
  p->SetShowTitle(p->GetShowTitle() ? 0 : 1);
  Invalidate();
  SetDocModified(2, TRUE, 0);
}

void CBarPaneWnd::OnUpdateToggleTitle(CCmdUI* pCmdUI) {
  CBarModeData* p = GetSettings();
  pCmdUI->SetCheck(p && p->GetShowTitle() ? 1 : 0);
}

void CBarPaneWnd::OnFontSize(UINT nID) {
  CBarModeData* p = GetSettings();
  if (!IsInitialized() || !p) return;
  // 6107, the last id of the mapped range, resets the size. When the size does not change, the
  // document is not marked modified.
  const BOOL changed = nID == 6105 ? p->IncreaseFontSize() : nID == 6106 ? p->DecreaseFontSize() : p->ResetFontSize();
  if (!changed) return;
  Invalidate();
  SetDocModified(2, TRUE, 0);
}

void CBarPaneWnd::OnSettings() {
  if (!GetSettings() || IsPageLocked()) return;
  CPaneSettingsCmd(GetPaneFrame()).EditBarSettings(this);
}

void CBarPaneWnd::OnResetSystemFiles() {
  // Posted, not sent: this handler returns before the main frame acts on the command.
  if (CWnd* pMain = GetPaneHooks().fnMainFrame ? GetPaneHooks().fnMainFrame(this) : nullptr)
    pMain->PostMessage(WM_COMMAND, 6122);
}

// ---- tool tips

INT_PTR CBarPaneWnd::OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const {
  if (!m_pItems) return -1;
  for (int i = 0; i < m_nItemCount && i < m_nItems; i++) {
    if (!::PtInRect(&m_pItems[i].rect, point)) continue;
    if (pTI) {
      pTI->hwnd = m_hWnd;
      pTI->uId = static_cast<UINT_PTR>(i);
      pTI->rect = m_pItems[i].rect;
      pTI->lpszText = LPSTR_TEXTCALLBACK;
      pTI->lParam = 0;
    }
    return i;
  }
  return -1;
}

// FALSE means not handled and lets the notification travel on. The row is checked again here,
// because the selection may have shrunk since the hit test.
BOOL CBarPaneWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  if (!pNMHDR) return FALSE;
  CBarModeData* p = GetSettings();
  const int i = static_cast<int>(pNMHDR->idFrom);
  if (!p || !m_pItems || i < 0 || i >= p->GetSelectArray().GetSize() || i >= m_nItems) return FALSE;
  ::SendMessage(pNMHDR->hwndFrom, TTM_SETMAXTIPWIDTH, 0, 500);
  ::SendMessage(pNMHDR->hwndFrom, TTM_SETDELAYTIME, TTDT_AUTOMATIC, 1000);
  CString text;
  text.Format("%s", m_pItems[i].text);
  ::SendMessage(pNMHDR->hwndFrom, TTM_SETMAXTIPWIDTH, 0, 32767);
  // The control reads the text through the pointer after this handler has returned, so the buffer
  // is a member and is freed at the next request or in the destructor.
  delete[] m_pszTipText;
  m_pszTipText = nullptr;
  if (pNMHDR->code == UINT(TTN_NEEDTEXTA)) {
    m_pszTipText = new char[static_cast<size_t>(text.GetLength()) + 1];
    std::memcpy(m_pszTipText, static_cast<LPCSTR>(text), static_cast<size_t>(text.GetLength()) + 1);
    reinterpret_cast<NMTTDISPINFOA*>(pNMHDR)->lpszText = m_pszTipText;
  } else {
    delete[] m_pwszTipText;
    // With a length of -1 the count includes the terminator. If the conversion fails, n is 0 and
    // the buffer still holds one zero character, an empty tip.
    const int n = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    m_pwszTipText = new wchar_t[static_cast<size_t>(std::max(n, 1))];
    m_pwszTipText[0] = 0;
    if (n > 0) ::MultiByteToWideChar(CP_ACP, 0, text, -1, m_pwszTipText, n);
    reinterpret_cast<NMTTDISPINFOW*>(pNMHDR)->lpszText = m_pwszTipText;
  }
  if (pResult) *pResult = 0;
  ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  return TRUE;
}
