#pragma once
// Dialog tests over a user folder tree of their own: the program's paths
// point at a temporary install folder while a test runs.
#include <string>

#include "AppPath.h"
#include "RegionFixture.h"
#include "TempDir.h"
#include "zwin/Path.h"

class UserFoldersTest : public HeadlessRegionTest {
 protected:
  void SetUp() override {
    HeadlessRegionTest::SetUp();
    m_paths.SetInstallFolderPath(zwin::ToWinPath(tmp.path()).c_str());
    m_oldPaths = g_pAppPath;
    g_pAppPath = &m_paths;
  }
  void TearDown() override {
    g_pAppPath = m_oldPaths;
    HeadlessRegionTest::TearDown();
  }
  void Make(const std::string& rel) { zephtest::MakeDirs(tmp.path(), rel); }
  CString Win(const std::string& rel) { return zwin::ToWinPath(tmp.path() + "/" + rel).c_str(); }

  zephtest::TempDir tmp;
  CAppPath m_paths;
  CAppPath* m_oldPaths = nullptr;
};
