/*
 * Holds one page as an array of owned frame slots and moves it between memory and its XML
 * elements. Load brings in attributes, page rule, embedded lists and then one frame per pane
 * element; it may leave an empty slot for a pane it can't read. Repair packs the slots, clamps the
 * active indexes and replaces a layout that is not valid, which gives Save the filled slots it
 * insists on. The editing methods keep the frames in slots 0..PaneNo-1 and take over the records
 * handed to them on success. Symbol lists, titles and the single-tab setting come through the page
 * model hooks.
 */
#include "PageLayout.h"

#include <set>

#include "Area.h"
#include "AttrSetHelper.h"
#include "ListID.h"
#include "ZephLog.h"
#include "ZephSymbolListMgr.h"
#include "ZephTitleMgr.h"

namespace {

// Built on the first call and shared by the code in this file, so no log object exists until there
// is something to write.
CZephLog& Log() {
  static CZephLog log;
  return log;
}

using ChildPtr = CAttrSetHelper::ChildPtr;

ChildPtr Child(IAttrSet* pSet, LPCSTR lpszName, int nIndex) { return CAttrSetHelper(pSet).GetChild(lpszName, nIndex); }

// Tests the capacity of the array, not PaneNo: with 3 frames, slot 20 still passes. A caller must
// therefore check the slot for null as well.
bool InSlots(int i) { return i >= 0 && i < PAGE_MAX_FRAMES; }

// The first "Rect" of a frame element that reads: its own Param (the old
// form), else the Param of its tabs in order.
bool FirstReadableRect(IAttrSet* pPane, int nModeNo, CRect& rect) {
  // Reads into a local rectangle and copies it out at the end, so a record that fails leaves the
  // caller's rect untouched. A rectangle without width or height counts as unreadable, because a
  // pane kept with it could not take up any room on the page.
  auto read = [&rect](IAttrSet* pRecord) {
    CAttrSetHelper::ChildPtr param = CAttrSetHelper(pRecord).GetChild("Param");
    if (!param) return false;
    CRect r;
    const BOOL ok = CAttrSetHelper::Load(param.get(), [&](CAttrSetHelper& h) { h.GetAttr("Rect", r); });
    if (!ok || r.IsRectEmpty()) return false;
    rect = r;
    return true;
  };
  // No "ModeNo" means the element is itself the record. Otherwise its "Modes" children are tried
  // in order up to the tab limit; a count of 0 tries none and gives false, and Load then leaves
  // the frame out.
  if (nModeNo == -1) return read(pPane);
  for (int n = 0; n < nModeNo && n < FRAME_MAX_TABS; n++) {
    ChildPtr mode = CAttrSetHelper(pPane).GetChild("Modes", n);
    if (mode && read(mode.get())) return true;
  }
  return false;
}

// Gives 1 when no hook is installed and otherwise brings the hook's answer down to exactly 0 or 1,
// the two values a frame's ShowTab is loaded as.
BOOL SingleTab() {
  const auto& fn = GetPageModelHooks().fnSingleTab;
  return fn ? (fn() ? 1 : 0) : 1;
}

}  // namespace

// Frames are allocated anew because each page deletes its own in the destructor; sharing the
// pointers would delete them twice. Empty slots stay empty at the same index, so PaneNo and Active
// still fit the copy. Each tab is dereferenced, so a tab array must hold no null records when a
// page is copied.
CPageLayout::CPageLayout(const CPageLayout& other)
    : m_size(other.m_size),
      m_nPaneNo(other.m_nPaneNo),
      m_nActive(other.m_nActive),
      m_nZoom(other.m_nZoom),
      m_nInherit(other.m_nInherit),
      m_strName(other.m_strName),
      m_strPageRule(other.m_strPageRule),
      m_nVersion(other.m_nVersion),
      m_bShowCrossLine(other.m_bShowCrossLine) {
  for (int i = 0; i < PAGE_MAX_FRAMES; i++) {
    const CPaneFrameRecord* pSource = other.m_pFrames[i];
    if (!pSource) continue;
    auto* pFrame = new CPaneFrameRecord;
    if (const CPaneRecordArray* pTabs = pSource->GetTabs()) {
      auto* pCopy = new CPaneRecordArray;
      for (INT_PTR n = 0; n < pTabs->GetSize(); n++) pCopy->Add(new CPaneRecord(*pTabs->GetAt(n)));
      pFrame->SetTabs(pCopy);
    }
    pFrame->m_nActive = pSource->m_nActive;
    pFrame->m_nMultiSync = pSource->m_nMultiSync;
    pFrame->m_nAssignTab = pSource->m_nAssignTab;
    pFrame->m_nShowTab = pSource->m_nShowTab;
    pFrame->m_nRotate = pSource->m_nRotate;
    pFrame->m_nRotateTime = pSource->m_nRotateTime;
    pFrame->m_nShowModeTB = pSource->m_nShowModeTB;
    m_pFrames[i] = pFrame;
  }
}

CPageLayout::~CPageLayout() { DeleteFrames(); }

