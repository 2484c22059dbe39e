#pragma once
// The desktop side of the GTK window tests: finding a shown window by title.
#include <gtk/gtk.h>

#include <string>

namespace zephtest {

// The GTK top-level window with this UTF-8 title, or null.
inline GtkWidget* ToplevelTitled(const char* utf8) {
  GtkWidget* found = nullptr;
  GList* all = gtk_window_list_toplevels();
  for (GList* l = all; l; l = l->next) {
    const char* t = gtk_window_get_title(GTK_WINDOW(l->data));
    if (t && std::string(t) == utf8) found = GTK_WIDGET(l->data);
  }
  g_list_free(all);
  return found;
}

}  // namespace zephtest
