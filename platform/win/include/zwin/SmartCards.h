#pragma once
// What WinSCard talks to: PC/SC lite, or a test's readers.
#include <string>
#include <vector>

#include "winscard.h"

namespace zwin {

class SmartCardService {
 public:
  virtual ~SmartCardService() = default;
  virtual LONG Establish(DWORD scope, SCARDCONTEXT* context) = 0;
  virtual LONG Release(SCARDCONTEXT context) = 0;
  virtual LONG IsValid(SCARDCONTEXT context) = 0;
  virtual LONG ListReaders(SCARDCONTEXT context, std::vector<std::string>& readers) = 0;
  // Fills each state's event state (and ATR) as SCardGetStatusChange does.
  virtual LONG GetStatusChange(SCARDCONTEXT context, DWORD timeout, SCARD_READERSTATEA* states, DWORD count) = 0;
};

// nullptr: PC/SC lite. The service must outlive its use.
void SetSmartCardService(SmartCardService* service);

}  // namespace zwin
