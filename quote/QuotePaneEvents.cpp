// What the quote board does on market data (1124) and its timers, on the
// data service's events (1134), a data reset (1541), the background-sort
// dialog's result (1450), signal data (1626), and settings changes.
#include <StockList.h>
#include <ZephTitle.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "FontRef.h"
#include "QuoteDataBuf.h"
#include "QuotePaneSignalDataMgr.h"
#include "QuotePaneWnd.h"
#include "QuoteWidthTracker.h"
#include "SymbolListID.h"
#include "SymbolLists.h"
#include "TitleRef.h"
#include "ZephLog.h"

namespace {

// A function-local static is built on the first call, so logging does not depend on the order in
// which global objects are constructed.
CZephLog& Log() {
  static CZephLog log;
  return log;
}

// Copies the bytes instead of casting the pointer, because a field at some offset of a raw record
// need not be aligned for an int.
int I32(const void* p, int offset) {
  int32_t v;
  std::memcpy(&v, static_cast<const char*>(p) + offset, 4);
  return v;
}

// The value is signed: the bytes FF FF come back as -1, not 65535.
int I16(const void* p, int offset) {
  int16_t v;
  std::memcpy(&v, static_cast<const char*>(p) + offset, 2);
  return v;
}

// The NUL-terminated text at an offset, at most n bytes.
CString TextAt(const void* p, int offset, int n) {
  const char* s = static_cast<const char*>(p) + offset;
  // strnlen stops after n bytes when there is no terminator, so a text that fills its field
  // completely is still cut at the field's end.
  return CString(s, static_cast<int>(strnlen(s, static_cast<size_t>(n))));
}

// Bounds the text reads below: a text at offset 2 may take 470 bytes, one at offset 76 may take
// 396.
constexpr int kRecordSize = 472;

// Whether two settings select different groups (GroupID and SelectedGroup).
BOOL SelectedGroupsDiffer(CQuoteModeData& a, CQuoteModeData& b) {
  // Sizes are compared first so that one index fits both arrays. Order counts: selections 1, 2 and
  // 2, 1 are reported as different.
  const CUIntArray &sa = a.GetSelectedGroupArray(), &sb = b.GetSelectedGroupArray();
  const CStringArray &ga = a.GetGroupIDArray(), &gb = b.GetGroupIDArray();
  if (sa.GetSize() != sb.GetSize() || ga.GetSize() != gb.GetSize()) return TRUE;
  for (INT_PTR i = 0; i < sa.GetSize(); i++)
    if (sa[i] != sb[i]) return TRUE;
  for (INT_PTR i = 0; i < ga.GetSize(); i++)
    if (ga[i] != gb[i]) return TRUE;
  return FALSE;
}

}  // namespace

// ---- market data (1124)

LRESULT CQuotePaneWnd::OnVeltDataNotify(WPARAM wParam, LPARAM lParam) {
  // A notice passes through in stages: kinds 1, 14 and 26 have early work, then the reference
  // list, the shown list and the main pool take it in turn, and the switch finally updates the
  // board. The return value is mostly the shown list's answer from MatchNotify.
  const int kind = static_cast<int>(wParam);
  const void* rec = reinterpret_cast<const void*>(lParam);
  if (kind == 0 || !IsInitialized() || !m_pStockList) return 0;
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData) return 0;
  bool listReloaded = false;
  if (kind == 1) {
    // A hidden pane does no work here; it notes the pending update, and ShowPane turns that into a
    // full InitPane.
    if (IsWindowVisible())
      RefreshAfterReset();
    else
      m_bUpdatePending = TRUE;
  } else if (kind == 14) {
    // A kind 14 notice carries a list ID as text at offset 2. It concerns this board if the shown
    // list is of type 2, 3 or 6 and the IDs match without regard to case.
    const CListID& id = m_pStockList->GetListID();
    const bool concerns = rec && (id.GetType() == 2 || id.GetType() == 3 || id.GetType() == 6) &&
                          TextAt(rec, 2, kRecordSize - 2).CompareNoCase(id.GetID()) == 0;
    if (concerns) {
      if (IsWindowVisible()) {
        m_nColumnPage = 0;
        m_nSortField = -1;  // no sort column, as for the other list changes
        if (CListID* pID = GetModeDataList(pData, 1)) pData->ResolveSymbolList(pID);
        ReadGroupNames();
        FillSelectors();
        ReloadList(FALSE, FALSE, TRUE);
        RefillListSelector();
        // Remembered so that the kind 14 case in the switch does not load the same list a second
        // time.
        listReloaded = true;
      } else {
        m_bUpdatePending = TRUE;
      }
    }
  } else if (kind == 26) {
    // Background job notices are about sorting, not quotes, so they leave before the lists and the
    // pool see them.
    OnBackProcNotify(rec);
    return 0;
  }
  // Tested again because the refresh or reload above may have replaced the list or left none.
  if (!m_pStockList) return 0;

  // The reference list first; it reports its own changed entries.
  if (m_pRefList) {
    const bool quoteKind = kind == 3 || kind == 4 || (kind == 5 && HasNotifyField(kind, rec, 1)) ||
                           (kind == 6 && rec && I16(rec, 20) == 1);
    if (quoteKind) {
      CStockList* ref = m_pRefList;
      // Holds a reference while the list matches the notice and requests quotes, so the object
      // outlives these calls even if m_pRefList changes meanwhile.
      ref->AddRef();
      std::vector<int> refChanged;
      if (ref->MatchNotify(kind, rec, &refChanged, &m_tblRefList) && !refChanged.empty()) {
        CUIntArray indexes;
        for (int i : refChanged) indexes.Add(static_cast<UINT>(i));
        ref->AddSymbolsFromList(&indexes, 1);
        ref->RequestQuotes(&indexes, 0);
      }
      ref->Release();
    }
  }

  // MatchNotify collects the indexes of the entries concerned, using the table that
  // SubscribeWindow filled. Old indexes must go first, as the vector is a member reused from
  // notice to notice.
  m_vecChanged.clear();
  const int answer = m_pStockList->MatchNotify(kind, rec, &m_vecChanged, &m_tblWindow);
  // The pool takes the notice before the switch runs, because the cells below are computed from
  // the pool's keys.
  m_poolMain.DoVeltSDataNotify(kind, rec);

  const QuotePaneHooks& hooks = GetQuotePaneHooks();
  const BOOL logPerf = hooks.fnLogPerformance && hooks.fnLogPerformance();
  const LONGLONG start = logPerf && hooks.fnPerfCounter ? hooks.fnPerfCounter() : 0;
  char id[CStockList::kMaxIDLength + 1] = {};
  switch (kind) {
    case 2:
      if (!answer) return 0;
      if (IsWindowVisible())
        RefreshAfterReset();
      else
        m_bUpdatePending = TRUE;
      return answer;
    case 3:
    case 4:
    case 5:
    case 6:
    case 25: {
      // Records of kinds 3 to 6 begin with the symbol ID, which may fill its field, hence the
      // added terminator. For kind 25 the ID stays empty, and UpdateSymbolCells then skips its
      // spot and related-symbol steps.
      if (kind != 25 && rec) {
        std::memcpy(id, rec, CStockList::kMaxIDLength);
        id[CStockList::kMaxIDLength] = 0;
      }
      // Marks the buffer for a full load at the next ResumeWindow; the cells shown now are still
      // updated below.
      if (kind == 3) m_bQuoteBufStale = 1;
      // A special list that answers without naming a changed entry has changed as a whole.
      // Updating single cells would leave rows in the old order, so the rows are rebuilt.
      if (dynamic_cast<CSpecialList*>(m_pStockList) && (kind == 3 || kind == 6) && answer && m_vecChanged.empty()) {
        OnSpecialListReordered();
      } else if (m_pStockList->GetCount() > 0 && m_nRowCount > 0) {
        // The cells repainted for this notice show field 51 where the column set asks.
        m_bInUpdate = TRUE;
        UpdateSymbolCells(id, rec, kind, m_vecChanged);
        m_bInUpdate = FALSE;
      }
      break;
    }
    case 11:
      if (!answer) return 0;
      if (rec && (I16(rec, 0) == 14 || I16(rec, 0) == 15)) RecomputeShownCells();
      return answer;
    case 13:
    case 14:
      if (kind == 14 && listReloaded) return answer;
      if (IsWindowVisible()) {
        if (answer) {
          ReadGroupNames();
          FillSelectors();
          ReloadList(FALSE, FALSE, TRUE);
          RefillListSelector();
        }
      } else {
        m_bUpdatePending = TRUE;
      }
      return answer;
    case 48:
      if (!rec) return 0;
      OnMarketMessage(rec);
      return answer;
    default:
      break;
  }
  if (logPerf && hooks.fnPerfCounter) {
    const double perMs = hooks.fnPerfTicksPerMs ? hooks.fnPerfTicksPerMs() : 0;
    const LONGLONG ticks = hooks.fnPerfCounter() - start;
    // At 10000 ticks per millisecond, 500000 ticks make 50 ms and are logged; up to 10 ms is not.
    // A missing tick rate gives 0 and avoids a division by zero.
    const int ms = perMs > 0 ? static_cast<int>(static_cast<double>(ticks) / perMs) : 0;
    if (ms > 10)
      Log()(64).Write("[%s]QuotePaneWnd OnVeltDataNotify over elapse([%d]millisecs, message=[%d])!", id, ms, kind);
  }
  return answer;
}

