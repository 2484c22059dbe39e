/*
 * Runs a board of option series: a chain of call and put rows shown in two grids around a strike
 * column, in one grid beside it, or in a spread grid. The settings are copied into members first;
 * RebuildChain then fetches the product's related ids, fills the chain combo and hands over to
 * SelectChain, which makes m_pChain. From there one path recurs: RecalcLayout finds how many rows
 * fit, SubscribeVisibleRows puts their ids in the quote pool, LoadQuoteBuffers fills the buffers
 * and RefreshAll repaints. Incoming records pass through the key pools before the affected parts
 * are redrawn. m_pChain is null while no chain is built, so its users test it first.
 */
#include "OptionPaneWnd.h"

#include <VeltProxy.h>
#include "ZephAppBase.h"
#include <ZephTitleMgr.h>

#include <algorithm>
#include <cstring>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "FontRef.h"
#include "NotifyRecord.h"
#include "OptionModeData.h"
#include "PaneFrame.h"
#include "PaneMessages.h"
#include "PaneRecord.h"
#include "QuoteDataBuf.h"

IMPLEMENT_DYNCREATE(COptionPaneWnd, CPaneWnd)

OptionPaneHooks& GetOptionPaneHooks() {
  // One set of hooks serves the whole program and is built at the first call. Callers test each
  // hook before using it, since it may not be set.
  static OptionPaneHooks h;
  return h;
}

namespace {

// Every pane passes the same owner to its key pools.
constexpr char kPoolOwner[] = "AdvPaneWnd";
constexpr UINT kGridCall = 10, kGridPut = 11, kChainCombo = 1242, kProductCombo = 1245, kScroll = 9165;
constexpr int kComboWidth = 160;

// Record 3 of a series: its contract text.
BOOL Record3Of(const CString& id, CString& text) {
  ExtAttr* recs = nullptr;
  int n = 0;
  if (!VeltGetExtendAttr(3, id, &recs, &n) || !recs) return FALSE;
  BOOL found = FALSE;
  for (int i = 0; i < n && !found; i++)
    if (recs[i].number == 3 && recs[i].text[0]) {
      // strnlen stops at the field's size, so a text that fills the array with no terminator is
      // still read within bounds.
      text = CString(recs[i].text, static_cast<int>(strnlen(recs[i].text, sizeof recs[i].text)));
      found = TRUE;
    }
  // The array belongs to this function once the call succeeds. The text was copied into a CString
  // above, so nothing points into it any more.
  delete[] recs;
  return found;
}

// The ids a symbol has of a relation, in the proxy's order.
BOOL RelatedIDs(LPCSTR lpszID, int nRelation, CStringArray& out) {
  out.RemoveAll();
  void* h = VeltGetSymbol(lpszID);
  if (!h) return FALSE;
  VeltSymbolEntry* entries = nullptr;
  int count = 0;
  const BOOL ok = VeltGetSymbolRelation(h, nRelation, &entries, &count);
  for (int i = 0; ok && i < count; i++) {
    // Ids may fill their field without a terminator or carry trailing blanks; both are handled
    // here, and an id of blanks alone is dropped.
    CString id(entries[i].id, static_cast<int>(strnlen(entries[i].id, sizeof entries[i].id)));
    id.TrimRight();
    if (!id.IsEmpty()) out.Add(id);
  }
  // Runs after a failed call too: the pointer starts as null and deleting null does nothing. The
  // symbol's handle is released on both outcomes.
  delete[] entries;
  VeltReleaseSymbol(h);
  return ok;
}

// A quote field's column caption.
CString FieldCaption(int nField) {
  static CZephTitleMgr names;
  CString s = names.GetFieldName(nField);
  // A field with no known name shows its number, so its column can still be told from the others.
  if (s.IsEmpty()) s.Format("%d", nField);
  return s;
}

}  // namespace

// The numbers must match the ids the controls are created with. 1242 and 1245 are kChainCombo and
// kProductCombo written out, so a change to one has to be made in both places.
BEGIN_MESSAGE_MAP(COptionPaneWnd, CPaneWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_TIMER()
  ON_WM_CONTEXTMENU()
  ON_WM_MOUSEWHEEL()
  ON_WM_VSCROLL()
  ON_CBN_SELENDOK(1242, OnSelChain)
  ON_CBN_SELENDOK(1245, OnSelProduct)
  ON_CBN_SELENDOK(COptionPaneWnd::kLinkedCombo, OnSelLinked)
  ON_COMMAND_RANGE(9151, 9152, OnTypeCmd)
  ON_UPDATE_COMMAND_UI_RANGE(9151, 9152, OnUpdateTypeCmd)
  ON_COMMAND_RANGE(9153, 9156, OnShowTypeCmd)
  ON_UPDATE_COMMAND_UI_RANGE(9153, 9156, OnUpdateShowTypeCmd)
  ON_COMMAND_RANGE(6105, 6107, OnFontSize)
  ON_COMMAND(6115, OnSettings)
  ON_COMMAND(6121, OnResetSystemFiles)
  ON_COMMAND_RANGE(8034, 8035, OnExport)
  ON_COMMAND_RANGE(100, 300, OnRowCommand)
  ON_COMMAND(6120, OnAddToList)
  ON_MESSAGE(WM_USER + 427, OnRowMenu)
  ON_MESSAGE(WM_USER + 428, OnRowOpen)
  ON_MESSAGE(WM_DATA_NOTIFY, OnVeltDataNotify)
  ON_MESSAGE(WM_PANE_SET_SYMBOL, OnSetSymbol)
  ON_MESSAGE(WM_COLORSCHEME_CHANGED, OnColorSchemeChanged)
  ON_MESSAGE(WM_DATA_RESET, OnDataReset)
  ON_CONTROL_RANGE(BN_CLICKED, 1106, 1109, OnSpreadTypeCmd)
  ON_CBN_SELENDOK(1247, OnSelStrikeGap)
  ON_CBN_SELENDOK(1248, OnSelSpreadMonth)
  ON_WM_CTLCOLOR()
  ON_WM_SETCURSOR()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_KEYDOWN()
  ON_COMMAND_RANGE(1102, 1105, OnPageButton)
  ON_CONTROL_RANGE(CBN_SELENDOK, 1243, 1244, OnSelSide)
  ON_COMMAND(9157, OnFitColumns)
  ON_COMMAND(COptionPaneWnd::kCycleButton, ToggleCycle)
END_MESSAGE_MAP()

COptionPaneWnd::COptionPaneWnd() : m_poolKeys(0), m_poolSpot(0), m_poolQuote(0) {}

COptionPaneWnd::~COptionPaneWnd() {
  // Each buffer is released before it is deleted, the same order LoadQuoteBuffers follows when it
  // makes one anew.
  for (CQuoteDataBuf** pp : {&m_pQuoteBufCall, &m_pQuoteBufPut})
    if (*pp) {
      (*pp)->Release();
      delete *pp;
      *pp = nullptr;
    }
  // OnDestroy has normally deleted the chain and set the pointer to null, which makes this a
  // no-op; it matters for a pane destroyed without going through OnDestroy.
  delete m_pChain;
}

// Null when the mode data is missing or of another class. Callers check for it and mostly do
// nothing then.
COptionModeData* COptionPaneWnd::GetOptionModeData() { return dynamic_cast<COptionModeData*>(GetModeDataOfKind(6)); }

BOOL COptionPaneWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Keeps the pane's own painting off the grids, combos and buttons lying on it.
  cs.style |= WS_CLIPCHILDREN;
  return CPaneWnd::PreCreateWindow(cs);
}

// ---- life

int COptionPaneWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CPaneWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const CRect empty(0, 0, 0, 0);
  // Returning -1 from here makes Windows give up the whole window, so a pane whose controls could
  // not be made never comes up, save for the scroll bar, which is skipped when there is no colour
  // scheme.
  if (!m_gridCall.CreateGrid(this, empty, kGridCall) || !m_gridPut.CreateGrid(this, empty, kGridPut)) return -1;
  m_gridCall.SetSource(this, TRUE);
  m_gridPut.SetSource(this, FALSE);
  for (COptionQuoteGrid* g : {&m_gridCall, &m_gridPut}) {
    g->SetFixedColumns(0);
    g->SetFirstColumn(0);
  }
  // There is no CBS_SORT: entries must stay in the order added, because a combo's selection is
  // used directly as an index into the month or strike array. CBS_HASSTRINGS keeps the texts
  // readable in an owner-drawn combo, which saving and restoring the chosen entry needs.
  const DWORD combo = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_HASSTRINGS | CBS_OWNERDRAWFIXED | CBS_DROPDOWNLIST;
  if (!m_cbChain.Create(combo, CRect(0, 0, 0, 200), this, kChainCombo)) return -1;
  if (!m_cbProduct.Create(combo, CRect(0, 0, 0, 160), this, kProductCombo)) return -1;
  if (!m_cbLinked.Create(combo & ~WS_VISIBLE, CRect(0, 0, 0, 160), this, kLinkedCombo)) return -1;
  // The spread board's controls live with the pane, shown in display mode 4 only.
  if (!m_cbStrikeGap.Create(combo & ~WS_VISIBLE, CRect(0, 0, 0, 200), this, 1247)) return -1;
  static const UINT kSpreadTexts[4] = {43401, 43402, 43409, 43410};
  for (int i = 0; i < 4; i++) {
    CString text;
    text.LoadString(kSpreadTexts[i]);
    // WS_GROUP on buttons 0 and 2 splits the four into pairs, 1106 with 1107 and 1108 with 1109,
    // so choosing one clears just its partner.
    const DWORD style = WS_CHILD | BS_AUTORADIOBUTTON | (i % 2 == 0 ? WS_GROUP : 0);
    if (!m_rbtnSpread[i].Create(text, style, empty, this, static_cast<UINT>(1106 + i))) return -1;
  }
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  // Without a colour scheme no scroll bar is made. The layout then gives the rows its 16 pixels,
  // and UpdateScrollBar returns at once.
  if (CColorScheme* pScheme = fn ? fn(this) : nullptr) {
    if (!m_scrollV.Create(0x54000301, empty, this, kScroll, pScheme->GetStyle())) return -1;
  }
  for (UINT id = 1102; id <= 1105; id++)
    if (!GetPageButton(id).Create("", WS_CHILD | WS_CLIPSIBLINGS | BS_CENTER | BS_OWNERDRAW, empty, this, id)) return -1;
  if (!m_btnCycle.Create("", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_CENTER | BS_CHECKBOX, empty, this, kCycleButton))
    return -1;
  m_btnCycle.SetBitmap(57, 16, 16, 6);
  m_btnCycle.SetDrawState(2, 1);
  if (!CreateSideSelectors()) return -1;
  CreateTips();
  return 0;
}

void COptionPaneWnd::OnDestroy() {
  // Child windows go first, then the chain data, the timers and the pool entries, while the pane's
  // own window still exists. The base comes last.
  DestroySpreadGrid();
  DestroyContractWnd();
  DestroyQuotePane(TRUE);
  DestroyQuotePane(FALSE);
  m_index.FreeChainLists();
  delete m_pChain;
  // Set to null because the destructor deletes the pointer again.
  m_pChain = nullptr;
  KillTimer(kCycleTimer);
  SetTickListener(FALSE);
  KillTimer(kFastTimer);
  m_poolKeys.ClearPoolStockKey();
  m_poolSpot.ClearPoolStockKey();
  if (m_hQuoteList) m_poolQuote.RemoveQuoteListWithData(m_hQuoteList);
  m_hQuoteList = 0;
  // The base leaves the stock manager's notify list.
  CPaneWnd::OnDestroy();
}

void COptionPaneWnd::SetTickListener(BOOL bAdd) {
  // Adding or removing twice does nothing, so RebuildChain and OnDestroy can call this without
  // knowing the present state.
  if (bAdd == m_bListening) return;
  if (const auto& fn = GetOptionPaneHooks().fnTickListener) fn(this, bAdd);
  m_bListening = bAdd;
}

void COptionPaneWnd::LoadPaneSettings() {
  COptionModeData* p = GetOptionModeData();
  if (!p) return;
  // Stored values are brought into range here, so the rest of the pane can rely on them: a type
  // other than 2 becomes 1, a show type outside 1 to 4 becomes 1, and a cycle of 1 second becomes
  // 3, one of 600 becomes 180.
  m_nType = p->GetType() == 2 ? 2 : 1;
  m_nShowType = p->m_nShowType >= 1 && p->m_nShowType <= 4 ? p->m_nShowType : 1;
  m_nSpreadType = std::clamp(p->m_nSpreadQuoteType, 1, 4);
  m_bCallSort = p->GetCall() != 0;
  m_nSortColumn = p->GetSortColumnIndex();
  m_nSortState = std::clamp(p->GetAscending(), 0, 2);
  m_bCycle = p->GetCycleMode() ? TRUE : FALSE;
  m_nCycleSec = std::clamp(p->GetCycleSec(), 3, 180);
  m_bShowArbitrage = p->m_bShowArbitrage > 0;
  m_bShowQuote = p->m_bShowQuote > 0;
  SyncMultiMonth();
}

void COptionPaneWnd::InitPane() {
  COptionModeData* p = GetOptionModeData();
  if (!p) return;
  // InitPane can run again on a pane already set up; the flag keeps the pools from being
  // initialised twice.
  if (!IsInitialized() && !m_bPoolsInit) {
    m_poolKeys.Init(kPoolOwner);
    m_poolSpot.Init(kPoolOwner);
    m_poolQuote.Init(kPoolOwner);
    m_bPoolsInit = TRUE;
  }
  if (m_scrollV.GetSafeHwnd())
    if (const auto& fn = GetDrawHelperHooks().fnColorScheme)
      if (CColorScheme* pScheme = fn(this)) m_scrollV.ColorSetChange(pScheme->GetStyle());
  CStockKey::AddInfoData(17);
  if (p->KeepUnderlying())
    g_ZephLog(256).Write("COptionPaneWnd::InitPane - the page's symbol has no options: %s shown",
                         static_cast<LPCSTR>(p->GetSymbolID()));
  // Has to come before the controls, columns and chain are built, as they all go by m_nType,
  // m_nShowType and the other members set here.
  LoadPaneSettings();
  m_bMenuOpen = m_bDirty = FALSE;
  StyleControls();
  FillProductComboIfEmpty();
  FillStrikeGapCombo();
  ShowSpreadType();
  if (m_nShowType == 4) {
    // The spread grid must exist before RebuildChain, whose layout step places it and whose load
    // step hands it the rows.
    PrepareSpreadMode();
    CreateSpreadGrid();
  }
  p->SetGridAlign(1);
  if (p->GetFirstCol() < 0) p->SetFirstCol(0);
  InitGridColumns();
  m_bCentered = FALSE;
  // The kept combo flag makes SelectChain stay with the entry FillChainCombo picked, instead of
  // working out the default again.
  RebuildChain(TRUE, TRUE, TRUE, TRUE, TRUE);
  InitSplitter();
  SyncLowerPanes();
  SyncLowerPaneSymbols();
  RecalcLayout(TRUE);
  CPaneWnd::InitPane();
  // Needs the visible row count from RecalcLayout to know how far above the at-the-money row the
  // page must start.
  CenterOnAtTheMoney();
  RefreshAll();
}

void COptionPaneWnd::ShowPane(BOOL bShow) {
  CPaneWnd::ShowPane(bShow);
  if (m_pContractWnd) m_pContractWnd->ShowData(bShow);
  ShowQuotePanes(bShow);
  if (bShow && IsInitialized()) {
    // FillProductComboIfEmpty may change m_strProduct, so the old one is held for
    // FollowProductChange to compare with.
    const CString before = m_strProduct;
    FillProductComboIfEmpty();
    FollowProductChange(before);
  }
  if (bShow && IsInitialized() && IsUpdatePending()) {
    // The flag was set by records that came while the pane was hidden. They were not drawn then,
    // so the buffers are loaded again from the pool's current keys.
    SetUpdatePending(FALSE);
    LoadQuoteBuffers(TRUE, FALSE);
    RefreshAll();
  }
}

void COptionPaneWnd::ApplyModeData(CModeData* pData) {
  COptionModeData* pOwn = GetOptionModeData();
  auto* pNew = dynamic_cast<COptionModeData*>(pData);
  if (!pOwn || !pNew) return;
  // The differences must be taken before CopyFrom overwrites the old settings and LoadPaneSettings
  // the old members; afterwards both sides would be equal.
  const BOOL product = pOwn->GetSymbolID() != pNew->GetSymbolID();
  const BOOL type = pOwn->GetType() != pNew->GetType();
  const BOOL wasSpread = m_nShowType == 4;
  const BOOL wasArbitrage = m_bShowArbitrage;
  pOwn->CopyFrom(*pNew);
  LoadPaneSettings();
  // The arbitrage columns turned on: their linked futures come from the combo.
  if (m_bShowArbitrage && !wasArbitrage && m_cbLinked.GetSafeHwnd() && m_cbLinked.GetCount() <= 0) {
    FillLinkedSymbolCombo();
    UpdateSelSymbol();
  }
  InitGridColumns();
  FillStrikeGapCombo();
  ShowSpreadType();
  // True when the spread board is entered or left, not when it merely stays on.
  const BOOL spread = wasSpread != (m_nShowType == 4);
  if (spread && m_nShowType == 4) {
    PrepareSpreadMode();
    CreateSpreadGrid();
  } else if (spread) {
    DestroySpreadGrid();
  }
  if (m_pSpreadGrid) m_pSpreadGrid->SetSpreadType(m_nSpreadType);
  SyncLowerPanes();
  ApplyLowerPaneFonts();
  // These changes need other rows, so the chain is built again. Anything else keeps the chain and
  // its position and just lays out and fills the same rows.
  if (product || type || spread) {
    // The old selection is an index into the former chain's lists and means nothing in the new
    // ones.
    m_nMonthSel = m_nStrikeSel = -1;
    m_bCentered = FALSE;
    SyncProductCombo(pOwn);
    RebuildChain(TRUE, TRUE, TRUE, FALSE, FALSE);
    CenterOnAtTheMoney();
  } else {
    BuildSpreadRows();
    RecalcLayout(TRUE);
    SubscribeVisibleRows(TRUE);
    // The buffers are made anew, since the applied settings may have brought another set of
    // columns.
    LoadQuoteBuffers(TRUE, TRUE);
  }
  RefreshAll();
  NotifyPageModified(2);
}

