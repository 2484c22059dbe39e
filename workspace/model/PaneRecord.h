#pragma once
// The pane records of a page: CPaneRecord (one pane: where it sits, its kind,
// its sync group, a settings object per kind it has shown, its drawing
// tools), CPaneRecordArray (the tabs of a frame) and CPaneFrameRecord (one
// pane frame: its tabs and their flags); the pane kinds 0 to 16 with their
// window and settings classes; CPaneFocus.
//
// Pane record XML, in an element E: child "Param" ("Rect", "Mode", "SyncID",
// then "ToolDataCommand" and "PaneName" when not empty) and child "Mode" with
// key "Index" = the kind, holding "Init" and the kind's settings. The
// current-kind form has one "Mode" child, the all-kinds form one per kind
// 1..16 held with its Init flag set.
#include <afxtempl.h>
#include <afxwin.h>

#include <functional>
#include <map>
#include <vector>

#include "HookMembers.h"
#include "ModeData.h"
#include "ToolDrawAttr.h"

class IAttrSet;
class CPaneFrame;
class CPaneWnd;
class CPageViewWnd;

// ---- pane kinds
enum {
  PANEKIND_UNASSIGNED = 0,
  PANEKIND_TICK = 1,
  PANEKIND_BAR = 2,
  PANEKIND_ADV = 3,
  PANEKIND_QUOTE = 4,
  PANEKIND_TIMESALES = 5,
  PANEKIND_OPTION = 6,
  PANEKIND_BIDASK = 7,
  PANEKIND_SIGNAL = 8,
  PANEKIND_SECTOR = 9,
  PANEKIND_KCHART = 10,
  PANEKIND_NEWS = 11,
  PANEKIND_MULTICHART = 12,
  PANEKIND_USER = 13,
  PANEKIND_MATCHREPORT = 14,
  PANEKIND_QUICKREPORT = 15,
  PANEKIND_EFFECT = 16,
  PANEKIND_COUNT = 17
};

// The names of a kind's classes as the kind table gives them ("CTickPaneWnd",
// "CTickModeData"); NULL outside 0..16 (and kind 0's settings class).
LPCSTR GetPaneWndClassName(int nKind);
LPCSTR GetModeDataClassName(int nKind);

// The pane window classes by kind. A kind's class is the one registered for it,
// else the run-time class of its table name when that class exists, else kind
// 0's (the placeholder window, registered by the pane windows' code). NULL
// outside 0..16, or when not even kind 0's exists.
class CPaneWndClassTable {
 public:
  static CRuntimeClass* GetAt(int nKind);
  // Registers (or with NULL forgets) the class of a kind; FALSE outside 0..16.
  static BOOL Register(int nKind, CRuntimeClass* pClass);
  // TRUE when the kind has a window class of its own (not kind 0's stand-in).
  static BOOL HasOwnClass(int nKind);
};
// CPaneWndClassTable::GetAt.
CRuntimeClass* GetPaneWndClass(int nKind);

// The settings classes by kind, built on first use. Entry 0 is NULL; a kind
// whose class is not built is CModeData itself (which keeps its element).
class CModeDataClassTable {
 public:
  // NULL outside 1..16.
  CRuntimeClass* GetAt(int nKind) const;
  // A new settings object of the kind, its kind set; NULL outside 1..16.
  CModeData* Create(int nKind) const;
  // Fills the table; called by GetModeDataClassTable.
  void Init();
  // Tests and later kinds: the class of a kind (NULL puts back the table's own).
  BOOL Register(int nKind, CRuntimeClass* pClass);

 private:
  CRuntimeClass* m_pClass[PANEKIND_COUNT] = {};
};
CModeDataClassTable& GetModeDataClassTable();

// What the page model asks of the program; the program fills these in at
// start-up. Unset: no kind hidden, no message boxes, the SingleTab parameter
// 1, the checksum checked, no list or column-set managers (embedded lists are
// then neither written nor read).
class CZephSymbolListMgr;
class CZephTitleMgr;
class CListID;
struct PageModelHooks {
  // IsPaneKindHidden (the common controls).
  std::function<BOOL(int nKind)> fnIsPaneKindHidden;
  // ShowMessageId / ShowMessageStr without owner.
  std::function<int(UINT nID, UINT nType)> fnShowMessageId;
  std::function<int(LPCSTR lpszText, UINT nType)> fnShowMessageStr;
  // The SingleTab system parameter (ShowTab of a new frame).
  std::function<BOOL()> fnSingleTab;
  // The CheckSanity setting (0 turns the page checksum test off).
  std::function<int()> fnCheckSanity;
  std::function<CZephSymbolListMgr*()> fnSymbolListMgr;
  std::function<CZephTitleMgr*()> fnTitleMgr;
  // CStockMgr::AddUserSymbolList.
  std::function<BOOL(const CListID& list)> fnAddUserSymbolList;
};
ZEPH_HOOKS(PageModelHooks, fnIsPaneKindHidden, fnShowMessageId, fnShowMessageStr, fnSingleTab, fnCheckSanity,
           fnSymbolListMgr, fnTitleMgr, fnAddUserSymbolList)
