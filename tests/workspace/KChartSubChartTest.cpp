// The K-chart sub-chart page and its parameter forms: the form table against
// the catalogue, indicator ids mapped to catalogue places, and the page on
// the headless display (forms shown per indicator, the buffer per frequency,
// what saving writes into the copy and what it refuses).
#include <gtest/gtest.h>
#include <zdisplay/Backend.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "DialogDriver.h"
#include "IndicatorCatalog.h"
#include "IndicatorParamForms.h"
#include "KChartGeneralPage.h"
#include "KChartModeData.h"
#include "KChartSettingSheet.h"
#include "KChartSubChartPage.h"
#include "RegionResources.h"
#include "TempDir.h"
#include "zwin/PaintHooks.h"
#include <sys/stat.h>

namespace {

// Looks a frequency up by the item data of combo 1252, so callers don't depend on row order or
// captions. It gives -1 when no row carries nFreq.
int FreqIndex(HWND page, int nFreq) {
  const int n = int(SendDlgItemMessageA(page, 1252, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; i++)
    if (int(SendDlgItemMessageA(page, 1252, CB_GETITEMDATA, i, 0)) == nFreq) return i;
  return -1;
}

// A visible top-level dialog other than `except` (a message box over the sheet).
HWND OtherDialog(HWND except) {
  // With a null parent, FindWindowExA walks the top-level windows, and passing the last handle
  // resumes the search after it. #32770 is the system's window class for dialogs, which message
  // boxes use too. The WS_CHILD test drops dialogs embedded in others, such as property pages.
  for (HWND h = FindWindowExA(nullptr, nullptr, "#32770", nullptr); h; h = FindWindowExA(nullptr, h, "#32770", nullptr))
    if (h != except && IsWindowVisible(h) && !(GetWindowLongA(h, GWL_STYLE) & WS_CHILD)) return h;
  return NULL;
}

// Keys join the one-based group and entry numbers in decimal, so group 3 entry 25 gives 325. The
// test walks the catalogue to check that each place has a form under a key of its own, then
// spot-checks single forms.
TEST(IndicatorParamForms, EveryCataloguePlaceHasItsFormAndTheFormsMatchTheCatalogue) {
  EXPECT_EQ(CIndicatorParamForms::Key(1, 1), 11);
  EXPECT_EQ(CIndicatorParamForms::Key(1, 31), 131);
  EXPECT_EQ(CIndicatorParamForms::Key(3, 25), 325);
  CIndicatorParamForms forms;
  ASSERT_TRUE(forms.Build());
  EXPECT_EQ(forms.GetCount(), CIndicatorParamForms::kKeys);
  std::set<int> keys;
  for (int g = 0; g < kIndicatorGroupCount; g++)
    for (int e = 0; e < GetIndicatorCatalogCount(g); e++) {
      // Catalogue positions count from 0 and keys from 1: g = 2, e = 24 becomes Key(3, 25) = 325.
      const int key = CIndicatorParamForms::Key(g + 1, e + 1);
      // insert().second is false when the key is already in the set, which is how a clash between
      // two places shows up.
      EXPECT_TRUE(keys.insert(key).second) << "two places share key " << key;
      const CIndicatorParamForms::Form* f = forms.Find(key);
      // This has to be an ASSERT, because f is dereferenced on the next lines.
      ASSERT_NE(f, nullptr) << key;
      // A form with parameters is the form of the indicator at its place.
      if (f->kind != CIndicatorParamForms::kNone) {
        EXPECT_EQ(f->nID, CKChartSubChartPage::IndicatorAt(g, e)) << key;
      }
    }
  // 218 lies past group 2000's seventeen places: a form no place reaches.
  EXPECT_EQ(int(keys.size()), CIndicatorParamForms::kKeys - 1);
  // The spare key is the one form that the walk must not meet. This and the count above break
  // together if group 2000 gains an eighteenth place.
  EXPECT_EQ(keys.count(CIndicatorParamForms::kSpareKey), 0u);
  ASSERT_NE(forms.Find(CIndicatorParamForms::kSpareKey), nullptr);
  EXPECT_EQ(forms.Find(CIndicatorParamForms::kSpareKey)->kind, CIndicatorParamForms::kNone);
  const struct {
    int key;
    CIndicatorParamForms::Kind kind;
    int slots;
  } cases[] = {{12, CIndicatorParamForms::kSpins, 1}, {14, CIndicatorParamForms::kSpins, 3},
               {21, CIndicatorParamForms::kSpins, 2}, {128, CIndicatorParamForms::kNone, 0},
               {325, CIndicatorParamForms::kSymbol, 0}, {334, CIndicatorParamForms::kInfoList, 0},
               {335, CIndicatorParamForms::kSwitch, 0}};
  for (const auto& c : cases) {
    const CIndicatorParamForms::Form* f = forms.Find(c.key);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->kind, c.kind) << c.key;
    int used = 0;
    // A slot counts as used when it has a label id; the comparison adds 0 or 1.
    for (const auto& s : f->slots) used += s.nLabel != 0;
    EXPECT_EQ(used, c.slots) << c.key;
  }
  // Key 12 is the place of 1002. The page tests rely on this 300: 200 is accepted there and 301
  // refused.
  EXPECT_EQ(forms.Find(12)->slots[0].nMax, 300);
  EXPECT_EQ(forms.Find(21)->slots[0].nMin, 0);
  // A key without a form gives null and no substitute, unlike the indicator lookup, which falls
  // back to the first place.
  EXPECT_EQ(forms.Find(999), nullptr);
}

// Ids are turned into zero-based places. 1031 lands on entry 30 and 2017 on entry 16, while ids
// just outside a group's run, such as 1000 and 2018, fall back to place (0, 0).
TEST(KChartSubChartPage, IndicatorIdsMapToCataloguePlaces) {
  const struct {
    int id, group, entry;
  } cases[] = {{1001, 0, 0}, {1031, 0, 30}, {2001, 1, 0},  {2017, 1, 16}, {2018, 0, 0}, {37, 2, 24},
               {47, 2, 34},  {24, 3, 4},    {107, 3, 13}, {214, 4, 16}, {9999, 0, 0}, {1000, 0, 0}};
  for (const auto& c : cases) {
    // Starting from -1 shows up an output that was never written; 0 would look the same as the
    // fallback.
    int g = -1, e = -1;
    CKChartSubChartPage::MapIndicator(c.id, g, e);
    EXPECT_EQ(g, c.group) << c.id;
    EXPECT_EQ(e, c.entry) << c.id;
  }
  // The reverse lookup has the same fallback: a group out of range yields the indicator of place
  // (0, 0).
  EXPECT_EQ(CKChartSubChartPage::IndicatorAt(9, 0), 1001);
}

// The page alone in a sheet over a K-chart copy.
class CSubChartSheet : public CModeSettingSheet {
 public:
  // The sheet is handed a pointer to its own member, so page must stay a member that lives as long
  // as the sheet does.
  CSubChartSheet() : CModeSettingSheet("", nullptr, 10) { AddPage(&page); }
  // Handing out the sheet's own data lets a test prepare settings before DoModal and read what was
  // saved after the dialog has closed.
  CModeData* GetModeData() override { return &data; }
  CKChartModeData data;
  CKChartSubChartPage page;
};

// Shared setup for the page tests: the headless display, the region's resources and a recorder in
// place of message boxes shown by id. Run drives a sheet through its steps and returns the DoModal
// result.
class SubChartPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zdisplay::Backend* be = zdisplay::Current();
    // A backend that is already headless is kept; any other, or none, is replaced, so the tests
    // never need a real screen.
    if (!be || std::string(be->Name()) != "headless") be = zdisplay::Select("headless");
    ASSERT_NE(be, nullptr);
    freqs = CKChartModeData::SettingFrequencies();
    // Tests index freqs up to 2 without checking, so a short list has to stop them here.
    ASSERT_GE(freqs.size(), 4u);
    // The hooks are shared beyond this fixture, and the recorder below captures this. They are
    // saved here so that TearDown can put them back before the fixture goes away.
    m_saved = GetSettingsSheetHooks();
    // Messages shown by id are recorded and answered with OK at once, so no window opens for them.
    // Prompts that take another route still appear as real boxes and have to be closed by a step.
    GetSettingsSheetHooks().fnShowMessageId = [this](CWnd*, UINT nID, UINT) {
      messages.push_back(nID);
      return IDOK;
    };
  }
  void TearDown() override { GetSettingsSheetHooks() = m_saved; }
  // Runs the sheet modally while the driver carries out the steps in order. Each step gets the
  // page's window instead of the sheet's. One of the steps has to close the sheet, or DoModal
  // returns only through the driver's time limit.
  INT_PTR Run(CSubChartSheet& sheet, std::vector<std::function<void(HWND)>> steps) {
    std::vector<dlgtest::Step> wrapped;
    // The sheet is captured by reference, which is fine as it outlives DoModal; the step is copied
    // because the wrapper is kept by the driver.
    for (auto& s : steps)
      wrapped.push_back([&sheet, s](HWND) {
        // The page has no window until the sheet creates it, so the step's body is put off until
        // then.
        if (dlgtest::Driver::Waiting(sheet.page.GetSafeHwnd() != NULL)) return;
        s(sheet.page.m_hWnd);
      });
    // The driver must exist before DoModal, which doesn't return until the sheet closes.
    dlgtest::Driver driver(std::move(wrapped));
    const INT_PTR r = sheet.DoModal();
    timedOut = driver.TimedOut();
    return r;
  }
  // Sub chart k of the page to a catalogue place, as a user picks it.
  static void Choose(HWND page, int k, int group, int entry) {
    // The group goes first because the entry list belongs to the chosen group. Control ids run
    // with k, so sub chart 2 uses 1249 and 1244. k must stay below 5: 1242 + 5 would already be
    // sub chart 0's group list.
    dlgtest::SelectRow(page, 1247 + k, group, true);
    dlgtest::SelectRow(page, 1242 + k, entry, true);
  }
  // IsWindowVisible also needs every parent to be visible, so this is true only while the page
  // itself is on show.
  static bool Visible(HWND page, int id) { return IsWindowVisible(GetDlgItem(page, id)); }
  // Prepares a shown sub chart directly in the copy. Call it before Run, so that the page finds
  // the values when it opens. Slot 0 of the ids holds the group and slot 1 the indicator.
  static void Show(CKChartModeData& d, int f, int k, int groupId, int id) {
    CSubChartSetting* s = d.GetSubChartSetting(f, k);
    s->SetShown(TRUE);
    s->SetID(0, groupId);
    s->SetID(1, id);
  }

  // As a member it is set before SetUp picks the backend and undone only after TearDown.
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope region;
  std::vector<int> freqs;
  std::vector<UINT> messages;
  bool timedOut = false;
  SettingsSheetHooks m_saved;
};

