// Symbol passing in the page view: a symbol or list chosen in a pane reaches
// the panes of its sync group, the frames the page's rule links, the other
// pages when the page set passes symbols on, or opens the symbol's own page on
// a symbol page; and the page address's parameters reach the panes.
#include <cstdlib>

#include "DefaultPageMap.h"
#include "ListID.h"
#include "PageDoc.h"
#include "PageLayout.h"
#include "PageSet.h"
#include "PageView.h"
#include "PaneFrame.h"
#include "PaneWnd.h"
#include "ResText.h"
#include "StockList.h"
#include "SymbolLink.h"
#include "zephStock.h"

namespace {

const char kComponentStocks[] = "SyncType:componentstocks";
const char kNoInitParam[] = "SyncType:NoInitParam";
// The settings never see more of an address's query than this.
const int kMaxParamBytes = 1024;

WPARAM TextParam(const CString& s) { return reinterpret_cast<WPARAM>(static_cast<LPCSTR>(s)); }

// The group of an index's component stocks (extended record 10, "V1"); empty when none.
CString ComponentGroup(const CString& strSymbol) {
  CString v1;
  if (strSymbol.IsEmpty() || !CStaticKey::GetExtAttrField(strSymbol, 10, "V1", v1)) v1.Empty();
  return v1;
}

// Cut at a byte count without splitting a double-byte character.
CString CutAtBytes(const CString& s, int nMax) {
  if (s.GetLength() <= nMax) return s;
  int i = 0;
  while (i < nMax) {
    const int step = IsDBCSLeadByte(static_cast<BYTE>(s[i])) ? 2 : 1;
    if (i + step > nMax) break;
    i += step;
  }
  return s.Left(i);
}

BOOL HasSymbolSeparator(const CString& s) {
  for (int i = 0; i < s.GetLength(); i++) {
    const BYTE c = static_cast<BYTE>(s[i]);
    if (c < 0x20 || c == 0x7f || c == '|' || c == ';' || c == '?' || c == '[' || c == ']') return TRUE;
  }
  return FALSE;
}

// The page view's frames as the link table addresses them.
class CViewLinkFrames : public ISymbolLinkFrames {
 public:
  explicit CViewLinkFrames(CPageViewWnd* pView) : m_pView(pView) {}
  int GetCurrentPage() override { return m_pView->GetCurrentPage(); }
  int GetFrameCount() override { return m_pView->GetPaneFrameCount(); }
  void SendSymbol(int nFrame, const CString& strSymbol) override { m_pView->SendSymbolToFrame(nFrame, strSymbol); }
  void RouteList(int nFrame, const CString& strList, UINT nNoteID) override {
    m_pView->RouteListToFrame(nFrame, strList, nNoteID);
  }

 private:
  CPageViewWnd* m_pView;
};

}  // namespace

CPageViewWnd::SymbolHooks& CPageViewWnd::GetSymbolHooks() {
  static SymbolHooks hooks;
  return hooks;
}

BOOL CSymbolLinkTable::ApplyLinks(CListID* pList, CPageViewWnd* pView, const CString& strText) {
  if (!pView) return FALSE;
  CViewLinkFrames frames(pView);
  return ApplyLinks(pList, frames, strText);
}

BOOL CSymbolLinkTable::FindComValues(LPCSTR lpszName, int nKind, CPaneWnd* pPane, std::vector<CString>& values) const {
  CPaneFrame* frame = pPane ? pPane->GetPaneFrame() : nullptr;
  CPageViewWnd* view = frame ? frame->GetPageView() : nullptr;
  if (!view) return FALSE;
  int number = frame->GetFrameRecordIndex();
  if (number < 0) number = view->GetPaneFrameIndex(frame);
  int page = 0;
  for (int i = 0; i < view->GetPageCount(); i++)
    if (view->GetPageSplit(i) && view->GetPageSplit(i)->m_hWnd == ::GetParent(frame->m_hWnd)) page = i;
  int pane = -1;
  for (int i = 0; i < frame->GetTabCount(); i++)
    if (frame->GetPaneAt(i) == pPane) pane = i;
  if (number < 0 || pane < 0) return FALSE;
  return FindComValues(lpszName, nKind, page, number, pane, values);
}

