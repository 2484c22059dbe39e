/*
 * Turns broker answers into the rows of the report grids and sends the queries that fetch them. A
 * full answer becomes row states, one per record, then display rows, one per leg, which a
 * virtual-mode grid reads through a single template row. Sorting and folded-in trade events
 * rearrange those layers over the same kept answer, so row numbers hold only until the next
 * rebuild. The order is always the same: keep the view, change states or sort, rebuild the display
 * rows, show them. Class templates supply the answer handling for stock, futures and options, and
 * overseas lists, and two factories choose the member.
 */
#include "ReportQueryTask.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <type_traits>

#include <XTPReportColumn.h>
#include <XTPReportControl.h>
#include <XTPReportRecordItem.h>
#include <XTPReportRow.h>

#include "DealMgr.h"
#include "KorrProxy.h"
#include "OrderUtil.h"
#include "QuickReportRows.h"
#include "StrUtil.h"
#include "VeltProxy.h"
#include "ZephAppBase.h"
#include "ZephtRecItem.h"
#include "ZephtRecItemButton.h"
#include "ZephtReportCtrl.h"

// Gives keys of mixed types one strict order: the variant's alternative decides first, and values
// are compared only within the same alternative. Keys without a value reach the default case, so
// two of them count as equal, which std::sort needs from its comparison.
bool ReportKeyLess(const CReportSortKey& a, const CReportSortKey& b) {
  if (a.index() != b.index()) return a.index() < b.index();
  switch (a.index()) {
    case 1: return std::strcmp(std::get<1>(a), std::get<1>(b)) < 0;
    case 2: return std::get<2>(a) < std::get<2>(b);
    case 3: return std::get<3>(a) < std::get<3>(b);
    case 4: return std::get<4>(a) < std::get<4>(b);
    default: return false;
  }
}

namespace {

// A text of the event record, within its field.
CString Field(const char* p, size_t n) { return CString(p, (int)strnlen(p, n)); }

// Copies at most nMax characters and never more than N - 1, and the field is zeroed first, so the
// result is terminated and has no leftover bytes behind the text. A longer text is cut without
// notice.
template <size_t N>
void Put(char (&dst)[N], const CString& s, size_t nMax = N - 1) {
  std::memset(dst, 0, N);
  std::strncpy(dst, s, std::min(nMax, N - 1));
}

// A number shown in a cell ("1,234", "12.5張"), as the sort reads it.
double CellNumber(const CString& s) {
  CString t;
  for (int i = 0; i < s.GetLength(); ++i)
    if (s[i] != ',') t += s[i];
  // atof stops at the first character that is no part of a number, so a unit behind the digits
  // does no harm: "1,234" gives 1234 and "12.5張" gives 12.5. Only the commas have to go, since
  // "1,234" would otherwise read as 1.
  return std::atof(t);
}

// Looks only at the start of the text, so a number followed by a unit still counts. A sign needs a
// digit behind it: "-5" is a number, while a lone "-" is text.
bool IsNumberText(const CString& s) {
  if (s.IsEmpty()) return false;
  const char c = s[0];
  return (c >= '0' && c <= '9') || ((c == '-' || c == '+') && s.GetLength() > 1 && s[1] >= '0' && s[1] <= '9');
}

}  // namespace

// ---- the family

bool CReportQueryTask::IsVirtualMode() const { return m_pReport && m_pReport->IsVirtualMode(); }

// Maps a display row to the record index in the kept answer; -1 when the row is out of range. Both
// rows of a two-leg record give the same index.
int CReportQueryTask::GetRecordOfRow(int nDisplayRow) const {
  const QueryRowState* s = StateOfRow(nDisplayRow);
  return s ? s->nRecord : -1;
}

const QueryRowState* CReportQueryTask::StateOfRow(int nDisplayRow) const {
  // The cast only reaches the other overload, which reads the members and changes nothing.
  return const_cast<CReportQueryTask*>(this)->StateOfRow(nDisplayRow);
}

// The way from a display row to its state: m_display gives the index into m_states, and both are
// range-checked. The pointer goes into the vector, so it must not be held across anything that
// inserts into or clears m_states, such as OnMerged or a new answer.
QueryRowState* CReportQueryTask::StateOfRow(int nDisplayRow) {
  if (nDisplayRow < 0 || nDisplayRow >= (int)m_display.size()) return nullptr;
  const int s = m_display[(size_t)nDisplayRow].nState;
  return s >= 0 && s < (int)m_states.size() ? &m_states[(size_t)s] : nullptr;
}

// Returns false without touching the current request when no account is selected or its kind does
// not belong to this list. Otherwise a request still running in the slot is cancelled before
// SendFullQuery replaces it.
bool CReportQueryTask::Query(bool bSilent) {
  AccInfo acc{};
  if (!m_pOwner->GetSelectedAccount(acc) || !IsAccountKind(acc.nKind)) return false;
  ITSRequest*& slot = m_pOwner->RequestSlot(m_nList);
  if (slot && slot->IsRunning()) slot->Cancel();
  return SendFullQuery(bSilent);
}

bool CReportQueryTask::SendFullQuery(bool bSilent) {
  AccInfo acc{};
  if (!m_pOwner->GetSelectedAccount(acc)) return false;
  ITSObject* obj = DealMgr() ? DealMgr()->GetTSObject(CDealMgr::GetActServiceTSID()) : nullptr;
  if (!obj) return false;
  bool ok = false;
  // A reference to the owner's own pointer, so releasing, nulling and refilling it here changes
  // what the owner sees. Nulling right after the release keeps a failed BuildRequest from leaving
  // a pointer to a released request.
  ITSRequest*& slot = m_pOwner->RequestSlot(m_nList);
  if (slot) slot->Release();
  slot = nullptr;
  QUILLP_ACCOUNT_INFO info{};
  if (BuildRequest(obj, bSilent, &slot) && slot &&
      m_pOwner->BuildRequestAccInfoFor(obj, info, Field(acc.id, sizeof acc.id), Field(acc.branch, sizeof acc.branch))) {
    const int taken = slot->SetAccountInfo(&info);
    // The record held the trade password: the request keeps its own copy.
    volatile char* p = reinterpret_cast<volatile char*>(&info);
    // Runs whether or not the request accepted the account, and only after SetAccountInfo has read
    // it. Writing through volatile keeps the compiler from dropping the stores to a variable that
    // is not read again.
    for (size_t i = 0; i < sizeof info; ++i) p[i] = 0;
    if (taken >= 0) {
      // Submission gets a reference of its own, besides the one the slot holds and releases when
      // the next query replaces it.
      slot->AddRef();
      ok = m_pOwner->SubmitRequest(slot, m_nList) != FALSE;
    }
  }
  obj->Release();
  return ok;
}

