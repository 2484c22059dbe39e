#pragma once
// Cells of the report control: the record item and its text, number and
// date-time kinds, their edit options (choices, in-place buttons) and links.
#include <afxdisp.h>
#include <afxtempl.h>

#include <typeinfo>

#include "XTPReportDefines.h"

class CXTPReportRecordItemConstraint;
class CXTPReportPaintManager;

// A link inside an item's text: nHyperTextBegin characters in, nHyperTextLen long.
class CXTPReportHyperlink : public CCmdTarget {
 public:
  CXTPReportHyperlink(int nHyperTextBegin = 0, int nHyperTextLen = 0)
      : m_nHyperTextBegin(nHyperTextBegin), m_nHyperTextLen(nHyperTextLen) {}
  int m_nHyperTextBegin;
  int m_nHyperTextLen;
  CRect m_rcHyperSpot;  // where it was last drawn, for hit tests
};

class CXTPReportHyperlinks {
 public:
  CXTPReportHyperlinks() = default;
  CXTPReportHyperlinks(const CXTPReportHyperlinks&) = delete;
  CXTPReportHyperlinks& operator=(const CXTPReportHyperlinks&) = delete;
  ~CXTPReportHyperlinks() { RemoveAll(); }
  int GetSize() const { return (int)m_arr.GetSize(); }
  CXTPReportHyperlink* GetAt(int i) const { return i >= 0 && i < GetSize() ? m_arr[i] : nullptr; }
  int Add(CXTPReportHyperlink* p) { return (int)m_arr.Add(p); }  // taken over
  void RemoveAll();

 private:
  CArray<CXTPReportHyperlink*, CXTPReportHyperlink*> m_arr;
};

// One choice of an edit list: its text and the value it stands for.
class CXTPReportRecordItemConstraint : public CCmdTarget {
 public:
  CString m_strConstraint;
  DWORD_PTR m_dwData = 0;
  int GetIndex() const { return m_nIndex; }

 private:
  friend class CXTPReportRecordItemConstraints;
  int m_nIndex = 0;
};

class CXTPReportRecordItemConstraints {
 public:
  CXTPReportRecordItemConstraints() = default;
  CXTPReportRecordItemConstraints(const CXTPReportRecordItemConstraints&) = delete;
  CXTPReportRecordItemConstraints& operator=(const CXTPReportRecordItemConstraints&) = delete;
  ~CXTPReportRecordItemConstraints() { RemoveAll(); }
  int GetCount() const { return (int)m_arr.GetSize(); }
  CXTPReportRecordItemConstraint* GetAt(int i) const { return i >= 0 && i < GetCount() ? m_arr[i] : nullptr; }
  CXTPReportRecordItemConstraint* Add(LPCSTR lpszConstraint, DWORD_PTR dwData);
  void RemoveAll();

 private:
  CArray<CXTPReportRecordItemConstraint*, CXTPReportRecordItemConstraint*> m_arr;
};

// How an item is edited: free text or only the choices, and the in-place
// buttons beside the cell. A column owns one; an item may have its own.
class CXTPReportRecordItemEditOptions : public CCmdTarget {
 public:
  CXTPReportRecordItemEditOptions();
  ~CXTPReportRecordItemEditOptions() override;

  CXTPReportRecordItemConstraint* AddConstraint(LPCSTR lpszConstraint, DWORD_PTR dwData = 0);
  CXTPReportRecordItemConstraints* GetConstraints() { return &m_constraints; }
  CXTPReportRecordItemConstraint* FindConstraint(DWORD_PTR dwData);
  CXTPReportRecordItemConstraint* FindConstraint(LPCSTR lpszConstraint);
  // A drop-down button (id XTP_ID_REPORT_COMBOBUTTON) or "..." button
  // (XTP_ID_REPORT_EXPANDBUTTON); owned by these options.
  CXTPReportInplaceButton* AddComboButton(BOOL bInside = FALSE);
  CXTPReportInplaceButton* AddExpandButton(BOOL bInside = FALSE);
  CXTPReportInplaceButton* GetButton(int nIndex);
  int GetButtonCount() const { return (int)arrInplaceButtons.GetSize(); }
  void RemoveButtons();

