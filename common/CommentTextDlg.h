#pragma once
// The comment tool's text dialog (template 25004): the comment's text, font
// size, bold/italic/underline, alignment and colour, shown in the edit box
// with that font and colour. While an existing figure is edited, every
// change goes to the tool at once so the figure on the chart follows.
#include <afxext.h>
#include <afxwin.h>

#include <OwnerDrawCaptionDlg.h>
#include <ZephColorPicker.h>

#define IDD_COMMENT_TEXT 25004
#define IDC_COMMENT_EDIT 25016
#define IDC_COMMENT_SIZE 1242
#define IDC_COMMENT_SWATCH 5824
#define IDR_COMMENT_STYLES 25005  // toolbar and bitmap: 25006 bold, 25007 italic, 25008 underline
#define IDR_COMMENT_ALIGN 25009   // toolbar and bitmap: 25010-25012 left, centre, right
#define ID_COMMENT_BOLD 25006
#define ID_COMMENT_ITALIC 25007
#define ID_COMMENT_UNDERLINE 25008
#define ID_COMMENT_ALIGN_FIRST 25010
#define ID_COMMENT_ALIGN_LAST 25012
#define ID_COMMENT_APPLY 25013
#define IDS_COMMENT_PROMPT 60325
#define IDS_COMMENT_EMPTY 35088

#define WM_COMMENT_REFRESH 1668     // wParam 1: also preview
#define WM_COMMENT_TEXTCOLOR 1223   // the swatch's new colour in wParam

enum { COMMENT_BOLD = 1, COMMENT_ITALIC = 2, COMMENT_UNDERLINE = 4 };

// The comment tool's live update: redraws figure nFigure of the chart window.
class ICommentPreviewTarget {
 public:
  virtual void UpdateComment(CWnd* pChart, LPCSTR lpszText, int nFontSize, int nAlign, COLORREF clr, int nStyle,
                             int nFigure) = 0;

 protected:
  ~ICommentPreviewTarget() = default;
};

// The colour field: a frame around the colour; a click opens the colour popup.
class CColorSwatchWnd : public CZephColorPicker {
 public:
  CColorSwatchWnd() { SetColor(RGB(255, 0, 0)); }

 protected:
  // The palette is the scheme's symbol colours; the popup stays inside the dialog.
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  // The dialog takes the new colour as WM_COMMENT_TEXTCOLOR.
  afx_msg LRESULT OnColorChosen(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

class CCommentTextDlg : public COwnerDrawCaptionDlg {
 public:
  explicit CCommentTextDlg(CWnd* pParent);
  ~CCommentTextDlg() override;

  // The figure colour and the edit's text colour.
  void SetColor(COLORREF clr);
  void SetFontSize(int nSize);
  // The style bits and alignment the edit starts with.
  void SetStyle(int nStyle) { m_nStyle = nStyle; }
  void SetAlign(int nAlign) { m_nAlign = nAlign; }
  // The figure's own text (no prompt then).
  void SetText(LPCSTR lpszText);
  void SetPreviewTarget(ICommentPreviewTarget* pTool, CWnd* pChart, int nFigure);

  CString GetText() const { return m_strText; }
  int GetFontSize() const;
  int GetStyle() const { return m_nStyle; }
  int GetAlign() const { return m_nAlign; }
  COLORREF GetColor() const { return m_clrFigure; }
  COLORREF GetTextColor() const { return m_clrText; }
  BOOL IsPrompt() const { return m_bPrompt; }
  CRect GetClipRect() const { return m_rcClip; }
  const LOGFONTA& GetEditLogFont() const { return m_lfEdit; }

  // The font of the edit from the size and style; with bPreview the tool hears of it.
  void ApplyFont(BOOL bPreview);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTextColor(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  afx_msg void OnStyle(UINT nID);
  afx_msg void OnAlign(UINT nID);
  afx_msg void OnApply();
  afx_msg void OnSizeSelEndOk();
  afx_msg void OnEditSetFocus();
  afx_msg void OnEditChange();
  afx_msg void OnEditScroll();
  afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  void Preview();
  void UpdateToolbarButtons();
  static void InstallScrollHook();
  static void RemoveScrollHook();
  static LRESULT CALLBACK ScrollHookProc(int nCode, WPARAM wParam, LPARAM lParam);

  CString m_strText;
  BOOL m_bPrompt = TRUE;
  CString m_strSize = "12";
  int m_nSize = 12;
  CToolBar m_tbStyle;
  CToolBar m_tbAlign;
  CColorSwatchWnd m_wndSwatch;
  int m_nStyle = 0;
  int m_nAlign = 0;
  COLORREF m_clrFigure = RGB(255, 0, 0);
  COLORREF m_clrText = RGB(255, 0, 0);
  ICommentPreviewTarget* m_pTool = nullptr;
  CWnd* m_pChart = nullptr;
  int m_nFigure = -1;
  CFont* m_pEditFont = nullptr;  // owned
  LOGFONTA m_lfEdit{};
  BOOL m_bHooked = FALSE;
  CRect m_rcClip;
};
