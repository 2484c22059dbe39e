// The quote board's subscription window (one page above the screen, the
// screen, one page below), its symbol tables, suspending and resuming it
// with the pane's visibility, and the small value look-ups of the data path.
#include <StockList.h>

#include <algorithm>
#include <cmath>

#include "BaseVolumeRatio.h"
#include "DrawHelpers.h"
#include "FontRef.h"
#include "QuoteDataBuf.h"
#include "QuotePaneSignalDataMgr.h"
#include "QuotePaneWnd.h"
#include "QuoteWidthTracker.h"
#include "TitleRef.h"

// The window starts one page above nFirst, but not before row 0, and spans three pages. With 20
// visible rows of 200, a first row of 50 gives rows 30 to 89 and 5 gives 0 to 59. At 190 the start
// is 170 and the count still 60, so the loops here that walk the range also test m_nRowCount.
void CQuotePaneWnd::GetWindowRange(int nFirst, int& nStart, int& nCount) {
  const int V = GetVisibleRowCount();
  nStart = std::max(nFirst - V, 0);
  nCount = std::min(3 * V, m_nRowCount);
}

// BuildWindowText resets m_tblWindow and enters the subscribed IDs; the loop then adds further IDs
// of the same entries, because OnVeltDataNotify matches notices against this table. With
// bRefreshOnly the buffer is kept and the shown cells are recomputed, otherwise InitQuoteBuf loads
// the window anew.
void CQuotePaneWnd::SubscribeWindow(int nFirst, BOOL bRefreshOnly) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!m_pStockList || !pData) return;
  int S = 0, N = 0;
  GetWindowRange(nFirst, S, N);
  const CString text = BuildWindowText(S, N, m_pStockList, m_tblWindow);
  // A handle of 0 means nothing is subscribed yet. SuspendWindow empties the subscription but
  // keeps the handle, so a resume takes the update branch and adds no second list.
  if (m_hQuoteList == 0)
    m_hQuoteList = m_poolMain.AddQuoteListWithData(text, 1, 0, 1);
  else
    m_poolMain.UpdateQuoteListWithData(m_hQuoteList, text, 1, 0);
  const BOOL spot213 = m_pTitle && m_pTitle->FieldListHasDigits(213);
  const CString appID = GetQuotePaneHooks().fnAppID ? GetQuotePaneHooks().fnAppID() : CString();
  const int entries = m_pStockList->GetCount();
  // The keys found here are the buffer's for its load below (nothing
  // changes the main pool in between).
  std::vector<CStockKey*> keys(static_cast<size_t>(entries), nullptr);
  // The keys are stored by list entry, not by row, since sorting makes the two differ. Entries
  // outside the window or not found in the main pool stay null.
  for (int r = S; r < S + N && r < m_nRowCount; r++) {
    const int idx = m_vecRows[static_cast<size_t>(r)].nIndex;
    if (idx < 0 || idx >= entries) continue;
    CStockKey* key = m_poolMain.GetPoolStockKey(m_pStockList->GetSymbolIDText(idx));
    if (!key) continue;
    keys[static_cast<size_t>(idx)] = key;
    CString spot;
    // The spot ID is entered with the index of the entry itself, so a notice under the spot's ID
    // leads back to this entry. This applies to type 9, and to other types once the column set has
    // field 213.
    if ((key->GetSymbolType() == 9 || spot213) && key->GetSpotID(spot)) {
      AddToTable(m_tblWindow, spot, idx);
      key->SetUpInnerValueStockKey(1, appID);
      key->UpdateOtherQuote();
    }
    CString shown;
    key->GetReadID(shown);
    AddToTable(m_tblWindow, shown, idx);
  }
  if (m_pWidthTracker) m_pWidthTracker->Reset();
  RenewSpotAndThirdPools();
  RefreshSpotAndThirdPools(S, N);
  if (bRefreshOnly) {
    RecomputeShownCells();
  } else {
    // m_windowKeys lends the pointers to InitQuoteBuf for that one call and is emptied right
    // after, because they come from the main pool and may not outlive its next change.
    m_windowKeys.swap(keys);
    InitQuoteBuf(N, S, 1);
    m_windowKeys.clear();
  }
}

