#include "QuoteSettingSheet.h"

#include <KorrProxy.h>
#include <ListID.h>
#include <ZephSymbolListMgr.h>
#include <ZephTitleMgr.h>

#include <cstring>
#include <memory>

#include "PaneRecord.h"
#include "SettingsFontControls.h"
#include "StockMgr.h"
#include "TradeUtil.h"

namespace {

constexpr UINT kPageTemplate = 306;
constexpr int kKind = 4;

enum : UINT {
  IDC_CHOOSE_LIST = 1101,
  IDC_NEW_TITLE = 1102,
  IDC_EDIT_TITLE = 1103,
  IDC_EDIT_GROUPS = 1104,
  IDC_LIST_NAME = 1121,
  IDC_CYCLE_TIME = 1122,
  IDC_FIELDS = 1123,
  IDC_ROWS = 1124,
  IDC_COLUMNS = 1125,
  IDC_MARK1 = 1146,
  IDC_MARK2 = 1147,
  IDC_FULL_SORT = 1161,
  IDC_PARTIAL_SORT = 1162,
  IDC_LOCK_SYMBOL = 1181,
  IDC_SHOW_TITLE = 1182,
  IDC_SHOW_HEADER = 1183,
  IDC_SHOW_UPDOWN = 1184,
  IDC_CYCLE_MODE = 1185,
  IDC_SHOW_SUTTLE = 1186,
  IDC_SHOW_CURSOR = 1187,
  IDC_LOCK_GROUP = 1188,
  IDC_SHOW_SUBTITLE = 1189,
  IDC_BK_CUE = 1190,
  IDC_TITLES = 1242,
  IDC_TEXT_FACE = 1243,
  IDC_FONT_SIZE = 1245,
  IDC_DIGIT_FACE = 1246,
};

// The widths of the field list's lines, in pixels.
constexpr int kFieldLineWidth = 370;

IStockMgr* StockMgr() {
  const auto& fn = GetModeDataHooks().fnStockMgr;
  return fn ? fn() : nullptr;
}
CZephSymbolListMgr* ListMgr() {
  IStockMgr* p = StockMgr();
  return p ? p->GetSymbolListMgr() : nullptr;
}
CZephTitleMgr* TitleMgr() {
  IStockMgr* p = StockMgr();
  return p ? p->GetTitleMgr() : nullptr;
}

// The default list's name: the first user list's.
CString DefaultListName(CZephSymbolListMgr& mgr) {
  CString name;
  ZephSymbolListInfo info = {};
  if (mgr.GetZephSymbolListCount(1) > 0 && mgr.GetZephSymbolListInfo(0, &info, 1))
    mgr.GetZephSymbolListName(info.szID, name, 1);
  return name;
}

}  // namespace

