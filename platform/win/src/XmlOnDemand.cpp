// libxml2 opened at its first call, not with the program: only loaded pages'
// HTML documents use it (HtmlDocument.cpp), and a start that opens none maps
// neither it nor the Unicode libraries it brings. Without libxml2 no document
// is parsed (htmlReadMemory answers null) and nothing else is reached.
#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxml/uri.h>

#include "XmlOnDemand.h"
#include "zwin/OnDemandLibrary.h"

namespace {

// Defines the libxml2 functions the program calls under their own names, each passing its
// arguments to a pointer looked up in the library at run time. Every wrapper gets the table from
// Xml() and returns null, 0 or -1, or does nothing, when there is none. The list below produces
// both the table's fields and their lookups, so a new wrapper needs its name there.
#define ZEPH_XML_FUNCTIONS(X)                                                                                 \
  X(htmlReadMemory) X(htmlNodeDumpFormatOutput) X(xmlBufferContent) X(xmlBufferCreate) X(xmlBufferFree)       \
  X(xmlBufferLength) X(xmlBuildURI) X(xmlFindCharEncodingHandler) X(xmlFreeDoc) X(xmlGetProp) X(xmlHasProp) \
  X(xmlNodeAddContent) X(xmlNodeGetContent) X(xmlNodeSetContent) X(xmlOutputBufferClose)                     \
  X(xmlOutputBufferCreateBuffer) X(xmlSetProp) X(xmlUnsetProp)

// Filled by Xml(); each field bears the name of the function it stands for, so the wrappers call
// x->name.
struct XmlApi {
  ZEPH_XML_FUNCTIONS(ZEPH_ONDEMAND_POINTER)
  xmlFreeFunc* free = nullptr;  // the library's xmlFree variable
};

// The table is accepted only if `all` is still true after the lookups and xmlFree exists and holds
// a function; otherwise loading reports failure.
const XmlApi* Xml() {
  return zwin::LoadOnDemand<XmlApi>("libxml2.so.2", [](void* lib, XmlApi& api) {
    bool all = true;
    ZEPH_XML_FUNCTIONS(ZEPH_ONDEMAND_FIND)
    api.free = static_cast<xmlFreeFunc*>(dlsym(lib, "xmlFree"));
    return all && api.free && *api.free;
  });
}

}  // namespace

namespace zwin::html {
// Reads the library's variable at each call, so a release function installed later is used too.
// Null is ignored.
void XmlFree(void* p) {
  if (const XmlApi* x = Xml(); x && p) (*x->free)(p);
}
}  // namespace zwin::html

extern "C" {

htmlDocPtr htmlReadMemory(const char* buffer, int size, const char* url, const char* encoding, int options) {
  const XmlApi* x = Xml();
  return x ? x->htmlReadMemory(buffer, size, url, encoding, options) : nullptr;
}

void htmlNodeDumpFormatOutput(xmlOutputBufferPtr buf, xmlDocPtr doc, xmlNodePtr cur, const char* encoding,
                              int format) {
  if (const XmlApi* x = Xml()) x->htmlNodeDumpFormatOutput(buf, doc, cur, encoding, format);
}

// The bytes belong to the buffer: don't free them, and don't use them after xmlBufferFree.
const xmlChar* xmlBufferContent(const xmlBuffer* buf) {
  const XmlApi* x = Xml();
  return x ? x->xmlBufferContent(buf) : nullptr;
}

xmlBufferPtr xmlBufferCreate(void) {
  const XmlApi* x = Xml();
  return x ? x->xmlBufferCreate() : nullptr;
}

void xmlBufferFree(xmlBufferPtr buf) {
  if (const XmlApi* x = Xml()) x->xmlBufferFree(buf);
}

int xmlBufferLength(const xmlBuffer* buf) {
  const XmlApi* x = Xml();
  return x ? x->xmlBufferLength(buf) : 0;
}

// The result is a new string, to be released with XmlFree.
xmlChar* xmlBuildURI(const xmlChar* uri, const xmlChar* base) {
  const XmlApi* x = Xml();
  return x ? x->xmlBuildURI(uri, base) : nullptr;
}

xmlCharEncodingHandlerPtr xmlFindCharEncodingHandler(const char* name) {
  const XmlApi* x = Xml();
  return x ? x->xmlFindCharEncodingHandler(name) : nullptr;
}

void xmlFreeDoc(xmlDocPtr doc) {
  if (const XmlApi* x = Xml()) x->xmlFreeDoc(doc);
}

// Returns a copy for XmlFree; null means the attribute is absent or the library is.
xmlChar* xmlGetProp(const xmlNode* node, const xmlChar* name) {
  const XmlApi* x = Xml();
  return x ? x->xmlGetProp(node, name) : nullptr;
}

xmlAttrPtr xmlHasProp(const xmlNode* node, const xmlChar* name) {
  const XmlApi* x = Xml();
  return x ? x->xmlHasProp(node, name) : nullptr;
}

void xmlNodeAddContent(xmlNodePtr cur, const xmlChar* content) {
  if (const XmlApi* x = Xml()) x->xmlNodeAddContent(cur, content);
}

// Also a copy that the caller releases with XmlFree.
xmlChar* xmlNodeGetContent(const xmlNode* cur) {
  const XmlApi* x = Xml();
  return x ? x->xmlNodeGetContent(cur) : nullptr;
}

void xmlNodeSetContent(xmlNodePtr cur, const xmlChar* content) {
  if (const XmlApi* x = Xml()) x->xmlNodeSetContent(cur, content);
}

// Closing flushes pending output into the xmlBuffer, so read its content afterwards. The xmlBuffer
// itself stays and needs its own xmlBufferFree. -1 is the library's own failure value.
int xmlOutputBufferClose(xmlOutputBufferPtr out) {
  const XmlApi* x = Xml();
  return x ? x->xmlOutputBufferClose(out) : -1;
}

xmlOutputBufferPtr xmlOutputBufferCreateBuffer(xmlBufferPtr buffer, xmlCharEncodingHandlerPtr encoder) {
  const XmlApi* x = Xml();
  return x ? x->xmlOutputBufferCreateBuffer(buffer, encoder) : nullptr;
}

xmlAttrPtr xmlSetProp(xmlNodePtr node, const xmlChar* name, const xmlChar* value) {
  const XmlApi* x = Xml();
  return x ? x->xmlSetProp(node, name, value) : nullptr;
}

// -1 is also what the library answers when there is no such attribute.
int xmlUnsetProp(xmlNodePtr node, const xmlChar* name) {
  const XmlApi* x = Xml();
  return x ? x->xmlUnsetProp(node, name) : -1;
}

}  // extern "C"