// ---- the link table's actions on frames

void CPageViewWnd::SendSymbolToFrame(int nFrame, const CString& strSymbol) {
  CPaneFrame* frame = GetPaneFrame(nFrame);
  if (!frame || strSymbol.IsEmpty()) return;
  CPaneWnd* active = frame->GetActivePane();
  if (active && active->GetKind() == PANEKIND_QUICKREPORT) {
    active->SendMessage(WM_PAGE_SYMBOL_ALL, TextParam(strSymbol), 0);
    return;
  }
  frame->SendSymbolToTabs(strSymbol, TRUE, nullptr, -1);
}

void CPageViewWnd::RouteListToFrame(int nFrame, const CString& strList, UINT nNoteID) {
  CPaneFrame* frame = GetPaneFrame(nFrame);
  if (!frame) return;
  const CString ownList = LoadText(IDS_LINK_OWN_LIST);
  const BOOL own = !ownList.IsEmpty() && strList == ownList;
  CListID list;
  if (!own) list.SetData(5, strList);
  CMsgWnd* note = frame->GetMsgWnd();
  if (!note || !note->GetSafeHwnd()) {
    if (CPaneWnd* active = frame->GetActivePane()) active->SendMessage(WM_PANE_SET_LIST, reinterpret_cast<WPARAM>(&list), 0);
    return;
  }
  if (strList.IsEmpty() || own) {
    // No list to show: the note stands in the frame's place until one comes.
    note->SetText(LoadText(own ? IDS_LINK_OWN_LIST_NOTE : nNoteID));
    note->ShowMessage(1);
    frame->SetMessageState(1);
    note->Invalidate();
    note->UpdateWindow();
  } else {
    note->SetText("");
    note->CloseMessage();
  }
  for (int i = 0; i < frame->GetTabCount(); i++) {
    CPaneWnd* pane = frame->GetPaneAt(i);
    if (pane && pane->GetSafeHwnd() && pane->IsInitialized()) {
      pane->SendMessage(WM_PANE_SET_LIST, reinterpret_cast<WPARAM>(&list), 0);
    } else if (CPaneRecord* record = frame->GetRecordAt(i)) {
      CModeData* data = record->GetModeData();
      if (data && data->UsesSymbolList()) data->SetSymbolList(list);
    }
  }
}

// ---- symbol pages

BOOL CPageViewWnd::OpenSymbolPage(LPCSTR lpszSymbol, LPCSTR lpszExtra) {
  const CString symbol = lpszSymbol ? lpszSymbol : "", extra = lpszExtra ? lpszExtra : "";
  CWnd* main = GetMainFrame();
  CzephDoc* doc = GetDocument();
  const SymbolHooks& hooks = GetSymbolHooks();
  const CDefaultPageMap* map = hooks.fnDefaultPageMap ? hooks.fnDefaultPageMap() : nullptr;
  if (symbol.IsEmpty() || !main || !doc || !map || !map->IsSpPage(doc->GetPagePath())) return FALSE;
  // The texts go into an address: none may carry an address's own separators.
  if (HasSymbolSeparator(symbol) || HasSymbolSeparator(extra)) return FALSE;
  const CString link = extra.IsEmpty() ? symbol : symbol + "|" + extra;
  CString url;
  if (!hooks.fnDefaultPageUrl || !hooks.fnDefaultPageUrl(main, link, url) || url.IsEmpty()) {
    url.Empty();
    if (hooks.fnSymbolTypeUrl) hooks.fnSymbolTypeUrl(symbol, url);
  }
  // A symbol without a page of its own stays on this page.
  if (url.IsEmpty()) return FALSE;
  if (hooks.fnExpandUrlMacros) url = hooks.fnExpandUrlMacros(url, link);
  if (hooks.fnOpenUrl) hooks.fnOpenUrl(main, url);
  return TRUE;
}

