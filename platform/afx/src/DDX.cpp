// Dialog data exchange and validation, with the class library's prompts.
#include <cerrno>
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <climits>
#include <cstring>

#include "afxwin.h"
#include "AfxDiag.h"

namespace {

// Moves values between dialog controls and variables, in the direction given by
// m_bSaveAndValidate, and checks ranges on the way back. Each DDX function first has the
// CDataExchange find and remember its control; a DDV check then relies on that memory, so it must
// follow the DDX call for the same control. Text that does not parse or a value out of range shows
// a prompt, and then Fail puts the focus on the remembered control and throws a CUserException.
// That exception ends the whole exchange, and CWnd::UpdateData turns it into FALSE.
constexpr UINT kIdpParseByte = 0xF11B;

// The prompts the class library ships; a program's own string table wins.
LPCSTR BuiltinPrompt(UINT nID) {
  switch (nID) {
    case AFX_IDP_PARSE_INT: return "Please enter an integer.";
    case AFX_IDP_PARSE_REAL: return "Please enter a number.";
    case AFX_IDP_PARSE_INT_RANGE: return "Please enter an integer between %1 and %2.";
    case AFX_IDP_PARSE_REAL_RANGE: return "Please enter a number between %1 and %2.";
    case AFX_IDP_PARSE_STRING_SIZE: return "Please enter no more than %1 characters.";
    case AFX_IDP_PARSE_UINT: return "Please enter a positive integer.";
    case kIdpParseByte: return "Please enter an integer between 0 and 255.";
  }
  return nullptr;
}

CString LoadPrompt(UINT nID) {
  CString s;
  // An id found in neither place still gives a visible text, such as "(string 99)" for 99.
  if (!s.LoadString(nID)) {
    LPCSTR p = BuiltinPrompt(nID);
    if (p) s = p;
    else s.Format("(string %u)", nID);
  }
  return s;
}

// Shows the prompt first and moves the focus after it is closed, since Fail does both the focus
// and the throw. The noreturn mark holds because Fail ends in AfxThrowUserException on every path;
// callers use their parsed value without a further test.
[[noreturn]] void FailWithPrompt(CDataExchange* pDX, UINT nIDPrompt, LPCSTR lpsz1 = nullptr, LPCSTR lpsz2 = nullptr) {
  CString prompt;
  if (lpsz2) AfxFormatString2(prompt, nIDPrompt, lpsz1, lpsz2);
  else if (lpsz1) AfxFormatString1(prompt, nIDPrompt, lpsz1);
  else prompt = LoadPrompt(nIDPrompt);
  AfxMessageBox(prompt, MB_ICONEXCLAMATION, nIDPrompt);
  pDX->Fail();
}

void SetTextIfChanged(HWND hWnd, LPCSTR lpsz) {
  // Setting the same text again would only flicker and send EN_CHANGE.
  int nLen = ::GetWindowTextLengthA(hWnd);
  int nNew = (int)strlen(lpsz);
  // Only texts of equal length are fetched and compared; a different length already proves a
  // change.
  if (nLen == nNew) {
    CString old;
    ::GetWindowTextA(hWnd, old.GetBuffer(nLen + 1), nLen + 1);
    old.ReleaseBuffer();
    if (old == lpsz) return;
  }
  ::SetWindowTextA(hWnd, lpsz);
}

CString WindowText(HWND hWnd) {
  CString s;
  int nLen = ::GetWindowTextLengthA(hWnd);
  ::GetWindowTextA(hWnd, s.GetBuffer(nLen + 1), nLen + 1);
  // ReleaseBuffer sets the length from the terminator, since the length asked for above may be
  // larger than the text copied.
  s.ReleaseBuffer();
  return s;
}

// Whole text as a signed or unsigned integer; spaces around it are allowed.
bool ParseInteger(const CString& text, bool bSigned, long long lo, long long hi, long long* pValue) {
  // The output is written only on success, so a failed parse leaves it alone. "42 " gives 42,
  // because the blank after the digits is skipped; "12x" fails, because something remains after
  // them.
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  if (!*p) return false;
  // strtoull accepts a minus sign and wraps the number round: "-18446744073709551615" would come
  // out as 1.
  if (!bSigned && *p == '-') return false;
  char* end = nullptr;
  // The conversion sets errno on overflow but does not clear it on success, so an old ERANGE would
  // fail a good number.
  errno = 0;
  long long v = bSigned ? strtoll(p, &end, 10) : (long long)strtoull(p, &end, 10);
  if (end == p || errno == ERANGE) return false;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end) return false;
  // This also stops unsigned input above the long long range: the cast above makes it negative,
  // and the unsigned callers pass 0 as lo.
  if (v < lo || v > hi) return false;
  *pValue = v;
  return true;
}

