/*
 * Keeps the program's settings in memory and moves them between SysParam.xml, SysColor.xml and the
 * registry. A load starts from the defaults, checks the attributes, and then overwrites the
 * members. The colours live as two flat texts without item numbers, which are matched by position
 * to the symbol classes and to the column-set manager's fields, so both sources have to be set
 * before colours can be loaded or saved. LoadFromFolder stores the folder that Reload,
 * SaveAndNotify and MigrateColors build on.
 */
#include "SysParam.h"

#include <KorrProxy.h>
#include <XmlDoc.h>
#include <XmlHelper.h>
#include <XmlUtil.h>
#include <ZephLog.h>
#include <ZephTitleMgr.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// A colour text starts with the number of values and then lists them, three to an item: 60 values
// make 20 triples. BuildColorText writes the same form and SaveSysColor takes it apart again.
const char kDefaultSymbolColor[] =
    "60,16777215,0,0,11962354,13660670,13660670,9175277,11235819,11235819,6750207,1854066,1854066,16764057,"
    "16308628,16308628,16764006,16632656,16632656,16777215,0,0,16777215,0,0,16777215,0,0,16777215,0,0,"
    "16777215,0,0,16777215,0,0,16777215,0,0,16777215,0,0,16777215,0,0,16777215,0,0,16777215,0,0,16777215,0,0,"
    "16777215,0,0,16777215,0,0";

// The number attributes of SysParam.xml: decimal ints of the signed 16-bit range.
const char* const kNumberAttrs[] = {"InvalidIDType", "Custom0",        "Custom1",
                                    "DefaultFont",   "AutoSavePage",   "KeyBoardType",
                                    "RemRecentSymbol", "DefExchMode",  "LastPage",
                                    "SingleTab",     "SingleBigTab",   "SingleFrameDockingInspect",
                                    "LastTVMode",    "MiniWarningMsg", "UseLastPage",
                                    "SaveSettingByAcc", "GridLineType", "ShowDataUpdateBkClr",
                                    "ShowSimQuote",  "AlertHistDlgShow", "ShowWarning"};
// If one of these is absent, Load rejects the whole file and keeps the defaults.
const char* const kRequiredAttrs[] = {"InvalidIDType", "Custom0", "Custom1", "CustomPage0", "CustomPage1",
                                      "DefaultFont"};

// BuildColorText fills in from these by position when the file has no item for a number, or fewer
// than three colours per item.
const int kSymbolDefaults[3] = {16777215, 0, 0};
const int kFieldDefaults[3] = {-1, -1, -1};

// The fields of text between separators (CStrUtil::GetNextField); an empty text has none.
std::vector<CString> Fields(const CString& text, char sep) {
  // Empty fields are kept, so positions hold: "a,,b" gives three fields and "a," gives two.
  std::vector<CString> out;
  if (text.IsEmpty()) return out;
  int start = 0;
  for (;;) {
    const int at = text.Find(sep, start);
    out.push_back(at < 0 ? text.Mid(start) : text.Mid(start, at - start));
    if (at < 0) return out;
    start = at + 1;
  }
}

// A name read through here, directly or through Flag, belongs in kNumberAttrs as well, because
// Load checks the range from that list.
int Number(pugi::xml_node e, LPCSTR name) {
  int v = 0;
  CXmlUtil::GetAttrInt(e, name, v);  // validated before anything is read
  return v;
}

// An absent attribute keeps the current value; otherwise a positive number gives 1, and zero or a
// negative one gives 0.
BOOL Flag(pugi::xml_node e, LPCSTR name, BOOL current) {
  return e.attribute(name) ? (Number(e, name) > 0 ? 1 : 0) : current;
}

// When there is no text to read the list stays as it was. Otherwise it is emptied first and
// refilled with what parses: "1,,x,7" leaves 1 and 7, logs x and passes over the empty field in
// silence.
void ReadNumberList(pugi::xml_node e, LPCSTR name, CUIntArray& list) {
  CString text;
  if (!CXmlUtil::GetAttrText(e, name, text)) return;
  list.RemoveAll();
  for (const CString& f : Fields(text, ',')) {
    long long v = 0;
    if (CXmlUtil::ParseInt(f, v, 0, UINT_MAX))
      list.Add(static_cast<UINT>(v));
    else if (!f.IsEmpty())
      Log()(16).Write("CSysParam::Load - %s: \"%s\" is not a number", name, (LPCSTR)f);
  }
}

