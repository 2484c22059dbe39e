#include "EffectWizardPages.h"

#include <ZephSymbolListMgr.h>

#include "PageHelpers.h"
#include "TickSettingSheet.h"
#include "TradeUtil.h"

using namespace wizardpages;

namespace {
constexpr int kKind = 16;
enum : int {
  kSearch = 1101,
  kChooseList = 1102,
  kSymbol = 1121,
  kListName = 1122,
  kCycle = 1123,
  kLockOn = 1161,
  kLockOff = 1162,
  kGrid = 1181,
  kRotate = 1182,
  kShowID = 1183,
  kSize = 1242,
  kTextFace = 1243,
  kDigitFace = 1244,
  kLine = 1245,
  kTitle = 25002,
  kHidePrice = 25003,
};
}  // namespace

// ---- the symbol page

BEGIN_MESSAGE_MAP(CEffectWizardSymbolPage, CWizardSettingPage)
  ON_BN_CLICKED(kSearch, OnSearch)
  ON_BN_CLICKED(kChooseList, OnChooseList)
  ON_CONTROL_RANGE(BN_CLICKED, kLockOn, kLockOff, OnClicked)
  ON_CONTROL_RANGE(BN_CLICKED, kRotate, kShowID, OnClicked)
  ON_EN_KILLFOCUS(kSymbol, OnSymbolKillFocus)
END_MESSAGE_MAP()

CEffectWizardSymbolPage::CEffectWizardSymbolPage() : CWizardSettingPage(291, kKind, TRUE) {}

CEffectModeData* CEffectWizardSymbolPage::Live() const { return dynamic_cast<CEffectModeData*>(GetLiveModeData()); }

BOOL CEffectWizardSymbolPage::ReadModeData(CModeData* pData) {
  auto* p = dynamic_cast<CEffectModeData*>(pData);
  if (!p) return FALSE;
  m_nShowID = p->m_nShowSymbolID;
  m_nRotate = p->m_nRotate;
  m_nCycle = p->m_nCycleTime;
  m_nLock = p->m_nLockSymbol;
  return TRUE;
}

void CEffectWizardSymbolPage::OnInitPage() {
  m_box.Attach(this, kSymbol, kSearch, [this](const CString& id) { StoreSymbol(id); });
  SubclassTickSpin(m_spinCycle, this, kCycle, 3, 180);
}

// The comparison page checks its symbols against this one: it goes at once.
void CEffectWizardSymbolPage::StoreSymbol(const CString& strID) {
  m_strSymbol = strID;
  if (CEffectModeData* p = Live()) p->SetActiveSymbol(strID, 0, 0);
}

// The rotation time counts, and is checked, only while the rotation is on.
void CEffectWizardSymbolPage::DoDataExchange(CDataExchange* pDX) {
  CWizardSettingPage::DoDataExchange(pDX);
  ExchangeTickSpin(pDX, Checked(this, kRotate), kCycle, m_nCycle, 3, 180);
}

// Without a symbol the watch list's first shows.
void CEffectWizardSymbolPage::RefreshControls() {
  m_box.Release();
  if (CEffectModeData* p = Live()) {
    CString symbol;
    if (!p->GetActiveSymbol(symbol) || symbol.IsEmpty()) {
      CListID list = *p->GetSymbolList(1);
      if (IStockMgr* pMgr = StockMgr()) pMgr->GetFirstSymbolOfList(symbol, &list);
    }
    m_strSymbol = symbol;
    CString display;
    if (CTradeUtil::GetSymbolDisplayText(symbol, display)) m_box.Show(symbol);
    else SetDlgItemText(kSymbol, "");
    const CListID* pList = p->GetSymbolList(1);
    m_list.SetData(pList->GetType(), pList->GetID(), 1);
  }
  SetDlgItemText(kListName, TickSymbolListName(m_list));
  Check(this, kShowID, m_nShowID);
  Check(this, kRotate, m_nRotate);
  m_spinCycle.EnableWindow(m_nRotate != 0);
  m_spinCycle.SetValue(m_nCycle);
  Check(this, kLockOn, m_nLock != 0);
  Check(this, kLockOff, m_nLock == 0);
  CWizardSettingPage::RefreshControls();
}

void CEffectWizardSymbolPage::WriteModeData(CModeData* pData) {
  auto* p = dynamic_cast<CEffectModeData*>(pData);
  if (!p) return;
  p->SetActiveSymbol(m_strSymbol, 0, 0);
  p->m_nShowSymbolID = m_nShowID;
  p->m_nRotate = m_nRotate;
  if (m_nRotate && m_spinCycle.GetSafeHwnd()) p->m_nCycleTime = int(m_spinCycle.GetValue());
  p->m_nLockSymbol = m_nLock;
  CListID list;
  list.SetData(m_list.GetType(), m_list.GetID(), 1);
  p->SetSymbolList(list);
}

