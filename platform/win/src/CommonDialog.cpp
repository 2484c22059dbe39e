// Open and save dialogs through the desktop (zdisplay/Desktop.h), answered in
// the Windows forms; the thread's extended error; a template's extra choices.
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "InputDetail.h"
#include "commdlg.h"
#include "errhandlingapi.h"
#include "resourceapi.h"
#include "winnls.h"
#include "zdisplay/Desktop.h"
#include "zwin/CommonDialogs.h"
#include "zwin/DialogTemplate.h"
#include "zwin/Path.h"
#include "zwin/Utf8.h"
#include "CommonDialogDetail.h"
#include "WinDiag.h"

namespace {
// Runs a file dialog in three stages: the caller's OPENFILENAMEA is checked and turned into a
// desktop request, the desktop runs it, and the answer is checked and written back as code page
// text with Windows paths. Nothing is written to the caller's structure until the answer has
// passed the checks, except the needed size when the buffer is too small. The error code and the
// list of extra choices are kept per thread. Each dialog call first sets the error to 0, so FALSE
// with error 0 means cancelled or refused, and FALSE with another code means failed. The template,
// choice and language helpers also serve the print dialogs.
thread_local DWORD t_error = 0;
}

DWORD CommDlgExtendedError(void) { return t_error; }

