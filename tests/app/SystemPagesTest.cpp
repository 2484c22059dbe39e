// The single-symbol system pages of the install image: the menus' addresses
// name them, each reads as a disk page does (its checksum checked) into one
// frame of its pane kind, and the running program opens the menu's page.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "ModeData.h"
#include "PageLayout.h"
#include "PageSet.h"
#include "PaneRecord.h"
#include "ProgramRun.h"
#include "TempDir.h"
#include "XmlAttrSet.h"
#include "XmlDoc.h"
#include "sim/Accounts.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The configuration document is UTF-8; these sources are compiled to CP950.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// The Url of the entry of that text inside the top menu of that name; empty when none.
std::string TopMenuUrl(const std::string& config, const std::string& menu, const std::string& entry) {
  const size_t m = config.find("name=\"" + menu + "\"");
  if (m == std::string::npos) return "";
  const size_t end = config.find("</Menu>", m);
  const size_t e = config.find("Text=\"" + entry + "\"", m);
  if (e == std::string::npos || e > end) return "";
  const size_t u = config.find("Url=\"", e);
  if (u == std::string::npos || u > end) return "";
  const size_t q = config.find('"', u + 5);
  return config.substr(u + 5, q - u - 5);
}

const char kFolderMacro[] = "page://[PELO.SYSTEMPAGEFOLDER]\\";

struct MenuPage {
  const char8_t* entry;  // under the top menu 個股
  const char* file;
  int kind;
  const char* settingsClass;
};
const MenuPage kPages[] = {
    {u8"走勢圖", "Tick.xml", 1, "CTickModeData"},
    {u8"技術分析", "KLine.xml", 10, "CKChartModeData"},
};

std::string Config() { return ReadAll(std::string(ZEPH_TEST_INSTALL_DIR) + "/PELOWEND.XML"); }

}  // namespace

// The page model reads the installed file as the page document reads a disk
// page: the checksum is checked (only package text skips it).
TEST(SystemPages, TheMenusPagesAreInstalledAndReadIntoOneFrameOfTheirKind) {
  const std::string config = Config();
  for (const MenuPage& p : kPages) {
    SCOPED_TRACE(p.file);
    const std::string url = TopMenuUrl(config, Utf8(u8"個股"), Utf8(p.entry));
    ASSERT_EQ(url, kFolderMacro + std::string(p.file));
    // The symbol menu and the symbol page addresses name the same file.
    EXPECT_NE(config.find(url + "?[PELO.SYMBOL]"), std::string::npos);

    const std::string text = ReadAll(std::string(ZEPH_TEST_INSTALL_DIR) + "/System/Page/" + p.file);
    ASSERT_FALSE(text.empty());
    CXmlDoc xml;
    ASSERT_TRUE(xml.LoadBuffer(text.data(), text.size()));
    CXmlAttrSet* root = CXmlAttrSet::Create(xml, FALSE);
    ASSERT_NE(root, nullptr);
    CPageSet set;
    const BOOL loaded = set.LoadVersion(root, FALSE);
    root->Release();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(set.m_nSystem, 1) << "a shipped page is never saved over";
    ASSERT_EQ(set.m_nPageNo, 1);
    CPageLayout* page = set.GetPage(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_nInherit, 1) << "the menu's page takes the current symbol";
    ASSERT_EQ(page->m_nPaneNo, 1);
    CPaneRecordArray* tabs = page->GetFrameTabs(0);
    ASSERT_TRUE(tabs && tabs->GetSize() == 1);
    CPaneRecord* record = tabs->GetAt(0);
    ASSERT_EQ(record->GetMode(), p.kind);
    CModeData* data = record->GetModeData();
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(data->GetRuntimeClass()->m_lpszClassName, p.settingsClass);
    EXPECT_EQ(data->IsInit(), 1);
  }
}

// ---- the running program

namespace {

class SystemPagesRunTest : public testing::Test {
 protected:
  void SetUp() override {
    m_image = m_dir.file("image");
    fs::create_directories(m_image);
    for (const char* f : {"peloWend", "zephVersion.so", "zephVersionTWCN.so", "zephCommon.dll"})
      fs::copy_file(std::string(ZEPH_TEST_INSTALL_DIR) + "/" + f, m_image + "/" + f);
    fs::copy(std::string(ZEPH_TEST_INSTALL_DIR) + "/System", m_image + "/System", fs::copy_options::recursive);
    programrun::CopySimFiles(m_image);
    std::ofstream(m_image + "/zeph.ini", std::ios::binary) << "[Log]\nLogLevel=511\nLogEncrypt=0\n";
  }

