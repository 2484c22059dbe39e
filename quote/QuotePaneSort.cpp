// The quote board's sorting: the header click cycle, the background job that
// makes every row's values available first, the sort keys and the stable
// sort within each group of rows, and the stored order after a rebuild.
// The board's third message-map part (symbol and list messages, menus and
// column commands) is here too.
#include <StockList.h>
#include <VeltProxy.h>

#include <algorithm>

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

// Fields computed from the underlying (spot) symbol's key.
bool IsSpotKeyField(int f) { return (f >= 137 && f <= 144) || (f >= 265 && f <= 271); }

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
END_QUOTEPANE_MAP_PART(CPaneWnd::GetThisMessageMap)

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
  row.strText = quoteboard::kNoSortText;
  CStockKey* key = m_poolMain.GetPoolStockKey(row.strID);
  if (!key) return kNoKey;
  const int type = key->GetSymbolType();
  const int sub = key->GetSubType();
  CString t;
  double v = kNoKey;
  auto read = [&](int f) {
    const int n = key->GetFieldString(f, t);
    v = n == kNoValue ? kNoKey : static_cast<double>(n);
  };
  switch (nField) {
    case 80:
      if ((type == 15 && sub != 1) || type == 18 || type == 13 || type == 14 || key->GetField(47) == kNoValue ||
          key->GetField(47) <= 0)
        t = quoteboard::kNoSortText;
      else
        read(80);
      break;
    case 103:
    case 104:
      if (type == 17)
        read(nField == 103 ? 49 : 82);
      else
        t = quoteboard::kNoSortText;
      break;
    case 158:
    case 976: {
      double d = kNoKey;
      if (nField == 976 || key->GetStockValue(&d)) v = d;
      if (nField == 976) read(976);
      t.Empty();
      break;
    }
    case 66:
    case 217: {
      // From the quote buffer, which holds the rows of the window only.
      const double d = m_pQuoteBuf ? m_pQuoteBuf->GetCellDouble(row.nIndex, nField) : CQuoteDataBuf::kNoDouble;
      if (d == CQuoteDataBuf::kNoDouble) {
        t = quoteboard::kNoSortText;
      } else {
        v = d;
        t.Format("%.0f", d);
      }
      break;
    }
    case 161:
      read(79);
      break;
    case 302:
      if (type == 13 || type == 14)
        t = quoteboard::kNoSortText;
      else
        read(302);
      break;
    case quoteboard::kMessageField:
      t = quoteboard::kNoSortText;
      if (m_spSignalData) {
        CString msg;
        if (m_spSignalData->GetMessageText(row.strID, msg) && !msg.IsEmpty()) t = msg;
      }
      break;
    default:
      if (IsSpotKeyField(nField)) {
        CString spotID;
        CStockKey* spot = key->GetSpotID(spotID) ? m_poolSpot.GetPoolStockKey(spotID) : nullptr;
        auto it = m_mapSpotValue.find(spotID);
        const double spotValue = it == m_mapSpotValue.end() ? 0 : it->second;
        t = quoteboard::kNoSortText;
        if (spot && (nField == 141 || (type == 1 && sub == 2)))
          v = key->GetWarrantFieldString(nField, spot, spotValue, t);
        else if (spot && (type == 9 || type == 10))
          v = key->GetOptFieldString(nField, spot, spotValue, t);
        break;
      }
      read(nField);
      break;
  }
  if (quoteboard::IsTextSortField(nField)) {
    row.strText = t.IsEmpty() && nField != quoteboard::kMessageField ? CString(quoteboard::kNoSortText) : t;
    return kNoKey;
  }
  quoteboard::SortKeyInput in;
  in.nSymbolType = type;
  in.nSubType = sub;
  in.nExchange = key->GetExchID();
  const int base = key->GetDecimalBase();
  in.dDivisor = base > 0 ? 1.0 / base : 1.0;
  const int ref = key->GetField(6);
  in.dReference = ref == kNoValue ? kNoKey : static_cast<double>(ref);
  in.strText = t;
  in.dValue = v;
  in.field = [key](int n) {
    const int x = key->GetField(n);
    return x == kNoValue ? kNoKey : static_cast<double>(x);
  };
  row.dSortKey = quoteboard::NumericSortKey(nField, in);
  return row.dSortKey;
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
  m_nSortField = pData->GetSortColumn();
  m_nSortState = pData->GetAscending();
  RestoreStoredOrder(pData);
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
