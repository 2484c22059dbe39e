#pragma once
// A sink for the web browser's events that records each event's dispatch id
// and, for a document's completion, whether its window was the browser itself.
#include <exdisp.h>
#include <exdispid.h>
#include <objbase.h>

#include <functional>
#include <vector>

namespace zephtest {

class BrowserEventRecorder final : public IDispatch {
 public:
  struct Event {
    DISPID id;
    bool topDocument;  // DISPID_DOCUMENTCOMPLETE: the window's object is the browser
    std::wstring uri;
  };
  explicit BrowserEventRecorder(IWebBrowser2* browser) : m_browser(browser) {}

  std::vector<Event> events;
  std::function<void(DISPID)> onEvent;  // runs after the event was recorded

  // Connects to the browser's events; the cookie, 0 on failure.
  DWORD Connect(IWebBrowser2* b) {
    IConnectionPointContainer* c = nullptr;
    IConnectionPoint* p = nullptr;
    DWORD cookie = 0;
    if (b->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&c)) == S_OK &&
        c->FindConnectionPoint(DIID_DWebBrowserEvents2, &p) == S_OK)
      p->Advise(static_cast<IDispatch*>(this), &cookie);
    if (p) p->Release();
    if (c) c->Release();
    return cookie;
  }

  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (riid == IID_IUnknown || riid == IID_IDispatch) {
      *ppv = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++refs; }
  STDMETHODIMP_(ULONG) Release() override { return --refs; }  // on the test's stack
  STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    Event e{id, false, L""};
    if (id == DISPID_DOCUMENTCOMPLETE && params && params->cArgs == 2) {
      IUnknown *window = nullptr, *self = nullptr;
      if (params->rgvarg[1].vt == VT_DISPATCH && params->rgvarg[1].pdispVal)
        params->rgvarg[1].pdispVal->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&window));
      m_browser->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&self));
      e.topDocument = window && window == self;
      if (window) window->Release();
      if (self) self->Release();
      const VARIANT& a = params->rgvarg[0];
      if (a.vt == (VT_BYREF | VT_VARIANT) && a.pvarVal->vt == VT_BSTR && a.pvarVal->bstrVal) e.uri = a.pvarVal->bstrVal;
    }
    events.push_back(e);
    if (onEvent) onEvent(id);
    return S_OK;
  }

  ULONG refs = 0;

 private:
  IWebBrowser2* m_browser;
};

}  // namespace zephtest
