#include "SignalFilterPage.h"

#include <zephCommon.h>

#include <cmath>

#include "AlertPicker.h"
#include "IStockMgr.h"
#include "ModeData.h"
#include "SignalSettingSheet.h"
#include "ZephSymbolListMgr.h"
#include "VeltProxy.h"
#include "zephStock.h"

namespace {

enum : int {
  kPriceDlgBtn = 1101,
  kAvgVolDlgBtn = 1102,
  kChooseList = 1103,
  kListName = 1121,
  kPriceBox = 1181,
  kAvgVolBox = 1182,
  kExchBox = 1183,
  kListBox = 1184,
  kExchList = 1202,
  kFirstMarketBox = 1181,
  kFirstSpin = 1121,
  kFirstLabel = 1141,
};
constexpr UINT kIdsTSE = 43200, kIdsOTC = 43201, kIdsHKStock = 43202, kIdsHKFutOpt = 43203;
constexpr UINT kNoExch = 43512, kNoPrice = 43527, kNoAvgVol = 43528;
constexpr int kAlertGroups = 21;  // the alert groups, named by market
constexpr int kPriceMin = 100, kPriceMax = 99999900;  // 1 to 999999 in hundredths
constexpr int kAvgVolMin = 1, kAvgVolMax = 100000;

void Tell(CWnd* pPage, UINT nID) {
  if (auto& fn = GetSettingsSheetHooks().fnShowMessageId) fn(pPage, nID, MB_OK | MB_ICONINFORMATION);
}

CZephSymbolListMgr* ListMgr() {
  const auto& fn = GetModeDataHooks().fnStockMgr;
  IStockMgr* p = fn ? fn() : nullptr;
  return p ? p->GetSymbolListMgr() : nullptr;
}

}  // namespace

// ======================================================================
// The exchange list and the watch list

void CSignalExchangeList::Fill() {
  ResetContent();
  for (int& s : m_special) s = -1;
  const ExchInfo* table = nullptr;
  const int n = CStockKey::GetExchInfo(&table);
  auto add = [this](const CString& text, int exch) {
    const int at = AddString(text);
    SetItemData(at, static_cast<DWORD_PTR>(exch));
    return at;
  };
  auto text = [](UINT id) {
    CString s;
    s.LoadString(id);
    return s;
  };
  for (int i = 0; table && i < n; i++) {
    const int id = table[i].number;
    if (id == 1) {
      m_special[0] = add(text(kIdsTSE), 1);
      m_special[1] = add(text(kIdsOTC), 1);
    } else if (id == 7) {
      m_special[2] = add(text(kIdsHKStock), 7);
      m_special[3] = add(text(kIdsHKFutOpt), 7);
    } else {
      const int at = add(CString(table[i].name, static_cast<int>(strnlen(table[i].name, sizeof table[i].name))), id);
      if (id == 8) m_special[4] = at;
      if (id == 9) m_special[5] = at;
    }
  }
}

void CSignalExchangeList::Show(const CSignalModeData& data) {
  auto check = [this, &data](int part) {
    if (m_special[part] >= 0 && data.GetExchFlag(part)) SetCheck(m_special[part], 1);
  };
  const CUIntArray& ids = data.GetExchIDs();
  for (INT_PTR i = 0; i < ids.GetSize(); i++) {
    const int id = static_cast<int>(ids[i]);
    if (id == 1 || id == 7) {
      check(id == 1 ? 0 : 2);
      check(id == 1 ? 1 : 3);
    } else if (id == 8 || id == 9) {
      check(id == 8 ? 4 : 5);
    } else {
      for (int e = 0; e < GetCount(); e++)
        if (static_cast<int>(GetItemData(e)) == id) SetCheck(e, 1);
    }
  }
}

void CSignalExchangeList::Store(CSignalModeData& data) const {
  CUIntArray ids;
  for (int e = 0; e < GetCount(); e++)
    if (GetCheck(e)) ids.Add(static_cast<UINT>(GetItemData(e)));
  data.SetExchIDs(ids);
  for (int i = 0; i < 6; i++) data.SetExchFlag(i, m_special[i] >= 0 && GetCheck(m_special[i]) ? 1 : 0);
}

