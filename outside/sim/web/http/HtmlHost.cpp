#include <httplib.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "simweb/FillPages.h"
#include "simweb/InfoPages.h"
#include "simweb/StorePages.h"
#include "sim/Universe.h"

namespace simweb {

struct HtmlHost::Impl {
  std::shared_ptr<const sim::Universe> universe;
  std::unique_ptr<StrategyStorePages> store;
  std::string rateFolder;
  std::once_flag downloadMade;
  std::string download;  // the download file's bytes, made at its first request
  httplib::Server server;
  std::thread thread;
};

namespace {

bool IsSimHost(std::string host) {
  const size_t colon = host.find(':');
  if (colon != std::string::npos) host.resize(colon);
  for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return host.size() > 4 && host.compare(host.size() - 4, 4, ".sim") == 0;
}

// The path of a request, asked as a host ("/Info/...") or as a proxy ("http://host/Info/...").
bool SplitTarget(const httplib::Request& req, std::string& host, std::string& path) {
  path = req.path;
  host = req.get_header_value("Host");
  if (path.compare(0, 7, "http://") == 0) {
    const size_t slash = path.find('/', 7);
    host = path.substr(7, slash == std::string::npos ? std::string::npos : slash - 7);
    path = slash == std::string::npos ? "/" : path.substr(slash);
  }
  return !host.empty();
}

// The cheque-rate page a code names ("10" the chart's, "12" the detail's), read
// from the program's folder; false for any other code or an unreadable file.
bool ReadRatePage(const std::string& folder, const std::string& code, std::string& html) {
  const char* file = code == "10" ? "ChequeRateFilter.html" : code == "12" ? "TSModuleFilter.html" : nullptr;
  if (!file || folder.empty()) return false;
  std::ifstream in(folder + "/" + file, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  html = text.str();
  return !html.empty();
}

// The day's quote file offered for download: the scenario's symbols line by
// line, repeated to a few megabytes. It never changes, so one time stands.
const char kDownloadPath[] = "/Download/DailyQuotes.csv";
const char kDownloadModified[] = "Fri, 01 Jan 2027 00:00:00 GMT";
const size_t kDownloadSize = 8u << 20;

std::string MakeDownload(const sim::Universe& universe) {
  std::string text = "row,symbol,code\n";
  text.reserve(kDownloadSize + 64);
  const auto& symbols = universe.Symbols();
  for (size_t row = 1; text.size() < kDownloadSize && !symbols.empty(); ++row) {
    const sim::Symbol& s = symbols[row % symbols.size()];
    text += std::to_string(row) + "," + s.id + "," + s.code + "\n";
  }
  text.resize(kDownloadSize, '\n');
  return text;
}

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

HtmlHost::HtmlHost(std::shared_ptr<const sim::Universe> universe) : m(std::make_unique<Impl>()) {
  m->universe = std::move(universe);
}

HtmlHost::~HtmlHost() { Stop(); }

void HtmlHost::SetRatePageFolder(const std::string& folder) {
  if (!m_port) m->rateFolder = folder;
}

void HtmlHost::SetStoreSeed(const std::string& seedText) {
  if (!m_port) m->store = std::make_unique<StrategyStorePages>(seedText);
}

bool HtmlHost::Start() {
  if (m_port || !m->universe) return m_port != 0;
  m->server.Get(R"(.*)", [this](const httplib::Request& req, httplib::Response& res) {
    std::string host, path;
    if (!SplitTarget(req, host, path) || !IsSimHost(host)) {
      res.status = 502;  // no way out of the simulation
      return;
    }
    // The pages in the language the client asks for.
    const bool simplified = AsksForSimplified(req.get_header_value("Accept-Language"));
    auto serve = [&](std::string& page, const std::string& contentType) {
      if (simplified && contentType.find("Big5") != std::string::npos && ToSimplifiedPage(page))
        res.set_content(page, "text/html; charset=GBK");
      else
        res.set_content(page, contentType.c_str());
    };
    if (path.compare(0, 7, "/Store/") == 0) {
      std::map<std::string, std::string> params;
      for (const auto& p : req.params) params.emplace(p.first, p.second);
      StoreReply reply;
      if (!m->store || !m->store->Serve(path, params, reply)) {
        res.status = 404;
        return;
      }
      res.status = reply.status;
      serve(reply.body, reply.contentType.empty() ? "text/plain" : reply.contentType);
      return;
    }
    if (path == kDownloadPath) {
      std::call_once(m->downloadMade, [this] { m->download = MakeDownload(*m->universe); });
      res.set_header("Last-Modified", kDownloadModified);
      // A range goes with 206 (the server cuts it); a resume of another
      // version of the file gets it whole.
      const std::string ifRange = req.get_header_value("If-Range");
      // The server cuts by the request's parsed ranges whatever the status:
      // they go (the request is the server's own, not a constant).
      if (!ifRange.empty() && ifRange != kDownloadModified) const_cast<httplib::Request&>(req).ranges.clear();
      res.set_content(m->download, "text/csv");
      return;
    }
    std::string html;
    if (path == "/peloweb/zephv1.aspx") {
      if (req.get_param_value("a") != "S" || !ReadRatePage(m->rateFolder, req.get_param_value("c"), html)) {
        res.status = 404;
        return;
      }
      res.set_content(html, "text/html; charset=utf-8");
      return;
    }
    if (IsFillPagePath(path)) {
      // The broker's answer, for an account of an open trade session only.
      if (!ServeFillPage(path, req.get_param_value("account"), html, simplified)) {
        res.status = 404;
        return;
      }
      res.set_content(html, simplified ? "text/html; charset=GBK" : "text/html; charset=Big5");
      return;
    }
    if (BuildHelpPage(path, simplified, html)) {
      res.set_content(html, simplified ? "text/html; charset=GBK" : "text/html; charset=Big5");
      return;
    }
    const int page = std::atoi(req.get_param_value("page").c_str());
    const bool built = path == "/Info/Page.aspx"
                           ? BuildInfoPage(*m->universe, page, req.get_param_value("symbol"), html)
                           : BuildFocusPage(*m->universe, path, NowMs(), html) ||
                                 BuildProfilePage(*m->universe, path, req.get_param_value("@symbolid"),
                                                  std::atoi(req.get_param_value("@funcid").c_str()), html) ||
                                 BuildSymbolPage(*m->universe, path, req.get_param_value("id"), html);
    if (!built) {
      res.status = 404;
      return;
    }
    serve(html, "text/html; charset=Big5");
  });
  const int port = m->server.bind_to_any_port("127.0.0.1");
  if (port <= 0) return false;
  m_port = port;
  m->thread = std::thread([this] { m->server.listen_after_bind(); });
  return true;
}

void HtmlHost::Stop() {
  if (!m_port) return;
  m->server.stop();
  if (m->thread.joinable()) m->thread.join();
  m_port = 0;
}

}  // namespace simweb
