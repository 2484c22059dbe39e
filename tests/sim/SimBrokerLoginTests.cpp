// The simulated broker's trade logins, sessions, password changes and
// certificates, and the signature check of orders.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "InstallImage.h"
#include "SimTestSupport.h"
#include "TempDir.h"
#include "sim/Broker.h"
#include "sim/BrokerCertCheck.h"
#include "sim/BrokerCertMake.h"
#include "sim/BrokerCertSign.h"
#include "sim/BrokerLogin.h"

namespace {

using namespace sim;

// Logins, certificate dates and status checks all take their time from this constant, so no result
// in the tests built on kBroker depends on the day they run.
constexpr int64_t kNow = 1767600000000;  // 2026-01-05 08:00 UTC
constexpr int64_t kDayMs = 86400000;

// One setup feeds both the Broker and the login loader. Service S tells an open session of a
// second login, while F refuses it. Kind 3 BADKIND and NOBRANCH, a kind 2 login without a branch,
// are the two entries the loader must skip. The user other has no usable password, one certificate
// from the wrong CA and one whose file is never written.
constexpr const char* kBroker = R"(<?xml version="1.0" encoding="Big5"?>
<Broker>
  <Service id="S" name="S" type="1" markets="1" brokerId="9A95" secondLogin="tell">
    <Branch id="9A95" code="9A95" name="B" market="S"/>
    <Fees feeRate="0.001425" minFee="20" taxRate="0.003" maxLots="499"/>
    <Window market="S" tradeType="0" open="0900" close="1330"/>
  </Service>
  <Service id="F" name="F" type="2" markets="2" brokerId="F021" secondLogin="refuse">
    <Branch id="F021000" code="F021000" name="F" market="F"/>
    <Window market="F" tradeType="0" open="0845" close="1345"/>
  </Service>
  <Account kind="1" id="0012345" branch="9A95" service="S" user="demo" name="A">
    <Money cash="100000000"/>
  </Account>
  <Account kind="2" id="7654321" branch="F021000" service="F" user="demo" name="F"/>
  <Login user="demo" kind="1" id="A123456789" tradeUser="T001" rights="Exch,News" mustChange="1">
    <UserId id="A123456789B"/>
    <Extra key="MultiUID" value="A123456789,A123456789B"/>
  </Login>
  <Login user="demo" kind="2" id="0012345" branch="9A95" services="S" alert="1" rights="App"/>
  <Login user="demo" kind="4" id="7654321" branch="F021000" services="F" maxTries="2"/>
  <Login user="demo" kind="8" id="demo" minVersion="300" updateUrl="http://update.sim/peloWend"/>
  <Login user="demo" kind="1" id="TEST01" test="1"/>
  <Login user="demo" kind="1" id="OFF01" disabled="1"/>
  <Login user="other" kind="1" id="NOPW"/>
  <Login user="demo" kind="3" id="BADKIND"/>
  <Login user="demo" kind="2" id="NOBRANCH"/>
  <CA file="ca.pem"/>
  <Certificate user="demo" kind="1" file="valid.pem" required="1"/>
  <Certificate user="demo" kind="2" file="ending.pem"/>
  <Certificate user="demo" kind="3" file="expired.pem"/>
  <Certificate user="other" kind="1" file="foreign.pem"/>
  <Certificate user="other" kind="2" file="missing.pem"/>
</Broker>
)";

// The three passwords differ so that a test can tell which one a login was checked against: the
// user's own, that of the further user id, or that of the kind 4 login.
const char* const kDemoPw = "demo123", *const kFurtherPw = "second1", *const kFutPw = "fut1234";

// A login with a TradeLogin entry here takes only that entry's password; the demo user's other
// logins fall back to the password of the User element. Hence A123456789 takes kDemoPw, but
// A123456789B answers WrongPassword to it.
std::string AccountsXml() {
  return std::string(R"(<?xml version="1.0" encoding="Big5"?>
<Accounts>
  <User id="demo" name="D" password=")") +
         Accounts::HashPassword(kDemoPw, 1000) + R"(" rights="TRADE" exchanges="TW,TF">
    <TradeLogin kind="1" id="A123456789B" password=")" + Accounts::HashPassword(kFurtherPw, 1000) + R"("/>
    <TradeLogin kind="4" id="7654321" password=")" + Accounts::HashPassword(kFutPw, 1000) + R"("/>
  </User>
  <User id="other" name="O" password=""/>
</Accounts>
)";
}

// ---- certificates made here: a CA, a foreign CA and the users' --------------

