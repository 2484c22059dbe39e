// The quote board's sorting: the header click cycle, the background job that
// makes every row's values available first, the sort keys and the stable
// sort within each group of rows, and the stored order after a rebuild.
// The board's third message-map part (symbol and list messages, menus and
// column commands) is here too.
#include <StockList.h>
#include <VeltProxy.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "BackProcProgressDlg.h"
#include "PaneMessages.h"
#include "QuoteBoardText.h"
#include "QuoteDataBuf.h"
#include "QuotePaneSignalDataMgr.h"
#include "QuotePaneWnd.h"
#include "TitleRef.h"
#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

}  // namespace

BEGIN_QUOTEPANE_MAP_PART(GetSortMessageMap)
  ON_MESSAGE(WM_PANE_SET_SYMBOL, OnSetSymbolMsg)
  ON_MESSAGE(WM_PANE_SET_LIST, OnSetSymbolListMsg)
  ON_MESSAGE(WM_PANE_FORCE_SYMBOL, OnSyncValueMsg)
  ON_WM_CONTEXTMENU()
  ON_COMMAND(CQuotePaneWnd::kCmdDeleteColumn, OnDeleteColumn)
  ON_COMMAND_RANGE(CQuotePaneWnd::kCmdFirstField, CQuotePaneWnd::kCmdLastField, OnInsertField)
  ON_UPDATE_COMMAND_UI_RANGE(CQuotePaneWnd::kCmdFirstField, CQuotePaneWnd::kCmdLastField, OnUpdateInsertField)
  ON_COMMAND_RANGE(CQuotePaneWnd::kCmdExportAll, CQuotePaneWnd::kCmdExportCursor, OnExportToSheet)
END_QUOTEPANE_MAP_PART(GetCommandMessageMap)

// ---- the header click

void CQuotePaneWnd::SortByColumn(int nField, BOOL bCycle) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData || !m_pTitle || !m_pStockList) return;
  // A job still running for an earlier click is given up: only the last click sorts.
  if (m_hBackProcJob) {
    AbortBackProcJob();
    CloseSortProgressDlg();
  }
  m_nSortFieldBefore = m_nSortField;
  m_nSortStateBefore = m_nSortState;
  if (bCycle) {
    if (nField != m_nSortField) m_nSortState = 0;
    m_nSortState = (m_nSortState + 1) % 3;
  }
  m_nSortField = nField;
  m_nBackSortState = kSortIdle;
  m_bBackSortFinished = FALSE;
  m_hBackProcJob = 0;
  // List order needs no values: no job for it.
  if (m_nSortState != 0) {
    CString text = BuildRowSymbolText(0, m_nRowCount, m_pStockList);
    if (m_bHasSpotFields) {
      const CString spot = BuildSpotSymbolText(FALSE);
      if (!spot.IsEmpty()) text += spot + ",";
    }
    int job = 0;
    if (VeltBackProcAllItems(text, &job) != 0 && job != 0) {
      m_hBackProcJob = job;
      return;  // the job's records sort the rows when it ends
    }
  }
  SortRowsLocally(m_nSortField, pData);
  InvalidateTiles(0);
}

// ---- keys and the sort itself

