/*
 * Holds the settings the pane modes share: font choices, user switches, the active symbol and the
 * settings text as it was loaded. Load keeps that text whole and Save replays it into the target
 * set, while the key helpers read and write single groups of settings. Outside services such as
 * the stock manager, default fonts and frame mode are reached through one set of hooks, and most
 * functions cope with a hook that is not set. Parameter strings are split here and end in the
 * symbol list and active symbol setters.
 */
#include "ModeData.h"

#include <afxext.h>

#include <cstring>
#include <utility>

#include <pugixml.hpp>

#include "AttrSet.h"
#include "AttrSetHelper.h"
#include "XmlAttrSet.h"
#include "XmlDoc.h"
#include "FontRef.h"
#include "ListID.h"
#include "StockList.h"
#include "IStockMgr.h"
#include "ZephSymbolListMgr.h"

IMPLEMENT_DYNCREATE(CModeData, CObject)

ModeDataHooks& GetModeDataHooks() {
  // Built on first use, so other static objects may set hooks while the program is still starting.
  static ModeDataHooks hooks;
  return hooks;
}

BOOL IsMainFrameDisplayMode2(CWnd* pWnd) {
  const auto& fn = GetModeDataHooks().fnMainFrameDisplayMode;
  return fn && fn(pWnd) == 2;
}

namespace {

// The font manager's size table ends; a size outside them becomes 15.
constexpr int kSmallestSize = 10, kLargestSize = 32, kFallbackSize = 15;

int DefaultFontSize() {
  const auto& fn = GetModeDataHooks().fnDefaultFontSize;
  // Without a hook the answer is 0, which ResetDefaults turns into the fallback size.
  return fn ? fn() : 0;
}

void DefaultFaces(CString& text, CString& digit) {
  // Emptied first, so without a hook the caller gets empty names and not its old ones.
  text.Empty();
  digit.Empty();
  if (const auto& fn = GetModeDataHooks().fnDefaultFaces) fn(text, digit);
}

IStockMgr* StockMgr() {
  const auto& fn = GetModeDataHooks().fnStockMgr;
  return fn ? fn() : nullptr;
}

CZephSymbolListMgr* ListMgr() {
  IStockMgr* p = StockMgr();
  return p ? p->GetSymbolListMgr() : nullptr;
}

// Writes the attributes and children of a kept element into a set, keys
// (the first attribute of a child) finding the same child again.
// false when the set refuses a value or a child.
bool Replay(const pugi::xml_node& node, IAttrSet* pSet, bool bTop) {
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
    // SaveInitFlag writes this one from the live flag; replaying the kept value could overwrite
    // it. An attribute of that name deeper down is still copied.
    if (bTop && std::strcmp(a.name(), "Init") == 0) continue;  // the caller's
    if (!pSet->SetText(a.name(), a.value())) return false;
  }
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    pugi::xml_attribute key = c.first_attribute();
    // Looking up by the first attribute keeps apart children that share an element name.
    IAttrSet* pChild = key ? pSet->GetChildByKey(c.name(), key.name(), key.value()) : pSet->GetChild(c.name());
    if (!pChild) return false;
    const bool ok = Replay(c, pChild, false);
    // Released before the result is tested, so a failure deeper down leaks no reference.
    pChild->Release();
    if (!ok) return false;
  }
  return true;
}

}  // namespace

// Type 2 becomes category 1, type 3 and types from 103 up are their own category (105 gives 105),
// and the rest, such as 1 or 6, give 0.
int GroupCategoryOfListType(int nType) {
  if (nType == 2) return 1;
  if (nType == 3 || nType >= 103) return nType;
  return 0;
}

// Sets type and id by parsing them as text, for example "2,ABC", then looks up the symbols and a
// name and stores both together at the end.
void BuildListID(CListID& list, const int& nType, const CString& strID) {
  CString text;
  text.Format("%d,%s", nType, LPCSTR(strID));
  list.FromString(text);
  CZephSymbolListMgr* pMgr = ListMgr();
  // Without a list manager the list is left with what the parse gave it.
  if (!pMgr) return;
  CStringArray ids;
  list.GetSymbolList(*pMgr, ids);
  CString name;
  const CString id = list.GetID();
  if (nType == 1) {
    pMgr->GetZephSymbolListName(id, name, 1);
    pMgr->GetSymbolList(id, ids);
  } else if (nType == 2 || nType == 3 || nType >= 103) {
    // A group list's type names its group category: two categories may hold
    // groups of the same key.
    pMgr->GetGroupName(GroupCategoryOfListType(nType), id, name, 0);
  } else if (nType == 6) {
    pMgr->GetZephSymbolListName(id, name, 6);
  } else {
    // The remaining types take the name of the default list; the name stays empty when there is no
    // default index.
    ZephSymbolListInfo info = {};
    const int nAt = pMgr->GetDefaultListIdx();
    if (nAt >= 0 && pMgr->GetZephSymbolListInfo(nAt, &info, 1)) pMgr->GetZephSymbolListName(info.szID, name, 1);
  }
  list.SetNameAndList(name, ids);
}

