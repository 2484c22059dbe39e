#include "KChartSettingSheet.h"

#include "PaneFrame.h"
#include "PaneRecord.h"
#include "zdiag/Diag.h"

namespace {

constexpr const char* kGuid = "A6E715F1-89A3-44e6-939F-A30771894DA9";
constexpr int kKind = 10;
constexpr UINT kIdsRestoreDefault = 5052;
constexpr UINT kIdsSettingsNotSaved = 35061;
constexpr zdiag::Channel kLog{"workspace.settings"};

// The sub-chart indicator page goes here: return it made for the sheet.
std::unique_ptr<CModePropertyPage> MakeSubChartPage() { return nullptr; }

CKChartModeData* DefaultSettings() {
  const auto& fn = GetPaneFrameHooks().fnDefaultRecord;
  CPaneRecord* pRecord = fn ? fn() : nullptr;
  return pRecord ? dynamic_cast<CKChartModeData*>(pRecord->AddModeDataOfKind(kKind)) : nullptr;
}

}  // namespace

SettingsDefaultsHooks& GetSettingsDefaultsHooks() {
  static SettingsDefaultsHooks hooks;
  return hooks;
}

CKChartSettingSheet::CKChartSettingSheet(CWnd* pParent)
    : CModeSettingSheet(kGuid, pParent, kKind), m_pSubChart(MakeSubChartPage()) {
  if (!m_pSubChart) m_bPresent[3] = 0;
}

CKChartSettingSheet::CKChartSettingSheet(CWnd* pParent, int nForm) : CKChartSettingSheet(pParent) {
  if (nForm == 2) {
    m_bPresent[0] = m_bPresent[1] = 0;
  } else if (nForm == 3) {
    m_bPresent[0] = m_bPresent[1] = m_bPresent[3] = 0;
  }
  for (int k = 0; k < kPages; k++) AddIfPresent(k);
}

CKChartSettingSheet::~CKChartSettingSheet() = default;

CModePropertyPage* CKChartSettingSheet::PageAt(int nPage) {
  switch (nPage) {
    case 0: return &m_general;
    case 1: return &m_main;
    case 2: return &m_overlay;
    case 3: return m_pSubChart.get();
    default: return nullptr;
  }
}

void CKChartSettingSheet::AddIfPresent(int nPage) {
  CModePropertyPage* pPage = PageAt(nPage);
  if (!pPage) m_bPresent[nPage] = 0;
  if (m_bPresent[nPage]) AddPage(pPage);
}

void CKChartSettingSheet::AddPagesByShowPan(int nMode) {
  for (int k = 0; k < kPages; k++) m_bPresent[k] = m_data.GetShowPan(k) ? 1 : 0;
  if (nMode == 0) {
    m_bPresent[0] = m_bPresent[2] = m_bPresent[3] = 0;
    AddIfPresent(1);
  } else if (nMode == 1) {
    m_bPresent[0] = m_bPresent[1] = 0;
    AddIfPresent(2);
    AddIfPresent(3);
  } else {
    for (int k = 0; k < kPages; k++) AddIfPresent(k);
  }
}

BOOL CKChartSettingSheet::OnInitDialog() {
  CModeSettingSheet::OnInitDialog();
  static const char* const kCaptions[kPages] = {"(&G)", "(&M)", "(&I)", "(&B)"};
  // Each button goes to its page's place among the pages the sheet holds.
  int pages[kPages];
  for (int k = 0, n = 0; k < kPages; k++) {
    n += m_bPresent[k] ? 1 : 0;
    pages[k] = m_bPresent[k] ? n - 1 : -1;
  }
  AddPageMnemonics(kFirstMnemonic, kCaptions, pages, kPages);
  return TRUE;
}

BOOL CKChartSettingSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && nID >= kFirstMnemonic && nID < kFirstMnemonic + kPages &&
      !m_bPresent[nID - kFirstMnemonic])
    return TRUE;  // that page is not in this sheet
  return CModeSettingSheet::OnCommand(wParam, lParam);
}

void CKChartSettingSheet::RestoreDefault() {
  if (!ConfirmWith(kIdsRestoreDefault)) return;
  CKChartModeData* pDefault = DefaultSettings();
  if (!pDefault) {
    kLog.Error("restore default: no default settings of the K-chart kind");
    return;
  }
  m_data = *pDefault;
  m_data.ResetDefaults();
  for (int i = 0; i < GetPageCount(); i++)
    if (auto* pPage = dynamic_cast<CModePropertyPage*>(GetPage(i)); pPage && pPage->IsInitialized())
      pPage->LoadFromModeData();
}

BOOL CKChartSettingSheet::SaveAsDefault() {
  if (!SaveAllPages() || !ConfirmSaveAsDefault()) return FALSE;
  CKChartModeData* pDefault = DefaultSettings();
  if (!pDefault) {
    kLog.Error("save as default: no default settings of the K-chart kind");
    return FALSE;
  }
  // The store gets its earlier value back when the file cannot be written,
  // so memory and def.xml agree.
  const CKChartModeData before = *pDefault;
  *pDefault = m_data;
  const int nFreq = pDefault->GetFreq();
  pDefault->GetMainChartSetting(nFreq)->SetY(0);
  for (int i = 0; i < CKChartModeData::kSubCharts; i++) pDefault->GetSubChartSetting(nFreq, i)->SetY(0);
  pDefault->ResetZoom();
  pDefault->SetInit(1);
  const auto& hooks = GetSettingsDefaultsHooks();
  const BOOL bSaved = hooks.fnSaveDefXml && hooks.fnSaveDefXml();
  if (!bSaved) {
    *pDefault = before;
    kLog.Error("save as default: def.xml not written; the defaults keep their earlier value");
    if (hooks.fnShowMessageId) hooks.fnShowMessageId(this, kIdsSettingsNotSaved);
  }
  return bSaved;
}