void COptionPaneWnd::GetTitle(CString* pTitle) {
  if (!pTitle) return;
  pTitle->Empty();
  if (CPaneRecord* pRecord = GetPaneRecord()) pTitle->LoadString(IDS_PANE_TITLE_FIRST + pRecord->GetMode());
  // The product's name beside the kind's title.
  if (!m_strProduct.IsEmpty()) {
    CString name;
    CStaticKey::GetFieldString(m_strProduct, 2, name);
    if (name.IsEmpty()) name = m_strProduct;
    *pTitle += " " + name;
  }
}

void COptionPaneWnd::RefreshLayout() {
  if (!IsInitialized() || !GetOptionModeData()) return;
  RecalcLayout(TRUE);
  NotifyPageModified(2);
}

BOOL COptionPaneWnd::HasSymbol(LPCSTR lpszSymbol, CPaneWnd** ppFound) {
  if (ppFound) *ppFound = nullptr;
  // The search covers each expiry of the product, not just the chain on display, and compares
  // whole ids without regard to case.
  if (!lpszSymbol || !*lpszSymbol || !m_pChain) return FALSE;
  // A whole series id of the chain, the product or its spot.
  const CString s(lpszSymbol);
  BOOL found = s.CompareNoCase(m_strProduct) == 0 || s.CompareNoCase(m_strSpotID) == 0;
  for (INT_PTR i = 0; !found && i < m_index.m_arrMonths.GetSize(); i++) {
    auto* e = static_cast<COptionMonthEntry*>(m_index.m_arrMonths[i]);
    for (const CPtrArray* list : {&e->callRows, &e->putRows})
      for (INT_PTR k = 0; !found && k < list->GetSize(); k++)
        if (const COptionRow* r = RowAt(*list, k); r && s.CompareNoCase(r->id) == 0) found = TRUE;
  }
  if (found && ppFound) *ppFound = this;
  return found;
}

// ---- the chain

CStockKey* COptionPaneWnd::GetProductKey() {
  COptionModeData* p = GetOptionModeData();
  if (!p) return nullptr;
  CString s;
  p->GetActiveSymbol(s);
  // Stored even if the pool has no key for it and null is returned. CollectChainSymbols calls this
  // method for that effect alone.
  m_strProduct = s;
  return m_strProduct.IsEmpty() ? nullptr : m_poolKeys.GetPoolStockKey(m_strProduct);
}

CString COptionPaneWnd::LinkedSymbolOfMonth(const CString& strPattern, const CString& strMonthText) {
  const int star = strPattern.Find('*');
  // The star must be present and have something before it, and the month text needs its seven
  // characters. Otherwise the result is empty.
  if (star <= 0 || strMonthText.GetLength() < 7) return CString();
  // "2027/01" -> "202701".
  CString month = strMonthText.Left(4) + strMonthText.Mid(5, 2);
  // What follows the star is dropped: "ABC*" with "2027/01" gives "ABC202701.TF".
  return strPattern.Left(star) + month + ".TF";
}

BOOL COptionPaneWnd::CollectChainSymbols(CStringArray* pOut, BOOL bRefresh, BOOL bRebuilt) {
  if (!pOut) return FALSE;
  CStockKey* pKey = nullptr;
  if (bRefresh) {
    // The pool is emptied first, so the product's key has to be added again before it can be
    // looked up below. That is why GetProductKey's result is not used on the next line.
    m_poolKeys.ClearPoolStockKey();
    GetProductKey();
    if (m_strProduct.IsEmpty()) return FALSE;
    m_poolKeys.AddPoolStockKey(m_strProduct, 0, 1, 1);
    pKey = m_poolKeys.GetPoolStockKey(m_strProduct);
    if (!pKey) return FALSE;
    CString linked;
    CStaticKey::GetExtAttrField(m_strProduct, 17, "V1", linked);
    m_strLinkedID = linked;
    // An index underlying is its own spot.
    if (!pKey->GetSpotID(m_strSpotID) || m_strSpotID.IsEmpty()) m_strSpotID = m_strProduct;
    else m_poolKeys.AddPoolStockKey(m_strSpotID, 0, 1, 1);
  }
  // With neither flag set there is nothing to fetch: success with an empty list.
  if (!bRefresh && !bRebuilt) return TRUE;
  if (!pKey) pKey = GetProductKey();
  if (!pKey) return FALSE;
  CString id;
  pKey->GetID(id);
  return RelatedIDs(id, 4, *pOut);
}

BOOL COptionPaneWnd::RebuildChain(BOOL bReset, BOOL bRefreshSymbols, BOOL bRebuild, BOOL bKeepCombo, BOOL bKeepTabs) {
  // A full reset implies fresh symbols, so the old keys are cleared and added again even if
  // bRefreshSymbols is off.
  const BOOL refresh = bReset || bRefreshSymbols;
  BOOL rebuilt = FALSE;
  if (bReset || bRebuild) {
    // The chain goes before the lists it was made from. Until SelectChain makes the next one
    // m_pChain stays null, and the tick listener and fast timer are off in the meantime.
    delete m_pChain;
    m_pChain = nullptr;
    m_index.FreeChainLists();
    if (!bKeepCombo && m_cbChain.GetSafeHwnd()) m_cbChain.ResetContent();
    SetTickListener(FALSE);
    if (m_hWnd) KillTimer(kFastTimer);
    rebuilt = TRUE;
  }
  CStringArray ids;
  if (CollectChainSymbols(&ids, refresh, rebuilt)) {
    if (bRebuild) {
      // The order matters: the rows give the combo its entries, and the combo's entry decides
      // which chain SelectChain makes.
      m_index.BuildChainRows(ids, Record3Of);
      if (refresh) FillLinkedSymbolCombo();
      FillChainCombo();
      SelectChain(!bKeepCombo, !bKeepCombo);
      SetTickListener(TRUE);
      if (m_hWnd) SetTimer(kFastTimer, 200, nullptr);
    }
    if (!bKeepTabs)
      if (CPaneFrame* pFrame = GetPaneFrame()) pFrame->UpdateTabs(this);
    g_ZephLog(256).Write("COptionPaneWnd::RebuildChain - %s: %d expiries, %d strikes", static_cast<LPCSTR>(m_strProduct),
                         static_cast<int>(m_index.m_arrMonths.GetSize()), static_cast<int>(m_index.m_arrStrikes.GetSize()));
    return TRUE;
  }
  // No product or no related ids: the pane is laid out and repainted anyway, so that after a reset
  // the old rows vanish from the screen.
  if (CPaneFrame* pFrame = GetPaneFrame()) pFrame->UpdateTabs(this);
  RecalcLayout(TRUE);
  RefreshAll();
  return FALSE;
}

void COptionPaneWnd::FillChainCombo() {
  if (!m_cbChain.GetSafeHwnd()) return;
  m_cbChain.ResetContent();
  if (m_nType == 1) {
    // The default comes first; RestoreActiveItem below replaces it if the saved entry is still
    // among the new ones.
    m_nMonthSel = m_index.FindRegularMonth(0);
    for (INT_PTR i = 0; i < m_index.m_arrMonths.GetSize(); i++) {
      const int at = m_cbChain.AddString(COptionChainIndex::EntryText(static_cast<COptionMonthEntry*>(m_index.m_arrMonths[i])));
      m_cbChain.SetItemData(at, 2);
    }
  } else {
    m_nStrikeSel = 0;
    for (INT_PTR i = 0; i < m_index.m_arrStrikes.GetSize(); i++) {
      const int at = m_cbChain.AddString(static_cast<COptionStrikeEntry*>(m_index.m_arrStrikes[i])->strike);
      m_cbChain.SetItemData(at, 1);
    }
  }
  RestoreActiveItem();
  m_cbChain.SetCurSel(m_nType == 1 ? m_nMonthSel : m_nStrikeSel);
  m_cbChain.Invalidate();
  // The spread board's month combo offers the same expiries.
  if (m_pSpreadCombo && m_pSpreadCombo->GetSafeHwnd()) {
    m_pSpreadCombo->ResetContent();
    for (int i = 0; i < m_cbChain.GetCount(); i++) {
      CString text;
      m_cbChain.GetLBText(i, text);
      m_pSpreadCombo->AddString(text);
    }
    // The same entries in the same order, so one selection index fits both combos.
    m_pSpreadCombo->SetCurSel(m_cbChain.GetCurSel());
  }
}

