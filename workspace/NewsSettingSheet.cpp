#include "NewsSettingSheet.h"

#include <ZephSymbolListMgr.h>

#include "FontMgr2.h"
#include "IStockMgr.h"
#include "NewsFilterDlg.h"
#include "SettingsFontControls.h"
#include "TradeUtil.h"
#include "zdiag/Diag.h"

namespace {

constexpr const char* kGuid = "0C61C97E-AFA5-45a1-81C1-86AAB17840AC";
constexpr int kUnderlineMargin = 7;
constexpr zdiag::Channel kLog{"workspace.news"};

enum : int {
  kChooseList = 1102,
  kListName = 1122,
  kFrame1 = 1141,
  kFrame2 = 1142,
  kTypeTicker = 1161,
  kTypeTitles = 1162,
  kTypeArticle = 1163,
  kByProvider = 1181,
  kShowTitle = 1182,
  kByCategory = 1182,
  kBySymbol = 1183,
  kProviders = 1202,
  kCategories = 1203,
  kFace = 1242,
  kFontSize = 1243,
  kSpeed = 1244,
};
constexpr UINT kIdsSpeed[3] = {44002, 44003, 44004};
constexpr UINT kIdsNoProvider = 43513, kIdsNoCategory = 43514;

IStockMgr* StockMgr() {
  auto& fn = GetModeDataHooks().fnStockMgr;
  return fn ? fn() : nullptr;
}

CZephSymbolListMgr* ListMgr() {
  IStockMgr* p = StockMgr();
  return p ? p->GetSymbolListMgr() : nullptr;
}

void ShowMessage(CWnd* pOwner, UINT nID) {
  auto& fn = GetSettingsSheetHooks().fnShowMessageId;
  if (fn) fn(pOwner, nID, MB_OK);
  else kLog.Error("message %u not shown: no message hook", nID);
}

}  // namespace

// ---- the sheet

CNewsSettingSheet::CNewsSettingSheet(CWnd* pParent) : CModeSettingSheet(kGuid, pParent, CNewsModeData::kPaneKind) {
  AddPage(&m_display);
  AddPage(&m_filter);
}

BOOL CNewsSettingSheet::OnInitDialog() {
  const BOOL bResult = CModeSettingSheet::OnInitDialog();
  // Alt+G the display page, Alt+R the filter page.
  static const char* const kCaptions[] = {"(&G)", "(&R)"};
  static const int kPages[] = {0, 1};
  AddPageMnemonics(1115, kCaptions, kPages, 2);
  return bResult;
}

// Only the news part of the settings moves: the copy's own switches stay.
void CNewsSettingSheet::RestoreDefault() {
  CNewsModeData kept;
  kept = m_data;
  if (!RestoreDefaultOf(CNewsModeData::kPaneKind, m_data)) return;
  m_data.SetInit(kept.IsInit());
  for (int i = 0; i < CModeData::kSwitches; i++) m_data.SetSwitch(i, kept.GetSwitch(i));
}

BOOL CNewsSettingSheet::SaveAsDefault() { return SaveAsDefaultOf(CNewsModeData::kPaneKind, m_data); }

// ---- the display page

BEGIN_MESSAGE_MAP(CNewsDisplayPage, CModePropertyPage)
  ON_WM_PAINT()
  ON_BN_CLICKED(kTypeTicker, OnTypeClicked)
  ON_BN_CLICKED(kTypeTitles, OnTypeClicked)
  ON_BN_CLICKED(kTypeArticle, OnTypeClicked)
END_MESSAGE_MAP()

CNewsModeData* CNewsDisplayPage::Copy() const {
  auto* pSheet = dynamic_cast<CNewsSettingSheet*>(GetParentSheet());
  return pSheet ? &pSheet->GetData() : nullptr;
}

BOOL CNewsDisplayPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  m_cbSize.SubclassDlgItem(kFontSize, this);
  m_cbFace.SubclassDlgItem(kFace, this);
  m_cbSpeed.SubclassDlgItem(kSpeed, this);
  for (int id : {kFrame1, kFrame2})
    if (CWnd* p = GetDlgItem(id)) p->ShowWindow(SW_HIDE);
  LoadFromModeData();
  return TRUE;
}

void CNewsDisplayPage::EnableSpeed() {
  if (IsDlgButtonChecked(kTypeTicker)) m_cbSpeed.EnableWindow(TRUE);
  else if (IsDlgButtonChecked(kTypeTitles) || IsDlgButtonChecked(kTypeArticle)) m_cbSpeed.EnableWindow(FALSE);
}

void CNewsDisplayPage::OnTypeClicked() { EnableSpeed(); }

