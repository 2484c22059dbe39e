// The web view on the back end in use: WebKitGTK on GTK, a recorder headless.
#include "zdisplay/WebView.h"

#include <atomic>
#include <cstring>
#include <mutex>

#include "Backends.h"
#include "DesktopDetail.h"
#include "WebViewDetail.h"

namespace zdisplay {
namespace {

// Loads nothing: the request is recorded and the address answered as shown.
class HeadlessWebView : public WebView {
 public:
  explicit HeadlessWebView(std::string name) : m_name(std::move(name)) {}
  bool Load(const WebRequest& request, std::string*) override {
    detail::HeadlessRecordWebLoad(m_name, request);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_uri = request.uri;
    m_html.clear();
    return true;
  }
  bool LoadHtml(const std::string& html, std::string*) override {
    detail::HeadlessRecordWebLoad(m_name, {}, html);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_uri = "about:blank";
    m_html = html;
    return true;
  }
  // Only a text it was given: a loaded address brings no markup here.
  bool PageHtml(std::string* html, int) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!html || m_uri != "about:blank") return false;
    *html = m_html;
    return true;
  }
  void Stop() override {}
  // No script runs here: the request is recorded and nothing answered.
  bool EvaluateText(const std::string& source, std::string*, int) override {
    detail::HeadlessRecordWebScript(m_name, source);
    return false;
  }
  // Recorded as a script "editing:" followed by the command.
  bool EditCommand(const std::string& name) override {
    detail::HeadlessRecordWebScript(m_name, "editing:" + name);
    return true;
  }
  bool Reload() override {
    WebRequest again;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (m_uri.empty() || m_uri == "about:blank") return false;
      again.uri = m_uri;
    }
    detail::HeadlessRecordWebLoad(m_name, again);
    return true;
  }
  // Recorded as a script "style:" followed by the sheet.
  void SetHostStyle(const std::string& css) override { detail::HeadlessRecordWebScript(m_name, "style:" + css); }
  // Headless pages run no scripts: a test speaks for the page (zwin/HtmlView.h).
  bool OfferScriptBridge(const std::vector<std::string>&) override { return true; }
  bool RunScript(const std::string& source, std::string*) override {
    detail::HeadlessRecordWebScript(m_name, source);
    return true;
  }
  std::string Uri() const override {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_uri;
  }
  std::string Title() const override { return {}; }
  bool Loading() const override { return false; }
  bool Attach(NativeWindow, const RECT&) override { return true; }
  // The pictures a test gave, as an engine would draw them.
  bool Snapshot(bool wholeDocument, std::vector<uint32_t>* pixels, int* width, int* height, int) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    const Picture& p = m_pictures[wholeDocument ? 1 : 0];
    if (!pixels || !width || !height || p.pixels.empty()) return false;
    *pixels = p.pixels;
    *width = p.width;
    *height = p.height;
    return true;
  }
  bool TellPicture(bool wholeDocument, std::vector<uint32_t> pixels, int width, int height) override {
    if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height)) return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pictures[wholeDocument ? 1 : 0] = Picture{std::move(pixels), width, height};
    return true;
  }
  // The page's hold of the keyboard, as an engine keeps it.
  void FocusPage() override { m_pageFocus = true; }
  bool HasPageFocus() override { return m_pageFocus; }
  void ReleasePageFocus() override { m_pageFocus = false; }

 private:
  const std::string m_name;
  std::atomic<bool> m_pageFocus{false};
  mutable std::mutex m_mutex;
  std::string m_uri;
  std::string m_html;
  struct Picture {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
  };
  Picture m_pictures[2];  // the part shown, the whole document
};

}  // namespace

namespace {
std::mutex& ProxyMutex() {
  static std::mutex m;
  return m;
}
std::string& ProxyUri() {
  static std::string uri;
  return uri;
}
}  // namespace

const char* FailedLoadPage(bool simplified) {
  return reinterpret_cast<const char*>(
      simplified ? u8"<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>无法显示网页</title></head>"
                   u8"<body style=\"margin:24px;font-size:15px\"><h3>无法显示此网页</h3>"
                   u8"<p>请确认网址与网络连接后再试一次。</p></body></html>"
                 : u8"<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>無法顯示網頁</title></head>"
                   u8"<body style=\"margin:24px;font-size:15px\"><h3>無法顯示此網頁</h3>"
                   u8"<p>請確認網址與網路連線後再試一次。</p></body></html>");
}

void SetWebProxy(const std::string& proxyUri) {
  std::lock_guard<std::mutex> g(ProxyMutex());
  ProxyUri() = proxyUri;
}

std::string GetWebProxy() {
  std::lock_guard<std::mutex> g(ProxyMutex());
  return ProxyUri();
}

namespace {
struct TrustedAuthority {
  std::mutex lock;
  std::string host, caFile;
};
TrustedAuthority& Trusted() {
  static TrustedAuthority t;
  return t;
}
}  // namespace

void SetWebTrustedAuthority(const std::string& host, const std::string& caFile) {
  std::lock_guard<std::mutex> g(Trusted().lock);
  Trusted().host = host;
  Trusted().caFile = caFile;
}

void GetWebTrustedAuthority(std::string& host, std::string& caFile) {
  std::lock_guard<std::mutex> g(Trusted().lock);
  host = Trusted().host;
  caFile = Trusted().caFile;
}

std::unique_ptr<WebView> CreateWebView(Backend* backend, WindowId owner, const std::string& name,
                                       std::string* error) {
  if (backend && std::strcmp(backend->Name(), "headless") == 0) return std::make_unique<HeadlessWebView>(name);
  if (backend && std::strcmp(backend->Name(), "gtk") == 0) return detail::CreateGtkWebView(backend, owner, error);
  if (error) *error = "no display back end";
  return nullptr;
}

}  // namespace zdisplay