BOOL CSignalExchangeList::AnyChecked() const {
  for (int e = 0; e < GetCount(); e++)
    if (GetCheck(e)) return TRUE;
  return FALSE;
}

void CSignalExchangeList::UncheckAll() {
  for (int e = 0; e < GetCount(); e++) SetCheck(e, 0);
}

namespace signalfilter {

CString WatchListName(const CListID& list) {
  CString name;
  CZephSymbolListMgr* pMgr = ListMgr();
  const int type = list.GetType();
  if (type == 0) {
    const int idx = pMgr ? pMgr->GetDefaultListIdx() : -1;
    ZephSymbolListInfo info{};
    if (idx >= 0 && pMgr->GetZephSymbolListInfo(idx, &info, 1)) name = info.szName;
  } else if ((type == 1 || type == 6) && pMgr) {
    pMgr->GetZephSymbolListName(list.GetID(), name, type);
  } else if (type == 2 && pMgr) {
    pMgr->GetGroupName(1, list.GetID(), name, 1);
  } else {
    name = list.ToString().Mid(2);
  }
  return name;
}

BOOL ChooseWatchList(CWnd* pPage, CListID& list) {
  const auto& fn = GetModeDataHooks().fnStockMgr;
  IStockMgr* pStock = fn ? fn() : nullptr;
  CZephSymbolListMgr* pMgr = pStock ? pStock->GetSymbolListMgr() : nullptr;
  if (!pMgr) return FALSE;
  int type = list.GetType();
  CString text = list.GetID();
  if (!CZephSymbolListMgr::DoSelectUI(pMgr, pStock->GetSymbolTableMgr(), pPage->GetSafeHwnd(), type, text, 0, 0))
    return FALSE;
  list.SetData(type, text);
  return TRUE;
}

void EnableMarketRows(CWnd* pDlg, int nFirstBox, int nFirstSpin, int nFirstLabel, int nMarketFlags, const int on[]) {
  for (int m = 0; m < CSignalModeData::kMarkets; m++) {
    const BOOL available = (nMarketFlags & CSignalFilterDlg::MarketBit(m)) != 0;
    for (int id : {nFirstBox + m, nFirstSpin + m, nFirstLabel + m})
      if (CWnd* p = pDlg->GetDlgItem(id)) p->EnableWindow(available);
    if (available)
      if (CWnd* p = pDlg->GetDlgItem(nFirstSpin + m)) p->EnableWindow(on[m] != 0);
  }
}

}  // namespace signalfilter

// ======================================================================
// The filter dialogs

BEGIN_MESSAGE_MAP(CSignalFilterDlg, CDialog)
  ON_CONTROL_RANGE(BN_CLICKED, kFirstMarketBox, kFirstMarketBox + CSignalModeData::kMarkets - 1, OnMarketBox)
END_MESSAGE_MAP()

void CSignalFilterDlg::Init(const CSignalModeData& data, int nMarketFlags) {
  m_nFlags = nMarketFlags;
  for (int m = 0; m < CSignalModeData::kMarkets; m++) {
    m_on[m] = (m_bPrice ? data.IsPriceFilterOn(m) : data.IsAvgVolFilterOn(m)) != 0 ? 1 : 0;
    m_value[m] = m_bPrice ? data.GetPriceThreshold(m) : data.GetAvgVolThreshold(m);
  }
}

void CSignalFilterDlg::WriteBack(CSignalModeData& data) const {
  for (int m = 0; m < CSignalModeData::kMarkets; m++) {
    if (m_bPrice) {
      data.SetPriceFilterOn(m_on[m], m);
      data.SetPriceThreshold(m_value[m], m);
    } else {
      data.SetAvgVolFilterOn(m_on[m], m);
      data.SetAvgVolThreshold(m_value[m], m);
    }
  }
}

