#pragma once
// The base of the chart panes that host drawing tools.
#include <afxwin.h>

class CToolMgr;
class IToolDataRecord;

class CToolPaneBase : public CWnd {
 public:
  CToolPaneBase() = default;
  ~CToolPaneBase() override = default;

  // The record of the pane window hosting this pane; null when the parent is no pane window.
  virtual IToolDataRecord* GetPaneRecord() { return nullptr; }
  // Shortens an area key text to the part saved figures store as their name.
  virtual void TrimAreaKeyText(CString& /*strText*/) {}
  // The key text of a chart area (the figures' area key). Base: FALSE.
  virtual BOOL GetAreaKeyText(int /*nArea*/, CString& /*strOut*/) { return FALSE; }
  // The chart area a key text names. Base: 0.
  virtual int ParseAreaKeyText(LPCSTR /*lpszKey*/, int /*nUnused*/) { return 0; }
  CToolMgr* GetToolMgr() const { return m_pToolMgr; }
  void SetToolMgr(CToolMgr* pToolMgr) { m_pToolMgr = pToolMgr; }

  // Whether the pane takes a tool id (base: every drawing tool 1..20).
  virtual BOOL AcceptsTool(int nID) { return nID >= 1 && nID <= 20; }
  // The active tool attached while the pane is active, detached when not
  // (only a tool the pane takes is attached).
  void ActivateTools(BOOL bActive);
  // Detaches the active tool from this pane.
  void CancelTool();
  // After the active tool changed. Base: nothing.
  virtual void RefreshToolState() {}
  // TRUE while a drawing tool tracks the mouse here. Base: FALSE.
  virtual BOOL IsToolTracking() { return FALSE; }
  // Figures were erased: 1543 (the pane's record, this pane) to every window
  // under the top-level frame.
  void NotifyToolsErased();
  enum { WM_TOOLS_ERASED = 1543 };

 private:
  CToolMgr* m_pToolMgr = nullptr;  // borrowed: the chart window's
};
