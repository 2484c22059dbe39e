#pragma once
// The broker's fill pages the program's match report opens by account:
// "/SIMS/StockMatch.aspx?account=" and "/SIMS/FutureMatch.aspx?account="
// list the account's fills of the trading day, newest first (time, order
// number, symbol, side, price, quantity), Big5.
//
// The simulated HTML host serves them from whichever broker the process runs,
// through the page source its owner installs; a page is made only for an
// account of a trade session open at that broker.
#include <functional>
#include <string>

namespace sim {
class Broker;
class BrokerLogins;
}

namespace simweb {

bool IsFillPagePath(const std::string& path);
// The page of path for account; false for another path or an account no open session of logins holds.
bool BuildFillPage(const sim::Broker& broker, const sim::BrokerLogins& logins, const std::string& path,
                   const std::string& account, std::string& html);

using FillPageSource = std::function<bool(const std::string& path, const std::string& account, std::string& html)>;
// Installs (or, with nullptr, removes) the process's source. Removing waits
// for a page being served, so the source's broker may go once it returns.
void SetFillPageSource(FillPageSource source);
// The installed source's page; false without a source or when it refuses.
bool ServeFillPage(const std::string& path, const std::string& account, std::string& html);

}  // namespace simweb