CString JoinNumbers(const CUIntArray& list) {
  CString s;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) s.AppendFormat(i ? ",%u" : "%u", list[i]);
  return s;
}

// Parses a settings file; one that is there but not XML is moved aside.
BOOL ParseSettingsFile(LPCSTR path, CXmlDoc& doc) {
  if (CXMLHelper::ParseXMLFile(path, doc)) return TRUE;
  // Just a file whose content is bad is renamed. One that is missing or could not be opened is
  // left alone, and the caller gets FALSE in either case.
  if (doc.GetLoadError() == CXmlDoc::errParse || doc.GetLoadError() == CXmlDoc::errEncoding)
    CXmlUtil::RenameAside(path);
  return FALSE;
}

CString LoadRegionString(UINT id) {
  CString s;
  if (!s.LoadString(id)) s.Empty();
  return s;
}

}  // namespace

CSysParam* g_pSysParam = nullptr;

CSysParam::CSysParam() {
  m_strXmlDecl = CXmlUtil::GetDeclaration();
  SetDefaults();
}

void CSysParam::SetFontDefaults(LPCSTR lpszFace, int nMinSize, int nMaxSize, int nDefaultSize) {
  m_strFontFace = lpszFace ? lpszFace : "";
  // A reversed range is ignored and the earlier one stays. The default size is then tested against
  // whichever range is in force: with 10 to 20, a default of 24 changes nothing. The size in use
  // does not follow until SetDefaults or Load runs.
  if (nMinSize <= nMaxSize) {
    m_nMinFontSize = nMinSize;
    m_nMaxFontSize = nMaxSize;
  }
  if (nDefaultSize >= m_nMinFontSize && nDefaultSize <= m_nMaxFontSize) m_nFontDefault = nDefaultSize;
}

void CSysParam::SetRegistryKey(HKEY hRoot, LPCSTR lpszAppKey) {
  m_hRegRoot = hRoot;
  m_strRegKey = lpszAppKey ? lpszAppKey : "";
}

// The face given to SetFontDefaults comes first, then string resource 36021, then the built-in
// name. The digit face has no such override and starts at its resource.
CString CSysParam::DefaultTextFace() const {
  if (!m_strFontFace.IsEmpty()) return m_strFontFace;
  const CString s = LoadRegionString(36021);
  return s.IsEmpty() ? CString("新細明體") : s;
}

CString CSysParam::DefaultDigitFace() const {
  const CString s = LoadRegionString(36022);
  return s.IsEmpty() ? CString("Arial") : s;
}

// Runs in the constructor and again at the start of each Load, so values from an earlier file do
// not linger in the members set here. A setting added to the class needs its default here too.
void CSysParam::SetDefaults() {
  m_nInvalidIDType = 1;
  m_bCustom0 = 1;
  m_bCustom1 = 1;
  m_strCustomPage0.Empty();
  m_strCustomPage1.Empty();
  m_strSymbolColor = kDefaultSymbolColor;
  m_strFieldColor.Empty();
  m_nKeyBoardType = 0;
  m_bRemRecentSymbol = 1;
  m_nDefExchMode = 0;
  m_bLastTVMode = 1;
  m_bMiniWarningMsg = 0;
  m_bShowWarning = 1;
  // Both home page lists get exactly one entry. The setters write entry 0 without looking at the
  // size, and Load fills no more entries than exist, so the lists must not be left empty.
  m_arrHomePageType.RemoveAll();
  m_arrHomePageType.Add(0);
  m_arrHomePageUrl.RemoveAll();
  m_arrHomePageUrl.Add(CString());
  m_bUseLastPage = 0;
  m_bLastPage = 0;
  m_bSingleTab = 1;
  m_bSingleBigTab = 0;
  m_bSingleFrameDockingInspect = 1;
  m_bAutoSavePage = 1;
  m_bSaveSettingByAcc = 0;
  m_nDefaultFont = m_nFontDefault;
  m_strTextFont = DefaultTextFace();
  m_strDigitFont = DefaultDigitFace();
  m_bShowDataUpdateBkClr = 0;
  m_nGridLineType = 0;
  m_bAlertHistDlgShow = 0;
  m_bShowSimQuote = 1;
}

// ---- home page: one slot

int CSysParam::GetHomePageType(int nSlot) const {
  return nSlot >= 0 && nSlot < m_arrHomePageType.GetSize() ? static_cast<int>(m_arrHomePageType[nSlot]) : 0;
}

