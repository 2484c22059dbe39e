/*
 * Turns pane records into attribute sets and back, and manages the settings objects and tool lists
 * those records own. The class tables map a pane kind to a window class or a settings class, and a
 * record asks the settings table for a new object when it loads, copies or resets a kind. Loading
 * reads Param first, because the kind found there decides which Mode child is read as the current
 * one. Saving writes Param, then the settings whose Init flag is set. A frame record owns an array
 * of such records as its tabs and copies them through CopySettings. The hooks, the class tables
 * and the default record are shared by the whole process, while failure scopes belong to one
 * thread.
 */
#include "PaneRecord.h"

#include <algorithm>

#include "AttrSetHelper.h"
#include "BidAskModeData.h"
#include "EffectModeData.h"
#include "KChartModeData.h"
#include "MarketModeData.h"
#include "MatchReportModeData.h"
#include "MultiChartModeData.h"
#include "NewsModeData.h"
#include "QuickReportModeData.h"
#include "SectorModeData.h"
#include "ListID.h"
#include "PageLayout.h"
#include "PaneModeData.h"
#include "TickModeData.h"  // --- s130 ---
#include "ToolDataFile.h"
#include "ZEVModeData.h"
#include "ZephLog.h"
#include "ZephSymbolListMgr.h"
#include "ZephTitleMgr.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

struct KindNames {
  LPCSTR wnd;
  LPCSTR data;
};

// Indexed directly by pane kind, so the rows must stay in the order of the PANEKIND_ values: row 4
// is PANEKIND_QUOTE and gives CQuotePaneWnd and CQuoteModeData. Row 0 has no settings class, which
// is why the loops over settings start at kind 1.
const KindNames kKinds[PANEKIND_COUNT] = {
    {"CUnassignedPaneWnd", nullptr},
    {"CTickPaneWnd", "CTickModeData"},
    {"CBarPaneWnd", "CBarModeData"},
    {"CAdvPaneWnd", "CAdvModeData"},
    {"CQuotePaneWnd", "CQuoteModeData"},
    {"ZEVPaneWnd", "ZEVModeData"},
    {"COptionPaneWnd", "COptionModeData"},
    {"CBidAskPaneWnd", "CBidAskModeData"},
    {"CSignalPaneWnd", "CSignalModeData"},
    {"CSectorPaneWnd", "CSectorModeData"},
    {"CKChartPaneWnd", "CKChartModeData"},
    {"CNewsPaneWnd", "CNewsModeData"},
    {"CMultiChartPaneWnd", "CMultiChartModeData"},
    {"CUserPaneWnd", "CUserPaneModeData"},
    {"CMatchReportPaneWnd", "CMatchReportModeData"},
    {"CQuickReportPaneWnd", "CQuickReportModeData"},
    {"CEffectPaneWnd", "CEffectModeData"},
};

bool InKinds(int nKind) { return nKind >= 0 && nKind < PANEKIND_COUNT; }

// Classes set through Register. A null entry means that the class is looked up by its table name
// instead.
CRuntimeClass* g_wndClass[PANEKIND_COUNT] = {};

BOOL IsHidden(int nKind) {
  const auto& fn = GetPageModelHooks().fnIsPaneKindHidden;
  return fn ? fn(nKind) : FALSE;
}

// Top of this thread's stack of failure scopes, which are linked through m_pOuter. A load on
// another thread does not see them.
thread_local CPaneSettingsFailures* t_failures = nullptr;

// Writes to the log in both cases. With a scope on this thread the failure is counted and no box
// appears; otherwise the message hook is called if the program has set one.
void ShowSettingsFailure() {
  if (CPaneSettingsFailures* scope = CPaneSettingsFailures::Current()) {
    Log().Write("pane record: a settings object failed to load (counted, not shown)");
    scope->Add();
    return;
  }
  Log().Write("pane record: a settings object failed to load (35090)");
  if (const auto& fn = GetPageModelHooks().fnShowMessageId) fn(35090, 0);
}