// Shows an answer that is already typed, without a request. Everything derived from the former
// answer is dropped first, so a null or wrongly typed argument leaves the task empty and returns
// false. AdoptAnswer adds a reference, so the caller keeps its own.
bool CReportQueryTask::TakeAnswer(ITSUnknown* pTyped) {
  ReleaseAnswer();
  m_added.clear();
  m_sort.clear();
  m_states.clear();
  m_display.clear();
  m_pTemplate = nullptr;
  if (!pTyped || !AdoptAnswer(pTyped)) return false;
  if (m_pReport) m_pOwner->ClearReport(m_pReport);
  FillRowStates();
  RebuildDisplayRows();
  ShowRows();
  return true;
}

// Takes the finished request's result, replaces the kept answer and rebuilds the rows. Returns
// true only when new rows were shown.
bool CReportQueryTask::OnQueryResult() {
  ITSRequest* slot = m_pOwner->RequestSlot(m_nList);
  if (!slot) return false;
  slot->AddRef();
  ITSResult* result = nullptr;
  if (!m_pOwner->CheckRequestResult(slot, &result) || !result) return false;
  // Where the user was, read from the answer still shown.
  const CReportViewKeep keep = KeepView(true);
  // The view has to be kept before this point: its keys are read from the records of the old
  // answer, which are gone after the release.
  ReleaseAnswer();
  // Extraction can succeed and still deliver no typed answer, hence the second test.
  const bool ok = ExtractAnswer(result) && HasAnswer();
  // Only a query that was not silent posts the notice, with the pane's window and the list kind's
  // notice number; a silent refresh ends here unannounced.
  if (ok && !m_pOwner->IsLastQuerySilent() && m_pOwner->GetPane())
    m_pOwner->PostRequery((WPARAM)m_pOwner->GetPane()->GetSafeHwnd(), GetNoticeKind());
  bool shown = false;
  if (ok) {
    // The answer is taken: the rows are rebuilt from it alone, and the rows
    // the user had are found again in it (a report's silent query).
    m_sort.clear();
    m_states.clear();
    m_display.clear();
    m_pTemplate = nullptr;
    if (m_pReport) m_pOwner->ClearReport(m_pReport);
    FillRowStates();
    RebuildDisplayRows();
    ShowRows(&keep);
    shown = true;
  }
  // Released whether or not the extraction worked. The rows do not depend on it, since the typed
  // answer is held by its own reference.
  result->Release();
  return shown;
}

void CReportQueryTask::FillRowStates() {
  // Rows follow the answer; the first null record ends the orders, the fills
  // skip one.
  const int n = GetRecordCount();
  for (int i = 0; i < n; ++i) {
    if (HasRecord(i))
      m_states.push_back({0, i});
    else if (m_nList == 0)
      break;
  }
}

// Lays the states out as grid rows, in sort order when m_sort has entries and in state order
// otherwise. A two-leg record takes two neighbouring rows. With three records of which the second
// has two legs, the pairs of leg and state are (0,0), (0,1), (1,1), (0,2): four rows from three
// states.
void CReportQueryTask::RebuildDisplayRows() {
  m_display.clear();
  auto add = [this](int nState) {
    m_display.push_back({0, nState});
    if (IsTwoLegRecord(m_states[(size_t)nState].nRecord)) m_display.push_back({1, nState});
  };
  if (!m_sort.empty())
    for (const QuerySortEntry& e : m_sort) add(e.nRow);
  else
    for (int i = 0; i < (int)m_states.size(); ++i) add(i);
}

// Identifies a row by its content instead of its position, so it can be found again after rows
// were added or reordered. The leg is part of the key because both rows of a two-leg record share
// the record key.
CReportViewKeep::Key CReportQueryTask::KeyOfRow(int nDisplayRow) {
  const QueryRowState* s = StateOfRow(nDisplayRow);
  if (!s || s->nRecord < 0) return {};
  return {RecordKey(s->nRecord), m_display[(size_t)nDisplayRow].nLeg};
}

// Must be called while m_display still describes what the grid shows. With no template row or no
// rows there is nothing to remember, and the result is marked as holding no view.
CReportViewKeep CReportQueryTask::KeepView(bool bTopRecord) {
  if (!GetTemplateRow() || m_display.empty()) return CReportViewKeep{false, bTopRecord};
  return KeepReportView(m_pReport, [this](int r) { return KeyOfRow(r); }, bTopRecord);
}

void CReportQueryTask::RestoreView(const CReportViewKeep& keep) {
  if (!m_pReport->GetSafeHwnd() || !m_pReport->IsVirtualMode()) return;
  RestoreReportView(m_pReport, (int)m_display.size(), [this](int r) { return KeyOfRow(r); }, keep);
}

// Hands the grid a fresh template row and the number of display rows, then restores the kept view
// if one is given. Without a window the template and count are still set, but nothing is populated
// or restored.
void CReportQueryTask::ShowRows(const CReportViewKeep* pKeep) {
  if (!m_pReport) return;
  CStockTradeRec* row = MakeTemplateRow();
  // The new template row shows its numbers as the one it replaces did.
  if (CStockTradeRec* old = GetTemplateRow(); old && row)
    for (int i = 0; i < row->GetItemCount() && i < old->GetItemCount(); ++i) {
      // Both casts must succeed, so columns that are not number items are passed over. The copy
      // has to come before m_pTemplate is overwritten; on the paths that nulled it beforehand
      // there is no old row to copy from.
      auto* from = dynamic_cast<CQuickRecordItemNumber*>(old->GetItem(i));
      auto* to = dynamic_cast<CQuickRecordItemNumber*>(row->GetItem(i));
      if (from && to) to->SetTrimZeros(from->GetTrimZeros());
    }
  m_pTemplate = row;
  m_pReport->SetVirtualMode(m_pTemplate, (int)m_display.size());
  if (m_pReport->GetSafeHwnd()) {
    m_pReport->Populate();
    if (pKeep) RestoreView(*pKeep);
  }
}

// Called after each merge with the record's index and the count from before. If the count did not
// grow, an existing record was updated in place and the rows stay as they are.
void CReportQueryTask::OnMerged(int nIndex, int nCountBefore) {
  if (nIndex < 0 || GetRecordCount() <= nCountBefore) return;
  // New orders and fills come first; the rows follow the row states again.
  m_states.insert(m_states.begin(), QueryRowState{0, nIndex});
  // The sort entries hold indexes into m_states, and the insertion at the front has just moved
  // each former state up by one. The old order would point at the wrong rows, so it is dropped and
  // the list returns to state order.
  m_sort.clear();
  m_added.push_back(nIndex);
  RebuildDisplayRows();
}

