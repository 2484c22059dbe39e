#pragma once
// The program's wiring of the managers for a test. Its hooks stay set, as in
// the program, but the wiring also makes the program's own trade manager the
// current one (the one the frame manager's trade commands go to): at the
// scope's end the one before it is current again, so a later test's own
// manager is the one found.
#include <MgrQuill.h>
#include <ServiceWiring.h>

namespace zephtest {

class ServiceWiringScope {
 public:
  ServiceWiringScope() : m_quill(GetMgrQuill()) { WireServiceManagers(); }
  ~ServiceWiringScope() { SetMgrQuill(m_quill); }
  ServiceWiringScope(const ServiceWiringScope&) = delete;
  ServiceWiringScope& operator=(const ServiceWiringScope&) = delete;

 private:
  CMgrQuill* m_quill;
};

}  // namespace zephtest