// One sub chart is switched through six indicators in a single session, so each look also proves
// that the controls of the previous form were hidden again.
TEST_F(SubChartPageTest, EachIndicatorShowsItsForm) {
  CSubChartSheet sheet;
  sheet.data.SetFreq(freqs[2]);
  struct Seen {
    bool slot[3], text, pair, sw;
    int max0;
    std::string label0;
  };
  std::vector<Seen> seen;
  // The state is sampled inside the step because the controls are gone once DoModal returns.
  auto look = [&](HWND page) {
    Seen s{};
    // A slot counts as shown only when both its spin box and its label are visible.
    for (int j = 0; j < 3; j++) s.slot[j] = Visible(page, 1121 + j) && Visible(page, 1141 + j);
    s.text = Visible(page, 1136) && Visible(page, 1116) && Visible(page, 1156);
    s.pair = Visible(page, 1161) && Visible(page, 1162);
    s.sw = Visible(page, 1187);
    // FromHandlePermanent returns the C++ object already attached to the handle, not a temporary
    // wrapper. The cast to the spin box class relies on that.
    s.max0 = int(static_cast<CZephSpinBox*>(CWnd::FromHandlePermanent(GetDlgItem(page, 1121)))->GetMax());
    s.label0 = dlgtest::Text(page, 1141);
    seen.push_back(s);
  };
  Run(sheet, {
                 [&](HWND page) {
                   Choose(page, 0, 0, 1);  // 1002
                   look(page);
                   Choose(page, 0, 0, 29);  // 1030
                   look(page);
                   Choose(page, 0, 0, 0);  // 1001
                   look(page);
                   Choose(page, 0, 2, 34);  // 47
                   look(page);
                   Choose(page, 0, 2, 24);  // 37
                   look(page);
                   Choose(page, 0, 2, 0);  // id 1: no parameters
                   look(page);
                 },
                 [&](HWND) { dlgtest::Cancel(sheet.m_hWnd); },
             });
  // The checks below index seen directly, and fewer than six entries would mean the step didn't
  // run to its end.
  ASSERT_EQ(seen.size(), 6u);
  // 1002: one spin box limited to 2..300, the rest hidden.
  EXPECT_TRUE(seen[0].slot[0]);
  EXPECT_FALSE(seen[0].slot[1] || seen[0].slot[2] || seen[0].text || seen[0].pair || seen[0].sw);
  EXPECT_EQ(seen[0].max0, 300);
  // Compared with the loaded resource string, so the check follows the region's wording.
  EXPECT_EQ(seen[0].label0, std::string(zephtest::LoadText(44070)));
  // 1030 shows its radio pair; choosing another entry hides it again.
  EXPECT_TRUE(seen[1].pair);
  EXPECT_FALSE(seen[2].pair);
  EXPECT_TRUE(seen[2].slot[0] && seen[2].slot[1] && !seen[2].slot[2]);
  // 47: only its switch.
  EXPECT_TRUE(seen[3].sw);
  EXPECT_FALSE(seen[3].slot[0] || seen[3].text);
  // 37: the symbol edit instead of spin boxes.
  EXPECT_TRUE(seen[4].text);
  EXPECT_FALSE(seen[4].slot[0] || seen[4].sw);
  EXPECT_FALSE(seen[5].slot[0] || seen[5].text || seen[5].pair || seen[5].sw);
}