  BOOL m_bAllowEdit = TRUE;        // free text may be typed
  BOOL m_bConstraintEdit = FALSE;  // only the choices are accepted
  BOOL m_bSelectTextOnEdit = TRUE;
  int m_nMaxLength = 0;
  DWORD m_dwEditStyle = ES_AUTOHSCROLL;
  CArray<CXTPReportInplaceButton*, CXTPReportInplaceButton*> arrInplaceButtons;

 private:
  CXTPReportRecordItemConstraints m_constraints;
};

class CXTPReportRecord;

// What an item sorts by where a key can stand for its Compare, taken once per
// row before a sort. Two items whose keys have the same kind (a tag of the
// class that gives it) compare as their keys do: the text byte by byte when
// the kind has one, else the number; any other pair goes through Compare.
struct XTP_REPORTRECORDITEM_SORTKEY {
  const void* pKind = nullptr;
  double dValue = 0;
  LPCSTR pszText = nullptr;  // the item's own text, unchanged while the rows sort
};

// A key of class T's kind (its type is the tag) for an item of exactly that
// class: one derived from it may compare otherwise.
template <class T>
BOOL XTPSortKeyOfClass(const T* pItem, double dValue, LPCSTR pszText, XTP_REPORTRECORDITEM_SORTKEY* pKey) {
  if (typeid(*pItem) != typeid(T)) return FALSE;
  pKey->pKind = &typeid(T);
  pKey->dValue = dValue;
  pKey->pszText = pszText;
  return TRUE;
}

class CXTPReportRecordItem : public CCmdTarget {
  DECLARE_SERIAL(CXTPReportRecordItem)

 public:
  CXTPReportRecordItem();
  ~CXTPReportRecordItem() override;