CString CSysParam::GetHomePageUrl(int nSlot) const {
  return nSlot >= 0 && nSlot < m_arrHomePageUrl.GetSize() ? m_arrHomePageUrl[nSlot] : CString();
}

void CSysParam::SetHomePageType(int nSlot, int nType) {
  if (nSlot == 0) m_arrHomePageType[0] = static_cast<UINT>(nType);
}

void CSysParam::SetHomePageUrl(int nSlot, LPCSTR lpszUrl) {
  if (nSlot == 0) m_arrHomePageUrl[0] = lpszUrl;
}

// ---- SysParam.xml

BOOL CSysParam::LoadFromFolder(LPCSTR lpszFolder) {
  // Stored before the load and kept even if that fails, so a later save still knows where to
  // write.
  m_strFolder = lpszFolder;
  return Load(m_strFolder + "\\SysParam.xml");
}

BOOL CSysParam::Reload() { return Load(m_strFolder + "\\SysParam.xml"); }

BOOL CSysParam::Load(LPCSTR lpszFile) {
  // Remembered because SetDefaults clears it: after a failed load this flag alone goes back to its
  // earlier value, while the others stay at their defaults.
  const BOOL bSaveByAcc = m_bSaveSettingByAcc;
  SetDefaults();
  CXmlDoc doc;
  pugi::xml_node e;
  const char* problem = nullptr;
  if (!ParseSettingsFile(lpszFile, doc)) {
    problem = "cannot be read";
  } else if (!(e = doc.SelectSingleNode("/SysParam"))) {
    problem = "has no SysParam element";
  } else {
    // The checks finish before a member is taken from the file, so a single bad number gives a
    // full set of defaults and not a mixture. With several problems the last one found is logged.
    for (const char* name : kRequiredAttrs)
      if (!e.attribute(name)) problem = "lacks a required attribute";
    for (const char* name : kNumberAttrs) {
      long long v = 0;
      if (e.attribute(name) && !CXmlUtil::ParseInt(e.attribute(name).value(), v, -32768, 32767))
        problem = "holds a number out of range";
    }
  }
  if (problem) {
    // No file yet is a first start (the parameter dialog writes one), not a fault.
    const bool none = GetFileAttributesA(lpszFile) == INVALID_FILE_ATTRIBUTES;
    Log()(none ? 64 : 16).Write("CSysParam::Load - %s %s; the defaults are used", lpszFile,
                                none ? "is not there yet" : problem);
    m_bSaveSettingByAcc = bSaveByAcc;
    return FALSE;
  }

  m_nInvalidIDType = Number(e, "InvalidIDType");
  // Kept as stored: a load followed by a save writes the same values.
  m_bCustom0 = Number(e, "Custom0") > 0 ? 1 : 0;
  m_bCustom1 = Number(e, "Custom1") > 0 ? 1 : 0;
  m_strCustomPage0 = e.attribute("CustomPage0").value();
  m_strCustomPage1 = e.attribute("CustomPage1").value();
  m_nDefaultFont = Number(e, "DefaultFont");
  // A stored size outside the range set by SetFontDefaults is replaced, not clamped: with 10 to 20
  // and a default of 12, a stored 30 becomes 12.
  if (m_nDefaultFont < m_nMinFontSize || m_nDefaultFont > m_nMaxFontSize) m_nDefaultFont = m_nFontDefault;

  CXmlUtil::GetAttrText(e, "TextFont", m_strTextFont);
  CXmlUtil::GetAttrText(e, "DigitFont", m_strDigitFont);
  if (m_strTextFont.IsEmpty()) m_strTextFont = DefaultTextFace();
  if (m_strDigitFont.IsEmpty()) m_strDigitFont = DefaultDigitFace();

  // 2 means SysColor.xml could not be read or parsed. The colours then come from the attributes of
  // SysParam.xml and are written out to the separate file. With 0 or 1 those attributes are not
  // looked at.
  if (LoadSysColor() == 2) {
    CXmlUtil::GetAttrText(e, "SymbolColor", m_strSymbolColor);
    CXmlUtil::GetAttrText(e, "FieldColor", m_strFieldColor);
    SaveSysColor(TRUE);
  }

  m_bAutoSavePage = Flag(e, "AutoSavePage", m_bAutoSavePage);
  // Goes through Flag, so a stored 2 is read as 1.
  m_nKeyBoardType = Flag(e, "KeyBoardType", m_nKeyBoardType);
  m_bRemRecentSymbol = Flag(e, "RemRecentSymbol", m_bRemRecentSymbol);
  if (e.attribute("DefExchMode")) m_nDefExchMode = Number(e, "DefExchMode");
  ReadNumberList(e, "UserDefExch", m_arrUserDefExch);
  ReadNumberList(e, "UserDefExchOrder", m_arrUserDefExchOrder);
  CString text;
  // Entries beyond the single slot are dropped, and one that is not a number leaves the default 0
  // in place.
  if (CXmlUtil::GetAttrText(e, "HomePageType", text)) {
    const std::vector<CString> f = Fields(text, ',');
    for (size_t i = 0; i < f.size() && i < static_cast<size_t>(m_arrHomePageType.GetSize()); ++i) {
      long long v = 0;
      if (CXmlUtil::ParseInt(f[i], v, 0, UINT_MAX)) m_arrHomePageType[i] = static_cast<UINT>(v);
    }
  }
  if (CXmlUtil::GetAttrText(e, "HomePageUrl", text)) {
    std::vector<CString> f = Fields(text, '$');
    // Fields gives nothing for an empty text; the added empty field makes an empty attribute set
    // an empty address.
    if (f.empty()) f.push_back(CString());
    for (size_t i = 0; i < f.size() && i < static_cast<size_t>(m_arrHomePageUrl.GetSize()); ++i)
      m_arrHomePageUrl[i] = f[i];
  }
  m_bLastPage = Flag(e, "LastPage", m_bLastPage);
  m_bSingleTab = Flag(e, "SingleTab", m_bSingleTab);
  m_bSingleBigTab = 0;  // read and dropped: a new document never starts as one big tab
  m_bSingleFrameDockingInspect = Flag(e, "SingleFrameDockingInspect", m_bSingleFrameDockingInspect);
  m_bLastTVMode = Flag(e, "LastTVMode", m_bLastTVMode);
  m_bMiniWarningMsg = Flag(e, "MiniWarningMsg", m_bMiniWarningMsg);
  m_bShowWarning = Flag(e, "ShowWarning", m_bShowWarning);
  // Without its own attribute this follows LastPage, so m_bLastPage has to be read before it.
  m_bUseLastPage = Flag(e, "UseLastPage", m_bLastPage);
  m_bSaveSettingByAcc = Flag(e, "SaveSettingByAcc", m_bSaveSettingByAcc);
  if (e.attribute("GridLineType")) m_nGridLineType = Number(e, "GridLineType");
  m_bShowDataUpdateBkClr = static_cast<BYTE>(Flag(e, "ShowDataUpdateBkClr", m_bShowDataUpdateBkClr));
  m_bShowSimQuote = static_cast<BYTE>(Flag(e, "ShowSimQuote", m_bShowSimQuote));
  m_bAlertHistDlgShow = Flag(e, "AlertHistDlgShow", m_bAlertHistDlgShow);
  return TRUE;
}