// The child of E by name and index; released when the holder goes.
CAttrSetHelper::ChildPtr Child(IAttrSet* pSet, LPCSTR lpszName, int nIndex) {
  return CAttrSetHelper(pSet).GetChild(lpszName, nIndex);
}

}  // namespace

// ---- kind tables

LPCSTR GetPaneWndClassName(int nKind) { return InKinds(nKind) ? kKinds[nKind].wnd : nullptr; }
LPCSTR GetModeDataClassName(int nKind) { return InKinds(nKind) ? kKinds[nKind].data : nullptr; }

// The name lookup is repeated at each call and not stored, so a class that becomes known later is
// still found. The fallback calls GetAt(0), and the test for kind 0 just before it ends the
// recursion when kind 0 has no class either.
CRuntimeClass* CPaneWndClassTable::GetAt(int nKind) {
  if (!InKinds(nKind)) return nullptr;
  if (g_wndClass[nKind]) return g_wndClass[nKind];
  if (CRuntimeClass* p = CRuntimeClass::FromName(kKinds[nKind].wnd)) return p;
  if (nKind == 0) return nullptr;
  return GetAt(0);
}

BOOL CPaneWndClassTable::Register(int nKind, CRuntimeClass* pClass) {
  if (!InKinds(nKind)) return FALSE;
  g_wndClass[nKind] = pClass;
  return TRUE;
}

BOOL CPaneWndClassTable::HasOwnClass(int nKind) {
  if (!InKinds(nKind)) return FALSE;
  return g_wndClass[nKind] || CRuntimeClass::FromName(kKinds[nKind].wnd);
}

CRuntimeClass* GetPaneWndClass(int nKind) { return CPaneWndClassTable::GetAt(nKind); }

// Clears the table first, because the last loop treats a non-null entry as settled. A kind named
// here with RUNTIME_CLASS therefore never reaches the lookup by name.
void CModeDataClassTable::Init() {
  for (int k = 0; k < PANEKIND_COUNT; k++) m_pClass[k] = nullptr;
  // The classes built so far in the libraries below this one, named so that
  // they are linked in; the others are found by name.
  m_pClass[PANEKIND_QUOTE] = RUNTIME_CLASS(CQuoteModeData);
  m_pClass[PANEKIND_TIMESALES] = RUNTIME_CLASS(ZEVModeData);
  m_pClass[PANEKIND_OPTION] = RUNTIME_CLASS(COptionModeData);
  m_pClass[PANEKIND_SIGNAL] = RUNTIME_CLASS(CSignalModeData);
  m_pClass[PANEKIND_SECTOR] = RUNTIME_CLASS(CSectorModeData);
  m_pClass[PANEKIND_KCHART] = RUNTIME_CLASS(CKChartModeData);
  m_pClass[PANEKIND_BAR] = RUNTIME_CLASS(CBarModeData);
  m_pClass[PANEKIND_ADV] = RUNTIME_CLASS(CAdvModeData);
  m_pClass[PANEKIND_BIDASK] = RUNTIME_CLASS(CBidAskModeData);
  m_pClass[PANEKIND_MULTICHART] = RUNTIME_CLASS(CMultiChartModeData);  // --- s120 ---
  m_pClass[PANEKIND_TICK] = RUNTIME_CLASS(CTickModeData);              // --- s130 ---
  m_pClass[PANEKIND_NEWS] = RUNTIME_CLASS(CNewsModeData);
  m_pClass[PANEKIND_MATCHREPORT] = RUNTIME_CLASS(CMatchReportModeData);
  m_pClass[PANEKIND_QUICKREPORT] = RUNTIME_CLASS(CQuickReportModeData);
  m_pClass[PANEKIND_EFFECT] = RUNTIME_CLASS(CEffectModeData);
  // Of the kinds 1 to 16 only PANEKIND_USER (13) is still null at this point. It gets the class
  // found under its table name if that derives from CModeData, else CModeData itself.
  for (int k = 1; k < PANEKIND_COUNT; k++) {
    if (m_pClass[k]) continue;
    CRuntimeClass* p = CRuntimeClass::FromName(kKinds[k].data);
    // Kinds not built yet keep their element in the base.
    m_pClass[k] = p && p->IsDerivedFrom(RUNTIME_CLASS(CModeData)) ? p : RUNTIME_CLASS(CModeData);
  }
}

