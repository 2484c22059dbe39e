#pragma once
// The single-symbol pane (kind 1): it keeps its settings, opens its settings
// sheet on the settings command, and hosts its child windows by kind (the
// class table of TickChild.h) in one of five layouts. It holds the key of its
// symbol, passes every market-data notification to its shown children with
// whether it concerns the symbol, and lends them one off-screen surface.
#include <array>
#include <memory>

#include "PaneWnd.h"

class COffscreenDC;
class CStockKey;
class CStockkeyPoolMgr;
class CTickModeData;
class ITickChild;

class CTickPaneWnd : public CPaneWnd {
  DECLARE_DYNCREATE(CTickPaneWnd)

 public:
  static constexpr int kSlots = 8;
  static constexpr int kSlowNotifyMs = 16;

  CTickPaneWnd();
  ~CTickPaneWnd() override;

  // Takes an edited copy into the pane's settings; FALSE for another kind's.
  BOOL ApplySettings(const CModeData& edited);
  void ApplyModeData(CModeData* pData) override;
  // The symbol the chart shows.
  BOOL GetCurrentSymbol(CString* pSymbol) override;
  void InitPane() override;
  void FlushPendingUpdate(BOOL bTracking) override;

  // ---- what the children read
  CTickModeData* GetTickModeData(int nFlag = 1);
  // The key of the current symbol; null without one.
  CStockKey* GetStockKey() const { return m_pKey; }
  // The shared off-screen surface of at least cx x cy (exactly with bRecreate).
  CDC* GetMemDC(int cx, int cy, BOOL bRecreate);
  int GetPageSplitState() const { return GetSplitState(); }
  CPaneRecord* GetPaneRecordIfAlive() { return m_bClosing ? nullptr : GetPaneRecord(); }
  // The kind a layout shows in its chosen place for a requested kind.
  int FindLayoutKind(int nKind, int nLayout);
  // The tab strip is not built: both do nothing but count (what the children's notices ask).
  void ResetTabState(int nValue) { m_nTabState = nValue; }
  void InvalidateTabs() {}
  int GetTabState() const { return m_nTabState; }
  BOOL GetDisplayID(CString& strID);
  BOOL GetCurrentKindName(CString& strName);

  // ---- layouts
  // The fixed kinds of layout 1..5 and its default chosen kind.
  static int GetLayoutDefaultKind(int nLayout);
  // Hides the shown children and fills the slots for the layout.
  void ShowLayout(int nLayout);
  // Places the slots' children in the client rectangle.
  virtual void RecalcLayout(CDC* pDC, int nLayout);
  // Splits [nStart, nEnd) between a first part of at least a and a second of at least b.
  static int SplitLength(int nStart, int nEnd, int a, int b);
  // The child of a kind (created as an object on first use); null without a class.
  ITickChild* GetChild(int nKind);
  // The kind in a slot, 0 when empty.
  int GetSlotKind(int nSlot) const { return m_slots[nSlot] < 0 ? 0 : m_slots[nSlot] + 1; }
  // The kinds in the pane's child table (46 entries): its class, null for none.
  static CRuntimeClass* GetChildClass(int nKind);
  // The class this pane makes for a kind (a pane with children of its own overrides it).
  virtual CRuntimeClass* GetChildClassFor(int nKind) { return GetChildClass(nKind); }

  // The shown child that takes drawing tools (the chart); null when none.
  CWnd* GetToolHostWnd() override;
  // Hands one notification to the shown children (what 1124 does).
  void DispatchNotify(int nKind, const void* pRecord);
  // Rebinds the key to the settings' symbol and tells the children.
  void OnSymbolChanged();
  // The wheel: whole notches page every shown child up (delta above 0) or
  // down, except the Hong Kong page; FALSE for 0 or a part of a notch.
  BOOL PageChildrenByWheel(int nDelta);
  // The tick (of list 1) under the chart cursor to every shown child but the
  // first slot's (the chart), so their lists follow it.
  void BroadcastTickIndex(int nIndex);

 protected:
  afx_msg void OnSettings();
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) { return PageChildrenByWheel(zDelta); }
  afx_msg LRESULT OnSetSymbol(WPARAM wParam, LPARAM lParam);
  // The data service's notification (1134) to the shown children.
  afx_msg LRESULT OnServiceNotify(WPARAM wParam, LPARAM lParam);
  void DrawPane(CDC* pDC) override;
  DECLARE_MESSAGE_MAP()

 private:
  void BindKey(const CString& strID);
  void Relayout();
  BOOL Concerns(int nKind, const void* pRecord) const;

  std::array<std::unique_ptr<CObject>, 46> m_childObjects;
  std::array<ITickChild*, 46> m_children{};
  int m_slots[kSlots] = {-1, -1, -1, -1, -1, -1, -1, -1};
  std::unique_ptr<CStockkeyPoolMgr> m_pPool;
  CStockKey* m_pKey = nullptr;
  CString m_strKeyID;
  int m_nTabState = 1;
};
