/*
 * Lets the user pick, create or edit a column set and previews its field names. FillList loads the
 * manager's sets into the combo and their ids into a parallel array; SelectedID turns the combo's
 * row back into an id, on which the edit button and the preview depend. The choice stays in
 * m_strChosenID until OnOK writes it into the dialog's copy of the settings. The manager is
 * fetched through a callback at each use and may be null, which gives an empty list.
 */
#include "ColumnSetDlg.h"

#include <ZephTitleMgr.h>

#include <cstring>

#include "TradeUtil.h"

namespace {

std::function<CZephTitleMgr*()>& TitleMgrSource() {
  // Allocated once and never deleted, so the callback remains usable while other static objects
  // are being destroyed.
  static auto* s = new std::function<CZephTitleMgr*()>;
  return *s;
}

CZephTitleMgr* TitleMgr() {
  const auto& fn = TitleMgrSource();
  return fn ? fn() : nullptr;
}

CString DefaultID(CZephTitleMgr* pMgr) {
  // The default set is owned here and deleted on return, so only its id is handed out; pointers
  // from GetTitle are not deleted in this class.
  std::unique_ptr<CZephTitle> pDefault(pMgr ? pMgr->GetDefault() : nullptr);
  return pDefault ? pDefault->GetID() : CString();
}

}  // namespace

BEGIN_MESSAGE_MAP(CColumnSetDlg, CDialog)
  ON_WM_PAINT()
  ON_CBN_SELCHANGE(IDC_COLUMNSET_LIST, OnSelChange)
  ON_BN_CLICKED(IDC_COLUMNSET_NEW, OnNewSet)
  ON_BN_CLICKED(IDC_COLUMNSET_EDIT, OnEditSet)
END_MESSAGE_MAP()

void CColumnSetDlg::SetTitleMgrSource(std::function<CZephTitleMgr*()> fn) { TitleMgrSource() = std::move(fn); }

CColumnSetDlg::CColumnSetDlg(CWnd* pOwner, const CQuoteModeData* pData)
    : CDialog(IDD_COLUMNSET, pOwner), m_pOwner(pOwner), m_pData(std::make_unique<CQuoteModeData>()) {
  if (pData) SetModeData(*pData);
}

CColumnSetDlg::~CColumnSetDlg() = default;

void CColumnSetDlg::SetModeData(const CQuoteModeData& data) {
  *m_pData = data;
  m_strChosenID = m_pData->GetTitleListID();
}

BOOL CColumnSetDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_cbSets.SubclassDlgItem(IDC_COLUMNSET_LIST, this);
  m_edPreview.SubclassDlgItem(IDC_COLUMNSET_PREVIEW, this);
  m_btnNew.SubclassDlgItem(IDC_COLUMNSET_NEW, this);
  m_btnEdit.SubclassDlgItem(IDC_COLUMNSET_EDIT, this);
  if (CWnd* pLine = GetDlgItem(IDC_COLUMNSET_LINE)) pLine->ShowWindow(SW_HIDE);
  m_btnNew.SetBitmap(55, 16, 16, 5, RGB(192, 192, 192));
  m_btnEdit.SetBitmap(55, 16, 16, 6, RGB(192, 192, 192));
  m_btnNew.SetStyle(0x10);
  m_btnEdit.SetStyle(0x10);
  FillList();
  UpdatePreview();
  return TRUE;
}

void CColumnSetDlg::OnPaint() {
  CPaintDC dc(this);
  CTradeUtil::DrawDlgItemUnderline(&dc, this, IDC_COLUMNSET_LINE, 7);
}

// The manager's sets in its order; an unknown chosen id falls back to the default set.
void CColumnSetDlg::FillList() {
  CZephTitleMgr* pMgr = TitleMgr();
  if (!pMgr || !pMgr->GetTitle(static_cast<LPCSTR>(m_strChosenID))) m_strChosenID = DefaultID(pMgr);
  m_cbSets.ResetContent();
  m_arrIDs.RemoveAll();
  int nSel = -1;
  for (int i = 0; pMgr && i < pMgr->GetCount(); i++) {
    CZephTitle* pTitle = pMgr->GetTitle(i);
    if (!pTitle) continue;
    const CString strID = pTitle->GetID();
    const int nItem = m_cbSets.AddString(pTitle->GetDispName());
    // SelectedID indexes this array by combo row, so each id is stored at the row AddString
    // returned. This relies on rows being appended, not sorted in between.
    m_arrIDs.SetAtGrow(nItem, strID);
    if (nSel < 0 && std::strcmp(strID, m_strChosenID) == 0) nSel = nItem;
  }
  // An nSel of -1 clears the selection; SelectedID is then empty and the edit button is disabled.
  m_cbSets.SetCurSel(nSel);
  UpdateEditButton();
}

