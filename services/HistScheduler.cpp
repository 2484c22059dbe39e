#include "HistScheduler.h"

#include <VeltProxy.h>

#include <atomic>
#include <cstdlib>
#include <system_error>

#include "AppPath.h"
#include "AppRegistryManager.h"
#include "StringUtil.h"
#include "XmlDoc.h"
#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

CString Attr(const pugi::xml_node& node, const char* name, int nMax = 127) {
  return CString(node.attribute(name).value()).Left(nMax);
}

template <class T, class Make>
T* FindOrAdd(std::map<WORD, std::unique_ptr<T>>& map, WORD key, Make make) {
  auto it = map.find(key);
  if (it != map.end()) return it->second.get();
  return (map[key] = make()).get();
}

}  // namespace

// ---- the execution queue

void CHistExeQueue::Add(CHistSchGroup* pGroup) {
  if (!pGroup) return;
  {
    std::lock_guard<std::recursive_mutex> g(m_lock);
    if (pGroup->m_pQueue.load()) return;
    m_list.push_front(pGroup);
    pGroup->m_pQueue = this;
  }
  Log()(256).Write("Schedule ExeQueue Add: %s", (LPCSTR)pGroup->m_strName);
  RunNext();
}

void CHistExeQueue::Remove(CHistSchGroup* pGroup) {
  if (!pGroup) return;
  {
    std::lock_guard<std::recursive_mutex> g(m_lock);
    if (pGroup->m_pQueue.load() != this) return;
    m_list.remove(pGroup);
    pGroup->m_pQueue = nullptr;
  }
  Log()(256).Write("Schedule ExeQueue Del: %s", (LPCSTR)pGroup->m_strName);
  RunNext();
}

void CHistExeQueue::Drop(CHistSchGroup* pGroup) {
  std::lock_guard<std::recursive_mutex> g(m_lock);
  if (pGroup->m_pQueue.load() != this) return;
  m_list.remove(pGroup);
  pGroup->m_pQueue = nullptr;
}

void CHistExeQueue::Clear() {
  std::lock_guard<std::recursive_mutex> g(m_lock);
  for (CHistSchGroup* group : m_list) group->m_pQueue = nullptr;
  m_list.clear();
}

int CHistExeQueue::GetCount() const {
  std::lock_guard<std::recursive_mutex> g(m_lock);
  return static_cast<int>(m_list.size());
}

void CHistExeQueue::RunNext() {
  std::lock_guard<std::recursive_mutex> g(m_lock);
  if (m_list.empty()) return;
  CHistSchGroup* group = m_list.back();
  if (group->GetDownload()) return;
  CWnd* view = m_pScheduler ? m_pScheduler->GetView() : nullptr;
  group->StartDownload(view, 0);
  Log()(256).Write("Schedule ExeQueue Exe: %s", (LPCSTR)group->m_strName);
  if (view && m_pScheduler) m_pScheduler->RefreshGroup(group, 0);
}

// ---- the download worker

namespace {

std::mutex g_serviceLock;
CHistDownloadThread::Service g_veltService;
CHistDownloadThread::Service* g_pService = &g_veltService;

CHistDownloadThread::Service& CurrentService() {
  std::lock_guard<std::mutex> g(g_serviceLock);
  return *g_pService;
}

}  // namespace

BOOL CHistDownloadThread::Service::Create(int nExch, int nType, int nTA, int nFreq, const char* lpszText,
                                          void** ppObj, int& nSteps, const char* lpszSubType) {
  return VeltNewBackHistObj(nExch, nType, nTA, nFreq, lpszText, ppObj, nSteps, atoi(lpszSubType));
}
BOOL CHistDownloadThread::Service::Exec(void* pObj, int nStep) { return VeltBackHistExec(pObj, nStep); }
BOOL CHistDownloadThread::Service::Abort(void* pObj) { return VeltBackHistAbort(pObj); }
void CHistDownloadThread::Service::Release(void* pObj) { VeltReleaseBackHistObj(pObj); }

void CHistDownloadThread::SetService(Service* pService) {
  std::lock_guard<std::mutex> g(g_serviceLock);
  g_pService = pService ? pService : &g_veltService;
}

CHistDownloadThread::~CHistDownloadThread() { WaitForEnd(); }

int CHistDownloadThread::NextSerial() {
  static std::atomic<int> serial{0};
  return (serial.fetch_add(1) % 0xFFFF) + 1;
}

LPARAM CHistDownloadThread::DoneParam() const {
  const LPARAM key = m_pGroup ? m_pGroup->GetKey() : 0;
  return static_cast<LPARAM>(static_cast<uint64_t>(key) | (static_cast<uint64_t>(m_nSerial) << 48));
}

void CHistDownloadThread::SetObject(void* pObj) {
  std::lock_guard<std::mutex> g(m_objLock);
  m_pObj = pObj;
}

void CHistDownloadThread::Stop() {
  m_stop.Set(1);
  {
    std::lock_guard<std::mutex> g(m_objLock);
    if (m_pObj) CurrentService().Abort(m_pObj);
  }
  CWorkerThread::Stop();
}