// Returns the IDs in row order with a comma after each, as in "A,B,", and enters the same IDs with
// their list indexes in the table. The table is reset even when the list is null. Rows with an
// index below 0 or from kSubTitleBase up add nothing.
CString CQuotePaneWnd::BuildWindowText(int nFirst, int nCount, CStockList* pList, CStockTable& table) {
  table.ResetChain();
  CString text;
  if (!pList) return text;
  char id[CStockList::kMaxIDLength + 1];
  for (int c = 0; c < nCount && nFirst + c < m_nRowCount; c++) {
    // GetWindowRange clamps its start to 0, but OnDataResetMsg passes the screen start as it is,
    // so a negative row must be skipped before it indexes m_vecRows.
    if (nFirst + c < 0) continue;
    const int idx = m_vecRows[static_cast<size_t>(nFirst + c)].nIndex;
    if (idx < 0 || idx >= kSubTitleBase) continue;
    if (pList->GetSymbolIDBuf(idx, id) <= 0) continue;
    AddToTable(table, id, idx);
    text += id;
    text += ",";
  }
  return text;
}

void CQuotePaneWnd::AddToTable(CStockTable& table, LPCSTR lpszID, int nIndex) {
  if (lpszID && *lpszID) table.Add(lpszID, nIndex);
}

// Rebuilds the table that OnVeltDataNotify passes to the reference list's MatchNotify, then
// requests the quotes unless bTableOnly is set. The extra reference holds the list for the length
// of the work, even if a call lets go of m_pRefList.
void CQuotePaneWnd::FillRefTable(int, BOOL bTableOnly) {
  if (!m_pRefList) return;
  CStockList* ref = m_pRefList;
  ref->AddRef();
  m_tblRefList.ResetChain();
  for (int i = 0; i < ref->GetCount(); i++) AddToTable(m_tblRefList, ref->GetSymbolIDText(i), i);
  CUIntArray indexes;
  CopyTableIndexes(m_tblRefList, indexes);
  if (!bTableOnly) {
    ref->AddSymbolsFromList(&indexes, 1);
    ref->RequestQuotes(&indexes, 0);
  }
  indexes.RemoveAll();
  ref->Release();
}

// A stale buffer, marked by a kind 3 notice or a data reset for example, is loaded anew; otherwise
// recomputing the shown cells is enough. The flag is cleared after SubscribeWindow has read it.
void CQuotePaneWnd::ResumeWindow() {
  if (CQuoteModeData* pData = GetQuoteModeData()) {
    SubscribeWindow(pData->GetScreenStart(), !m_bQuoteBufStale);
    m_bQuoteBufStale = 0;
  }
  if (m_bShowMessageField && m_spSignalData) {
    m_spSignalData->EnableMessages(TRUE);
    if (GetSafeHwnd()) SetTimer(kTimerMessage, static_cast<UINT>(m_nMessageTimerMs), nullptr);
  }
}

// Mirrors ResumeWindow: the message timer stops before messages are switched off, and the
// subscription is given an empty text instead of being dropped, so m_hQuoteList stays usable.
void CQuotePaneWnd::SuspendWindow() {
  if (m_bShowMessageField && m_spSignalData) {
    if (GetSafeHwnd()) KillTimer(kTimerMessage);
    m_spSignalData->EnableMessages(FALSE);
  }
  if (m_hQuoteList) m_poolMain.UpdateQuoteListWithData(m_hQuoteList, "", 1, 0);
  RefreshSpotAndThirdPools(0, 0);  // nor the underlyings and related symbols
}

// Notices that arrive while the pane is hidden may just set m_bUpdatePending. The next show then
// runs the full InitPane in place of ResumeWindow, and the flag is cleared once that is done.
void CQuotePaneWnd::ShowPane(BOOL bShow) {
  m_bShown = bShow != 0;
  if (m_bShown) {
    if (m_bUpdatePending) {
      InitPane();
      m_bUpdatePending = FALSE;
    } else {
      ResumeWindow();
    }
  } else {
    SuspendWindow();
  }
  if (m_pStockList) m_pStockList->Track(m_bShown);
}

