// The plan's sender: one thread that waits for each message's time or the stop.
#include "ServerMsgPlanVelt.h"

#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <thread>
#include <vector>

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

void Run(std::vector<sim::PlannedServerMsg> plan, std::string appId) {
  const auto start = std::chrono::steady_clock::now();
  int place = 0;
  for (sim::PlannedServerMsg& p : plan) {
    {
      std::unique_lock<std::mutex> g(S().lock);
      if (S().cv.wait_until(g, start + std::chrono::seconds(p.afterSeconds), [] { return S().stop; })) return;
    }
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
  sim::LoadProblems problems;
  const bool read = sim::LoadServerMsgPlan(path, plan, problems);
  for (const sim::LoadProblem& p : problems) std::fprintf(stderr, "VeltProxy: %s\n", sim::FormatProblem(p).c_str());
  if (!read || plan.empty()) return;
  std::lock_guard<std::mutex> g(S().lock);
  if (S().worker.joinable()) return;
  S().stop = false;
  S().worker = std::thread(Run, std::move(plan), appId);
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