BOOL CSysParam::Save(LPCSTR lpszFile) {
  CString homeTypes = JoinNumbers(m_arrHomePageType);
  CString homeUrls;
  for (INT_PTR i = 0; i < m_arrHomePageUrl.GetSize(); ++i) {
    if (i) homeUrls += '$';
    homeUrls += m_arrHomePageUrl[i];
  }
  // Attrs, numbers and isNumber run in parallel: entry i of each describes the same attribute. A
  // new attribute goes into all three at the same place, and the count of 29 changes with it.
  const struct {
    const char* name;
    CString value;
  } attrs[] = {
      {"InvalidIDType", CString()},
      {"Custom0", m_bCustom0 ? "1" : "0"},
      {"Custom1", m_bCustom1 ? "1" : "0"},
      {"CustomPage0", m_strCustomPage0},
      {"CustomPage1", m_strCustomPage1},
      {"DefaultFont", CString()},
      {"TextFont", m_strTextFont},
      {"DigitFont", m_strDigitFont},
      {"AutoSavePage", CString()},
      {"KeyBoardType", CString()},
      {"RemRecentSymbol", CString()},
      {"DefExchMode", CString()},
      {"UserDefExch", JoinNumbers(m_arrUserDefExch)},
      {"UserDefExchOrder", JoinNumbers(m_arrUserDefExchOrder)},
      {"HomePageType", homeTypes},
      {"HomePageUrl", homeUrls},
      {"LastPage", CString()},
      {"SingleTab", CString()},
      {"SingleBigTab", CString()},
      {"SingleFrameDockingInspect", CString()},
      {"LastTVMode", CString()},
      {"MiniWarningMsg", CString()},
      {"UseLastPage", CString()},
      {"SaveSettingByAcc", CString()},
      {"GridLineType", CString()},
      {"ShowDataUpdateBkClr", CString()},
      {"ShowSimQuote", m_bShowSimQuote ? "1" : "0"},
      {"AlertHistDlgShow", CString()},
      {"ShowWarning", CString()},
  };
  // The zeros hold the places of attributes that are written as text. Custom0, Custom1 and
  // ShowSimQuote are among them, since their "1" or "0" is already in attrs.
  const int numbers[] = {m_nInvalidIDType, 0, 0, 0, 0, m_nDefaultFont, 0, 0, m_bAutoSavePage, m_nKeyBoardType,
                         m_bRemRecentSymbol, m_nDefExchMode, 0, 0, 0, 0, m_bLastPage, m_bSingleTab,
                         m_bSingleBigTab, m_bSingleFrameDockingInspect, m_bLastTVMode, m_bMiniWarningMsg,
                         m_bUseLastPage, m_bSaveSettingByAcc, m_nGridLineType, m_bShowDataUpdateBkClr, 0,
                         m_bAlertHistDlgShow, m_bShowWarning};
  // Entries with an empty text above and no list or text form are plain numbers.
  static const bool isNumber[] = {1, 0, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1};
  // Checks the lengths of these two arrays; their order against attrs has to be kept by hand.
  static_assert(sizeof numbers / sizeof numbers[0] == 29 && sizeof isNumber == 29, "29 attributes");

  CString xml = m_strXmlDecl;
  xml += "<SysParam ";
  for (int i = 0; i < 29; ++i) {
    if (i) xml += ' ';
    CString value;
    // Texts are escaped because they stand between single quotes in the file; a decimal number
    // needs no escaping.
    if (isNumber[i])
      value.Format("%d", numbers[i]);
    else
      value = CXmlUtil::Escape(attrs[i].value);
    xml.AppendFormat("%s='%s'", attrs[i].name, (LPCSTR)value);
  }
  xml += " />\n";
  if (!CXmlUtil::WriteFileAtomic(lpszFile, (LPCSTR)xml, static_cast<DWORD>(xml.GetLength()))) {
    Log()(8).Write("CSysParam::Save - cannot write %s", lpszFile);
    return FALSE;
  }
  // Colours go to their own file after the settings are written. The return value speaks for
  // SysParam.xml alone, as SaveSysColor also declines to write while the symbol classes are not
  // known.
  SaveSysColor(FALSE);
  return TRUE;
}

