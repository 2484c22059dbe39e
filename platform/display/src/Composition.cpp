// The one listener of input-method compositions.
#include <atomic>

#include "zdisplay/Backend.h"

namespace zdisplay {
namespace {
std::atomic<CompositionListener> g_listener{nullptr};
}  // namespace

void SetCompositionListener(CompositionListener listener) { g_listener.store(listener); }

void NotifyComposition(WindowId id, bool started) {
  if (CompositionListener l = g_listener.load()) l(id, started);
}

}  // namespace zdisplay
