// The trade menus from a service's menu text: plain popups numbered from
// 6705 with their packed targets, and the menu bar's controls, numbered from
// 6800 apart from them, with their tags, parameters and handler records.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TradeMenus.h"
#include "XTPControlPopup.h"
#include "XTPControls.h"
#include "XTPPopupBar.h"
#include "XTPPropExchange.h"

namespace {

const char kMenu[] =
    "<TradeMenu>"
    "<Trade Text=\"T\"><PopupMenu Text=\"G1\"><MenuItem Text=\"a\" Url=\"500, 0\"/><MenuItem Text=\"b\" Url=\"500, 3\"/>"
    "</PopupMenu><PopupMenu Text=\"G2\"><MenuItem Text=\"c\"/></PopupMenu></Trade>"
    "<Query Text=\"Q\"><PopupMenu Text=\"H\"><MenuItem Text=\"d\" Url=\"504, 1\"/></PopupMenu>"
    "<PopupMenu Text=\"I\"><MenuItem Text=\"e\" Url=\"508, 2\"/></PopupMenu></Query>"
    "<Book Text=\"B\"><PopupMenu><MenuItem Text=\"f\" Url=\"0, 0\" Param=\"CMD\" Footer=\"6423\"/></PopupMenu></Book>"
    "<TradeMenu2007>"
    "<MenuItem Text=\"top\"><MenuItem Text=\"sub\"><MenuItem Text=\"leaf\" Url=\"501, 1\" Param=\"p\"/></MenuItem>"
    "<MenuItem Text=\"web\" Url=\"0, 0\" Param=\"x=1\" Footer=\"7\" Class=\"CMenuCustomHandler\"/></MenuItem>"
    "<MenuItem Text=\"plain\" Url=\"502, 0\"/>"
    "<MenuItem Text=\"nofooter\" Url=\"0, 0\"/>"
    "</TradeMenu2007></TradeMenu>";

std::unique_ptr<CXTPPropExchangeXMLNode> Load() {
  auto node = std::make_unique<CXTPPropExchangeXMLNode>(TRUE, nullptr, "TradeMenu");
  EXPECT_TRUE(node->LoadFromString(kMenu));
  return node;
}

struct Item {
  UINT id;  // 0: a separator
  CString text;
};

std::vector<Item> Items(CMenu* menu) {
  std::vector<Item> out;
  for (int i = 0; menu && i < menu->GetMenuItemCount(); i++) {
    CString text;
    menu->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
    out.push_back({menu->GetMenuItemID(i), text});
  }
  return out;
}

TEST(TradeMenusTest, PlainMenusNumberTheirItemsFrom6705WithTheirTargets) {
  auto node = Load();
  CTradeMenuState state;
  state.targets[9999] = 1;
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  ASSERT_TRUE(BuildTradeMenuFromXml(node.get(), menu, state, FALSE));
  ASSERT_EQ(menu.GetMenuItemCount(), 3);
  CString caption;
  menu.GetMenuString(0, caption, MF_BYPOSITION);
  EXPECT_EQ(caption, CString("T"));
  // Trade: groups apart by a separator; Query: a separator after each group.
  const std::vector<Item> trade = Items(menu.GetSubMenu(0)), query = Items(menu.GetSubMenu(1)),
                          book = Items(menu.GetSubMenu(2));
  ASSERT_EQ(trade.size(), 4u);
  EXPECT_EQ(trade[0].id, 6705u);
  EXPECT_EQ(trade[1].id, 6706u);
  EXPECT_EQ(trade[2].id, 0u);
  EXPECT_EQ(trade[3].id, 6707u);
  ASSERT_EQ(query.size(), 4u);
  EXPECT_EQ(query[0].id, 6708u);
  EXPECT_EQ(query[1].id, 0u);
  EXPECT_EQ(query[2].id, 6709u);
  EXPECT_EQ(query[3].id, 0u);
  ASSERT_EQ(book.size(), 2u);
  EXPECT_EQ(book[0].id, 6710u);
  EXPECT_EQ(state.targets.count(9999), 0u) << "emptied first";
  const struct {
    UINT id;
    DWORD target;
  } targets[] = {{6705, 500}, {6706, 500 | (3u << 16)}, {6707, 0xFFFFFFFF}, {6708, 504 | (1u << 16)},
                 {6709, 508 | (2u << 16)}, {6710, 0}};
  for (const auto& t : targets) EXPECT_EQ(state.targets[t.id], t.target) << t.id;
  // The command item keeps its code and parameter (a plain item carries none).
  ASSERT_EQ(state.handlers.count(6710), 1u);
  EXPECT_EQ(state.handlers[6710].nCode, 6423);
  EXPECT_EQ(state.params[6423], CString("CMD"));
  EXPECT_EQ(state.handlers.count(6707), 0u) << "an item without a Url is no handler item";

  // Grouped: a popup per Trade group; a second build numbers from 6705 again.
  CMenu grouped;
  ASSERT_TRUE(grouped.CreatePopupMenu());
  ASSERT_TRUE(BuildTradeMenuFromXml(node.get(), grouped, state, TRUE));
  ASSERT_EQ(grouped.GetMenuItemCount(), 4);
  grouped.GetMenuString(1, caption, MF_BYPOSITION);
  EXPECT_EQ(caption, CString("G2"));
  EXPECT_EQ(Items(grouped.GetSubMenu(0))[0].id, 6705u);
  EXPECT_EQ(Items(grouped.GetSubMenu(1))[0].id, 6707u);
  CMenu none;
  EXPECT_FALSE(BuildTradeMenuFromXml(nullptr, menu, state, FALSE));
  EXPECT_FALSE(BuildTradeMenuFromXml(node.get(), none, state, FALSE));
}

TEST(TradeMenusTest, MenuBarControlsCarryTagsParametersAndHandlerRecords) {
  auto node = Load();
  std::unique_ptr<CXTPPopupBar> bar(CXTPPopupBar::CreatePopupBar(nullptr));
  CXTPControls* controls = bar->GetControls();
  controls->Add(xtpControlButton, 1);
  controls->Add(xtpControlButton, 2);
  // The plain menus' records stay (their own range), an earlier bar build's go.
  CTradeMenuState state;
  state.targets[6705] = 1;
  state.handlers[6706].nCode = 3;
  state.handlers[6899].nCode = 4;
  EXPECT_EQ(BuildCommandBarMenuFromXml(node.get(), controls, 1, state), 3);
  EXPECT_EQ(state.targets.count(6705), 1u);
  EXPECT_EQ(state.handlers[6706].nCode, 3);
  EXPECT_EQ(state.handlers.count(6899), 0u);
  ASSERT_EQ(controls->GetCount(), 5);
  EXPECT_EQ(controls->GetAt(0)->GetID(), 1);
  EXPECT_EQ(controls->GetAt(4)->GetID(), 2) << "inserted before the index";
  // Depth 0 pop-ups take an id; deeper ones none; buttons always.
  auto* top = dynamic_cast<CXTPControlPopup*>(controls->GetAt(1));
  ASSERT_TRUE(top && top->GetCommandBar());
  EXPECT_EQ(top->GetID(), 6800);
  EXPECT_EQ(top->GetCaption(), CString("top"));
  CXTPControls* inner = top->GetCommandBar()->GetControls();
  ASSERT_EQ(inner->GetCount(), 2);
  auto* sub = dynamic_cast<CXTPControlPopup*>(inner->GetAt(0));
  ASSERT_TRUE(sub && sub->GetCommandBar());
  EXPECT_EQ(sub->GetID(), 0);
  CXTPControl* leaf = sub->GetCommandBar()->GetControls()->GetAt(0);
  EXPECT_EQ(leaf->GetID(), 6801);
  EXPECT_EQ(leaf->GetTag(), static_cast<DWORD_PTR>(501 | (1u << 16)));
  EXPECT_EQ(leaf->GetParameter(), CString("p"));
  EXPECT_EQ(leaf->GetDescription(), CString("leaf"));
  CXTPControl* web = inner->GetAt(1);
  EXPECT_EQ(web->GetID(), 6802);
  EXPECT_EQ(web->GetTag(), 0u);
  EXPECT_EQ(controls->GetAt(2)->GetID(), 6803);
  EXPECT_EQ(controls->GetAt(3)->GetID(), 6804);
  // Handler records: code and class; a missing footer stays -1, a missing class none.
  ASSERT_EQ(state.handlers.size(), 3u);
  EXPECT_EQ(state.handlers[6802].nCode, 7);
  EXPECT_EQ(state.handlers[6802].pClass, RUNTIME_CLASS(CMenuCustomHandler));
  EXPECT_EQ(state.params[7], CString("x=1"));
  EXPECT_EQ(state.handlers[6804].nCode, -1);
  EXPECT_EQ(state.handlers[6804].pClass, nullptr);
  EXPECT_EQ(state.handlers.count(6801), 0u);
  // A plain build keeps the bar's records and drops its own earlier ones.
  CMenu menu;
  menu.CreatePopupMenu();
  ASSERT_TRUE(BuildTradeMenuFromXml(node.get(), menu, state, FALSE));
  EXPECT_EQ(state.handlers.count(6802), 1u);
  EXPECT_EQ(state.handlers.count(6706), 0u);
}

}  // namespace
