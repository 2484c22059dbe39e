// The desktop services on GTK: its own file, folder and print dialogs, GIO's
// default handlers, a status icon and desktop notifications for balloons.
#include <gio/gio.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>

#include "Backends.h"
#include "DesktopDetail.h"
#include "zdisplay/GtkBackend.h"
#include "DisplayDiag.h"

namespace zdisplay::detail {
namespace {

// Null when there is no owner or no widget is found for it; the dialog then opens without a
// parent.
GtkWindow* ParentOf(Backend* b, NativeWindow owner) {
  GtkWidget* w = owner ? GtkWidgetOf(b, owner) : nullptr;
  return w ? GTK_WINDOW(w) : nullptr;
}

// Windows matches patterns without regard to case; GTK's globs do not.
std::string CaseFreeGlob(const std::string& pattern) {
  // On Windows this pattern also matches names without a dot, which a plain glob would leave out.
  if (pattern == "*.*") return "*";
  std::string out;
  // Each letter becomes a set of its two cases: "*.Txt" gives "*.[tT][xX][tT]". Other bytes are
  // copied as they are. The byte is unsigned because std::isalpha is undefined for negative
  // values.
  for (unsigned char c : pattern) {
    if (std::isalpha(c)) {
      out += '[';
      out += char(std::tolower(c));
      out += char(std::toupper(c));
      out += ']';
    } else {
      out += char(c);
    }
  }
  return out;
}

// Check boxes and radio groups (consecutive radios) for a caller's extra choices.
struct ChoiceWidgets {
  // Stays null when there are no choices, which tells the dialogs to add nothing.
  GtkWidget* box = nullptr;
  // One button per choice, in the caller's order, since ReadChoices pairs them by index. The
  // dialog's widget tree owns them, so they must not be used after it is destroyed.
  std::vector<GtkWidget*> buttons;
};

ChoiceWidgets MakeChoices(const std::vector<DialogChoice>& choices) {
  ChoiceWidgets cw;
  if (choices.empty()) return cw;
  cw.box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
  GtkWidget* lastRadio = nullptr;
  for (const auto& c : choices) {
    GtkWidget* button;
    if (c.radio) {
      button = gtk_radio_button_new_with_mnemonic_from_widget(
          lastRadio ? GTK_RADIO_BUTTON(lastRadio) : nullptr, c.textUtf8.c_str());
      lastRadio = button;
    } else {
      button = gtk_check_button_new_with_mnemonic(c.textUtf8.c_str());
      // A check box ends the radio group: radio, radio, check, radio gives a group of two and a
      // group of one.
      lastRadio = nullptr;
    }
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(button), c.checked);
    gtk_box_pack_start(GTK_BOX(cw.box), button, FALSE, FALSE, 0);
    cw.buttons.push_back(button);
  }
  gtk_widget_show_all(cw.box);
  return cw;
}

// Ids and texts come from the request, only the checked states from the buttons. It has to run
// before the dialog is destroyed.
std::vector<DialogChoice> ReadChoices(const std::vector<DialogChoice>& asked, const ChoiceWidgets& cw) {
  std::vector<DialogChoice> out = asked;
  for (size_t i = 0; i < out.size() && i < cw.buttons.size(); ++i)
    out[i].checked = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(cw.buttons[i]));
  return out;
}

// The desktop dialogs running now, innermost last; the display thread's, under GTK's lock.
std::vector<GtkDialog*>& Running() {
  static std::vector<GtkDialog*> running;
  return running;
}
// Counts the ends asked (EndDialogs), so that a dialog's loop that would run
// again after an inner question stops too.
std::atomic<unsigned> g_ends{0};

// Keeps the dialog in Running() just while its loop runs, so that AnswerRunning can reach it. The
// caller still owns the dialog and destroys it.
int RunDialog(GtkDialog* d) {
  Running().push_back(d);
  const int r = gtk_dialog_run(d);
  std::vector<GtkDialog*>& running = Running();
  running.erase(std::remove(running.begin(), running.end(), d), running.end());
  return r;
}

