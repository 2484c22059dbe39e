#include "ZephtReportCol.h"

#include <DealMgr.h>
#include <ZephtPicker.h>

IMPLEMENT_DYNCREATE(CZephtReportCol, CXTPReportColumn)
IMPLEMENT_DYNCREATE(CZephtRepColCheck, CZephtReportCol)
IMPLEMENT_DYNCREATE(CZephtRepColOT, CZephtReportCol)
IMPLEMENT_DYNCREATE(CZephtRepColBS, CZephtReportCol)
IMPLEMENT_DYNCREATE(CZephtRepColVol, CZephtReportCol)
IMPLEMENT_DYNCREATE(CZephtRepColPrice, CZephtReportCol)
IMPLEMENT_DYNCREATE(CZephtRepColPriceMK, CZephtReportCol)

namespace {

CString LoadText(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

}  // namespace

CZephtReportCol::~CZephtReportCol() { delete m_pPicker; }

BOOL CZephtReportCol::InitColumn(int nItemIndex, CString strCaption, int nWidth, int nSecondWidth, int nIconID,
                                 BOOL bSortable, int nAlignment, BOOL bEditable, BOOL bVisible, BOOL bAutoSize) {
  m_nItemIndex = nItemIndex;
  m_strName = strCaption;
  m_nColumnStaticWidth = m_nColumnAutoWidth = nWidth;
  m_nSecondWidth = nSecondWidth;
  m_nIconID = nIconID;
  m_bSortable = bSortable;
  m_nAlignment = nAlignment;
  m_bEditable = bEditable;
  // A fresh set of edit options, as a new column would have.
  delete m_pEditOptions;
  m_pEditOptions = new CXTPReportRecordItemEditOptions;
  m_pEditOptions->m_bAllowEdit = bEditable;
  m_bVisible = bVisible;
  m_bAutoSize = bAutoSize;
  m_bSortIncreasing = TRUE;
  m_nHeaderAlignment = -1;
  m_nFooterAlignment = -1;
  m_nMinWidth = 10;
  m_nIndent = 0;
  m_bTreeColumn = FALSE;
  m_rcColumn.SetRectEmpty();
  InitEditStyle();
  return TRUE;
}

void CZephtReportCol::SetDropDownEntry() {
  CXTPReportRecordItemEditOptions* options = GetEditOptions();
  options->m_bConstraintEdit = FALSE;
  options->AddComboButton();
  m_bAutoSize = FALSE;
}

BOOL CZephtReportCol::SetPicker(CZephtPicker* pPicker, BOOL bAllowNull) {
  if (!pPicker && !bAllowNull) return FALSE;
  if (pPicker != m_pPicker) delete m_pPicker;
  m_pPicker = pPicker;
  return TRUE;
}

void CZephtRepColCheck::InitEditStyle() {
  // Toggled by clicking, never typed into.
  GetEditOptions()->m_bAllowEdit = FALSE;
  m_bAutoSize = FALSE;
}

void CZephtRepColOT::InitEditStyle() {
  CXTPReportRecordItemEditOptions* options = GetEditOptions();
  options->m_bAllowEdit = FALSE;
  options->m_bConstraintEdit = TRUE;
  options->AddComboButton();
}

void CZephtRepColBS::InitEditStyle() {
  CXTPReportRecordItemEditOptions* options = GetEditOptions();
  options->AddConstraint(LoadText(37143), 'B');
  options->AddConstraint(LoadText(37144), 'S');
  options->m_bConstraintEdit = TRUE;
  options->m_bAllowEdit = FALSE;
  m_bAutoSize = FALSE;
}

void CZephtRepColVol::InitEditStyle() { SetDropDownEntry(); }

void CZephtRepColPrice::InitEditStyle() {
  SetPriceTypeChoices(1);
  SetDropDownEntry();
}

int CZephtRepColPrice::SetPriceTypeChoices(int nMode) {
  CXTPReportRecordItemEditOptions* options = GetEditOptions();
  options->GetConstraints()->RemoveAll();
  m_nPriceTypeMode = nMode;
  if (nMode == 0) {
    options->AddConstraint(LoadText(37229), 4);
    return 1;
  }
  // Value v has the text 59340 + v; the simulated service has no value 4.
  static const int kSim[] = {0, 1, 2, 3};
  static const int kReal[] = {0, 1, 2, 4, 3};
  BOOL sim = CDealMgr::IsTradeSimType(0);
  const int* kinds = sim ? kSim : kReal;
  int count = sim ? 4 : 5;
  for (int i = 0; i < count; i++) options->AddConstraint(LoadText(59340 + kinds[i]), (DWORD_PTR)kinds[i]);
  return 1;
}

int CZephtRepColPrice::ShowPriceTypeChoices(BOOL bShow) {
  if (bShow) return SetPriceTypeChoices(m_nPriceTypeMode);
  GetEditOptions()->GetConstraints()->RemoveAll();
  return 1;
}

void CZephtRepColPriceMK::InitEditStyle() { SetDropDownEntry(); }
