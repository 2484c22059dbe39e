/*
 * Fills two lookup tables from the configuration document and answers questions about page
 * addresses from them. Load reads the symbol-type pages first and the symbol pages second, so a
 * failure in the first section leaves the second unread. GetMapPage looks its key up as given,
 * while IsSpPage first has GetSpPageName cut the page name out of the address. Loading adds to
 * both maps, so a fresh start needs Clear first.
 */
#include "DefaultPageMap.h"

#include <cstring>

#include "XmlDoc.h"

namespace {
const char kRcFileMacro[] = "[PELO.RCFILE]\\";

// Text and comment nodes do not count, so Load treats a section holding nothing else like a
// missing one.
bool HasElementChild(const pugi::xml_node& node) {
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) return true;
  return false;
}
}  // namespace

CDefaultPageMap::CDefaultPageMap() : m_mapPages(10), m_mapSpPages(10) {}

BOOL CDefaultPageMap::Load(const CXmlDoc& doc) {
  const pugi::xml_node root = doc.GetRoot();
  const pugi::xml_node map = root.child("DefaultPageMap");
  if (!map || !HasElementChild(map)) return FALSE;
  for (pugi::xml_node exch = map.first_child(); exch; exch = exch.next_sibling()) {
    if (exch.type() != pugi::node_element || strcmp(exch.name(), "ExchID") != 0) continue;
    const pugi::xml_attribute id = exch.attribute("ID");
    if (!id) return FALSE;  // nothing after it is read, the symbol pages neither
    for (pugi::xml_node sym = exch.first_child(); sym; sym = sym.next_sibling()) {
      if (sym.type() != pugi::node_element) continue;
      const pugi::xml_attribute st = sym.attribute("ST"), sst = sym.attribute("SST"), page = sym.attribute("MapPage");
      // A malformed entry ends this exchange; the next one is read.
      if (strcmp(sym.name(), "Symbol") != 0 || !st || !sst || !page) break;
      CString key;
      key.Format("%s,%s,%s", id.value(), st.value(), sst.value());
      m_mapPages.SetAt(key, page.value());
    }
  }
  const pugi::xml_node sp = root.child("SpPage");
  if (!sp || !HasElementChild(sp)) return FALSE;
  int i = 0;
  for (pugi::xml_node c = sp.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    // The position advances for each element, also one that is not a Page: Page A, Other, Page B
    // stores A as 0 and B as 2.
    const int position = i++;
    if (strcmp(c.name(), "Page") != 0) continue;
    const pugi::xml_attribute name = c.attribute("Name");
    if (!name) return FALSE;
    CString value;
    value.Format("%d", position);
    m_mapSpPages.SetAt(name.value(), value);
  }
  return TRUE;
}

CString CDefaultPageMap::GetMapPage(LPCSTR lpszKey) const {
  CString page;
  if (!lpszKey || !m_mapPages.Lookup(lpszKey, page)) page.Empty();
  return page;
}

CString CDefaultPageMap::GetSpPageName(LPCSTR lpszAddress) {
  CString address = lpszAddress ? lpszAddress : "";
  address.Trim();
  const int at = address.Find(kRcFileMacro);
  if (at < 0) return CString();
  // sizeof includes the terminating null, hence the minus one: the macro has 14 characters, and
  // the rest of the address starts right after its backslash.
  CString name = address.Mid(at + static_cast<int>(sizeof kRcFileMacro) - 1);
  name.TrimRight('\\');
  return name;
}

BOOL CDefaultPageMap::IsSpPage(LPCSTR lpszAddress) const {
  const CString name = GetSpPageName(lpszAddress);
  CString position;
  // The empty check keeps an address without the macro from matching a page stored under an empty
  // name.
  return !name.IsEmpty() && m_mapSpPages.Lookup(name, position);
}

void CDefaultPageMap::Clear() {
  m_mapPages.RemoveAll();
  m_mapSpPages.RemoveAll();
}