// Idle callback queued by GtkEndDialogs. GLib does not take GtkLock for its callbacks, so it is
// taken here; the mutex is recursive, so a thread that already holds it around the dialog gets
// through.
gboolean AnswerRunning(gpointer) {
  std::lock_guard<std::recursive_mutex> g(GtkLock());
  // A copy, because response handlers run inside gtk_dialog_response and could change the list
  // during the loop.
  const std::vector<GtkDialog*> open = Running();
  // This response is neither accept, OK nor yes, so the code after each RunDialog treats it as a
  // cancel.
  for (GtkDialog* d : open) gtk_dialog_response(d, GTK_RESPONSE_DELETE_EVENT);
  return G_SOURCE_REMOVE;
}

bool Confirm(GtkWindow* parent, const std::string& textUtf8) {
  // The text goes through "%s" so that a percent sign in a file name is not read as a format.
  GtkWidget* m = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION,
                                        GTK_BUTTONS_YES_NO, "%s", textUtf8.c_str());
  int r = RunDialog(GTK_DIALOG(m));
  gtk_widget_destroy(m);
  // Closing the question, or having it ended by AnswerRunning, counts as no.
  return r == GTK_RESPONSE_YES;
}

// GTK's own translation of one of its button texts, in the messages locale.
const char* GtkText(const char* text) { return g_dgettext("gtk30", text); }

// GTK's own question for a name that exists, in the messages locale.
std::string ExistsQuestion(const std::string& path) {
  gchar* base = g_path_get_basename(path.c_str());
  // The English text is the key of the translation lookup, so it has to match GTK's own wording
  // byte for byte, including the curly quotes and the two spaces. It is also the format that takes
  // the base name.
  gchar* text = g_strdup_printf(GtkText("A file named \xe2\x80\x9c%s\xe2\x80\x9d already exists.  Do you want to replace it?"), base);
  std::string out = text;
  g_free(text);
  g_free(base);
  return out;
}

// GTK hands over both the list and its strings: each string is freed once copied, then the list
// itself.
std::vector<std::string> TakeFilenames(GtkFileChooser* fc) {
  std::vector<std::string> out;
  GSList* list = gtk_file_chooser_get_filenames(fc);
  for (GSList* l = list; l; l = l->next) {
    out.emplace_back(static_cast<char*>(l->data));
    g_free(l->data);
  }
  g_slist_free(list);
  return out;
}

}  // namespace