void CQuotePaneWnd::EnableDataNotify(BOOL bEnable) { RegisterTileListeners(bEnable); }

int CQuotePaneWnd::RegisterTileListeners(BOOL bEnable) {
  if (!GetQuoteModeData()) return 0;
  m_bTilesTicked = bEnable;
  auto& fn = GetQuotePaneHooks().fnTileListener;
  for (CQuoteGridWnd* t : m_vecGrids)
    if (fn) fn(t, bEnable);
  return static_cast<int>(m_vecGrids.size());
}

// Walks the buffer's rows, not the shown ones, so the off-screen pages of the window are updated
// too. It changes values without redrawing cells; painting is left to the caller.
void CQuotePaneWnd::RefreshBufferRowsOf(LPCSTR lpszID) {
  if (!m_pQuoteBuf || !lpszID || !m_pStockList) return;
  static const std::vector<int> kNone;
  const std::vector<int>& fields = m_pTitle ? m_pTitle->GetAllFields() : kNone;
  for (int r = 0; r < m_pQuoteBuf->GetRowCount(); r++) {
    if (m_pQuoteBuf->GetRowSymbolID(r) != lpszID) continue;
    const int idx = m_pQuoteBuf->GetRowSymbolIndex(r);
    if (idx == -1) continue;
    CStockKey* key = m_poolMain.GetPoolStockKey(m_pStockList->GetSymbolIDText(idx));
    if (!key) continue;
    for (int f : fields)
      m_pQuoteBuf->UpdateRowFromNotify(key, nullptr, nullptr, kNoKey, m_pTitle, idx, m_pWidthTracker, 0, f);
  }
}

// Picks the buffer call in UpdateSymbolCells: these fields go through OnDataNotifyRow with the
// field 58 flag, the others through UpdateRowFromNotify with the field 1 flag.
BOOL CQuotePaneWnd::IsRowNotifyField(int nField) {
  switch (nField) {
    case 226:
    case 227:
    case 228:
    case 229:
    case 832:
    case 842:
    case 847:
    case 848:
    case 849:
    case 851:
    case 852:
    case 857:
    case 860:
    case 861:
    case 862:
    case 863:
    case 864:
    case 873:
      return TRUE;
    default:
      return FALSE;
  }
}

CStockKey* CQuotePaneWnd::GetPoolKey(LPCSTR lpszID) {
  if (!lpszID || !*lpszID) return nullptr;
  if (CStockKey* k = m_poolMain.GetPoolStockKey(lpszID)) return k;
  return m_poolSpot.GetPoolStockKey(lpszID);
}

// Adds up field 52 of the symbols named in the "V1" attribute and relates pKey's stock value to
// that sum. One related symbol missing from the table or list voids the result: the text stays
// "--" and kNoValue comes back.
int CQuotePaneWnd::ComputeRelatedRatio(CStockList* pList, CStockTable* pTable, CStockKey* pKey, CString& strText) {
  strText = "--";
  if (!pKey || !pList || !pTable) return kNoValue;
  const int type = pKey->GetSymbolType();
  double v = 0;
  if (!pKey->GetStockValue(&v) || !(v > 0)) return kNoValue;
  ExtAttr* attrs = nullptr;
  const int nAttrs = pKey->ReadExtendAttr(&attrs);
  CString related;
  for (int i = 0; i < nAttrs && related.IsEmpty(); i++) CStockKey::ParseExtAttr(attrs[i].text, "V1", related);
  delete[] attrs;
  std::vector<CString> ids;
  // The condition is <= so that a text ending in a comma still ends cleanly: "A1," yields "A1",
  // then an empty piece at position 3 that is dropped, and start becomes 4.
  for (int start = 0; start <= related.GetLength();) {
    int end = related.Find(',', start);
    if (end < 0) end = related.GetLength();
    CString id = related.Mid(start, end - start);
    id.Trim();
    if (!id.IsEmpty()) ids.push_back(id);
    start = end + 1;
  }
  if (ids.empty()) return kNoValue;
  long long sum = kNoValue;
  CStockKey* last = nullptr;
  for (const CString& id : ids) {
    int idx = -1;
    if (!pTable->Lookup(id, idx) || idx < 0 || idx > pList->GetCount()) return kNoValue;
    CStockKey* k = pList->GetStockKey(idx);
    if (!k) return kNoValue;
    last = k;
    const int f52 = k->GetField(52);
    // The sum starts as kNoValue to tell "no usable entry" from a number. Values of 300, none and
    // 200 give 500; without a positive value it stays kNoValue.
    if (f52 != kNoValue && f52 > 0) sum = (sum == kNoValue ? 0 : sum) + f52;
  }
  if (sum == kNoValue || sum <= 0) return kNoValue;
  return RelatedRatioValue(v, type, sum, type == 16 && last ? last->GetField(128) : 0, strText);
}