void CHistDownloadThread::Post(UINT nMsg, WPARAM wParam, LPARAM lParam) const {
  if (HWND owner = GetOwnerWnd()) ::PostMessageA(owner, nMsg, wParam, lParam);
}

void CHistDownloadThread::Run() {
  CHistSchGroup* group = m_pGroup;
  if (!group) return;
  Service& service = CurrentService();
  const LPARAM key = group->GetKey();
  const int items = static_cast<int>(group->GetSize());
  CAppRegistryManager reg(HKEY_CURRENT_USER, KEY_WRITE);
  int estimate = 0, done = 0;
  bool stopped = false;
  for (int i = 0; i < items && !stopped; i++) {
    CHistSchTA* item = group->GetItem(i);
    if (!item) continue;
    for (BYTE freq : item->m_freqTypes) {
      void* obj = nullptr;
      int steps = 0;
      if (!service.Create(m_nExchID, m_nTypeID, item->m_nID, freq, "", &obj, steps, m_strSubType) || !obj) break;
      SetObject(obj);
      if (estimate == 0) {
        estimate = static_cast<int>(item->m_freqTypes.size()) * steps * items;
        if (estimate == 0) {
          SetObject(nullptr);
          service.Release(obj);
          break;
        }
        group->m_nProgressTotal = estimate;
        Post(WM_HISTSCH_PROGRESS, key, 1);
      }
      if (IsStopRequested()) {
        stopped = true;
      } else {
        std::vector<int> pending;
        for (int s = 0; s < steps; s++) pending.push_back(s);
        for (int pass = 0; pass < 3 && !pending.empty() && !stopped; pass++) {
          std::vector<int> failed;
          for (size_t n = 0; n < pending.size(); n++) {
            const int step = pending[n];
            if (service.Exec(obj, step)) {
              done++;
              group->m_nProgressDone = done;
              Post(WM_HISTSCH_PROGRESS, key, 0);
            } else {
              failed.push_back(step);
            }
            if (IsStopRequested()) {
              stopped = true;
              failed.insert(failed.end(), pending.begin() + static_cast<long>(n) + 1, pending.end());
              break;
            }
          }
          pending.swap(failed);
        }
      }
      SetObject(nullptr);
      service.Release(obj);
      if (stopped || IsStopRequested()) {
        stopped = true;
        break;
      }
    }
    if (stopped || IsStopRequested()) {
      stopped = true;
      break;
    }
    const time_t now = CHistSchGroup::Now();
    item->m_lastDuty.Set(static_cast<int>(now));
    reg.WriteProfileInt("HistLastDuty", item->GetEntryName(), static_cast<int>(now));
  }
  if (!stopped) Post(WM_WORKER_DONE, 1, DoneParam());
}

// ---- the scheduler

CHistScheduler::CHistScheduler() : m_queue(this) {}

CHistScheduler::~CHistScheduler() {
  Stop();
  Clear();
  if (m_hTermEvent) ::CloseHandle(m_hTermEvent);
}

void CHistScheduler::Clear() {
  m_queue.Clear();
  m_exchMap.Clear();
}

BOOL CHistScheduler::Load() {
  CXmlDoc doc;
  BOOL have = g_pAppPath && g_pAppPath->LoadAppConfigXml(doc);
  if (!have) {
    if (m_strCfgFile.IsEmpty()) {
      Clear();
      return TRUE;
    }
    const CString path = GetModuleFolder() + "\\" + m_strCfgFile;
    if (!doc.LoadFile(path)) {
      Log()(16).Write("CHistScheduler::Load - %s not read: the schedule is empty", (LPCSTR)path);
      Clear();
      return TRUE;
    }
  }
  return LoadFrom(doc);
}

