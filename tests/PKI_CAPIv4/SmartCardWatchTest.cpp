// The smart-card watch over a scripted service: what the readers hold is a
// function of how many pauses the watch has made, so every case runs the
// same way each time.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pki/SmartCardWatch.h"
#include "zwin/SmartCards.h"

namespace {

// The readers and their cards after n pauses.
struct Scene {
  // In the order the service lists them; cardIn is an index into this list.
  std::vector<std::string> readers;
  int cardIn = -1;  // the reader holding a card, -1 none
  bool stopped = false;
};

// Stands in for the card service. The calls that need the state of the readers ask the script for
// the scene at the present number of pauses, so a scene changes between pauses and not in the
// middle of a look.
class ScriptedService final : public zwin::SmartCardService {
 public:
  std::function<Scene(int)> script;
  int pauses = 0, released = 0;
  LONG Establish(DWORD, SCARDCONTEXT* c) override {
    *c = 7;
    // A service that is stopped at the start answers SCARD_E_NO_SERVICE, while the later calls
    // answer SCARD_E_SERVICE_STOPPED; the last status therefore tells at which stage the watch
    // ended.
    return Now().stopped ? LONG(SCARD_E_NO_SERVICE) : 0;
  }
  LONG Release(SCARDCONTEXT) override {
    released++;
    return 0;
  }
  LONG IsValid(SCARDCONTEXT) override { return Now().stopped ? LONG(SCARD_E_SERVICE_STOPPED) : 0; }
  LONG ListReaders(SCARDCONTEXT, std::vector<std::string>& out) override {
    const Scene s = Now();
    if (s.stopped) return LONG(SCARD_E_SERVICE_STOPPED);
    out = s.readers;
    return 0;
  }
  LONG GetStatusChange(SCARDCONTEXT, DWORD timeout, SCARD_READERSTATEA* states, DWORD count) override {
    EXPECT_EQ(timeout, 0u) << "a look, not a wait";
    const Scene s = Now();
    if (s.stopped) return LONG(SCARD_E_SERVICE_STOPPED);
    // Readers are matched by name, because the caller may ask for fewer readers than the scene
    // has.
    for (DWORD i = 0; i < count; i++) {
      int index = -1;
      for (size_t r = 0; r < s.readers.size(); r++)
        if (s.readers[r] == states[i].szReader) index = int(r);
      states[i].dwEventState = index == s.cardIn ? SCARD_STATE_PRESENT : SCARD_STATE_EMPTY;
    }
    return 0;
  }

 private:
  Scene Now() const { return script(pauses); }
};

// Declares the service before the watch, whose pause function reaches into it.
class SmartCardWatchTest : public ::testing::Test {
 protected:
  ScriptedService service;
  // The pause counts instead of sleeping: it takes no real time and is what moves the script
  // forward.
  certkeep::CSmartCardWatch watch{[this] { service.pauses++; }};
  void SetUp() override { zwin::SetSmartCardService(&service); }
  // Takes the scripted service out of the global setting before the member it points to is
  // destroyed.
  void TearDown() override { zwin::SetSmartCardService(nullptr); }
};

TEST_F(SmartCardWatchTest, ScenesOfReadersAndCards) {
  const std::vector<std::string> one = {"Reader 0"};
  std::vector<std::string> eleven;
  for (int i = 0; i < 11; i++) eleven.push_back("Reader " + std::to_string(i));
  const struct {
    const char* name;
    std::function<Scene(int)> script;
    bool strict, lenient;
    // For the first case: pauses 0 and 1 see no reader, 2 and 3 an empty one, and the look after
    // the fourth pause finds the card, so the wait ends with 4.
    int pauses;  // when the wait ended
  } cases[] = {
      {"no reader, then one, then a card",
       [&](int n) { return n < 2 ? Scene{} : Scene{one, n < 4 ? -1 : 0}; }, true, true, 4},
      {"a card at the start is taken out first",
       [&](int n) { return Scene{one, n < 3 ? 0 : n < 5 ? -1 : 0}; }, true, true, 5},
      {"the service stops while no card is in",
       [&](int n) { return n < 2 ? Scene{one, -1} : Scene{one, -1, true}; }, false, true, 2},
      {"a card in the eleventh reader is not watched",
       [&](int n) { return Scene{eleven, 10, n >= 3}; }, false, true, 3},
  };
  for (const auto& c : cases) {
    // The same scene is run through both waits; they differ when the service stops, which the
    // strict one answers with false and the lenient one with true.
    for (bool lenient : {false, true}) {
      service.script = c.script;
      service.pauses = service.released = 0;
      const bool got = lenient ? watch.WaitForNewCardLenient() : watch.WaitForNewCard();
      EXPECT_EQ(got, lenient ? c.lenient : c.strict) << c.name << (lenient ? " (lenient)" : "");
      EXPECT_EQ(service.pauses, c.pauses) << c.name;
      EXPECT_EQ(service.released, 1) << c.name << ": the context goes back";
    }
  }
  // Stops after two pauses, to read the status the strict wait leaves behind.
  service.script = [&](int n) { return Scene{one, -1, n >= 2}; };
  service.pauses = 0;
  EXPECT_FALSE(watch.WaitForNewCard());
  EXPECT_EQ(watch.GetLastStatus(), LONG(SCARD_E_SERVICE_STOPPED));
}

// Stopped from the first call on, so no context is obtained and neither wait reaches its first
// pause, lenient or not.
TEST_F(SmartCardWatchTest, WithoutTheServiceNothingIsWaitedFor) {
  service.script = [](int) { return Scene{{}, -1, true}; };
  EXPECT_FALSE(watch.WaitForNewCard());
  EXPECT_FALSE(watch.WaitForNewCardLenient());
  EXPECT_EQ(watch.GetLastStatus(), LONG(SCARD_E_NO_SERVICE));
  EXPECT_EQ(service.pauses, 0);
}

}  // namespace
