#pragma once
// A page in a new window of the system web browser, reporting back to its
// owner when the top-level document has loaded (frames of the page are not
// reported) and when the user closes the browser. The web-login form filler
// of the trading side fills the page's form from the first notification.
#include <exdisp.h>
#include <windows.h>

class CExternalBrowser;

// What the browser window tells its owner, on the thread that opened it.
class IExternalBrowserOwner {
 public:
  virtual void OnBrowserDocumentLoaded(IWebBrowser2* pBrowser) = 0;
  virtual void OnBrowserQuit() = 0;

 protected:
  ~IExternalBrowserOwner() = default;
};

// The event sink connected to the browser: every event goes to its browser object.
class CBrowserEventSink : public IDispatch {
 public:
  explicit CBrowserEventSink(CExternalBrowser* pBrowser);

  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;
  STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override;
  STDMETHODIMP GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
  STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
  STDMETHODIMP Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                      VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

  // The sinks alive in the process.
  static long GetLiveCount();

 private:
  virtual ~CBrowserEventSink();
  ULONG m_nRefs = 0;
  CExternalBrowser* m_pBrowser;
};

class CExternalBrowser {
 public:
  CExternalBrowser();
  virtual ~CExternalBrowser();
  CExternalBrowser(const CExternalBrowser&) = delete;
  CExternalBrowser& operator=(const CExternalBrowser&) = delete;

  void SetOwner(IExternalBrowserOwner* pOwner) { m_pOwner = pOwner; }
  // The COM result of the first step that failed, or of the navigation.
  HRESULT Open(LPCSTR lpszUrl);
  // With bQuit the browser is told to quit unless it already does; the sink
  // is disconnected and the browser released.
  void Close(BOOL bQuit);

  // An event of the browser (from the sink); 0.
  virtual HRESULT OnEvent(DISPID dispId, DISPPARAMS* pParams);

  IWebBrowser2* GetBrowser() const { return m_pBrowser; }
  BOOL IsQuit() const { return m_bQuit; }

 private:
  IWebBrowser2* m_pBrowser = nullptr;
  DWORD m_dwCookie = 0;
  CBrowserEventSink* m_pSink = nullptr;
  IExternalBrowserOwner* m_pOwner = nullptr;
  BOOL m_bQuit = FALSE;
};
