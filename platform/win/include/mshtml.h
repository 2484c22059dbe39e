#pragma once
// The HTML document interfaces of a loaded page, as far as the program uses
// them: the document's forms and elements, an element's tag, id, text, class,
// markup and input name, and the page window's script call. Documents come from
// zwin/HtmlDocument.h (the page's text parsed); there is no script engine:
// execScript runs only a form's submit ("document.NAME.submit()"), which
// becomes a navigation the document's owner is told of.
#include "oaidl.h"

extern "C" const IID IID_IHTMLDocument2;
extern "C" const IID IID_IHTMLElementCollection;
extern "C" const IID IID_IHTMLElement;
extern "C" const IID IID_IHTMLFormElement;
extern "C" const IID IID_IHTMLInputElement;
extern "C" const IID IID_IHTMLWindow2;

struct IHTMLElementCollection : public IDispatch {
  STDMETHOD(get_length)(long* p) PURE;
  // name: VT_I4 (an index) or VT_BSTR (an element's name or id); index: VT_I4,
  // the position among the elements of that name. S_OK with NULL when none.
  STDMETHOD(item)(VARIANT name, VARIANT index, IDispatch** pdisp) PURE;

 protected:
  ~IHTMLElementCollection() = default;
};

struct IHTMLElement : public IDispatch {
  // Upper case, as "INPUT".
  STDMETHOD(get_tagName)(BSTR* p) PURE;
  STDMETHOD(get_id)(BSTR* p) PURE;
  // An element's text; for a form field (INPUT) its value.
  STDMETHOD(put_innerText)(BSTR v) PURE;
  STDMETHOD(get_innerText)(BSTR* p) PURE;
  // The class attribute (empty: none).
  STDMETHOD(put_className)(BSTR v) PURE;
  STDMETHOD(get_className)(BSTR* p) PURE;
  // The element's markup with its own tag.
  STDMETHOD(get_outerHTML)(BSTR* p) PURE;

 protected:
  ~IHTMLElement() = default;
};

struct IHTMLFormElement : public IDispatch {
  // The form's fields (INPUT, SELECT, TEXTAREA, BUTTON) in document order.
  STDMETHOD(get_length)(long* p) PURE;
  STDMETHOD(item)(VARIANT name, VARIANT index, IDispatch** pdisp) PURE;
  STDMETHOD(get_action)(BSTR* p) PURE;
  STDMETHOD(get_name)(BSTR* p) PURE;
  STDMETHOD(submit)() PURE;

 protected:
  ~IHTMLFormElement() = default;
};

struct IHTMLInputElement : public IDispatch {
  STDMETHOD(get_name)(BSTR* p) PURE;
  STDMETHOD(get_value)(BSTR* p) PURE;
  STDMETHOD(put_value)(BSTR v) PURE;

 protected:
  ~IHTMLInputElement() = default;
};

struct IHTMLWindow2 : public IDispatch {
  // language "JavaScript" (any case); E_NOTIMPL for a script other than a
  // form's submit, E_FAIL when the page has no such form.
  STDMETHOD(execScript)(BSTR code, BSTR language, VARIANT* pvarRet) PURE;

 protected:
  ~IHTMLWindow2() = default;
};

struct IHTMLDocument2 : public IDispatch {
  STDMETHOD(get_forms)(IHTMLElementCollection** p) PURE;
  STDMETHOD(get_parentWindow)(IHTMLWindow2** p) PURE;
  // The page's address (after any redirect).
  STDMETHOD(get_URL)(BSTR* p) PURE;
  // Every element in document order (item by id or name, or by index).
  STDMETHOD(get_all)(IHTMLElementCollection** p) PURE;
  // S_OK with NULL for a document without a body element.
  STDMETHOD(get_body)(IHTMLElement** p) PURE;

 protected:
  ~IHTMLDocument2() = default;
};
