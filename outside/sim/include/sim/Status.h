#pragma once
// The simulated quote link: its state and the status notices the service
// sends as the link changes (connect, drop, reconnect, server group), plus
// the service's warnings and relogin orders. Tests and scenarios trigger
// the changes; the proxy drains the notices on its own thread.
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace sim {

// Status codes of the link's notices.
enum LinkStatus {
  kLinkConnected = 100,
  kLinkConnecting = 101,
  kLinkSilent = 102,     // the server stopped answering
  kLinkClosed = 103,     // closed by the client
  kLinkSwapGroup = 104,  // text: the group to change to, "0" = the default one
  kLinkRecovered = 105,  // data sent again after a reconnect
  kLinkDetail = 201,
  kLinkBadVersion = 202,
  kLinkAliveError = 203,
  kLinkUnknownError = 299,
};

struct LinkNotice {
  // SecondSession: the same user logged in elsewhere (kind 40); Invalid: a
  // notice the service marks as void (kind 47).
  enum class Kind { Status, Relogin, Warning, SecondSession, Invalid };
  Kind kind = Kind::Status;
  int status = 0;
  std::string text;         // status text / relogin date (yyyymmdd)
  std::string time;         // relogin time (hhmmss)
  int warningType = 0, warningParam = 0;
  bool warningFlag = false;
};

class Link {
 public:
  enum class State { Down, Connecting, Up, Silent };

  // The client asks for the link to a host of a server group ("" = the
  // default group). Connecting to an empty host fails with 299.
  void Connect(const std::string& host, const std::string& group = {});
  void Disconnect();
  // Service-side changes.
  void Drop();       // Up -> Silent (102)
  void Reconnect();  // Silent -> Up: 101, 100, then 105
  void SwapGroup(const std::string& group);  // 104; "" = the default group
  void Fault(int status);                    // 201, 202, 203 or 299
  void Warn(int type, int param, bool flag);
  void Relogin(int yyyymmdd, int hhmmss);
  void SecondSession();
  void Invalid();

  State GetState() const;
  // The group the link is on (or was told to swap to); "" = the default one.
  std::string Group() const;
  // Takes the notices queued since the last call, oldest first.
  std::vector<LinkNotice> Drain();

 private:
  void Push(int status, std::string text = {});
  mutable std::mutex m_lock;
  State m_state = State::Down;
  std::string m_group;
  std::deque<LinkNotice> m_queue;
};

}  // namespace sim
