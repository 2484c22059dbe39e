#include "ExternalBrowser.h"

#include <exdispid.h>
#include <objbase.h>

#include <atomic>
#include <string>

#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

std::atomic<long> g_liveSinks{0};

BSTR BstrOfAnsi(LPCSTR text) {
  const int n = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (n <= 0) return nullptr;
  BSTR out = ::SysAllocStringLen(nullptr, UINT(n - 1));
  if (out) ::MultiByteToWideChar(CP_ACP, 0, text, -1, out, n);
  return out;
}

IUnknown* IdentityOf(IUnknown* p) {
  IUnknown* id = nullptr;
  if (p) p->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&id));
  return id;
}

}  // namespace

// ---- CBrowserEventSink

CBrowserEventSink::CBrowserEventSink(CExternalBrowser* pBrowser) : m_pBrowser(pBrowser) {
  g_liveSinks.fetch_add(1);
  AddRef();
}

CBrowserEventSink::~CBrowserEventSink() { g_liveSinks.fetch_sub(1); }

long CBrowserEventSink::GetLiveCount() { return g_liveSinks.load(); }

STDMETHODIMP CBrowserEventSink::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IDispatch) {
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CBrowserEventSink::AddRef() { return ++m_nRefs; }

STDMETHODIMP_(ULONG) CBrowserEventSink::Release() {
  const ULONG left = --m_nRefs;
  if (left == 0) delete this;
  return left;
}

STDMETHODIMP CBrowserEventSink::GetTypeInfoCount(UINT*) { return E_NOTIMPL; }
STDMETHODIMP CBrowserEventSink::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }
STDMETHODIMP CBrowserEventSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

STDMETHODIMP CBrowserEventSink::Invoke(DISPID dispIdMember, REFIID, LCID, WORD, DISPPARAMS* pDispParams, VARIANT*,
                                       EXCEPINFO*, UINT*) {
  return m_pBrowser ? m_pBrowser->OnEvent(dispIdMember, pDispParams) : S_OK;
}

// ---- CExternalBrowser

CExternalBrowser::CExternalBrowser() = default;

CExternalBrowser::~CExternalBrowser() {
  Close(FALSE);
  if (m_pSink) {
    m_pSink->Release();
    m_pSink = nullptr;
  }
  if (m_pBrowser) {
    m_pBrowser->Release();
    m_pBrowser = nullptr;
  }
}

HRESULT CExternalBrowser::Open(LPCSTR lpszUrl) {
  Close(TRUE);  // one browser at a time: a second Open starts over
  IWebBrowser2* browser = nullptr;
  HRESULT hr = ::CoCreateInstance(CLSID_InternetExplorer, nullptr, CLSCTX_ALL, IID_IWebBrowser2,
                                  reinterpret_cast<void**>(&browser));
  if (FAILED(hr)) {
    Log()(8).Write("CExternalBrowser::Open - no browser (0x%08lX)", static_cast<unsigned long>(hr));
    return hr;
  }
  m_pBrowser = browser;
  m_pSink = new CBrowserEventSink(this);
  IUnknown* sink = nullptr;
  m_pSink->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&sink));
  IConnectionPointContainer* container = nullptr;
  IConnectionPoint* point = nullptr;
  hr = m_pBrowser->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
  if (SUCCEEDED(hr)) hr = container->FindConnectionPoint(DIID_DWebBrowserEvents2, &point);
  if (SUCCEEDED(hr)) hr = point->Advise(sink, &m_dwCookie);
  if (point) point->Release();
  if (container) container->Release();
  if (sink) sink->Release();
  if (FAILED(hr)) {
    Log()(8).Write("CExternalBrowser::Open - the browser's events cannot be connected (0x%08lX)",
                   static_cast<unsigned long>(hr));
    m_dwCookie = 0;
    m_pSink->Release();
    m_pSink = nullptr;
    return hr;
  }
  m_pBrowser->put_Visible(VARIANT_TRUE);
  VARIANT flags, frame, post, headers;
  ::VariantInit(&flags);
  flags.vt = VT_I4;
  flags.lVal = 0;
  ::VariantInit(&frame);
  frame.vt = VT_BSTR;
  frame.bstrVal = ::SysAllocString(L"");
  ::VariantInit(&post);
  ::VariantInit(&headers);
  headers.vt = VT_BSTR;
  headers.bstrVal = ::SysAllocString(L"");
  BSTR url = BstrOfAnsi(lpszUrl ? lpszUrl : "");
  hr = m_pBrowser->Navigate(url, &flags, &frame, &post, &headers);
  ::SysFreeString(url);
  ::VariantClear(&frame);
  ::VariantClear(&headers);
  if (SUCCEEDED(hr)) m_bQuit = FALSE;
  return hr;
}

void CExternalBrowser::Close(BOOL bQuit) {
  if (!m_pBrowser) return;
  if (bQuit && !m_bQuit) {
    m_pBrowser->Quit();  // its quit event may have closed this object already
    if (!m_pBrowser) return;
  }
  if (m_pSink) {
    IConnectionPointContainer* container = nullptr;
    IConnectionPoint* point = nullptr;
    if (SUCCEEDED(m_pBrowser->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container))) &&
        SUCCEEDED(container->FindConnectionPoint(DIID_DWebBrowserEvents2, &point)))
      point->Unadvise(m_dwCookie);
    if (point) point->Release();
    if (container) container->Release();
    m_dwCookie = 0;
    m_pSink->Release();
    m_pSink = nullptr;
  }
  IWebBrowser2* browser = m_pBrowser;
  m_pBrowser = nullptr;
  browser->Release();
}

HRESULT CExternalBrowser::OnEvent(DISPID dispId, DISPPARAMS* pParams) {
  if (dispId == DISPID_DOCUMENTCOMPLETE && pParams && pParams->cArgs > 1 && m_pBrowser) {
    // The window's object comes first in call order, last in the array.
    VARIANT* window = &pParams->rgvarg[pParams->cArgs - 1];
    while (window->vt == (VT_BYREF | VT_VARIANT) && window->pvarVal) window = window->pvarVal;
    IUnknown* doc = (window->vt == VT_DISPATCH || window->vt == VT_UNKNOWN) ? IdentityOf(window->punkVal) : nullptr;
    IUnknown* self = IdentityOf(m_pBrowser);
    const bool top = doc && doc == self;  // a frame's document is another window
    if (doc) doc->Release();
    if (self) self->Release();
    if (top && m_pOwner) m_pOwner->OnBrowserDocumentLoaded(m_pBrowser);
  } else if (dispId == DISPID_ONQUIT) {
    m_bQuit = TRUE;
    if (m_pOwner) m_pOwner->OnBrowserQuit();
  }
  return S_OK;
}
