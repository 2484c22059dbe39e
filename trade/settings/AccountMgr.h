#pragma once
// The account list of the logged-in terminal user: the trading user ids the
// user manages, each with its certificate key settings and account-use
// flags, and the default account of each account kind ("S", "F", "H").
// Kept in AccountMgr.xml, written beside and renamed (0600); the
// certificate password is kept protected for this user.
#include <afx.h>
#include <afxcoll.h>
#include <afxtempl.h>

class CUIDKeyInfo {
 public:
  virtual ~CUIDKeyInfo() = default;
  CString ID;
  CString KeyPath;
  CString CaPW;  // plain in memory only
  int CaMethod = 1;
};

class CAccUse {
 public:
  CString ID;
  int USE = 1;
};

class CUIDRecord {
 public:
  CUIDRecord() = default;
  explicit CUIDRecord(LPCSTR lpszID) : m_strID(lpszID) { m_keyInfo.ID = lpszID; }
  CUIDRecord(const CUIDRecord&) = delete;
  CUIDRecord& operator=(const CUIDRecord&) = delete;
  virtual ~CUIDRecord();

  CString GetID() const { return m_strID; }
  void SetID(LPCSTR lpszID) { m_strID = lpszID; }
  CUIDKeyInfo& GetKeyInfo() { return m_keyInfo; }
  const CUIDKeyInfo& GetKeyInfo() const { return m_keyInfo; }
  BOOL AddAccount(LPCSTR lpszAccount, int nUse);
  // FALSE for an empty id; else the flag of the first entry of exactly that id.
  BOOL IsAccountUsed(LPCSTR lpszAccount) const;
  int GetAccountCount() const { return static_cast<int>(m_accounts.GetSize()); }
  const CAccUse* GetAccount(int nIndex) const {
    return nIndex >= 0 && nIndex < GetAccountCount() ? m_accounts[nIndex] : nullptr;
  }

 private:
  CString m_strID;
  CUIDKeyInfo m_keyInfo;
  CTypedPtrArray<CPtrArray, CAccUse*> m_accounts;
};

class CAccountMgr {
 public:
  CAccountMgr() = default;
  CAccountMgr(const CAccountMgr&) = delete;
  CAccountMgr& operator=(const CAccountMgr&) = delete;
  virtual ~CAccountMgr();

  // Empties the manager, remembers folder\AccountMgr.xml and reads it;
  // FALSE when it cannot be read (what was read before a fault stays).
  BOOL Load(LPCSTR lpszFolder);
  // An empty path is the one Load remembered; FALSE when nothing is written.
  BOOL Save(LPCSTR lpszPath);
  void RemoveAll();
  CString GetPath() const { return m_strPath; }

  CUIDRecord* FindOrAddUID(LPCSTR lpszID);
  int GetCount() const { return static_cast<int>(m_uids.GetSize()); }
  CUIDRecord* GetAt(int nIndex) const { return nIndex >= 0 && nIndex < GetCount() ? m_uids[nIndex] : nullptr; }
  BOOL RemoveUID(LPCSTR lpszID);
  void SetDefAccount(LPCSTR lpszKind, LPCSTR lpszAccount) { m_defAccounts.SetAt(lpszKind, lpszAccount); }
  CString GetDefAccount(LPCSTR lpszKind) const;

  // The whole file as Save writes it.
  CString BuildText() const;

 private:
  int FindUID(LPCSTR lpszID) const;
  CTypedPtrArray<CPtrArray, CUIDRecord*> m_uids;
  CMapStringToString m_defAccounts;
  CString m_strPath;
};
