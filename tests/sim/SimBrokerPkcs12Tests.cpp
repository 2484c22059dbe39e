// PKCS#12 files of the simulated users' certificates, and the build tool
// that makes them with a password taken from its settings file.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <fstream>
#include <iterator>
#include <string>

#include "InstallImage.h"
#include "TempDir.h"
#include "sim/BrokerCertMake.h"

// POSIX leaves it to the program to declare environ; it is handed to posix_spawn so that the tool
// runs with the test's own environment.
extern char** environ;

namespace {

// Binary mode keeps the DER bytes of a .pfx unchanged. A file that cannot be opened reads as an
// empty string, so a missing file shows up in the caller's checks.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Permission bits alone, without the file type; -1 when stat fails, so a missing file can never
// compare equal to 0600 or 0700.
int Mode(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

// Runs zephsimcerts on dir, its stdout and stderr into output; its exit code.
int RunTool(const std::string& dir, const std::string& output) {
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // Descriptor 1 must be opened on the log before it is duplicated to 2. In the other order stderr
  // would still go to the test's own stdout, and the checks for leaked secrets would miss it.
  posix_spawn_file_actions_addopen(&fa, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&fa, 1, 2);
  std::string tool = ZEPHSIMCERTS_PATH;
  char* argv[] = {tool.data(), const_cast<char*>(dir.c_str()), nullptr};
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, tool.c_str(), &fa, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&fa);
  int st = 0;
  // posix_spawn returns its error number rather than setting errno. A tool that did not start,
  // could not be waited for or was ended by a signal gives -1, so 0 means a normal exit with
  // success.
  if (rc != 0 || ::waitpid(pid, &st, 0) != pid) return -1;
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

std::string PasswordIn(const std::string& settings) {
  const size_t at = settings.find("[PFX]\nPassword=");
  if (at == std::string::npos) return std::string();
  // "[PFX]\n" is 6 characters and "Password=" 9, hence 15. The key has to be the first line of its
  // section to be found. Without a closing newline the count becomes huge and substr stops at the
  // end of the text.
  const size_t from = at + 15;
  return settings.substr(from, settings.find('\n', from) - from);
}

}  // namespace

TEST(SimPkcs12, OpensWithItsPasswordOnly) {
  constexpr int64_t kFrom = 1577836800000, kTo = 2082758399000;
  const sim::MadeCert ca = sim::MakeCertificate("Test CA", kFrom, kTo, 1);
  const sim::MadeCert user = sim::MakeCertificate("test user", kFrom, kTo, 2, ca.certPem, ca.keyPem);
  const std::string der = sim::MakePkcs12(user.certPem, user.keyPem, ca.certPem, "s3cret-Pw", "test user");
  ASSERT_FALSE(der.empty());
  sim::MadeCert back;
  ASSERT_TRUE(sim::ReadPkcs12(der, "s3cret-Pw", back));
  EXPECT_EQ(back.certPem, user.certPem);
  EXPECT_FALSE(back.keyPem.empty());
  // The key that was read back is tested by use: signing must give a non-empty result with it and
  // the certificate read beside it.
  EXPECT_EQ(sim::SignText("x", back.certPem, back.keyPem).empty(), false) << "the key signs";
  sim::MadeCert no;
  EXPECT_FALSE(sim::ReadPkcs12(der, "wrong", no));
  EXPECT_FALSE(sim::ReadPkcs12("not der", "s3cret-Pw", no));
  EXPECT_TRUE(sim::MakePkcs12(user.certPem, user.keyPem, ca.certPem, "", "x").empty()) << "no empty password";
  // The marker of a PEM key must not appear in the bytes, which would mean the key was stored as
  // readable text.
  EXPECT_EQ(der.find("PRIVATE KEY"), std::string::npos);
}

TEST(SimPkcs12, TheToolTakesThePasswordFromItsSettingsOrWritesARandomOne) {
  struct Case {
    const char* name;
    std::string settings;  // Certs.ini before the run ("" none)
    std::string password;  // expected ("" a random one)
  };
  const Case cases[] = {
      {"set before the build", "[Other]\nKey=1\n[PFX]\nPassword=Chosen-Pw-42\n", "Chosen-Pw-42"},
      {"no settings file", "", ""},
      {"a settings file without it", "[Other]\nKey=1", ""},
  };
  // Empty for the first random case, whose comparison then passes for any real password; the
  // second random case is compared with the first one's password.
  std::string firstRandom;
  for (const Case& c : cases) {
    zephtest::TempDir tmp;
    const std::string dir = tmp.file("Certs");
    // The case without settings leaves the directory missing, so the tool has to create it, and
    // the 0700 check below then covers both a new and an existing directory.
    if (!c.settings.empty()) {
      ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
      std::ofstream(dir + "/Certs.ini") << c.settings;
      // Planted so that the later check proves the tool removes a CA key it finds, not merely that
      // it writes none.
      std::ofstream(dir + "/ca.key") << "an earlier build's CA key";
    }
    const std::string out = tmp.file("tool.log");
    ASSERT_EQ(RunTool(dir, out), 0) << c.name << ": " << ReadAll(out);
    const std::string settings = ReadAll(dir + "/Certs.ini");
    const std::string password = PasswordIn(settings);
    if (!c.password.empty()) {
      EXPECT_EQ(password, c.password) << c.name;
    } else {
      // As long as the certificate dialog takes (20), so a user can type it.
      EXPECT_EQ(password.size(), 20u) << c.name;
      EXPECT_NE(password, firstRandom) << c.name << ": not a built-in value";
      firstRandom = password;
    }
    if (c.settings.find("[Other]") != std::string::npos) {
      EXPECT_NE(settings.find("[Other]\nKey=1"), std::string::npos) << c.name << ": other settings kept";
    }
    EXPECT_NE(access((dir + "/ca.key").c_str(), F_OK), 0) << c.name << ": the CA's key is not kept";
    for (const char* f : {"Certs.ini", "demo1.key", "demo2.key", "second1.key", "demo1.pfx", "demo2.pfx",
                          "second1.pfx", "web-server.key"})
      EXPECT_EQ(Mode(dir + "/" + f), 0600) << c.name << ": " << f;
    EXPECT_EQ(Mode(dir), 0700) << c.name;
    for (const char* f : {"demo1.pfx", "demo2.pfx", "second1.pfx"}) {
      sim::MadeCert m;
      ASSERT_TRUE(sim::ReadPkcs12(ReadAll(dir + "/" + f), password, m)) << c.name << ": " << f;
      const std::string name(f);
      // Four characters are cut for ".pfx": "demo1.pfx" becomes "demo1" and is compared with
      // demo1.pem.
      EXPECT_EQ(m.certPem, ReadAll(dir + "/" + name.substr(0, name.size() - 4) + ".pem")) << c.name;
    }
    // What the tool printed holds neither the password nor key material.
    const std::string log = ReadAll(out);
    EXPECT_EQ(log.find(password), std::string::npos) << c.name;
    EXPECT_EQ(log.find("PRIVATE"), std::string::npos) << c.name;
    const std::string key = ReadAll(dir + "/demo1.key");
    // Skips the PEM header line and looks for 40 characters of the key's body. If demo1.key were
    // missing the searched text would be empty, which is found at position 0, so the check fails
    // then too.
    EXPECT_EQ(log.find(key.substr(key.find('\n') + 1, 40)), std::string::npos) << c.name;
  }
}

TEST(SimPkcs12, TheInstallImageHasTheDemoFilesUnderItsSettingsPassword) {
  const std::string dir = zephtest::InstallPath("Sim/Certs");
  EXPECT_EQ(Mode(dir + "/Certs.ini"), 0600);
  const std::string password = PasswordIn(ReadAll(dir + "/Certs.ini"));
  // Stops here on a missing setting, since the files below are to be opened with this very
  // password.
  ASSERT_FALSE(password.empty());
  for (const char* f : {"demo1.pfx", "demo2.pfx", "second1.pfx"}) {
    EXPECT_EQ(Mode(dir + "/" + f), 0600) << f;
    sim::MadeCert m;
    EXPECT_TRUE(sim::ReadPkcs12(ReadAll(dir + "/" + f), password, m)) << f;
  }
}
