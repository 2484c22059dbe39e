// The system parameters: defaults, every attribute through a save and a load
// (the exact file), the load rules of each attribute, bad files moved aside,
// SysColor.xml with its migration, the announcement, folder relocation and
// the registry switch.
#include <gtest/gtest.h>
#include <windows.h>

#include <KorrProxy.h>
#include <SysParam.h>
#include <ZephTitleMgr.h>
#include <zwin/Path.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KorrCallListener.h"
#include "FileText.h"
#include "TempDir.h"
#include "SetAsideFile.h"

namespace fs = std::filesystem;

namespace {

using zephtest::ReadAll;

// Binary mode keeps the "\r\n" of the declaration as given. The temporary stream closes at the end
// of the statement, so the file is complete before a test loads it.
void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Also the exact first line that Save writes; it ends in "\r\n", while the lines after it end in
// "\n".
const char kDecl[] = "<?xml version=\"1.0\" encoding=\"big5\"?>\r\n";
// The smallest set of attributes the cases below load successfully; they append the attribute
// under test to it. Without CustomPage1, for example, the load fails.
const char kRequired[] = "InvalidIDType='1' Custom0='1' Custom1='1' CustomPage0='' CustomPage1='' DefaultFont='15'";

// Each test gets a new folder and a new CSysParam. Within one test the object lives through
// several loads, so values of an earlier load matter where an absent attribute leaves memory as it
// was.
class SysParamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = zwin::ToWinPath(m_dir.path());
    Wire(m_param);
  }

  // Six symbol classes, 45 among them, and the column-set manager's fields.
  void Wire(CSysParam& p) {
    // The list is read at the time of the call, so a test can change m_classes between loads. An
    // empty list answers FALSE, which stands for class information that has not arrived. The
    // captured fixture must outlive the object.
    p.SetSymbolClassSource([this](CStringArray& classes) {
      if (m_classes.empty()) return FALSE;
      for (const char* c : m_classes) classes.Add(c);
      return TRUE;
    });
    p.SetTitleMgr(&m_titles);
    // Sizes from 10 to 32 are accepted from a file; one outside that range gives 15.
    p.SetFontDefaults("Noto Sans CJK TC", 10, 32, 15);
  }

  std::string File(const char* name) const { return m_dir.file(name); }
  // The attributes go in as they are, so the caller must quote and escape the values.
  void WriteSysParam(const std::string& attrs) { WriteAll(File("SysParam.xml"), std::string(kDecl) + "<SysParam " + attrs + " />\n"); }
  BOOL Load() { return m_param.LoadFromFolder(m_folder.c_str()); }
  // Three -1 colours for every field but the first n, which get "1,2,3".
  std::string FieldText(int coloured) const {
    // The text starts with the number of values, not of fields: with three fields and one coloured
    // it is "9,1,2,3,-1,-1,-1,-1,-1,-1".
    const int n = m_titles.GetFieldCount();
    std::string s = std::to_string(3 * n);
    for (int i = 0; i < n; ++i) s += i < coloured ? ",1,2,3" : ",-1,-1,-1";
    return s;
  }

  zephtest::TempDir m_dir;
  std::string m_folder;
  // The order matters, since colour triples are matched to classes by position: 45 is third, so it
  // owns values 7 to 9.
  std::vector<const char*> m_classes = {"1", "2", "45", "7", "8", "9"};
  // Declared before m_param, which is given its address, so it is destroyed after it.
  CZephTitleMgr m_titles;
  CSysParam m_param;
};

}  // namespace