// First refreshes the spot or related key the notice is about, then finds the row of each changed
// entry, recomputes its fields in the buffer and redraws the cells that differ. A notice updates
// the first matching row of an entry.
void CQuotePaneWnd::UpdateSymbolCells(const char* lpszID, const void* pRecord, int nKind,
                                      const std::vector<int>& changed) {
  const bool inSpot = lpszID && *lpszID && !m_strSpotList.IsEmpty() && m_strSpotList.Find(lpszID) >= 0;
  const bool inThird = lpszID && *lpszID && !m_strThirdList.IsEmpty() && m_strThirdList.Find(lpszID) >= 0;
  if (inSpot)
    if (CStockKey* k = m_poolSpot.GetPoolStockKey(lpszID)) {
      // The spot key is refreshed before ComputeSpotValue, which receives m_mapSpotValue; the
      // entry loop later reads its pricing values from that map.
      k->UpdateQuote();
      if (m_pQuoteBuf) m_pQuoteBuf->ComputeSpotValue(k, m_mapSpotValue);
    }
  if (inThird)
    if (CStockKey* k = m_poolThird.GetPoolStockKey(lpszID)) {
      k->UpdateQuote();
      RefreshRelatedRows(lpszID);
    }
  const int entries = m_pStockList->GetCount();
  const BOOL names1 = HasNotifyField(nKind, pRecord, 1);
  const BOOL names58 = HasNotifyField(nKind, pRecord, 58);
  static const std::vector<int> kNone;
  const std::vector<int>& fields = m_pTitle ? m_pTitle->GetAllFields() : kNone;
  for (int idx : changed) {
    if (idx < 0 || idx >= entries) break;
    const LPCSTR entryID = m_pStockList->GetSymbolIDText(idx);
    // When the notice's symbol is in the spot or related list, the loop goes on just for the entry
    // with that very ID. Rows showing it as their related symbol are handled by
    // RefreshRelatedRows.
    if ((inSpot || inThird) && _stricmp(entryID, lpszID) != 0) continue;
    CStockKey* key = m_poolMain.GetPoolStockKey(entryID);
    if (!key) continue;
    const BOOL updated = key->IsQuoteUpdated() || key->UpdateQuote();  // the pool may have refreshed it
    CString spot;
    CStockKey* spotKey = m_bHasSpotFields && key->GetSpotID(spot) ? m_poolSpot.GetPoolStockKey(spot) : nullptr;
    if (spotKey) spotKey->UpdateQuote();
    // Without third fields the map is not searched at all; end() then leads to a null thirdKey,
    // just as a symbol without a related one does.
    auto third = m_bHasThirdFields ? m_mapThirdSymbol.find(CString(entryID)) : m_mapThirdSymbol.end();
    CStockKey* thirdKey = third != m_mapThirdSymbol.end() ? m_poolThird.GetPoolStockKey(third->second) : nullptr;
    if (thirdKey) thirdKey->UpdateQuote();
    // Stays kNoKey when the row has no spot key or the look-up leaves it alone, and is passed on
    // to the buffer like that.
    double spotValue = kNoKey;
    if (spotKey) CQuoteDataBuf::LookupPricingValue(spot, &spotValue, &m_mapSpotValue);
    m_bRowFound = 0;
    for (size_t t = 0; t < m_vecGrids.size(); t++) {
      CQuoteGridWnd* tile = m_vecGrids[t];
      if (GetPageSplitState() || tile->IsResizing()) break;
      const int first = tile->GetFirstRow();
      const int shown = tile->GetShownRowCount();
      for (int j = 0; j < shown; j++) {
        const int r = first + j;
        // Rows are found by the list index they hold, because after a sort row 3 may show entry
        // 17.
        if (r >= m_nRowCount || m_vecRows[static_cast<size_t>(r)].nIndex != idx) continue;
        if (m_pQuoteBuf) {
          m_vecChangedFields.clear();
          for (int f : fields) {
            const int cellChanged =
                IsRowNotifyField(f)
                    ? m_pQuoteBuf->OnDataNotifyRow(key, spotKey, thirdKey, spotValue, m_pTitle, idx, m_pWidthTracker,
                                                   names58, f)
                    : m_pQuoteBuf->UpdateRowFromNotify(key, spotKey, thirdKey, spotValue, m_pTitle, idx,
                                                       m_pWidthTracker, names1, f);
            if (cellChanged) m_vecChangedFields.push_back(f);
          }
          tile->RedrawCells(j, m_vecChangedFields);
          if (!names58) {
            for (int f : {161, 160})
              if (m_pTitle && m_pTitle->HasField(f) && m_pQuoteBuf->IsKeyFieldChanged(key, f))
                MarkFieldCells(static_cast<int>(t), j, f);
          }
        }
        // The cue is stored before its cells are marked, so the repaint finds the new colour. A
        // notice with field 1 counts as an update even if the key reports no change.
        UpdateRowCues(idx, names1 || updated, key);
        if (names1 || updated) {
          if (GetQuoteModeData() && GetQuoteModeData()->GetBkCue()) MarkFieldCells(static_cast<int>(t), j, 2);
          if (GetQuoteModeData() && GetQuoteModeData()->GetSignalCue()) MarkFieldCells(static_cast<int>(t), j, 48);
        }
        EvaluateAlertMark(r);
        // Columns are not resized in the middle of a notice. The pending flag leaves that to the
        // kTimerWidths branch of OnTimer, which gathers several changes into one pass.
        if (m_pWidthTracker && m_pWidthTracker->GetChanged() == 1) m_bWidthsPending = 1;
        m_bRowFound = 1;
        break;
      }
      if (m_bRowFound) break;
    }
  }
}

