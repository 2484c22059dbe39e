// Dispatch of the desktop services to the back end in use.
#include "zdisplay/Desktop.h"

#include <cstring>

#include "Backends.h"
#include "DesktopDetail.h"

namespace zdisplay {
namespace {

// A null back end matches neither name, so the dialog, mail, URI and tray calls below return false
// for it.
bool IsGtk(Backend* b) { return b && std::strcmp(b->Name(), "gtk") == 0; }

using GtkGuard = std::lock_guard<std::recursive_mutex>;
bool IsHeadless(Backend* b) { return b && std::strcmp(b->Name(), "headless") == 0; }

// A GTK dialog runs GLib's loop outside Pump: wake the back end so that its
// next Pump looks at GLib's sources again.
bool AfterGtk(Backend* b, bool result) {
  // The dialog has already run by now, since its call is an argument of AfterGtk.
  b->Wake();
  return result;
}

}  // namespace

// The result tells whether a back end handled the request. Whether the user accepted is in
// answer->ok.
bool RunFileDialog(Backend* b, const FileDialogRequest& request, FileDialogAnswer* answer) {
  *answer = FileDialogAnswer{};
  if (IsGtk(b)) {
    GtkGuard g(GtkLock());
    return AfterGtk(b, detail::GtkFileDialog(b, request, answer));
  }
  if (IsHeadless(b)) return detail::HeadlessFileDialog(request, answer);
  return false;
}

bool RunFolderDialog(Backend* b, const FolderDialogRequest& request, FolderDialogAnswer* answer) {
  *answer = FolderDialogAnswer{};
  if (IsGtk(b)) {
    GtkGuard g(GtkLock());
    return AfterGtk(b, detail::GtkFolderDialog(b, request, answer));
  }
  if (IsHeadless(b)) return detail::HeadlessFolderDialog(request, answer);
  return false;
}

bool RunPrintDialog(Backend* b, const PrintDialogRequest& request, PrintDialogAnswer* answer) {
  *answer = PrintDialogAnswer{};
  if (IsGtk(b)) {
    GtkGuard g(GtkLock());
    return AfterGtk(b, detail::GtkPrintDialog(b, request, answer));
  }
  if (IsHeadless(b)) return detail::HeadlessPrintDialog(request, answer);
  return false;
}

// Takes no GtkLock: RunFileDialog and its siblings hold it around a whole dialog, and
// GtkEndDialogs only counts and queues idle callbacks.
void EndDesktopDialogs(Backend* b) {
  if (IsGtk(b)) detail::GtkEndDialogs();
}

bool ComposeMail(Backend* b, const MailRequest& request, std::string* error) {
  // The GTK path may run GLib's loop while it waits for the composer, hence AfterGtk as for the
  // dialogs.
  if (IsGtk(b)) {
    GtkGuard g(GtkLock());
    return AfterGtk(b, detail::GtkComposeMail(request, error));
  }
  if (IsHeadless(b)) return detail::HeadlessComposeMail(request);
  if (error) *error = "no desktop";
  return false;
}

bool OpenUri(Backend* b, const std::string& uri, std::string* error) {
  if (IsGtk(b)) return detail::GtkOpenUri(uri, error);
  if (IsHeadless(b)) return detail::HeadlessOpenUri(uri, error);
  if (error) *error = "no desktop";
  return false;
}

bool UpdateTrayIcon(Backend* b, TrayOp op, const TrayIconState& state) {
  if (IsGtk(b)) {
    GtkGuard g(GtkLock());
    // No nested loop runs here, so no wake is needed.
    return detail::GtkTray(b, op, state);
  }
  if (IsHeadless(b)) return detail::HeadlessTray(op, state);
  return false;
}

// A dot anywhere in the last path part counts as an extension; dots in folder names do not. With
// ext "txt", /a.b/notes becomes /a.b/notes.txt, while /a.b/notes.v2 and a path ending in a slash
// stay as they are.
std::string WithDefaultExtension(const std::string& path, const std::string& ext) {
  if (ext.empty()) return path;
  size_t slash = path.find_last_of('/');
  size_t start = slash == std::string::npos ? 0 : slash + 1;
  std::string name = path.substr(start);
  if (name.empty() || name.find('.') != std::string::npos) return path;
  return path + "." + ext;
}

}  // namespace zdisplay