// Finds the service object an event belongs to and fills in the account for its query. A returned
// object carries a reference that the caller must release; when the account cannot be built it is
// released here and null is returned.
ITSObject* CReportQueryTask::EventObject(const QUILL_NOTIFY_RECORD* pEvent, QUILLP_ACCOUNT_INFO& acc) {
  if (!pEvent || !DealMgr()) return nullptr;
  ITSObject* obj = DealMgr()->GetTSObject(Field(pEvent->serviceId, sizeof pEvent->serviceId));
  if (!obj) return nullptr;
  CString branch;
  AccInfo sel{};
  const CString account = Field(pEvent->account, sizeof pEvent->account);
  // The branch is known only for the account selected in the pane. An event of another account
  // goes on with an empty branch.
  if (m_pOwner->GetSelectedAccount(sel) && Field(sel.id, sizeof sel.id) == account)
    branch = Field(sel.branch, sizeof sel.branch);
  if (!m_pOwner->BuildRequestAccInfoFor(obj, acc, account, branch)) {
    obj->Release();
    return nullptr;
  }
  return obj;
}

// The stored pointer counts only while the grid is in virtual mode; otherwise callers get null and
// treat the list as having no row to draw with.
CStockTradeRec* CReportQueryTask::GetTemplateRow() const {
  return m_pReport && m_pReport->IsVirtualMode() ? m_pTemplate : nullptr;
}

int CReportQueryTask::GetRowSequence(int nDisplayRow) {
  if (!HasAnswer() || nDisplayRow < 0 || nDisplayRow >= (int)m_display.size()) return -1;
  const QueryRowState* s = StateOfRow(nDisplayRow);
  // Row states hold only records the answer has.
  return s && s->nRecord >= 0 ? RecordSequence(s->nRecord) : -1;
}

// Reads a display row's record as a complete order. The import goes through the template row's own
// order, so each call overwrites what that row held. The caller gets a copy, which later calls do
// not change. An empty holder means that the row, the template or the import was missing.
CReportRowOrder CReportQueryTask::GetRowOrder(int nDisplayRow) {
  CReportRowOrder holder;
  if (!HasAnswer() || nDisplayRow < 0 || nDisplayRow >= (int)m_display.size()) return holder;
  const QueryRowState* s = StateOfRow(nDisplayRow);
  CStockTradeRec* tmpl = GetTemplateRow();
  if (!s || s->nRecord < 0 || !tmpl || !tmpl->GetOrder()) return holder;
  COrder& order = *tmpl->GetOrder();
  if (!ImportRecord(s->nRecord, order)) return holder;
  m_pOwner->CompleteOrder(order);
  holder.nLeg = m_display[(size_t)nDisplayRow].nLeg;
  holder.pOrder = std::make_shared<COrder>(order);
  return holder;
}

// A null column clears the sort column, while a column that cannot be sorted leaves the earlier
// choice in force. Nothing is reordered until Sort runs.
int CReportQueryTask::SetSortColumn(CXTPReportColumn* pColumn, int) {
  if (!pColumn) {
    m_nSortColumn = -1;
    return 1;
  }
  if (!pColumn->IsSortable()) return 1;
  m_nSortColumn = pColumn->GetItemIndex();
  return 1;
}

// Sorts by the text the column displays, so a member needs an override only where that text gives
// the wrong order. The second key is the constant 0 here, the same for all rows, and so does not
// influence the result.
CReportSortKey CReportQueryTask::MakeKey(int nColumn, const COrder& order, bool bSecond) {
  if (bSecond || nColumn < 0 || !GetTemplateRow()) return 0;
  auto* row = dynamic_cast<CQuickReportRow*>(GetTemplateRow());
  if (!row) return CReportNoValue{};
  // The column's own text: numbers by value, the rest byte by byte.
  CReportRowOrder entry{0, std::make_shared<COrder>(order)};
  const CString text = row->ColumnText(entry, nColumn);
  if (text.IsEmpty()) return CReportNoValue{};
  if (IsNumberText(text)) return CellNumber(text);
  return text;
}

void CReportQueryTask::Sort(XTP_NM_REPORTRECORDITEM* pItem, LRESULT*) {
  if (!pItem) return;
  m_sort.clear();
  m_sort.reserve(m_states.size());
  COrder scratch;
  for (int i = 0; i < (int)m_states.size(); ++i) {
    const int rec = m_states[(size_t)i].nRecord;
    // A state whose record cannot be read ends the whole sort: the entries are discarded and the
    // rows on screen stay in their present order.
    if (rec < 0 || !HasRecord(rec)) {
      m_sort.clear();
      return;
    }
    // Started afresh for each record, so a field that one import leaves unset cannot carry the
    // previous record's value into the key.
    scratch = COrder();
    if (ImportRecord(rec, scratch)) m_pOwner->CompleteOrder(scratch);
    m_sort.push_back({i, MakeKey(m_nSortColumn, scratch, false), MakeKey(m_nSortColumn2, scratch, true)});
  }
  auto* header = m_pReport ? dynamic_cast<CCustomReportHeader*>(m_pReport->GetReportHeader()) : nullptr;
  // A direction of 0, also used when there is no header, empties m_sort below, and
  // RebuildDisplayRows then falls back to the order of the states.
  const int dir = header ? header->GetSortDirection() : 0;
  // The second key decides only when neither first key is less than the other. The descending sort
  // swaps the arguments, which reverses both keys together.
  auto less = [](const QuerySortEntry& a, const QuerySortEntry& b) {
    if (ReportKeyLess(a.key, b.key)) return true;
    if (ReportKeyLess(b.key, a.key)) return false;
    return ReportKeyLess(a.key2, b.key2);
  };
  if (dir > 0)
    std::sort(m_sort.begin(), m_sort.end(), less);
  else if (dir < 0)
    std::sort(m_sort.begin(), m_sort.end(), [&](const QuerySortEntry& a, const QuerySortEntry& b) { return less(b, a); });
  else
    m_sort.clear();
  // The selection follows its orders; the list stays where it was scrolled.
  const CReportViewKeep keep = KeepView(false);
  RebuildDisplayRows();
  ShowRows(&keep);
}