// Goes from a related symbol back to the rows that refer to it through m_mapThirdSymbol. Several
// rows may share one related symbol, so the scan does not stop at the first hit, and just the
// third fields are recomputed.
void CQuotePaneWnd::RefreshRelatedRows(const char* lpszID) {
  if (!m_bHasThirdFields || !m_pQuoteBuf || m_mapThirdSymbol.empty()) return;
  CStockKey* related = m_poolThird.GetPoolStockKey(lpszID);
  for (CQuoteGridWnd* tile : m_vecGrids) {
    const int first = tile->GetFirstRow();
    const int shown = tile->GetShownRowCount();
    for (int j = 0; j < shown && first + j < m_nRowCount; j++) {
      const CQuoteRowRec& rec = m_vecRows[static_cast<size_t>(first + j)];
      if (!rec.IsSymbolRow()) continue;
      auto third = m_mapThirdSymbol.find(rec.strID);
      if (third == m_mapThirdSymbol.end() || third->second.CompareNoCase(lpszID) != 0) continue;
      CStockKey* key = m_poolMain.GetPoolStockKey(rec.strID);
      if (!key) continue;
      m_vecChangedFields.clear();
      for (int f : m_vecThirdFields)
        if (m_pQuoteBuf->UpdateRowFromNotify(key, nullptr, related, kNoKey, m_pTitle, rec.nIndex, m_pWidthTracker, 0,
                                             f))
          m_vecChangedFields.push_back(f);
      tile->RedrawCells(j, m_vecChangedFields);
    }
  }
  if (m_pWidthTracker && m_pWidthTracker->GetChanged() == 1) m_bWidthsPending = 1;
}

// The order matters: rows are rebuilt before the cursor row is looked up, and before
// SubscribeWindow, which reads the window's symbols from m_vecRows. The full load is asked for
// because the buffer's rows no longer stand in the same order.
void CQuotePaneWnd::OnSpecialListReordered() {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData) return;
  pData->SetSort(m_nSortField, m_nSortState);
  pData->SetGridAlign(1);
  for (CQuoteGridWnd* t : m_vecGrids) t->SetSortState(m_nSortField, m_nSortState);
  BuildReferenceList();
  FillRefTable(0, FALSE);
  RebuildRows(TRUE);
  FindCursorRow();
  SubscribeWindow(pData->GetScreenStart(), FALSE);
  ApplyGridSettings(0);
  RecalcLayout(m_nClientCx, m_nClientCy, 1);
  InvalidateTiles(0);
  CommitSelection(FALSE, FALSE);
}

void CQuotePaneWnd::OnMarketMessage(const void* pRecord) {
  // A signal notice that came through the proxy's hop ("0" new, "1" expired).
  if (!m_spSignalData || I16(pRecord, 0) != 7) return;
  const CString text = TextAt(pRecord, 2, kRecordSize - 2);
  // Calls the signal handler directly, so the cells are marked before this returns. A text other
  // than "1" is taken as new signals.
  OnSignalArrivedMsg(text == "1" ? 1 : 0, 0);
}

