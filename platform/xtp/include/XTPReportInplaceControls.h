#pragma once
// The report control's in-place editors: the edit over a cell, the list of
// choices under it and the buttons beside it. The control owns one edit and
// one list (a subclass may replace either); buttons belong to edit options.
#include <afxwin.h>

#include "XTPReportRecordItem.h"

// What the editor is editing.
class CXTPReportInplaceControl : public XTP_REPORTRECORDITEM_ARGS {
 public:
  virtual ~CXTPReportInplaceControl() = default;
  virtual void SetItemArgs(XTP_REPORTRECORDITEM_ARGS* pItemArgs);
  CXTPReportRecordItem* GetItem() const { return pItem; }
};

class CXTPReportInplaceEdit : public CEdit, public CXTPReportInplaceControl {
  DECLARE_DYNAMIC(CXTPReportInplaceEdit)

 public:
  CXTPReportInplaceEdit() = default;
  ~CXTPReportInplaceEdit() override;

  // Shows the edit over the item's cell with its caption (the window made on first use).
  virtual void Create(XTP_REPORTRECORDITEM_ARGS* pItemArgs);
  // Hides the edit and forgets the item.
  void HideWindow();
  // The text changed by the program, not the user: no change is reported.
  void SetWindowTextQuiet(LPCSTR lpszText);
  // The text when editing began.
  CString GetEditText() const { return m_strValue; }
  // Pass the whole of a choice to the text (choices-only columns take no typing).
  void SetChoicesOnly(BOOL b) { m_bChoicesOnly = b; }

 protected:
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnDestroy();

  CString m_strValue;
  CFont m_fntEdit;
  BOOL m_bQuiet = FALSE;
  BOOL m_bChoicesOnly = FALSE;
  DECLARE_MESSAGE_MAP()
};

class CXTPReportInplaceList : public CListBox, public CXTPReportInplaceControl {
  DECLARE_DYNAMIC(CXTPReportInplaceList)

 public:
  CXTPReportInplaceList() = default;
  ~CXTPReportInplaceList() override;

  // Drops the choices down under the cell, the current one selected.
  virtual void Create(XTP_REPORTRECORDITEM_ARGS* pItemArgs, CXTPReportRecordItemConstraints* pConstaints);
  // The selected choice goes to the item; the list closes.
  virtual void Apply();
  virtual void Cancel();

 protected:
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnDestroy();

  CXTPReportRecordItemConstraints* m_pConstraints = nullptr;
  BOOL m_bApply = FALSE;
  DECLARE_MESSAGE_MAP()
};

class CXTPReportInplaceButton : public CWnd, public CXTPReportInplaceControl {
  DECLARE_DYNAMIC(CXTPReportInplaceButton)

 public:
  explicit CXTPReportInplaceButton(UINT nID);
  ~CXTPReportInplaceButton() override;

  // Shows the button for the item: inside the cell at the right of rcButtons
  // (whose right edge then moves left of it), else just right of rcButtons.
  virtual void Create(XTP_REPORTRECORDITEM_ARGS* pItemArgs, CRect& rcButtons);
  UINT GetID() const { return m_nID; }
  int GetWidth() const { return m_nWidth; }
  void SetWidth(int nWidth) { m_nWidth = nWidth; }
  BOOL IsInsideCellButton() const { return m_bInsideCell; }
  void SetInsideCellButton(BOOL bInside) { m_bInsideCell = bInside; }
  BOOL IsPressed() const { return m_bPressed; }

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);

  UINT m_nID;
  int m_nWidth = 17;
  BOOL m_bInsideCell = FALSE;
  BOOL m_bPressed = FALSE;
  DECLARE_MESSAGE_MAP()
};

// The buttons shown for the item being edited (not owned).
class CXTPReportInplaceButtons : public CArray<CXTPReportInplaceButton*, CXTPReportInplaceButton*> {};