// Same rules as ParseInteger: blanks around the number are allowed, anything else after it is not,
// and a value too large for a double, such as "1e999", fails.
bool ParseReal(const CString& text, double* pValue) {
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  if (!*p) return false;
  char* end = nullptr;
  errno = 0;
  double d = strtod(p, &end);
  if (end == p || errno == ERANGE) return false;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end) return false;
  *pValue = d;
  return true;
}

// Shared by the integer DDX functions. Callers pass limits that fit T, so the cast after a
// successful parse loses nothing. When the parse fails, the throw comes before the assignment and
// value keeps what it had.
template <class T>
void TextInteger(CDataExchange* pDX, int nIDC, T& value, bool bSigned, long long lo, long long hi, UINT nIDPrompt) {
  HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    long long v = 0;
    if (!ParseInteger(WindowText(hWndCtrl), bSigned, lo, hi, &v)) FailWithPrompt(pDX, nIDPrompt);
    value = (T)v;
  } else {
    // The longest text, "-9223372036854775808", has 20 characters, so the buffer is large enough
    // for any value.
    char sz[32];
    if (bSigned) snprintf(sz, sizeof(sz), "%lld", (long long)value);
    else snprintf(sz, sizeof(sz), "%llu", (unsigned long long)value);
    SetTextIfChanged(hWndCtrl, sz);
  }
}

void TextReal(CDataExchange* pDX, int nIDC, double& value, int nDigits) {
  HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    double d = 0;
    if (!ParseReal(WindowText(hWndCtrl), &d)) FailWithPrompt(pDX, AFX_IDP_PARSE_REAL);
    value = d;
  } else {
    char sz[64];
    // nDigits limits the output to digits the type can hold. A float 0.1 widened to double is
    // about 0.100000001, and six digits show it as 0.1.
    snprintf(sz, sizeof(sz), "%.*g", nDigits, value);
    SetTextIfChanged(hWndCtrl, sz);
  }
}

// Both limits are allowed values, and nothing is checked while loading. A NaN compares false with
// both limits and is refused. The limits go to snprintf as they are, so fmt must match T; the
// short and byte callers widen their values for this reason.
template <class T>
void MinMax(CDataExchange* pDX, T value, T minVal, T maxVal, const char* fmt, UINT nIDPrompt) {
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  char szMin[64], szMax[64];
  snprintf(szMin, sizeof(szMin), fmt, minVal);
  snprintf(szMax, sizeof(szMax), fmt, maxVal);
  FailWithPrompt(pDX, nIDPrompt, szMin, szMax);
}

void FormatPrompt(CString& rString, UINT nIDS, LPCSTR const* rglpsz, int nArgs) {
  // The result is built apart from rString and stored at the end, so an argument may point into
  // rString itself.
  CString fmt = LoadPrompt(nIDS);
  CString out;
  for (const char* p = fmt; *p; ++p) {
    if (p[0] == '%' && p[1] >= '1' && p[1] <= '9') {
      int i = p[1] - '1';
      // A placeholder without an argument is dropped. With "1" and "10", "between %1 and %2"
      // becomes "between 1 and 10"; with one argument, the %2 disappears.
      if (i < nArgs && rglpsz[i]) out += rglpsz[i];
      ++p;
    } else {
      out += *p;
    }
  }
  rString = out;
}

}  // namespace