void CReportQueryTask::OnHyperlink(XTP_NM_REPORTRECORDITEM* pItem, LRESULT*) {
  if (!pItem || !pItem->pRow || !pItem->pColumn) return;
  const int row = pItem->pRow->GetIndex();
  if (!CanOpenDetail(pItem->pColumn->GetItemIndex(), row)) return;
  const CReportRowOrder o = GetRowOrder(row);
  if (!o || o.pOrder->m_nState == ORDER_STATE_OK) return;
  CString text;
  text.Format("%s:%s\n%s:%s", (LPCSTR)CStrUtil::LoadResourceString(37438), (LPCSTR)o.pOrder->m_strErrCode,
              (LPCSTR)CStrUtil::LoadResourceString(37439), (LPCSTR)o.pOrder->m_strErrMsg);
  ShowMessageStr(m_pOwner->GetPane(), text, MB_ICONHAND);
}

// The fills have no check boxes, status links or action strips.
void CReportQueryTask::PrepareItem(XTP_NM_REPORTRECORDITEM* pItem, LRESULT*) {
  if (m_nList != 0 || !pItem || !pItem->pRow || !pItem->pColumn) return;
  const int row = pItem->pRow->GetIndex();
  const CReportRowOrder o = GetRowOrder(row);
  if (!o) return;
  const int item = pItem->pColumn->GetItemIndex();
  const int flags = o.pOrder->m_nActionFlag;
  // The check box appears only on the first leg's row, so a two-leg order is ticked once. It can
  // be edited, and shows a tick, only while bit 1 of the action flags is set.
  if (item == GetCheckColumn() && pItem->pItem) {
    const QueryRowState* s = StateOfRow(row);
    const bool first = o.nLeg == 0;
    pItem->pItem->HasCheckbox(first);
    pItem->pItem->SetEditable(first && (flags & 1));
    pItem->pItem->SetChecked(first && (flags & 1) && s && s->nChecked == 1);
  } else if (item == GetStatusColumn()) {
    if (auto* link = dynamic_cast<CRecordItemVirtualText*>(pItem->pItem))
      link->SetUnderline(o.pOrder->m_nState != ORDER_STATE_OK);
  } else {
    // Called here for its side effect, the enabled state of the strip's buttons; the returned
    // button is not needed. A second leg passes flags of 0, which turns off the flag-driven
    // actions but not the detail button.
    HitTestAction(pItem, o.nLeg == 0 ? flags : 0, COrderUtil::IsValidSymbol(o.pOrder->m_strSymbolID) != FALSE);
  }
}

// A click in the check column toggles the row state and returns null, since no button was
// involved. Elsewhere it returns the button hit, which can be a disabled one, so bEnabled still
// has to be looked at.
ZephtRecButton* CReportQueryTask::OnItemClick(XTP_NM_REPORTRECORDITEM* pItem, LRESULT*) {
  if (m_nList != 0 || !pItem || !pItem->pRow || !pItem->pColumn) return nullptr;
  const int row = pItem->pRow->GetIndex();
  const CReportRowOrder o = GetRowOrder(row);
  if (!o) return nullptr;
  const int flags = o.pOrder->m_nActionFlag;
  if (pItem->pColumn->GetItemIndex() == GetCheckColumn()) {
    QueryRowState* s = StateOfRow(row);
    if (s && (flags & 1) && o.nLeg == 0) s->nChecked = s->nChecked == 0 ? 1 : 0;
    return nullptr;
  }
  return HitTestAction(pItem, o.nLeg == 0 ? flags : 0, COrderUtil::IsValidSymbol(o.pOrder->m_strSymbolID) != FALSE);
}

// With bAll, each order that can be ticked is set to bCheck. Without it, bCheck names the side to
// tick, 1 when true and 2 when false, and orders of the other side are unticked. Orders lacking
// flag bit 1 keep their state. Only the states change here; the grid is not redrawn.
void CReportQueryTask::SetCheckAll(bool bCheck, bool bAll) {
  if (m_nList != 0) return;
  for (QueryRowState& s : m_states) {
    if (s.nRecord < 0 || !(RecordFlags(s.nRecord) & 1)) continue;
    if (bAll)
      s.nChecked = bCheck ? 1 : 0;
    else
      s.nChecked = RecordSide(s.nRecord) == (bCheck ? 1 : 2) ? 1 : 0;
  }
}

// The result tells HitTestAction what to do: 1 enables the button, anything else disables it, and
// -1 stands for no button given. The base enables nothing.
int CReportQueryTask::GetItemAction(int, int, ZephtRecButton* pAction, int) { return pAction ? 0 : -1; }

int CReportQueryTask::GetRowIndex(CXTPReportRow* pRow) { return pRow ? pRow->GetIndex() : 0; }

bool CReportQueryTask::CanOpenDetail(int nItemIndex, int nDisplayRow) {
  if (nItemIndex < 0 || nItemIndex != GetStatusColumn()) return false;
  const CReportRowOrder o = GetRowOrder(nDisplayRow);
  return o && o.pOrder->m_nState != ORDER_STATE_OK;
}

bool CReportQueryTask::IsRowChecked(int nDisplayRow) {
  const QueryRowState* s = StateOfRow(nDisplayRow);
  return s && s->nChecked == 1;
}

int CReportQueryTask::HitTestRow(int nItemIndex, const POINT* pt) {
  if (!pt || !m_pReport) return 0;
  CXTPReportRow* row = m_pReport->HitTest(CPoint(*pt));
  return row && CanOpenDetail(nItemIndex, row->GetIndex()) ? 1 : 0;
}

// Does two jobs in one pass: it sets the enabled state of each button in the cell for this row,
// and finds the one that was hit. The loop therefore runs on after a hit.
ZephtRecButton* CReportQueryTask::HitTestAction(XTP_NM_REPORTRECORDITEM* pItem, int nFlags, bool bSymbolValid) {
  if (!pItem || !pItem->pColumn) return nullptr;
  auto* strip = dynamic_cast<CZephtBaseRecItemPtr*>(pItem->pItem);
  CZephtRecButtonArray* buttons = strip ? strip->GetButtons() : nullptr;
  if (!buttons || buttons->GetSize() == 0) return nullptr;
  ZephtRecButton* hit = nullptr;
  for (INT_PTR i = 0; i < buttons->GetSize(); ++i) {
    ZephtRecButton* b = buttons->GetAt(i);
    if (!b) continue;
    const int r = GetItemAction(pItem->pColumn->GetItemIndex(), (int)i, b, nFlags);
    b->bEnabled = bSymbolValid && r == 1;
    // A click point within the button, or the grid's button item telling
    // the button it found pressed by its command (x the id, y 0).
    const bool told = pItem->pt.y == 0 && pItem->pt.x == b->nCmdID;
    if (told || (pItem->pt.x >= b->rc.left && pItem->pt.x <= b->rc.right && !b->rc.IsRectEmpty())) hit = b;
  }
  if (!hit) return nullptr;
  // The point is replaced by the button's command id and a y of 0, the form the "told" test above
  // recognises. After a hit on command 6902 the point reads (6902, 0), and a second call with the
  // same item finds the same button again.
  pItem->pt.x = hit->nCmdID;
  pItem->pt.y = 0;
  return hit;
}