void CQuotePaneWnd::OnBackProcNotify(const void* pRecord) {
  // The record holds a count at offset 0, a value at 4, the job handle at 8 and a finished flag at
  // 12. Notices of an earlier job, or with no job running, are dropped.
  if (!pRecord || I32(pRecord, 8) != m_hBackProcJob || m_hBackProcJob == 0) return;
  const int count = I32(pRecord, 0), value = I32(pRecord, 4);
  const bool finished = I32(pRecord, 12) != 0;
  // Jobs with a count under 100 run without a dialog. A count of 250 opens it on the first
  // unfinished notice and updates its progress; the finished one closes it and goes on to the
  // sort.
  if (count >= 100) {
    if (finished) {
      if (m_nBackSortState == kSortDialogShown) CloseSortProgressDlg();
      m_nBackSortState = kSortIdle;
      m_bBackSortFinished = TRUE;
    } else if (m_nBackSortState == kSortIdle) {
      m_nBackSortState = kSortDialogShown;
      ShowSortProgressDlg();
    }
    if (!finished) UpdateSortProgressDlg(count, value);
  } else if (finished) {
    m_bBackSortFinished = TRUE;
  }
  // The flag can also have been set by OnBackSortMsg with wParam 1, in which case the job's next
  // notice ends the wait here. Clearing the handle first makes later notices of this job fail the
  // test at the top.
  if (m_bBackSortFinished) {
    m_hBackProcJob = 0;
    SortRowsLocally(m_nSortField, GetQuoteModeData());
    InvalidateTiles(0);
    m_bBackSortFinished = FALSE;
  }
}

// ---- timers

void CQuotePaneWnd::OnTimer(UINT_PTR nIDEvent) {
  CQuoteModeData* pData = GetQuoteModeData();
  auto& inPage = GetQuotePaneHooks().fnIsInActivePage;
  // Timers keep running on an inactive page or while a grid is being tracked, but their work is
  // skipped; the message still goes to Default.
  if (!pData || m_bGridTracking || !m_pTitle || !inPage || !inPage(this)) {
    Default();
    return;
  }
  switch (nIDEvent) {
    case kTimerWidths:
      // The tick counts up just while widths are pending and fitting is on. With the 3000 ms
      // interval set for service code 18, three ticks let changes settle for about nine seconds.
      if (pData->IsFitColumnWidth() && m_bWidthsPending && ++m_nWidthTick >= 3) {
        m_nWidthTick = 0;
        BOOL changed = FALSE;
        // The first round sets the widths outright through SizeAllColumns; later rounds go through
        // GrowColumnWidths, and a new layout is made just if it reports a change.
        if (!m_pWidthTracker || m_pWidthTracker->IsFirstRound()) {
          SizeAllColumns(1);
          if (m_pWidthTracker) m_pWidthTracker->SetFirstRound(0);
          changed = TRUE;
        } else {
          changed = GrowColumnWidths() == 1;
        }
        if (changed) {
          RecalcGridLayout(m_nClientCx, m_nClientCy);
          UpdateColumnPagingButtons();
        }
        m_bWidthsPending = 0;
      }
      break;
    case kTimerBkCue:
      if (pData->GetBkCue()) AdvanceBkCues();
      break;
    case kTimerSignalCue:
      if (pData->GetSignalCue()) AdvanceSignalCues();
      break;
    case kTimerMessage:
      if (m_bShowMessageField && m_spSignalData) m_spSignalData->PostExpire();
      break;
    case kTimerCycle:
      // Pages on as if the user had clicked the scroll bar. An open row menu holds this back, and
      // there is nothing to page when the rows fit below the header bar.
      if (!m_bRowMenuOpen && pData->GetCycleMode() && HasMoreRowsThanFit(m_nClientCy - GetHeaderBarHeight()))
        SendMessage(WM_VSCROLL, SB_PAGEDOWN, reinterpret_cast<LPARAM>(m_wndScrollBar.GetSafeHwnd()));
      break;
    case kTimerColumnPage: {
      // A set without a cycle time keeps its first level: paging it every
      // second flipped the system sets' first column between code and name.
      const int pages = m_pTitle->GetCycleTime() > 0 ? m_pTitle->GetPageCount() : 1;
      if (pages >= 2) {
        // With three pages the sequence is 0, 1, 2 and back to 0.
        m_nColumnPage = (m_nColumnPage + 1) % pages;
        for (CQuoteGridWnd* t : m_vecGrids) {
          t->SetColumnPage(m_nColumnPage);
          if (t->GetSafeHwnd()) t->Invalidate(FALSE);
        }
      }
      break;
    }
    default:
      break;
  }
  Default();
}

// ---- service events (1134)

