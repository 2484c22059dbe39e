// Web views on WebKitGTK: one WebKitWebView per view, loading whether or not
// it is shown, placed in its window's native GtkWindow when attached.
#include "WebViewDetail.h"

#include "Backends.h"
#include "zdisplay/GtkBackend.h"
#include "DisplayDiag.h"

#ifdef ZEPH_HAVE_WEBKIT
#include <webkit2/webkit2.h>

#include "WebContextMenu.h"
#include "WebKitApi.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace zdisplay::detail {
namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// The name appears three times: in the injected script, in the handler's registration and, spelled
// out again, in the signal detail "script-message-with-reply-received::zephExternal". Change all
// of them together, or the page's messages reach no callback.
constexpr char kBridgeHandler[] = "zephExternal";
// With both limits a single call carries at most 8 * 65536 = 524288 bytes of argument text;
// OnScriptMessage checks the count before it reads any argument.
constexpr size_t kMaxArgs = 8;
constexpr size_t kMaxArgBytes = 64 * 1024;

// The page's `window.external`: each operation posts its texts with the
// view's token, so a frame of another origin (which cannot read this
// closure) cannot speak for the top document through the handler.
std::string BridgeScript(const std::string& token, const std::vector<std::string>& names) {
  // Builds the inside of a JavaScript array: names a and b become "a","b" with their quotes. Names
  // are put in without escaping, so they have to be plain words without quotes or backslashes.
  std::string list;
  for (const auto& n : names) {
    if (!list.empty()) list += ",";
    list += "\"" + n + "\"";
  }
  // Without the message handler the script leaves window.external alone. Otherwise each name
  // becomes a function that turns its arguments into strings and returns the promise of
  // postMessage, which settles when the reply is given. The object is frozen and the property is
  // defined without a writable flag, so page scripts cannot swap the functions.
  return "(function(){var h=window.webkit&&window.webkit.messageHandlers&&window.webkit.messageHandlers." +
         std::string(kBridgeHandler) + ";if(!h)return;var t=\"" + token +
         "\",e={};[" + list +
         "].forEach(function(n){e[n]=function(){return h.postMessage({t:t,op:n,args:"
         "Array.prototype.map.call(arguments,String)});};});"
         "Object.defineProperty(window,\"external\",{value:Object.freeze(e)});})();";
}

// 32 digits of four random bits each make 128 bits. The low four bits choose the digit: a draw
// ending in 0x2b gives 0x2b & 15 = 11, which is "b".
std::string NewToken() {
  std::random_device rd;
  static const char kHex[] = "0123456789abcdef";
  std::string t;
  for (int i = 0; i < 32; ++i) t += kHex[rd() & 15];
  return t;
}

// Clears *ok when the property is not a string but never sets it to true, so several calls can
// share one flag and a later success does not hide an earlier failure.
std::string StringProperty(JSCValue* object, const char* name, bool* ok) {
  JSCValue* v = jsc_value_object_get_property(object, name);
  std::string out;
  if (v && jsc_value_is_string(v)) {
    char* text = jsc_value_to_string(v);
    out = text ? text : "";
    g_free(text);
  } else {
    *ok = false;
  }
  if (v) g_object_unref(v);
  return out;
}

// What a script's text request comes back with; shared with the engine's
// callback, which may come after the asker stopped waiting.
struct TextAnswer {
  // Guards text and ok. The callback sets done after it has let this lock go, so a waiter that
  // sees done finds the other fields complete.
  std::mutex lock;
  std::string text;
  bool ok = false;
  std::atomic<bool> done{false};
};

// The picture's counterpart of TextAnswer. It has no ok flag: empty pixels once done is set mean
// that no picture came.
struct PictureAnswer {
  std::mutex lock;
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  std::atomic<bool> done{false};
};

// data is a heap-allocated shared_ptr made by Snapshot. The unique_ptr takes it over and frees it
// on return, and the answer itself lives on even if Snapshot has already timed out and gone.
void OnPagePicture(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<std::shared_ptr<PictureAnswer>> keep(static_cast<std::shared_ptr<PictureAnswer>*>(data));
  PictureAnswer& answer = **keep;
  GError* error = nullptr;
  cairo_surface_t* shot = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
  if (shot) {
    // Copied through an image surface of known layout, whatever the engine's surface is.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The clip of a fresh context covers the whole surface, so its extents give the size and
    // origin without knowing the surface's type: extents from 0,0 to 800,600 give w = 800 and h =
    // 600.
    cairo_t* probe = cairo_create(shot);
    cairo_clip_extents(probe, &x1, &y1, &x2, &y2);
    cairo_destroy(probe);
    const int w = int(x2 - x1), h = int(y2 - y1);
    if (w > 0 && h > 0) {
      // RGB24 uses 32 bits a pixel with the top eight unused, so a row of w pixels is w * 4 bytes
      // and fits the uint32_t buffer directly.
      cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
      cairo_t* cr = cairo_create(image);
      // Moves the picture by its own origin, so that a surface which does not begin at 0,0 still
      // lands in the image's top left corner.
      cairo_set_source_surface(cr, shot, -x1, -y1);
      cairo_paint(cr);
      cairo_destroy(cr);
      // Cairo wants pending drawing flushed before the pixels are read through the data pointer.
      cairo_surface_flush(image);
      const unsigned char* data = cairo_image_surface_get_data(image);
      const int stride = cairo_image_surface_get_stride(image);
      std::lock_guard<std::mutex> lock(answer.lock);
      answer.pixels.resize(size_t(w) * size_t(h));
      // Copied row by row because cairo's stride may be wider than w * 4; the answer's rows are
      // packed with no padding between them.
      for (int y = 0; y < h; ++y)
        std::memcpy(&answer.pixels[size_t(y) * size_t(w)], data + size_t(y) * size_t(stride), size_t(w) * 4);
      answer.width = w;
      answer.height = h;
      cairo_surface_destroy(image);
    }
    cairo_surface_destroy(shot);
  } else if (error) {
    diag::kWeb.Error("the engine gave no picture of the page: %s", error->message);
  }
  if (error) g_error_free(error);
  // Set on failure too, so that Snapshot stops waiting at once instead of running into its
  // timeout.
  answer.done.store(true);
}