double CQuotePaneWnd::ComputeSortKeys(CQuoteRowRec& row, int nField) {
  row.dSortKey = kNoKey;
  if (!row.IsSymbolRow()) return kNoKey;  // a caption keeps its text
  CStockKey* key = m_poolMain.GetPoolStockKey(row.strID);
  // Only what the field reads is looked up.
  quoteboard::SortKeySources src;
  if (key) {
    const int idx = row.nIndex;
    if (nField == 66 || nField == 217) {
      src.fnBufferCell = [this, idx](int f) {
        return m_pQuoteBuf ? m_pQuoteBuf->GetCellDouble(idx, f) : CQuoteDataBuf::kNoDouble;
      };
    } else if (quoteboard::IsSpotKeyField(nField)) {
      CString spotID;
      if (key->GetSpotID(spotID)) {
        src.pSpotKey = m_poolSpot.GetPoolStockKey(spotID);
        auto it = m_mapSpotValue.find(spotID);
        if (it != m_mapSpotValue.end()) src.dSpotValue = it->second;
      }
    } else if (nField == 159 || nField == 160) {
      src.fnRelatedValue = [this, key](CString& t) { return ComputeRelatedRatio(m_pRefList, &m_tblRefList, key, t); };
    } else if (nField == 253) {
      // Marks are kept by symbol index: they stay with their rows while these move.
      src.bAlertMark = m_mapAlertMark.count(idx) != 0;
    } else if (nField == quoteboard::kMessageField && m_spSignalData) {
      const CString id = row.strID;
      src.fnMessage = [this, id](CString& t) { return m_spSignalData->GetSignalText(id, t) != FALSE; };
    }
  }
  quoteboard::ComputeRowSortKeys(key, nField, src, row.dSortKey, row.strText);
  return row.dSortKey;
}

namespace {

// Gives the pool one reference on each of ids and lets go of the others that
// list (the ids it held, joined with ",") names; kept keys are never let go in
// between. ids loses those the pool cannot add; list becomes ids joined.
void RenewPool(CStockkeyPoolMgr& pool, CString& list, std::vector<CString>& ids) {
  std::vector<CString> kept;
  for (const CString& id : ids)
    if (pool.GetPoolStockKey(id) || pool.AddPoolStockKey(id, 0, 1, 0)) kept.push_back(id);
  const std::set<CString> keep(kept.begin(), kept.end());
  for (int b = 0; b < list.GetLength();) {
    int e = list.Find(',', b);
    if (e < 0) e = list.GetLength();
    const CString id = list.Mid(b, e - b);
    if (!id.IsEmpty() && !keep.count(id)) pool.DelPoolStockKey(id);
    b = e + 1;
  }
  list.Empty();
  for (const CString& id : kept) {
    if (!list.IsEmpty()) list += ",";
    list += id;
  }
  ids.swap(kept);
}

}  // namespace

void CQuotePaneWnd::RefreshSpotAndThirdPools(int nFirst, int nCount) {
  if (!m_pStockList) return;
  std::vector<CString> spots, related;
  std::set<CString> seenSpot, seenRelated;
  std::map<CString, CString> relatedOf;
  for (int r = std::max(nFirst, 0); r < nFirst + nCount && r < m_nRowCount; r++) {
    const CQuoteRowRec& row = m_vecRows[static_cast<size_t>(r)];
    CStockKey* key = row.IsSymbolRow() ? m_poolMain.GetPoolStockKey(row.strID) : nullptr;
    if (!key) continue;
    CString spot;
    if (m_bHasSpotFields && key->GetSpotID(spot) && !spot.IsEmpty() && seenSpot.insert(spot).second)
      spots.push_back(spot);
    const CString third = m_bHasThirdFields ? GetRelatedSymbol(key) : CString();
    if (third.IsEmpty()) continue;
    relatedOf[row.strID] = third;
    if (seenRelated.insert(third).second) related.push_back(third);
  }
  RenewPool(m_poolSpot, m_strSpotList, spots);
  m_mapSpotValue.clear();
  if (m_pQuoteBuf)
    for (const CString& id : spots) m_pQuoteBuf->ComputeSpotValue(m_poolSpot.GetPoolStockKey(id), m_mapSpotValue);
  RenewPool(m_poolThird, m_strThirdList, related);
  m_mapThirdSymbol.clear();
  for (const auto& [id, third] : relatedOf)
    if (m_poolThird.GetPoolStockKey(third)) m_mapThirdSymbol[id] = third;
}