// Saving: each switch from its box; a market's threshold is checked while it
// is on and becomes 0 while it is off.
void CSignalFilterDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  for (int m = 0; m < CSignalModeData::kMarkets; m++) {
    const int box = kFirstMarketBox + m, spin = kFirstSpin + m;
    if (!pDX->m_bSaveAndValidate) {
      CheckDlgButton(box, m_on[m]);
      if (m_bPrice) DDX_DeltaSpinBox(pDX, spin, m_value[m], kPriceMin, kPriceMax, 2);
      else DDX_ZephSpinBox(pDX, spin, m_value[m], kAvgVolMin, kAvgVolMax, 0);
      continue;
    }
    m_on[m] = IsDlgButtonChecked(box) ? 1 : 0;
    if (!m_on[m]) {
      m_value[m] = 0;
      continue;
    }
    if (m_bPrice) {
      DDX_DeltaSpinBox(pDX, spin, m_value[m], kPriceMin, kPriceMax, 2);
      DDV_MinMaxDeltaSpinBox(pDX, spin, m_value[m], kPriceMin, kPriceMax);
    } else {
      DDX_ZephSpinBox(pDX, spin, m_value[m], kAvgVolMin, kAvgVolMax, 0);
    }
  }
}

BOOL CSignalFilterDlg::OnInitDialog() {
  for (int m = 0; m < CSignalModeData::kMarkets; m++) {
    CZephSpinBox& s = m_bPrice ? static_cast<CZephSpinBox&>(m_price[m]) : m_avgVol[m];
    s.SubclassDlgItem(kFirstSpin + m, this);
    s.SetRange(m_bPrice ? 1 : kAvgVolMin, m_bPrice ? 999999 : kAvgVolMax);
    s.SetDecimals(m_bPrice ? 2 : 0);
  }
  CDialog::OnInitDialog();
  signalfilter::EnableMarketRows(this, kFirstMarketBox, kFirstSpin, kFirstLabel, m_nFlags, m_on);
  return TRUE;
}

void CSignalFilterDlg::OnMarketBox(UINT nID) {
  if (CWnd* p = GetDlgItem(static_cast<int>(nID - kFirstMarketBox) + kFirstSpin))
    p->EnableWindow(IsDlgButtonChecked(static_cast<int>(nID)));
}

// ======================================================================
// The page

BEGIN_MESSAGE_MAP(CSignalFilterPage, CModePropertyPage)
  ON_BN_CLICKED(kPriceBox, OnPriceBox)
  ON_BN_CLICKED(kAvgVolBox, OnAvgVolBox)
  ON_BN_CLICKED(kExchBox, OnExchBox)
  ON_CLBN_CHKCHANGE(kExchList, OnExchCheck)
  ON_BN_CLICKED(kPriceDlgBtn, OnPriceDlg)
  ON_BN_CLICKED(kAvgVolDlgBtn, OnAvgVolDlg)
  ON_BN_CLICKED(kChooseList, OnChooseList)
END_MESSAGE_MAP()

CSignalModeData* CSignalFilterPage::Copy() const {
  auto* pSheet = dynamic_cast<CSignalSettingSheet*>(GetParentSheet());
  return pSheet ? &pSheet->GetData() : nullptr;
}

int CSignalFilterPage::MarketFlags() {
  CZephSymbolListMgr* pMgr = ListMgr();
  if (!pMgr) return 0;
  int flags = 0;
  const CZephGroupHandle top;
  GroupInfo info{};
  for (int i = 0, n = pMgr->GetGroupCount(kAlertGroups, top); i < n; i++) {
    if (!pMgr->GetGroupInfo(kAlertGroups, top, i, &info)) continue;
    const int market = CAlertPicker::MarketOfName(info.name);
    flags |= market == 1 ? 1 : market == 7 ? 2 : market == 8 ? 4 : 0;
  }
  return flags;
}

BOOL CSignalFilterPage::AnyOn(BOOL bPrice) const {
  CSignalModeData* pCopy = Copy();
  for (int m = 0; pCopy && m < CSignalModeData::kMarkets; m++)
    if ((bPrice ? pCopy->IsPriceFilterOn(m) : pCopy->IsAvgVolFilterOn(m)) > 0) return TRUE;
  return FALSE;
}

