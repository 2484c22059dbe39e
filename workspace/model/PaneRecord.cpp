#include "PaneRecord.h"

#include "PageDoc.h"

int GetActivePaneKind(CFrameWnd* pFrame) {
  if (!pFrame || !pFrame->m_hWnd) return -1;
  auto* pDoc = dynamic_cast<CzephDoc*>(pFrame->GetActiveDocument());
  CPageLayout* pLayout = pDoc ? pDoc->GetActivePageLayout() : nullptr;
  CPaneRecord* pRecord = pLayout ? pLayout->GetActiveRecordOf() : nullptr;
  return pRecord ? pRecord->GetMode() : -1;
}
