#pragma once
// The web-service carrier: the trading-service object of tsWend, loaded by
// name, initialised with a TSInitData text naming the broker's web service
// inside the simulation. It is built up to that seam: the mapping of each
// request to its pages, and the hand-over of each session's seed, check key
// and login text (SetAesSeed, SetUserCheckKey, SetLoginInfoText) after its
// login answer, come with the web-service client; until then every request
// is answered as not carried.
#include <memory>
#include <string>
#include <vector>

#include "QuillCarrier.h"
#include "sim/BrokerModel.h"
#include "tsWend.h"

namespace quill {

class TsWendCarrier : public IQuillCarrier {
 public:
  // Null (why logged through log) when the library, its object or its Init fails.
  static std::unique_ptr<TsWendCarrier> Make(HMODULE library, const sim::BrokerSetup& setup,
                                             const std::function<void(const std::string&)>& log);
  ~TsWendCarrier() override;

  // The configuration text Init is given.
  static std::string InitData();

  std::vector<QuillServiceDesc> Services() override { return m_services; }
  QuillLoginAnswer Login(const std::string& service, const QUILLP_LOGIN_INFO& info) override;
  QuillAnswer Logout(const std::string& service, const QUILLP_LOGOUT_INFO& info) override;
  QuillAnswer ChangePassword(const std::string& service, const QUILLP_CHANGEPWD_INFO& info) override;
  void SetClient(const QuillClient&) override {}
  void Tick() override {}
  QuillAnswer NewOrder(const std::string&, const QUILLP_ORDER_INFO&, QUILLP_QUERYORDER_RECORD&) override;
  QuillAnswer ChangeOrder(const std::string&, const QUILLP_CHANGE_INFO&, QUILLP_QUERYORDER_RECORD&) override;
  QuillAnswer CancelOrder(const std::string&, const QUILLP_CANCEL_INFO&, QUILLP_QUERYORDER_RECORD&) override;
  QuillAnswer QueryOrders(const std::string&, const QUILLP_QUERY_INFO&, std::vector<QUILLP_QUERYORDER_RECORD>&) override;
  QuillAnswer QueryMatches(const std::string&, const QUILLP_QUERY_INFO&, std::vector<QUILLP_QUERYMATCH_RECORD>&) override;
  QuillAnswer QueryHoldings(const std::string&, const QUILLP_QUERY_INFO&, std::vector<QUILLP_HOLDING_RECORD>&) override;
  QuillAnswer QueryTFXOrders(const std::string&, const QUILLP_QUERY_INFO&,
                             std::vector<QUILLP_TFX_QUERYORDER_RECORD>&) override;
  QuillAnswer QueryTFXMatches(const std::string&, const QUILLP_QUERY_INFO&,
                              std::vector<QUILLP_TFX_QUERYMATCH_RECORD>&) override;
  QuillAnswer QueryTFXOI(const std::string&, const QUILLP_QUERY_INFO&, std::vector<QUILLP_TFX_OI_RECORD>&) override;
  QuillAnswer QueryHKOrders(const std::string&, const QUILLP_QUERY_INFO&,
                            std::vector<QUILLP_QUERYORDER_RECORD_HK>&) override;
  QuillAnswer QueryHKMatches(const std::string&, const QUILLP_QUERY_INFO&,
                             std::vector<QUILLP_QUERYMATCH_RECORD_HK>&) override;
  QuillAnswer QueryHKHoldings(const std::string&, const QUILLP_QUERY_INFO&,
                              std::vector<QUILLP_HOLDING_RECORD_HK>&) override;
  QuillAnswer TradeDates(const std::string&, int, long long&, std::vector<QUILLP_TDATE_RECORD>&,
                         std::vector<std::pair<int, QUILLP_ACC_TDATE_RECORD>>&) override;
  void SetSink(Sink) override {}

 private:
  TsWendCarrier(ITSDll* dll, std::vector<QuillServiceDesc> services) : m_dll(dll), m_services(std::move(services)) {}
  static QuillAnswer NotCarried();

  ITSDll* m_dll;
  std::vector<QuillServiceDesc> m_services;
};

}  // namespace quill