// Runs the chooser until it is accepted, cancelled or ended from outside. The result is true in
// all these cases; a->ok is set only on an accept, so a cancel leaves the answer as RunFileDialog
// reset it.
bool GtkFileDialog(Backend* b, const FileDialogRequest& r, FileDialogAnswer* a) {
  GtkWindow* parent = ParentOf(b, r.owner);
  GtkWidget* d = gtk_file_chooser_dialog_new(
      r.titleUtf8.empty() ? (r.save ? "Save As" : "Open") : r.titleUtf8.c_str(), parent,
      r.save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN, GtkText("_Cancel"),
      GTK_RESPONSE_CANCEL, GtkText(r.save ? "_Save" : "_Open"), GTK_RESPONSE_ACCEPT, nullptr);
  GtkFileChooser* fc = GTK_FILE_CHOOSER(d);
  // Saving takes a single name, so a request for several files counts only when opening.
  gtk_file_chooser_set_select_multiple(fc, r.multiSelect && !r.save);
  gtk_file_chooser_set_do_overwrite_confirmation(fc, r.save && r.overwritePrompt);
  // TakeFilenames needs paths in the file system, which a remote location may not have.
  gtk_file_chooser_set_local_only(fc, TRUE);
  std::vector<GtkFileFilter*> filters;
  for (const auto& f : r.filters) {
    GtkFileFilter* ff = gtk_file_filter_new();
    gtk_file_filter_set_name(ff, f.nameUtf8.c_str());
    for (const auto& p : f.patterns) gtk_file_filter_add_pattern(ff, CaseFreeGlob(p).c_str());
    gtk_file_chooser_add_filter(fc, ff);  // takes the floating reference
    filters.push_back(ff);
  }
  // An index outside the list, such as -1, sets no filter here.
  if (r.filterIndex >= 0 && size_t(r.filterIndex) < filters.size())
    gtk_file_chooser_set_filter(fc, filters[size_t(r.filterIndex)]);
  if (!r.folder.empty()) gtk_file_chooser_set_current_folder(fc, r.folder.c_str());
  // A name to save under need not exist and is just put in the entry. Opening selects a real file,
  // so it needs a folder and a file that is there; otherwise the name is dropped.
  if (!r.nameUtf8.empty()) {
    if (r.save) {
      gtk_file_chooser_set_current_name(fc, r.nameUtf8.c_str());
    } else if (!r.folder.empty()) {
      std::string full = r.folder + "/" + r.nameUtf8;
      if (g_file_test(full.c_str(), G_FILE_TEST_EXISTS)) gtk_file_chooser_set_filename(fc, full.c_str());
    }
  }
  ChoiceWidgets cw = MakeChoices(r.choices);
  if (cw.box) gtk_file_chooser_set_extra_widget(fc, cw.box);

  // Remembered before the first run. While Confirm shows its question the chooser is not in
  // Running(), so an end from outside closes only the question; the changed count then tells this
  // loop to stop too.
  const unsigned ends = g_ends.load();
  for (;;) {
    // The count is compared even after an accept, so an end asked while the chooser was open wins
    // over it.
    if (RunDialog(GTK_DIALOG(d)) != GTK_RESPONSE_ACCEPT || g_ends.load() != ends) break;
    std::vector<std::string> paths = TakeFilenames(fc);
    // An accept that yields no local path shows the chooser again.
    if (paths.empty()) continue;
    bool accepted = true;
    if (r.save) {
      // GTK confirmed the typed name; a name that only exists with the default
      // extension still needs the question.
      std::string withExt = WithDefaultExtension(paths[0], r.defaultExt);
      // With the default extension "txt", typing notes leads to a question about notes.txt here.
      // Typing notes.txt leaves both names equal, and GTK has already asked.
      if (withExt != paths[0] && r.overwritePrompt && g_file_test(withExt.c_str(), G_FILE_TEST_EXISTS))
        accepted = Confirm(GTK_WINDOW(d), ExistsQuestion(withExt));
      paths[0] = withExt;
    }
    if (!accepted) {
      if (g_ends.load() != ends) break;  // the question was ended, not answered
      // A plain No goes back to the same chooser, so the user can pick another name.
      continue;
    }
    a->ok = true;
    a->paths = std::move(paths);
    // The filters are matched by address, which works because the dialog still holds them. If none
    // matches, filterIndex keeps the value it had.
    GtkFileFilter* chosen = gtk_file_chooser_get_filter(fc);
    for (size_t i = 0; i < filters.size(); ++i)
      if (filters[i] == chosen) a->filterIndex = int(i);
    a->choices = ReadChoices(r.choices, cw);
    break;
  }
  // Destroyed last: the filters and the choice buttons read above go with it.
  gtk_widget_destroy(d);
  return true;
}

bool GtkFolderDialog(Backend* b, const FolderDialogRequest& r, FolderDialogAnswer* a) {
  // The open action lets the user pick a file as well, so with includeFiles the returned path may
  // name a file and not a folder.
  GtkWidget* d = gtk_file_chooser_dialog_new(
      r.titleUtf8.empty() ? "Select Folder" : r.titleUtf8.c_str(), ParentOf(b, r.owner),
      r.includeFiles ? GTK_FILE_CHOOSER_ACTION_OPEN : GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER,
      GtkText("_Cancel"), GTK_RESPONSE_CANCEL, GtkText("_Select"), GTK_RESPONSE_ACCEPT, nullptr);
  GtkFileChooser* fc = GTK_FILE_CHOOSER(d);
  gtk_file_chooser_set_local_only(fc, TRUE);
  if (!r.folder.empty()) gtk_file_chooser_set_current_folder(fc, r.folder.c_str());
  if (RunDialog(GTK_DIALOG(d)) == GTK_RESPONSE_ACCEPT) {
    // GTK gives null when the selection has no local path; the answer then stays not ok. The
    // string is ours to free.
    if (char* f = gtk_file_chooser_get_filename(fc)) {
      a->ok = true;
      a->path = f;
      g_free(f);
    }
  }
  gtk_widget_destroy(d);
  return true;
}