  // The text shown in pColumn (pColumn may be NULL).
  virtual CString GetCaption(CXTPReportColumn* pColumn);
  // <0, 0, >0 as this item sorts before, with or after pItem in pColumn.
  virtual int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem);
  // Fills pKey when a key stands for Compare in pColumn. A kind gives its key
  // for its own class only: a derived class that compares the same way says so
  // by overriding this with a kind of its own. Here: none.
  virtual BOOL GetSortKey(CXTPReportColumn* pColumn, XTP_REPORTRECORDITEM_SORTKEY* pKey);
  // Draws the cell; answers the width of the caption drawn.
  virtual int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs);
  virtual void OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics);
  // Draws the check box at the left of rcItem and moves rcItem.left past it.
  virtual void DrawCheckBox(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, CRect& rcItem);
  virtual void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics);
  // A click: check box, link, editing, then NM_CLICK to the owner.
  virtual void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs);
  virtual void OnDblClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs);
  // Mouse moves over the cell (the control's mouse flags), and the signals
  // grids send their items (flags with bits above MK_ of their own).
  virtual void OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* pControl = NULL);
  virtual CString GetTooltip() const { return m_strTooltip; }

  // Editing: asked, begun, the text changed, validated, ended.
  virtual BOOL OnRequestEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs);
  virtual void OnBeginEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs);
  virtual void OnCancelEdit(CXTPReportControl* pControl, BOOL bApply);
  virtual void OnValidateEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs);
  virtual void OnEditChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs, LPCSTR szText);
  virtual void OnConstraintChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs, CXTPReportRecordItemConstraint* pConstraint);
  virtual void OnInplaceButtonDown(CXTPReportInplaceButton* pButton);
  // The item's own edit options when it has them, else the column's.
  virtual CXTPReportRecordItemEditOptions* GetEditOptions(CXTPReportColumn* pColumn);

  CXTPReportRecord* GetRecord() const { return m_pRecord; }
  int GetIndex() const;  // position in its record, -1 when in none

  BOOL IsEditable() const { return m_bEditable; }
  void SetEditable(BOOL bEditable = TRUE) { m_bEditable = bEditable; }
  BOOL IsFocusable() const { return m_bFocusable; }
  void SetFocusable(BOOL b) { m_bFocusable = b; }
  BOOL HasCheckbox() const { return m_bHasCheckbox; }
  void HasCheckbox(BOOL bHasCheckbox) { m_bHasCheckbox = bHasCheckbox; }
  BOOL IsChecked() const { return m_bChecked; }
  virtual void SetChecked(BOOL bChecked) { m_bChecked = bChecked; }
  int GetIconIndex() const { return m_nIconIndex; }
  void SetIconIndex(int nIconIndex) { m_nIconIndex = nIconIndex; }
  void SetTextColor(COLORREF clr) { m_clrText = clr; }
  COLORREF GetTextColor() const { return m_clrText; }
  void SetBackgroundColor(COLORREF clr) { m_clrBackground = clr; }
  COLORREF GetBackgroundColor() const { return m_clrBackground; }
  void SetBold(BOOL bBold = TRUE) { m_bBoldText = bBold; }
  BOOL IsBold() const { return m_bBoldText; }
  // A font of the caller's, kept only as a pointer.
  virtual void SetFont(CFont* pFont) { m_pFontCaption = pFont; }
  CFont* GetFont() const { return m_pFontCaption; }
  void SetTooltip(LPCSTR lpszTooltip) { m_strTooltip = lpszTooltip; }
  void SetCaption(LPCSTR lpszCaption) { m_strCaption = lpszCaption; }
  void SetFormatString(LPCSTR lpszFormat) { m_strFormatString = lpszFormat; }
  CString GetFormatString() const { return m_strFormatString; }
  void SetAlignment(int nAlignment) { m_nAlignment = nAlignment; }
  int GetAlignment() const { return m_nAlignment; }
  DWORD_PTR GetItemData() const { return m_dwData; }
  void SetItemData(DWORD_PTR dwData) { m_dwData = dwData; }
  // What groups the item's record (the caption unless one was set).
  virtual CString GetGroupCaption(CXTPReportColumn* pColumn) { return m_strGroupCaption.IsEmpty() ? GetCaption(pColumn) : m_strGroupCaption; }
  void SetGroupCaption(LPCSTR lpszCaption) { m_strGroupCaption = lpszCaption; }
  // The item's own edit options (made on first call).
  CXTPReportRecordItemEditOptions* GetEditOptions();
  CXTPReportHyperlinks* GetHyperlinks();
  int GetHyperlinksCount() const { return m_pHyperlinks ? m_pHyperlinks->GetSize() : 0; }
  CXTPReportHyperlink* GetHyperlinkAt(int i) const { return m_pHyperlinks ? m_pHyperlinks->GetAt(i) : nullptr; }
  int AddHyperlink(CXTPReportHyperlink* pHyperlink) { return GetHyperlinks()->Add(pHyperlink); }
  // The link under ptClient (where it was last drawn), or -1.
  int HitTestHyperlink(CPoint ptClient) const;
  CRect GetCheckboxRect() const { return m_rcGlyph; }

 protected:
  friend class CXTPReportRecord;
  CXTPReportRecord* m_pRecord = nullptr;
  CString m_strCaption;  // set caption; empty: the item's own
  CString m_strFormatString = "%s";
  CString m_strTooltip;
  CString m_strGroupCaption;
  BOOL m_bEditable = TRUE;
  BOOL m_bFocusable = TRUE;
  BOOL m_bHasCheckbox = FALSE;
  BOOL m_bChecked = FALSE;
  BOOL m_bBoldText = FALSE;
  int m_nIconIndex = XTP_REPORT_NOICON;
  int m_nAlignment = -1;  // DT_ format; -1 the column's
  COLORREF m_clrText = XTP_REPORT_COLOR_DEFAULT;
  COLORREF m_clrBackground = XTP_REPORT_COLOR_DEFAULT;
  CFont* m_pFontCaption = nullptr;
  DWORD_PTR m_dwData = 0;
  CRect m_rcGlyph;  // check box as last drawn
  CXTPReportRecordItemEditOptions* m_pEditOptions = nullptr;  // owned
  CXTPReportHyperlinks* m_pHyperlinks = nullptr;             // owned
};

