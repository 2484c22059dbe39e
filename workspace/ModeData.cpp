/*
 * Holds the settings that pane kinds have in common and carries the page's settings element
 * through load and save as plain XML text. Load keeps that text in one string; Save parses it and
 * replays it into the set it is given, and GetKeptAttr looks single values up in it. Copying
 * builds a complete temporary object, fonts included, and then swaps members with it. Default
 * sizes and faces come from a process-wide hook table read at the moment of use, with fixed
 * fallbacks where a hook is unset.
 */
#include "ModeData.h"

#include <afxext.h>

#include <cstring>
#include <utility>

#include <pugixml.hpp>

#include "AttrSet.h"

IMPLEMENT_DYNCREATE(CModeData, CObject)

ModeDataHooks& GetModeDataHooks() {
  // Built on first use, so code running during static initialisation also gets a constructed
  // table. The hooks start empty, which is why readers test one before calling it.
  static ModeDataHooks hooks;
  return hooks;
}

BOOL IsMainFrameDisplayMode2() {
  const auto& fn = GetModeDataHooks().fnMainFrameDisplayMode;
  return fn && fn() == 2;
}

namespace {

int DefaultFontSize() {
  const auto& fn = GetModeDataHooks().fnDefaultFontSize;
  const int n = fn ? fn() : 0;
  // Zero or less counts as no answer: a hook returning 0 gives 12, one returning 14 gives 14.
  return n > 0 ? n : 12;
}

void DefaultFaces(CString& text, CString& digit) {
  // Emptied first, so without the hook the caller gets empty faces instead of what the strings
  // held before.
  text.Empty();
  digit.Empty();
  if (const auto& fn = GetModeDataHooks().fnDefaultFaces) fn(text, digit);
}

// Writes the attributes and children of a kept element into a set, keys
// (the first attribute of a child) finding the same child again.
// false when the set refuses a value or a child.
bool Replay(const pugi::xml_node& node, IAttrSet* pSet, bool bTop) {
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
    if (bTop && std::strcmp(a.name(), "Init") == 0) continue;  // the caller's
    if (!pSet->SetText(a.name(), a.value())) return false;
  }
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    pugi::xml_attribute key = c.first_attribute();
    // Two siblings of one name, with first attributes 1 and 2, are thereby asked for as two
    // children. A child without attributes can be found by its name alone.
    IAttrSet* pChild = key ? pSet->GetChildByKey(c.name(), key.name(), key.value()) : pSet->GetChild(c.name());
    if (!pChild) return false;
    const bool ok = Replay(c, pChild, false);
    // Released before the result is tested, so the failing path gives the reference back too.
    pChild->Release();
    if (!ok) return false;
  }
  return true;
}

}  // namespace

CModeData::CModeData() = default;
CModeData::~CModeData() = default;

// A CFont owns its handle, so the copy makes its own fonts from the LOGFONTs. A font that cannot
// be made leaves its role empty in the copy.
CModeData::CModeData(const CModeData& other)
    : CObject(),
      m_nPaneKind(other.m_nPaneKind),
      m_nInit(other.m_nInit),
      m_nFontSize(other.m_nFontSize),
      m_strTextFace(other.m_strTextFace),
      m_strDigitFace(other.m_strDigitFace),
      m_strActiveSymbol(other.m_strActiveSymbol),
      m_nListChange(other.m_nListChange),
      m_strKeptXml(other.m_strKeptXml) {
  for (int i = 0; i < kSwitches; i++) m_nSwitch[i] = other.m_nSwitch[i];
  for (int i = 0; i < kFontRoles; i++)
    if (other.m_bHasFont[i]) SetFont(i, other.m_lf[i]);
}

CModeData& CModeData::operator=(const CModeData& other) {
  if (this != &other) {
    CModeData copy(other);
    Swap(copy);
  }
  return *this;
}

void CModeData::Swap(CModeData& other) {
  std::swap(m_nPaneKind, other.m_nPaneKind);
  std::swap(m_nInit, other.m_nInit);
  std::swap(m_nFontSize, other.m_nFontSize);
  std::swap(m_strTextFace, other.m_strTextFace);
  std::swap(m_strDigitFace, other.m_strDigitFace);
  std::swap(m_strActiveSymbol, other.m_strActiveSymbol);
  std::swap(m_nListChange, other.m_nListChange);
  std::swap(m_nSwitch, other.m_nSwitch);
  std::swap(m_strKeptXml, other.m_strKeptXml);
  for (int i = 0; i < kFontRoles; i++) {
    std::swap(m_bHasFont[i], other.m_bHasFont[i]);
    std::swap(m_lf[i], other.m_lf[i]);
    // Both handles are detached before either is attached, because a CFont must be empty when it
    // takes a new one.
    HFONT mine = HFONT(m_font[i].Detach()), theirs = HFONT(other.m_font[i].Detach());
    if (theirs) m_font[i].Attach(theirs);
    if (mine) other.m_font[i].Attach(mine);
  }
}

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
  if (!pSet || !pSet->GetInt("Init", n)) n = 1;
  m_nInit = n;
  return TRUE;
}