TEST_F(SysParamTest, NoFileGivesTheDefaults) {
  // Both members are moved off their defaults first; otherwise the checks could not tell a reset
  // from a value left alone.
  m_param.m_bSaveSettingByAcc = 1;
  m_param.m_nGridLineType = 2;
  EXPECT_FALSE(Load());
  EXPECT_EQ(m_param.m_nDefaultFont, 15);
  EXPECT_EQ(m_param.m_nGridLineType, 0);
  EXPECT_EQ(m_param.m_bSaveSettingByAcc, 1) << "the per-user switch survives a failed load";
  const std::string colors = (LPCSTR)m_param.GetSymbolColor();
  // rfind with position 0 tests only the start of the text.
  EXPECT_EQ(colors.rfind("60,16777215,0,0,11962354,", 0), 0u);
  EXPECT_EQ(std::count(colors.begin(), colors.end(), ','), 60) << "the count, then sixty values";
  CString text, digit;
  m_param.GetFontFaces(text, digit);
  EXPECT_STREQ(text, "Noto Sans CJK TC");
  EXPECT_FALSE(digit.IsEmpty());
  EXPECT_EQ(m_param.GetHomePageType(0), 0);
  EXPECT_EQ(m_param.GetHomePageType(1), 0);
  EXPECT_STREQ(m_param.GetHomePageUrl(5), "");
  EXPECT_EQ(m_param.GetShowSimQuote(), 1);
  EXPECT_EQ(m_param.IsWarningShown(), 1);
}

// Most values differ from their defaults, so an attribute that was dropped on the way would show.
// The file is compared as a whole, which fixes the order of the attributes, the quotes and the
// line ends: an attribute added to Save must be added here too.
TEST_F(SysParamTest, SaveWritesTheFileAsItIsReadAndEveryValueComesBack) {
  m_param.m_strFolder = m_folder.c_str();
  m_param.m_nInvalidIDType = 2;
  m_param.m_bCustom0 = 0;  // kept through a save and a load, not inverted
  // This name and the next one together hold all five characters that XML has entities for.
  m_param.SetCustomPage0("我的&'<頁>");
  m_param.SetCustomPage1("p\"2");
  m_param.SetDefaultFont(17);
  m_param.SetFontFaces("標楷體", "Courier");
  m_param.m_bAutoSavePage = 0;
  m_param.SetKeyBoardType(1);
  m_param.SetDefExchMode(1);
  CUIntArray exch, order;
  exch.Add(3), exch.Add(12);
  // The order list may name an exchange, 40, that the other list does not have; the two are stored
  // independently.
  order.Add(12), order.Add(3), order.Add(40);
  m_param.SetUserDefExch(exch);
  m_param.SetUserDefExchOrder(order);
  m_param.SetHomePageType(0, 2);
  m_param.SetHomePageUrl(0, "http://x/?a=1&b='2'");
  m_param.SetLastPage(1);
  m_param.SetSingleTab(0);
  m_param.SetLastTVMode(0);
  m_param.SetMiniWarningMsg(1);
  m_param.SetUseLastPage(1);
  m_param.m_bSaveSettingByAcc = 1;
  m_param.SetGridLineType(2);
  m_param.SetShowDataUpdateBkClr(1);
  m_param.SetShowSimQuote(0);
  m_param.SetAlertHistDlgShow(1);
  m_param.SetWarningShown(0);
  ASSERT_TRUE(m_param.Save((m_folder + "\\SysParam.xml").c_str()));

  EXPECT_EQ(ReadAll(File("SysParam.xml")),
            std::string(kDecl) +
                "<SysParam InvalidIDType='2' Custom0='0' Custom1='1' CustomPage0='我的&amp;&apos;&lt;頁&gt;' "
                "CustomPage1='p&quot;2' DefaultFont='17' TextFont='標楷體' DigitFont='Courier' AutoSavePage='0' "
                "KeyBoardType='1' RemRecentSymbol='1' DefExchMode='1' UserDefExch='3,12' UserDefExchOrder='12,3,40' "
                "HomePageType='2' HomePageUrl='http://x/?a=1&amp;b=&apos;2&apos;' LastPage='1' SingleTab='0' "
                "SingleBigTab='0' SingleFrameDockingInspect='1' LastTVMode='0' MiniWarningMsg='1' UseLastPage='1' "
                "SaveSettingByAcc='1' GridLineType='2' ShowDataUpdateBkClr='1' ShowSimQuote='0' "
                "AlertHistDlgShow='1' ShowWarning='0' />\n");

  // A second object, so that nothing checked below can come from the memory of the one that saved.
  // It needs the same wiring before it loads.
  CSysParam back;
  Wire(back);
  ASSERT_TRUE(back.LoadFromFolder(m_folder.c_str()));
  EXPECT_EQ(back.m_nInvalidIDType, 2);
  EXPECT_EQ(back.m_bCustom0, 0);
  EXPECT_EQ(back.m_bCustom1, 1);
  EXPECT_STREQ(back.GetCustomPage0(), "我的&'<頁>");
  EXPECT_STREQ(back.GetCustomPage1(), "p\"2");
  EXPECT_EQ(back.m_nDefaultFont, 17);
  CString text, digit;
  back.GetFontFaces(text, digit);
  EXPECT_STREQ(text, "標楷體");
  EXPECT_STREQ(digit, "Courier");
  EXPECT_EQ(back.m_bAutoSavePage, 0);
  EXPECT_EQ(back.m_nKeyBoardType, 1);
  EXPECT_EQ(back.GetDefExchMode(), 1);
  CUIntArray got;
  back.GetUserDefExchOrder(got);
  ASSERT_EQ(got.GetSize(), 3);
  EXPECT_EQ(got[2], 40u);
  EXPECT_EQ(back.GetHomePageType(0), 2);
  EXPECT_STREQ(back.GetHomePageUrl(0), "http://x/?a=1&b='2'");
  EXPECT_EQ(back.GetLastPage(), 1);
  EXPECT_EQ(back.GetSingleTab(), 0);
  EXPECT_EQ(back.GetLastTVMode(), 0);
  EXPECT_EQ(back.GetMiniWarningMsg(), 1);
  EXPECT_EQ(back.GetUseLastPage(), 1);
  EXPECT_EQ(back.m_bSaveSettingByAcc, 1);
  EXPECT_EQ(back.GetGridLineType(), 2);
  EXPECT_EQ(back.GetShowDataUpdateBkClr(), 1);
  EXPECT_EQ(back.GetShowSimQuote(), 0);
  EXPECT_EQ(back.GetAlertHistDlgShow(), 1);
  EXPECT_EQ(back.IsWarningShown(), 0);

  // The two switches change places, which shows that neither is inverted nor read from the other's
  // attribute. m_param still holds the opposite values, so the load has to change both.
  back.m_bCustom0 = 1;
  back.m_bCustom1 = 0;
  ASSERT_TRUE(back.Save((m_folder + "\\SysParam.xml").c_str()));
  ASSERT_TRUE(Load());
  EXPECT_EQ(m_param.m_bCustom0, 1);
  EXPECT_EQ(m_param.m_bCustom1, 0);
}