namespace quotepage {

CString WantedTitleID(const CString& strID) {
  IStockMgr* p = StockMgr();
  if (!p || p->IsTitleID(strID)) return strID;
  CString strDefault;
  p->GetDefaultTitleID(strDefault);
  return strDefault;
}

void SplitListText(const CString& text, int& nType, CString& strID) {
  nType = text.IsEmpty() ? 0 : text[0] - '0';
  strID = text.GetLength() > 2 ? text.Mid(2) : CString();
}

BOOL ListName(int nType, const CString& strID, CString& strName) {
  CZephSymbolListMgr* pMgr = ListMgr();
  if (!pMgr) return FALSE;
  strName.Empty();
  switch (nType) {
    case 1:
    case 6:
      if (strID.IsEmpty() || !pMgr->GetZephSymbolListName(strID, strName, nType)) strName = DefaultListName(*pMgr);
      return TRUE;
    case 2:
    case 3: return pMgr->GetGroupName(strID, strName);
    default: strName = DefaultListName(*pMgr); return TRUE;
  }
}

BOOL ChooseList(HWND hOwner, int& nType, CString& strID) {
  CZephSymbolListMgr* pMgr = ListMgr();
  if (!pMgr) return FALSE;
  IStockMgr* pStock = StockMgr();
  return CZephSymbolListMgr::DoSelectUI(pMgr, pStock ? pStock->GetSymbolTableMgr() : nullptr, hOwner, nType, strID, 1,
                                        FALSE);
}

void EditGroups(HWND hOwner, int nType, const CString& strID) {
  IStockMgr* pStock = StockMgr();
  CZephSymbolListMgr* pMgr = ListMgr();
  if (!pMgr || !pStock || !pStock->GetSymbolTableMgr()) return;
  CString name;
  if (nType != 1 || !pMgr->GetZephSymbolListName(strID, name, 1)) return;
  if (CZephSymbolListMgr::DoGroupListUI(pMgr, pStock->GetSymbolTableMgr(), strID, 0, hOwner, 1)) KorrCall("", -1, 4, "");
}

CZephTitle* TitleAt(int nIndex) {
  CZephTitleMgr* pMgr = TitleMgr();
  return pMgr && nIndex >= 0 ? pMgr->GetTitle(nIndex) : nullptr;
}

int FillTitles(CComboBox& combo, const CString& strWanted) {
  CZephTitleMgr* pMgr = TitleMgr();
  combo.ResetContent();
  int nSel = -1;
  if (pMgr) {
    for (int i = 0; i < pMgr->GetCount(); i++) {
      CZephTitle* pTitle = pMgr->GetTitle(i);
      if (!pTitle) {
        nSel = -1;  // a gap in the manager's sets: nothing is selected
        break;
      }
      combo.AddString(pTitle->GetDispName());
      if (std::strcmp(pTitle->GetID(), strWanted) == 0) nSel = i;
    }
  }
  combo.SetCurSel(nSel);
  return nSel;
}

BOOL NewTitle(CWnd* pOwner) {
  CZephTitleMgr* pMgr = TitleMgr();
  return pMgr && pMgr->DoTitleNewUI(pOwner);
}

BOOL EditTitle(CWnd* pOwner, const CString& strID, CComboBox& combo) {
  CZephTitleMgr* pMgr = TitleMgr();
  if (!pMgr || !pMgr->DoTitleEditUI(WantedTitleID(strID), pOwner)) return FALSE;
  const int nSel = combo.GetCurSel();
  CZephTitle* pCopy = nullptr;
  if (nSel < 0 || !pMgr->GetTitle(nSel, &pCopy) || !pCopy) return FALSE;
  std::unique_ptr<CZephTitle> copy(pCopy);
  combo.DeleteString(nSel);
  combo.InsertString(nSel, copy->GetDispName());
  combo.SetCurSel(nSel);
  return TRUE;
}

void ShowFields(CWnd* pPage, CEdit& edit, int nSel) {
  CZephTitleMgr* pMgr = TitleMgr();
  CZephTitle* pCopy = nullptr;
  if (!pMgr || nSel < 0 || !pMgr->GetTitle(nSel, &pCopy) || !pCopy) {
    edit.SetWindowText("");
    return;
  }
  std::unique_ptr<CZephTitle> copy(pCopy);
  CString text;
  int nLimit = kFieldLineWidth;
  CClientDC dc(pPage);
  CFont* pOld = dc.SelectObject(pPage->GetFont());
  for (int i = 0; i < copy->GetCount(); i++) {
    ZephTitleField rec{};
    if (!copy->GetTitleField(i, &rec)) continue;
    const CString name = pMgr->GetFieldName(rec.nField[0]);
    const int w = dc.GetTextExtent(text).cx + dc.GetTextExtent(name).cx;
    if (i == 0) {
      text = name;
    } else if (nLimit < w) {
      text += "\r\n" + name;
      nLimit += kFieldLineWidth;
    } else {
      text += " " + name;
    }
  }
  dc.SelectObject(pOld);
  edit.SetWindowText(text);
}

}  // namespace quotepage

using quotepage::SplitListText;
using quotepage::TitleAt;
using quotepage::WantedTitleID;