// ActiveItem: the view number, a comma and the chosen entry's text.
void COptionPaneWnd::SaveActiveItem() {
  COptionModeData* p = GetOptionModeData();
  if (!p || !m_cbChain.GetSafeHwnd()) return;
  const int sel = m_cbChain.GetCurSel();
  if (sel < 0) return;
  CString text;
  m_cbChain.GetLBText(sel, text);
  CString item;
  // For the month view with the entry 2027/01 this gives "1,2027/01". The text is saved rather
  // than the index, which shifts when expiries come and go.
  item.Format("%d,%s", m_nType, static_cast<LPCSTR>(text));
  p->SetActiveItem(item);
}

void COptionPaneWnd::RestoreActiveItem() {
  COptionModeData* p = GetOptionModeData();
  if (!p || !m_cbChain.GetSafeHwnd()) return;
  const CString item = p->GetActiveItem();
  const int comma = item.Find(',');
  // An entry saved in the other view is ignored: "2,18000" does nothing while m_nType is 1. No
  // comma, or one at the very start, means there is nothing to restore.
  if (comma <= 0 || std::atoi(item.Left(comma)) != m_nType) return;
  const int at = m_cbChain.FindStringExact(-1, item.Mid(comma + 1));
  // An entry no longer listed, such as an expired month, leaves the default chosen by the caller.
  if (at < 0) return;
  (m_nType == 1 ? m_nMonthSel : m_nStrikeSel) = at;
}

void COptionPaneWnd::UpdateSelSymbol() {
  m_strSelSymbol.Empty();
  SetLinkedSymbols();
}

void COptionPaneWnd::SelectChain(BOOL bSelectDefault, BOOL bResort) {
  if (!m_cbChain.GetSafeHwnd() || m_cbChain.GetCount() <= 0) return;
  // A reference to the member, not a copy: the values that RestoreActiveItem and FindRegularMonth
  // set below show up in sel at once.
  int& sel = m_nType == 1 ? m_nMonthSel : m_nStrikeSel;
  if (sel < 0) {
    RestoreActiveItem();
  } else if (bSelectDefault) {
    m_nStrikeSel = 0;
    m_nMonthSel = m_index.FindRegularMonth(0);
    RestoreActiveItem();
  }
  // Catches both a failed restore, which leaves -1, and an index from a longer list. The combo has
  // at least one entry here, so 0 is valid.
  if (sel < 0 || sel >= m_cbChain.GetCount()) sel = 0;
  m_cbChain.SetCurSel(sel);
  if (m_pSpreadCombo && m_pSpreadCombo->GetSafeHwnd()) m_pSpreadCombo->SetCurSel(sel);
  SaveActiveItem();
  if (m_nType == 1) {
    // The spread board's legs need ascending strikes.
    const BOOL ascending = m_nShowType == 4 || !GetOptionModeData() || GetOptionModeData()->m_nPriceSortType == 1;
    // The sort works on the index entry itself and has to come before MakeChain, so that the new
    // chain is made in the wanted order.
    if (auto* e = static_cast<COptionMonthEntry*>(m_index.m_arrMonths.GetSize() > sel ? m_index.m_arrMonths[sel] : nullptr))
      m_index.SortMonthEntry(e, ascending);
  } else if (auto* e = static_cast<COptionStrikeEntry*>(m_index.m_arrStrikes.GetSize() > sel ? m_index.m_arrStrikes[sel]
                                                                                              : nullptr)) {
    m_index.SortStrikeEntry(e);
  }
  (void)bResort;
  delete m_pChain;
  m_pChain = m_index.MakeChain(m_nType, sel);
  // Row numbers belonged to the old chain.
  m_nSelRow = -1;
  // Turned, the columns are this strike's months.
  if (IsMultiMonth()) {
    if (m_pChain) m_pChain->topRow = 0;
    AddMultiMonthColumns();
  }
  BuildSpreadRows();
  UpdateSelSymbol();
  // From here each step feeds the next: the layout sets the visible row count, the subscription
  // adds keys for those rows and their spots, and the load reads those keys. The spot pool is
  // cleared in between so that it holds only what the new rows use.
  RecalcLayout(TRUE);
  m_poolSpot.ClearPoolStockKey();
  SubscribeVisibleRows(TRUE);
  LoadQuoteBuffers(TRUE, TRUE);
  // A kept sort applies to the new rows.
  if (m_nSortState && m_nType == 1 && m_nShowType != 4) SortRows();
}

CString COptionPaneWnd::RowSeriesID(BOOL bCall, int nChainRow) const {
  if (!m_pChain) return CString();
  const COptionRow* r = RowAt(bCall ? m_pChain->callRows : m_pChain->putRows, nChainRow);
  // A row with a negative state yields an empty id, as does a missing row. The subscription,
  // buffers and tips skip such rows on that sign.
  return r && r->state >= 0 ? CString(r->id) : CString();
}

void COptionPaneWnd::SubscribeVisibleRows(BOOL bVisibleOnly) {
  if (!m_pChain) return;
  if (m_nShowType == 4) {
    SubscribeSpreadLegs(bVisibleOnly);
    return;
  }
  // The shorter side bounds the row count, so a row number used for one side is also valid for the
  // other.
  const int n = static_cast<int>(std::min(m_pChain->callRows.GetSize(), m_pChain->putRows.GetSize()));
  if (n <= 0) return;
  m_arrVisibleIDs.RemoveAll();
  int c = 0, b = n;
  // Turned, the months of one strike are few: all of them are shown or paged to.
  if (bVisibleOnly && !IsMultiMonth()) {
    c = std::max(m_pChain->topRow, 0);
    // The end is exclusive: with topRow 10, 15 visible rows and 20 in all, rows 10 to 19 are
    // taken.
    b = std::min(c + m_nVisibleRows, n);
  }
  CString list;
  for (BOOL call : {TRUE, FALSE}) {
    // A side that is not on display costs no subscription.
    if ((call && m_nShowType == 3) || (!call && m_nShowType == 2)) continue;
    for (int i = c; i < b; i++) {
      const CString id = RowSeriesID(call, i);
      if (id.IsEmpty()) continue;
      m_arrVisibleIDs.Add(id);
      list += id + ",";
    }
  }
  list.TrimRight(',');
  if (list.IsEmpty()) return;
  // One list is kept for the pane's life and its contents replaced; m_hQuoteList is 0 until the
  // first series are subscribed.
  if (m_hQuoteList) m_poolQuote.UpdateQuoteListWithData(m_hQuoteList, list, TRUE, FALSE);
  else m_hQuoteList = m_poolQuote.AddQuoteListWithData(list, TRUE, FALSE, TRUE);
  AddVisibleRowSpots();
}

namespace {
// The quote fields the cache figures from a series and its underlying.
constexpr int kComputedFields[] = {114, 151, 137, 138, 139, 140, 144, 265, 266, 267,
                                   268, 269, 270, 143, 142, 271, 141, 272, 273};
}  // namespace

BOOL COptionPaneWnd::FindField(int nField) const {
  for (INT_PTR i = 0; i < m_arrFieldIDs.GetSize(); i++)
    if (static_cast<int>(m_arrFieldIDs[i]) == nField) return TRUE;
  return FALSE;
}

BOOL COptionPaneWnd::HasComputedColumns() const {
  for (int f : kComputedFields)
    if (FindField(f)) return TRUE;
  return FALSE;
}

void COptionPaneWnd::AddVisibleRowSpots() {
  // The underlying's quote is needed just by the computed columns, so without them nothing more is
  // added.
  if (!HasComputedColumns()) return;
  for (INT_PTR i = 0; i < m_arrVisibleIDs.GetSize(); i++) {
    CStockKey* pKey = m_poolQuote.GetPoolStockKey(m_arrVisibleIDs[i]);
    CString spot;
    // Rows often share one underlying; testing the pool first adds it a single time.
    if (pKey && pKey->GetSpotID(spot) && !spot.IsEmpty() && !m_poolSpot.GetPoolStockKey(spot))
      m_poolSpot.AddPoolStockKey(spot, 0, 1, 1);
  }
}

