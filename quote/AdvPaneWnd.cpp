/*
 * Runs the statistics chart pane: it opens the quote symbols, reloads the charts when data or
 * settings change, and handles painting, menus and tool tips. The index key feeds the day chart
 * and the statistics key the snapshot chart. A full reload follows a fixed order: OpenSymbols sets
 * the keys, RefreshTicks updates their lists, InitRanges prepares the axes and LoadSeries fills
 * the values and widens the axes. Snapshots live in stores shared between panes, so each pane
 * copies them with its own count. Once the session has closed, a single point from the day line
 * stands in for them.
 */
#include "AdvPaneWnd.h"

#include <cstring>

#include <commctrl.h>

#include "DrawHelpers.h"
#include "MarketModeData.h"
#include "MarketNotify.h"
#include "OffscreenDC.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "PaneSettingsCmd.h"
#include "TipText.h"
#include "VeltProxy.h"
#include "ZephAppBase.h"
#include "pageview/PageView.h"

IMPLEMENT_DYNCREATE(CAdvPaneWnd, CPaneWnd)

namespace {

constexpr char kPoolOwner[] = "AdvPaneWnd";
constexpr UINT kMenu = 8425;
constexpr UINT kToggleTitle = 7502;
constexpr int kStatClosed = 49;  // quote field 5 of the index: the session has closed

}  // namespace