// Clears each slot after deleting it, so a second call, or the destructor after a failed Load,
// finds null and does nothing. Active, size, name and rule keep their values; a caller that needs
// Active to fit the new frames must set it, as Repair does.
void CPageLayout::DeleteFrames() {
  for (auto& p : m_pFrames) {
    delete p;
    p = nullptr;
  }
  m_nPaneNo = 0;
}

// ---- XML

BOOL CPageLayout::LoadAttrs(IAttrSet* pParam) {
  return CAttrSetHelper::Load(pParam, [this](CAttrSetHelper& h) {
    h.GetAttr("Size", m_size);
    h.GetAttr("Active", m_nActive);
    h.GetAttr("PaneNo", m_nPaneNo);
    h.GetOptionalAttr("Zoom", m_nZoom, 0);
    h.GetOptionalAttr("Inherit", m_nInherit, 0);
    h.GetOptionalAttr("Name", m_strName, "");
    h.GetOptionalAttr("ShowCrossLine", m_bShowCrossLine, false);
  });
}

// PaneNo is written as it stands, so it has to agree with the pane elements that follow. Save
// keeps to this by failing on an empty slot below PaneNo.
BOOL CPageLayout::SaveAttrs(IAttrSet* pParam) {
  return CAttrSetHelper::Save(pParam, [this](CAttrSetHelper& h) {
    h.SetAttr("Size", m_size);
    h.SetAttr("Active", m_nActive);
    h.SetAttr("PaneNo", m_nPaneNo);
    h.SetAttr("Zoom", m_nZoom);
    h.SetAttr("Inherit", m_nInherit);
    h.SetAttr("Name", m_strName);
    h.SetAttr("ShowCrossLine", m_bShowCrossLine);
  });
}

BOOL CPageLayout::LoadPageRule(IAttrSet* pSet) {
  ChildPtr rule = CAttrSetHelper(pSet).GetChild("PageRule");
  if (!rule) return TRUE;
  return CAttrSetHelper::Load(rule.get(), [this](CAttrSetHelper& h) { h.GetOptionalAttr("Content", m_strPageRule, ""); });
}

BOOL CPageLayout::SavePageRule(IAttrSet* pPageRule) {
  return CAttrSetHelper::Save(pPageRule, [this](CAttrSetHelper& h) { h.SetAttr("Content", m_strPageRule); });
}

// Frames are dropped before the argument is checked, so even a null element leaves the page
// without frames. The steps run from the page's own values to the lists and then the panes, and a
// frame that fails to load does not fail the page.
BOOL CPageLayout::Load(IAttrSet* pSet, BOOL bIsSystem, int nVersion) {
  DeleteFrames();
  if (!pSet) return FALSE;
  {
    ChildPtr param = CAttrSetHelper(pSet).GetChild("Param");
    if (!param || !LoadAttrs(param.get())) return FALSE;
  }
  if (!LoadPageRule(pSet)) return FALSE;
  // The count waits in a local while lists and panes load, so a failed return from here on leaves
  // PaneNo at 0, in line with the empty slots. Counts from 1 to 32 pass; 0 or 33 would give no
  // frame or run past the array.
  const int nPaneNo = m_nPaneNo;
  if (m_size.cx <= 0 || m_size.cy <= 0 || nPaneNo <= 0 || nPaneNo > PAGE_MAX_FRAMES) {
    m_nPaneNo = 0;
    return FALSE;
  }
  m_nPaneNo = 0;

  // One map serves all symbol lists of the page, so a list embedded under several tabs is handed
  // on once. The loop ends at the first missing index, so the children must be numbered from 0
  // without a gap, as SaveEmbedded writes them.
  CMapStringToPtr seen;
  for (int n = 0;; n++) {
    ChildPtr list = Child(pSet, "SymbolList", n);
    if (!list) break;
    if (!LoadEmbeddedSymbolList(list.get(), &seen)) return FALSE;
  }
  // The map is emptied because title IDs are a different kind of key: one that happened to equal a
  // symbol list's key would otherwise be taken as already loaded.
  seen.RemoveAll();
  for (int n = 0;; n++) {
    ChildPtr list = Child(pSet, "TitleList", n);
    if (!list) break;
    if (!LoadEmbeddedTitleList(list.get(), &seen)) return FALSE;
  }

  for (int i = 0; i < nPaneNo; i++) {
    ChildPtr pane = Child(pSet, "Pane", i);
    // The slot stays null and the later frames keep their own index. Repair closes the gap
    // afterwards.
    if (!pane) {
      Log().Write("page layout: frame %d has no element; left out", i);
      continue;
    }
    int nShowTab = -1, nModeNo = -1;
    // A "ShowTab" on the pane raises version 104 to 105 for this pane, for those after it and for
    // the version the page keeps. With the first "ShowTab" on pane 2, panes 0 and 1 are read as
    // 104 and the rest as 105. The value itself is not used here; LoadPaneFrameRecord reads it
    // again.
    if (pane->GetInt("ShowTab", nShowTab) && nVersion == 104) nVersion = 105;
    if (!pane->GetInt("ModeNo", nModeNo)) nModeNo = -1;
    auto* pFrame = new CPaneFrameRecord;
    BOOL bLoaded = FALSE;
    // The old form has the record directly in the pane element, so it is wrapped as a frame with
    // one tab. Anything else goes through the tabbed form.
    if (nModeNo == -1) {
      if (CPaneRecord* pRecord = LoadPaneRecord(pane.get(), nVersion)) {
        auto* pTabs = new CPaneRecordArray;
        pTabs->Add(pRecord);
        pFrame->SetTabs(pTabs);
        bLoaded = TRUE;
      }
    } else {
      bLoaded = LoadPaneFrameRecord(pane.get(), nVersion, *pFrame);
    }
    if (!bLoaded) {
      // Kept as one empty pane where its first readable rectangle says.
      CRect rect;
      // Keeping an empty pane with the right rectangle lets the remaining frames still divide the
      // page. Without it Repair could find the area not valid and replace the whole page with one
      // empty frame.
      if (FirstReadableRect(pane.get(), nModeNo, rect)) {
        auto* pRecord = new CPaneRecord;
        pRecord->SetRect(rect);
        auto* pTabs = new CPaneRecordArray;
        pTabs->Add(pRecord);
        // The failed read may already have stored an active index and flags in this frame, so a
        // fresh one is used rather than mixing them with the single empty tab.
        delete pFrame;
        pFrame = new CPaneFrameRecord;
        pFrame->SetTabs(pTabs);
        Log().Write("page layout: frame %d did not load; kept as an empty pane", i);
      } else {
        delete pFrame;
        pFrame = nullptr;
        Log().Write("page layout: frame %d did not load and has no rectangle; left out", i);
      }
    }
    m_pFrames[i] = pFrame;
  }
  // This is the count from the element, including any slot left null above. Until Repair has
  // packed such a page, Save returns FALSE for it.
  m_nPaneNo = nPaneNo;
  m_nVersion = nVersion;
  return TRUE;
}

