#include "ZEVWizardPages.h"

#include <ZephSymbolListMgr.h>

#include "PageHelpers.h"
#include "SymbolListChoice.h"
#include "TradeUtil.h"
#include "ZEVModeData.h"

namespace {

constexpr int kKind = 5;
constexpr UINT kIdsSpeeds[3] = {44002, 44003, 44004};
constexpr UINT kIdsDefaultList = 44001, kIdsUIType = 63830;

// The controls of one UI type only.
const int kListOnly[] = {1121, 1101, 1141, 1142, 1143, 1162, 1161, 1245, 1243, 1181, 1182, 1183, 1184};
const int kAlertOnly[] = {1122, 1102, 1163, 1164, 1185};

using wizardpages::Check;
using wizardpages::Checked;
using wizardpages::Enable;
using wizardpages::ListMgr;
using wizardpages::StockMgr;

ZEVModeData* ZEVOf(CModeData* p) { return dynamic_cast<ZEVModeData*>(p); }

}  // namespace

BEGIN_MESSAGE_MAP(ZEVWizardListPage, CWizardSettingPage)
  ON_WM_PAINT()
  ON_BN_CLICKED(1101, OnChooseList)
  ON_BN_CLICKED(1102, OnChooseList)
  ON_BN_CLICKED(1161, OnDisplayType)
  ON_BN_CLICKED(1162, OnDisplayType)
  ON_CONTROL_RANGE(BN_CLICKED, 1163, 1164, OnSort)
  ON_CONTROL_RANGE(BN_CLICKED, 1181, 1185, OnSwitch)
  ON_CBN_SELCHANGE(1243, OnMarquee)
  ON_CBN_SELCHANGE(1245, OnColumns)
  ON_CBN_SELCHANGE(1244, OnFonts)
  ON_CBN_SELCHANGE(1242, OnFonts)
  ON_CBN_SELCHANGE(1246, OnFonts)
  ON_CBN_SELCHANGE(1247, OnUIType)
END_MESSAGE_MAP()

ZEVWizardListPage::ZEVWizardListPage() : CWizardSettingPage(262, kKind, FALSE) { m_fonts.nSize = 16; }

ZEVModeData* ZEVWizardListPage::Live() const { return ZEVOf(GetLiveModeData()); }

void ZEVWizardListPage::OnInitPage() {
  for (int id : {1146, 1147})
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
  m_cbMarquee.SubclassDlgItem(1243, this);
  m_cbColumns.SubclassDlgItem(1245, this);
  m_cbUIType.SubclassDlgItem(1247, this);
  m_cbSize.SubclassDlgItem(1244, this);
  m_cbText.SubclassDlgItem(1242, this);
  m_cbDigit.SubclassDlgItem(1246, this);
}

BOOL ZEVWizardListPage::ReadModeData(CModeData* pData) {
  ZEVModeData* p = ZEVOf(pData);
  if (!p) return FALSE;
  m_nType = p->GetType();
  m_nMarquee = p->GetMarqueeData().GetSpeed();
  m_nColumn = p->GetColumn();
  m_nShowHeader = p->GetShowHeader();
  m_nUpDown = p->GetShowUpDownSymbol();
  m_nShowTitle = p->GetShowTitle();
  m_fonts.Load(*p);
  m_nLockSymbol = p->GetLockSymbol();
  m_nFilterProd = p->GetFilterProd();
  return TRUE;
}

void ZEVWizardListPage::WriteModeData(CModeData* pData) {
  ZEVModeData* p = ZEVOf(pData);
  if (!p) return;
  p->SetType(m_nType);
  p->GetMarqueeData().SetSpeed(m_nMarquee);
  p->SetColumn(m_nColumn);
  p->SetShowHeader(m_nShowHeader);
  p->SetShowTitle(m_nShowTitle);
  p->SetShowUpDownSymbol(m_nUpDown);
  m_fonts.Save(*p);
  p->SetLockSymbol(m_nLockSymbol);
  p->SetFilterProd(m_nFilterProd);
}

