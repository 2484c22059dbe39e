// Web views on WebKitGTK: one WebKitWebView per view, loading whether or not
// it is shown, placed in its window's native GtkWindow when attached.
#include "WebViewDetail.h"

#include "Backends.h"
#include "DisplayDiag.h"

#ifdef ZEPH_HAVE_WEBKIT
#include <webkit2/webkit2.h>

#include <atomic>
#include <mutex>

namespace zdisplay::detail {
namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

class GtkWebView : public WebView {
 public:
  GtkWebView(Backend* backend, WindowId owner) : m_backend(backend), m_owner(owner) {
    Guard g(GtkLock());
    m_view = WEBKIT_WEB_VIEW(webkit_web_view_new());
    g_object_ref_sink(m_view);  // ours, whichever window holds it
    for (const char* signal : {"notify::uri", "notify::title", "notify::is-loading"})
      g_signal_connect(m_view, signal, G_CALLBACK(OnChange), this);
    g_signal_connect(m_view, "web-process-terminated", G_CALLBACK(OnTerminated), this);
    g_signal_connect(m_view, "load-failed", G_CALLBACK(OnLoadFailed), this);
    g_signal_connect(m_view, "load-changed", G_CALLBACK(OnLoadChanged), this);
  }
  ~GtkWebView() override {
    Guard g(GtkLock());
    g_signal_handlers_disconnect_by_data(m_view, this);
    webkit_web_view_stop_loading(m_view);
    if (GtkWidget* parent = gtk_widget_get_parent(GTK_WIDGET(m_view)))
      gtk_container_remove(GTK_CONTAINER(parent), GTK_WIDGET(m_view));
    gtk_widget_destroy(GTK_WIDGET(m_view));
    g_object_unref(m_view);
    m_backend->Wake();
  }

  bool Load(const WebRequest& request, std::string* error) override {
    // WebKitGTK's navigation API has no method or body to set.
    if (!request.body.empty()) {
      if (error) *error = "WebKitGTK cannot send post data with a navigation";
      return false;
    }
    Guard g(GtkLock());
    WebKitURIRequest* r = webkit_uri_request_new(request.uri.c_str());
    SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(r);
    if (!headers && !request.headers.empty()) {
      g_object_unref(r);
      if (error) *error = "the address takes no request headers";
      return false;
    }
    for (const auto& [name, value] : request.headers) soup_message_headers_append(headers, name.c_str(), value.c_str());
    webkit_web_view_load_request(m_view, r);
    g_object_unref(r);
    m_backend->Wake();
    return true;
  }
  bool LoadHtml(const std::string& html, std::string*) override {
    Guard g(GtkLock());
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
  unsigned LoadsFinished() const override { return m_finished.load(); }
  bool Attach(NativeWindow host, const RECT& area) override {
    Guard g(GtkLock());
    if (host) return GtkHostChild(m_backend, host, GTK_WIDGET(m_view), area);
    if (GtkWidget* parent = gtk_widget_get_parent(GTK_WIDGET(m_view)))
      gtk_container_remove(GTK_CONTAINER(parent), GTK_WIDGET(m_view));
    m_backend->Wake();
    return true;
  }

 private:
  static void OnChange(GObject*, GParamSpec*, GtkWebView* self) { GtkNotifyContent(self->m_backend, self->m_owner); }
  static void OnTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, GtkWebView* self) {
    diag::kWeb.Error("the web page's process ended (reason %d)", int(reason));
    GtkNotifyContent(self->m_backend, self->m_owner);
  }
  // WebKit reports the main frame's loads only: frames of the page never come here.
  static void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, GtkWebView* self) {
    if (event != WEBKIT_LOAD_FINISHED) return;
    self->m_finished.fetch_add(1);
    GtkNotifyContent(self->m_backend, self->m_owner);
  }
  static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, GtkWebView*) {
    diag::kWeb.Trace("%s did not load: %s", uri ? uri : "", error ? error->message : "");
    return FALSE;  // WebKit shows its error page
  }

  Backend* const m_backend;
  const WindowId m_owner;
  WebKitWebView* m_view = nullptr;
  std::atomic<unsigned> m_finished{0};
};

}  // namespace

std::unique_ptr<WebView> CreateGtkWebView(Backend* backend, WindowId owner, std::string*) {
  return std::make_unique<GtkWebView>(backend, owner);
}

}  // namespace zdisplay::detail

#else

namespace zdisplay::detail {

std::unique_ptr<WebView> CreateGtkWebView(Backend*, WindowId, std::string* error) {
  if (error) *error = "this build has no WebKitGTK";
  return nullptr;
}

}  // namespace zdisplay::detail

#endif