// Fills GTK's print dialog from the request, runs it once and reads the result back. As with the
// other dialogs, true means that it was shown, and a->ok that there is a printer or an output file
// to use.
bool GtkPrintDialog(Backend* b, const PrintDialogRequest& r, PrintDialogAnswer* a) {
  GtkWidget* d = gtk_print_unix_dialog_new(GtkText(r.setupOnly ? "Page Setup" : "Print"), ParentOf(b, r.owner));
  GtkPrintUnixDialog* pd = GTK_PRINT_UNIX_DIALOG(d);
  // Manual capabilities are what the caller does itself, whatever the printer can do. Page setup
  // offers neither copies nor collating, and page sets need allowPageRange too.
  int caps = GTK_PRINT_CAPABILITY_GENERATE_PDF;
  if (!r.setupOnly) caps |= GTK_PRINT_CAPABILITY_COPIES | GTK_PRINT_CAPABILITY_COLLATE;
  if (r.allowPageRange && !r.setupOnly) caps |= GTK_PRINT_CAPABILITY_PAGE_SET;
  gtk_print_unix_dialog_set_embed_page_setup(pd, r.setupOnly);
  gtk_print_unix_dialog_set_manual_capabilities(pd, GtkPrintCapabilities(caps));
  gtk_print_unix_dialog_set_support_selection(pd, r.allowSelection);
  gtk_print_unix_dialog_set_has_selection(pd, r.allowSelection);
  GtkPrintSettings* s = gtk_print_settings_new();
  gtk_print_settings_set_n_copies(s, r.copies);
  gtk_print_settings_set_collate(s, r.collate);
  gtk_print_settings_set_orientation(s, r.landscape ? GTK_PAGE_ORIENTATION_LANDSCAPE
                                                    : GTK_PAGE_ORIENTATION_PORTRAIT);
  // The request counts pages from 1 and GTK from 0: pages 2 to 5 become 1 to 4. A range that
  // starts below 1 or runs backwards is not passed on.
  if (r.allowPageRange && r.fromPage >= 1 && r.toPage >= r.fromPage) {
    GtkPageRange range{r.fromPage - 1, r.toPage - 1};
    gtk_print_settings_set_page_ranges(s, &range, 1);
  }
  gtk_print_unix_dialog_set_settings(pd, s);
  // Drops our own reference only; the dialog has taken what it needs. The same holds for the page
  // setup below.
  g_object_unref(s);
  GtkPageSetup* setup = gtk_page_setup_new();
  gtk_page_setup_set_orientation(setup, r.landscape ? GTK_PAGE_ORIENTATION_LANDSCAPE
                                                    : GTK_PAGE_ORIENTATION_PORTRAIT);
  gtk_print_unix_dialog_set_page_setup(pd, setup);
  g_object_unref(setup);
  ChoiceWidgets cw = MakeChoices(r.choices);
  if (cw.box) gtk_print_unix_dialog_add_custom_tab(pd, cw.box, gtk_label_new(GtkText("Advanced")));

  // This dialog reports its print button as OK, unlike the file choosers above, which were given
  // ACCEPT.
  if (RunDialog(GTK_DIALOG(d)) == GTK_RESPONSE_OK) {
    GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(pd);
    GtkPrintSettings* got = gtk_print_unix_dialog_get_settings(pd);
    a->ok = printer != nullptr;
    // A virtual printer stands for printing to a file. Its target comes as a URI in the settings
    // and has to convert to a local path; without one filePath stays empty and the answer is
    // turned back to not ok.
    if (printer && gtk_printer_is_virtual(printer)) {
      const char* uri = gtk_print_settings_get(got, GTK_PRINT_SETTINGS_OUTPUT_URI);
      char* file = uri ? g_filename_from_uri(uri, nullptr, nullptr) : nullptr;
      a->printToFile = true;
      a->filePath = file ? file : "";
      g_free(file);
      a->ok = !a->filePath.empty();
    } else if (printer) {
      a->printerUtf8 = gtk_printer_get_name(printer);
    }
    switch (gtk_print_settings_get_print_pages(got)) {
      case GTK_PRINT_PAGES_RANGES: {
        int n = 0;
        GtkPageRange* ranges = gtk_print_settings_get_page_ranges(got, &n);
        if (n > 0) {
          a->range = PrintDialogAnswer::Range::Pages;
          // Back from GTK's count to the caller's: a range of 1 to 4 is reported as pages 2 to 5.
          a->fromPage = ranges[0].start + 1;
          a->toPage = ranges[n - 1].end + 1;
        }
        // The array belongs to the caller, and g_free accepts null when there were no ranges.
        g_free(ranges);
        break;
      }
      case GTK_PRINT_PAGES_SELECTION: a->range = PrintDialogAnswer::Range::Selection; break;
      default: break;
    }
    a->copies = gtk_print_settings_get_n_copies(got);
    a->collate = gtk_print_settings_get_collate(got);
    GtkPageSetup* ps = gtk_print_unix_dialog_get_page_setup(pd);
    a->landscape = ps && gtk_page_setup_get_orientation(ps) == GTK_PAGE_ORIENTATION_LANDSCAPE;
    a->choices = ReadChoices(r.choices, cw);
    // The settings were returned as a new reference, while the printer and the page setup are only
    // borrowed from the dialog.
    g_object_unref(got);
  }
  gtk_widget_destroy(d);
  return true;
}

