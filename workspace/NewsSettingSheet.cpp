/*
 * Edits a news pane's settings in a sheet of two pages that share the sheet's single CNewsModeData
 * copy. Each page finds that copy through its parent sheet, fills its controls from it on loading
 * and writes them back on saving, so neither page keeps settings of its own. The control code
 * takes the hosting page as an argument (newsdisplay) or by Attach() (CNewsFilterControls). The
 * filter page refuses to save a ticked provider or category switch whose tree has no ticked root.
 * The stock manager and the message box come through hooks that may be unset, so callers test for
 * null.
 */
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
  // 1182 stands twice: kShowTitle is looked up on the display page and kByCategory on the filter
  // page. The number alone doesn't tell the control; the page it is asked of does.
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

// The hook is asked at every call and nothing is cached, so the result can be null at one time and
// set at a later one.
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
  // Runs parallel to kCaptions: entry 1, "(&R)", goes with page 1. The numbers follow the order of
  // the AddPage() calls in the constructor.
  static const int kPages[] = {0, 1};
  AddPageMnemonics(1115, kCaptions, kPages, 2);
  return bResult;
}

// Only the news part of the settings moves: the copy's own switches stay.
void CNewsSettingSheet::RestoreDefault() {
  // Taken before RestoreDefaultOf() writes into m_data, because the init flag and the switches are
  // read back from it afterwards.
  CNewsModeData kept;
  kept = m_data;
  if (!RestoreDefaultOf(CNewsModeData::kPaneKind, m_data)) return;
  m_data.SetInit(kept.IsInit());
  for (int i = 0; i < CModeData::kSwitches; i++) m_data.SetSwitch(i, kept.GetSwitch(i));
}

BOOL CNewsSettingSheet::SaveAsDefault() { return SaveAsDefaultOf(CNewsModeData::kPaneKind, m_data); }

// ---- the shared display controls

namespace newsdisplay {

// No selection arrives as -1 and so gives the middle speed 2. Show() maps the other way: speed 1
// to row 0, speed 3 to row 2, anything else to row 1.
int SpeedOfRow(int nRow) { return nRow == 0 ? 1 : nRow == 2 ? 3 : 2; }

namespace {
// With no radio ticked the speed box keeps the state it has.
void EnableSpeed(CWnd* pPage) {
  CWnd* pSpeed = pPage->GetDlgItem(kSpeed);
  if (!pSpeed) return;
  if (pPage->IsDlgButtonChecked(kTypeTicker)) pSpeed->EnableWindow(TRUE);
  else if (pPage->IsDlgButtonChecked(kTypeTitles) || pPage->IsDlgButtonChecked(kTypeArticle))
    pSpeed->EnableWindow(FALSE);
}
}  // namespace

void Show(CWnd* pPage, CFontSizeCombo& size, CComboBox& face, CComboBox& speed, const CNewsModeData& data) {
  face.ResetContent();
  if (CFontMgr2* fonts = GetFontMgr2()) {
    CString name, value;
    const CMapStringToString& faces = fonts->GetFontFaceMap();
    for (POSITION pos = faces.GetStartPosition(); pos;) {
      faces.GetNextAssoc(pos, name, value);
      // A face with an empty map value is listed under its key.
      face.AddString(value.IsEmpty() ? name : value);
    }
  }
  const int t = data.GetType();
  pPage->CheckDlgButton(kTypeTitles, t == 1);
  pPage->CheckDlgButton(kTypeArticle, t == 2);
  pPage->CheckDlgButton(kTypeTicker, t == 3);
  speed.ResetContent();
  // The order of kIdsSpeed fixes what a row means; SpeedOfRow() and the selection below rely on
  // it.
  for (UINT id : kIdsSpeed) {
    CString text;
    text.LoadString(id);
    speed.AddString(text);
  }
  speed.SetCurSel(data.GetSpeed() == 1 ? 0 : data.GetSpeed() == 3 ? 2 : 1);
  size.FillSizes();
  size.SelectSize(data.GetFontSize());
  // Whole names only: "Arial" must not select "Arial Black".
  CString shown = data.GetTextFontFace();
  // A stored face that isn't in the list gives way to the font manager's text face. If that one is
  // missing too, the exact search gives -1, the box shows no selection, and SaveToModeData()
  // leaves the stored face alone.
  if (shown.IsEmpty() || face.FindStringExact(-1, shown) < 0)
    shown = GetFontMgr2() ? CString(GetFontMgr2()->GetTextFace()) : CString();
  face.SetCurSel(face.FindStringExact(-1, shown));
  pPage->CheckDlgButton(kShowTitle, data.GetShowTitle() ? 1 : 0);
  EnableSpeed(pPage);
}

// The type and the article switch are written together so that they can't disagree: only type 2
// shows the article.
void ReadType(CWnd* pPage, CNewsModeData& data) {
  if (pPage->IsDlgButtonChecked(kTypeTitles)) {
    data.SetType(1);
    data.SetShowDetailWnd(0);
  } else if (pPage->IsDlgButtonChecked(kTypeArticle)) {
    data.SetType(2);
    data.SetShowDetailWnd(1);
  } else if (pPage->IsDlgButtonChecked(kTypeTicker)) {
    data.SetType(3);
    data.SetShowDetailWnd(0);
  }
  EnableSpeed(pPage);
}

}  // namespace newsdisplay