CRuntimeClass* CModeDataClassTable::GetAt(int nKind) const {
  return nKind >= 1 && nKind < PANEKIND_COUNT ? m_pClass[nKind] : nullptr;
}

// Returns null when the class cannot create objects dynamically or the object is not a CModeData;
// a wrong object is deleted first. The caller owns the result.
CModeData* CModeDataClassTable::Create(int nKind) const {
  CRuntimeClass* p = GetAt(nKind);
  CObject* pObject = p ? p->CreateObject() : nullptr;
  auto* pData = dynamic_cast<CModeData*>(pObject);
  if (!pData) {
    delete pObject;
    return nullptr;
  }
  // The kind has to be stored in the object because the class does not tell it: CModeData itself
  // can stand for a kind.
  pData->SetPaneKind(nKind);
  return pData;
}

BOOL CModeDataClassTable::Register(int nKind, CRuntimeClass* pClass) {
  if (nKind < 1 || nKind >= PANEKIND_COUNT) return FALSE;
  // Null restores one entry. A complete fresh table is built to learn the built-in class, but only
  // this kind is copied from it, so classes registered for other kinds remain.
  if (!pClass) {
    CModeDataClassTable fresh;
    fresh.Init();
    m_pClass[nKind] = fresh.m_pClass[nKind];
    return TRUE;
  }
  // Checked here so that Create gets no class it would have to reject by type. Settings objects
  // that already exist keep their old class.
  if (!pClass->IsDerivedFrom(RUNTIME_CLASS(CModeData))) return FALSE;
  m_pClass[nKind] = pClass;
  return TRUE;
}

CModeDataClassTable& GetModeDataClassTable() {
  // Allocated once and not deleted, so the table can still be used while other static objects are
  // being destroyed.
  static CModeDataClassTable* table = [] {
    auto* p = new CModeDataClassTable;
    p->Init();
    return p;
  }();
  return *table;
}

// Scopes must end in the reverse order of their creation and on the thread that made them, as
// stack objects do. With B opened inside A, failures go to B; when B ends, A is current again and
// B's count is not added to it.
CPaneSettingsFailures::CPaneSettingsFailures() : m_pOuter(t_failures) { t_failures = this; }
CPaneSettingsFailures::~CPaneSettingsFailures() { t_failures = m_pOuter; }
CPaneSettingsFailures* CPaneSettingsFailures::Current() { return t_failures; }

PageModelHooks& GetPageModelHooks() {
  static PageModelHooks hooks;
  return hooks;
}

// ---- tools

int CompareToolRecords(const CToolDrawAttr& a, const CToolDrawAttr& b) { return a == b ? 0 : 1; }

// ---- CPaneRecord

CPaneRecord::CPaneRecord() = default;

CPaneRecord::CPaneRecord(const CPaneRecord& other)
    : m_rect(other.m_rect),
      m_nMode(other.m_nMode),
      m_nSyncID(other.m_nSyncID),
      m_strToolData(other.m_strToolData),
      m_strLoadedToolData(other.m_strLoadedToolData),
      m_strPaneName(other.m_strPaneName) {
  // The settings vector and the kind map start from their member initialisers here, with just the
  // placeholder, which is the state CopyModeDataFrom expects.
  CopyModeDataFrom(other);
}

CPaneRecord::~CPaneRecord() { DeleteModeData(); }

