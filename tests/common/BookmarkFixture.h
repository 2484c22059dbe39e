/*
 * Points the bookmark services at a temporary folder before each test, collects message ids in
 * m_messages and puts the shared state back afterwards. SetUp keeps the old services and resource
 * handle for TearDown, so a derived fixture calls SetUp before its own changes and TearDown after
 * undoing them.
 */
#pragma once
// A user data folder of its own, the region library as resource handle and
// the bookmark message boxes recorded instead of shown.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BookmarkStore.h"
#include "TempDir.h"
#include "RegionLibrary.h"

class BookmarkFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldRes = AfxGetResourceHandle();
    HMODULE region = zephtest::RegionLibrary();
    ASSERT_NE(region, nullptr);
    AfxSetResourceHandle(region);
    // The POSIX path becomes a Windows one on drive Z:, so /tmp/x turns into Z:\tmp\x, while
    // FilePath keeps the POSIX form for the streams.
    std::string win = "Z:" + m_dir.path();
    for (char& c : win)
      if (c == '/') c = '\\';
    m_folder = win.c_str();
    BookmarkServices& s = GetBookmarkServices();
    m_saved = s;
    s.userDataFolder = [this] { return m_folder; };
    s.showMessage = [this](CWnd*, UINT nID, UINT) {
      m_messages.push_back(nID);
      return IDOK;
    };
  }
  void TearDown() override {
    GetBookmarkServices() = m_saved;
    AfxSetResourceHandle(m_oldRes);
  }
  std::string FilePath() const { return m_dir.file("BookMark.xml"); }
  void WriteFile(const std::string& xml) { std::ofstream(FilePath(), std::ios::binary) << xml; }
  std::string ReadFile() const {
    std::ifstream in(FilePath(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  zephtest::TempDir m_dir;
  CString m_folder;
  std::vector<UINT> m_messages;
  BookmarkServices m_saved;
  HINSTANCE m_oldRes = NULL;
};
