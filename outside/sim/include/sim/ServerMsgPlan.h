#pragma once
// The server messages the simulated service sends on its own, at set times
// after the quote link first comes up (Sim/ServerMessages.xml): a system notice,
// a server-group change, an instant message. The file's texts are UTF-8;
// the messages carry them in CP950 as the service does.
//
//   <ServerMessages>
//     <Message after="20" type="3" title="..." text="..." url="..." source=""/>
//     <Message after="60" type="4" group="B"/>
//     <ListChange after="180" group="G03240" symbol="2317.TW"/>
//   </ServerMessages>
//
// type: 1 forced log-out, 2 relogin, 3 instant message, 4 server-group change.
// A list change: the group gains the symbol (sim/ListChanges.h).
#include <string>
#include <vector>

#include "sim/ListChanges.h"
#include "sim/Problems.h"
#include "sim/ServerMsg.h"

namespace sim {

struct PlannedServerMsg {
  int afterSeconds = 0;  // after the link came up
  ServerMsg msg;         // application, target and times are stamped when sent
};

struct PlannedListChange {
  int afterSeconds = 0;
  ListChange change;
};

// The plan in the file's order of times (a stable sort); a message the loader
// cannot read is left out with a problem. False when the file is not there or
// is not a plan at all.
// The list changes, when asked for, come apart in the same order of times.
bool LoadServerMsgPlan(const std::string& path, std::vector<PlannedServerMsg>& out, LoadProblems& problems,
                       std::vector<PlannedListChange>* lists = nullptr);
bool ParseServerMsgPlan(const std::string& text, const std::string& name, std::vector<PlannedServerMsg>& out,
                        LoadProblems& problems, std::vector<PlannedListChange>* lists = nullptr);

// Addresses the message to the application (IDType 1) and gives it its times:
// now as yyyymmdd-hhmmss, and for an instant message a sequence number that
// rises through the day (yyyymmdd * 100 + the message's place).
void StampServerMsg(ServerMsg& msg, const std::string& appId, const std::string& now, int place);

}  // namespace sim