int CQuotePaneWnd::RelatedRatioValue(double dValue, int nSymbolType, long long nSum, int nField128,
                                     CString& strText) {
  const int result = BaseVolumeRatio(dValue, nSymbolType, nSum, nField128);
  strText = "--";
  // The result is an integer in ten-thousandths, so 12345 is shown as "1.2345".
  if (result != kNoValue) strText.Format("%.4f", result * 0.0001);
  return result;
}

BOOL CQuotePaneWnd::IsExchange12Type16(CStockKey* pKey) {
  return pKey && pKey->GetExchID() == 12 && pKey->GetSymbolType() == 16;
}

// ---- the board's helpers the data path shares

void CQuotePaneWnd::RecomputeShownCells() {
  // Redraws just the cells whose value the buffer reports as changed, which makes it cheap enough
  // for a plain resume. Rows that are not symbols or have no key in the main pool are passed over.
  if (!m_pQuoteBuf || !m_pStockList || !m_pTitle) return;
  const std::vector<int>& fields = m_pTitle->GetAllFields();
  for (CQuoteGridWnd* t : m_vecGrids) {
    const int first = t->GetFirstRow(), shown = t->GetShownRowCount();
    for (int j = 0; j < shown && first + j < m_nRowCount; j++) {
      const CQuoteRowRec& r = m_vecRows[static_cast<size_t>(first + j)];
      if (!r.IsSymbolRow()) continue;
      CStockKey* key = m_poolMain.GetPoolStockKey(r.strID);
      if (!key) continue;
      for (int f : fields)
        if (m_pQuoteBuf->UpdateRowFromNotify(key, nullptr, nullptr, kNoKey, m_pTitle, r.nIndex, m_pWidthTracker, 1, f))
          t->RedrawCell(j, f);
    }
  }
}

// Passes no font, so columns are measured in their own grid font, and forces the widths, so
// columns can shrink here as well as grow.
void CQuotePaneWnd::SizeAllColumns(int) { FitColumnWidths(nullptr, GetVisibleRowCount() * 3, FALSE, TRUE); }