LRESULT CQuotePaneWnd::OnServiceNotify(WPARAM wParam, LPARAM lParam) {
  const int kind = static_cast<int>(wParam);
  const void* rec = reinterpret_cast<const void*>(lParam);
  if (!IsInitialized()) return 0;
  CQuoteModeData* pData = GetQuoteModeData();
  // Kind 3 records carry a code at offset 72 and a text at 76. These end inside this block with 0,
  // so the kinds 8 and 9 below are not reached from here.
  if (kind == 3 && rec) {
    const int code = I32(rec, 72);
    const CString text = TextAt(rec, 76, kRecordSize - 76);
    switch (code) {
      case 36:
        // The user's alerts changed: the name cells draw their icons again.
        for (CQuoteGridWnd* t : m_vecGrids)
          if (t->GetSafeHwnd()) t->Invalidate(FALSE);
        break;
      case 4: {
        if (!m_pStockList || !pData) break;
        if (pData->GetSelectedGroupArray().GetSize() > 0) RefillGroupSelector();
        CListID shown;
        if (GetSymbolListID(m_pStockList, shown) && shown.GetType() == 1 &&
            (text.CompareNoCase("ListCntChange") == 0 || text.CompareNoCase("ListNameChange") == 0))
          RefillListSelector();
        if (m_pStockList->IsUpToDate()) break;
        m_bQuoteBufStale = 1;
        // A copy, not a reference: ReloadList may replace m_pStockList, and the old type and ID
        // are still needed to see whether a different list came up, which is then saved as the
        // pane's setting.
        const CListID before = m_pStockList->GetListID();
        m_nSortField = -1;
        m_nColumnPage = 0;
        if (CListID* pID = GetModeDataList(pData, 1)) pData->ResolveSymbolList(pID);
        ReloadList(FALSE, FALSE, TRUE);
        if (m_pStockList) {
          const CListID& now = m_pStockList->GetListID();
          if (now.GetType() != before.GetType() || now.GetID() != before.GetID()) {
            pData->SetSymbolList(now);
            MarkPageModified(1);
          }
        }
        break;
      }
      case 5: {
        if (!m_pTitle) break;
        // Compares the open column set with the stored one. If nothing but the cycle time differs,
        // the reload keeps the sort and column page; other changes reset both and lay the board
        // out again.
        const CTitleRef::Compare cmp = m_pTitle->CompareWithStored();
        if (cmp == CTitleRef::kSame) break;
        m_bQuoteBufStale = 1;
        if (cmp == CTitleRef::kCycleOnly) {
          ReloadColumnSet(FALSE);
          MarkPageModified(2);
        } else {
          // The ID is copied because ReloadColumnSet deletes the current m_pTitle by way of
          // OpenColumnSet.
          const CString before = m_pTitle->GetID();
          ReloadColumnSet(TRUE);
          RecalcLayout(m_nClientCx, m_nClientCy, 0);
          if (m_pTitle && m_pTitle->GetID() != before && pData) {
            pData->SetTitleListID(m_pTitle->GetID());
            MarkPageModified(2);
          }
        }
        break;
      }
      case 18:
        // A text that reads as 0, or does not start with a number, stops the width timer; another
        // number starts it and marks the widths as pending.
        if (atoi(text) != 0) {
          SetTimer(kTimerWidths, 3000, nullptr);
          StartCueTimers();
          m_bWidthsPending = 1;
        } else {
          KillTimer(kTimerWidths);
        }
        break;
      case 29:
        RecomputeShownCells();
        InvalidateTiles(0);
        break;
      case 27:
      case 28:
        InvalidateTiles(0);
        break;
      default:
        break;
    }
    return 0;
  }
  if ((kind == 8 && rec && I32(rec, 32) != 0) || kind == 9) {
    if (!m_pStockList || !pData) return 0;
    CListID* pID = GetModeDataList(pData, 1);
    // These events matter to a board whose list setting is of type 6; other boards keep their sort
    // and column page.
    if (!pID || pID->GetType() != 6) return 0;
    m_nSortField = -1;
    m_nColumnPage = 0;
    RefillGroupSelector();
    if (GetPaneFrame()) {
      ReloadList(FALSE, FALSE, TRUE);
      RefillListSelector();
    }
    if (m_pStockList) pData->SetSymbolList(m_pStockList->GetListID());
    if (GetPaneFrame()) SetDocModified(1, 1, 0);
  }
  return 0;
}

// ---- data reset (1541), background sort (1450), signal data (1626)

LRESULT CQuotePaneWnd::OnDataResetMsg(WPARAM, LPARAM) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!IsInitialized() || !pData || !m_pStockList) return 0;
  // The old values and cues are dropped and painted away at once by UpdateWindow, before the pools
  // are asked for new data, so the board shows no outdated values while it waits.
  if (m_pQuoteBuf) m_pQuoteBuf->ResetAll();
  m_mapBkCue.clear();
  m_mapSignalCue.clear();
  m_mapAlertMark.clear();
  if (m_bShowMessageField && m_spSignalData) m_spSignalData->PostReset();
  InvalidateTiles(0);
  UpdateWindow();
  // BuildWindowText resets the table it is given. A scratch table keeps m_tblWindow intact, which
  // covers three pages while this text covers the screen alone.
  CStockTable scratch;
  const CString shown = BuildWindowText(pData->GetScreenStart(), GetVisibleRowCount(), m_pStockList, scratch);
  m_poolMain.UpdateStocksData(shown);
  if (!m_strSpotList.IsEmpty()) m_poolSpot.UpdateStocksData(m_strSpotList);
  if (!m_strThirdList.IsEmpty()) m_poolThird.UpdateStocksData(m_strThirdList);
  m_bQuoteBufStale = 1;
  return 0;
}

LRESULT CQuotePaneWnd::OnBackSortMsg(WPARAM wParam, LPARAM) {
  m_nBackSortState = kSortIdle;
  if (wParam == 2) {
    // Cancelled: the previous sort comes back and the board is idle again.
    m_nSortField = m_nSortFieldBefore;
    m_nSortState = m_nSortStateBefore;
    if (CQuoteModeData* pData = GetQuoteModeData()) pData->SetSort(m_nSortField, m_nSortState);
    // The handle is cleared after the abort call, and from then on OnBackProcNotify ignores late
    // notices of the cancelled job.
    AbortBackProcJob();
    m_hBackProcJob = 0;
    m_bBackSortFinished = FALSE;
    InvalidateTiles(0);
  } else if (wParam == 1) {
    // Sorting does not happen here; the flag is picked up by the next notice of the job in
    // OnBackProcNotify.
    m_bBackSortFinished = TRUE;
  }
  return 0;
}

// wParam 0: new marks, 1: marks expired, 2: the signals were reset.
LRESULT CQuotePaneWnd::OnSignalArrivedMsg(WPARAM wParam, LPARAM) {
  if (!m_bShowMessageField || !m_spSignalData) return 0;
  std::set<CString> expired;
  if (wParam == 1) m_spSignalData->TakeExpiredSymbols(expired);
  // The new-signal flag is cleared at the end, so a second message for signals already marked
  // finds nothing to do and skips the scan.
  if (wParam == 0 && !m_spSignalData->IsNewSignal()) return 0;
  for (size_t i = 0; i < m_vecGrids.size(); i++) {
    CQuoteGridWnd* t = m_vecGrids[i];
    const int per = t->GetRowsPerPage(0);
    for (int j = 0; j < per; j++) {
      const int r = t->GetFirstRow() + j;
      if (r >= m_nRowCount) break;
      const CQuoteRowRec& row = m_vecRows[static_cast<size_t>(r)];
      if (!row.IsSymbolRow()) continue;
      // A reset marks all symbol rows shown, an expiry those whose symbol was taken from the
      // expired set, and new signals the rows that have a signal now.
      const bool mark = wParam == 2 || (wParam == 1 ? expired.count(row.strID) > 0 : m_spSignalData->HasSignal(row.strID) != FALSE);
      if (!mark) continue;
      MarkFieldCells(static_cast<int>(i), j, CQuoteGridWnd::kMessageField);
      CString text;
      if (wParam == 0 && m_spSignalData->GetSignalText(row.strID, text))
        Log()(64).Write("CQuotePaneWnd - alert mark on row %d: %s %s", r, (LPCSTR)row.strID, (LPCSTR)text);
    }
  }
  if (wParam == 0) {
    m_spSignalData->SetNewSignal(FALSE);
    m_bWidthsPending = 1;  // the message column grows to its texts
  }
  return 0;
}

