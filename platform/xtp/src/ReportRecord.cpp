#include "XTPReportControl.h"

IMPLEMENT_SERIAL(CXTPReportRecord, CCmdTarget, 0)

CXTPReportRecord::~CXTPReportRecord() {
  RemoveAll();
  delete m_pPreviewItem;
  delete m_pChildren;
}

void CXTPReportRecord::SetPreviewItem(CXTPReportRecordItemPreview* pItemPreview) {
  if (pItemPreview == m_pPreviewItem) return;
  delete m_pPreviewItem;
  m_pPreviewItem = pItemPreview;
  if (pItemPreview) pItemPreview->m_pRecord = this;
}

CXTPReportRecordItem* CXTPReportRecord::AddItem(CXTPReportRecordItem* pItem) {
  if (!pItem) return nullptr;
  pItem->m_pRecord = this;
  m_arrItems.Add(pItem);
  return pItem;
}

CXTPReportRecordItem* CXTPReportRecord::GetItem(int nIndex) const {
  return nIndex >= 0 && nIndex < GetItemCount() ? m_arrItems[nIndex] : nullptr;
}

CXTPReportRecordItem* CXTPReportRecord::GetItem(CXTPReportColumn* pColumn) const {
  return pColumn ? GetItem(pColumn->GetItemIndex()) : nullptr;
}

int CXTPReportRecord::IndexOf(const CXTPReportRecordItem* pItem) const {
  for (int i = 0; i < GetItemCount(); i++)
    if (m_arrItems[i] == pItem) return i;
  return -1;
}

void CXTPReportRecord::RemoveAll() {
  for (int i = 0; i < GetItemCount(); i++) delete m_arrItems[i];
  m_arrItems.RemoveAll();
}

CXTPReportRecords* CXTPReportRecord::GetChilds() {
  if (!m_pChildren) m_pChildren = new CXTPReportRecords(this);
  return m_pChildren;
}

BOOL CXTPReportRecord::HasChildren() const { return m_pChildren && m_pChildren->GetCount() > 0; }

CXTPReportRecord* CXTPReportRecord::GetParentRecord() const { return m_pRecords ? m_pRecords->GetOwnerRecord() : nullptr; }

void CXTPReportRecord::Delete() {
  if (m_pRecords)
    m_pRecords->RemoveRecord(this);
  else
    delete this;
}

// ---- collection

CXTPReportRecords::~CXTPReportRecords() {
  // Deleting a collection does not notify: its control is going too.
  for (int i = 0; i < GetCount(); i++) delete m_arr[i];
}

CXTPReportControl* CXTPReportRecords::GetControl() const {
  const CXTPReportRecords* top = this;
  while (top->m_pOwnerRecord && top->m_pOwnerRecord->m_pRecords) top = top->m_pOwnerRecord->m_pRecords;
  return top->m_pControl;
}

CXTPReportRecord* CXTPReportRecords::Add(CXTPReportRecord* pRecord) {
  if (!pRecord) return nullptr;
  pRecord->m_pRecords = this;
  pRecord->m_nIndex = (int)m_arr.Add(pRecord);
  return pRecord;
}

void CXTPReportRecords::InsertAt(int nIndex, CXTPReportRecord* pRecord) {
  if (!pRecord) return;
  if (nIndex < 0 || nIndex > GetCount()) nIndex = GetCount();
  pRecord->m_pRecords = this;
  m_arr.InsertAt(nIndex, pRecord);
  UpdateIndexes(nIndex);
}

void CXTPReportRecords::Forget(CXTPReportRecord* pRecord) {
  if (CXTPReportControl* control = GetControl()) control->OnRecordRemoved(pRecord);
}

void CXTPReportRecords::RemoveAt(int nIndex) {
  CXTPReportRecord* pRecord = GetAt(nIndex);
  if (!pRecord) return;
  Forget(pRecord);
  m_arr.RemoveAt(nIndex);
  UpdateIndexes(nIndex);
  pRecord->m_pRecords = nullptr;
  delete pRecord;
}

BOOL CXTPReportRecords::RemoveRecord(CXTPReportRecord* pRecord) {
  int i = IndexOf(pRecord);
  if (i < 0) return FALSE;
  RemoveAt(i);
  return TRUE;
}

void CXTPReportRecords::RemoveAll() {
  CXTPReportControl* control = GetControl();
  // The whole top collection: every row goes at once.
  if (control && m_pControl == control) {
    control->CancelEdit(FALSE);
    control->ReleaseRows();
    control = nullptr;
  }
  for (int i = 0; i < GetCount(); i++) {
    if (control) control->OnRecordRemoved(m_arr[i]);
    m_arr[i]->m_pRecords = nullptr;
    delete m_arr[i];
  }
  m_arr.RemoveAll();
}

int CXTPReportRecords::IndexOf(const CXTPReportRecord* pRecord) const {
  if (pRecord && pRecord->m_pRecords == this && pRecord->m_nIndex >= 0 && pRecord->m_nIndex < GetCount() &&
      m_arr[pRecord->m_nIndex] == pRecord)
    return pRecord->m_nIndex;
  for (int i = 0; i < GetCount(); i++)
    if (m_arr[i] == pRecord) return i;
  return -1;
}

void CXTPReportRecords::UpdateIndexes(int nFrom) {
  for (int i = nFrom < 0 ? 0 : nFrom; i < GetCount(); i++) m_arr[i]->m_nIndex = i;
}