BOOL CSignalFilterPage::OnInitDialog() {
  m_lbExch.SubclassDlgItem(kExchList, this);
  CModePropertyPage::OnInitDialog();
  LoadFromModeData();
  return TRUE;
}

void CSignalFilterPage::LoadFromModeData() {
  CSignalModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return;
  m_nMarketFlags = MarketFlags();
  CheckDlgButton(kAvgVolBox, AnyOn(FALSE) ? 1 : 0);
  CheckDlgButton(kPriceBox, AnyOn(TRUE) ? 1 : 0);
  m_lbExch.Fill();
  CheckDlgButton(kExchBox, pCopy->GetFilterByExch() ? 1 : 0);
  m_lbExch.Show(*pCopy);
  CheckDlgButton(kListBox, pCopy->GetUseWatchList() ? 1 : 0);
  m_list = pCopy->GetWatchList();
  SetDlgItemText(kListName, signalfilter::WatchListName(m_list));
}

void CSignalFilterPage::OnPriceBox() {
  CSignalModeData* pCopy = Copy();
  if (!pCopy || IsDlgButtonChecked(kPriceBox)) return;
  for (int m = 0; m < CSignalModeData::kMarkets; m++) pCopy->SetPriceFilterOn(0, m);
}

void CSignalFilterPage::OnAvgVolBox() {
  CSignalModeData* pCopy = Copy();
  if (!pCopy || IsDlgButtonChecked(kAvgVolBox)) return;
  for (int m = 0; m < CSignalModeData::kMarkets; m++) pCopy->SetAvgVolFilterOn(0, m);
}

void CSignalFilterPage::OnExchBox() {
  if (!IsDlgButtonChecked(kExchBox)) m_lbExch.UncheckAll();
}

void CSignalFilterPage::OnExchCheck() { CheckDlgButton(kExchBox, m_lbExch.AnyChecked() ? 1 : 0); }

// Runs one threshold dialog over the copy; after OK its switch follows the markets.
template <class TDialog>
void CSignalFilterPage::RunFilterDlg(BOOL bPrice) {
  CSignalModeData* pCopy = Copy();
  if (!pCopy) return;
  TDialog dlg;
  dlg.Init(*pCopy, m_nMarketFlags);
  if (zephDoModal(&dlg, 0, 1, 0) != IDOK) return;
  dlg.WriteBack(*pCopy);
  CheckDlgButton(bPrice ? kPriceBox : kAvgVolBox, AnyOn(bPrice) ? 1 : 0);
}

void CSignalFilterPage::OnPriceDlg() { RunFilterDlg<CSignalPriceFilterDlg>(TRUE); }

void CSignalFilterPage::OnAvgVolDlg() { RunFilterDlg<CSignalAvgVolFilterDlg>(FALSE); }

void CSignalFilterPage::OnChooseList() {
  if (!signalfilter::ChooseWatchList(this, m_list)) return;
  SetDlgItemText(kListName, signalfilter::WatchListName(m_list));
  CheckDlgButton(kListBox, 1);
}

BOOL CSignalFilterPage::SaveToModeData() {
  CSignalModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return TRUE;
  if (IsDlgButtonChecked(kPriceBox) && !AnyOn(TRUE)) {
    Tell(this, kNoPrice);
    return FALSE;
  }
  if (IsDlgButtonChecked(kAvgVolBox) && !AnyOn(FALSE)) {
    Tell(this, kNoAvgVol);
    return FALSE;
  }
  if (IsDlgButtonChecked(kExchBox) && !m_lbExch.AnyChecked()) {
    Tell(this, kNoExch);
    return FALSE;
  }
  if (!UpdateData(TRUE)) return FALSE;
  pCopy->SetFilterByExch(IsDlgButtonChecked(kExchBox) ? 1 : 0);
  m_lbExch.Store(*pCopy);
  pCopy->SetUseWatchList(IsDlgButtonChecked(kListBox) ? 1 : 0);
  pCopy->SetSymbolList(m_list);
  return TRUE;
}

BOOL CSignalFilterPage::OnApply() { return SaveToModeData() ? CModePropertyPage::OnApply() : FALSE; }
