// The web browser's automation object and its class factory: each object has
// a browser window of its own, hidden until put_Visible. A window that is
// still hidden goes with the object's last reference; a shown one stays for
// the user to close.
#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "BrowserDetail.h"
#include "BrowserFrame.h"
#include "ComServers.h"
#include "DispatchObject.h"
#include "WinDiag.h"
#include "exdisp.h"
#include "exdispid.h"
#include "zwin/BrowserControl.h"
#include "zwin/HtmlDocument.h"
#include "zwin/HtmlView.h"
#include "processthreadsapi.h"
#include "stringapiset.h"
#include "winreg.h"
#include "winuser.h"

extern "C" {
// Offers a browser window as a COM object, created through a class factory or laid over an
// existing HTML view by CreateControl. Callers use the IWebBrowser2 methods directly or through
// Invoke, which unpacks the arguments and calls the same methods; the page work goes on to the
// functions of BrowserFrame. Events come back the other way: the window calls the FrameListener
// side of the object, and Raise passes them to the sinks connected by Advise. m_hwnd links the
// two, and once it is null the page methods answer RPC_E_DISCONNECTED.
const CLSID CLSID_InternetExplorer = {0x0002DF01, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IWebBrowser2 = {0xD30C1661, 0xCDAF, 0x11D0, {0x8A, 0x3E, 0x00, 0xC0, 0x4F, 0xC9, 0xE2, 0x6E}};
const IID DIID_DWebBrowserEvents2 = {0x34A715A0, 0x6587, 0x11D0, {0x92, 0x4A, 0x00, 0x20, 0xAF, 0xC7, 0xAC, 0x4D}};
}

namespace zwin::browser {
namespace {

// The first call measures, the second converts. The length is explicit, so the text needs no
// terminator and may contain zeros. Null, empty or unconvertible text gives an empty string.
std::string Utf8Of(const OLECHAR* text, size_t n) {
  if (!text || !n) return {};
  int bytes = WideCharToMultiByte(CP_UTF8, 0, text, int(n), nullptr, 0, nullptr, nullptr);
  std::string out(size_t(bytes > 0 ? bytes : 0), '\0');
  if (bytes > 0) WideCharToMultiByte(CP_UTF8, 0, text, int(n), out.data(), bytes, nullptr, nullptr);
  return out;
}

// SysStringLen of a null BSTR is 0, so null reads as empty text.
std::string Utf8Of(BSTR b) { return Utf8Of(b, SysStringLen(b)); }

BSTR BstrOf(const std::string& utf8) {
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
  // Empty text gives an empty BSTR, not null. Null therefore means that memory ran out, and Text
  // relies on this for E_OUTOFMEMORY.
  BSTR out = SysAllocStringLen(nullptr, UINT(n > 0 ? n : 0));
  if (out && n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), out, n);
  return out;
}

// The argument behind a VT_BYREF | VT_VARIANT; null when missing.
const VARIANT* Arg(const VARIANT* v) {
  while (v && v->vt == (VT_BYREF | VT_VARIANT)) v = v->pvarVal;
  // Automation callers pass VT_ERROR for an optional argument they leave out, so it counts as
  // missing, like empty and null.
  if (!v || v->vt == VT_EMPTY || v->vt == VT_ERROR || v->vt == VT_NULL) return nullptr;
  return v;
}

// A missing argument succeeds with empty text; false is kept for a value of the wrong type, which
// Navigate turns into E_INVALIDARG.
bool TextArg(const VARIANT* in, std::string* out) {
  const VARIANT* v = Arg(in);
  out->clear();
  if (!v) return true;
  if (v->vt == VT_BSTR) {
    *out = Utf8Of(v->bstrVal);
    return true;
  }
  if (v->vt == (VT_BYREF | VT_BSTR)) {
    *out = Utf8Of(v->pbstrVal ? *v->pbstrVal : nullptr);
    return true;
  }
  return false;
}

// Post data must be a one-dimensional array of bytes; a missing argument means no body. The bytes
// are copied, so the caller's array is unlocked again before the request is sent.
bool BytesArg(const VARIANT* in, std::string* out) {
  const VARIANT* v = Arg(in);
  out->clear();
  if (!v) return true;
  if (v->vt != (VT_ARRAY | VT_UI1) || !v->parray || SafeArrayGetDim(v->parray) != 1) return false;
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(v->parray, &data))) return false;
  // The element count is the length whatever the lower bound is: an array indexed 1 to 5 has
  // cElements 5 and gives five bytes.
  out->assign(static_cast<const char*>(data), v->parray->rgsabound[0].cElements);
  SafeArrayUnaccessData(v->parray);
  return true;
}

