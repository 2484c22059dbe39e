#pragma once
// What the shared controls read of the pages and panes: the pane record (its
// kind and its settings object), the page layout's active record and the page
// document's active layout. The page subsystem fills them.
#include <afxwin.h>

class CPaneRecord {
 public:
  // The pane kind, 0 to 16.
  int GetMode() const { return m_nMode; }
  void SetMode(int nMode) { m_nMode = nMode; }
  // The settings object of the record's current kind (not owned here), or NULL.
  CObject* GetModeData() const { return m_pModeData; }
  void SetModeData(CObject* pData) { m_pModeData = pData; }

 private:
  int m_nMode = 0;
  CObject* m_pModeData = nullptr;
};

class CPageLayout {
 public:
  // The record of the page's active pane, or NULL.
  CPaneRecord* GetActiveRecordOf() const { return m_pActive; }
  void SetActiveRecord(CPaneRecord* pRecord) { m_pActive = pRecord; }

 private:
  CPaneRecord* m_pActive = nullptr;  // borrowed
};

class CzephDoc : public CDocument {
 public:
  CPageLayout* GetActivePageLayout() const { return m_pActiveLayout; }
  void SetActivePageLayout(CPageLayout* pLayout) { m_pActiveLayout = pLayout; }

 private:
  CPageLayout* m_pActiveLayout = nullptr;  // borrowed
};

// The kind of the active pane on the frame's active page: its active document,
// that document's active layout, the layout's active record. -1 when any is missing.
int GetActivePaneKind(CFrameWnd* pFrame);
