#include "TsWendCarrier.h"

#include "DirectCarrier.h"

namespace quill {

namespace {

// The result code tsWend gives when no page serves a request.
constexpr int kNotCarried = 8003;

}  // namespace

std::string TsWendCarrier::InitData() {
  // The broker's web service inside the simulation; one object serves every service.
  return "<TSInitData>"
         "<StockServer>http://tsweb.sim</StockServer>"
         "<HKStockServer>http://tsweb.sim</HKStockServer>"
         "<StockServerForTrade>http://tsweb.sim</StockServerForTrade>"
         "<HKStockServerForTrade>http://tsweb.sim</HKStockServerForTrade>"
         "<StockServerSim>http://tsweb.sim</StockServerSim>"
         "<StockServerSimForTrade>http://tsweb.sim</StockServerSimForTrade>"
         "<SocketOrder>0</SocketOrder>"
         "</TSInitData>";
}

std::unique_ptr<TsWendCarrier> TsWendCarrier::Make(HMODULE library, const sim::BrokerSetup& setup,
                                                   const std::function<void(const std::string&)>& log) {
  using GetTSObjectFn = int (*)(ITSDll**);
  auto get = library ? reinterpret_cast<GetTSObjectFn>(GetProcAddress(library, "GetTSObject")) : nullptr;
  if (!get) {
    log("the tsWend carrier: the library has no GetTSObject");
    return nullptr;
  }
  ITSDll* dll = nullptr;
  if (!get(&dll) || !dll) {
    log("the tsWend carrier: tsWend has no trading-service object");
    return nullptr;
  }
  if (!dll->Init(InitData().c_str())) {
    log("the tsWend carrier: tsWend refused its configuration");
    return nullptr;
  }
  DWORD mask = 0;
  bool simulated = false;
  std::vector<QuillServiceDesc> services;
  for (const sim::BrokerService& s : setup.services) {
    mask |= s.marketMask;
    simulated = simulated || s.simulated;
    services.push_back(DescribeService(s));
  }
  dll->SetMarketMask(mask);
  dll->SetSimulationMode(simulated ? 1 : 0);
  dll->SetTimeOffset(0);
  return std::unique_ptr<TsWendCarrier>(new TsWendCarrier(dll, std::move(services)));
}

TsWendCarrier::~TsWendCarrier() { m_dll->Uninit(); }

QuillAnswer TsWendCarrier::NotCarried() {
  QuillAnswer a;
  a.code = kNotCarried;
  a.errorCode = std::to_string(kNotCarried);
  a.text = "the web-service carrier does not carry this request yet";
  return a;
}

QuillLoginAnswer TsWendCarrier::Login(const std::string&, const QUILLP_LOGIN_INFO&) {
  QuillLoginAnswer a;
  const QuillAnswer n = NotCarried();
  a.code = n.code;
  a.errorCode = n.errorCode;
  a.description = n.text;
  return a;
}

QuillAnswer TsWendCarrier::Logout(const std::string&, const QUILLP_LOGOUT_INFO&) { return NotCarried(); }
QuillAnswer TsWendCarrier::ChangePassword(const std::string&, const QUILLP_CHANGEPWD_INFO&) { return NotCarried(); }
QuillAnswer TsWendCarrier::NewOrder(const std::string&, const QUILLP_ORDER_INFO&, QUILLP_QUERYORDER_RECORD&) {
  return NotCarried();
}
QuillAnswer TsWendCarrier::ChangeOrder(const std::string&, const QUILLP_CHANGE_INFO&, QUILLP_QUERYORDER_RECORD&) {
  return NotCarried();
}
QuillAnswer TsWendCarrier::CancelOrder(const std::string&, const QUILLP_CANCEL_INFO&, QUILLP_QUERYORDER_RECORD&) {
  return NotCarried();
}
QuillAnswer TsWendCarrier::QueryOrders(const std::string&, const QUILLP_QUERY_INFO&,
                                       std::vector<QUILLP_QUERYORDER_RECORD>&) {
  return NotCarried();
}
QuillAnswer TsWendCarrier::QueryMatches(const std::string&, const QUILLP_QUERY_INFO&,
                                        std::vector<QUILLP_QUERYMATCH_RECORD>&) {
  return NotCarried();
}
QuillAnswer TsWendCarrier::QueryHoldings(const std::string&, const QUILLP_QUERY_INFO&,
                                         std::vector<QUILLP_HOLDING_RECORD>&) {
  return NotCarried();
}
QuillAnswer TsWendCarrier::QueryTFXOrders(const std::string&, const QUILLP_QUERY_INFO&,
                                          std::vector<QUILLP_TFX_QUERYORDER_RECORD>&) {
  return NotCarried();
}
QuillAnswer TsWendCarrier::QueryTFXMatches(const std::string&, const QUILLP_QUERY_INFO&,
                                           std::vector<QUILLP_TFX_QUERYMATCH_RECORD>&) {
  return NotCarried();
}
QuillAnswer TsWendCarrier::QueryTFXOI(const std::string&, const QUILLP_QUERY_INFO&,
                                      std::vector<QUILLP_TFX_OI_RECORD>&) {
  return NotCarried();
}
QuillAnswer TsWendCarrier::QueryHKOrders(const std::string&, const QUILLP_QUERY_INFO&,
                                         std::vector<QUILLP_QUERYORDER_RECORD_HK>&) {
  return NotCarried();
}
QuillAnswer TsWendCarrier::QueryHKMatches(const std::string&, const QUILLP_QUERY_INFO&,
                                          std::vector<QUILLP_QUERYMATCH_RECORD_HK>&) {
  return NotCarried();
}
QuillAnswer TsWendCarrier::QueryHKHoldings(const std::string&, const QUILLP_QUERY_INFO&,
                                           std::vector<QUILLP_HOLDING_RECORD_HK>&) {
  return NotCarried();
}
QuillAnswer TsWendCarrier::TradeDates(const std::string&, int, long long&, std::vector<QUILLP_TDATE_RECORD>&,
                                      std::vector<std::pair<int, QUILLP_ACC_TDATE_RECORD>>&) {
  return NotCarried();
}

}  // namespace quill
