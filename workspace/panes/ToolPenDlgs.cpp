#include "ToolPenDlgs.h"

#include <MyXTColorPopup.h>
#include <XTThemeManager.h>

#include <algorithm>

BEGIN_MESSAGE_MAP(CToolPenDlg, CDialog)
  ON_CBN_SELCHANGE(IDC_TOOL_PEN_STYLE, OnStyleChanged)
  ON_CBN_SELCHANGE(IDC_TOOL_PEN_WIDTH, OnWidthChanged)
END_MESSAGE_MAP()

CToolPenDlg::CToolPenDlg(CWnd* pParent) : CDialog(IDD_TOOL_PEN, pParent) {}

void CToolPenDlg::SetPen(const CToolRange* pPen) {
  if (!pPen) return;
  m_nPenStyle = pPen->m_nPenStyle;
  m_nPenWidth = pPen->m_nPenWidth;
}

void CToolPenDlg::GetPen(CToolRange* pOut) const {
  if (!pOut) return;
  pOut->m_nPenStyle = m_nPenStyle;
  pOut->m_nPenWidth = m_nPenWidth;
}

void CToolPenDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TOOL_PEN_STYLE, m_cbStyle);
  DDX_Control(pDX, IDC_TOOL_PEN_WIDTH, m_cbWidth);
}

BOOL CToolPenDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_cbStyle.FillStyles();
  m_cbWidth.FillWidths();
  // A stored pen outside the lists shows their nearest entries.
  m_cbStyle.SetCurSel(std::clamp(m_nPenStyle, 0, CZephLineStyleComboBox::kStyles - 1));
  m_cbWidth.SetCurSel(std::clamp(m_nPenWidth, 1, CZephLineWidthComboBox::kWidths) - 1);
  return TRUE;
}

void CToolPenDlg::OnStyleChanged() {
  if (m_cbStyle.GetCurSel() >= 0) m_nPenStyle = m_cbStyle.GetCurSel();
}

void CToolPenDlg::OnWidthChanged() {
  if (m_cbWidth.GetCurSel() >= 0) m_nPenWidth = m_cbWidth.GetCurSel() + 1;
}

BEGIN_MESSAGE_MAP(CToolColorDlg, CDialog)
  ON_CONTROL_RANGE(WM_ZEPH_COLOR_SELENDOK, IDC_TOOL_LINE_COLOR, IDC_TOOL_FILL_COLOR, OnColorChosen)
END_MESSAGE_MAP()

CToolColorDlg::CToolColorDlg(CWnd* pParent) : CDialog(IDD_TOOL_COLOR, pParent) {}

void CToolColorDlg::SetPen(const CToolRange* pPen) {
  if (!pPen) return;
  m_crLine = static_cast<COLORREF>(pPen->m_crLine);
  m_crFill = static_cast<COLORREF>(pPen->m_crFill);
}

void CToolColorDlg::GetPen(CToolRange* pOut) const {
  if (!pOut) return;
  pOut->m_crLine = static_cast<int>(m_crLine);
  pOut->m_crFill = static_cast<int>(m_crFill);
}

void CToolColorDlg::SetDefaultColors(COLORREF clrLine, COLORREF clrFill) {
  m_crDefaultLine = clrLine;
  m_crDefaultFill = clrFill;
}

void CToolColorDlg::SetPalette(const COLORREF* pColors, int nCount) {
  m_nPalette = pColors ? std::clamp(nCount, 0, 64) : 0;
  std::copy(pColors, pColors + m_nPalette, m_palette);
}

void CToolColorDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TOOL_LINE_COLOR, m_cpLine);
  DDX_Control(pDX, IDC_TOOL_FILL_COLOR, m_cpFill);
  // The pickers hold the colours (-1: the default shows until one is chosen).
  if (pDX->m_bSaveAndValidate) {
    m_crLine = m_cpLine.GetColor();
    m_crFill = m_cpFill.GetColor();
  } else {
    m_cpLine.SetColor(m_crLine);
    m_cpFill.SetColor(m_crFill);
  }
}

BOOL CToolColorDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_cpLine.ModifyCPStyle(0, 64);
  m_cpFill.ModifyCPStyle(0, 64);
  // Global for the toolkit's controls.
  XTThemeManager()->SetTheme(1);
  m_cpLine.SetDefaultColor(m_crDefaultLine);
  m_cpFill.SetDefaultColor(m_crDefaultFill);
  m_cpLine.SetPalette(m_palette, m_nPalette);
  m_cpFill.SetPalette(m_palette, m_nPalette);
  // The fill picker and its label go together: only boxes and ellipses are filled.
  if (!m_bFillEnabled) {
    if (CWnd* pLabel = GetDlgItem(IDC_TOOL_FILL_LABEL)) pLabel->EnableWindow(FALSE);
    if (m_cpFill.m_hWnd) m_cpFill.EnableWindow(FALSE);
  }
  return TRUE;
}

void CToolColorDlg::OnColorChosen(UINT) { UpdateData(TRUE); }
