// The program's bookmark services, as the application wires them.
#include <gtest/gtest.h>

#include <zwin/Path.h>

#include <filesystem>

#include "AppPath.h"
#include "AppWiring.h"
#include "BookmarkOrganizerDlg.h"
#include "BookmarkStore.h"
#include "TempDir.h"
#include "ServiceWiringScope.h"

namespace {

// Points the process-wide path object at a temporary install folder and user U7, so the wired
// bookmark services resolve to a directory the test owns. The services and the install folder are
// global, so they are saved before each test and put back after it; the user id goes back to
// empty.
class BookmarkWiringTest : public testing::Test {
 protected:
  void SetUp() override {
    m_oldInstall = g_pAppPath->GetInstallFolder();
    m_savedServices = GetBookmarkServices();
    m_savedOrganizer = GetBookmarkOrganizerServices();
    g_pAppPath->SetInstallFolderPath(zwin::ToWinPath(m_dir.path()).c_str());
    g_pAppPath->SetUserId("U7");
    // Made through the host path, while the path object above gets the same folder in Windows
    // form.
    std::filesystem::create_directories(m_dir.path() + "/User/U7/Data");
  }
  void TearDown() override {
    GetBookmarkServices() = m_savedServices;
    GetBookmarkOrganizerServices() = m_savedOrganizer;
    g_pAppPath->SetUserId("");
    g_pAppPath->SetInstallFolderPath(m_oldInstall);
  }
  zephtest::TempDir m_dir;
  CString m_oldInstall;
  BookmarkServices m_savedServices;
  BookmarkOrganizerServices m_savedOrganizer;
};

}  // namespace

TEST_F(BookmarkWiringTest, BookmarksLiveInTheUsersDataFolder) {
  zephtest::ServiceWiringScope wiring(WireAppServices);
  const BookmarkServices& s = GetBookmarkServices();
  // Stops the test here if the callback is unset, since the next line calls it.
  ASSERT_TRUE(s.userDataFolder);
  EXPECT_EQ(s.userDataFolder(), g_pAppPath->GetUserDataFolder());
  EXPECT_EQ(GetBookmarkFilePath(), g_pAppPath->GetUserDataFolder() + "\\BookMark.xml");
  EXPECT_TRUE(s.loadAppConfig);
  EXPECT_EQ(GetBookmarkOrganizerServices().userPageFolder(), g_pAppPath->GetUserPageFolder());

  // A store written through the services lands in that folder on disk.
  CBookmarkStore store;
  store.m_arrCategories.emplace_back("Mine");
  ASSERT_TRUE(SaveBookmarkStore(store, NULL));
  EXPECT_TRUE(std::filesystem::exists(m_dir.path() + "/User/U7/Data/BookMark.xml"));
  // A second, empty store, so the name checked below can only come from the file.
  CBookmarkStore back;
  ASSERT_TRUE(LoadBookmarkStore(back));
  ASSERT_EQ(back.GetCount(), 1);
  EXPECT_EQ(back.m_arrCategories[0].m_strName, "Mine");
}
