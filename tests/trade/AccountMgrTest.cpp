// The account list file: its exact lines, the case rules of user ids and
// account ids, a round trip with the certificate password sealed on disk, a
// password in the older encoding read and sealed at the next save, files
// that fail part way, and a save that replaces the file whole (0600).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "StoredSecret.h"
#include "StringUtil.h"
#include "TempDir.h"
#include "settings/AccountMgr.h"

namespace {

// Opened in binary so the bytes come back exactly as written. A file that cannot be opened gives
// an empty string, not an error.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Compares the whole text, so one changed space or line break fails. A record with no key settings
// writes only its ID, and an unset default account becomes an empty DefAcc element.
TEST(AccountMgr, TheShortFormIsSixLinesAndKeySettingsAddTheirAttributes) {
  CAccountMgr mgr;
  mgr.FindOrAddUID("A123456789");
  EXPECT_EQ(std::string(mgr.BuildText()),
            "<?xml version='1.0' encoding='big5' ?>\n<Data><UIDs>\n<UID ID='A123456789' >\n</UID>\n</UIDs>\n"
            "<DefAcc /></Data>\n");

  // The lower-case id finds the record made above, so the settings land on that record and the
  // text further down still shows the id as it was first written, with a capital A.
  CUIDRecord* rec = mgr.FindOrAddUID("a123456789");
  rec->GetKeyInfo().KeyPath = "C:\\Certs\\demo1.pfx";
  rec->GetKeyInfo().CaPW = "Password";
  rec->GetKeyInfo().CaMethod = 2;
  rec->AddAccount("0012345", 1);
  mgr.SetDefAccount("S", "0012345");
  const std::string text = static_cast<LPCSTR>(mgr.BuildText());
  // The head ends right after CaPW's opening quote, so pw is the index of the first sealed
  // character and the next single quote closes the value. This works only while the sealed text
  // holds no single quote itself.
  const std::string head = "<UID ID='A123456789' KeyPath='C:\\Certs\\demo1.pfx' CaPW='";
  ASSERT_NE(text.find(head), std::string::npos) << text;
  const size_t pw = text.find(head) + head.size();
  const std::string sealed = text.substr(pw, text.find('\'', pw) - pw);
  EXPECT_EQ(text.find("Password"), std::string::npos) << "the password never stands in the clear";
  CString plain;
  ASSERT_TRUE(UnprotectStoredString(sealed.c_str(), plain));
  EXPECT_EQ(plain, "Password");
  // The search starts with the quote that closes CaPW, which pins CaMethod directly behind the
  // password.
  EXPECT_NE(text.find("' CaMethod='2' >\n<ACC ID='0012345' USE='1'/>\n</UID>\n"), std::string::npos) << text;
  EXPECT_NE(text.find("<DefAcc>\n<Account Type='S' ID='0012345' /></DefAcc></Data>\n"), std::string::npos) << text;
}

TEST(AccountMgr, UserIdsFoldCaseAccountIdsDoNot) {
  CAccountMgr mgr;
  CUIDRecord* rec = mgr.FindOrAddUID("abc");
  // A new record starts with method 1, although the short form does not write it out.
  EXPECT_EQ(rec->GetKeyInfo().CaMethod, 1);
  EXPECT_EQ(mgr.FindOrAddUID("ABC"), rec);
  // A double-byte id whose trail bytes are letters is not folded into another.
  CUIDRecord* big5a = mgr.FindOrAddUID("\xA4\x41");
  // The second bytes, 0x41 and 0x61, are 'A' and 'a'. Folding byte by byte would make the two ids
  // equal, and the count below would be 2 instead of 3.
  CUIDRecord* big5b = mgr.FindOrAddUID("\xA4\x61");
  EXPECT_NE(big5a, big5b);
  EXPECT_EQ(mgr.GetCount(), 3);
  rec->AddAccount("a1", 1);
  rec->AddAccount("B2", 0);
  EXPECT_TRUE(rec->IsAccountUsed("a1"));
  // Three different reasons for false follow: the case differs, the account is listed with use
  // flag 0, and the id was never added.
  EXPECT_FALSE(rec->IsAccountUsed("A1"));
  EXPECT_FALSE(rec->IsAccountUsed("B2"));
  EXPECT_FALSE(rec->IsAccountUsed(""));
  // Removal folds case as lookup does, and a second try finds nothing. Two of the three records
  // remain, so index 2 is just past the end and gives null.
  EXPECT_TRUE(mgr.RemoveUID("aBc"));
  EXPECT_FALSE(mgr.RemoveUID("abc"));
  EXPECT_EQ(mgr.GetAt(2), nullptr);
  EXPECT_EQ(mgr.GetDefAccount("S"), "");
}

TEST(AccountMgr, SavedBesideReadBackAndTheOldPasswordFormSealedAtTheNextSave) {
  zephtest::TempDir dir;
  const std::string file = dir.file("AccountMgr.xml");
  CAccountMgr mgr;
  EXPECT_FALSE(mgr.Save("")) << "no path before a load";
  // The load fails but still sets the path from the folder, which is what lets Save("") succeed
  // further down.
  EXPECT_FALSE(mgr.Load(dir.path().c_str())) << "no file yet";
  // The ids are added out of sorted order, so a save or load that sorted them would show up below.
  // Method 0 differs from the default 1, so reading 0 back proves that it was really stored.
  for (const char* id : {"B223456789", "A123456789"}) {
    CUIDRecord* r = mgr.FindOrAddUID(id);
    r->GetKeyInfo().KeyPath = "demo.pfx";
    r->GetKeyInfo().CaPW = "secret";
    r->GetKeyInfo().CaMethod = 0;
    r->AddAccount("0054321", 0);
    r->AddAccount("0012345", 1);
  }
  mgr.SetDefAccount("S", "0012345");
  mgr.SetDefAccount("F", "7654321");
  ASSERT_TRUE(mgr.Save(""));
  struct stat st {};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // A temporary file left behind by the save would appear here under another name.
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) EXPECT_EQ(e.path().filename(), "AccountMgr.xml");

