#pragma once
// The order-routing reports' records (TDF), one definition for the routing
// server that writes them and the trading library that reads them.
//
// Little-endian, natural alignment, padding zeroed, texts NUL-padded. Money
// and prices are in units of 1/10,000 (of the currency, or of a point for
// futures and options); dates yyyymmdd and times hhmmss on the exchange's
// clock. Header codes F022, F030, F031, F040, Q011 carry a header only (Q011's
// followed by TdfFutFigures, in the currency); the
// record codes carry the header and their records:
//   F011  holdings (all kinds)                          TdfHolding
//   F023  credit positions, one per symbol and kind     TdfCredit
//   F024  credit details, one per opening fill open     TdfCredit
//   Q020  offsets: a closing fill against a lot it closed  TdfOffset
//   Q030  open interest, one per contract               TdfOpenInterest
//   Q050  open interest by opening fill                 TdfOpenInterest
//   Q040  the statement page of the day's fills and settlement, HTML up to
//         a NUL, in 512-byte records (the last padded with NULs)
// Lots are taken first in, first out; a position the run started with (or a
// script set) is one lot of its own at its average cost, without a date.
#include <cstdint>

namespace sim {

struct TdfHeader {
  char code[5];
  char branch[11];
  char account[11];
  char reserved;
  uint32_t date;     // report date (the trading date)
  uint32_t time;     // hhmmss of the last event it tells
  uint32_t count;    // its records
  int64_t cash, buyingPower, reserved2;  // the account's money
};

// What follows the header of a "Q011" block: the futures account's figures,
// in the currency, at the trading date's reference prices.
struct TdfFutFigures {
  double equity;             // H0: cash and the open positions' gains
  double previous;           // H1: the cash the run started from
  double holdingMargin;      // H2: margin of the open positions now
  double originalMargin;     // H3: margin at their entry
  double maintenanceRatio;   // H4: equity over the margin now, in percent (0 without positions)
  double riskRatio;          // H5: equity over the margin at entry, in percent (0 without positions)
  double available;          // H6: what orders may still use
  double unrealised;         // H7: the open positions' gains
};

// What follows the header of an "F031" block: the securities account's
// credit state and figures, in the currency.
struct TdfCreditFigures {
  int32_t state;     // 0 normal, 1 margin call, 2 forced sale; negative: not known
  int32_t pad;
  double marginLimit, shortLimit;  // d1, d2: the credit lines
  double marginUsed, shortUsed;    // d3, d4: what of them is in use
  double ratio;                    // d5: the account's maintenance ratio at the reference prices, percent
  double marginLeft, shortLeft;    // d6, d7: what may still be used
};

struct TdfHolding {  // F011
  char symbol[16];
  int32_t kind;      // 0 cash, 1 margin, 2 short
  int64_t quantity;  // shares or signed contracts
  int64_t cost, realised;
};

// Credit kinds as the order types that made them.
constexpr int32_t kTdfMarginPurchase = 5, kTdfShortSale = 6;

struct TdfCredit {   // F023, F024
  char symbol[16];
  char number[6];    // F024: the opening fill's order number; F023 empty
  char pad[2];
  int32_t type;      // kTdfMarginPurchase, kTdfShortSale
  uint32_t date, time;  // F023 the oldest open lot's, F024 the fill's; 0 for a lot without a date
  // The maintenance ratio at the trading date's reference price, in
  // hundredths of a percent: margin value / collateral, short (guarantee +
  // collateral) / value; 0 when it has no value.
  int32_t preRatio;
  int64_t fill;      // F024: the fill's number; F023 0
  int64_t quantity;  // shares open
  int64_t price;     // average (F023) or fill (F024) price per share
  // Margin purchase: the amount financed; short sale: the sale's proceeds held.
  int64_t collateral;
  int64_t guarantee;  // short sale: the deposit held besides the proceeds
};

struct TdfOpenInterest {  // Q030, Q050
  char symbol[24];  // an option's id is 18 characters
  char number[6];   // Q050: the opening fill's order number; Q030 empty
  char side;        // 'B' long, 'S' short
  char pad;
  int32_t dealKind;  // 1 futures, 2 options
  uint32_t date, time;  // Q050 the opening fill's; Q030 the oldest lot's
  int32_t pad2;
  int64_t fill;      // Q050: the fill's number
  int64_t quantity;  // contracts open
  int64_t price;     // average (Q030) or fill (Q050) price
  int64_t profit;    // at the trading date's reference price, currency units x 10,000
  int64_t holdingMargin, originalMargin;  // margin at the reference price, and at entry
  int64_t breakEven;  // the price at which closing gains nothing after both fees
};

struct TdfOffset {  // Q020
  char symbol[24];
  char closeNumber[6], openNumber[6];  // the orders of the closing fill and of the lot
  char closeSide, openSide;
  char pad[2];
  int32_t dealKind;
  uint32_t closeDate, closeTime, openDate, openTime;
  int32_t pad2;
  int64_t closeFill, openFill;  // fill numbers (0: a lot without a fill)
  int64_t closePrice, openPrice;
  int64_t quantity;  // contracts offset
  int64_t profit;    // gained by the offset before fees and taxes
};

static_assert(sizeof(TdfHeader) == 64, "TDF header");
static_assert(sizeof(TdfCreditFigures) == 64, "F031 figures");
static_assert(sizeof(TdfCredit) == 80, "F023/F024 record");
static_assert(sizeof(TdfOpenInterest) == 104, "Q030/Q050 record");
static_assert(sizeof(TdfOffset) == 112, "Q020 record");

}  // namespace sim
