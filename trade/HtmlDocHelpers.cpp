#include "HtmlDocHelpers.h"

#include <oleauto.h>
#include <stringapiset.h>

namespace {

template <class I>
I* QueryAs(IUnknown* pUnknown, const IID& iid) {
  I* out = nullptr;
  if (!pUnknown || FAILED(pUnknown->QueryInterface(iid, reinterpret_cast<void**>(&out)))) return nullptr;
  return out;
}

// The text of a BSTR the call gave (freed here); empty when the call failed.
CString TakeText(HRESULT hr, BSTR text) {
  CString out;
  if (SUCCEEDED(hr) && text) out = CString(text);
  SysFreeString(text);
  return out;
}

// The collection's item of the index (a VT_I4 as both name and index).
template <class C>
IHTMLElement* ElementAt(C* pItems, int nIndex) {
  if (!pItems) return nullptr;
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = nIndex;
  IDispatch* item = nullptr;
  if (FAILED(pItems->item(v, v, &item)) || !item) return nullptr;
  IHTMLElement* element = QueryAs<IHTMLElement>(item, IID_IHTMLElement);
  item->Release();
  return element;
}

}  // namespace

BSTR AllocBstr(LPCSTR lpszText) {
  const char* text = lpszText ? lpszText : "";
  const int n = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  BSTR out = ::SysAllocStringLen(nullptr, static_cast<UINT>(n > 1 ? n - 1 : 0));
  if (out && n > 1) ::MultiByteToWideChar(CP_ACP, 0, text, -1, out, n);
  return out;
}

IHTMLDocument2* GetHtmlDocument(IWebBrowser2* pBrowser) {
  IDispatch* doc = nullptr;
  if (!pBrowser || FAILED(pBrowser->get_Document(&doc)) || !doc) return nullptr;
  IHTMLDocument2* out = QueryAs<IHTMLDocument2>(doc, IID_IHTMLDocument2);
  doc->Release();
  return out;
}

IHTMLElement* GetCollectionElement(IHTMLElementCollection* pCollection, int nIndex) {
  return ElementAt(pCollection, nIndex);
}

IHTMLElement* GetFormElement(IHTMLFormElement* pForm, int nIndex) { return ElementAt(pForm, nIndex); }

IHTMLFormElement* GetForm(IHTMLElementCollection* pForms, int nIndex) {
  IHTMLElement* element = GetCollectionElement(pForms, nIndex);
  IHTMLFormElement* form = QueryAs<IHTMLFormElement>(element, IID_IHTMLFormElement);
  if (element) element->Release();
  return form;
}

CString GetTagName(IHTMLElement* pElement) {
  if (!pElement) return CString();
  BSTR text = nullptr;
  const HRESULT hr = pElement->get_tagName(&text);
  return TakeText(hr, text);
}

CString GetElementId(IHTMLElement* pElement) {
  if (!pElement) return CString();
  BSTR text = nullptr;
  const HRESULT hr = pElement->get_id(&text);
  return TakeText(hr, text);
}

CString GetInputName(IHTMLElement* pElement) {
  IHTMLInputElement* input = QueryAs<IHTMLInputElement>(pElement, IID_IHTMLInputElement);
  if (!input) return CString();
  BSTR text = nullptr;
  const HRESULT hr = input->get_name(&text);
  input->Release();
  return TakeText(hr, text);
}

void SetElementText(IHTMLElement* pElement, LPCSTR lpszText) {
  if (!pElement) return;
  BSTR text = AllocBstr(lpszText);
  pElement->put_innerText(text);
  SysFreeString(text);
}

void SetElementClass(IHTMLElement* pElement, LPCSTR lpszClass) {
  if (!pElement) return;
  BSTR text = AllocBstr(lpszClass);
  pElement->put_className(text);
  SysFreeString(text);
}

IHTMLElement* GetElementById(IHTMLDocument2* pDoc, LPCSTR lpszId) {
  IHTMLElementCollection* all = nullptr;
  if (!pDoc || !lpszId || FAILED(pDoc->get_all(&all)) || !all) return nullptr;
  VARIANT name, index;
  VariantInit(&name);
  VariantInit(&index);
  name.vt = VT_BSTR;
  name.bstrVal = AllocBstr(lpszId);
  index.vt = VT_I4;
  IHTMLElement* element = nullptr;
  // A name matches too: the elements of the text in turn, up to the one of that id.
  for (index.lVal = 0; !element; ++index.lVal) {
    IDispatch* item = nullptr;
    if (FAILED(all->item(name, index, &item)) || !item) break;
    element = QueryAs<IHTMLElement>(item, IID_IHTMLElement);
    item->Release();
    if (element && GetElementId(element) != lpszId) {
      element->Release();
      element = nullptr;
    }
  }
  VariantClear(&name);
  all->Release();
  return element;
}

CString GetBodyHtml(IHTMLDocument2* pDoc) {
  IHTMLElement* body = nullptr;
  if (!pDoc || FAILED(pDoc->get_body(&body)) || !body) return CString();
  BSTR text = nullptr;
  const HRESULT hr = body->get_outerHTML(&text);
  body->Release();
  return TakeText(hr, text);
}

HRESULT RunScript(IHTMLDocument2* pDoc, LPCSTR lpszScript) {
  IHTMLWindow2* window = nullptr;
  if (!pDoc || FAILED(pDoc->get_parentWindow(&window)) || !window) return E_FAIL;
  BSTR code = AllocBstr(lpszScript);
  BSTR language = AllocBstr("Javascript");
  VARIANT result;
  VariantInit(&result);
  const HRESULT hr = window->execScript(code, language, &result);
  VariantClear(&result);
  SysFreeString(code);
  SysFreeString(language);
  window->Release();
  return hr;
}