CModeData::CModeData() = default;
CModeData::~CModeData() = default;

// CObject cannot be copied, so the base is built fresh and the fields are listed by hand. A field
// added to the class must be added here and in Swap, or copies and assignments lose it.
CModeData::CModeData(const CModeData& other)
    : CObject(),
      m_nPaneKind(other.m_nPaneKind),
      m_fontSet(other.m_fontSet),
      m_nInit(other.m_nInit),
      m_nUseUserFont(other.m_nUseUserFont),
      m_nUseUserList(other.m_nUseUserList),
      m_nUseUserSymbol(other.m_nUseUserSymbol),
      m_nSyncTradeBar(other.m_nSyncTradeBar),
      m_strActiveSymbol(other.m_strActiveSymbol),
      m_nListChange(other.m_nListChange),
      m_strKeptXml(other.m_strKeptXml) {}

CModeData& CModeData::operator=(const CModeData& other) {
  if (this != &other) {
    // The copy is complete before this object changes, so a failed copy leaves it as it was.
    CModeData copy(other);
    Swap(copy);
  }
  return *this;
}

void CModeData::Swap(CModeData& other) {
  // The font sets swap their choices; each keeps its own cache slots, which
  // re-bind on the next look-up.
  CFontSet mine(m_fontSet);
  m_fontSet = other.m_fontSet;
  other.m_fontSet = mine;
  std::swap(m_nPaneKind, other.m_nPaneKind);
  std::swap(m_nInit, other.m_nInit);
  std::swap(m_nUseUserFont, other.m_nUseUserFont);
  std::swap(m_nUseUserList, other.m_nUseUserList);
  std::swap(m_nUseUserSymbol, other.m_nUseUserSymbol);
  std::swap(m_nSyncTradeBar, other.m_nSyncTradeBar);
  std::swap(m_strActiveSymbol, other.m_strActiveSymbol);
  std::swap(m_nListChange, other.m_nListChange);
  std::swap(m_strKeptXml, other.m_strKeptXml);
}

// Returns the flag it replaces, so a caller can put it back.
int CModeData::SetInit(int nInit) {
  const int nOld = m_nInit;
  m_nInit = nInit;
  return nOld;
}

BOOL CModeData::SaveInitFlag(IAttrSet* pSet, int) {
  if (pSet) pSet->SetInt("Init", m_nInit);
  return TRUE;
}

BOOL CModeData::LoadInitFlag(IAttrSet* pSet, int) {
  int n = 1;
  // A missing flag reads as 1; it is set again here in case the failed read changed the variable.
  if (!pSet || !pSet->GetInt("Init", n)) n = 1;
  m_nInit = n;
  return TRUE;
}

BOOL CModeData::Save(IAttrSet* pSet, int) {
  if (!pSet) return FALSE;
  // Nothing kept is a success that writes nothing. Text that does not parse fails before the set
  // is touched, but a refusal during the replay leaves the set partly written.
  if (m_strKeptXml.IsEmpty()) return TRUE;
  pugi::xml_document doc;
  if (!doc.load_buffer(LPCSTR(m_strKeptXml), size_t(m_strKeptXml.GetLength()), pugi::parse_default, pugi::encoding_utf8) || !doc.document_element())
    return FALSE;
  return Replay(doc.document_element(), pSet, true) ? TRUE : FALSE;
}

BOOL CModeData::Load(IAttrSet* pSet, int) {
  if (!pSet) return FALSE;
  CString xml;
  // Read into a local first, so a failed read leaves the text kept earlier in place.
  if (!pSet->GetXml(xml)) return FALSE;
  m_strKeptXml = xml;
  return TRUE;
}

void CModeData::CopyFrom(const CModeData& other) {
  if (this != &other) CModeData::operator=(other);
}

void CModeData::SaveFontKeys(CAttrSetHelper& h, LPCSTR lpszTextKey, LPCSTR lpszDigitKey) const {
  // While the init flag is 0 no font key is written.
  if (!m_nInit) return;
  h.SetAttr("FontSize", m_fontSet.GetFontSize());
  h.SetAttr(lpszTextKey, m_fontSet.GetTextFontFace());
  h.SetAttr(lpszDigitKey, m_fontSet.GetDigitFontFace());
}

