// The start-up benchmark's peer on GTK: a minimal GTK 3 program that opens
// one window. It writes "painted" to its standard output at its first draw
// and ends on SIGTERM, as the program does.
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <unistd.h>

namespace {

gboolean OnDraw(GtkWidget*, cairo_t*, gpointer) {
  static bool told = false;
  if (!told) {
    told = true;
    const char line[] = "painted\n";
    if (write(STDOUT_FILENO, line, sizeof line - 1) < 0) return FALSE;
  }
  return FALSE;
}

gboolean OnTerm(gpointer) {
  gtk_main_quit();
  return G_SOURCE_REMOVE;
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* w = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(w), 1024, 768);
  g_signal_connect(w, "draw", G_CALLBACK(OnDraw), nullptr);
  g_signal_connect(w, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  g_unix_signal_add(SIGTERM, OnTerm, nullptr);
  gtk_widget_show_all(w);
  gtk_main();
  return 0;
}
