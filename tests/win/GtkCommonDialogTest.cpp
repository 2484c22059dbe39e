// The common dialogs and the tray icon on the GTK back end, under an X server
// of its own: the desktop's file chooser is answered from a GLib timeout, as
// a user would, and the Windows answer is read back.
#include <gtk/gtk.h>
// After GTK: both define TRUE/FALSE the same way.
#include <gtest/gtest.h>
#include <windows.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "TempDir.h"
#include "XServer.h"
#include "commdlg.h"
#include "shellapi.h"
#include "zdisplay/Backend.h"
#include "zwin/Icons.h"
#include "zwin/Path.h"

namespace {

// Filled in by AnswerChooser while the test's own call is blocked in the dialog, so it must
// outlive the timeout source that points to it. Each test removes the source before its Reply
// leaves scope.
struct Reply {
  std::string name;  // typed into the save chooser
  // -1 means no chooser was seen, which keeps that case apart from a chooser offering no filters
  // (0).
  int filters = -1;  // what the chooser offered
  bool answered = false;
  std::string title, cancel, accept;  // as the chooser shows them (UTF-8)
};

// The label keeps its mnemonic underscore, as in "取消(_C)". A response without a widget, or whose
// widget is no button, gives an empty string.
std::string ButtonLabel(GtkDialog* d, int response) {
  GtkWidget* w = gtk_dialog_get_widget_for_response(d, response);
  const char* label = w && GTK_IS_BUTTON(w) ? gtk_button_get_label(GTK_BUTTON(w)) : nullptr;
  return label ? label : "";
}

// Runs from the main loop that the modal dialog spins, since the test is still inside
// GetSaveFileNameA. Ticks that find no visible chooser change nothing, and a later tick that finds
// one overwrites the earlier reading.
gboolean AnswerChooser(gpointer data) {
  auto* r = static_cast<Reply*>(data);
  GList* tops = gtk_window_list_toplevels();
  for (GList* l = tops; l; l = l->next) {
    if (!GTK_IS_FILE_CHOOSER_DIALOG(l->data) || !gtk_widget_get_visible(GTK_WIDGET(l->data))) continue;
    GtkFileChooser* fc = GTK_FILE_CHOOSER(l->data);
    const char* title = gtk_window_get_title(GTK_WINDOW(l->data));
    r->title = title ? title : "";
    r->cancel = ButtonLabel(GTK_DIALOG(l->data), GTK_RESPONSE_CANCEL);
    r->accept = ButtonLabel(GTK_DIALOG(l->data), GTK_RESPONSE_ACCEPT);
    // The caller owns the list but not the filters in it, so only the list is freed.
    GSList* filters = gtk_file_chooser_list_filters(fc);
    r->filters = int(g_slist_length(filters));
    g_slist_free(filters);
    // The name has to be in place before the response, which is what makes the dialog read its
    // answer.
    gtk_file_chooser_set_current_name(fc, r->name.c_str());
    gtk_dialog_response(GTK_DIALOG(l->data), GTK_RESPONSE_ACCEPT);
    r->answered = true;
  }
  g_list_free(tops);
  return G_SOURCE_CONTINUE;  // the chooser may want the answer again once it has looked
}

class GtkCommonDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("ZEPH_DISPLAY");
    // Copied at once, because the unsetenv below may invalidate the pointer getenv gave.
    oldDisplay_ = old ? old : "";
    unsetenv("ZEPH_DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("GSETTINGS_BACKEND", "memory", 1);  // the chooser saves its state; keep it here
    // As GtkWindowTest wants it, should GDK start here first in a whole-program run.
    setenv("GDK_CORE_DEVICE_EVENTS", "1", 1);
    // Skipping returns from SetUp with backend_ still null; the test body is not run, but TearDown
    // is.
    if (zephtest::EnsureDisplay().empty()) GTEST_SKIP() << "no X server and no Xvfb";
    backend_ = zdisplay::Select("gtk");
    ASSERT_NE(backend_, nullptr);
  }
  void TearDown() override {
    zdisplay::Select("headless");
    if (!oldDisplay_.empty()) setenv("ZEPH_DISPLAY", oldDisplay_.c_str(), 1);
  }
  zdisplay::Backend* backend_ = nullptr;
  std::string oldDisplay_;
  zephtest::TempDir tmp;
};

TEST_F(GtkCommonDialogTest, SaveChooserAnswersTheWindowsPathWithTheDefaultExtension) {
  Reply reply;
  // Typed without an extension, so the ".csv" expected below can come only from lpstrDefExt. The
  // cast is needed where u8 literals are char8_t.
  reply.name = reinterpret_cast<const char*>(u8"報表");
  guint source = g_timeout_add(50, AnswerChooser, &reply);
  // lpstrFile is input as well as output: an empty string means no proposed name, while
  // uninitialised bytes would be read as one.
  char file[MAX_PATH] = "";
  std::string dir = zwin::ToWinPath(tmp.path());
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  // Pairs of label and pattern, ended by an empty string: the written \0 plus the literal's own
  // terminator. Two pairs make the two filters expected below.
  ofn.lpstrFilter = "CSV (*.csv)\0*.csv\0All\0*.*\0";
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrInitialDir = dir.c_str();
  ofn.lpstrDefExt = "csv";
  ofn.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
  BOOL ok = GetSaveFileNameA(&ofn);
  g_source_remove(source);
  ASSERT_TRUE(reply.answered);
  ASSERT_TRUE(ok) << CommDlgExtendedError();
  EXPECT_EQ(reply.filters, 2);
  EXPECT_EQ(std::string(file), dir + "\\報表.csv");
  // The index counts from 1; it went in as 0 from the zeroed struct, so 1 shows the dialog wrote
  // back the first pair.
  EXPECT_EQ(ofn.nFilterIndex, 1u);
}