// ---- the page ----

BEGIN_MESSAGE_MAP(CQuoteGeneralPage, CModePropertyPage)
  ON_WM_PAINT()
  ON_BN_CLICKED(IDC_CHOOSE_LIST, OnChooseList)
  ON_BN_CLICKED(IDC_EDIT_GROUPS, OnEditGroups)
  ON_CBN_SELCHANGE(IDC_TITLES, OnTitleSelChange)
  ON_BN_CLICKED(IDC_NEW_TITLE, OnNewTitle)
  ON_BN_CLICKED(IDC_EDIT_TITLE, OnEditTitle)
  ON_CBN_SELCHANGE(IDC_FONT_SIZE, OnSizeSelChange)
  ON_BN_CLICKED(IDC_SHOW_TITLE, OnShowTitle)
  ON_BN_CLICKED(IDC_SHOW_SUBTITLE, OnShowSubTitle)
  ON_BN_CLICKED(IDC_FULL_SORT, OnPartialSort)
  ON_BN_CLICKED(IDC_PARTIAL_SORT, OnPartialSort)
  ON_BN_CLICKED(IDC_CYCLE_MODE, OnCycleMode)
  ON_BN_CLICKED(IDC_LOCK_SYMBOL, OnLockSymbol)
  ON_BN_CLICKED(IDC_LOCK_GROUP, OnLockGroup)
  ON_BN_CLICKED(IDC_BK_CUE, OnBkCue)
END_MESSAGE_MAP()

CQuoteGeneralPage::CQuoteGeneralPage() : CModePropertyPage(kPageTemplate) {}
CQuoteGeneralPage::~CQuoteGeneralPage() = default;

CQuoteModeData* CQuoteGeneralPage::Data() const { return dynamic_cast<CQuoteModeData*>(GetSheetModeData()); }

void CQuoteGeneralPage::DoDataExchange(CDataExchange* pDX) {
  CModePropertyPage::DoDataExchange(pDX);
  CQuoteModeData* pData = Data();
  // The cycle time counts only while pages cycle; a disabled field is not read.
  if (!pDX->m_bSaveAndValidate || (pData && pData->GetCycleMode())) {
    DDX_SpinBox(pDX, IDC_CYCLE_TIME, m_nCycleTime);
    DDV_MinMaxSpinBox(pDX, IDC_CYCLE_TIME, m_nCycleTime, 3, 180);
  }
  DDX_SpinBox(pDX, IDC_ROWS, m_nRow);
  DDV_MinMaxSpinBox(pDX, IDC_ROWS, m_nRow, 1, 5);
  DDX_SpinBox(pDX, IDC_COLUMNS, m_nColumn);
  DDV_MinMaxSpinBox(pDX, IDC_COLUMNS, m_nColumn, 1, 5);
}

BOOL CQuoteGeneralPage::OnInitDialog() {
  m_edList.SubclassDlgItem(IDC_LIST_NAME, this);
  m_cbTitle.SubclassDlgItem(IDC_TITLES, this);
  m_btnNewTitle.SubclassDlgItem(IDC_NEW_TITLE, this);
  m_btnEditTitle.SubclassDlgItem(IDC_EDIT_TITLE, this);
  m_edFields.SubclassDlgItem(IDC_FIELDS, this);
  m_cbSize.SubclassDlgItem(IDC_FONT_SIZE, this);
  m_cbTextFace.SubclassDlgItem(IDC_TEXT_FACE, this);
  m_cbDigitFace.SubclassDlgItem(IDC_DIGIT_FACE, this);
  m_spinCycle.SubclassDlgItem(IDC_CYCLE_TIME, this);
  m_spinRow.SubclassDlgItem(IDC_ROWS, this);
  m_spinColumn.SubclassDlgItem(IDC_COLUMNS, this);
  CModePropertyPage::OnInitDialog();
  for (UINT nID : {IDC_MARK1, IDC_MARK2})
    if (CWnd* p = GetDlgItem(nID)) p->ShowWindow(SW_HIDE);
  m_btnNewTitle.SetBitmap(55, 16, 16, 5, RGB(0xC0, 0xC0, 0xC0));
  m_btnEditTitle.SetBitmap(55, 16, 16, 6, RGB(0xC0, 0xC0, 0xC0));
  m_edFields.SetReadOnly(TRUE);
  LoadFromModeData();
  return TRUE;
}

