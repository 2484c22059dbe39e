#pragma once
// The match report bar's settings: the accounts it follows (seven-digit
// account texts, chosen under one broker id: the order-routing login's key-0
// text), the display types (1 securities, 2 futures and options), its rows
// and fonts. The main frame holds one, kept in the registry; the bar's list
// and its dialog hold copies.
#include <afxwin.h>

#include "ModeData.h"

class CRegConfig;
class IStockMgr;

// The stock manager the settings hooks give (null before the program set it).
IStockMgr* MatchStockMgr();

// The broker-id rules of the stored accounts: saving prefixes each
// seven-character account with the broker id; loading keeps the
// seven-character entries and those of that broker id (without it), any list
// when the id is empty.
void PrefixMatchAccounts(const CStringArray& accounts, const CString& strBrokerID, CStringArray& out);
void TakeMatchAccountsOf(const CStringArray& stored, const CString& strBrokerID, CStringArray& out);
// The order-routing login's broker id (its key-0 text) by that stock manager
// (the settings hooks' when none is given); FALSE when not known.
BOOL CurrentMatchBrokerID(CString& strID, BOOL bNeedLogin, IStockMgr* pMgr = MatchStockMgr());
CString JoinMatchAccounts(const CStringArray& accounts);
void SplitMatchAccounts(CString text, CStringArray& out);

class CMatchReportBarData : public CModeData {
  DECLARE_DYNCREATE(CMatchReportBarData)

 public:
  enum { kMinRows = 3, kMaxRows = 10 };

  CMatchReportBarData() = default;
  CMatchReportBarData(const CMatchReportBarData& other) : CModeData(other) { CopyOwn(other); }
  CMatchReportBarData& operator=(const CMatchReportBarData& other) {
    if (this != &other) {
      CModeData::operator=(other);
      CopyOwn(other);
    }
    return *this;
  }
  DECLARE_MODEDATA_COPY(CMatchReportBarData)

  void ResetDefaults() override;
  BOOL Save(IAttrSet* pSet, int nVersion) override;
  BOOL Load(IAttrSet* pSet, int nVersion) override;
  // Section "Setting"; FALSE for a null configuration.
  BOOL SaveToRegistry(CRegConfig* pReg);
  BOOL LoadFromRegistry(CRegConfig* pReg);

  // An empty list becomes 1, 2 (the object keeps them). FALSE for null.
  BOOL GetDisTypes(CUIntArray* pOut);
  BOOL SetDisTypes(const CUIntArray* pIn);
  // The accounts, when they were chosen under the login's broker id (or
  // there is no order-routing login at all); else FALSE and none.
  BOOL GetAccounts(CStringArray* pOut) const;
  BOOL SetAccounts(const CStringArray* pIn);
  const CStringArray& GetStoredAccounts() const { return m_accounts; }
  const CString& GetBrokerID() const { return m_strBrokerID; }
  void SetBrokerID(LPCSTR lpszID) { m_strBrokerID = lpszID ? lpszID : ""; }

  int m_nRows = kMinRows;

 private:
  void CopyOwn(const CMatchReportBarData& other);

  CStringArray m_accounts;
  CUIntArray m_disTypes;
  CString m_strBrokerID;
};