// Gathers the ticked orders in display order, each with its row number. The second leg's row is
// skipped, so an order appears once. One unreadable row makes the whole call return false, and out
// may by then hold orders from earlier rows.
bool CReportQueryTask::CollectCheckedOrders(std::vector<CheckedOrder>& out) {
  for (int r = 0; r < (int)m_display.size(); ++r) {
    CReportRowOrder o = GetRowOrder(r);
    if (!o) return false;
    if (IsRowChecked(r) && o.nLeg == 0) out.push_back({o, r});
  }
  return true;
}

// ---- the members

namespace {

// The plain order or fill record inside a record of any list kind.
const QUILLP_QUERYORDER_RECORD& BaseOf(const QUILLP_QUERYORDER_RECORD& r) { return r; }
// These overloads let RecordKey read account and number the same way for all list kinds. The
// returned reference points into the record passed in and must not outlive it.
const QUILLP_QUERYORDER_RECORD& BaseOf(const QUILLP_TFX_QUERYORDER_RECORD& r) { return r.order; }
const QUILLP_QUERYORDER_RECORD& BaseOf(const QUILLP_QUERYORDER_RECORD_HK& r) { return r.order; }
const QUILLP_QUERYMATCH_RECORD& BaseOf(const QUILLP_QUERYMATCH_RECORD& r) { return r; }
const QUILLP_QUERYMATCH_RECORD& BaseOf(const QUILLP_TFX_QUERYMATCH_RECORD& r) { return r.match; }
const QUILLP_QUERYMATCH_RECORD& BaseOf(const QUILLP_QUERYMATCH_RECORD_HK& r) { return r.match; }

// The kept answer of one typed result set.
template <class Typed, class Rec>
class CTypedAnswer {
 public:
  ~CTypedAnswer() { Release(); }
  // Takes over the caller's reference without adding one; whoever passes a borrowed pointer has to
  // call AddRef first. The answer held before is released.
  void Take(Typed* p) {
    Release();
    m_p = p;
  }
  void Release() {
    if (m_p) m_p->Release();
    m_p = nullptr;
  }
  Typed* Get() const { return m_p; }
  int Count() const { return m_p ? m_p->GetCount() : 0; }
  // False for an index out of range or a record the answer does not deliver. The record is zeroed
  // first, so fields that are not filled in read as 0.
  bool Record(int i, Rec& out) const {
    if (!m_p || i < 0 || i >= m_p->GetCount()) return false;
    std::memset(&out, 0, sizeof out);
    return m_p->GetRecord(i, &out) != 0;
  }

 private:
  Typed* m_p = nullptr;
};

int QueryDate(int nDateKind) {
  KORR_TDATE d{};
  if (KorrGetTDate(CDealMgr::GetActServiceTSID(), CDealMgr::ConvertTT2TDateType(nDateKind), &d) && d.nDate > 0)
    return d.nDate;
  // Without the service's trading date the broker answers its own day.
  return 0;
}

// A trade event's order by its number (kind 5).
template <class Info>
void PutEventNumber(Info& q, const QUILL_NOTIFY_RECORD& e, int nList) {
  q.nKey = e.order.nKey;
  Put(q.id1, Field(e.order.id1, sizeof e.order.id1), 19);
  // Compiled only for query records that have a second id, so one template serves both the stock
  // and the futures and options record.
  if constexpr (requires { q.id2; }) Put(q.id2, Field(e.order.id2, sizeof e.order.id2), 19);
  Put(q.number, Field(e.order.number, sizeof e.order.number), 31);
  q.nWhat = nList == 0 ? 1 : 2;
}
// The stock fills ask with the order's state and code as well.
BOOL AskByNumber(ITSObject* obj, QUILLP_ACCOUNT_INFO* acc, const QUILL_NOTIFY_RECORD& e, int nList,
                 ITSResultOrderMatch** out) {
  QUILLP_QUERYORDERNO_INFO q{};
  PutEventNumber(q, e, nList);
  if (nList == 1) {
    q.nValue1 = e.order.nState;
    q.nValue2 = e.order.nCode;
  }
  return QuillPGet_QueryOrderMatch2(obj, acc, &q, out);
}
BOOL AskByNumber(ITSObject* obj, QUILLP_ACCOUNT_INFO* acc, const QUILL_NOTIFY_RECORD& e, int nList,
                 ITSResultTFXOrderMatch** out) {
  QUILLP_TFX_QUERYORDERNO_INFO q{};
  PutEventNumber(q, e, nList);
  return QuillPGet_TFXQueryOrderMatch2(obj, acc, &q, out);
}
// One of a trade event's orders by id (kind 4).
template <class Event>
BOOL AskById(ITSObject* obj, QUILLP_ACCOUNT_INFO* acc, const QUILL_NOTIFY_RECORD& e, int i, int nList, Event** out) {
  QUILLP_QUERYOID_INFO q{};
  // The caller bounds i; the key and the id of the same position belong together. Below, nWhat is
  // 1 when orders are wanted and 2 for fills.
  q.nId = e.orders.keys[i];
  Put(q.id, Field(e.orders.ids[i], sizeof e.orders.ids[i]), 31);
  q.nWhat = nList == 0 ? 1 : 2;
  if constexpr (std::is_same_v<Event, ITSResultOrderMatch>)
    return QuillPGet_QueryOrderMatch(obj, acc, &q, out);
  else
    return QuillPGet_TFXQueryOrderMatch(obj, acc, &q, out);
}

// The three list kinds: the notice kind, the accounts a list takes, and the
// proxy's answer to a trade event's query (none: the list is asked again
// whole, silently).
struct StockKind {
  static constexpr int kNotice = 1;
  static constexpr bool kTwoLegs = false;
  // These sets match the account tests of the pane (IsStockAccount and its two neighbours) and
  // have to change together with them. Kind 0 is accepted by all three lists.
  static bool Takes(int k) { return k == 0 || k == 1 || k == 4; }
  using Event = ITSResultOrderMatch;
};
struct FutOptKind {
  static constexpr int kNotice = 2;
  static constexpr bool kTwoLegs = true;
  static bool Takes(int k) { return k == 0 || k == 2; }
  using Event = ITSResultTFXOrderMatch;
};
// The void Event selects the other branch in QueryOne and QueryByIds at compile time: instead of
// merging an event's records, the whole list is asked for again silently.
struct OverseasKind {
  static constexpr int kNotice = 3;
  static constexpr bool kTwoLegs = false;
  static bool Takes(int k) { return k == 0 || k == 3; }
  using Event = void;
};

// An action of a row's button strip, written when the flags word enables it.
template <size_t N>
int StripAction(const int (&cmd)[N], const int (&icon)[N], int nAction, int nFlags, ZephtRecButton* a) {
  // Action n is enabled by bit n: flags of 5 enable actions 0 and 2 but not 1. When it returns 0
  // the button keeps its former command and image.
  if (nAction < 0 || nAction >= (int)N || !(nFlags & (1 << nAction))) return 0;
  a->nCmdID = cmd[nAction];
  a->nImage = icon[nAction];
  return 1;
}
// The order's detail (always enabled).
int DetailAction(ZephtRecButton* a) {
  a->nCmdID = 6914;
  a->nImage = 12;
  return 1;
}

// What the six members share: the answer of their kind, its records read
// through the member's record functions, the grid's template row and the
// trade events folded in. A member gives its columns, its query and its
// record's fields.
template <class Kind, class Typed, class Rec, class Row>
class CTypedTask : public CReportQueryTask {
 public:
  using CReportQueryTask::CReportQueryTask;
  using Record = Rec;
  using Event = typename Kind::Event;

