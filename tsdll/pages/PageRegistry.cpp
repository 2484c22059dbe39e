#include "AccountBookPages.h"
#include "AccountPages.h"
#include "CondOrderPages.h"
#include "CrossMarketPages.h"
#include "Dispatch.h"
#include "FutureOrderPages.h"
#include "FutureAccountPages.h"
#include "FutureQueryPages.h"
#include "FutureTradeQueryPages.h"
#include "GenericPage.h"
#include "HKBankBalancePages.h"
#include "HKMoneyPages.h"
#include "HKOrderPages.h"
#include "HKQueryPages.h"
#include "MatchPage.h"
#include "OrderChangePages.h"
#include "OrderPage.h"
#include "PositionPages.h"
#include "QueryAllPage.h"
#include "TablePages.h"

namespace tsw {

std::unique_ptr<CXMLParser> CreateBuiltPage(const std::string& className, int command) {
  if (className == "CXMLParser_Order") return std::make_unique<CXMLParser_Order>();
  if (className == "CXMLParser_Match") return std::make_unique<CXMLParser_Match>();
  if (className == "CXMLParser_QueryAll") return std::make_unique<CXMLParser_QueryAll>();
  if (className == "CXMLParser_ModifyOrder") return std::make_unique<CXMLParser_ModifyOrder>();
  if (className == "CXMLParser_MultiOrder") return std::make_unique<CXMLParser_MultiOrder>();
  if (className == "CXMLParser_MultiCancelOrder") return std::make_unique<CXMLParser_MultiCancelOrder>();
  // The position page's first command takes the full form, its second the short.
  if (className == "CXMLParser_RtPosition") return std::make_unique<CXMLParser_RtPosition>(command == 18 ? 0 : 1);
  if (className == "CXMLParser_QueryTrade") return std::make_unique<CXMLParser_QueryTrade>();
  if (className == "CXMLParser_QueryTrade2") return std::make_unique<CXMLParser_QueryTrade2>();
  if (className == "CXMLParser_AccountStatusHtm") return std::make_unique<CXMLParser_AccountStatusHtm>();
  if (className == "CXMLParser_QueryAccountHtm") return std::make_unique<CXMLParser_QueryAccountHtm>();
  if (className == "CXMLParser_CASignCheck") return std::make_unique<CXMLParser_CASignCheck>();
  if (className == "CXMLParser_CAStatusCheck") return std::make_unique<CXMLParser_CAStatusCheck>();
  if (std::unique_ptr<CXMLParser> p = CreateBookPage(className)) return p;
  if (std::unique_ptr<CXMLParser> p = CreateFutureOrderPage(className)) return p;
  if (std::unique_ptr<CXMLParser> p = CreateFutureQueryPage(className, command)) return p;
  if (std::unique_ptr<CXMLParser> p = CreateFutureAccountPage(className)) return p;
  if (std::unique_ptr<CXMLParser> p = CreateFutureTradeQueryPage(className)) return p;
  if (std::unique_ptr<CXMLParser> p = CreateHKOrderPage(className)) return p;
  if (std::unique_ptr<CXMLParser> p = CreateHKQueryPage(className, command)) return p;
  if (std::unique_ptr<CXMLParser> p = CreateHKBankBalancePage(className)) return p;
  if (std::unique_ptr<CXMLParser> p = CreateHKMoneyPage(className)) return p;
  if (std::unique_ptr<CXMLParser> p = CreateCrossMarketPage(className)) return p;
  if (className == "CXMLParser_Generic") return std::make_unique<CXMLParser_Generic>();
  struct Cond {
    const char* name;
    CCondOrderPage::Kind kind;
  };
  for (const Cond& c : {Cond{"CXMLParser_IOrderSet", CCondOrderPage::kSet},
                        Cond{"CXMLParser_IOrderCancel", CCondOrderPage::kCancel},
                        Cond{"CXMLParser_IOrderMultiCancel", CCondOrderPage::kMultiCancel},
                        Cond{"CXMLParser_IExecute", CCondOrderPage::kExecute}})
    if (className == c.name) return std::make_unique<CCondOrderPage>(c.kind);
  if (className == "CXMLParser_QueryHisOrder") return std::make_unique<CHistoryQueryPage>(CHistoryQueryPage::kHisOrder);
  if (className == "CXMLParser_QueryHisOrder2") return std::make_unique<CHistoryQueryPage>(CHistoryQueryPage::kHisOrder2);
  if (className == "CXMLParser_IQuery") return std::make_unique<CHistoryQueryPage>(CHistoryQueryPage::kIQuery);
  return CreateTablePage(className);
}

}  // namespace tsw