BOOL CSysParam::SaveAndNotify() {
  if (!Save(m_strFolder + "\\SysParam.xml")) return FALSE;
  // Sent after the file is written, so a listener that reads it on this command finds the new
  // values. Having no listener is logged and does not make the save fail.
  if (!KorrCall("", -1, 12, "")) Log()(64).Write("CSysParam::SaveAndNotify - nobody heard command 12");
  return TRUE;
}

// ---- SysColor.xml

namespace {

// The item map of one block of SysColor.xml; CCS is the number of colours per item.
void ReadColorItems(const CXmlDoc& doc, LPCSTR xpath, std::map<int, CString>& items) {
  for (const pugi::xpath_node& n : doc.SelectNodes(xpath)) {
    int id = 0;
    CXmlUtil::GetAttrInt(n.node(), "ID", id);
    CString value;
    CXmlUtil::GetAttrText(n.node(), "Value", value);
    // When a number occurs twice, the later element replaces the earlier one.
    items[id] = value;
  }
}

// Builds a colour text from the file's items over the item numbers; -1 when the
// count does not come out at three per item.
int BuildColorText(const std::vector<int>& numbers, const std::map<int, CString>& items, int ccs,
                   const int defaults[3], CString& text) {
  CString values;
  // The order of the result comes from numbers, not from the file. With a CCS of 2, an item
  // holding "5,6" and defaults 16777215,0,0 give "5,6,0"; a number without an item gets all three
  // defaults. Items in the file that numbers does not name are left out.
  for (int number : numbers) {
    const auto it = items.find(number);
    int from = 0;
    if (it != items.end()) {
      values += it->second;
      values += ',';
      from = ccs;
    }
    for (int pos = from; pos < 3; ++pos) values.AppendFormat("%d,", defaults[pos]);
  }
  if (!values.IsEmpty()) values.Delete(values.GetLength() - 1);
  // Commas plus one is the number of values. Two items have to give 6; a file value with one
  // colour too many gives 7 and so -1, with text left untouched. An empty list of numbers also
  // ends in -1, as 1 is compared with 0.
  int count = 1;
  for (int i = 0; i < values.GetLength(); ++i)
    if (values[i] == ',') ++count;
  if (count != 3 * static_cast<int>(numbers.size())) return -1;
  text.Format("%d,%s", count, (LPCSTR)values);
  return 1;
}

// The next three values of a colour text from pos (the text up to the third
// following comma); false when nothing is left.
bool NextTriple(const CString& text, int& pos, CString& triple) {
  if (pos >= text.GetLength()) return false;
  // In "6,1,2,3,4,5,6" a start at 2 finds the third comma at 7, returns "1,2,3" and moves pos to
  // 8. The next call runs out of commas, returns the rest, "4,5,6", and sets pos to the length,
  // which ends the caller's loop.
  int end = pos;
  for (int k = 0; k < 3 && end >= 0; ++k) end = text.Find(',', k ? end + 1 : end);
  if (end < 0) {
    triple = text.Mid(pos);
    pos = text.GetLength();
  } else {
    triple = text.Mid(pos, end - pos);
    pos = end + 1;
  }
  return true;
}

}  // namespace