struct Pki {
  // The process's own folder: runs side by side never read each other's certificates.
  zephtest::TempDir folder;
  // Env hands this folder to BrokerLogins, so the constructor must have written the files before
  // any logins are built.
  std::string dir;
  MadeCert ca, valid, ending, expired, foreignCa, foreign;
  Pki() {
    dir = folder.path();
    // The CA comes first because the next three certificates are signed with its certificate and
    // key. It starts 400 days back, as early as the expired certificate, so that one fails by its
    // end date alone.
    ca = MakeCertificate("Sim CA", kNow - 400 * kDayMs, kNow + 3650 * kDayMs, 1);
    // Serial 2 here is what the status test reads back as "02". The key made for this certificate
    // is passed on to the later ones.
    valid = MakeCertificate("demo 1", kNow - 10 * kDayMs, kNow + 365 * kDayMs, 2, ca.certPem, ca.keyPem);
    // The same key in every certificate of the user: only the certificate differs.
    ending = MakeCertificate("demo 2", kNow - 10 * kDayMs, kNow + 10 * kDayMs, 3, ca.certPem, ca.keyPem, valid.keyPem);
    // Ended one day before kNow, so it is out of date without any margin of days coming into it.
    expired = MakeCertificate("demo 3", kNow - 400 * kDayMs, kNow - kDayMs, 4, ca.certPem, ca.keyPem, valid.keyPem);
    // This CA is never written to the folder. The broker knows only ca.pem, so foreign.pem is
    // within its dates and well formed yet has no issuer the broker accepts.
    foreignCa = MakeCertificate("Other CA", kNow - kDayMs, kNow + 365 * kDayMs, 1);
    foreign = MakeCertificate("other 1", kNow - kDayMs, kNow + 365 * kDayMs, 5, foreignCa.certPem, foreignCa.keyPem,
                              valid.keyPem);
    // Only certificates go to disk; the private keys stay in memory for Sign. An empty certificate
    // means that making it failed, which is reported here by file name instead of showing up later
    // as an odd status.
    for (auto [file, c] : {std::pair{"ca.pem", &ca}, {"valid.pem", &valid}, {"ending.pem", &ending},
                           {"expired.pem", &expired}, {"foreign.pem", &foreign}}) {
      EXPECT_FALSE(c->certPem.empty()) << file;
      std::ofstream(dir + "/" + file) << c->certPem;
    }
  }
  // Signs with the key of valid whichever certificate is given. That fits ending, expired and
  // foreign, which were made with this key, so their refusals come from the certificate and not
  // from a key mismatch. The two CA certificates have other keys and must not be passed.
  std::string Sign(const std::string& text, const MadeCert& c) const { return SignText(text, c.certPem, valid.keyPem); }
};

// Built on the first call and then shared by every test in the process, so tests must leave its
// files alone. Revocation is set through an Env's logins and does not touch them.
Pki& Certs() {
  static Pki pki;
  return pki;
}

// The broker's setup, users and logins, with what the logins told.
struct Env {
  // Each Env has its own folder, because a password change rewrites the accounts file in it.
  zephtest::TempDir folder;
  BrokerSetup broker;
  Accounts users;
  std::string accountsPath;
  // A pointer, since the logins can be built only after the broker, users and files are ready in
  // the constructor body. Declared after broker and users, it is destroyed before them.
  std::unique_ptr<BrokerLogins> logins;
  std::vector<LoginEvent> events;
  std::vector<std::string> log;

  // The accounts text can be replaced so that a test can start again on a file that an earlier Env
  // wrote back. The seed goes to the logins and also names the accounts file.
  explicit Env(uint64_t seed = 42, const std::string& accountsText = AccountsXml()) {
    LoadProblems problems;
    EXPECT_TRUE(broker.LoadText(kBroker, "broker.xml", problems));
    BrokerLoginSetup setup;
    EXPECT_TRUE(LoadLoginSetup(kBroker, "broker.xml", setup, problems));
    EXPECT_TRUE(users.LoadText(accountsText, "accounts.xml", problems));
    // The two bad logins are reported and skipped.
    EXPECT_EQ(problems.size(), 2u);
    accountsPath = folder.file("brokerlogin-accounts-" + std::to_string(seed) + ".xml");
    // The file must hold the same text that is loaded into users and logins, because a password
    // change is written back to this path.
    std::ofstream(accountsPath) << accountsText;
    logins = std::make_unique<BrokerLogins>(broker, std::move(setup), users, seed, accountsPath, Certs().dir);
    // Emptied so that the check after LoadPasswords sees only that call's problems and not the two
    // expected from the setup.
    problems.clear();
    EXPECT_TRUE(logins->LoadPasswords(accountsText, "accounts.xml", problems));
    EXPECT_TRUE(problems.empty());
    // Both callbacks hold this Env's address, so an Env must stay where it was built and not be
    // moved. They are set before the first login, so events[0] is the answer to a test's first
    // call.
    logins->Subscribe([this](const LoginEvent& e) { events.push_back(e); });
    logins->SetLog([this](const std::string& l) { log.push_back(l); });
  }
  // The default version 400 lies above the kind 8 login's minVersion of 300, so an update is
  // forced only where a test passes a lower one. The time is fixed at kNow.
  LoginAnswer Login(const std::string& svc, int kind, const std::string& id, const std::string& pw,
                    const std::string& branch = "", int version = 400) {
    LoginRequest r;
    r.service = svc;
    r.kind = kind;
    r.id = id;
    r.branch = branch;
    r.password = pw;
    r.clientVersion = version;
    return logins->Login(r, kNow);
  }
};

// ---- logins -------------------------------------------------------------------