void COptionPaneWnd::CalcOptionValueTexts(BOOL bCall, int nChainRow, LONG& nIntrinsic, CString& strIntrinsic,
                                          LONG& nTime, CString& strTime) {
  // Set first, so that each early return below leaves "no value" and empty texts.
  nIntrinsic = nTime = CQuoteDataCell::kNoValue;
  strIntrinsic.Empty();
  strTime.Empty();
  const COptionRow* r = m_pChain ? RowAt(bCall ? m_pChain->callRows : m_pChain->putRows, nChainRow) : nullptr;
  if (!r || !r->id[0] || (!FindField(114) && !FindField(151))) return;
  CStockKey* pKey = m_poolQuote.GetPoolStockKey(r->id);
  CString spot;
  CStockKey* pSpot = pKey && pKey->GetSpotID(spot) ? m_poolSpot.GetPoolStockKey(spot) : nullptr;
  if (!pKey || !pSpot) return;
  nIntrinsic = pKey->GetOptInnerValueFieldString(48, r->key.isCall, pSpot, strIntrinsic, std::atoi(r->key.strike), 0);
  if (nIntrinsic == CQuoteDataCell::kNoValue) return;
  // The time value is worked out from the intrinsic value, so it stays without a value when that
  // one has none.
  nTime = pKey->GetOptTimeValueFieldString(strTime, nIntrinsic, pSpot->GetDecimalPt());
}

BOOL COptionPaneWnd::LoadQuoteBuffers(BOOL bVisibleOnly, BOOL bRecreate) {
  if (!m_pChain) return FALSE;
  if (m_nShowType == 4) {
    // The spread board computes its rows from the legs' keys.
    CalcSpreadRows(bVisibleOnly);
    if (m_pSpreadGrid && m_pSpreadGrid->GetSafeHwnd()) m_pSpreadGrid->SetRows(m_vecSpreadRows);
    return !m_vecSpreadRows.empty();
  }
  const int n = static_cast<int>(std::min(m_pChain->callRows.GetSize(), m_pChain->putRows.GetSize()));
  if (n <= 0) return FALSE;
  int first = 0, last = n;
  if (bVisibleOnly && !IsMultiMonth()) {
    first = std::max(m_pChain->topRow, 0);
    last = std::min(first + m_nVisibleRows, n);
  }
  std::vector<int> fields;
  for (INT_PTR i = 0; i < m_arrFieldIDs.GetSize(); i++) fields.push_back(static_cast<int>(m_arrFieldIDs[i]));
  BOOL loaded = FALSE;
  for (BOOL call : {TRUE, FALSE}) {
    if ((call && m_nShowType == 3) || (!call && m_nShowType == 2)) continue;
    CQuoteDataBuf*& buf = call ? m_pQuoteBufCall : m_pQuoteBufPut;
    // Making a buffer anew is for a change of columns or chain. Plain scrolling reuses the present
    // one.
    if (buf && bRecreate) {
      buf->Release();
      delete buf;
      buf = nullptr;
    }
    if (!buf) buf = new CQuoteDataBuf(nullptr, FALSE);
    std::vector<CString> ids;
    std::vector<int> keys;
    std::vector<std::pair<LONG, LONG>> values;
    std::vector<std::pair<CString, CString>> texts;
    // The value and text lists are filled only if one of the two columns is shown. They then get
    // one entry for each id pushed, because the three lists are matched by position.
    const BOOL pairs = FindField(114) || FindField(151);
    for (int i = first; i < last; i++) {
      const CString id = RowSeriesID(call, i);
      if (id.IsEmpty()) continue;
      ids.push_back(id);
      // OnFrameTick reads this key back with GetRowSymbolIndex. The buffer's own row number would
      // not do, as rows without a series are left out of it.
      keys.push_back(i);  // the row key is the chain row
      if (pairs) {
        LONG a = 0, b = 0;
        CString ta, tb;
        CalcOptionValueTexts(call, i, a, ta, b, tb);
        values.emplace_back(a, b);
        texts.emplace_back(ta, tb);
      }
    }
    if (ids.empty()) continue;
    buf->LoadRowsEx(&m_poolQuote, &m_poolSpot, ids, fields, keys, values, texts, FALSE, CQuoteDataBuf::kNoDouble);
    loaded = TRUE;
  }
  return loaded;
}

void COptionPaneWnd::CenterOnAtTheMoney() {
  // Centres once for a chain, in the month view only, and not while page cycling moves the rows.
  if (!m_pChain || m_bCentered || m_bCycle || m_nType != 1) return;
  CStockKey* pSpot = m_poolKeys.GetPoolStockKey(m_strSpotID);
  if (!pSpot) return;
  CString price;
  pSpot->GetFieldString(48, price);
  // Field 6 stands in when field 48 is empty or "--". With no price at all the method leaves
  // m_bCentered off, so a later call can try again.
  if (price.IsEmpty() || price == "--") pSpot->GetFieldString(6, price);
  if (price.IsEmpty()) return;
  // The row is kept in a member because the state label follows that row's call.
  m_nAtmRow = COptionChainIndex::FindAtTheMoneyRow(m_pChain, std::atof(price));
  if (m_nAtmRow < 0) return;
  const int total = GetRowTotal();
  // Set before the scroll bar, subscription and buffers, all of which start from topRow.
  m_pChain->topRow = COptionChainIndex::CenterTop(m_nAtmRow, m_nVisibleRows, total);
  UpdateScrollBar(TRUE);
  SubscribeVisibleRows(TRUE);
  LoadQuoteBuffers(TRUE, FALSE);
  RefreshAll();
  m_bCentered = TRUE;
}

void COptionPaneWnd::UpdateScrollBar(BOOL bShow) {
  if (!m_scrollV.GetSafeHwnd() || !m_pChain) return;
  (void)bShow;
  const int page = m_nVisibleRows, total = GetRowTotal();
  int pos = ScrollTop();
  // Pulls the position back so the last page is full: with 20 rows, a page of 8 and position 15,
  // five rows remain and 15 - (8 - 5) gives 12.
  if (pos && total - pos <= page) pos = std::max(0, pos - (page - (total - pos)));
  ScrollTop() = pos;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  // SIF_DISABLENOSCROLL greys the bar when all rows fit instead of removing it, so the layout's
  // column for it stays put.
  si.fMask = SIF_DISABLENOSCROLL | SIF_RANGE | SIF_POS | (page >= 1 ? SIF_PAGE : 0);
  si.nMin = 0;
  // The maximum is the last row's index, not the count. With 20 rows and a page of 8, Windows lets
  // the thumb go to 19 - 8 + 1 = 12, which is the same last top row ScrollRows allows.
  si.nMax = std::max(total - 1, 0);
  si.nPage = static_cast<UINT>(std::max(page, 0));
  si.nPos = si.nTrackPos = pos;
  m_scrollV.SetScrollInfo(&si, TRUE);
  // Page cycling runs while it is on and the rows do not fit; the button says so.
  if (m_hWnd && page < total && m_bCycle) {
    m_bCentered = TRUE;
    // Setting a timer that already runs restarts its interval. Scrolling by hand comes through
    // here as well, so it puts off the next automatic page by a full cycle.
    SetTimer(kCycleTimer, static_cast<UINT>(m_nCycleSec) * 1000, nullptr);
  } else if (m_hWnd) {
    KillTimer(kCycleTimer);
  }
  if (m_btnCycle.GetSafeHwnd()) {
    m_btnCycle.EnableWindow(page < total);
    m_btnCycle.SetCheck(page < total && m_bCycle ? 1 : 0);
    m_btnCycle.Invalidate(FALSE);
  }
  SaveScrollPos();
}

void COptionPaneWnd::SaveScrollPos() {
  // Turned, the rows are fields rather than strikes, so there is no chain position worth saving.
  COptionModeData* p = IsMultiMonth() ? nullptr : GetOptionModeData();
  if (!p || !m_pChain) return;
  CString info;
  // The active item with the top row appended, for example "1,2027/01,12".
  info.Format("%s,%d", static_cast<LPCSTR>(p->GetActiveItem()), m_pChain->topRow);
  p->SetScrollPosInfo(info);
}

void COptionPaneWnd::ScrollRows(int nDelta) {
  if (!m_pChain) return;
  const int total = GetRowTotal();
  // The top stops where the last page is full; when all rows fit the upper limit is 0 and nothing
  // scrolls.
  const int top = std::clamp(ScrollTop() + nDelta, 0, std::max(total - m_nVisibleRows, 0));
  // At either end nothing moves, and the resubscription and reload are spared.
  if (top == ScrollTop()) return;
  // ScrollTop gives a reference, so this assignment moves the board itself.
  ScrollTop() = top;
  UpdateScrollBar(TRUE);
  SubscribeVisibleRows(TRUE);
  LoadQuoteBuffers(TRUE, FALSE);
  RefreshAll();
}

// ---- layout

int COptionPaneWnd::GetDigitHeight() {
  CFont* pFont = GetGridFont();
  if (!pFont || !m_hWnd) return 16;
  CClientDC dc(this);
  CFont* pOld = dc.SelectObject(pFont);
  const int h = dc.GetTextExtent("0").cy;
  dc.SelectObject(pOld);
  // The fallback of 16 and the floor of 8 keep line heights usable before a font or window exists.
  return std::max(h, 8);
}

