#pragma once
// What the proxy's files share: counted objects and the process's state
// that the further queries (QuillQueries.cpp) reach through calls.
#include <atomic>
#include <string>

#include "QuillCarrier.h"
#include "QuillProxy2.h"

namespace quill {

template <class Base>
class Counted : public Base {
 public:
  long AddRef() override { return ++m_refs; }
  long Release() override {
    const long n = --m_refs;
    if (n == 0) delete this;
    return n;
  }

 private:
  std::atomic<long> m_refs{1};
};

// The carrier after QuillPInit (null before and after QuillPFini); it lives
// until QuillPFini on the main thread, so a request of that thread may use it.
IQuillCarrier* ProxyCarrier();
bool ProxyInited();  // QuillInit was called
int ProxyNextRequestId();
bool IsProxyObject(ITSObject* obj);
void ProxyLog(int level, const std::string& line);

}  // namespace quill
