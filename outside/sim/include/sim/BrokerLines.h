#pragma once
// The fixed-column execution lines the broker's message servers write for a
// fill, as the match report reads them (atoi on each column):
//   "10" securities, 77 characters: market 2, account 7, order number 5,
//        trade type 1, order type 1, side 1, symbol 6, price 8 (2 implied
//        decimals), quantity 8, 14 unread, date 8, time 6, sequence 8;
//   "11" futures and options, 94: trade type F/O, market 2, account 7, order
//        number 5, side, price type, time in force, open/close, two legs
//        {symbol 10, side 1, price 10 (3 implied decimals)}, quantity 4,
//        5 unread, date 8, time 6, sequence 8.
// Market is the exchange number; date and time are the exchange's local
// ones; the sequence is the fill number.
#include <string>

#include "sim/Broker.h"
#include "sim/Universe.h"

namespace sim {

std::string ExecutionLine(const Universe& universe, const BrokerOrder& order, const BrokerFill& fill);

}  // namespace sim