void COptionPaneWnd::RecalcLayout(BOOL bRepaint) {
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  rc.DeflateRect(1, 1);
  // One text line plus 6 pixels; the title, spot and linked lines and the side bar are all this
  // high, and the rest goes to the body.
  const int h = GetDigitHeight() + 6;
  m_rcTitle = CRect(rc.left, rc.top, rc.right, rc.top + h);
  m_rcSpotLine = CRect(rc.left, m_rcTitle.bottom, rc.right, m_rcTitle.bottom + h);
  m_rcLinkedLine = CRect(rc.left, m_rcSpotLine.bottom, rc.right, m_rcSpotLine.bottom + h);
  // The spread board's grid has its own two-row header in place of the side bar.
  m_rcBar = CRect(rc.left, m_rcLinkedLine.bottom, rc.right, m_rcLinkedLine.bottom + (m_nShowType == 4 ? 0 : h));
  m_rcBody = CRect(rc.left, m_rcBar.bottom, rc.right, rc.bottom);
  if (m_cbProduct.GetSafeHwnd()) {
    m_cbProduct.SetItemsHeight(h - 6);
    m_cbProduct.MoveWindow(m_rcTitle.left, m_rcTitle.top, kComboWidth, 160);
  }
  if (m_cbChain.GetSafeHwnd()) {
    m_cbChain.SetItemsHeight(h - 6);
    m_cbChain.MoveWindow(m_rcTitle.left + kComboWidth + 4, m_rcTitle.top, kComboWidth, 200);
  }
  LayoutLinkedSymbolCombo();
  LayoutSpreadHeader();
  CRect body = m_rcBody;
  LayoutLowerPanes(body);
  const int sb = m_scrollV.GetSafeHwnd() ? 16 : 0;
  if (sb) {
    // The cycle button heads the scroll bar's column.
    const int btn = m_btnCycle.GetSafeHwnd() ? std::min(sb, body.Height()) : 0;
    if (btn) m_btnCycle.MoveWindow(body.right - sb, body.top, sb, btn);
    m_scrollV.MoveWindow(body.right - sb, body.top + btn, sb, std::max(body.Height() - btn, 0));
    body.right -= sb;
  }
  // The strike column between the grids (beside the one grid in modes 2 and 3).
  CString sample = "00000.0 ";
  CSize sz(60, h);
  if (CFont* pFont = GetGridFont()) {
    CClientDC dc(this);
    CFont* pOld = dc.SelectObject(pFont);
    sz = dc.GetTextExtent(sample);
    // Turned, the column names the fields.
    if (IsMultiMonth())
      for (INT_PTR i = 0; i < m_arrColumnCaptions.GetSize(); i++)
        sz.cx = std::max(sz.cx, dc.GetTextExtent(m_arrColumnCaptions[i]).cx);
    dc.SelectObject(pOld);
  }
  const int strikeW = std::max(static_cast<int>(sz.cx) + 12, 60);
  CRect call, put;
  switch (m_nShowType) {
    case 4:
      // An empty strike column tells the hit test, the hot cell and the row tips that there are no
      // strike cells.
      m_rcStrikeColumn.SetRectEmpty();
      if (m_pSpreadGrid && m_pSpreadGrid->GetSafeHwnd()) {
        m_pSpreadGrid->MoveWindow(&body, bRepaint);
        m_pSpreadGrid->ShowWindow(SW_SHOW);
        SetSpreadColumnWidths();
      }
      break;
    case 2:
      call = CRect(body.left, body.top, body.right - strikeW, body.bottom);
      m_rcStrikeColumn = CRect(call.right, body.top, body.right, body.bottom);
      break;
    case 3:
      m_rcStrikeColumn = CRect(body.left, body.top, body.left + strikeW, body.bottom);
      put = CRect(m_rcStrikeColumn.right, body.top, body.right, body.bottom);
      break;
    default: {
      // An odd pixel goes to the put side: a body 1000 wide with a strike column of 61 gives the
      // calls 469 and the puts 470.
      const int half = (body.Width() - strikeW) / 2;
      call = CRect(body.left, body.top, body.left + half, body.bottom);
      m_rcStrikeColumn = CRect(call.right, body.top, call.right + strikeW, body.bottom);
      put = CRect(m_rcStrikeColumn.right, body.top, body.right, body.bottom);
      break;
    }
  }
  for (auto [grid, r] : {std::pair<COptionQuoteGrid*, CRect>{&m_gridCall, call}, {&m_gridPut, put}}) {
    if (!grid->GetSafeHwnd()) continue;
    // An empty rectangle means this show type has no such grid.
    grid->ShowWindow(r.IsRectEmpty() ? SW_HIDE : SW_SHOW);
    if (!r.IsRectEmpty()) grid->MoveWindow(&r, bRepaint);
    // The columns share the width, each at least as wide as a five-digit price.
    const int cols = grid->GetColumnCount();
    if (cols > 0 && !r.IsRectEmpty()) {
      CSize num(48, h);
      if (CFont* pFont = GetGridFont()) {
        CClientDC dc(this);
        CFont* pOld = dc.SelectObject(pFont);
        num = dc.GetTextExtent(IsMultiMonth() ? "0000/00W0" : "00000.0");
        dc.SelectObject(pOld);
      }
      // Six columns in 600 pixels get 100 each. When the share falls below the sample text plus 8,
      // the columns keep that minimum and run past the grid's edge.
      const int w = std::max(r.Width() / cols, static_cast<int>(num.cx) + 8);
      // Widths the user set are kept (the two grids share them) until the columns are fitted again.
      const CUIntArray* saved = SavedColumnWidths(grid->IsCallGrid());
      // Saved widths apply only if there is exactly one for each column; after a change of columns
      // the even share is used. Turned, the columns are months and the saved widths do not fit
      // them.
      const BOOL own = saved && saved->GetSize() == cols && !IsMultiMonth();
      for (int i = 0; i < cols; i++)
        grid->SetColumnWidth(i, own ? std::max(static_cast<int>(saved->GetAt(i)), CGridWndBase::kMinColumnWidth) : w,
                             FALSE);
      grid->UpdateLayout();
    }
  }
  ApplyColumnPaging();
  COptionQuoteGrid& shown = m_nShowType == 4 && m_pSpreadGrid ? *m_pSpreadGrid
                            : m_nShowType == 3                   ? m_gridPut
                                                                 : m_gridCall;
  // Read only after the grids have their new sizes. The clamp below needs it, and so do the scroll
  // bar, the tips and the callers that subscribe rows after a layout.
  m_nVisibleRows = shown.GetSafeHwnd() ? shown.GetRowsPerPage(0) : 0;
  if (m_pChain) {
    const int total = GetRowTotal();
    // A taller pane shows more rows, so the old top may now lie beyond the last full page.
    ScrollTop() = std::clamp(ScrollTop(), 0, std::max(total - m_nVisibleRows, 0));
  }
  UpdateScrollBar(TRUE);
  LayoutSideSelectors();
  LayoutPageButtons();
  // Placed from the chain combo's actual position, so this has to follow the combo's move above.
  LayoutStateLabel();
  UpdateRowTooltips();
  if (bRepaint) Invalidate(FALSE);
}

void COptionPaneWnd::OnSize(UINT nType, int cx, int cy) {
  CPaneWnd::OnSize(nType, cx, cy);
  // Sizes of zero and a minimised pane would leave no visible rows, and before InitPane there are
  // no settings to lay out by.
  if (nType == SIZE_MINIMIZED || !cx || !cy || !IsInitialized()) return;
  RecalcLayout(TRUE);
  SubscribeVisibleRows(TRUE);
  LoadQuoteBuffers(TRUE, FALSE);
  RefreshAll();
}

void COptionPaneWnd::RefreshAll() {
  if (!m_hWnd) return;
  UpdateRowTooltips();
  Invalidate(FALSE);
  RepaintChain();
}

void COptionPaneWnd::RepaintChain() {
  for (COptionQuoteGrid* g : {&m_gridCall, &m_gridPut})
    if (g->GetSafeHwnd()) g->Invalidate(FALSE);
  if (m_pSpreadGrid && m_pSpreadGrid->GetSafeHwnd()) {
    // Told the top row at each repaint, so the spread grid draws from the same place as the scroll
    // bar shows.
    m_pSpreadGrid->SetRowOffset(m_pChain ? std::max(m_pChain->topRow, 0) : 0);
    m_pSpreadGrid->Invalidate(FALSE);
  }
}

// ---- timers and notifications

void COptionPaneWnd::OnTimer(UINT_PTR nIDEvent) {
  const auto& fn = GetOptionPaneHooks().fnIsInActivePage;
  // No page is turned under an open menu or on a page that is not in front.
  if ((fn && !fn(this)) || m_bMenuOpen) return;
  m_bDirty = FALSE;
  if (nIDEvent == kCycleTimer && !IsModalOpen() && m_pChain) {
    const int total = GetRowTotal(), page = m_nVisibleRows;
    if (page < total) {
      int t = ScrollTop() + page;
      // The step before the end is shortened to show a full last page, then the board starts over:
      // with 20 rows and a page of 8 the tops run 0, 8, 12, 0.
      t = t < total ? std::min(t, std::max(total - page, 0)) : 0;
      ScrollRows(t - ScrollTop());
    }
  }
}

