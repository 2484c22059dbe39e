#pragma once
// CPageLayout: one page of a page set: its reference size, up to 32 pane
// frame records (slots 0..PaneNo-1 filled, the rest NULL), the active frame,
// the page's name and rule. Page XML (one "Pages" element, or the root of the
// old single-page form): "SymbolList"/"TitleList" (embedded lists), "Param",
// "PageRule", "Pane" Index = 0..PaneNo-1 (each one frame record).
#include <afxcoll.h>
#include <afxwin.h>

#include "PaneRecord.h"

class IAttrSet;
class CArea;

enum { PAGE_MAX_FRAMES = 32, PAGESET_MAX_PANES = 64, PAGESET_MAX_PAGES = 16, FRAME_MAX_TABS = 16, PAGE_SAVE_VERSION = 109 };

class CPageLayout {
 public:
  CPageLayout() = default;
  // Deep copy of the values and of each frame (tabs by the record copy, tool
  // text included; the frame flags; not PRIndex nor the frame window).
  CPageLayout(const CPageLayout& other);
  CPageLayout& operator=(const CPageLayout&) = delete;
  virtual ~CPageLayout();

  void DeleteFrames();

  // ---- XML
  BOOL Load(IAttrSet* pSet, BOOL bIsSystem, int nVersion);
  BOOL Save(IAttrSet* pSet, BOOL bAsSystem);
  BOOL LoadAttrs(IAttrSet* pParam);
  BOOL SaveAttrs(IAttrSet* pParam);
  // "Content" of child "PageRule" (empty when missing; unchanged without the child).
  BOOL LoadPageRule(IAttrSet* pSet);
  BOOL SavePageRule(IAttrSet* pPageRule);
  BOOL SaveEmbeddedSymbolLists(IAttrSet* pSet);
  BOOL SaveEmbeddedTitleLists(IAttrSet* pSet);
  BOOL LoadEmbeddedSymbolList(IAttrSet* pChild, CMapStringToPtr* pSeen);
  BOOL LoadEmbeddedTitleList(IAttrSet* pChild, CMapStringToPtr* pSeen);

  // Frames from a pane-area layout: one kind-0 record per rectangle.
  void BuildFromArea(const CArea& area);
  // Slot i empty (or i -1: i = PaneNo): a new frame record with one tab and
  // ShowTab = the SingleTab parameter; then record goes in at the frame's
  // active tab position (replacing what was there; the old record deleted).
  // FALSE for a NULL record or i outside -1..31.
  BOOL SetRecordAt(int i, CPaneRecord* pRecord);
  // FALSE when PaneNo is 32 (nothing changes). -1 appends.
  BOOL InsertFrame(int i, CPaneRecord* pRecord);
  // FALSE for an index outside the frames.
  BOOL RemoveFrame(int i);
  // The active frame's tabs; FALSE when it has none.
  BOOL InsertTab(int nPos, CPaneRecord* pRecord);
  BOOL RemoveTab(int nPos);

  // ---- frames by slot (NULL / -1 / FALSE outside 0..31 or for an empty slot)
  CPaneRecord* GetActiveRecordOf(int i) const;
  // The active frame's active record.
  CPaneRecord* GetActiveRecord() const { return GetActiveRecordOf(m_nActive); }
  CPaneFrameRecord* GetFrameAt(int i) const;
  CPaneRecordArray* GetFrameTabs(int i) const;
  BOOL SetFrameTabs(int i, CPaneRecordArray* pTabs);
  int GetFrameActive(int i) const;
  void SetFrameActive(int i, int nActive);
  int GetFrameMultiSync(int i) const;
  void SetFrameMultiSync(int i, int nValue);
  int GetFrameShowTab(int i) const;
  void SetFrameShowTab(int i, int nValue);
  int GetFrameAssignTab(int i) const;
  void SetFrameAssignTab(int i, int nValue);
  int GetFrameRotate(int i) const;
  void SetFrameRotate(int i, int nValue);
  int GetFrameRotateTime(int i) const;
  void SetFrameRotateTime(int i, int nValue);
  int GetFrameShowModeTB(int i) const;
  void SetFrameShowModeTB(int i, int nValue);

  CPaneFrameRecord* FindFrameByWnd(const CPaneFrame* pFrame) const;
  CPaneFrameRecord* FindFrameOfRecord(const CPaneRecord* pRecord) const;
  BOOL MoveFrameOfRecord(int n, int nFrom, const CPaneRecord* pRecord);
  void ClearInitFlags();
  BOOL IsBlank() const;
  int GetFreeSyncID() const;
  void ClearUnsharedSyncIDs();
  int GetPaneCount() const;
  BOOL HasWarrantRule() const { return m_strPageRule.Find("Warrant") >= 0; }

  CString GetName() const { return m_strName; }
  void SetName(LPCSTR lpszName) { m_strName = lpszName ? lpszName : ""; }
  CString GetPageRule() const { return m_strPageRule; }
  void SetPageRule(LPCSTR lpszRule) { m_strPageRule = lpszRule ? lpszRule : ""; }
  int GetVersion() const { return m_nVersion; }
  void SetVersion(int nVersion) { m_nVersion = nVersion; }
  void SetShowCrossLine(bool bShow) { m_bShowCrossLine = bShow; }
  bool IsShowCrossLine() const { return m_bShowCrossLine; }

  // Repairs a page the page view could not show (see CPageSet): empty slots
  // below PaneNo dropped, tab and frame Active clamped, an area that is not
  // valid (or no frame at all) made one full-size kind-0 frame. What was
  // repaired is logged under the page's index; TRUE when anything changed.
  BOOL Repair(int nPageIndex);
  // Drops tabs other than the active one, last frame first, until the page
  // holds at most nKeep panes or every frame has one tab; the number dropped.
  int TrimTabs(int nKeep);

  CSize m_size{0, 0};
  int m_nPaneNo = 0;
  int m_nActive = 0;
  CPaneFrameRecord* m_pFrames[PAGE_MAX_FRAMES] = {};  // owned
  int m_nZoom = 0;
  int m_nInherit = 0;
  CString m_strName;
  CString m_strPageRule;
  int m_nVersion = 0;
  bool m_bShowCrossLine = false;
};

// One pane frame record from a "Pane" element with "ModeNo"; FALSE when it
// lacks "ModeNo" or "Active" or no tab loads.
BOOL LoadPaneFrameRecord(IAttrSet* pSet, int nVersion, CPaneFrameRecord& frame);
BOOL SavePaneFrameRecord(IAttrSet* pSet, int nVersion, const CPaneFrameRecord& frame);