  CAccountMgr back;
  ASSERT_TRUE(back.Load(dir.path().c_str()));
  ASSERT_EQ(back.GetCount(), 2);
  EXPECT_EQ(back.GetAt(0)->GetID(), "B223456789") << "the order stays";
  EXPECT_EQ(back.GetAt(1)->GetKeyInfo().CaPW, "secret");
  EXPECT_EQ(back.GetAt(1)->GetKeyInfo().CaMethod, 0);
  // The account with use flag 0 is kept in the file, not dropped: both are counted, but only one
  // is in use.
  EXPECT_EQ(back.GetAt(1)->GetAccountCount(), 2);
  EXPECT_FALSE(back.GetAt(1)->IsAccountUsed("0054321"));
  EXPECT_EQ(back.GetDefAccount("F"), "7654321");
  EXPECT_EQ(back.GetDefAccount("H"), "");

  // A password in the older encoding is read, and sealed when saved again.
  const CString old = EncodeStoredString("oldpw");
  // The unnamed stream closes at the end of this statement, so the text is on disk before Load
  // reads it.
  std::ofstream(file, std::ios::trunc) << "<?xml version='1.0' encoding='big5' ?>\n<Data><UIDs>\n<UID ID='C1' KeyPath='k' CaPW='"
                                       << static_cast<LPCSTR>(old) << "' CaMethod='1' >\n</UID>\n</UIDs>\n<DefAcc /></Data>\n";
  ASSERT_TRUE(back.Load(dir.path().c_str()));
  EXPECT_EQ(back.GetAt(0)->GetKeyInfo().CaPW, "oldpw");
  ASSERT_TRUE(back.Save(""));
  const std::string saved = ReadAll(file);
  EXPECT_EQ(saved.find(static_cast<LPCSTR>(old)), std::string::npos);
  CAccountMgr again;
  ASSERT_TRUE(again.Load(dir.path().c_str()));
  EXPECT_EQ(again.GetAt(0)->GetKeyInfo().CaPW, "oldpw");
}

TEST(AccountMgr, AFileThatFailsPartWayKeepsWhatWasReadBefore) {
  zephtest::TempDir dir;
  const std::string file = dir.file("AccountMgr.xml");
  // A record counts only once its element has been read whole. In the first case 'a' is complete,
  // but 'b' holds an ACC without USE, so 1 stays. A fault in DefAcc comes after the list, so the
  // load fails while 'a' is kept.
  struct Case {
    const char* body;
    int uids;  // records kept
  } cases[] = {
      {"<Data><UIDs><UID ID='a'/><UID ID='b'><ACC ID='1'/></UID></UIDs><DefAcc/></Data>", 1},
      {"<Data><UIDs><UID ID='a' CaMethod='x'/></UIDs><DefAcc/></Data>", 0},
      {"<Data><UIDs><UID/></UIDs><DefAcc/></Data>", 0},
      {"<Data><UIDs><UID ID='a'/></UIDs></Data>", 1},
      {"<Data><UIDs><UID ID='a'/></UIDs><DefAcc><Account Type='S'/></DefAcc></Data>", 1},
      {"<Data><UIDs><UID ID='a'", 0},
  };
  for (const Case& c : cases) {
    std::ofstream(file, std::ios::trunc) << c.body;
    CAccountMgr mgr;
    EXPECT_FALSE(mgr.Load(dir.path().c_str())) << c.body;
    EXPECT_EQ(mgr.GetCount(), c.uids) << c.body;
    EXPECT_FALSE(mgr.GetPath().IsEmpty());
  }
}

}  // namespace