bool GtkOpenUri(const std::string& uri, std::string* error) {
  GError* err = nullptr;
  if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &err)) return true;
  // The message is copied before the GError that owns it is freed.
  if (error) *error = err ? err->message : "no handler";
  if (err) g_error_free(err);
  return false;
}

namespace {

// A composer started: its end (the wait status) stops the wait, as do the
// grace running out and an end asked of the desktop dialogs. Shared by the
// waiter and the child watch, which outlives a wait that gave up; the watch
// removes the composer's private copies of the attachments when it ends.
struct ComposerWait {
  // Set only while GtkComposeMail waits. Null tells a late OnComposerEnded that there is no loop
  // left to quit.
  GMainLoop* loop = nullptr;
  bool ended = false;
  int status = 0;
  // Empty when the mail has no attachments; the removals check this before they touch the disk.
  std::string folder;
};
using ComposerWaits = std::vector<std::shared_ptr<ComposerWait>>;
// The waits running now. There can be more than one, since the loop of one wait may dispatch an
// event that starts another mail.
ComposerWaits& Composers() {
  static ComposerWaits waits;
  return waits;
}

// Called by GLib's child watch. The data is a shared_ptr on the heap, which keeps the record alive
// even after GtkComposeMail has returned.
void OnComposerEnded(GPid pid, gint status, gpointer data) {
  auto& wait = *static_cast<std::shared_ptr<ComposerWait>*>(data);
  wait->ended = true;
  wait->status = status;
  // With an error code the removal reports file errors without throwing; an exception must not
  // travel through GLib's C code.
  std::error_code ec;
  if (!wait->folder.empty()) std::filesystem::remove_all(wait->folder, ec);
  if (wait->loop) g_main_loop_quit(wait->loop);
  g_spawn_close_pid(pid);
}

// The watch's destroy notification: releases its share of the record once GLib drops the source.
void ForgetComposer(gpointer data) { delete static_cast<std::shared_ptr<ComposerWait>*>(data); }

gboolean QuitLoop(gpointer loop) {
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
  return G_SOURCE_REMOVE;
}

gboolean EndComposerWaits(gpointer) {
  // As in AnswerRunning, the lock is taken here because GLib does not. Quitting a loop leaves
  // ended false, so GtkComposeMail reports the mail as taken.
  std::lock_guard<std::recursive_mutex> g(GtkLock());
  for (const auto& w : Composers())
    if (w->loop) g_main_loop_quit(w->loop);
  return G_SOURCE_REMOVE;
}

// How long a send waits for the composer to end: a desktop without a mail
// program answers at once, while some composers run in the foreground for
// as long as their window is open. ZEPH_MAIL_GRACE_MS overrides it.
unsigned ComposerGraceMs() {
  const char* v = g_getenv("ZEPH_MAIL_GRACE_MS");
  // Text that is no number reads as 0, and zero or less falls back to the default: "250" gives 250
  // ms, "abc" and "-1" give 5000.
  const long ms = v ? std::strtol(v, nullptr, 10) : 0;
  return ms > 0 ? unsigned(ms) : 5000u;
}

// Copies of the attachments, under their own names, in a new private folder
// of the user's runtime folder: the composer may read them after the caller
// removed its own. Empty when one cannot be made.
std::string CopyAttachments(const std::vector<std::string>& files, std::vector<std::string>* copies) {
  std::string folder = std::string(g_get_user_runtime_dir()) + "/mail-XXXXXX";
  // Replaces the six X in place, so folder then holds the real name. Mode 0700 keeps the copies to
  // this user.
  if (!g_mkdtemp_full(folder.data(), 0700)) return std::string();
  for (const std::string& f : files) {
    const std::string to = folder + "/" + std::filesystem::path(f).filename().string();
    std::error_code ec;
    // Copying does not overwrite: two attachments with the same file name make the second copy
    // fail. Any failure removes the whole folder, so the composer never gets only part of the
    // files.
    if (!std::filesystem::copy_file(f, to, ec)) {
      std::filesystem::remove_all(folder, ec);
      return std::string();
    }
    copies->push_back(to);
  }
  return folder;
}

}  // namespace