  int GetNoticeKind() const override { return Kind::kNotice; }
  bool IsAccountKind(int k) const override { return Kind::Takes(k); }
  bool QueryOne(const QUILL_NOTIFY_RECORD* e) override {
    if constexpr (std::is_void_v<Event>) {
      return e && Query(true);
    } else {
      // Only an event that changed the fills asks for them.
      if (!e || (m_nList == 1 && e->order.nWithMatches == 0)) return false;
      QUILLP_ACCOUNT_INFO acc{};
      ITSObject* obj = EventObject(e, acc);
      if (!obj) return false;
      // Taken before the merge, because OnMerged rebuilds m_display while the grid still shows the
      // old rows.
      const CReportViewKeep keep = KeepView(true);
      Event* r = nullptr;
      const bool ok = AskByNumber(obj, &acc, *e, m_nList, &r) && r && MergeEvent(r);
      if (r) r->Release();
      obj->Release();
      if (ok) {
        RebuildDisplayRows();
        ShowRows(&keep);
      }
      return ok;
    }
  }
  bool QueryByIds(const QUILL_NOTIFY_RECORD* e) override {
    if constexpr (std::is_void_v<Event>) {
      return e && Query(true);
    } else {
      QUILLP_ACCOUNT_INFO acc{};
      ITSObject* obj = EventObject(e, acc);
      if (!obj) return false;
      const CReportViewKeep keep = KeepView(true);
      // The count comes from the event and is held between 0 and 6, so an event naming 9 orders
      // has its first 6 asked for and a negative count asks for none.
      const int n = std::min(std::max(e->orders.nCount, 0), 6);
      for (int i = 0; i < n; ++i) {
        Event* r = nullptr;
        if (AskById(obj, &acc, *e, i, m_nList, &r) && r) MergeEvent(r);
        if (r) r->Release();
      }
      obj->Release();
      // Unlike QueryOne, the rows are shown again and true is returned even if none of the ids
      // brought an answer.
      RebuildDisplayRows();
      ShowRows(&keep);
      return true;
    }
  }

 protected:
  // The member's record: its import into an order, flags word, side and second leg.
  virtual bool Import(const Rec& r, COrder& o) = 0;
  // Members that do not override this report no flags, so SetCheckAll and the check handling find
  // nothing to tick in them.
  virtual int Flags(const Rec&) { return 0; }
  virtual int Side(const Rec& r) = 0;
  virtual bool TwoLeg(const Rec&) { return false; }

  // A full query's request: the query record of a date and trade type, the
  // silent mark and the account, through the proxy's call of the member.
  template <class Q>
  BOOL Request(ITSObject* obj, ITSRequest** out, bool bSilent, BOOL (*request)(ITSObject*, ITSRequest**, const Q*),
               int nDate, int nTradeType) {
    Q q{};
    q.nDate = nDate;
    q.nTradeType = nTradeType;
    q.nSilent = bSilent ? 1 : 0;
    PutAccount(q);
    return request(obj, out, &q);
  }
  // A finished query's answer, through the proxy's call of the member.
  BOOL TakeResult(ITSResult* p, BOOL (*result)(ITSResult*, Typed**)) {
    Typed* t = nullptr;
    if (!p || !result(p, &t)) return FALSE;
    // The proxy's typed result is kept without another AddRef, so the reference it came with is
    // the one m_answer later releases.
    m_answer.Take(t);
    return TRUE;
  }

  void ReleaseAnswer() override { m_answer.Release(); }
  bool AdoptAnswer(ITSUnknown* p) override {
    auto* t = dynamic_cast<Typed*>(p);
    if (!t) return false;
    // The object is only borrowed from the caller, so it gets its own reference. Adding it before
    // Take also covers the case that it is the answer already held, which Take releases first.
    t->AddRef();
    m_answer.Take(t);
    return true;
  }
  bool HasAnswer() const override { return m_answer.Get() != nullptr; }
  int GetRecordCount() override { return m_answer.Count(); }
  bool HasRecord(int i) override {
    Rec r;
    return m_answer.Record(i, r);
  }
  bool ImportRecord(int i, COrder& o) override {
    Rec r;
    return m_answer.Record(i, r) && Import(r, o);
  }
  int RecordFlags(int i) override {
    Rec r;
    return m_answer.Record(i, r) ? Flags(r) : 0;
  }
  int RecordSide(int i) override {
    Rec r;
    return m_answer.Record(i, r) ? Side(r) : 0;
  }
  bool IsTwoLegRecord(int i) override {
    // Only futures and options orders and fills have second legs.
    if constexpr (!Kind::kTwoLegs) return false;
    Rec r;
    return m_answer.Record(i, r) && TwoLeg(r);
  }
  CString RecordKey(int i) override {
    Rec r;
    if (!m_answer.Record(i, r)) return CString();
    const auto& base = BaseOf(r);
    // The separator keeps joined parts apart: account "12" with number "3" and account "1" with
    // number "23" would otherwise give the same key. Fills use their fill number, orders their
    // order number.
    CString key = Field(base.account, sizeof base.account) + '\x01';
    if constexpr (requires { base.nFillNo; }) {
      CString n;
      n.Format("%d", base.nFillNo);
      return key + n;
    } else {
      return key + Field(base.number, sizeof base.number);
    }
  }
  CStockTradeRec* MakeTemplateRow() override {
    return new Row(std::make_unique<COrder>(), m_pOwner->GetPane()->GetSafeHwnd(), m_pOwner->GetPaneFlag());
  }

