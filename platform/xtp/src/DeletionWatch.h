#pragma once
// Tells code running in an object that a nested message (a menu rebuilt while
// its pop-up is open) deleted the object meanwhile. The object keeps a bool*
// slot and sets *slot in its destructor; watches nest, the outer one hears of
// the deletion when the inner one ends.
class CDeletionWatch {
 public:
  explicit CDeletionWatch(bool*& slot) : m_slot(slot), m_outer(slot) { slot = &m_deleted; }
  ~CDeletionWatch() {
    if (!m_deleted) m_slot = m_outer;  // the slot is gone with its object otherwise
    else if (m_outer) *m_outer = true;
  }
  CDeletionWatch(const CDeletionWatch&) = delete;
  CDeletionWatch& operator=(const CDeletionWatch&) = delete;
  bool Deleted() const { return m_deleted; }

 private:
  bool*& m_slot;
  bool* m_outer;
  bool m_deleted = false;
};