CString CColumnSetDlg::SelectedID() const {
  const int nSel = m_cbSets.GetCurSel();
  return nSel >= 0 && nSel < m_arrIDs.GetSize() ? m_arrIDs[nSel] : CString();
}

void CColumnSetDlg::UpdateEditButton() {
  CZephTitleMgr* pMgr = TitleMgr();
  const CString strID = SelectedID();
  m_btnEdit.EnableWindow(pMgr && !strID.IsEmpty() && pMgr->GetTitle(static_cast<LPCSTR>(strID)) != nullptr);
}

void CColumnSetDlg::OnSelChange() {
  m_strChosenID = SelectedID();
  UpdateEditButton();
  UpdatePreview();
}

void CColumnSetDlg::OnNewSet() {
  CZephTitleMgr* pMgr = TitleMgr();
  if (!pMgr || !pMgr->DoTitleNewUI(this)) return;
  FillList();
  // The last row is taken to be the new set. SetCurSel sends no CBN_SELCHANGE, so OnSelChange is
  // called directly to update the id, button and preview.
  m_cbSets.SetCurSel(m_cbSets.GetCount() - 1);
  OnSelChange();
}

void CColumnSetDlg::OnEditSet() {
  CZephTitleMgr* pMgr = TitleMgr();
  if (!pMgr) return;
  CString strID = m_strChosenID;
  if (!pMgr->GetTitle(static_cast<LPCSTR>(strID))) strID = DefaultID(pMgr);
  if (!pMgr->DoTitleEditUI(strID, this)) return;
  const int nSel = m_cbSets.GetCurSel();
  CZephTitle* pTitle = pMgr->GetTitle(static_cast<LPCSTR>(strID));
  if (nSel >= 0 && pTitle) {
    // A combo box cannot change a row's text in place, so the row is deleted and inserted again;
    // deleting it drops the selection, which is then restored.
    m_cbSets.DeleteString(nSel);
    m_cbSets.InsertString(nSel, pTitle->GetName());
    m_cbSets.SetCurSel(nSel);
  }
  UpdatePreview();
}

// The chosen set's field names, a blank after each, wrapped to the edit's
// formatting rectangle.
void CColumnSetDlg::UpdatePreview() {
  m_edPreview.SetWindowText("");
  CZephTitleMgr* pMgr = TitleMgr();
  const CString strID = SelectedID();
  CZephTitle* pTitle = pMgr && !strID.IsEmpty() ? pMgr->GetTitle(static_cast<LPCSTR>(strID)) : nullptr;
  if (!pTitle) return;
  CRect rcFormat;
  m_edPreview.GetRect(&rcFormat);
  CClientDC dc(this);
  // The widths are measured in the edit's own font; with the dialog's font the lines would break
  // in the wrong places.
  CFont* pOld = dc.SelectObject(m_edPreview.GetFont());
  auto writeLine = [this](const CString& strLine) {
    CString strOut;
    // An edit control breaks lines at CR LF; a bare LF would stay on the line.
    strOut.Format("%s\r\n", static_cast<LPCSTR>(strLine));
    const int nEnd = m_edPreview.GetWindowTextLength();
    m_edPreview.SetSel(nEnd, nEnd);
    m_edPreview.ReplaceSel(strOut);
  };
  CString strLine;
  for (int c = 0; c < pTitle->GetCount(); c++) {
    ZephTitleField rec{};
    if (!pTitle->GetTitleField(c, &rec)) continue;
    for (int nField : rec.nField) {
      if (nField <= 0) continue;
      const CString strName = pMgr->GetFieldName(nField);
      if (strName.IsEmpty()) continue;  // a number the dictionary does not name
      const CString strPart = strName + " ";
      // With a width of 200, a line of 150 and a part of 60 make 210, so the line is written and
      // the part starts the next one. An empty line accepts even a part that is too wide.
      if (!strLine.IsEmpty() && dc.GetTextExtent(strLine + strPart).cx > rcFormat.Width()) {
        writeLine(strLine);
        strLine.Empty();
      }
      strLine += strPart;
    }
  }
  if (!strLine.IsEmpty()) writeLine(strLine);
  dc.SelectObject(pOld);
  Invalidate();
}

void CColumnSetDlg::OnOK() {
  m_pData->SetTitleListID(m_strChosenID);
  CDialog::OnOK();
}
