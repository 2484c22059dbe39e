#pragma once
// The component's result codes: FormatErrorMessage gives a code's message
// with the code in it ("成功(0)").
#include <afxwin.h>

namespace certkeep {

CString FormatErrorMessage(int code);
// The component's own texts are Big5: they are handed out in the program's
// code page (GBK in the simplified edition).
CString ComponentText(const char* big5);
// A dialog of the component's own templates (Big5, shown in the program's
// code page): its caption and controls in the simplified edition's language.
void ComponentDialogTexts(HWND hDialog);

}  // namespace certkeep