// Writes attributes, rule and frames in that order and stops at the first failure, so FALSE can
// leave the element partly written. The embedded lists are not written here; they have their own
// two methods. Frames are saved as PAGE_SAVE_VERSION whatever version the page was loaded with,
// and m_nVersion is not changed.
BOOL CPageLayout::Save(IAttrSet* pSet, BOOL bAsSystem) {
  if (!pSet) return FALSE;
  {
    ChildPtr param = CAttrSetHelper(pSet).GetChild("Param");
    if (!param || !SaveAttrs(param.get())) return FALSE;
  }
  // Has to come before the pane loop, which writes the records out. It acts on the page's own
  // records, not on a copy, and covers every tab rather than just the active ones.
  if (bAsSystem == 1) {
    for (int i = 0; i < m_nPaneNo && i < PAGE_MAX_FRAMES; i++)
      if (m_pFrames[i])
        for (int n = 0; n < m_pFrames[i]->GetTabCount(); n++) m_pFrames[i]->GetTab(n)->ApplyUserFlags();
  }
  {
    ChildPtr rule = CAttrSetHelper(pSet).GetChild("PageRule");
    if (!rule || !SavePageRule(rule.get())) return FALSE;
  }
  for (int i = 0; i < m_nPaneNo; i++) {
    if (!InSlots(i) || !m_pFrames[i]) return FALSE;
    ChildPtr pane = Child(pSet, "Pane", i);
    if (!pane || !SavePaneFrameRecord(pane.get(), PAGE_SAVE_VERSION, *m_pFrames[i])) return FALSE;
  }
  return TRUE;
}

