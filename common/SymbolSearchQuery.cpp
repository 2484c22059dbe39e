/*
 * Turns a typed text into symbol ids on a worker and hands them to a window. RunTask runs the
 * query and deletes it; Run tries an exact symbol first, falls back on the text search, and turns
 * each answer into ids through ConvertInfos before the next call replaces the buffer. The result
 * belongs to the query until a post succeeds, and then to the receiving window. The gate's lock
 * keeps posting and closing from overlapping.
 */
#include "SymbolSearchQuery.h"

#include <cstring>

#include "SymbolMatchRanking.h"
#include "TradeUtilSources.h"
#include "ZephLog.h"
#include "zephSymbol.h"

namespace {
CZephLog theSearchLog;
}

BOOL CSymbolSearchAnswerGate::Post(CSymbolSearchResult* pResult) {
  // The post happens under the lock, so Close cannot clear the handle between the test and the
  // post: an answer is either queued before Close drains the queue, or refused.
  std::lock_guard<std::mutex> g(m_lock);
  return m_hWnd && ::PostMessageA(m_hWnd, WM_SYMBOL_SEARCH_DONE, reinterpret_cast<WPARAM>(pResult), 0);
}

void CSymbolSearchAnswerGate::Close() {
  HWND hWnd;
  {
    std::lock_guard<std::mutex> g(m_lock);
    hWnd = m_hWnd;
    m_hWnd = NULL;
  }
  if (!hWnd) return;
  MSG msg;
  // The handle is already cleared, so the gate lets no new answer in behind this loop. PeekMessage
  // sees just the calling thread's messages, so Close has to run on the thread that owns the
  // window.
  while (::PeekMessageA(&msg, hWnd, WM_SYMBOL_SEARCH_DONE, WM_SYMBOL_SEARCH_DONE, PM_REMOVE))
    delete reinterpret_cast<CSymbolSearchResult*>(msg.wParam);
}

CSymbolSearchQuery::CSymbolSearchQuery(HWND hWnd, const CString& strText, CZephSymbolListMgr* pListMgr,
                                       CSymbolTableMgr* pTableMgr, int nLimit)
    : m_strText(strText), m_pListMgr(pListMgr), m_pTableMgr(pTableMgr), m_hWnd(hWnd), m_nLimit(nLimit) {
  if (m_pListMgr) m_pListMgr->GetDefExchOrder(m_arrExchOrder);
}

CSymbolSearchQuery::CSymbolSearchQuery(const CSymbolSearchQuery& other) { CopyRequest(other); }

CSymbolSearchQuery& CSymbolSearchQuery::operator=(const CSymbolSearchQuery& other) {
  if (this != &other) {
    FreeInfos();
    CopyRequest(other);
  }
  return *this;
}

CSymbolSearchQuery::~CSymbolSearchQuery() { FreeInfos(); }

void CSymbolSearchQuery::CopyRequest(const CSymbolSearchQuery& other) {
  m_strText = other.m_strText;
  m_pListMgr = other.m_pListMgr;
  m_pTableMgr = other.m_pTableMgr;
  m_hWnd = other.m_hWnd;
  m_pGate = other.m_pGate;
  m_nLimit = other.m_nLimit;
  m_arrExchOrder.Copy(other.m_arrExchOrder);
}

void CSymbolSearchQuery::FreeInfos() {
  delete[] m_pInfos;
  m_pInfos = nullptr;
  m_nInfos = 0;
}

