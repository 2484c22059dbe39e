// The stock manager's start of a login on a user's folder: the folders, the
// system data packages (copied, converted into the database, kept as
// OldzephSysFile.dll, never loaded as libraries) and the one-time rules.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <KorrSim.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "AutoPlayList.h"
#include "InstallImage.h"
#include "KorrFixture.h"
#include "LogCapture.h"
#include "MgrAlert.h"
#include "MgrMsg.h"
#include "NewsCage.h"
#include "StockMgr.h"
#include "TempDir.h"
#include "zephRcFile.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes, without newline translation. A file that cannot be opened
// gives empty text.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Replaces an existing file's content but makes no folders. The temporary stream closes at the end
// of the statement, so the text is written when the function returns.
void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Every file under the folder with its content.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  // The map sorts by path, so two snapshots compare equal whatever order the iterator visits the
  // entries in. Folders get an entry as well, so that a new empty one shows as a difference.
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    out[e.path().string()] = e.is_regular_file() ? Read(e.path().string()) : std::string("<dir>");
  return out;
}

// Runs the manager on a temporary install folder that also holds the user's data, so one snapshot
// covers both. The login is only a message to the manager's window; no data service takes part.
class LoginStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A copy of the package is used because one test deletes it.
    fs::copy_file(zephtest::InstallPath("zephCommon.dll"), m_install.file("zephCommon.dll"));
    StockMgrHooks h;
    h.installFolder = [this] { return CString(m_install.path().c_str()); };
    h.userDataFolder = [this] { return CString(Data().c_str()); };
    h.regionCode = [] { return CString("TW"); };
    h.frameLoginStart = [this] { m_frameStarts++; };
    CStockMgr::SetHooks(h);
    ASSERT_TRUE(m_stock.CreateWnd(nullptr, 1001));
    // No data manager supplies the folder name here, so it is set by hand. It has to match the
    // "u1" in Data(), which the hook hands to the manager.
    m_stock.SetUserFolderName("u1");
  }
  void TearDown() override {
    // m_stock is destroyed only after TearDown, so the hooks that point into this fixture are
    // taken away first.
    CStockMgr::SetHooks(StockMgrHooks());
    zephRCSetPath("");
  }
  std::string Data() const { return m_install.path() + "/User/u1/Data"; }
  std::string DataFile(const char* name) const { return Data() + "/" + name; }
  void Login() {
    // The record of a kind 0 service message starts with a status, and 0 starts the login work.
    // SendMessage returns after the window has handled the message, so the local variable lives
    // long enough and the files can be checked straight after Login().
    const int completed = 0;
    ::SendMessageA(m_stock.GetSafeHwnd(), WM_USER + 110, 0, reinterpret_cast<LPARAM>(&completed));
  }

  // Members are destroyed in reverse order, so the manager goes before the temporary folder it
  // works in.
  zephtest::TempDir m_install;
  CStockMgr m_stock;
  int m_frameStarts = 0;
};

TEST_F(LoginStartTest, AFirstLoginBuildsTheUsersFoldersAndSystemFiles) {
  Login();
  for (const char* sub : {"Page", "Layout", "Favorite", "Recent", "Data"})
    EXPECT_TRUE(fs::is_directory(m_install.path() + "/User/u1/" + sub)) << sub;
  const std::string package = Read(m_install.file("zephCommon.dll"));
  EXPECT_EQ(Read(DataFile("zephSysTitle.dll")), package);
  // The name zephSysFile.dll does not remain after the conversion; the same bytes are found under
  // the Old name.
  EXPECT_FALSE(fs::exists(DataFile("zephSysFile.dll")));
  EXPECT_EQ(Read(DataFile("OldzephSysFile.dll")), package);  // the next conversion's source
  EXPECT_TRUE(fs::exists(DataFile("ZephSysFileSQLiteTW.db")));
  // Rule 1: the packaged system files of its ids are the user's now.
  EXPECT_EQ(zephRcMapIDToFileName("2240"), CString("SysTitleList.xml"));
  // The loader's text is the reference for the file on disk, so the check holds when the packaged
  // content changes.
  CString shipped;
  ASSERT_TRUE(zephRcLoadSysFile("2240", shipped));
  EXPECT_EQ(Read(DataFile("SysTitleList.xml")), std::string(shipped));
  EXPECT_TRUE(zephRcMapIDToFileName("2243").IsEmpty());  // not in this build's package: skipped
  const std::string rule = Read(DataFile("InitRule.xml"));
  EXPECT_NE(rule.find("<Setting>"), std::string::npos) << rule;
  EXPECT_NE(rule.find("<InitRule ver=\"1.0\" value=\"1\""), std::string::npos) << rule;
  EXPECT_EQ(m_frameStarts, 1);
}