  // Folds each order (an orders list) or fill (a fills list) of an event's
  // answer into the kept one.
  bool MergeEvent(Event* r) {
    // The record type of the member decides this at compile time: if the event can deliver it
    // through GetOrder the orders are folded in, otherwise the fills are.
    if constexpr (requires(Event* ev, Rec* p) { ev->GetOrder(0, p); }) {
      for (int i = 0; i < r->GetOrderCount(); ++i) {
        Rec rec{};
        if (r->GetOrder(i, &rec)) Merge(rec);
      }
    } else {
      for (int i = 0; i < r->GetMatchCount(); ++i) {
        Rec rec{};
        if (r->GetMatch(i, &rec)) Merge(rec);
      }
    }
    return true;
  }
  void Merge(const Rec& r) {
    if (!m_answer.Get()) return;
    // Counted in a statement of its own, before Merge runs inside the call below, so that OnMerged
    // can tell an added record from an updated one.
    const int before = m_answer.Count();
    OnMerged(m_answer.Get()->Merge(&r, QUILL_MERGE_UPDATE), before);
  }
  CTypedAnswer<Typed, Rec> m_answer;
};

// ---- orders

class CStockAuthQueryTask
    : public CTypedTask<StockKind, ITSResultQueryOrder, QUILLP_QUERYORDER_RECORD, CQuickStockAuthQuery> {
 public:
  using CTypedTask::CTypedTask;
  int GetCheckColumn() const override { return 2; }
  int GetStatusColumn() const override { return 12; }
  int GetItemAction(int nItem, int nAction, ZephtRecButton* a, int nFlags) override {
    // The position in these arrays is the flag bit: bit 1 gives command 6901, bit 2 gives 6902 and
    // bit 4 gives 6903. Column 3 holds these buttons and column 19 the detail button.
    static const int kCmd[] = {6901, 6902, 6903}, kIcon[] = {4, 5, 10};
    if (!a) return -1;
    if (nItem == 3) return StripAction(kCmd, kIcon, nAction, nFlags, a);
    return nItem == 19 ? DetailAction(a) : 0;
  }
  // Trade type, side and order type as three digits: the same trade type's
  // buys before its sells; -1 for a value outside the three.
  static int StockSideKey(const COrder& o) {
    // The tables turn field values into sort ranks. Trade type 1, a sell, order type 3 gives 2 *
    // 100 + 10 + 1 = 211; trade type 2, a buy, order type 0 gives 100 and sorts ahead of it. The
    // ranges are tested first because the values index the tables.
    static const int kTrade[] = {0, 2, 1};
    static const int kType[] = {0, 1, 2, 1, 2, 1, 2};
    if (o.m_nTradeType < 0 || o.m_nTradeType > 2 || (o.m_cBS != 'B' && o.m_cBS != 'S') || o.m_nOrderType < 0 ||
        o.m_nOrderType > 6)
      return -1;
    return kTrade[o.m_nTradeType] * 100 + (o.m_cBS == 'S' ? 10 : 0) + kType[o.m_nOrderType];
  }

 protected:
  BOOL BuildRequest(ITSObject* obj, bool bSilent, ITSRequest** out) override {
    return Request(obj, out, bSilent, QuillPRequest_QueryAll, QueryDate(4), 4);
  }
  BOOL ExtractAnswer(ITSResult* p) override { return TakeResult(p, QuillPResult_QueryAll); }
  bool Import(const Record& r, COrder& o) override { return o.ImportQueryResData(r); }
  int Flags(const Record& r) override { return r.nFlags; }
  int Side(const Record& r) override { return r.nSide; }
  CReportSortKey MakeKey(int nColumn, const COrder& o, bool bSecond) override {
    if (bSecond) return 0;
    switch (nColumn) {
      case 1: return (long long)o.m_nTradeType;
      // Kept as text on purpose of order: the base would turn a symbol that starts with a digit
      // into a number, whereas here "0050" is compared byte by byte.
      case 4: return CString(o.m_strSymbolID);
      case 5: return StockSideKey(o);
      default: return CReportQueryTask::MakeKey(nColumn, o, bSecond);
    }
  }
};

class CFutOptAuthQueryTask
    : public CTypedTask<FutOptKind, ITSResultTFXQueryOrder, QUILLP_TFX_QUERYORDER_RECORD, CQuickFutOptAuthQuery> {
 public:
  using CTypedTask::CTypedTask;
  int GetCheckColumn() const override { return 1; }
  int GetStatusColumn() const override { return 10; }
  int GetItemAction(int nItem, int nAction, ZephtRecButton* a, int nFlags) override {
    static const int kCmd[] = {6901, 6902}, kIcon[] = {4, 5};
    if (!a) return -1;
    if (nItem == 2) return StripAction(kCmd, kIcon, nAction, nFlags, a);
    return nItem == 16 ? DetailAction(a) : 0;
  }

 protected:
  BOOL BuildRequest(ITSObject* obj, bool bSilent, ITSRequest** out) override {
    return Request(obj, out, bSilent, QuillPRequest_TFXQueryAll, 1, 8);
  }
  BOOL ExtractAnswer(ITSResult* p) override { return TakeResult(p, QuillPResult_TFXQueryAll); }
  bool Import(const Record& r, COrder& o) override { return o.ImportQueryFutOptData(r); }
  int Flags(const Record& r) override { return r.order.nFlags; }
  int Side(const Record& r) override { return r.order.nSide; }
  // Records of these kinds take two display rows. The fills task of the same list kind makes the
  // same test, so orders and fills stay alike only if both are changed.
  bool TwoLeg(const Record& r) override { return r.nKind == 7 || r.nKind == 10; }
};

class COverseasAuthQueryTask
    : public CTypedTask<OverseasKind, ITSResultHKQueryOrder, QUILLP_QUERYORDER_RECORD_HK, CQuickOverseasAuthQuery> {
 public:
  using CTypedTask::CTypedTask;
  int GetCheckColumn() const override { return 0; }
  int GetStatusColumn() const override { return 15; }
  int GetItemAction(int nItem, int nAction, ZephtRecButton* a, int nFlags) override {
    if (!a) return -1;
    if (nItem != 1 || nAction != 0) return 0;
    // One button serves two commands, and bit 1 wins over bit 8: flags of 9 give 6901, flags of 8
    // give 6918. With neither bit the button is disabled.
    if (nFlags & 1) {
      a->nCmdID = 6901;
      a->nImage = 1;
      return 1;
    }
    if (nFlags & 8) {
      a->nCmdID = 6918;
      a->nImage = 6;
      return 1;
    }
    return 0;
  }

 protected:
  BOOL BuildRequest(ITSObject* obj, bool bSilent, ITSRequest** out) override {
    return Request(obj, out, bSilent, QuillPRequest_HKQueryMergeOrder, VeltGetServerDate(), 99);
  }
  BOOL ExtractAnswer(ITSResult* p) override { return TakeResult(p, QuillPResult_HKQueryMergeOrder); }
  // The first group first; inside each group the newest first, equal times
  // in answer order; null records are skipped.
  void FillRowStates() override {
    // An insertion sort over the records. Given (group 5, time 10), (group 2, time 30), (group 5,
    // time 20), (group 2, time 30), the records end up in the order 2, 0, 1, 3: the strict
    // comparison places the second time 30 behind the first.
    std::vector<std::pair<int, long long>> rows;  // record, time
    const int n = GetRecordCount();
    for (int i = 0; i < n; ++i) {
      Record r;
      if (!m_answer.Record(i, r)) continue;
      const bool first = r.nGroup == 5;
      const long long t = r.order.llCreateTime;
      size_t at = 0;
      for (; at < rows.size(); ++at) {
        Record o;
        m_answer.Record(rows[at].first, o);
        const bool otherFirst = o.nGroup == 5;
        if (first ? (!otherFirst || rows[at].second < t) : (!otherFirst && rows[at].second < t)) break;
      }
      rows.insert(rows.begin() + (std::ptrdiff_t)at, {i, t});
    }
    for (const auto& r : rows) m_states.push_back({0, r.first});
  }
  bool Import(const Record& r, COrder& o) override { return o.ImportHKQueryResData(r); }
  int Flags(const Record& r) override { return r.order.nFlags; }
  int Side(const Record& r) override { return r.order.nSide; }
  CReportSortKey MakeKey(int nColumn, const COrder& o, bool bSecond) override {
    // The second key is the same for all rows of one sort, whichever column is chosen, so it never
    // separates two orders.
    if (bSecond) return m_nSortColumn == 4 ? CReportSortKey(CReportNoValue{}) : CReportSortKey(0);
    if (nColumn == 4) {
      CString s;
      // Joins price type and side into one text, the side as its character code: price type 0 with
      // 'B' gives "0_66" and with 'S' "0_83". Equal combinations therefore stand together.
      s.Format("%d_%d", o.m_nPriceType, (int)o.m_cBS);
      return s;
    }
    if (nColumn == 6) return CString(o.m_strSymbolID);
    return CReportQueryTask::MakeKey(nColumn, o, bSecond);
  }
};

// ---- fills

class CStockMatchQueryTask
    : public CTypedTask<StockKind, ITSResultQueryMatch, QUILLP_QUERYMATCH_RECORD, CQuickStockMatchQuery> {
 public:
  using CTypedTask::CTypedTask;
  int GetCheckColumn() const override { return 9; }

 protected:
  BOOL BuildRequest(ITSObject* obj, bool bSilent, ITSRequest** out) override {
    return Request(obj, out, bSilent, QuillPRequest_QueryMatch, QueryDate(4), (int)COrderUtil::Transform(4));
  }
  BOOL ExtractAnswer(ITSResult* p) override { return TakeResult(p, QuillPResult_QueryMatch); }
  bool Import(const Record& r, COrder& o) override { return o.ImportMatchResData(r); }
  int Side(const Record& r) override { return r.nSide; }
};

class CFutOptMatchQueryTask
    : public CTypedTask<FutOptKind, ITSResultTFXQueryMatch, QUILLP_TFX_QUERYMATCH_RECORD, CQuickFutOptMatchQuery> {
 public:
  using CTypedTask::CTypedTask;
  int GetCheckColumn() const override { return 8; }

 protected:
  BOOL BuildRequest(ITSObject* obj, bool bSilent, ITSRequest** out) override {
    return Request(obj, out, bSilent, QuillPRequest_TFXQueryMatch, 0, (int)COrderUtil::Transform(7));
  }
  BOOL ExtractAnswer(ITSResult* p) override { return TakeResult(p, QuillPResult_TFXQueryMatch); }
  bool Import(const Record& r, COrder& o) override { return o.ImportFutOptQueryMatchData(r); }
  int Side(const Record& r) override { return r.match.nSide; }
  bool TwoLeg(const Record& r) override { return r.nKind == 7 || r.nKind == 10; }
};

class COverseasMatchQueryTask
    : public CTypedTask<OverseasKind, ITSResultHKQueryMatch, QUILLP_QUERYMATCH_RECORD_HK, CQuickOverseasMatchQuery> {
 public:
  using CTypedTask::CTypedTask;
  int GetCheckColumn() const override { return 12; }

 protected:
  BOOL BuildRequest(ITSObject* obj, bool bSilent, ITSRequest** out) override {
    return Request(obj, out, bSilent, QuillPRequest_HKQueryMatch, QueryDate(199), 99);
  }
  BOOL ExtractAnswer(ITSResult* p) override { return TakeResult(p, QuillPResult_HKQueryMatch); }
  bool Import(const Record& r, COrder& o) override { return o.ImportHKMatchResData(r); }
  int Side(const Record& r) override { return r.match.nSide; }
};

}  // namespace