TEST_F(SysParamTest, EachAttributeIsReadByItsRule) {
  // Put back before each case, because a load without UserDefExch leaves the list in memory alone
  // and an earlier case may have emptied it.
  CUIntArray before;
  before.Add(99);
  // Each row gives the attributes, the expected result of the load and a check of the object
  // afterwards. Empty attributes stand for a file with another root element.
  const struct {
    const char* what;
    std::string attrs;
    BOOL ok;
    std::function<void(const CSysParam&)> check;
  } cases[] = {
      {"font 9", "InvalidIDType='1' Custom0='1' Custom1='1' CustomPage0='' CustomPage1='' DefaultFont='9'", TRUE,
       [](const CSysParam& p) { EXPECT_EQ(p.m_nDefaultFont, 15); }},
      {"font 33", "InvalidIDType='1' Custom0='1' Custom1='1' CustomPage0='' CustomPage1='' DefaultFont='33'", TRUE,
       [](const CSysParam& p) { EXPECT_EQ(p.m_nDefaultFont, 15); }},
      {"font 10", "InvalidIDType='1' Custom0='1' Custom1='1' CustomPage0='' CustomPage1='' DefaultFont='10'", TRUE,
       [](const CSysParam& p) { EXPECT_EQ(p.m_nDefaultFont, 10); }},
      {"font 32", "InvalidIDType='1' Custom0='1' Custom1='1' CustomPage0='' CustomPage1='' DefaultFont='32'", TRUE,
       [](const CSysParam& p) { EXPECT_EQ(p.m_nDefaultFont, 32); }},
      {"single big tab", std::string(kRequired) + " SingleBigTab='1'", TRUE,
       [](const CSysParam& p) { EXPECT_EQ(p.GetSingleBigTab(), 0); }},
      {"use last page follows last page", std::string(kRequired) + " LastPage='1'", TRUE,
       [](const CSysParam& p) { EXPECT_EQ(p.GetUseLastPage(), 1); }},
      {"home page lists", std::string(kRequired) + " HomePageType='2,1' HomePageUrl='a$b'", TRUE,
       [](const CSysParam& p) {
         // Types are separated by commas and addresses by '$'; of "2,1" and "a$b" only the first
         // entry is kept.
         EXPECT_EQ(p.GetHomePageType(0), 2);
         EXPECT_STREQ(p.GetHomePageUrl(0), "a");
         EXPECT_EQ(p.GetHomePageType(1), 0) << "one slot only";
       }},
      {"empty exchange list", std::string(kRequired) + " UserDefExch=''", TRUE,
       [](const CSysParam& p) {
         CUIntArray a;
         p.GetUserDefExch(a);
         EXPECT_EQ(a.GetSize(), 0);
       }},
      {"absent exchange list keeps memory", std::string(kRequired), TRUE,
       [](const CSysParam& p) {
         CUIntArray a;
         p.GetUserDefExch(a);
         ASSERT_EQ(a.GetSize(), 1);
         EXPECT_EQ(a[0], 99u);
       }},
      {"every positive flag is 1", std::string(kRequired) + " KeyBoardType='2' AutoSavePage='-1'", TRUE,
       [](const CSysParam& p) {
         // A positive number such as 2 is stored as 1, and a negative one as 0.
         EXPECT_EQ(p.m_nKeyBoardType, 1);
         EXPECT_EQ(p.m_bAutoSavePage, 0);
       }},
      {"empty faces give the defaults", std::string(kRequired) + " TextFont='' DigitFont=''", TRUE,
       [](const CSysParam& p) {
         CString t, d;
         p.GetFontFaces(t, d);
         EXPECT_STREQ(t, "Noto Sans CJK TC");
         EXPECT_FALSE(d.IsEmpty());
       }},
      {"a required attribute missing", "InvalidIDType='1' Custom0='1' Custom1='1' CustomPage0='' DefaultFont='15' "
                                       "GridLineType='2'", FALSE,
       [](const CSysParam& p) { EXPECT_EQ(p.GetGridLineType(), 0) << "nothing is read"; }},
      {"a number beyond 16 bits", std::string(kRequired) + " GridLineType='40000' LastPage='1'", FALSE,
       [](const CSysParam& p) { EXPECT_EQ(p.GetLastPage(), 0); }},
      {"a number that is not one", std::string(kRequired) + " KeyBoardType='one'", FALSE,
       [](const CSysParam& p) { EXPECT_EQ(p.m_nKeyBoardType, 0); }},
      {"another root", "", FALSE, [](const CSysParam& p) { EXPECT_EQ(p.m_nDefaultFont, 15); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m_param.SetUserDefExch(before);
    if (c.attrs.empty())
      WriteAll(File("SysParam.xml"), "<Other/>");
    else
      WriteSysParam(c.attrs);
    EXPECT_EQ(Load(), c.ok);
    // The check runs after a refused load as well. 40000 is above 32767, the largest signed 16-bit
    // number, so that load fails and its LastPage='1' does not take effect.
    c.check(m_param);
  }
  // Saving after a big-tab load writes 0.
  WriteSysParam(std::string(kRequired) + " SingleBigTab='1'");
  // The load already turns the 1 into 0, and the save below must not bring the old value back.
  ASSERT_TRUE(Load());
  ASSERT_TRUE(m_param.Save(File("SysParam.xml").c_str()));
  EXPECT_NE(ReadAll(File("SysParam.xml")).find("SingleBigTab='0'"), std::string::npos);
}

TEST_F(SysParamTest, AFileThatIsNotXmlIsMovedAside) {
  WriteAll(File("SysParam.xml"), "<SysParam InvalidIDType='1' ");
  // Set to a value other than the default, so that the check shows a failed load resets it.
  m_param.m_nGridLineType = 1;
  EXPECT_FALSE(Load());
  EXPECT_EQ(m_param.m_nGridLineType, 0);
  EXPECT_FALSE(fs::exists(File("SysParam.xml")));
  // The unreadable file is found under another name with its bytes unchanged.
  EXPECT_EQ(ReadAll(zephtest::SetAsideFile(File("SysParam.xml"))), "<SysParam InvalidIDType='1' ") << "kept for the user";

  // A well-formed file that only lacks attributes stays where it is.
  WriteAll(File("SysParam.xml"), "<SysParam />");
  EXPECT_FALSE(Load());
  EXPECT_TRUE(fs::exists(File("SysParam.xml")));
}

TEST_F(SysParamTest, SysColorIsWrittenInItsFormAndReadBack) {
  m_param.m_strFolder = m_folder.c_str();
  // The leading 18 is six classes times three colours. The triples follow the order of the class
  // list, so 45 gets 7,8,9.
  m_param.SetSymbolColor("18,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18");
  m_param.SetFieldColor("");
  ASSERT_TRUE(m_param.SaveSysColor(FALSE));
  EXPECT_EQ(ReadAll(File("SysColor.xml")),
            std::string(kDecl) +
                "<SysColor version='1.0' CCS='3'>\n<SymbolColor>\n"
                "<SymbolItem ID='1' Value ='1,2,3' />\n<SymbolItem ID='2' Value ='4,5,6' />\n"
                "<SymbolItem ID='45' Value ='7,8,9' />\n<SymbolItem ID='7' Value ='10,11,12' />\n"
                "<SymbolItem ID='8' Value ='13,14,15' />\n<SymbolItem ID='9' Value ='16,17,18' />\n"
                "</SymbolColor>\n<FieldColor>\n</FieldColor>\n</SysColor>");
  EXPECT_EQ(m_param.LoadSysColor(), 1);
  EXPECT_STREQ(m_param.GetSymbolColor(), "18,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18");
  EXPECT_STREQ(m_param.GetFieldColor(), "") << "an empty field block reads back empty";

  m_param.SetFieldColor(FieldText(2).c_str());
  ASSERT_TRUE(m_param.SaveSysColor(FALSE));
  // Cleared so that the text compared below can only come from the file.
  m_param.SetFieldColor("");
  EXPECT_EQ(m_param.LoadSysColor(), 1);
  EXPECT_STREQ(m_param.GetFieldColor(), FieldText(2).c_str());
}

// Class 2 has 5,6 in the file and becomes 5,6,0; class 9 likewise becomes 7,8,0. Classes the file
// does not name get the whole default triple 16777215,0,0, so the text always covers all six.
TEST_F(SysParamTest, TwoColoursPerItemGainTheDefaultThird) {
  m_param.m_strFolder = m_folder.c_str();
  WriteAll(File("SysColor.xml"), std::string(kDecl) +
                                     "<SysColor version='1.0' CCS='2'><SymbolColor>"
                                     "<SymbolItem ID='2' Value ='5,6' /><SymbolItem ID='9' Value ='7,8' />"
                                     "</SymbolColor><FieldColor/></SysColor>");
  EXPECT_EQ(m_param.LoadSysColor(), 1);
  EXPECT_STREQ(m_param.GetSymbolColor(),
               "18,16777215,0,0,5,6,0,16777215,0,0,16777215,0,0,16777215,0,0,7,8,0");

  // A file whose values do not make three per item keeps the text and reports 0.
  WriteAll(File("SysColor.xml"), "<SysColor CCS='3'><SymbolColor><SymbolItem ID='2' Value ='5,6' />"
                                 "</SymbolColor><FieldColor/></SysColor>");
  // CCS announces three colours but the item has two, so the load is refused and the text of the
  // load before stays.
  EXPECT_EQ(m_param.LoadSysColor(), 0);
  EXPECT_STREQ(m_param.GetSymbolColor(), "18,16777215,0,0,5,6,0,16777215,0,0,16777215,0,0,16777215,0,0,7,8,0");
}

// Loading an old SysParam.xml with colours in it writes SysColor.xml. Without 45 the six triples
// meet five classes: 7 gets 7,8,9, class 8 gets 10,11,12 and class 9 gets 13,14,15, while 16,17,18
// find no class and are dropped.
TEST_F(SysParamTest, OldColoursMoveIntoSysColorSkippingClass45) {
  WriteSysParam(std::string(kRequired) +
                " SymbolColor='18,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18' FieldColor='" + FieldText(1) + "'");
  ASSERT_TRUE(Load());
  ASSERT_TRUE(fs::exists(File("SysColor.xml")));
  EXPECT_EQ(ReadAll(File("SysColor.xml")).find("ID='45'"), std::string::npos);
  // Class 45 took no values: the triples moved up, and 45 gets the defaults on the next load.
  EXPECT_STREQ(m_param.GetSymbolColor(), "18,1,2,3,4,5,6,16777215,0,0,7,8,9,10,11,12,13,14,15");
  EXPECT_STREQ(m_param.GetFieldColor(), FieldText(1).c_str());

  // The colours are never written back into SysParam.xml.
  m_param.m_strFolder = m_folder.c_str();
  ASSERT_TRUE(m_param.Save(File("SysParam.xml").c_str()));
  EXPECT_EQ(ReadAll(File("SysParam.xml")).find("SymbolColor"), std::string::npos);

  // Before information table 6 arrives nothing can be moved; MigrateColors does it later.
  fs::remove(File("SysColor.xml"));
  WriteSysParam(std::string(kRequired) + " SymbolColor='3,1,2,3'");
  const auto classes = m_classes;
  // From here the class source answers FALSE, so the load succeeds but leaves the colours unmoved.
  m_classes.clear();
  ASSERT_TRUE(Load());
  EXPECT_FALSE(fs::exists(File("SysColor.xml")));
  // One class matches the three stored values; the move then works without another Load.
  m_classes = {"5"};
  EXPECT_TRUE(m_param.MigrateColors());
  EXPECT_STREQ(m_param.GetSymbolColor(), "3,1,2,3");
  m_classes = classes;
}

TEST_F(SysParamTest, SaveAndNotifyAnnouncesCommand12OnlyWhenWritten) {
  KorrCallListener korr;
  // The listener has to be running before the save, or the announcement would be missed.
  ASSERT_TRUE(korr.Start());

  m_param.m_strFolder = m_folder.c_str();
  ASSERT_TRUE(m_param.SaveAndNotify());
  const auto& heard = korr.Pump(5000, true);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].nCode, 12);
  EXPECT_EQ(heard[0].nClientID, -1);
  EXPECT_STREQ(heard[0].szCaller, "");

  // Drops the first announcement, so that the list can only fill from the failing save.
  korr.Clear();
  // The folder does not exist, so the file cannot be written.
  m_param.m_strFolder = (m_folder + "\\missing").c_str();
  EXPECT_FALSE(m_param.SaveAndNotify());
  EXPECT_TRUE(korr.Pump(200).empty()) << "nothing is announced for a file that was not written";
}