TEST(SimBrokerLogin, AnswersEveryKindAndRefusal) {
  // Each row is one login try on a fresh broker. The first row gives its id in lower case and must
  // still match A123456789. Versions 300 and 299 stand on either side of minVersion 300: the limit
  // itself is let in, one below is not.
  struct Case {
    const char* what;
    const char* service;
    int kind;
    const char* id;
    const char* branch;
    const char* password;
    int version;
    LoginCode code;
    // How many accounts the session sees: 2 for the kinds that cover the whole user, 1 for a login
    // to a single account, and 0 for a test login or a refusal.
    size_t accounts;
  } cases[] = {
      {"kind 1", "S", 1, "a123456789", "", kDemoPw, 400, LoginCode::Ok, 2},
      {"further user id, own password", "S", 1, "A123456789B", "", kFurtherPw, 400, LoginCode::Ok, 2},
      {"further user id, the login's password", "S", 1, "A123456789B", "", kDemoPw, 400, LoginCode::WrongPassword, 0},
      {"kind 2 with its branch", "S", 2, "0012345", "9A95", kDemoPw, 400, LoginCode::Ok, 1},
      {"kind 2, other branch", "S", 2, "0012345", "9A96", kDemoPw, 400, LoginCode::NoSuchLogin, 0},
      {"kind 2, service it does not see", "F", 2, "0012345", "9A95", kDemoPw, 400, LoginCode::NoSuchLogin, 0},
      {"kind 4, its own password", "F", 4, "7654321", "F021000", kFutPw, 400, LoginCode::Ok, 1},
      {"kind 4, the user's password", "F", 4, "7654321", "F021000", kDemoPw, 400, LoginCode::WrongPassword, 0},
      {"kind 8", "S", 8, "demo", "", kDemoPw, 300, LoginCode::Ok, 2},
      {"kind 8, old client", "S", 8, "demo", "", kDemoPw, 299, LoginCode::ForcedUpdate, 0},
      {"wrong password", "S", 1, "A123456789", "", "demo124", 400, LoginCode::WrongPassword, 0},
      {"kind that does not match", "S", 2, "A123456789", "", kDemoPw, 400, LoginCode::NoSuchLogin, 0},
      {"test login: no accounts", "S", 1, "TEST01", "", kDemoPw, 400, LoginCode::Ok, 0},
      {"disabled", "S", 1, "OFF01", "", kDemoPw, 400, LoginCode::Disabled, 0},
      {"no password set", "S", 1, "NOPW", "", "", 400, LoginCode::NoPassword, 0},
      {"unknown service", "X", 1, "A123456789", "", kDemoPw, 400, LoginCode::NoSuchService, 0},
      {"bad kind skipped at load", "S", 3, "BADKIND", "", kDemoPw, 400, LoginCode::NoSuchLogin, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new Env for each row, since wrong tries, open sessions and events would otherwise carry
    // over; a second login on service S, for one, adds a Status event and breaks the count of one
    // below.
    Env env;
    const LoginAnswer a = env.Login(c.service, c.kind, c.id, c.password, c.branch, c.version);
    EXPECT_EQ(a.code, c.code) << a.text;
    EXPECT_EQ(a.text, LoginCodeText(c.code));
    EXPECT_EQ(a.session.accounts.size(), c.accounts);
    // A session id exists exactly when the login succeeded, so callers can tell a refusal by the
    // empty id as well as by the code.
    EXPECT_EQ(a.session.id.empty(), c.code != LoginCode::Ok);
    EXPECT_EQ(env.logins->Sessions().size(), c.code == LoginCode::Ok ? 1u : 0u);
    ASSERT_EQ(env.events.size(), 1u);
    EXPECT_EQ(env.events[0].kind, c.code == LoginCode::Ok ? LoginEvent::Kind::LoggedIn : LoginEvent::Kind::Refused);
    if (c.code == LoginCode::ForcedUpdate) {
      EXPECT_EQ(a.updateUrl, "http://update.sim/peloWend");
    }
  }
}

TEST(SimBrokerLogin, CarriesFlagsRightsExtrasAndWhatTheSessionSees) {
  Env env;
  LoginRequest r;
  r.service = "S";
  r.kind = 1;
  r.id = "A123456789";
  r.password = kDemoPw;
  r.clientIp = "10.1.2.3";
  // Called directly because the Env helper does not fill in clientIp, which must come back as the
  // ClientIP extra next to the extras from the setup.
  const LoginAnswer a = env.logins->Login(r, kNow);
  ASSERT_EQ(a.code, LoginCode::Ok);
  EXPECT_TRUE(a.mustChange);
  EXPECT_FALSE(a.passwordAlert);
  EXPECT_EQ(a.tradeUser, "T001");
  EXPECT_EQ(a.rights, (std::vector<std::string>{"Exch", "News"}));
  EXPECT_EQ(a.extras.at("MultiUID"), "A123456789,A123456789B");
  EXPECT_EQ(a.extras.at("ClientIP"), "10.1.2.3");
  // This login names no services in the setup, so it sees all that the user has accounts in. The
  // kind 2 login below names S and is held to it.
  EXPECT_EQ(a.session.services, (std::vector<std::string>{"S", "F"}));
  EXPECT_EQ(a.session.accounts, (std::vector<std::string>{"0012345", "7654321"}));
  EXPECT_EQ(a.session.userId, "A123456789");
  EXPECT_EQ(a.session.timeMs, kNow);
  EXPECT_EQ(a.session.seed.size(), 16u);
  EXPECT_EQ(a.session.keyMaterial.size(), 64u);
  EXPECT_EQ(a.session.checkKey.size(), 16u);
  EXPECT_EQ(a.session.loginText.size(), 24u);

  const LoginAnswer b = env.Login("S", 2, "0012345", kDemoPw, "9A95");
  EXPECT_TRUE(b.passwordAlert);
  EXPECT_FALSE(b.mustChange);
  EXPECT_EQ(b.session.services, std::vector<std::string>{"S"});
  EXPECT_TRUE(env.Login("S", 1, "TEST01", kDemoPw).test);

  BrokerSession s;
  ASSERT_TRUE(env.logins->GetSession(a.session.id, s));
  EXPECT_EQ(s.checkKey, a.session.checkKey);
  EXPECT_EQ(env.logins->Logout(a.session.id, kNow + 1), LoginCode::Ok);
  // Logging out ends the session at once: its id can no longer be looked up, and a second logout
  // with it finds nothing.
  EXPECT_FALSE(env.logins->GetSession(a.session.id, s));
  EXPECT_EQ(env.logins->Logout(a.session.id, kNow + 2), LoginCode::NoSession);
  EXPECT_EQ(env.events.back().kind, LoginEvent::Kind::LoggedOut);
}

TEST(SimBrokerLogin, LocksAfterTheWrongTriesAndAGoodLoginResetsTheCount) {
  Env env;
  // maxTries 2: one wrong try, a good login resets, then two lock it.
  LoginAnswer a = env.Login("F", 4, "7654321", "nope", "F021000");
  EXPECT_EQ(a.code, LoginCode::WrongPassword);
  // One wrong try of the two allowed leaves 2 - 1 = 1.
  EXPECT_EQ(a.triesLeft, 1);
  a = env.Login("F", 4, "7654321", kFutPw, "F021000");
  ASSERT_EQ(a.code, LoginCode::Ok);
  EXPECT_EQ(a.wrongTries, 0);
  // Service F refuses a second login of the same user, so the good session is closed to keep that
  // rule out of the tries that follow.
  EXPECT_EQ(env.logins->Logout(a.session.id, kNow), LoginCode::Ok);
  EXPECT_EQ(env.Login("F", 4, "7654321", "nope", "F021000").code, LoginCode::WrongPassword);
  a = env.Login("F", 4, "7654321", "nope", "F021000");
  // The try that uses up the count already answers Locked, not WrongPassword. With maxTries 2 the
  // first wrong try leaves 1 and the second leaves 0; from then on the right password is turned
  // away too.
  EXPECT_EQ(a.code, LoginCode::Locked);
  EXPECT_EQ(a.triesLeft, 0);
  EXPECT_EQ(env.Login("F", 4, "7654321", kFutPw, "F021000").code, LoginCode::Locked);
  // A script can lock a login too.
  env.logins->Lock(1, "a123456789");
  EXPECT_EQ(env.Login("S", 1, "A123456789", kDemoPw).code, LoginCode::Locked);
}

TEST(SimBrokerLogin, ASecondLoginIsToldToTheFirstOrRefusedAsTheServiceSays) {
  Env env;
  const LoginAnswer first = env.Login("S", 1, "A123456789", kDemoPw);
  // Another kind and another id, but the same user on the same service, which is what makes it a
  // second login.
  const LoginAnswer second = env.Login("S", 2, "0012345", kDemoPw, "9A95");
  ASSERT_EQ(second.code, LoginCode::Ok);
  // The order is: the first session's LoggedIn, a Status addressed to the first session, then the
  // second session's LoggedIn. The earlier session is told before the new one is announced.
  ASSERT_EQ(env.events.size(), 3u);
  EXPECT_EQ(env.events[1].kind, LoginEvent::Kind::Status);
  EXPECT_EQ(env.events[1].code, kSecondLoginStatus);
  EXPECT_EQ(env.events[1].session, first.session.id);
  EXPECT_EQ(env.events[2].session, second.session.id);
  EXPECT_EQ(env.logins->Sessions().size(), 2u);

  // Accepted although the first session, opened through S, also sees F. What counts is the service
  // a session logged in through, not the services it can see.
  const LoginAnswer fut = env.Login("F", 4, "7654321", kFutPw, "F021000");
  ASSERT_EQ(fut.code, LoginCode::Ok);
  EXPECT_EQ(env.Login("F", 1, "A123456789", kDemoPw).code, LoginCode::SecondLoginRefused);
  EXPECT_EQ(env.logins->Logout(fut.session.id, kNow), LoginCode::Ok);
  // The session on F was the only hindrance; the two on S are still open here.
  EXPECT_EQ(env.Login("F", 1, "A123456789", kDemoPw).code, LoginCode::Ok);
}

// A session's id and secrets are drawn fresh: the same seed gives other ones
// in every run, and one session's tell nothing of another's.
TEST(SimBrokerLogin, SessionsAreNewInEveryRun) {
  auto run = [](uint64_t seed) {
    Env env(seed);
    std::vector<std::string> out;
    // Three logins in a row work because service S only tells of a second login. Each adds five
    // strings, so the result has 15, and a string's index modulo 5 says which field it is.
    for (int i = 0; i < 3; ++i) {
      const BrokerSession s = env.Login("S", 1, "A123456789", kDemoPw).session;
      out.insert(out.end(), {s.id, s.seed, s.keyMaterial, s.checkKey, s.loginText});
    }
    return out;
  };
  const std::vector<std::string> a = run(42), b = run(42);
  ASSERT_EQ(a.size(), 15u);
  for (size_t i = 0; i < a.size(); ++i) EXPECT_NE(a[i], b[i]) << i;
  // Five places back is the same field of the session before it, such as 5 against 0 for the two
  // ids.
  for (size_t i = 5; i < a.size(); ++i) EXPECT_NE(a[i], a[i - 5]) << "sessions differ from each other";
  EXPECT_EQ(a[3].size(), 16u);
  EXPECT_EQ(a[4].size(), 24u);
  EXPECT_EQ(a[2].size(), 64u);
}

TEST(SimBrokerLogin, APasswordChangeIsWrittenBackAndHoldsAfterARestart) {
  Env env(7);
  const LoginAnswer a = env.Login("S", 1, "A123456789", kDemoPw);
  ASSERT_EQ(a.code, LoginCode::Ok);
  // None of the refused changes may touch the stored password, which is why the one that succeeds
  // further down can still give kDemoPw as the old one. The refusals cover a wrong old password, a
  // new one too short, with a space or equal to the old, and an unknown session.
  EXPECT_EQ(env.logins->ChangePassword(a.session.id, "wrong12", "newpass9", kNow), LoginCode::WrongPassword);
  EXPECT_EQ(env.logins->ChangePassword(a.session.id, kDemoPw, "short", kNow), LoginCode::BadNewPassword);
  EXPECT_EQ(env.logins->ChangePassword(a.session.id, kDemoPw, "has space1", kNow), LoginCode::BadNewPassword);
  EXPECT_EQ(env.logins->ChangePassword(a.session.id, kDemoPw, kDemoPw, kNow), LoginCode::BadNewPassword);
  EXPECT_EQ(env.logins->ChangePassword("nosuch", kDemoPw, "newpass9", kNow), LoginCode::NoSession);
  ASSERT_EQ(env.logins->ChangePassword(a.session.id, kDemoPw, "newpass9", kNow), LoginCode::Ok);
  EXPECT_EQ(env.events.back().kind, LoginEvent::Kind::PasswordChanged);

  struct stat st {};
  ASSERT_EQ(stat(env.accountsPath.c_str(), &st), 0);
  // The mask drops the file type bits. The test created this file with plain default rights, so
  // 0600 must come from the write back.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::string text;
  {
    std::ifstream f(env.accountsPath);
    std::stringstream ss;
    ss << f.rdbuf();
    text = ss.str();
  }
  // The new password must not stand in the file in plain text.
  EXPECT_EQ(text.find("newpass9"), std::string::npos);
  EXPECT_NE(text.find("<User id=\"other\""), std::string::npos) << "the rest of the file is kept";

  // The trade login has its own password now; the user's own is unchanged.
  Env restarted(8, text);
  const LoginAnswer b = restarted.Login("S", 1, "A123456789", "newpass9");
  EXPECT_EQ(b.code, LoginCode::Ok);
  // The broker setup still says mustChange="1" for this login, so the false must come from what
  // was stored in the accounts file.
  EXPECT_FALSE(b.mustChange) << "the change is remembered";
  EXPECT_EQ(restarted.Login("S", 1, "A123456789", kDemoPw).code, LoginCode::WrongPassword);
  EXPECT_EQ(restarted.Login("S", 8, "demo", kDemoPw).code, LoginCode::Ok);
}


// ---- certificates and signed orders -------------------------------------------

TEST(SimBrokerCert, StatusesByKind) {
  Env env;
  const LoginAnswer a = env.Login("S", 1, "A123456789", kDemoPw);
  // The answer lists the user's certificates of all kinds, in the order of their kinds, not just
  // the one matching the login's kind.
  ASSERT_EQ(a.certificates.size(), 3u);
  EXPECT_EQ(a.certificates[0].status, CertStatus::Valid);
  EXPECT_TRUE(a.certificates[0].required);
  EXPECT_EQ(a.certificates[0].text, "30_憑證有效");
  EXPECT_EQ(a.certificates[0].serial, "02");
  EXPECT_NE(a.certificates[0].subject.find("demo 1"), std::string::npos);
  EXPECT_EQ(a.certificates[1].status, CertStatus::Expiring);
  EXPECT_EQ(a.certificates[2].status, CertStatus::Expired);

  const BrokerCerts& certs = env.logins->Certs();
  // The last argument is the number of days before the end at which a certificate counts as
  // expiring. This one has 10 days left: Expiring under the default, Valid with 5.
  EXPECT_EQ(certs.Status("demo", 2, kNow, 5).status, CertStatus::Valid) << "a shorter day count";
  EXPECT_EQ(certs.Status("other", 1, kNow).status, CertStatus::Invalid) << "issued by another CA";
  EXPECT_EQ(certs.Status("other", 2, kNow).status, CertStatus::Invalid) << "no file";
  // Only the absent file is a problem at load. The expired certificate and the one from the
  // foreign CA load without complaint and are judged when their status is asked for.
  ASSERT_EQ(env.logins->CertProblems().size(), 1u);
  EXPECT_NE(env.logins->CertProblems()[0].file.find("missing.pem"), std::string::npos);
  // No entry at all gives None, whereas an entry whose file is missing gives Invalid.
  EXPECT_EQ(certs.Status("other", 3, kNow).status, CertStatus::None);
  // The certificate begins 10 days before kNow, so 11 days before falls ahead of its start; that
  // side of the span is reported as Expired too.
  EXPECT_EQ(certs.Status("demo", 1, kNow - 11 * kDayMs).status, CertStatus::Expired) << "not yet valid";
  // Set after the reference certs was taken and seen through it. Revocation outweighs dates that
  // are still good.
  env.logins->Certs().SetRevoked("demo", 1, true);
  EXPECT_EQ(certs.Status("demo", 1, kNow).status, CertStatus::Revoked);
}

TEST(SimBrokerCert, OrdersOfAUserWhoMustSignAreChecked) {
  constexpr int kDay = 20260105;
  Env env;
  Market market{simtest::SmallUniverse()};
  // 09:30 lies inside the 0900 to 1330 window of service S, so no order is refused for the hour.
  market.GetClock().SetStepped(simtest::Tw(kDay, 93000));
  Broker broker{market, env.broker};
  CertOrderCheck check(env.logins->Certs());
  broker.SetOrderCheck(&check);
  broker.AdvanceTo(simtest::Tw(kDay, 93000));
  const int sym = market.GetUniverse().FindSymbol("1000.TW")->index;
  OrderRequest r;
  r.account = "0012345";
  r.symbol = "1000.TW";
  r.side = 'B';
  r.quantity = 1000;
  // A buy at the third best bid stays below the best ask, so the one accepted order rests in the
  // book and keeps holding money for the sums at the end.
  r.price = market.QuoteAt(sym, simtest::Tw(kDay, 93000)).bid[2].price;
  Pki& pki = Certs();

  // Each order its own client id, in the text its signature signs.
  struct Case {
    const char* what;
    const MadeCert* by;       // null: unsigned
    // Signing the order's text with a "0" added gives a sound signature of something else, which
    // must not pass for this order.
    const char* textSuffix;   // appended to the sign text
    Refusal code;
    const char* signature = nullptr;  // given as it stands
  } cases[] = {
      {"unsigned", nullptr, "", Refusal::Unsigned},
      {"signed", &pki.valid, "", Refusal::None},
      {"signed by the futures certificate", &pki.ending, "", Refusal::BadSignature},
      {"another text", &pki.valid, "0", Refusal::BadSignature},
      {"expired certificate", &pki.expired, "", Refusal::BadSignature},
      {"foreign CA", &pki.foreign, "", Refusal::BadSignature},
      {"not a signature", nullptr, "", Refusal::BadSignature, "-----BEGIN CMS-----\nAAAA\n-----END CMS-----\n"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before signing, because the client id is part of the signed text. The rows get K1 to K7,
    // and K2 is the one that is accepted.
    r.clientId = "K" + std::to_string(++n);
    // A literal signature comes first, then one made with the row's certificate; with neither, the
    // order goes out unsigned.
    r.signature = c.signature ? c.signature : c.by ? pki.Sign(OrderSignText(r) + c.textSuffix, *c.by) : "";
    const BrokerReply reply = broker.NewOrder(r);
    EXPECT_EQ(reply.code, static_cast<int>(c.code)) << reply.text;
    EXPECT_EQ(reply.ok, c.code == Refusal::None);
  }
  // A signature is of one order: the same order again, or one without a client id, is refused.
  r.clientId = "K2";
  // Signed afresh and correctly, so what refuses it is the used client id and not the signature.
  r.signature = pki.Sign(OrderSignText(r), pki.valid);
  EXPECT_EQ(broker.NewOrder(r).code, static_cast<int>(Refusal::DuplicateOrder));
  r.clientId.clear();
  r.signature = pki.Sign(OrderSignText(r), pki.valid);
  EXPECT_EQ(broker.NewOrder(r).code, static_cast<int>(Refusal::BadSignature));
  // A refused signature holds no money.
  for (const BrokerOrder& o : broker.Orders())
    if (IsFinal(o.state)) {
      EXPECT_EQ(o.reserved, 0);
    }
  AccountMoney m;
  ASSERT_TRUE(broker.Money("0012345", m));
  int64_t held = 0;
  for (const BrokerOrder& o : broker.Orders()) held += o.reserved;
  // The account's total must equal the sum over its orders, so a refused order cannot leave money
  // held on either side.
  EXPECT_EQ(m.reserved, held);

  env.logins->Certs().SetRevoked("demo", 1, true);
  env.logins->Certs().SetRevoked("demo", 2, true);
  // A new client id, so that the refusal cannot be the duplicate check. The same certificate was
  // accepted for K2 before it was revoked.
  r.clientId = "K99";
  r.signature = pki.Sign(OrderSignText(r), pki.valid);
  EXPECT_EQ(broker.NewOrder(r).code, static_cast<int>(Refusal::BadSignature)) << "revoked";
}

// ---- secrets --------------------------------------------------------------------

TEST(SimBrokerLogin, NoSecretReachesTheLogOrTheEvents) {
  Env env;
  // Mistyped and new passwords count as secrets too, as a wrong try is often close to the real
  // one. Session ids are not in the list, so log lines may name them.
  std::vector<std::string> secrets = {kDemoPw, kFurtherPw, kFutPw, "wrongpw1", "newpass9"};
  // Adds a session's secrets only after a good login. A refused one has none to add, and an empty
  // string would be found at the start of every line, failing the test for nothing.
  auto keep = [&](const LoginAnswer& a) {
    if (a.code == LoginCode::Ok)
      secrets.insert(secrets.end(), {a.session.seed, a.session.keyMaterial, a.session.checkKey, a.session.loginText});
    return a;
  };
  keep(env.Login("S", 1, "A123456789", "wrongpw1"));
  const LoginAnswer a = keep(env.Login("S", 1, "A123456789", kDemoPw));
  keep(env.Login("S", 1, "A123456789B", kFurtherPw));
  keep(env.Login("F", 4, "7654321", kFutPw, "F021000"));
  // Version 1 is below minVersion 300, so this takes the forced update path and its log line is
  // searched as well.
  keep(env.Login("S", 8, "demo", kDemoPw, "", 1));
  env.logins->ChangePassword(a.session.id, kDemoPw, "newpass9", kNow);
  env.logins->ChangePassword(a.session.id, "wrongpw1", "newpass9", kNow);
  env.logins->Logout(a.session.id, kNow);
  std::vector<std::string> told = env.log;
  for (const LoginEvent& e : env.events) told.push_back(FormatLoginEvent(e));
  // Makes sure that there is a log to search; with an empty one the loop below would pass without
  // checking anything.
  ASSERT_GT(env.log.size(), 6u);
  for (const std::string& line : told)
    for (const std::string& s : secrets) EXPECT_EQ(line.find(s), std::string::npos) << line;
}

namespace {

// The install image's broker file's login setup.
bool InstalledLoginSetup(BrokerLoginSetup& setup, LoadProblems& problems) {
  // A file that cannot be opened leaves the text empty and is not reported here, so callers must
  // check the result.
  std::ifstream f(zephtest::InstallPath("Sim/Broker.xml"));
  std::stringstream ss;
  ss << f.rdbuf();
  return LoadLoginSetup(ss.str(), "Broker.xml", setup, problems);
}

}  // namespace

TEST(SimBrokerLogin, TheInstallImageHasTheDemoUsersLogins) {
  BrokerLoginSetup setup;
  LoadProblems problems;
  ASSERT_TRUE(InstalledLoginSetup(setup, problems));
  for (const LoadProblem& p : problems) ADD_FAILURE() << FormatProblem(p);
  // The kinds are single bits, so or-ing them collects those found: 1 | 2 | 4 | 8 = 15 means that
  // the demo user has a login of each.
  int kinds = 0;
  bool test = false;
  for (const TradeLogin& l : setup.logins) {
    if (l.user == "demo") kinds |= l.kind;
    test |= l.test;
  }
  EXPECT_EQ(kinds, 1 | 2 | 4 | 8);
  EXPECT_TRUE(test);

  // Its certificates were made at build time, keys readable by the owner only.
  const std::string dir = zephtest::InstallPath("Sim/Certs");
  EXPECT_NE(access((dir + "/ca.key").c_str(), F_OK), 0) << "the image holds no CA key";
  for (const char* key : {"demo1.key", "demo2.key"}) {
    struct stat st {};
    ASSERT_EQ(stat((dir + "/" + key).c_str(), &st), 0) << key;
    EXPECT_EQ(st.st_mode & 0777, 0600u) << key;
  }
  BrokerCerts certs;
  certs.Load(setup.certificates, setup.caFile, dir, problems);
  for (const LoadProblem& p : problems) ADD_FAILURE() << FormatProblem(p);
  // Valid, not Expiring, asks that the installed certificates cover kNow and also run on past it
  // by more than the default day count.
  EXPECT_EQ(certs.Status("demo", 1, kNow).status, CertStatus::Valid);
  EXPECT_EQ(certs.Status("demo", 2, kNow).status, CertStatus::Valid);
  EXPECT_EQ(certs.Status("demo", 3, kNow).status, CertStatus::None);
}

// The certificates read ahead (as a start does on a thread of its own) are
// what a Load then has, as read at once; a file changed between the two is
// read again by the Load.
TEST(SimBrokerCert, CertificatesReadAheadStandOnlyWhileTheirFilesDo) {
  BrokerLoginSetup setup;
  LoadProblems problems;
  ASSERT_TRUE(InstalledLoginSetup(setup, problems));
  zephtest::TempDir dir;
  // Copied so that the test can delete one without harming the install image.
  for (const char* f : {"ca.pem", "demo1.pem", "demo2.pem", "second1.pem"}) {
    std::ifstream in(zephtest::InstallPath("Sim/Certs") + "/" + f, std::ios::binary);
    std::ofstream(dir.file(f), std::ios::binary) << in.rdbuf();
  }
  auto statuses = [&](const BrokerCerts& c) {
    std::vector<CertStatus> out;
    for (int kind = 1; kind <= 3; ++kind) out.push_back(c.Status("demo", kind, kNow).status);
    return out;
  };
  // Loaded before this test reads anything ahead, as the measure for the other two.
  BrokerCerts cold;
  LoadProblems coldProblems;
  cold.Load(setup.certificates, setup.caFile, dir.path(), coldProblems);

  // Joined at once, so the read ahead is complete before the Load; the test is about what is
  // handed over between threads, not about a race.
  std::thread([&] { BrokerCerts::PrepareLoad(setup.certificates, setup.caFile, dir.path()); }).join();
  BrokerCerts ahead;
  LoadProblems aheadProblems;
  ahead.Load(setup.certificates, setup.caFile, dir.path(), aheadProblems);
  EXPECT_EQ(statuses(ahead), statuses(cold));
  EXPECT_EQ(aheadProblems.size(), coldProblems.size());

  std::thread([&] { BrokerCerts::PrepareLoad(setup.certificates, setup.caFile, dir.path()); }).join();
  // Removed between the read ahead and the Load. If the Load took the earlier read unchecked,
  // demo1 would still be Valid.
  ASSERT_EQ(std::remove(dir.file("demo1.pem").c_str()), 0);
  BrokerCerts changed;
  LoadProblems changedProblems;
  changed.Load(setup.certificates, setup.caFile, dir.path(), changedProblems);
  EXPECT_EQ(changed.Status("demo", 1, kNow).status, CertStatus::Invalid) << "the file gone since the read ahead";
  // Compared with the cold load's count instead of a fixed number; the removed file adds exactly
  // one.
  EXPECT_EQ(changedProblems.size(), coldProblems.size() + 1);
}

// The trade logins a newcomer types: the demo user's documented password, and
// the key request of each login id answered from the demo user's certificate.
TEST(SimBrokerLogin, TheDemoTradeLoginsTakeTheDocumentedPasswordAndHaveACertificate) {
  auto read = [](const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  };
  const std::string brokerText = read(zephtest::InstallPath("Sim/Broker.xml"));
  const std::string accountsText = read(zephtest::AccountsPath());
  LoadProblems problems;
  BrokerSetup broker;
  ASSERT_TRUE(broker.LoadText(brokerText, "Broker.xml", problems));
  BrokerLoginSetup setup;
  ASSERT_TRUE(LoadLoginSetup(brokerText, "Broker.xml", setup, problems));
  Accounts users;
  ASSERT_TRUE(users.LoadText(accountsText, "Accounts.xml", problems));
  for (const LoadProblem& p : problems) ADD_FAILURE() << FormatProblem(p);
  zephtest::TempDir dir;
  // The accounts path points into the temporary folder, so nothing is written back to the
  // installed accounts. The setup is moved from here and must not be used afterwards.
  BrokerLogins logins(broker, std::move(setup), users, 7, dir.file("Accounts.xml"), zephtest::InstallPath("Sim/Certs"));
  ASSERT_TRUE(logins.LoadPasswords(accountsText, "Accounts.xml", problems));
  struct Case {
    const char* service;
    int kind;
    const char* id;
    const char* branch;
  };
  for (const Case& c : {Case{"SIMS", 1, "A123456789", ""}, Case{"SIMS", 2, "0012345", "9A95"},
                        Case{"SIMF", 4, "7654321", "F021000"}}) {
    LoginRequest r;
    r.service = c.service;
    r.kind = c.kind;
    r.id = c.id;
    r.branch = c.branch;
    r.password = zephtest::kDemoPassword;
    r.clientVersion = 400;
    EXPECT_EQ(logins.Login(r, kNow).code, LoginCode::Ok) << c.id;
    // Each login gets one wrong try, after its good one, which shows that the documented password
    // is really checked.
    r.password = "wrong-pw";
    EXPECT_EQ(logins.Login(r, kNow).code, LoginCode::WrongPassword) << c.id;
    // The key request names only the login id, with no kind or password, and must still lead to
    // the demo user and a valid certificate.
    const CaKeyAnswer key = LoginCaKey(logins, c.id, kNow);
    EXPECT_TRUE(key.found) << c.id;
    EXPECT_EQ(key.user, "demo") << c.id;
    EXPECT_EQ(key.status, CertStatus::Valid) << c.id;
    EXPECT_FALSE(key.key.empty()) << c.id;
  }
}

}  // namespace
