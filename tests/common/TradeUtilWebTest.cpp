// Web parameters (what the web side must be able to decrypt) and the ways an
// address reaches a browser.
#include <gtest/gtest.h>
#include <windows.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netpacket/packet.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "EncryptEngine.h"
#include "TempDir.h"
#include "TradeUtil.h"
#include "UrlEncoder.h"
#include "zwin/Path.h"

namespace {

// Whether text matches pattern, where '9' is any digit, '*' one or more
// digits or points, and every other character stands for itself.
bool Matches(const std::string& text, const std::string& pattern) {
  // One index moves through the text and never goes back, so '*' takes every digit and point it
  // can reach, and a '9' directly after it could not match.
  size_t i = 0;
  for (char p : pattern) {
    if (p == '*') {
      size_t start = i;
      while (i < text.size() && (isdigit((unsigned char)text[i]) || text[i] == '.')) i++;
      if (i == start) return false;
    } else if (p == '9') {
      if (i >= text.size() || !isdigit((unsigned char)text[i])) return false;
      i++;
    } else {
      if (i >= text.size() || text[i] != p) return false;
      i++;
    }
  }
  // Text left over after the pattern is a mismatch: 20240131-1059590 does not fit 99999999-999999.
  return i == text.size();
}

CString Decode(const CString& s) {
  // Decode returns an array the caller owns, so it is copied before it is deleted.
  char* p = CUrlEncoder::Decode(s);
  CString out(p);
  delete[] p;
  return out;
}

// Rebuilds a key from the text alone, as the receiving side has to, with an engine that shares no
// state with the one that encrypted.
CString Seed(const CString& text) {
  CEncryptEngine e;
  EXPECT_EQ(e.Init(), 0);
  CString seed;
  EXPECT_EQ(e.GenSeed(text, seed), 0);
  return seed;
}

CString Decrypt(const CString& cipher, const CString& key) {
  CEncryptEngine e;
  e.Init();
  CString plain;
  // A failed decryption becomes an ordinary text, so a test can expect a wrong key to fail with
  // the same comparison it uses for a good one.
  return e.DecryptMessage(cipher, key, plain) == 0 ? plain : CString("<fails>");
}

class TradeUtilWeb : public ::testing::Test {
 protected:
  void SetUp() override {
    // The path is static state of the engine, which takes it in Windows form; TearDown clears it
    // so that other tests do not read these settings.
    CEncryptEngine::SetSettingsFile(zwin::ToWinPath(std::string(ZEPH_TEST_INSTALL_DIR) + "/WebParam.ini").c_str());
    m_keySeed = CEncryptEngine::GetKeySeed();
    // The length shows that the settings were really read; without them the tests would stop here
    // and not at a puzzling decryption error.
    ASSERT_EQ(m_keySeed.GetLength(), 36);
  }
  void TearDown() override { CEncryptEngine::SetSettingsFile(nullptr); }
  CString m_keySeed;
};

TEST_F(TradeUtilWeb, StampsFromTheClock) {
  SYSTEMTIME st = {};
  st.wYear = 2024, st.wMonth = 1, st.wDay = 31, st.wHour = 10, st.wMinute = 59, st.wSecond = 59;
  int date = 0, minSec = 0;
  CString stamp;
  CTradeUtil::GetStampParts(st, date, minSec, stamp);
  EXPECT_EQ(date, 20240131);
  // The second number is minute plus second, 59 + 59 = 118, and not a time; at 11:00:00 it is 0.
  // The date is packed as 2024 * 10000 + 1 * 100 + 31.
  EXPECT_EQ(minSec, 118);
  EXPECT_STREQ(stamp, "20240131-105959");
  st.wHour = 11, st.wMinute = 0, st.wSecond = 0;
  CTradeUtil::GetStampParts(st, date, minSec, stamp);
  EXPECT_EQ(minSec, 0);
  EXPECT_STREQ(stamp, "20240131-110000");
  // The time is a packed number, so 93005 has lost its leading zero and must be padded back to
  // 093005.
  EXPECT_STREQ(CTradeUtil::FormatStampText(93005, 20240131), "20240131-093005");
  st.wHour = 9, st.wMinute = 5;
  // The hash stamp ends at the minute and has no dash: 12 digits, against the 15 characters of the
  // other stamp.
  EXPECT_STREQ(CTradeUtil::FormatHashStamp(st), "202401310905");
}

TEST_F(TradeUtilWeb, UrlParameterDecryptsWithTheStampAndTheKey) {
  const CString plain = "acct=9A95-001&name=許功蓋";
  CString stamp, cipher, stamp2, cipher2;
  ASSERT_TRUE(CTradeUtil::EncryptUrlParameter(plain, stamp, cipher));
  // The optional last argument takes the place of the shared key seed, as the failing decryption
  // further down confirms.
  ASSERT_TRUE(CTradeUtil::EncryptUrlParameter(plain, stamp2, cipher2, "OwnKey"));
  EXPECT_EQ(stamp.GetLength(), 15);
  EXPECT_TRUE(Matches(stamp.GetString(), "99999999-999999"));
  // This is the receiver's path: undo the URL encoding, join the stamp and the key seed in that
  // order, derive the seed and decrypt.
  EXPECT_STREQ(Decrypt(Decode(cipher), Seed(stamp + m_keySeed)), plain);
  EXPECT_STREQ(Decrypt(Decode(cipher2), Seed(stamp2 + "OwnKey")), plain);
  EXPECT_STREQ(Decrypt(Decode(cipher2), Seed(stamp2 + m_keySeed)), "<fails>");
  // The cipher text travels in a query: nothing in it needs escaping again.
  EXPECT_EQ(cipher.FindOneOf("+/="), -1);

  const CString keyed = CTradeUtil::EncryptWithKeySeed(plain, "K1");
  // No stamp is returned and no Decode is needed here: the result is not URL-encoded, and the
  // caller's key comes before the shared seed.
  EXPECT_STREQ(Decrypt(keyed, Seed(CString("K1") + m_keySeed)), plain);
}

TEST_F(TradeUtilWeb, GetMessageIsCheckedAndDecryptsFromItsStamp) {
  const CString plain = "id=alice";
  CString method, stamp, cipher;
  ASSERT_TRUE(CTradeUtil::EncryptMessageForGet(plain, method, stamp, cipher));
  EXPECT_STREQ(method, "M1");
  const std::string s = stamp.GetString();
  ASSERT_TRUE(Matches(s, "99999999-999999"));
  CEncryptEngine e;
  e.Init();
  CString seed;
  // The key comes from numbers in the stamp: the date, then minute plus second, skipping the hour
  // at positions 9 and 10. For 20240131-105959 that is 20240131 and 59 + 59 = 118, the same pair
  // GetStampParts gives.
  e.GenSeed(std::stoi(s.substr(0, 8)), std::stoi(s.substr(11, 2)) + std::stoi(s.substr(13, 2)), seed);
  EXPECT_STREQ(Decrypt(Decode(cipher), seed), plain);
  EXPECT_TRUE(CTradeUtil::CheckEncryptMessageForGet(cipher, seed, plain));
  EXPECT_FALSE(CTradeUtil::CheckEncryptMessageForGet(cipher, seed, "id=bob"));
  EXPECT_FALSE(CTradeUtil::CheckEncryptMessageForGet(cipher, Seed("other"), plain));
  // An empty cipher, seed or plain text is a failed check, just like a wrong one.
  EXPECT_FALSE(CTradeUtil::CheckEncryptMessageForGet("", seed, plain));
  EXPECT_FALSE(CTradeUtil::CheckEncryptMessageForGet(cipher, "", plain));
  EXPECT_FALSE(CTradeUtil::CheckEncryptMessageForGet(cipher, seed, ""));
}

TEST_F(TradeUtilWeb, PostDataAppendsTwoHeaderLinesAndAZeroByte) {
  // The header is extended in place, so it must already end with a line break or the first added
  // line would run into it.
  CString header = "Content-Type: text/xml\r\n";
  BYTE* data = nullptr;
  int len = 0;
  ASSERT_TRUE(CTradeUtil::EncryptPostData("<Order/>", header, &data, &len));
  const std::string h = header.GetString();
  const std::string head = "Content-Type: text/xml\r\nX-Dovek-EncMethod: M1\r\nX-Dovek-EncKey: ";
  ASSERT_EQ(h.compare(0, head.size(), head), 0) << h;
  // The key is what lies between the expected start and the closing line break, hence the 2 taken
  // off the length.
  const std::string key = h.substr(head.size(), h.size() - head.size() - 2);
  ASSERT_TRUE(Matches(key, "99999999-*")) << key;
  ASSERT_EQ(h.substr(h.size() - 2), "\r\n");
  ASSERT_GT(len, 0);
  // The zero byte lies at data[len] and is not counted in len, so the buffer holds len + 1 bytes.
  EXPECT_EQ(data[len], 0);
  CEncryptEngine e;
  e.Init();
  CString plain;
  // The body is raw cipher bytes, so it needs no URL decoding, and its seed comes from the
  // header's key text alone.
  EXPECT_EQ(e.DecryptData(data, len, Seed(key.c_str()), plain), 0);
  EXPECT_STREQ(plain, "<Order/>");
  // The buffer belongs to the caller and was allocated as an array.
  delete[] data;
}

TEST_F(TradeUtilWeb, TimedHashIsTheSaltedHashAndKeysTheCipher) {
  CString stamp, hash, cipher;
  ASSERT_TRUE(CTradeUtil::BuildTimedHash("alice", "login2", "plain text", stamp, hash, cipher));
  EXPECT_EQ(stamp.GetLength(), 12);
  CEncryptEngine e;
  e.Init();
  CString want;
  // The hashed text is the salt, the two names and the stamp joined by commas, so the stamp has to
  // travel with the hash for the other side to repeat it.
  e.HashMessage(CEncryptEngine::GetHashSalt() + ",alice,login2," + stamp, want);
  EXPECT_STREQ(Decode(hash), want);
  // The hash itself is the key here, before URL encoding and without a call to GenSeed.
  EXPECT_STREQ(Decrypt(Decode(cipher), want), "plain text");
}

TEST_F(TradeUtilWeb, WithoutTheSharedSettingsNothingIsProduced) {
  zephtest::TempDir dir;
  // The section exists but has no entries, so the engine finds the file and still has no key seed
  // or salt.
  std::ofstream(dir.file("Empty.ini")) << "[WebParam]\n";
  CEncryptEngine::SetSettingsFile(zwin::ToWinPath(dir.file("Empty.ini")).c_str());
  CString stamp, cipher = "kept", hash;
  EXPECT_FALSE(CTradeUtil::EncryptUrlParameter("x", stamp, cipher));
  // A failed call must not touch the output; EncryptWithKeySeed has no status to return, so an
  // empty text is its only sign of failure.
  EXPECT_STREQ(cipher, "kept");
  EXPECT_TRUE(CTradeUtil::EncryptWithKeySeed("x", "k").IsEmpty());
  EXPECT_FALSE(CTradeUtil::BuildTimedHash("a", "b", "c", stamp, hash, cipher));
}

TEST(TradeUtilUrl, ValidUrls) {
  struct {
    const char* url;
    BOOL valid;
  } cases[] = {{"http://www.example.com/a?b=1", TRUE},
               {"https://host:8443/x y", TRUE},  // escaped as a browser would
               {"ftp://files.example.com/", TRUE},
               {"file:///tmp/a.htm", TRUE},
               {"www.example.com", FALSE},
               {"http://", FALSE},
               {"", FALSE},
               {NULL, FALSE}};
  for (auto& c : cases) EXPECT_EQ(CTradeUtil::IsValidUrl(c.url), c.valid) << (c.url ? c.url : "(null)");
  // The form is right and only the 300-character host name makes it invalid.
  const std::string longHost = "http://" + std::string(300, 'h') + ".com/";
  EXPECT_FALSE(CTradeUtil::IsValidUrl(longHost.c_str()));
}

// The adapter list over a list of the test's own: "lo" with an all-zero
// hardware address, "eth0" with a real one and an IPv4 address.
class TradeUtilAdapters : public ::testing::Test {
 protected:
  void SetUp() override {
    // An AF_PACKET entry carries a hardware address, and sll_halen says how many of its bytes
    // count.
    m_zero.sll_family = m_real.sll_family = AF_PACKET;
    m_zero.sll_halen = m_real.sll_halen = 6;
    // The list shows each byte as three decimal digits: 0x1b is 027, 0x21 is 033 and 0xff is 255.
    const unsigned char mac[6] = {0x00, 0x1b, 0x21, 0x0a, 0xff, 0x07};
    std::memcpy(m_real.sll_addr, mac, 6);
    m_ip.sin_family = AF_INET;
    inet_pton(AF_INET, "192.168.10.7", &m_ip.sin_addr);
    m_list[0].ifa_name = const_cast<char*>("lo");
    m_list[0].ifa_addr = reinterpret_cast<sockaddr*>(&m_zero);
    m_list[0].ifa_next = &m_list[1];
    m_list[1].ifa_name = const_cast<char*>("eth0");
    m_list[1].ifa_addr = reinterpret_cast<sockaddr*>(&m_real);
    m_list[1].ifa_next = &m_list[2];
    // As with getifaddrs, an adapter has one entry for each address, so eth0 appears twice and the
    // IPv4 address has to be joined to the hardware one by name.
    m_list[2].ifa_name = const_cast<char*>("eth0");
    m_list[2].ifa_addr = reinterpret_cast<sockaddr*>(&m_ip);
    Serve(m_list);
  }
  void TearDown() override { CTradeUtil::SetAdapterListSource(nullptr, nullptr); }
  // The reader hands out 'list' (or fails with errno when failWith is set).
  void Serve(ifaddrs* list, int failWith = 0) {
    // list and failWith are captured by value because the lambda is called after Serve has
    // returned. The second function only records the pointer, since the entries are members of the
    // fixture and must not be freed.
    CTradeUtil::SetAdapterListSource(
        [list, failWith](ifaddrs** out) {
          if (failWith) {
            errno = failWith;
            return -1;
          }
          *out = list;
          return 0;
        },
        [this](ifaddrs* p) { m_released.push_back(p); });
  }
  sockaddr_ll m_zero{}, m_real{};
  sockaddr_in m_ip{};
  ifaddrs m_list[3]{};
  std::vector<ifaddrs*> m_released;
};

TEST_F(TradeUtilAdapters, TheRealAdapterIsListedAndTheAllZeroOneSkipped) {
  CStringArray withIp, plain;
  EXPECT_EQ(CTradeUtil::GetMacAddressList(withIp, TRUE), 1);
  ASSERT_EQ(withIp.GetSize(), 1);
  EXPECT_STREQ(withIp[0], "000-027-033-010-255-007: 192.168.10.7");
  EXPECT_EQ(CTradeUtil::GetMacAddressList(plain, FALSE), 1);
  ASSERT_EQ(plain.GetSize(), 1);
  EXPECT_STREQ(plain[0], "000-027-033-010-255-007");
  // Each call releases the list once, by the pointer the reader handed out.
  EXPECT_EQ(m_released, (std::vector<ifaddrs*>{m_list, m_list}));

  // Without an IPv4 address the adapter shows the all-zero one.
  m_list[1].ifa_next = nullptr;
  CStringArray noIp;
  EXPECT_EQ(CTradeUtil::GetMacAddressList(noIp, TRUE), 1);
  EXPECT_STREQ(noIp[0], "000-027-033-010-255-007: 0.0.0.0");
}

TEST_F(TradeUtilAdapters, NothingListedLeavesOneLineAndAnswersNone) {
  // Only the all-zero adapter: one empty line.
  m_list[0].ifa_next = nullptr;
  CStringArray zeroOnly;
  // The return value counts adapters, not lines, so 0 goes with one empty line in the array.
  EXPECT_EQ(CTradeUtil::GetMacAddressList(zeroOnly, TRUE), 0);
  ASSERT_EQ(zeroOnly.GetSize(), 1);
  EXPECT_STREQ(zeroOnly[0], "");

  // No hardware address at all, and a list that cannot be read: the message line.
  m_list[0].ifa_addr = reinterpret_cast<sockaddr*>(&m_ip);
  // With 0 the list is read but holds only an IPv4 entry; with the two error codes the reader
  // fails. All three rounds end with a single line and the answer 0.
  for (int failWith : {0, ENOSYS, EACCES}) {
    Serve(m_list, failWith);
    CStringArray list;
    EXPECT_EQ(CTradeUtil::GetMacAddressList(list, TRUE), 0) << failWith;
    EXPECT_EQ(list.GetSize(), 1) << failWith;
  }
  // The two releases come from the all-zero list and the round with 0; the two failed reads add
  // none.
  EXPECT_EQ(m_released.size(), 2u) << "a list that was not read is not released";
}

TEST(TradeUtilCommandLine, WordsSurviveJoiningAndSplitting) {
  CStringArray words;
  // Inside quotes a backslash before a quote gives a plain quote, while the backslash at the end
  // of tail stands for itself.
  CTradeUtil::SplitCommandLine("\"Z:\\Program Files\\b.exe\" -a \"x y\" \"q\\\"z\" tail\\", words);
  ASSERT_EQ(words.GetSize(), 5);
  EXPECT_STREQ(words[0], "Z:\\Program Files\\b.exe");
  EXPECT_STREQ(words[2], "x y");
  EXPECT_STREQ(words[3], "q\"z");
  EXPECT_STREQ(words[4], "tail\\");
  CStringArray again;
  // The blank forces quotes round this word, and its two final backslashes must then be doubled,
  // or they would escape the closing quote.
  words.Add("http://h/a b\"c\\\\");
  // An empty word survives only as a pair of quotes; otherwise the count would drop from 7 to 6.
  words.Add("");
  CTradeUtil::SplitCommandLine(CTradeUtil::JoinCommandLine(words), again);
  ASSERT_EQ(again.GetSize(), words.GetSize());
  for (int i = 0; i < words.GetSize(); i++) EXPECT_STREQ(again[i], words[i]);
}

// ---- browsers

class TradeUtilBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    m_shellCalls.clear();
    m_windowCalls.clear();
    // m_shellOpens is read at each call, so a test can make the shell refuse after SetUp has run.
    CTradeUtil::SetShellUrlOpener([this](LPCSTR url) {
      m_shellCalls.push_back(url);
      return m_shellOpens;
    });
    CTradeUtil::SetBrowserWindowOpener(
        [this](const CString& url, const CString& headers, const CString&, const CString& frame) {
          m_windowCalls.push_back(std::string(url) + "|" + headers.GetString() + "|" + frame.GetString());
          return TRUE;
        });
    // A browser that writes its arguments, one per line.
    m_script = m_dir.file("browser.sh");
    // The arguments go to a temporary name that is then renamed, because Args takes the mere
    // existence of the file as the sign that it is complete.
    std::ofstream(m_script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << m_dir.file("args")
                            << ".tmp\"\nmv \"" << m_dir.file("args") << ".tmp\" \"" << m_dir.file("args") << "\"\n";
    // The script is started as a program, so it needs the execute right.
    chmod(m_script.c_str(), 0700);
  }
  void TearDown() override {
    // The hooks set in SetUp capture the fixture, and the own-URL handler a local of its test, so
    // none may outlive them.
    CTradeUtil::SetShellUrlOpener(nullptr);
    CTradeUtil::SetBrowserWindowOpener(nullptr);
    CTradeUtil::SetOwnUrlHandler(nullptr);
  }
  void SetCommand(HKEY root, const char* key, const std::string& cmd) {
    // A null value name writes the key's default value, where Windows keeps an open command.
    ASSERT_TRUE(CTradeUtil::WriteRegString(root, key, NULL, cmd.c_str()));
  }
  std::string Quoted() const { return "\"" + zwin::ToWinPath(m_script) + "\""; }
  // The browser's arguments once it ran; empty after the time-out.
  std::vector<std::string> Args() {
    // The browser is a separate process the call does not wait for, so the file is polled: 500
    // times 10 ms, about 5 seconds.
    for (int i = 0; i < 500; i++) {
      std::ifstream in(m_dir.file("args"));
      if (in) {
        std::vector<std::string> v;
        for (std::string line; std::getline(in, line);) v.push_back(line);
        return v;
      }
      Sleep(10);
    }
    return {};
  }

