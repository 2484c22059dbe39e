#pragma once
// The simulated service's own server messages (sim/ServerMsgPlan.h): sent by
// a thread of their own at their times after the quote service started.
#include <string>

// Reads the plan of the file and starts sending it (a running plan starts
// over); without the file nothing is sent.
void VeltServerMsgPlanStart(const std::string& path, const std::string& appId);
// Stops the sending and waits for the thread; what was not due is not sent.
void VeltServerMsgPlanStop();
