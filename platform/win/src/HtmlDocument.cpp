// HTML documents over libxml2's HTML parser: every object holds a reference
// to the document it came from, so nodes outlive no tree.
#include "zwin/HtmlDocument.h"

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxml/uri.h>

#include <atomic>
#include <cctype>
#include <cstring>
#include <vector>

#include "DispatchObject.h"
#include "XmlOnDemand.h"
#include "oleauto.h"
#include "stringapiset.h"

extern "C" {
const IID IID_IHTMLDocument2 = {0x332C4425, 0x26CB, 0x11D0, {0xB4, 0x83, 0x00, 0xC0, 0x4F, 0xD9, 0x01, 0x19}};
const IID IID_IHTMLElementCollection = {0x3050F21F, 0x98B5, 0x11CF, {0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B}};
const IID IID_IHTMLElement = {0x3050F1FF, 0x98B5, 0x11CF, {0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B}};
const IID IID_IHTMLFormElement = {0x3050F1F7, 0x98B5, 0x11CF, {0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B}};
const IID IID_IHTMLInputElement = {0x3050F5D2, 0x98B5, 0x11CF, {0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B}};
const IID IID_IHTMLWindow2 = {0x332C4427, 0x26CB, 0x11D0, {0xB4, 0x83, 0x00, 0xC0, 0x4F, 0xD9, 0x01, 0x19}};
}

namespace zwin::html {
namespace {

std::string Utf8Of(BSTR b) {
  const int n = b ? int(SysStringLen(b)) : 0;
  if (!n) return {};
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, b, n, nullptr, 0, nullptr, nullptr);
  std::string out(size_t(bytes > 0 ? bytes : 0), '\0');
  if (bytes > 0) WideCharToMultiByte(CP_UTF8, 0, b, n, out.data(), bytes, nullptr, nullptr);
  return out;
}

HRESULT PutBstr(const std::string& utf8, BSTR* out) {
  if (!out) return E_POINTER;
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
  *out = SysAllocStringLen(nullptr, UINT(n > 0 ? n : 0));
  if (!*out) return E_OUTOFMEMORY;
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), *out, n);
  return S_OK;
}

std::string Name(const xmlNode* n) { return n && n->name ? reinterpret_cast<const char*>(n->name) : ""; }

std::string Attr(xmlNode* n, const char* name) {
  xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
  std::string out = v ? reinterpret_cast<const char*>(v) : "";
  XmlFree(v);
  return out;
}

void SetAttr(xmlNode* n, const char* name, const std::string& value) {
  xmlSetProp(n, reinterpret_cast<const xmlChar*>(name), reinterpret_cast<const xmlChar*>(value.c_str()));
}

bool IsField(const xmlNode* n) {
  const std::string t = Name(n);
  return t == "input" || t == "select" || t == "textarea" || t == "button";
}

template <class Pred>
void Collect(xmlNode* n, Pred pred, std::vector<xmlNode*>& out) {
  for (xmlNode* c = n ? n->children : nullptr; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE) continue;
    if (pred(c)) out.push_back(c);
    Collect(c, pred, out);
  }
}