  zephtest::TempDir m_dir;
  zephtest::ScopedEnv m_user{"ZEPH_CONFIG_DIR", m_dir.file("user")};
  zephtest::ScopedEnv m_machine{"ZEPH_MACHINE_DIR", m_dir.file("machine")};
  std::string m_script;
  BOOL m_shellOpens = TRUE;
  std::vector<std::string> m_shellCalls, m_windowCalls;
};

TEST_F(TradeUtilBrowser, OnlyWebAddressesReachABrowser) {
  // The last but one has the right scheme and is refused for its line break. Refusal must come
  // before any opener is tried, which the two empty lists below confirm.
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b", "Z:\\x.exe", "ftp://h/",
                          "http://h/\nx", ""})
    EXPECT_FALSE(CTradeUtil::OpenUrlInDefaultBrowser(url)) << url;
  EXPECT_TRUE(m_shellCalls.empty());
  EXPECT_TRUE(m_windowCalls.empty());

  // Addresses of the program's own kinds go to the handler and not to a browser, so without a
  // handler the call fails.
  EXPECT_FALSE(CTradeUtil::OpenUrlInDefaultBrowser("page://1001"));  // no handler yet
  std::vector<std::string> own;
  CTradeUtil::SetOwnUrlHandler([&](LPCSTR url) {
    own.push_back(url);
    return TRUE;
  });
  EXPECT_TRUE(CTradeUtil::OpenUrlInDefaultBrowser("command://26078"));
  EXPECT_EQ(own, (std::vector<std::string>{"command://26078"}));
  EXPECT_TRUE(m_shellCalls.empty());
}

