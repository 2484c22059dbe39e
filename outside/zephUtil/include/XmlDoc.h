#pragma once
// An XML document on pugixml, as the program's code uses the DOM: load from a
// file, a text or a resource, select nodes by XPath, read and save.
//
// Encodings: in memory every name and value is code page 950. Loading honours
// the declared encoding (Big5/CP950, GBK, UTF-8, ASCII, Latin-1; a BOM wins):
// other encodings are converted to CP950 (characters it lacks become '?').
// Without a declaration a file or resource is UTF-8 when it is valid UTF-8 and
// CP950 otherwise; a text given to LoadStringA is in the program's code page
// (it is an ANSI text: CP950, or GBK in the simplified edition).
// Saving writes CP950 bytes under the Big5 declaration.
#include <afx.h>

#include <pugixml.hpp>

class CXmlDoc {
 public:
  enum LoadError { errNone = 0, errNoFile, errRead, errEncoding, errParse };

  CXmlDoc() = default;
  CXmlDoc(const CXmlDoc&) = delete;
  CXmlDoc& operator=(const CXmlDoc&) = delete;

  // Windows or POSIX path.
  BOOL LoadFile(LPCSTR lpszPath);
  BOOL LoadStringA(LPCSTR lpszXml);
  // The bytes of an XML resource; hModule NULL is AfxGetResourceHandle().
  BOOL LoadRes(UINT nID, LPCSTR lpszType = RT_RCDATA, HMODULE hModule = NULL);
  BOOL LoadRes(LPCSTR lpszName, LPCSTR lpszType, HMODULE hModule = NULL);
  // Bytes in the encoding their declaration names (a file read into memory).
  BOOL LoadBuffer(const void* pData, size_t nSize);

  // Big5 declaration, then the document; written whole or not at all.
  BOOL SaveFile(LPCSTR lpszPath) const;
  // The document's text without a declaration.
  BOOL GetXml(CString& strXml) const;

  // The root element; null when nothing is loaded.
  pugi::xml_node GetRoot() const { return m_doc.document_element(); }
  // XPath selections; a bad expression gives nothing (and is logged).
  pugi::xml_node SelectSingleNode(LPCSTR lpszXPath) const;
  pugi::xpath_node_set SelectNodes(LPCSTR lpszXPath) const;

  pugi::xml_document& GetDocument() { return m_doc; }
  const pugi::xml_document& GetDocument() const { return m_doc; }
  void Clear() { m_doc.reset(); }

  // Why the last load failed, and pugixml's description of a parse error.
  LoadError GetLoadError() const { return m_error; }
  CString GetErrorText() const { return m_strError; }

 private:
  BOOL Load(const char* data, size_t size, bool ansiWithoutDeclaration, LPCSTR source);
  BOOL Fail(LoadError error, LPCSTR source, LPCSTR reason);

  pugi::xml_document m_doc;
  LoadError m_error = errNone;
  CString m_strError;
};
