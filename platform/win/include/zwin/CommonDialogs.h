#pragma once
// Extra choices beside a common dialog's list: the check boxes and radio
// buttons of a caller's template (or ones named here), shown by the desktop's
// dialog and read back afterwards, since there is no dialog window to ask.
#include <string>
#include <vector>

#include "../windef.h"

namespace zwin {

struct DialogChoice {
  DWORD id = 0;
  std::string text;  // CP950; from the template when empty
  bool radio = false;
  bool checked = false;
};

// The calling thread's choices. Before a dialog: the initial states (by id;
// entries not in the template are added as given). After it: every choice
// offered, with the user's states (unchanged on cancel).
std::vector<DialogChoice>& DialogChoices();

}  // namespace zwin
