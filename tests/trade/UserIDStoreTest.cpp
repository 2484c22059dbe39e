// The user-id stores of the trading services: entries in order, accounts by
// key, login marks, and the store list by service id.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "FileText.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "UserIDStore.h"

namespace {

// Checks the user-id stores from a single entry up to the list that holds one store per service,
// then the file and the request headers made from a store. A store keeps entries by user id, and
// each entry keeps its account records, login records, login kind and key. This helper leaves the
// kind 0 and the id empty, and records are matched by kind and id, so two of its records in one
// entry count as the same. Tests that need several records in an entry set both fields through
// their own acc lambda. Entry pointers are used after a removal only where the entry itself was
// kept.
QUILLP_ACCINFO Account(const char* key, const char* password) {
  QUILLP_ACCINFO a{};
  std::strcpy(a.keyText, key);
  std::strcpy(a.password, password);
  return a;
}

TEST(UserIDStore, EntriesAccountsAndMarks) {
  CUserIDStore store("SIMS");
  store.AddAccount("U1", Account("9A95-1", "p1"));
  store.AddAccount("U1", Account("9A95-1", "p2"));  // the same key: replaced
  store.AddAccount("U2", Account("9A95-2", "q"));
  ASSERT_EQ(store.GetEntryCount(), 2);
  EXPECT_EQ(store.FindEntry("U1")->GetAccountCount(), 1);
  EXPECT_STREQ(store.FindEntry("U1")->GetAccount(0)->password, "p2");
  EXPECT_EQ(store.FindEntry("u1"), nullptr) << "exact user ids";
  // No user id is passed: the store searches the accounts of its entries for the key, and finds
  // this one under U2.
  EXPECT_TRUE(store.UpdateAccountPassword("9A95-2", "new"));
  EXPECT_STREQ(store.FindEntry("U2")->FindAccount("9A95-2")->password, "new");
  EXPECT_FALSE(store.UpdateAccountPassword("9A95-9", "new"));

  store.MarkLoggedIn("U1", TRUE);
  store.MarkSecondLogin("U1", TRUE);
  EXPECT_TRUE(store.IsEntryLoggedIn("U1"));
  EXPECT_FALSE(store.IsEntryLoggedIn("NOBODY"));
  // One call takes back both marks, the login and the second login.
  store.ClearLoginMarks();
  EXPECT_FALSE(store.IsEntryLoggedIn("U1"));
  EXPECT_FALSE(store.FindEntry("U1")->IsSecondLogin());

  EXPECT_EQ(store.SwapEntries("U1", "U2"), 1);
  EXPECT_EQ(store.GetEntryAt(0)->GetUID(), "U2");
  EXPECT_EQ(store.SwapEntries("U1", "NOBODY"), 0);
  // FALSE empties the entry but leaves it in the list, TRUE takes the entry out as well. The count
  // therefore stays 2 here and drops to 1 only after the second call.
  EXPECT_EQ(store.RemoveEntryRecords("U2", FALSE), 1);
  ASSERT_EQ(store.GetEntryCount(), 2) << "freed, kept";
  EXPECT_EQ(store.FindEntry("U2")->GetAccountCount(), 0);
  EXPECT_EQ(store.RemoveEntryRecords("U2", TRUE), 1);
  EXPECT_EQ(store.GetEntryCount(), 1);
  store.AddEntry("U3", "third");
  // The result 1 does not mean a new entry was made; an id already there gives it too.
  EXPECT_EQ(store.AddEntry("U3", "other"), 1);
  EXPECT_EQ(store.GetEntryCount(), 2);
  EXPECT_EQ(store.FindEntry("U3")->GetDispUID(), "third") << "an entry there keeps its shown id";

  CTradeSvcList list;
  CUserIDStore* a = list.AddStore("SIMS", "S");
  EXPECT_EQ(list.AddStore("SIMS", ""), a) << "one store per service";
  EXPECT_EQ(a->GetName(), "S");
  EXPECT_EQ(CTradeSvcList::FindByTSID(&list, "SIMF"), nullptr);
  // AddEntry makes the missing store itself. AddAccount does not: without a store it fails, as the
  // next test shows.
  EXPECT_EQ(list.AddEntry("SIMF", "F1", "futures"), 1);
  ASSERT_NE(CTradeSvcList::FindByTSID(&list, "SIMF"), nullptr) << "the store is made for its first user id";
  EXPECT_EQ(CTradeSvcList::FindByTSID(&list, "SIMF")->FindEntry("F1")->GetDispUID(), "futures");
  EXPECT_EQ(CTradeSvcList::FindByTSID(nullptr, "SIMS"), nullptr);
}

// An account id names every record of it, whatever its kind (case ignored);
// the store list answers for a service through its store, neutrally without one.
TEST(UserIDStore, AccountsGoByIdAndTheListAnswersThroughTheServicesStore) {
  auto acc = [](int kind, const char* id, const char* key) {
    QUILLP_ACCINFO a = Account(key, "pw");
    a.nKind = kind;
    std::strcpy(a.id, id);
    return a;
  };
  CTradeSvcList list;
  EXPECT_FALSE(list.AddAccount("SIMS", "U1", acc(1, "0012345", "9A95-0012345"))) << "no store yet";
  list.AddStore("SIMS", "S");
  ASSERT_TRUE(list.AddAccount("SIMS", "U1", acc(1, "0012345", "9A95-0012345")));
  ASSERT_TRUE(list.AddAccount("SIMS", "U1", acc(2, "0012345", "F021-0012345")));
  ASSERT_TRUE(list.AddAccount("SIMS", "U1", acc(1, "0099999", "9A95-0099999")));
  EXPECT_EQ(list.GetEntryCount("SIMS"), 1);
  EXPECT_EQ(list.GetAccountCount("SIMS", "U1"), 3);
  ASSERT_NE(list.FindAccount("SIMS", "U1", "0099999"), nullptr);
  EXPECT_STREQ(list.GetAccountAt("SIMS", "U1", 2)->id, "0099999");
  EXPECT_EQ(list.GetAccountAt("SIMS", "U1", 3), nullptr);
  EXPECT_EQ(list.GetEntryAt("SIMS", 0), list.FindEntry("SIMS", "U1"));
  // SetName returns the name in force afterwards, here the old one. Without a store it returns an
  // empty string.
  EXPECT_EQ(list.SetName("SIMS", ""), "S") << "an empty name keeps the name";

  // The result says that something was removed, not how much: two of the three records go, kinds 1
  // and 2 of the id, and it is still 1.
  EXPECT_EQ(list.RemoveAccount("SIMS", "U1", "0012345"), 1);
  ASSERT_EQ(list.GetAccountCount("SIMS", "U1"), 1) << "both kinds' records of the id go";
  EXPECT_STREQ(list.GetAccountAt("SIMS", "U1", 0)->id, "0099999");
  EXPECT_EQ(list.RemoveAccount("SIMS", "U1", "0099999"), 1);
  EXPECT_EQ(list.GetAccountCount("SIMS", "U1"), 0);

  list.AddAccount("SIMS", "U2", acc(1, "0077777", "9A95-0077777"));
  // U1 is still an entry although its last account was removed above, so two entries are emptied
  // and the result is again 1, not a count.
  EXPECT_EQ(list.Clear("SIMS", FALSE), 1);
  EXPECT_EQ(list.GetEntryCount("SIMS"), 2) << "records freed, entries kept";
  EXPECT_EQ(list.GetAccountCount("SIMS", "U2"), 0);
  EXPECT_EQ(list.RemoveEntryRecords("SIMS", "U2", TRUE), 1);
  EXPECT_EQ(list.GetEntryCount("SIMS"), 1);
  EXPECT_EQ(list.Clear("SIMS", TRUE), 1);
  EXPECT_EQ(list.GetEntryCount("SIMS"), 0);

  // A service without a store.
  EXPECT_EQ(list.RemoveAccount("SIMF", "U1", "1"), 0);
  EXPECT_EQ(list.Clear("SIMF", TRUE), 0);
  EXPECT_EQ(list.RemoveEntryRecords("SIMF", "U1", TRUE), 0);
  EXPECT_EQ(list.SetName("SIMF", "F"), "");
  EXPECT_EQ(list.FindEntry("SIMF", "U1"), nullptr);
  EXPECT_EQ(list.GetAccountAt("SIMF", "U1", 0), nullptr);
  EXPECT_EQ(list.FindAccount("SIMF", "U1", "1"), nullptr);
  // Only SIMS is counted. The calls on SIMF above must return neutral values without making a
  // store as a side effect.
  EXPECT_EQ(list.GetCount(), 1) << "look-ups make no store";
}

// An account record is replaced by kind and id (case ignored), not by its key;
// login records are kept whole, a byte-for-byte copy once; the login kind is
// the login mark.
TEST(UserIDStore, RecordsByKindAndIdLoginRecordsWholeAndTheLoginKind) {
  CUserIDStore store("SIMS");
  EXPECT_EQ(store.GetFlag(), 0);
  auto acc = [](int kind, const char* id, const char* key, const char* password) {
    QUILLP_ACCINFO a = Account(key, password);
    a.nKind = kind;
    std::strcpy(a.id, id);
    return a;
  };
  store.AddAccount("U1", acc(1, "ab123", "9A95-ab123", "old"));
  store.AddAccount("U1", acc(1, "AB123", "9A96-AB123", "new"));
  store.AddAccount("U1", acc(2, "ab123", "F021-ab123", "f"));
  CUserIDEntry* e = store.FindEntry("U1");
  // Three adds leave two records. "ab123" and "AB123" are one id under kind 1, so the second add
  // takes the place of the first, key and password included; kind 2 stays apart.
  ASSERT_EQ(e->GetAccountCount(), 2);
  EXPECT_STREQ(e->GetAccount(0)->password, "new") << "the newer record of the kind and id";
  EXPECT_STREQ(e->GetAccount(0)->keyText, "9A96-AB123");
  EXPECT_EQ(e->GetValue(), -1);

  QUILLP_LOGIN_RECORD r1{};
  r1.nKind = 1;
  QUILLP_LOGIN_RECORD r2 = r1;
  // With the difference in the last byte, a comparison that stops early, such as one ending at the
  // first zero of the text, would take r2 for r1 and leave one record instead of two.
  r2.status[sizeof r2.status - 1] = 'x';  // differs only in the record's last byte
  store.AddLoginRecord("U1", r1);
  store.AddLoginRecord("U1", r1);
  store.AddLoginRecord("U1", r2);
  ASSERT_EQ(e->GetLoginRecordCount(), 2);
  EXPECT_EQ(e->GetLoginRecord(1)->status[sizeof r2.status - 1], 'x');
  EXPECT_EQ(e->GetLoginRecord(2), nullptr);
  EXPECT_EQ(e->GetLoginRecord(-1), nullptr);
  // Both records are of kind 1, and the first one added is returned. The pointers are equal, so
  // FindCert hands out the stored record and not a copy.
  EXPECT_EQ(e->FindCert(1), e->GetLoginRecord(0));
  EXPECT_EQ(e->FindCert(2), nullptr);
  store.ClearLoginRecords("U1");
  EXPECT_EQ(e->GetLoginRecordCount(), 0);

  EXPECT_EQ(store.GetLoginKind("U1"), 0);
  store.SetLoginKind("NOBODY", 0);
  EXPECT_EQ(store.FindEntry("NOBODY"), nullptr) << "a logout makes no entry";
  store.MarkLoggedIn("U1", TRUE);
  // MarkLoggedIn and the login kind share one state: marking the entry sets the kind from 0 to 1.
  EXPECT_EQ(store.GetLoginKind("U1"), 1);
  EXPECT_TRUE(store.IsEntryLoggedIn("U1"));
  store.SetAuthKey("U1", "K");
  // Gives the removal below a login record to clear, next to the accounts, the login kind and the
  // key.
  store.AddLoginRecord("U1", r1);
  EXPECT_EQ(store.GetAuthKey("U1"), "K");
  EXPECT_EQ(store.GetAuthKey("NOBODY"), "");
  store.RemoveEntryRecords("U1", FALSE);
  // The entry was kept, so e is still valid. The sum is 0 when accounts, login records and login
  // kind are all cleared together.
  EXPECT_EQ(e->GetAccountCount() + e->GetLoginRecordCount() + e->GetLoginKind(), 0);
  EXPECT_EQ(store.GetAuthKey("U1"), "");
}

TEST(UserIDStore, TheAssociationOfFurtherUserIdsIsKeptInTheMainIdsFile) {
  zephtest::TempDir dir;
  const std::string folder = dir.file("User/UID");
  CUserIDStore store("SIMS");
  store.SetMainUID("A123456789");
  store.AddEntry("A123456789", "main");
  // Save succeeds with nothing to write, so TRUE does not prove that a file exists.
  ASSERT_TRUE(store.Save(folder.c_str()));
  EXPECT_FALSE(std::filesystem::exists(folder)) << "one user id alone writes nothing";

  store.AddEntry("B223456789", "second");
  store.SetAuthKey("B223456789", "secret-key");
  // The folder was absent until now, so Save has to create both levels of User/UID.
  ASSERT_TRUE(store.Save(folder.c_str()));
  const std::string text = zephtest::ReadAll(folder + "/A123456789.uid");
  EXPECT_NE(text.find("<TSUID UID='A123456789' DispUID='main'>"), std::string::npos) << text;
  EXPECT_NE(text.find("<Assoc UID='B223456789' DispUID='second'/>"), std::string::npos) << text;
  EXPECT_EQ(text.find("secret-key"), std::string::npos) << "the key stays in memory";

  // Read back into a new store; an association without its shown name is skipped.
  std::string withBlank = text;
  withBlank.insert(withBlank.find("</TSUID>"), "<Assoc UID='C1' DispUID=''/>");
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before Load reads it.
  std::ofstream(folder + "/A123456789.uid", std::ios::binary) << withBlank;
  CUserIDStore again("SIMS");
  // The main id names the file, so it has to be set before Load.
  again.SetMainUID("A123456789");
  ASSERT_TRUE(again.Load(folder.c_str()));
  ASSERT_NE(again.FindEntry("B223456789"), nullptr);
  EXPECT_EQ(again.FindEntry("B223456789")->GetDispUID(), CString("second"));
  EXPECT_EQ(again.FindEntry("C1"), nullptr);
}

TEST(UserIDStore, AMainIdThatIsNoPlainNameNamesNoFile) {
  zephtest::TempDir dir;
  // The last id has only digits and a letter, so its 65 characters are what rules it out. The
  // others hold a separator, are ".." or are empty.
  for (const char* uid : {"../A1", "a/b", "..", "a\\b", "", "0123456789012345678901234567890123456789012345678901234567890123X"}) {
    zephtest::LogCapture log;
    CUserIDStore store("SIMS");
    store.SetMainUID(uid);
    // Two ids are needed: with a single one Save returns TRUE and writes nothing, as the test
    // above shows, and the name would not be put to the test.
    store.AddUID("U1");
    store.AddUID("U2");
    EXPECT_FALSE(store.Save(dir.path().c_str())) << uid;
    EXPECT_FALSE(store.Load(dir.path().c_str())) << uid;
    EXPECT_GE(log.Count("names no file"), 1) << uid;
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  // A dot within a name is accepted, though ".." as the whole name is not.
  EXPECT_TRUE(CUserIDStore::IsPlainUID("A-1_b.c"));
}

TEST(UserIDStore, RequestHeadersNameTheSelectedIdAndLeaveOutEmptyValues) {
  CUserIDStore store("SIMS");
  store.SetMainUID("MAIN");
  store.AddUID("MAIN");
  store.AddUID("SUB");
  EXPECT_EQ(store.BuildRequestHeaders("0012345"), CString("")) << "nothing selected";
  store.SetSelectedUID("SUB");
  // The empty account id and the key not yet set leave out their whole lines, not just the values.
  // Every line, the last included, ends in CRLF.
  EXPECT_EQ(store.BuildRequestHeaders(""), CString("X-Dovek-UIDMAIN: MAIN\r\nX-Dovek-UID: SUB\r\n"));
  store.SetAuthKey("SUB", "K1");
  EXPECT_EQ(store.BuildRequestHeaders("0012345"),
            CString("X-Dovek-UIDMAIN: MAIN\r\nX-Dovek-UID: SUB\r\nX-Dovek-AID: 0012345\r\nX-Dovek-AUTHKEY: K1\r\n"));
}

TEST(UserIDStore, AccountsAreFoundByKindAndIdOrItsBeginning) {
  CTradeSvcList list;
  CUserIDStore* store = list.AddStore("SIMS", "s");
  QUILLP_ACCINFO a = Account("9A95-0012345", "");
  a.nKind = 1;
  std::strcpy(a.id, "0012345");
  store->AddAccount("U1", a);
  EXPECT_TRUE(list.HasAccount(1, "0012345", FALSE));
  EXPECT_FALSE(list.HasAccount(2, "0012345", FALSE)) << "another kind";
  EXPECT_FALSE(list.HasAccount(1, "00123", FALSE));
  EXPECT_TRUE(list.HasAccount(1, "00123", TRUE));
  // The key text begins with "9" but the id does not, so this shows that the beginning is matched
  // against the id alone.
  EXPECT_FALSE(list.HasAccount(1, "9", TRUE));
}

}  // namespace
