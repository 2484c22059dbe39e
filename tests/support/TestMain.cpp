#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "ChildProcess.h"

int main(int argc, char** argv) {
  int code = 0;
  if (zephtest::RunChildFromArgs(argc, argv, &code)) return code;
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