PageModelHooks& GetPageModelHooks();

// While one lives on a thread, a settings object of that thread that fails to
// load is counted here instead of shown (35090): the caller has another copy
// of the page to fall back on. Scopes nest; the innermost counts.
class CPaneSettingsFailures {
 public:
  CPaneSettingsFailures();
  ~CPaneSettingsFailures();
  CPaneSettingsFailures(const CPaneSettingsFailures&) = delete;
  CPaneSettingsFailures& operator=(const CPaneSettingsFailures&) = delete;
  int GetCount() const { return m_nCount; }
  // The innermost scope of this thread, else null (the failure is shown).
  static CPaneSettingsFailures* Current();
  void Add() { m_nCount++; }

 private:
  CPaneSettingsFailures* m_pOuter;
  int m_nCount = 0;
};

// ---- drawing tools
// 0 when two tool records are equal (all their kept fields), nonzero otherwise.
int CompareToolRecords(const CToolDrawAttr& a, const CToolDrawAttr& b);

class CPaneRecord : public IToolDataRecord {
 public:
  CPaneRecord();
  // Full copy: a new settings object per kind held (CopyFrom), the tool text and
  // its loaded copy; the tool key and list start empty, current tool 0.
  CPaneRecord(const CPaneRecord& other);
  CPaneRecord& operator=(const CPaneRecord&) = delete;
  virtual ~CPaneRecord();

  // Settings copy: Rect, Mode, new copies of the source's settings objects
  // (the own ones discarded first), SyncID, PaneName; the tool text and list stay.
  void CopySettings(const CPaneRecord& source);

  // ---- XML
  BOOL Load(IAttrSet* pSet, int nVersion);
  BOOL LoadAllKinds(IAttrSet* pSet, int nVersion);
  BOOL Save(IAttrSet* pSet, int nVersion);
  BOOL SaveAllKinds(IAttrSet* pSet, int nVersion);
  // The Param attributes; FALSE when the attribute set helper fails.
  BOOL LoadAttrs(IAttrSet* pParam);
  BOOL SaveAttrs(IAttrSet* pParam);
  // The page's embedded symbol list and column set of this pane: written into
  // E unless already in seen (which takes the key). FALSE on a helper failure.
  BOOL SaveEmbeddedSymbolList(IAttrSet* pSet, CMapStringToPtr& seen);
  BOOL SaveEmbeddedTitleList(IAttrSet* pSet, CMapStringToPtr& seen);

  // ---- kind and settings
  int GetMode() const { return m_nMode; }
  void SetMode(int nKind) { m_nMode = nKind; }
  BOOL IsModeValid() const { return m_nMode >= 0 && m_nMode < PANEKIND_COUNT; }
  // The settings object of the current kind; NULL when none.
  CModeData* GetModeData() const { return GetModeDataOfKind(m_nMode); }
  CModeData* GetModeDataOfKind(int nKind) const;
  // Position in the settings vector; -1 when none.
  int FindModeDataPos(int nKind) const;
  // Takes ownership; the kind maps to its position. A kind already held has
  // its object replaced. FALSE for a NULL object or a kind outside 1..16.
  BOOL AddModeData(CModeData* pData, int nKind);
  // A new settings object of the kind by class table; the object, NULL when
  // the kind has none. The one held is returned when there is one.
  CModeData* AddModeDataOfKind(int nKind);
  // The number of settings objects held (the placeholder not counted).
  int GetModeDataCount() const { return int(m_modeData.size()) - 1; }

  // Rect empty, Mode 0, a new settings object per kind 1..16, current tool 0,
  // SyncID -1, the tool text, its copy and the list empty.
  void ResetAllKinds();
  void ClearInitFlags();
  void ApplyUserFlags();
  // To the current kind's settings (nothing for kind 0 or without settings).
  void SetModeParam(LPCSTR lpszParam, int nFlag);
  // The current kind's settings' answer; 0 when none.
  int ValidateSymbol(LPCSTR lpszSymbol);
  // Sets *pnValue to 0; TRUE.
  BOOL ParseSymbolText(LPCSTR lpszText, int* pnValue);

  CRect GetRect() const { return m_rect; }
  void SetRect(const CRect& rect) { m_rect = rect; }
  int GetSyncID() const { return m_nSyncID; }
  void SetSyncID(int nID) { m_nSyncID = nID; }
  CString GetPaneName() const { return m_strPaneName; }
  void SetPaneName(LPCSTR lpszName) { m_strPaneName = lpszName ? lpszName : ""; }
  int GetCurrentTool() const { return m_nCurrentTool; }
  void SetCurrentTool(int nID) { m_nCurrentTool = nID; }

