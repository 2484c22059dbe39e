/*
 * Holds a column set in one of two ways, through a handle from the stock manager or as a private
 * copy, and answers reads from whichever is held. Opening and attaching both release the previous
 * set first, which also drops the cached field list. Reads without a set return empty values, 0 or
 * -1.
 */
#include "TitleRef.h"

#include <ZephTitle.h>
#include <ZephTitleMgr.h>

#include <algorithm>

#include "IStockMgr.h"
#include "TitleHandle.h"

CTitleRef::CTitleRef() = default;
CTitleRef::~CTitleRef() = default;

BOOL CTitleRef::Open(IStockMgr* pStockMgr, LPCSTR lpszID) {
  Release();
  if (!pStockMgr) return FALSE;
  CTitleHandle* raw = nullptr;
  // A null id is passed on as an empty string. The handle that comes back is owned from here on.
  if (!pStockMgr->CreateTitleByID(lpszID ? lpszID : "", &raw) || !raw) return FALSE;
  m_pHandle.reset(raw);
  m_bFields = false;
  return m_pHandle->GetTitle() != nullptr;
}

void CTitleRef::Attach(const CZephTitle& title) {
  Release();
  m_pOwn = std::make_unique<CZephTitle>(title);
  m_bFields = false;
}

void CTitleRef::Release() {
  m_pHandle.reset();
  m_pOwn.reset();
  m_fields.clear();
  m_bFields = false;
}

const CZephTitle* CTitleRef::GetTitle() const {
  if (m_pOwn) return m_pOwn.get();
  return m_pHandle ? m_pHandle->GetTitle() : nullptr;
}

BOOL CTitleRef::IsOpen() const { return GetTitle() != nullptr; }

CZephTitleMgr* CTitleRef::GetTitleMgr() const { return m_pHandle ? m_pHandle->GetTitleMgr() : nullptr; }

CString CTitleRef::GetID() const {
  const CZephTitle* t = GetTitle();
  return t ? t->GetID() : CString();
}

int CTitleRef::GetColumnCount() const {
  const CZephTitle* t = GetTitle();
  return t ? t->GetCount() : 0;
}

int CTitleRef::GetPageCount() const {
  const CZephTitle* t = GetTitle();
  if (!t || t->GetCount() == 0) return 0;
  int pages = 1;
  for (int c = 0; c < t->GetCount(); c++) {
    ZephTitleField f;
    if (!t->GetTitleField(c, &f)) continue;
    // Scans from the last page down, so a column with fields on pages 0 and 2 gives 3 pages even
    // if page 1 is empty.
    for (int p = kMaxPages - 1; p > 0; p--)
      if (f.nField[p] > 0) {
        pages = std::max(pages, p + 1);
        break;
      }
  }
  return pages;
}

int CTitleRef::GetField(int nColumn, int nPage) const {
  const CZephTitle* t = GetTitle();
  ZephTitleField f;
  if (!t || nPage < 0 || !t->GetTitleField(nColumn, &f)) return -1;
  // With fields {5, 0, 9}, page 1 falls back to 5 and page 2 gives 9. A page beyond the last is
  // read as the last.
  for (int p = std::min(nPage, kMaxPages - 1); p >= 0; p--)
    if (f.nField[p] > 0) return f.nField[p];
  return -1;
}

int CTitleRef::GetCycleTime() const {
  const CZephTitle* t = GetTitle();
  return t ? t->GetCycleTime() : 0;
}

CString CTitleRef::GetFieldList() const {
  const CZephTitle* t = GetTitle();
  return t ? t->GetFieldList() : CString();
}

BOOL CTitleRef::FieldListHasDigits(int nNumber) const {
  CString digits;
  digits.Format("%d", nNumber);
  return GetFieldList().Find(digits) >= 0;
}

const std::vector<int>& CTitleRef::GetAllFields() const {
  if (m_bFields) return m_fields;
  std::vector<int>& out = m_fields;
  out.clear();
  // Set before the null check, so the empty result is cached too. Release clears the flag, and a
  // new set must go through it or the old fields would be served.
  m_bFields = true;
  const CZephTitle* t = GetTitle();
  if (!t) return out;
  for (int c = 0; c < t->GetCount(); c++) {
    ZephTitleField f;
    if (!t->GetTitleField(c, &f)) continue;
    for (int p = 0; p < kMaxPages; p++)
      if (f.nField[p] > 0 && std::find(out.begin(), out.end(), f.nField[p]) == out.end()) out.push_back(f.nField[p]);
  }
  return out;
}

BOOL CTitleRef::HasField(int nField) const {
  const std::vector<int> all = GetAllFields();
  return std::find(all.begin(), all.end(), nField) != all.end();
}

CTitleRef::Compare CTitleRef::CompareWithStored() const {
  const CZephTitle* t = GetTitle();
  CZephTitleMgr* mgr = GetTitleMgr();
  // An attached set has no manager to compare with and counts as the same.
  if (!t || !mgr) return kSame;
  const CZephTitle* stored = mgr->GetTitle(t->GetID());
  if (!stored) return kChanged;  // deleted: the default set takes its place
  if (stored->GetValue() != t->GetValue()) return kChanged;
  return stored->GetCycleTime() != t->GetCycleTime() ? kCycleOnly : kSame;
}