BOOL CEffectWizardSymbolPage::OnKillActive() {
  m_box.OnLeave(nullptr);
  return CWizardSettingPage::OnKillActive();
}

void CEffectWizardSymbolPage::OnCancel() {
  m_box.Hold();
  CWizardSettingPage::OnCancel();
}

BOOL CEffectWizardSymbolPage::PreTranslateMessage(MSG* pMsg) {
  return m_box.PreTranslate(pMsg) || CWizardSettingPage::PreTranslateMessage(pMsg);
}

void CEffectWizardSymbolPage::OnChooseList() {
  IStockMgr* p = StockMgr();
  CZephSymbolListMgr* pMgr = ListMgr();
  if (!pMgr) return;
  int nType = m_list.GetType();
  CString strID = m_list.GetID();
  if (!CZephSymbolListMgr::DoSelectUI(pMgr, p->GetSymbolTableMgr(), GetSafeHwnd(), nType, strID, 0, FALSE)) return;
  m_list.SetData(nType, strID, 1);
  SetDlgItemText(kListName, TickSymbolListName(m_list));
}

void CEffectWizardSymbolPage::OnClicked(UINT nID) {
  const int state = Checked(this, int(nID));
  switch (nID) {
    case kLockOn: case kLockOff: m_nLock = Checked(this, kLockOn) ? 1 : Checked(this, kLockOff) ? 0 : 1; break;
    case kRotate:
      m_nRotate = state;
      m_spinCycle.EnableWindow(state);
      break;
    case kShowID: m_nShowID = state; break;
    default: break;
  }
}

// ---- the display page

CEffectWizardDisplayPage::CEffectWizardDisplayPage() : CWizardSettingPage(293, kKind, FALSE) {}

BOOL CEffectWizardDisplayPage::ReadModeData(CModeData* pData) {
  auto* p = dynamic_cast<CEffectModeData*>(pData);
  if (!p) return FALSE;
  m_fonts.Load(*p);
  m_nLineWidth = p->m_nLineWidth;
  m_nGrid = p->m_nDrawGrid;
  m_nTitle = p->m_nDrawTitle;
  m_nHidePrice = p->m_nHidePrice;
  return TRUE;
}

void CEffectWizardDisplayPage::WriteModeData(CModeData* pData) {
  auto* p = dynamic_cast<CEffectModeData*>(pData);
  if (!p) return;
  p->m_nDrawGrid = m_nGrid;
  m_fonts.Save(*p);
  p->m_nLineWidth = m_nLineWidth;
  p->m_nDrawTitle = m_nTitle;
  p->m_nHidePrice = m_nHidePrice;
}

void CEffectWizardDisplayPage::OnInitPage() {
  m_cbSize.SubclassDlgItem(kSize, this);
  m_cbText.SubclassDlgItem(kTextFace, this);
  m_cbDigit.SubclassDlgItem(kDigitFace, this);
  m_cbLine.SubclassDlgItem(kLine, this);
}

// A face that is not installed shows, and is kept, as its fallback.
void CEffectWizardDisplayPage::RefreshControls() {
  m_fonts.Fill(m_cbSize, m_cbText, m_cbDigit);
  m_fonts.Read(m_cbSize, m_cbText, m_cbDigit);
  CWizardSettingPage::RefreshControls();
  Check(this, kGrid, m_nGrid);
  if (m_cbLine.GetCount() == 0) m_cbLine.FillWidths();
  m_cbLine.SetCurSel(m_nLineWidth - 1);
  Check(this, kTitle, m_nTitle);
  Check(this, kHidePrice, m_nHidePrice);
}

BOOL CEffectWizardDisplayPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == CBN_SELCHANGE && id >= kSize && id <= kDigitFace) {
    m_fonts.Read(m_cbSize, m_cbText, m_cbDigit);
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id == kLine) {
    if (m_cbLine.GetCurSel() >= 0) m_nLineWidth = m_cbLine.GetCurSel() + 1;
    return TRUE;
  }
  if (code == BN_CLICKED && (id == kGrid || id == kTitle || id == kHidePrice)) {
    (id == kGrid ? m_nGrid : id == kTitle ? m_nTitle : m_nHidePrice) = Checked(this, id);
    return TRUE;
  }
  return CWizardSettingPage::OnCommand(wParam, lParam);
}