  // ---- drawing tools: ToolDataCommand holds one section per key,
  // "[key]record|record..."; the list shows the tool key's section.
  CString GetToolKey() const { return m_strToolKey; }
  CString GetToolDataCommand() const { return m_strToolData; }
  void SetToolDataCommand(LPCSTR lpszText) { m_strToolData = lpszText ? lpszText : ""; }
  CString GetLoadedToolDataCommand() const { return m_strLoadedToolData; }
  CToolDrawAttrList* GetToolDataList() override { return &m_tools; }
  int GetToolCount() const { return int(m_tools.size()); }
  // Empties the list and the key; with a key, stores it and parses its section. TRUE.
  BOOL LoadToolData(LPCSTR lpszKey);
  // The list back into the key's section of ToolDataCommand.
  void SaveToolData() override;
  // Appends when no equal record is listed, then SaveToolData. TRUE.
  BOOL AddTool(const CToolDrawAttr& tool);
  BOOL HasTool(const CToolDrawAttr& tool) const;
  // Removes the listed positions (ascending, at most nCount), or all with
  // NULL; then SaveToolData. The number removed.
  int RemoveTools(const int* pPositions, int nCount);

 private:
  void DeleteModeData();
  void CopyModeDataFrom(const CPaneRecord& other);
  // Get or create the kind's settings object (NULL for kind 0).
  CModeData* TakeModeData(int nKind);

  CRect m_rect{0, 0, 0, 0};
  int m_nMode = 0;
  std::vector<CModeData*> m_modeData{nullptr};  // owned; [0] always NULL
  std::map<int, int> m_kindIndex{{0, 0}};       // kind -> position
  int m_nSyncID = -1;
  CToolDrawAttrList m_tools;
  CString m_strToolKey;
  CString m_strToolData;
  CString m_strLoadedToolData;
  int m_nCurrentTool = 0;
  CString m_strPaneName;
};

// The program's default pane record (def.xml): every kind's default settings.
CPaneRecord& GetDefaultPaneRecord();

// A new record read with CPaneRecord::Load, or NULL (the record deleted).
CPaneRecord* LoadPaneRecord(IAttrSet* pSet, int nVersion);

// The tabs of a pane frame. The records are the frame record's (it deletes them).
class CPaneRecordArray : public CArray<CPaneRecord*, CPaneRecord*> {};

class CPaneFrameRecord {
 public:
  CPaneFrameRecord() = default;
  CPaneFrameRecord(const CPaneFrameRecord&) = delete;
  CPaneFrameRecord& operator=(const CPaneFrameRecord&) = delete;
  virtual ~CPaneFrameRecord();

  // Deletes every record of the array and empties it.
  static void DeleteTabs(CPaneRecordArray* pTabs);
  // With source tabs: new settings copies of them replace the own tabs, then
  // the flags (not PRIndex, the frame window, nor tool data).
  void Assign(const CPaneFrameRecord& source);

  // The tabs; NULL when none. SetTabs takes ownership (the old ones deleted).
  CPaneRecordArray* GetTabs() const { return m_pTabs; }
  void SetTabs(CPaneRecordArray* pTabs);
  // Hands the tabs over without deleting them.
  CPaneRecordArray* DetachTabs();
  int GetTabCount() const { return m_pTabs ? int(m_pTabs->GetSize()) : 0; }
  // Tab i; NULL outside the tabs.
  CPaneRecord* GetTab(int i) const;
  // The active tab; NULL when Active indexes none.
  CPaneRecord* GetActiveRecord() const { return GetTab(m_nActive); }

  int m_nActive = 0;
  int m_nMultiSync = 0;
  int m_nAssignTab = 0;
  int m_nShowTab = 0;
  int m_nRotate = 0;
  int m_nRotateTime = 3;
  CPaneFrame* m_pFrameWnd = nullptr;  // run-time link; not kept, not copied
  int m_nShowModeTB = 0;
  int m_nPRIndex = -1;

 private:
  CPaneRecordArray* m_pTabs = nullptr;  // owned
};

// Activates the frame of a clicked pane for the time a context menu is open:
// made on the stack by the panes' context-menu handlers.
class CPaneFocus {
 public:
  explicit CPaneFocus(CPaneWnd* pPane);
  // FALSE for a NULL pane or one without a page view.
  BOOL SetFocusPane(CPaneWnd* pPane);
  CPageViewWnd* GetPageView() const { return m_pPageView; }

 private:
  CPageViewWnd* m_pPageView = nullptr;
};

// The kind of the active pane on the frame's active page: its active document,
// that document's active layout, the layout's active frame's active record.
// -1 when any is missing.
int GetActivePaneKind(CFrameWnd* pFrame);