// ---- 1537, 1538, 1549

LRESULT CPageViewWnd::OnSetSymbol(WPARAM wParam, LPARAM lParam) {
  CPaneWnd* pane = GetActivePane();
  CPaneFrame* frame = GetActiveFrame();
  CPaneRecord* record = pane ? pane->GetPaneRecord() : nullptr;
  if (!record || !frame) return FALSE;
  const CString symbol = wParam ? reinterpret_cast<LPCSTR>(wParam) : "";
  if (OpenSymbolPage(symbol, "")) return FALSE;
  pane->SendMessage(WM_PANE_SET_SYMBOL, wParam, lParam);
  frame->SetFocus();
  SyncSymbolAcrossPages(FALSE, nullptr, symbol);
  if (frame->IsMultiSync())
    frame->RefreshActiveTab();
  else
    frame->UpdateTabs(pane);
  CPageSet* set = GetPageSet();
  if (record->GetSyncID() != -1 && set)
    SyncFramesOnPage(GetSplitWnd(), set->m_nActive, pane, record->GetSyncID(), symbol);
  return TRUE;
}

LRESULT CPageViewWnd::OnSetSymbolList(WPARAM wParam, LPARAM lParam) {
  auto* list = reinterpret_cast<CListID*>(wParam);
  const CString text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
  if (m_spLinkTable && m_spLinkTable->ApplyLinks(list, this, "SymbolListChange:" + text)) return 0;
  CPaneWnd* pane = GetActivePane();
  CPaneFrame* frame = GetActiveFrame();
  if (!pane || !frame) return 0;
  const LRESULT result = pane->SendMessage(WM_PANE_SET_LIST, wParam, lParam);
  const SymbolHooks& hooks = GetSymbolHooks();
  CStockList* symbols = list && hooks.fnCreateSymbolList ? hooks.fnCreateSymbolList(list) : nullptr;
  if (!symbols) return 0;
  if (symbols->GetCount() > 0) {
    CString first;
    symbols->GetSymbolID(0, first);
    CString key;
    key.Format("%d,%s", list->GetType(), static_cast<LPCSTR>(list->GetID()));
    if (OpenSymbolPage(first, key)) {
      symbols->Release();
      return 0;
    }
    pane->SendMessage(WM_PANE_SET_SYMBOL, TextParam(first), lParam);
    SyncSymbolAcrossPages(TRUE, list, first);
  }
  symbols->Release();
  if (frame->IsMultiSync())
    frame->SyncListToTabs();
  else
    frame->UpdateTabs(pane);
  CPaneRecord* record = pane->GetPaneRecord();
  CModeData* data = record ? record->GetModeData() : nullptr;
  if (record && record->GetSyncID() != -1) {
    const CListID* own = data ? data->GetSymbolList(0) : nullptr;
    SendSortToSyncPanes(pane, record->GetSyncID(), reinterpret_cast<WPARAM>(own));
    frame->PublishActiveList();
  }
  return result;
}

LRESULT CPageViewWnd::OnSymbolForAllFrames(WPARAM wParam, LPARAM lParam) {
  const UINT message = lParam ? WM_PAGE_SYMBOL_ALL : WM_PANE_SET_SYMBOL;
  const LPCSTR symbol = wParam ? reinterpret_cast<LPCSTR>(wParam) : "";
  for (int i = 0; i < GetPaneFrameCount(); i++) {
    CPaneFrame* frame = GetPaneFrame(i);
    if (!frame) continue;
    const BOOL multi = frame->IsMultiSync();
    for (int t = 0; t < frame->GetTabCount(); t++) {
      CPaneWnd* pane = frame->GetPaneAt(t);
      CPaneRecord* record = frame->GetRecordAt(t);
      CModeData* data = record ? record->GetModeData() : nullptr;
      if (!pane || !data) continue;
      if (!multi && t != frame->GetActiveIndex()) continue;
      if (pane->IsInitialized())
        pane->SendMessage(message, wParam, 0);
      else if (multi && !lParam)
        data->SetActiveSymbol(symbol, 1, 0);
    }
    frame->UpdateTabs(frame->GetActivePane());
  }
  return TRUE;
}