// Makes the ranking reachable from outside, since the task class itself is local to this source.
int StockOrderSideKey(const COrder& o) { return CStockAuthQueryTask::StockSideKey(o); }

// The last argument, 0, marks an orders list; it selects the owner's request slot and switches on
// check boxes, status links and action strips. An unknown list kind gives null, which the caller
// has to handle.
std::unique_ptr<CReportQueryTask> MakeOrdersTask(int nListKind, CXTPReportControl* pReport, CReportTaskOwner* pOwner) {
  switch (nListKind) {
    case 0: return std::make_unique<CStockAuthQueryTask>(pReport, pOwner, 0);
    case 1: return std::make_unique<CFutOptAuthQueryTask>(pReport, pOwner, 0);
    case 2: return std::make_unique<COverseasAuthQueryTask>(pReport, pOwner, 0);
    default: return nullptr;
  }
}

// The fills counterpart: list number 1 selects the other request slot, makes trade event queries
// ask for fills, and lets item drawing and clicks return early.
std::unique_ptr<CReportQueryTask> MakeMatchesTask(int nListKind, CXTPReportControl* pReport, CReportTaskOwner* pOwner) {
  switch (nListKind) {
    case 0: return std::make_unique<CStockMatchQueryTask>(pReport, pOwner, 1);
    case 1: return std::make_unique<CFutOptMatchQueryTask>(pReport, pOwner, 1);
    case 2: return std::make_unique<COverseasMatchQueryTask>(pReport, pOwner, 1);
    default: return nullptr;
  }
}
