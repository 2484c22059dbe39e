#pragma once
// A web page view inside a native window: the browser engine behind the
// platform's browser windows. GTK hosts a WebKitGTK view; headless loads
// nothing and records each request (zdisplay/HeadlessDesktop.h). Texts are
// UTF-8. A view may exist before its window is shown: it loads without a host
// and appears when attached.
//
// Threads: any thread may call a view (the GTK one runs under the back end's
// lock). Its changes (address, title, loading) are told to the back end's
// EventSink as OnContentChanged for the window id given at creation, on the
// pumping thread; the view's accessors then answer the new state.
#include <memory>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "zdisplay/Backend.h"

namespace zdisplay {

struct WebRequest {
  std::string uri;  // absolute http or https address
  std::vector<std::pair<std::string, std::string>> headers;  // extra request header lines
  std::string body;  // post data as bytes; empty: GET
  // The language the page is asked in (Accept-Language: "zh-TW", "zh-CN");
  // empty: the one the last load asked.
  std::string language;
};

// A call a page's script made on `window.external` (texts UTF-8). Only the
// names the bridge offers reach here, each argument a text.
// A link a user clicked in a kept text page (KeepTextPages): its address,
// its text as the page shows it (empty where the engine cannot tell) and
// whether it was the right button.
struct PageLink {
  std::string uri;
  std::string text;
  bool right = false;
};

struct ScriptCall {
  unsigned id = 0;  // answer with AnswerScriptCall
  std::string name;
  std::vector<std::string> args;
};

class WebView {
 public:
  virtual ~WebView() = default;
  WebView(const WebView&) = delete;
  WebView& operator=(const WebView&) = delete;

  // False with a reason when the request cannot be sent as asked.
  virtual bool Load(const WebRequest& request, std::string* error) = 0;
  // Shows an HTML text (UTF-8) as a page of its own, with no address.
  virtual bool LoadHtml(const std::string& html, std::string* error) = 0;
  // Whether Load sends a request's body itself. Where it does not, the
  // owner sends the request and shows its answer with LoadAnswer.
  virtual bool SendsBodies() const { return true; }
  // Shows an answer fetched for this address (its bytes as sent, under the
  // answer's Content-Type) as that address's page: relative links resolve
  // against it, and the load is told as a started and a finished one.
  virtual bool LoadAnswer(const std::string& bytes, const std::string& contentType, const std::string& uri,
                          std::string* error) {
    if (error) *error = "the view shows no fetched answers";
    return false;
  }
  virtual void Stop() = 0;
  virtual std::string Uri() const = 0;    // the address shown, empty before the first load
  virtual std::string Title() const = 0;  // the page's title, empty when it has none
  virtual bool Loading() const = 0;
  // How many loads of the top document have finished (successfully or not);
  // the headless view loads nothing, so it stays 0.
  virtual unsigned LoadsFinished() const { return 0; }
  // Places the view over this rectangle (surface pixels) of a shown native
  // window, or moves it there; host 0 takes it out of its window.
  virtual bool Attach(NativeWindow host, const RECT& area) = 0;