namespace zwin {

// The list works both ways: before a dialog it holds the states and texts the caller wants, after
// an accepted one it holds the user's states. The reference is to the calling thread's own list,
// so it must not be handed to another thread.
std::vector<DialogChoice>& DialogChoices() {
  thread_local std::vector<DialogChoice> choices;
  return choices;
}

void SetCommDlgError(DWORD code) { t_error = code; }

// The sublanguage sits above the low ten bits of the language id: 0x0804 gives 2, which is
// Simplified, and 0x0404 gives 1, which is Traditional.
bool ThreadSpeaksSimplified() {
  return SUBLANGID(LANGIDFROMLCID(GetThreadLocale())) == SUBLANG_CHINESE_SIMPLIFIED;
}

std::string SystemTextA(const char8_t* traditional, const char8_t* simplified) {
  return FromUtf8(SystemText(traditional, simplified));
}

// Both settings belong to the whole process, not to the thread, so an object of this class should
// live only as long as the dialog call it serves.
DialogLanguage::DialogLanguage() {
  const char* now = setlocale(LC_MESSAGES, nullptr);
  // Copied at once, because the next setlocale call may overwrite the string that the query
  // returned.
  m_old = now ? now : "C";
  // A locale the machine lacks leaves the messages as they were.
  const bool simplified = ThreadSpeaksSimplified();
  setlocale(LC_MESSAGES, simplified ? "zh_CN.UTF-8" : "zh_TW.UTF-8");
  // Set, never unset: an empty LANGUAGE counts as none, and replacing a
  // variable leaves the environment's array where other threads read it.
  const char* language = getenv("LANGUAGE");
  m_oldLanguage = language ? language : "";
  setenv("LANGUAGE", simplified ? "zh_CN" : "zh_TW", 1);
}

// A LANGUAGE that was not set before ends up set but empty, which the constructor's note counts as
// the same.
DialogLanguage::~DialogLanguage() {
  setlocale(LC_MESSAGES, m_old.c_str());
  setenv("LANGUAGE", m_oldLanguage.c_str(), 1);
}

// The owner may be a child control, so the handle is taken from its top-level window. Without an
// owner the result is 0.
zdisplay::NativeWindow DialogOwner(HWND owner) {
  HWND root = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
  return root ? zwin::NativeOf(root) : 0;
}

// Choices are appended to *out in template order. A non-null memory wins over module and name, and
// nothing is appended when the template cannot be read.
bool TemplateChoices(HINSTANCE module, LPCSTR name, const void* memory, std::vector<DialogChoice>* out) {
  const void* data = memory;
  // A template in memory comes without a length, so the parser gets no real bound; one from a
  // resource gets the resource's size below.
  size_t size = SIZE_MAX;
  if (!data) {
    HRSRC res = FindResourceA(reinterpret_cast<HMODULE>(module), name, RT_DIALOG);
    if (!res) {
      SetCommDlgError(CDERR_FINDRESFAILURE);
      return false;
    }
    HGLOBAL h = LoadResource(reinterpret_cast<HMODULE>(module), res);
    data = h ? LockResource(h) : nullptr;
    if (!data) {
      SetCommDlgError(CDERR_LOADRESFAILURE);
      return false;
    }
    size = SizeofResource(reinterpret_cast<HMODULE>(module), res);
  }
  DialogDesc t;
  std::string error;
  if (!ParseDialogTemplate(data, size, &t, &error)) {
    zwin::diag::kDialog.Error("common dialog template: %s", error.c_str());
    SetCommDlgError(CDERR_LOCKRESFAILURE);
    return false;
  }
  for (const auto& item : t.items) {
    // Predefined class atoms arrive as their names.
    bool button = strcasecmp(item.className.c_str(), "Button") == 0;
    if (!button) continue;
    // Button types are numbers in the low bits, not separate flags, so the masked value is
    // compared whole. Push buttons and group boxes drop out here.
    DWORD type = item.style & BS_TYPEMASK;
    bool check = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
    bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
    if (!check && !radio) continue;
    if (item.id >= 0x400 && item.id <= 0x4FF) continue;  // the dialog's own controls (rad1, chx1, ...)
    DialogChoice c;
    c.id = item.id;
    c.text = item.title.text;
    c.radio = radio;
    out->push_back(c);
  }
  return true;
}

// The template's choices with the states the caller set, then the caller's own.
std::vector<zdisplay::DialogChoice> ChoicesToOffer(const std::vector<DialogChoice>& fromTemplate,
                                                   std::vector<DialogChoice>* offered) {
  // Entries match by id. For a template choice 100 "All" and a caller's entry 100 that is checked
  // and has no text, the offer is "All", checked. A caller's entry with an unknown id goes to the
  // end, so it can add choices without any template.
  std::vector<DialogChoice>& all = *offered;
  all = fromTemplate;
  for (const auto& mine : DialogChoices()) {
    bool found = false;
    for (auto& c : all)
      if (c.id == mine.id) {
        c.checked = mine.checked;
        if (!mine.text.empty()) c.text = mine.text;
        found = true;
      }
    if (!found) all.push_back(mine);
  }
  std::vector<zdisplay::DialogChoice> out;
  for (const auto& c : all) {
    // The mnemonic marker: "&" is GTK's "_", and a plain "_" is doubled.
    std::string label;
    // The text is converted first, because in code page 950 the byte of "_" can be the second half
    // of a character, while in UTF-8 it can only be itself. "Save &all_files" becomes "Save
    // _all__files".
    for (char ch : ToUtf8(c.text)) {
      if (ch == '_') label += "__";
      else label += ch == '&' ? '_' : ch;
    }
    out.push_back({c.id, label, c.radio, c.checked});
  }
  return out;
}

// A choice that the answer does not mention keeps the state it was offered with. The new list
// replaces the old one and includes the template's entries, so the thread's next dialog starts
// from these states.
void StoreChoices(std::vector<DialogChoice> offered, const std::vector<zdisplay::DialogChoice>& answered) {
  for (auto& c : offered)
    for (const auto& a : answered)
      if (a.id == c.id) c.checked = a.checked;
  DialogChoices() = std::move(offered);
}

}  // namespace zwin

