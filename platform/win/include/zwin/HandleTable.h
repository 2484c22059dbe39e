#pragma once
// A thread-safe table from handle values to the objects they own. Values
// start at `first` and count up by `step`, and are never given out twice, so a
// stale handle finds nothing instead of a newer object. Each table keeps its
// own range so handles of different families stay apart.
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace zwin {

template <class T, class H>
class HandleTable {
 public:
  HandleTable(uintptr_t first, uintptr_t step) : next_(first), step_(step) {}
  HandleTable(const HandleTable&) = delete;
  HandleTable& operator=(const HandleTable&) = delete;

  H Alloc(std::shared_ptr<T> object) {
    std::lock_guard<std::mutex> g(lock_);
    uintptr_t h = next_;
    next_ += step_;
    objects_.emplace(h, std::move(object));
    return reinterpret_cast<H>(h);
  }

  // The object behind a handle, or null for an unknown one.
  std::shared_ptr<T> Lookup(H handle) const {
    std::lock_guard<std::mutex> g(lock_);
    auto it = objects_.find(reinterpret_cast<uintptr_t>(handle));
    return it == objects_.end() ? nullptr : it->second;
  }

  // Drops the table's reference; false when the handle was not in the table.
  bool Free(H handle) {
    // Declared before the guard so the object dies after the lock is released:
    // its destructor may close or look up other handles.
    std::shared_ptr<T> dying;
    std::lock_guard<std::mutex> g(lock_);
    auto it = objects_.find(reinterpret_cast<uintptr_t>(handle));
    if (it == objects_.end()) return false;
    dying = std::move(it->second);
    objects_.erase(it);
    return true;
  }

 private:
  mutable std::mutex lock_;
  std::unordered_map<uintptr_t, std::shared_ptr<T>> objects_;
  uintptr_t next_;
  const uintptr_t step_;
};

}  // namespace zwin
