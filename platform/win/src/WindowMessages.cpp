// Registered window messages, and the default of the painting seam.
#include <map>
#include <mutex>
#include <string>

#include "LockOrder.h"
#include "errhandlingapi.h"
#include "winerror.h"
#include "winuser_msg.h"
#include "zwin/Dbcs.h"
#include "zwin/WindowDispatch.h"

namespace zwin {

// Painting replaces this with the real answer.
__attribute__((weak)) HWND NextWindowNeedingPaint(DWORD) { return nullptr; }

namespace {

// Names compare without case, as Windows does; trail bytes of a double-byte
// character are left as they are.
std::string FoldName(LPCSTR name) {
  std::string folded;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) {
    if (IsLeadByte(*p, 950) && p[1]) {
      folded += char(*p++);
      folded += char(*p);
    } else {
      folded += (*p >= 'a' && *p <= 'z') ? char(*p - 'a' + 'A') : char(*p);
    }
  }
  return folded;
}

}  // namespace

}  // namespace zwin

UINT WINAPI RegisterWindowMessageA(LPCSTR lpString) {
  if (!lpString || !*lpString) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  static auto* lock = new std::mutex;  // other threads may register while the program exits
  static const bool listed = zwin::ListLock(zwin::LockRank::kRegisteredMessages, *lock);
  (void)listed;
  static auto* names = new std::map<std::string, UINT>;
  static UINT next = 0xC000;
  std::string key = zwin::FoldName(lpString);
  std::lock_guard<std::mutex> guard(*lock);
  auto it = names->find(key);
  if (it != names->end()) return it->second;
  if (next > 0xFFFF) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  names->emplace(std::move(key), next);
  return next++;
}