// The frame's settings are stored before the tabs are read, so FALSE can leave it half filled;
// Load throws such a frame away. The tab array is handed over at the very end, and until then this
// function has to delete it itself.
BOOL LoadPaneFrameRecord(IAttrSet* pSet, int nVersion, CPaneFrameRecord& frame) {
  int nModeNo = -1, nActive = -1, nMultiSync = 0, nAssignTab = 0, nShowTab = 0, nRotate = 0, nRotateTime = 3,
      nShowModeTB = 0, nPRIndex = -1;
  const BOOL bRead = CAttrSetHelper::Load(pSet, [&](CAttrSetHelper& h) {
    h.GetOptionalAttr("ModeNo", nModeNo, -1);
    h.GetOptionalAttr("Active", nActive, -1);
    h.GetOptionalAttr("MultiSync", nMultiSync, 0);
    h.GetOptionalAttr("AssignTab", nAssignTab, 0);
    h.GetOptionalAttr("ShowTab", nShowTab, 0);
    h.GetOptionalAttr("Rotate", nRotate, 0);
    h.GetOptionalAttr("RotateTime", nRotateTime, 3);
    h.GetOptionalAttr("ShowModeTB", nShowModeTB, 0);
    h.GetOptionalAttr("PRIndex", nPRIndex, -1);
  });
  // -1 is the default for both values, so it stands for a missing attribute. A "ModeNo" of 0
  // passes here but loads no tab and fails further down.
  if (!bRead || nModeNo == -1 || nActive == -1) return FALSE;
  frame.m_nActive = nActive;
  frame.m_nRotateTime = nRotateTime;
  frame.m_nPRIndex = nPRIndex;
  // The flags become exactly 0 or 1, and a stored value other than 1 counts as off: 2 is read as
  // 0.
  frame.m_nMultiSync = nMultiSync == 1;
  frame.m_nAssignTab = nAssignTab == 1;
  frame.m_nRotate = nRotate == 1;
  frame.m_nShowModeTB = nShowModeTB == 1;
  // A frame with two or more tabs shows them whatever was stored. ModeNo 3 with ShowTab 0 gives 1,
  // while ModeNo 1 with ShowTab 0 stays 0.
  frame.m_nShowTab = nModeNo >= 2 ? 1 : nShowTab == 1;
  auto* pTabs = new CPaneRecordArray;
  if (nModeNo > FRAME_MAX_TABS) Log().Write("page layout: a frame of %d tabs keeps the first %d", nModeNo, int(FRAME_MAX_TABS));
  // Missing or unreadable tabs are skipped and the later ones close up, so the array can be
  // shorter than ModeNo and Active can point past its end; Repair then sets it to 0. A ModeNo of
  // 20 reads the first 16.
  for (int n = 0; n < nModeNo && n < FRAME_MAX_TABS; n++) {
    ChildPtr mode = Child(pSet, "Modes", n);
    if (!mode) continue;
    if (CPaneRecord* pRecord = LoadPaneRecord(mode.get(), nVersion)) pTabs->Add(pRecord);
  }
  if (pTabs->GetSize() == 0) {
    delete pTabs;
    return FALSE;
  }
  frame.SetTabs(pTabs);
  return TRUE;
}

// Writes "ModeNo" from the real tab count, so it matches the "Modes" children that follow. Each
// tab must be a non-null record. A frame without a tab array fails, which also fails the page's
// Save.
BOOL SavePaneFrameRecord(IAttrSet* pSet, int nVersion, const CPaneFrameRecord& frame) {
  const CPaneRecordArray* pTabs = frame.GetTabs();
  if (!pTabs || !pSet) return FALSE;
  const BOOL bAttrs = CAttrSetHelper::Save(pSet, [&](CAttrSetHelper& h) {
    h.SetAttr("ModeNo", int(pTabs->GetSize()));
    h.SetAttr("Active", frame.m_nActive);
    h.SetAttr("MultiSync", frame.m_nMultiSync);
    h.SetAttr("AssignTab", frame.m_nAssignTab);
    h.SetAttr("ShowTab", frame.m_nShowTab);
    h.SetAttr("Rotate", frame.m_nRotate);
    h.SetAttr("RotateTime", frame.m_nRotateTime);
    h.SetAttr("ShowModeTB", frame.m_nShowModeTB);
    // Left out at -1 because the loader takes -1 for a missing attribute, so both forms read back
    // the same.
    if (frame.m_nPRIndex != -1) h.SetAttr("PRIndex", frame.m_nPRIndex);
  });
  if (!bAttrs) return FALSE;
  for (INT_PTR n = 0; n < pTabs->GetSize(); n++) {
    ChildPtr mode = Child(pSet, "Modes", int(n));
    if (!mode || !pTabs->GetAt(n)->Save(mode.get(), nVersion)) return FALSE;
  }
  return TRUE;
}

// ---- embedded lists

// One child per tab, numbered over the whole page; a list or column set
// already written leaves its child empty.
template <class Save>
static BOOL SaveEmbedded(CPaneFrameRecord* const* pFrames, IAttrSet* pSet, LPCSTR lpszName, Save save) {
  // One map for the whole page, so a list shared by tabs of different frames is also recognised as
  // written.
  CMapStringToPtr seen;
  int nIndex = 0;
  for (int i = 0; i < PAGE_MAX_FRAMES; i++) {
    if (!pFrames[i]) continue;
    for (int n = 0; n < pFrames[i]->GetTabCount(); n++) {
      // The index moves on for each tab, even one whose child stays empty. With tabs 2, 1 and 3 in
      // three frames the children run from 0 to 5, and the loader, which stops at the first
      // missing index, reaches them all.
      ChildPtr child = Child(pSet, lpszName, nIndex++);
      if (!child || !save(pFrames[i]->GetTab(n), child.get(), seen)) return FALSE;
    }
  }
  return TRUE;
}

BOOL CPageLayout::SaveEmbeddedSymbolLists(IAttrSet* pSet) {
  return SaveEmbedded(m_pFrames, pSet, "SymbolList", [](CPaneRecord* pRecord, IAttrSet* pChild, CMapStringToPtr& seen) {
    return pRecord->SaveEmbeddedSymbolList(pChild, seen);
  });
}