namespace {

// Global because a timer callback is a plain function with no pointer to the test.
std::vector<std::string> g_boxTexts;

// Runs inside the message box's own loop while the call that opened the box is still waiting. It
// notes the caption, then the message text, and presses OK so that the call can return.
void CALLBACK CloseBox(HWND, UINT, UINT_PTR id, DWORD) {
  // A timer without a window is known only by its id. It would fire again every interval, so it is
  // stopped first.
  KillTimer(nullptr, id);
  HWND box = GetActiveWindow();
  char caption[256] = {};
  GetWindowTextA(box, caption, sizeof caption);
  g_boxTexts.push_back(caption);
  EnumChildWindows(
      box,
      [](HWND child, LPARAM) -> BOOL {
        char text[512] = {};
        GetWindowTextA(child, text, sizeof text);
        // The filter leaves out the box's other children, such as the button.
        if (std::strstr(text, "exist")) g_boxTexts.push_back(text);
        return TRUE;
      },
      0);
  // Posted and not sent, so this callback returns before the box handles the command and closes.
  PostMessageA(box, WM_COMMAND, IDOK, 0);
}

}  // namespace

// A value changes only if the old folder stands at its start and is followed by a backslash or the
// end. So "C:\\Pelo\\UserOther\\c" stays, as does a path with the folder in its middle, while
// TextFont, equal to the folder, changes although it is no path.
TEST_F(SysParamTest, RelocationReplacesOnlyValuesThatStartWithTheOldFolder) {
  const std::string oldUser = "C:\\Pelo\\User";
  const std::string newUser = m_folder;
  fs::create_directories(m_dir.path() + "/Data");
  // The blanks around the element and the "\r" of the declaration are not in the rewritten file.
  WriteAll(m_dir.path() + "/Data/SysParam.xml",
           std::string(kDecl) + "  <SysParam CustomPage0='" + oldUser + "\\Page\\a.zep' CustomPage1='D:\\x" + oldUser +
               "\\b.zep' HomePageUrl='" + oldUser + "Other\\c' TextFont='" + oldUser + "' />  \n");
  // The file is looked for under Data in the new folder, so it must be there before the call.
  m_param.RelocateFolderPaths(oldUser.c_str(), newUser.c_str());
  EXPECT_EQ(ReadAll(m_dir.path() + "/Data/SysParam.xml"),
            "<?xml version=\"1.0\" encoding=\"big5\"?>\n<SysParam CustomPage0='" + newUser +
                "\\Page\\a.zep' CustomPage1='D:\\x" + oldUser + "\\b.zep' HomePageUrl='" + oldUser +
                "Other\\c' TextFont='" + newUser + "' />\n");

  // A missing file is reported to the user and nothing is written.
  g_boxTexts.clear();
  // Must be set before the call, which does not return until the box is closed.
  SetTimer(nullptr, 0, 100, CloseBox);
  m_param.RelocateFolderPaths(oldUser.c_str(), (m_folder + "\\Nobody").c_str());
  ASSERT_EQ(g_boxTexts.size(), 2u);
  EXPECT_EQ(g_boxTexts[0], "File not exist!");
  EXPECT_EQ(g_boxTexts[1], m_folder + "\\Nobody\\Data\\SysParam.xml is not exist!");
  // The failed call must not create the folder either.
  EXPECT_FALSE(fs::exists(m_dir.path() + "/Nobody"));
}