void CQuoteGeneralPage::OnPaint() {
  CPaintDC dc(this);
  CRect rc(0, 0, 7, 0);
  MapDialogRect(&rc);
  for (UINT nID : {IDC_MARK1, IDC_MARK2}) CTradeUtil::DrawDlgItemUnderline(&dc, this, nID, rc.right);
}

void CQuoteGeneralPage::LoadFromModeData() {
  CQuoteModeData* pData = Data();
  if (!pData || !GetSafeHwnd()) return;
  settingsfont::FillFaceCombos(m_cbTextFace, m_cbDigitFace);

  // The symbol list.
  m_edList.EnableWindow(FALSE);
  int nType = 0;
  CString strID;
  SplitListText(pData->GetSymbolList(1)->ToString(), nType, strID);
  ShowListName(nType, strID);
  if (CWnd* p = GetDlgItem(IDC_EDIT_GROUPS)) p->EnableWindow(nType == 1);

  FillTitles();

  for (CZephSpinBox* pSpin : {&m_spinRow, &m_spinColumn}) {
    pSpin->SetRange(1, 5);
    pSpin->SetDecimals(0);
    pSpin->SetUseInnerMinMax(TRUE);
  }
  m_spinRow.SetValue(pData->GetRow());
  m_spinColumn.SetValue(pData->GetColumnCount());

  settingsfont::ShowFontSet(m_cbSize, m_cbTextFace, m_cbDigitFace, *pData);

  CheckDlgButton(IDC_SHOW_TITLE, pData->GetShowTitle() ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_SHOW_SUBTITLE, pData->GetShowSubTitle() ? BST_CHECKED : BST_UNCHECKED);
  const BOOL bSubTitle = pData->GetSubTitleCnt() >= 1 && (nType == 0 || nType == 1);
  GetDlgItem(IDC_SHOW_SUBTITLE)->EnableWindow(bSubTitle);
  CheckDlgButton(IDC_FULL_SORT, BST_UNCHECKED);
  CheckDlgButton(IDC_PARTIAL_SORT, BST_UNCHECKED);
  CheckDlgButton(pData->GetPartialSort() ? IDC_PARTIAL_SORT : IDC_FULL_SORT, BST_CHECKED);
  const BOOL bSorts = bSubTitle && pData->GetShowSubTitle() && pData->GetSubTitleCnt() > 0;
  GetDlgItem(IDC_FULL_SORT)->EnableWindow(bSorts);
  GetDlgItem(IDC_PARTIAL_SORT)->EnableWindow(bSorts);
  CheckDlgButton(IDC_CYCLE_MODE, pData->GetCycleMode() ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_LOCK_SYMBOL, pData->GetLockSymbol() ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_LOCK_GROUP, pData->IsLockGroup() ? BST_CHECKED : BST_UNCHECKED);

  m_nCycleTime = pData->GetCycleTime();
  m_spinCycle.SetRange(3, 180);
  m_spinCycle.SetDecimals(0);
  m_spinCycle.SetUseInnerMinMax(TRUE);
  m_spinCycle.SetValue(m_nCycleTime);
  m_spinCycle.EnableWindow(pData->GetCycleMode() != 0);

  CheckDlgButton(IDC_SHOW_HEADER, pData->GetShowHeader() ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_SHOW_UPDOWN, pData->GetShowUpDownSymbol() ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_SHOW_SUTTLE, pData->GetShowSuttle() ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_BK_CUE, pData->GetBkCue() ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_SHOW_CURSOR, pData->m_nShowCursor ? BST_CHECKED : BST_UNCHECKED);
  ShowFields();
}