// The exception is thrown as a pointer, and whoever catches it must call Delete, as UpdateData
// does.
void AFXAPI AfxThrowUserException() { throw new CUserException; }

void AFXAPI AfxFormatString1(CString& rString, UINT nIDS, LPCSTR lpsz1) { FormatPrompt(rString, nIDS, &lpsz1, 1); }

void AFXAPI AfxFormatString2(CString& rString, UINT nIDS, LPCSTR lpsz1, LPCSTR lpsz2) {
  LPCSTR args[2] = {lpsz1, lpsz2};
  FormatPrompt(rString, nIDS, args, 2);
}

// Each successful call replaces the remembered control, which is where Fail puts the focus. A
// missing control is a mistake in the program, not in the input: it is logged and thrown as a
// different exception, with no prompt.
HWND CDataExchange::PrepareCtrl(int nIDC) {
  HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
  if (!hWndCtrl) {
    zafx::diag::kDdx.Error("CDataExchange: the dialog has no control %d", nIDC);
    AfxThrowNotSupportedException();
  }
  m_hWndLastControl = hWndCtrl;
  m_bEditLastControl = FALSE;
  return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND hWndCtrl = PrepareCtrl(nIDC);
  // Must come after PrepareCtrl, which clears the flag.
  m_bEditLastControl = TRUE;
  return hWndCtrl;
}

// Does not return. While loading there is no input to correct, so the focus stays where it is.
void CDataExchange::Fail() {
  if (!m_bSaveAndValidate) {
    zafx::diag::kDdx.Error("CDataExchange: a value could not be shown in its control");
  } else if (m_hWndLastControl) {
    ::SetFocus(m_hWndLastControl);
    // The range 0 to -1 selects all the text, so that typing replaces the rejected input.
    if (m_bEditLastControl) ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
  }
  AfxThrowUserException();
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = WindowText(hWndCtrl);
  else SetTextIfChanged(hWndCtrl, value);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  TextInteger(pDX, nIDC, value, true, INT_MIN, INT_MAX, AFX_IDP_PARSE_INT);
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
  TextInteger(pDX, nIDC, value, false, 0, UINT_MAX, AFX_IDP_PARSE_UINT);
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
  TextInteger(pDX, nIDC, value, true, LONG_MIN, LONG_MAX, AFX_IDP_PARSE_INT);
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, short& value) {
  TextInteger(pDX, nIDC, value, true, SHRT_MIN, SHRT_MAX, AFX_IDP_PARSE_INT);
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) {
  TextInteger(pDX, nIDC, value, false, 0, 255, kIdpParseByte);
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value) { TextReal(pDX, nIDC, value, DBL_DIG); }
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, float& value) {
  double d = value;
  TextReal(pDX, nIDC, d, FLT_DIG);
  // While loading, d still holds the widened value, so this writes the same float back. A failed
  // parse has thrown before this point.
  value = (float)d;
}

void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = (int)::SendMessageA(hWndCtrl, BM_GETCHECK, 0, 0);
  } else {
    // Only 0 (clear), 1 (checked) and 2 (undetermined) exist. Another value is reset in the
    // caller's variable too, not just in the control.
    if (value < 0 || value > 2) value = 0;
    ::SendMessageA(hWndCtrl, BM_SETCHECK, (WPARAM)value, 0);
  }
}

