#pragma once
// A page's text as an HTML document (mshtml.h), parsed with libxml2's HTML
// parser. A form's submit is not sent from here: the owner hears of it as a
// navigation (its absolute address, method and url-encoded body) and decides.
#include <functional>
#include <string>

#include "mshtml.h"

namespace zwin::html {

struct FormSubmit {
  std::string url;     // the form's action, resolved against the page's address
  std::string method;  // "GET" or "POST"
  std::string body;    // application/x-www-form-urlencoded fields, document order
};

// TRUE when the owner took the navigation.
using SubmitHandler = std::function<bool(const FormSubmit& submit)>;

// An element's text or class set through the document ("innerText" or
// "className", the new value in UTF-8), told for an element with an id: the
// owner may carry the change over to the page it shows.
using ChangeHandler =
    std::function<void(const std::string& id, const std::string& property, const std::string& value)>;

// A new document (one reference) of UTF-8 or self-declared text at the
// address; NULL when the text does not parse.
IHTMLDocument2* ParseDocument(const std::string& text, const std::string& url, SubmitHandler onSubmit,
                              ChangeHandler onChange = {});

}  // namespace zwin::html
