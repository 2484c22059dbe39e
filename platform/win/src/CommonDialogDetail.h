#pragma once
// Shared by the common dialogs.
#include <string>
#include <vector>

#include "commdlg.h"
#include "zdisplay/Desktop.h"
#include "zwin/CommonDialogs.h"

namespace zwin {

void SetCommDlgError(DWORD code);
zdisplay::NativeWindow DialogOwner(HWND owner);
// The check boxes and radios of a template (by module and name, or in memory);
// false with the dialog error set when it cannot be read.
bool TemplateChoices(HINSTANCE module, LPCSTR name, const void* memory, std::vector<DialogChoice>* out);
// What the desktop is offered (labels with GTK's mnemonic marker); *offered
// keeps them in the caller's form for StoreChoices.
std::vector<zdisplay::DialogChoice> ChoicesToOffer(const std::vector<DialogChoice>& fromTemplate,
                                                   std::vector<DialogChoice>* offered);
// Sets the thread's choices to those offered, with the states answered.
void StoreChoices(std::vector<DialogChoice> offered, const std::vector<zdisplay::DialogChoice>& answered);

// Whether the thread speaks Simplified Chinese (2052); else Traditional.
bool ThreadSpeaksSimplified();
// The system's own text of a dialog, UTF-8, in the thread's language.
inline const char* SystemText(const char8_t* traditional, const char8_t* simplified) {
  return reinterpret_cast<const char*>(ThreadSpeaksSimplified() ? simplified : traditional);
}
// The same in the program's code page, for the system's windows that take
// narrow texts (message boxes, the system menu, the date picker).
std::string SystemTextA(const char8_t* traditional, const char8_t* simplified);
// A system text that both languages spell alike.
inline std::string SystemTextA(const char8_t* both) { return SystemTextA(both, both); }

// While it lives the desktop's own dialogs speak the thread's language
// (Simplified Chinese for 2052, else Traditional): GTK reads its texts in
// the messages locale, GLib its file types' names in LANGUAGE's languages.
class DialogLanguage {
 public:
  DialogLanguage();
  ~DialogLanguage();
  DialogLanguage(const DialogLanguage&) = delete;
  DialogLanguage& operator=(const DialogLanguage&) = delete;

 private:
  std::string m_old, m_oldLanguage;
};

}  // namespace zwin
