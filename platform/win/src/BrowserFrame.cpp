// Browser windows and the web views they show.
#include "BrowserFrame.h"

#include <curl/curl.h>

#include <cctype>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "InputDetail.h"
#include "CommonDialogDetail.h"
#include "WebWindows.h"
#include "WinDiag.h"
#include "libloaderapi.h"
#include "winuser.h"
#include "zwin/BrowserEvents.h"
#include "zwin/Utf8.h"

namespace zwin::browser {
namespace {

// Runs top-level browser windows, each joined to a web view through the map WebWindows().
// CreateFrame makes the window and its view and enters them in that map; FrameProc then reacts to
// content changes, moves and destruction. Navigate hands a request to the view or, when the view
// cannot send a body, to a worker thread whose answer comes back through Answers() and a posted
// message. WebWindowsLock guards the window map, SerialLock the navigation counts and answers.
// Listeners are called with neither lock held, because they may call back into functions that take
// one.
constexpr char kClassName[] = "IEFrame";
// How long a document request waits for the engine to give the page's markup.
constexpr int kPageHtmlWaitMs = 5000;

std::shared_ptr<zdisplay::WebView> ViewOf(HWND hwnd) { return WebViewOf(hwnd); }

// The view covers the client area of a shown window; a hidden one has no native window to hold it.
void Place(HWND hwnd) {
  auto view = ViewOf(hwnd);
  if (!view || !IsWindowVisible(hwnd)) return;
  zdisplay::NativeWindow native;
  {
    // The lock covers only the lookup of the native handle; it is released before the view is
    // attached.
    std::lock_guard<std::mutex> lock(InputLock());
    native = NativeOf(hwnd);
  }
  if (!native) return;
  view->Attach(native, ClientAreaIn(hwnd, hwnd));
}

// The window's caption follows the page's title, as the desktop browser's does.
void ShowTitle(HWND hwnd) {
  auto view = ViewOf(hwnd);
  if (!view) return;
  const std::string title = view->Title();
  // A page without a title leaves the caption as it was.
  if (title.empty()) return;
  const std::string text = FromUtf8(title);
  char current[512] = {0};
  GetWindowTextA(hwnd, current, sizeof(current));
  // Content changes may come often, so the caption is set only when the text differs.
  if (text != current) SetWindowTextA(hwnd, text.c_str());
}

// Loads of the top document that finished since the last change was told.
void TellFinishedLoads(HWND hwnd) {
  FrameListener* listener = nullptr;
  std::shared_ptr<zdisplay::WebView> view;
  unsigned fresh = 0;
  {
    // The count is read and stored under one lock, so a finished load is counted once. The
    // listener is copied out and called after the block: it may ask for the address or title,
    // which takes this non-recursive mutex again.
    std::lock_guard<std::mutex> lock(WebWindowsLock());
    auto it = WebWindows().find(hwnd);
    if (it == WebWindows().end() || !it->second.view) return;
    view = it->second.view;
    const unsigned now = view->LoadsFinished();
    // With 3 loads told and 5 finished, fresh is 2 and still gives a single event. Unsigned
    // subtraction stays right when the counter wraps.
    fresh = now - it->second.finished;
    it->second.finished = now;
    listener = it->second.frameListener;
  }
  // One completion for the newest page: the loads in between were replaced by it.
  if (fresh && listener) listener->OnDocumentComplete(true, view->Uri());
}

// Each window's newest navigation: an answer fetched for an older one is dropped.
std::mutex& SerialLock() {
  // Allocated once and not destroyed, so a detached request thread can still take the lock while
  // the process exits. The maps below are kept the same way.
  static auto* lock = new std::mutex;
  return *lock;
}
// The newest serial of each window; hold SerialLock to use it. An entry exists from the first
// navigation until WM_DESTROY, so a missing one tells a worker that its window is gone.
std::map<HWND, unsigned>& Serials() {
  static auto* serials = new std::map<HWND, unsigned>;
  return *serials;
}
unsigned NextNavigation(HWND frame) {
  std::lock_guard<std::mutex> lock(SerialLock());
  static unsigned s_last = 0;  // one count for all windows: a window made anew under an old handle starts past it
  // Example: a post takes serial 7 and a later plain load takes 8. When the answer marked 7
  // arrives, the map holds 8 and the answer is dropped.
  return Serials()[frame] = ++s_last;
}
// What a request sent from here brought, for the window's thread to show.
struct PostedAnswer {
  // The value NextNavigation gave the request; ShowPostedAnswer compares it with the window's
  // current one.
  unsigned serial = 0;
  std::string uri, bytes, contentType;
  zdisplay::WebRequest redirect;  // a plain load of this address in its place
};
// One slot for each window, guarded by SerialLock. The worker fills it before posting the message,
// and ShowPostedAnswer empties it.
std::map<HWND, PostedAnswer>& Answers() {
  static auto* answers = new std::map<HWND, PostedAnswer>;
  return *answers;
}
UINT PostedAnswerMessage() {
  // A registered number is the same for the whole session and cannot clash with the messages a
  // window class defines for itself. It is known only at run time, so FrameProc tests it with an
  // if, not a case label.
  static const UINT message = RegisterWindowMessageA("ZephPostedPageAnswer");
  return message;
}
void ForgetNavigations(HWND frame) {
  // Both entries go under one lock. A worker that finishes afterwards finds no serial and stores
  // nothing, so no answer is left behind for a window later made under the same handle.
  std::lock_guard<std::mutex> lock(SerialLock());
  Serials().erase(frame);
  Answers().erase(frame);
}
// The answer, when it is that of the window's newest navigation.
void ShowPostedAnswer(HWND frame) {
  PostedAnswer answer;
  {
    std::lock_guard<std::mutex> lock(SerialLock());
    auto it = Answers().find(frame);
    if (it == Answers().end()) return;
    // The answer is taken out whether or not it is shown, so a stale one does not stay in the
    // slot. Loading happens after the lock is released.
    answer = std::move(it->second);
    Answers().erase(it);
    if (Serials()[frame] != answer.serial) return;
  }
  auto view = WebViewOf(frame);
  if (!view) return;
  std::string error;
  // A redirect address wins over the bytes: the view then loads the target itself, and the page
  // gets that address instead of the posted one.
  const bool shown = !answer.redirect.uri.empty() ? view->Load(answer.redirect, &error)
                                                  : view->LoadAnswer(answer.bytes, answer.contentType, answer.uri, &error);
  if (!shown) diag::kBrowser.Error("a posted page cannot be shown: %s", error.c_str());
}

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == PostedAnswerMessage()) {
    ShowPostedAnswer(hwnd);
    return 0;
  }
  if (msg == ContentChangedMessage()) {
    Place(hwnd);  // the first change may come before the window was placed
    ShowTitle(hwnd);
    TellFinishedLoads(hwnd);
    return 0;
  }
  switch (msg) {
    case WM_WINDOWPOSCHANGED: {
      // Default handling runs first, then the view is laid over the client area that results.
      // Showing the window also comes this way, which is when Place first has something to attach
      // to.
      LRESULT r = DefWindowProcA(hwnd, msg, wp, lp);
      Place(hwnd);
      return r;
    }
    case WM_DESTROY: {
      WebWindow frame;
      // Pending answers are cut off first, then the map entry is moved into the local frame. By
      // the time the listener hears of the end, FindFrame and WebViewOf no longer find this
      // window.
      ForgetNavigations(hwnd);
      ForgetWebWindow(hwnd, &frame);
      frame.view.reset();  // out of the native window before it goes
      if (frame.frameListener) frame.frameListener->OnFrameDestroyed();
      return 0;
    }
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

bool RegisterFrameClass() {
  // The static makes registration run once, even with several threads. A failure is remembered
  // too, and every later CreateFrame then fails.
  static const bool registered = RegisterWebWindowClass(kClassName, FrameProc);
  return registered;
}

bool IsPageAddress(const std::string& uri) {
  auto starts = [&](const char* scheme) {
    size_t n = std::char_traits<char>::length(scheme);
    if (uri.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
      char c = uri[i];
      if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
      if (c != scheme[i]) return false;
    }
    return true;
  };
  if (!(starts("http://") || starts("https://") || starts("file:///"))) return false;
  // Read as unsigned char, so UTF-8 bytes from 0x80 up pass; a signed char would make them
  // negative and below 0x20.
  for (unsigned char c : uri)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

// The write callback for libcurl, called once for each piece of the body. It must return the full
// byte count, as any other number makes libcurl abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

std::string HostOf(const std::string& uri) {
  std::string host;
  if (CURLU* u = curl_url()) {
    char* h = nullptr;
    if (curl_url_set(u, CURLUPART_URL, uri.c_str(), 0) == CURLUE_OK && curl_url_get(u, CURLUPART_HOST, &h, 0) == CURLUE_OK)
      host = h;
    curl_free(h);
    curl_url_cleanup(u);
  }
  return host;
}

bool StartsWith(const std::string& uri, const char* scheme) {
  const size_t n = std::char_traits<char>::length(scheme);
  if (uri.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (char(std::tolower(static_cast<unsigned char>(uri[i]))) != scheme[i]) return false;
  return true;
}

}  // namespace

// One exchange, as the web view's own loads go: http through the simulated
// services' proxy (loopback direct), https checked against the system's
// authorities, or for the trusted host alone against its authority. A
// redirect is not followed here: the caller decides what the next one is.
bool SendRequest(const zdisplay::WebRequest& request, SentPage* page) {
  *page = SentPage{};
  // Each request has its own handle, so workers for different windows share no transfer state.
  CURL* c = curl_easy_init();
  if (!c) {
    page->error = "libcurl cannot be loaded";
    return false;
  }
  // libcurl keeps a pointer to this list and does not copy it, so it is freed only after the
  // handle is cleaned up.
  curl_slist* lines = nullptr;
  for (const auto& [name, value] : request.headers) lines = curl_slist_append(lines, (name + ": " + value).c_str());
  if (!request.language.empty()) lines = curl_slist_append(lines, ("Accept-Language: " + request.language).c_str());
  curl_easy_setopt(c, CURLOPT_URL, request.uri.c_str());
  // Limits the transfer to the two web schemes, so a file address that reaches this function fails
  // here.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, lines);
  // Setting the fields turns the request into a POST; without a body it stays a GET. The data is
  // not copied and must outlive the transfer. The explicit size lets it hold zero bytes.
  if (!request.body.empty()) {
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
  }
  const std::string proxy = zdisplay::GetWebProxy();
  // An https address is not given this proxy.
  if (!proxy.empty() && StartsWith(request.uri, "http://")) {
    curl_easy_setopt(c, CURLOPT_PROXY, proxy.c_str());
    curl_easy_setopt(c, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  }
  std::string trustedHost, caFile;
  zdisplay::GetWebTrustedAuthority(trustedHost, caFile);
  if (!trustedHost.empty() && !caFile.empty() && HostOf(request.uri) == trustedHost)
    curl_easy_setopt(c, CURLOPT_CAINFO, caFile.c_str());
  // At most 30 seconds to connect and 120 for the whole exchange. Navigate makes up to five
  // exchanges for one post, so its worker can run for 600 seconds.
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, 120L);
  // Timeouts must work without signals, because this runs on worker threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &page->body);
  const CURLcode rc = curl_easy_perform(c);
  if (rc == CURLE_OK) {
    // An HTTP error such as 404 still counts as an answer: the function returns true, with the
    // status and body filled in.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &page->status);
    char* type = nullptr;
    // The strings belong to the handle, so they are copied before curl_easy_cleanup. The type
    // stays empty when the server names none.
    if (curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) page->contentType = type;
    char* next = nullptr;
    if (curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &next) == CURLE_OK && next) page->location = next;
  } else {
    page->error = curl_easy_strerror(rc);
  }
  curl_easy_cleanup(c);
  curl_slist_free_all(lines);
  return rc == CURLE_OK;
}

bool IsWebAddress(const std::string& uri) { return IsPageAddress(uri); }

// "Name: value" lines, CR LF (or LF) apart; a line without a name is left out.
std::vector<std::pair<std::string, std::string>> HeaderLines(const std::string& text) {
  // Example: "Accept: a\r\n: b\nX:  1" gives (Accept, a) and (X, 1); the middle line has no name
  // and is dropped. Blanks before a value are removed, those after it are kept.
  std::vector<std::pair<std::string, std::string>> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // When the last line has no line feed, end is the text's size, and start moves past it and
    // ends the loop.
    start = end + 1;
    if (line.empty()) continue;
    const size_t colon = line.find(':');
    if (colon == 0 || colon == std::string::npos) {
      diag::kBrowser.Error("a request header line without a name is left out");
      continue;
    }
    size_t v = colon + 1;
    while (v < line.size() && (line[v] == ' ' || line[v] == '\t')) ++v;
    out.emplace_back(line.substr(0, colon), line.substr(v));
  }
  return out;
}



HWND CreateFrame(const std::string& name, FrameListener* listener) {
  if (!RegisterFrameClass()) {
    diag::kBrowser.Error("the browser window class cannot be registered");
    return nullptr;
  }
  HWND hwnd = CreateWindowExA(0, kClassName, "", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                              1024, 768, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!hwnd) {
    diag::kBrowser.Error("a browser window cannot be created");
    return nullptr;
  }
  // The view needs the window's handle, so the window comes first. Messages sent during its
  // creation reach FrameProc before the map has an entry; the helpers there find no view and
  // return.
  std::string error;
  std::unique_ptr<zdisplay::WebView> view =
      zdisplay::CreateWebView(zdisplay::Current(), reinterpret_cast<zdisplay::WindowId>(hwnd), name, &error);
  if (!view) {
    diag::kBrowser.Error("no web page view: %s", error.c_str());
    // No map entry exists yet, so WM_DESTROY finds no listener and the caller learns of the
    // failure from the null result alone.
    DestroyWindow(hwnd);
    return nullptr;
  }
  {
    std::lock_guard<std::mutex> lock(WebWindowsLock());
    WebWindow& f = WebWindows()[hwnd];
    f.kind = WebWindow::kFrame;
    f.name = name;
    f.frameListener = listener;
    // The map shares ownership of the view. A caller that got it from WebViewOf keeps it alive
    // even if the window is destroyed meanwhile.
    f.view = std::move(view);
  }
  return hwnd;
}

// False means that the handle is not a browser window known here; a window without a listener
// still gives true.
bool TellDocumentComplete(HWND frame, bool topDocument, const std::string& uri) {
  FrameListener* listener = nullptr;
  {
    std::lock_guard<std::mutex> lock(WebWindowsLock());
    auto it = WebWindows().find(frame);
    if (it == WebWindows().end() || it->second.kind != WebWindow::kFrame) return false;
    listener = it->second.frameListener;
  }
  if (listener) listener->OnDocumentComplete(topDocument, uri);
  return true;
}

HWND FindFrame(const std::string& name) {
  // Unnamed windows are stored with an empty name, so without this test an empty name would match
  // one of them.
  if (name.empty()) return nullptr;
  std::lock_guard<std::mutex> lock(WebWindowsLock());
  for (const auto& [hwnd, frame] : WebWindows())
    if (frame.kind == WebWindow::kFrame && frame.name == name) return hwnd;
  return nullptr;
}

void ForgetListener(HWND frame) {
  std::lock_guard<std::mutex> lock(WebWindowsLock());
  auto it = WebWindows().find(frame);
  if (it != WebWindows().end()) it->second.frameListener = nullptr;
}

HRESULT Navigate(HWND frame, const zdisplay::WebRequest& request) {
  if (!IsPageAddress(request.uri)) {
    diag::kBrowser.Error("refused: only http, https and file addresses are opened");
    return E_INVALIDARG;
  }
  auto view = ViewOf(frame);
  if (!view) return RPC_E_DISCONNECTED;
  zdisplay::WebRequest asked = request;
  // The language is settled before any worker starts and travels in the copied request.
  asked.language = ThreadsPageLanguage();
  // Taken for plain loads as well, so that an older post's answer cannot replace the newer page.
  const unsigned serial = NextNavigation(frame);
  if (!asked.body.empty() && !view->SendsBodies()) {
    if (!StartsWith(asked.uri, "http://") && !StartsWith(asked.uri, "https://")) {
      diag::kBrowser.Error("the page cannot be requested: post data goes to http and https addresses only");
      return E_NOTIMPL;
    }
    // The engine sends no body: the request goes from here, off the window's
    // thread; the engine takes the answer on that thread (FrameProc).
    std::thread([frame, serial, asked]() mutable {
      // The worker owns copies of all it uses. Navigate has already returned S_OK, so a failure
      // from here on can show only as a page.
      SentPage page;
      // A 307 or 308 asks for the same request again elsewhere; the others go on as a plain load.
      for (int hops = 0; hops < 5; ++hops) {
        // The method, body and headers are kept for a 307 or 308; only the address changes.
        if (!SendRequest(asked, &page) || page.location.empty() || (page.status != 307 && page.status != 308))
          break;
        asked.uri = page.location;
      }
      PostedAnswer answer;
      answer.serial = serial;
      answer.uri = asked.uri;
      if (!page.error.empty()) {
        diag::kBrowser.Error("a posted page did not load: %s", page.error.c_str());
        // The sender's reason is English: the log keeps it, the user reads the region's page.
        answer.contentType = "text/html; charset=utf-8";
        answer.bytes = zdisplay::FailedLoadPage(asked.language == std::string("zh-CN"));
      } else if (!page.location.empty() && page.status >= 300 && page.status < 400 &&
                 (StartsWith(page.location, "http://") || StartsWith(page.location, "https://"))) {
        answer.redirect.uri = page.location;
        answer.redirect.language = asked.language;
      } else {
        answer.bytes = std::move(page.body);
        answer.contentType = page.contentType;
      }
      {
        std::lock_guard<std::mutex> lock(SerialLock());
        // Only the window's existence is checked here; ShowPostedAnswer checks the serial on the
        // window's thread, where no navigation made on that thread can slip in between.
        if (Serials().count(frame)) Answers()[frame] = std::move(answer);
      }
      PostMessageA(frame, PostedAnswerMessage(), 0, 0);
    }).detach();
    return S_OK;
  }
  std::string error;
  if (!view->Load(asked, &error)) {
    diag::kBrowser.Error("the page cannot be requested: %s", error.c_str());
    return E_NOTIMPL;
  }
  return S_OK;
}

void Stop(HWND frame) {
  NextNavigation(frame);  // a posted page still on its way is not shown
  if (auto view = ViewOf(frame)) view->Stop();
}

std::string Uri(HWND frame) {
  auto view = ViewOf(frame);
  return view ? view->Uri() : std::string();
}

std::string Title(HWND frame) {
  auto view = ViewOf(frame);
  return view ? view->Title() : std::string();
}

bool PageHtml(HWND frame, std::string* html) {
  // The shared pointer keeps the view alive during the wait, and the window map is not locked
  // meanwhile.
  auto view = ViewOf(frame);
  return view && view->PageHtml(html, kPageHtmlWaitMs);
}

bool Busy(HWND frame) {
  auto view = ViewOf(frame);
  return view && view->Loading();
}

}  // namespace zwin::browser