void CModeData::LoadFontKeys(CAttrSetHelper& h, LPCSTR lpszTextKey, LPCSTR lpszDigitKey) {
  CString text, digit;
  DefaultFaces(text, digit);
  int nSize = 0;
  // A missing size becomes 0, which ResetDefaults takes as not chosen.
  h.GetOptionalAttr("FontSize", nSize, 0);
  m_fontSet.SetFontSize(nSize);
  // The pane's own key wins, then the common key, then the default face. When the pane's key is
  // the common key itself, one read is enough.
  const auto read = [&h](LPCSTR lpszKey, LPCSTR lpszCommon, const CString& strDefault) {
    CString common, own;
    h.GetOptionalAttr(lpszCommon, common, strDefault);
    if (strcmp(lpszKey, lpszCommon) == 0) return common;
    h.GetOptionalAttr(lpszKey, own, common);
    return own;
  };
  m_fontSet.SetTextFontFace(read(lpszTextKey, "TextFontFace", text));
  m_fontSet.SetDigitFontFace(read(lpszDigitKey, "DigitFontFace", digit));
}

// Any value other than 0 is written as 1. The trade bar switch is not part of this group.
void CModeData::SaveUserSwitches(CAttrSetHelper& h) const {
  h.SetAttr("UseUserFont", m_nUseUserFont ? 1 : 0);
  h.SetAttr("UseUserList", m_nUseUserList ? 1 : 0);
  h.SetAttr("UseUserSymbol", m_nUseUserSymbol ? 1 : 0);
}

void CModeData::LoadUserSwitches(CAttrSetHelper& h) {
  h.GetOptionalAttr("UseUserFont", m_nUseUserFont, 0);
  h.GetOptionalAttr("UseUserList", m_nUseUserList, 0);
  h.GetOptionalAttr("UseUserSymbol", m_nUseUserSymbol, 0);
}

// Fills in only what is missing or out of range. A size of 0 takes the default, 40 becomes 15, 11
// stays; with no default hook 0 remains 0 and so also ends as 15. A face already chosen is kept.
void CModeData::ResetDefaults() {
  int nSize = m_fontSet.GetFontSize();
  if (nSize == 0) nSize = DefaultFontSize();
  // Between the ends but off the table stays: drawn at that size.
  if (nSize < kSmallestSize || nSize > kLargestSize) nSize = kFallbackSize;
  m_fontSet.SetFontSize(nSize);
  if (m_fontSet.GetTextFontFace().IsEmpty() || m_fontSet.GetDigitFontFace().IsEmpty()) {
    CString text, digit;
    DefaultFaces(text, digit);
    if (m_fontSet.GetTextFontFace().IsEmpty()) m_fontSet.SetTextFontFace(text);
    if (m_fontSet.GetDigitFontFace().IsEmpty()) m_fontSet.SetDigitFontFace(digit);
  }
}

// Blanks the choices whose switch is off. ResetDefaults fills a blank size and blank faces, so it
// has to run after this to have any effect on them.
void CModeData::ApplyUserFlags() {
  if (!m_nUseUserFont) {
    m_fontSet.SetFontSize(0);
    m_fontSet.SetTextFontFace("");
    m_fontSet.SetDigitFontFace("");
  }
  if (!m_nUseUserSymbol) SetActiveSymbol("", TRUE, FALSE);
}

// Unlike ResetDefaults, this replaces choices already made and does not check the size's range.
void CModeData::ApplyDefaultFonts() {
  m_fontSet.SetFontSize(DefaultFontSize());
  CString text, digit;
  DefaultFaces(text, digit);
  m_fontSet.SetTextFontFace(text);
  m_fontSet.SetDigitFontFace(digit);
}

// Splits at the first semicolon only: "2,ABC;x;y" gives the list part "2,ABC" and the extra part
// "x;y". An empty part is not passed on, so ";x" reaches SetExtraParam alone.
void CModeData::SetParam(LPCSTR lpszParam, int) {
  const CString param = lpszParam ? lpszParam : "";
  if (param.IsEmpty()) return;
  const int nSep = param.Find(';');
  const CString list = nSep < 0 ? param : param.Left(nSep);
  if (!list.IsEmpty()) SetListParam(list);
  if (nSep >= 0 && param.GetLength() > nSep + 1) SetExtraParam(param.Mid(nSep + 1));
}

IStockMgr* CModeData::GetStockMgr() { return StockMgr(); }

