#pragma once
// The login manager as far as the frame manager's flows see it: its state, and
// the connects and disconnects asked of it.
#include <string>
#include <vector>

#include <MgrKorr.h>

namespace framemgrtest {

class FakeLogin : public CMgrKorr {
 public:
  BOOL DoConnect(BOOL bConnect, int nMode) override {
    calls.push_back((bConnect ? "connect " : "disconnect ") + std::to_string(nMode));
    return TRUE;
  }
  int GetConnState() override { return state; }
  void SetConnState(int nState) override { state = nState; }
  int state = 0;
  std::vector<std::string> calls;
};

}  // namespace framemgrtest
