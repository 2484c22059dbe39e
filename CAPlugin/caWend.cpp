#include "caWend.h"

#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "zdiag/Diag.h"
#include "sim/BrokerCert.h"
#include "sim/BrokerCertMake.h"
#include "sim/Secret.h"

namespace {

// Only the diagnostics channel of the platform: the plug-in carries no
// copy of the window layers into the program that loads it.
constexpr zdiag::Channel kDiag{"ca.plugin"};

std::mutex g_rootLock;
std::string g_root;  // the test's program folder; empty: the plug-in's own folder

// The folder the plug-in library lies in (the program folder).
std::string ProgramFolder() {
  {
    std::lock_guard<std::mutex> g(g_rootLock);
    if (!g_root.empty()) return g_root;
  }
  static const int anchor = 0;  // an object of this library
  Dl_info info{};
  if (!dladdr(&anchor, &info) || !info.dli_fname) return std::string();
  std::string path = info.dli_fname;
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// A store folder below the program folder: relative, plain names only.
bool PlainRelative(const std::string& p) {
  if (p.empty() || p[0] == '/' || p.find('\\') != std::string::npos || p.find(':') != std::string::npos)
    return false;
  std::istringstream in(p);
  std::string part;
  while (std::getline(in, part, '/'))
    if (part.empty() || part == "." || part == "..") return false;
  return true;
}

bool ReadAll(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// The value of Password under [PFX] of the store's Certs.ini, "" when none.
std::string PfxPassword(const std::string& store) {
  std::string text;
  if (!ReadAll(store + "/Certs.ini", text)) return std::string();
  std::istringstream in(text);
  std::string line, section, value;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') section = line;
    else if (section == "[PFX]" && line.rfind("Password=", 0) == 0) value = line.substr(9);
  }
  sim::Wipe(text);
  return value;
}

bool SameHex(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

int64_t NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

template <size_t N>
std::string Text(const char (&src)[N]) {
  return std::string(src, strnlen(src, N));
}

template <size_t N>
bool Put(char (&dst)[N], const std::string& s) {
  if (s.size() >= N) return false;
  std::memcpy(dst, s.data(), s.size());
  dst[s.size()] = 0;
  return true;
}

// One certificate of the store, as its PKCS#12 file gives it.
struct StoreCert {
  std::string certPem;
  std::string keyPem;  // only while signing; wiped after
  sim::CertFacts facts;
};

class CAPlugin : public ICAPlugin {
 public:
  long AddRef() override { return ++m_refs; }
  long Release() override {
    const long n = --m_refs;
    if (n == 0) delete this;
    return n;
  }

  BOOL Initialize(const char* lpszParam) override {
    const std::string param = lpszParam && *lpszParam ? lpszParam : "Sim/Certs";
    m_store.clear();
    if (!PlainRelative(param)) {
      kDiag.Error("the store %s is not a folder below the program folder", param.c_str());
      return FALSE;
    }
    const std::string root = ProgramFolder();
    struct stat st {};
    const std::string store = root + "/" + param;
    if (root.empty() || ::stat(store.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      kDiag.Error("no certificate store %s", param.c_str());
      return FALSE;
    }
    m_store = store;
    return TRUE;
  }

  BOOL Request(CAPluginRequest* r) override {
    if (!r) return FALSE;
    switch (r->nKind) {
      case CAPLUGIN_CERT_ID: return CertId(*r);
      case CAPLUGIN_QUERY_STORE: return QueryStore(*r);
      case CAPLUGIN_SELECT_CERT: return Select(*r);
      case CAPLUGIN_SIGN: return Sign(*r);
      default:
        kDiag.Error("request kind %d is not one of the plug-in's", r->nKind);
        return FALSE;
    }
  }

  void ClearCache() override {
    sim::Wipe(m_certId);
    m_certId.clear();
    m_lastSubject.clear();
  }

 private:
  ~CAPlugin() override { ClearCache(); }

  BOOL CertId(CAPluginRequest& r) {
    if (r.nValue == 1) {
      m_certId = Text(r.szText2);
      return TRUE;
    }
    if (r.nValue == 0) {
      if (!r.szText2[0]) Put(r.szText2, m_certId);
      return TRUE;
    }
    return FALSE;
  }

  // The store's certificates it can open; *unreadable when a file would not
  // open (the password of the store does not open it, or it is not PKCS#12).
  std::vector<StoreCert> Load(bool* unreadable, bool keepKeys = false) const {
    std::vector<StoreCert> out;
    *unreadable = false;
    std::string password = PfxPassword(m_store);
    DIR* d = password.empty() ? nullptr : ::opendir(m_store.c_str());
    if (!d) *unreadable = true;
    while (d) {
      dirent* e = ::readdir(d);
      if (!e) break;
      const std::string name = e->d_name;
      if (name.size() < 5 || name.compare(name.size() - 4, 4, ".pfx") != 0) continue;
      std::string der;
      sim::MadeCert made;
      StoreCert c;
      if (!ReadAll(m_store + "/" + name, der) || !sim::ReadPkcs12(der, password, made) ||
          !sim::ReadCertFacts(made.certPem, c.facts)) {
        *unreadable = true;
      } else {
        c.certPem = made.certPem;
        if (keepKeys) c.keyPem = made.keyPem;
        out.push_back(std::move(c));
      }
      sim::Wipe(made.keyPem);
    }
    if (d) ::closedir(d);
    sim::Wipe(password);
    return out;
  }

  // The certificate of the key (its serial); with no key, the first.
  static const StoreCert* Find(const std::vector<StoreCert>& certs, const std::string& key) {
    for (const StoreCert& c : certs)
      if (key.empty() || SameHex(c.facts.serial, key)) return &c;
    return nullptr;
  }

  bool Ready(const CAPluginRequest& r, const char* what) const {
    if (m_store.empty()) {
      kDiag.Error("%s before Initialize", what);
      return false;
    }
    if (!r.szText1[0]) {
      kDiag.Error("%s without a signer", what);
      return false;
    }
    return true;
  }

  BOOL QueryStore(CAPluginRequest& r) {
    if (!Ready(r, "a store query")) return FALSE;
    const int days = r.nValue > 0 ? r.nValue : 30;
    bool unreadable = false;
    const std::vector<StoreCert> certs = Load(&unreadable);
    const StoreCert* c = Find(certs, Text(r.szText2));
    const int64_t now = NowMs();
    if (!c) {
      r.nValue = unreadable ? CAPLUGIN_STATUS_UNREADABLE : CAPLUGIN_STATUS_NONE;
    } else if (now < c->facts.notBeforeMs || now >= c->facts.notAfterMs) {
      r.nValue = CAPLUGIN_STATUS_EXPIRED;
    } else if (c->facts.notAfterMs - now <= static_cast<int64_t>(days) * 86400000) {
      r.nValue = CAPLUGIN_STATUS_EXPIRING;
    } else {
      r.nValue = CAPLUGIN_STATUS_VALID;
    }
    kDiag.Trace("store query for %s: %d", Text(r.szText1).c_str(), r.nValue);
    return TRUE;
  }

  BOOL Select(CAPluginRequest& r) {
    if (!Ready(r, "a certificate selection")) {
      r.szText1[0] = r.szText2[0] = 0;  // a refusal answers no certificate
      return FALSE;
    }
    bool unreadable = false;
    const std::vector<StoreCert> certs = Load(&unreadable);
    const std::string key = Text(r.szText2);
    const StoreCert* c = Find(certs, key);
    const int64_t now = NowMs();
    const char* why = !c ? (unreadable ? "the store cannot be opened" : "no such certificate")
                      : now < c->facts.notBeforeMs || now >= c->facts.notAfterMs ? "the certificate is not valid now"
                      : nullptr;
    if (why || !Put(r.szText1, c->certPem) || !Put(r.szText2, c->facts.subject)) {
      kDiag.Error("no certificate selected for %s: %s", Text(r.szText1).c_str(),
                     why ? why : "it does not fit the record");
      r.szText1[0] = r.szText2[0] = 0;
      return FALSE;
    }
    m_lastSubject = c->facts.subject;
    return TRUE;
  }

  BOOL Sign(CAPluginRequest& r) {
    const std::string text = Text(r.szText1), key = Text(r.szText2);
    r.szText1[0] = r.szText2[0] = 0;  // a refusal answers no signature
    if (m_store.empty() || text.empty() || text.size() > 1024) {
      kDiag.Error("no signature: %s", m_store.empty() ? "before Initialize" : "no text or a text too long");
      return FALSE;
    }
    bool unreadable = false;
    std::vector<StoreCert> certs = Load(&unreadable, true);
    const StoreCert* c = Find(certs, key);
    const int64_t now = NowMs();
    const char* why = !c ? (unreadable ? "the store cannot be opened" : "no such certificate")
                      : now < c->facts.notBeforeMs || now >= c->facts.notAfterMs ? "the certificate is not valid now"
                      : nullptr;
    std::string signature = why ? std::string() : sim::SignText(text, c->certPem, c->keyPem, false);
    for (StoreCert& one : certs) sim::Wipe(one.keyPem);
    if (!why && signature.empty()) why = "the signing failed";
    if (!why && (!Put(r.szText1, signature) || !Put(r.szText2, c->facts.subject))) why = "it does not fit the record";
    if (why) {
      kDiag.Error("no signature with the certificate %s: %s", key.c_str(), why);
      r.szText1[0] = r.szText2[0] = 0;
      return FALSE;
    }
    return TRUE;
  }

  std::atomic<long> m_refs{1};
  std::string m_store;
  std::string m_certId;
  std::string m_lastSubject;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) ICAPlugin* GetCAPlugin() { return new CAPlugin(); }

extern "C" __attribute__((visibility("default"))) void CAPluginSetProgramFolder(const char* lpszFolder) {
  std::lock_guard<std::mutex> g(g_rootLock);
  g_root = lpszFolder ? lpszFolder : "";
}
