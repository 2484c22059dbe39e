#pragma once
// The toolkit's check list box: the class library's check list box (boxes
// drawn by the list, toggled by a click on the box or the space bar, the
// parent told with CLBN_CHKCHANGE) under the toolkit's name.
#include <afxwin.h>

class CXTCheckListBox : public CCheckListBox {
 public:
  CXTCheckListBox() = default;
};
