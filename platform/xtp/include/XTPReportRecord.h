#pragma once
// Records of the report control: one item per column index, child records
// for trees. A record owns its items; a collection owns its records.
#include <afxtempl.h>

#include "XTPReportRecordItem.h"

class CXTPReportRecords;

class CXTPReportRecord : public CCmdTarget {
  DECLARE_SERIAL(CXTPReportRecord)

 public:
  CXTPReportRecord() = default;
  ~CXTPReportRecord() override;

  // Adds pItem (taken over) as the next item; returns it.
  CXTPReportRecordItem* AddItem(CXTPReportRecordItem* pItem);
  CXTPReportRecordItem* GetItem(int nIndex) const;
  // The item the column shows (by its item index).
  CXTPReportRecordItem* GetItem(CXTPReportColumn* pColumn) const;
  int GetItemCount() const { return (int)m_arrItems.GetSize(); }
  int IndexOf(const CXTPReportRecordItem* pItem) const;
  void RemoveAll();

  // Lets the record colour or re-text an item just before it is drawn. In
  // virtual mode the template record reads pDrawArgs->pRow->GetIndex() here.
  virtual void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pItemMetrics) {}

  // The preview line shown under the items in preview mode (taken over;
  // NULL removes it).
  void SetPreviewItem(CXTPReportRecordItemPreview* pItemPreview);
  CXTPReportRecordItemPreview* GetItemPreview() const { return m_pPreviewItem; }

  // Child records (made on first call).
  CXTPReportRecords* GetChilds();
  BOOL HasChildren() const;
  CXTPReportRecord* GetParentRecord() const;
  CXTPReportRecords* GetRecords() const { return m_pRecords; }
  int GetIndex() const { return m_nIndex; }
  BOOL IsVisible() const { return m_bVisible; }
  void SetVisible(BOOL bVisible) { m_bVisible = bVisible; }
  BOOL IsExpanded() const { return m_bExpanded; }
  void SetExpanded(BOOL bExpanded) { m_bExpanded = bExpanded; }
  BOOL IsLocked() const { return m_bLocked; }
  void SetLocked(BOOL bLocked) { m_bLocked = bLocked; }
  // Removes the record from its collection and deletes it.
  void Delete();

 protected:
  friend class CXTPReportRecords;
  CArray<CXTPReportRecordItem*, CXTPReportRecordItem*> m_arrItems;  // owned
  CXTPReportRecords* m_pChildren = nullptr;                         // owned
  CXTPReportRecordItemPreview* m_pPreviewItem = nullptr;            // owned
  CXTPReportRecords* m_pRecords = nullptr;                          // the collection holding this record
  int m_nIndex = -1;
  BOOL m_bVisible = TRUE;
  BOOL m_bExpanded = TRUE;
  BOOL m_bLocked = FALSE;
};

class CXTPReportRecords : public CCmdTarget {
 public:
  // pOwnerRecord: the record these are children of (NULL at the top).
  explicit CXTPReportRecords(CXTPReportRecord* pOwnerRecord = NULL) : m_pOwnerRecord(pOwnerRecord) {}
  ~CXTPReportRecords() override;

  int GetCount() const { return (int)m_arr.GetSize(); }
  CXTPReportRecord* GetAt(int nIndex) const { return nIndex >= 0 && nIndex < GetCount() ? m_arr[nIndex] : nullptr; }
  // Taken over; returns pRecord.
  CXTPReportRecord* Add(CXTPReportRecord* pRecord);
  void InsertAt(int nIndex, CXTPReportRecord* pRecord);
  // Deletes the record(s): the control forgets their rows at once.
  void RemoveAt(int nIndex);
  BOOL RemoveRecord(CXTPReportRecord* pRecord);
  void RemoveAll();
  int IndexOf(const CXTPReportRecord* pRecord) const;
  CXTPReportRecord* GetOwnerRecord() const { return m_pOwnerRecord; }
  CXTPReportControl* GetControl() const;
  void SetControl(CXTPReportControl* pControl) { m_pControl = pControl; }

 private:
  void UpdateIndexes(int nFrom);
  void Forget(CXTPReportRecord* pRecord);
  CArray<CXTPReportRecord*, CXTPReportRecord*> m_arr;  // owned
  CXTPReportRecord* m_pOwnerRecord;
  CXTPReportControl* m_pControl = nullptr;  // the top collection's control
};