// ---- settings

void CQuotePaneWnd::OnResetSystemFilesCmd() {
  CWnd* pMain = GetPaneHooks().fnMainFrame ? GetPaneHooks().fnMainFrame(this) : nullptr;
  // Posted rather than sent, so this handler has returned before the main frame acts on the
  // command.
  if (pMain && pMain->GetSafeHwnd()) pMain->PostMessage(WM_COMMAND, ID_MAINFRAME_RESET_SYSTEM_FILES, 0);
}

// The pane frame's settings command (6115) runs the sheet and hands the
// edited copy here.
void CQuotePaneWnd::ApplyModeData(CModeData* pData) {
  CQuoteModeData* pLive = GetQuoteModeData();
  auto* pEdited = dynamic_cast<CQuoteModeData*>(pData);
  if (!pLive || !pEdited || !ApplySettings(pLive, pEdited)) return;
  m_bWidthsPending = 1;
  RefillGroupSelector();
  RefillListSelector();
  Invalidate();
}

// Copies the edited settings N into the live ones S, then compares old with new and does just the
// work the differences call for. Branches note relayout and repaint in two flags, so that the
// final layout and repaint run once however many settings changed.
BOOL CQuotePaneWnd::ApplySettings(CQuoteModeData* S, CQuoteModeData* N) {
  if (!S || !N) return FALSE;
  MarkPageModified(2);
  // These values must be read before CopyFrom overwrites S; afterwards the old settings survive
  // just in these locals and in "before".
  const int oldTiles = S->GetRow() * S->GetColumnCount();
  const int oldColumn = S->GetColumnCount(), oldCycleMode = S->GetCycleMode(), oldPartial = S->GetPartialSort();
  const int oldShowTitle = S->GetShowTitle(), oldShowSub = S->GetShowSubTitle(), oldLock = S->GetLockSymbol();
  const int oldHeader = S->GetShowHeader(), oldUpDown = S->GetShowUpDownSymbol(), oldSuttle = S->GetShowSuttle();
  const CString oldTitleID = S->GetTitleListID();
  const int oldColCycle = m_pTitle ? m_pTitle->GetCycleTime() : 0;
  const int oldCycle = S->GetCycleTime();
  const INT_PTR oldWidthCount = S->GetColumnWidthArray().GetSize();
  const int oldSize = S->GetFontSize();
  const CString oldText = S->GetTextFontFace(), oldDigit = S->GetDigitFontFace();
  CUIntArray oldWidths;
  oldWidths.Copy(S->GetColumnWidthArray());
  const CListID oldList = S->GetListID();
  const int oldCursor = S->m_nShowCursor, oldTileOrder = S->GetFillByRow();
  const INT_PTR newWidthCount = N->GetColumnWidthArray().GetSize();
  CUIntArray newWidths;
  newWidths.Copy(N->GetColumnWidthArray());

  CQuoteModeData before;
  before.CModeData::operator=(*S);
  before = *S;
  S->CopyFrom(*N);
  bool relayout = false, repaint = false;

  if (SelectedGroupsDiffer(before, *N)) {
    if (m_mapGroupName.empty()) ReadGroupNames();
    RefillGroupSelector();
    ReloadList(FALSE, FALSE, TRUE);
    relayout = repaint = true;
  }
  if (S->GetLockSymbol() != oldLock) {
    const BOOL enable = S->GetLockSymbol() == 0;
    if (m_cboGroup.GetSafeHwnd()) m_cboGroup.EnableWindow(enable);
    if (m_cboList.GetSafeHwnd()) m_cboList.EnableWindow(enable);
  }
  const CListID& list = S->GetListID();
  if (list.GetID() != oldList.GetID() || list.GetType() != oldList.GetType()) {
    N->SetSymbolList(list);
    ReloadList(TRUE, TRUE, TRUE);
    // Loading the list can leave the pane without its record. The remaining steps are then
    // abandoned, and FALSE keeps ApplyModeData from refilling the selectors.
    if (!GetPaneRecord()) return FALSE;
    SendSortToSyncPanes();
  }
  if (m_pTitle && m_pTitle->GetCycleTime() != oldColCycle)
    SetTimer(kTimerColumnPage, static_cast<UINT>(std::max(1, m_pTitle->GetCycleTime())) * 1000, nullptr);
  // The column count is tested on its own because the product can hide a change: 2 rows of 3 and 3
  // rows of 2 both make six tiles.
  if (S->GetColumnCount() != oldColumn || S->GetRow() * S->GetColumnCount() != oldTiles) {
    CreateGrids();
    for (CQuoteGridWnd* t : m_vecGrids) t->ClearColumns();
    HideGrids(static_cast<int>(m_vecGrids.size()));
    ResetColumnPage();
    ShowGrids();
    UpdateColumnPagingButtons();
  }
  // Widths belong to a particular number of columns, so a different count needs the set loaded
  // anew, while equal counts let the new widths be handed straight to the tiles.
  if (S->GetTitleListID() != oldTitleID || newWidthCount != oldWidthCount) {
    ReloadColumnSet(TRUE);
    relayout = repaint = true;
  } else if (!SameWidths(oldWidths, newWidths)) {
    if (newWidthCount == 0) {
      S->ResetColumnWidths(m_pTitle ? m_pTitle->GetColumnCount() : 0);
      SizeAllColumns(1);
    } else {
      for (CQuoteGridWnd* t : m_vecGrids)
        for (INT_PTR c = 0; c < newWidths.GetSize() && c < t->GetColumnCount(); c++)
          t->SetColumnWidth(static_cast<int>(c), static_cast<int>(newWidths[c]), FALSE);
    }
    relayout = repaint = true;
    UpdateColumnPagingButtons();
  }
  if (N->GetFillByRow() != oldTileOrder) {
    RecalcGridLayout(m_nClientCx, m_nClientCy);
    repaint = true;
  }
  if (S->GetCycleMode() != oldCycleMode) {
    m_btnCycle.SetState(S->GetCycleMode() ? 1 : 0);
    // A cycle time of 0 is raised to 1, giving a 1000 ms timer rather than one that fires without
    // pause.
    if (S->GetCycleMode())
      SetTimer(kTimerCycle, static_cast<UINT>(std::max(1, S->GetCycleTime())) * 1000, nullptr);
    else
      KillTimer(kTimerCycle);
  }
  if (S->GetBkCue()) {
    SetTimer(kTimerBkCue, 3000, nullptr);
  } else {
    // With the timer gone nothing would age the cues any more, so those still stored are removed
    // along with it.
    KillTimer(kTimerBkCue);
    ClearBkCues();
    m_mapBkCue.clear();
  }
  if (S->GetSignalCue()) {
    SetTimer(kTimerSignalCue, 3000, nullptr);
  } else {
    KillTimer(kTimerSignalCue);
    ClearSignalCues();
    m_mapSignalCue.clear();
  }
  if (S->GetPartialSort() != oldPartial) {
    m_bPartialSort = S->GetPartialSort() ? 1 : 0;
    ApplyPartialSort(S);
    repaint = true;
  }
  if (S->GetShowTitle() != oldShowTitle) relayout = repaint = true;
  if (S->GetShowSubTitle() != oldShowSub) {
    // The member is set before the rows are sorted again, so that the new order is made with the
    // current subtitle setting.
    m_bShowSubTitle = S->GetShowSubTitle() != 0;
    if (S->GetAscending() != 0) {
      SortRowsLocally(m_nSortField, S);
    } else {
      SortByListOrder();
      FindCursorRow();
      HandRowsToTiles(S);
    }
    relayout = repaint = true;
  }
  if (S->GetFontSize() != oldSize || S->GetTextFontFace() != oldText || S->GetDigitFontFace() != oldDigit) {
    relayout = repaint = true;
    // Fonts come first, because ApplyRowHeight measures the text font and SizeAllColumns measures
    // the columns in the grid fonts.
    ReloadFonts();
    ApplySelectorFonts();
    ApplyRowHeight();
    SizeAllColumns(1);
    Invalidate();
    UpdateColumnPagingButtons();
  }
  if (S->GetCycleTime() != oldCycle)
    SetTimer(kTimerCycle, static_cast<UINT>(std::max(1, S->GetCycleTime())) * 1000, nullptr);
  if (S->GetShowHeader() != oldHeader) {
    for (CQuoteGridWnd* t : m_vecGrids) {
      t->ShowHeader(S->GetShowHeader());
      t->RecalcLayout();
    }
    relayout = repaint = true;
  }
  if (S->GetShowUpDownSymbol() != oldUpDown || S->GetShowSuttle() != oldSuttle) repaint = true;
  if (m_spSignalData) m_spSignalData->SetModeData(N);
  // Both sides are reduced to true or false, so 1 and 2 count as the same setting and do not
  // rebuild the column.
  if ((N->GetShowMessageField() != 0) != (m_bShowMessageField != 0)) {
    m_bShowMessageField = N->GetShowMessageField() != 0;
    if (m_bShowMessageField)
      SetTimer(kTimerMessage, static_cast<UINT>(m_nMessageTimerMs), nullptr);
    else
      KillTimer(kTimerMessage);
    SetupMessageColumn(m_bShowMessageField);
    // The tiles take the column set again so the message column shows (or
    // goes) now, not at the next column-set change.
    ApplyGridSettings(0);
    SizeAllColumns(1);
    relayout = repaint = true;
    Log()(64).Write("CQuotePaneWnd - the message column %s", m_bShowMessageField ? "shown" : "hidden");
  }
  if (m_spSignalData || S->m_nShowCursor != oldCursor) repaint = true;
  if (relayout) {
    RecalcLayout(m_nClientCx, m_nClientCy, 1);
    StartCueTimers();
  }
  if (repaint) InvalidateTiles(0);
  return TRUE;
}

