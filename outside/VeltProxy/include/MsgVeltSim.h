#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

// Waits until the proxy's push thread (news, signals, message data, timer
// events) has handled everything queued so far (tests).
bool VeltMsgFlush(int timeoutMs);
// Calls the message-event callback with (kind 1 or 2, the buffer) on the
// push thread, as the service's messages arrive (sim::RTMessageBuffer,
// sim::AlertBuffer); FALSE for another kind.
BOOL VeltSimSendMsgEvent(int kind, const std::vector<char>& data);
// Tests: with hold on the push thread compares no HTML data block; a pass
// compares every subscribed block now, as at nowMs, and posts kind 39 for
// those that changed (on the caller's thread).
void VeltSimHoldHtmlData(bool hold);
void VeltSimHtmlDataPass(int64_t nowMs);