CString CQuotePaneWnd::GetRelatedSymbol(CStockKey* pKey) {
  if (!pKey) return CString();
  const int type = pKey->GetSymbolType();
  const char market = static_cast<char>(toupper(static_cast<unsigned char>(pKey->GetSubExchange())));
  // The listed market's index follows the index futures.
  if (type == 2 && market == 'T') return "TY.TF";
  if (type == 2 && market == 'O') {
    CStringArray ids;
    auto& fn = GetQuoteSortHooks().fnRelatedSymbolIDs;
    CString id;
    pKey->GetID(id);
    if (fn && fn(id, 7, ids) && ids.GetSize() > 0) return ids[0];
  }
  // Other indices, futures contracts (not spreads) and kind 13 follow the
  // quote key's chain of linked keys while a key's shown code names the
  // next key itself.
  const int sub = pKey->GetSubType();
  if (type != 2 && !(type == 6 && sub != 1) && type != 13) return CString();
  CString candidate;
  CStockKey* cur = pKey;
  for (int step = 0; cur && step < 16; step++) {  // a chain that loops ends somewhere
    CString shown;
    cur->GetReadID(shown);
    CStockKey* next = cur->GetRelatedStockKey();
    if (next) next->GetID(candidate);
    if (shown.IsEmpty() || shown.CompareNoCase(candidate) != 0) break;
    cur = next;
  }
  return candidate;
}

void CQuotePaneWnd::SortRowsLocally(int nField, CQuoteModeData* pData) {
  // The keys need no column set: a board whose set is missing still orders its rows.
  if (!pData || !m_pStockList) return;
  m_nRowCount = static_cast<int>(m_vecRows.size());

  // Every row needs its values: the main pool holds all rows while the keys
  // are computed; the window is subscribed again below.
  const CString all = BuildRowSymbolText(0, m_nRowCount, m_pStockList);
  if (m_nSortState != 0) {
    if (m_hQuoteList == 0)
      m_hQuoteList = m_poolMain.AddQuoteListWithData(all, 1, 0, 1);
    else
      m_poolMain.UpdateQuoteListWithData(m_hQuoteList, all, 1, 0);
    RefreshSpotAndThirdPools(0, m_nRowCount);
    for (int i = 0; i < m_nRowCount; i++) EvaluateAlertMark(i);
    for (int i = 0; i < m_nRowCount; i++) ComputeSortKeys(m_vecRows[static_cast<size_t>(i)], nField);
  }

  const int cursorID = m_nCursorRow >= 0 && m_nCursorRow < m_nRowCount
                           ? m_vecRows[static_cast<size_t>(m_nCursorRow)].nRowID
                           : -1;
  SortByListOrder();
  CUIntArray& inList = pData->GetSortIdxInListArray();
  CUIntArray& idx = pData->GetSortIdxArray();
  if (m_nSortState == 0) {
    inList.RemoveAll();
    idx.RemoveAll();
  } else {
    SortRowRanges(m_nSortState, quoteboard::IsTextSortField(nField));
    inList.SetSize(m_nRowCount);
    idx.SetSize(m_nRowCount);
    SaveRowOrder();
  }
  for (int i = 0; i < m_nRowCount; i++)
    if (m_vecRows[static_cast<size_t>(i)].nRowID == cursorID) {
      m_nCursorRow = m_nPrevCursorRow = i;
      break;
    }

  if (m_nSortState == 0) m_nSortField = -1;
  pData->SetSort(m_nSortField, m_nSortState);
  const int height = m_nClientCy - GetHeaderBarHeight();
  if (m_nClientCx > 0 && m_nClientCy > 0) {
    const int V = GetVisibleRowCount();
    const int first = V > 0 ? GetPageOfRow(m_nCursorRow, height) * V : 0;
    pData->SetScreenStart(ClampScreenStart(first, height));
    m_nCursorTile = GetCursorTile(height);
    if (m_wndScrollBar.GetSafeHwnd()) m_wndScrollBar.SetScrollPos(pData->GetScreenStart(), TRUE);
  }
  SubscribeWindow(pData->GetScreenStart(), FALSE);
  HandRowsToTiles(pData);
  for (CQuoteGridWnd* t : m_vecGrids) {
    t->SetSortState(m_nSortField, m_nSortState);
    if (t->GetSafeHwnd()) t->Invalidate(FALSE);
  }
  MarkPageModified(1);
}