// Defaults depend on the indicator and the frequency: 1004 gives 12, 26, 9 on frequency 8 but 8,
// 20, 12 on frequency 4. Only sub chart 0 is used.
TEST_F(SubChartPageTest, ANewlyChosenIndicatorShowsItsDefaults) {
  const struct {
    int freq, group, entry;
    const char* want[3];  // "" for a hidden slot
  } cases[] = {
      {8, 0, 3, {"12", "26", "9"}},  // 1004 on the day chart
      {4, 0, 3, {"8", "20", "12"}},  // and by its frequency
      {8, 0, 0, {"6", "12", ""}},    // 1001
      {8, 0, 6, {"5", "10", "20"}},  // 1007
      {8, 0, 1, {"9", "", ""}},      // 1002
      {8, 0, 29, {"9", "", ""}},     // 1030
      {8, 0, 30, {"3", "", ""}},     // 1031
      {8, 1, 0, {"5", "10", ""}},    // 2001
      {8, 3, 4, {"10", "", ""}},     // 24
  };
  for (const auto& c : cases) {
    // The page can only work on a frequency from the settings list, so a case outside it would
    // test nothing.
    ASSERT_NE(std::find(freqs.begin(), freqs.end(), c.freq), freqs.end()) << c.freq;
    // A fresh sheet per case keeps values buffered by an earlier case out of the next one.
    CSubChartSheet sheet;
    sheet.data.SetFreq(c.freq);
    std::string got[3];
    Run(sheet, {
                   [&](HWND page) {
                     Choose(page, 0, c.group, c.entry);
                     // A hidden spin box may still hold text from an earlier form, so it is
                     // recorded as empty without being read.
                     for (int j = 0; j < 3; j++) got[j] = Visible(page, 1121 + j) ? dlgtest::Text(page, 1121 + j) : "";
                   },
                   [&](HWND) { dlgtest::Cancel(sheet.m_hWnd); },
               });
    // Tells a stuck dialog apart from wrong defaults, since got would be empty in both.
    ASSERT_FALSE(timedOut);
    for (int j = 0; j < 3; j++) EXPECT_EQ(got[j], c.want[j]) << "group " << c.group << " entry " << c.entry << " slot " << j;
  }
}

