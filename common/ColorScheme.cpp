#include "ColorScheme.h"

#include <SymbolTableMgr.h>
#include <XmlDoc.h>
#include <XmlUtil.h>
#include <ZephLog.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// Program-wide: filled when a frame is created, read when styles are loaded.
COLORREF s_styleColors[3][COLORSCHEME_COUNT];
CString s_styleSheets[3];
CString s_extraStyles[3];

std::function<void(CString&, CString&)> s_colorTexts;
std::function<BOOL(CStringArray&)> s_infoIds;
std::function<const CSymbolTableMgr*()> s_symbolTables;

// Name colour of a highlighted symbol, by GetStyle (0-5).
const COLORREF kHighlight[6] = {RGB(255, 255, 255), RGB(0, 0, 0), RGB(0, 0, 0),
                                RGB(255, 244, 95),  RGB(0, 0, 0), RGB(0, 0, 0)};

}  // namespace

void ColorListFromString(LPCSTR lpszText, CUIntArray& list) {
  list.RemoveAll();
  if (!lpszText || !*lpszText) return;
  std::vector<CString> fields;
  const CString text(lpszText);
  int start = 0;
  for (;;) {
    const int at = text.Find(',', start);
    fields.push_back(at < 0 ? text.Mid(start) : text.Mid(start, at - start));
    if (at < 0) break;
    start = at + 1;
  }
  long long count = 0;
  if (!CXmlUtil::ParseInt(fields[0], count, 0, INT_MAX)) return;
  for (size_t i = 1; i < fields.size() && static_cast<long long>(i) <= count; ++i) {
    long long v = 0;
    if (!CXmlUtil::ParseInt(fields[i], v, INT_MIN, UINT_MAX)) {
      list.RemoveAll();  // a damaged text gives no colours rather than shifted ones
      return;
    }
    list.Add(static_cast<UINT>(v));
  }
}

CColorScheme::CColorScheme() = default;

void CColorScheme::SetColorTextSource(std::function<void(CString&, CString&)> source) {
  s_colorTexts = std::move(source);
}

void CColorScheme::SetInfoIdSource(std::function<BOOL(CStringArray&)> source) { s_infoIds = std::move(source); }

void CColorScheme::SetSymbolTableMgr(const CSymbolTableMgr* pMgr) {
  if (pMgr)
    s_symbolTables = [pMgr] { return pMgr; };
  else
    s_symbolTables = nullptr;
}

void CColorScheme::SetSymbolTableSource(std::function<const CSymbolTableMgr*()> source) {
  s_symbolTables = std::move(source);
}

std::vector<const char*> CColorScheme::UnsetSources() {
  std::vector<const char*> unset;
  if (!s_colorTexts) unset.push_back("SetColorTextSource");
  if (!s_infoIds) unset.push_back("SetInfoIdSource");
  if (!s_symbolTables) unset.push_back("SetSymbolTableMgr");
  return unset;
}

BOOL CColorScheme::LoadColorSet(int nResID, HMODULE hModule) {
  CXmlDoc doc;
  if (!doc.LoadRes(static_cast<UINT>(nResID), RT_RCDATA, hModule)) {
    Log()(8).Write("CColorScheme::LoadColorSet - resource %d cannot be read", nResID);
    return FALSE;
  }
  const pugi::xpath_node_set sets = doc.SelectNodes("/Result/Colorset");
  for (const pugi::xpath_node& set : sets) {
    int style = -1;
    if (!CXmlUtil::GetAttrInt(set.node(), "style", style) || style < 0 || style > 2) continue;
    for (pugi::xml_node color : set.node().children("color")) {
      int id = -1;
      if (!CXmlUtil::GetAttrInt(color, "ID", id) || id < 0 || id >= COLORSCHEME_COUNT) continue;
      if (id == 370 || id == 382) {
        const pugi::xml_node block = color.child("BlockData");
        if (block) (id == 370 ? s_styleSheets : s_extraStyles)[style] = CXmlUtil::GetNodeText(block);
        continue;
      }
      int r = 0, g = 0, b = 0;
      if (CXmlUtil::GetAttrInt(color, "R", r) && CXmlUtil::GetAttrInt(color, "G", g) &&
          CXmlUtil::GetAttrInt(color, "B", b))
        s_styleColors[style][id] = RGB(r & 0xFF, g & 0xFF, b & 0xFF);
    }
  }
  return TRUE;
}

COLORREF CColorScheme::GetStyleColor(int nNumber, int nStyle) {
  if (nNumber < 0 || nNumber >= COLORSCHEME_COUNT) return 0;
  if (nStyle == -1) return GetColor(nNumber);
  if (nStyle >= 0 && nStyle <= 2) return s_styleColors[nStyle][nNumber];
  return 0;
}

int CColorScheme::GetStyle() {
  if (m_bSpecialMode) return m_nSpecialStyle ? 2 : 0;
  return m_nStyle >= 0 && m_nStyle <= 5 ? m_nStyle : 0;
}

