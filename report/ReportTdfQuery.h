#pragma once
// One order-routing query of a report window (TDF blocks by query code): its
// parameter record, its request handle and the answer's way into the
// window's order helper. A new start cancels and releases the request before
// it; a reload starts again with the re-query flag set; the answer is taken
// only for the window's own handle, and the handle is released once read.
#include <afx.h>
#include <OrloProxy.h>

#include <functional>
#include <vector>

class COrderHelper;

class CReportTdfQuery {
 public:
  // OrloAsyncQueryTDF (answered after the ready text came back) or OrloQueryTDF.
  explicit CReportTdfQuery(BOOL bAsync) : m_bAsync(bAsync) {}
  ~CReportTdfQuery() { Cancel(); }
  CReportTdfQuery(const CReportTdfQuery&) = delete;
  CReportTdfQuery& operator=(const CReportTdfQuery&) = delete;

  // The record of a new query: branch, login item, account (each cut to its
  // field) and the codes joined by ","; the re-query flag 0.
  void SetParams(LPCSTR lpszBranch, LPCSTR lpszLoginItem, LPCSTR lpszAccount, const std::vector<CString>& codes);
  const OrloParamQueryTDF& GetParams() const { return m_params; }
  const std::vector<CString>& GetCodes() const { return m_codes; }
  LPARAM GetHandle() const { return m_hRequest; }
  BOOL IsAsync() const { return m_bAsync; }

  // Starts the query (the one running is cancelled first); FALSE when it did not start.
  BOOL Start();
  // A reload: the query cancelled, the re-query flag set to 1 and started again.
  BOOL Requery();
  // Cancels and releases the running request.
  void Cancel();
  // Cancelled, and the record and codes zeroed.
  void Clear();

  // WM_ORLO_NOTIFY. Another handle is not this query's: -1, nothing done.
  // Otherwise (ready, or failed with its status) the answer is read and the
  // handle released: without an answer 0; with a failure status
  // fnShowError(status) and 0; with success every block is stored in the
  // helper in the order of the codes (StoreTdfBlock) and the result is 1.
  // *pRows tells whether a block of records came.
  // With fnBlock each block found goes to it instead of the helper.
  int OnNotify(WPARAM wParam, LPARAM lParam, COrderHelper* pHelper, const std::function<void(int)>& fnShowError,
               BOOL* pRows = nullptr, const std::function<void(LPCSTR, IOrloTDFItem*)>& fnBlock = nullptr);

 private:
  void Release();

  BOOL m_bAsync;
  OrloParamQueryTDF m_params{};
  std::vector<CString> m_codes;
  LPARAM m_hRequest = 0;
};

// A block of an answer into the helper: the report date, then the header of
// a header code (kept by its type) or the code's records (the earlier ones
// of that code cleaned first). The count of records kept; 0 for a header or
// a block the helper does not keep.
int StoreTdfBlock(COrderHelper* pHelper, LPCSTR lpszCode, IOrloTDFItem* pItem);
