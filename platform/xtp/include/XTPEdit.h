#pragma once
// The toolkit's edit control: the class library's edit, known by its own
// class so that containers can tell a toolkit edit that has the focus (it
// keeps its keys) from other windows.
#include <afxwin.h>

class CXTPEdit : public CEdit {
  DECLARE_DYNAMIC(CXTPEdit)

 public:
  CXTPEdit() = default;
};