// Takes over the heap-allocated shared_ptr from EvaluateText just as OnPagePicture does with its
// own, so a late result is written to memory that still exists.
void OnPageText(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<std::shared_ptr<TextAnswer>> keep(static_cast<std::shared_ptr<TextAnswer>*>(data));
  TextAnswer& answer = **keep;
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
  {
    std::lock_guard<std::mutex> lock(answer.lock);
    // Only a string counts as an answer. A script that yields null, a number or an object leaves
    // ok false without a log line, and EvaluateText then returns false.
    if (value && jsc_value_is_string(value)) {
      char* text = jsc_value_to_string(value);
      answer.text = text ? text : "";
      answer.ok = true;
      g_free(text);
    } else if (error) {
      diag::kWeb.Error("the page's script gave no text: %s", error->message);
    }
  }
  // The engine's shared script context is kept for the process: WebKit drops
  // it on an idle timer, and that teardown runs the engine's code through this
  // program's copy of the standard library (which the sanitizers then blame).
  static JSCContext* s_kept = nullptr;
  // The first value that arrives supplies the context, and the extra reference is never dropped;
  // later answers skip this step.
  if (value && !s_kept) s_kept = JSC_CONTEXT(g_object_ref(jsc_value_get_context(value)));
  if (value) g_object_unref(value);
  if (error) g_error_free(error);
  answer.done = true;
}