// The object of a frame's window in a document-complete event: a frame is
// another window than the browser's own, so it is another object.
class FrameDocument final : public zwin::DispatchObject<IDispatch> {
 public:
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override { return Answer(riid, IID_IDispatch, ppv); }
};

// The names that mean the object's own window. Named targets are separate top-level windows
// without a parent page, so "_top" and "_parent" lead to the same place as "_self". "_blank" is
// tested before this is called.
bool IsOwnTarget(const std::string& t) { return t.empty() || t == "_self" || t == "_top" || t == "_parent"; }

class InternetExplorer final : public IWebBrowser2,
                               public IConnectionPointContainer,
                               private IConnectionPoint,
                               private FrameListener {
 public:
  // The reference count starts at zero, so the creator must call AddRef before anything else can
  // take and drop a reference. CreateFrame may fail; Ready tells.
  InternetExplorer() : m_thread(GetCurrentThreadId()) { m_hwnd = CreateFrame("", this); }
  // The control over an HTML view: the page is the view's; the view is its owner's.
  explicit InternetExplorer(HWND view) : m_thread(GetCurrentThreadId()), m_hwnd(view), m_embedded(true) {}
  // Asked by the factory after construction, since a constructor returns no HRESULT.
  bool Ready() const { return m_hwnd != nullptr; }

  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    // IUnknown is answered through IWebBrowser2 each time: the bases lie at different addresses,
    // and COM compares IUnknown pointers to tell whether two interfaces belong to one object.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IWebBrowser2) {
      *ppv = static_cast<IWebBrowser2*>(this);
    } else if (riid == IID_IConnectionPointContainer) {
      *ppv = static_cast<IConnectionPointContainer*>(this);
    } else {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
  STDMETHODIMP_(ULONG) Release() override {
    // The count is copied first, because m_refs is gone once the object deletes itself.
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }

  // ---- the events' connection point: one, for DWebBrowserEvents2
  STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** pp) override {
    if (pp) *pp = nullptr;
    diag::kBrowser.Unsupported("the browser's connection points are found by interface, not enumerated");
    return E_NOTIMPL;
  }
  STDMETHODIMP FindConnectionPoint(REFIID riid, IConnectionPoint** pp) override {
    if (!pp) return E_POINTER;
    *pp = nullptr;
    // The connection point is this same object and shares its reference count. It is handed out
    // here, not by QueryInterface.
    if (riid != DIID_DWebBrowserEvents2) return CONNECT_E_NOCONNECTION;
    *pp = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
  }
  STDMETHODIMP GetConnectionInterface(IID* pIID) override {
    if (!pIID) return E_POINTER;
    *pIID = DIID_DWebBrowserEvents2;
    return S_OK;
  }
  STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** pp) override {
    if (!pp) return E_POINTER;
    *pp = static_cast<IConnectionPointContainer*>(this);
    AddRef();
    return S_OK;
  }
  STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override {
    if (!sink || !cookie) return E_POINTER;
    *cookie = 0;
    IDispatch* events = nullptr;
    // A sink may know the events interface by its own id or only as plain IDispatch; either will
    // do, as Raise uses Invoke alone. The reference gained here is kept in m_sinks until Unadvise
    // or the destructor releases it.
    if (FAILED(sink->QueryInterface(DIID_DWebBrowserEvents2, reinterpret_cast<void**>(&events))) &&
        FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&events))))
      return CONNECT_E_CANNOTCONNECT;
    *cookie = ++m_lastCookie;
    m_sinks.push_back({*cookie, events});
    return S_OK;
  }
  STDMETHODIMP Unadvise(DWORD cookie) override {
    for (auto it = m_sinks.begin(); it != m_sinks.end(); ++it)
      if (it->first == cookie) {
        IDispatch* events = it->second;
        // Erased before the release, because releasing may run the sink's own code, which can call
        // back and change m_sinks.
        m_sinks.erase(it);
        events->Release();
        return S_OK;
      }
    return CONNECT_E_NOCONNECTION;
  }
  STDMETHODIMP EnumConnections(IEnumConnections** pp) override {
    if (pp) *pp = nullptr;
    diag::kBrowser.Unsupported("the browser's connections are not enumerated");
    return E_NOTIMPL;
  }

  STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override {
    if (!pctinfo) return E_INVALIDARG;
    *pctinfo = 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** pp) override {
    if (pp) *pp = nullptr;
    diag::kBrowser.Unsupported("the browser has no type information");
    return E_NOTIMPL;
  }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID* ids) override {
    if (ids) *ids = DISPID_UNKNOWN;
    diag::kBrowser.Unsupported("the browser is called by its dispatch ids, not by names");
    return DISP_E_UNKNOWNNAME;
  }
  // IWebBrowser2's published dispatch ids (exdispid.h) for the members served.
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                      UINT* argErr) override {
    if (m_embedded && m_hwnd && !IsWindow(m_hwnd)) m_hwnd = nullptr;  // its owner destroyed the view
    // With two arguments, URL and flags, rgvarg[1] holds the URL and rgvarg[0] the flags: at(0)
    // reads index 2 - 1 - 0 = 1. An index past the count gives null, which Arg treats as a missing
    // argument.
    const UINT n = params ? params->cArgs : 0;
    // Arguments come last first.
    auto at = [&](UINT i) -> VARIANT* { return i < n ? &params->rgvarg[n - 1 - i] : nullptr; };
    const bool put = (flags & DISPATCH_PROPERTYPUT) != 0, get = (flags & DISPATCH_PROPERTYGET) != 0;
    const bool method = (flags & DISPATCH_METHOD) != 0;
    // A property put names its value with DISPID_PROPERTYPUT, so that single named argument is let
    // through; any other is refused.
    if (params && params->cNamedArgs && !(put && params->cNamedArgs == 1 && params->rgdispidNamedArgs &&
                                          params->rgdispidNamedArgs[0] == DISPID_PROPERTYPUT))
      return DISP_E_NONAMEDARGS;
    if (result) VariantInit(result);
    // Runs a text getter for Invoke. The string passes to the caller in result, or is freed here
    // when the caller wants none. A call that is no property get finds no member; a get with
    // arguments has the wrong count.
    auto text = [&](HRESULT (InternetExplorer::*fn)(BSTR*)) -> HRESULT {
      if (!get || n) return get ? DISP_E_BADPARAMCOUNT : DISP_E_MEMBERNOTFOUND;
      BSTR b = nullptr;
      const HRESULT hr = (this->*fn)(&b);
      if (SUCCEEDED(hr) && result) {
        result->vt = VT_BSTR;
        result->bstrVal = b;
      } else {
        SysFreeString(b);
      }
      return hr;
    };
    // The same for a yes or no getter, with nothing to free.
    auto flag = [&](HRESULT (InternetExplorer::*fn)(VARIANT_BOOL*)) -> HRESULT {
      if (!get || n) return get ? DISP_E_BADPARAMCOUNT : DISP_E_MEMBERNOTFOUND;
      VARIANT_BOOL b = VARIANT_FALSE;
      const HRESULT hr = (this->*fn)(&b);
      if (SUCCEEDED(hr) && result) {
        result->vt = VT_BOOL;
        result->boolVal = b;
      }
      return hr;
    };
    switch (id) {
      case DISPID_WB_NAVIGATE:
      case DISPID_WB_NAVIGATE2: {
        if (!method) return DISP_E_MEMBERNOTFOUND;
        if (n < 1 || n > 5) return DISP_E_BADPARAMCOUNT;
        const VARIANT* url = Arg(at(0));
        if (!url || (url->vt != VT_BSTR && url->vt != (VT_BYREF | VT_BSTR))) {
          // The position is an index into rgvarg, where the first argument stands last: with three
          // arguments the URL is number 2.
          if (argErr) *argErr = n - 1;
          return DISP_E_TYPEMISMATCH;
        }
        BSTR b = url->vt == VT_BSTR ? url->bstrVal : (url->pbstrVal ? *url->pbstrVal : nullptr);
        return Navigate(b, at(1), at(2), at(3), at(4));
      }
      case DISPID_WB_STOP:
        if (!method) return DISP_E_MEMBERNOTFOUND;
        return n ? DISP_E_BADPARAMCOUNT : Stop();
      case DISPID_WB_QUIT:
        if (!method) return DISP_E_MEMBERNOTFOUND;
        return n ? DISP_E_BADPARAMCOUNT : Quit();
      case DISPID_WB_LOCATIONURL: return text(&InternetExplorer::get_LocationURL);
      case DISPID_WB_LOCATIONNAME: return text(&InternetExplorer::get_LocationName);
      case DISPID_WB_BUSY: return flag(&InternetExplorer::get_Busy);
      case DISPID_WB_VISIBLE: {
        // Anything but a put goes to the getter helper, which refuses a plain method call.
        if (!put) return flag(&InternetExplorer::get_Visible);
        const VARIANT* v = Arg(at(0));
        if (n != 1 || !v) return DISP_E_BADPARAMCOUNT;
        if (v->vt != VT_BOOL) return DISP_E_TYPEMISMATCH;
        return put_Visible(v->boolVal);
      }
      case DISPID_WB_HWND: {
        if (!get || n) return get ? DISP_E_BADPARAMCOUNT : DISP_E_MEMBERNOTFOUND;
        SHANDLE_PTR h = 0;
        const HRESULT hr = get_HWND(&h);
        if (SUCCEEDED(hr) && result) {
          // The handle travels as a 64-bit integer, wide enough for a pointer.
          result->vt = VT_I8;
          result->llVal = LONGLONG(h);
        }
        return hr;
      }
    }
    diag::kBrowser.Unsupported("this member of the browser is not served");
    return DISP_E_MEMBERNOTFOUND;
  }

  STDMETHODIMP Navigate(BSTR URL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData,
                        VARIANT* Headers) override {
    if (!m_hwnd) return RPC_E_DISCONNECTED;
    zdisplay::WebRequest request;
    request.uri = Utf8Of(URL);
    std::string target, headers;
    // Only navOpenInNewWindow is looked at below; other flags are accepted without effect.
    LONG flags = 0;
    if (const VARIANT* f = Arg(Flags)) {
      if (f->vt != VT_I4 && f->vt != VT_INT) return E_INVALIDARG;
      flags = f->lVal;
    }
    if (!TextArg(TargetFrameName, &target) || !TextArg(Headers, &headers) || !BytesArg(PostData, &request.body))
      return E_INVALIDARG;
    request.headers = HeaderLines(headers);
    // The window the page goes to: this one, the one of that name, or a new one shown for it.
    HWND frame = m_hwnd;
    bool fresh = false;
    if ((flags & navOpenInNewWindow) || target == "_blank") {
      // No listener is given: a window opened here belongs to no automation object and lives until
      // it is closed.
      frame = CreateFrame("", nullptr);
      fresh = true;
    } else if (!IsOwnTarget(target)) {
      frame = FindFrame(target);
      if (!frame) {
        // The new window takes the name, so the next navigation to the same target finds it and
        // reuses it.
        frame = CreateFrame(target, nullptr);
        fresh = true;
      }
    }
    if (!frame) return E_FAIL;
    // The qualified name picks the free function; plain Navigate would mean this class's own
    // method.
    const HRESULT hr = browser::Navigate(frame, request);
    // A new window stays hidden until the request is accepted, so a refused address leaves no
    // empty window behind. An existing window is neither shown nor destroyed here.
    if (fresh) {
      if (FAILED(hr)) {
        DestroyWindow(frame);
        return hr;
      }
      ShowWindow(frame, SW_SHOWNORMAL);
    }
    return hr;
  }
  STDMETHODIMP Navigate2(VARIANT* URL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData,
                         VARIANT* Headers) override {
    const VARIANT* u = Arg(URL);
    if (!u || u->vt != VT_BSTR) return E_INVALIDARG;
    return Navigate(u->bstrVal, Flags, TargetFrameName, PostData, Headers);
  }
  STDMETHODIMP Stop() override {
    if (!m_hwnd) return RPC_E_DISCONNECTED;
    browser::Stop(m_hwnd);
    return S_OK;
  }
  STDMETHODIMP get_LocationURL(BSTR* out) override { return Text(out, [this] { return Uri(m_hwnd); }); }
  STDMETHODIMP get_LocationName(BSTR* out) override {
    return Text(out, [this] {
      std::string title = Title(m_hwnd);
      // Until the page has a title, its address stands in for it.
      return title.empty() ? Uri(m_hwnd) : title;
    });
  }
  // The page as it stands now, parsed from its markup: a snapshot, so a
  // change the page makes later needs a new one. A form it submits goes to
  // this window, as the page's own submit would.
  STDMETHODIMP get_Document(IDispatch** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!m_hwnd) return RPC_E_DISCONNECTED;
    std::string markup;
    // S_FALSE counts as success, so a caller must test the pointer as well as the HRESULT.
    if (!PageHtml(m_hwnd, &markup)) return S_FALSE;
    // The callback holds the window's handle, not this object, so it can run after the object is
    // released. If the window is gone, Navigate fails and the submit reports false.
    const HWND frame = m_hwnd;
    IHTMLDocument2* doc = html::ParseDocument(markup, Uri(m_hwnd), [frame](const html::FormSubmit& submit) {
      zdisplay::WebRequest request;
      request.uri = submit.url;
      // A GET form's address carries its fields already.
      if (submit.method == "POST") {
        request.body = submit.body;
        request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
      }
      return SUCCEEDED(browser::Navigate(frame, request));
    });
    if (!doc) return S_FALSE;
    *out = doc;
    return S_OK;
  }
  STDMETHODIMP get_Busy(VARIANT_BOOL* out) override { return Flag(out, [this] { return Busy(m_hwnd); }); }
  STDMETHODIMP get_Visible(VARIANT_BOOL* out) override {
    return Flag(out, [this] { return IsWindowVisible(m_hwnd) != FALSE; });
  }
  STDMETHODIMP put_Visible(VARIANT_BOOL value) override {
    if (!m_hwnd) return RPC_E_DISCONNECTED;
    // Any nonzero value shows the window, not only VARIANT_TRUE.
    ShowWindow(m_hwnd, value ? SW_SHOWNORMAL : SW_HIDE);
    return S_OK;
  }
  STDMETHODIMP get_HWND(SHANDLE_PTR* out) override {
    if (!out) return E_POINTER;
    *out = reinterpret_cast<SHANDLE_PTR>(m_hwnd);
    return m_hwnd ? S_OK : RPC_E_DISCONNECTED;
  }
  STDMETHODIMP Quit() override {
    if (!m_hwnd) return RPC_E_DISCONNECTED;
    if (m_embedded) return S_OK;  // a control is closed with its window, not by Quit
    // On the window's own thread this destroys it at once, and OnFrameDestroyed has cleared m_hwnd
    // before Quit returns. From another thread the window closes later.
    Close(m_hwnd);
    return S_OK;
  }

 private:
  ~InternetExplorer() {
    for (auto& [cookie, events] : m_sinks) events->Release();
    m_sinks.clear();
    // An embedded view belongs to its owner, and a null handle means the window has already gone;
    // neither needs closing.
    if (!m_hwnd || m_embedded) return;
    HWND hwnd = m_hwnd;
    // This must come before Close. WM_DESTROY would otherwise call OnFrameDestroyed on an object
    // whose count is already zero, and its AddRef and Release would delete the object a second
    // time.
    ForgetListener(hwnd);
    m_hwnd = nullptr;
    if (!IsWindowVisible(hwnd)) Close(hwnd);  // nobody can reach a hidden window any more
  }

  // DestroyWindow works on the window's own thread only; another thread asks it to close.
  void Close(HWND hwnd) {
    // FrameProc leaves WM_CLOSE to the default procedure, which destroys the window on its own
    // thread.
    if (GetCurrentThreadId() == m_thread) DestroyWindow(hwnd);
    else PostMessageA(hwnd, WM_CLOSE, 0, 0);
  }

  // The window closes (the user or Quit): the sinks hear it while the object still answers.
  void OnFrameDestroyed() override {
    // A sink may drop the last outside reference during the event; this one keeps the object alive
    // until the handle is cleared.
    AddRef();
    Raise(DISPID_ONQUIT, {});
    // Cleared before Release, so that if the object is deleted there, the destructor does not
    // touch the dying window.
    m_hwnd = nullptr;
    Release();
  }

  void OnDocumentComplete(bool topDocument, const std::string& uri) override {
    AddRef();
    VARIANT address;
    VariantInit(&address);
    address.vt = VT_BSTR;
    address.bstrVal = BstrOf(uri);
    // Sinks tell the top document from a frame by comparing this object with the browser's own, so
    // the top document passes the browser itself.
    IDispatch* window = static_cast<IWebBrowser2*>(this);
    if (!topDocument) window = new FrameDocument;
    else window->AddRef();
    // Arguments in reverse order: the address, then the window's object.
    std::vector<VARIANT> args(2);
    VariantInit(&args[0]);
    args[0].vt = VT_BYREF | VT_VARIANT;
    // The address is passed by reference, so the variant must stay alive until Raise returns;
    // VariantClear then frees its string.
    args[0].pvarVal = &address;
    VariantInit(&args[1]);
    args[1].vt = VT_DISPATCH;
    args[1].pdispVal = window;
    Raise(DISPID_DOCUMENTCOMPLETE, std::move(args));
    // The variants in args are not cleared, so this is the one release of the window's object.
    window->Release();
    VariantClear(&address);
    Release();
  }

  // Each connected sink in turn; one that a call before it disconnected is skipped.
  void Raise(DISPID id, std::vector<VARIANT> args) {
    // A sink may call Advise or Unadvise during the event, so the loop walks a copy; the extra
    // references keep each sink alive until the end. A sink connected during the event is not told
    // of it.
    std::vector<std::pair<DWORD, IDispatch*>> sinks = m_sinks;
    for (auto& [cookie, events] : sinks) events->AddRef();
    for (auto& [cookie, events] : sinks) {
      bool connected = false;
      // Matched by cookie, not by pointer, since one sink may be connected twice.
      for (auto& [c, e] : m_sinks) connected = connected || c == cookie;
      if (!connected) continue;
      DISPPARAMS params{args.empty() ? nullptr : args.data(), nullptr, UINT(args.size()), 0};
      events->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    }
    for (auto& [cookie, events] : sinks) events->Release();
  }

  // The frame shared by the text getters: it checks the pointer, clears the output, then checks
  // the window, so get runs only while there is one.
  template <typename Fn>
  HRESULT Text(BSTR* out, Fn get) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!m_hwnd) return RPC_E_DISCONNECTED;
    *out = BstrOf(get());
    return *out ? S_OK : E_OUTOFMEMORY;
  }
  // The counterpart for yes or no values; on failure the output reads VARIANT_FALSE.
  template <typename Fn>
  HRESULT Flag(VARIANT_BOOL* out, Fn get) {
    if (!out) return E_POINTER;
    *out = VARIANT_FALSE;
    if (!m_hwnd) return RPC_E_DISCONNECTED;
    *out = get() ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }

  std::atomic<ULONG> m_refs{0};
  // The thread that made the object; Close compares it with the caller's to choose between
  // destroying and posting.
  const DWORD m_thread;
  HWND m_hwnd = nullptr;  // null once the window is gone or Quit
  const bool m_embedded = false;
  std::vector<std::pair<DWORD, IDispatch*>> m_sinks;  // cookie, connected sink
  // Raised before use, so the first cookie is 1 and 0 can stand for no connection.
  DWORD m_lastCookie = 0;
};

