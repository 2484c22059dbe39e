// Apart from the records: it reaches the page document and the frame.
#include "PageDoc.h"
#include "PageLayout.h"
#include "PaneRecord.h"

int GetActivePaneKind(CFrameWnd* pFrame) {
  if (!pFrame || !pFrame->m_hWnd) return -1;
  auto* pDoc = dynamic_cast<CzephDoc*>(pFrame->GetActiveDocument());
  CPageLayout* pLayout = pDoc ? pDoc->GetActivePageLayout() : nullptr;
  CPaneRecord* pRecord = pLayout ? pLayout->GetActiveRecord() : nullptr;
  return pRecord ? pRecord->GetMode() : -1;
}
