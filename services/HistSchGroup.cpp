#include "HistSchGroup.h"

#include <cstdlib>

#include "AppRegistryManager.h"
#include "HistScheduler.h"
#include "ZephLog.h"

namespace {

std::mutex g_clockLock;
std::function<time_t()> g_clock;

BOOL SameDay(time_t a, time_t b) {
  tm x{}, y{};
  localtime_r(&a, &x);
  localtime_r(&b, &y);
  return x.tm_year == y.tm_year && x.tm_yday == y.tm_yday;
}

time_t TodayAt(int nHour, int nMinute) {
  const time_t now = CHistSchGroup::Now();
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

// A year of days: past it every day is a rest day and the search gives up.
constexpr int kDaySearchLimit = 366;

template <class Map>
void CollectChildren(const Map& map, CPtrArray* pArray) {
  if (!pArray) return;
  for (const auto& entry : map) pArray->Add(entry.second.get());
}

}  // namespace

void CHistSchGroup::SetClock(std::function<time_t()> clock) {
  std::lock_guard<std::mutex> g(g_clockLock);
  g_clock = std::move(clock);
}

time_t CHistSchGroup::Now() {
  std::lock_guard<std::mutex> g(g_clockLock);
  return g_clock ? g_clock() : time(nullptr);
}

CString CHistSchTA::GetEntryName() const {
  CString types;
  for (BYTE t : m_freqTypes) types.AppendFormat("%d", t);
  CString name;
  name.Format("%s,%d,%s", m_pGroup ? (LPCSTR)m_pGroup->GetEntryName() : "0,0,0", m_nID, (LPCSTR)types);
  return name;
}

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

void CHistExch::ParseWeekDays(LPCSTR lpszText) {
  const CString text = CString(lpszText ? lpszText : "").Left(127);
  int pos = 0;
  for (CString item = text.Tokenize(",", pos); pos >= 0; item = text.Tokenize(",", pos))
    if (!item.Trim().IsEmpty()) m_restDays.push_back(static_cast<BYTE>(atoi(item)));
}

void CHistExch::ParseHolidays(LPCSTR lpszText) {
  const CString text = CString(lpszText ? lpszText : "").Left(2303);
  int pos = 0;
  for (CString item = text.Tokenize(",", pos); pos >= 0; item = text.Tokenize(",", pos)) {
    item.Trim();
    if (item.IsEmpty()) continue;
    tm x{};
    x.tm_year = atoi(item.Left(4)) - 1900;
    x.tm_mon = atoi(item.Mid(4, 2)) - 1;
    x.tm_mday = atoi(item.Mid(6, 2));
    x.tm_isdst = -1;
    const bool valid = item.GetLength() >= 8 && x.tm_year > 69 && x.tm_mon >= 0 && x.tm_mon < 12 &&
                       x.tm_mday >= 1 && x.tm_mday <= 31;
    m_holidays.push_back(valid ? mktime(&x) : -1);
  }
}

void CHistExch::Tick(int nPeriodic) {
  if (nPeriodic) {
    const time_t now = CHistSchGroup::Now();
    if (IsHoliday(now) || IsRestDay(now)) return;
  }
  for (auto& entry : m_types) entry.second->Tick(nPeriodic);
}

void CHistExch::Collect(CPtrArray* pArray) const { CollectChildren(m_types, pArray); }

void CHistSymType::Tick(int nPeriodic) {
  for (auto& entry : m_groups) entry.second->Tick(nPeriodic);
}

void CHistSymType::Collect(CPtrArray* pArray) const { CollectChildren(m_groups, pArray); }

void CHistExchMap::Tick(int nPeriodic) {
  for (auto& entry : m_exchanges) entry.second->Tick(nPeriodic);
}

void CHistExchMap::Collect(CPtrArray* pArray) const { CollectChildren(m_exchanges, pArray); }

CHistSchGroup::~CHistSchGroup() {
  if (CHistExeQueue* queue = m_pQueue.load()) queue->Drop(this);
  std::shared_ptr<CHistDownloadThread> worker;
  {
    std::lock_guard<std::mutex> g(m_lock);
    worker.swap(m_pDownload);
  }
  if (worker) {
    worker->Stop();
    worker->WaitForEnd();  // it reads this group until it returns
  }
  ClearItems();
}

void CHistSchGroup::AddItem(CHistSchTA* pItem) {
  pItem->m_pGroup = this;
  Add(pItem);
}

void CHistSchGroup::ClearItems() {
  for (INT_PTR i = 0; i < GetSize(); i++) delete GetItem(static_cast<int>(i));
  RemoveAll();
}

CHistExch* CHistSchGroup::GetExch() const { return m_pParent ? m_pParent->m_pParent : nullptr; }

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
  if (GetSize() == 0) return -1;
  time_t latest = -1;
  for (INT_PTR i = 0; i < GetSize(); i++) {
    const time_t duty = GetItem(static_cast<int>(i))->m_lastDuty.Get();
    if (duty == -1) return -1;
    if (duty > latest) latest = duty;
  }
  return latest;
}

