/*
 * Assembles a property sheet from up to four pages that edit m_data. m_bPresent records which page
 * slots are in use: AddPagesByForm or AddPagesByShowPan settles the flags, then AddIfPresent adds
 * the pages in slot order. OnInitDialog and OnCommand rely on the same flags to route the mnemonic
 * buttons, so the pages have to be added before the sheet opens.
 */
#include "KChartSettingSheet.h"

#include "KChartSubChartPage.h"

namespace {

constexpr const char* kGuid = "A6E715F1-89A3-44e6-939F-A30771894DA9";
constexpr int kKind = 10;

// The sub-chart indicator page, made for each sheet.
std::unique_ptr<CModePropertyPage> MakeSubChartPage() { return std::make_unique<CKChartSubChartPage>(); }

}  // namespace

CKChartSettingSheet::CKChartSettingSheet(CWnd* pParent)
    : CModeSettingSheet(kGuid, pParent, kKind), m_pSubChart(MakeSubChartPage()) {
  if (!m_pSubChart) m_bPresent[3] = 0;
}

CKChartSettingSheet::CKChartSettingSheet(CWnd* pParent, int nForm) : CKChartSettingSheet(pParent) {
  AddPagesByForm(nForm);
}

void CKChartSettingSheet::AddPagesByForm(int nForm) {
  // Flags are cleared here but not set again, and nothing removes a page already added, so a
  // second call would add the remaining pages twice.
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
  // A missing page also clears its flag, which keeps the counting in OnInitDialog in step with the
  // pages really added.
  if (!pPage) m_bPresent[nPage] = 0;
  if (m_bPresent[nPage]) AddPage(pPage);
}

void CKChartSettingSheet::AddPagesByShowPan(int nMode) {
  for (int k = 0; k < kPages; k++) m_bPresent[k] = m_data.GetShowPan(k) ? 1 : 0;
  // The mode can only narrow what ShowPan allows: in mode 0 with ShowPan 1 off, no page is added
  // at all.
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
    // n counts the present pages up to and including k. Form 2 leaves the flags 0, 0, 1, 1, which
    // gives the places -1, -1, 0, 1.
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

void CKChartSettingSheet::RestoreDefault() { RestoreDefaultOf(kKind, m_data); }

BOOL CKChartSettingSheet::SaveAsDefault() {
  // The pages store first; the defaults then get the copy without its pane
  // heights and zoom, which belong to the pane on screen.
  if (!SaveAllPages()) return FALSE;
  CKChartModeData prepared = m_data;
  const int nFreq = prepared.GetFreq();
  prepared.GetMainChartSetting(nFreq)->SetY(0);
  for (int i = 0; i < CKChartModeData::kSubCharts; i++) prepared.GetSubChartSetting(nFreq, i)->SetY(0);
  prepared.ResetZoom();
  return SaveAsDefaultOf(kKind, prepared);
}