// Edits a, switches to b, edits that, returns to a and presses OK. Both frequencies must be
// written, although the controls show only one of them at a time.
TEST_F(SubChartPageTest, SavingWritesEveryFrequencyFromTheBuffer) {
  CSubChartSheet sheet;
  const int a = freqs[1], b = freqs[2];
  sheet.data.SetFreq(a);
  // An unknown id opens as place (0, 0), so saving turns 9999 into 1001 even though the user never
  // touches this sub chart.
  Show(sheet.data, a, 0, 1000, 9999);  // not in the catalogue
  Show(sheet.data, b, 1, 0, 38);
  sheet.data.GetSubChartSetting(b, 1)->SetParamText("OLD");
  // Sub chart 2 starts hidden: the page's switch shows it.
  for (int f : {a, b}) sheet.data.GetSubChartSetting(f, 2)->SetShown(FALSE);
  int group0 = -1, entry0 = -1, entry2Back = -1;
  bool bShowsSub1 = false;
  std::string param6Back;
  const INT_PTR r = Run(sheet, {
                                   [&](HWND page) {
                                     group0 = dlgtest::Selected(page, 1247, true);
                                     entry0 = dlgtest::Selected(page, 1242, true);
                                     // Show switches run from 1181 + k, so 1183 belongs to sub
                                     // chart 2. BM_CLICK toggles, which is why the chart has to
                                     // start hidden.
                                     SendDlgItemMessageA(page, 1183, BM_CLICK, 0, 0);
                                     Choose(page, 2, 0, 1);             // 1002 in sub chart 2 of a
                                     // Parameter boxes run three to a sub chart from 1121, so the
                                     // first box of sub chart 2 is 1121 + 2 * 3 = 1127.
                                     dlgtest::Type(page, 1127, "200");  // beyond 90, within 1002's own range
                                     // Changing the frequency moves the controls' values into a's
                                     // buffer record and then loads b's.
                                     dlgtest::SelectRow(page, 1252, FreqIndex(page, b), true);
                                   },
                                   [&](HWND page) {
                                     bShowsSub1 = SendDlgItemMessageA(page, 1182, BM_GETCHECK, 0, 0) == BST_CHECKED;
                                     Choose(page, 1, 0, 0);  // 38 to 1001: its text goes
                                     // The first box of sub chart 1: 1121 + 1 * 3 = 1124.
                                     dlgtest::Type(page, 1124, "12");
                                     dlgtest::SelectRow(page, 1252, FreqIndex(page, a), true);
                                   },
                                   [&](HWND page) {
                                     // Entry list of sub chart 2, 1242 + 2. It must show entry 1
                                     // (1002) again, now loaded from the buffer.
                                     entry2Back = dlgtest::Selected(page, 1244, true);
                                     param6Back = dlgtest::Text(page, 1127);
                                     dlgtest::Ok(sheet.m_hWnd);
                                   },
                               });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(group0, 0);
  EXPECT_EQ(entry0, 0);
  EXPECT_TRUE(bShowsSub1);
  EXPECT_EQ(entry2Back, 1);
  EXPECT_EQ(param6Back, "200");
  CSubChartSetting* a0 = sheet.data.GetSubChartSetting(a, 0);
  EXPECT_EQ(a0->GetID(0), 1000);
  EXPECT_EQ(a0->GetID(1), 1001);
  CSubChartSetting* a2 = sheet.data.GetSubChartSetting(a, 2);
  EXPECT_TRUE(a2->IsShown());
  EXPECT_EQ(a2->GetID(1), 1002);
  EXPECT_EQ(a2->GetParam(0), 200);
  CSubChartSetting* b1 = sheet.data.GetSubChartSetting(b, 1);
  EXPECT_EQ(b1->GetID(1), 1001);
  EXPECT_EQ(b1->GetParam(0), 12);
  // The OLD text belonged to 38; saving must not leave it attached to 1001.
  EXPECT_EQ(b1->GetParamText(), "");
  // The switch was clicked while a was showing, so b's sub chart 2 has to stay hidden.
  EXPECT_FALSE(sheet.data.GetSubChartSetting(b, 2)->IsShown());
}

