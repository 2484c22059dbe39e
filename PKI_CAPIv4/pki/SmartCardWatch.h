#pragma once
// Waits, through the smart-card service, until the user presents a card
// afresh: first until no reader holds a card, then until one does. Polls
// every 300 ms on the caller's thread; no time-out. At most 10 readers are
// watched.
#include <windows.h>
#include <winscard.h>

#include <functional>

namespace certkeep {

class CSmartCardWatch {
 public:
  // pause: what the polling waits between looks (a test's; default 300 ms).
  explicit CSmartCardWatch(std::function<void()> pause = nullptr);

  // True when a card was seen after any card present at the start had been
  // removed, every call of the service succeeding.
  bool WaitForNewCard() { return Wait(false); }
  // The same, but true however the second wait ends.
  bool WaitForNewCardLenient() { return Wait(true); }
  LONG GetLastStatus() const { return m_lastStatus; }

 private:
  bool Wait(bool lenient);
  // The readers' states by the card names: 1 a card present, 0 none,
  // -1 no reader, -2 a failure (m_lastStatus).
  int Look(SCARDCONTEXT ctx, LPCSTR cards);

  LONG m_lastStatus = 0;
  std::function<void()> m_pause;
};

}  // namespace certkeep
