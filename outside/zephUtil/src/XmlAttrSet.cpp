/*
 * Wraps one pugixml element as a reference-counted set of attributes and named children, for
 * reading or for saving. Sets handed out for children share the session of the set they came from,
 * a record of the child elements already visited. In write mode the first visit to an existing
 * child empties it and later visits leave it alone, so a save replaces old content without wiping
 * its own. Integers pass through the text accessors both ways.
 */
#include "XmlAttrSet.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "XmlDoc.h"
#include "XmlUtil.h"

namespace {

// ASCII XML names only: names come from the program's code.
bool IsXmlName(LPCSTR s) {
  if (!s || !*s) return false;
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':'; };
  if (!letter(*s)) return false;
  for (++s; *s; ++s)
    if (!letter(*s) && !(*s >= '0' && *s <= '9') && *s != '-' && *s != '.') return false;
  return true;
}

struct StringWriter : pugi::xml_writer {
  std::string text;
  void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

}  // namespace

CXmlAttrSet::CXmlAttrSet(pugi::xml_node node, bool write, bool keep, std::shared_ptr<Session> session)
    : m_node(node), m_bWrite(write), m_bKeepChild(keep), m_session(std::move(session)) {}

CXmlAttrSet* CXmlAttrSet::Create(pugi::xml_node element, BOOL bCreate) {
  if (element.type() != pugi::node_element) return nullptr;
  return new CXmlAttrSet(element, bCreate != FALSE, false, std::make_shared<Session>());
}

CXmlAttrSet* CXmlAttrSet::Create(CXmlDoc& doc, BOOL bCreate, LPCSTR lpszRootName) {
  pugi::xml_node root = doc.GetRoot();
  // Only write mode with a valid name makes a root; otherwise the null node goes on and Create
  // returns nullptr.
  if (!root && bCreate && IsXmlName(lpszRootName)) root = doc.GetDocument().append_child(lpszRootName);
  return Create(root, bCreate);
}

void CXmlAttrSet::Release() {
  if (--m_nRef == 0) delete this;
}

CXmlAttrSet* CXmlAttrSet::HandOut(pugi::xml_node child, bool created, LPCSTR lpszKey) {
  if (!child) return nullptr;
  if (m_bWrite) {
    // The insert succeeds once per element, so asking twice for the same child during one save
    // returns what was already written instead of clearing it.
    const bool first = m_session->insert(child.internal_object()).second;
    if (first && !created && !m_bKeepChild) {
      // Drop what an earlier save left; the key that found the child stays.
      while (child.first_child()) child.remove_child(child.first_child());
      for (pugi::xml_attribute a = child.first_attribute(); a;) {
        // The successor is read before the removal, because a removed attribute can no longer be
        // stepped from. With the key "id", <item id="3" old="1"> keeps id alone.
        pugi::xml_attribute next = a.next_attribute();
        if (!lpszKey || std::strcmp(a.name(), lpszKey) != 0) child.remove_attribute(a);
        a = next;
      }
    }
  }
  return new CXmlAttrSet(child, m_bWrite, m_bKeepChild, m_session);
}

IAttrSet* CXmlAttrSet::GetChild(LPCSTR lpszName) {
  if (!IsXmlName(lpszName)) return nullptr;
  pugi::xml_node child = m_node.child(lpszName);
  bool created = false;
  if (!child && m_bWrite) {
    child = m_node.append_child(lpszName);
    created = true;
  }
  return HandOut(child, created, nullptr);
}

IAttrSet* CXmlAttrSet::GetChildByKey(LPCSTR lpszName, LPCSTR lpszKey, LPCSTR lpszKeyValue) {
  if (!IsXmlName(lpszName) || !IsXmlName(lpszKey) || !lpszKeyValue) return nullptr;
  pugi::xml_node child = m_node.find_child_by_attribute(lpszName, lpszKey, lpszKeyValue);
  bool created = false;
  if (!child && m_bWrite) {
    child = m_node.append_child(lpszName);
    child.append_attribute(lpszKey) = lpszKeyValue;
    created = true;
  }
  return HandOut(child, created, lpszKey);
}

BOOL CXmlAttrSet::GetInt(LPCSTR lpszName, int& nValue) {
  CString text;
  return GetText(lpszName, text) && CXmlUtil::ParseInt(text, nValue);
}

BOOL CXmlAttrSet::GetText(LPCSTR lpszName, CString& strValue) {
  if (!lpszName) return FALSE;
  return CXmlUtil::GetAttrText(m_node, lpszName, strValue);
}

BOOL CXmlAttrSet::SetInt(LPCSTR lpszName, int nValue) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d", nValue);
  return SetText(lpszName, buf);
}

BOOL CXmlAttrSet::SetText(LPCSTR lpszName, LPCSTR lpszValue) {
  if (!m_bWrite || !IsXmlName(lpszName)) return FALSE;
  pugi::xml_attribute a = m_node.attribute(lpszName);
  if (!a) a = m_node.append_attribute(lpszName);
  return a.set_value(lpszValue ? lpszValue : "");
}

BOOL CXmlAttrSet::GetXml(CString& strXml) {
  StringWriter w;
  // The tree's bytes go out unconverted, since encoding_utf8 is pugixml's own char encoding.
  m_node.print(w, "", pugi::format_raw, pugi::encoding_utf8);
  strXml = w.text.c_str();
  return TRUE;
}

// XORs the bytes after the first '>' into four lanes in turn, skipping blanks and quotes: ">ab"
// gives 61 in lane 0 and 62 in lane 1, printed as "6261". Text without '>' gives an empty string.
CString CXmlAttrSet::ComputeCheckSum(LPCSTR lpszXml) {
  CString sum;
  const char* p = lpszXml ? std::strchr(lpszXml, '>') : nullptr;
  if (!p) return sum;
  unsigned v = 0;
  int k = 0;
  for (++p; *p; ++p) {
    const char c = *p;
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '"' || c == '\'') continue;
    // Bytes from 0x80 up are sign-extended and so also flip the higher lanes; going through
    // unsigned char would change the sums of non-ASCII text.
    v ^= static_cast<unsigned>(static_cast<int>(static_cast<signed char>(c))) << (8 * k);
    k = (k + 1) % 4;
  }
  sum.Format("%04x", v);
  return sum;
}