TEST_F(LoginStartTest, ASecondLoginChangesNothingOnDisk) {
  Login();
  // Were rule 1 applied again, it would put the packaged text back over this one. The snapshot is
  // taken after this change, so it must survive the second login.
  Write(DataFile("SysTitleList.xml"), "<TitleList><Title ID=\"mine\"/></TitleList>");  // the user's change
  const auto before = Snapshot(m_install.path());
  struct stat st1 {};
  ::stat(DataFile("InitRule.xml").c_str(), &st1);
  Login();
  EXPECT_EQ(Snapshot(m_install.path()), before);
  // Equal content would not reveal a file replaced by one with the same bytes, but such a
  // replacement has a different inode.
  struct stat st2 {};
  ::stat(DataFile("InitRule.xml").c_str(), &st2);
  EXPECT_EQ(st2.st_ino, st1.st_ino) << "InitRule.xml was not rewritten";
  EXPECT_EQ(m_frameStarts, 2);
}

TEST_F(LoginStartTest, TheStoredRuleValueDecidesWhatIsReset) {
  // Write() makes no folders and no login has run yet, so the data folder is made first.
  fs::create_directories(Data());
  struct Case {
    const char* rule;  // null: no file
    bool reset, rewritten;
  };
  // The rule in force is 1. A stored 0 is behind it, so the file is reset and 1 is stored; a
  // stored 2 is ahead, so nothing happens. No rule file counts as behind, while an unreadable one
  // blocks both the reset and the rewrite.
  const Case cases[] = {
      {"<Setting><InitRule ver=\"1.0\" value=\"0\"/></Setting>", true, true},
      {"<Setting><InitRule value=\"2\"/></Setting>", false, false},
      {"<Setting><InitRule", false, false},  // unreadable: left as it is
      {nullptr, true, true},
  };
  for (const Case& c : cases) {
    // Written anew for each case, since a reset in the case before has replaced the text.
    Write(DataFile("SysTitleList.xml"), "mine");
    if (c.rule)
      Write(DataFile("InitRule.xml"), c.rule);
    else
      fs::remove(DataFile("InitRule.xml"));
    Login();
    EXPECT_EQ(Read(DataFile("SysTitleList.xml")) != "mine", c.reset) << (c.rule ? c.rule : "none");
    const std::string now = Read(DataFile("InitRule.xml"));
    // None of the given rule texts contains value="1", so finding it proves that the login wrote
    // the file.
    EXPECT_EQ(now.find("value=\"1\"") != std::string::npos, c.rewritten) << now;
  }
}

TEST_F(LoginStartTest, AMissingDatabaseIsMadeAgainFromTheKeptPackage) {
  // This login has to come first, because it leaves the OldzephSysFile.dll that the second one
  // converts.
  Login();
  fs::remove(DataFile("ZephSysFileSQLiteTW.db"));
  fs::remove(m_install.file("zephCommon.dll"));  // the kept copy is the source now
  Login();
  EXPECT_TRUE(fs::exists(DataFile("ZephSysFileSQLiteTW.db")));
  // The kept package survives its own use as a source, so the database could be made again later.
  EXPECT_TRUE(fs::exists(DataFile("OldzephSysFile.dll")));
  EXPECT_FALSE(fs::exists(DataFile("zephSysFile.dll")));
  EXPECT_EQ(zephRcMapIDToFileName("2240"), CString("SysTitleList.xml"));
}

// The packages are read as data: nothing of the user's folder is mapped into the process.
TEST_F(LoginStartTest, NoFileOfTheUserFolderIsLoadedAsALibrary) {
  Login();
  // The second login covers the path where the files are already in place.
  Login();
  // Linux lists each mapped file here by its path, so a package loaded as a library would show up,
  // the install folder's copy included.
  const std::string maps = Read("/proc/self/maps");
  EXPECT_EQ(maps.find(m_install.path()), std::string::npos);
  EXPECT_EQ(maps.find("zephSysFile"), std::string::npos);
  EXPECT_EQ(maps.find("zephSysTitle"), std::string::npos);
}