  // The image's folder as the program names it.
  std::string WindowsImagePath() const {
    std::string path = "Z:" + m_image;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
  }

  // The configuration with tab 0's start page at the address.
  void SetTab0StartPage(const std::string& address) {
    std::string config = Config();
    const size_t map = config.find("<Map ID=\"1700\"");
    ASSERT_NE(map, std::string::npos);
    const size_t url = config.find("Url=\"", config.find("<Node ", map));
    ASSERT_NE(url, std::string::npos);
    const size_t q = config.find('"', url + 5);
    config.replace(url + 5, q - url - 5, address);
    std::ofstream(m_image + "/PELOWEND.XML", std::ios::binary | std::ios::trunc) << config;
  }

  // A user whose remembered password logs in at the start.
  void RememberUser() {
    const char kPassword[] = "Sym6ol-pages";
    std::ofstream(m_image + "/Sim/Accounts.xml", std::ios::binary | std::ios::trunc)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Accounts>\n<User id=\"u1\" name=\"U\" fullId=\"u1@sim\" "
           "folder=\"u1\" rights=\"RT,NEWS\" exchanges=\"TW,HK\" password=\""
        << sim::Accounts::HashPassword(kPassword, 1000) << "\"/>\n</Accounts>\n";
    ASSERT_EQ(zephtest::RunChild("SeedRememberedLogin", {"u1", kPassword}), 0);
  }

  std::string Log() const {
    std::string all;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(m_image + "/Log", ec))
      if (e.is_regular_file()) all += ReadAll(e.path().string());
    return all;
  }

  bool WaitForLog(const std::string& text, long ms) const {
    const long end = programrun::NowMs() + ms;
    while (Log().find(text) == std::string::npos) {
      if (programrun::NowMs() > end) return false;
      usleep(20000);
    }
    return true;
  }

  zephtest::TempDir m_dir;
  std::string m_image;
  zephtest::ScopedEnv m_user{"ZEPH_CONFIG_DIR", m_dir.file("user")};
  zephtest::ScopedEnv m_machine{"ZEPH_MACHINE_DIR", m_dir.file("machine")};
  zephtest::ScopedEnv m_lsan{"LSAN_OPTIONS", "print_suppressions=0:suppressions=" ZEPH_LSAN_SUPP};
};

}  // namespace

// The menu's address with the folder the program puts for its macro and a
// symbol, as tab 0's start page: the login opens it, its frame keeps its kind.
TEST_F(SystemPagesRunTest, TheProgramOpensTheMenusPageWithItsPane) {
  const std::string config = Config();
  for (const MenuPage& p : kPages) {
    SCOPED_TRACE(p.file);
    fs::remove_all(m_image + "/Log");
    fs::remove_all(m_dir.file("user"));
    RememberUser();
    std::string address = TopMenuUrl(config, Utf8(u8"個股"), Utf8(p.entry));
    ASSERT_EQ(address.rfind(kFolderMacro, 0), 0u);
    address = "page://" + WindowsImagePath() + "\\System\\Page\\" + address.substr(sizeof(kFolderMacro) - 1) +
              "?2330.TW";
    SetTab0StartPage(address);
    const pid_t pid = programrun::Start(m_image, {});
    ASSERT_GT(pid, 0);
    // Logged only once the tab's document holds the page.
    const bool opened = WaitForLog("CMainFrame::OpenTab0StartPage - " + address, 90000);
    kill(pid, SIGTERM);
    EXPECT_EQ(programrun::Wait(pid, 30000), 0);
    const std::string log = Log();
    EXPECT_TRUE(opened) << log;
    // A settings element the kind cannot read would leave the frame empty.
    EXPECT_EQ(log.find("a settings object failed to load"), std::string::npos) << log;
    EXPECT_EQ(log.find("page layout:"), std::string::npos) << log;
    EXPECT_EQ(log.find("is not a page file of this program"), std::string::npos) << log;
  }
}