namespace zwin {

std::mutex& WebWindowsLock() {
  static auto* lock = new std::mutex;
  return *lock;
}
const char* ThreadsPageLanguage() { return ThreadSpeaksSimplified() ? "zh-CN" : "zh-TW"; }

// Hold WebWindowsLock for every access, including the use of an iterator or reference into the
// map.
std::map<HWND, WebWindow>& WebWindows() {
  static auto* windows = new std::map<HWND, WebWindow>;
  return *windows;
}

std::shared_ptr<zdisplay::WebView> WebViewOf(HWND hwnd) {
  std::lock_guard<std::mutex> lock(WebWindowsLock());
  auto it = WebWindows().find(hwnd);
  return it == WebWindows().end() ? nullptr : it->second.view;
}

void ReleasePageFocusOutside(DWORD tid, HWND hwnd) {
  // The views are copied out first, so the window calls and focus changes below run without the
  // lock. A view keeps its focus when its window is hwnd or lies inside it; with a null hwnd,
  // every view on thread tid gives it up.
  std::vector<std::pair<HWND, std::shared_ptr<zdisplay::WebView>>> views;
  {
    std::lock_guard<std::mutex> lock(WebWindowsLock());
    for (const auto& [h, w] : WebWindows())
      if (w.view) views.emplace_back(h, w.view);
  }
  for (const auto& [h, view] : views)
    if (h != hwnd && !(hwnd && IsChild(hwnd, h)) && GetWindowThreadProcessId(h, nullptr) == tid &&
        view->HasPageFocus())
      view->ReleasePageFocus();
}

void ForgetWebWindow(HWND hwnd, WebWindow* out) {
  // The entry is moved to the caller, so the view is released after the lock is. With no entry,
  // *out stays untouched.
  std::lock_guard<std::mutex> lock(WebWindowsLock());
  auto it = WebWindows().find(hwnd);
  if (it == WebWindows().end()) return;
  *out = std::move(it->second);
  WebWindows().erase(it);
}

bool RegisterWebWindowClass(const char* name, WNDPROC proc) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  // A system colour stands in for a brush when one is added to its index.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = name;
  return RegisterClassA(&wc) != 0;
}

// The client area of hwnd, measured from the top left corner of root's whole window, borders
// included. With root at (100, 50), the client origin at (108, 80) and a client size of 800 by
// 600, the result is {8, 30, 808, 630}.
RECT ClientAreaIn(HWND hwnd, HWND root) {
  RECT window, client;
  GetWindowRect(root, &window);
  GetClientRect(hwnd, &client);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  return {origin.x - window.left, origin.y - window.top, origin.x - window.left + client.right,
          origin.y - window.top + client.bottom};
}

}  // namespace zwin
