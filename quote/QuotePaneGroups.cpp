// The group selector (1242): the groups chosen for this board in its
// settings (user lists, system lists and the groups of categories 1 and 3),
// the entry of the current list selected. Choosing a group sends its first
// list to the page view as a list change, as the list selector does.
#include <ZephSymbolListMgr.h>

#include <algorithm>
#include <map>

#include "FontRef.h"
#include "IStockMgr.h"
#include "PageView.h"
#include "PaneMessages.h"
#include "QuotePaneWnd.h"

namespace {

// Keeps the group combo in step with the mode data and turns a choice in it into a list. A fill
// walks the selected groups, skips those it cannot show, and records in m_vecGroupPos which
// selected position each combo entry stands for; the selection handler goes back through that
// vector, so an entry index must not be used as a position. Groups of kinds other than 1 and 6
// appear only if ReadGroupNames has put their names in m_mapGroupName beforehand.
CZephSymbolListMgr* ListMgr() {
  auto& fn = GetModeDataHooks().fnStockMgr;
  IStockMgr* pStock = fn ? fn() : nullptr;
  return pStock ? pStock->GetSymbolListMgr() : nullptr;
}

constexpr UINT kIdsUserLists = 46001;
constexpr UINT kIdsSystemLists = 46004;

}  // namespace

void CQuotePaneWnd::ReadGroupNames() {
  CQuoteModeData* pData = GetQuoteModeData();
  CZephSymbolListMgr* pMgr = ListMgr();
  if (!pData || pData->GetSelectedGroupArray().GetSize() == 0 || !pMgr) return;
  // Cleared only after the checks above, so a call without data, selected groups or a manager
  // keeps the names already read.
  m_mapGroupName.clear();
  const CZephGroupHandle top;
  // Both categories share one map keyed by code; a code found in both keeps the name from category
  // 3, which is read last.
  for (int category : {1, 3}) {
    GroupInfo info{};
    for (int i = 0, n = pMgr->GetGroupCount(category, top); i < n; i++)
      if (pMgr->GetGroupInfo(category, top, i, &info)) m_mapGroupName[info.code] = info.name;
  }
}

// The group at a selector position: its list kind and id; FALSE past the end.
BOOL CQuotePaneWnd::GetSelectedGroup(int nPos, int& nKind, CString& strID) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData || nPos < 0 || nPos >= pData->GetSelectedGroupArray().GetSize()) return FALSE;
  // The selected array holds indexes into two parallel arrays: a 4 here means element 4 of both,
  // hence the check against each. On FALSE neither output is written.
  const INT_PTR g = static_cast<INT_PTR>(pData->GetSelectedGroupArray()[nPos]);
  if (g >= pData->GetGroupIDArray().GetSize() || g >= pData->GetGroupTypeArray().GetSize()) return FALSE;
  nKind = static_cast<int>(pData->GetGroupTypeArray()[g]);
  strID = pData->GetGroupIDArray()[g];
  return TRUE;
}

// For kinds 1 and 6 the result is the id of list 0; for the others it is the group id and its
// first sub-group's code, so "G1" with first code "S1" gives "G1,S1". An empty string means there
// is nothing to open, and callers test for it.
CString CQuotePaneWnd::FirstListOfGroup(int nKind, LPCSTR lpszID) {
  CZephSymbolListMgr* pMgr = ListMgr();
  if (!pMgr) return "";
  if (nKind == 1 || nKind == 6) {
    ZephSymbolListInfo info{};
    return pMgr->GetZephSymbolListCount(nKind) > 0 && pMgr->GetZephSymbolListInfo(0, &info, nKind) ? info.szID : "";
  }
  const int category = nKind == 3 ? 3 : 1;
  CZephGroupHandle h;
  GroupInfo info{};
  if (!pMgr->GetGroupHandle(category, lpszID, h, 0) || pMgr->GetGroupCount(category, h) < 1 ||
      !pMgr->GetGroupInfo(category, h, 0, &info))
    return "";
  return CString(lpszID) + "," + info.code;
}

// A list named by its sub-group's key alone belongs to the group above it.
BOOL CQuotePaneWnd::IsSubGroupOf(int nKind, LPCSTR lpszKey, LPCSTR lpszGroup) {
  CZephSymbolListMgr* pMgr = ListMgr();
  const int category = nKind == 3 ? 3 : 1;
  CZephGroupHandle h;
  if (!pMgr || !pMgr->GetGroupHandle(category, lpszGroup, h, 0)) return FALSE;
  GroupInfo info{};
  for (int i = 0, n = pMgr->GetGroupCount(category, h); i < n; i++)
    if (pMgr->GetGroupInfo(category, h, i, &info) && CString(info.code).CompareNoCase(lpszKey) == 0) return TRUE;
  return FALSE;
}

