#pragma once
// Whether a text can be the name of a file or folder (one path element, not a
// path) on Windows and here alike, so names stay portable between the two.
#include <afx.h>
#include <windows.h>

class CCheckFileName {
 public:
  enum Fault {
    kOk = 0,
    kEmpty,        // nothing, or only blanks
    kBadChar,      // \ / : * ? " < > | or a control character
    kBadEnd,       // ends in a blank or a dot
    kReserved,     // a device name: CON, PRN, AUX, NUL, COM1-9, LPT1-9 (any extension)
    kTooLong,      // 255 bytes or more
  };

  // The first fault of the name, DBCS-aware: a Big5 trail byte 0x5C or 0x7C is
  // part of its character.
  static Fault Check(LPCSTR lpszName);

  // Check, and when the name fails, a warning to the user (a message box owned
  // by hWnd) that says why. nType: 0 a file name, 1 a folder or item name; both
  // follow the same rules and only the wording differs.
  static BOOL IsValidName(HWND hWnd, LPCSTR lpszName, int nType = 0);
  // The warning text of a fault (CP950).
  static CString FaultText(Fault fault, int nType);
};
