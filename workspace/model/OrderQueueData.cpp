/*
 * Decodes a flat list of integers into a price text, volumes and a few typed commands, which can
 * then be compared and logged. Decode refreshes and copies the list and hands it to DecodeItems,
 * which reads the volumes and leaves the rest to DecodeCmds. There Fill takes each command's data
 * and returns the last position it used, from which the next command's start follows. The commands
 * are heap objects owned by COrderQueueData: assignment clones them and Clear deletes them.
 */
#include "OrderQueueData.h"

#include <zephStock.h>

#include <algorithm>

namespace {
constexpr int kField = 48;

// An item past the list's end reads as -1.
int Item(const std::vector<int>& items, int nIndex) {
  if (nIndex < 0 || nIndex >= static_cast<int>(items.size())) return -1;
  return items[static_cast<size_t>(nIndex)];
}
}  // namespace

COrderQueueCmd::COrderQueueCmd(const COrderQueueCmd& other) : m_nType(other.m_nType), m_nCnt(other.m_nCnt) {
  m_Data.Copy(other.m_Data);
}

void COrderQueueCmd::Clear() {
  m_nType = 0;
  m_nCnt = 0;
  m_Data.RemoveAll();
}

// The caller goes on at the result plus one. From position 7 with count 3, type 1 reads items 7 to
// 9 and returns 9; type 3 with count 2 reads two pairs, items 7 to 10, and returns 10. A count of
// 0 returns 6, so position 7 is read next as a command.
int COrderQueueCmd::Fill(const std::vector<int>& items, int nStart, int nCount) {
  const int nItems = static_cast<int>(items.size());
  if (nStart >= nItems) return -1;
  // No command holds more entries than the list has items: a damaged count
  // must not make the window build a huge list of missing items.
  const int nEntries = std::clamp(nCount, 0, nItems);
  CString text;
  switch (m_nType) {
    case 2:
      // Type 2 has no data: nStart is the position of the type itself, so the next command follows
      // directly.
      return nStart;
    case 5:
      // Type 5 carries one value instead of a count. It arrives as nCount, and nStart is its
      // position.
      text.Format("%d", nCount);
      m_Data.Add(text);
      return nStart;
    case 1:
    case 4:
      for (int i = 0; i < nEntries; ++i) {
        text.Format("%d", Item(items, nStart + i));
        m_Data.Add(text);
      }
      return nEntries > 0 ? nStart + nEntries - 1 : nStart - 1;
    case 3:
      for (int i = 0; i < nEntries; ++i) {
        text.Format("%d,%d", Item(items, nStart + 2 * i), Item(items, nStart + 2 * i + 1));
        m_Data.Add(text);
      }
      return nEntries > 0 ? nStart + 2 * nEntries - 1 : nStart - 1;
    default:
      // An unknown type keeps its count as blank entries but uses up no items, so the next command
      // is read from nStart.
      for (int i = 0; i < nEntries; ++i) m_Data.Add(CString());
      return nStart - 1;
  }
}

BOOL COrderQueueCmd::IsEqual(const COrderQueueCmd& other) const {
  if (this == &other) return TRUE;
  if (m_nType != other.m_nType || m_nCnt != other.m_nCnt || m_Data.GetSize() != other.m_Data.GetSize()) return FALSE;
  for (INT_PTR i = 0; i < m_Data.GetSize(); ++i)
    if (m_Data[i].Compare(other.m_Data[i]) != 0) return FALSE;
  return TRUE;
}

COrderQueueData::COrderQueueData(const COrderQueueData& other) { *this = other; }

COrderQueueData::~COrderQueueData() { Clear(); }

COrderQueueData& COrderQueueData::operator=(const COrderQueueData& other) {
  // Needed because Clear would delete the very commands about to be cloned.
  if (this == &other) return *this;
  Clear();
  m_strPrice = other.m_strPrice;
  m_nTotalVolCnt = other.m_nTotalVolCnt;
  m_Vols.Copy(other.m_Vols);
  for (const COrderQueueCmd* pCmd : other.m_cmds) m_cmds.push_back(new COrderQueueCmd(*pCmd));
  return *this;
}

void COrderQueueData::Clear() {
  for (COrderQueueCmd* pCmd : m_cmds) delete pCmd;
  m_cmds.clear();
  m_strPrice.Empty();
  m_Vols.RemoveAll();
  m_nTotalVolCnt = 0;
}

BOOL COrderQueueData::Decode(CStockKey* pKey, int nList) {
  if (!pKey) return FALSE;
  Clear();
  pKey->UpdateNotsequenceTick(nList);
  // A negative index is treated as an empty list, which DecodeItems then refuses.
  const int n = std::max(pKey->GetTickCurrentIndex(nList), 0);
  std::vector<int> items(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) items[static_cast<size_t>(i)] = pKey->GetTickField(nList, i, kField);
  CString price;
  // The price is taken as text, since the integer of item 0 is not used for it.
  if (n >= 1) pKey->GetTickFieldString(nList, 0, kField, price, 0);
  return DecodeItems(items, price);
}

