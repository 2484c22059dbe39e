/*
 * Supplies a resource compiler with the numeric constants that scripts normally take from the
 * Windows headers, and recognises those headers by name. The two functions share no state and
 * neither calls the other, so they can be used in any order. The table is one flat list of name
 * and value text, and nothing in it records which header a symbol belongs to. A header name added
 * to the test therefore brings no symbols with it; these have to be added to the table as well.
 */
#include "WindowSymbols.h"

#include <algorithm>
#include <cctype>

namespace zephrc {

// The table is a function-local static, so it is built on the first call, which also makes it
// usable from another file's static initialiser. Callers get a reference to that one const vector,
// not a copy. Both halves of a pair point at string literals, so the pointers stay valid for the
// whole run even when copied out. Compare names by content, with strcmp or a std::string, because
// == on two const char* compares addresses.
const std::vector<std::pair<const char*, const char*>>& WindowSymbols() {
  // Entries are grouped by kind, not sorted by name, so a binary search would miss entries. Values
  // repeat: WS_GROUP and WS_MINIMIZEBOX are both 0x00020000L, so a value cannot be turned back
  // into one name. Combined styles are written as finished numbers, with no reference to their
  // parts: WS_OVERLAPPEDWINDOW is 0x00C00000 + 0x00080000 + 0x00040000 + 0x00020000 + 0x00010000 =
  // 0x00CF0000. Not every style is a separate bit: BS_DEFPUSHBUTTON (1) ORed with BS_CHECKBOX (2)
  // gives 3, which is BS_AUTOCHECKBOX. Whatever reads the values must accept hex and decimal, an L
  // suffix and the parentheses of IDC_STATIC, which keep its minus sign attached when the text is
  // pasted into an expression.
  static const std::vector<std::pair<const char*, const char*>> kSymbols = {
      // window styles
      {"WS_OVERLAPPED", "0x00000000L"}, {"WS_POPUP", "0x80000000L"}, {"WS_CHILD", "0x40000000L"},
      {"WS_MINIMIZE", "0x20000000L"}, {"WS_VISIBLE", "0x10000000L"}, {"WS_DISABLED", "0x08000000L"},
      {"WS_CLIPSIBLINGS", "0x04000000L"}, {"WS_CLIPCHILDREN", "0x02000000L"}, {"WS_MAXIMIZE", "0x01000000L"},
      {"WS_CAPTION", "0x00C00000L"}, {"WS_BORDER", "0x00800000L"}, {"WS_DLGFRAME", "0x00400000L"},
      {"WS_VSCROLL", "0x00200000L"}, {"WS_HSCROLL", "0x00100000L"}, {"WS_SYSMENU", "0x00080000L"},
      {"WS_THICKFRAME", "0x00040000L"}, {"WS_GROUP", "0x00020000L"}, {"WS_TABSTOP", "0x00010000L"},
      {"WS_MINIMIZEBOX", "0x00020000L"}, {"WS_MAXIMIZEBOX", "0x00010000L"}, {"WS_SIZEBOX", "0x00040000L"},
      {"WS_OVERLAPPEDWINDOW", "0x00CF0000L"}, {"WS_POPUPWINDOW", "0x80880000L"}, {"WS_CHILDWINDOW", "0x40000000L"},
      {"WS_TILED", "0x00000000L"}, {"WS_ICONIC", "0x20000000L"},
      {"WS_EX_DLGMODALFRAME", "0x00000001L"}, {"WS_EX_NOPARENTNOTIFY", "0x00000004L"},
      {"WS_EX_TOPMOST", "0x00000008L"}, {"WS_EX_ACCEPTFILES", "0x00000010L"}, {"WS_EX_TRANSPARENT", "0x00000020L"},
      {"WS_EX_MDICHILD", "0x00000040L"}, {"WS_EX_TOOLWINDOW", "0x00000080L"}, {"WS_EX_WINDOWEDGE", "0x00000100L"},
      {"WS_EX_CLIENTEDGE", "0x00000200L"}, {"WS_EX_CONTEXTHELP", "0x00000400L"}, {"WS_EX_RIGHT", "0x00001000L"},
      {"WS_EX_LEFT", "0x00000000L"}, {"WS_EX_RTLREADING", "0x00002000L"}, {"WS_EX_LTRREADING", "0x00000000L"},
      {"WS_EX_LEFTSCROLLBAR", "0x00004000L"}, {"WS_EX_RIGHTSCROLLBAR", "0x00000000L"},
      {"WS_EX_CONTROLPARENT", "0x00010000L"}, {"WS_EX_STATICEDGE", "0x00020000L"}, {"WS_EX_APPWINDOW", "0x00040000L"},
      {"WS_EX_LAYERED", "0x00080000L"}, {"WS_EX_NOACTIVATE", "0x08000000L"},
      // dialog styles
      {"DS_ABSALIGN", "0x01L"}, {"DS_SYSMODAL", "0x02L"}, {"DS_LOCALEDIT", "0x20L"}, {"DS_SETFONT", "0x40L"},
      {"DS_MODALFRAME", "0x80L"}, {"DS_NOIDLEMSG", "0x100L"}, {"DS_SETFOREGROUND", "0x200L"}, {"DS_3DLOOK", "0x0004L"},
      {"DS_FIXEDSYS", "0x0008L"}, {"DS_NOFAILCREATE", "0x0010L"}, {"DS_CONTROL", "0x0400L"}, {"DS_CENTER", "0x0800L"},
      {"DS_CENTERMOUSE", "0x1000L"}, {"DS_CONTEXTHELP", "0x2000L"}, {"DS_SHELLFONT", "0x48L"},
      // buttons
      {"BS_PUSHBUTTON", "0x00000000L"}, {"BS_DEFPUSHBUTTON", "0x00000001L"}, {"BS_CHECKBOX", "0x00000002L"},
      {"BS_AUTOCHECKBOX", "0x00000003L"}, {"BS_RADIOBUTTON", "0x00000004L"}, {"BS_3STATE", "0x00000005L"},
      {"BS_AUTO3STATE", "0x00000006L"}, {"BS_GROUPBOX", "0x00000007L"}, {"BS_USERBUTTON", "0x00000008L"},
      {"BS_AUTORADIOBUTTON", "0x00000009L"}, {"BS_PUSHBOX", "0x0000000AL"}, {"BS_OWNERDRAW", "0x0000000BL"},
      {"BS_TYPEMASK", "0x0000000FL"}, {"BS_LEFTTEXT", "0x00000020L"}, {"BS_RIGHTBUTTON", "0x00000020L"},
      {"BS_TEXT", "0x00000000L"}, {"BS_ICON", "0x00000040L"}, {"BS_BITMAP", "0x00000080L"}, {"BS_LEFT", "0x00000100L"},
      {"BS_RIGHT", "0x00000200L"}, {"BS_CENTER", "0x00000300L"}, {"BS_TOP", "0x00000400L"},
      {"BS_BOTTOM", "0x00000800L"}, {"BS_VCENTER", "0x00000C00L"}, {"BS_PUSHLIKE", "0x00001000L"},
      {"BS_MULTILINE", "0x00002000L"}, {"BS_NOTIFY", "0x00004000L"}, {"BS_FLAT", "0x00008000L"},
      // statics
      {"SS_LEFT", "0x00000000L"}, {"SS_CENTER", "0x00000001L"}, {"SS_RIGHT", "0x00000002L"},
      {"SS_ICON", "0x00000003L"}, {"SS_BLACKRECT", "0x00000004L"}, {"SS_GRAYRECT", "0x00000005L"},
      {"SS_WHITERECT", "0x00000006L"}, {"SS_BLACKFRAME", "0x00000007L"}, {"SS_GRAYFRAME", "0x00000008L"},
      {"SS_WHITEFRAME", "0x00000009L"}, {"SS_USERITEM", "0x0000000AL"}, {"SS_SIMPLE", "0x0000000BL"},
      {"SS_LEFTNOWORDWRAP", "0x0000000CL"}, {"SS_OWNERDRAW", "0x0000000DL"}, {"SS_BITMAP", "0x0000000EL"},
      {"SS_ENHMETAFILE", "0x0000000FL"}, {"SS_ETCHEDHORZ", "0x00000010L"}, {"SS_ETCHEDVERT", "0x00000011L"},
      {"SS_ETCHEDFRAME", "0x00000012L"}, {"SS_TYPEMASK", "0x0000001FL"}, {"SS_REALSIZECONTROL", "0x00000040L"},
      {"SS_NOPREFIX", "0x00000080L"}, {"SS_NOTIFY", "0x00000100L"}, {"SS_CENTERIMAGE", "0x00000200L"},
      {"SS_RIGHTJUST", "0x00000400L"}, {"SS_REALSIZEIMAGE", "0x00000800L"}, {"SS_SUNKEN", "0x00001000L"},
      {"SS_EDITCONTROL", "0x00002000L"}, {"SS_ENDELLIPSIS", "0x00004000L"}, {"SS_PATHELLIPSIS", "0x00008000L"},
      {"SS_WORDELLIPSIS", "0x0000C000L"},
      // edits
      {"ES_LEFT", "0x0000L"}, {"ES_CENTER", "0x0001L"}, {"ES_RIGHT", "0x0002L"}, {"ES_MULTILINE", "0x0004L"},
      {"ES_UPPERCASE", "0x0008L"}, {"ES_LOWERCASE", "0x0010L"}, {"ES_PASSWORD", "0x0020L"},
      {"ES_AUTOVSCROLL", "0x0040L"}, {"ES_AUTOHSCROLL", "0x0080L"}, {"ES_NOHIDESEL", "0x0100L"},
      {"ES_OEMCONVERT", "0x0400L"}, {"ES_READONLY", "0x0800L"}, {"ES_WANTRETURN", "0x1000L"},
      {"ES_NUMBER", "0x2000L"},
      // list boxes
      {"LBS_NOTIFY", "0x0001L"}, {"LBS_SORT", "0x0002L"}, {"LBS_NOREDRAW", "0x0004L"},
      {"LBS_MULTIPLESEL", "0x0008L"}, {"LBS_OWNERDRAWFIXED", "0x0010L"}, {"LBS_OWNERDRAWVARIABLE", "0x0020L"},
      {"LBS_HASSTRINGS", "0x0040L"}, {"LBS_USETABSTOPS", "0x0080L"}, {"LBS_NOINTEGRALHEIGHT", "0x0100L"},
      {"LBS_MULTICOLUMN", "0x0200L"}, {"LBS_WANTKEYBOARDINPUT", "0x0400L"}, {"LBS_EXTENDEDSEL", "0x0800L"},
      {"LBS_DISABLENOSCROLL", "0x1000L"}, {"LBS_NODATA", "0x2000L"}, {"LBS_NOSEL", "0x4000L"},
      {"LBS_STANDARD", "0x00A00003L"},
      // combo boxes
      {"CBS_SIMPLE", "0x0001L"}, {"CBS_DROPDOWN", "0x0002L"}, {"CBS_DROPDOWNLIST", "0x0003L"},
      {"CBS_OWNERDRAWFIXED", "0x0010L"}, {"CBS_OWNERDRAWVARIABLE", "0x0020L"}, {"CBS_AUTOHSCROLL", "0x0040L"},
      {"CBS_OEMCONVERT", "0x0080L"}, {"CBS_SORT", "0x0100L"}, {"CBS_HASSTRINGS", "0x0200L"},
      {"CBS_NOINTEGRALHEIGHT", "0x0400L"}, {"CBS_DISABLENOSCROLL", "0x0800L"}, {"CBS_UPPERCASE", "0x2000L"},
      {"CBS_LOWERCASE", "0x4000L"},
      // scroll bars
      {"SBS_HORZ", "0x0000L"}, {"SBS_VERT", "0x0001L"}, {"SBS_TOPALIGN", "0x0002L"}, {"SBS_LEFTALIGN", "0x0002L"},
      {"SBS_BOTTOMALIGN", "0x0004L"}, {"SBS_RIGHTALIGN", "0x0004L"}, {"SBS_SIZEBOX", "0x0008L"},
      {"SBS_SIZEGRIP", "0x0010L"},
      // dialog results and the static id
      {"IDOK", "1"}, {"IDCANCEL", "2"}, {"IDABORT", "3"}, {"IDRETRY", "4"}, {"IDIGNORE", "5"}, {"IDYES", "6"},
      {"IDNO", "7"}, {"IDCLOSE", "8"}, {"IDHELP", "9"}, {"IDC_STATIC", "(-1)"},
      // virtual keys
      {"VK_BACK", "0x08"}, {"VK_TAB", "0x09"}, {"VK_CLEAR", "0x0C"}, {"VK_RETURN", "0x0D"}, {"VK_SHIFT", "0x10"},
      {"VK_CONTROL", "0x11"}, {"VK_MENU", "0x12"}, {"VK_PAUSE", "0x13"}, {"VK_CAPITAL", "0x14"},
      {"VK_ESCAPE", "0x1B"}, {"VK_SPACE", "0x20"}, {"VK_PRIOR", "0x21"}, {"VK_NEXT", "0x22"}, {"VK_END", "0x23"},
      {"VK_HOME", "0x24"}, {"VK_LEFT", "0x25"}, {"VK_UP", "0x26"}, {"VK_RIGHT", "0x27"}, {"VK_DOWN", "0x28"},
      {"VK_SELECT", "0x29"}, {"VK_PRINT", "0x2A"}, {"VK_EXECUTE", "0x2B"}, {"VK_SNAPSHOT", "0x2C"},
      {"VK_INSERT", "0x2D"}, {"VK_DELETE", "0x2E"}, {"VK_HELP", "0x2F"}, {"VK_LWIN", "0x5B"}, {"VK_RWIN", "0x5C"},
      {"VK_APPS", "0x5D"}, {"VK_NUMPAD0", "0x60"}, {"VK_NUMPAD1", "0x61"}, {"VK_NUMPAD2", "0x62"},
      {"VK_NUMPAD3", "0x63"}, {"VK_NUMPAD4", "0x64"}, {"VK_NUMPAD5", "0x65"}, {"VK_NUMPAD6", "0x66"},
      {"VK_NUMPAD7", "0x67"}, {"VK_NUMPAD8", "0x68"}, {"VK_NUMPAD9", "0x69"}, {"VK_MULTIPLY", "0x6A"},
      {"VK_ADD", "0x6B"}, {"VK_SEPARATOR", "0x6C"}, {"VK_SUBTRACT", "0x6D"}, {"VK_DECIMAL", "0x6E"},
      {"VK_DIVIDE", "0x6F"}, {"VK_F1", "0x70"}, {"VK_F2", "0x71"}, {"VK_F3", "0x72"}, {"VK_F4", "0x73"},
      {"VK_F5", "0x74"}, {"VK_F6", "0x75"}, {"VK_F7", "0x76"}, {"VK_F8", "0x77"}, {"VK_F9", "0x78"},
      {"VK_F10", "0x79"}, {"VK_F11", "0x7A"}, {"VK_F12", "0x7B"}, {"VK_F13", "0x7C"}, {"VK_F14", "0x7D"},
      {"VK_F15", "0x7E"}, {"VK_F16", "0x7F"}, {"VK_F17", "0x80"}, {"VK_F18", "0x81"}, {"VK_F19", "0x82"},
      {"VK_F20", "0x83"}, {"VK_F21", "0x84"}, {"VK_F22", "0x85"}, {"VK_F23", "0x86"}, {"VK_F24", "0x87"},
      {"VK_NUMLOCK", "0x90"}, {"VK_SCROLL", "0x91"}, {"VK_OEM_1", "0xBA"}, {"VK_OEM_PLUS", "0xBB"},
      {"VK_OEM_COMMA", "0xBC"}, {"VK_OEM_MINUS", "0xBD"}, {"VK_OEM_PERIOD", "0xBE"}, {"VK_OEM_2", "0xBF"},
      {"VK_OEM_3", "0xC0"}, {"VK_OEM_4", "0xDB"}, {"VK_OEM_5", "0xDC"}, {"VK_OEM_6", "0xDD"}, {"VK_OEM_7", "0xDE"},
  };
  return kSymbols;
}

// Compares the whole string without regard to case, so "Windows.h" and "WINDOWS.H" both match.
// Nothing is stripped first: a name with a folder in front, such as "sdk/windows.h", or one still
// in its quotes or angle brackets gives false, as does an empty name. The file system is not
// consulted, so the result says nothing about whether such a header exists on disk.
bool IsPlatformHeader(const std::string& name) {
  // The argument is const, so the lowering is done in place on a copy and the caller keeps its
  // original spelling.
  std::string n = name;
  // The lambda takes unsigned char because std::tolower is undefined for negative values other
  // than EOF, and the bytes of a non-ASCII UTF-8 name are negative where char is signed. It works
  // byte by byte, which is enough here since the names compared below are plain ASCII.
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
  // A name added here must be in lower case, since n has already been lowered and a literal with a
  // capital letter could never match.
  return n == "windows.h" || n == "winres.h" || n == "winresrc.h" || n == "afxres.h" || n == "winuser.h" ||
         n == "commctrl.h";
}

}  // namespace zephrc
