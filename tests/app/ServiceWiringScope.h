#pragma once
// The program's wiring of the managers (or of all its services, which wires
// the managers too) for a test. Its hooks stay set, as in
// the program, but the wiring also makes the program's own trade manager the
// current one (the one the frame manager's trade commands go to): at the
// scope's end the one before it is current again, so a later test's own
// manager is the one found.
#include <AppWiring.h>
#include <MgrQuill.h>
#include <ServiceWiring.h>

namespace zephtest {

class ServiceWiringScope {
 public:
  explicit ServiceWiringScope(void (*wire)() = WireServiceManagers) : m_quill(GetMgrQuill()) { wire(); }
  ~ServiceWiringScope() { SetMgrQuill(m_quill); }
  ServiceWiringScope(const ServiceWiringScope&) = delete;
  ServiceWiringScope& operator=(const ServiceWiringScope&) = delete;

 private:
  CMgrQuill* m_quill;
};

}  // namespace zephtest