// One factory for the process: it owns nothing, so its count is not kept.
class Factory final : public IClassFactory {
 public:
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IClassFactory) {
      *ppv = static_cast<IClassFactory*>(this);
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  // The counts are fixed: the factory is a static object, and no Release may delete it.
  STDMETHODIMP_(ULONG) AddRef() override { return 2; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    auto* object = new InternetExplorer;
    object->AddRef();
    // QueryInterface adds the caller's reference, and the Release below drops the temporary one,
    // leaving 1. If either step failed the count falls to zero, which deletes the object and any
    // hidden window it made.
    HRESULT hr = object->Ready() ? object->QueryInterface(riid, ppv) : E_FAIL;
    object->Release();
    return hr;
  }
  STDMETHODIMP LockServer(BOOL) override { return S_OK; }
};

LSTATUS SetText(HKEY key, LPCSTR sub, LPCSTR name, LPCSTR value) {
  HKEY h = nullptr;
  // Opens the key if it exists and creates it otherwise, so registering again overwrites the old
  // values.
  LSTATUS r = RegCreateKeyExA(key, sub, 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr);
  if (r != ERROR_SUCCESS) return r;
  // A null name sets the key's default value. The size of a REG_SZ value counts the closing zero,
  // hence the + 1.
  r = RegSetValueExA(h, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), DWORD(std::strlen(value) + 1));
  RegCloseKey(h);
  return r;
}

}  // namespace

