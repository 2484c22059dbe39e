#pragma once
// The main log in a test folder for the capture's lifetime, to read what was written.
#include <fstream>
#include <sstream>
#include <string>

#include "TempDir.h"
#include "ZephLog.h"

namespace zephtest {

class LogCapture {
 public:
  LogCapture() {
    // A fresh round of the log library: a storage a library set up before
    // (tsWend's, at its Init) would stay the main log, where unbound logs write.
    ZephLogFini();
    ZephLogInit(m_dir.path().c_str(), 0, 0xFFFF, FALSE, FALSE, 0, 0, TRUE);
    m_main.storage(m_dir.path().c_str(), "ZEPH", "Test", FALSE, FALSE);
  }
  ~LogCapture() { ZephLogFini(); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::string Text() const {
    std::ifstream in(m_dir.file("ZEPH.log"));
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  int Count(const std::string& text) const {
    const std::string all = Text();
    int n = 0;
    for (size_t i = all.find(text); i != std::string::npos; i = all.find(text, i + 1)) ++n;
    return n;
  }

 private:
  TempDir m_dir;
  CZephLog m_main;
};

}  // namespace zephtest
