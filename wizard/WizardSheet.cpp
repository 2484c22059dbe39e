#include "WizardSheet.h"

#include "PaneRecord.h"
#include "PaneWnd.h"
#include "SignalModeData.h"
#include "WizardSettingPage.h"
#include "ZephLog.h"

namespace {
CZephLog& Log() {
  static CZephLog log;
  return log;
}
constexpr int kSignalKind = 8, kKChartKind = 10;
}  // namespace

IMPLEMENT_DYNAMIC(CWizardPropertySheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CWizardPropertySheet, CPropertySheet)
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CWizardPropertySheet::CWizardPropertySheet(UINT nIDCaption, CWnd* pParent, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParent, iSelectPage) {
  MakeModeData();
}

CWizardPropertySheet::CWizardPropertySheet(LPCSTR pszCaption, CWnd* pParent, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParent, iSelectPage) {
  MakeModeData();
}

CWizardPropertySheet::~CWizardPropertySheet() = default;

// One object per kind, of the class the page model makes for it (kinds whose
// settings are not built keep a plain object).
void CWizardPropertySheet::MakeModeData() {
  for (int k = 1; k <= kKinds; k++) {
    m_data[k - 1].reset(GetModeDataClassTable().Create(k));
    if (!m_data[k - 1]) m_data[k - 1] = std::make_unique<CModeData>();
  }
}

BOOL CWizardPropertySheet::OnInitDialog() { return CPropertySheet::OnInitDialog(); }

void CWizardPropertySheet::InitPage(CPropertyPage* pPage) {
  if (auto* p = dynamic_cast<CModePropertyPage*>(pPage)) p->ReadModeData(GetModeDataOfIndex(m_nKindIndex));
}

void CWizardPropertySheet::SavePage(CPropertyPage* pPage) {
  if (auto* p = dynamic_cast<CModePropertyPage*>(pPage)) p->WriteModeData(GetModeDataOfIndex(m_nKindIndex));
}

CModeData* CWizardPropertySheet::GetModeDataOfKind(int nKind) {
  return nKind >= 1 && nKind <= kKinds ? m_data[nKind - 1].get() : &m_plain;
}

CModeData* CWizardPropertySheet::GetModeDataOfIndex(int nIndex) {
  return nIndex >= 0 && nIndex < kKinds ? GetModeDataOfKind(nIndex + 1) : &m_plain;
}

void CWizardPropertySheet::SetTargetPane(CPaneWnd* pPane) {
  m_pTargetPane = pPane;
  LoadDefaultSettings();
}

void CWizardPropertySheet::LoadDefaultSettings() {
  CPaneRecord& defaults = GetDefaultPaneRecord();
  for (int k = 1; k <= kKinds; k++) {
    CModeData* pData = m_data[k - 1].get();
    if (const CModeData* pDefault = defaults.GetModeDataOfKind(k)) pData->CopyFrom(*pDefault);
    if (k == kKChartKind) {
      pData->ResetDefaults();
      pData->ApplyDefaultFonts();
    } else if (k == kSignalKind) {
      if (auto* pSignal = dynamic_cast<CSignalModeData*>(pData)) {
        if (pSignal->GetAlertCount() == 0) pSignal->LoadDefaultAlertIDs();
        if (pSignal->GetAlertSelectIDs().GetSize() == 0) pSignal->CopyAlertIDs(pSignal->GetAlertIDs());
      }
    } else {
      pData->ApplyDefaultFonts();
    }
  }
  if (m_pTargetPane && m_nKindIndex >= 0 && m_nKindIndex < kKinds)
    if (CModeData* pOwn = m_pTargetPane->GetModeDataOfKind(m_nKindIndex + 1)) m_data[m_nKindIndex]->CopyFrom(*pOwn);
}

BOOL CWizardPropertySheet::ApplyToTarget(int nKind) {
  if (nKind < 1 || nKind > kKinds || !m_pTargetPane) return FALSE;
  const CModeData& chosen = *m_data[nKind - 1];
  if (CModeData* pOwn = m_pTargetPane->GetModeDataOfKind(nKind)) {
    pOwn->CopyFrom(chosen);
    return TRUE;
  }
  CPaneRecord* pRecord = m_pTargetPane->GetPaneRecord();
  std::unique_ptr<CModeData> pNew(GetModeDataClassTable().Create(nKind));
  if (!pRecord || !pNew) {
    Log()(8).Write("CWizardPropertySheet::ApplyToTarget - kind %d has no record or settings class", nKind);
    return FALSE;
  }
  pNew->CopyFrom(chosen);
  if (!pRecord->AddModeData(pNew.get(), nKind)) {
    Log()(8).Write("CWizardPropertySheet::ApplyToTarget - the pane's record refused the settings of kind %d", nKind);
    return FALSE;
  }
  pNew.release();  // the record's now
  return TRUE;
}

// A step header clicked on a page: 0 the start page, 1..n the kind's pages,
// the page count Finish.
void CWizardPropertySheet::OnLButtonDown(UINT nFlags, CPoint point) {
  if (nFlags != 0) {
    CPropertySheet::OnLButtonDown(nFlags, point);
    return;
  }
  const int nIndex = point.x;
  if (nIndex == GetPageCount()) {
    PostMessage(WM_COMMAND, MAKEWPARAM(ID_WIZFINISH, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, ID_WIZFINISH)));
    return;
  }
  if (nIndex >= 0 && nIndex < GetPageCount() && nIndex != GetActiveIndex()) SetActivePage(nIndex);
}