class GtkWebView : public WebView {
 public:
  GtkWebView(Backend* backend, WindowId owner) : m_backend(backend), m_owner(owner) {
    // The GTK lock is recursive, so methods that hold it can call others that take it again.
    Guard g(GtkLock());
    GtkNoteWebEngine();
    m_view = WEBKIT_WEB_VIEW(webkit_web_view_new());
    g_object_ref_sink(m_view);  // ours, whichever window holds it
    // The three property signals share one callback signature and end in the same notice to the
    // owner, which then reads Uri, Title or Loading itself.
    for (const char* signal : {"notify::uri", "notify::title", "notify::is-loading"})
      g_signal_connect(m_view, signal, G_CALLBACK(OnChange), this);
    g_signal_connect(m_view, "web-process-terminated", G_CALLBACK(OnTerminated), this);
    g_signal_connect(m_view, "load-failed", G_CALLBACK(OnLoadFailed), this);
    g_signal_connect(m_view, "load-failed-with-tls-errors", G_CALLBACK(OnTlsErrors), this);
    g_signal_connect(m_view, "load-changed", G_CALLBACK(OnLoadChanged), this);
    g_signal_connect(m_view, "context-menu", G_CALLBACK(OnContextMenu), this);
    g_signal_connect(m_view, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
    g_signal_connect(m_view, "mouse-target-changed", G_CALLBACK(OnMouseTarget), this);
    g_signal_connect(m_view, "button-press-event", G_CALLBACK(OnPress), this);
  }
  ~GtkWebView() override {
    Guard g(GtkLock());
    // Comes first: stopping the load and destroying the widget below can emit signals, and their
    // callbacks would get a pointer to an object that is being torn down.
    g_signal_handlers_disconnect_by_data(m_view, this);
    if (WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(m_view)) {
      // The content manager is a separate object from the view, so the script message handler
      // connected to it has to be disconnected separately.
      g_signal_handlers_disconnect_by_data(manager, this);
      if (m_bridge) webkit_user_content_manager_unregister_script_message_handler(manager, kBridgeHandler);
      if (m_noScrollSheet) webkit_user_style_sheet_unref(m_noScrollSheet);
      if (m_scrollColorSheet) webkit_user_style_sheet_unref(m_scrollColorSheet);
      if (m_hostSheet) webkit_user_style_sheet_unref(m_hostSheet);
    }
    // Scripts still waiting on window.external get an error rather than a promise that never
    // settles. It also releases the references that the map holds.
    DropPendingReplies();
    webkit_web_view_stop_loading(m_view);
    // Removal from the container drops the container's reference. The one taken in the constructor
    // keeps the widget alive until the unref below.
    if (GtkWidget* parent = gtk_widget_get_parent(GTK_WIDGET(m_view)))
      gtk_container_remove(GTK_CONTAINER(parent), GTK_WIDGET(m_view));
    gtk_widget_destroy(GTK_WIDGET(m_view));
    g_object_unref(m_view);
    m_backend->Wake();
  }

  // The engine's network session is shared by the views: set once per change.
  void ApplyProxy() {
    // Static, so one value serves all views; Load calls this under the GTK lock, which also covers
    // the static. It starts empty, so while no proxy is set the engine's settings are not touched
    // at all.
    static std::string s_applied;
    const std::string uri = GetWebProxy();
    if (uri == s_applied) return;
    WebKitWebsiteDataManager* manager = webkit_web_view_get_website_data_manager(m_view);
    // Returns before s_applied is updated, so the next load tries again.
    if (!manager) return;
    if (uri.empty()) {
      webkit_website_data_manager_set_network_proxy_settings(manager, WEBKIT_NETWORK_PROXY_MODE_DEFAULT, nullptr);
    } else {
      // Hosts reached without the proxy, which keeps pages served by this machine itself working
      // while a proxy is set.
      static const char* const kDirect[] = {"localhost", "127.0.0.1", "::1", nullptr};
      WebKitNetworkProxySettings* settings = webkit_network_proxy_settings_new(nullptr, kDirect);
      webkit_network_proxy_settings_add_proxy_for_scheme(settings, "http", uri.c_str());
      webkit_website_data_manager_set_network_proxy_settings(manager, WEBKIT_NETWORK_PROXY_MODE_CUSTOM, settings);
      webkit_network_proxy_settings_free(settings);
    }
    s_applied = uri;
  }
  // So is the language pages are asked in: set when a load asks another.
  static std::string& AppliedLanguage() {
    // Kept in a function of its own because OnLoadFailed and OnContextMenu also read it, to choose
    // the language of the error page and of the menu.
    static std::string s_applied;
    return s_applied;
  }
  void ApplyLanguage(const std::string& asked) {
    std::string& s_applied = AppliedLanguage();
    // The request's language wins, then the one already applied, then zh-TW. A first load with
    // none asked applies zh-TW; after a load in zh-CN, another with none asked stays at zh-CN and
    // returns on the next line.
    const std::string language = !asked.empty() ? asked : !s_applied.empty() ? s_applied : "zh-TW";
    if (language == s_applied) return;
    const char* const languages[] = {language.c_str(), nullptr};
    webkit_web_context_set_preferred_languages(webkit_web_view_get_context(m_view), languages);
    s_applied = language;
  }

  // True means that the load was handed to the engine, not that the page arrived. Progress shows
  // in Loading, TakeStartedLoads and LoadsFinished. Both refusals come before any state of the
  // view has changed.
  bool Load(const WebRequest& request, std::string* error) override {
    // WebKitGTK's navigation API has no method or body to set: the owner
    // sends such a request itself (SendsBodies) and shows its answer.
    if (!request.body.empty()) {
      if (error) *error = "WebKitGTK cannot send post data with a navigation";
      return false;
    }
    Guard g(GtkLock());
    WebKitURIRequest* r = webkit_uri_request_new(request.uri.c_str());
    SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(r);
    // The engine has no header list for addresses that are not HTTP. That matters only if the
    // request brings headers; without them such an address loads as usual.
    if (!headers && !request.headers.empty()) {
      g_object_unref(r);
      if (error) *error = "the address takes no request headers";
      return false;
    }
    // Appended rather than replaced, so a name given twice is sent twice.
    for (const auto& [name, value] : request.headers) soup_message_headers_append(headers, name.c_str(), value.c_str());
    // Cleared before the load starts, because OnDecidePolicy would otherwise treat this navigation
    // as a link followed from a kept text page and refuse it, and OnLoadChanged would not record
    // it.
    m_textPage = false;
    // Proxy and language belong to the session and the context rather than to the request, so they
    // have to be in place before the request goes out.
    ApplyProxy();
    ApplyLanguage(request.language);
    webkit_web_view_load_request(m_view, r);
    g_object_unref(r);
    m_backend->Wake();
    return true;
  }
  bool SendsBodies() const override { return false; }
  bool LoadAnswer(const std::string& bytes, const std::string& contentType, const std::string& uri,
                  std::string*) override {
    // "text/html; charset=big5": the type, and the charset the engine decodes with.
    std::string mime = contentType.substr(0, contentType.find(';')), charset;
    while (!mime.empty() && mime.back() == ' ') mime.pop_back();
    if (mime.empty()) mime = "text/html";
    // In "text/html; charset=big5" the match is at 11, and 11 + 8 = 19 is where "big5" starts. The
    // search is case-sensitive.
    const size_t at = contentType.find("charset=");
    if (at != std::string::npos) {
      charset = contentType.substr(at + 8);
      // Ends the name at the next semicolon or space, so parameters after the charset do not
      // become part of it.
      charset = charset.substr(0, charset.find_first_of("; "));
      // A quoted name of six characters, quotes included, loses its first and last and becomes the
      // four of big5. The size check keeps a lone quote from making size() - 2 wrap around.
      if (charset.size() > 1 && charset.front() == '"') charset = charset.substr(1, charset.size() - 2);
    }
    Guard g(GtkLock());
    m_textPage = false;
    GBytes* data = g_bytes_new(bytes.data(), bytes.size());
    // A null charset leaves the choice of decoding to the engine. uri becomes the page's address,
    // against which its relative links resolve.
    webkit_web_view_load_bytes(m_view, data, mime.c_str(), charset.empty() ? nullptr : charset.c_str(), uri.c_str());
    g_bytes_unref(data);
    m_backend->Wake();
    return true;
  }
  bool LoadHtml(const std::string& html, std::string*) override {
    Guard g(GtkLock());
    // Set before the load, since the policy and load callbacks read it: the text's own load is
    // then left out of TakeStartedLoads, though LoadsFinished still counts it.
    m_textPage = true;
    webkit_web_view_load_html(m_view, html.c_str(), nullptr);  // no base: the text reaches no local file
    m_backend->Wake();
    return true;
  }
  void Stop() override {
    Guard g(GtkLock());
    webkit_web_view_stop_loading(m_view);
    m_backend->Wake();
  }
  std::string Uri() const override {
    Guard g(GtkLock());
    // The engine returns null until something has been loaded; callers get an empty string
    // instead.
    const char* uri = webkit_web_view_get_uri(m_view);
    return uri ? uri : "";
  }
  std::string Title() const override {
    Guard g(GtkLock());
    const char* title = webkit_web_view_get_title(m_view);
    return title ? title : "";
  }
  bool Loading() const override {
    Guard g(GtkLock());
    return webkit_web_view_is_loading(m_view);
  }
  // Read from an atomic, so callers can poll it without taking the GTK lock. Compare it with an
  // earlier reading to see whether a load has ended since.
  unsigned LoadsFinished() const override { return m_finished.load(); }

  // Replaces whatever bridge was there before: scripts, handler and open calls go first, then the
  // new names are put in. The script runs at document start, so a page that is already loaded gets
  // the new object only with its next load.
  bool OfferScriptBridge(const std::vector<std::string>& names) override {
    Guard g(GtkLock());
    WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(m_view);
    if (!manager) return false;
    webkit_user_content_manager_remove_all_scripts(manager);
    if (m_bridge) {
      g_signal_handlers_disconnect_by_data(manager, this);
      webkit_user_content_manager_unregister_script_message_handler(manager, kBridgeHandler);
      m_bridge = false;
    }
    // Calls made through the earlier bridge are refused as well, since their names may no longer
    // be offered.
    DropPendingReplies();
    m_names = std::set<std::string>(names.begin(), names.end());
    // An empty list is the way to withdraw the bridge; everything was taken down above.
    if (names.empty()) return true;
    // A fresh token for each offer: a page still holding functions from the previous bridge sends
    // the old token, and OnScriptMessage refuses it.
    m_token = NewToken();
    if (!webkit_user_content_manager_register_script_message_handler_with_reply(manager, kBridgeHandler, nullptr))
      return false;
    g_signal_connect(manager, "script-message-with-reply-received::zephExternal", G_CALLBACK(OnScriptMessage),
                     this);
    // Injected into the top frame only and at document start, so window.external exists before the
    // page's own scripts run and the token is not handed to inner frames.
    WebKitUserScript* script =
        webkit_user_script_new(BridgeScript(m_token, names).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(manager, script);
    webkit_user_script_unref(script);
    m_bridge = true;
    return true;
  }
  std::vector<ScriptCall> TakeScriptCalls() override {
    std::lock_guard<std::mutex> lock(m_callsLock);
    // The exchange empties the list while handing it over, so each call is given out once. Its
    // reply stays in m_replies until AnswerScriptCall uses it or DropPendingReplies clears it.
    return std::exchange(m_calls, {});
  }
  void AnswerScriptCall(unsigned id, const std::string& value) override {
    Guard g(GtkLock());
    auto it = m_replies.find(id);
    // An id that was already answered, or dropped with its bridge, is ignored; an owner that
    // answers late does no harm.
    if (it == m_replies.end()) return;
    // The string has to be made in the context of the page that asked, which is why
    // OnScriptMessage keeps that context with the reply.
    JSCValue* v = jsc_value_new_string(it->second.context, value.c_str());
    webkit_script_message_reply_return_value(it->second.reply, v);
    g_object_unref(v);
    // Gives back the two references taken in OnScriptMessage; the entry is then erased, so a
    // second answer to the same id finds nothing.
    webkit_script_message_reply_unref(it->second.reply);
    g_object_unref(it->second.context);
    m_replies.erase(it);
    m_backend->Wake();
  }
  bool RunScript(const std::string& source, std::string*) override {
    Guard g(GtkLock());
    // No callback is given, so the script's result and any error it throws are dropped. True says
    // only that the script was handed over.
    webkit_web_view_evaluate_javascript(m_view, source.c_str(), gssize(source.size()), nullptr, nullptr, nullptr,
                                        nullptr, nullptr);
    m_backend->Wake();
    return true;
  }
  bool PageHtml(std::string* html, int timeoutMs) override {
    // A document without a root element yields null, which is no string, so the caller sees false
    // rather than an empty page.
    return EvaluateText("document.documentElement ? document.documentElement.outerHTML : null", html, timeoutMs);
  }
  // Turns the engine's asynchronous call into a waiting one: it sends the script, pumps the loop
  // until OnPageText sets done or time runs out, then copies the text. On any failure text is left
  // empty.
  bool EvaluateText(const std::string& source, std::string* text, int timeoutMs) override {
    if (!text) return false;
    text->clear();
    auto answer = std::make_shared<TextAnswer>();
    Backend* backend = m_backend;  // the view may go while the loop runs
    {
      Guard g(GtkLock());
      // The callback gets a shared_ptr of its own on the heap and deletes it. The lock is held for
      // the request only, not during the wait.
      webkit_web_view_evaluate_javascript(m_view, source.c_str(), gssize(source.size()), nullptr, nullptr, nullptr,
                                          OnPageText, new std::shared_ptr<TextAnswer>(answer));
    }
    backend->Wake();
    // The answer comes through GLib's loop, which runs on the engine's thread.
    const gint64 end = g_get_monotonic_time() + gint64(std::max(0, timeoutMs)) * 1000;
    // While it pumps, other callbacks can run and even destroy this view, so from here on only the
    // locals backend and answer are used, no member. When Pump returns false, a 5 ms sleep keeps
    // the wait from spinning.
    while (!answer->done.load() && g_get_monotonic_time() < end)
      if (!backend->Pump(20)) g_usleep(5000);
    std::lock_guard<std::mutex> lock(answer->lock);
    if (!answer->done.load() || !answer->ok) return false;
    *text = answer->text;
    return true;
  }
  // Waits as EvaluateText does, with the same rule about members. pixels receives width * height
  // packed values, red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the top byte carries
  // nothing. On failure the outputs keep their old content.
  bool Snapshot(bool wholeDocument, std::vector<uint32_t>* pixels, int* width, int* height, int timeoutMs) override {
    if (!pixels || !width || !height) return false;
    auto answer = std::make_shared<PictureAnswer>();
    Backend* backend = m_backend;  // the view may go while the loop runs
    {
      Guard g(GtkLock());
      webkit_web_view_get_snapshot(m_view, wholeDocument ? WEBKIT_SNAPSHOT_REGION_FULL_DOCUMENT : WEBKIT_SNAPSHOT_REGION_VISIBLE,
                                   WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr, OnPagePicture,
                                   new std::shared_ptr<PictureAnswer>(answer));
    }
    backend->Wake();
    const gint64 end = g_get_monotonic_time() + gint64(std::max(0, timeoutMs)) * 1000;
    while (!answer->done.load() && g_get_monotonic_time() < end)
      if (!backend->Pump(20)) g_usleep(5000);
    std::lock_guard<std::mutex> lock(answer->lock);
    // Empty pixels cover both an engine error and a picture of zero width or height.
    if (!answer->done.load() || answer->pixels.empty()) return false;
    *pixels = std::move(answer->pixels);
    *width = answer->width;
    *height = answer->height;
    return true;
  }
  bool EditCommand(const std::string& name) override {
    Guard g(GtkLock());
    webkit_web_view_execute_editing_command(m_view, name.c_str());
    m_backend->Wake();
    return true;
  }
  bool Reload() override {
    Guard g(GtkLock());
    // A page shown from a text has no address to fetch it from again, and neither has a view that
    // never loaded; false tells the owner that nothing was reloaded.
    if (m_textPage || !webkit_web_view_get_uri(m_view)) return false;
    webkit_web_view_reload(m_view);
    m_backend->Wake();
    return true;
  }
  // Has a slot of its own, so the host's style can change without touching the scroll bar sheets.
  void SetHostStyle(const std::string& css) override { ReplaceSheet(m_hostSheet, css); }
  bool PrintPage(std::string* error) override {
    Guard g(GtkLock());
    WebKitPrintOperation* op = webkit_print_operation_new(m_view);
    // For a view that is in no window GTK returns the topmost widget there is, possibly the view
    // itself, so the check below decides whether the dialog gets a parent.
    GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(m_view));
    WebKitPrintOperationResponse r =
        webkit_print_operation_run_dialog(op, gtk_widget_is_toplevel(top) ? GTK_WINDOW(top) : nullptr);
    g_object_unref(op);
    m_backend->Wake();
    // Every other response, with no distinction between them, is reported as cancelled.
    if (r != WEBKIT_PRINT_OPERATION_RESPONSE_PRINT) {
      if (error) *error = "cancelled";
      return false;
    }
    return true;
  }
  void FocusPage() override {
    Guard g(GtkLock());
    gtk_widget_grab_focus(GTK_WIDGET(m_view));
    m_backend->Wake();
  }
  // The toplevel's focus widget is the view or inside it.
  GtkWidget* PageFocusTop() {
    GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(m_view));
    // A detached view is its own topmost widget and no window, so it counts as not focused.
    if (!GTK_IS_WINDOW(top)) return nullptr;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(top));
    return focus && (focus == GTK_WIDGET(m_view) || gtk_widget_is_ancestor(focus, GTK_WIDGET(m_view))) ? top : nullptr;
  }
  bool HasPageFocus() override {
    Guard g(GtkLock());
    return PageFocusTop() != nullptr;
  }
  void ReleasePageFocus() override {
    Guard g(GtkLock());
    // Only when the focus is in this page: the focus of another widget in the same window stays
    // where it is.
    if (GtkWidget* top = PageFocusTop()) gtk_window_set_focus(GTK_WINDOW(top), nullptr);
    m_backend->Wake();
  }
  void ShowScrollBars(bool show) override {
    ReplaceSheet(m_noScrollSheet, show ? std::string() : std::string("::-webkit-scrollbar{display:none}"));
  }
  void SetScrollBarColors(uint32_t track, uint32_t thumb) override {
    std::string css;
    // Two equal colours mean no colouring: css stays empty and ReplaceSheet only removes the old
    // sheet.
    if (track != thumb) {
      auto hex = [](uint32_t c) {
        char b[8];
        // The lowest byte is red, so 0x00332211 becomes #112233. The result is seven characters
        // and a terminating zero, just the eight of the buffer.
        std::snprintf(b, sizeof b, "#%02x%02x%02x", c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff);
        return std::string(b);
      };
      // The thumb's border is drawn in the track's colour, so of the 14 pixels 3 + 3 look like
      // track and the visible thumb is 8 wide.
      css = "::-webkit-scrollbar{width:14px;height:14px;background:" + hex(track) +
            "}::-webkit-scrollbar-corner{background:" + hex(track) + "}::-webkit-scrollbar-thumb{background:" +
            hex(thumb) + ";border:3px solid " + hex(track) + ";border-radius:7px}";
    }
    ReplaceSheet(m_scrollColorSheet, css);
  }
  void AllowContextMenu(bool allow) override { m_contextMenu = allow; }
  // Right clicks kept back while the engine's menu is switched off, in root window coordinates,
  // not in the view's own.
  std::vector<POINT> TakeContextClicks() override {
    std::lock_guard<std::mutex> lock(m_callsLock);
    return std::exchange(m_clicks, {});
  }
  unsigned TakePresses() override {
    std::lock_guard<std::mutex> lock(m_callsLock);
    return std::exchange(m_presses, 0u);
  }
  static gboolean OnPress(GtkWidget*, GdkEventButton* e, GtkWebView* self) {
    // GDK sends a double click as two plain presses plus a separate double-press event. Taking
    // only the plain type counts it as two, not three; other buttons are not counted.
    if (e->type != GDK_BUTTON_PRESS || e->button != 1) return FALSE;
    {
      std::lock_guard<std::mutex> lock(self->m_callsLock);
      ++self->m_presses;
    }
    // Sent after the scope above has closed. m_callsLock is not recursive, so a Take call made on
    // the same thread in answer to the notice must not find it held.
    GtkNotifyContent(self->m_backend, self->m_owner);
    return FALSE;  // the page has it as ever
  }
  std::vector<std::string> TakeStartedLoads() override {
    std::lock_guard<std::mutex> lock(m_callsLock);
    return std::exchange(m_started, {});
  }
  void KeepTextPages(bool keep) override { m_keepText = keep; }
  std::vector<PageLink> TakeRefusedLinks() override {
    std::lock_guard<std::mutex> lock(m_callsLock);
    return std::exchange(m_links, {});
  }
  bool Attach(NativeWindow host, const RECT& area) override {
    Guard g(GtkLock());
    // With a host the view is placed in that window at the given area. A null host detaches it: it
    // leaves its container, but the object's own reference keeps it alive and able to go on
    // loading.
    if (host) return GtkHostChild(m_backend, host, GTK_WIDGET(m_view), area);
    if (GtkWidget* parent = gtk_widget_get_parent(GTK_WIDGET(m_view)))
      gtk_container_remove(GTK_CONTAINER(parent), GTK_WIDGET(m_view));
    m_backend->Wake();
    return true;
  }

 private:
  // A user style sheet of the view's own in a slot: the old one goes, a
  // non-empty text comes in its place.
  void ReplaceSheet(WebKitUserStyleSheet*& slot, const std::string& css) {
    // Needed here because the callers, such as ShowScrollBars, do not take the lock themselves.
    Guard g(GtkLock());
    WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(m_view);
    if (!manager) return;
    if (slot) {
      // The manager has to let the sheet go by the same pointer that was added, so this comes
      // before the slot's own reference is released.
      webkit_user_content_manager_remove_style_sheet(manager, slot);
      webkit_user_style_sheet_unref(slot);
      slot = nullptr;
    }
    if (!css.empty()) {
      // Applied to the top frame only, at user level. The slot keeps its own reference until the
      // next replacement or the destructor.
      slot = webkit_user_style_sheet_new(css.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                         WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
      webkit_user_content_manager_add_style_sheet(manager, slot);
    }
    m_backend->Wake();
  }

  static void OnChange(GObject*, GParamSpec*, GtkWebView* self) { GtkNotifyContent(self->m_backend, self->m_owner); }
  static void OnTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, GtkWebView* self) {
    diag::kWeb.Error("the web page's process ended (reason %d)", int(reason));
    GtkNotifyContent(self->m_backend, self->m_owner);
  }
  // WebKit reports the main frame's loads only: frames of the page never come here.
  static void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, GtkWebView* self) {
    // Loads of text pages are left out: they have no address that the owner could use.
    if (event == WEBKIT_LOAD_STARTED && !self->m_textPage) {
      const char* uri = webkit_web_view_get_uri(view);
      {
        std::lock_guard<std::mutex> lock(self->m_callsLock);
        // At this point the view can still report the page being left. When going from page A to
        // page B, OnDecidePolicy has stored B, and B is recorded; the view's own address serves
        // only when no decision was stored. Clearing it afterwards keeps B from being credited to
        // a later load.
        self->m_started.push_back(!self->m_decidedUri.empty() ? self->m_decidedUri : std::string(uri ? uri : ""));
        self->m_decidedUri.clear();
      }
      GtkNotifyContent(self->m_backend, self->m_owner);
      return;
    }
    if (event != WEBKIT_LOAD_FINISHED) return;
    // Counted for text pages as well. WebKit also sends this event after a failed load, so a
    // higher count means that a load ended, not that it succeeded.
    self->m_finished.fetch_add(1);
    GtkNotifyContent(self->m_backend, self->m_owner);
  }
  // A certificate the trusted authority issued for its own host is taken and
  // the page loaded again; anything else stays refused (WebKit's error page).
  static gboolean OnTlsErrors(WebKitWebView* view, gchar* uri, GTlsCertificate* certificate, GTlsCertificateFlags,
                              GtkWebView*) {
    std::string host, caFile;
    GetWebTrustedAuthority(host, caFile);
    // A missing address, or one that cannot be parsed, leaves pageHost empty. It then cannot
    // match, because the comparison below also demands a host that is not empty.
    GUri* parsed = uri ? g_uri_parse(uri, G_URI_FLAGS_NONE, nullptr) : nullptr;
    const std::string pageHost = parsed && g_uri_get_host(parsed) ? g_uri_get_host(parsed) : "";
    if (parsed) g_uri_unref(parsed);
    // The authority's file is read only when the page's host is exactly the configured one; for
    // other hosts ca stays null and the certificate is refused.
    GTlsCertificate* ca = !host.empty() && pageHost == host && !caFile.empty()
                              ? g_tls_certificate_new_from_file(caFile.c_str(), nullptr)
                              : nullptr;
    const bool issued = ca && certificate && g_tls_certificate_verify(certificate, nullptr, ca) == 0;
    if (ca) g_object_unref(ca);
    // A certificate taken once that still fails is refused: no second load.
    static std::set<std::string> s_taken;
    gchar* pem = nullptr;
    if (issued) g_object_get(certificate, "certificate-pem", &pem, nullptr);
    // Host and certificate together make the key, so a renewed certificate for the same host gets
    // its own single retry. Without this record a certificate that keeps failing would reload the
    // page endlessly.
    const std::string key = host + "\n" + (pem ? pem : "");
    g_free(pem);
    if (!issued || !s_taken.insert(key).second) {
      diag::kWeb.Error("a page's certificate was refused (host %s)", pageHost.c_str());
      return FALSE;
    }
    // Has to come before the reload, which would otherwise fail in the same way. TRUE then tells
    // the engine that the failure is dealt with.
    webkit_web_context_allow_tls_certificate_for_host(webkit_web_view_get_context(view), certificate, host.c_str());
    webkit_web_view_load_uri(view, uri);
    return TRUE;
  }

  // The engine's error page speaks English: the region's page stands in for
  // it, at the failed address. A load given up for another one (cancelled, a
  // download, media) shows nothing, as the engine's own handling does.
  static gboolean OnLoadFailed(WebKitWebView* view, WebKitLoadEvent, gchar* uri, GError* error, GtkWebView*) {
    diag::kWeb.Trace("%s did not load: %s", uri ? uri : "", error ? error->message : "");
    // FALSE leaves the failure to the engine's default handling. A missing error object is treated
    // the same, as there is no way to tell what happened.
    if (!error || g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
        g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE) ||
        g_error_matches(error, WEBKIT_PLUGIN_ERROR, WEBKIT_PLUGIN_ERROR_WILL_HANDLE_LOAD))
      return FALSE;
    webkit_web_view_load_alternate_html(view, zdisplay::FailedLoadPage(AppliedLanguage() == "zh-CN"), uri ? uri : "", nullptr);
    return TRUE;
  }

  // Under the GTK lock. A call without the view's token, of a name not
  // offered or with other than text arguments is refused at once.
  static gboolean OnScriptMessage(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                                  GtkWebView* self) {
    bool ok = message && jsc_value_is_object(message);
    ScriptCall call;
    if (ok) {
      // The operand order matters: StringProperty runs first and may clear ok, and the trailing ok
      // then reads that result. A message without a text "t" therefore fails here.
      ok = StringProperty(message, "t", &ok) == self->m_token && ok;
      call.name = StringProperty(message, "op", &ok);
      ok = ok && self->m_names.count(call.name);
    }
    JSCValue* args = ok ? jsc_value_object_get_property(message, "args") : nullptr;
    if (ok && !(args && jsc_value_is_array(args))) ok = false;
    if (ok) {
      JSCValue* length = jsc_value_object_get_property(args, "length");
      const int n = length ? jsc_value_to_int32(length) : 0;
      if (length) g_object_unref(length);
      // Counts from 0 to 8 pass; 9 is refused before a single argument is read.
      if (n < 0 || size_t(n) > kMaxArgs) ok = false;
      // Stops at the first argument that is not a string or is longer than 65536 bytes; one of
      // exactly 65536 still passes.
      for (int i = 0; ok && i < n; ++i) {
        JSCValue* a = jsc_value_object_get_property_at_index(args, guint(i));
        if (a && jsc_value_is_string(a)) {
          char* text = jsc_value_to_string(a);
          call.args.emplace_back(text ? text : "");
          g_free(text);
          if (call.args.back().size() > kMaxArgBytes) ok = false;
        } else {
          ok = false;
        }
        if (a) g_object_unref(a);
      }
    }
    if (args) g_object_unref(args);
    if (!ok) {
      diag::kWeb.Error("a page's call on window.external was refused (not one the bridge offers)");
      // Rejects the promise that the page got from its call. No id is used up and the owner hears
      // nothing of it.
      webkit_script_message_reply_return_error_message(reply, "refused");
      return TRUE;
    }
    // Counted up before use, so the first call gets id 1.
    call.id = ++self->m_lastCall;
    // Both references outlive this callback, because the answer comes later. The reply is stored
    // before the call is queued, so an owner that takes the call finds its reply in place.
    self->m_replies[call.id] = {webkit_script_message_reply_ref(reply),
                                JSC_CONTEXT(g_object_ref(jsc_value_get_context(message)))};
    {
      std::lock_guard<std::mutex> lock(self->m_callsLock);
      self->m_calls.push_back(std::move(call));
    }
    GtkNotifyContent(self->m_backend, self->m_owner);
    return TRUE;
  }
  // A text page's own load goes on; it follows nothing else.
  static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 GtkWebView* self) {
    // Decisions about responses are left to the engine; only navigations and new windows are
    // looked at.
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
      return FALSE;
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    WebKitURIRequest* request = action ? webkit_navigation_action_get_request(action) : nullptr;
    const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
      // The view's address moves only once the load commits: a load that
      // starts next is this one's.
      std::lock_guard<std::mutex> lock(self->m_callsLock);
      self->m_decidedUri = uri ? uri : "";
    }
    // Ordinary pages, and text pages that are not being kept, navigate freely. What follows
    // applies to kept text pages only.
    if (!self->m_textPage || !self->m_keepText) return FALSE;
    // The load begun by LoadHtml arrives here as a navigation of type "other" to about:blank, or
    // with no address, and has to pass or the text would never show. A clicked link has a
    // different type and goes on to the refusal.
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && action &&
        webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_OTHER &&
        (!uri || std::strcmp(uri, "about:blank") == 0))
      return FALSE;
    webkit_policy_decision_ignore(decision);
    // Only what the user set off is passed on to the owner. A navigation that a script or a
    // refresh starts is ignored without a notice.
    if (uri && action && webkit_navigation_action_is_user_gesture(action)) {
      {
        std::lock_guard<std::mutex> lock(self->m_callsLock);
        // The navigation names no text: the link under the pointer does.
        const std::string text = self->m_hoverUri == uri ? self->m_hoverText : std::string();
        self->m_links.push_back(PageLink{uri, text, false});
      }
      GtkNotifyContent(self->m_backend, self->m_owner);
    }
    return TRUE;
  }
  static void OnMouseTarget(WebKitWebView*, WebKitHitTestResult* hit, guint, GtkWebView* self) {
    const bool link = hit && webkit_hit_test_result_context_is_link(hit);
    const char* uri = link ? webkit_hit_test_result_get_link_uri(hit) : nullptr;
    const char* text = link ? webkit_hit_test_result_get_link_label(hit) : nullptr;
    bool moved;
    {
      std::lock_guard<std::mutex> lock(self->m_callsLock);
      // Only a change of address counts. Moving between two links with the same address updates
      // the label but sends no notice.
      moved = self->m_hoverUri != (uri ? uri : "");
      self->m_hoverUri = uri ? uri : "";
      self->m_hoverText = text ? text : "";
    }
    if (moved) GtkNotifyContent(self->m_backend, self->m_owner);
  }
  std::string HoverUri() const override {
    std::lock_guard<std::mutex> lock(m_callsLock);
    return m_hoverUri;
  }
  static gboolean OnContextMenu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent* event, WebKitHitTestResult* hit,
                                GtkWebView* self) {
    // A right click on a link of a kept text page is the link's, for the owner.
    if (self->m_textPage && self->m_keepText && hit && webkit_hit_test_result_context_is_link(hit)) {
      const char* uri = webkit_hit_test_result_get_link_uri(hit);
      const char* text = webkit_hit_test_result_get_link_label(hit);
      {
        std::lock_guard<std::mutex> lock(self->m_callsLock);
        // The last field is true for a right click; OnDecidePolicy stores false for a link that
        // was followed.
        self->m_links.push_back(PageLink{uri ? uri : "", text ? text : "", true});
      }
      GtkNotifyContent(self->m_backend, self->m_owner);
      return TRUE;
    }
    if (self->m_contextMenu) {
      // The engine's menu, in the language the pages are asked in.
      SpeakRegion(menu, AppliedLanguage() == "zh-CN");
      return FALSE;
    }
    gdouble x = 0, y = 0;
    // Without an event the position stays 0,0. Fractions are cut off when it is stored, so 10.7
    // becomes 10.
    if (event) gdk_event_get_root_coords(event, &x, &y);
    {
      std::lock_guard<std::mutex> lock(self->m_callsLock);
      self->m_clicks.push_back(POINT{int32_t(x), int32_t(y)});
    }
    GtkNotifyContent(self->m_backend, self->m_owner);
    return TRUE;  // no menu of the engine's
  }
  // Call with the GTK lock held, as the destructor and OfferScriptBridge do. Every open promise is
  // rejected with "gone".
  void DropPendingReplies() {
    for (auto& [id, pending] : m_replies) {
      webkit_script_message_reply_return_error_message(pending.reply, "gone");
      webkit_script_message_reply_unref(pending.reply);
      g_object_unref(pending.context);
    }
    m_replies.clear();
    std::lock_guard<std::mutex> lock(m_callsLock);
    // Calls not yet taken go too, because their ids have no reply to answer any more.
    m_calls.clear();
  }

  Backend* const m_backend;
  const WindowId m_owner;
  // True only while the message handler is registered, so it is unregistered exactly once, by the
  // next offer or by the destructor.
  bool m_bridge = false;
  bool m_contextMenu = true;
  // Atomic, like m_keepText, as both are read in callbacks, and KeepTextPages sets its flag
  // without taking a lock.
  std::atomic<bool> m_textPage{false};  // the page was shown from a text
  std::atomic<bool> m_keepText{false};  // such a page follows nothing
  std::vector<PageLink> m_links;        // refused clicks, under m_callsLock
  std::string m_hoverUri, m_hoverText;  // the link under the pointer, under m_callsLock
  std::vector<std::string> m_started;   // top-document loads begun, under m_callsLock
  std::string m_decidedUri;             // the last navigation let go, under m_callsLock
  std::string m_token;
  std::set<std::string> m_names;
  unsigned m_lastCall = 0;
  struct Pending {
    WebKitScriptMessageReply* reply;
    JSCContext* context;  // the page's, for the answer's value
  };
  std::map<unsigned, Pending> m_replies;  // under the GTK lock
  // Guards the lists that callbacks fill and the Take methods empty, so those need no GTK lock.
  // Mutable because the const HoverUri locks it. DropPendingReplies takes it while holding the GTK
  // lock; keep that order.
  mutable std::mutex m_callsLock;
  std::vector<ScriptCall> m_calls;
  std::vector<POINT> m_clicks;
  unsigned m_presses = 0;
  // Each of the three slots is null or holds one reference of its own, managed by ReplaceSheet and
  // released in the destructor.
  WebKitUserStyleSheet* m_noScrollSheet = nullptr;
  WebKitUserStyleSheet* m_scrollColorSheet = nullptr;
  WebKitUserStyleSheet* m_hostSheet = nullptr;
  WebKitWebView* m_view = nullptr;
  std::atomic<unsigned> m_finished{0};
};

}  // namespace

std::unique_ptr<WebView> CreateGtkWebView(Backend* backend, WindowId owner, std::string* error) {
  // Has to succeed before a GtkWebView is made, because its constructor calls WebKit functions
  // straight away.
  if (!LoadWebKit(error)) return nullptr;  // the caller tells why
  return std::make_unique<GtkWebView>(backend, owner);
}

}  // namespace zdisplay::detail

#else

namespace zdisplay::detail {

// Same signature as the WebKit variant, so callers need no build switch and meet only a null view
// with a reason.
std::unique_ptr<WebView> CreateGtkWebView(Backend*, WindowId, std::string* error) {
  if (error) *error = "this build has no WebKitGTK";
  return nullptr;
}

}  // namespace zdisplay::detail

#endif