BOOL CHistScheduler::LoadFrom(const CXmlDoc& doc) {
  Clear();
  CAppRegistryManager reg(HKEY_CURRENT_USER, KEY_READ);
  int position = 0;
  for (const pugi::xpath_node& xe : doc.SelectNodes("/Configuration/HistData/Exch")) {
    const pugi::xml_node e = xe.node();
    const int order = position++;
    if (!e.attribute("ID")) continue;
    const int exchID = atoi(e.attribute("ID").value());
    CHistExch* exch = FindOrAdd(m_exchMap.m_exchanges, static_cast<WORD>(exchID), [&] {
      auto p = std::make_unique<CHistExch>();
      p->m_nID = exchID;
      p->m_nOrder = order;
      return p;
    });
    exch->ParseWeekDays(Attr(e, "WeekDay"));
    exch->ParseHolidays(Attr(e, "Holiday", 2303));
    for (const pugi::xml_node s : e.children("Symbol")) {
      if (!s.attribute("Type")) continue;
      const int typeID = atoi(s.attribute("Type").value());
      CHistSymType* type = FindOrAdd(exch->m_types, static_cast<WORD>(typeID), [&] {
        auto p = std::make_unique<CHistSymType>();
        p->m_nID = p->m_nOrder = typeID;
        p->m_strName = Attr(s, "Name");
        p->m_strText = Attr(s, "SubType");
        p->m_pParent = exch;
        return p;
      });
      for (const pugi::xml_node sg : s.children("SchGroup")) {
        const int groupID = atoi(sg.attribute("ID").value());
        CHistSchGroup* group = FindOrAdd(type->m_groups, static_cast<WORD>(groupID), [&] {
          auto p = std::make_unique<CHistSchGroup>();
          p->m_nID = p->m_nOrder = groupID;
          p->m_strName = Attr(sg, "Name");
          p->m_pParent = type;
          p->m_pScheduler = this;
          return p;
        });
        if (sg.attribute("Default")) group->m_nDefault = atoi(sg.attribute("Default").value());
        time_t start = -1;
        int duration = 0;
        if (group->ParseWindow(Attr(sg, "Time"), start, duration)) {
          group->m_tDefaultStart = start;
          group->m_nDefaultDuration = duration;
          group->LoadWindow(start, duration);
        }
        const CString entry = group->GetEntryName();
        const UINT kNone = 0xFFFFFFFFu;
        const UINT policy = reg.GetProfileInt("HistPolicy", entry, static_cast<int>(kNone));
        if (policy != kNone) group->LoadPolicy(policy ? 1 : 0);
        const CString window = reg.GetProfileString("HistSchTime", entry, "");
        if (!window.IsEmpty() && group->ParseWindow(window, start, duration)) group->LoadWindow(start, duration);
        for (const pugi::xml_node ta : sg.children("TA")) {
          if (!ta.attribute("ID")) continue;
          auto* item = new CHistSchTA;
          item->m_nID = atoi(ta.attribute("ID").value());
          const CString types = Attr(ta, "FreqType");
          int pos = 0;
          for (CString t = types.Tokenize(",", pos); pos >= 0; t = types.Tokenize(",", pos))
            if (!t.Trim().IsEmpty()) item->m_freqTypes.push_back(static_cast<BYTE>(atoi(t)));
          group->AddItem(item);
          const UINT duty = reg.GetProfileInt("HistLastDuty", item->GetEntryName(), -1);
          item->m_lastDuty.Set(static_cast<int>(duty));
        }
        if (group->GetState() == 2) group->AdvanceNextRun();
      }
    }
  }
  return TRUE;
}

CHistSchGroup* CHistScheduler::FindGroup(LPARAM key) const {
  const auto exch = m_exchMap.m_exchanges.find(static_cast<WORD>((static_cast<uint64_t>(key) >> 32) & 0xFFFF));
  if (exch == m_exchMap.m_exchanges.end()) return nullptr;
  const auto type = exch->second->m_types.find(static_cast<WORD>((key >> 16) & 0xFFFF));
  if (type == exch->second->m_types.end()) return nullptr;
  const auto group = type->second->m_groups.find(static_cast<WORD>(key & 0xFFFF));
  return group == type->second->m_groups.end() ? nullptr : group->second.get();
}

void CHistScheduler::RefreshGroup(CHistSchGroup* pGroup, int nMode) const {
  if (m_pView && pGroup && m_pView->GetSafeHwnd())
    ::PostMessageA(m_pView->GetSafeHwnd(), WM_HISTSCH_REFRESH, static_cast<WPARAM>(pGroup->GetKey()), nMode);
}

CHistSchGroup* CHistScheduler::OnWorkerDone(LPARAM lParam, int* pManual) {
  CHistSchGroup* group = FindGroup(lParam);
  if (!group) return nullptr;
  const int serial = static_cast<int>((static_cast<uint64_t>(lParam) >> 48) & 0xFFFF);
  const std::shared_ptr<CHistDownloadThread> worker = group->TakeDownload(serial);
  if (!worker) return nullptr;
  worker->WaitForEnd();  // its notice is its last act
  const int manual = worker->m_manual.Get();
  if (pManual) *pManual = manual;
  if (manual == 0) {
    m_queue.Remove(group);
    group->AdvanceNextRun();
  }
  group->m_nProgressTotal = 0;
  group->m_nProgressDone = 0;
  return group;
}

BOOL CHistScheduler::Start() {
  if (IsRunning()) return TRUE;
  if (m_hTermEvent) ::CloseHandle(m_hTermEvent);
  m_hTermEvent = ::CreateEventA(nullptr, FALSE, FALSE, "SchedulerTermEvent");
  if (!m_hTermEvent) return FALSE;
  try {
    m_thread = std::thread([this] { ThreadMain(); });
  } catch (const std::system_error&) {
    return FALSE;
  }
  return TRUE;
}

void CHistScheduler::ThreadMain() {
  while (::WaitForSingleObject(m_hTermEvent, m_nTickMs) == WAIT_TIMEOUT) Tick(1);
}

void CHistScheduler::Stop() {
  if (!IsRunning()) return;
  // The thread ends after the tick it is in; the stopping tick then runs alone.
  ::SetEvent(m_hTermEvent);
  m_thread.join();
  Tick(0);
  ::CloseHandle(m_hTermEvent);
  m_hTermEvent = nullptr;
}