// Leaves the record usable, not just empty: the null placeholder goes back to position 0 and kind
// 0 maps to it. Positions above 0 can then keep meaning "held".
void CPaneRecord::DeleteModeData() {
  for (CModeData* p : m_modeData) delete p;
  m_modeData.assign(1, nullptr);
  m_kindIndex.clear();
  m_kindIndex[0] = 0;
}

// Adds to what the record holds, so callers start from an empty one. The map is walked by
// ascending kind, so positions may differ from the source: with kind 8 at position 1 and kind 4 at
// position 2 there, the copy has kind 4 at 1 and kind 8 at 2. Use the kind, not the position, to
// match objects of two records.
void CPaneRecord::CopyModeDataFrom(const CPaneRecord& other) {
  for (const auto& [kind, pos] : other.m_kindIndex) {
    if (kind == 0) continue;
    const CModeData* pSource = other.m_modeData[pos];
    if (!pSource) continue;
    CModeData* pCopy = GetModeDataClassTable().Create(kind);
    if (!pCopy) continue;
    pCopy->CopyFrom(*pSource);
    // Set again after CopyFrom, so the copy carries the kind it is filed under whatever CopyFrom
    // transfers.
    pCopy->SetPaneKind(kind);
    AddModeData(pCopy, kind);
  }
}

void CPaneRecord::CopySettings(const CPaneRecord& source) {
  // Without this test DeleteModeData would destroy the very objects that are to be copied.
  if (this == &source) return;
  m_rect = source.m_rect;
  m_nMode = source.m_nMode;
  DeleteModeData();
  CopyModeDataFrom(source);
  m_nSyncID = source.m_nSyncID;
  m_strPaneName = source.m_strPaneName;
}

CModeData* CPaneRecord::GetModeDataOfKind(int nKind) const {
  const int pos = FindModeDataPos(nKind);
  // Position 0 is the placeholder and -1 means not held, so only positions above 0 lead to an
  // object.
  return pos > 0 ? m_modeData[pos] : nullptr;
}

int CPaneRecord::FindModeDataPos(int nKind) const {
  auto it = m_kindIndex.find(nKind);
  if (it == m_kindIndex.end() || nKind == 0) return -1;
  return it->second;
}

// On FALSE the object still belongs to the caller. The first kind added lands at position 1, right
// after the placeholder, and a replaced kind keeps its position, so the other map entries stay
// valid.
BOOL CPaneRecord::AddModeData(CModeData* pData, int nKind) {
  if (!pData || nKind < 1 || nKind >= PANEKIND_COUNT) return FALSE;
  const int pos = FindModeDataPos(nKind);
  if (pos > 0) {
    // Adding the object already held must not delete it, since the same pointer is stored again on
    // the next line.
    if (m_modeData[pos] != pData) delete m_modeData[pos];
    m_modeData[pos] = pData;
    return TRUE;
  }
  m_modeData.push_back(pData);
  m_kindIndex[nKind] = int(m_modeData.size()) - 1;
  return TRUE;
}

CModeData* CPaneRecord::AddModeDataOfKind(int nKind) {
  if (CModeData* p = GetModeDataOfKind(nKind)) return p;
  CModeData* p = GetModeDataClassTable().Create(nKind);
  if (!p) return nullptr;
  // The result needs no test: Create returns an object only for kinds 1 to 16, and AddModeData
  // accepts all of those.
  AddModeData(p, nKind);
  return p;
}

CModeData* CPaneRecord::TakeModeData(int nKind) { return nKind >= 1 ? AddModeDataOfKind(nKind) : nullptr; }

void CPaneRecord::ResetAllKinds() {
  m_rect.SetRectEmpty();
  m_nMode = 0;
  DeleteModeData();
  // Added in ascending order to an emptied vector, so kind k sits at position k as long as each
  // class creates its object. The pane name is left as it was.
  for (int k = 1; k < PANEKIND_COUNT; k++) AddModeDataOfKind(k);
  m_nCurrentTool = 0;
  m_nSyncID = -1;
  m_strToolData.Empty();
  m_strLoadedToolData.Empty();
  m_tools.clear();
}