// A column's width at a page of the column set: its header caption and the
// widest text of the buffer's rows (the window: three pages) in the font;
// the message column the shown rows' messages. Codes and names are the rows'
// own texts (the selection marker shares column 0's cell as drawn).
int CQuotePaneWnd::MeasureColumn(int nLevel, int nColumn, CFontRef* pFont, BOOL bUseAppFont) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData || !m_pTitle || !m_pTitle->IsOpen() || !pFont || !GetSafeHwnd()) return 0;
  CClientDC dc(this);
  int w = MeasureHeaderColumn(nLevel, nColumn);
  if (nColumn < m_pTitle->GetColumnCount()) {
    const int field = m_pTitle->GetField(nColumn, nLevel);
    // Before values arrive: room for a usual value of the field.
    w = std::max(w, static_cast<int>(pFont->CalcTextSizeCached(&dc, pFont == m_pFontText ? "國國國國" : "0000.00").cx) + 8);
    for (int r = 0; m_pQuoteBuf && field > 0 && r < m_pQuoteBuf->GetRowCount(); r++) {
      CString text;
      if (field == 1)
        text = m_pQuoteBuf->GetRowSymbolID(r);
      else if (field == 2)
        FormatNameWithSymbol(text, m_pQuoteBuf->GetRowSymbolID(r), CString(), FALSE);
      else
        m_pQuoteBuf->GetCellText(r, field, text);
      w = std::max(w, MeasureFieldText(dc, field, text));
    }
  } else if (m_spSignalData) {
    // A column index at or past the set's column count means the message column. Its rows are the
    // screen's alone: with a start of 40, 20 visible rows and 50 in all, rows 40 to 49 are
    // measured.
    const int first = std::max(pData->GetScreenStart(), 0);
    const int last = std::min(m_nRowCount, first + GetVisibleRowCount());
    for (int r = first; r < last; r++) {
      const CQuoteRowRec& row = m_vecRows[static_cast<size_t>(r)];
      CString text;
      if (row.IsSymbolRow() && m_spSignalData->GetSignalText(row.strID, text) && !text.IsEmpty())
        w = std::max(w, MeasureSignalText(dc, CQuoteGridWnd::kMessageField, text, bUseAppFont));
    }
  }
  return w;
}

// Every column as wide as MeasureColumn finds it over the pages it shows, so
// that paging the columns truncates nothing; widths only grow unless forced.
BOOL CQuotePaneWnd::FitColumnWidths(CFontRef* pFont, int, BOOL bUseAppFont, BOOL bForced) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData || !m_pTitle || !m_pTitle->IsOpen() || !GetSafeHwnd()) return FALSE;
  const int setColumns = m_pTitle->GetColumnCount();
  const int columns = setColumns + (m_bShowMessageField ? 1 : 0);
  if (columns <= 0) return FALSE;
  const int pages = std::max(m_pTitle->GetPageCount(), 1);
  CUIntArray& widths = pData->GetColumnWidthArray();
  // The array needs one slot per column before widths[c] is touched; eight set columns plus the
  // message column make nine.
  if (widths.GetSize() != columns) pData->ResetColumnWidths(columns);
  BOOL measured = FALSE;
  for (int c = 0; c < columns; c++) {
    int w = 0;
    if (c >= setColumns) {
      w = std::max(MeasureColumn(0, c, m_pFontText, bUseAppFont), 0);
      if (w > 0) measured = TRUE;
    } else {
      for (int p = 0, prev = -2; p < pages; p++) {
        const int field = m_pTitle->GetField(c, p);
        // A field repeated from the page before was just measured. Fields 1, 1 and 48 on three
        // pages are measured on the first and third.
        if (p > 0 && field == prev) continue;
        prev = field;
        const int e = MeasureColumn(p, c, pFont ? pFont : GetGridFont(field), bUseAppFont);
        if (e > w) {
          w = e;
          measured = TRUE;
        }
      }
    }
    if (!measured) continue;
    w = std::max(w, CGridWndBase::kMinColumnWidth * 2);
    if (bForced || static_cast<int>(widths[c]) < w) widths[c] = static_cast<UINT>(w);
  }
  if (!measured || bUseAppFont) return measured;
  for (CQuoteGridWnd* t : m_vecGrids) {
    for (int c = 0; c < columns && c < t->GetColumnCount(); c++) t->SetColumnWidth(c, static_cast<int>(widths[c]), FALSE);
    t->UpdateLayout();
    if (t->GetSafeHwnd()) t->Invalidate(FALSE);
  }
  return measured;
}

// Kind 2 the price-change cue (rising red, falling green against the open),
// 48 the signal cue.
int CQuotePaneWnd::CueColor(int nKind, CStockKey* pKey) {
  if (!pKey) return 20;
  if (nKind == 48) return 35;
  if (nKind != 1 && nKind != 2) return 20;
  // Open 100 with last 105 gives 28, the reverse 29. Equal values, or the lowest int in either
  // field, give 20, which GetGridCueColor also returns for an item without a cue.
  const int open = pKey->GetField(7), last = pKey->GetField(48);
  if (open == static_cast<int>(0x80000000u) || last == static_cast<int>(0x80000000u) || open == last) return 20;
  return open < last ? 28 : 29;
}

