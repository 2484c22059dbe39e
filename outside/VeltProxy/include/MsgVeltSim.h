#pragma once
#include <windows.h>

#include <vector>

// Waits until the proxy's push thread (news, signals, message data, timer
// events) has handled everything queued so far (tests).
bool VeltMsgFlush(int timeoutMs);
// Calls the message-event callback with (kind 1 or 2, the buffer) on the
// push thread, as the service's messages arrive (sim::RTMessageBuffer,
// sim::AlertBuffer); FALSE for another kind.
BOOL VeltSimSendMsgEvent(int kind, const std::vector<char>& data);