std::string Encode(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*') out += char(c);
    else if (c == ' ') out += '+';
    else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

class Document;
HRESULT Submit(Document* doc, xmlNode* form);
void Changed(Document* doc, xmlNode* node, const char* property, const std::string& value);
IDispatch* NewElement(Document* doc, xmlNode* node);
xmlNode* Root(Document* doc);

// The held document: AddRef/Release of the document object.
class DocRef {
 public:
  explicit DocRef(Document* d);
  DocRef(const DocRef&) = delete;
  DocRef& operator=(const DocRef&) = delete;
  ~DocRef();
  Document* get() const { return m_doc; }

 private:
  Document* m_doc;
};

// The element of a collection by index (VT_I4 name), or by name or id (VT_BSTR).
HRESULT Item(Document* doc, const std::vector<xmlNode*>& nodes, const VARIANT& name, const VARIANT& index,
             IDispatch** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (name.vt == VT_I4) {
    if (name.lVal >= 0 && size_t(name.lVal) < nodes.size()) *out = NewElement(doc, nodes[size_t(name.lVal)]);
    return S_OK;
  }
  if (name.vt != VT_BSTR) return E_INVALIDARG;
  const std::string wanted = Utf8Of(name.bstrVal);
  long nth = index.vt == VT_I4 ? index.lVal : 0;
  for (xmlNode* n : nodes)
    if ((Attr(n, "name") == wanted || Attr(n, "id") == wanted) && nth-- == 0) {
      *out = NewElement(doc, n);
      break;
    }
  return S_OK;
}

class Collection final : public zwin::DispatchObject<IHTMLElementCollection> {
 public:
  Collection(Document* doc, std::vector<xmlNode*> nodes) : m_doc(doc), m_nodes(std::move(nodes)) {}
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override { return Answer(riid, IID_IHTMLElementCollection, ppv); }
  STDMETHODIMP get_length(long* p) override {
    if (!p) return E_POINTER;
    *p = long(m_nodes.size());
    return S_OK;
  }
  STDMETHODIMP item(VARIANT name, VARIANT index, IDispatch** pdisp) override {
    return Item(m_doc.get(), m_nodes, name, index, pdisp);
  }

 private:
  DocRef m_doc;
  std::vector<xmlNode*> m_nodes;
};

class Input final : public zwin::DispatchObject<IHTMLInputElement> {
 public:
  Input(Document* doc, xmlNode* n) : m_doc(doc), m_node(n) {}
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override { return Answer(riid, IID_IHTMLInputElement, ppv); }
  STDMETHODIMP get_name(BSTR* p) override { return PutBstr(Attr(m_node, "name"), p); }
  STDMETHODIMP get_value(BSTR* p) override { return PutBstr(Attr(m_node, "value"), p); }
  STDMETHODIMP put_value(BSTR v) override {
    SetAttr(m_node, "value", Utf8Of(v));
    return S_OK;
  }

 private:
  DocRef m_doc;
  xmlNode* m_node;
};

class Form final : public zwin::DispatchObject<IHTMLFormElement> {
 public:
  Form(Document* doc, xmlNode* n) : m_doc(doc), m_node(n) {}
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override { return Answer(riid, IID_IHTMLFormElement, ppv); }
  STDMETHODIMP get_length(long* p) override {
    if (!p) return E_POINTER;
    *p = long(Fields().size());
    return S_OK;
  }
  STDMETHODIMP item(VARIANT name, VARIANT index, IDispatch** pdisp) override {
    return Item(m_doc.get(), Fields(), name, index, pdisp);
  }
  STDMETHODIMP get_action(BSTR* p) override { return PutBstr(Attr(m_node, "action"), p); }
  STDMETHODIMP get_name(BSTR* p) override { return PutBstr(Attr(m_node, "name"), p); }
  STDMETHODIMP submit() override { return Submit(m_doc.get(), m_node); }

 private:
  std::vector<xmlNode*> Fields() const {
    std::vector<xmlNode*> out;
    Collect(m_node, IsField, out);
    return out;
  }
  DocRef m_doc;
  xmlNode* m_node;
};

class Element final : public zwin::DispatchObject<IHTMLElement> {
 public:
  Element(Document* doc, xmlNode* n) : m_doc(doc), m_node(n) {}
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (ppv && riid == IID_IHTMLInputElement && Name(m_node) == "input") {
      *ppv = static_cast<IHTMLInputElement*>(new Input(m_doc.get(), m_node));
      return S_OK;
    }
    if (ppv && riid == IID_IHTMLFormElement && Name(m_node) == "form") {
      *ppv = static_cast<IHTMLFormElement*>(new Form(m_doc.get(), m_node));
      return S_OK;
    }
    return Answer(riid, IID_IHTMLElement, ppv);
  }
  STDMETHODIMP get_tagName(BSTR* p) override {
    std::string tag = Name(m_node);
    for (char& c : tag) c = char(std::toupper(static_cast<unsigned char>(c)));
    return PutBstr(tag, p);
  }
  STDMETHODIMP get_id(BSTR* p) override { return PutBstr(Attr(m_node, "id"), p); }
  STDMETHODIMP put_innerText(BSTR v) override {
    const std::string text = Utf8Of(v);
    if (Name(m_node) == "input") {
      SetAttr(m_node, "value", text);
      return S_OK;
    }
    xmlNodeSetContent(m_node, nullptr);
    xmlNodeAddContent(m_node, reinterpret_cast<const xmlChar*>(text.c_str()));
    Changed(m_doc.get(), m_node, "innerText", text);
    return S_OK;
  }
  STDMETHODIMP put_className(BSTR v) override {
    const std::string cls = Utf8Of(v);
    if (cls.empty())
      xmlUnsetProp(m_node, reinterpret_cast<const xmlChar*>("class"));
    else
      SetAttr(m_node, "class", cls);
    Changed(m_doc.get(), m_node, "className", cls);
    return S_OK;
  }
  STDMETHODIMP get_className(BSTR* p) override { return PutBstr(Attr(m_node, "class"), p); }
  STDMETHODIMP get_outerHTML(BSTR* p) override {
    xmlBufferPtr buf = xmlBufferCreate();
    if (!buf) return E_OUTOFMEMORY;
    xmlOutputBufferPtr out = xmlOutputBufferCreateBuffer(buf, xmlFindCharEncodingHandler("UTF-8"));
    htmlNodeDumpFormatOutput(out, m_node->doc, m_node, "UTF-8", 0);
    xmlOutputBufferClose(out);
    const HRESULT hr = PutBstr(std::string(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf)), p);
    xmlBufferFree(buf);
    return hr;
  }
  STDMETHODIMP get_innerText(BSTR* p) override {
    if (Name(m_node) == "input") return PutBstr(Attr(m_node, "value"), p);
    xmlChar* c = xmlNodeGetContent(m_node);
    const HRESULT hr = PutBstr(c ? reinterpret_cast<const char*>(c) : "", p);
    XmlFree(c);
    return hr;
  }

 private:
  DocRef m_doc;
  xmlNode* m_node;
};

