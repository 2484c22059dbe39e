#pragma once
// A table of messages and the answers a control gives them, sent in order.
#include <gtest/gtest.h>
#include <windows.h>

#include <initializer_list>
#include <ios>

namespace controlstest {

struct MessageCase {
  UINT msg;
  WPARAM wp;
  LPARAM lp;
  LRESULT want;
};

inline void ExpectAnswers(HWND to, std::initializer_list<MessageCase> cases) {
  for (const MessageCase& c : cases)
    EXPECT_EQ(SendMessageA(to, c.msg, c.wp, c.lp), c.want)
        << "message 0x" << std::hex << c.msg << std::dec << ", wParam " << c.wp;
}

}  // namespace controlstest