std::shared_ptr<CHistDownloadThread> CHistSchGroup::GetDownload() const {
  std::lock_guard<std::mutex> g(m_lock);
  return m_pDownload;
}

std::shared_ptr<CHistDownloadThread> CHistSchGroup::TakeDownload(int nSerial) {
  std::lock_guard<std::mutex> g(m_lock);
  std::shared_ptr<CHistDownloadThread> worker;
  if (m_pDownload && m_pDownload->m_nSerial == nSerial) worker.swap(m_pDownload);
  return worker;
}

int CHistSchGroup::IsManualRunning() const {
  const std::shared_ptr<CHistDownloadThread> worker = GetDownload();
  return worker && worker->m_manual.Get() == 1;
}

int CHistSchGroup::GetState() const {
  if (const std::shared_ptr<CHistDownloadThread> worker = GetDownload())
    if (worker->m_manual.Get() == 0) return 0;
  if (m_pQueue.load()) return 4;
  if (!GetPolicy()) return 3;
  const time_t duty = GetLastDuty(), next = GetNextRun();
  if (duty != -1 && SameDay(duty, Now()) && next != -1 && SameDay(next, duty)) return 2;
  return 1;
}

CString CHistSchGroup::GetEntryName() const {
  CString name;
  name.Format("%d,%d,%d", GetExch() ? GetExch()->m_nID : 0, m_pParent ? m_pParent->m_nID : 0, m_nID);
  return name;
}

LPARAM CHistSchGroup::MakeKey(int nExch, int nType, int nGroup) {
  return static_cast<LPARAM>((static_cast<uint64_t>(nExch & 0xFFFF) << 32) |
                             (static_cast<uint64_t>(nType & 0xFFFF) << 16) | static_cast<uint64_t>(nGroup & 0xFFFF));
}

LPARAM CHistSchGroup::GetKey() const {
  return MakeKey(GetExch() ? GetExch()->m_nID : 0, m_pParent ? m_pParent->m_nID : 0, m_nID);
}

void CHistSchGroup::LoadWindow(time_t tStart, int nDuration) {
  std::lock_guard<std::mutex> g(m_lock);
  m_tNextRun = tStart;
  m_nDuration = nDuration;
}

void CHistSchGroup::LoadPolicy(int nPolicy) {
  std::lock_guard<std::mutex> g(m_lock);
  m_nPolicy = nPolicy;
}

void CHistSchGroup::SetWindow(time_t tStart, int nDuration) {
  LoadWindow(tStart, nDuration);
  CString text;
  text.Format("%s-%s", (LPCSTR)TimeOfDay(tStart), (LPCSTR)TimeOfDay(tStart + nDuration));
  CAppRegistryManager reg(HKEY_CURRENT_USER, KEY_WRITE);
  reg.WriteProfileString("HistSchTime", GetEntryName(), text);
}

int CHistSchGroup::SetPolicy(int nPolicy) {
  LoadPolicy(nPolicy);
  CAppRegistryManager reg(HKEY_CURRENT_USER, KEY_WRITE);
  reg.WriteProfileInt("HistPolicy", GetEntryName(), nPolicy);
  return 1;
}