void CNewsDisplayPage::LoadFromModeData() {
  CNewsModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return;
  m_cbFace.ResetContent();
  if (CFontMgr2* fonts = GetFontMgr2()) {
    CString name, value;
    const CMapStringToString& faces = fonts->GetFontFaceMap();
    for (POSITION pos = faces.GetStartPosition(); pos;) {
      faces.GetNextAssoc(pos, name, value);
      m_cbFace.AddString(value.IsEmpty() ? name : value);
    }
  }
  const int t = pCopy->GetType();
  CheckDlgButton(kTypeTitles, t == 1);
  CheckDlgButton(kTypeArticle, t == 2);
  CheckDlgButton(kTypeTicker, t == 3);
  m_cbSpeed.ResetContent();
  for (UINT id : kIdsSpeed) {
    CString text;
    text.LoadString(id);
    m_cbSpeed.AddString(text);
  }
  m_cbSpeed.SetCurSel(pCopy->GetSpeed() == 1 ? 0 : pCopy->GetSpeed() == 3 ? 2 : 1);
  m_cbSize.FillSizes();
  m_cbSize.SelectSize(pCopy->GetFontSize());
  CString face = pCopy->GetTextFontFace();
  if (face.IsEmpty() || m_cbFace.FindStringExact(-1, face) < 0)
    face = GetFontMgr2() ? CString(GetFontMgr2()->GetTextFace()) : CString();
  m_cbFace.SetCurSel(m_cbFace.FindStringExact(-1, face));
  CheckDlgButton(kShowTitle, pCopy->GetShowTitle() ? 1 : 0);
  EnableSpeed();
}

BOOL CNewsDisplayPage::SaveToModeData() {
  CNewsModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return FALSE;
  if (IsDlgButtonChecked(kTypeTitles)) {
    pCopy->SetType(1);
    pCopy->SetShowDetailWnd(0);
  } else if (IsDlgButtonChecked(kTypeArticle)) {
    pCopy->SetType(2);
    pCopy->SetShowDetailWnd(1);
  } else if (IsDlgButtonChecked(kTypeTicker)) {
    pCopy->SetType(3);
    pCopy->SetShowDetailWnd(0);
  }
  const int nSpeed = m_cbSpeed.GetCurSel();
  pCopy->SetSpeed(nSpeed == 0 ? 1 : nSpeed == 2 ? 3 : 2);
  if (m_cbSize.GetSelectedSize() > 0) pCopy->SetFontSize(m_cbSize.GetSelectedSize());
  const int nFace = m_cbFace.GetCurSel();
  if (nFace >= 0) {
    CString text;
    m_cbFace.GetLBText(nFace, text);
    pCopy->SetTextFontFace(text);
  }
  pCopy->SetShowTitle(IsDlgButtonChecked(kShowTitle) ? 1 : 0);
  return TRUE;
}

void CNewsDisplayPage::OnPaint() {
  CPaintDC dc(this);
  CTradeUtil::DrawDlgItemUnderline(&dc, this, kFrame1, kUnderlineMargin);
  CTradeUtil::DrawDlgItemUnderline(&dc, this, kFrame2, kUnderlineMargin);
}

// ---- the filter page

BEGIN_MESSAGE_MAP(CNewsFilterPage, CModePropertyPage)
  ON_WM_PAINT()
  ON_BN_CLICKED(kChooseList, OnChooseList)
  ON_BN_CLICKED(kByProvider, OnByProvider)
  ON_BN_CLICKED(kByCategory, OnByCategory)
  ON_MESSAGE(WM_CHECKTREE_CHANGED, OnTreeChanged)
END_MESSAGE_MAP()

CNewsModeData* CNewsFilterPage::Copy() const {
  auto* pSheet = dynamic_cast<CNewsSettingSheet*>(GetParentSheet());
  return pSheet ? &pSheet->GetData() : nullptr;
}

BOOL CNewsFilterPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  m_providers.SubclassDlgItem(kProviders, this);
  m_categories.SubclassDlgItem(kCategories, this);
  for (CCheckTreeCtrl* tree : {&m_providers, &m_categories}) {
    tree->SetFont(GetFont());
    tree->InitImageList();
  }
  for (int id : {kFrame1, kFrame2})
    if (CWnd* p = GetDlgItem(id)) p->ShowWindow(SW_HIDE);
  LoadFromModeData();
  return TRUE;
}

CString CNewsFilterPage::ListName(const CListID& list) {
  CZephSymbolListMgr* pMgr = ListMgr();
  CString name;
  const int nType = list.GetType();
  if (nType == 0) {
    ZephSymbolListInfo info = {};
    if (pMgr && pMgr->GetZephSymbolListCount(1) > 0 && pMgr->GetZephSymbolListInfo(0, &info, 1))
      pMgr->GetZephSymbolListName(info.szID, name, 1);
    return name;
  }
  if ((nType == 1 || nType == 6) && pMgr) pMgr->GetZephSymbolListName(list.GetID(), name, nType);
  else if (nType == 2 && pMgr) pMgr->GetGroupName(list.GetID(), name);
  else name = list.ToString().Mid(2);
  return name;
}

void CNewsFilterPage::SetWorkingList(const CListID& list) {
  m_list = list;
  if (GetSafeHwnd()) SetDlgItemText(kListName, ListName(m_list));
}