  // The script bridge: with `names` not empty, the top document of every
  // later load gets a `window.external` object with these operations (each
  // takes texts and answers a promise of a text); calls are queued and told
  // as a content change. Which documents may be answered is the caller's
  // decision (it sees Uri()). False where the engine has no bridge.
  virtual bool OfferScriptBridge(const std::vector<std::string>& names) { return false; }
  virtual std::vector<ScriptCall> TakeScriptCalls() { return {}; }
  virtual void AnswerScriptCall(unsigned id, const std::string& value) {}
  // Runs a script in the page's top document; its result is not waited for.
  virtual bool RunScript(const std::string& source, std::string* error) {
    if (error) *error = "the view runs no scripts";
    return false;
  }
  // The top document's markup as it stands now (its root element's outer
  // HTML, UTF-8), waiting at most timeoutMs; false where the engine cannot
  // give it (no page yet, or no answer in time).
  virtual bool PageHtml(std::string* html, int timeoutMs) { return false; }
  // Runs a script in the top document and waits at most timeoutMs for its
  // value, which must be a text; false without one (no engine, no page, a
  // value of another type or no answer in time).
  virtual bool EvaluateText(const std::string& source, std::string* text, int timeoutMs) { return false; }
  // An editing command of the engine on the page ("Copy", "SelectAll").
  virtual bool EditCommand(const std::string& name) { return false; }
  // Loads the shown address again.
  virtual bool Reload() { return false; }
  // A style sheet of the view's owner over every later page and the shown one
  // (empty: none).
  virtual void SetHostStyle(const std::string& css) {}
  virtual void FocusPage() {}
  // Whether the page holds the keyboard of its window (a press into it, or
  // FocusPage), and giving it back to the window when the program moved its
  // focus elsewhere: the engine keeps it until then.
  virtual bool HasPageFocus() { return false; }
  virtual void ReleasePageFocus() {}
  // Prints the page through the desktop's print dialog (its preview is the
  // dialog's); returns when the dialog closes. False with a reason when the
  // back end cannot print or the user cancelled.
  virtual bool PrintPage(std::string* error) {
    if (error) *error = "this back end cannot print a page";
    return false;
  }
  virtual void ShowScrollBars(bool show) {}
  // A picture of the page: the part shown, or the whole document; rows of
  // 0x00RRGGBB pixels, top first. False where the engine gives none (or not
  // within timeoutMs).
  virtual bool Snapshot(bool wholeDocument, std::vector<uint32_t>* pixels, int* width, int* height, int timeoutMs) {
    return false;
  }
  // Headless draws no page: a test gives the picture Snapshot then answers
  // (the part shown or the whole document). False on an engine that draws.
  virtual bool TellPicture(bool wholeDocument, std::vector<uint32_t> pixels, int width, int height) { return false; }
  // The page's scroll bars in these colours (0x00BBGGRR); a track equal to
  // the thumb gives the engine's own colours back.
  virtual void SetScrollBarColors(uint32_t track, uint32_t thumb) {}
  // The engine's own context menu; without it a right click is told as a
  // content change (TakeContextClicks) for the window to handle.
  virtual void AllowContextMenu(bool allow) {}
  virtual std::vector<POINT> TakeContextClicks() { return {}; }
  // Left-button presses into the page (the engine handles them as ever),
  // told as a content change: the engine keeps the keyboard, so the owner
  // learns that the user went into the page.
  virtual unsigned TakePresses() { return 0; }
  // With it on, a page shown from a text (LoadHtml) leaves only through its
  // owner: the engine follows none of its links or redirects and opens no
  // window for it; the links a user clicked (a right click on a link too, in
  // place of the context click) are told as a content change.
  // The addresses the top document began to load (a link followed, a
  // navigation asked for, a reload), told as a content change; a page shown
  // from a text is not among them.
  virtual std::vector<std::string> TakeStartedLoads() { return {}; }
  virtual void KeepTextPages(bool keep) {}
  virtual std::vector<PageLink> TakeRefusedLinks() { return {}; }
  // The address of the link under the pointer (empty over none), told as a
  // content change when it changes.
  virtual std::string HoverUri() const { return {}; }

 protected:
  WebView() = default;
};

// The page shown for a page that did not load, in place of the engine's own
// (English) one: UTF-8 HTML, simplified Chinese or traditional.
const char* FailedLoadPage(bool simplified);

// The simulated services' web hosts: the http loads of every view go through
// this proxy ("http://127.0.0.1:<port>", empty: none) from the next load on;
// https and loopback addresses stay direct.
void SetWebProxy(const std::string& proxyUri);
std::string GetWebProxy();
// The simulated services' loopback web service: a server certificate that
// the authority (a PEM file) issued is accepted for host alone, from the
// next load on (empty: none); every other certificate error refuses the page.
void SetWebTrustedAuthority(const std::string& host, const std::string& caFile);
void GetWebTrustedAuthority(std::string& host, std::string& caFile);

// A view for the window `owner` (the window system's id), named `name` for
// the records (a target frame's name, or empty). nullptr with a reason when
// the back end has no browser engine.
std::unique_ptr<WebView> CreateWebView(Backend* backend, WindowId owner, const std::string& name,
                                       std::string* error);

}  // namespace zdisplay
