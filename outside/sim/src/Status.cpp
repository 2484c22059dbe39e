// The simulated quote link's state machine.
#include "sim/Status.h"

#include <cstdio>

namespace sim {

// Takes no lock itself: callers already hold m_lock, and a std::mutex must not be locked twice by
// one thread.
void Link::Push(int status, std::string text) {
  LinkNotice n;
  n.status = status;
  n.text = std::move(text);
  m_queue.push_back(std::move(n));
}

void Link::Connect(const std::string& host, const std::string& group) {
  std::lock_guard<std::mutex> g(m_lock);
  if (m_state == State::Up || m_state == State::Connecting) return;
  // An empty host queues an error and leaves state and group as they were.
  if (host.empty()) {
    Push(kLinkUnknownError, "no server");
    return;
  }
  m_group = group;
  Push(kLinkConnecting, host);
  Push(kLinkConnected, host);
  m_state = State::Up;
}

// Closes a silent link as well as a live one; a repeated call queues nothing.
void Link::Disconnect() {
  std::lock_guard<std::mutex> g(m_lock);
  if (m_state == State::Down) return;
  m_state = State::Down;
  Push(kLinkClosed);
}

// Only a live link can fall silent, and Reconnect is the way back that also reports the recovery;
// Connect from here queues no such notice.
void Link::Drop() {
  std::lock_guard<std::mutex> g(m_lock);
  if (m_state != State::Up) return;
  m_state = State::Silent;
  Push(kLinkSilent);
}

void Link::Reconnect() {
  std::lock_guard<std::mutex> g(m_lock);
  if (m_state != State::Silent) return;
  Push(kLinkConnecting);
  Push(kLinkConnected);
  Push(kLinkRecovered);
  m_state = State::Up;
}

void Link::SwapGroup(const std::string& group) {
  std::lock_guard<std::mutex> g(m_lock);
  if (m_state != State::Up) return;
  m_group = group;
  // The notice shows "0" for an empty group, while Group() returns it empty.
  Push(kLinkSwapGroup, group.empty() ? "0" : group);
}

// Queues a notice without changing the link's state; a status outside the four accepted ones is
// reported as an unknown error.
void Link::Fault(int status) {
  std::lock_guard<std::mutex> g(m_lock);
  if (status != kLinkDetail && status != kLinkBadVersion && status != kLinkAliveError && status != kLinkUnknownError)
    status = kLinkUnknownError;
  Push(status);
}

void Link::Warn(int type, int param, bool flag) {
  std::lock_guard<std::mutex> g(m_lock);
  LinkNotice n;
  n.kind = LinkNotice::Kind::Warning;
  n.warningType = type;
  n.warningParam = param;
  n.warningFlag = flag;
  m_queue.push_back(std::move(n));
}

void Link::SecondSession() {
  std::lock_guard<std::mutex> g(m_lock);
  LinkNotice n;
  n.kind = LinkNotice::Kind::SecondSession;
  m_queue.push_back(std::move(n));
}

void Link::Invalid() {
  std::lock_guard<std::mutex> g(m_lock);
  LinkNotice n;
  n.kind = LinkNotice::Kind::Invalid;
  m_queue.push_back(std::move(n));
}

void Link::Relogin(int yyyymmdd, int hhmmss) {
  std::lock_guard<std::mutex> g(m_lock);
  LinkNotice n;
  n.kind = LinkNotice::Kind::Relogin;
  // Padded with zeros to fixed widths: 93005 becomes "093005".
  char d[16], t[16];
  std::snprintf(d, sizeof d, "%08d", yyyymmdd);
  std::snprintf(t, sizeof t, "%06d", hhmmss);
  n.text = d;
  n.time = t;
  m_queue.push_back(std::move(n));
}

Link::State Link::GetState() const {
  std::lock_guard<std::mutex> g(m_lock);
  return m_state;
}

std::string Link::Group() const {
  std::lock_guard<std::mutex> g(m_lock);
  return m_group;
}

// Copies and clears under one lock, so a notice queued meanwhile waits for the next call and none
// is handed out twice. The oldest comes first.
std::vector<LinkNotice> Link::Drain() {
  std::lock_guard<std::mutex> g(m_lock);
  std::vector<LinkNotice> out(m_queue.begin(), m_queue.end());
  m_queue.clear();
  return out;
}

}  // namespace sim