BOOL CPageLayout::SaveEmbeddedTitleLists(IAttrSet* pSet) {
  return SaveEmbedded(m_pFrames, pSet, "TitleList", [](CPaneRecord* pRecord, IAttrSet* pChild, CMapStringToPtr& seen) {
    return pRecord->SaveEmbeddedTitleList(pChild, seen);
  });
}

// Registers one embedded list through the hook, unless the symbol list manager knows it already or
// this load has passed it on. FALSE is kept for null arguments; an empty child, text that doesn't
// parse or a missing manager returns TRUE, so that the page still loads.
BOOL CPageLayout::LoadEmbeddedSymbolList(IAttrSet* pChild, CMapStringToPtr* pSeen) {
  if (!pSeen || !pChild) return FALSE;
  CString text;
  if (!pChild->GetText("ListID", text) || text.IsEmpty()) return TRUE;
  CListID list;
  if (!list.FromStringForList(text)) return TRUE;
  // The key comes from the parsed list, not from the raw text.
  const CString key = list.ToString();
  void* p = nullptr;
  if (pSeen->Lookup(key, p)) return TRUE;
  const auto& hooks = GetPageModelHooks();
  CZephSymbolListMgr* pMgr = hooks.fnSymbolListMgr ? hooks.fnSymbolListMgr() : nullptr;
  if (!pMgr) return TRUE;
  if (pMgr->CheckListAndNameExist(list.GetID(), list.GetName())) return TRUE;
  // Pages saved before embedded only user lists may carry a group under its key.
  CString group;
  if (pMgr->GetGroupName(list.GetID(), group)) return TRUE;
  if (hooks.fnAddUserSymbolList) hooks.fnAddUserSymbolList(list);
  // Marked after the hand-over, so the same list under another tab of this page is skipped.
  pSeen->SetAt(key, nullptr);
  return TRUE;
}

// Adds one embedded title to the title manager, once per ID and load. Unlike the symbol lists,
// there is no check here whether the manager already holds it.
BOOL CPageLayout::LoadEmbeddedTitleList(IAttrSet* pChild, CMapStringToPtr* pSeen) {
  if (!pSeen || !pChild) return FALSE;
  CString id, name, value;
  int nCycle = 10;
  const BOOL bRead = CAttrSetHelper::Load(pChild, [&](CAttrSetHelper& h) {
    h.GetOptionalAttr("ID", id, "");
    h.GetOptionalAttr("Name", name, "");
    h.GetOptionalAttr("CycleTime", nCycle, 10);
    h.GetOptionalAttr("Value", value, "");
  });
  if (!bRead) return FALSE;
  // A repeated title leaves its child empty when saved, so such a child is normal and counts as
  // success.
  if (id.IsEmpty() && name.IsEmpty() && value.IsEmpty()) return TRUE;
  void* p = nullptr;
  if (pSeen->Lookup(id, p)) return TRUE;
  const auto& hooks = GetPageModelHooks();
  CZephTitleMgr* pMgr = hooks.fnTitleMgr ? hooks.fnTitleMgr() : nullptr;
  if (!pMgr) return TRUE;
  pMgr->AddNewTitle(id, name, nCycle, value);
  pSeen->SetAt(id, nullptr);
  return TRUE;
}

// ---- frames

void CPageLayout::BuildFromArea(const CArea& area) {
  DeleteFrames();
  m_size = area.GetSize();
  const int nCount = std::min(area.GetPaneCount(), int(PAGE_MAX_FRAMES));
  for (int i = 0; i < nCount; i++) {
    auto* pRecord = new CPaneRecord;
    pRecord->SetRect(area.GetPaneRect(i));
    m_nPaneNo = i;
    SetRecordAt(i, pRecord);
  }
  m_nPaneNo = nCount;
}

// On TRUE the page owns the record; on FALSE the caller still does. PaneNo is not changed, even
// when an empty slot gets a new frame, so the callers count: InsertFrame adds one and
// BuildFromArea sets the total.
BOOL CPageLayout::SetRecordAt(int i, CPaneRecord* pRecord) {
  if (!pRecord) return FALSE;
  if (i == -1) i = m_nPaneNo;
  if (!InSlots(i)) return FALSE;
  CPaneFrameRecord* pFrame = m_pFrames[i];
  if (!pFrame) {
    pFrame = new CPaneFrameRecord;
    auto* pTabs = new CPaneRecordArray;
    // The null entry is a place for the record to go: with the active index at 0 the code below
    // overwrites it, and deleting null does nothing.
    pTabs->Add(nullptr);
    pFrame->SetTabs(pTabs);
    pFrame->m_nShowTab = SingleTab();
    m_pFrames[i] = pFrame;
  }
  CPaneRecordArray* pTabs = pFrame->GetTabs();
  if (!pTabs) {
    pTabs = new CPaneRecordArray;
    pFrame->SetTabs(pTabs);
  }
  const int nActive = pFrame->m_nActive;
  if (nActive >= 0 && nActive < pTabs->GetSize()) {
    // Setting the record that is already there must not delete it, as the slot would then hold a
    // dangling pointer.
    if (pTabs->GetAt(nActive) != pRecord) delete pTabs->GetAt(nActive);
    pTabs->SetAt(nActive, pRecord);
  } else {
    // An active index outside the array replaces nothing. The record is appended and made active,
    // so afterwards the active index is in range on either path.
    pTabs->Add(pRecord);
    pFrame->m_nActive = int(pTabs->GetSize()) - 1;
  }
  return TRUE;
}

