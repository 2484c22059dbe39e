// Users: the shipped file, password checks, the password tool, bad files, the
// build step that puts the source's users into the image.
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <utility>
#include <vector>

#include "SimTestSupport.h"
#include "TempDir.h"
#include "sim/Accounts.h"

using namespace simtest;

namespace {

// Copies in binary so that CP950 bytes arrive unchanged. Both streams close on return, so the copy
// is complete on disk before another program opens it. Returning the target lets the call stand
// inside a declaration.
std::string Copy(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  std::ofstream out(to, std::ios::binary);
  out << in.rdbuf();
  return to;
}

// Runs zephpasswd with the password on its stdin; returns the exit code.
int RunPasswd(const std::string& file, const std::string& user, const std::string& password) {
  // The arguments stand in single quotes for the shell, so a path or user name must not contain
  // one. Error text is dropped because some tests expect a refusal.
  const std::string cmd = std::string(ZEPHPASSWD_PATH) + " '" + file + "' '" + user + "' 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "w");
  if (!p) return -1;
  // An empty password still sends the newline, so the tool reads an empty line rather than end of
  // input.
  std::fputs((password + "\n").c_str(), p);
  // pclose waits for the tool to finish, so the file can be read right after this. A tool ended by
  // a signal gives -1, which also counts as a failure.
  const int st = pclose(p);
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// An accounts source (UTF-8, as the repository's; this file's literals are CP950): users with their passwords' hashes, the first one's Extra value.
std::string AccountsSource(const std::vector<std::pair<std::string, std::string>>& users, const char* extra) {
  std::string text = "<?xml version=\"1.0\" encoding=\"Big5\"?>\n<Accounts>\n";
  // HashPassword salts each call, so the same password gets a different hash in every source text.
  // Two sources that both give a the password a1 therefore still differ in that attribute.
  for (const auto& [id, password] : users) {
    text += "  <User id=\"" + id + "\" name=\"" + std::string("\xE7\xA4\xBA\xE7\xAF\x84") + id + "\" fullId=\"" + id + "@sim\"\n        password=\"" +
            sim::Accounts::HashPassword(password, 1000) + "\" rights=\"RT\" exchanges=\"TW\">\n";
    if (extra) text += std::string("    <Extra key=\"K\" value=\"") + extra + "\"/>\n";
    text += "  </User>\n";
    // Cleared after the first user, so the others get no Extra element.
    extra = nullptr;
  }
  return text + "</Accounts>\n";
}

// The build step that puts the source's users into the image; its exit code.
int InstallAccounts(const zephtest::TempDir& dir) {
  // CMake needs the -D definitions ahead of -P, or the script does not see them. BASE is the last
  // build's record, against which a password changed in the image can be told from one that merely
  // came from the source.
  const std::string cmd = std::string("'") + ZEPH_CMAKE_COMMAND + "' -DSOURCE='" + dir.file("src.xml") + "' -DIMAGE='" +
                          dir.file("image/Sim/Accounts.xml") + "' -DBASE='" + dir.file("base.xml") + "' -P '" +
                          ZEPH_INSTALL_ACCOUNTS_SCRIPT + "' >/dev/null 2>&1";
  // This is the raw status from system, so callers only tell zero from non-zero.
  return std::system(cmd.c_str());
}

}  // namespace

// A build after the source changed: the image's users are the source's, with
// the passwords set in the image since the last build (and with every one the
// image holds when the tree has no last build's record).
TEST(SimAccounts, TheImagesUsersFollowTheSourceAndKeepThePasswordsSetThere) {
  zephtest::TempDir dir;
  const std::string image = dir.file("image/Sim/Accounts.xml");
  // The temporary stream closes at the end of the statement, so the source is fully written before
  // the build step reads it.
  auto write = [&](const std::string& text) { std::ofstream(dir.file("src.xml"), std::ios::binary) << text; };
  // Loads the image afresh from disk each time. A file that loads with any problem also counts as
  // a failed login, so damage to other users shows here too.
  auto logsIn = [&](const char* id, const char* password) {
    sim::Accounts a;
    sim::LoadProblems problems;
    return a.Load(image, problems) && problems.empty() && a.Check(id, password) == sim::LoginResult::Ok;
  };
  auto extra = [&](const char* id) {
    sim::Accounts a;
    sim::LoadProblems problems;
    const sim::User* u = a.Load(image, problems) ? a.Find(id) : nullptr;
    return u && u->extras.count("K") ? u->extras.at("K") : std::string("<none>");
  };

  write(AccountsSource({{"a", "a1"}, {"b", "b1"}}, "one"));
  ASSERT_EQ(InstallAccounts(dir), 0);
  EXPECT_TRUE(logsIn("a", "a1"));
  EXPECT_TRUE(logsIn("b", "b1"));
  std::ifstream in(image, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The literal is split before the a because a hex escape takes every hex digit that follows, and
  // \x64a would be read as one number.
  EXPECT_NE(text.find("\xA5\xDC\xBD\x64" "a"), std::string::npos) << "the names in CP950";
  struct stat st{};
  ASSERT_EQ(stat(image.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // a's password is set in the image; the source gives b a new one, adds c and changes a's Extra.
  ASSERT_EQ(RunPasswd(image, "a", "a-mine"), 0);
  // Three cases in one build: a was changed in the image and not in the source's password, b was
  // changed only in the source, and c is new.
  write(AccountsSource({{"a", "a1"}, {"b", "b2"}, {"c", "c1"}}, "two"));
  ASSERT_EQ(InstallAccounts(dir), 0);
  EXPECT_TRUE(logsIn("a", "a-mine")) << "set in the image: kept";
  EXPECT_TRUE(logsIn("b", "b2")) << "the image had the source's old one: the new one wins";
  EXPECT_TRUE(logsIn("c", "c1"));
  EXPECT_EQ(extra("a"), "two");

  // A tree made before the record: every password of the image stays, the rest follows the source.
  ASSERT_EQ(RunPasswd(image, "b", "b-mine"), 0);
  // Without the record the step cannot tell a password set in the image from an old one of the
  // source, so b keeps b-mine although the source now says b3. Only d, unknown to the image, takes
  // its password from the source.
  ASSERT_EQ(unlink(dir.file("base.xml").c_str()), 0);
  write(AccountsSource({{"a", "a3"}, {"b", "b3"}, {"c", "c1"}, {"d", "d1"}}, "three"));
  ASSERT_EQ(InstallAccounts(dir), 0);
  EXPECT_TRUE(logsIn("a", "a-mine"));
  EXPECT_TRUE(logsIn("b", "b-mine"));
  EXPECT_TRUE(logsIn("d", "d1"));
  EXPECT_EQ(extra("a"), "three");

  // A source that does not convert leaves the image as it was.
  write("<Accounts><User id=\"a\" name=\"\xF0\x9F\x98\x80\"/></Accounts>");
  // The four-byte UTF-8 character in the name has no CP950 form. This source also lists a alone,
  // so d still logging in shows that the image was not replaced.
  EXPECT_NE(InstallAccounts(dir), 0);
  EXPECT_TRUE(logsIn("d", "d1"));
}

TEST(SimAccounts, TheShippedDemoUserLogsInWithTheDocumentedPasswordOnly) {
  sim::Accounts a;
  sim::LoadProblems problems;
  ASSERT_TRUE(a.Load(AccountsPath(), problems));
  EXPECT_TRUE(problems.empty());
  // User ids and exchange codes are matched without regard to case: the user is found as DEMO and
  // as demo, and entitled to "tw". Passwords are compared exactly.
  const sim::User* demo = a.Find("DEMO");
  ASSERT_TRUE(demo);
  EXPECT_EQ(demo->name, "示範用戶");
  EXPECT_TRUE(demo->IsEntitled("tw"));
  EXPECT_FALSE(demo->IsEntitled("US"));
  EXPECT_EQ(demo->accounts.size(), 2u);
  EXPECT_EQ(demo->extras.at("Features"), "@LUMO@");
  EXPECT_EQ(a.Check("demo", zephtest::kDemoPassword), sim::LoginResult::Ok);
  for (const char* pwd : {"", "demo", "DEMO1234", "demo12345"})
    EXPECT_EQ(a.Check("demo", pwd), sim::LoginResult::WrongPassword) << pwd;
  EXPECT_EQ(a.Check("nobody", "x"), sim::LoginResult::NoSuchUser);
  // Only its hash is in the file.
  std::ifstream in(AccountsPath(), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The search includes the opening quote, so it looks for an attribute value that begins with the
  // password rather than for the word anywhere in the file.
  EXPECT_EQ(text.find(std::string("\"") + zephtest::kDemoPassword), std::string::npos);
  EXPECT_NE(text.find("pbkdf2-sha256$"), std::string::npos);
}

TEST(SimAccounts, AUserWithoutAPasswordCannotLogIn) {
  sim::Accounts a;
  sim::LoadProblems problems;
  // An empty password is valid in the file and loads, but it matches nothing, not even an empty
  // input. The result differs from WrongPassword so that its text can point to the tool that sets
  // one.
  ASSERT_TRUE(a.LoadText(R"(<Accounts><User id="u" name="U" password=""/></Accounts>)", "a.xml", problems));
  for (const char* pwd : {"", "demo", "password"}) EXPECT_EQ(a.Check("u", pwd), sim::LoginResult::NoPassword);
  EXPECT_NE(std::string(sim::LoginResultText(sim::LoginResult::NoPassword)).find("zephpasswd"), std::string::npos);
}

TEST(SimAccounts, ThePasswordToolSetsAHashThatChecksRightAndWrong) {
  zephtest::TempDir dir;
  const std::string file = Copy(AccountsPath(), dir.file("Accounts.xml"));
  // The space checks that the whole input line is taken as the password, not just its first word.
  ASSERT_EQ(RunPasswd(file, "demo", "s3cret pass"), 0);
  struct stat st{};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "the accounts file is private";
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find("s3cret"), std::string::npos) << "never in the clear";
  EXPECT_NE(text.find("pbkdf2-sha256$"), std::string::npos);
  EXPECT_NE(text.find("示範期貨帳戶"), std::string::npos) << "the rest of the file is kept, CP950 and all";

  sim::Accounts a;
  sim::LoadProblems problems;
  ASSERT_TRUE(a.Load(file, problems));
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(a.Check("demo", "s3cret pass"), sim::LoginResult::Ok);
  EXPECT_EQ(a.Check("demo", "s3cret pas"), sim::LoginResult::WrongPassword);
  EXPECT_EQ(a.Check("demo", "S3cret pass"), sim::LoginResult::WrongPassword);
  sim::LoginResult r;
  // A failed login returns session 0 and gives the reason through r, so 0 can never be a valid
  // session.
  EXPECT_EQ(a.Login("demo", "nope", 1, &r), 0);
  EXPECT_EQ(r, sim::LoginResult::WrongPassword);
  const int64_t session = a.Login("demo", "s3cret pass", 1000, &r);
  ASSERT_NE(session, 0);
  sim::LoginSession info;
  ASSERT_TRUE(a.GetSession(session, info));
  EXPECT_EQ(info.user, "demo");
  EXPECT_EQ(info.loginMs, 1000);
  EXPECT_TRUE(a.Logout(session));
  // The first logout removed the session, so the same number is unknown the second time.
  EXPECT_FALSE(a.Logout(session));

  EXPECT_NE(RunPasswd(file, "nobody", "x"), 0) << "an unknown user is refused";
  EXPECT_NE(RunPasswd(file, "demo", ""), 0) << "an empty password is refused";
}

TEST(SimAccounts, SaltsDifferAndDamagedHashesLockTheUserOut) {
  // Equal passwords give different strings because each has its own salt. The salt is part of the
  // string, which is why both still verify.
  const std::string h1 = sim::Accounts::HashPassword("same"), h2 = sim::Accounts::HashPassword("same");
  EXPECT_NE(h1, h2);
  EXPECT_TRUE(sim::Accounts::VerifyPassword("same", h1));
  EXPECT_TRUE(sim::Accounts::VerifyPassword("same", h2));
  std::string tampered = h1;
  // Changes the last digit whatever it was: 0 becomes 1 and anything else becomes 0. The string
  // stays well formed, so it is the comparison that has to fail.
  tampered.back() = tampered.back() == '0' ? '1' : '0';
  EXPECT_FALSE(sim::Accounts::VerifyPassword("same", tampered));
  // The iteration count is read from the stored string, so it has to be limited before hashing
  // starts; otherwise one bad entry could stall a login.
  EXPECT_FALSE(sim::Accounts::VerifyPassword("same", "pbkdf2-sha256$999999999$00112233445566778899aabbccddeeff$00"))
      << "an absurd iteration count is refused, not run";
  // An empty string is how HashPassword reports a refusal. The 1000 used for the sources above is
  // accepted, 10 is not.
  EXPECT_EQ(sim::Accounts::HashPassword("x", 10), "") << "too few iterations";
}

TEST(SimAccounts, BadFilesNameTheLineAndKeepTheGoodUsers) {
  const std::string text =
      "<?xml version=\"1.0\" encoding=\"Big5\"?>\n"
      "<Accounts>\n"
      "  <User id=\"a\" password=\"\"/>\n"
      "  <User name=\"no id\"/>\n"
      "  <User id=\"A\"/>\n"
      "  <User id=\"b\" password=\"plain-text\"/>\n"
      "  <User id=\"c\"><Account kind=\"9\" id=\"x\"/></User>\n"
      "</Accounts>\n";
  sim::Accounts a;
  sim::LoadProblems problems;
  // Loading succeeds although entries are bad, so a caller has to look at problems as well as the
  // result.
  ASSERT_TRUE(a.LoadText(text, "acc.xml", problems));
  ASSERT_EQ(problems.size(), 4u);
  const int lines[] = {4, 5, 6, 7};
  const char* says[] = {"lacks id", "duplicate user", "damaged", "bad <Account>"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(problems[i].file, "acc.xml");
    EXPECT_EQ(problems[i].line, lines[i]);
    EXPECT_NE(problems[i].text.find(says[i]), std::string::npos) << problems[i].text;
  }
  // The users left are a, b and c. The one without an id and the duplicate are dropped, while b
  // and c stay without their bad password and account.
  EXPECT_EQ(a.Users().size(), 3u);
  EXPECT_EQ(a.Check("b", "plain-text"), sim::LoginResult::NoPassword) << "a damaged entry never logs in";

  sim::Accounts broken;
  problems.clear();
  EXPECT_FALSE(broken.LoadText("<Accounts>\n<User id=\"x\">\n</Accounts>\n", "cut.xml", problems));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].line, 3);
}