void CQuotePaneWnd::FillSelectors() {
  CQuoteModeData* pData = GetQuoteModeData();
  CListID* pList = pData ? GetModeDataList(pData, 0) : nullptr;
  CZephSymbolListMgr* pMgr = ListMgr();
  if (!pData || !pList || !pMgr || !m_cboGroup.GetSafeHwnd()) return;
  m_cboGroup.ResetContent();
  m_vecGroupPos.clear();
  const CUIntArray& selected = pData->GetSelectedGroupArray();
  if (selected.GetSize() == 0) return;
  const CString id = pList->GetID();
  const int comma = id.Find(',');
  // "G1,S2" gives the head "G1". An id without a comma has no head, so its group is searched for
  // through IsSubGroupOf below.
  const CString head = comma >= 0 ? id.Left(comma) : CString();
  m_bEmptyGroup = 0;
  int matched = -1;
  for (int p = 0; p < selected.GetSize(); p++) {
    int kind = 0;
    CString group;
    if (!GetSelectedGroup(p, kind, group)) continue;
    CString text;
    if (kind == 1 || kind == 6) {
      // Set before the skips, so a current list whose group gets no entry still counts as matched
      // and is not replaced further down.
      if (kind == pList->GetType()) matched = p;
      if (pMgr->GetZephSymbolListCount(kind) < 1) {
        m_bEmptyGroup = 1;
        continue;
      }
      text.LoadString(kind == 1 ? kIdsUserLists : kIdsSystemLists);
    } else {
      if (kind == pList->GetType() && (head.CompareNoCase(group) == 0 || (comma < 0 && IsSubGroupOf(kind, id, group))))
        matched = p;
      auto it = m_mapGroupName.find(group);
      if (it == m_mapGroupName.end()) continue;
      text = it->second;
    }
    m_cboGroup.AddString(text);
    // Pushed together with AddString to keep entry and position paired: if position 1 of 0, 1, 2
    // is skipped, the vector is {0, 2} and entry 1 means position 2.
    m_vecGroupPos.push_back(p);
  }
  if (m_cboGroup.GetCount() == 0) return;
  int entry = 0;
  // The current list belongs to none of the selected groups: it is overwritten with the first list
  // of entry 0, so that the list agrees with the entry selected below.
  if (matched < 0) {
    int kind = 0;
    CString group;
    if (GetSelectedGroup(m_vecGroupPos[0], kind, group)) {
      const CString first = FirstListOfGroup(kind, group);
      if (!first.IsEmpty()) pList->SetData(kind, first, 1);
    }
  } else {
    auto it = std::find(m_vecGroupPos.begin(), m_vecGroupPos.end(), matched);
    if (it != m_vecGroupPos.end()) entry = static_cast<int>(it - m_vecGroupPos.begin());
  }
  m_cboGroup.SetCurSel(entry);
  CString text;
  m_cboGroup.GetLBText(entry, text);
  m_cboGroup.SetCurSelString(text);
  // 150 is the lower limit, and stays when there is no text font. A text 170 wide raises it to
  // 178.
  int widest = 150;
  if (m_pFontText) {
    CClientDC dc(this);
    for (int i = 0; i < m_cboGroup.GetCount(); i++) {
      m_cboGroup.GetLBText(i, text);
      widest = std::max(widest, static_cast<int>(m_pFontText->CalcTextSizeCached(&dc, text).cx) + 8);
    }
  }
  m_cboGroup.SetDroppedWidth(widest);
  m_cboGroup.EnableWindow(!pData->GetLockSymbol() && !pData->IsLockGroup());
}

void CQuotePaneWnd::RefillGroupSelector() {
  FillSelectors();
  RecalcLayout(m_nClientCx, m_nClientCy, 0);
}

void CQuotePaneWnd::OnGroupComboSelEndOk() {
  const int entry = m_cboGroup.GetSafeHwnd() ? m_cboGroup.GetCurSel() : CB_ERR;
  if (entry < 0 || entry >= static_cast<int>(m_vecGroupPos.size())) return;
  CString text;
  m_cboGroup.GetLBText(entry, text);
  m_cboGroup.SetCurSelString(text);
  int kind = 0;
  CString group;
  if (!GetSelectedGroup(m_vecGroupPos[static_cast<size_t>(entry)], kind, group)) return;
  const CString first = FirstListOfGroup(kind, group);
  if (first.IsEmpty()) return;
  CListID chosen;
  chosen.SetData(kind, first, 1);
  CPageViewWnd* pView = GetPageView();
  if (!pView || !pView->GetSafeHwnd()) return;
  // The message carries the address of a local, so it has to be sent, not posted: chosen must live
  // until the handler returns.
  pView->SendMessage(WM_PANE_SET_LIST, reinterpret_cast<WPARAM>(&chosen), 0);
  pView->NotifyMainFrameBars(4, chosen.ToString());
}