// The objects stay in memory with their values, but Save and SaveAllKinds pass over a kind whose
// Init flag is 0.
void CPaneRecord::ClearInitFlags() {
  for (CModeData* p : m_modeData)
    if (p) p->SetInit(0);
}

void CPaneRecord::ApplyUserFlags() {
  for (CModeData* p : m_modeData)
    if (p) p->ApplyUserFlags();
}

void CPaneRecord::SetModeParam(LPCSTR lpszParam, int nFlag) {
  if (m_nMode < 1 || m_nMode >= PANEKIND_COUNT) return;
  if (CModeData* p = GetModeData()) p->SetParam(lpszParam, nFlag);
}

int CPaneRecord::ValidateSymbol(LPCSTR lpszSymbol) {
  CModeData* p = GetModeData();
  // Passes bStoreUnchecked as FALSE and bCheckOnly as TRUE, asking for a check and not for a
  // change of symbol.
  return p ? p->SetActiveSymbol(lpszSymbol, FALSE, TRUE) : 0;
}

BOOL CPaneRecord::ParseSymbolText(LPCSTR, int* pnValue) {
  if (pnValue) *pnValue = 0;
  return TRUE;
}

// ---- XML

BOOL CPaneRecord::LoadAttrs(IAttrSet* pParam) {
  return CAttrSetHelper::Load(pParam, [this](CAttrSetHelper& h) {
    h.GetAttr("Rect", m_rect);
    h.GetAttr("Mode", m_nMode);
    h.GetAttr("SyncID", m_nSyncID);
    h.GetOptionalAttr("ToolDataCommand", m_strToolData, "");
    h.GetOptionalAttr("PaneName", m_strPaneName, "");
    // Keeps the text as it was read. SaveToolData later rewrites m_strToolData only, so the two
    // can be compared.
    m_strLoadedToolData = m_strToolData;
  });
}

BOOL CPaneRecord::SaveAttrs(IAttrSet* pParam) {
  return CAttrSetHelper::Save(pParam, [this](CAttrSetHelper& h) {
    h.SetAttr("Rect", m_rect);
    h.SetAttr("Mode", m_nMode);
    h.SetAttr("SyncID", m_nSyncID);
    if (!m_strToolData.IsEmpty()) h.SetAttr("ToolDataCommand", m_strToolData);
    if (!m_strPaneName.IsEmpty()) h.SetAttr("PaneName", m_strPaneName);
  });
}

namespace {

// Steps 1 and 2 of both load forms: Param, then the kind checked.
BOOL LoadParam(CPaneRecord& record, IAttrSet* pSet) {
  CAttrSetHelper::ChildPtr param = CAttrSetHelper(pSet).GetChild("Param");
  if (!param || !record.LoadAttrs(param.get())) return FALSE;
  // An unknown or hidden kind does not fail the load: a stored Mode of 20 becomes 0 and the pane
  // opens unassigned, with its rectangle, sync group and name kept.
  if (!record.IsModeValid() || IsHidden(record.GetMode())) record.SetMode(0);
  return TRUE;
}

// Init set to 1 (or read), the settings loaded, defaults applied.
BOOL LoadSettings(CModeData* pData, IAttrSet* pChild, int nVersion, bool bCurrent) {
  // The current kind counts as initialised whatever the stored flag says. For other kinds the flag
  // is read, and with 0 the settings are skipped, which is a success.
  if (bCurrent)
    pData->SetInit(1);
  else
    pData->LoadInitFlag(pChild, nVersion);
  if (!pData->IsInit()) return TRUE;
  if (!pData->Load(pChild, nVersion)) {
    ShowSettingsFailure();
    return FALSE;
  }
  // Comes after Load because it works on the loaded values; the quote settings, for example,
  // register the loaded list and replace an unknown column set here.
  if (pData->IsInit()) pData->ResetDefaults();
  return TRUE;
}

}  // namespace