BOOL CColorScheme::LoadStyle(int nStyle) {
  if (nStyle < 0 || nStyle > 2) nStyle = 0;  // styles 3-5 have no table of their own
  std::copy(s_styleColors[nStyle], s_styleColors[nStyle] + COLORSCHEME_COUNT, m_colors);
  m_strStyleSheet = s_styleSheets[nStyle];
  m_strExtraStyle = s_extraStyles[nStyle];
  ReloadFieldColors();
  ReloadSymbolColors();
  CStringArray ids;
  if (s_infoIds && s_infoIds(ids))
    BuildIdIndexMap(ids);
  else
    ClearIdIndexMap();
  return TRUE;
}

void CColorScheme::ReloadFieldColors() {
  CString symbol, field;
  if (s_colorTexts) s_colorTexts(symbol, field);
  ColorListFromString(field, m_arrFieldColors);
}

void CColorScheme::ReloadSymbolColors() {
  CString symbol, field;
  if (s_colorTexts) s_colorTexts(symbol, field);
  ColorListFromString(symbol, m_arrSymbolColors);
}

void CColorScheme::BuildIdIndexMap(const CStringArray& ids) {
  m_mapIdIndex.RemoveAll();
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) m_mapIdIndex.SetAt(ids[i], reinterpret_cast<void*>(i));
}

BOOL CColorScheme::LookupIdValue(int nID, int* pValue) {
  if (pValue) *pValue = -1;
  char key[16];
  std::snprintf(key, sizeof key, "%d", nID);
  void* pos = nullptr;
  if (!m_mapIdIndex.Lookup(key, pos)) return FALSE;
  if (pValue) *pValue = static_cast<int>(reinterpret_cast<INT_PTR>(pos));
  return TRUE;
}

bool CColorScheme::SymbolHighlighted(LPCSTR lpszSymbol) const {
  long value = 0;
  const CSymbolTableMgr* tables = s_symbolTables ? s_symbolTables() : nullptr;
  return tables && lpszSymbol && tables->LookUpSymbolGetValue(172, lpszSymbol, "", value) &&
         value > 0;
}

COLORREF CColorScheme::GetSymbolTextColor(LPCSTR lpszSymbol) {
  return SymbolHighlighted(lpszSymbol) ? kHighlight[GetStyle()] : GetColor(24);
}

COLORREF CColorScheme::GetSymbolTextColorForStyle(LPCSTR lpszSymbol, int nStyle) {
  if (nStyle == -1) return GetSymbolTextColor(lpszSymbol);
  if (SymbolHighlighted(lpszSymbol)) return nStyle >= 0 && nStyle <= 5 ? kHighlight[nStyle] : 0;
  return GetStyleColor(24, nStyle);
}

UINT CColorScheme::GetStyleCursorID() { return m_nStyle == 0 ? 992 : m_nStyle == 1 ? 993 : 994; }
UINT CColorScheme::GetStyleCursorID2() { return m_nStyle == 0 ? 996 : m_nStyle == 1 ? 997 : 998; }
UINT CColorScheme::GetStyleCursorBaseID() { return m_nStyle == 0 ? 101 : m_nStyle == 1 ? 12030 : 12060; }

int CColorScheme::LoadSelectSymbolColors(int nCount, COLORREF* pColors, int nList) {
  if (nCount <= 0 || !pColors || nList < 0) return 0;
  CXmlDoc doc;
  if (!doc.LoadRes(IDR_COLORSET)) return 0;
  const pugi::xml_node select = doc.SelectSingleNode("/Result/SelectSymbolColor");
  if (!select) return 0;
  pugi::xml_node list = select.first_child();
  for (int i = 0; list && i < nList; ++i) list = list.next_sibling();
  if (!list) return 0;
  CString acc;
  int i = 0;
  for (pugi::xml_node c = list.first_child(); c; c = c.next_sibling(), ++i) {
    int index = -1;
    if (std::strcmp(c.name(), "Color") == 0 && CXmlUtil::GetAttrInt(c, "List", index) && index == i &&
        c.attribute("RGB")) {
      acc += c.attribute("RGB").value();
      acc += ',';
    }
  }
  // Each colour is "(r,g,b)": three comma fields, the parentheses on the outer two.
  std::vector<CString> fields;
  int start = 0;
  for (int at; (at = acc.Find(',', start)) >= 0; start = at + 1) fields.push_back(acc.Mid(start, at - start));
  int filled = 0;
  for (; filled < nCount && static_cast<size_t>(3 * filled + 2) < fields.size(); ++filled) {
    const CString& f0 = fields[3 * filled];
    const CString& f2 = fields[3 * filled + 2];
    const int r = std::atoi(f0.Mid(1));
    const int g = std::atoi(fields[3 * filled + 1]);
    const int b = std::atoi(f2.Left(f2.GetLength() > 0 ? f2.GetLength() - 1 : 0));
    pColors[filled] = RGB(r & 0xFF, g & 0xFF, b & 0xFF);
  }
  return filled;  // colours beyond the list's are left as they were
}
