#include "ReportTdfQuery.h"

#include <OrderHelper.h>

#include <cstring>
#include <vector>

#include "ReportShared.h"

namespace {

template <size_t N>
void Put(char (&field)[N], LPCSTR lpszText) {
  std::memset(field, 0, N);
  if (lpszText) std::strncpy(field, lpszText, N - 1);
}

// The records of a block as the helper's record type; empty when the block's
// records are of another length.
template <class Rec>
std::vector<Rec> RecordsOf(IOrloTDFItem* pItem) {
  std::vector<Rec> recs;
  if (pItem->GetRecordLength() != sizeof(Rec) || pItem->GetRecordCount() == 0) return recs;
  recs.resize(pItem->GetRecordCount());
  if (!pItem->CopyRecords(recs.data(), int(recs.size() * sizeof(Rec)))) recs.clear();
  return recs;
}

}  // namespace

void CReportTdfQuery::SetParams(LPCSTR lpszBranch, LPCSTR lpszLoginItem, LPCSTR lpszAccount,
                                const std::vector<CString>& codes) {
  m_params = {};
  Put(m_params.szBranch, lpszBranch);
  Put(m_params.szLoginItem, lpszLoginItem);
  Put(m_params.szAccount, lpszAccount);
  CString joined;
  for (const CString& c : codes) joined += (joined.IsEmpty() ? "" : ",") + c;
  Put(m_params.szCodes, joined);
  m_codes = codes;
}

void CReportTdfQuery::Release() {
  if (m_hRequest) OrloRelease(m_hRequest);
  m_hRequest = 0;
}

void CReportTdfQuery::Cancel() {
  if (m_hRequest) OrloCancel(m_hRequest);
  Release();
}

void CReportTdfQuery::Clear() {
  Cancel();
  m_params = {};
  m_codes.clear();
}

BOOL CReportTdfQuery::Start() {
  Cancel();
  LPARAM h = 0;
  const BOOL started = m_bAsync ? OrloAsyncQueryTDF(&m_params, &h) : OrloQueryTDF(&m_params, &h);
  m_hRequest = started ? h : 0;
  return started;
}

BOOL CReportTdfQuery::Requery() {
  Cancel();
  m_params.nRequery = 1;
  return Start();
}

int CReportTdfQuery::OnNotify(WPARAM wParam, LPARAM lParam, COrderHelper* pHelper,
                              const std::function<void(int)>& fnShowError, BOOL* pRows,
                              const std::function<void(LPCSTR, IOrloTDFItem*)>& fnBlock) {
  if (pRows) *pRows = FALSE;
  // The proxy announces a failed or lost request with its own kinds (the
  // answer's status says why): those are answers too, so the failure is shown
  // and the handle does not stay pending.
  (void)wParam;
  if (!m_hRequest || lParam != m_hRequest) return -1;
  IOrloTDF* answer = nullptr;
  const BOOL got =
      m_bAsync ? OrloGetInterfaceAsyncQueryTDF(m_hRequest, &answer) : OrloGetInterfaceQueryTDF(m_hRequest, &answer);
  if (!got || !answer) {
    Release();
    return 0;
  }
  const int status = answer->GetStatus();
  if (status != (m_bAsync ? ORLO_ASYNC_TDF_OK : ORLO_TDF_OK)) {
    if (fnShowError) fnShowError(status);
    Release();
    return 0;
  }
  for (const CString& code : m_codes) {
    IOrloTDFItem* item = nullptr;
    if (!answer->FindItem(code, &item) || !item) continue;
    if (fnBlock) {
      fnBlock(code, item);
      continue;
    }
    if (StoreTdfBlock(pHelper, code, item) > 0 && pRows) *pRows = TRUE;
  }
  Release();
  return 1;
}

int StoreTdfBlock(COrderHelper* pHelper, LPCSTR lpszCode, IOrloTDFItem* pItem) {
  if (!pHelper || !lpszCode || !pItem) return 0;
  pHelper->SetReportDate(pItem->GetReportDate());
  if (const int type = TdfHeaderType(lpszCode)) {
    std::vector<char> header(pItem->GetHeaderLength());
    if (!header.empty() && pItem->CopyHeader(header.data(), int(header.size())))
      pHelper->SetHeaderTDF(header.data(), int(header.size()), type);
    return 0;
  }
  const CString code = lpszCode;
  if (code == "F011") {
    pHelper->CleanHolding();
    auto recs = RecordsOf<TDFRecord_F011>(pItem);
    return recs.empty() ? 0 : pHelper->SetRecordHoldingTDF(recs.data(), int(recs.size()));
  }
  if (code == "F023" || code == "F024") {
    pHelper->CleanCredit();
    auto recs = RecordsOf<TDFRecord_F023>(pItem);
    return recs.empty() ? 0 : pHelper->SetRecordCreditTDF(recs.data(), int(recs.size()));
  }
  if (code == "Q020") {
    pHelper->CleanOffsetData();
    auto recs = RecordsOf<TDFRecord_Q020>(pItem);
    return pHelper->SetOffsetData(recs.data(), int(recs.size()));
  }
  if (code == "Q030") {
    pHelper->CleanOISummary();
    auto recs = RecordsOf<TDFRecord_Q030>(pItem);
    return pHelper->SetRecordOISummaryTDF(recs.data(), int(recs.size()));
  }
  if (code == "Q050") {
    pHelper->CleanOIDetail();
    auto recs = RecordsOf<TDFRecord_Q050>(pItem);
    return pHelper->SetRecordOIDetailTDF(recs.data(), int(recs.size()));
  }
  return 0;
}
