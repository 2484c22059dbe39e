#pragma once
// The messages a test's windows, message loop and hooks saw, checked against a
// table of expected entries. Order always counts; parameters and the window
// only where a row names them; optional rows may be missing from the log.
//
//   zephtest::MessageLog log;
//   ... log.Sent(h, m, w, l) in a window procedure, log.Posted(msg) in a loop ...
//   EXPECT_TRUE(log.Matches({Sent(WM_CREATE), Posted(WM_USER).With(1, 0), Sent(WM_SIZE).Optional()}));
#include <windows.h>

#include <cstdio>
#include <gtest/gtest.h>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

namespace zephtest {

// How a message reached the code that logged it: sent to a window procedure,
// taken from the queue by a message loop, or seen by a hook.
enum class Via { kSent, kPosted, kHook };

struct LoggedMessage {
  Via via = Via::kSent;
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  int hook = 0;      // WH_ id of a hook entry
  WPARAM flag = 0;   // a hook's own wParam (PM_REMOVE, "sent by this thread")
};

// One row of an expected sequence.
struct ExpectedMessage {
  LoggedMessage m;
  bool window = false, params = false, flag = false, optional = false;

  ExpectedMessage To(HWND hwnd) const {
    ExpectedMessage e = *this;
    e.m.hwnd = hwnd;
    e.window = true;
    return e;
  }
  ExpectedMessage With(WPARAM wParam, LPARAM lParam) const {
    ExpectedMessage e = *this;
    e.m.wParam = wParam;
    e.m.lParam = lParam;
    e.params = true;
    return e;
  }
  ExpectedMessage Flag(WPARAM f) const {
    ExpectedMessage e = *this;
    e.m.flag = f;
    e.flag = true;
    return e;
  }
  ExpectedMessage Optional() const {
    ExpectedMessage e = *this;
    e.optional = true;
    return e;
  }
  bool Accepts(const LoggedMessage& l) const {
    return l.via == m.via && l.message == m.message && (m.via != Via::kHook || l.hook == m.hook) &&
           (!window || l.hwnd == m.hwnd) && (!params || (l.wParam == m.wParam && l.lParam == m.lParam)) &&
           (!flag || l.flag == m.flag);
  }
};

inline ExpectedMessage Sent(UINT message) { return {{Via::kSent, nullptr, message}}; }
inline ExpectedMessage Posted(UINT message) { return {{Via::kPosted, nullptr, message}}; }
inline ExpectedMessage Hooked(int hook, UINT message) { return {{Via::kHook, nullptr, message, 0, 0, hook}}; }

// Readable names for the messages tests usually check; others in hex.
inline std::string MessageName(UINT m) {
  switch (m) {
#define ZEPH_NAME(x) \
  case x:            \
    return #x;
    ZEPH_NAME(WM_CREATE) ZEPH_NAME(WM_DESTROY) ZEPH_NAME(WM_MOVE) ZEPH_NAME(WM_SIZE) ZEPH_NAME(WM_ACTIVATE)
    ZEPH_NAME(WM_SETFOCUS) ZEPH_NAME(WM_KILLFOCUS) ZEPH_NAME(WM_PAINT) ZEPH_NAME(WM_CLOSE) ZEPH_NAME(WM_QUIT)
    ZEPH_NAME(WM_SHOWWINDOW) ZEPH_NAME(WM_NCCREATE) ZEPH_NAME(WM_NCDESTROY) ZEPH_NAME(WM_NCCALCSIZE)
    ZEPH_NAME(WM_KEYDOWN) ZEPH_NAME(WM_KEYUP) ZEPH_NAME(WM_CHAR) ZEPH_NAME(WM_SYSKEYDOWN) ZEPH_NAME(WM_SYSKEYUP)
    ZEPH_NAME(WM_SYSCHAR) ZEPH_NAME(WM_INITDIALOG) ZEPH_NAME(WM_COMMAND) ZEPH_NAME(WM_SYSCOMMAND)
    ZEPH_NAME(WM_TIMER) ZEPH_NAME(WM_MOUSEMOVE) ZEPH_NAME(WM_LBUTTONDOWN) ZEPH_NAME(WM_LBUTTONUP)
#undef ZEPH_NAME
  }
  char buf[32];
  if (m >= WM_USER && m < WM_APP)
    std::snprintf(buf, sizeof buf, "WM_USER+%u", m - WM_USER);
  else
    std::snprintf(buf, sizeof buf, "0x%04X", m);
  return buf;
}

// Thread-safe: windows of other threads may log into the same log.
class MessageLog {
 public:
  void Sent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) { Add({Via::kSent, hwnd, message, wParam, lParam}); }
  void Posted(const MSG& msg) { Add({Via::kPosted, msg.hwnd, msg.message, msg.wParam, msg.lParam}); }
  void Hooked(int hook, WPARAM flag, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Add({Via::kHook, hwnd, message, wParam, lParam, hook, flag});
  }
  // Only these messages are logged from now on (empty: all).
  void Only(std::initializer_list<UINT> messages) {
    std::lock_guard<std::mutex> lock(mutex_);
    only_.assign(messages);
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.clear();
  }
  std::vector<LoggedMessage> Entries() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_;
  }
  size_t Size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_.size();
  }

  // The log against the table, in order: an entry the next row does not
  // accept ends the match unless that row is optional.
  testing::AssertionResult Matches(const std::vector<ExpectedMessage>& expected) const {
    auto seen = Entries();
    size_t i = 0;
    for (const ExpectedMessage& row : expected) {
      if (i < seen.size() && row.Accepts(seen[i])) {
        ++i;
        continue;
      }
      if (row.optional) continue;
      return testing::AssertionFailure() << "expected " << Describe(row.m) << " at entry " << i << "\n"
                                         << Listing(seen, expected);
    }
    if (i < seen.size())
      return testing::AssertionFailure() << "unexpected " << Describe(seen[i]) << " at entry " << i << "\n"
                                         << Listing(seen, expected);
    return testing::AssertionSuccess();
  }

  static std::string Describe(const LoggedMessage& l) {
    static const char* const kVia[] = {"sent", "posted", "hook"};
    std::string s = std::string(kVia[int(l.via)]) + " " + MessageName(l.message);
    char buf[96];
    std::snprintf(buf, sizeof buf, " (%p, %#llx, %#llx)", static_cast<void*>(l.hwnd),
                  static_cast<unsigned long long>(l.wParam), static_cast<unsigned long long>(l.lParam));
    s += buf;
    if (l.via == Via::kHook) s += " hook " + std::to_string(l.hook) + " flag " + std::to_string(l.flag);
    return s;
  }

 private:
  void Add(const LoggedMessage& l) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!only_.empty()) {
      bool wanted = false;
      for (UINT m : only_) wanted |= m == l.message;
      if (!wanted) return;
    }
    entries_.push_back(l);
  }
  static std::string Listing(const std::vector<LoggedMessage>& seen, const std::vector<ExpectedMessage>& expected) {
    std::string s = "logged:\n";
    for (const LoggedMessage& l : seen) s += "  " + Describe(l) + "\n";
    s += "expected:\n";
    for (const ExpectedMessage& e : expected) s += "  " + Describe(e.m) + (e.optional ? " (optional)" : "") + "\n";
    return s;
  }

  mutable std::mutex mutex_;
  std::vector<LoggedMessage> entries_;
  std::vector<UINT> only_;
};

}  // namespace zephtest