void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (!(::GetWindowLongA(hWndCtrl, GWL_STYLE) & WS_GROUP))
    zafx::diag::kDdx.Error("DDX_Radio: control %d does not start a group", nIDC);
  // Stays -1 when no button is checked. While loading, -1 matches no index and so clears all the
  // buttons.
  if (pDX->m_bSaveAndValidate) value = -1;
  int iButton = 0;
  // Walks the siblings in tab order from the first button up to the next control that starts a
  // group. Other controls in between are skipped without being counted: with two buttons, a label
  // and a third button, checking the last one gives 2.
  for (HWND h = hWndCtrl; h; h = ::GetWindow(h, GW_HWNDNEXT)) {
    // The first control normally carries WS_GROUP itself, so it must not end the walk.
    if (h != hWndCtrl && (::GetWindowLongA(h, GWL_STYLE) & WS_GROUP)) break;
    if (!(::SendMessageA(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) continue;
    if (pDX->m_bSaveAndValidate) {
      if (::SendMessageA(h, BM_GETCHECK, 0, 0) != 0) value = iButton;
    } else {
      ::SendMessageA(h, BM_SETCHECK, iButton == value, 0);
    }
    iButton++;
  }
}

// No selection is -1 in both directions: CB_GETCURSEL reports it so, and CB_SETCURSEL with -1
// clears the box.
void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) index = (int)::SendMessageA(hWndCtrl, CB_GETCURSEL, 0, 0);
  else ::SendMessageA(hWndCtrl, CB_SETCURSEL, (WPARAM)index, 0);
}

namespace {
void ComboSave(HWND hWndCtrl, CString& value) {
  // The edit's text, or for a drop list without text the selected item's.
  if (::GetWindowTextLengthA(hWndCtrl) > 0) {
    value = WindowText(hWndCtrl);
    return;
  }
  int nIndex = (int)::SendMessageA(hWndCtrl, CB_GETCURSEL, 0, 0);
  if (nIndex == CB_ERR) {
    // Without a selection the old value is dropped, so it cannot pass for a choice.
    value.Empty();
    return;
  }
  // The reported length leaves out the terminator, hence the extra character in the buffer.
  int nLen = (int)::SendMessageA(hWndCtrl, CB_GETLBTEXTLEN, nIndex, 0);
  ::SendMessageA(hWndCtrl, CB_GETLBTEXT, nIndex, (LPARAM)value.GetBuffer(nLen + 1));
  value.ReleaseBuffer();
}
}  // namespace

void AFXAPI DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  // Loading selects the first item that begins with value, ignoring case, so "Re" may select
  // "Red". Use DDX_CBStringExact where one item can be the start of another.
  if (pDX->m_bSaveAndValidate) {
    ComboSave(hWndCtrl, value);
  } else if (::SendMessageA(hWndCtrl, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCSTR)value) == CB_ERR) {
    SetTextIfChanged(hWndCtrl, value);  // a drop list ignores it
  }
}

void AFXAPI DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    ComboSave(hWndCtrl, value);
    return;
  }
  // Compares whole items, though still without regard to case, starting at the top of the list.
  int i = (int)::SendMessageA(hWndCtrl, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(LPCSTR)value);
  if (i < 0) SetTextIfChanged(hWndCtrl, value);
  else ::SendMessageA(hWndCtrl, CB_SETCURSEL, i, 0);
}

void AFXAPI DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) index = (int)::SendMessageA(hWndCtrl, LB_GETCURSEL, 0, 0);
  else ::SendMessageA(hWndCtrl, LB_SETCURSEL, (WPARAM)index, 0);
}

namespace {
void ListSave(HWND hWndCtrl, CString& value) {
  int nIndex = (int)::SendMessageA(hWndCtrl, LB_GETCURSEL, 0, 0);
  if (nIndex == LB_ERR) {
    value.Empty();
    return;
  }
  int nLen = (int)::SendMessageA(hWndCtrl, LB_GETTEXTLEN, nIndex, 0);
  ::SendMessageA(hWndCtrl, LB_GETTEXT, nIndex, (LPARAM)value.GetBuffer(nLen + 1));
  value.ReleaseBuffer();
}
}  // namespace

void AFXAPI DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  // A list box has no text of its own to fall back on, so a value that matches no item clears the
  // selection.
  if (pDX->m_bSaveAndValidate) ListSave(hWndCtrl, value);
  else if (::SendMessageA(hWndCtrl, LB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCSTR)value) == LB_ERR)
    ::SendMessageA(hWndCtrl, LB_SETCURSEL, (WPARAM)-1, 0);
}