BEGIN_MESSAGE_MAP(CAdvPaneWnd, CPaneWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_CONTEXTMENU()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_MESSAGE(WM_DATA_NOTIFY, OnVeltDataNotify)
  ON_MESSAGE(WM_DATA_RESET, OnDataReset)
  ON_COMMAND(6115, OnSettings)
  ON_COMMAND(kToggleTitle, OnToggleTitle)
  ON_COMMAND_RANGE(6105, 6107, OnFontSize)
  ON_MESSAGE(WM_COLORSCHEME_CHANGED, OnColorChanged)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
  ON_UPDATE_COMMAND_UI(kToggleTitle, OnUpdateToggleTitle)
  ON_COMMAND(6121, OnResetSystemFiles)
END_MESSAGE_MAP()

CAdvPaneWnd::CAdvPaneWnd() {
  // The stores outlive the pane and may already hold records of other panes, so they are only ever
  // enlarged here, never cleared.
  for (int k = 1; k <= 10; k++)
    if (CAdvSnapshotStore* s = StoreOf(k))
      if (s->records.size() < kStoreSize) s->records.resize(kStoreSize);
  m_snapTimes.assign(kStoreSize, 0);
  m_dayValues1.assign(kStoreSize, 0);
  m_dayValues2.assign(kStoreSize, 0);
  m_snapValues1.assign(kStoreSize, 0);
  m_snapValues2.assign(kStoreSize, 0);
}

CAdvPaneWnd::~CAdvPaneWnd() {
  ReleaseKeys();
  // OnPaint and DrawToDC select the bitmap out again when they finish, so it can be deleted before
  // the device context.
  delete m_pBackBitmap;
  delete m_pMemDC;
}

// Null when the pane has no mode data of kind 3 or the data is of another type, so callers test
// the result before use.
CAdvModeData* CAdvPaneWnd::GetSettings() { return dynamic_cast<CAdvModeData*>(GetModeDataOfKind(3)); }

// 0 stands for no settings. No chart has that kind, so SeriesOfKind and StoreOf both refuse it.
int CAdvPaneWnd::AdvID() {
  CAdvModeData* p = GetSettings();
  return p ? p->GetAdvID() : 0;
}

int CAdvPaneWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  return CPaneWnd::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

void CAdvPaneWnd::OnDestroy() {
  ReleaseKeys();
  CPaneWnd::OnDestroy();
}

// The pool owns the keys, so they are never deleted through these pointers. Both pointers are
// cleared along with it, since they would otherwise point to keys the pool has let go; for kinds
// 11 and 12 they may even be the same key.
void CAdvPaneWnd::ReleaseKeys() {
  m_keyPool.ClearPoolStockKey();
  m_pIndexKey = nullptr;
  m_pStatKey = nullptr;
}

// ---- life

void CAdvPaneWnd::InitPane() {
  // Done once per pane. A failed Init leaves the flag unset, and the next call tries again.
  if (!m_bPoolInit) m_bPoolInit = m_keyPool.Init(kPoolOwner) != FALSE;
  ReloadAll();
  // With neither symbol open, fixed limits give the empty charts a usable scale.
  if (!m_pIndexKey && !m_pStatKey) {
    m_dDayMax = 100;
    m_dDayMin = 0;
    m_dSnapMax = 100.05;
    m_dSnapMin = 99.95;
    m_dSnapVolMax = 100;
    m_dSnapVolMin = 0;
    m_dDayVolMax = 100;
    m_dDayVolMin = 0;
    m_dDayRef = 100;
    m_dSnapRef = 100;
  }
  if (m_hWnd) {
    EnableToolTips(TRUE);
    Invalidate();
  }
}

void CAdvPaneWnd::ShowPane(BOOL bShow) {
  CPaneWnd::ShowPane(bShow);
  if (bShow) {
    // A pane that is not initialized yet is loaded later by InitPane.
    if (!IsInitialized()) return;
    ReloadAll();
    Invalidate();
  } else {
    // A hidden pane holds no keys, which is why showing it again needs a full reload.
    ReleaseKeys();
  }
}

void CAdvPaneWnd::ApplyModeData(CModeData* pData) {
  auto* pNew = dynamic_cast<CAdvModeData*>(pData);
  if (GetSettings() && pNew && ApplySettings(pNew)) Invalidate();
}

// Catches up on the repaint that RepaintOrDefer put off. With bFlag set the request stays pending.
void CAdvPaneWnd::FlushPendingUpdate(BOOL bFlag) {
  if (bFlag || !IsUpdatePending()) return;
  Invalidate();
  SetUpdatePending(FALSE);
}

void CAdvPaneWnd::GetTitle(CString* pTitle) {
  if (!pTitle) return;
  CPaneRecord* pRecord = GetPaneRecord();
  CString base;
  // The title strings are numbered by mode, so the mode is simply added to the first id.
  base.LoadString(IDS_PANE_TITLE_FIRST + (pRecord ? pRecord->GetMode() : 0));
  CString name;
  if (CAdvModeData* p = GetSettings()) name.LoadString(44004 + p->GetAdvID());
  *pTitle = name.IsEmpty() ? base : name + " " + base;
}

void CAdvPaneWnd::RefreshLayout() {
  if (!IsInitialized()) return;
  RecalcScales();
  Invalidate();
  SetDocModified(2, TRUE, 0);
}

// While the split state is set, only a mark is left for FlushPendingUpdate; otherwise the pane is
// painted at once.
void CAdvPaneWnd::RepaintOrDefer() {
  if (GetSplitState()) {
    SetUpdatePending(TRUE);
  } else if (m_hWnd) {
    Invalidate();
    UpdateWindow();
  }
}

// The old context is gone even if no new one can be made. m_pMemDC is then null, and OnPaint draws
// straight to the window.
void CAdvPaneWnd::ReplaceMemDC() {
  delete m_pMemDC;
  m_pMemDC = nullptr;
  if (!m_hWnd) return;
  CClientDC dc(this);
  auto* p = new CDC;
  if (!p->CreateCompatibleDC(&dc)) {
    delete p;
    return;
  }
  p->SetMapMode(dc.GetMapMode());
  m_pMemDC = p;
}

// The key handed back belongs to the pool and is valid until ReleaseKeys. On failure *ppKey is
// null, so no old pointer survives.
BOOL CAdvPaneWnd::AddKey(LPCSTR lpszSymbol, CStockKey** ppKey) {
  const BOOL ok = m_keyPool.AddPoolStockKey(lpszSymbol, 0, 1, 1);
  *ppKey = ok ? m_keyPool.GetPoolStockKey(lpszSymbol) : nullptr;
  return ok;
}

BOOL CAdvPaneWnd::OpenSymbols() {
  // The old keys must go first, since another kind may need another index symbol. Afterwards
  // m_pStatKey stays null for kinds 11 and 12.
  ReleaseKeys();
  const int kind = AdvID();
  const char* index = kind == 11 ? "000001.SH" : kind == 12 ? "399001.sz" : "TSE.TW";
  BOOL ok = AddKey(index, &m_pIndexKey);
  if (kind >= 1 && kind <= 10) ok = AddKey("TSEADV.TW", &m_pStatKey);
  return ok;
}

// Updates the lists behind both charts and sets the snapshot chart's width in slots. It goes by
// the current kind, so it has to follow a change of settings.
void CAdvPaneWnd::RefreshTicks(BOOL bIndex, BOOL bStat) {
  int a, b, c, d;
  if (!GetSettings() || !GetSeriesOfKind(&a, &b, &c, &d)) return;
  // A list asked twice (a kind whose two lines share one) is read once.
  if (bIndex && m_pIndexKey) {
    m_pIndexKey->UpdateQuote();
    m_pIndexKey->UpdateTick(a, 0, 0);
    if (b != a) m_pIndexKey->UpdateTick(b, 0, 0);
  }
  if (bStat && m_pStatKey) {
    m_pStatKey->UpdateTick(c, 0, 0);
    if (d != c) m_pStatKey->UpdateTick(d, 0, 0);
  }
  const int kind = AdvID();
  // Kind 1 has room for 80 snapshots and kinds 2 to 10 for 30. Kinds 11 and 12 have no snapshots
  // and leave the number as it is.
  if (kind == 1) m_nSnapSlots = 80;
  else if (kind >= 2 && kind <= 10) m_nSnapSlots = 30;
}

// Gives the date as yyyymmdd, or 0 when there is none. CheckSnapshotDay takes a 0 as not newer
// than the session date and so does not start a new session.
int CAdvPaneWnd::QuoteDate(CStockKey* pKey) const {
  if (!pKey || !pKey->IsQuoteValid()) return 0;
  const int t = pKey->GetField(3);
  if (t <= 0 || t == static_cast<int>(kStockNoValue)) return 0;
  // The trading date may be kept as yyyymmdd already; a time value is converted.
  if (t >= 19000101 && t <= 29991231) return t;
  const CTime when(static_cast<time_t>(t));
  // Month 3 and day 5 add 305 to the year times 10000, which keeps later dates larger.
  return when.GetYear() * 10000 + when.GetMonth() * 100 + when.GetDay();
}

// Without a key the answer is 0, which differs from kStatClosed, so a missing index never counts
// as a closed session.
int CAdvPaneWnd::IndexField5() const { return m_pIndexKey ? m_pIndexKey->GetField(5) : 0; }

int CAdvPaneWnd::IndexRef() const {
  if (!m_pIndexKey) return 0;
  const int r = m_pIndexKey->GetField(6);
  return r == static_cast<int>(kStockNoValue) ? 0 : r;
}

// Never 0 or negative, because LoadSeries divides by it.
int CAdvPaneWnd::PriceBase() const {
  const int base = m_pIndexKey ? m_pIndexKey->GetDecimalBase() : 100;
  return base > 0 ? base : 100;
}

void CAdvPaneWnd::ReloadAll() {
  ReplaceMemDC();
  // A kind that no mapping knows (a page from an older version) shows kind 1.
  if (CAdvModeData* p = GetSettings())
    if (p->GetAdvID() < 1 || p->GetAdvID() > 12) p->SetAdvID(1);
  // Has to come after the kind is corrected, since the kind decides which symbols are opened.
  OpenSymbols();
  const int kind = AdvID();
  // The minute charts have no statistics symbol, so both pointers share the index key.
  if ((kind == 11 || kind == 12) && m_pIndexKey) m_pStatKey = m_pIndexKey;
  RefreshTicks(TRUE, TRUE);
  CPaneWnd::InitPane();
  if (m_pIndexKey) {
    InitRanges(kind, TRUE, TRUE);
    LoadSeries(TRUE, FALSE);
  }
  g_ZephLog(256).Write("CAdvPaneWnd::ReloadAll - chart %d, index %s, %d day points", kind, m_pIndexKey ? "open" : "missing",
                       m_nDayCount);
  if (kind >= 1 && kind <= 10 && m_pStatKey) {
    const int date = QuoteDate(m_pStatKey);
    if (date > SessionDate()) SessionDate() = date;
    int a, b, c, d;
    GetSeriesOfKind(&a, &b, &c, &d);
    // Live snapshots need data in the statistics list and a session that is still open. In the
    // other case one point is taken from the day line.
    if (m_pStatKey->GetTickCurrentIndex(c) > 0 && (!m_pIndexKey || IndexField5() != kStatClosed)) {
      CheckSnapshotDay(kind);
      TrimToCurrentMinute(kind);
      // The earlier snapshots are copied first. AppendSnapshot then writes the new one to the
      // store only, and LoadSeries brings that last record into the pane.
      CopySnapshots();
      AppendSnapshot(kind);
      LoadSeries(FALSE, TRUE);
    } else {
      RebuildFromDayLine(kind);
    }
  }
}

// ---- notifications

BOOL CAdvPaneWnd::IsNotifyForKey(int nKind, const void* record, int nSeriesA, int nSeriesB, CStockKey* pKey) {
  // A notification counts if it concerns either of the two lists, since each chart may draw a line
  // from both.
  return IsSeriesNotifyForKey(nKind, record, pKey, [=](int s) { return s == nSeriesA || s == nSeriesB; });
}

LRESULT CAdvPaneWnd::OnVeltDataNotify(WPARAM wParam, LPARAM lParam) {
  if (!IsInitialized() || !GetSettings()) return 0;
  const int kind = static_cast<int>(wParam);
  const void* record = reinterpret_cast<const void*>(lParam);
  if (kind == 1) {
    // A hidden pane has released its keys and must not open them again here; ShowPane reloads when
    // it appears.
    if (IsWindowVisible()) ReopenAndReload();
    return 0;
  }
  const int r = OnIndexKeyNotify(kind, record);
  const int adv = AdvID();
  // For kinds 11 and 12 the statistics key may be the index key itself, which must not process the
  // same record twice.
  if (r > 0 || adv == 11 || adv == 12) return r;
  return OnStatKeyNotify(kind, record);
}

void CAdvPaneWnd::ReopenAndReload() {
  if (!OpenSymbols()) return;
  RefreshTicks(TRUE, FALSE);
  ResetDayLines();
  // Stored before LoadSeries runs, whose second argument then copies this newest record into the
  // pane.
  AppendSnapshot(AdvID());
  InitRanges(AdvID(), TRUE, FALSE);
  LoadSeries(TRUE, TRUE);
  RepaintOrDefer();
}

// Reloads the day chart alone; the snapshot store and the pane's copies keep their contents.
void CAdvPaneWnd::CommonReload() {
  RefreshTicks(TRUE, FALSE);
  ResetDayLines();
  InitRanges(AdvID(), TRUE, FALSE);
  LoadSeries(TRUE, FALSE);
  RepaintOrDefer();
}

int CAdvPaneWnd::OnIndexKeyNotify(int nKind, const void* record) {
  int a, b, c, d;
  if (!GetSettings() || !GetSeriesOfKind(&a, &b, &c, &d)) return 0;
  if (!m_pIndexKey) return 0;
  // The key takes in the record first, because the list counts tested below depend on it.
  const int r = m_pIndexKey->OnVeltSDataNotify(nKind, record);
  const int adv = AdvID();
  switch (nKind) {
    case 2:
      if (r && IsWindowVisible() && OpenSymbols()) CommonReload();
      break;
    case 3:
      if (IsNotifyForKey(3, record, a, b, m_pIndexKey)) CommonReload();
      break;
    case 4:
    case 5:
      if (IsNotifyForKey(nKind, record, a, b, m_pIndexKey) && m_pIndexKey->GetTickCurrentIndex(a) > 0 &&
          m_pIndexKey->GetTickCurrentIndex(b) > 0) {
        RefreshTicks(TRUE, TRUE);
        // Back to the starting range, since the snapshots are copied again below and can only
        // widen it. Old extremes would otherwise stay on the axis after their records were
        // dropped.
        m_dSnapMax = 55;
        m_dSnapMin = 45;
        m_dSnapVolMax = 1;
        m_dSnapVolMin = 0;
        InitRanges(adv, TRUE, TRUE);
        LoadSeries(TRUE, FALSE);
        if (IndexField5() == kStatClosed) {
          RebuildFromDayLine(adv);
        } else {
          CheckSnapshotDay(adv);
          TrimToCurrentMinute(adv);
          // Record 0 becomes the latest day point. In an empty store it is then counted as the
          // first snapshot, or CopySnapshots would have nothing to copy.
          SetSnapshotFromDayLine(adv);
          if (GetSnapshotCount(adv) == 0) BumpSnapshotCount(adv);
          CopySnapshots();
        }
        RecalcScales();
        RepaintOrDefer();
      }
      break;
    case 6:
      if (IsNotifyForKey(6, record, a, b, m_pIndexKey)) {
        ResetDayLines();
        InitRanges(adv, TRUE, TRUE);
        LoadSeries(TRUE, FALSE);
        // Without a live session, or with both lists still empty, the snapshot chart falls back to
        // the day line.
        if (IndexField5() == kStatClosed ||
            (m_pIndexKey->GetTickCurrentIndex(a) == 0 && m_pIndexKey->GetTickCurrentIndex(b) == 0))
          RebuildFromDayLine(adv);
        RepaintOrDefer();
      }
      break;
    default:
      break;
  }
  return r;
}

int CAdvPaneWnd::OnStatKeyNotify(int nKind, const void* record) {
  int a, b, c, d;
  if (!GetSettings() || !GetSeriesOfKind(&a, &b, &c, &d) || !m_pStatKey) return 0;
  const int r = m_pStatKey->OnVeltSDataNotify(nKind, record);
  const int adv = AdvID();
  if (nKind == 3) {
    if (!IsNotifyForKey(3, record, c, d, m_pStatKey)) return r;
    // Both halves are needed: this empties the shared store, and ResetSnapshots the pane's own
    // arrays, count and range.
    ResetSnapshotCount(adv);
    ResetSnapshots();
    InitRanges(adv, TRUE, TRUE);
    CRect rc;
    if (m_hWnd) GetClientRect(&rc);
    CalcSnapGrid(rc.Height(), 2);
  } else if (nKind == 4) {
    if (!IsNotifyForKey(4, record, c, d, m_pStatKey)) return r;
    RefreshTicks(TRUE, TRUE);
    // When the chart is full, the oldest quarter makes room: 20 of 80 slots or 7 of 30. Every
    // remaining record has then moved, so all are copied again before the new one is appended.
    if (m_nSnapCount >= m_nSnapSlots) {
      CheckSnapshotDay(adv);
      DropOldSnapshots(adv, m_nSnapSlots / 4);
      CopySnapshots();
    }
    AppendSnapshot(adv);
    LoadSeries(FALSE, TRUE);
    RecalcScales();
  } else {
    // Other notifications change nothing on the chart, so they end here without a repaint.
    return r;
  }
  if (IndexField5() == kStatClosed) RebuildFromDayLine(adv);
  RepaintOrDefer();
  return r;
}

LRESULT CAdvPaneWnd::OnDataReset(WPARAM, LPARAM) {
  if (!IsInitialized() || !GetSettings()) return 0;
  ResetDayLines();
  ReplaceMemDC();
  if (m_pIndexKey) m_pIndexKey->ClearBuffer(1);
  RefreshTicks(TRUE, FALSE);
  if (m_pIndexKey) m_pIndexKey->UpdateData(1);
  InitRanges(AdvID(), TRUE, FALSE);
  Invalidate();
  UpdateWindow();
  return 0;
}

LRESULT CAdvPaneWnd::OnColorChanged(WPARAM, LPARAM) {
  if (IsInitialized()) Invalidate();
  return 0;
}

// ---- commands

void CAdvPaneWnd::OnSettings() {
  if (!GetSettings() || IsPageLocked()) return;
  CPaneSettingsCmd(GetPaneFrame()).EditAdvSettings(this);
}

BOOL CAdvPaneWnd::ApplySettings(CAdvModeData* pNew) {
  CAdvModeData* pOwn = GetSettings();
  if (!pOwn || !pNew) return FALSE;
  SetDocModified(2, TRUE, 0);
  // Remembered before CopyFrom overwrites the pane's settings, since the tests below need the old
  // values to tell what changed.
  const int adv = pOwn->GetAdvID(), type = pOwn->GetType(), title = pOwn->GetShowTitle();
  const int overlap = pOwn->GetOverlap(), size = pOwn->GetFontSize();
  const CString text = pOwn->GetTextFontFace(), digit = pOwn->GetDigitFontFace();
  pOwn->CopyFrom(*pNew);
  if (pOwn->GetAdvID() < 1 || pOwn->GetAdvID() > 12) pOwn->SetAdvID(1);
  const int kind = pOwn->GetAdvID();
  if (kind != adv) {
    OpenSymbols();
    if ((kind == 11 || kind == 12) && m_pIndexKey) m_pStatKey = m_pIndexKey;
    // The arrays still hold the old kind's values, which mean something else under the new kind,
    // so they go before anything is loaded.
    ResetAll();
    RefreshTicks(TRUE, TRUE);
    InitRanges(kind, TRUE, TRUE);
    LoadSeries(TRUE, FALSE);
    int a, b, c, d;
    GetSeriesOfKind(&a, &b, &c, &d);
    // With no statistics data yet there is no snapshot to append, so the day line supplies the
    // point.
    if (m_pStatKey && m_pStatKey->GetTickCurrentIndex(c) == 0 && m_pStatKey->GetTickCurrentIndex(d) == 0) {
      RebuildFromDayLine(kind);
    } else if (IndexField5() == kStatClosed) {
      RebuildFromDayLine(kind);
    } else {
      CheckSnapshotDay(kind);
      CopySnapshots();
      AppendSnapshot(kind);
      LoadSeries(FALSE, TRUE);
    }
    RecalcScales();
    RefreshFrameTabs();
    if (m_hWnd) Invalidate();
  }
  if (m_hWnd && (pOwn->GetShowTitle() != title || pOwn->GetType() != type || pOwn->GetOverlap() != overlap))
    Invalidate();
  // Fonts change the room that text takes, so the scales are worked out again, unlike for the
  // title or overlap setting.
  if (pOwn->GetFontSize() != size || pOwn->GetTextFontFace() != text || pOwn->GetDigitFontFace() != digit) {
    RecalcScales();
    if (m_hWnd) Invalidate();
  }
  RepaintOrDefer();
  return TRUE;
}

void CAdvPaneWnd::OnFontSize(UINT nID) {
  CAdvModeData* p = GetSettings();
  if (!IsInitialized() || !p) return;
  // Command 6105 enlarges, 6106 reduces and the remaining 6107 restores the size. If the size did
  // not change, for instance at a limit, the document is not marked as modified.
  const BOOL changed = nID == 6105 ? p->IncreaseFontSize() : nID == 6106 ? p->DecreaseFontSize() : p->ResetFontSize();
  if (!changed) return;
  RecalcScales();
  Invalidate();
  SetDocModified(2, TRUE, 0);
}

void CAdvPaneWnd::OnToggleTitle() {
  CAdvModeData* p = GetSettings();
  if (!p) return;
  p->SetShowTitle(p->GetShowTitle() ? 0 : 1);
  Invalidate();
  SetDocModified(2, TRUE, 0);
}

void CAdvPaneWnd::OnUpdateToggleTitle(CCmdUI* pCmdUI) {
  CAdvModeData* p = GetSettings();
  pCmdUI->SetCheck(p && p->GetShowTitle() ? 1 : 0);
}

void CAdvPaneWnd::OnResetSystemFiles() {
  if (CWnd* pMain = GetPaneHooks().fnMainFrame ? GetPaneHooks().fnMainFrame(this) : nullptr)
    pMain->PostMessage(WM_COMMAND, 6122);
}

void CAdvPaneWnd::OnContextMenu(CWnd*, CPoint point) {
  if (!GetSettings() || !CanUseMenu()) return;
  CPaneFocus focus(this);
  CMenu menu;
  if (!menu.LoadMenu(kMenu)) return;
  CMenu* pPopup = menu.GetSubMenu(0);
  if (!pPopup) return;
  if (CPageViewWnd* pView = GetPageView()) pView->FilterPaneMenu(pPopup);
  AppendLinkMenuItem(pPopup);
  FilterContextMenu(pPopup);
  TrackPaneMenu(pPopup, point);
}

// ---- painting and printing

void CAdvPaneWnd::EnsureBackBuffer() {
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  // A bitmap that is large enough is kept when the pane shrinks. One of 800 x 600 still serves 640
  // x 480, but 640 x 700 needs a new one.
  if (m_pBackBitmap && m_szBack.cx >= rc.Width() && m_szBack.cy >= rc.Height()) return;
  delete m_pBackBitmap;
  m_pBackBitmap = nullptr;
  // The bitmap is made to match the window's context. Matching a fresh memory context would give a
  // monochrome one.
  CClientDC dc(this);
  auto* p = new CBitmap;
  if (!p->CreateCompatibleBitmap(&dc, rc.Width(), rc.Height())) {
    delete p;
    return;
  }
  m_pBackBitmap = p;
  m_szBack = CSize(rc.Width(), rc.Height());
}

void CAdvPaneWnd::OnPaint() {
  CPaintDC dc(this);
  EnsureBackBuffer();
  if (m_pMemDC && m_pBackBitmap) {
    CBitmap* pOld = m_pMemDC->SelectObject(m_pBackBitmap);
    CRect clip;
    dc.GetClipBox(&clip);
    // The memory context outlives a single paint, and IntersectClipRect can only shrink its
    // region. Without this reset the area left by an earlier paint would cut off the present one.
    m_pMemDC->SelectClipRgn(nullptr);
    m_pMemDC->IntersectClipRect(&clip);
    DrawPane(m_pMemDC);
    dc.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), m_pMemDC, clip.left, clip.top, SRCCOPY);
    // A bitmap still selected into a context cannot be deleted, and EnsureBackBuffer may need to
    // replace it on the next paint.
    m_pMemDC->SelectObject(pOld);
  } else {
    DrawPane(&dc);
  }
}