BOOL CModeData::TakeKnownSymbol(CString& strTarget, const CString& strSymbol, int bStoreUnchecked, int bCheckOnly) {
  IStockMgr* pStock = StockMgr();
  int nType = 0;
  if (pStock && !strSymbol.IsEmpty() && pStock->LookUpSymbolInt(110, strSymbol, "", nType)) {
    // A known symbol of this type is refused even when bStoreUnchecked is set, since that switch
    // counts only for symbols the look-up does not find.
    if (nType == 5) return FALSE;
    if (!bCheckOnly) strTarget = strSymbol;
    return TRUE;
  }
  if (!bStoreUnchecked) return FALSE;
  strTarget = strSymbol;
  return TRUE;
}

void CModeData::SetListParam(const CString&) {}

// Takes a symbol, a list or both from the part before the semicolon: "SYM|1,ID" gives symbol SYM
// and list 1,ID, "1,ID" a list alone, "SYM" a symbol alone.
void CModeData::TakeSymbolParam(LPCSTR lpszParam, int nHonourLock) {
  const CString param = lpszParam ? lpszParam : "";
  const int semi = param.Find(';');
  const CString strPart = semi < 0 ? param : param.Left(semi);
  if (strPart.IsEmpty()) return;
  const int bar = strPart.Find('|');
  CString symbol = bar > 0 ? strPart.Left(bar) : CString();
  const CString rest = bar > 0 ? strPart.Mid(bar + 1) : strPart;
  CListID list;
  // A comma after the first character marks a list. Text that does not parse as one is taken as
  // the symbol, unless a symbol stood before the bar.
  if (rest.Find(',') > 0 && list.FromString(rest)) {
    SetSymbolList(list);
    IStockMgr* p = StockMgr();
    CStockList* pList = nullptr;
    // A list given without a symbol makes its first symbol the active one; an empty list leaves
    // the active symbol alone.
    if (symbol.IsEmpty() && p && p->CreateSymbolList(&list, &pList, 0) && pList) {
      if (pList->GetCount() > 0) pList->GetSymbolID(0, symbol);
      pList->Release();
    }
  } else if (symbol.IsEmpty()) {
    symbol = rest;
  }
  // The lock holds back only the symbol; a list in the parameter has been set by now.
  if (symbol.IsEmpty() || (nHonourLock && GetLockSymbol())) return;
  CString current;
  GetActiveSymbol(current);
  // A symbol that differs only in case counts as the same and is not set again.
  if (symbol.CompareNoCase(current) != 0) SetActiveSymbol(symbol, FALSE, FALSE);
}

void CModeData::SetExtraParam(const CString&) {}
void CModeData::OnParamApplied() {}
BOOL CModeData::ValidateSymbol() { return FALSE; }
BOOL CModeData::GetLockSymbol() { return FALSE; }
void CModeData::Validate() {}
int CModeData::GetFreq() { return 8; }
const CListID* CModeData::GetSymbolList(int) { return nullptr; }
void CModeData::SetSymbolList(const CListID&) {}
// With this answer OnListTypeChanged does nothing.
BOOL CModeData::UsesSymbolList() { return FALSE; }
BOOL CModeData::AcceptsListType(int nType) { return nType != 3; }
BOOL CModeData::GetTitleListID(CString& strID) {
  strID.Empty();
  return FALSE;
}

BOOL CModeData::CheckSymbolList(CListID* pList, BOOL bFlag) {
  IStockMgr* p = StockMgr();
  CZephSymbolListMgr* pMgr = p ? p->GetSymbolListMgr() : nullptr;
  // The list is resolved in place; the result is TRUE whether or not there was a manager to do it.
  if (pMgr && pList) p->ResolveSymbolList(pMgr, pList, bFlag);
  return TRUE;
}

int CModeData::AddUserSymbolList(CListID* pList) {
  IStockMgr* p = StockMgr();
  // Only a list of type 1 is added, and only when the stock manager has a list manager; otherwise
  // the answer is 0.
  if (!p || !pList || pList->GetType() != 1 || !p->GetSymbolListMgr()) return 0;
  return p->AddSymbolList(pList);
}

int CModeData::ResolveSymbolList(CListID* pList) {
  CZephSymbolListMgr* pMgr = ListMgr();
  if (!pMgr || !pList) return 0;
  // A list that has a name keeps it and takes the symbols it carries; one without gets both from
  // the list manager.
  if (!pList->GetName().IsEmpty()) {
    CStringArray ids;
    pList->GetCarriedList(ids);
    pList->SetNameAndList(pList->GetName(), ids);
  } else {
    pList->SetNameAndList(*pMgr);
  }
  return 0;
}

