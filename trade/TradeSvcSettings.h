#pragma once
// The settings of a trading service as the trading library supplies them:
// report status tables, markets, currencies, exchanges, trade defaults, view
// settings, extra configuration, input sources, actions and password rules.
// Loaded once per service at its first look-up; window thread only.
#include <afxwin.h>
#include <afxtempl.h>

#include "DealMgr.h"
#include "TradeSvcInfo.h"

class COrder;

class CTradeSvcSettings {
 public:
  explicit CTradeSvcSettings(LPCSTR lpszTSID) : m_strTSID(lpszTSID ? lpszTSID : "") {}
  virtual ~CTradeSvcSettings() { Free(); }
  CTradeSvcSettings(const CTradeSvcSettings&) = delete;
  CTradeSvcSettings& operator=(const CTradeSvcSettings&) = delete;

  // Fetches everything again from the trading library (nothing for an empty
  // id: 1); 0 when a fetch threw (everything freed again).
  BOOL Load();
  void Free();

  CString GetTSID() const { return m_strTSID; }
  virtual int GetDefaultValue() const { return m_defaults.nAfterFlags; }

  // The order takes the flags, text and key template of its status code in
  // the list; 0 for an absent list or order, or a code the list lacks (flags
  // 0, the code "%02d" as text, no key template).
  BOOL ApplyActReport(int nList, COrder* pOrder) const;
  virtual int GetActReportFlags(int nList, int nCode) const;
  // The notice flag of a code; 1 (told) when the list or code is absent.
  int GetActReportNotice(int nList, int nCode) const;

  // The order's market name, number and values by its deal kind or its
  // symbol's market suffix; FALSE (market number -1) when none matches.
  virtual BOOL FillMarketInfo(COrder* pOrder, BOOL bSetTradeType) const;
  virtual BOOL IsAvailable() const { return TRUE; }
  virtual BOOL FillCurrencyName(COrder* pOrder) const;
  // A queried order takes the flags, text and key template of the report
  // status its broker state stands for, in the overseas list (bOverseas) or
  // that of its deal kind; FALSE, the order unchanged, for a null order or
  // a state or status the service lacks.
  BOOL FillOrderActionInfo(COrder* pOrder, BOOL bOverseas) const;
  virtual BOOL FillExchangeName(COrder* pOrder) const;
  CString GetCurrencyName(LPCSTR lpszID) const;
  // The value stored for the key in the exchange's entry list; 0 when the
  // exchange or the key is missing.
  int GetExchangeInfo(int nExchange, int nKey) const;
  // The number of the exchange of an id ("TW"); -1 when none has it.
  int GetExchangeNumber(LPCSTR lpszID) const;

  // A view's settings (by the view's footer id): kinds 0, 1, 2, 3 give its
  // values 0, 1, 3 and 5; -1 for another kind or an unknown view. The query
  // views read value 1 as the months back a date range may start, value 5
  // as the months it may span.
  virtual int GetViewSettingValue(int nViewID, int nKind) const;
  // Kinds 0 to 5: values 0, 1 ("%d"), text 2, value 3 ("%d"), text 4,
  // value 5 ("%d"); empty for another kind or an unknown view.
  virtual CString GetViewSettingText(int nViewID, int nKind) const;
  // Password lengths (0 no limit) and the confirmation flag; TRUE.
  BOOL GetPwdSetting(int* pMin, int* pMax, int* pConfirm) const;
  // Actions 0-5 ("LoginDB", "LoginConfirm", "TradeBar", "QueryOrder",
  // "MatchOrder", "Logout") looked up in the extra configuration.
  BOOL GetActionSetting(int nAction, CString& strOut) const;
  BOOL HasAction(int nNumber) const;
  BOOL GetBrokerInfo(CMapStringToString* pMap) const;
  // The items of a source kind in display order, each with its code's first
  // character as item data; FALSE without the kind or the combo.
  BOOL FillSourceCombo(int nKind, CComboBox* pCombo) const;
  virtual BOOL LookupSourceText(int nKind, LPCSTR lpszKey, CString& strOut) const;

  static CString FormatPrecision(int nDigits);
  static CString FormatNumber(double dValue, int nDigits);

 private:
  const CActReportInfo* FindStatus(int nList, int nCode) const;

  CString m_strTSID;
  CMap<int, int, CTypedPtrArray<CPtrArray, CActReportInfo*>*, CTypedPtrArray<CPtrArray, CActReportInfo*>*> m_mapReports;
  CTypedPtrArray<CPtrArray, CMarketInfo*> m_arrMarkets;
  CTypedPtrArray<CPtrArray, CCurrencyInfo*> m_arrCurrencies;
  CTypedPtrArray<CPtrArray, CExchangeInfo*> m_arrExchanges;
  TradeDefaultSetting m_defaults;
  CMap<int, int, ViewSetting*, ViewSetting*> m_mapViews;
  CMapStringToString m_mapExtra;
  CMap<int, int, CMapStringToPtr*, CMapStringToPtr*> m_mapSources;  // of CSourceItem*
  CMap<int, int, CString, CString> m_mapActions;
  int m_nPwdMin = 0, m_nPwdMax = 0, m_nPwdConfirm = 1;
};

// The report status list of an order's deal kind: 1 securities, 2 futures
// and options, 3 overseas, 4 the emerging-stock market.
int ActReportListOf(int nDealKind);
// The report code that names a queried order's broker state (the proxy's
// order records: below 90 still trading, 91-95 final, 97-99 a request in
// flight); 0 where no report code says the same.
int ActReportCodeOfState(int nBrokerState);

// The holder of a trading service, created and loaded at its first look-up
// (kept even when the load failed); null for an empty id.
CTradeSvcSettings* GetTradeSvcSettings(CString strTSID);
// Frees every holder (end of the program, tests).
void FreeTradeSvcSettings();
