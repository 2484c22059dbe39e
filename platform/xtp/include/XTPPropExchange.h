#pragma once
// The toolkit's property exchange on an XML node: one object both reads
// (loading) and writes (storing) named values under a section element.
// Values are child elements holding a text; attributes are exchanged by
// name. Texts cross in the node's encoding ("big5" = code page 950, the
// default, "gb2312" = 936, "utf-8"); the document is held as UTF-8. In
// compact mode values are attributes of the section element instead.
#include <afx.h>
#include <afxdisp.h>

#include <memory>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

class CXTPPropExchange {
 public:
  virtual ~CXTPPropExchange() = default;
  BOOL IsLoading() const { return m_bLoading; }
  BOOL IsStoring() const { return !m_bLoading; }
  // Switches this node between reading and writing (sections made later take it).
  void SetLoading(BOOL bLoading) { m_bLoading = bLoading; }
  // A value under the node; loading a missing one gives the default (and FALSE).
  virtual BOOL ExchangeText(LPCSTR lpszName, CString& strValue, LPCSTR lpszDefault) = 0;

 protected:
  explicit CXTPPropExchange(BOOL bLoading) : m_bLoading(bLoading) {}
  BOOL m_bLoading;
};

BOOL PX_String(CXTPPropExchange* pPX, LPCSTR lpszName, CString& strValue, LPCSTR lpszDefault = NULL);
BOOL PX_Int(CXTPPropExchange* pPX, LPCSTR lpszName, int& nValue, int nDefault = 0);
BOOL PX_Long(CXTPPropExchange* pPX, LPCSTR lpszName, long& nValue, long nDefault = 0);
BOOL PX_DWord(CXTPPropExchange* pPX, LPCSTR lpszName, DWORD& nValue, DWORD nDefault = 0);
// A point as "x, y".
BOOL PX_Point(CXTPPropExchange* pPX, LPCSTR lpszName, POINT& ptValue, POINT ptDefault);
// A date-time as "yyyy-mm-dd hh:mm:ss" (to the second); a null or invalid
// value is stored as an empty text. Loading an empty text gives the null
// status, one that is no date-time the invalid status (both answer FALSE).
BOOL PX_DateTime(CXTPPropExchange* pPX, LPCSTR lpszName, COleDateTime& dtValue);
// A run-time class by its name: storing writes pClass's name (nothing for
// NULL); loading finds the name among the registered classes and gives
// pDefault (and FALSE) when the value is missing or names no class. The caller
// checks what the class derives from.
BOOL PX_RuntimeClass(CXTPPropExchange* pPX, LPCSTR lpszName, CRuntimeClass*& pClass, CRuntimeClass* pDefault = NULL);

class CXTPPropExchangeXMLNode;

// The sections of one name under a node, in document order (loading), or
// that many new sections appended (storing).
class CXTPPropExchangeEnumerator {
 public:
  CXTPPropExchangeEnumerator(CXTPPropExchangeXMLNode* pContainer, LPCSTR lpszSection);
  ~CXTPPropExchangeEnumerator();
  // The first position; NULL when there is no section (loading) or dwCount is 0 (storing).
  POSITION GetPosition(DWORD dwCount = 0);
  // The section at pos (a new object the caller deletes); pos moves on (NULL after the last).
  CXTPPropExchangeXMLNode* GetNext(POSITION& pos);

 private:
  CXTPPropExchangeXMLNode* m_pContainer;
  CString m_strSection;
  size_t m_nCount = 0;
  // Loading: the sections as GetPosition found them, so each step is one look-up.
  std::vector<pugi::xml_node> m_children;
};

class CXTPPropExchangeXMLNode : public CXTPPropExchange {
 public:
  // A root node named lpszSection (pParent NULL) or the section element
  // under a parent node, found (loading) or made (storing).
  CXTPPropExchangeXMLNode(BOOL bLoading, CXTPPropExchangeXMLNode* pParent, LPCSTR lpszSection);
  ~CXTPPropExchangeXMLNode() override;
  CXTPPropExchangeXMLNode(const CXTPPropExchangeXMLNode&) = delete;
  CXTPPropExchangeXMLNode& operator=(const CXTPPropExchangeXMLNode&) = delete;