TEST_F(TradeUtilBrowser, TheShellFirstAndNothingElseWhenItOpens) {
  // A working command is registered on purpose: if the shell's success did not end the search, the
  // script would run and leave its file.
  SetCommand(HKEY_CLASSES_ROOT, "http\\shell\\open\\command", Quoted() + " \"%1\"");
  EXPECT_TRUE(CTradeUtil::OpenUrlInDefaultBrowser("https://broker.example/a?b=1"));
  EXPECT_EQ(m_shellCalls, (std::vector<std::string>{"https://broker.example/a?b=1"}));
  // Something that should not happen cannot be waited for, so a wrongly started script gets 100 ms
  // to show itself.
  Sleep(100);
  EXPECT_FALSE(std::ifstream(m_dir.file("args")));
  EXPECT_TRUE(m_windowCalls.empty());
}

TEST_F(TradeUtilBrowser, ThenTheRegisteredBrowserWithTheAddressAsOneArgument) {
  m_shellOpens = FALSE;
  SetCommand(HKEY_CLASSES_ROOT, "http\\shell\\open\\command", Quoted() + " --new %1");
  // The blank, the quote, the shell characters and the address's own %1 must arrive unchanged in
  // one argument. That works only if the command is split into words before the address is put in,
  // and no command shell reads the result.
  const char* url = "http://h/a b\"c;$(touch x)&d=%1";
  EXPECT_TRUE(CTradeUtil::OpenUrlInDefaultBrowser(url));
  EXPECT_EQ(Args(), (std::vector<std::string>{"--new", url}));
  EXPECT_TRUE(m_windowCalls.empty());
}