void CNewsFilterPage::LoadFromModeData() {
  CNewsModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return;
  CheckDlgButton(kBySymbol, pCopy->GetFilterSymbol() ? 1 : 0);
  SetWorkingList(*pCopy->GetSymbolList(1));
  m_set.RemoveAll();
  IStockMgr* pMgr = StockMgr();
  std::unique_ptr<CNewsProviderSet> pFilled(pMgr ? pMgr->CreateNewsProviderSet() : nullptr);
  if (pFilled) m_set = *pFilled;
  CheckDlgButton(kByProvider, pCopy->GetFilterProvider() ? 1 : 0);
  CNewsFilterDlg::FillProviderTree(m_providers, m_set, m_providerRecs, pCopy->GetProviderList());
  CheckDlgButton(kByCategory, pCopy->GetFilterCat() ? 1 : 0);
  CNewsFilterDlg::FillCategoryTree(m_categories, m_set, m_categoryRecs, pCopy->GetCatList());
}

BOOL CNewsFilterPage::AnyTopChecked(CCheckTreeCtrl& tree) const {
  for (HTREEITEM h = tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h))
    if (tree.GetItemCheckState(h) != CCheckTreeCtrl::kUnchecked) return TRUE;
  return FALSE;
}

BOOL CNewsFilterPage::SaveToModeData() {
  CNewsModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return FALSE;
  const BOOL byProvider = IsDlgButtonChecked(kByProvider) ? TRUE : FALSE;
  const BOOL byCategory = IsDlgButtonChecked(kByCategory) ? TRUE : FALSE;
  const UINT nFailed = byProvider && !AnyTopChecked(m_providers)    ? kIdsNoProvider
                       : byCategory && !AnyTopChecked(m_categories) ? kIdsNoCategory
                                                                   : 0;
  if (nFailed) {
    ShowMessage(this, nFailed);
    if (auto* pSheet = dynamic_cast<CPropertySheet*>(GetParentSheet())) pSheet->SetActivePage(this);
    return FALSE;
  }
  pCopy->SetFilterSymbol(IsDlgButtonChecked(kBySymbol) ? 1 : 0);
  pCopy->SetSymbolList(m_list);
  pCopy->SetFilterProvider(byProvider);
  CStringArray ids;
  CNewsFilterDlg::CollectTreeKeys(m_providers, FALSE, ids);
  pCopy->SetProviderList(ids);
  pCopy->SetFilterCat(byCategory);
  CNewsFilterDlg::CollectTreeKeys(m_categories, TRUE, ids);
  pCopy->SetCatList(ids);
  return TRUE;
}

void CNewsFilterPage::FreeRecords() {
  if (m_providers.GetSafeHwnd()) m_providers.DeleteAllItems();
  if (m_categories.GetSafeHwnd()) m_categories.DeleteAllItems();
  m_providerRecs.clear();
  m_categoryRecs.clear();
}

BOOL CNewsFilterPage::OnApply() {
  if (!SaveToModeData()) return FALSE;
  FreeRecords();
  return TRUE;
}

void CNewsFilterPage::OnCancel() {
  FreeRecords();
  CModePropertyPage::OnCancel();
}

void CNewsFilterPage::OnChooseList() {
  CZephSymbolListMgr* pMgr = ListMgr();
  IStockMgr* pStock = StockMgr();
  if (!pMgr) return;
  int nType = m_list.GetType();
  CString strID = m_list.GetID();
  if (!CZephSymbolListMgr::DoSelectUI(pMgr, pStock ? pStock->GetSymbolTableMgr() : nullptr, GetSafeHwnd(), nType,
                                      strID, 1, FALSE))
    return;
  CString strText;
  strText.Format("%d,%s", nType, LPCSTR(strID));
  CListID chosen;
  if (!chosen.FromString(strText)) return;
  SetWorkingList(chosen);
  CheckDlgButton(kBySymbol, 1);
}

void CNewsFilterPage::OnByProvider() {
  if (!IsDlgButtonChecked(kByProvider)) m_providers.SetAllItemStates(CCheckTreeCtrl::kUnchecked);
}

void CNewsFilterPage::OnByCategory() {
  if (!IsDlgButtonChecked(kByCategory)) m_categories.SetAllItemStates(CCheckTreeCtrl::kUnchecked);
}

LRESULT CNewsFilterPage::OnTreeChanged(WPARAM wParam, LPARAM lParam) {
  const int nBox = int(wParam) == kProviders ? kByProvider : int(wParam) == kCategories ? kByCategory : 0;
  if (nBox && (lParam == 0 || lParam == 1)) CheckDlgButton(nBox, lParam == 1 ? 1 : 0);
  return 0;
}

void CNewsFilterPage::OnPaint() {
  CPaintDC dc(this);
  CTradeUtil::DrawDlgItemUnderline(&dc, this, kFrame1, kUnderlineMargin);
  CTradeUtil::DrawDlgItemUnderline(&dc, this, kFrame2, kUnderlineMargin);
}