BOOL CQuoteGeneralPage::SaveToModeData() {
  CQuoteModeData* pData = Data();
  if (!pData || !GetSafeHwnd()) return TRUE;
  const int nCycle = static_cast<int>(m_spinCycle.GetValue());
  const BOOL bExchanged = UpdateData(TRUE);
  if (pData->GetCycleMode() && bExchanged) pData->SetCycleTime(nCycle);
  // The rest is stored even when the exchange failed.
  pData->SetShowHeader(IsDlgButtonChecked(IDC_SHOW_HEADER) == BST_CHECKED);
  pData->SetShowUpDownSymbol(IsDlgButtonChecked(IDC_SHOW_UPDOWN) == BST_CHECKED);
  pData->SetShowSuttle(IsDlgButtonChecked(IDC_SHOW_SUTTLE) == BST_CHECKED);
  settingsfont::StoreFaces(m_cbTextFace, m_cbDigitFace, *pData);
  pData->m_nShowCursor = IsDlgButtonChecked(IDC_SHOW_CURSOR) == BST_CHECKED;
  int nRow = static_cast<int>(m_spinRow.GetValue());
  int nColumn = static_cast<int>(m_spinColumn.GetValue());
  if (nRow < 1 || nRow > 5) nRow = pData->GetRow();
  if (nColumn < 1 || nColumn > 5) nColumn = pData->GetColumnCount();
  pData->SetRow(nRow);
  pData->SetColumnCount(nColumn);
  return bExchanged;
}

// ---- the symbol list

void CQuoteGeneralPage::ShowListName(int nType, const CString& strID) {
  // A group that is not there leaves the text as it was.
  CString name;
  if (quotepage::ListName(nType, strID, name)) m_edList.SetWindowText(name);
}

void CQuoteGeneralPage::OnChooseList() {
  CQuoteModeData* pData = Data();
  if (!pData) return;
  int nType = pData->GetListID().GetType();
  CString strID = pData->GetListID().GetID();
  if (!quotepage::ChooseList(GetSafeHwnd(), nType, strID)) return;
  ShowListName(nType, strID);
  if (CWnd* p = GetDlgItem(IDC_EDIT_GROUPS)) p->EnableWindow(nType == 1);
  CString text;
  text.Format("%d,%s", nType, LPCSTR(strID));
  pData->GetListID().FromString(text);
}

void CQuoteGeneralPage::OnEditGroups() {
  CQuoteModeData* pData = Data();
  if (!pData) return;
  int nType = 0;
  CString strID;
  SplitListText(pData->GetListID().ToString(), nType, strID);
  quotepage::EditGroups(GetSafeHwnd(), nType, strID);
}

// ---- column sets

void CQuoteGeneralPage::FillTitles() {
  CQuoteModeData* pData = Data();
  if (pData)
    quotepage::FillTitles(m_cbTitle, WantedTitleID(pData->GetTitleListID()));
  else
    m_cbTitle.ResetContent();
  UpdateEditTitle();
}

void CQuoteGeneralPage::UpdateEditTitle() { m_btnEditTitle.EnableWindow(TitleAt(m_cbTitle.GetCurSel()) != nullptr); }

void CQuoteGeneralPage::OnTitleSelChange() {
  CQuoteModeData* pData = Data();
  CZephTitle* pTitle = TitleAt(m_cbTitle.GetCurSel());
  if (!pData || !pTitle) return;
  pData->SetTitleListID(pTitle->GetID());
  UpdateEditTitle();
  ShowFields();
}

void CQuoteGeneralPage::OnNewTitle() {
  if (quotepage::NewTitle(this)) {
    FillTitles();
    m_cbTitle.SetCurSel(m_cbTitle.GetCount() - 1);
    OnTitleSelChange();
  }
  ShowFields();
}

