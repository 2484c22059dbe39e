#pragma once
// The pages the service answers itself, each on the broker's state.
#include "simweb/WebService.h"

namespace sim {
class Broker;
}

namespace simweb {

// eOrder.aspx: one new securities order of u0's account from p1..p12; one
// Row with the order as the broker took it (Mode 1) or why it refused it.
WebService::PageAnswer OrderPage(sim::Broker& broker, const WebCall& call);
// eMultiOrder.aspx / eMultiCancelOrder.aspx: p0 rows, one Row each in their
// order with its ErrCode/ErrMsg; a row's account must be one of u0's.
WebService::PageAnswer MultiOrderPage(sim::Broker& broker, const WebCall& call);
WebService::PageAnswer MultiCancelPage(sim::Broker& broker, const WebCall& call);
// eModifyOrder.aspx: a price or quantity change of one of u0's orders.
WebService::PageAnswer ModifyOrderPage(sim::Broker& broker, const WebCall& call);

// The queries of u0's accounts, newest first (WebQueryPages.cpp).
// eMatch.aspx: today's fills, one Row each.
WebService::PageAnswer MatchPage(sim::Broker& broker, const WebCall& call);
// eHisMatch.aspx: past days' fills, p0..p1 the dates (empty open-ended).
WebService::PageAnswer HisMatchPage(sim::Broker& broker, const WebCall& call);
// eQueryAll.aspx: today's orders with their history as Detail/Subrow
// (Action 0 entry, 9 fill, 1 cancel); p0 "1" only open ones, p4 at most that many.
WebService::PageAnswer QueryAllPage(sim::Broker& broker, const WebCall& call);
// eQueryHisOrder.aspx: past days' orders, p0..p1 the dates.
WebService::PageAnswer QueryHisOrderPage(sim::Broker& broker, const WebCall& call);

}  // namespace simweb
