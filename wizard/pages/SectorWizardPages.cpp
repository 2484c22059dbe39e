#include "SectorWizardPages.h"

#include <algorithm>

#include "PageHelpers.h"
#include "zephStock.h"

using namespace wizardpages;

namespace {
constexpr int kKind = 9;
constexpr int kSectorTable = 26;
enum : int { kSubGroup = 1242, kGroup = 1243 };
}  // namespace

BEGIN_MESSAGE_MAP(CSectorWizardGroupPage, CWizardSettingPage)
  ON_CBN_SELCHANGE(kGroup, OnGroup)
  ON_CBN_SELCHANGE(kSubGroup, OnSubGroup)
END_MESSAGE_MAP()

CSectorWizardGroupPage::CSectorWizardGroupPage() : CWizardSettingPage(275, kKind, TRUE) {}

// The board finds its group by "GroupIdx"; "GroupID" is the older form of
// the same choice, which the board converts and then clears.
BOOL CSectorWizardGroupPage::ReadModeData(CModeData* pData) {
  auto* p = dynamic_cast<CSectorModeData*>(pData);
  if (!p) return FALSE;
  m_strGroup = p->GetGroupIdx();
  m_strLegacyID = p->GetGroupID();
  m_strKey = p->GetGroupSubIdx();
  m_bNational = p->GetNationalIndex() != 0;
  return TRUE;
}

BOOL CSectorWizardGroupPage::OnInitDialog() {
  m_cbGroup.SubclassDlgItem(kGroup, this);
  m_cbSub.SubclassDlgItem(kSubGroup, this);
  return CWizardSettingPage::OnInitDialog();
}

void CSectorWizardGroupPage::TellNational() {
  if (auto* p = dynamic_cast<CSectorModeData*>(GetLiveModeData())) p->SetNationalIndex(m_bNational ? 1 : 0);
}

// A stored group the table no longer holds gives way to the first group.
void CSectorWizardGroupPage::RefreshControls() {
  m_groups.Build(CStockKey::GetInfoArray(kSectorTable));
  m_cbGroup.ResetContent();
  for (const CString& key : m_groups.keys) m_cbGroup.AddString(m_groups.names.at(key));
  if (!m_groups.keys.empty()) {
    const int at = std::max(m_groups.IndexOfGroup(m_strGroup), 0);
    m_cbGroup.SetCurSel(at);
    m_strGroup = m_groups.keys[size_t(at)];
    m_bNational = m_groups.IsNational(m_strGroup);
    TellNational();
  }
  FillSubGroups();
  CWizardSettingPage::RefreshControls();
}

// A stored key the group does not hold gives way to its first.
void CSectorWizardGroupPage::FillSubGroups() {
  m_cbSub.ResetContent();
  auto it = m_groups.subKeys.find(m_strGroup);
  if (m_cbGroup.GetCurSel() >= 0 && it != m_groups.subKeys.end() && !it->second.empty()) {
    for (const CString& key : it->second) m_cbSub.AddString(m_groups.subNames[key]);
    const int at = std::max(m_groups.IndexOfKey(m_strGroup, m_strKey), 0);
    m_cbSub.SetCurSel(at);
    m_strKey = it->second[size_t(at)];
  }
  Enable(this, kSubGroup, !m_bNational);
}

void CSectorWizardGroupPage::OnGroup() {
  const int sel = m_cbGroup.GetCurSel();
  if (sel < 0 || sel >= int(m_groups.keys.size())) return;
  m_strGroup = m_groups.keys[size_t(sel)];
  m_bNational = m_groups.IsNational(m_strGroup);
  TellNational();
  FillSubGroups();
}

void CSectorWizardGroupPage::OnSubGroup() {
  auto it = m_groups.subKeys.find(m_strGroup);
  const int sel = m_cbSub.GetCurSel();
  if (m_cbGroup.GetCurSel() >= 0 && it != m_groups.subKeys.end() && sel >= 0 && sel < int(it->second.size()))
    m_strKey = it->second[size_t(sel)];
}

// Without table 26 the loaded values go back as they were.
void CSectorWizardGroupPage::WriteModeData(CModeData* pData) {
  auto* p = dynamic_cast<CSectorModeData*>(pData);
  if (!p) return;
  p->SetGroupIdx(m_strGroup);
  p->SetGroupID(m_groups.keys.empty() ? m_strLegacyID : CString());
  p->SetGroupSubIdx(m_strKey);
  p->SetNationalIndex(m_bNational ? 1 : 0);
  if (p->GetNationalIndex())
    for (int i = 4; i < CSectorModeData::kFields; i++) p->SetShowField(i, 0);
}