// Returns 2 when the file could not be parsed, 1 when its colours were taken or it has no symbol
// items, and 0 when the classes are unknown or the counts do not fit. The text is left as it was
// on 2 and on a count that does not fit.
int CSysParam::LoadSymbolColors() {
  CXmlDoc doc;
  if (!ParseSettingsFile(SysColorPath(), doc)) return 2;
  int ccs = 0;
  CXmlUtil::GetAttrInt(doc.SelectSingleNode("/SysColor"), "CCS", ccs);
  std::map<int, CString> items;
  ReadColorItems(doc, "/SysColor/SymbolColor/SymbolItem", items);
  CStringArray classes;
  if (!m_symbolClasses || !m_symbolClasses(classes) || classes.IsEmpty()) {
    m_strSymbolColor.Empty();
    return 0;
  }
  // A file without symbol items is a valid state: the text becomes empty, not the built-in
  // default.
  if (items.empty()) {
    m_strSymbolColor.Empty();
    return 1;
  }
  // The text will hold no class numbers, so triple i belongs to class i. SaveSysColor relies on
  // the callback giving the same order when it writes the numbers back.
  std::vector<int> numbers;
  for (INT_PTR i = 0; i < classes.GetSize(); ++i) numbers.push_back(std::atoi(classes[i]));
  CString text;
  if (BuildColorText(numbers, items, ccs, kSymbolDefaults, text) < 0) return 0;
  m_strSymbolColor = text;
  return 1;
}

// Works like LoadSymbolColors with the same results, but the column-set manager supplies the item
// numbers and missing colours become -1.
int CSysParam::LoadFieldColors() {
  CXmlDoc doc;
  if (!ParseSettingsFile(SysColorPath(), doc)) return 2;
  int ccs = 0;
  CXmlUtil::GetAttrInt(doc.SelectSingleNode("/SysColor"), "CCS", ccs);
  std::map<int, CString> items;
  ReadColorItems(doc, "/SysColor/FieldColor/FieldItem", items);
  if (!m_pTitleMgr) {
    m_strFieldColor.Empty();
    return 0;
  }
  if (items.empty()) {
    m_strFieldColor.Empty();
    return 1;
  }
  std::vector<int> numbers;
  for (int i = 0; i < m_pTitleMgr->GetFieldCount(); ++i) numbers.push_back(m_pTitleMgr->GetFieldID(i));
  CString text;
  if (BuildColorText(numbers, items, ccs, kFieldDefaults, text) < 0) return 0;
  m_strFieldColor = text;
  return 1;
}

// The two halves have to agree for 1 or 2; a mixed outcome counts as 0, which stops Load and
// MigrateColors from moving old colours over a file that does exist.
int CSysParam::LoadSysColor() {
  const int symbols = LoadSymbolColors();
  const int fields = LoadFieldColors();
  if (symbols == 1 && fields == 1) return 1;
  if (symbols == 2 && fields == 2) return 2;
  return 0;
}