void AFXAPI DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    ListSave(hWndCtrl, value);
    return;
  }
  // A failed search gives -1, and passing that on to LB_SETCURSEL clears the selection, so no
  // separate test is needed.
  int i = (int)::SendMessageA(hWndCtrl, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(LPCSTR)value);
  ::SendMessageA(hWndCtrl, LB_SETCURSEL, (WPARAM)i, 0);
}

void AFXAPI DDX_Scroll(CDataExchange* pDX, int nIDC, int& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = ::GetScrollPos(hWndCtrl, SB_CTL);
  else ::SetScrollPos(hWndCtrl, SB_CTL, value, TRUE);
}

void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  // Attaches once, on whichever exchange comes first. Later exchanges return before PrepareCtrl
  // and so leave the remembered control unchanged.
  if (rControl.m_hWnd) return;
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (!rControl.SubclassWindow(hWndCtrl)) {
    zafx::diag::kDdx.Error("DDX_Control: control %d could not be subclassed", nIDC);
    AfxThrowNotSupportedException();
  }
}

void AFXAPI DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
  MinMax(pDX, value, minVal, maxVal, "%d", AFX_IDP_PARSE_INT_RANGE);
}
// A spin box is an edit with arrows: its number is the edit's text.
void AFXAPI DDX_SpinBox(CDataExchange* pDX, int nIDC, int& value) {
  TextInteger(pDX, nIDC, value, true, INT_MIN, INT_MAX, AFX_IDP_PARSE_INT);
}
// Takes the control's id, unlike the other range checks, and so does not depend on the DDX call
// before it.
void AFXAPI DDV_MinMaxSpinBox(CDataExchange* pDX, int nIDC, int value, int minVal, int maxVal) {
  if (!pDX->m_bSaveAndValidate) return;
  pDX->PrepareEditCtrl(nIDC);  // a failure puts the focus back on the box
  MinMax(pDX, value, minVal, maxVal, "%d", AFX_IDP_PARSE_INT_RANGE);
}
void AFXAPI DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
  MinMax(pDX, value, minVal, maxVal, "%u", AFX_IDP_PARSE_INT_RANGE);
}
void AFXAPI DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) {
  MinMax(pDX, value, minVal, maxVal, "%ld", AFX_IDP_PARSE_INT_RANGE);
}
void AFXAPI DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal) {
  MinMax(pDX, (unsigned long)value, (unsigned long)minVal, (unsigned long)maxVal, "%lu", AFX_IDP_PARSE_INT_RANGE);
}
void AFXAPI DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal) {
  MinMax(pDX, (int)value, (int)minVal, (int)maxVal, "%d", AFX_IDP_PARSE_INT_RANGE);
}
void AFXAPI DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal) {
  MinMax(pDX, (unsigned)value, (unsigned)minVal, (unsigned)maxVal, "%u", AFX_IDP_PARSE_INT_RANGE);
}
void AFXAPI DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal) {
  MinMax(pDX, value, minVal, maxVal, "%.15g", AFX_IDP_PARSE_REAL_RANGE);
}
// The value and its limits are widened in the same way, so a float equal to its limit still
// passes.
void AFXAPI DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal) {
  MinMax(pDX, (double)value, (double)minVal, (double)maxVal, "%.6g", AFX_IDP_PARSE_REAL_RANGE);
}

void AFXAPI DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars) {
  if (!pDX->m_bSaveAndValidate) {
    // While loading, the edit itself is told the limit, so typing stops there; the length test on
    // saving also catches text that came in another way. Since this uses the remembered control,
    // the call must come right after its DDX_Text.
    if (pDX->m_hWndLastControl && pDX->m_bEditLastControl)
      ::SendMessageA(pDX->m_hWndLastControl, EM_LIMITTEXT, (WPARAM)nChars, 0);
    return;
  }
  if (value.GetLength() <= nChars) return;
  char sz[16];
  snprintf(sz, sizeof(sz), "%d", nChars);
  FailWithPrompt(pDX, AFX_IDP_PARSE_STRING_SIZE, sz);
}
