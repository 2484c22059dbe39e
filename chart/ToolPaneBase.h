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
  CToolMgr* GetToolMgr() const { return m_pToolMgr; }
  void SetToolMgr(CToolMgr* pToolMgr) { m_pToolMgr = pToolMgr; }

 private:
  CToolMgr* m_pToolMgr = nullptr;  // borrowed: the chart window's
};