TEST(StockMgrInit, TheServicesNeedTheDataServicesWebHost) {
  zephtest::LogCapture log;
  // Without a scenario file the simulator has no web host to give, which is the condition Init()
  // refuses on.
  KorrSimSetFiles(zephtest::AccountsPath().c_str(), "/nonexistent/Scenario.xml");
  CStockMgr stock;
  ASSERT_TRUE(stock.CreateWnd(nullptr, 1001));
  EXPECT_FALSE(stock.Init());
  EXPECT_EQ(log.Count("CStockMgr::Init - the data service gives no web host"), 1);
  // The same manager is started again with a usable scenario: a failed Init() leaves it able to
  // succeed later.
  KorrSimSetFiles(zephtest::AccountsPath().c_str(), zephtest::ScenarioPath().c_str());
  CMgrAlert alerts;
  // Registered before Init(), because the key is made during that call.
  SetAlertMgr(&alerts);
  ASSERT_TRUE(stock.Init());
  EXPECT_TRUE(alerts.HasStockKey()) << "the alert engine makes its quote key with the cache";
  // The alert manager is a local object, so its registration ends before it does.
  SetAlertMgr(nullptr);
  // Kept to compare after the second Init(), which must not build a new list manager.
  CZephSymbolListMgr* lists = stock.GetSymbolListMgr();
  EXPECT_NE(lists, nullptr);
  EXPECT_NE(stock.GetTitleMgr(), nullptr);
  EXPECT_NE(stock.GetNewsCage(), nullptr);
  EXPECT_NE(stock.GetAutoPlayLists(), nullptr);
  EXPECT_TRUE(stock.GetUserFolderName().IsEmpty());  // nobody logged in yet
  EXPECT_TRUE(stock.Init());  // a second start finds it done
  EXPECT_EQ(stock.GetSymbolListMgr(), lists);
  stock.Fini();
  EXPECT_FALSE(::IsWindow(stock.GetSafeHwnd()));
  EXPECT_EQ(stock.GetSymbolListMgr(), nullptr);
  // The simulator's files are set globally, so they are put back for the tests that follow.
  KorrSimSetFiles(nullptr, nullptr);
}

TEST(StockMgrLoginFiles, APackageWithoutFilesOrUnreadableIsNotConverted) {
  zephtest::TempDir dir;
  Write(dir.file("empty.dll"), "<ZephRcPackage/>");
  // The literal is split because a hex escape takes every hex digit after it: unsplit, the E of
  // ELF would become part of the escape.
  Write(dir.file("broken.dll"), "\x7f" "ELF not xml");
  // A file name that climbs out of its folder makes the whole package refused.
  Write(dir.file("escape.dll"), "<ZephRcPackage><File id=\"1\" name=\"../x\">t</File></ZephRcPackage>");
  for (const char* name : {"empty.dll", "broken.dll", "escape.dll", "missing.dll"})
    EXPECT_FALSE(zephCopyDllInfoToDB(dir.file(name).c_str(), dir.file("out.db").c_str())) << name;
  // All four sources share one target, so a database left by any of them would be found here.
  EXPECT_FALSE(fs::exists(dir.file("out.db")));
}

// A login through the data manager: the stock manager takes the login's
// folder, web host and trade-id names before the windows hear of it.
class StockLoginTest : public korrtest::KorrFixture {
 protected:
  void SetUp() override {
    KorrFixture::SetUp();
    // Account kind 1 in this file answers as trade kind 0, and kind 2 as trade kind 1. The
    // accounts are in place before the test calls Start() and logs in.
    korrtest::UseSimUser(m_dir.file("Accounts.xml"),
                         "<Account kind=\"1\" id=\"9801234\" name=\"Stock A\"/>"
                         "<Account kind=\"2\" id=\"F001\" name=\"Future B\"/>");
  }
};

TEST_F(StockLoginTest, ALoginGivesTheFolderHostAndTradeNames) {
  Start();
  ASSERT_EQ(LogIn(), 0);
  EXPECT_EQ(m_stock.GetUserFolderName(), CString("u1@sim"));
  EXPECT_FALSE(m_stock.GetHtmlServer().IsEmpty());
  CString name;
  ASSERT_TRUE(m_stock.GetTradeName(0, "9801234", name));
  EXPECT_EQ(name, CString("Stock A"));
  ASSERT_TRUE(m_stock.GetTradeName(1, "F001", name));
  EXPECT_EQ(name, CString("Future B"));
  EXPECT_FALSE(m_stock.GetTradeName(0, "F001", name));  // each kind its own map
  std::vector<std::pair<CString, CString>> names;
  m_stock.GetTradeNames(1, names);
  EXPECT_EQ(names, (std::vector<std::pair<CString, CString>>{{"F001", "Future B"}}));
}

// A login with an order-routing service: its accounts become the
// match-report accounts, and the routing items answer by key.
class RoutingStockLoginTest : public korrtest::KorrFixture {
 protected:
  void SetUp() override {
    KorrFixture::SetUp();
    const std::string broker = m_dir.file("Broker.xml");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // simulator is given its path.
    std::ofstream(broker) << R"(<?xml version="1.0" encoding="Big5"?>
<Broker>
  <Service id="SIMS" name="S" type="1" markets="1" brokerId="9A95">
    <Branch id="9A95" code="9A95" name="B" market="S"/>
  </Service>
  <Account kind="1" id="0004567" branch="9A95" service="SIMS" user="u1" name="A"/>
  <Account kind="1" id="0099999" branch="9A95" service="SIMS" user="u1" name="T"/>
</Broker>
)";
    KorrSimSetBrokerFile(broker.c_str());
    Start();
    ASSERT_EQ(LogIn(), 0);
  }
  void TearDown() override {
    // The broker file is a global setting, so it is cleared for the fixtures that use none.
    KorrSimSetBrokerFile(nullptr);
    KorrFixture::TearDown();
  }
};

