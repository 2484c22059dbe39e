#pragma once
// The desktop's own services behind the common dialogs and the shell calls:
// file, folder and printer choosers, opening an address with the desktop's
// default handler, and the notification-area icon. Texts are UTF-8 and paths
// POSIX here; the Windows side converts. Each call dispatches on the back end:
// GTK shows the desktop's dialogs, headless answers what a test set
// beforehand (zdisplay/HeadlessDesktop.h) or cancels, and records the rest.
// Calls are made on the back end's pumping thread; the dialogs are modal and
// return when the user has answered.
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "zdisplay/Backend.h"

namespace zdisplay {

// An extra check box or radio button beside the chooser (a caller's template).
struct DialogChoice {
  unsigned id = 0;
  std::string textUtf8;
  bool radio = false;
  bool checked = false;
};

struct FileFilter {
  std::string nameUtf8;
  std::vector<std::string> patterns;  // "*.csv", "*.*"
};

struct FileDialogRequest {
  NativeWindow owner = 0;
  bool save = false;
  bool multiSelect = false;
  bool overwritePrompt = false;  // save: ask before replacing
  bool fileMustExist = false;
  bool pathMustExist = false;
  std::string titleUtf8;
  std::vector<FileFilter> filters;
  int filterIndex = 0;     // 0-based, into filters
  std::string folder;      // POSIX; empty: the chooser's own choice
  std::string nameUtf8;    // initial file name (no folder)
  std::string defaultExt;  // without the dot; appended to a name that has none
  std::vector<DialogChoice> choices;
};

struct FileDialogAnswer {
  bool ok = false;  // false: cancelled
  std::vector<std::string> paths;  // POSIX, absolute
  int filterIndex = 0;
  std::vector<DialogChoice> choices;  // the request's, with the user's states
};

struct FolderDialogRequest {
  NativeWindow owner = 0;
  std::string titleUtf8;
  std::string folder;  // POSIX: initially selected
  bool includeFiles = false;
};

struct FolderDialogAnswer {
  bool ok = false;
  std::string path;  // POSIX
};

struct PrintDialogRequest {
  NativeWindow owner = 0;
  bool setupOnly = false;  // print setup / page setup: printer and orientation, no job
  bool allowPageRange = true;
  bool allowSelection = false;
  bool allowPrintToFile = true;
  int minPage = 1, maxPage = 1;
  int fromPage = 1, toPage = 1;
  int copies = 1;
  bool collate = false;
  bool landscape = false;
  std::vector<DialogChoice> choices;
};

struct PrintDialogAnswer {
  bool ok = false;
  std::string printerUtf8;  // the printer's name; empty with printToFile
  bool printToFile = false;
  std::string filePath;     // POSIX, printToFile only (a PDF)
  enum class Range { All, Pages, Selection } range = Range::All;
  int fromPage = 1, toPage = 1;
  int copies = 1;
  bool collate = false;
  bool landscape = false;
  std::vector<DialogChoice> choices;
};

bool RunFileDialog(Backend* backend, const FileDialogRequest& request, FileDialogAnswer* answer);
bool RunFolderDialog(Backend* backend, const FolderDialogRequest& request,
                     FolderDialogAnswer* answer);
bool RunPrintDialog(Backend* backend, const PrintDialogRequest& request, PrintDialogAnswer* answer);
// From any thread: the desktop dialogs running now end as if the user closed
// them (their Run* answers as cancelled), so a close asked of the program
// does not wait behind one. A dialog started after the call runs as usual.
void EndDesktopDialogs(Backend* backend);

// Hands an absolute URI (http, https, mailto, file) to the desktop's default
// handler as it stands. False with a reason when no handler took it.
bool OpenUri(Backend* backend, const std::string& uri, std::string* error);

// A mail to compose in the desktop's mail program (xdg-email): the user
// sends it there. The composer gets its own copies of the attachments (the
// caller may remove its files after the call); the call returns once the
// composer answered or is still open after a grace. False with a reason when
// none started or it failed, as on a desktop with no mail program set up.
struct MailRequest {
  std::string subjectUtf8, bodyUtf8;
  std::vector<std::string> attachments;  // POSIX paths
};
bool ComposeMail(Backend* backend, const MailRequest& request, std::string* error);

// The notification-area icon, keyed by (owner, id).
struct TrayIconState {
  WindowId owner = 0;
  unsigned id = 0;
  bool hidden = false;
  std::string tipUtf8;
  cairo_surface_t* icon = nullptr;  // ARGB, borrowed for the call; null: keep/none
  // A balloon to show now (empty title and text: none).
  std::string balloonTitleUtf8, balloonTextUtf8;
  enum class Balloon { None, Info, Warning, Error } balloonKind = Balloon::None;
  unsigned balloonTimeoutMs = 0;
  // Mouse messages from the icon (WM_LBUTTONDOWN, WM_RBUTTONUP, ...) with the
  // screen point; called on the pumping thread. May be empty.
  std::function<void(unsigned mouseMessage, int x, int y)> onMouse;
};
enum class TrayOp { Add, Modify, Delete };
// False when the desktop shows no such icon (or, for Add, cannot show one).
bool UpdateTrayIcon(Backend* backend, TrayOp op, const TrayIconState& state);

// The name with defaultExt appended when its last component has no extension.
std::string WithDefaultExtension(const std::string& path, const std::string& defaultExt);

}  // namespace zdisplay