// The count goes up before the callbacks are queued, so a dialog loop woken by them already sees
// the change. An atomic and g_idle_add need no GtkLock, which the thread showing the dialog may
// hold.
void GtkEndDialogs() {
  g_ends.fetch_add(1);
  g_idle_add(AnswerRunning, nullptr);  // runs in the dialog's own loop
  g_idle_add(EndComposerWaits, nullptr);
}

// The desktop's composer through xdg-email, its arguments as they stand (no
// shell), with private copies of the attachments that live until it ends. As
// the system's mail dialog would, the send waits for its answer, GLib's loop
// running meanwhile: its exit status (3: a desktop with no mail program set
// up), or, when it is still open after the grace, taken.
bool GtkComposeMail(const MailRequest& request, std::string* error) {
  auto wait = std::make_shared<ComposerWait>();
  std::vector<std::string> copies;
  if (!request.attachments.empty()) {
    wait->folder = CopyAttachments(request.attachments, &copies);
    if (wait->folder.empty()) {
      if (error) *error = "the attachments cannot be copied";
      return false;
    }
  }
  std::vector<std::string> args = {"xdg-email", "--utf8"};
  if (!request.subjectUtf8.empty()) args.insert(args.end(), {"--subject", request.subjectUtf8});
  if (!request.bodyUtf8.empty()) args.insert(args.end(), {"--body", request.bodyUtf8});
  for (const std::string& a : copies) args.insert(args.end(), {"--attach", a});
  std::vector<char*> argv;
  // These pointers lead into the strings of args, which must not change or go away before the
  // spawn. The null ends the list.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  GError* err = nullptr;
  GPid pid = 0;
  // Without G_SPAWN_DO_NOT_REAP_CHILD GLib would collect the child itself and the watch could not
  // report its exit status.
  const auto flags = GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_STDOUT_TO_DEV_NULL |
                                 G_SPAWN_STDERR_TO_DEV_NULL);
  if (!g_spawn_async(nullptr, argv.data(), nullptr, flags, nullptr, nullptr, &pid, &err)) {
    if (error) *error = err ? err->message : "xdg-email did not start";
    if (err) g_error_free(err);
    // No child watch exists yet to remove the copies, so a failed start does it here.
    std::error_code ec;
    if (!wait->folder.empty()) std::filesystem::remove_all(wait->folder, ec);
    return false;
  }
  // The watch gets its own shared_ptr: if the wait gives up first, the record and the copies stay
  // until the composer ends.
  g_child_watch_add_full(G_PRIORITY_DEFAULT, pid, OnComposerEnded, new std::shared_ptr<ComposerWait>(wait),
                         ForgetComposer);
  wait->loop = g_main_loop_new(nullptr, FALSE);
  const guint grace = g_timeout_add(ComposerGraceMs(), QuitLoop, wait->loop);
  Composers().push_back(wait);
  // Runs until OnComposerEnded, the grace timer or EndComposerWaits quits the loop; ended then
  // tells the first from the other two.
  if (!wait->ended) g_main_loop_run(wait->loop);
  ComposerWaits& waits = Composers();
  waits.erase(std::remove(waits.begin(), waits.end(), wait), waits.end());
  // A timer that fired has already removed itself, hence the lookup. One still pending must go
  // before the loop is released, because it holds a bare pointer to it.
  if (GSource* src = g_main_context_find_source_by_id(nullptr, grace)) g_source_destroy(src);
  g_main_loop_unref(wait->loop);
  // The record may live on in the watch, which would otherwise quit a freed loop.
  wait->loop = nullptr;
  if (!wait->ended) return true;  // open: the user sends it there
  if (WIFEXITED(wait->status) && WEXITSTATUS(wait->status) == 0) return true;
  if (error) {
    if (WIFEXITED(wait->status) && WEXITSTATUS(wait->status) == 3)
      *error = "no mail program is set up on this desktop";
    else if (WIFEXITED(wait->status))
      *error = "xdg-email ended with " + std::to_string(WEXITSTATUS(wait->status));
    else
      *error = "xdg-email did not end normally";
  }
  return false;
}

