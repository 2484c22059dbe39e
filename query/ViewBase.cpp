#include "ViewBase.h"

IMPLEMENT_DYNAMIC(CViewBase, CView)
