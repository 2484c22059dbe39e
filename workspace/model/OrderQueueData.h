#pragma once
// The order queue at the best prices as the quote cache delivers it: one flat
// run of integer items (price, volume count, the volumes, then up to five
// update commands), decoded so the order-queue window can tell what changed.
#include <afxwin.h>

#include <vector>

class CStockKey;

class COrderQueueCmd {
 public:
  COrderQueueCmd() = default;
  explicit COrderQueueCmd(int nType) : m_nType(nType) {}
  COrderQueueCmd(const COrderQueueCmd& other);
  COrderQueueCmd& operator=(const COrderQueueCmd&) = delete;
  virtual ~COrderQueueCmd() = default;

  // Reads the command's data from position nStart of the list as its type
  // lays them out; the last position used, or -1 when nStart is past the list.
  int Fill(const std::vector<int>& items, int nStart, int nCount);
  BOOL IsEqual(const COrderQueueCmd& other) const;
  void Clear();

  int m_nType = 0;
  int m_nCnt = 0;
  CStringArray m_Data;
};

class COrderQueueData {
 public:
  COrderQueueData() = default;
  COrderQueueData(const COrderQueueData& other);
  COrderQueueData& operator=(const COrderQueueData& other);
  virtual ~COrderQueueData();

  // Refreshes the key's list and decodes it; FALSE for no key, fewer than
  // three items or no volumes.
  BOOL Decode(CStockKey* pKey, int nList);
  // The same over a list's items already read (item 0's text is strPrice).
  BOOL DecodeItems(const std::vector<int>& items, LPCSTR lpszPrice);
  void Clear();
  BOOL IsEqual(const COrderQueueData& other) const;
  BOOL IsNotEqual(const COrderQueueData& other) const { return !IsEqual(other); }

  void SetVol(int i, UINT nValue);
  UINT GetVol(int i) const;
  int GetCmdCount() const { return static_cast<int>(m_cmds.size()); }
  int GetCmdType(int i) const;
  int GetCmdCnt(int i) const;
  CString GetCmdData(int i, int j) const;
  CString GetPriceText() const { return m_strPrice; }
  // The decoded list in the window's log lines.
  void Log() const;

  static constexpr int kMaxCmds = 5;

  CString m_strPrice;
  int m_nTotalVolCnt = 0;
  CUIntArray m_Vols;

 private:
  BOOL DecodeCmds(const std::vector<int>& items, int nPos);
  std::vector<COrderQueueCmd*> m_cmds;  // owned
};
