#pragma once
// The component's result codes: FormatErrorMessage gives a code's message
// with the code in it ("成功(0)").
#include <afx.h>

namespace certkeep {

CString FormatErrorMessage(int code);

}  // namespace certkeep