TEST_F(GtkCommonDialogTest, TheChooserSpeaksTheThreadsLanguage) {
  struct Case {
    LCID locale;
    // Cancel reads the same in both rows; title and accept differ, so they are what tells the two
    // languages apart.
    const char8_t *title, *cancel, *accept;
  } const cases[] = {
      {1028, u8"另存新檔", u8"取消(_C)", u8"儲存(_S)"},
      {2052, u8"另存为", u8"取消(_C)", u8"保存(_S)"},
  };
  const LCID before = GetThreadLocale();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    ASSERT_TRUE(SetThreadLocale(c.locale));
    Reply reply;
    reply.name = "a.txt";
    guint source = g_timeout_add(50, AnswerChooser, &reply);
    char file[MAX_PATH] = "";
    std::string dir = zwin::ToWinPath(tmp.path());
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = dir.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY;
    // The result is ignored because only the texts are under test. No lpstrTitle is set, so the
    // title is the dialog's default.
    GetSaveFileNameA(&ofn);
    g_source_remove(source);
    ASSERT_TRUE(reply.answered);
    EXPECT_EQ(reply.title, reinterpret_cast<const char*>(c.title));
    EXPECT_EQ(reply.cancel, reinterpret_cast<const char*>(c.cancel));
    EXPECT_EQ(reply.accept, reinterpret_cast<const char*>(c.accept));
  }
  SetThreadLocale(before);
}

// A message-only window that owns tray icons.
HWND MakeTrayOwner() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "GtkTrayOwner";
  RegisterClassA(&wc);
  // Callers destroy this window before unregistering the class, since a class with a live window
  // cannot be unregistered.
  return CreateWindowExA(0, "GtkTrayOwner", "", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, nullptr, nullptr);
}

TEST_F(GtkCommonDialogTest, TrayIconIsAStatusIcon) {
  HWND owner = MakeTrayOwner();
  ASSERT_TRUE(owner);
  uint32_t px[16 * 16];
  // Opaque ARGB: alpha FF, red C0, green 20, blue 20.
  for (auto& p : px) p = 0xFFC02020;
  HICON icon = zwin::CreateIconFromArgb(16, 16, px, false, POINT{});
  NOTIFYICONDATAA nid{};
  nid.cbSize = sizeof nid;
  nid.hWnd = owner;
  nid.uID = 1;
  nid.uFlags = NIF_ICON | NIF_TIP | NIF_MESSAGE;
  nid.uCallbackMessage = WM_APP;
  nid.hIcon = icon;
  std::strcpy(nid.szTip, "tip");
  EXPECT_TRUE(Shell_NotifyIconA(NIM_ADD, &nid));
  std::strcpy(nid.szTip, "other tip");
  EXPECT_TRUE(Shell_NotifyIconA(NIM_MODIFY, &nid));
  EXPECT_TRUE(Shell_NotifyIconA(NIM_DELETE, &nid));
  // The icon is identified by hWnd and uID, both unchanged here, so a failing modify shows that
  // the delete removed it.
  EXPECT_FALSE(Shell_NotifyIconA(NIM_MODIFY, &nid));
  DestroyIcon(icon);
  DestroyWindow(owner);
  UnregisterClassA("GtkTrayOwner", nullptr);
}

// Without a session bus a balloon is dropped: GIO would otherwise start
// dbus-launch (a fork of the whole program the caller waits for).
TEST_F(GtkCommonDialogTest, ABalloonWithoutASessionBusStartsNoBus) {
  zephtest::TempDir bin;
  const std::string marker = bin.file("launched");
  {
    std::ofstream script(bin.file("dbus-launch"));
    script << "#!/bin/sh\ntouch '" << marker << "'\nexit 1\n";
  }
  chmod(bin.file("dbus-launch").c_str(), 0755);
  const char* had = getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::string oldAddress = had ? had : "";
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  // GIO also looks for a bus socket in the runtime directory, so it is pointed at one that holds
  // only the script.
  zephtest::ScopedEnv runtime("XDG_RUNTIME_DIR", bin.path());
  // The script's directory comes first so that it wins over an installed dbus-launch; the rest of
  // PATH stays usable.
  zephtest::ScopedEnv path("PATH", bin.path() + ":" + (getenv("PATH") ? getenv("PATH") : ""));
  HWND owner = MakeTrayOwner();
  ASSERT_TRUE(owner);
  NOTIFYICONDATAA nid{};
  nid.cbSize = sizeof nid;
  nid.hWnd = owner;
  nid.uID = 2;
  nid.uFlags = NIF_TIP | NIF_INFO;
  std::strcpy(nid.szTip, "tip");
  std::strcpy(nid.szInfo, "text");
  std::strcpy(nid.szInfoTitle, "title");
  // NIF_INFO asks for the balloon, and the add must still succeed although the balloon is dropped.
  EXPECT_TRUE(Shell_NotifyIconA(NIM_ADD, &nid));
  EXPECT_TRUE(Shell_NotifyIconA(NIM_DELETE, &nid));
  if (had) setenv("DBUS_SESSION_BUS_ADDRESS", oldAddress.c_str(), 1);
  DestroyWindow(owner);
  UnregisterClassA("GtkTrayOwner", nullptr);
  EXPECT_FALSE(std::filesystem::exists(marker)) << "dbus-launch was started";
}

}  // namespace
