#pragma once
// The trade layout of one trading service: the trading library's layout
// document (root "GroupDocs": "SupportTrade", the order bar's "TradeBar", the
// trade view groups with their views' settings) with the trade menu document
// beside it; and the kept orders, the orders the user left in the trade
// views ("Orders" sections), copied out of a layout when trading ends and put
// back, for the service's accounts only, when it starts again. Main thread only.
#include <afx.h>

#include <memory>

#include "XTPPropExchange.h"

class CTradeServiceZepht;

// Where the kept orders are kept with a main frame: its registry settings
// (value "Property" of section "TradeAppProp").
class ITradeAppPropStore {
 public:
  virtual void SaveTradeAppProperty(LPCSTR lpszText) = 0;
  virtual void LoadTradeAppProperty(CString& strText) = 0;

 protected:
  ~ITradeAppPropStore() = default;
};

class CTradeLayout : public CXTPPropExchangeXMLNode {
 public:
  explicit CTradeLayout(BOOL bLoading);
  ~CTradeLayout() override;

  // The layout and menu texts of the trading library for the service (a
  // layout's own "SupportTrade" stands for the type); TRUE at once when this
  // type and id are loaded already. FALSE, the layout as it was, when a text
  // is missing or does not parse.
  BOOL Load(int nServiceType, LPCSTR lpszTSID);
  // -1 before the first load.
  int GetServiceType() const { return m_nServiceType; }
  // The layout's "SupportTrade"; (DWORD)-1 when it has none.
  DWORD GetSupportTrade() const { return m_dwSupportTrade; }
  CString GetServiceId() const { return m_strTSID; }
  CXTPPropExchangeXMLNode* GetMenuNode() const { return m_pMenu.get(); }

 private:
  DWORD m_dwSupportTrade = static_cast<DWORD>(-1);
  int m_nServiceType = -1;
  CString m_strTSID;
  std::unique_ptr<CXTPPropExchangeXMLNode> m_pMenu;
};

// The kept orders: out of the layout into the store (saving) or back
// (loading). Without a store they go to "ZephtOrders" in the user's settings
// folder (owner only); loading reads an older one in the program folder when
// the user has none. FALSE, nothing done, without a current trading service
// with accounts, or (loading) when the stored text does not parse.
// pService stands for the current service when given (the accounts it had
// while connected: a logout has taken them from the library by the time it is told).
BOOL SaveKeptOrders(CTradeLayout* pLayout, ITradeAppPropStore* pStore, const CTradeServiceZepht* pService = nullptr);
BOOL LoadKeptOrders(CTradeLayout* pLayout, ITradeAppPropStore* pStore);
BOOL ExchangeKeptOrders(CTradeLayout* pLayout, BOOL bLoading, ITradeAppPropStore* pStore);
// The file of the kept orders without a main frame, and the program folder's older one.
CString GetKeptOrdersFile();
CString GetOldKeptOrdersFile();