int CHistSchGroup::ParseWindow(LPCSTR lpszText, time_t& tStart, int& nDuration) const {
  const CString text = CString(lpszText ? lpszText : "").Left(127);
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
    const time_t now = Now();
    for (int days = 0; days < kDaySearchLimit && (pExch->IsHoliday(tStart) || pExch->IsRestDay(tStart) ||
                                                  now > tStart + nDuration);
         days++)
      tStart = AddDay(tStart);
  }
  return 1;
}

void CHistSchGroup::AdvanceNextRun() {
  time_t t = AddDay(GetNextRun());
  if (const CHistExch* pExch = GetExch()) {
    int days = 0;
    for (; days < kDaySearchLimit; days++) {
      while (pExch->IsHoliday(t) && days < kDaySearchLimit) {
        t = AddDay(t);
        days++;
      }
      if (!pExch->IsRestDay(t)) break;
      t = AddDay(t);
    }
    if (days >= kDaySearchLimit) {
      CZephLog log;
      log(16).Write("CHistSchGroup::AdvanceNextRun - %s: no working day within a year", (LPCSTR)m_strName);
    }
  }
  std::lock_guard<std::mutex> g(m_lock);
  m_tNextRun = t;
}

void CHistSchGroup::Tick(int nPeriodic) {
  const time_t now = Now(), start = GetNextRun(), end = start + GetDuration();
  const bool open = start <= now && now <= end;
  const std::shared_ptr<CHistDownloadThread> worker = GetDownload();
  const bool scheduledRuns = worker && worker->m_manual.Get() == 0;
  if (!open && now > end && !scheduledRuns) {
    AdvanceNextRun();
    if (m_pScheduler) {
      m_pScheduler->RefreshGroup(this, 1);
      m_pScheduler->RefreshGroup(this, 0);
    }
  }
  if (!nPeriodic) {
    if (worker) CancelDownload();
    return;
  }
  if (!GetPolicy() || !open) {
    if (scheduledRuns) {
      CancelDownload();
      return;
    }
    if (m_pQueue.load() && m_pScheduler) {
      m_pScheduler->GetQueue().Remove(this);
      m_pScheduler->RefreshGroup(this, 0);
    }
    return;
  }
  const time_t duty = GetLastDuty();
  if ((duty != -1 && SameDay(duty, now)) || worker || m_pQueue.load() || !m_pScheduler ||
      !m_pScheduler->GetView())
    return;
  m_nProgressTotal = 0;
  m_nProgressDone = 0;
  m_pScheduler->GetQueue().Add(this);
  m_pScheduler->RefreshGroup(this, 0);
}

int CHistSchGroup::StartDownload(CWnd* pOwner, int nManual) {
  const CHistExch* pExch = GetExch();
  if (!pExch) return 0;
  auto worker = std::make_shared<CHistDownloadThread>();
  {
    // One worker at a time: the next comes once the last one's notice was handled.
    std::lock_guard<std::mutex> g(m_lock);
    if (m_pDownload) return 0;
    m_pDownload = worker;
  }
  worker->m_nExchID = pExch->m_nID;
  worker->m_nTypeID = m_pParent->m_nID;
  worker->m_strSubType = m_pParent->m_strText;
  worker->m_pGroup = this;
  worker->m_manual.Set(nManual);
  if (!worker->Start(pOwner)) {
    std::lock_guard<std::mutex> g(m_lock);
    m_pDownload.reset();
    return 0;
  }
  CZephLog log;
  log(256).Write("%s%s", nManual ? "UpdateNow: " : "ScheduleNow: ", (LPCSTR)m_strName);
  return 1;
}

void CHistSchGroup::CancelDownload() {
  const std::shared_ptr<CHistDownloadThread> worker = GetDownload();
  if (!worker) return;
  worker->Stop();
  CZephLog log;
  log(256).Write("UpdateCancel: %s", (LPCSTR)m_strName);
}
