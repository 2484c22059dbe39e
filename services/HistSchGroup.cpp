#include "HistSchGroup.h"

#include <cstdlib>

#include "AppRegistryManager.h"

namespace {

BOOL SameDay(time_t a, time_t b) {
  tm x{}, y{};
  localtime_r(&a, &x);
  localtime_r(&b, &y);
  return x.tm_year == y.tm_year && x.tm_yday == y.tm_yday;
}

time_t TodayAt(int nHour, int nMinute) {
  const time_t now = time(nullptr);
  tm t{};
  localtime_r(&now, &t);
  t.tm_hour = nHour;
  t.tm_min = nMinute;
  t.tm_sec = 0;
  t.tm_isdst = -1;
  return mktime(&t);
}

time_t AddDay(time_t t) {
  tm x{};
  localtime_r(&t, &x);
  x.tm_mday += 1;
  x.tm_isdst = -1;
  return mktime(&x);
}

CString TimeOfDay(time_t t) {
  tm x{};
  localtime_r(&t, &x);
  CString s;
  s.Format("%02d:%02d", x.tm_hour, x.tm_min);
  return s;
}

}  // namespace

BOOL CHistExch::IsHoliday(time_t t) const {
  if (t == -1) return FALSE;
  for (time_t h : m_holidays)
    if (h != -1 && SameDay(h, t)) return TRUE;
  return FALSE;
}

BOOL CHistExch::IsRestDay(time_t t) const {
  if (t == -1) return FALSE;
  tm x{};
  localtime_r(&t, &x);
  for (int d : m_restDays)
    if (d == x.tm_wday + 1) return TRUE;
  return FALSE;
}

time_t CHistSchGroup::GetNextRun() const {
  std::lock_guard<std::mutex> g(m_lock);
  return m_tNextRun;
}

int CHistSchGroup::GetDuration() const {
  std::lock_guard<std::mutex> g(m_lock);
  return m_nDuration;
}

int CHistSchGroup::GetPolicy() const {
  std::lock_guard<std::mutex> g(m_lock);
  return m_nPolicy;
}

time_t CHistSchGroup::GetLastDuty() const {
  std::lock_guard<std::mutex> g(m_lock);
  return m_tLastDuty;
}

void CHistSchGroup::SetLastDuty(time_t t) {
  std::lock_guard<std::mutex> g(m_lock);
  m_tLastDuty = t;
}

int CHistSchGroup::GetState() const {
  if (!GetPolicy()) return 3;
  const time_t duty = GetLastDuty(), next = GetNextRun();
  if (duty != -1 && SameDay(duty, time(nullptr)) && next != -1 && SameDay(next, duty)) return 2;
  return 1;
}

CString CHistSchGroup::GetEntryName() const {
  CString name;
  name.Format("%d,%d,%d", GetExch() ? GetExch()->m_nID : 0, m_pParent ? m_pParent->m_nID : 0, m_nID);
  return name;
}

void CHistSchGroup::SetWindow(time_t tStart, int nDuration) {
  {
    std::lock_guard<std::mutex> g(m_lock);
    m_tNextRun = tStart;
    m_nDuration = nDuration;
  }
  CString text;
  text.Format("%s-%s", (LPCSTR)TimeOfDay(tStart), (LPCSTR)TimeOfDay(tStart + nDuration));
  CAppRegistryManager reg(HKEY_CURRENT_USER, KEY_WRITE);
  reg.WriteProfileString("HistSchTime", GetEntryName(), text);
}

int CHistSchGroup::SetPolicy(int nPolicy) {
  {
    std::lock_guard<std::mutex> g(m_lock);
    m_nPolicy = nPolicy;
  }
  CAppRegistryManager reg(HKEY_CURRENT_USER, KEY_WRITE);
  reg.WriteProfileInt("HistPolicy", GetEntryName(), nPolicy);
  return 1;
}

int CHistSchGroup::ParseWindow(LPCSTR lpszText, time_t& tStart, int& nDuration) const {
  const CString text = lpszText ? lpszText : "";
  const int dash = text.Find('-');
  if (dash < 0) return 0;
  const CString from = text.Left(dash), to = text.Mid(dash + 1);
  if (from.GetLength() < 4 || to.GetLength() < 4) return 0;
  const time_t start = TodayAt(atoi(from.Left(2)), atoi(from.Mid(3)));
  time_t end = TodayAt(atoi(to.Left(2)), atoi(to.Mid(3)));
  if (end < start) end = AddDay(end);
  tStart = start;
  nDuration = static_cast<int>(end - start);
  if (const CHistExch* pExch = GetExch()) {
    const time_t now = time(nullptr);
    for (int guard = 0; guard < 400 && (pExch->IsHoliday(tStart) || pExch->IsRestDay(tStart) ||
                                        now > tStart + nDuration);
         guard++)
      tStart = AddDay(tStart);
  }
  return 1;
}

void CHistSchGroup::AdvanceNextRun() {
  time_t t = AddDay(GetNextRun());
  if (const CHistExch* pExch = GetExch()) {
    for (int guard = 0; guard < 400; guard++) {
      while (pExch->IsHoliday(t)) t = AddDay(t);
      if (!pExch->IsRestDay(t)) break;
      t = AddDay(t);
    }
  }
  std::lock_guard<std::mutex> g(m_lock);
  m_tNextRun = t;
}
