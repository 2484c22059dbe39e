// Version, configuration and system-message checks against what the
// simulated service publishes (sim::ServiceNotices).
#include <cstdlib>
#include <cstring>

#include "KorrProxy.h"
#include "KorrSim.h"
#include "KorrState.h"
#include "sim/Service.h"
#include "zwin/Folders.h"
#include "zwin/Utf8.h"

using korr::CheckState;
using korr::GetState;
using korr::Log;
using korr::State;

namespace {

enum CheckBits { kVersion = 1, kConfig = 2, kMessage = 4 };

std::string ServicePath(const State& s) {
  return s.checks.servicePath.empty() ? zwin::ProgramDir() + "/Sim/Service.xml" : s.checks.servicePath;
}

std::string Field(const std::string& text, int index) {
  size_t start = 0;
  for (int i = 0; i < index; ++i) {
    start = text.find(',', start);
    if (start == std::string::npos) return std::string();
    ++start;
  }
  const size_t end = text.find(',', start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

KORR_UPDATEITEM Item(const std::string& file, const std::string& time, const std::string& address,
                     const std::string& extra) {
  KORR_UPDATEITEM it;
  memset(&it, 0, sizeof it);
  korr::CopyOut(file, it.szFile, sizeof it.szFile);
  korr::CopyOut(time, it.szTime, sizeof it.szTime);
  korr::CopyOut(address, it.szAddress, sizeof it.szAddress);
  korr::CopyOut(extra, it.szExtra, sizeof it.szExtra);
  return it;
}

// On the proxy's thread. 'checks' says what to compare, 'always' which kinds
// are posted even when nothing differs (the ones the program asked for).
void RunChecks(int checks, int always) {
  State& s = GetState();
  CheckState procs;
  std::string path;
  std::vector<HWND> targets;
  {
    std::lock_guard<std::mutex> g(s.lock);
    if (!s.session) return;  // logged out meanwhile: nothing to compare
    procs = s.checks;
    procs.updates.clear();
    path = ServicePath(s);
    targets = korr::BroadcastWindows(s);
  }
  sim::ServiceNotices published;
  sim::LoadProblems problems;
  published.Load(path, problems);
  for (const sim::LoadProblem& p : problems) Log()(16).Write("%s", sim::FormatProblem(p).c_str());

  // The program's callbacks run without the proxy's lock: they may call back in.
  std::vector<CheckState::Entry> found;
  char answer[KORR_CBANSWER_SIZE];
  if ((checks & kVersion) && procs.versionProc) {
    CheckState::Entry e{KORR_NOTIFY_VERSION, KORR_UPDATE_VERSION, {}};
    for (const sim::PublishedVersion& v : published.versions) {
      answer[0] = 0;
      if (!procs.versionProc(procs.versionContext, v.app.c_str(), answer)) continue;
      answer[sizeof answer - 1] = 0;
      const std::string have = answer;
      if (!v.lang.empty() && strcasecmp(v.lang.c_str(), Field(have, 1).c_str()) != 0) continue;
      if (sim::CompareVersions(v.version, Field(have, 0)) > 0) e.items.push_back(Item(v.file, v.time, v.address, v.version));
    }
    found.push_back(std::move(e));
  }
  if ((checks & kConfig) && procs.configProc) {
    for (const sim::PublishedConfig& c : published.configs) {
      answer[0] = 0;
      if (!procs.configProc(procs.configContext, c.name.c_str(), answer)) continue;
      answer[sizeof answer - 1] = 0;
      const std::string have = answer;
      const size_t comma = have.rfind(',');
      const std::string haveTime = comma == std::string::npos ? std::string() : have.substr(comma + 1);
      // Both are yyyymmddhhmmss: text order is time order.
      if (haveTime.size() == 14 && c.time <= haveTime) continue;
      CheckState::Entry* e = nullptr;
      for (CheckState::Entry& x : found)
        if (x.kind == KORR_NOTIFY_CONFIG && x.name == c.name) e = &x;
      if (!e) {
        found.push_back(CheckState::Entry{KORR_NOTIFY_CONFIG, c.name, {}});
        e = &found.back();
      }
      e->items.push_back(Item(c.file, c.time, c.address, ""));
    }
  }
  if ((checks & kMessage) && procs.sysMsgProc) {
    answer[0] = 0;
    uint32_t read = 0;
    if (procs.sysMsgProc(procs.sysMsgContext, answer)) {
      answer[sizeof answer - 1] = 0;
      read = static_cast<uint32_t>(strtoul(answer, nullptr, 10));
    }
    if (read < procs.confirmedSeq) read = procs.confirmedSeq;
    CheckState::Entry e{KORR_NOTIFY_MESSAGE, KORR_UPDATE_SYSMSG, {}};
    for (const sim::SystemMessage& m : published.messages)
      // The service's text is Big5: the edition reads it in its code page and script.
      if (m.seq > read)
        e.items.push_back(Item(zwin::ServerTextToAnsi(m.text, 950), m.time, m.address, std::to_string(m.seq)));
    found.push_back(std::move(e));
  }

  std::vector<int> post;
  {
    std::lock_guard<std::mutex> g(s.lock);
    if (!s.session) return;
    auto& kept = s.checks.updates;
    auto checked = [checks](int kind) {
      return (kind == KORR_NOTIFY_VERSION && (checks & kVersion)) || (kind == KORR_NOTIFY_CONFIG && (checks & kConfig)) ||
             (kind == KORR_NOTIFY_MESSAGE && (checks & kMessage));
    };
    for (size_t i = kept.size(); i-- > 0;)
      if (checked(kept[i].kind)) kept.erase(kept.begin() + static_cast<ptrdiff_t>(i));
    bool any[16] = {};
    for (CheckState::Entry& e : found) {
      if (!e.items.empty()) any[e.kind] = true;
      if (!e.items.empty()) kept.push_back(std::move(e));
    }
    if (any[KORR_NOTIFY_CONFIG]) post.push_back(KORR_NOTIFY_CONFIG);
    if (any[KORR_NOTIFY_VERSION] || (always & kVersion)) post.push_back(KORR_NOTIFY_VERSION);
    if (any[KORR_NOTIFY_MESSAGE] || (always & kMessage)) post.push_back(KORR_NOTIFY_MESSAGE);
  }
  // Already on the proxy's thread: post in place.
  for (int kind : post)
    for (HWND h : targets)
      if (IsWindow(h)) PostMessageA(h, WM_SERVICE_NOTIFY, static_cast<WPARAM>(kind), 0);
}

// A check's callback and its context, set together under the lock.
template <class Proc>
BOOL SetCheckCallback(Proc CheckState::*proc, void* CheckState::*context, Proc pfn, void* pContext) {
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  s.checks.*proc = pfn;
  s.checks.*context = pContext;
  return TRUE;
}

}  // namespace

void korr::RunLoginChecks() {
  State& s = GetState();
  int checks = kConfig | kMessage;
  {
    std::lock_guard<std::mutex> g(s.lock);
    if (s.checks.autoVersion) checks |= kVersion;
  }
  RunChecks(checks, 0);
}

void KorrSimSetServiceFile(const char* servicePath) {
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  s.checks.servicePath = servicePath ? servicePath : "";
}

BOOL KorrSetVersionInfoCallback(KORR_VERSIONINFO_PROC pfn, void* pContext) {
  return SetCheckCallback(&CheckState::versionProc, &CheckState::versionContext, pfn, pContext);
}

BOOL KorrSetConfigInfoCallback(KORR_CONFIGINFO_PROC pfn, void* pContext) {
  return SetCheckCallback(&CheckState::configProc, &CheckState::configContext, pfn, pContext);
}

BOOL KorrSetSysMsgInfoCallback(KORR_SYSMSGINFO_PROC pfn, void* pContext) {
  return SetCheckCallback(&CheckState::sysMsgProc, &CheckState::sysMsgContext, pfn, pContext);
}

BOOL KorrVersionCheck() {
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  if (!s.session || !s.checks.versionProc) {
    Log()(16).Write("KorrVersionCheck: %s", s.session ? "no version callback" : "not logged in");
    return FALSE;
  }
  s.worker.Post([] { RunChecks(kVersion, kVersion); });
  return TRUE;
}

BOOL KorrMessageCheck() {
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  if (!s.session || !s.checks.sysMsgProc) {
    Log()(16).Write("KorrMessageCheck: %s", s.session ? "no system-message callback" : "not logged in");
    return FALSE;
  }
  s.worker.Post([] { RunChecks(kMessage, kMessage); });
  return TRUE;
}

BOOL KorrSetVersionCheck(BOOL bCheck) {
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  s.checks.autoVersion = bCheck != FALSE;
  return TRUE;
}

BOOL KorrMessageConfirm(UINT nSeq) {
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  if (!s.session) return FALSE;
  if (nSeq > s.checks.confirmedSeq) s.checks.confirmedSeq = nSeq;
  return TRUE;
}

BOOL KorrGetUpdateInfo(KORR_UPDATELIST* pList) {
  if (!pList) return FALSE;
  pList->nCount = 0;
  pList->pEntries = nullptr;
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  const auto& kept = s.checks.updates;
  if (kept.empty()) return TRUE;
  pList->pEntries = new KORR_UPDATEENTRY[kept.size()];
  pList->nCount = static_cast<int>(kept.size());
  for (size_t i = 0; i < kept.size(); ++i) {
    KORR_UPDATEENTRY& e = pList->pEntries[i];
    memset(&e, 0, sizeof e);
    korr::CopyOut(kept[i].name, e.szName, sizeof e.szName);
    e.nCount = static_cast<int>(kept[i].items.size());
    e.pItems = new KORR_UPDATEITEM[kept[i].items.size()];
    memcpy(e.pItems, kept[i].items.data(), kept[i].items.size() * sizeof(KORR_UPDATEITEM));
  }
  return TRUE;
}

void KorrFreeUpdateInfo(KORR_UPDATELIST* pList) {
  if (!pList) return;
  for (int i = 0; i < pList->nCount; ++i) delete[] pList->pEntries[i].pItems;
  delete[] pList->pEntries;
  pList->pEntries = nullptr;
  pList->nCount = 0;
}