void CQuoteGeneralPage::OnEditTitle() {
  CQuoteModeData* pData = Data();
  if (pData && quotepage::EditTitle(this, pData->GetTitleListID(), m_cbTitle)) ShowFields();
}

// The selected set's field names, about 370 pixels of them per line.
void CQuoteGeneralPage::ShowFields() { quotepage::ShowFields(this, m_edFields, m_cbTitle.GetCurSel()); }

// ---- switches written at once

void CQuoteGeneralPage::OnSizeSelChange() {
  if (CQuoteModeData* pData = Data()) settingsfont::StoreSize(m_cbSize, *pData);
}

void CQuoteGeneralPage::OnShowTitle() {
  if (CQuoteModeData* pData = Data()) pData->SetShowTitle(IsDlgButtonChecked(IDC_SHOW_TITLE) == BST_CHECKED);
}

void CQuoteGeneralPage::OnShowSubTitle() {
  CQuoteModeData* pData = Data();
  if (!pData) return;
  const BOOL bOn = IsDlgButtonChecked(IDC_SHOW_SUBTITLE) == BST_CHECKED;
  pData->SetShowSubTitle(bOn);
  GetDlgItem(IDC_FULL_SORT)->EnableWindow(bOn);
  GetDlgItem(IDC_PARTIAL_SORT)->EnableWindow(bOn);
}

void CQuoteGeneralPage::OnPartialSort() {
  if (CQuoteModeData* pData = Data()) pData->SetPartialSort(IsDlgButtonChecked(IDC_PARTIAL_SORT) == BST_CHECKED);
}

void CQuoteGeneralPage::OnCycleMode() {
  CQuoteModeData* pData = Data();
  if (!pData) return;
  const BOOL bOn = IsDlgButtonChecked(IDC_CYCLE_MODE) == BST_CHECKED;
  pData->SetCycleMode(bOn);
  m_spinCycle.EnableWindow(bOn);
}

void CQuoteGeneralPage::OnLockSymbol() {
  if (CQuoteModeData* pData = Data()) pData->SetLockSymbol(IsDlgButtonChecked(IDC_LOCK_SYMBOL) == BST_CHECKED);
}

void CQuoteGeneralPage::OnLockGroup() {
  if (CQuoteModeData* pData = Data()) pData->SetLockGroup(IsDlgButtonChecked(IDC_LOCK_GROUP) == BST_CHECKED);
}

void CQuoteGeneralPage::OnBkCue() {
  if (CQuoteModeData* pData = Data()) pData->SetBkCue(IsDlgButtonChecked(IDC_BK_CUE) == BST_CHECKED);
}

// ---- the sheet ----

CQuoteSettingSheet::CQuoteSettingSheet(CWnd* pParent)
    : CModeSettingSheet("29F9FFB3-CEEA-47b3-8B4F-E1BC7A5F57EE", pParent, kKind) {
  AddPage(&m_general);
  AddPage(&m_groups);
}

CQuoteSettingSheet::~CQuoteSettingSheet() = default;

BOOL CQuoteSettingSheet::OnInitDialog() {
  CModeSettingSheet::OnInitDialog();
  return TRUE;
}

void CQuoteSettingSheet::RestoreDefault() {
  // Widths are not edited here, so clearing them after the pages reloaded is the same.
  if (RestoreDefaultOf(kKind, m_data)) m_data.ResetColumnWidths(0);
}

// The stored default never carries widths and starts at the first column.
// The copy goes in so adjusted (the pages do not edit either value) and gets
// its own values back afterwards.
BOOL CQuoteSettingSheet::SaveAsDefault() {
  CUIntArray widths;
  widths.Copy(m_data.GetColumnWidthArray());
  const int nFirstCol = m_data.GetFirstCol();
  m_data.ResetColumnWidths(0);
  m_data.SetFirstCol(0);
  const BOOL bSaved = SaveAsDefaultOf(kKind, m_data);
  m_data.GetColumnWidthArray().Copy(widths);
  m_data.SetFirstCol(nFirstCol);
  return bSaved;
}