// A list or group by its name, a one-off list by its text, otherwise the
// default list's text with the user's default list named; a name not found
// leaves both boxes as they were.
void ZEVWizardListPage::ShowListName() {
  ZEVModeData* p = Live();
  CZephSymbolListMgr* pMgr = ListMgr();
  if (!p || !pMgr) return;
  const int nType = p->GetListID().GetType();
  const CString id = p->GetListID().GetID();
  CString name;
  BOOL bFound = FALSE;
  if (nType == 1 || nType == 6)
    bFound = pMgr->GetZephSymbolListName(id, name, nType);
  else if (nType == 2 || nType == 3)
    bFound = pMgr->GetGroupName(id, name);
  else if (nType == 4)
    bFound = !(name = id).IsEmpty();
  else {
    bFound = name.LoadString(kIdsDefaultList);
    ZephSymbolListInfo info = {};
    CString own;
    const int nAt = pMgr->GetDefaultListIdx();
    if (nAt >= 0 && pMgr->GetZephSymbolListInfo(nAt, &info, 1) && pMgr->GetZephSymbolListName(info.szID, own, 1)) {
      CString both;
      both.Format("%s(%s)", LPCSTR(name), LPCSTR(own));
      name = both;
    }
  }
  if (!bFound) return;
  SetDlgItemText(1121, name);
  SetDlgItemText(1122, name);
}

void ZEVWizardListPage::ShowDisplayType() {
  for (int id : {1181, 1183, 1245, 1243}) Enable(this, id, FALSE);
  Check(this, 1161, m_nType == 2);
  Check(this, 1162, m_nType == 1);
  if (m_nType == 1)
    for (int id : {1181, 1183, 1245}) Enable(this, id, TRUE);
  if (m_nType == 2) Enable(this, 1243, TRUE);
}

void ZEVWizardListPage::ShowForUIType() {
  ZEVModeData* p = Live();
  const BOOL bAlert = p && ZEVModeData::IsTypeOne(p->GetUIType());
  for (int id : kListOnly)
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(bAlert ? SW_HIDE : SW_SHOW);
  for (int id : kAlertOnly)
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(bAlert ? SW_SHOW : SW_HIDE);
}

void ZEVWizardListPage::RefreshControls() {
  ShowDisplayType();
  m_cbMarquee.ResetContent();
  for (UINT id : kIdsSpeeds) {
    CString text;
    text.LoadString(id);
    m_cbMarquee.AddString(text);
  }
  m_cbMarquee.SetCurSel(m_nMarquee / 3);
  m_cbColumns.ResetContent();
  for (int i = 1; i <= 5; i++) {
    CString text;
    text.Format("%d", i);
    m_cbColumns.AddString(text);
  }
  // A count outside 1..5 shows none and is kept.
  m_cbColumns.SetCurSel(m_nColumn >= 1 && m_nColumn <= 5 ? m_nColumn - 1 : -1);
  Enable(this, 1121, FALSE);
  ShowListName();
  Check(this, 1181, m_nShowHeader);
  Check(this, 1183, m_nUpDown);
  Check(this, 1182, m_nShowTitle);
  Check(this, 1184, m_nLockSymbol);
  m_fonts.Fill(m_cbSize, m_cbText, m_cbDigit);
  m_fonts.Read(m_cbSize, m_cbText, m_cbDigit);
  ZEVModeData* p = Live();
  m_cbUIType.ResetContent();
  int nSel = -1;
  for (int i = 0; i <= 1; i++) {
    if (!ZEVModeData::IsTypeOne(i) || (i == 1 && !ZEVModeData::IsUITypeEnabled())) continue;
    CString text;
    text.LoadString(kIdsUIType + UINT(i));
    const int at = m_cbUIType.AddString(text);
    m_cbUIType.SetItemData(at, DWORD_PTR(i));
    if (p && p->GetUIType() == i) nSel = at;
  }
  m_cbUIType.SetCurSel(nSel >= 0 ? nSel : (m_cbUIType.GetCount() > 0 ? 0 : -1));
  ShowForUIType();
  const int nSort = p ? p->GetSortField() : 0;
  Check(this, 1164, nSort != 0);
  Check(this, 1163, nSort == 0);
  Check(this, 1185, m_nFilterProd);
  CWizardSettingPage::RefreshControls();
}