void CQuotePaneWnd::CollectSortRanges(std::vector<CQuoteRowRange>& out) {
  std::vector<int> subTitles;
  CollectSubTitleRows(subTitles);
  out = quoteboard::CollectSortRanges(subTitles, m_nRowCount);
}

void CQuotePaneWnd::SortRowRanges(int nState, BOOL bText) {
  if (m_vecRows.empty()) return;
  std::vector<CQuoteRowRange> ranges;
  CollectSortRanges(ranges);
  quoteboard::SortRowRanges(m_vecRows, ranges, nState, bText != FALSE, [](const CQuoteRowRec& r) {
    quoteboard::RowKeys k;
    k.nSymbolIndex = r.nIndex;
    k.nRowId = r.nRowID;
    k.dKey = r.dSortKey;
    k.lpszText = r.strText;
    return k;
  });
}

// ---- rebuilding with the stored order

void CQuotePaneWnd::RebuildRows(BOOL bKeepOrder) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData || !m_pStockList) return;
  m_vecRows.clear();
  BuildRows();
  m_nRowCount = static_cast<int>(m_vecRows.size());
  RestoreSortOrder(m_nRowCount, bKeepOrder);
  if (pData->GetAscending() != 0) {
    FindCursorRow();
    if (!bKeepOrder) SortRowsLocally(m_nSortField, pData);
  } else {
    SortByListOrder();
    FindCursorRow();
  }
  HandRowsToTiles(pData);
}

void CQuotePaneWnd::RestoreSortOrder(int nRowCount, int nFlag) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!nFlag || !pData || !m_pStockList) return;
  if (!IsWarrantPage() && !HasColumnField(pData->GetSortColumn(), TRUE)) return;
  CUIntArray& inList = pData->GetSortIdxInListArray();
  CUIntArray& idx = pData->GetSortIdxArray();
  if (inList.GetSize() <= 0 || inList.GetSize() != idx.GetSize() || inList.GetSize() != nRowCount) return;
  if (!RestoreStoredOrder(inList, idx)) return;
  m_nSortField = pData->GetSortColumn();
  m_nSortState = pData->GetAscending();
  HandRowsToTiles(pData);
  for (CQuoteGridWnd* t : m_vecGrids) t->SetSortState(m_nSortField, m_nSortState);
}

// ---- the progress dialog of the background job

void CQuotePaneWnd::CreateSortProgressDlg() {
  try {
    m_pSortProgressDlg = new CBackProcProgressDlg(this);
  } catch (...) {
    m_pSortProgressDlg = nullptr;
    Log()(64).Write("CQuotePaneWnd::OnCreate - the sort progress dialog could not be made");
  }
}

void CQuotePaneWnd::DeleteSortProgressDlg() {
  delete m_pSortProgressDlg;
  m_pSortProgressDlg = nullptr;
}

void CQuotePaneWnd::ShowSortProgressDlg() {
  if (m_pSortProgressDlg) m_pSortProgressDlg->Show();
}

void CQuotePaneWnd::CloseSortProgressDlg() {
  if (m_pSortProgressDlg) m_pSortProgressDlg->CloseOK();
}

void CQuotePaneWnd::UpdateSortProgressDlg(int nCount, int nValue) {
  if (!m_pSortProgressDlg) return;
  m_pSortProgressDlg->SetTotal(nCount);
  m_pSortProgressDlg->SetProgress(nValue);
}

void CQuotePaneWnd::AbortBackProcJob() {
  if (m_hBackProcJob) VeltBackProcAbort(m_hBackProcJob);
  m_hBackProcJob = 0;
}
