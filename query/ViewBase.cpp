#include "ViewBase.h"

IMPLEMENT_DYNAMIC(CViewBase, CView)
IMPLEMENT_DYNAMIC(CViewTabContainer, CViewBase)