// Takes ownership of the record on TRUE. An index at or past the end appends, so it can't leave a
// gap; a negative index other than -1 is refused.
BOOL CPageLayout::InsertFrame(int i, CPaneRecord* pRecord) {
  if (m_nPaneNo >= PAGE_MAX_FRAMES || !pRecord) return FALSE;
  if (i == -1 || i >= m_nPaneNo) {
    if (!SetRecordAt(m_nPaneNo, pRecord)) return FALSE;
  } else {
    if (i < 0) return FALSE;
    // Moves from the top down so that no pointer is overwritten before it is copied. With 3 frames
    // and i = 1, slot 2 goes to 3 and slot 1 to 2. The check against 32 above keeps the highest
    // slot written at 31.
    for (int k = m_nPaneNo; k > i; k--) m_pFrames[k] = m_pFrames[k - 1];
    // Slot i still holds the frame just copied one up. Without the null, SetRecordAt would replace
    // a record inside that frame instead of making a new one.
    m_pFrames[i] = nullptr;
    SetRecordAt(i, pRecord);
  }
  m_nPaneNo++;
  return TRUE;
}

BOOL CPageLayout::RemoveFrame(int i) {
  if (i < 0 || i >= m_nPaneNo || !InSlots(i)) return FALSE;
  delete m_pFrames[i];
  // Shifts to the end of the array rather than to PaneNo, then clears the last slot, which would
  // otherwise be a second pointer to the same frame.
  for (int k = i; k < PAGE_MAX_FRAMES - 1; k++) m_pFrames[k] = m_pFrames[k + 1];
  m_pFrames[PAGE_MAX_FRAMES - 1] = nullptr;
  m_nPaneNo--;
  // Active goes back to the first frame when it falls off the end: with 3 frames and Active 2,
  // removing one leaves 2 and Active becomes 0. Removing the last frame also gives 0.
  if (m_nActive >= m_nPaneNo) m_nActive = 0;
  return TRUE;
}

// Works on the frame at m_nActive. A position outside 0..size appends instead of failing. The
// frame owns the record on TRUE, the caller on FALSE.
BOOL CPageLayout::InsertTab(int nPos, CPaneRecord* pRecord) {
  CPaneRecordArray* pTabs = GetFrameTabs(m_nActive);
  if (!pTabs || !pRecord) return FALSE;
  if (nPos < 0 || nPos > pTabs->GetSize()) nPos = int(pTabs->GetSize());
  pTabs->InsertAt(nPos, pRecord);
  return TRUE;
}

// Deletes the record itself, so pointers to it held elsewhere are invalid afterwards. The last
// remaining tab can be removed too; Repair later drops a frame without tabs.
BOOL CPageLayout::RemoveTab(int nPos) {
  CPaneRecordArray* pTabs = GetFrameTabs(m_nActive);
  if (!pTabs || nPos < 0 || nPos >= pTabs->GetSize()) return FALSE;
  delete pTabs->GetAt(nPos);
  pTabs->RemoveAt(nPos);
  return TRUE;
}

CPaneRecord* CPageLayout::GetActiveRecordOf(int i) const {
  const CPaneFrameRecord* pFrame = GetFrameAt(i);
  return pFrame ? pFrame->GetActiveRecord() : nullptr;
}

CPaneFrameRecord* CPageLayout::GetFrameAt(int i) const { return InSlots(i) ? m_pFrames[i] : nullptr; }

CPaneRecordArray* CPageLayout::GetFrameTabs(int i) const {
  const CPaneFrameRecord* pFrame = GetFrameAt(i);
  return pFrame ? pFrame->GetTabs() : nullptr;
}

// On FALSE nothing has taken the array, so it still belongs to the caller.
BOOL CPageLayout::SetFrameTabs(int i, CPaneRecordArray* pTabs) {
  CPaneFrameRecord* pFrame = GetFrameAt(i);
  if (!pFrame) return FALSE;
  pFrame->SetTabs(pTabs);
  return TRUE;
}

int CPageLayout::GetFrameActive(int i) const {
  const CPaneFrameRecord* pFrame = GetFrameAt(i);
  return pFrame ? pFrame->m_nActive : -1;
}

// Generates a getter and setter pair for each of the plain int fields. The getter gives 0 for a
// missing frame, which can't be told from a stored 0; the setter then does nothing. Active is
// written by hand because its getter has to give -1 instead.
#define FRAME_ACCESSOR(Name, member)                                 \
  int CPageLayout::GetFrame##Name(int i) const {                     \
    const CPaneFrameRecord* pFrame = GetFrameAt(i);                  \
    return pFrame ? pFrame->member : 0;                              \
  }                                                                  \
  void CPageLayout::SetFrame##Name(int i, int nValue) {              \
    if (CPaneFrameRecord* pFrame = GetFrameAt(i)) pFrame->member = nValue; \
  }