// Each case presses OK on input that must be refused. The sheet then has to stay open and the copy
// unchanged, whether the refusal comes as a box, a recorded message or neither.
TEST_F(SubChartPageTest, SavingRefuses) {
  struct Case {
    const char* name;
    // prepare changes the copy before the sheet opens; edit works on the page. Either may be null.
    std::function<void(CKChartModeData&, int)> prepare;
    std::function<void(HWND)> edit;
    // True when a real box is expected; messages lists those caught by the hook instead.
    bool prompt;
    std::vector<UINT> messages;
  } cases[] = {
      {"second period of 1004 below the first",
       nullptr,
       [](HWND page) {
         // All sub charts start hidden, so this click turns sub chart 0 on.
         SendDlgItemMessageA(page, 1181, BM_CLICK, 0, 0);
         Choose(page, 0, 0, 3);
         dlgtest::Type(page, 1121, "50");
         dlgtest::Type(page, 1122, "10");
       },
       true, {}},
      {"a value beyond its form's range",
       nullptr,
       [](HWND page) {
         SendDlgItemMessageA(page, 1181, BM_CLICK, 0, 0);
         Choose(page, 0, 0, 1);
         // One past the 300 that 1002's form allows.
         dlgtest::Type(page, 1121, "301");
       },
       true, {}},
      {"a symbol sub chart whose symbol edit is empty",
       nullptr,
       [](HWND page) {
         SendDlgItemMessageA(page, 1181, BM_CLICK, 0, 0);
         Choose(page, 0, 2, 24);  // 37
         dlgtest::Type(page, 1136, "");
       },
       false, {}},
      {"no main chart and no sub chart",
       [](CKChartModeData& d, int f) {
         d.GetMainChartSetting(f)->SetType(5);
         for (int k = 0; k < 6; k++) d.GetSubChartSetting(f, k)->SetShown(FALSE);
       },
       nullptr, false, {43520}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    CSubChartSheet sheet;
    sheet.data.SetFreq(freqs[1]);
    // With everything hidden at the start, the last check can tell that a refused save didn't
    // write sub chart 0's switch.
    for (int k = 0; k < 6; k++) sheet.data.GetSubChartSetting(freqs[1], k)->SetShown(FALSE);
    if (c.prepare) c.prepare(sheet.data, freqs[1]);
    bool prompted = false, stayed = false;
    const INT_PTR r = Run(sheet, {
                                     [&](HWND page) {
                                       if (c.edit) c.edit(page);
                                       // Posted, not sent: OK may open a modal box, and a sent
                                       // message wouldn't return until that box closed, leaving
                                       // the next step unable to answer it.
                                       PostMessageA(sheet.m_hWnd, WM_COMMAND, IDOK, 0);
                                     },
                                     [&](HWND) {
                                       HWND box = OtherDialog(sheet.m_hWnd);
                                       // Waits only where a box is due. The other cases look once,
                                       // because waiting for a box that must not come would run
                                       // into the time limit.
                                       if (c.prompt && dlgtest::Driver::Waiting(box != NULL)) return;
                                       prompted = box != NULL;
                                       if (box) SendMessageA(box, WM_COMMAND, IDOK, 0);
                                     },
                                     [&](HWND) {
                                       // The sheet can take Cancel only after the box has gone, so
                                       // this waits for it to close.
                                       if (dlgtest::Driver::Waiting(OtherDialog(sheet.m_hWnd) == NULL)) return;
                                       stayed = IsWindowVisible(sheet.m_hWnd);
                                       dlgtest::Cancel(sheet.m_hWnd);
                                     },
                                 });
    // An accepted save would have ended the sheet with IDOK before Cancel was reached.
    EXPECT_EQ(r, IDCANCEL);
    EXPECT_EQ(prompted, c.prompt);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(messages, c.messages);
    EXPECT_FALSE(sheet.data.GetSubChartSetting(freqs[1], 0)->IsShown());
  }
}

// A frequency's buffer record remembers values for one indicator per sub chart. Choosing that
// indicator again brings them back; any other one takes its values from the settings.
TEST_F(SubChartPageTest, BufferedValuesComeBackOnlyForTheBufferedIndicator) {
  CSubChartSheet sheet;
  const int a = freqs[1], b = freqs[2];
  sheet.data.SetFreq(a);
  Show(sheet.data, a, 0, 1000, 1007);
  // Gives 1007 the parameters 10, 20 and 30, so a first value of 10 can only come from the
  // settings here, not from 1007's default of 5.
  for (int j = 0; j < 3; j++) sheet.data.GetSubChartSetting(a, 0)->SetParam(j, 10 * (j + 1));
  std::vector<std::string> firstParam;
  // Leaving a frequency is what stores the controls, so the round trip fills the buffer without
  // saving the sheet.
  auto away = [&](HWND page) {
    // Through another frequency and back: the controls go into a's record.
    dlgtest::SelectRow(page, 1252, FreqIndex(page, b), true);
    dlgtest::SelectRow(page, 1252, FreqIndex(page, a), true);
  };
  Run(sheet, {
                 [&](HWND page) {
                   firstParam.push_back(dlgtest::Text(page, 1121));  // the settings' 10
                   dlgtest::Type(page, 1121, "50");
                   away(page);
                   Choose(page, 0, 0, 7);  // 1008
                   Choose(page, 0, 0, 6);  // back to 1007: the buffer's 50
                   firstParam.push_back(dlgtest::Text(page, 1121));
                   Choose(page, 0, 0, 7);
                   away(page);  // the buffer now holds 1008
                   Choose(page, 0, 0, 6);  // 1007 from the settings again
                   firstParam.push_back(dlgtest::Text(page, 1121));
                   dlgtest::Cancel(sheet.m_hWnd);
                 },
             });
  // The typed 50 survives while a's record holds 1007. Once the record holds 1008 it is lost, and
  // the 10 returns because nothing was saved to the settings.
  EXPECT_EQ(firstParam, (std::vector<std::string>{"10", "50", "10"}));
}

// Sets up one sub chart for each kind of control: three spin boxes, the radio pair, the symbol
// edit and the switch. Only the writing of the picture is checked, not its content.
TEST_F(SubChartPageTest, ThePageAsAUserSeesIt) {
  CSubChartSheet sheet;
  const int f = freqs[1];
  sheet.data.SetFreq(f);
  Show(sheet.data, f, 0, 1000, 1004);
  Show(sheet.data, f, 1, 1000, 1030);
  Show(sheet.data, f, 2, 0, 37);
  sheet.data.GetSubChartSetting(f, 2)->SetParamText("2330.TW");
  Show(sheet.data, f, 3, 0, 47);
  bool written = false;
  Run(sheet, {
                 [&](HWND) {
                   const std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
                   // The result is ignored because the directory may already be there from an
                   // earlier test.
                   mkdir(dir.c_str(), 0755);
                   // The picture has to be taken before Cancel, while the window still exists.
                   written = zwin::WriteWindowPng(sheet.m_hWnd, (dir + "/kchart-subchart.png").c_str());
                   dlgtest::Cancel(sheet.m_hWnd);
                 },
             });
  EXPECT_TRUE(written);
}

// Repeats a simple edit in the full K-chart sheet. It drives the sheet itself, since Run accepts
// only the one-page test sheet.
TEST_F(SubChartPageTest, TheKChartSheetHoldsThePageAsItsFourthPage) {
  CKChartSettingSheet sheet(nullptr, 1);
  ASSERT_EQ(sheet.GetPageCount(), 4);
  // The dynamic_cast checks the page's type as well as its place; index 3 is the fourth page.
  auto* pPage = dynamic_cast<CKChartSubChartPage*>(sheet.GetPage(3));
  ASSERT_NE(pPage, nullptr);
  const int f = freqs[1];
  sheet.GetData().SetFreq(f);
  std::vector<dlgtest::Step> steps = {
      [&](HWND dlg) { sheet.SetActivePage(3); },
      [&](HWND dlg) {
        if (dlgtest::Driver::Waiting(pPage->GetSafeHwnd() != NULL)) return;
        // Switch 1181 + 4, for sub chart 4.
        SendDlgItemMessageA(pPage->m_hWnd, 1185, BM_CLICK, 0, 0);
        Choose(pPage->m_hWnd, 4, 0, 2);  // 1003 in sub chart 4
      },
      [&](HWND dlg) {
        const std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
        mkdir(dir.c_str(), 0755);
        EXPECT_TRUE(zwin::WriteWindowPng(dlg, (dir + "/kchart-sheet-subchart.png").c_str()));
        dlgtest::Ok(dlg);
      },
  };
  dlgtest::Driver driver(std::move(steps));
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(sheet.GetData().GetSubChartSetting(f, 4)->IsShown());
  // Place (0, 2) is 1003, so the choice made on the page reached the sheet's data through OK.
  EXPECT_EQ(sheet.GetData().GetSubChartSetting(f, 4)->GetID(1), 1003);
}

}  // namespace