// The file is rewritten whole from the two texts, so nothing is written unless both the classes
// and the column-set manager are there; otherwise one half would be lost. With bMoving the texts
// come from SysParam.xml instead of an earlier load.
BOOL CSysParam::SaveSysColor(BOOL bMoving) {
  CStringArray classes;
  if (!m_symbolClasses || !m_symbolClasses(classes) || classes.IsEmpty()) {
    Log()(16).Write("CSysParam::SaveSysColor - no symbol classes yet; nothing written");
    return FALSE;
  }
  CString symbols = "<SymbolColor>\n";
  if (!m_strSymbolColor.IsEmpty()) {
    const int first = m_strSymbolColor.Find(',');
    // Steps over the leading count. A text without a comma has no values, so pos goes to its end
    // and NextTriple stops at once.
    int pos = first < 0 ? m_strSymbolColor.GetLength() : first + 1;
    for (INT_PTR i = 0; i < classes.GetSize(); ++i) {
      const int number = std::atoi(classes[i]);
      if (bMoving && number == 45) continue;  // the old class 45 colours are not carried over
      CString triple;
      if (!NextTriple(m_strSymbolColor, pos, triple)) break;  // fewer colours than classes
      symbols.AppendFormat("<SymbolItem ID='%d' Value ='%s' />\n", number, (LPCSTR)CXmlUtil::Escape(triple));
    }
  }
  symbols += "</SymbolColor>\n";

  if (!m_pTitleMgr) {
    Log()(16).Write("CSysParam::SaveSysColor - no column-set manager; nothing written");
    return FALSE;
  }
  CString fields = "<FieldColor>\n";
  if (!m_strFieldColor.IsEmpty()) {
    const int first = m_strFieldColor.Find(',');
    if (first < 0 && bMoving) return FALSE;
    // A moved text is trusted for its own length, so a leading 6 means 2 items. In a normal save
    // the manager's field count decides, and the loop still ends early when the text runs out.
    int items = bMoving ? std::atoi(m_strFieldColor.Left(first)) / 3 : m_pTitleMgr->GetFieldCount();
    // More triples than the manager has fields: the rest have nowhere to go.
    if (items > m_pTitleMgr->GetFieldCount()) items = m_pTitleMgr->GetFieldCount();
    int pos = first < 0 ? m_strFieldColor.GetLength() : first + 1;
    for (int i = 0; i < items; ++i) {
      CString triple;
      if (!NextTriple(m_strFieldColor, pos, triple)) break;
      fields.AppendFormat("<FieldItem ID='%d' Value ='%s' />\n", m_pTitleMgr->GetFieldID(i),
                          (LPCSTR)CXmlUtil::Escape(triple));
    }
  }
  fields += "</FieldColor>\n";

  CString xml = m_strXmlDecl;
  // CCS is 3 because each item is written from a triple; reading the file back then needs defaults
  // just for items that are absent.
  xml.AppendFormat("<SysColor version='%s' CCS='%d'>\n", "1.0", 3);
  xml += symbols;
  xml += fields;
  xml += "</SysColor>";
  if (!CXmlUtil::WriteFileAtomic(SysColorPath(), (LPCSTR)xml, static_cast<DWORD>(xml.GetLength()))) return FALSE;
  // Reads the new file back, so the texts in memory are rebuilt in the current order of classes
  // and fields, with defaults for those the old text did not cover.
  if (bMoving) LoadSysColor();
  return TRUE;
}

// Moves the colours without loading the other settings. TRUE means that SysColor.xml was read in
// full or has just been written; a result of 0 from LoadSysColor gives FALSE and leaves the files
// as they are. The folder has to be set beforehand.
BOOL CSysParam::MigrateColors() {
  CXmlDoc doc;
  if (!ParseSettingsFile(m_strFolder + "\\SysParam.xml", doc)) return FALSE;
  const int r = LoadSysColor();
  if (r == 2) {
    const pugi::xml_node e = doc.SelectSingleNode("/SysParam");
    CXmlUtil::GetAttrText(e, "SymbolColor", m_strSymbolColor);
    CXmlUtil::GetAttrText(e, "FieldColor", m_strFieldColor);
    return SaveSysColor(TRUE);
  }
  return r == 1;
}

// ---- folders