// Stores the index without comparing it with the tab count. SetRecordAt copes with one out of
// range by appending, and Repair sets it to 0.
void CPageLayout::SetFrameActive(int i, int nActive) {
  if (CPaneFrameRecord* pFrame = GetFrameAt(i)) pFrame->m_nActive = nActive;
}
FRAME_ACCESSOR(MultiSync, m_nMultiSync)
FRAME_ACCESSOR(ShowTab, m_nShowTab)
FRAME_ACCESSOR(AssignTab, m_nAssignTab)
FRAME_ACCESSOR(Rotate, m_nRotate)
FRAME_ACCESSOR(RotateTime, m_nRotateTime)
FRAME_ACCESSOR(ShowModeTB, m_nShowModeTB)
#undef FRAME_ACCESSOR

CPaneFrameRecord* CPageLayout::FindFrameByWnd(const CPaneFrame* pFrame) const {
  // Stops at the first empty slot, so the slots must be packed for the later frames to be found. A
  // null argument matches the first frame that has no window.
  for (int i = 0; i < PAGE_MAX_FRAMES && m_pFrames[i]; i++)
    if (m_pFrames[i]->m_pFrameWnd == pFrame) return m_pFrames[i];
  return nullptr;
}

// Looks through every tab, not just the active one, and steps over empty slots, so it also works
// on a page that has not been packed.
CPaneFrameRecord* CPageLayout::FindFrameOfRecord(const CPaneRecord* pRecord) const {
  if (!pRecord) return nullptr;
  for (CPaneFrameRecord* pFrame : m_pFrames) {
    if (!pFrame) continue;
    for (int n = 0; n < pFrame->GetTabCount(); n++)
      if (pFrame->GetTab(n) == pRecord) return pFrame;
  }
  return nullptr;
}

// Swaps the frame holding the record with the one in slot n; the frames between them stay where
// they are. With A, B, C and the record in C, n = 0 gives C, B, A. TRUE says that the arguments
// were usable, not that the record was found.
BOOL CPageLayout::MoveFrameOfRecord(int n, int nFrom, const CPaneRecord* pRecord) {
  if (!pRecord || !InSlots(n)) return FALSE;
  for (int i = std::max(nFrom, 0); i < PAGE_MAX_FRAMES && m_pFrames[i]; i++) {
    CPaneFrameRecord* pFrame = m_pFrames[i];
    for (int t = 0; t < pFrame->GetTabCount(); t++) {
      if (pFrame->GetTab(t) != pRecord) continue;
      std::swap(m_pFrames[i], m_pFrames[n]);
      return TRUE;
    }
  }
  return TRUE;
}

// Reaches the active tab of each frame; records on the other tabs keep their flags.
void CPageLayout::ClearInitFlags() {
  for (int i = 0; i < m_nPaneNo && i < PAGE_MAX_FRAMES; i++)
    if (CPaneRecord* pRecord = GetActiveRecordOf(i)) pRecord->ClearInitFlags();
}

// Two or more frames are not blank even when all are empty. With a single frame each tab counts,
// and a null tab is taken as empty. Name, rule and size play no part.
BOOL CPageLayout::IsBlank() const {
  if (m_nPaneNo > 1) return FALSE;
  if (m_nPaneNo <= 0) return TRUE;
  const CPaneFrameRecord* pFrame = m_pFrames[0];
  if (!pFrame) return TRUE;
  for (int n = 0; n < pFrame->GetTabCount(); n++)
    if (pFrame->GetTab(n) && pFrame->GetTab(n)->GetMode() != 0) return FALSE;
  return TRUE;
}

// Picks the lowest of the IDs 0..8 that no frame's active record uses: with 0, 1 and 3 taken it
// gives 2, and with all nine taken -1. IDs on inactive tabs are not seen, so one of those can be
// returned.
int CPageLayout::GetFreeSyncID() const {
  bool used[9] = {};
  for (int i = 0; i < m_nPaneNo && i < PAGE_MAX_FRAMES; i++)
    if (const CPaneRecord* pRecord = GetActiveRecordOf(i)) {
      const int id = pRecord->GetSyncID();
      if (id >= 0 && id < 9) used[id] = true;
    }
  for (int id = 0; id < 9; id++)
    if (!used[id]) return id;
  return -1;
}

// Resets an ID that no other frame's active record has: 2, 2, 5 becomes 2, 2, -1. Changing records
// during the walk does not affect later results, because a cleared ID had no partner to lose.
void CPageLayout::ClearUnsharedSyncIDs() {
  for (int i = 0; i < m_nPaneNo && i < PAGE_MAX_FRAMES; i++) {
    CPaneRecord* pRecord = GetActiveRecordOf(i);
    if (!pRecord || pRecord->GetSyncID() == -1) continue;
    bool shared = false;
    for (int j = 0; j < m_nPaneNo && j < PAGE_MAX_FRAMES && !shared; j++) {
      const CPaneRecord* pOther = j == i ? nullptr : GetActiveRecordOf(j);
      shared = pOther && pOther->GetSyncID() == pRecord->GetSyncID();
    }
    if (!shared) pRecord->SetSyncID(-1);
  }
}

