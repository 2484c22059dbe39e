#pragma once
// IAttrSet over an element of a pugixml document: values are the element's
// attributes, child sets its child elements.
//
// The document must outlive every set made on it. Sets are reference counted:
// Create and the child getters hand out one reference, Release drops it.
//
// Write mode: a child element that already exists is started afresh (its
// attributes and children removed, a key attribute kept) the first time a set
// of the same Create hands it out, so that a save never leaves values of an
// earlier one behind. In keep-child mode (passed on to the children a set
// hands out) existing children keep what they hold and values are updated in
// place. Read mode ignores the mode.
#include <memory>
#include <unordered_set>

#include <pugixml.hpp>

#include "AttrSet.h"

class CXmlDoc;

class CXmlAttrSet final : public IAttrSet {
 public:
  // A set on the element (NULL for a null element). bCreate: write mode.
  static CXmlAttrSet* Create(pugi::xml_node element, BOOL bCreate);
  // On the document's root element; in write mode a document without one gets
  // an element named lpszRootName (NULL when none is named).
  static CXmlAttrSet* Create(CXmlDoc& doc, BOOL bCreate, LPCSTR lpszRootName = NULL);

  void SetKeepChildMode(bool bKeep) { m_bKeepChild = bKeep; }
  bool GetKeepChildMode() const { return m_bKeepChild; }
  pugi::xml_node GetElement() const { return m_node; }

  // Over the text of GetXml after the first '>' (the start tag, which holds the
  // sum, is not covered), skipping blanks, line ends and quotes: each byte,
  // sign-extended, is xor-ed in at byte position k (k cycling 0-3). "%04x".
  static CString ComputeCheckSum(LPCSTR lpszXml);

  IAttrSet* GetChild(LPCSTR lpszName) override;
  IAttrSet* GetChildByKey(LPCSTR lpszName, LPCSTR lpszKey, LPCSTR lpszKeyValue) override;
  void Release() override;
  BOOL GetInt(LPCSTR lpszName, int& nValue) override;
  BOOL GetText(LPCSTR lpszName, CString& strValue) override;
  BOOL SetInt(LPCSTR lpszName, int nValue) override;
  BOOL SetText(LPCSTR lpszName, LPCSTR lpszValue) override;
  BOOL GetXml(CString& strXml) override;
  BOOL IsWriteMode() override { return m_bWrite; }

 private:
  using Session = std::unordered_set<const void*>;  // elements already started afresh

  CXmlAttrSet(pugi::xml_node node, bool write, bool keep, std::shared_ptr<Session> session);
  ~CXmlAttrSet() = default;
  CXmlAttrSet* HandOut(pugi::xml_node child, bool created, LPCSTR lpszKey);

  pugi::xml_node m_node;
  bool m_bWrite = false;
  bool m_bKeepChild = false;
  long m_nRef = 1;
  std::shared_ptr<Session> m_session;
};