// ---- sync groups and pages

void CPageViewWnd::SyncFramesOnPage(CPageSplitWnd* pSplit, int nPage, CPaneWnd* pSource, int nSyncID,
                                    const CString& strSymbol) {
  CPageSet* set = GetPageSet();
  if (!pSplit || pSplit->GetParent() != this || !set) return;
  // A page's rule takes the symbol before its sync groups do.
  if (m_spLinkTable && m_spLinkTable->ApplyLinks(nullptr, this, strSymbol)) return;
  if (nSyncID == -1 || !set->GetPage(nPage)) return;
  for (int i = 0; i < pSplit->GetPaneCount(); i++) {
    auto* frame = dynamic_cast<CPaneFrame*>(pSplit->GetPane(i));
    if (!frame || !frame->GetFrameRecord()) continue;
    const BOOL multi = frame->IsMultiSync();
    const int active = frame->GetActiveIndex();
    for (int t = 0; t < frame->GetTabCount(); t++) {
      CPaneWnd* pane = frame->GetPaneAt(t);
      CPaneRecord* record = frame->GetRecordAt(t);
      if (!record || pane == pSource || record->GetSyncID() != nSyncID) continue;
      const BOOL shown = t == active && pane && ::IsWindow(pane->m_hWnd);
      if (shown && (!multi || pane->IsInitialized()))
        pane->SendMessage(WM_PANE_SET_SYMBOL, TextParam(strSymbol), 0);
      else if (multi)
        if (CModeData* data = record->GetModeData()) data->SetActiveSymbol(strSymbol, 1, 0);
    }
    frame->RefreshTabCaptions(1);
  }
}

void CPageViewWnd::SyncSymbolAcrossPages(BOOL bWithList, CListID* pList, const CString& strSymbol) {
  CPageSet* set = GetPageSet();
  if (!set || !set->m_nSyncSymbol || strSymbol.IsEmpty()) return;
  CListID components;
  for (int j = 0; j < set->GetPageCount() && j < static_cast<int>(m_vecSplit.size()); j++) {
    CPageLayout* layout = set->GetPage(j);
    if (!layout) continue;
    if (layout->GetPageRule() == kComponentStocks) {
      const CString group = ComponentGroup(strSymbol);
      if (!group.IsEmpty()) {
        components.SetData(2, group, 1);
        bWithList = TRUE;
        pList = &components;
      }
    }
    CPageSplitWnd* split = m_vecSplit[static_cast<size_t>(j)];
    const int active = layout->m_nActive;
    if (split && split->IsBuilt()) {
      auto* frame = dynamic_cast<CPaneFrame*>(split->GetPane(active));
      // The shown page's active frame is where the symbol came from.
      if (!frame || frame == m_pActiveFrame) continue;
      CPaneWnd* pane = frame->GetActivePane();
      if (!pane || !pane->IsInitialized()) continue;
      if (bWithList && pList) pane->SendMessage(WM_PANE_SET_LIST, reinterpret_cast<WPARAM>(pList), 0);
      pane->SendMessage(WM_PANE_SET_SYMBOL, TextParam(strSymbol), 0);
      CPaneRecord* record = frame->GetActiveRecord();
      if (!record) continue;
      SyncFramesOnPage(split, j, pane, record->GetSyncID(), strSymbol);
      if (frame->IsMultiSync())
        frame->RefreshActiveTab();
      else
        frame->UpdateTabs(pane);
      continue;
    }
    // A page not built yet keeps the symbol in its settings until it is shown.
    CPaneRecord* activeRecord = layout->GetActiveRecordOf(active);
    if (!activeRecord) continue;
    const int sync = activeRecord->GetSyncID();
    for (int f = 0; f < layout->m_nPaneNo; f++) {
      CPaneRecordArray* tabs = layout->GetFrameTabs(f);
      for (int t = 0; tabs && t < tabs->GetSize(); t++) {
        CPaneRecord* record = tabs->GetAt(t);
        // Without a sync group only the page's active pane follows, as when it is built.
        if (!record || (sync == -1 ? record != activeRecord : record->GetSyncID() != sync)) continue;
        CModeData* data = record->GetModeData();
        if (!data) continue;
        if (bWithList && pList && data->UsesSymbolList()) data->SetSymbolList(*pList);
        if (!data->GetLockSymbol()) data->SetActiveSymbol(strSymbol, 0, 0);
      }
    }
  }
}

