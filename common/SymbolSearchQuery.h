#pragma once
// The symbol search behind the searching symbol box: the typed text becomes
// symbol ids through the market-data proxy's searches, on a worker of the
// program's thread pool, and the ids go back to the box's window as a posted
// message.
#include <afx.h>
#include <afxcoll.h>
#include <windows.h>

#include <memory>
#include <mutex>

#include "VeltProxy.h"  // SymbolInfo

class CSymbolTableMgr;
class CZephSymbolListMgr;

// wParam: a CSymbolSearchResult the receiver frees; lParam 0.
#define WM_SYMBOL_SEARCH_DONE (WM_USER + 585)  // 1609

// The thread-pool tag of a search task.
constexpr ULONG_PTR kSymbolSearchTaskTag = 100;

class CSymbolSearchResult {
 public:
  explicit CSymbolSearchResult(const CString& strText) : m_strText(strText) {}
  virtual ~CSymbolSearchResult() = default;

  CString m_strText;      // the text searched
  CStringArray m_arrIDs;  // symbol ids ("2330.TW")
};

// The way back to a window that may go while its searches run: the window
// closes the gate (and frees the answers still queued to it) before it is
// destroyed; a worker that finds the gate closed frees its answer itself.
class CSymbolSearchAnswerGate {
 public:
  explicit CSymbolSearchAnswerGate(HWND hWnd) : m_hWnd(hWnd) {}
  // Posts WM_SYMBOL_SEARCH_DONE; FALSE (the result not taken) when closed or
  // the post failed.
  BOOL Post(CSymbolSearchResult* pResult);
  // No more posts; then frees the answers already queued to the window.
  void Close();

 private:
  std::mutex m_lock;
  HWND m_hWnd;
};

class CSymbolSearchQuery {
 public:
  CSymbolSearchQuery() = default;
  // nLimit 0: no limit. The default exchange order is taken from the list
  // manager now, on the caller's thread: the worker never reads the manager
  // while the window's thread loads a new order into it.
  CSymbolSearchQuery(HWND hWnd, const CString& strText, CZephSymbolListMgr* pListMgr, CSymbolTableMgr* pTableMgr,
                     int nLimit = 0);
  // A copy asks the same; it has no result buffer of its own yet.
  CSymbolSearchQuery(const CSymbolSearchQuery& other);
  CSymbolSearchQuery& operator=(const CSymbolSearchQuery& other);
  virtual ~CSymbolSearchQuery();

  // Searches and posts the result to the window (freed here without one, or
  // when the window is gone). TRUE when the result was made.
  virtual BOOL Run();

  // The thread pool's callback (tag kSymbolSearchTaskTag): runs and frees the
  // query the argument points to.
  static void RunTask(ULONG_PTR nTag, ULONG_PTR pQuery);

  CString m_strText;
  SymbolInfo* m_pInfos = nullptr;  // the proxy's last answer
  int m_nInfos = 0;
  CZephSymbolListMgr* m_pListMgr = nullptr;
  CSymbolTableMgr* m_pTableMgr = nullptr;
  HWND m_hWnd = NULL;
  std::shared_ptr<CSymbolSearchAnswerGate> m_pGate;  // when set, the answer goes through it
  int m_nLimit = 0;
  CUIntArray m_arrExchOrder;  // the list manager's default order when made

 private:
  void FreeInfos();
  void CopyRequest(const CSymbolSearchQuery& other);
  // Appends the ids of the last answer; unlimited answers are ranked, limited
  // ones stop where the ids reach the limit (per answer and in all).
  void ConvertInfos(CStringArray& ids, BOOL bLimited) const;
};