// TRUE does not promise a settings object: for kind 0, or without a Mode child for the kind,
// GetModeData may still be null afterwards. An object of the kind already held is loaded over, not
// replaced.
BOOL CPaneRecord::Load(IAttrSet* pSet, int nVersion) {
  if (!pSet || !LoadParam(*this, pSet)) return FALSE;
  CAttrSetHelper::ChildPtr mode = Child(pSet, "Mode", m_nMode);
  if (!mode) return TRUE;
  if (m_nMode == 0) return TRUE;
  CModeData* pData = TakeModeData(m_nMode);
  if (!pData) return TRUE;
  return LoadSettings(pData, mode.get(), nVersion, true);
}

BOOL CPaneRecord::LoadAllKinds(IAttrSet* pSet, int nVersion) {
  if (!pSet || !LoadParam(*this, pSet)) return FALSE;
  for (int k = 1; k < PANEKIND_COUNT; k++) {
    CAttrSetHelper::ChildPtr mode = Child(pSet, "Mode", k);
    if (!mode) {
      // Only the current kind must have its element. With Mode 4, a set holding children 1 and 4
      // loads, while one holding 1 and 9 fails when the loop reaches 4; kind 1 then stays loaded
      // in the record.
      if (k == m_nMode) return FALSE;
      continue;
    }
    CModeData* pData = TakeModeData(k);
    if (!pData) continue;
    if (!LoadSettings(pData, mode.get(), nVersion, k == m_nMode)) return FALSE;
  }
  return TRUE;
}

namespace {

BOOL SaveKind(CModeData* pData, int nKind, IAttrSet* pSet, int nVersion) {
  CAttrSetHelper::ChildPtr mode = Child(pSet, "Mode", nKind);
  if (!mode) return FALSE;
  // The flag goes into the same element as the settings, where LoadSettings reads it before
  // deciding whether to load the rest.
  pData->SaveInitFlag(mode.get(), nVersion);
  return pData->Save(mode.get(), nVersion);
}

}  // namespace

BOOL CPaneRecord::Save(IAttrSet* pSet, int nVersion) {
  if (!pSet) return FALSE;
  CAttrSetHelper::ChildPtr param = CAttrSetHelper(pSet).GetChild("Param");
  if (!param || !SaveAttrs(param.get())) return FALSE;
  // Releases Param now instead of at the end of the method, so it is no longer held while a Mode
  // child is open.
  param.reset();
  CModeData* pData = GetModeData();
  if (pData && pData->IsInit()) return SaveKind(pData, m_nMode, pSet, nVersion);
  return TRUE;
}

// Stops at the first kind that fails; the elements of the kinds before it have already been
// written.
BOOL CPaneRecord::SaveAllKinds(IAttrSet* pSet, int nVersion) {
  if (!pSet) return FALSE;
  CAttrSetHelper::ChildPtr param = CAttrSetHelper(pSet).GetChild("Param");
  if (!param || !SaveAttrs(param.get())) return FALSE;
  param.reset();
  for (int k = 1; k < PANEKIND_COUNT; k++) {
    CModeData* pData = GetModeDataOfKind(k);
    if (pData && pData->IsInit() && !SaveKind(pData, k, pSet, nVersion)) return FALSE;
  }
  return TRUE;
}