// Counts tabs over all slots, not frames: frames with 2, 1 and 4 tabs give 7. TrimTabs measures
// its limit with this.
int CPageLayout::GetPaneCount() const {
  int n = 0;
  for (const CPaneFrameRecord* pFrame : m_pFrames)
    if (pFrame) n += pFrame->GetTabCount();
  return n;
}

// The steps depend on each other: packing leaves no null below PaneNo, the tab clamp then makes
// each active record valid to read, and the geometry check reads their rectangles. The active
// frame is clamped last, when the final count is known.
BOOL CPageLayout::Repair(int nPageIndex) {
  BOOL bChanged = FALSE;
  // Frames together in the first slots; PaneNo what is held.
  int nHeld = 0;
  for (int i = 0; i < PAGE_MAX_FRAMES; i++) {
    CPaneFrameRecord* pFrame = m_pFrames[i];
    // The slot is emptied before its frame goes to the next free one, which is at or below i, so
    // no frame ends up in two slots. A, null, C with PaneNo 3 becomes A, C with PaneNo 2. Frames
    // at or past PaneNo are deleted without being reported as a change.
    m_pFrames[i] = nullptr;
    if (pFrame && i >= m_nPaneNo) {
      delete pFrame;
      pFrame = nullptr;
    }
    if (pFrame && pFrame->GetTabCount() == 0) {
      delete pFrame;
      pFrame = nullptr;
      bChanged = TRUE;
    }
    if (pFrame) m_pFrames[nHeld++] = pFrame;
  }
  if (nHeld != m_nPaneNo) {
    Log().Write("page %d: %d of %d frames held", nPageIndex, nHeld, m_nPaneNo);
    m_nPaneNo = nHeld;
    bChanged = TRUE;
  }
  for (int i = 0; i < m_nPaneNo; i++) {
    CPaneFrameRecord* pFrame = m_pFrames[i];
    if (pFrame->m_nActive < 0 || pFrame->m_nActive >= pFrame->GetTabCount()) {
      Log().Write("page %d: frame %d's active tab %d set to 0", nPageIndex, i, pFrame->m_nActive);
      pFrame->m_nActive = 0;
      bChanged = TRUE;
    }
  }
  CArea area;  // the page's geometry with the pane area's bar and border
  area.SetBar(2);
  area.SetBorder(1);
  area.SetMinSize(1);
  area.SetSize(m_size);
  area.SetPaneCount(m_nPaneNo);
  // The rectangle of a frame is that of its active tab; the other tabs are not compared with it.
  for (int i = 0; i < m_nPaneNo; i++) area.SetPaneRect(i, m_pFrames[i]->GetActiveRecord()->GetRect());
  if (m_nPaneNo == 0 || !area.IsValid()) {
    Log().Write("page %d: the frames do not divide the page; one empty frame instead", nPageIndex);
    area.SetPaneCount(1);
    // The single frame fills the page inside a border of 1: a page of 800 by 600 gets (1, 1, 799,
    // 599). BuildFromArea deletes the old frames with their contents, and Active is reset because
    // it may refer to one of them.
    area.SetPaneRect(0, CRect(1, 1, m_size.cx - 1, m_size.cy - 1));
    BuildFromArea(area);
    m_nActive = 0;
    return TRUE;
  }
  if (m_nActive < 0 || m_nActive >= m_nPaneNo) {
    Log().Write("page %d: active frame %d set to 0", nPageIndex, m_nActive);
    m_nActive = 0;
    bChanged = TRUE;
  }
  return bChanged;
}

// The count is taken again before each step, so dropping stops as soon as nKeep is reached. A
// limit below the number of frames can't be met, since each frame keeps at least one tab.
int CPageLayout::TrimTabs(int nKeep) {
  int nDropped = 0;
  for (int i = m_nPaneNo - 1; i >= 0 && GetPaneCount() > nKeep; i--) {
    CPaneFrameRecord* pFrame = m_pFrames[i];
    CPaneRecordArray* pTabs = pFrame ? pFrame->GetTabs() : nullptr;
    if (!pTabs) continue;
    for (int n = int(pTabs->GetSize()) - 1; n >= 0 && pTabs->GetSize() > 1 && GetPaneCount() > nKeep; n--) {
      if (n == pFrame->m_nActive) continue;
      delete pTabs->GetAt(n);
      pTabs->RemoveAt(n);
      // Removing a tab in front of the active one moves it down by one. With 4 tabs and active 2,
      // tab 3 goes, 2 is skipped, 1 goes and the active index becomes 1, still the same record.
      if (n < pFrame->m_nActive) pFrame->m_nActive--;
      nDropped++;
    }
  }
  return nDropped;
}
