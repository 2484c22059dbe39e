#pragma once
// The pane record: one pane of a pane frame, its kind and its settings
// object; and the page layout's active record. The page model grows here.
#include <afxwin.h>

#include <memory>

#include "ModeData.h"

class CPaneRecord {
 public:
  CPaneRecord() = default;
  CPaneRecord(int nMode, std::unique_ptr<CModeData> pData) : m_nMode(nMode), m_pModeData(std::move(pData)) {}
  // The pane kind, 0 to 16.
  int GetMode() const { return m_nMode; }
  void SetMode(int nMode) { m_nMode = nMode; }
  // The settings object of the record's current kind; null when none.
  CModeData* GetModeData() const { return m_pModeData.get(); }

 private:
  int m_nMode = 0;
  std::unique_ptr<CModeData> m_pModeData;
};

class CPageLayout {
 public:
  // The record of the page's active pane, or NULL.
  CPaneRecord* GetActiveRecordOf() const { return m_pActive; }
  void SetActiveRecord(CPaneRecord* pRecord) { m_pActive = pRecord; }

 private:
  CPaneRecord* m_pActive = nullptr;  // borrowed
};

// The kind of the active pane on the frame's active page: its active document,
// that document's active layout, the layout's active record. -1 when any is missing.
int GetActivePaneKind(CFrameWnd* pFrame);
