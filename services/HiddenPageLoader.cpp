#include "HiddenPageLoader.h"

#include <curl/curl.h>
#include <zwin/HtmlDocument.h>

#include "ZephLog.h"

namespace {

constexpr UINT kMsgPageLoaded = WM_APP + 0x2B1, kMsgFree = WM_APP + 0x2B2;

size_t AppendText(char* data, size_t size, size_t n, void* out) {
  static_cast<std::string*>(out)->append(data, size * n);
  return size * n;
}

int Abort(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

std::unique_ptr<CHiddenPageLoader::Page> Fetch(const std::string& url, std::atomic<bool>* stop) {
  auto page = std::make_unique<CHiddenPageLoader::Page>();
  CURL* curl = curl_easy_init();
  if (!curl) return page;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 15L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendText);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &page->text);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Abort);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, stop);
  long status = 0;
  char* last = nullptr;
  if (curl_easy_perform(curl) == CURLE_OK && curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK &&
      status >= 200 && status < 300 && curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &last) == CURLE_OK && last) {
    page->ok = true;
    page->url = last;
  }
  curl_easy_cleanup(curl);
  return page;
}

}  // namespace

// A message-only window of the thread that made the loader: the worker's page arrives there.
class CHiddenPageLoader::Window : public CWnd {
 public:
  explicit Window(CHiddenPageLoader* pOwner) : m_pOwner(pOwner) {
    CreateEx(0, AfxRegisterWndClass(0), "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0);
  }
  ~Window() override {
    if (!GetSafeHwnd()) return;
    // Pages still queued are freed, not lost with the window.
    MSG msg;
    while (::PeekMessageA(&msg, GetSafeHwnd(), kMsgPageLoaded, kMsgPageLoaded, PM_REMOVE))
      delete reinterpret_cast<Page*>(msg.lParam);
    DestroyWindow();
  }
  // Its loader went during a call of the loader's target: the window goes later, by itself.
  void FreeLater() {
    m_pOwner = nullptr;
    m_bSelfDelete = true;
    if (GetSafeHwnd()) ::PostMessageA(GetSafeHwnd(), kMsgFree, 0, 0);
  }

 protected:
  void PostNcDestroy() override {
    if (m_bSelfDelete) delete this;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kMsgFree) {
      DestroyWindow();
      return 0;
    }
    if (message != kMsgPageLoaded) return CWnd::WindowProc(message, wParam, lParam);
    std::unique_ptr<Page> page(reinterpret_cast<Page*>(lParam));
    // A page of a load stopped since is dropped.
    if (m_pOwner && static_cast<UINT_PTR>(wParam) == m_nLoad) m_pOwner->OnLoaded(std::move(page));
    return 0;
  }

 public:
  CHiddenPageLoader* m_pOwner;
  UINT_PTR m_nLoad = 0;
  bool m_bSelfDelete = false;
};

CHiddenPageLoader::CHiddenPageLoader() : m_wnd(std::make_unique<Window>(this)) {}

CHiddenPageLoader::~CHiddenPageLoader() {
  Stop(TRUE);
  // Deleted by its own target, inside the window's message: the window frees itself afterwards.
  if (m_bCalling && m_wnd) m_wnd.release()->FreeLater();
}

BOOL CHiddenPageLoader::Navigate(LPCSTR lpszUrl) {
  Stop(TRUE);
  const std::string url = lpszUrl ? lpszUrl : "";
  if (url.empty() || !m_wnd || !m_wnd->GetSafeHwnd()) return FALSE;
  m_stop = std::make_shared<std::atomic<bool>>(false);
  const UINT_PTR load = ++m_wnd->m_nLoad;
  const HWND hwnd = m_wnd->GetSafeHwnd();
  m_worker = std::thread([url, hwnd, load, stop = m_stop] {
    std::unique_ptr<Page> page = Fetch(url, stop.get());
    if (stop->load() || !::PostMessageA(hwnd, kMsgPageLoaded, load, reinterpret_cast<LPARAM>(page.get()))) return;
    page.release();
  });
  return TRUE;
}

void CHiddenPageLoader::Stop(BOOL bWait) {
  if (m_stop) m_stop->store(true);
  // A page already posted is dropped by its load number.
  if (m_wnd) ++m_wnd->m_nLoad;
  if (m_worker.joinable()) {
    if (bWait) m_worker.join();
    else m_worker.detach();
  }
}

void CHiddenPageLoader::OnLoaded(std::unique_ptr<Page> page) {
  if (m_worker.joinable()) m_worker.join();
  HiddenPageTarget target = m_target;
  Window* wnd = m_wnd.get();
  IHTMLDocument2* doc = nullptr;
  if (page->ok) {
    doc = zwin::html::ParseDocument(page->text, page->url, [submitted = target.submitted](const zwin::html::FormSubmit& s) {
      return submitted && submitted(s);
    });
  }
  // The target may delete the loader: nothing of it is touched after the call.
  m_bCalling = true;
  if (doc && target.documentComplete) target.documentComplete(doc);
  else if (!doc && target.failed) target.failed();
  if (doc) doc->Release();
  if (wnd->m_pOwner) m_bCalling = false;
}