void CModeData::OnListTypeChanged(int nType) {
  if (!UsesSymbolList()) return;
  if (const CListID* pCurrent = GetSymbolList(FALSE)) {
    // The list keeps its id under its new type, checked again.
    CListID list = *pCurrent;
    // An unchanged type ends here, without a new check or a call to SetSymbolList.
    if (list.GetType() == nType) return;
    if (!list.GetID().IsEmpty()) list.SetData(nType, list.GetID(), 1);
    CheckSymbolList(&list, TRUE);
    SetSymbolList(list);
  } else {
    CListID list;
    CheckSymbolList(&list, TRUE);
    SetSymbolList(list);
  }
}

BOOL CModeData::GetActiveSymbol(CString& strSymbol) {
  strSymbol = m_strActiveSymbol;
  return !strSymbol.IsEmpty();
}

// The base keeps the text for the kinds whose class is not built yet.
BOOL CModeData::SetActiveSymbol(LPCSTR lpszSymbol, int, int bCheckOnly) {
  if (!bCheckOnly) m_strActiveSymbol = lpszSymbol ? lpszSymbol : "";
  return TRUE;
}

BOOL CModeData::GetSyncSymbol(CString& strSymbol) { return GetActiveSymbol(strSymbol); }
void CModeData::ClearActiveSymbol() {}

CFontRef* CModeData::GetFont(int nRole) { return m_fontSet.GetFontRef(nRole, FALSE); }
CFontRef* CModeData::GetLargerFont(int nRole) { return m_fontSet.GetFontRefStepped(1, nRole, FALSE); }
CFontRef* CModeData::GetSmallerFont(int nRole) { return m_fontSet.GetFontRefSteppedDown(1, nRole, FALSE); }
CFontRef* CModeData::CreateFont(int nRole) { return m_fontSet.CreateFontRef(nRole, FALSE); }
CFontRef* CModeData::CreateLargerFont(int nRole) { return m_fontSet.CreateFontRefStepped(1, nRole, FALSE); }
CFontRef* CModeData::CreateSmallerFont(int nRole) { return m_fontSet.CreateFontRefSteppedDown(1, nRole, FALSE); }

void CModeData::OnUpdateFontCmd(CCmdUI* pCmdUI) { m_fontSet.UpdateFontSizeCmdUI(pCmdUI); }

BOOL CModeData::IncreaseFontSize() { return m_fontSet.IncreaseFontSize(); }
BOOL CModeData::DecreaseFontSize() { return m_fontSet.DecreaseFontSize(); }
BOOL CModeData::ResetFontSize() { return m_fontSet.ResetFontSize(); }

// The index order is shared with SetSwitch and must stay the same in both: font, symbol, list,
// trade bar. An unknown index reads as 0 and is ignored when set.
int CModeData::GetSwitch(int i) const {
  switch (i) {
    case 0: return m_nUseUserFont;
    case 1: return m_nUseUserSymbol;
    case 2: return m_nUseUserList;
    case 3: return m_nSyncTradeBar;
    default: return 0;
  }
}

void CModeData::SetSwitch(int i, int nValue) {
  switch (i) {
    case 0: m_nUseUserFont = nValue; break;
    case 1: m_nUseUserSymbol = nValue; break;
    case 2: m_nUseUserList = nValue; break;
    case 3: m_nSyncTradeBar = nValue; break;
    default: break;
  }
}

// Reads the text kept by the last Load, parsed anew on each call, so fields changed since then do
// not show. strValue is untouched on FALSE, and an attribute that is present but empty still gives
// TRUE.
BOOL CModeData::GetKeptAttr(LPCSTR lpszName, CString& strValue) const {
  if (m_strKeptXml.IsEmpty() || !lpszName) return FALSE;
  pugi::xml_document doc;
  if (!doc.load_buffer(LPCSTR(m_strKeptXml), size_t(m_strKeptXml.GetLength()), pugi::parse_default, pugi::encoding_utf8)) return FALSE;
  // pugixml answers a missing root element with a null attribute, so the one test below covers
  // both cases.
  pugi::xml_attribute a = doc.document_element().attribute(lpszName);
  if (!a) return FALSE;
  strValue = a.value();
  return TRUE;
}

CString SavedSettingsText(CModeData& data) {
  CXmlDoc doc;
  doc.LoadStringA("<Mode/>");
  // Declared after the document, so the root is released before the document goes away.
  std::unique_ptr<IAttrSet, CAttrSetHelper::Releaser> root(CXmlAttrSet::Create(doc, TRUE));
  CString xml;
  // The text stays empty when there is no root or when Save fails, so a partly written set is not
  // returned.
  if (root && data.Save(root.get(), 0)) root->GetXml(xml);
  return xml;
}