TEST_F(TradeUtilBrowser, TheBrowserWindowWhenNothingElseOpens) {
  m_shellOpens = FALSE;
  EXPECT_TRUE(CTradeUtil::OpenUrlInDefaultBrowser("http://h/1"));  // no command registered
  // Second case: a command is registered but its program does not exist, so starting it fails and
  // the window is next.
  SetCommand(HKEY_CLASSES_ROOT, "http\\shell\\open\\command", "\"Z:\\no\\such\\browser\" \"%1\"");
  EXPECT_TRUE(CTradeUtil::OpenUrlInDefaultBrowser("http://h/2"));
  // Third case: the script exists and could run, but a command with -nohome and iexplore goes to
  // the browser window.
  SetCommand(HKEY_CLASSES_ROOT, "http\\shell\\open\\command", Quoted() + " -nohome \"%1\" iexplore");
  EXPECT_TRUE(CTradeUtil::OpenUrlInDefaultBrowser("http://h/3"));
  EXPECT_EQ(m_windowCalls, (std::vector<std::string>{"http://h/1||", "http://h/2||", "http://h/3||"}));
  CTradeUtil::SetBrowserWindowOpener(nullptr);
  // With the last opener gone there is nothing left to try, and only now does the call fail.
  EXPECT_FALSE(CTradeUtil::OpenUrlInDefaultBrowser("http://h/4"));
}

