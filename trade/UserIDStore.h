#pragma once
// The user-id stores of the trading services: per service the user ids that
// logged in (the service's own one first, then further ones), each with its
// account records, authorisation key, login records (the certificate
// information of each kind) and login marks. The store list finds a service's store by its id. Main thread only;
// CReadWriteLock guards what worker threads read.
#include <afx.h>

#include <memory>
#include <shared_mutex>
#include <vector>

#include "QuillProxy2.h"
#include "ReadWriteLock.h"
#include "SecretText.h"


class CUserIDEntry {
 public:
  explicit CUserIDEntry(LPCSTR lpszUID) : m_strUID(lpszUID ? lpszUID : "") {}
  ~CUserIDEntry();
  CString GetUID() const { return m_strUID; }
  CString GetDispUID() const { return m_strDispName; }
  void SetUIDs(LPCSTR lpszUID, LPCSTR lpszDispUID) {
    m_strUID = lpszUID ? lpszUID : "";
    m_strDispName = lpszDispUID ? lpszDispUID : "";
  }
  // The login kind: 0 until the user id logs in to the service (the login mark).
  int GetLoginKind() const { return m_nLoginKind; }
  void SetLoginKind(int nKind) { m_nLoginKind = nKind; }
  BOOL IsLoggedIn() const { return m_nLoginKind != 0; }
  BOOL IsSecondLogin() const { return m_bSecondLogin; }
  int GetValue() const { return m_nValue; }
  void SetValue(int nValue) { m_nValue = nValue; }

  int GetAccountCount() const { return static_cast<int>(m_accounts.size()); }
  const QUILLP_ACCINFO* GetAccount(int nIndex) const;
  // Replaces the record of the same kind and account id (case ignored), else appends a copy; 1.
  int AddAccount(const QUILLP_ACCINFO& account);
  QUILLP_ACCINFO* FindAccount(LPCSTR lpszKey);
  // The first account record of the account id (case ignored); NULL when none.
  const QUILLP_ACCINFO* FindAccountByID(LPCSTR lpszAccountID) const;
  // Every account record of the account id (case ignored) goes; 1.
  int RemoveAccount(LPCSTR lpszAccountID);
  // The login's records, copied whole; a byte-for-byte copy of one kept is not added again.
  void AddLoginRecord(const QUILLP_LOGIN_RECORD& record);
  void ClearLoginRecords() { m_loginRecords.clear(); }
  int GetLoginRecordCount() const { return static_cast<int>(m_loginRecords.size()); }
  const QUILLP_LOGIN_RECORD* GetLoginRecord(int nIndex) const;
  // The first login record of the certificate kind; NULL when none.
  const QUILLP_CERT_INFO* FindCert(int nKind) const;
  // The authorisation key of the login (memory only).
  CString GetAuthKey() const { return m_strAuthKey; }
  void SetAuthKey(LPCSTR lpszKey);

 private:
  friend class CUserIDStore;
  // The records go, the names stay.
  void FreeRecords();
  CString m_strUID, m_strDispName, m_strAuthKey;
  int m_nLoginKind = 0;
  int m_nValue = -1;
  BOOL m_bSecondLogin = FALSE;
  std::vector<QUILLP_ACCINFO> m_accounts;
  std::vector<QUILLP_LOGIN_RECORD> m_loginRecords;
};

class CUserIDStore {
 public:
  explicit CUserIDStore(LPCSTR lpszTSID) : m_strTSID(lpszTSID ? lpszTSID : "") {}
  CString GetTSID() const { return m_strTSID; }
  CString GetName() const { return m_strName; }
  // Replaces the name only with a non-empty one; the name.
  CString SetName(LPCSTR lpszName);

  CUserIDEntry* FindEntry(LPCSTR lpszUID) const;
  int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
  CUserIDEntry* GetEntryAt(int nPos) const;
  // Adds the user id when missing; its entry.
  CUserIDEntry* AddUID(LPCSTR lpszUID);
  // Appends the user id with its shown id when missing (an entry there keeps its own); 1.
  int AddEntry(LPCSTR lpszUID, LPCSTR lpszDispUID);
  // 0 when one of the two is missing.
  int SwapEntries(LPCSTR lpszUID1, LPCSTR lpszUID2);
  // Frees the entry's contents and, with bRemove, the entry; 1.
  int RemoveEntryRecords(LPCSTR lpszUID, BOOL bRemove);
  BOOL IsEntryLoggedIn(LPCSTR lpszUID) const;
  // The account id's records of the user id go; 1.
  int RemoveAccount(LPCSTR lpszUID, LPCSTR lpszAccountID);
  // Frees every entry's records and, with bRemove, the entries; 1.
  int Clear(BOOL bRemove);

  // An account record of the user id (the entry is made when missing); it
  // replaces a record of the same kind and account id.
  BOOL AddAccount(LPCSTR lpszUID, const QUILLP_ACCINFO& account);
  // Writes a password into the account of the key; FALSE when no account has the key.
  BOOL UpdateAccountPassword(LPCSTR lpszKey, LPCSTR lpszPassword);
  // SetAuthKey, AddLoginRecord and a nonzero login kind make the entry when
  // missing; the getters answer 0 or empty without one.
  void SetAuthKey(LPCSTR lpszUID, LPCSTR lpszKey);
  CString GetAuthKey(LPCSTR lpszUID) const;
  void AddLoginRecord(LPCSTR lpszUID, const QUILLP_LOGIN_RECORD& record);
  void ClearLoginRecords(LPCSTR lpszUID);
  void SetLoginKind(LPCSTR lpszUID, int nKind);
  int GetLoginKind(LPCSTR lpszUID) const;
  // The trade manager's login mark: login kind 1, or 0 for a logout.
  void MarkLoggedIn(LPCSTR lpszUID, BOOL bIn) { SetLoginKind(lpszUID, bIn ? 1 : 0); }
  void MarkSecondLogin(LPCSTR lpszUID, BOOL bIn);
  // Clears both login marks of every entry (a logout of the service).
  void ClearLoginMarks();

