#pragma once
// The simulated HTML host's pages: the single-symbol pane's information
// pages (by page number) for a symbol of the scenario, built from the model
// with figures drawn from the symbol's own seed, so a symbol always shows the
// same history. Texts UTF-8; the page takes the program's style sheet through
// its page script ("CSSTYPE", "OnSetCSS").
#include <memory>
#include <string>

#include "simweb/HttpServers.h"

namespace sim {
class Universe;
}

namespace simweb {

// The page numbers served (institutional 3, margin 4, major 5, report 7,
// calendar 8, fund 10, basic data 11, ex-rights 12, capital 13, price
// history 14, profile 16, rating 18, valuation 19, profit estimate 20,
// chips 21, holdings 39, dividends 40, income 41, net 55).
bool IsInfoPage(int page);
// The page's HTML for a symbol id ("2330.TW"); false for an unknown page or symbol.
bool BuildInfoPage(const sim::Universe& universe, int page, const std::string& symbol, std::string& html);

// The broker's symbol pages that a page request from outside opens:
// "/SIMS/BaseInfo.aspx" (the symbol's code, name, market and industry) and
// "/SIMS/Industry.aspx" (its industry and the industry's members); false for
// another path or an unknown symbol.
bool BuildSymbolPage(const sim::Universe& universe, const std::string& path, const std::string& symbol,
                     std::string& html);

// "/F10/Profile.aspx": the company profile of a symbol id, sub-page funcId
// (1 公司簡介 (0 too), 2 營收, 3 股利, 4 財務比率, 5 股權結構) under the tabs
// that link the others; the page asks for the program's style sheet with
// GetUserValue("CSSTYPE") and again at "OnSetCSS", and once loaded names its
// symbol (SetSymbolPage) and reports itself (SetPageInfo). False for another path, an
// unknown symbol or sub-page.
bool BuildProfilePage(const sim::Universe& universe, const std::string& path, const std::string& symbol,
                      int funcId, std::string& html);

// "/News/MarketFocus.aspx": the market focus page, titled 市場焦點, with the
// news desk's newest headlines of the last trading day before the day of
// nowMs (the first exchange's local date), each linked to its symbol's
// "/SIMS/BaseInfo.aspx" page, and its link that downloads the day's quote
// file (DownloadFile of /Download/DailyQuotes.csv); false for another path.
bool BuildFocusPage(const sim::Universe& universe, const std::string& path, int64_t nowMs, std::string& html);

// "/Help/Index.aspx": the help page the simulated data service's logins name
// as their help address (titled peloWend 說明), in Big5, or in GBK with the
// simplified edition's menu and button names; false for another path.
bool BuildHelpPage(const std::string& path, bool simplified, std::string& html);

// The simulated web hosts on a loopback port, plain HTTP: GET of
// /Info/Page.aspx?page=&type=&sub=&symbol=, /SIMS/BaseInfo.aspx?id=,
// /SIMS/Industry.aspx?id=, /News/MarketFocus.aspx, /Help/Index.aspx,
// /F10/Profile.aspx?@symbolid=&@funcid=, the download /Download/DailyQuotes.csv
// (8 MiB with Last-Modified and Content-Length; a Range answered 206 unless
// an If-Range names another time) and the fill pages
// (FillPages.h) for any host of the simulation (a name ending
// ".sim"), as a host or as a proxy asked for an absolute address, and the
// strategy store's /Store/ pages once it has the store's seed; every other
// request 404, another host 502.
class HtmlHost final : public IHtmlHost {
 public:
  explicit HtmlHost(std::shared_ptr<const sim::Universe> universe);
  ~HtmlHost() override;  // stops
  HtmlHost(const HtmlHost&) = delete;
  HtmlHost& operator=(const HtmlHost&) = delete;
  // The strategy store's shared seed text, before Start (StorePages.h).
  void SetStoreSeed(const std::string& seedText) override;
  // The folder of the program's own rate pages, served as the cheque-rate
  // pages ("/peloweb/zephv1.aspx?a=S&c=10" the chart's, "c=12" the detail's),
  // before Start.
  void SetRatePageFolder(const std::string& folder) override;
  bool Start() override;  // on 127.0.0.1, the system's port
  void Stop() override;
  int Port() const override { return m_port; }

 private:
  struct Impl;
  std::unique_ptr<Impl> m;
  int m_port = 0;
};

}  // namespace simweb