TEST_F(TradeUtilBrowser, NewerSystemsAskTheUsersChoiceFirst) {
  m_shellOpens = FALSE;
  // The system version is read from the registry, so writing 6.1 here is enough to take the path
  // of newer systems.
  ASSERT_TRUE(CTradeUtil::WriteRegString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion",
                                         "CurrentVersion", "6.1"));
  SetCommand(HKEY_CLASSES_ROOT, "http\\shell\\open\\command", Quoted() + " \"%1\"");
  const char* kChoice = "Software\\Microsoft\\Windows\\Shell\\Associations\\UrlAssociations\\http\\UserChoice";
  // The command under http is registered, yet without a user choice it is not run and the browser
  // window opens.
  EXPECT_TRUE(CTradeUtil::OpenUrlInDefaultBrowser("http://h/no-choice"));
  EXPECT_EQ(m_windowCalls.size(), 1u);
  ASSERT_TRUE(CTradeUtil::WriteRegString(HKEY_CURRENT_USER, kChoice, "Progid", "FirefoxURL"));
  // Only the user's choice was added, and FirefoxURL has no command of its own here; the script
  // registered under http now runs.
  EXPECT_TRUE(CTradeUtil::OpenUrlInDefaultBrowser("http://h/choice"));
  EXPECT_EQ(Args(), (std::vector<std::string>{"http://h/choice"}));
  EXPECT_EQ(m_windowCalls.size(), 1u);
}

TEST_F(TradeUtilBrowser, ChromeFromItsRegistrationElseTheDefault) {
  SetCommand(HKEY_LOCAL_MACHINE, "SOFTWARE\\Clients\\StartMenuInternet\\Google Chrome\\shell\\open\\command",
             Quoted() + " --profile");
  EXPECT_TRUE(CTradeUtil::OpenUrlInChrome("https://h/c"));
  // The registered command has no %1, so the address is appended after --, which ends the options
  // and keeps an address from being read as one.
  EXPECT_EQ(Args(), (std::vector<std::string>{"--profile", "--", "https://h/c"}));
  EXPECT_TRUE(m_shellCalls.empty());
  CTradeUtil::DeleteRegistryTree(HKEY_LOCAL_MACHINE, "SOFTWARE\\Clients");
  // With the registration gone the call takes the default route, whose first step is the shell.
  EXPECT_TRUE(CTradeUtil::OpenUrlInChrome("https://h/d"));
  EXPECT_EQ(m_shellCalls, (std::vector<std::string>{"https://h/d"}));
}

}  // namespace
