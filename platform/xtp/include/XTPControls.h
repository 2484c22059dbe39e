#pragma once
// The controls of one command bar, in order; the collection owns them.
#include <vector>

#include "XTPControl.h"

class CXTPCommandBar;

class CXTPControls : public CCmdTarget {
 public:
  CXTPControls() = default;
  CXTPControls(const CXTPControls&) = delete;
  CXTPControls& operator=(const CXTPControls&) = delete;
  ~CXTPControls() override { RemoveAll(); }

  // Adds (takes ownership of) the control before index nBefore (-1: at the end);
  // a nonzero nId becomes its id. Returns the control, or NULL for none.
  CXTPControl* Add(CXTPControl* pControl, int nId = 0, LPCSTR lpszParameter = NULL, int nBefore = -1,
                   BOOL bTemporary = FALSE);
  // A new control of the type: buttons and the pop-up types; NULL (logged) for others.
  CXTPControl* Add(XTPControlType controlType, int nId, LPCSTR lpszParameter = NULL, int nBefore = -1,
                   BOOL bTemporary = FALSE);
  void Remove(CXTPControl* pControl);
  void RemoveAll();

  int GetCount() const { return static_cast<int>(m_arrControls.size()); }
  CXTPControl* GetAt(int nIndex) const;
  // The first control with the id, this bar only.
  CXTPControl* FindControl(int nId) const;

  void SetCommandBar(CXTPCommandBar* pBar);
  CXTPCommandBar* GetParent() const { return m_pParent; }

 private:
  std::vector<CXTPControl*> m_arrControls;  // owned
  CXTPCommandBar* m_pParent = nullptr;
};
