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

// The column set the board would show: its own when known, else the default.
CString WantedTitleID(const CString& strID) {
  IStockMgr* p = StockMgr();
  if (!p || p->IsTitleID(strID)) return strID;
  CString strDefault;
  p->GetDefaultTitleID(strDefault);
  return strDefault;
}

// The default list's name: the first user list's.
CString DefaultListName(CZephSymbolListMgr& mgr) {
  CString name;
  ZephSymbolListInfo info = {};
  if (mgr.GetZephSymbolListCount(1) > 0 && mgr.GetZephSymbolListInfo(0, &info, 1))
    mgr.GetZephSymbolListName(info.szID, name, 1);
  return name;
}

// Type and id of a list id's text form "t,id".
void SplitListText(const CString& text, int& nType, CString& strID) {
  nType = text.IsEmpty() ? 0 : text[0] - '0';
  strID = text.GetLength() > 2 ? text.Mid(2) : CString();
}

}  // namespace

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
  CZephSymbolListMgr* pMgr = ListMgr();
  if (!pMgr) return;
  CString name;
  switch (nType) {
    case 1:
    case 6:
      if (strID.IsEmpty() || !pMgr->GetZephSymbolListName(strID, name, nType)) name = DefaultListName(*pMgr);
      break;
    case 2:
    case 3:
      // A group that is not there leaves the text as it was.
      if (!pMgr->GetGroupName(strID, name)) return;
      break;
    default:
      name = DefaultListName(*pMgr);
      break;
  }
  m_edList.SetWindowText(name);
}

void CQuoteGeneralPage::OnChooseList() {
  CQuoteModeData* pData = Data();
  CZephSymbolListMgr* pMgr = ListMgr();
  if (!pData || !pMgr) return;
  int nType = pData->GetListID().GetType();
  CString strID = pData->GetListID().GetID();
  IStockMgr* pStock = StockMgr();
  if (!CZephSymbolListMgr::DoSelectUI(pMgr, pStock ? pStock->GetSymbolTableMgr() : nullptr, GetSafeHwnd(), nType,
                                      strID, 1, FALSE))
    return;
  ShowListName(nType, strID);
  if (CWnd* p = GetDlgItem(IDC_EDIT_GROUPS)) p->EnableWindow(nType == 1);
  CString text;
  text.Format("%d,%s", nType, LPCSTR(strID));
  pData->GetListID().FromString(text);
}

void CQuoteGeneralPage::OnEditGroups() {
  CQuoteModeData* pData = Data();
  IStockMgr* pStock = StockMgr();
  CZephSymbolListMgr* pMgr = ListMgr();
  if (!pData || !pMgr || !pStock->GetSymbolTableMgr()) return;
  int nType = 0;
  CString strID;
  SplitListText(pData->GetListID().ToString(), nType, strID);
  CString name;
  if (nType != 1 || !pMgr->GetZephSymbolListName(strID, name, 1)) return;
  if (CZephSymbolListMgr::DoGroupListUI(pMgr, pStock->GetSymbolTableMgr(), strID, 0, GetSafeHwnd(), 1))
    KorrCall("", -1, 4, "");
}

// ---- column sets

CZephTitle* CQuoteGeneralPage::TitleAt(int nIndex) const {
  CZephTitleMgr* pMgr = TitleMgr();
  return pMgr && nIndex >= 0 ? pMgr->GetTitle(nIndex) : nullptr;
}

void CQuoteGeneralPage::FillTitles() {
  CQuoteModeData* pData = Data();
  CZephTitleMgr* pMgr = TitleMgr();
  m_cbTitle.ResetContent();
  int nSel = -1;
  if (pData && pMgr) {
    const CString wanted = WantedTitleID(pData->GetTitleListID());
    for (int i = 0; i < pMgr->GetCount(); i++) {
      CZephTitle* pTitle = pMgr->GetTitle(i);
      if (!pTitle) {
        nSel = -1;  // a gap in the manager's sets: nothing is selected
        break;
      }
      m_cbTitle.AddString(pTitle->GetDispName());
      if (std::strcmp(pTitle->GetID(), wanted) == 0) nSel = i;
    }
  }
  m_cbTitle.SetCurSel(nSel);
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
  CZephTitleMgr* pMgr = TitleMgr();
  if (pMgr && pMgr->DoTitleNewUI(this)) {
    FillTitles();
    m_cbTitle.SetCurSel(m_cbTitle.GetCount() - 1);
    OnTitleSelChange();
  }
  ShowFields();
}

void CQuoteGeneralPage::OnEditTitle() {
  CQuoteModeData* pData = Data();
  CZephTitleMgr* pMgr = TitleMgr();
  if (!pData || !pMgr) return;
  const CString strID = WantedTitleID(pData->GetTitleListID());
  if (!pMgr->DoTitleEditUI(strID, this)) return;
  const int nSel = m_cbTitle.GetCurSel();
  CZephTitle* pCopy = nullptr;
  if (nSel < 0 || !pMgr->GetTitle(nSel, &pCopy) || !pCopy) return;
  std::unique_ptr<CZephTitle> copy(pCopy);
  m_cbTitle.DeleteString(nSel);
  m_cbTitle.InsertString(nSel, copy->GetDispName());
  m_cbTitle.SetCurSel(nSel);
  ShowFields();
}

// The selected set's field names, about 370 pixels of them per line.
void CQuoteGeneralPage::ShowFields() {
  CZephTitleMgr* pMgr = TitleMgr();
  const int nSel = m_cbTitle.GetCurSel();
  CZephTitle* pCopy = nullptr;
  if (!pMgr || nSel < 0 || !pMgr->GetTitle(nSel, &pCopy) || !pCopy) {
    m_edFields.SetWindowText("");
    return;
  }
  std::unique_ptr<CZephTitle> copy(pCopy);
  CString text;
  int nLimit = kFieldLineWidth;
  CClientDC dc(this);
  CFont* pOld = dc.SelectObject(GetFont());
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
  m_edFields.SetWindowText(text);
}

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