// ---- the display page

BEGIN_MESSAGE_MAP(CNewsDisplayPage, CModePropertyPage)
  ON_WM_PAINT()
  ON_BN_CLICKED(kTypeTicker, OnTypeClicked)
  ON_BN_CLICKED(kTypeTitles, OnTypeClicked)
  ON_BN_CLICKED(kTypeArticle, OnTypeClicked)
END_MESSAGE_MAP()

CNewsModeData* CNewsDisplayPage::Copy() const {
  // Null when the page sits in a sheet of another class; loading then does nothing and saving
  // reports FALSE.
  auto* pSheet = dynamic_cast<CNewsSettingSheet*>(GetParentSheet());
  return pSheet ? &pSheet->GetData() : nullptr;
}

BOOL CNewsDisplayPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  // The combos need their windows before LoadFromModeData(), which fills and selects them through
  // these members.
  m_cbSize.SubclassDlgItem(kFontSize, this);
  m_cbFace.SubclassDlgItem(kFace, this);
  m_cbSpeed.SubclassDlgItem(kSpeed, this);
  // The frames themselves stay hidden; OnPaint() draws an underline for each by its id.
  for (int id : {kFrame1, kFrame2})
    if (CWnd* p = GetDlgItem(id)) p->ShowWindow(SW_HIDE);
  LoadFromModeData();
  return TRUE;
}

// The copy takes the type only on apply.
void CNewsDisplayPage::OnTypeClicked() {
  // ReadType() needs settings to write into. This throwaway object takes the type, and what
  // remains of the call is the speed box switched on or off.
  CNewsModeData scratch;
  newsdisplay::ReadType(this, scratch);
}

void CNewsDisplayPage::LoadFromModeData() {
  CNewsModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return;
  newsdisplay::Show(this, m_cbSize, m_cbFace, m_cbSpeed, *pCopy);
}

