/*
 * Builds a WebKit context menu from stock items, lets SpeakRegion rewrite it in place, and
 * compares the labels with the expected Traditional or Simplified Chinese texts. LoadWebKit must
 * succeed first, because EngineFunction only looks inside an engine library that is already in the
 * process. Without a display or the engine the test is skipped.
 */
#ifdef ZEPH_HAVE_WEBKIT
#include "../../platform/display/src/WebContextMenu.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../platform/display/src/WebKitApi.h"
#include "XServer.h"

namespace {

using namespace zdisplay::detail;

// An engine function the display library does not call.
template <typename Fn>
Fn EngineFunction(const char* name) {
  // RTLD_NOLOAD yields a handle only if the library is already loaded, and null otherwise; it
  // never loads it.
  void* lib = dlopen("libwebkit2gtk-4.1.so.0", RTLD_NOW | RTLD_NOLOAD);
  void* at = lib ? dlsym(lib, name) : nullptr;
  Fn fn;
  // Copies the address bytes because a direct cast from an object pointer to a function pointer is
  // only conditionally supported in C++. A failed lookup comes out as a null function, which
  // callers test.
  std::memcpy(&fn, &at, sizeof at);
  return fn;
}

// The texts the user reads: the menu's items by their labels ("-" a separator).
std::vector<std::string> Labels(WebKitContextMenu* menu) {
  // The label lives on the item's GtkAction, which only the engine's
  // deprecated call hands out.
  auto actionOf = EngineFunction<GObject* (*)(WebKitContextMenuItem*)>("webkit_context_menu_item_get_action");
  std::vector<std::string> out;
  if (!actionOf) return out;
  for (GList* l = webkit_context_menu_get_items(menu); l; l = l->next) {
    auto* item = static_cast<WebKitContextMenuItem*>(l->data);
    if (webkit_context_menu_item_is_separator(item)) {
      out.push_back("-");
      continue;
    }
    gchar* label = nullptr;
    g_object_get(actionOf(item), "label", &label, nullptr);
    out.push_back(label ? label : "");
    // g_object_get returns a newly allocated string, so the caller frees it; g_free accepts null.
    g_free(label);
  }
  return out;
}

// The engine's menu on a page (back/forward/stop/reload), on a selection
// (copy) and with commands of its own the region does not offer.
TEST(WebContextMenuTest, TheEnginesMenuSpeaksTheRegionsLanguage) {
  if (zephtest::EnsureDisplay().empty()) GTEST_SKIP() << "no X server and no Xvfb";
  ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
  std::string error;
  if (!LoadWebKit(&error)) GTEST_SKIP() << error;
  auto newMenu = EngineFunction<WebKitContextMenu* (*)()>("webkit_context_menu_new");
  auto stockItem = EngineFunction<WebKitContextMenuItem* (*)(WebKitContextMenuAction)>(
      "webkit_context_menu_item_new_from_stock_action");
  ASSERT_TRUE(newMenu && stockItem);
  struct Case {
    bool simplified;
    std::vector<std::u8string> labels;
  };
  const Case cases[] = {
      {false, {u8"上一頁", u8"下一頁", u8"停止", u8"重新整理", u8"-", u8"複製", u8"全選"}},
      {true, {u8"上一页", u8"下一页", u8"停止", u8"刷新", u8"-", u8"复制", u8"全选"}},
  };
  for (const auto& c : cases) {
    // SpeakRegion changes the menu it is given, so each case starts from a fresh one.
    WebKitContextMenu* menu = newMenu();
    for (auto action : {WEBKIT_CONTEXT_MENU_ACTION_GO_BACK, WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD,
                        WEBKIT_CONTEXT_MENU_ACTION_STOP, WEBKIT_CONTEXT_MENU_ACTION_RELOAD})
      webkit_context_menu_append(menu, stockItem(action));
    webkit_context_menu_append(menu, webkit_context_menu_item_new_separator());
    // This command and the inspect item are to disappear, along with the separators they leave
    // doubled or trailing: of the 11 items appended, 7 remain, with one separator between reload
    // and copy.
    webkit_context_menu_append(menu, stockItem(WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW));
    webkit_context_menu_append(menu, webkit_context_menu_item_new_separator());
    webkit_context_menu_append(menu, stockItem(WEBKIT_CONTEXT_MENU_ACTION_COPY));
    webkit_context_menu_append(menu, stockItem(WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL));
    webkit_context_menu_append(menu, webkit_context_menu_item_new_separator());
    webkit_context_menu_append(menu, stockItem(WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT));
    SpeakRegion(menu, c.simplified);
    std::vector<std::string> want;
    // C++20 has no conversion from u8string to string, so the UTF-8 bytes are copied one by one.
    for (const auto& l : c.labels) want.emplace_back(l.begin(), l.end());
    EXPECT_EQ(Labels(menu), want) << (c.simplified ? "simplified" : "traditional");
    // The commands stay the engine's own.
    GList* items = webkit_context_menu_get_items(menu);
    ASSERT_NE(items, nullptr);
    // Only the text may change: the first item must still carry the engine's own go-back action.
    EXPECT_EQ(webkit_context_menu_item_get_stock_action(static_cast<WebKitContextMenuItem*>(items->data)),
              WEBKIT_CONTEXT_MENU_ACTION_GO_BACK);
    g_object_unref(menu);
  }
}

}  // namespace
#endif