// Items 100, 2, 10, 20, 1, 1, 5 give volumes 10 and 20, then at position 4 a command of type 1
// with count 1 and data "5".
BOOL COrderQueueData::DecodeItems(const std::vector<int>& items, LPCSTR lpszPrice) {
  Clear();
  const int n = static_cast<int>(items.size());
  if (n >= 1) m_strPrice = lpszPrice;
  if (n >= 2) m_nTotalVolCnt = items[1];
  // Price and total are already set at this point, so they stay filled on FALSE, with no volumes
  // or commands.
  if (n < 3 || m_nTotalVolCnt <= 0) return FALSE;
  // As many volumes as the list can hold: the count is outside data.
  const int nVols = std::min(m_nTotalVolCnt, n);
  m_Vols.SetSize(nVols);
  // A volume past the list's end reads as -1 and is stored as 4294967295.
  for (int i = 0; i < nVols; ++i) m_Vols[i] = static_cast<UINT>(Item(items, i + 2));
  // The full count, not the capped one, fixes where the commands start. A count of 50 in a list of
  // 10 gives position 52, past the end, so no command is read.
  DecodeCmds(items, m_nTotalVolCnt + 2);
  return TRUE;
}

BOOL COrderQueueData::DecodeCmds(const std::vector<int>& items, int nPos) {
  const int nItems = static_cast<int>(items.size());
  int p = nPos;
  // The test p > 0 also ends the loop after Fill returns -1, as when a count is the last item: the
  // command is kept without data and p becomes 0.
  while (static_cast<int>(m_cmds.size()) < kMaxCmds && p > 0 && p < nItems) {
    const int t = Item(items, p);
    // A type of 0 or less ends the reading, but commands decoded before it are kept, and
    // DecodeItems still returns TRUE.
    if (t <= 0) return FALSE;
    auto* pCmd = new COrderQueueCmd(t);
    int nStart = p, nCount = 0;
    // With no item after the type, Fill gets nStart = p and count 0. For types 1, 3 and 4 it
    // returns p - 1, so without the break below the same item would be read again.
    const bool atEnd = p + 1 >= nItems;
    if (t != 2 && !atEnd) {
      const int v = Item(items, p + 1);
      if (v < 0) {
        delete pCmd;
        return FALSE;
      }
      if (t == 5) {
        pCmd->m_nCnt = 1;
        nStart = p + 1;
      } else {
        pCmd->m_nCnt = v;
        nStart = p + 2;
      }
      nCount = v;
    }
    const int nLast = pCmd->Fill(items, nStart, nCount);
    m_cmds.push_back(pCmd);
    // A command with no room for its data is the list's last.
    if (t != 2 && atEnd) break;
    p = nLast + 1;
  }
  return TRUE;
}

BOOL COrderQueueData::IsEqual(const COrderQueueData& other) const {
  if (this == &other) return TRUE;
  if (m_strPrice.Compare(other.m_strPrice) != 0 || m_nTotalVolCnt != other.m_nTotalVolCnt ||
      m_Vols.GetSize() != other.m_Vols.GetSize() || m_cmds.size() != other.m_cmds.size())
    return FALSE;
  // The sizes were found equal above, so one index is valid in both objects; order matters.
  for (INT_PTR i = 0; i < m_Vols.GetSize(); ++i)
    if (m_Vols[i] != other.m_Vols[i]) return FALSE;
  for (size_t i = 0; i < m_cmds.size(); ++i)
    if (!m_cmds[i]->IsEqual(*other.m_cmds[i])) return FALSE;
  return TRUE;
}

void COrderQueueData::SetVol(int i, UINT nValue) {
  if (i >= 0 && i < m_Vols.GetSize()) m_Vols[i] = nValue;
}

// 0 also stands for an index out of range.
UINT COrderQueueData::GetVol(int i) const { return (i >= 0 && i < m_Vols.GetSize()) ? m_Vols[i] : 0; }

int COrderQueueData::GetCmdType(int i) const {
  return (i >= 0 && i < GetCmdCount()) ? m_cmds[static_cast<size_t>(i)]->m_nType : 0;
}

int COrderQueueData::GetCmdCnt(int i) const {
  return (i >= 0 && i < GetCmdCount()) ? m_cmds[static_cast<size_t>(i)]->m_nCnt : 0;
}

CString COrderQueueData::GetCmdData(int i, int j) const {
  if (i < 0 || i >= GetCmdCount()) return CString();
  const CStringArray& data = m_cmds[static_cast<size_t>(i)]->m_Data;
  return (j >= 0 && j < data.GetSize()) ? data[j] : CString();
}

void COrderQueueData::Log() const {
  CString vols;
  for (INT_PTR i = 0; i < m_Vols.GetSize(); ++i) {
    CString one;
    one.Format(i ? ",%u" : "%u", m_Vols[i]);
    vols += one;
  }
  TRACE("Orderqueue Price = %s, TotalVolCnt = %d, Vols = %s,  TotalUpdateCnt = %d\n", (LPCSTR)m_strPrice,
        m_nTotalVolCnt, (LPCSTR)vols, GetCmdCount());
  for (int i = 0; i < GetCmdCount(); ++i) {
    const COrderQueueCmd* pCmd = m_cmds[static_cast<size_t>(i)];
    TRACE("UpdateCmd : Idx = %d Type = %d Cnt = %d\n", i, pCmd->m_nType, pCmd->m_nCnt);
    CString data;
    for (INT_PTR j = 0; j < pCmd->m_Data.GetSize(); ++j) data += (j ? ";" : "") + pCmd->m_Data[j];
    TRACE("-- Data = %s\n", (LPCSTR)data);
  }
}
