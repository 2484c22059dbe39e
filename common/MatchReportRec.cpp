#include "MatchReportRec.h"

#include "ColorScheme.h"

namespace {

void Push(std::deque<CMatchReportRec>& list, const CMatchReportRec& r) {
  list.push_back(r);
  while (list.size() > CMatchReportQueue::kKeep) list.pop_front();
}

}  // namespace

void CMatchReportQueue::SetReports(const std::vector<CMatchReportRec>& records) {
  Clear();
  for (const CMatchReportRec& r : records) Add(r);
}

void CMatchReportQueue::Add(const CMatchReportRec& record) {
  Push(m_latest, record);
  Push(m_pending, record);
}

BOOL CMatchReportQueue::Take(CMatchReportRec& out) {
  if (m_pending.empty()) m_pending = m_latest;
  if (m_pending.empty()) return FALSE;
  out = m_pending.front();
  m_pending.pop_front();
  return TRUE;
}

void CMatchReportQueue::Clear() {
  m_latest.clear();
  m_pending.clear();
}

int GetMatchReportFieldColorNumber(int nField, int nSide) {
  if (nField == 6 || nField == 7 || nField == 8) return nSide == 1 ? 28 : nSide == 2 ? 29 : 21;
  return 21;
}

COLORREF GetMatchReportFieldColor(int nStyle, int nField, int nSide) {
  CColorScheme scheme;
  return scheme.GetStyleColor(GetMatchReportFieldColorNumber(nField, nSide), nStyle);
}