void CPageViewWnd::SendSortToSyncPanes(CPaneWnd* pSource, int nSyncID, WPARAM wValue) {
  if (nSyncID == -1) return;
  CPaneFrame* source = pSource ? pSource->GetPaneFrame() : nullptr;
  for (int i = 0; i < GetPaneFrameCount(); i++) {
    CPaneFrame* frame = GetPaneFrame(i);
    if (!frame || frame == source) continue;
    CPaneRecord* record = frame->GetActiveRecord();
    CPaneWnd* pane = frame->GetActivePane();
    if (record && pane && record->GetSyncID() == nSyncID) pane->SendMessage(WM_PANE_SET_LIST, wValue, 0);
  }
}

// ---- symbol links from panes

BOOL CPageViewWnd::OpenSymbolLink(const CString& strSymbol, CPaneWnd* pSource, BOOL bOpenPage, int nReserved,
                                  BOOL bSync, CString strLinkParam, int nPageArg) {
  (void)nReserved;
  if (strSymbol.IsEmpty()) return FALSE;
  CPaneWnd* active = GetActivePane();
  if (!pSource) pSource = active;
  CPaneRecord* record = active ? active->GetPaneRecord() : nullptr;
  if (!record) return FALSE;
  if (record->GetMode() == PANEKIND_QUOTE && m_spLinkTable && m_spLinkTable->ApplyLinks(nullptr, this, strSymbol))
    return TRUE;
  const CString text = strLinkParam.IsEmpty() ? strSymbol : strLinkParam;
  CWnd* main = GetMainFrame();
  const SymbolHooks& hooks = GetSymbolHooks();
  if (main && hooks.fnOpenLinkPage) hooks.fnOpenLinkPage(main, text, nPageArg);
  if (bOpenPage) {
    if (main && hooks.fnOpenSymbol) hooks.fnOpenSymbol(main, text);
    return TRUE;
  }
  if (!bSync) return TRUE;
  if (pSource != active) {
    if (!active->FindPaneForSymbol(text)) return TRUE;
    active->SendMessage(WM_PANE_SET_SYMBOL, TextParam(text), 0);
  }
  const int sync = record->GetSyncID();
  if (sync == -1) return TRUE;
  for (int i = 0; i < GetPaneFrameCount(); i++) {
    CPaneFrame* frame = GetPaneFrame(i);
    if (!frame) continue;
    const BOOL multi = frame->IsMultiSync();
    for (int t = 0; t < frame->GetTabCount(); t++) {
      CPaneWnd* pane = frame->GetPaneAt(t);
      CPaneRecord* r = frame->GetRecordAt(t);
      if (!pane || !r || pane == pSource || pane == active || r->GetSyncID() != sync) continue;
      if (multi || t == frame->GetActiveIndex()) pane->SendMessage(WM_PANE_SET_SYMBOL, TextParam(text), 0);
    }
  }
  return TRUE;
}

void CPageViewWnd::ApplySortLink(LPCSTR lpszText) {
  CString text = lpszText ? lpszText : "";
  const int ids = text.Find("IDs:");
  if (text.Find("SortColumn") < 0 || ids < 0) return;
  const CString idList = text.Mid(ids + 4);
  CString column = text.Left(ids);
  column.TrimRight('-');
  column.Replace("SortColumn", "");
  column.TrimLeft(':');
  CListID list(5, idList);
  SendMessage(WM_PANE_SET_LIST, reinterpret_cast<WPARAM>(&list), reinterpret_cast<LPARAM>(static_cast<LPCSTR>(column)));
}