void COptionPaneWnd::OnFrameTick() {
  if (!IsInitialized() || m_bMenuOpen) return;
  if (m_nShowType == 4) {
    ExpireSpreadMarks(CTime::GetCurrentTime().GetTime());
    return;
  }
  // An arbitrage cell's mark lasts two ticks.
  const int tickRows = !m_pChain ? 0 : IsMultiMonth() ? static_cast<int>(m_pChain->putRows.GetSize()) : m_nVisibleRows;
  if (ShowsArbitrage() && m_pChain)
    for (int i = 0; i < tickRows; i++) {
      const int chainRow = IsMultiMonth() ? i : m_pChain->topRow + i;
      auto* r = static_cast<COptionRow*>(RowAt(m_pChain->putRows, chainRow));
      if (!r) continue;
      BOOL cleared = FALSE;
      for (int pos = 0; pos < 4; pos++) {
        // CalcArbitrageCell sets the countdown to 1. The first tick makes it 0, the second -1, and
        // only then is the mark taken off and the row repainted.
        if (r->markCountdown[pos] >= 0) r->markCountdown[pos]--;
        if (r->changeMark[pos] && r->markCountdown[pos] < 0) {
          r->changeMark[pos] = 0;
          cleared = TRUE;
        }
      }
      if (cleared && m_gridPut.GetSafeHwnd()) {
        if (IsMultiMonth()) m_gridPut.InvalidateColumn(ColumnOfMonth(FALSE, chainRow));
        else m_gridPut.InvalidateRow(i, TRUE);
      }
    }
  // Marks of the buffers' cells end two seconds after their change.
  const CTime cutoff = CTime::GetCurrentTime() - CTimeSpan(0, 0, 0, 1);
  for (BOOL call : {TRUE, FALSE}) {
    CQuoteDataBuf* buf = GetQuoteBuf(call);
    COptionQuoteGrid& grid = GetGrid(call);
    if (!buf || !grid.GetSafeHwnd() || !m_pChain) continue;
    for (int r = 0; r < buf->GetRowCount(); r++)
      if (buf->ExpireRowMarks(r, cutoff, nullptr)) {
        if (IsMultiMonth()) {
          grid.InvalidateColumn(ColumnOfMonth(call, buf->GetRowSymbolIndex(r)));
          continue;
        }
        // Turns the chain row into a grid row. With topRow 10, chain row 13 is grid row 3; rows
        // scrolled out of view give a number outside the page and are skipped.
        const int row = buf->GetRowSymbolIndex(r) - m_pChain->topRow;
        if (row >= 0 && row < m_nVisibleRows) grid.InvalidateRow(row, TRUE);
      }
  }
}

BOOL COptionPaneWnd::IsFieldInChangeList(const void* pRecord, int nNumber) {
  return NotifyRecordListsNumber(pRecord, nNumber) ? TRUE : FALSE;
}

void COptionPaneWnd::RepaintRowOf(const CString& strID) {
  if (!m_pChain) return;
  for (BOOL call : {TRUE, FALSE}) {
    CQuoteDataBuf* buf = GetQuoteBuf(call);
    if (!buf) continue;
    // Turned, every month of the strike is a column.
    const int rows = IsMultiMonth() ? static_cast<int>(m_pChain->callRows.GetSize()) : m_nVisibleRows;
    for (int i = 0; i < rows; i++) {
      const int chainRow = IsMultiMonth() ? i : m_pChain->topRow + i;
      if (RowSeriesID(call, chainRow).CompareNoCase(strID) != 0) continue;
      CStockKey* pKey = m_poolQuote.GetPoolStockKey(strID);
      if (!pKey) continue;
      CString spot;
      CStockKey* pSpot = pKey->GetSpotID(spot) ? m_poolSpot.GetPoolStockKey(spot) : nullptr;
      LONG intrinsic = CQuoteDataCell::kNoValue, time = CQuoteDataCell::kNoValue;
      CString ti, tt;
      CalcOptionValueTexts(call, chainRow, intrinsic, ti, time, tt);
      // The buffer takes the new values even while a menu is open; just the repaint is held back
      // then and m_bDirty set.
      buf->UpdateRowFields(pKey, pSpot, chainRow, nullptr, intrinsic, time, ti, tt, TRUE, 0, CQuoteDataBuf::kNoDouble);
      if (m_bMenuOpen || GetPageSplitState()) m_bDirty = TRUE;
      else if (IsMultiMonth()) {
        GetGrid(call).InvalidateColumn(ColumnOfMonth(call, chainRow));
        if (call && ShowsArbitrage()) m_gridPut.InvalidateColumn(ColumnOfMonth(FALSE, chainRow));
      } else {
        GetGrid(call).InvalidateRow(i, TRUE);
        // A call's quote moves the arbitrage cells of its row in the put grid.
        if (call && ShowsArbitrage()) m_gridPut.InvalidateRow(i, TRUE);
      }
      if (!m_bTradeShown) {
        m_bTradeShown = TRUE;
        g_ZephLog(256).Write("COptionPaneWnd::RepaintRowOf - %s: a visible series' quote shown", static_cast<LPCSTR>(strID));
      }
    }
  }
}

LRESULT COptionPaneWnd::OnVeltDataNotify(WPARAM wParam, LPARAM lParam) {
  if (!IsInitialized() || !GetOptionModeData()) return 0;
  const int kind = static_cast<int>(wParam);
  const void* record = reinterpret_cast<const void*>(lParam);
  if (kind == 1) {
    // The whole chain is built again with the product's fresh symbols. A hidden pane just notes
    // that an update is pending.
    if (IsWindowVisible()) RebuildChain(TRUE, TRUE, TRUE, FALSE, TRUE);
    else SetUpdatePending(TRUE);
    return 0;
  }
  // The three pools get the record before the pane looks at it, since the code below reads quotes
  // through their keys.
  LRESULT result = m_poolQuote.DoVeltSDataNotify(kind, record);
  result |= m_poolKeys.DoVeltSDataNotify(kind, record);
  m_poolSpot.DoVeltSDataNotify(kind, record);
  if (kind == 3 && record) {
    // One byte more than the 20 copied, all zero at first, so the id is terminated even when it
    // fills its field. Trailing blanks are cut so that it matches the pool's ids.
    char id[21] = {};
    std::memcpy(id, record, 20);
    CString s(id);
    s.TrimRight();
    if (CStockKey* pKey = m_poolQuote.GetPoolStockKey(s)) {
      pKey->UpdateQuote();
      if (!IsWindowVisible()) SetUpdatePending(TRUE);
      else if (m_nShowType == 4) OnSpreadLegQuote(s);
      else RepaintRowOf(s);
      // Only the at-the-money call can change the label, so other series skip the check.
      if (m_nAtmRow >= 0 && s.CompareNoCase(RowSeriesID(TRUE, m_nAtmRow)) == 0) CheckStateLabel();
    } else if (CStockKey* pLine = m_poolKeys.GetPoolStockKey(s)) {
      pLine->UpdateQuote();
      // The header lines show the spot and the linked futures.
      if (m_hWnd && !m_bMenuOpen) {
        InvalidateRect(&m_rcSpotLine, FALSE);
        InvalidateRect(&m_rcLinkedLine, FALSE);
        InvalidateRect(&m_rcStrikeColumn, FALSE);
        // The linked symbol's price enters two arbitrage columns in each row, so the whole put
        // grid is repainted.
        if (ShowsArbitrage() && s.CompareNoCase(m_strSelSymbol) == 0 && m_gridPut.GetSafeHwnd()) m_gridPut.Invalidate(FALSE);
      }
    }
  } else if ((kind == 13 || kind == 14) && record) {
    int16_t table = 0;
    // Copied rather than read through a cast, as the record gives no promise of alignment.
    std::memcpy(&table, record, 2);
    if (table == COptionModeData::GetCatalogNotifyKind()) {
      // A late catalogue may move the pane to the product its setting names.
      const CString before = m_strProduct;
      SyncProductCombo(GetOptionModeData());
      FollowProductChange(before);
    }
  }
  return result;
}

LRESULT COptionPaneWnd::OnSetSymbol(WPARAM wParam, LPARAM) {
  COptionModeData* p = GetOptionModeData();
  const char* symbol = reinterpret_cast<const char*>(wParam);
  if (!p || !symbol || !*symbol) return 0;
  // A symbol the settings refuse leaves the pane as it was, and 0 tells the sender so. From here
  // on the old chain's selection and centring are dropped.
  if (!p->SetActiveSymbol(symbol, 0, 0)) return 0;
  m_nMonthSel = m_nStrikeSel = -1;
  m_bCentered = FALSE;
  SyncProductCombo(p);
  RebuildChain(TRUE, TRUE, TRUE, FALSE, FALSE);
  CenterOnAtTheMoney();
  RefreshAll();
  NotifyPageModified(1);
  return 1;
}

