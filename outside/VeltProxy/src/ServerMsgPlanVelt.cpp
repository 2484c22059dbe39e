// The plan's sender: one thread that waits for each message's time or the stop.
#include "ServerMsgPlanVelt.h"

#include <condition_variable>
#include <cstring>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <thread>
#include <vector>

#include "MsgPump.h"
#include "VeltInfoSim.h"
#include "sim/ServerMsgPlan.h"

namespace {

struct Sender {
  std::mutex lock;
  std::condition_variable cv;
  bool stop = false;
  std::thread worker;
  bool armed = false;
  std::string path, appId;
};

Sender& S() {
  static Sender* s = new Sender;
  return *s;
}

std::string NowStamp() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
  return text;
}

// A group gained a member: the change is published for the symbol library,
// then 1124 kind 14 names the list (its group category, 1, then the group's
// id) and kind 13 tells that a list of that category changed, on the push
// thread as every notice.
void AnnounceListChange(const sim::ListChange& c) {
  sim::PublishListChange(c);
  veltmsg::Post([c] {
    unsigned char record[472] = {};
    const short type = 1;
    std::memcpy(record, &type, sizeof type);
    veltmsg::CopyField(reinterpret_cast<char*>(record) + sizeof type, sizeof record - sizeof type, c.group);
    veltmsg::Notify(14, record);
    veltmsg::Notify(13, record);
  });
}

void Run(std::vector<sim::PlannedServerMsg> plan, std::vector<sim::PlannedListChange> lists, std::string appId) {
  const auto start = std::chrono::steady_clock::now();
  int place = 0;
  size_t m = 0, l = 0;
  while (m < plan.size() || l < lists.size()) {
    // The two sequences are each in time order; the earlier goes first, a message on a tie.
    const bool list = m == plan.size() || (l < lists.size() && lists[l].afterSeconds < plan[m].afterSeconds);
    const int after = list ? lists[l].afterSeconds : plan[m].afterSeconds;
    {
      std::unique_lock<std::mutex> g(S().lock);
      if (S().cv.wait_until(g, start + std::chrono::seconds(after), [] { return S().stop; })) return;
    }
    if (list) {
      AnnounceListChange(lists[l++].change);
      continue;
    }
    sim::PlannedServerMsg& p = plan[m++];
    sim::StampServerMsg(p.msg, appId, NowStamp(), ++place);
    // Instant messages come only in the UTF-8 form.
    VeltSimSendServerMsg(p.msg, p.msg.type == sim::ServerMsg::Instant);
  }
}

}  // namespace

void VeltServerMsgPlanArm(const std::string& path, const std::string& appId) {
  VeltServerMsgPlanStop();
  std::lock_guard<std::mutex> g(S().lock);
  S().armed = true;
  S().path = path;
  S().appId = appId;
}

void VeltServerMsgPlanLinkUp() {
  std::string path, appId;
  {
    std::lock_guard<std::mutex> g(S().lock);
    if (!S().armed) return;
    S().armed = false;
    path = S().path;
    appId = S().appId;
  }
  std::vector<sim::PlannedServerMsg> plan;
  std::vector<sim::PlannedListChange> lists;
  sim::LoadProblems problems;
  const bool read = sim::LoadServerMsgPlan(path, plan, problems, &lists);
  for (const sim::LoadProblem& p : problems) std::fprintf(stderr, "VeltProxy: %s\n", sim::FormatProblem(p).c_str());
  if (!read || (plan.empty() && lists.empty())) return;
  std::lock_guard<std::mutex> g(S().lock);
  if (S().worker.joinable()) return;
  S().stop = false;
  S().worker = std::thread(Run, std::move(plan), std::move(lists), appId);
}

void VeltServerMsgPlanAskStop() {
  std::lock_guard<std::mutex> g(S().lock);
  S().stop = true;
  S().armed = false;
  S().cv.notify_all();
}

void VeltServerMsgPlanStop() {
  std::thread t;
  {
    std::lock_guard<std::mutex> g(S().lock);
    S().stop = true;
    S().armed = false;
    t = std::move(S().worker);
    S().cv.notify_all();
  }
  if (t.joinable()) t.join();
}