  // Loads a document whose root element is this node's section name. The
  // narrow text is in the encoding its declaration names, else in the local
  // code page; a byte sequence that is not valid there fails. The wide text
  // is Unicode. FALSE (nothing kept) when it does not parse or the root differs.
  BOOL LoadFromString(LPCSTR lpszState);
  BOOL LoadFromString(LPCWSTR lpszState);
  // The document as text in the node's encoding, with its declaration.
  CString GetXML() const;
  // This section's element alone, as text in the node's encoding; empty without one.
  CString GetSectionXML() const;
  // The whole file as LoadFromString reads a text; FALSE (nothing kept) when
  // it cannot be read, does not parse or has another root.
  BOOL LoadFromFile(LPCSTR lpszPath);
  // The document, indented, written whole under a temporary name and renamed
  // over the file; FALSE (the old file left) when that fails. Without
  // bSyncFolder a power cut soon after may bring back the old file (whole).
  BOOL SaveToFile(LPCSTR lpszPath, BOOL bSyncFolder = TRUE) const;

  // Values exchanged from now on are attributes of the section element
  // (sections made from this node start in its mode).
  void SetCompactMode(BOOL bCompactMode) { m_bCompactMode = bCompactMode; }
  BOOL IsCompactMode() const { return m_bCompactMode; }

  // The encoding of the texts exchanged from now on (and of GetXML);
  // FALSE, nothing changed, for one the toolkit does not know.
  BOOL SetEncoding(LPCSTR lpszEncoding);
  CString GetEncoding() const { return m_strEncoding; }

  // The child section (a new object the caller deletes); loading a missing
  // one gives a node without an element, whose values are all defaults.
  CXTPPropExchangeXMLNode* GetSection(LPCSTR lpszSection);
  BOOL IsSectionExists(LPCSTR lpszSection) const;
  // The sections named lpszSection (a new object the caller deletes).
  CXTPPropExchangeEnumerator* GetEnumerator(LPCSTR lpszSection);
  // Appends a copy of pNode's element (of any document) as the last child
  // of this node; FALSE when either has no element.
  BOOL PutSection(CXTPPropExchangeXMLNode* pNode);
  // Removes every child element, text and attribute of this section (the
  // element itself stays); FALSE without an element.
  BOOL EmptySection();
  // Ready for an exchange: loading always (a missing element reads the
  // defaults); storing makes the root element when the document has none,
  // FALSE when there is no element to write into.
  virtual BOOL OnBeforeExchange();
  // The section element's own name and whether it exists.
  CString GetSectionName() const { return m_strSection; }
  BOOL IsLoaded() const;

  BOOL ExchangeText(LPCSTR lpszName, CString& strValue, LPCSTR lpszDefault) override;
  BOOL ExchangeAttribute(LPCSTR lpszName, CString& strValue, LPCSTR lpszDefault = NULL);
  // The node's own text.
  BOOL ExchangeNodeText(CString& strValue, LPCSTR lpszDefault = NULL);

 private:
  friend class CXTPPropExchangeEnumerator;
  struct Doc;
  CXTPPropExchangeXMLNode(BOOL bLoading, std::shared_ptr<Doc> doc, LPCSTR lpszSection, const pugi::xml_node& node,
                          UINT nCodePage, LPCSTR lpszEncoding);
  pugi::xml_node Node() const;
  BOOL LoadUtf8(const std::string& utf8);
  CString FromDoc(const char* utf8) const;
  std::string Serialize(bool bIndent) const;
  // The child elements named so (loading), or a new one appended (storing).
  std::vector<pugi::xml_node> Children(LPCSTR lpszSection) const;
  CXTPPropExchangeXMLNode* SectionOn(const pugi::xml_node& node, LPCSTR lpszSection);
  std::string ToDoc(LPCSTR text) const;

  std::shared_ptr<Doc> m_doc;
  std::unique_ptr<pugi::xml_node> m_node;
  CString m_strSection;
  CString m_strEncoding = "big5";
  UINT m_nCodePage = 950;
  BOOL m_bCompactMode = FALSE;
};