namespace {

// Replaces oldText by newText at the start of each quoted attribute value of
// the line, where it names the folder itself or something inside it.
CString RelocateValues(const CString& line, const CString& oldText, const CString& newText) {
  CString out;
  const int n = line.GetLength();
  // An old folder that ends in a separator already marks a full path part, so the character after
  // the match needs no test.
  const bool oldEndsWithSep = oldText.Right(1) == "\\" || oldText.Right(1) == "/";
  int i = 0;
  while (i < n) {
    const char c = line[i];
    out += c;
    ++i;
    if (c != '=') continue;
    while (i < n && (line[i] == ' ' || line[i] == '\t')) out += line[i++];
    if (i >= n || (line[i] != '\'' && line[i] != '"')) continue;
    const char quote = line[i];
    out += quote;
    ++i;
    const int close = line.Find(quote, i);
    const int end = close < 0 ? n : close;
    CString value = line.Mid(i, end - i);
    // The match is case-sensitive and has to end at a path part: with C:/Old becoming D:/New, the
    // value C:/Old/a turns into D:/New/a, while C:/Older stays.
    if (value.Left(oldText.GetLength()) == oldText) {
      const int after = oldText.GetLength();
      if (oldEndsWithSep || after == value.GetLength() || value[after] == '\\' || value[after] == '/')
        value = newText + value.Mid(after);
    }
    out += value;
    // Goes on behind the value, so an equals sign inside it is not taken for another attribute.
    // Without a closing quote the value runs to the end of the line.
    i = end;
    if (close >= 0) {
      out += quote;
      ++i;
    }
  }
  return out;
}

}  // namespace

// Edits the file on disk and leaves the members alone, so the new paths take effect with the next
// load. A null or empty folder does nothing.
void CSysParam::RelocateFolderPaths(LPCSTR lpszOldFolder, LPCSTR lpszNewFolder) {
  if (!lpszOldFolder || !*lpszOldFolder || !lpszNewFolder || !*lpszNewFolder) return;
  CString path(lpszNewFolder);
  path += "\\Data\\SysParam.xml";
  HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, NULL);
  if (h == INVALID_HANDLE_VALUE) {
    MessageBoxA(NULL, path + " is not exist!", "File not exist!", MB_OK);
    return;
  }
  std::string data;
  char buf[8192];
  DWORD got = 0;
  while (ReadFile(h, buf, sizeof buf, &got, NULL) && got > 0) data.append(buf, got);
  // The whole content is in memory by now, and the handle has to be closed before the same file is
  // replaced below.
  CloseHandle(h);

  // The file holds escaped values, so the folders are compared in that form.
  const CString oldText = CXmlUtil::Escape(lpszOldFolder);
  const CString newText = CXmlUtil::Escape(lpszNewFolder);
  CString out;
  size_t start = 0;
  while (start < data.size()) {
    size_t nl = data.find('\n', start);
    if (nl == std::string::npos) nl = data.size();
    CString line(data.substr(start, nl - start).c_str());
    // Takes off the carriage return along with any indentation; each line is written back with a
    // plain line feed, also a last line that had none.
    line.Trim();
    out += RelocateValues(line, oldText, newText);
    out += '\n';
    start = nl + 1;
  }
  // Clears a read-only attribute, which could otherwise keep the file from being replaced.
  SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
  if (!CXmlUtil::WriteFileAtomic(path, (LPCSTR)out, static_cast<DWORD>(out.GetLength())))
    MessageBoxA(NULL, CString("Can not write to ") + path, "Can not write file!", MB_OK);
}

// ---- UseMultiMarket

DWORD CSysParam::GetUseMultiMarket() const {
  // Zero stands for a stored 0 as well as for no root, no key, no value or a value of another
  // type; callers cannot tell these apart.
  if (!m_hRegRoot) return 0;
  HKEY key = NULL;
  if (RegOpenKeyExA(m_hRegRoot, m_strRegKey + "\\Settings", 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
  DWORD value = 0, type = 0, size = sizeof value;
  // The size passed in is four bytes, so longer data makes the query fail instead of overrunning
  // value.
  const LSTATUS r = RegQueryValueExA(key, "UseMultiMarket", NULL, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  return r == ERROR_SUCCESS && type == REG_DWORD ? value : 0;
}

BOOL CSysParam::SetUseMultiMarket(DWORD dwValue) {
  if (!m_hRegRoot) {
    Log()(8).Write("CSysParam::SetUseMultiMarket - no registry key set");
    return FALSE;
  }
  HKEY key = NULL;
  // Creates the Settings key if it does not exist yet, so the first write needs no preparation
  // beyond SetRegistryKey.
  if (RegCreateKeyExA(m_hRegRoot, m_strRegKey + "\\Settings", 0, NULL, 0, KEY_WRITE, NULL, &key, NULL) !=
      ERROR_SUCCESS)
    return FALSE;
  const LSTATUS r = RegSetValueExA(key, "UseMultiMarket", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue),
                                   sizeof dwValue);
  RegCloseKey(key);
  return r == ERROR_SUCCESS;
}