class Window final : public zwin::DispatchObject<IHTMLWindow2> {
 public:
  explicit Window(Document* doc) : m_doc(doc) {}
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override { return Answer(riid, IID_IHTMLWindow2, ppv); }
  STDMETHODIMP execScript(BSTR code, BSTR language, VARIANT* ret) override;

 private:
  DocRef m_doc;
};

class Document final : public zwin::DispatchObject<IHTMLDocument2> {
 public:
  Document(htmlDocPtr tree, std::string url, SubmitHandler onSubmit, ChangeHandler onChange)
      : m_tree(tree), m_url(std::move(url)), m_onSubmit(std::move(onSubmit)), m_onChange(std::move(onChange)) {}
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override { return Answer(riid, IID_IHTMLDocument2, ppv); }
  STDMETHODIMP get_forms(IHTMLElementCollection** p) override {
    if (!p) return E_POINTER;
    std::vector<xmlNode*> forms;
    Collect(reinterpret_cast<xmlNode*>(m_tree), [](const xmlNode* n) { return Name(n) == "form"; }, forms);
    *p = new Collection(this, std::move(forms));
    return S_OK;
  }
  STDMETHODIMP get_parentWindow(IHTMLWindow2** p) override {
    if (!p) return E_POINTER;
    *p = new Window(this);
    return S_OK;
  }
  STDMETHODIMP get_URL(BSTR* p) override { return PutBstr(m_url, p); }
  STDMETHODIMP get_all(IHTMLElementCollection** p) override {
    if (!p) return E_POINTER;
    std::vector<xmlNode*> all;
    Collect(Tree(), [](const xmlNode*) { return true; }, all);
    *p = new Collection(this, std::move(all));
    return S_OK;
  }
  STDMETHODIMP get_body(IHTMLElement** p) override {
    if (!p) return E_POINTER;
    std::vector<xmlNode*> body;
    Collect(Tree(), [](const xmlNode* n) { return Name(n) == "body"; }, body);
    *p = body.empty() ? nullptr : new Element(this, body.front());
    return S_OK;
  }

  xmlNode* Tree() const { return reinterpret_cast<xmlNode*>(m_tree); }
  const std::string& Url() const { return m_url; }
  const SubmitHandler& OnSubmit() const { return m_onSubmit; }
  const ChangeHandler& OnChange() const { return m_onChange; }

 private:
  ~Document() override { xmlFreeDoc(m_tree); }
  htmlDocPtr m_tree;
  std::string m_url;
  SubmitHandler m_onSubmit;
  ChangeHandler m_onChange;
};

DocRef::DocRef(Document* d) : m_doc(d) { m_doc->AddRef(); }
DocRef::~DocRef() { m_doc->Release(); }

IDispatch* NewElement(Document* doc, xmlNode* node) { return new Element(doc, node); }
xmlNode* Root(Document* doc) { return doc->Tree(); }

void Changed(Document* doc, xmlNode* node, const char* property, const std::string& value) {
  const std::string id = Attr(node, "id");
  if (!id.empty() && doc->OnChange()) doc->OnChange()(id, property, value);
}

