#pragma once
// Input-method compositions reach the window that has the focus as
// WM_IME_STARTCOMPOSITION and WM_IME_ENDCOMPOSITION (posted, in order with
// the composing keys, which come as VK_PROCESSKEY). Edit controls turn it on
// when they are made; once is enough for the process.
namespace zwin {
void EnsureImeRelay();
}  // namespace zwin
