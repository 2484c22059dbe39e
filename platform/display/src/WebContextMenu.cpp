/*
 * Rebuilds the engine's context menu with the labels of one Chinese script. SpeakRegion walks the
 * menu, asks TextOf for each command's label and collects new items, then empties the menu and
 * appends what it collected. The table therefore decides both the wording and which commands
 * survive.
 */
#ifdef ZEPH_HAVE_WEBKIT
#include "WebContextMenu.h"

#include "WebKitApi.h"

#include <vector>

namespace zdisplay::detail {
namespace {

struct RegionText {
  WebKitContextMenuAction action;
  const char8_t* traditional;  // UTF-8, as GTK shows it
  const char8_t* simplified;
};

constexpr RegionText kTexts[] = {
    {WEBKIT_CONTEXT_MENU_ACTION_GO_BACK, u8"上一頁", u8"上一页"},
    {WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD, u8"下一頁", u8"下一页"},
    {WEBKIT_CONTEXT_MENU_ACTION_STOP, u8"停止", u8"停止"},
    {WEBKIT_CONTEXT_MENU_ACTION_RELOAD, u8"重新整理", u8"刷新"},
    {WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK, u8"開啟連結", u8"打开链接"},
    {WEBKIT_CONTEXT_MENU_ACTION_COPY_LINK_TO_CLIPBOARD, u8"複製連結", u8"复制链接"},
    {WEBKIT_CONTEXT_MENU_ACTION_COPY_IMAGE_TO_CLIPBOARD, u8"複製圖片", u8"复制图片"},
    {WEBKIT_CONTEXT_MENU_ACTION_COPY_IMAGE_URL_TO_CLIPBOARD, u8"複製圖片位址", u8"复制图片地址"},
    {WEBKIT_CONTEXT_MENU_ACTION_CUT, u8"剪下", u8"剪切"},
    {WEBKIT_CONTEXT_MENU_ACTION_COPY, u8"複製", u8"复制"},
    {WEBKIT_CONTEXT_MENU_ACTION_PASTE, u8"貼上", u8"粘贴"},
    {WEBKIT_CONTEXT_MENU_ACTION_PASTE_AS_PLAIN_TEXT, u8"貼上純文字", u8"粘贴为纯文本"},
    {WEBKIT_CONTEXT_MENU_ACTION_DELETE, u8"刪除", u8"删除"},
    {WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL, u8"全選", u8"全选"},
};

// Null marks a command without a row, which SpeakRegion drops.
const char* TextOf(WebKitContextMenuAction action, bool simplified) {
  for (const auto& t : kTexts)
    if (t.action == action) return reinterpret_cast<const char*>(simplified ? t.simplified : t.traditional);
  return nullptr;
}

}  // namespace

void SpeakRegion(WebKitContextMenu* menu, bool simplified) {
  std::vector<WebKitContextMenuItem*> kept;
  bool gap = false;  // a separator between the kept groups, never at an end
  for (GList* l = webkit_context_menu_get_items(menu); l; l = l->next) {
    auto* item = static_cast<WebKitContextMenuItem*>(l->data);
    if (webkit_context_menu_item_is_separator(item)) {
      // Only noted here, and written before the next kept command. Back, separator, Inspect,
      // separator, Reload becomes Back, separator, Reload.
      gap = !kept.empty();
      continue;
    }
    const WebKitContextMenuAction action = webkit_context_menu_item_get_stock_action(item);
    const char* text = TextOf(action, simplified);
    if (!text) continue;
    if (gap) kept.push_back(webkit_context_menu_item_new_separator());
    gap = false;
    // The stock action still does the work; only the label is replaced.
    kept.push_back(webkit_context_menu_item_new_from_stock_action_with_label(action, text));
  }
  // Must follow the loop, which walks the menu's own list.
  webkit_context_menu_remove_all(menu);
  for (auto* item : kept) webkit_context_menu_append(menu, item);
}

}  // namespace zdisplay::detail
#endif
