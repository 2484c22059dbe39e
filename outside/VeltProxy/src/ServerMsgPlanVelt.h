#pragma once
// The simulated service's own server messages (sim/ServerMsgPlan.h): sent by
// a thread of their own at their times after the quote link first came up.
#include <string>

// At the service's start: the plan's file and the application it addresses;
// a running plan stops. Nothing is sent before the link comes up.
void VeltServerMsgPlanArm(const std::string& path, const std::string& appId);
// The link came up: the first time after arming, the plan is read and starts
// (later reconnects, a group change's among them, do not start it again).
void VeltServerMsgPlanLinkUp();
// Stops the sending and waits for the thread; what was not due is not sent.
void VeltServerMsgPlanStop();
// Lets the sender end without waiting for it; VeltServerMsgPlanStop joins it.
void VeltServerMsgPlanAskStop();