void CAdvPaneWnd::PrintPaneAt(CDC* pDC, BOOL bPrinting, int, const CRect&, int, int) { DrawToDC(pDC, bPrinting); }

void CAdvPaneWnd::DrawToDC(CDC* pDC, BOOL) {
  if (!pDC || !m_hWnd) return;
  EnsureBackBuffer();
  const auto& fn = GetPageViewHooks().fnIsPreviewing;
  const BOOL preview = fn ? fn(this) : FALSE;
  CRect rc;
  GetClientRect(&rc);
  // One surface serves all panes of this class and lives until the program ends, so its content is
  // valid only during this call.
  static COffscreenDC s_surface;
  CDC* pSurface = s_surface.GetDC(rc.Width(), rc.Height(), !preview);
  if (pSurface && m_pMemDC && m_pBackBitmap) {
    CBitmap* pOld = m_pMemDC->SelectObject(m_pBackBitmap);
    pSurface->SelectClipRgn(nullptr);
    DrawPane(pSurface);
    BlitBackBuffer(pDC, pSurface, 0, 0, rc.Width(), rc.Height(), preview);
    m_pMemDC->SelectObject(pOld);
  } else {
    DrawPane(pDC);
  }
}

// ---- tool tips

INT_PTR CAdvPaneWnd::OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const {
  // The id carries both the line and the index, so moving to another point gives another id and
  // thereby a new tip. The answer -1 means that there is nothing under the mouse.
  CRect hit;
  const int id = ToolIdAt(point, &hit);
  if (id < 0) return -1;
  if (pTI) {
    pTI->hwnd = m_hWnd;
    pTI->uId = static_cast<UINT_PTR>(id);
    pTI->rect = hit;
    // The text is not built here; the control asks for it later, and OnToolTipText rebuilds it
    // from the id alone.
    pTI->lpszText = LPSTR_TEXTCALLBACK;
  }
  return id;
}

// Serves both the ANSI and the Unicode request. Setting a maximum width makes the control honour
// line breaks, which the two-line minute tips need.
BOOL CAdvPaneWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  if (!pNMHDR) return FALSE;
  ::SendMessage(pNMHDR->hwndFrom, TTM_SETMAXTIPWIDTH, 0, 32767);
  const CString text = TipTextOfId(static_cast<int>(pNMHDR->idFrom));
  if (text.IsEmpty()) return FALSE;
  // Cut at 80 bytes on a character boundary, so a Big5 character is never split.
  FillTipText(pNMHDR, text, pResult);
  return TRUE;
}
