#include "DataInspectBar.h"

BOOL CDataInspectBar::Create(CWnd* pParent, UINT nIDTemplate, UINT nStyle, UINT nID, CFontSet* pFonts) {
  m_pFonts = pFonts;
  return CDialogBar::Create(pParent, nIDTemplate, nStyle, nID);
}