void CSymbolSearchQuery::ConvertInfos(CStringArray& ids, BOOL bLimited) const {
  // The names that rank the ids are the stock manager's.
  if (!tradeutil::TheSources().stockMgr) return;
  CStringArray found;
  // A limited answer takes no more than the limit, over all the answers so far.
  const INT_PTR room = bLimited && m_nLimit > 0 ? m_nLimit - ids.GetSize() : INT_PTR(m_nInfos);
  // With a limit of 50 and 30 ids from earlier exchanges room is 20; at the limit nothing more is
  // added.
  for (int i = 0; i < m_nInfos && found.GetSize() < room; i++) {
    // One byte longer than the field and zeroed, so an id that fills the field still ends in a
    // zero.
    char id[sizeof(m_pInfos[i].id) + 1] = {};
    std::memcpy(id, m_pInfos[i].id, sizeof(m_pInfos[i].id));
    found.Add(id);
  }
  if (bLimited) {
    ids.Append(found);
    return;
  }
  // Brought to the form of the display texts, which drop the point: 2330.tw becomes 2330TW.
  CString key = m_strText;
  key.MakeUpper();
  key.Remove('.');
  CStringArray ranked;
  RankSymbolMatches(&found, &ranked, key);
  ids.Append(ranked);
}

BOOL CSymbolSearchQuery::Run() {
  FreeInfos();
  auto* pResult = new CSymbolSearchResult(m_strText);
  CStringArray& ids = pResult->m_arrIDs;
  const int limit = m_nLimit > 0 ? m_nLimit : -1;

  if (m_strText.GetLength() > 1 && m_strText[0] == '.') {
    // ".code": the code as the exchange gives it.
    VeltEX2LumoID2(-1, m_strText.Mid(1), &m_pInfos, &m_nInfos);
    ConvertInfos(ids, FALSE);
  } else if (const int dot = m_strText.Find('.'); dot > 0) {
    // "code.market" that the tables know: that symbol.
    CString code = m_strText.Left(dot), exch = m_strText.Mid(dot + 1), id;
    if (!exch.IsEmpty() && m_pTableMgr && m_pTableMgr->LookUpSymbolGetString(1, code, exch, id)) {
      FreeInfos();
      VeltGetSymbolInfos(m_strText, &m_pInfos, &m_nInfos);
      ConvertInfos(ids, FALSE);
    }
  }

  // Also reached when an exact look-up gave no ids, so such a text is then tried as a plain
  // search.
  if (ids.GetSize() == 0) {
    const int option = m_pListMgr ? m_pListMgr->GetSearchOption() : 0;
    if (m_arrExchOrder.GetSize() > 0) {
      for (INT_PTR i = 0; i < m_arrExchOrder.GetSize(); i++) {
        CString exch;
        exch.Format("%u", m_arrExchOrder[i]);
        FreeInfos();
        VeltFindSymbol2(m_strText, exch, &m_pInfos, &m_nInfos, 0, option, limit);
        ConvertInfos(ids, TRUE);
        if (m_nLimit > 0 && ids.GetSize() >= m_nLimit) break;
      }
    } else {
      FreeInfos();
      VeltFindSymbol(m_strText, &m_pInfos, &m_nInfos, 0, option, limit);
      // The proxy was given the limit itself; its answer is taken whole and ranked, while the
      // answers per exchange above keep the order of the exchanges.
      ConvertInfos(ids, FALSE);
    }
  }
  FreeInfos();

  BOOL bPosted = FALSE;
  if (m_pGate) {
    bPosted = m_pGate->Post(pResult);
  } else if (m_hWnd) {
    bPosted = ::PostMessageA(m_hWnd, WM_SYMBOL_SEARCH_DONE, reinterpret_cast<WPARAM>(pResult), 0);
    if (!bPosted)
      theSearchLog(16).Write("CSymbolSearchQuery - the answer for %s has no window (error %u)", m_strText.GetString(),
                             ::GetLastError());
  }
  if (!bPosted) delete pResult;
  return TRUE;
}

void CSymbolSearchQuery::RunTask(ULONG_PTR, ULONG_PTR pQuery) {
  auto* pSearch = reinterpret_cast<CSymbolSearchQuery*>(pQuery);
  if (!pSearch) return;
  pSearch->Run();
  // The query therefore has to come from new, and its creator must not touch it once it is queued.
  delete pSearch;
}