BOOL CPaneRecord::SaveEmbeddedSymbolList(IAttrSet* pSet, CMapStringToPtr& seen) {
  CModeData* pData = GetModeData();
  const CListID* pList = pData ? pData->GetSymbolList(1) : nullptr;
  // Only the user's own lists travel with a page: the entry has no type, and
  // whatever it names is made a user list where the page is loaded.
  if (!pList || pList->GetType() != 1 || pList->GetID().IsEmpty()) return TRUE;
  // Works on a copy, because GetSymbolList returns the pane's own list and SetNameAndList below
  // would change it.
  CListID list = *pList;
  const auto& hooks = GetPageModelHooks();
  CZephSymbolListMgr* pMgr = hooks.fnSymbolListMgr ? hooks.fnSymbolListMgr() : nullptr;
  if (pMgr) {
    CString name;
    CStringArray ids;
    pMgr->GetZephSymbolListName(list.GetID(), name, list.GetType());
    pMgr->GetSymbolListIDs(list, ids);
    list.SetNameAndList(name, ids);
  }
  const CString key = list.ToString();
  void* p = nullptr;
  if (seen.Lookup(key, p)) return TRUE;
  // The map serves as a set: the value is null and only the key counts. Panes sharing the same map
  // write a common list once. The key goes in before the text is written, so a list with an empty
  // text is not tried again.
  seen.SetAt(key, nullptr);
  const CString text = list.ToStringForList();
  if (!text.IsEmpty() && !pSet->SetText("ListID", text)) return FALSE;
  return TRUE;
}

BOOL CPaneRecord::SaveEmbeddedTitleList(IAttrSet* pSet, CMapStringToPtr& seen) {
  CModeData* pData = GetModeData();
  CString id;
  // Having nothing to embed counts as success, here and in the tests below; FALSE is left for a
  // failed write.
  if (!pData || !pData->GetTitleListID(id) || id.IsEmpty()) return TRUE;
  const auto& hooks = GetPageModelHooks();
  CZephTitleMgr* pMgr = hooks.fnTitleMgr ? hooks.fnTitleMgr() : nullptr;
  if (!pMgr) return TRUE;
  const CZephTitle* pTitle = pMgr->GetTitle(LPCSTR(id));
  // Only column sets the title manager knows and that are not system ones are written.
  if (!pTitle || pTitle->IsSystemTitle()) return TRUE;
  const CZephTitle& title = *pTitle;
  void* p = nullptr;
  if (seen.Lookup(id, p)) return TRUE;
  seen.SetAt(id, nullptr);
  return CAttrSetHelper::Save(pSet, [&](CAttrSetHelper& h) {
    h.SetAttr("ID", title.GetID());
    h.SetAttr("Name", title.GetName());
    h.SetAttr("CycleTime", title.GetCycleTime());
    h.SetAttr("Value", title.GetValue());
  });
}

// ---- tools

BOOL CPaneRecord::LoadToolData(LPCSTR lpszKey) {
  // A null key just leaves the list and key empty; the tool text with its sections is not touched.
  // The key is stored before parsing because SaveToolData, called for older records, uses it to
  // choose the section.
  m_tools.clear();
  m_strToolKey.Empty();
  if (lpszKey) {
    m_strToolKey = lpszKey;
    BOOL bOlder = FALSE;
    CToolDataFile::Get().ParseTools(lpszKey, m_strToolData, m_tools, &bOlder);
    // Figures saved in the older record form are written back in the current one.
    if (bOlder) SaveToolData();
  }
  return TRUE;
}

// The file object gets the whole text and returns the whole text with this key's section replaced.
// The current key must therefore match the list in m_tools.
void CPaneRecord::SaveToolData() {
  CToolDataFile& file = CToolDataFile::Get();
  m_strToolData = file.ReplaceSection(m_strToolKey, m_strToolData, file.FormatTools(m_tools));
}

BOOL CPaneRecord::HasTool(const CToolDrawAttr& tool) const {
  return std::any_of(m_tools.begin(), m_tools.end(),
                     [&](const CToolDrawAttr& t) { return CompareToolRecords(t, tool) == 0; });
}

BOOL CPaneRecord::AddTool(const CToolDrawAttr& tool) {
  // A figure equal to a listed one is dropped without saving, and the caller still gets TRUE.
  if (!HasTool(tool)) {
    m_tools.push_back(tool);
    SaveToolData();
  }
  return TRUE;
}