// The fields a browser would send: named, enabled, checked when a box or a
// choice, never a button.
HRESULT Submit(Document* doc, xmlNode* form) {
  std::vector<xmlNode*> fields;
  Collect(form, IsField, fields);
  std::string body;
  auto add = [&](const std::string& name, const std::string& value) {
    if (!body.empty()) body += '&';
    body += Encode(name) + "=" + Encode(value);
  };
  for (xmlNode* f : fields) {
    const std::string name = Attr(f, "name");
    if (name.empty() || xmlHasProp(f, reinterpret_cast<const xmlChar*>("disabled"))) continue;
    const std::string tag = Name(f);
    std::string type = Attr(f, "type");
    for (char& c : type) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (tag == "button" || type == "submit" || type == "button" || type == "reset" || type == "image" || type == "file")
      continue;
    if ((type == "checkbox" || type == "radio") && !xmlHasProp(f, reinterpret_cast<const xmlChar*>("checked"))) continue;
    if (tag == "textarea") {
      xmlChar* c = xmlNodeGetContent(f);
      add(name, c ? reinterpret_cast<const char*>(c) : "");
      XmlFree(c);
    } else if (tag == "select") {
      std::vector<xmlNode*> options;
      Collect(f, [](const xmlNode* n) { return Name(n) == "option"; }, options);
      for (xmlNode* o : options)
        if (xmlHasProp(o, reinterpret_cast<const xmlChar*>("selected"))) add(name, Attr(o, "value"));
    } else {
      add(name, type == "checkbox" && Attr(f, "value").empty() ? "on" : Attr(f, "value"));
    }
  }
  FormSubmit s;
  std::string method = Attr(form, "method");
  for (char& c : method) c = char(std::toupper(static_cast<unsigned char>(c)));
  s.method = method == "POST" ? "POST" : "GET";
  const std::string action = Attr(form, "action");
  xmlChar* resolved = xmlBuildURI(reinterpret_cast<const xmlChar*>(action.c_str()),
                                  reinterpret_cast<const xmlChar*>(doc->Url().c_str()));
  s.url = resolved ? reinterpret_cast<const char*>(resolved) : doc->Url();
  XmlFree(resolved);
  if (s.method == "GET") {
    s.url = s.url.substr(0, s.url.find('#'));
    s.url = s.url.substr(0, s.url.find('?')) + (body.empty() ? "" : "?" + body);
  } else {
    s.body = body;
  }
  return doc->OnSubmit() && doc->OnSubmit()(s) ? S_OK : E_FAIL;
}

STDMETHODIMP Window::execScript(BSTR code, BSTR language, VARIANT* ret) {
  if (ret) VariantInit(ret);
  std::string lang = Utf8Of(language);
  for (char& c : lang) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (!lang.empty() && lang != "javascript") return E_NOTIMPL;
  std::string script;
  for (char c : Utf8Of(code))
    if (!std::isspace(static_cast<unsigned char>(c))) script += c;
  if (!script.empty() && script.back() == ';') script.pop_back();
  const std::string head = "document.", tail = ".submit()";
  if (script.size() <= head.size() + tail.size() || script.compare(0, head.size(), head) != 0 ||
      script.compare(script.size() - tail.size(), tail.size(), tail) != 0)
    return E_NOTIMPL;
  const std::string name = script.substr(head.size(), script.size() - head.size() - tail.size());
  std::vector<xmlNode*> forms;
  Collect(Root(m_doc.get()), [&](xmlNode* n) { return Name(n) == "form" && (Attr(n, "name") == name || Attr(n, "id") == name); },
          forms);
  return forms.empty() ? E_FAIL : Submit(m_doc.get(), forms.front());
}

}  // namespace

IHTMLDocument2* ParseDocument(const std::string& text, const std::string& url, SubmitHandler onSubmit,
                              ChangeHandler onChange) {
  // A text that declares no character set is UTF-8 (the parser would take Latin-1).
  std::string lower = text;
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  const char* encoding = lower.find("charset") == std::string::npos ? "UTF-8" : nullptr;
  htmlDocPtr tree = htmlReadMemory(text.data(), int(text.size()), url.c_str(), encoding,
                                   HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
  if (!tree) return nullptr;
  return new Document(tree, url, std::move(onSubmit), std::move(onChange));
}

}  // namespace zwin::html
