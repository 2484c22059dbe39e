#pragma once
// A dialog template (DLGTEMPLATE or DLGTEMPLATEEX, as the resource compiler
// writes them and as callers build them in memory) read into a plain
// description, its UTF-16 texts converted to the ANSI code page.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "../windows.h"

namespace zwin {

// A menu, class or title field: nothing, an ordinal (0xFFFF + number) or a text.
struct TemplateName {
  bool isOrdinal = false;
  WORD ordinal = 0;
  std::string text;  // CP950; empty for an ordinal or an absent field

  bool empty() const { return !isOrdinal && text.empty(); }
  // As a resource name argument: MAKEINTRESOURCE(ordinal), the text, or NULL when empty.
  LPCSTR AsResourceName() const {
    return isOrdinal ? MAKEINTRESOURCEA(ordinal) : text.empty() ? nullptr : text.c_str();
  }
};

struct DialogItem {
  DWORD helpId = 0;  // DLGTEMPLATEEX only
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  DWORD id = 0;                        // a WORD in DLGTEMPLATE (0xFFFF for IDC_STATIC)
  // The window class: an atom 0x0080-0x0085 is given as its name too
  // ("Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox").
  TemplateName windowClass;
  TemplateName title;              // an ordinal names an icon or bitmap resource
  std::vector<BYTE> creationData;  // the bytes after the size word (WM_CREATE's lpCreateParams)
};

struct DialogTemplate {
  bool extended = false;
  DWORD helpId = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  TemplateName menu;
  TemplateName windowClass;  // empty: the dialog class "#32770"
  std::string title;
  bool hasFont = false;  // DS_SETFONT (or DS_SHELLFONT)
  WORD pointSize = 0;    // 0x7FFF: use the message-box font
  WORD weight = 0;       // DLGTEMPLATEEX only (0 in DLGTEMPLATE)
  bool italic = false;
  BYTE charset = DEFAULT_CHARSET;
  std::string faceName;
  std::vector<DialogItem> items;
};

// Reads the template at `data`. `size` bounds the read: SizeofResource for a
// resource, or SIZE_MAX when the caller hands over memory of unknown size (as
// DialogBoxIndirect does). False, with a reason in *error, when the template is
// cut short or malformed.
bool ReadDialogTemplate(const void* data, size_t size, DialogTemplate* out, std::string* error);

// The name of a predefined control class atom 0x0080-0x0085, else null.
const char* PredefinedClassName(WORD atom);

}  // namespace zwin