void ZEVWizardListPage::OnPaint() {
  CPaintDC dc(this);
  for (int id : {1146, 1147}) CTradeUtil::DrawDlgItemUnderline(&dc, this, UINT(id), 7);
  DrawSeparator(dc);
}

void ZEVWizardListPage::OnChooseList() {
  ZEVModeData* p = Live();
  CZephSymbolListMgr* pMgr = ListMgr();
  IStockMgr* pStock = StockMgr();
  if (!p || !pMgr || !pStock) return;
  int nType = p->GetListID().GetType();
  CString strID = p->GetListID().GetID();
  if (!CZephSymbolListMgr::DoSelectUI(pMgr, pStock->GetSymbolTableMgr(), GetSafeHwnd(), nType, strID, 0, FALSE)) return;
  CListID list = p->GetListID();
  ApplySymbolListChoice(&list, &nType, &strID);
  p->SetSymbolList(list);
  ShowListName();
}

void ZEVWizardListPage::OnDisplayType() {
  if (Checked(this, 1161))
    m_nType = 2;
  else if (Checked(this, 1162))
    m_nType = 1;
  ShowDisplayType();
}

void ZEVWizardListPage::OnSort(UINT nID) {
  if (ZEVModeData* p = Live()) p->SetSortField(nID == 1164 ? 1 : 0);
}

void ZEVWizardListPage::OnSwitch(UINT nID) {
  const int state = Checked(this, int(nID));
  switch (nID) {
    case 1181: m_nShowHeader = state; break;
    case 1182: m_nShowTitle = state; break;
    case 1183: m_nUpDown = state; break;
    case 1184: m_nLockSymbol = state; break;
    case 1185: m_nFilterProd = state; break;
    default: break;
  }
}

void ZEVWizardListPage::OnMarquee() {
  if (m_cbMarquee.GetCurSel() >= 0) m_nMarquee = 3 * m_cbMarquee.GetCurSel();
}

void ZEVWizardListPage::OnColumns() {
  if (m_cbColumns.GetCurSel() >= 0) m_nColumn = m_cbColumns.GetCurSel() + 1;
}

void ZEVWizardListPage::OnFonts() { m_fonts.Read(m_cbSize, m_cbText, m_cbDigit); }

void ZEVWizardListPage::OnUIType() {
  const int nSel = m_cbUIType.GetCurSel();
  ZEVModeData* p = Live();
  if (nSel < 0 || !p) return;
  p->SetUIType(int(m_cbUIType.GetItemData(nSel)));
  ShowForUIType();
}

// ---- the field page

ZEVWizardFieldPage::ZEVWizardFieldPage() : CWizardSettingPage(263, kKind, FALSE) {}

// The fields are read from the sheet's object when the page is shown.
BOOL ZEVWizardFieldPage::ReadModeData(CModeData* pData) { return ZEVOf(pData) != nullptr; }

BOOL ZEVWizardFieldPage::OnInitDialog() {
  m_editor.Attach(this, [this] { return ZEVOf(GetLiveModeData()); });
  return CWizardSettingPage::OnInitDialog();
}

void ZEVWizardFieldPage::RefreshControls() {
  m_editor.Load();
  CWizardSettingPage::RefreshControls();
}

// The list page may have changed the UI type, and with it the lists.
BOOL ZEVWizardFieldPage::OnSetActive() {
  m_editor.Activate();
  return CWizardSettingPage::OnSetActive();
}

BOOL ZEVWizardFieldPage::OnKillActive() {
  m_editor.WriteLists();
  return CWizardSettingPage::OnKillActive();
}

BOOL ZEVWizardFieldPage::PreTranslateMessage(MSG* pMsg) {
  m_editor.Relay(pMsg);
  return CWizardSettingPage::PreTranslateMessage(pMsg);
}

BOOL ZEVWizardFieldPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  return m_editor.OnCommand(wParam, lParam) || CWizardSettingPage::OnCommand(wParam, lParam);
}