BOOL CNewsDisplayPage::SaveToModeData() {
  CNewsModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return FALSE;
  newsdisplay::ReadType(this, *pCopy);
  pCopy->SetSpeed(newsdisplay::SpeedOfRow(m_cbSpeed.GetCurSel()));
  // Without a selected size the stored one stays, as the face does below.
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

// ---- the shared filter controls

void CNewsFilterControls::Attach(CWnd* pPage) {
  m_pPage = pPage;
  m_providers.SubclassDlgItem(kProviders, pPage);
  m_categories.SubclassDlgItem(kCategories, pPage);
  for (CCheckTreeCtrl* tree : {&m_providers, &m_categories}) {
    tree->SetFont(pPage->GetFont());
    tree->InitImageList();
  }
}

// Type 0 ignores the list's own id and takes the name of the first list of type 1. Types 1 and 6
// ask the list manager and type 2 asks for a group's name. Other types, and every non-zero type
// without a manager, show the list's text less its first two characters: "3,abc" would give "abc".
CString CNewsFilterControls::ListName(const CListID& list) {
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

void CNewsFilterControls::SetList(const CListID& list) {
  m_list = list;
  if (m_pPage && m_pPage->GetSafeHwnd()) m_pPage->SetDlgItemText(kListName, ListName(m_list));
}

void CNewsFilterControls::Show(const CNewsModeData& data) {
  if (!m_pPage || !m_pPage->GetSafeHwnd()) return;
  // The tree items point into the record vectors, so the old items have to go before the vectors
  // are filled again.
  Free();
  m_pPage->CheckDlgButton(kBySymbol, data.GetFilterSymbol() ? 1 : 0);
  SetList(*const_cast<CNewsModeData&>(data).GetSymbolList(1));
  m_set.RemoveAll();
  IStockMgr* pMgr = StockMgr();
  // The created set is owned here and copied into m_set. Without a manager m_set stays empty and
  // the trees are filled from an empty set.
  std::unique_ptr<CNewsProviderSet> pFilled(pMgr ? pMgr->CreateNewsProviderSet() : nullptr);
  if (pFilled) m_set = *pFilled;
  m_pPage->CheckDlgButton(kByProvider, data.GetFilterProvider() ? 1 : 0);
  CNewsFilterDlg::FillProviderTree(m_providers, m_set, m_providerRecs, data.GetProviderList());
  m_pPage->CheckDlgButton(kByCategory, data.GetFilterCat() ? 1 : 0);
  CNewsFilterDlg::FillCategoryTree(m_categories, m_set, m_categoryRecs, data.GetCatList());
}

UINT CNewsFilterControls::Refusal() const {
  if (!m_pPage || !m_pPage->GetSafeHwnd()) return 0;
  if (m_pPage->IsDlgButtonChecked(kByProvider) && !m_providers.AnyRootChecked()) return kIdsNoProvider;
  if (m_pPage->IsDlgButtonChecked(kByCategory) && !m_categories.AnyRootChecked()) return kIdsNoCategory;
  return 0;
}

void CNewsFilterControls::Save(CNewsModeData& data) const {
  if (!m_pPage || !m_pPage->GetSafeHwnd()) return;
  data.SetFilterSymbol(m_pPage->IsDlgButtonChecked(kBySymbol) ? 1 : 0);
  data.SetSymbolList(m_list);
  auto& self = const_cast<CNewsFilterControls&>(*this);
  CStringArray ids;
  // A ticked switch without a ticked root is stored as off, even if Refusal() wasn't asked before.
  // The ids below are collected whether the switch is on or off.
  data.SetFilterProvider(m_pPage->IsDlgButtonChecked(kByProvider) && m_providers.AnyRootChecked() ? 1 : 0);
  CNewsFilterDlg::CollectTreeKeys(self.m_providers, FALSE, ids);
  data.SetProviderList(ids);
  data.SetFilterCat(m_pPage->IsDlgButtonChecked(kByCategory) && m_categories.AnyRootChecked() ? 1 : 0);
  CNewsFilterDlg::CollectTreeKeys(self.m_categories, TRUE, ids);
  data.SetCatList(ids);
}

// Items first, records second: an item must not outlive the record it points to. The handle tests
// allow a call before Attach() or after the trees' windows are gone.
void CNewsFilterControls::Free() {
  if (m_providers.GetSafeHwnd()) m_providers.DeleteAllItems();
  if (m_categories.GetSafeHwnd()) m_categories.DeleteAllItems();
  m_providerRecs.clear();
  m_categoryRecs.clear();
}

// A cancelled dialog changes nothing.
BOOL CNewsFilterControls::ChooseList() {
  CZephSymbolListMgr* pMgr = ListMgr();
  IStockMgr* pStock = StockMgr();
  if (!pMgr || !m_pPage) return FALSE;
  // The dialog starts from the current list's type and id and hands the chosen ones back in the
  // same two variables.
  int nType = m_list.GetType();
  CString strID = m_list.GetID();
  if (!CZephSymbolListMgr::DoSelectUI(pMgr, pStock ? pStock->GetSymbolTableMgr() : nullptr, m_pPage->GetSafeHwnd(),
                                      nType, strID, 1, FALSE))
    return FALSE;
  CString strText;
  // FromString() reads the type and the id as one text: type 1 with the id "abc" becomes "1,abc".
  strText.Format("%d,%s", nType, LPCSTR(strID));
  CListID chosen;
  if (!chosen.FromString(strText)) return FALSE;
  SetList(chosen);
  // Choosing a list also turns the watch list filter on, which the user would otherwise have to
  // tick separately.
  m_pPage->CheckDlgButton(kBySymbol, 1);
  return TRUE;
}

void CNewsFilterControls::OnSwitch(int nID) {
  // Only switching off touches the tree; switching on leaves it for the user to tick.
  if (!m_pPage || m_pPage->IsDlgButtonChecked(nID)) return;
  if (nID == kByProvider) m_providers.SetAllItemStates(CCheckTreeCtrl::kUnchecked);
  else if (nID == kByCategory) m_categories.SetAllItemStates(CCheckTreeCtrl::kUnchecked);
}

void CNewsFilterControls::OnTreeChanged(WPARAM wParam, LPARAM lParam) {
  const int nBox = int(wParam) == kProviders ? kByProvider : int(wParam) == kCategories ? kByCategory : 0;
  // Any lParam but 0 and 1 leaves the switch as it is. CheckDlgButton() sends no click
  // notification, so OnSwitch() doesn't run and clear the tree in return.
  if (m_pPage && nBox && (lParam == 0 || lParam == 1)) m_pPage->CheckDlgButton(nBox, lParam == 1 ? 1 : 0);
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
  // The trees must be attached before loading, since Show() does nothing without a page.
  m_controls.Attach(this);
  for (int id : {kFrame1, kFrame2})
    if (CWnd* p = GetDlgItem(id)) p->ShowWindow(SW_HIDE);
  LoadFromModeData();
  return TRUE;
}

void CNewsFilterPage::LoadFromModeData() {
  CNewsModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return;
  m_controls.Show(*pCopy);
}

BOOL CNewsFilterPage::SaveToModeData() {
  CNewsModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return FALSE;
  // Asked before Save(), so a refused page leaves the settings copy untouched. The page is then
  // brought to the front, because the refusal may come while the other one is showing.
  if (const UINT nFailed = m_controls.Refusal()) {
    ShowMessage(this, nFailed);
    if (auto* pSheet = dynamic_cast<CPropertySheet*>(GetParentSheet())) pSheet->SetActivePage(this);
    return FALSE;
  }
  m_controls.Save(*pCopy);
  return TRUE;
}

// The trees are emptied only after a successful save; a refused one keeps its ticks so that the
// user can correct them.
BOOL CNewsFilterPage::OnApply() {
  if (!SaveToModeData()) return FALSE;
  m_controls.Free();
  return TRUE;
}

void CNewsFilterPage::OnCancel() {
  m_controls.Free();
  CModePropertyPage::OnCancel();
}

void CNewsFilterPage::OnChooseList() { m_controls.ChooseList(); }
void CNewsFilterPage::OnByProvider() { m_controls.OnSwitch(kByProvider); }
void CNewsFilterPage::OnByCategory() { m_controls.OnSwitch(kByCategory); }

LRESULT CNewsFilterPage::OnTreeChanged(WPARAM wParam, LPARAM lParam) {
  m_controls.OnTreeChanged(wParam, lParam);
  return 0;
}

void CNewsFilterPage::OnPaint() {
  CPaintDC dc(this);
  CTradeUtil::DrawDlgItemUnderline(&dc, this, kFrame1, kUnderlineMargin);
  CTradeUtil::DrawDlgItemUnderline(&dc, this, kFrame2, kUnderlineMargin);
}