BOOL CModeData::Save(IAttrSet* pSet, int) {
  if (!pSet) return FALSE;
  if (m_strKeptXml.IsEmpty()) return TRUE;
  pugi::xml_document doc;
  if (!doc.load_buffer(LPCSTR(m_strKeptXml), size_t(m_strKeptXml.GetLength()), pugi::parse_default, pugi::encoding_utf8) || !doc.document_element())
    return FALSE;
  // A refusal part-way returns FALSE, but what was written to the set before it stays there.
  return Replay(doc.document_element(), pSet, true) ? TRUE : FALSE;
}

BOOL CModeData::Load(IAttrSet* pSet, int) {
  if (!pSet) return FALSE;
  // Read into a local, so a failed read leaves the element kept earlier in place.
  CString xml;
  if (!pSet->GetXml(xml)) return FALSE;
  m_strKeptXml = xml;
  return TRUE;
}

void CModeData::CopyFrom(const CModeData& other) {
  if (this != &other) CModeData::operator=(other);
}

void CModeData::ResetDefaults() {
  if (m_nFontSize == 0) m_nFontSize = DefaultFontSize();
  if (m_strTextFace.IsEmpty() || m_strDigitFace.IsEmpty()) {
    CString text, digit;
    DefaultFaces(text, digit);
    if (m_strTextFace.IsEmpty()) m_strTextFace = text;
    if (m_strDigitFace.IsEmpty()) m_strDigitFace = digit;
  }
}

void CModeData::ApplyUserFlags() {
  const auto& hooks = GetModeDataHooks();
  if (!(hooks.fnUserFontOption && hooks.fnUserFontOption())) ApplyDefaultFonts();
  if (!(hooks.fnUserSymbolOption && hooks.fnUserSymbolOption())) m_strActiveSymbol.Empty();
}

void CModeData::ApplyDefaultFonts() {
  m_nFontSize = DefaultFontSize();
  DefaultFaces(m_strTextFace, m_strDigitFace);
}

void CModeData::SetParam(LPCSTR, int) {}
int CModeData::ValidateSymbol(LPCSTR) { return 0; }
int CModeData::GetLockSymbol() { return 0; }
const CListID* CModeData::GetSymbolList(int) { return nullptr; }
void CModeData::SetSymbolList(const CListID&) {}
BOOL CModeData::UsesSymbolList() { return FALSE; }
BOOL CModeData::AcceptsListType(int) { return FALSE; }
BOOL CModeData::GetTitleListID(CString& strID) {
  strID.Empty();
  return FALSE;
}

BOOL CModeData::GetActiveSymbol(CString& strSymbol) {
  strSymbol = m_strActiveSymbol;
  return !strSymbol.IsEmpty();
}

void CModeData::SetActiveSymbol(LPCSTR lpszSymbol, int, int) { m_strActiveSymbol = lpszSymbol ? lpszSymbol : ""; }

BOOL CModeData::GetSyncSymbol(CString& strSymbol) { return GetActiveSymbol(strSymbol); }

void CModeData::OnUpdateFontCmd(CCmdUI* pCmdUI) {
  if (!pCmdUI) return;
  // A stored 0 means the default size and is resolved first; compared as it is, 0 would disable
  // the smaller command although 12 can still shrink.
  const int nSize = m_nFontSize > 0 ? m_nFontSize : DefaultFontSize();
  if (pCmdUI->m_nID == 6105)
    pCmdUI->Enable(nSize < kMaxFontSize);
  else if (pCmdUI->m_nID == 6106)
    pCmdUI->Enable(nSize > kMinFontSize);
}

// Parses the kept text on each call and looks at the root element's attributes. strValue is left
// alone on FALSE.
BOOL CModeData::GetKeptAttr(LPCSTR lpszName, CString& strValue) const {
  if (m_strKeptXml.IsEmpty() || !lpszName) return FALSE;
  pugi::xml_document doc;
  if (!doc.load_buffer(LPCSTR(m_strKeptXml), size_t(m_strKeptXml.GetLength()), pugi::parse_default, pugi::encoding_utf8)) return FALSE;
  pugi::xml_attribute a = doc.document_element().attribute(lpszName);
  if (!a) return FALSE;
  strValue = a.value();
  return TRUE;
}

HFONT CModeData::GetFont(int nRole) const {
  if (nRole < 0 || nRole >= kFontRoles || !m_bHasFont[nRole]) return NULL;
  return HFONT(m_font[nRole].GetSafeHandle());
}

BOOL CModeData::SetFont(int nRole, const LOGFONTA& lf) {
  if (nRole < 0 || nRole >= kFontRoles) return FALSE;
  // Made in a local first, so a failure keeps the role's old font. After success a handle taken
  // earlier from GetFont is dead.
  CFont font;
  if (!font.CreateFontIndirect(&lf)) return FALSE;
  m_font[nRole].DeleteObject();
  m_font[nRole].Attach(font.Detach());
  m_lf[nRole] = lf;
  m_bHasFont[nRole] = TRUE;
  return TRUE;
}
