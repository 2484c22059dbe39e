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
  void Remove(int nIndex) { Remove(GetAt(nIndex)); }
  void RemoveAll();
  // The control's position, -1 when it is not in this collection.
  int IndexOf(const CXTPControl* pControl) const;

  int GetCount() const { return static_cast<int>(m_arrControls.size()); }
  CXTPControl* GetAt(int nIndex) const;
  // The first control with the id, this bar only.
  CXTPControl* FindControl(int nId) const;
  // The first control of the type (xtpControlError: any) and id; bVisible
  // skips hidden ones; bRecursive also searches the bars of pop-up controls.
  CXTPControl* FindControl(XTPControlType type, int nId, BOOL bVisible, BOOL bRecursive) const;

  void SetCommandBar(CXTPCommandBar* pBar);
  CXTPCommandBar* GetParent() const { return m_pParent; }

 private:
  std::vector<CXTPControl*> m_arrControls;  // owned
  CXTPCommandBar* m_pParent = nullptr;
};
