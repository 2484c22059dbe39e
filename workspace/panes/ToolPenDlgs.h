#pragma once
// The two dialogs of a drawn figure's pen: the line dialog (template 11065:
// line style and width) and the colour dialog (template 11066: line colour
// and, for rectangles and ellipses, the fill colour).
#include <afxwin.h>

#include <ZephColorPicker.h>
#include <ZephLineStyleComboBox.h>
#include <ZephLineWidthComboBox.h>

#include "ToolDrawAttr.h"

#define IDD_TOOL_PEN 11065
#define IDD_TOOL_COLOR 11066
#define IDC_TOOL_PEN_STYLE 1243
#define IDC_TOOL_PEN_WIDTH 1242
#define IDC_TOOL_LINE_COLOR 1101
#define IDC_TOOL_FILL_COLOR 1102
#define IDC_TOOL_FILL_LABEL 1142
#define IDM_TOOL_FIGURE 25152  // the figure's menu: 25153 colours, 25154 line style
#define ID_TOOL_FIGURE_COLORS 25153
#define ID_TOOL_FIGURE_PEN 25154

class CToolPenDlg : public CDialog {
 public:
  explicit CToolPenDlg(CWnd* pParent);
  // Style and width from the pen; its colours are left alone both ways.
  void SetPen(const CToolRange* pPen);
  void GetPen(CToolRange* pOut) const;

  CZephLineStyleComboBox m_cbStyle;
  CZephLineWidthComboBox m_cbWidth;
  int m_nPenStyle = 0;  // 0..4
  int m_nPenWidth = 1;  // 1..5

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnStyleChanged();
  afx_msg void OnWidthChanged();
  DECLARE_MESSAGE_MAP()
};

class CToolColorDlg : public CDialog {
 public:
  explicit CToolColorDlg(CWnd* pParent);
  // The line and fill colours; style and width are left alone both ways.
  void SetPen(const CToolRange* pPen);
  void GetPen(CToolRange* pOut) const;
  void SetDefaultColors(COLORREF clrLine, COLORREF clrFill);
  // The colours the pickers offer.
  void SetPalette(const COLORREF* pColors, int nCount);

  CZephColorPicker m_cpLine;
  CZephColorPicker m_cpFill;
  COLORREF m_crLine = RGB(255, 0, 0);
  COLORREF m_crFill = RGB(0, 255, 0);
  COLORREF m_crDefaultLine = RGB(255, 0, 0);
  COLORREF m_crDefaultFill = RGB(0, 255, 0);
  int m_bFillEnabled = 1;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnColorChosen(UINT nID);
  DECLARE_MESSAGE_MAP()

 private:
  COLORREF m_palette[64] = {};
  int m_nPalette = 0;
};
