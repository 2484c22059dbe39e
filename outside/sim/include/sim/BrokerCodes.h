#pragma once
// The simulated broker's numbers: order states and refusal codes. Both are
// ours; every answer format the proxies write maps from these tables.
#include <cstdint>

namespace sim {

// Below 90 an order can still trade; 91-95 are final; 97-99 mark a change
// or cancel in flight (not final).
enum class OrderState : int {
  Received = 1,          // taken in, not checked yet
  PreOrder = 2,          // accepted outside the window; enters at the next open
  Sent = 3,              // passed the checks, on its way to the exchange
  Working = 4,           // resting in the exchange's book
  PartlyFilled = 5,      // resting, some filled
  Waiting = 6,           // a conditional order, accepted, its touch price not traded yet
  Filled = 91,
  Cancelled = 92,        // by the user, or the rest of an IOC/FOK order
  Expired = 93,          // its session ended
  RejectedBroker = 94,   // refused by the broker's checks
  RejectedExchange = 95, // refused by the exchange
  Changing = 97,         // a change request in flight
  Cancelling = 98,       // a cancel request in flight
  Pending = 99,          // an answer of the exchange awaited
};

const char* OrderStateName(OrderState s);
inline bool IsFinal(OrderState s) {
  const int n = static_cast<int>(s);
  return n > 90 && n < 97;
}

// Why the broker refused a request. 0 is success.
enum class Refusal : int {
  None = 0,
  OutsideHours = 1001,     // no order window (nor pre-order window) now
  UnknownAccount = 1002,
  UnknownSymbol = 1003,
  NotEntitled = 1004,      // the account, service or user may not trade it
  OffGrid = 1005,          // the price is not on the tick grid
  BeyondLimits = 1006,     // above the limit up or below the limit down
  BadLot = 1007,           // not whole lots, or not an odd lot, or zero
  OverMaximum = 1008,      // more than the service's maximum per order
  NoCash = 1009,           // buying power short of the cost
  NoCredit = 1010,         // margin or short limit used up
  NoHoldings = 1011,       // selling (or closing) more than is held
  NoMargin = 1012,         // futures equity short of the initial margin
  UnknownOrder = 1013,     // change or cancel of an order the broker does not have
  OrderFinal = 1014,       // change or cancel of a final order
  BadRequest = 1015,       // a field out of range (side, quantity of a change)
  NotFilled = 1016,        // an IOC/FOK order's rest, cancelled
  Unsigned = 1017,         // the account's orders must be signed
  BadSignature = 1018,     // the signature does not verify against the account's certificate
  BadCondition = 1019,     // a conditional order's touch: way unknown, price off the grid, or with IOC/FOK
  BadSpread = 1020,        // a spread's legs: not two different futures, or a kind a spread cannot be
  DuplicateOrder = 1021,   // the account entered an order of that client id before
  Expired = 1022,          // a futures or options contract past its last trading day (a spread's leg too)
  Scripted = 1099,         // a refusal forced by a test script (its own code wins)
};

const char* RefusalText(Refusal r);

}  // namespace sim