namespace {

// Status icons are deprecated in GTK 3 but still the one tray protocol X desktops share.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

struct Tray {
  GtkStatusIcon* icon = nullptr;
  // Empty until a state brings a handler; OnButton then leaves the event to GTK.
  std::function<void(unsigned, int, int)> onMouse;
};
// Allocated once and not destroyed at exit, so no Tray is freed while GTK may still refer to it.
// UpdateTrayIcon holds GtkLock around the calls that use it.
std::map<std::pair<WindowId, unsigned>, std::unique_ptr<Tray>>& Trays() {
  static auto* t = new std::map<std::pair<WindowId, unsigned>, std::unique_ptr<Tray>>;
  return *t;
}

// The numbers of the Windows mouse messages with these names, which is what onMouse receives.
constexpr unsigned kLButtonDown = 0x0201, kLButtonUp = 0x0202, kLButtonDblClk = 0x0203;
constexpr unsigned kRButtonDown = 0x0204, kRButtonUp = 0x0205, kMButtonDown = 0x0207,
                   kMButtonUp = 0x0208;

// Handles both press and release, and turns GDK's button and event type into one message with root
// window coordinates. Only the left button has a double-click message.
gboolean OnButton(GtkStatusIcon*, GdkEventButton* e, gpointer data) {
  auto* t = static_cast<Tray*>(data);
  if (!t->onMouse) return FALSE;
  int x = int(e->x_root), y = int(e->y_root);
  bool down = e->type == GDK_BUTTON_PRESS || e->type == GDK_2BUTTON_PRESS;
  unsigned msg = 0;
  if (e->button == 1) msg = e->type == GDK_2BUTTON_PRESS ? kLButtonDblClk : down ? kLButtonDown : kLButtonUp;
  if (e->button == 3) msg = down ? kRButtonDown : kRButtonUp;
  if (e->button == 2) msg = down ? kMButtonDown : kMButtonUp;
  // A triple press is not counted in down, so the lines above would have chosen a button-up for
  // it; zero keeps it from the handler.
  if (e->type == GDK_3BUTTON_PRESS) msg = 0;
  if (msg) t->onMouse(msg, x, y);
  return TRUE;
}

// Used for both Add and Modify. A state without an icon or a handler keeps the earlier one, while
// the tooltip and visibility are replaced each time, so an empty tip clears the old text.
void Apply(Tray* t, const TrayIconState& s) {
  if (s.icon) {
    int w = cairo_image_surface_get_width(s.icon), h = cairo_image_surface_get_height(s.icon);
    // The pixbuf is a copy of the surface, so the caller's surface is not needed afterwards. If
    // none can be made, the old picture stays.
    if (GdkPixbuf* pb = gdk_pixbuf_get_from_surface(s.icon, 0, 0, w, h)) {
      gtk_status_icon_set_from_pixbuf(t->icon, pb);
      g_object_unref(pb);
    }
  }
  gtk_status_icon_set_tooltip_text(t->icon, s.tipUtf8.empty() ? nullptr : s.tipUtf8.c_str());
  gtk_status_icon_set_visible(t->icon, !s.hidden);
  if (s.onMouse) t->onMouse = s.onMouse;
}

// Balloons go to the desktop's notification service.
void Notify(const TrayIconState& s) {
  // The check comes first because asking GIO for a bus that is not running would start
  // dbus-launch.
  GDBusConnection* bus = zdisplay::HaveSessionBus() ? g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr) : nullptr;
  if (!bus) {
    diag::kDesktop.Unsupported("balloon not shown: no session bus");
    return;
  }
  const char* icon = s.balloonKind == TrayIconState::Balloon::Error     ? "dialog-error"
                     : s.balloonKind == TrayIconState::Balloon::Warning ? "dialog-warning"
                     : s.balloonKind == TrayIconState::Balloon::Info    ? "dialog-information"
                                                                        : "";
  // Zero becomes -1, which leaves the duration to the notification service.
  int timeout = s.balloonTimeoutMs ? int(s.balloonTimeoutMs) : -1;
  // The 0u asks for a new balloon instead of replacing one, and the two nulls make empty arrays of
  // actions and hints. The call does not wait, and with no callback a failure goes unreported.
  g_dbus_connection_call(bus, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                         "org.freedesktop.Notifications", "Notify",
                         g_variant_new("(susssasa{sv}i)", "peloWend", 0u, icon,
                                       s.balloonTitleUtf8.c_str(), s.balloonTextUtf8.c_str(),
                                       nullptr, nullptr, timeout),
                         nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, nullptr);
  g_object_unref(bus);
}

}  // namespace

