#pragma once
// The texts the broker's message servers write, one formatter each, so that
// every client (the message service, the trading proxy's message side) reads
// the same bytes.
//
// Execution lines of a fill, as the match report reads them (atoi on each column):
//   "10" securities, 105 characters: market 2, account 7, order number 5,
//        trade type 1, order type 1, side 1, symbol 6, price 8 (2 implied
//        decimals), quantity 8, 14 unread, date 8, time 6, sequence 8, then
//        the order as it stands after the fill: price 8 (2 implied
//        decimals), volume 8 (shares, less what changes cut), entry time
//        6, state 3 (500 working, 501 filled, 502 cancelled), source 2 (the
//        services' source code), note 1 (0 none, 1 price changed, 2 volume
//        reduced); readers of the first 77 read on as before;
//   "11" futures and options, 97: trade type F/O, market 2, account 7, order
//        number 5, side, price type, time in force, open/close, two legs
//        {symbol 10 (LineCode: a longer code in its short form), side 1,
//        price 10 (3 implied decimals)}, quantity 4,
//        5 unread, date 8, time 6, sequence 8, source 2, note 1.
// Market is the exchange number; date and time are the exchange's local
// ones; the sequence is the fill number.
//
// Order reports of an order event, as the order-report receiver reads them:
//   fixed-column, one line: kind "03" securities, "04" futures and options;
//   tagged: header {1 class "2", 3 MsgID, 4 MsgKey, 5 kind 3/4}, character 5,
//           body of "field 6 value" items split by character 7.
// a and b are the report's two volume columns (what the status says of),
// given in shares or contracts. A securities order of whole lots (trade
// types 0 and 2) reports its order volumes in lots and its fills in shares
// with the unit flag set (column 112, field 33); odd lots report shares.
// A fill report's price is the fill's (fillPrice, the symbol's scale); every
// other report gives the order's working price.
#include <cstdint>
#include <string>

#include "sim/Broker.h"
#include "sim/Universe.h"

namespace sim {

// Order report status codes (two digits): the service's report status lists
// map them to flags (0x01 order, 0x04 fill, 0x20 cancel, 0x40 change, 0x80).
// A change of price has its own code, so its notice can say so.
namespace report {
constexpr int kAccepted = 10, kEntered = 11, kChanged = 30, kPriceChanged = 31, kCancelled = 20, kExpired = 21,
              kFilled = 50, kRejected = 90, kRequestRefused = 91;
}

std::string ExecutionLine(const Universe& universe, const BrokerOrder& order, const BrokerFill& fill);

std::string FixedReport(const Universe& universe, const BrokerOrder& order, int status, int64_t a, int64_t b,
                        int32_t fillPrice, int64_t timeMs);
std::string TaggedReport(const Universe& universe, const std::string& msgId, const std::string& msgKey,
                         const BrokerOrder& order, int status, int64_t a, int64_t b, int32_t fillPrice,
                         int64_t timeMs);

}  // namespace sim