LRESULT COptionPaneWnd::OnDataReset(WPARAM, LPARAM) {
  if (!IsInitialized()) return 0;
  if (m_nShowType == 4) ResetSpreadCells();
  ForwardDataReset();
  // The chain is built again with the product and tabs kept, as the data was reset and not the
  // user's choice.
  RebuildChain(TRUE, TRUE, TRUE, TRUE, TRUE);
  RefreshAll();
  return 0;
}

LRESULT COptionPaneWnd::OnColorSchemeChanged(WPARAM, LPARAM) {
  if (!IsInitialized()) return 0;
  StyleControls();
  if (m_scrollV.GetSafeHwnd())
    if (const auto& fn = GetDrawHelperHooks().fnColorScheme)
      if (CColorScheme* pScheme = fn(this)) m_scrollV.ColorSetChange(pScheme->GetStyle());
  RefreshAll();
  return 0;
}

// ---- scrolling and combos

// One page a turn, whatever the notches; a partial notch is ignored.
BOOL COptionPaneWnd::OnMouseWheel(UINT, short zDelta, CPoint) {
  // WHEEL_DELTA is 120: a delta of -240 still moves one page down, while 60 is left unhandled.
  if (zDelta == 0 || zDelta % WHEEL_DELTA != 0) return FALSE;
  SendMessage(WM_VSCROLL, zDelta < 0 ? SB_PAGEDOWN : SB_PAGEUP, reinterpret_cast<LPARAM>(m_scrollV.GetSafeHwnd()));
  return TRUE;
}

void COptionPaneWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  if (!m_pChain) return;
  // The user moved the chain: it is no longer centred by itself.
  m_bCentered = TRUE;
  switch (nSBCode) {
    case SB_LINEUP: ScrollRows(-1); break;
    case SB_LINEDOWN: ScrollRows(1); break;
    // At least one row, so a page step still moves when the visible count is 0.
    case SB_PAGEUP: ScrollRows(-std::max(m_nVisibleRows, 1)); break;
    case SB_PAGEDOWN: ScrollRows(std::max(m_nVisibleRows, 1)); break;
    case SB_THUMBTRACK:
    // The thumb gives an absolute row and ScrollRows wants a distance: thumb at 12 with the top at
    // 5 scrolls by 7.
    case SB_THUMBPOSITION: ScrollRows(static_cast<int>(nPos) - ScrollTop()); break;
    default: break;
  }
}

void COptionPaneWnd::OnSelChain() {
  const int sel = m_cbChain.GetCurSel();
  // The entry already shown changes nothing.
  if (sel < 0 || sel == (m_nType == 1 ? m_nMonthSel : m_nStrikeSel)) return;
  (m_nType == 1 ? m_nMonthSel : m_nStrikeSel) = sel;
  SaveActiveItem();
  SetFitColumns(TRUE);
  // Lets the new chain be centred once on its own at-the-money row.
  m_bCentered = FALSE;
  // FALSE keeps the entry the user picked; TRUE would go back to the default or saved one.
  SelectChain(FALSE, TRUE);
  CenterOnAtTheMoney();
  // The lower panes move on to the new chain's series.
  AssignFirstSymbols(TRUE, TRUE);
  RefreshAll();
  NotifyPageModified(2);
}

void COptionPaneWnd::InitGridColumns() {
  COptionModeData* p = GetOptionModeData();
  if (!p) return;
  m_arrFieldIDs.Copy(*p->GetTitleIDArray());
  // A sort by a column that went stops.
  if (m_nSortColumn >= 0 && m_nSortColumn < 1000 && !FindField(m_nSortColumn)) {
    ResetSort();
  }
  m_arrColumnCaptions.RemoveAll();
  for (INT_PTR i = 0; i < m_arrFieldIDs.GetSize(); i++) m_arrColumnCaptions.Add(FieldCaption(static_cast<int>(m_arrFieldIDs[i])));
  if (IsMultiMonth()) {
    AddMultiMonthColumns();
    m_nFirstCol = m_nCallFirstCol = 0;
    return;
  }
  // The call grid reads toward the strike: its columns run right to left.
  for (COptionQuoteGrid* g : {&m_gridCall, &m_gridPut}) {
    if (!g->GetSafeHwnd()) continue;
    g->ClearColumns();
    // The four arbitrage columns follow the fields in the put grid alone: with 6 fields the call
    // grid has 6 columns and the put grid 10.
    const int n = static_cast<int>(m_arrFieldIDs.GetSize()) + (!g->IsCallGrid() && ShowsArbitrage() ? 4 : 0);
    for (int i = 0; i < n; i++) g->AddColumn(GetGridCaption(g->IsCallGrid(), i), 60);
    g->SetFirstColumn(0);
  }
  // The page keeps where the columns were paged to (the layout clamps it).
  m_nFirstCol = m_nCallFirstCol = std::max(p->GetFirstCol(), 0);
}

// ---- arbitrage columns

double COptionPaneWnd::CalcSyntheticPrice(int nColumnID, CStockKey* pCall, CStockKey* pPut, double dStrike) {
  constexpr double kMissing = -2147483648.0;
  if (!pCall || !pPut) return kMissing;
  CString c, p;
  // Column 1000 pairs the call's field 50 with the put's field 49, and the other kind swaps them.
  // If either is missing no price can be made, so the missing marker is returned rather than a
  // figure built on zero.
  if (pCall->GetFieldString(nColumnID == 1000 ? 50 : 49, c) == static_cast<int>(0x80000000u) || c.IsEmpty() || c == "--")
    return kMissing;
  if (pPut->GetFieldString(nColumnID == 1000 ? 49 : 50, p) == static_cast<int>(0x80000000u) || p.IsEmpty() || p == "--")
    return kMissing;
  // Put-call parity without interest: a strike of 18000, a call at 250 and a put at 180 give
  // 18070.
  return dStrike + (std::atof(c) - std::atof(p));
}

BOOL COptionPaneWnd::CalcArbitrageCell(int nChainRow, int nColumnID, BOOL bMark, double* pValue) {
  constexpr double kMissing = -2147483648.0;
  // The return value tells whether the cell's stored value changed, not whether there is one. A
  // caller that draws must read pValue, which stays at the missing marker when the inputs are not
  // there.
  if (pValue) *pValue = kMissing;
  if (!m_pChain || nChainRow < 0 || nChainRow >= m_pChain->callRows.GetSize() || nChainRow >= m_pChain->putRows.GetSize())
    return FALSE;
  // A trial session's prices make no arbitrage.
  if (IsStateLabelDue()) return FALSE;
  const COptionRow* call = RowAt(m_pChain->callRows, nChainRow);
  auto* put = static_cast<COptionRow*>(RowAt(m_pChain->putRows, nChainRow));
  CStockKey* pLinked = m_strSelSymbol.IsEmpty() ? nullptr : m_poolKeys.GetPoolStockKey(m_strSelSymbol);
  if (!call || !put || !pLinked) return FALSE;
  CStockKey* pCall = m_poolQuote.GetPoolStockKey(call->id);
  CStockKey* pPut = m_poolQuote.GetPoolStockKey(put->id);
  if (!pCall || !pPut) return FALSE;
  const double k = std::atof(call->key.strike);
  double value = kMissing;
  // Columns 1000 and 1001 share one synthetic price, 1002 and 1003 the other.
  const double s = CalcSyntheticPrice(nColumnID == 1000 || nColumnID == 1001 ? 1000 : 1002, pCall, pPut, k);
  CString text;
  switch (nColumnID) {
    case 1000:
    case 1002: value = s; break;
    case 1001:
      if (s != kMissing && pLinked->GetFieldString(49, text) != static_cast<int>(0x80000000u) && text != "--")
        value = std::atof(text) - s;
      break;
    case 1003:
      if (s != kMissing && pLinked->GetFieldString(50, text) != static_cast<int>(0x80000000u) && text != "--")
        value = s - std::atof(text);
      break;
    default: break;
  }
  if (pValue) *pValue = value;
  const int pos = nColumnID - 1000;
  // The missing marker equals itself, so a cell that stays without a value is not reported as
  // changed. The bounds keep an unknown column id from indexing outside the row's arrays.
  if (pos < 0 || pos >= COptionRow::kCols || value == put->lastValue[pos]) return FALSE;
  // The first value shown carries no mark.
  const BOOL first = put->lastValue[pos] == 0 && !put->changeMark[pos] && put->markCountdown[pos] == 0;
  if (bMark && !first) {
    put->changeMark[pos] = 1;
    // Counted down by OnFrameTick, which also clears the mark.
    put->markCountdown[pos] = 1;
  }
  put->lastValue[pos] = value;
  return TRUE;
}
