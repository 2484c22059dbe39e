#pragma once
// The settings of the trading services, by trading-service id, read from the
// account list file AccountMgr.xml. Each service is a "TradeSvc" element under
// the root, beside the account list's own "UIDs" and "DefAcc":
//
//   <TradeSvc TSID='SIM'>
//     <Exchange No='2'><Info Key='12' Value='6'/></Exchange>
//     <PwdRule Min='6' Max='12' Confirm='1'/>
//     <Setting No='7009' Kind='2' Value='https://...'/>
//     <View ID='41002' V0='0' V1='3' T2='' V3='0' T4='' V5='3'/>
//   </TradeSvc>
//
// The file is read at the first look-up and read again only when the folder
// (the user's data folder, which follows the login) names another place.
// Main thread only.
#include <afx.h>

#include <functional>
#include <map>

class CXmlDoc;
namespace pugi {
class xml_node;
}

class CTradeSvcSettings {
 public:
  explicit CTradeSvcSettings(LPCSTR lpszTSID) : m_strTSID(lpszTSID ? lpszTSID : "") {}
  virtual ~CTradeSvcSettings() = default;

  CString GetTSID() const { return m_strTSID; }
  // Fills the holder from its "TradeSvc" element; entries that do not read as
  // numbers are skipped (and logged). A later entry of the same key wins.
  void Load(const pugi::xml_node& svc);
  // The value stored for the key in the exchange's entry list; 0 when the
  // exchange or the key is missing.
  int GetExchangeInfo(int nExchange, int nKey) const;
  // The service's password rules: lengths (0 = no limit) and the flag that
  // asks for a confirmation when the service has several accounts; 1.
  int GetPasswordRules(int* pMin, int* pMax, int* pFlag) const;
  // The text of a service setting by number and kind; empty when not set.
  CString GetSettingText(int nNumber, int nKind) const;
  // A view's settings (by the view's footer id): kinds 0, 1, 2, 3 give its
  // values 0, 1, 3 and 5 (-1 when not set); -1 for another kind or an
  // unknown view. The query views read value 1 as the months back a date
  // range may start, value 5 as the months it may span.
  virtual int GetViewSettingValue(int nViewID, int nKind) const;
  // Kinds 0 to 5: values 0, 1 ("%d"), text 2, value 3 ("%d"), text 4,
  // value 5 ("%d"); empty for another kind or an unknown view.
  virtual CString GetViewSettingText(int nViewID, int nKind) const;

 private:
  CString m_strTSID;
  std::map<int, std::map<int, int>> m_mapExchanges;
  int m_nPwdMin = 0, m_nPwdMax = 0, m_nPwdConfirm = 0;
  std::map<std::pair<int, int>, CString> m_mapSettings;
  struct ViewSetting {
    int nValue0 = -1, nValue1 = -1;
    CString strText2;
    int nValue3 = -1;
    CString strText4;
    int nValue5 = -1;
  };
  std::map<int, ViewSetting> m_mapViews;
};

// The settings holder of a trading service; NULL for an empty id, before the
// folder is set, without the file, when it does not parse, or when it holds
// no element for the service.
CTradeSvcSettings* GetTradeSvcSettings(CString strTSID);
// Where AccountMgr.xml is (asked at each look-up); forgets what was read.
void SetTradeSvcSettingsFolder(std::function<CString()> fnFolder);
// Frees every holder and forgets the folder (end of the program, tests).
void FreeTradeSvcSettings();