// Icons are told apart by owner and id together. Adding one that exists, or changing or deleting
// one that does not, returns false and leaves the map alone.
bool GtkTray(Backend*, TrayOp op, const TrayIconState& s) {
  auto key = std::make_pair(s.owner, s.id);
  auto& trays = Trays();
  auto it = trays.find(key);
  switch (op) {
    case TrayOp::Add: {
      if (it != trays.end()) return false;
      auto t = std::make_unique<Tray>();
      t->icon = gtk_status_icon_new();
      // The handlers get the bare Tray pointer. It stays valid when the unique_ptr moves into the
      // map, since only the ownership moves.
      g_signal_connect(t->icon, "button-press-event", G_CALLBACK(OnButton), t.get());
      g_signal_connect(t->icon, "button-release-event", G_CALLBACK(OnButton), t.get());
      Apply(t.get(), s);
      trays[key] = std::move(t);
      break;
    }
    case TrayOp::Modify:
      if (it == trays.end()) return false;
      Apply(it->second.get(), s);
      break;
    case TrayOp::Delete:
      if (it == trays.end()) return false;
      // The icon is released before erase frees the Tray that its signal handlers point to.
      g_object_unref(it->second->icon);
      trays.erase(it);
      return true;
  }
  // Reached after Add and Modify only; a title or a text alone is enough for a balloon.
  if (!s.balloonTitleUtf8.empty() || !s.balloonTextUtf8.empty()) Notify(s);
  return true;
}

#pragma GCC diagnostic pop

}  // namespace zdisplay::detail
