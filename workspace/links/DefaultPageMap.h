#pragma once
// The default page of a kind of symbol: each exchange, symbol type and
// sub-type may name its own page address, and some pages of the resource
// package are symbol pages (a symbol set on them opens its own page). Both
// come from the application configuration document; the configuration maps
// own the one instance.
#include <afx.h>
#include <afxcoll.h>

class CXmlDoc;

class CDefaultPageMap {
 public:
  CDefaultPageMap();
  CDefaultPageMap(const CDefaultPageMap&) = delete;
  CDefaultPageMap& operator=(const CDefaultPageMap&) = delete;

  // Adds "DefaultPageMap" (ExchID ID= / Symbol ST= SST= MapPage=) and then
  // "SpPage" (Page Name=) of the document's root to what the maps hold; a
  // later entry with the same key wins. FALSE on a malformed or missing
  // part; what was read before the fault stays.
  BOOL Load(const CXmlDoc& doc);
  // The address stored under "exchange,type,sub-type" (compared as text);
  // empty when none.
  CString GetMapPage(LPCSTR lpszKey) const;
  // The address names a symbol page of the resource package:
  // "[PELO.RCFILE]\<name>", trailing backslashes ignored.
  BOOL IsSpPage(LPCSTR lpszAddress) const;
  // The name after the resource-package macro, without trailing backslashes;
  // empty when the address holds no macro.
  static CString GetSpPageName(LPCSTR lpszAddress);
  void Clear();

 private:
  CMapStringToString m_mapPages;    // "exchange,type,sub-type" -> address
  CMapStringToString m_mapSpPages;  // page name -> its position in SpPage
};
