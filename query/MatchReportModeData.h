#pragma once
// The match report pane's settings (pane kind 14): which child shows (0 the
// list under its title, 1 the running strip), the strip's speed, the title
// switch, the display types (1 securities, 2 futures and options: the
// order-routing login item of each) and the accounts with the order-routing
// login item that owns them.
#include <afxwin.h>

#include <vector>

#include "ModeData.h"

class CAttrSetHelper;
class IStockMgr;

class CMatchReportModeData : public CModeData {
  DECLARE_DYNCREATE(CMatchReportModeData)

 public:
  static constexpr int kPaneKind = 14;
  static constexpr int kMaxAccounts = 1000;
  CMatchReportModeData() { SetPaneKind(kPaneKind); }
  CMatchReportModeData(const CMatchReportModeData& other) = default;
  CMatchReportModeData& operator=(const CMatchReportModeData& other) = default;
  DECLARE_MODEDATA_COPY(CMatchReportModeData)

  // Keeps the first kMaxAccounts accounts, then the base's defaults.
  void ResetDefaults() override;
  // Every key is optional: a missing one takes its default.
  BOOL Save(IAttrSet* pSet, int nVersion) override;
  BOOL Load(IAttrSet* pSet, int nVersion) override;

  int GetShowType() const { return m_nShowType; }
  void SetShowType(int n) { m_nShowType = n == 1 ? 1 : 0; }
  int GetShowTitle() const { return m_nShowTitle; }
  void SetShowTitle(int n) { m_nShowTitle = n ? 1 : 0; }
  int GetSpeed() const { return m_nSpeed; }
  // 1 to 3; another value leaves the speed as it is.
  void SetSpeed(int n) {
    if (n >= 1 && n <= 3) m_nSpeed = n;
  }

  // The display types; an empty list becomes 1, 2 (kept). FALSE for a null array.
  BOOL GetDisTypes(CUIntArray* pTypes);
  std::vector<UINT> GetDisTypeList() const;
  BOOL SetDisTypes(const CUIntArray* pTypes);

  // The stored accounts, copied only when their owner is empty, nobody is
  // logged in to order routing (lpszLoginItem empty) or the owner is that
  // login item: another user's list is never handed out. TRUE when copied;
  // else the array is left empty.
  BOOL GetAccounts(CStringArray* pAccounts, LPCSTR lpszLoginItem) const;
  // The same under the order-routing login's broker id.
  BOOL GetAccounts(CStringArray* pAccounts) const;
  std::vector<CString> GetAccountList(LPCSTR lpszLoginItem) const;
  // Replaces the list (at most kMaxAccounts kept); FALSE for null.
  BOOL SetAccounts(const CStringArray* pAccounts);
  void SetAccountList(const std::vector<CString>& accounts);
  const CString& GetOwner() const { return m_strOwner; }
  void SetOwner(LPCSTR lpszOwner) { m_strOwner = lpszOwner ? lpszOwner : ""; }

  // The broker id ("BID"; a page or MatchReport.xml written before has
  // "UserID") and the accounts ("Accounts": each seven-digit account after
  // the broker id while the order-routing login is up), in a page's or
  // MatchReport.xml's set.
  static void LoadMatchAccounts(CAttrSetHelper& h, CString& strBrokerID, CStringArray& accounts);
  static BOOL SaveMatchAccounts(CAttrSetHelper& h, const CString& strOwner, const CStringArray& accounts);
  // The same under the broker id of that stock manager's order-routing login
  // (MatchReport.xml's list, which has no owner of its own).
  static BOOL LoadMatchAccounts(IStockMgr* pMgr, CString& strBrokerID, CStringArray& accounts, CAttrSetHelper& h);
  static BOOL SaveMatchAccounts(IStockMgr* pMgr, const CStringArray& accounts, CAttrSetHelper& h);

 private:
  static std::vector<CString> SplitAccounts(const CString& strText);
  static BOOL WriteMatchAccounts(IStockMgr* pMgr, CAttrSetHelper& h, const CString& strOwner,
                                 const CStringArray& accounts);

  int m_nShowType = 0;
  int m_nShowTitle = 1;
  int m_nSpeed = 2;
  std::vector<UINT> m_disTypes;
  std::vector<CString> m_accounts;
  CString m_strOwner;
};