HRESULT CreateControl(HWND view, IDispatch** ppDispatch) {
  if (!ppDispatch) return E_POINTER;
  *ppDispatch = nullptr;
  // Only an HTML view is accepted, because the object takes its page from that window.
  if (!IsHtmlView(view)) return E_INVALIDARG;
  auto* object = new InternetExplorer(view);
  // The single reference made here is the caller's; releasing it deletes the object but leaves the
  // view.
  object->AddRef();
  *ppDispatch = static_cast<IWebBrowser2*>(object);
  return S_OK;
}

HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
  if (!ppv) return E_INVALIDARG;
  *ppv = nullptr;
  if (rclsid != CLSID_InternetExplorer) return CLASS_E_CLASSNOTAVAILABLE;
  static Factory factory;
  // The factory is built on the first request and serves all later ones.
  return factory.QueryInterface(riid, ppv);
}

HRESULT DllRegisterServer() {
  const std::string key = "CLSID\\" + GuidText(CLSID_InternetExplorer);
  // Each later step runs only if the one before succeeded, and the first error is what the caller
  // gets. Entries already written stay.
  LSTATUS r = SetText(HKEY_CLASSES_ROOT, key.c_str(), nullptr, "Internet Explorer(Ver 1.0)");
  if (r == ERROR_SUCCESS) r = SetText(HKEY_CLASSES_ROOT, (key + "\\InprocServer32").c_str(), nullptr, "ieframe.dll");
  if (r == ERROR_SUCCESS)
    r = SetText(HKEY_CLASSES_ROOT, (key + "\\InprocServer32").c_str(), "ThreadingModel", "Apartment");
  return r == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(r);
}

HRESULT DllUnregisterServer() {
  const std::string key = "CLSID\\" + GuidText(CLSID_InternetExplorer);
  const LSTATUS r = RegDeleteTreeA(HKEY_CLASSES_ROOT, key.c_str());
  // A key that is not there counts as success, so unregistering twice does no harm.
  return r == ERROR_SUCCESS || r == ERROR_FILE_NOT_FOUND ? S_OK : HRESULT_FROM_WIN32(r);
}

}  // namespace zwin::browser
