#pragma once
// Reads a dialog template in the Windows in-memory layout (DLGTEMPLATE or
// DLGTEMPLATEEX) into a plain description with CP950 texts.
#include <cstddef>
#include <string>
#include <vector>

#include "windef.h"

namespace zwin {

// A name or an ordinal, as templates give menus, classes and texts.
struct DialogName {
  bool present = false;
  WORD ordinal = 0;  // nonzero: 0xFFFF + ordinal in the template
  std::string text;  // CP950
};

struct DialogItemDesc {
  DWORD helpId = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  DWORD id = 0;
  std::string className;  // predefined atoms 0x0080..0x0085 resolved to "Button".."ComboBox"
  DialogName title;
  // Creation data with its leading size word, as WM_CREATE hands it to the control; empty
  // when the item has none.
  std::vector<BYTE> creationData;
};

struct DialogDesc {
  bool extended = false;
  DWORD helpId = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  DialogName menu;
  DialogName className;
  std::string title;
  bool hasFont = false;
  WORD pointSize = 0;
  WORD weight = 0;
  bool italic = false;
  BYTE charset = 0;
  std::string face;
  std::vector<DialogItemDesc> items;
};

// False (with *error saying where) for a template that is cut short or malformed. A size
// of 0 reads without a bound (a template given by pointer alone, as the Indirect calls do).
bool ParseDialogTemplate(const void* data, size_t size, DialogDesc* out, std::string* error);

}  // namespace zwin
