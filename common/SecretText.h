#pragma once
// Secrets (passwords, keys, login texts) held in a CString are overwritten
// before the text is let go.
#include <afx.h>

// Overwrites a secret's bytes before the text is emptied.
void WipeSecretText(CString& text);
