/*
 * Keeps a fixed number of page entries in an XML file, where the Index attribute of each PAGE
 * element names its slot in two parallel arrays of addresses and names. Save tidies the caller's
 * arrays as it writes. Load lays the file's entries over what the arrays already hold, so slots
 * the file does not mention keep their old contents.
 */
#include "CommonPages.h"

#include <cstdlib>

#include "PageUrl.h"
#include "XmlDoc.h"
#include "ZephLog.h"

namespace CommonPages {

namespace {

void EnsureSize(CStringArray& a) {
  // Only grows the array; a longer one keeps its length.
  if (a.GetSize() < kCount) a.SetSize(kCount);
}

// "Index" as a whole decimal number.
bool IntAttribute(const pugi::xml_node& node, const char* name, int& out) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) return false;
  const char* text = a.value();
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  // "7" passes, "7x" and empty text fail, and out is then left alone.
  if (end == text || *end) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

BOOL Save(LPCSTR lpszPath, CStringArray& urls, CStringArray& names, const ExpandFn& expand) {
  EnsureSize(urls);
  EnsureSize(names);
  CXmlDoc doc;
  pugi::xml_node root = doc.GetDocument().append_child("COMMONUSEPAGE");
  for (int i = 0; i < kCount; i++) {
    // A half-filled slot is emptied in the caller's arrays too. Later slots keep their own Index,
    // so gaps survive a round trip.
    if (urls[i].IsEmpty() || names[i].IsEmpty()) {
      urls[i].Empty();
      names[i].Empty();
      continue;
    }
    // An entry read back from the file is an address already.
    CString url = IsAbsoluteUrl(urls[i]) ? urls[i] : BuildUrl(URL_SCHEME_PAGE, urls[i], nullptr);
    // Changes only the written address; the caller's entry stays unexpanded.
    if (expand) url = expand(url);
    pugi::xml_node page = root.append_child("PAGE");
    page.append_attribute("Index") = i;
    page.append_attribute("Url") = LPCSTR(url);
    page.append_attribute("Name") = LPCSTR(names[i]);
  }
  if (!doc.SaveFile(lpszPath)) {
    CZephLog log;
    log(8).Write("CommonPages::Save - %s not written", lpszPath ? lpszPath : "");
    return FALSE;
  }
  return TRUE;
}

BOOL Load(LPCSTR lpszPath, CStringArray& urls, CStringArray& names) {
  EnsureSize(urls);
  EnsureSize(names);
  if (!lpszPath || ::GetFileAttributesA(lpszPath) == INVALID_FILE_ATTRIBUTES) return FALSE;
  CXmlDoc doc;
  if (!doc.LoadFile(lpszPath)) return FALSE;
  pugi::xml_node root = doc.GetRoot();
  if (!root) return FALSE;
  for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    int index = 0;
    if (!IntAttribute(child, "Index", index)) continue;
    // Ends the reading but keeps the entries taken so far, and the result is still TRUE.
    if (!child.attribute("Url") || !child.attribute("Name")) break;
    if (index < 0 || index >= kCount) continue;  // the arrays hold 20
    const CString url = child.attribute("Url").value(), name = child.attribute("Name").value();
    if (url.IsEmpty() || name.IsEmpty()) continue;
    // When an Index occurs twice, the later element wins.
    urls[index] = url;
    names[index] = name;
  }
  return TRUE;
}

}  // namespace CommonPages