// Runs the same font, row height and width steps as a font change in ApplySettings, in the same
// order, and invalidates the strip of the header bar separately because the tiles do not cover it.
void CQuotePaneWnd::RefreshLayout() {
  if (!IsInitialized() || !GetQuoteModeData()) return;
  CRect rc(0, 0, m_nClientCx, GetHeaderBarHeight());
  InvalidateRect(&rc);
  ReloadFonts();
  ApplySelectorFonts();
  ApplyRowHeight();
  SizeAllColumns(1);
  RecalcLayout(m_nClientCx, m_nClientCy, 1);
  UpdateColumnPagingButtons();
  MarkPageModified(2);
}

BOOL CQuotePaneWnd::PreTranslateMessage(MSG* pMsg) { return CPaneWnd::PreTranslateMessage(pMsg); }

// ---- the column set

void CQuotePaneWnd::ReloadColumnSet(BOOL bResetSort) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData) return;
  // Starting afresh means no sort column and the first column page. Without the reset the rows are
  // left as they are, and the tiles just get the new set.
  if (bResetSort) {
    m_nSortField = -1;
    m_nColumnPage = 0;
  }
  if (!OpenColumnSet() || !m_pTitle) return;
  if (!HasColumnField(253, 0)) m_mapAlertMark.clear();
  pData->SetFirstCol(GetFrozenColumnCount());
  pData->SetGridAlign(1);
  FixFirstColumn();
  if (!m_pStockList) return;
  if (bResetSort) {
    BuildRows();
    m_nRowCount = static_cast<int>(m_vecRows.size());
    SortByListOrder();
    FindCursorRow();
    ShowCursorPage();
    HandRowsToTiles(pData);
  }
  // OpenColumnSet took the column set away from the tiles, so they must be given the new one here
  // before they can paint columns again.
  for (CQuoteGridWnd* t : m_vecGrids) {
    t->ClearColumns();
    t->SetColumnSet(m_pTitle, pData->GetColumnWidthArray(), m_bShowMessageField);
    t->SetColumnPage(m_nColumnPage);
    t->SetFrozenColumns(m_nFixedCols);
    t->SetScrollMode(pData->GetGridAlign());
    t->SetFirstColumn(pData->GetFirstCol());
  }
  BuildReferenceList();
  FillRefTable(0, FALSE);
  // The field lists have to match the new set before InitQuoteBuf loads the screen's rows.
  RenewSpotAndThirdPools();
  InitQuoteBuf(GetVisibleRowCount(), pData->GetScreenStart(), 1);
  SizeAllColumns(1);
  UpdateColumnPagingButtons();
  // Setting a timer with the same ID replaces the running one, so a changed cycle time takes
  // effect at once. OnTimer turns no pages when the cycle time is 0.
  SetTimer(kTimerColumnPage, static_cast<UINT>(std::max(1, m_pTitle->GetCycleTime())) * 1000, nullptr);
}