// Cues are keyed by list index, so they stay with their symbol when rows are sorted. A new update
// replaces the stored state, which starts its ageing afresh.
void CQuotePaneWnd::UpdateRowCues(int nSymbolIndex, BOOL bUpdated, CStockKey* pKey) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData || !bUpdated) return;
  if (pData->GetBkCue()) {
    CQuoteCueState c;
    c.nValue = CueColor(2, pKey);
    m_mapBkCue[nSymbolIndex] = c;
  }
  if (pData->GetSignalCue()) {
    CQuoteCueState c;
    c.nValue = CueColor(48, pKey);
    m_mapSignalCue[nSymbolIndex] = c;
  }
}

int CQuotePaneWnd::GetGridCueColor(int nItem, int nField) {
  if (nField != 2 && nField != 48) return 20;
  const auto& map = nField == 2 ? m_mapBkCue : m_mapSignalCue;
  auto it = map.find(nItem);
  return it == map.end() ? 20 : it->second.nValue;
}

void CQuotePaneWnd::AdvanceBkCues() {
  const size_t before = m_mapBkCue.size();
  // A cue that starts at step 0 survives two timer ticks and is erased on the third. The iterator
  // comes from erase or std::next, as the erased one is no longer valid.
  for (auto it = m_mapBkCue.begin(); it != m_mapBkCue.end();)
    it = ++it->second.nStep >= 3 ? m_mapBkCue.erase(it) : std::next(it);
  if (m_mapBkCue.size() != before) InvalidateTiles(0);  // the expired fills go
}

void CQuotePaneWnd::AdvanceSignalCues() {
  const size_t before = m_mapSignalCue.size();
  for (auto it = m_mapSignalCue.begin(); it != m_mapSignalCue.end();)
    it = ++it->second.nStep >= 3 ? m_mapSignalCue.erase(it) : std::next(it);
  if (m_mapSignalCue.size() != before) InvalidateTiles(0);
}

void CQuotePaneWnd::ClearBkCues() { m_mapBkCue.clear(); }

void CQuotePaneWnd::ClearSignalCues() { m_mapSignalCue.clear(); }

void CQuotePaneWnd::MarkFieldCells(int nTile, int nRow, int nField) {
  if (nTile >= 0 && nTile < static_cast<int>(m_vecGrids.size()))
    m_vecGrids[static_cast<size_t>(nTile)]->MarkCellRedraw(nRow, nField);
}

void CQuotePaneWnd::EvaluateAlertMark(int) {}

void CQuotePaneWnd::EvaluateAlertMarks() {}

void CQuotePaneWnd::RenewSpotAndThirdPools() {
  m_vecSpotFields.clear();
  m_vecThirdFields.clear();
  if (m_pTitle) {
    static const int kSpot[] = {114, 151, 137, 138, 139, 140, 141, 142, 143, 144, 265, 266, 267,
                                268, 269, 270, 271, 272, 273, 208, 213, 321, 373, 423, 424, 425};
    // Splits out the fields that need a second symbol's key. Fields 1, 114 and 66 give a spot list
    // of 114 and a third list of 66; the two flags let UpdateSymbolCells skip look-ups when a list
    // is empty.
    for (int f : m_pTitle->GetAllFields()) {
      if (std::find(std::begin(kSpot), std::end(kSpot), f) != std::end(kSpot)) m_vecSpotFields.push_back(f);
      if (f == 66 || f == 217) m_vecThirdFields.push_back(f);
    }
  }
  m_bHasSpotFields = !m_vecSpotFields.empty();
  m_bHasThirdFields = !m_vecThirdFields.empty();
}

void CQuotePaneWnd::SetupMessageColumn(BOOL bOn) {
  if (m_spSignalData) m_spSignalData->EnableMessages(bOn);
}
