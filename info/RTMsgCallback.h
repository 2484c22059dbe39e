#pragma once
// The quote component's message callback. It runs on the component's own
// thread: it only copies the data into a new buffer and hands the copy to the
// sink (the quote manager), which queues a job that owns and frees it.
#include <windows.h>

class IRTMsgSink {
 public:
  virtual ~IRTMsgSink() = default;
  // Kind 1 (real-time message data) and kind 2 (symbol-alert data); the
  // buffer is new[]'d, the receiver owns it.
  virtual int OnRTMessageData(char* pBuffer, int nLength) = 0;
  virtual int OnAlertData(char* pBuffer, int nLength) = 0;
};

// Set before the callback is registered, cleared (NULL) after it is removed:
// clearing waits for a callback still running, so the sink may go after it.
void SetRTMsgSink(IRTMsgSink* pSink);
// (kind, data, length): 1 and 2 as above with their result, 0 -2, others 0.
int CALLBACK RTMsgEventProc(int nKind, const void* pData, int nLength);