TEST_F(RoutingStockLoginTest, TheLoginsAccountsAreTheMatchReportAccounts) {
  CString accounts;
  m_stock.GetMatchReportAccountsText(accounts);
  EXPECT_EQ(accounts, CString("0004567,0099999"));
  EXPECT_TRUE(m_stock.IsMatchReportAccount("0004567"));
  EXPECT_FALSE(m_stock.IsMatchReportAccount("4567"));  // compared as given
  EXPECT_EQ(m_log.Count("Pelo Mode : Match Reprot Lobby"), 1);
  EXPECT_EQ(m_log.Count("BID : 9A95"), 1);
  CString item, branch;
  ASSERT_TRUE(m_stock.GetOrloLoginInfo(item, branch, 0, TRUE));
  EXPECT_EQ(branch, CString("9A95"));
  EXPECT_FALSE(item.IsEmpty());
  ASSERT_TRUE(m_stock.GetOrloLoginInfo(item, branch, 1, TRUE));
  EXPECT_FALSE(item.IsEmpty());
  EXPECT_FALSE(m_stock.GetOrloLoginInfo(item, branch, 99, TRUE));
  // The item still held the text of key 1, so finding it empty shows that a failed lookup clears
  // it.
  EXPECT_TRUE(item.IsEmpty());
  m_stock.ClearMatchReportAccounts();
  accounts.Empty();
  m_stock.GetMatchReportAccountsText(accounts);
  EXPECT_TRUE(accounts.IsEmpty());
  // An empty account list means no filter, so even an unknown account matches.
  EXPECT_TRUE(m_stock.IsMatchReportAccount("anything"));  // no accounts: every one
}

// The message service's account subscriptions, as the stock manager asks for them.
class RecordingMsg : public CMgrMsg {
 public:
  // Additions and removals go into one log, marked + and -, so a test can also check their order.
  int AddAccountMessage(LPCSTR lpszMsgID, LPCSTR lpszAccount, int) override {
    calls.push_back(std::string("+") + lpszMsgID + " " + lpszAccount);
    return 1;
  }
  int RemoveAccountMessage(LPCSTR lpszMsgID, LPCSTR lpszAccount) override {
    calls.push_back(std::string("-") + lpszMsgID + " " + lpszAccount);
    return 0;
  }
  std::vector<std::string> calls;
};

TEST_F(RoutingStockLoginTest, AccountSubscriptionsGoUnderTheRoutingItemOfTheKey) {
  RecordingMsg msg;
  SetMgrMsg(&msg);
  CString item, branch;
  ASSERT_TRUE(m_stock.GetOrloLoginInfo(item, branch, 1, FALSE));
  // The expected calls are built from the item the manager answers for key 1, so the test depends
  // on no fixed item text.
  const std::string id = (LPCSTR)item;
  CStringArray add, remove;
  add.Add("0004567");
  add.Add("0099999");
  remove.Add("0099999");  // in both lists: left as it is
  remove.Add("0001111");
  // 0099999 is in both lists and cancels out, which leaves one addition followed by one removal.
  EXPECT_TRUE(m_stock.UpdateMessageSubscriptions(add, remove, 1, 0));
  EXPECT_EQ(msg.calls, (std::vector<std::string>{"+" + id + " 0004567", "-" + id + " 0001111"}));
  msg.calls.clear();
  EXPECT_FALSE(m_stock.UpdateMessageSubscriptions(add, remove, 99, 0)) << "no item of that key";
  EXPECT_TRUE(msg.calls.empty());
  SetMgrMsg(nullptr);
}

TEST(StockMgrAccounts, ShortNumbersAreKeptAsSevenDigits) {
  // Only texts made of digits and shorter than seven are padded: 4567 gets three zeros in front.
  // Letters anywhere, as in 12a, leave the text alone, eight digits are not cut, and 0000 stays as
  // it is although it is short.
  const std::pair<const char*, const char*> cases[] = {
      {"4567", "0004567"}, {"123456", "0123456"}, {"1234567", "1234567"}, {"12345678", "12345678"},
      {"A123", "A123"},    {"12a", "12a"},        {"0000", "0000"},       {"", ""}};
  for (const auto& [given, kept] : cases)
    EXPECT_EQ(CStockMgr::MatchReportAccountText(given), CString(kept)) << given;
}

}  // namespace
