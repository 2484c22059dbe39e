/*
 * Sets up the surroundings a test needs: a temporary module folder with secrets, engine and logs,
 * and a local web server that answers POST requests through the test's own handler. Both
 * constructors change settings of the tsw module that hold for the whole process, and the
 * destructors clear them instead of restoring earlier ones. Of two objects alive at once the later
 * one therefore counts, and the end of either leaves nothing set. The server writes its
 * certificates to a folder of its own first, then binds, listens on a second thread, and returns
 * once it is running.
 */
#include "TsFixture.h"

#include <httplib.h>
#include <dirent.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "HttpClient.h"
#include "TsModule.h"
#include "simweb/WebCerts.h"

namespace tstest {

ModuleFolder::ModuleFolder() {
  // The secrets stay in the member as well as in the file, so a test can work out expected values
  // from the same data the module loads.
  halvane::MakeTradeSecrets(secrets);
  halvane::WriteTradeSecrets(dir.file(halvane::kTradeSecretsFile), secrets);
  // The engine is linked from the install folder, so it is found beside the secrets without a copy
  // being made.
  symlink((std::string(ZEPH_TEST_INSTALL_DIR) + "/Halvane.so").c_str(), dir.file("Halvane.so").c_str());
  tsw::SetModuleFolderForTest(dir.path());
  StartLogs(dir.file("Log"));
}

// The members are destroyed after this body, so the logs are stopped while their folder is still
// there.
ModuleFolder::~ModuleFolder() {
  StopLogs();
  tsw::SetModuleFolderForTest(std::string());
}

// Takes the files whose names start with the prefix in any letter case and joins them in the order
// the directory lists them, which is not fixed. Search the result for a text, but do not rely on
// the order between files. A folder that cannot be opened gives an empty string.
std::string ModuleFolder::LogText(const char* prefix) const {
  std::string all;
  const std::string folder = dir.file("Log");
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d))
      if (strncasecmp(e->d_name, prefix, strlen(prefix)) == 0) {
        std::ifstream f(folder + "/" + e->d_name, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        all += s.str();
      }
    closedir(d);
  }
  return all;
}

namespace {

// A CA and a server certificate whose only name is its common name "127.0.0.1".
void MakeCommonNameOnlyCerts(const std::string& folder) {
  EVP_PKEY* caKey = EVP_EC_gen("P-256");
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* ca = X509_new();
  X509* server = X509_new();
  auto fill = [](X509* c, const char* cn, long serial, EVP_PKEY* k) {
    // Versions count from zero, so 2 means X.509 version 3, the one that allows extensions.
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), serial);
    // The start lies a day back, so the certificate is valid at once even if clocks differ a
    // little.
    X509_gmtime_adj(X509_getm_notBefore(c), -86400);
    X509_gmtime_adj(X509_getm_notAfter(c), 86400L * 365);
    X509_set_pubkey(c, k);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(c), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
  };
  auto ext = [](X509* c, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, c, nullptr, nullptr, 0);
    X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    X509_add_ext(c, e, -1);
    // X509_add_ext stores a copy, so the extension made here must be freed here.
    X509_EXTENSION_free(e);
  };
  fill(ca, "Test CA", 1, caKey);
  // The CA names itself as issuer and is signed with its own key. The extensions come before the
  // signing because the signature covers them.
  X509_set_issuer_name(ca, X509_get_subject_name(ca));
  ext(ca, ca, NID_basic_constraints, "critical,CA:TRUE");
  ext(ca, ca, NID_key_usage, "critical,keyCertSign,cRLSign");
  X509_sign(ca, caKey, EVP_sha256());
  fill(server, "127.0.0.1", 2, key);
  X509_set_issuer_name(server, X509_get_subject_name(ca));
  // No subject alternative name is added, which leaves the common name as the one place where the
  // host appears.
  ext(server, ca, NID_ext_key_usage, "serverAuth");
  X509_sign(server, caKey, EVP_sha256());
  // The file names are those the HttpsServer constructor and CaFile expect, so either way of
  // making certificates fits.
  auto write = [&](const char* name, auto put) {
    FILE* f = fopen((folder + "/" + name).c_str(), "w");
    put(f);
    fclose(f);
  };
  write("web-ca.pem", [&](FILE* f) { PEM_write_X509(f, ca); });
  write("web-server.pem", [&](FILE* f) { PEM_write_X509(f, server); });
  // No cipher and no password are given, so the server can load the key without asking for one.
  write("web-server.key", [&](FILE* f) { PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr); });
  X509_free(server);
  X509_free(ca);
  EVP_PKEY_free(key);
  EVP_PKEY_free(caKey);
}

}  // namespace