// ---- the page address's parameters

void CPageViewWnd::ApplyUrlParams(CString strQuery) {
  CPageSet* set = GetPageSet();
  if (!set || strQuery.IsEmpty() || !GetDocument()) return;
  CString value;
  int page = 0;
  TakeTextParam(strQuery, "PageTab,", value);
  if (!value.IsEmpty()) {
    const int n = atoi(value);
    // A page the set does not hold is no page to show.
    if (n >= 0 && n < set->GetPageCount() && n < set->m_nPageNo) {
      page = n;
      set->m_nActive = n;
      m_nCurPage = n;
      if (GetTabBar()) GetTabBar()->SetCurSel(n, FALSE);
    }
  }
  CPageLayout* layout = set->GetPage(page);
  TakeTextParam(strQuery, "PaneTab,", value);
  if (layout && layout->m_nActive >= 0 && !value.IsEmpty()) {
    const int tab = atoi(value);
    for (int f = 0; f < layout->m_nPaneNo; f++) {
      if (!layout->GetFrameAt(f) || !layout->GetFrameAssignTab(f)) continue;
      CPaneRecordArray* tabs = layout->GetFrameTabs(f);
      if (tabs && tab >= 0 && tab < tabs->GetSize()) layout->SetFrameActive(f, tab);
      break;
    }
  }
  CString pageParam;
  const int pg = strQuery.Find(";PG,");
  if (pg >= 0) {
    pageParam = strQuery.Mid(pg + 4);
    strQuery = strQuery.Left(pg);
  }
  CPageLayout* activeLayout = set->GetActivePage();
  if (activeLayout && activeLayout->m_nInherit && !pageParam.IsEmpty()) {
    const int bar = pageParam.Find('|');
    if (bar >= 0) pageParam = pageParam.Left(bar);
    const int queryBar = strQuery.Find('|');
    if (queryBar < 0)
      strQuery = strQuery.IsEmpty() ? pageParam : pageParam + "|" + strQuery;
    else if (queryBar > 0)
      strQuery.Replace(strQuery.Left(queryBar), pageParam);
    else
      strQuery = pageParam + strQuery;
  }
  for (int j = 0; j < set->GetPageCount(); j++) {
    if (!set->m_nSyncSymbol && j != set->m_nActive) continue;
    CPageLayout* p = set->GetPage(j);
    if (!p) continue;
    const CString rule = p->GetPageRule();
    if (rule == kComponentStocks && !strQuery.IsEmpty()) {
      const int bar = strQuery.Find('|');
      const CString group = ComponentGroup(bar >= 0 ? strQuery.Left(bar) : strQuery);
      const CString listText = group.IsEmpty() ? CString() : "2," + group;
      if (bar < 0)
        strQuery += "|" + listText;
      else if (bar + 1 < strQuery.GetLength())
        strQuery.Replace(strQuery.Mid(bar + 1), listText);
      else
        strQuery += listText;
    }
    if (rule == kNoInitParam) continue;
    const CString param = CutAtBytes(strQuery, kMaxParamBytes);
    CPaneRecord* activeRecord = p->GetActiveRecordOf(p->m_nActive);
    const int sync = activeRecord ? activeRecord->GetSyncID() : -1;
    if (sync != -1 && param.IsEmpty()) continue;
    for (int f = 0; f < p->m_nPaneNo; f++) {
      CPaneRecordArray* tabs = p->GetFrameTabs(f);
      for (int t = 0; tabs && t < tabs->GetSize(); t++) {
        CPaneRecord* record = tabs->GetAt(t);
        if (record && (sync == -1 || record->GetSyncID() == sync)) record->SetModeParam(param, 1);
      }
    }
  }
}