TEST_F(SysParamTest, UseMultiMarketLivesInTheRegistry) {
  // Without a registry key, reading gives 0 and writing fails.
  EXPECT_EQ(m_param.GetUseMultiMarket(), 0u);
  EXPECT_FALSE(m_param.SetUseMultiMarket(1)) << "no key set yet";
  // The process id keeps the values of test runs at the same time apart.
  const std::string key = "Software\\ZephTest\\SysParam" + std::to_string(GetCurrentProcessId());
  m_param.SetRegistryKey(HKEY_CURRENT_USER, key.c_str());
  // The key is known now but holds no value yet, which also reads as 0.
  EXPECT_EQ(m_param.GetUseMultiMarket(), 0u);
  ASSERT_TRUE(m_param.SetUseMultiMarket(1));
  EXPECT_EQ(m_param.GetUseMultiMarket(), 1u);
  HKEY h = nullptr;
  // Read directly from the registry, to fix where the value is kept: in the Settings subkey, as a
  // DWORD.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, (key + "\\Settings").c_str(), 0, KEY_READ, &h), ERROR_SUCCESS);
  DWORD v = 0, type = 0, size = sizeof v;
  EXPECT_EQ(RegQueryValueExA(h, "UseMultiMarket", nullptr, &type, reinterpret_cast<BYTE*>(&v), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, (DWORD)REG_DWORD);
  RegCloseKey(h);
  RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\ZephTest");
}