struct HttpsServer::Impl {
  zephtest::TempDir certs;
  std::unique_ptr<httplib::Server> server;
  std::thread thread;
  int port = 0;
  std::string host;
  bool tls = true;
};

HttpsServer::HttpsServer(Handler h, int validDays, const std::string& host, bool tls, ServerName name)
    : m(new Impl) {
  m->host = host;
  m->tls = tls;
  const int64_t now = int64_t(time(nullptr)) * 1000;
  const int64_t day = 86400000;
  // For zero or more days the certificate starts yesterday. For -1 that would make start and end
  // the same moment, so a negative count starts ten days back and ends, here, yesterday.
  if (name == ServerName::kCommonNameOnly)
    MakeCommonNameOnlyCerts(m->certs.path());
  else if (validDays >= 0)
    simweb::MakeWebCerts(m->certs.path(), now - day, now + day * validDays);
  else
    simweb::MakeWebCerts(m->certs.path(), now - day * 10, now + day * validDays);
  if (tls)
    m->server = std::make_unique<httplib::SSLServer>(m->certs.file("web-server.pem").c_str(),
                                                      m->certs.file("web-server.key").c_str());
  else
    m->server = std::make_unique<httplib::Server>();
  // The pattern matches any path, and the handler is copied into the route. It runs on the
  // server's threads and not on the test's, so what it shares with the test needs guarding.
  m->server->Post(R"(.*)", [h](const httplib::Request& rq, httplib::Response& rs) {
    Request r;
    r.path = rq.path;
    r.body = rq.body;
    for (const auto& [k, v] : rq.headers) {
      std::string lk = k;
      // Header names carry no case, so they are lowered for lookup; the multimap keeps repeated
      // ones.
      for (char& c : lk) c = char(tolower(c));
      r.headers.emplace(lk, v);
    }
    Reply a = h(r);
    // The handler has already run when the wait begins, so a test can see the request while the
    // client is still waiting for its answer.
    if (a.delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(a.delayMs));
    rs.status = a.status;
    for (const auto& [k, v] : a.headers) rs.set_header(k, v);
    if (a.stream) {
      // The reply is gone when this function returns, but the pieces are asked for afterwards, so
      // the provider needs its own copy.
      auto stream = a.stream;
      // A type the server never packs.
      rs.set_chunked_content_provider("application/octet-stream", [stream](size_t, httplib::DataSink& sink) {
        std::string piece;
        // False from the callback ends the body properly. A failed write, as when the client has
        // gone, returns false below and breaks it off.
        if (!stream(piece)) {
          sink.done();
          return true;
        }
        return sink.write(piece.data(), piece.size());
      });
      return;
    }
    rs.body = a.body;
  });
  // The system picks a free port. It is bound before the thread starts, so m->port is final before
  // anyone can ask for it.
  m->port = m->server->bind_to_any_port(host);
  m->thread = std::thread([this] { m->server->listen_after_bind(); });
  while (!m->server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // The client must trust the test's CA before its first request; this is set for plain HTTP too.
  tsw::CHttpClient::SetTrustFile(CaFile());
}

HttpsServer::~HttpsServer() {
  // stop makes the listening call return, and without it join would wait forever. The join is
  // needed because destroying a running std::thread ends the program.
  m->server->stop();
  m->thread.join();
  tsw::CHttpClient::SetTrustFile(std::string());
}

int HttpsServer::Port() const { return m->port; }
std::string HttpsServer::CaFile() const { return m->certs.file("web-ca.pem"); }
// The path is appended as it stands, so it has to begin with a slash.
std::string HttpsServer::Url(const std::string& path) const {
  return std::string(m->tls ? "https://" : "http://") + m->host + ":" + std::to_string(m->port) + path;
}

}  // namespace tstest