  CString GetSelectedUID() const { return m_strSelected; }
  void SetSelectedUID(LPCSTR lpszUID) { m_strSelected = lpszUID ? lpszUID : ""; }
  // The main user id of the login (it names the file); an empty argument keeps it.
  CString GetMainUID() const { return m_strOwn; }
  CString SetMainUID(LPCSTR lpszUID);
  // Nonzero once the primary user id is taken (the first login of the service).
  int GetFlag() const { return m_nFlag; }
  void SetFlag(int nFlag) { m_nFlag = nFlag; }
  // The MultiUID number of the login and its mark (the user may log in further user ids).
  int GetMultiUID() const { return m_nMultiUID; }
  void SetMultiUID(int nValue) { m_nMultiUID = nValue; }
  BOOL IsMultiUIDMarked() const { return m_bMultiUID; }
  void MarkMultiUID(BOOL bMark) { m_bMultiUID = bMark; }

  // The association of the user ids with the main one, in the folder's
  // file "<main UID>.uid" (the folder: User\UID of the install image). The
  // main UID names a file only when it is a plain name (letters, digits,
  // "-", "_", ".", no "..", at most 64 bytes); else the store stays in
  // memory (logged). Save writes nothing for one entry or none.
  static BOOL IsPlainUID(LPCSTR lpszUID);
  CString GetUIDFilePath(LPCSTR lpszFolder) const;
  BOOL Load(LPCSTR lpszFolder);
  BOOL Save(LPCSTR lpszFolder) const;
  BOOL Serialize(BOOL bLoading, LPCSTR lpszFolder) { return bLoading ? Load(lpszFolder) : Save(lpszFolder); }
  // The lines that name the selected user id to the trading web service;
  // empty when the selected id has no entry. The authorisation key goes only here.
  CString BuildRequestHeaders(LPCSTR lpszAccountID) const;
  // An entry holds an account of the kind whose id is the text (case
  // ignored), or with bPrefix begins with it.
  BOOL HasAccount(int nKind, LPCSTR lpszText, BOOL bPrefix) const;

  CReadWriteLock& GetLock() { return m_lock; }

 private:
  CString m_strTSID, m_strName, m_strSelected, m_strOwn;
  int m_nFlag = 0;
  int m_nMultiUID = 0;
  BOOL m_bMultiUID = FALSE;
  std::vector<std::unique_ptr<CUserIDEntry>> m_entries;
  CReadWriteLock m_lock;
};

// The stores of every trading service.
class CTradeSvcList {
 public:
  // Adds a store for the service id (kept when there is one); the store.
  CUserIDStore* AddStore(LPCSTR lpszTSID, LPCSTR lpszName);
  // The service's store (made when missing) gains the user id; 1.
  int AddEntry(LPCSTR lpszTSID, LPCSTR lpszUID, LPCSTR lpszDispUID);
  static CUserIDStore* FindByTSID(CTradeSvcList* pList, LPCSTR lpszTSID);
  CUserIDStore* Find(LPCSTR lpszTSID) { return FindByTSID(this, lpszTSID); }
  // The service's store's operations; for a service without a store the
  // neutral answer (0 for a change, NULL or 0 for a look-up).
  BOOL AddAccount(LPCSTR lpszTSID, LPCSTR lpszUID, const QUILLP_ACCINFO& account);
  int RemoveAccount(LPCSTR lpszTSID, LPCSTR lpszUID, LPCSTR lpszAccountID);
  int Clear(LPCSTR lpszTSID, BOOL bRemove);
  int RemoveEntryRecords(LPCSTR lpszTSID, LPCSTR lpszUID, BOOL bRemove);
  CString SetName(LPCSTR lpszTSID, LPCSTR lpszName);
  int GetEntryCount(LPCSTR lpszTSID);
  CUserIDEntry* FindEntry(LPCSTR lpszTSID, LPCSTR lpszUID);
  CUserIDEntry* GetEntryAt(LPCSTR lpszTSID, int nIndex);
  int GetAccountCount(LPCSTR lpszTSID, LPCSTR lpszUID);
  const QUILLP_ACCINFO* GetAccountAt(LPCSTR lpszTSID, LPCSTR lpszUID, int nIndex);
  const QUILLP_ACCINFO* FindAccount(LPCSTR lpszTSID, LPCSTR lpszUID, LPCSTR lpszAccountID);
  int GetCount() const { return static_cast<int>(m_stores.size()); }
  CUserIDStore* GetAt(int nIndex) const {
    return nIndex >= 0 && nIndex < GetCount() ? m_stores[nIndex].get() : nullptr;
  }
  // Any store has such an account (CUserIDStore::HasAccount).
  BOOL HasAccount(int nKind, LPCSTR lpszText, BOOL bPrefix) const;
  void RemoveAll() { m_stores.clear(); }

 private:
  std::vector<std::unique_ptr<CUserIDStore>> m_stores;
};

// The program's store list.
CTradeSvcList* GetTradeSvcList();