namespace {

// The list is pairs of zero-terminated strings, closed by an empty one: "Text\0*.txt;*.log\0\0"
// gives one filter "Text" with two patterns. A null list gives no filters.
std::vector<zdisplay::FileFilter> ParseFilters(LPCSTR f) {
  std::vector<zdisplay::FileFilter> out;
  if (!f) return out;
  while (*f) {
    std::string name = f;
    f += name.size() + 1;
    if (!*f) break;  // a name with no patterns ends the list
    std::string patterns = f;
    f += patterns.size() + 1;
    zdisplay::FileFilter filter;
    filter.nameUtf8 = zwin::ToUtf8(name);
    size_t start = 0;
    while (start <= patterns.size()) {
      size_t semi = patterns.find(';', start);
      std::string p = patterns.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
      while (!p.empty() && p.front() == ' ') p.erase(0, 1);
      while (!p.empty() && p.back() == ' ') p.pop_back();
      // Empty pieces, as after the last semicolon in "*.txt;", are dropped.
      if (!p.empty()) filter.patterns.push_back(zwin::ToUtf8(p));
      if (semi == std::string::npos) break;
      start = semi + 1;
    }
    // Added even when no pattern was left, so that positions here stay in step with the caller's
    // nFilterIndex.
    out.push_back(filter);
  }
  return out;
}

bool IsDirectory(const std::string& posix) {
  struct stat st;
  return stat(posix.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Steps over two-byte characters whole, since their second byte can be 0x5C: in the bytes A5 5C
// there is no separator. Returns npos when there is none, and callers count on npos + 1 being 0.
size_t LastBackslash(const std::string& w) {
  size_t last = std::string::npos;
  for (size_t i = 0; i < w.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(w[i]);
    if (c >= 0x81 && c <= 0xFE && i + 1 < w.size()) {
      ++i;
      continue;
    }
    if (c == '\\') last = i;
  }
  return last;
}

// Would the Windows dialog have let this answer through?
bool Acceptable(const OPENFILENAMEA& ofn, bool save, const std::vector<std::string>& paths) {
  if (ofn.Flags & OFN_NOVALIDATE) return true;
  for (const auto& p : paths) {
    struct stat st;
    bool exists = stat(p.c_str(), &st) == 0;
    // A folder is never a file answer, whatever the other flags say.
    if (exists && S_ISDIR(st.st_mode)) return false;
    size_t slash = p.find_last_of('/');
    // For "/a.txt" the part before the slash is empty, so the root is named outright.
    std::string folder = slash == 0 ? "/" : p.substr(0, slash);
    if ((ofn.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !IsDirectory(folder)) return false;
    if (!save && (ofn.Flags & OFN_FILEMUSTEXIST) && !exists) return false;
    // Only an existing file can be read-only; a new name passes.
    if ((ofn.Flags & OFN_NOREADONLYRETURN) && exists && access(p.c_str(), W_OK) != 0) return false;
  }
  return true;
}

BOOL FileDialog(LPOPENFILENAMEA ofn, bool save) {
  zwin::SetCommDlgError(0);
  if (!ofn) {
    zwin::SetCommDlgError(CDERR_INITIALIZATION);
    return FALSE;
  }
  // The older, shorter structure is accepted too. It ends before the fields added later, so code
  // below must not touch those.
  if (ofn->lStructSize != sizeof(OPENFILENAMEA) && ofn->lStructSize != OPENFILENAME_SIZE_VERSION_400) {
    zwin::SetCommDlgError(CDERR_STRUCTSIZE);
    return FALSE;
  }
  if (!ofn->lpstrFile || ofn->nMaxFile == 0) {
    zwin::SetCommDlgError(CDERR_INITIALIZATION);
    return FALSE;
  }
  if ((ofn->Flags & OFN_ENABLEHOOK) && !ofn->lpfnHook) {
    zwin::SetCommDlgError(CDERR_NOHOOK);
    return FALSE;
  }
  if (ofn->Flags & OFN_ENABLEHOOK)
    zwin::diag::kDialog.Unsupported("%s: the hook is not called (the desktop's dialog has no window for it)",
                                    save ? "GetSaveFileName" : "GetOpenFileName");
  std::vector<zwin::DialogChoice> fromTemplate;
  if (ofn->Flags & OFN_ENABLETEMPLATEHANDLE) {
    // With this flag hInstance holds the template itself instead of a module.
    if (!zwin::TemplateChoices(nullptr, nullptr, ofn->hInstance, &fromTemplate)) return FALSE;
  } else if (ofn->Flags & OFN_ENABLETEMPLATE) {
    if (!ofn->lpTemplateName) {
      zwin::SetCommDlgError(CDERR_NOTEMPLATE);
      return FALSE;
    }
    if (!zwin::TemplateChoices(ofn->hInstance, ofn->lpTemplateName, nullptr, &fromTemplate)) return FALSE;
  }

  zdisplay::FileDialogRequest req;
  req.owner = zwin::DialogOwner(ofn->hwndOwner);
  req.save = save;
  bool multi = (ofn->Flags & OFN_ALLOWMULTISELECT) && !save;
  req.multiSelect = multi;
  req.overwritePrompt = save && (ofn->Flags & OFN_OVERWRITEPROMPT);
  req.fileMustExist = !save && (ofn->Flags & OFN_FILEMUSTEXIST);
  req.pathMustExist = (ofn->Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) != 0;
  // Without a title the chooser takes the one the system gives it in the thread's language.
  req.titleUtf8 = ofn->lpstrTitle ? zwin::ToUtf8(ofn->lpstrTitle)
                  : save          ? zwin::SystemText(u8"另存新檔", u8"另存为")
                                  : zwin::SystemText(u8"開啟舊檔", u8"打开");
  req.filters = ParseFilters(ofn->lpstrFilter);
  if (!req.filters.empty())
    req.filterIndex = ofn->nFilterIndex >= 1 && ofn->nFilterIndex <= req.filters.size() ? int(ofn->nFilterIndex) - 1 : 0;
  // Callers also write the extension as a pattern ("*.xml") or with its dot:
  // the name gets the extension alone.
  if (ofn->lpstrDefExt) {
    req.defaultExt = zwin::ToUtf8(ofn->lpstrDefExt);
    // "*.xml" and ".xml" both become "xml". A value of only stars and dots becomes empty, which
    // means no default extension.
    req.defaultExt.erase(0, req.defaultExt.find_first_not_of("*."));
  }
  // Bounded by nMaxFile, in case the caller's buffer holds no terminator.
  std::string initial(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile));
  if (ofn->lpstrInitialDir && *ofn->lpstrInitialDir) req.folder = zwin::ToPosixPath(ofn->lpstrInitialDir);
  // A name with wildcards is a pattern, not a file, so neither its folder nor its name is offered.
  if (!initial.empty() && initial.find_first_of("*?") == std::string::npos) {
    size_t cut = LastBackslash(initial);
    if (cut != std::string::npos || (initial.size() > 1 && initial[1] == ':')) {
      // A drive without a separator: "C:a.txt" is cut after the colon into "C:" and "a.txt". A
      // folder given in the name replaces lpstrInitialDir.
      if (cut == std::string::npos) cut = 1;
      req.folder = zwin::ToPosixPath(initial.substr(0, cut + 1));
      initial = initial.substr(cut + 1);
    }
    req.nameUtf8 = zwin::ToUtf8(initial);
  }
  while (req.folder.size() > 1 && req.folder.back() == '/') req.folder.pop_back();
  // A folder that does not exist is dropped, so the desktop picks the starting place.
  if (!req.folder.empty() && !IsDirectory(req.folder)) req.folder.clear();
  std::vector<zwin::DialogChoice> offered;
  req.choices = zwin::ChoicesToOffer(fromTemplate, &offered);

  zdisplay::FileDialogAnswer answer;
  bool ran;
  {
    // The inner block ends the language change as soon as the dialog has closed.
    zwin::DialogLanguage language;
    ran = zdisplay::RunFileDialog(zdisplay::Current(), req, &answer);
  }
  if (!ran) {
    zwin::diag::kDialog.Unsupported("no file dialog on this display");
    zwin::SetCommDlgError(CDERR_DIALOGFAILURE);
    return FALSE;
  }
  if (!answer.ok || answer.paths.empty()) return FALSE;  // cancelled: error 0
  if (!multi) answer.paths.resize(1);
  // Done before the rules are checked, so that they see the name the caller will get. A save is
  // never multi-select, so there is just one path.
  if (save) answer.paths[0] = zdisplay::WithDefaultExtension(answer.paths[0], req.defaultExt);
  if (!Acceptable(*ofn, save, answer.paths)) {
    zwin::diag::kDialog.Error("file dialog answer refused by the dialog's rules");
    return FALSE;
  }

  // The Windows forms: one full path, or (several files) the folder then the names.
  std::vector<std::string> win;
  for (const auto& p : answer.paths) win.push_back(zwin::ToWinPath(p));
  std::string out;
  WORD offset = 0, extension = 0;
  if (win.size() == 1) {
    out = win[0];
    size_t cut = LastBackslash(out);
    // For "C:\docs\a.txt" the last separator is at 7, so the name starts at 8 and the extension at
    // 10. Without an extension the second offset points at the terminator, which is why both are
    // taken before it is added.
    offset = WORD(cut + 1);
    size_t dot = out.find_last_of('.');
    extension = WORD(dot != std::string::npos && dot > cut ? dot + 1 : out.size());
    out.push_back('\0');
    // A multi-select answer always ends in two zeros, so one name reads as one.
    if (multi && (ofn->Flags & OFN_EXPLORER) && out.size() < ofn->nMaxFile) out.push_back('\0');
  } else {
    size_t cut = LastBackslash(win[0]);
    std::string folder = win[0].substr(0, cut);
    if (folder.size() == 2) folder += '\\';  // the root keeps its separator
    bool explorer = (ofn->Flags & OFN_EXPLORER) != 0;
    out = folder;
    out.push_back(explorer ? '\0' : ' ');
    // Points at the first name: for the folder "C:\docs" and its separator byte this is 8. The
    // extension offset stays 0 when there are several files.
    offset = WORD(out.size());
    for (size_t i = 0; i < win.size(); ++i) {
      size_t c = LastBackslash(win[i]);
      std::string name = win[i].substr(c + 1);
      if (!explorer && name.find(' ') != std::string::npos) {
        zwin::SetCommDlgError(FNERR_INVALIDFILENAME);  // the old form cannot carry spaces
        return FALSE;
      }
      if (strncasecmp(win[i].c_str(), (win[0].substr(0, cut) + "\\").c_str(), cut + 1) != 0) {
        zwin::SetCommDlgError(FNERR_INVALIDFILENAME);  // one folder per answer
        return FALSE;
      }
      out += name;
      out.push_back(explorer || i + 1 == win.size() ? '\0' : ' ');
    }
    if (explorer) out.push_back('\0');
  }
  // The size already counts the closing zeros, so an answer that fits exactly is accepted.
  if (out.size() > ofn->nMaxFile) {
    size_t need = out.size();
    if (ofn->nMaxFile >= 2) {
      // The needed size goes into the first two bytes of the buffer, capped at 65535, so the
      // caller can allocate and ask again.
      WORD w = WORD(need > 0xFFFF ? 0xFFFF : need);
      std::memcpy(ofn->lpstrFile, &w, sizeof w);
    }
    zwin::SetCommDlgError(FNERR_BUFFERTOOSMALL);
    return FALSE;
  }
  std::memcpy(ofn->lpstrFile, out.data(), out.size());
  ofn->nFileOffset = offset;
  ofn->nFileExtension = extension;
  if (ofn->lpstrFileTitle && ofn->nMaxFileTitle) {
    // With several files this is the first one's name, cut to leave room for the terminator.
    std::string title = win[0].substr(LastBackslash(win[0]) + 1);
    if (title.size() >= ofn->nMaxFileTitle) title.resize(ofn->nMaxFileTitle - 1);
    std::memcpy(ofn->lpstrFileTitle, title.c_str(), title.size() + 1);
  }
  if (!req.filters.empty()) ofn->nFilterIndex = DWORD(answer.filterIndex + 1);
  ofn->Flags &= ~(OFN_EXTENSIONDIFFERENT | OFN_READONLY);
  if (!req.defaultExt.empty() && win.size() == 1) {
    // With the default "txt", "a.TXT" leaves the flag clear, while "a.doc" and a name without an
    // extension set it.
    const char* ext = extension < win[0].size() ? win[0].c_str() + extension : "";
    if (strcasecmp(ext, zwin::FromUtf8(req.defaultExt).c_str()) != 0) ofn->Flags |= OFN_EXTENSIONDIFFERENT;
  }
  zwin::StoreChoices(std::move(offered), answer.choices);
  return TRUE;
}

}  // namespace

BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn) { return FileDialog(ofn, false); }
BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn) { return FileDialog(ofn, true); }

// Returns 0 when the name was copied, -1 when there is none (null, empty, or ending in a
// separator), and otherwise the size needed with its terminator: "C:\docs\a.txt" with room for 4
// gives 6.
short GetFileTitleA(LPCSTR file, LPSTR title, WORD cch) {
  if (!file || !*file) return -1;
  std::string f = file;
  size_t cut = LastBackslash(f);
  std::string name = cut == std::string::npos ? f : f.substr(cut + 1);
  if (name.empty()) return -1;
  if (!title || cch < name.size() + 1) return short(name.size() + 1);
  std::memcpy(title, name.c_str(), name.size() + 1);
  return 0;
}