int CPaneRecord::RemoveTools(const int* pPositions, int nCount) {
  int nRemoved = 0;
  if (!pPositions) {
    nRemoved = int(m_tools.size());
    m_tools.clear();
  } else {
    // Highest position first so the lower ones stay where they were.
    std::vector<int> positions(pPositions, pPositions + std::max(nCount, 0));
    std::sort(positions.begin(), positions.end());
    // Duplicates must go, or the second erase at a position would remove the tool that moved into
    // it. For positions 3, 1, 3 in a list of five, 3 and then 1 are erased and 2 is returned.
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
      // Positions outside the list are skipped and not counted.
      if (*it < 0 || *it >= int(m_tools.size())) continue;
      m_tools.erase(m_tools.begin() + *it);
      nRemoved++;
    }
  }
  SaveToolData();
  return nRemoved;
}

// Starts with no settings objects; whoever sets up the defaults has to fill it through this
// reference.
CPaneRecord& GetDefaultPaneRecord() {
  static CPaneRecord* record = new CPaneRecord;  // lives for the whole process
  return *record;
}

// The caller owns the returned record. A null set also gives NULL, since Load refuses it.
CPaneRecord* LoadPaneRecord(IAttrSet* pSet, int nVersion) {
  auto* pRecord = new CPaneRecord;
  if (!pRecord->Load(pSet, nVersion)) {
    delete pRecord;
    return nullptr;
  }
  return pRecord;
}

// ---- CPaneFrameRecord

CPaneFrameRecord::~CPaneFrameRecord() {
  DeleteTabs(m_pTabs);
  delete m_pTabs;
}

// Deletes the records but not the array object, so the destructor and SetTabs delete that
// separately.
void CPaneFrameRecord::DeleteTabs(CPaneRecordArray* pTabs) {
  if (!pTabs) return;
  for (INT_PTR i = 0; i < pTabs->GetSize(); i++) delete pTabs->GetAt(i);
  pTabs->RemoveAll();
}

void CPaneFrameRecord::SetTabs(CPaneRecordArray* pTabs) {
  // Passing the array already held must do nothing, or it would be deleted and then kept. NULL is
  // accepted and leaves the frame without tabs. m_nActive is not adjusted; GetTab returns NULL if
  // it no longer fits.
  if (pTabs == m_pTabs) return;
  DeleteTabs(m_pTabs);
  delete m_pTabs;
  m_pTabs = pTabs;
}

// The caller becomes owner of the array and its records, and the frame record's destructor then
// finds nothing to delete.
CPaneRecordArray* CPaneFrameRecord::DetachTabs() {
  CPaneRecordArray* p = m_pTabs;
  m_pTabs = nullptr;
  return p;
}

CPaneRecord* CPaneFrameRecord::GetTab(int i) const {
  if (!m_pTabs || i < 0 || i >= m_pTabs->GetSize()) return nullptr;
  return m_pTabs->GetAt(i);
}

void CPaneFrameRecord::Assign(const CPaneFrameRecord& source) {
  // A source without tabs changes nothing, not even the flags.
  if (this == &source || !source.m_pTabs) return;
  auto* pTabs = new CPaneRecordArray;
  for (INT_PTR i = 0; i < source.m_pTabs->GetSize(); i++) {
    auto* pRecord = new CPaneRecord;
    // Each source entry must point to a record, as it is dereferenced here. The new record's tool
    // text stays empty, because CopySettings does not transfer it.
    pRecord->CopySettings(*source.m_pTabs->GetAt(i));
    pTabs->Add(pRecord);
  }
  SetTabs(pTabs);
  m_nActive = source.m_nActive;
  m_nMultiSync = source.m_nMultiSync;
  m_nShowTab = source.m_nShowTab;
  m_nAssignTab = source.m_nAssignTab;
  m_nRotate = source.m_nRotate;
  m_nRotateTime = source.m_nRotateTime;
  m_nShowModeTB = source.m_nShowModeTB;
}