BOOL CQuotePaneWnd::OpenColumnSet() {
  if (m_pTitle) m_pTitle->Release();
  // The tiles read the set while they paint: they let go of it first.
  const CUIntArray none;
  for (CQuoteGridWnd* t : m_vecGrids) t->SetColumnSet(nullptr, none, FALSE);
  delete m_pTitle;
  m_pTitle = nullptr;
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData) return FALSE;
  auto& fn = GetModeDataHooks().fnStockMgr;
  auto title = std::make_unique<CTitleRef>();
  // The unique_ptr frees the set if Open fails. m_pTitle is then still null, which is why the
  // other methods test it before use.
  const BOOL ok = title->Open(fn ? fn() : nullptr, pData->GetTitleListID());
  if (!ok) return FALSE;
  m_pTitle = title.release();
  const int n = m_pTitle->GetColumnCount() + (m_bShowMessageField ? 1 : 0);
  // Stored widths that do not match the column count, including one for the message column, cannot
  // be assigned to columns and are reset.
  if (pData->GetColumnWidthArray().GetSize() != n) pData->ResetColumnWidths(n);
  RenewSpotAndThirdPools();
  return ok;
}

namespace {
bool IsNameField(int f) { return f == 2 || f == 155 || f == 156 || f == 157 || f == 164; }
}  // namespace

// Leading fields 1 and 2 freeze two columns, and so do 1 and 1; 1 and 48, or 2 and 1, freeze one.
// A set with fewer than two columns freezes none.
int CQuotePaneWnd::GetFrozenColumnCount() {
  if (!m_pTitle || m_pTitle->GetColumnCount() < 2) return 0;
  const int f0 = m_pTitle->GetField(0, 0), f1 = m_pTitle->GetField(1, 0);
  return f0 == 1 && (f1 == 1 || IsNameField(f1)) ? 2 : 1;
}

// Stricter than GetFrozenColumnCount: two leading columns of field 1 do not count as a pair here,
// so m_nFixedCols becomes 1 for them.
BOOL CQuotePaneWnd::IsNamePairLeading() {
  if (!m_pTitle || m_pTitle->GetColumnCount() < 2) return FALSE;
  return m_pTitle->GetField(0, 0) == 1 && IsNameField(m_pTitle->GetField(1, 0));
}

void CQuotePaneWnd::FixFirstColumn() {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData || !m_pTitle) return;
  const int count = m_pTitle->GetColumnCount();
  m_nFixedCols = count >= 2 && IsNamePairLeading() ? 2 : 1;
  const int first = pData->GetFirstCol();
  // Keeps a stored first column if it lies past the fixed ones and before the last. With 8 columns
  // and 2 fixed, 2 to 6 are kept, while -1, 1 and 7 fall back to the frozen count.
  if (first == -1 || first < m_nFixedCols || first >= count - 1)
    pData->SetFirstCol(GetFrozenColumnCount());
  else
    pData->SetFirstCol(first);
}

BOOL CQuotePaneWnd::IsField51Column(CTitleRef* pTitle, int, int nColumn) {
  return pTitle && pTitle->GetPageCount() >= 2 && pTitle->GetField(nColumn, 0) == 51;
}

// The three fonts are owned here and replaced together; pointers to the old ones are invalid
// afterwards. Without mode data the old fonts stay.
void CQuotePaneWnd::ReloadFonts() {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData) return;
  delete m_pFontText;
  delete m_pFontDigit;
  delete m_pFontHeader;
  m_pFontText = pData->CreateFont(0);
  m_pFontDigit = pData->CreateFont(1);
  m_pFontHeader = pData->CreateLargerFont(0);
}

void CQuotePaneWnd::ApplyRowHeight() {
  if (!m_pFontText || !GetSafeHwnd()) return;
  CClientDC dc(this);
  // The height of a single full-width character sets the row height for the tiles, so the fonts
  // must be loaded before this is called.
  const CSize sz = m_pFontText->CalcTextSize(&dc, "國");
  for (CQuoteGridWnd* t : m_vecGrids) t->SetFixedRowHeight(sz.cy);
}

// With bUpdate the tiles paint before the call returns; otherwise they wait for the next paint
// message, which lets several changes share one repaint.
void CQuotePaneWnd::InvalidateTiles(BOOL bUpdate) {
  for (CQuoteGridWnd* t : m_vecGrids) {
    if (!t->GetSafeHwnd()) continue;
    t->Invalidate(FALSE);
    if (bUpdate) t->UpdateWindow();
  }
}

// Compares position by position after the sizes, so the same widths in another order count as a
// change.
BOOL CQuotePaneWnd::SameWidths(const CUIntArray& a, const CUIntArray& b) {
  if (a.GetSize() != b.GetSize()) return FALSE;
  for (INT_PTR i = 0; i < a.GetSize(); i++)
    if (a[i] != b[i]) return FALSE;
  return TRUE;
}

int CQuotePaneWnd::GetPageSplitState() { return GetSplitState(); }
