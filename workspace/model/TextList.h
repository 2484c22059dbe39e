#pragma once
// Text lists as the settings keep them: joined by ","; an empty list is an
// empty text.
#include <afxcoll.h>

CString JoinTexts(const CStringArray& a);
void SplitTexts(const CString& text, CStringArray& a);
