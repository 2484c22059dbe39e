#pragma once
// Rows: what the control shows of a record, in the order it shows them.
#include <afxtempl.h>

#include <vector>

#include "XTPReportRecord.h"

class CXTPReportRows;

class CXTPReportRow : public CCmdTarget {
 public:
  CXTPReportRow() = default;
  ~CXTPReportRow() override;

  void InitRow(CXTPReportControl* pControl, CXTPReportRecord* pRecord);
  CXTPReportRecord* GetRecord() const { return m_pRecord; }
  CXTPReportControl* GetControl() const { return m_pControl; }
  // Position among the rows shown (the virtual row in virtual mode).
  int GetIndex() const { return m_nIndex; }
  BOOL IsFocused() const;
  BOOL IsSelected() const;
  void SetSelected(BOOL bSelected);

  // The height of the row drawn nWidth wide.
  virtual int GetHeight(CDC* pDC, int nWidth);
  // The preview line's part of the height (0 outside preview mode).
  int GetPreviewHeight(int nWidth) const;
  virtual void Draw(CDC* pDC, CRect rcRow, int nLeftOffset);
  // The item under pt (client coordinates); its cell and column on request.
  virtual CXTPReportRecordItem* HitTest(CPoint ptPoint, CRect* pRectItem = NULL, CXTPReportColumn** ppColumn = NULL) const;
  // The item's cell in client coordinates (empty when not shown).
  CRect GetItemRect(CXTPReportRecordItem* pItem);
  // The metrics an item is drawn with: the item's, then the record's say.
  virtual void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pItemMetrics);
  // Fills pTI for the item under point; the tool id, or -1.
  virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI);
  virtual void OnClick(CPoint ptClicked);
  virtual void OnDblClick(CPoint ptClicked);

  CRect GetRect() const { return m_rcRow; }
  int GetTreeDepth() const { return m_nRowLevel; }
  BOOL HasChildren() const { return !m_arrChilds.empty(); }
  int GetChildCount() const { return (int)m_arrChilds.size(); }
  CXTPReportRow* GetChild(int i) const { return i >= 0 && i < GetChildCount() ? m_arrChilds[i] : nullptr; }
  CXTPReportRow* GetParentRow() const { return m_pParentRow; }
  BOOL IsExpanded() const { return m_bExpanded; }
  virtual void SetExpanded(BOOL bExpanded);
  virtual BOOL IsGroupRow() const { return FALSE; }
  // Where the expand glyph was last drawn (hit tests).
  CRect m_rcCollapse;

 protected:
  // A click or double click at the point sent to the item under it, or to the owner.
  void DispatchClick(CPoint ptClicked, BOOL bDouble);

  friend class CXTPReportControl;
  friend class CXTPReportRows;
  friend class CXTPReportSelectedRows;
  CXTPReportControl* m_pControl = nullptr;
  BOOL m_bSelected = FALSE;
  CXTPReportRecord* m_pRecord = nullptr;
  CXTPReportRow* m_pParentRow = nullptr;
  std::vector<CXTPReportRow*> m_arrChilds;  // owned by the control
  int m_nIndex = -1;
  int m_nRowLevel = 0;
  BOOL m_bExpanded = TRUE;
  CRect m_rcRow;  // as last drawn
};

// A row heading the records that share a group column's caption: it has no
// record, its children are the next group level or the records.
class CXTPReportGroupRow : public CXTPReportRow {
 public:
  explicit CXTPReportGroupRow(LPCSTR lpszCaption = "") : m_strGroupText(lpszCaption) {}
  BOOL IsGroupRow() const override { return TRUE; }
  // "column: value"
  CString GetCaption() const { return m_strGroupText; }
  void SetCaption(LPCSTR lpszCaption) { m_strGroupText = lpszCaption; }
  void Draw(CDC* pDC, CRect rcRow, int nLeftOffset) override;
  // A double click opens or closes the group.
  void OnDblClick(CPoint ptClicked) override;

 protected:
  friend class CXTPReportControl;
  CString m_strGroupText;
  CString m_strKey;  // the captions of this group and those above it (keeps its state over Populate)
};

// The rows the control shows, in order; the control owns the row objects.
// In virtual mode the rows are made when first asked for.
class CXTPReportRows {
 public:
  explicit CXTPReportRows(CXTPReportControl* pControl) : m_pControl(pControl) {}
  int GetCount() const;
  CXTPReportRow* GetAt(int nIndex);
  // The first row showing pRecord, or NULL.
  CXTPReportRow* Find(CXTPReportRecord* pRecord);
  int IndexOf(const CXTPReportRow* pRow) const { return pRow ? pRow->GetIndex() : -1; }

 private:
  friend class CXTPReportControl;
  CXTPReportControl* m_pControl;
  std::vector<CXTPReportRow*> m_arr;
  int m_nVirtualCount = -1;  // >= 0 in virtual mode
};

class CXTPReportSelectedRows {
 public:
  explicit CXTPReportSelectedRows(CXTPReportControl* pControl) : m_pControl(pControl) {}
  int GetCount() const { return (int)m_arr.size(); }
  CXTPReportRow* GetAt(int nIndex) const { return nIndex >= 0 && nIndex < GetCount() ? m_arr[nIndex] : nullptr; }
  BOOL Contains(const CXTPReportRow* pRow) const;
  // The selection becomes pRow alone (none for NULL).
  void Select(CXTPReportRow* pRow);
  void Add(CXTPReportRow* pRow);
  void Remove(CXTPReportRow* pRow);
  void Invert(CXTPReportRow* pRow);
  // Every row from nIndexFrom to nIndexTo (either order) added.
  void AddBlock(int nIndexFrom, int nIndexTo);
  void Clear();

 private:
  friend class CXTPReportControl;
  void Changed();
  CXTPReportControl* m_pControl;
  std::vector<CXTPReportRow*> m_arr;
};
