#pragma once
// Waits until the proxy's push thread (news, signals, message data, timer
// events) has handled everything queued so far (tests).
bool VeltMsgFlush(int timeoutMs);