class CXTPReportRecordItemText : public CXTPReportRecordItem {
  DECLARE_SERIAL(CXTPReportRecordItemText)

 public:
  CXTPReportRecordItemText(LPCSTR szText = "");
  CString GetCaption(CXTPReportColumn* pColumn) override;
  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
  BOOL GetSortKey(CXTPReportColumn* pColumn, XTP_REPORTRECORDITEM_SORTKEY* pKey) override;  // the text
  void OnEditChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs, LPCSTR szText) override;
  CString GetValue() const { return m_strText; }
  void SetValue(LPCSTR szText) { m_strText = szText; }

 protected:
  CString m_strText;
};

class CXTPReportRecordItemNumber : public CXTPReportRecordItem {
  DECLARE_SERIAL(CXTPReportRecordItemNumber)

 public:
  CXTPReportRecordItemNumber(double dValue = 0);
  CXTPReportRecordItemNumber(double dValue, LPCSTR strFormat);
  CString GetCaption(CXTPReportColumn* pColumn) override;
  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
  BOOL GetSortKey(CXTPReportColumn* pColumn, XTP_REPORTRECORDITEM_SORTKEY* pKey) override;  // the value
  void OnEditChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs, LPCSTR szText) override;
  double GetValue() const { return m_dValue; }
  void SetValue(double dValue) { m_dValue = dValue; }

 protected:
  double m_dValue;
};

// The line shown under a record's items in preview mode (CXTPReportRecord::
// SetPreviewItem): its text in the paint manager's preview font and colour,
// across the row, at most m_nMaxPreviewLines lines.
class CXTPReportRecordItemPreview : public CXTPReportRecordItem {
  DECLARE_SERIAL(CXTPReportRecordItemPreview)

 public:
  CXTPReportRecordItemPreview(LPCSTR szPreviewText = "");
  CString GetCaption(CXTPReportColumn* pColumn) override { return m_strPreviewText; }
  virtual CString GetPreviewText() const { return m_strPreviewText; }
  void SetPreviewText(LPCSTR szText) { m_strPreviewText = szText ? szText : ""; }
  // Its height in a row nWidth wide (0 for an empty text).
  virtual int GetPreviewHeight(CXTPReportPaintManager* pPaintManager, int nWidth);
  virtual void DrawPreviewItem(CDC* pDC, CXTPReportPaintManager* pPaintManager, CRect rcPreview);

 protected:
  CString m_strPreviewText;
};

// A date-time cell. Its group caption is its own: a subclass answers
// GetGroupCaption (ages, weeks, ...) and the rows group by it, ordered by
// the value.
class CXTPReportRecordItemDateTime : public CXTPReportRecordItem {
  DECLARE_SERIAL(CXTPReportRecordItemDateTime)

 public:
  CXTPReportRecordItemDateTime() : CXTPReportRecordItemDateTime(COleDateTime()) {}
  explicit CXTPReportRecordItemDateTime(COleDateTime odtValue);
  CString GetCaption(CXTPReportColumn* pColumn) override;
  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
  BOOL GetSortKey(CXTPReportColumn* pColumn, XTP_REPORTRECORDITEM_SORTKEY* pKey) override;  // the date
  void OnEditChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs, LPCSTR szText) override;
  COleDateTime GetValue() const { return m_odtValue; }
  void SetValue(const COleDateTime& odtValue) { m_odtValue = odtValue; }

 protected:
  COleDateTime m_odtValue;
};
