// The font manager: size ladder, bold rules, the 50-font and 3,500-text
// caches, face fallback, font sets and the size combo box.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "FontMgr2.h"
#include "FontSizeCombo.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "ZephLog.h"
#include "zwin/FaceNames.h"
#include "zwin/Path.h"
#include "zwin/Utf8.h"
#include "RegionLibrary.h"

namespace {

class FontMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_hOld = AfxGetResourceHandle();
    m_hRegion = zephtest::RegionLibrary();
    ASSERT_NE(m_hRegion, nullptr);
    AfxSetResourceHandle(m_hRegion);
  }
  void TearDown() override {
    GetFontMgr2()->Term();
    GetFontMgr2()->SetDefaultFontSizeSource(nullptr);
    AfxSetResourceHandle(m_hOld);
  }
  static LOGFONTA LogFontOf(CFontRef* f) {
    LOGFONTA lf{};
    GetObjectA(f->GetHandle(), sizeof lf, &lf);
    return lf;
  }
  HINSTANCE m_hOld = nullptr;
  HMODULE m_hRegion = nullptr;
};

TEST_F(FontMgrTest, SizeLadder) {
  CFontMgr2 mgr;
  const struct {
    int size, steps, result;
  } steps[] = {{15, 3, 20}, {30, 5, 32}, {17, 1, 0}, {17, -1, 0}, {10, -1, 10}, {32, 1, 32}, {15, -6, 10}, {20, 0, 20}};
  for (const auto& s : steps) EXPECT_EQ(mgr.StepFontSize(s.size, s.steps), s.result) << s.size << " " << s.steps;
  EXPECT_EQ(mgr.NextFontSize(15, TRUE), 16);
  EXPECT_EQ(mgr.NextFontSize(16, TRUE), 18);
  EXPECT_EQ(mgr.NextFontSize(32, TRUE), 0);
  EXPECT_EQ(mgr.NextFontSize(10, FALSE), 0);
  EXPECT_EQ(mgr.NextFontSize(17, TRUE), 0);
  EXPECT_FALSE(mgr.CanStepFontSize(32, TRUE));
  EXPECT_TRUE(mgr.CanStepFontSize(32, FALSE));
  EXPECT_FALSE(mgr.CanStepFontSize(17, FALSE));
  EXPECT_EQ(mgr.GetMidFontSize(), mgr.StepFontSize(10, 8));

  CFontSet set;
  const struct {
    int size;
    BOOL up;
    BOOL changed;
    int after;
  } moves[] = {{32, TRUE, FALSE, 32}, {17, TRUE, FALSE, 17}, {17, FALSE, FALSE, 17},
               {15, TRUE, TRUE, 16},  {10, FALSE, FALSE, 10}, {18, FALSE, TRUE, 16}};
  for (const auto& m : moves) {
    set.SetFontSize(m.size);
    EXPECT_EQ(m.up ? set.IncreaseFontSize() : set.DecreaseFontSize(), m.changed) << m.size;
    EXPECT_EQ(set.GetFontSize(), m.after);
  }
}

TEST_F(FontMgrTest, KindsFacesAndBoldness) {
  CFontMgr2 mgr;
  ASSERT_TRUE(mgr.Init());
  ASSERT_STREQ(mgr.GetTextFace(), "新細明體");
  ASSERT_STREQ(mgr.GetDigitFace(), "Arial");
  const struct {
    int kind;
    const char* face;
    int size;
    const char* key;
  } cases[] = {
      {1, "", 10, "Arial,10,1"},          {0, "", 16, "新細明體,16,0"}, {0, nullptr, 18, "新細明體,18,1"},
      {2, "Tahoma", 12, "Tahoma,12,1"},   {0, "", 0, "新細明體,15,0"},  {7, "", -3, "新細明體,15,0"},
      {1, "Verdana", 9, "Verdana,9,0"},
  };
  for (const auto& c : cases) {
    CFontRef* f = nullptr;
    ASSERT_TRUE(mgr.GetFontRef(c.kind, c.face, c.size, &f)) << c.key;
    EXPECT_STREQ(f->GetKey(), c.key);
    LOGFONTA lf = LogFontOf(f);
    EXPECT_EQ(lf.lfWeight, CString(c.key).Right(1) == "1" ? FW_BOLD : FW_NORMAL) << c.key;
    EXPECT_EQ(lf.lfHeight, -(c.size > 0 ? c.size : 15));
    EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
    // The widths are measured once, when first asked for.
    EXPECT_GE(f->GetHeight(), c.size > 0 ? c.size : 15);
    EXPECT_GT(f->GetDigitWidth(), 0);
    EXPECT_GE(f->GetWideWidth(), f->GetDigitWidth());
    EXPECT_GT(f->GetCjkWidth(), 0);
  }
  // The same request is the same cached font; the short forms default kind and face.
  CFontRef *a = nullptr, *b = nullptr, *c = nullptr;
  ASSERT_TRUE(mgr.GetFontRef(0, "", 14, &a));
  ASSERT_TRUE(mgr.GetFontRef(14, &b));
  ASSERT_TRUE(mgr.GetFontRef("新細明體", 14, FALSE, &c));
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, c);
  EXPECT_FALSE(mgr.GetFontRef(0, "", 14, nullptr));
  EXPECT_FALSE(mgr.GetFontRef("", 14, FALSE, &c));
  EXPECT_EQ(c, nullptr);
  ASSERT_NE(mgr.GetMaxTextFontRef(), nullptr);
  EXPECT_STREQ(mgr.GetMaxTextFontRef()->GetKey(), "新細明體,32,1");
  // The text face at a size, whatever the digit face.
  ASSERT_TRUE(mgr.GetTextFontRef(14, &b));
  EXPECT_EQ(b, a);
  EXPECT_FALSE(mgr.GetTextFontRef(14, nullptr));

  // Faces replace the defaults; empty ones are ignored.
  mgr.SetDigitFace("");
  mgr.SetDigitFace(nullptr);
  EXPECT_STREQ(mgr.GetDigitFace(), "Arial");
  mgr.SetTextBoldSize(0);
  mgr.SetTextBoldSize(16);
  ASSERT_TRUE(mgr.GetFontRef(0, "", 16, &a));
  EXPECT_STREQ(a->GetKey(), "新細明體,16,1");

  // Fonts made outside the cache belong to the caller.
  CFontRef* own = mgr.CreateFontRefByKind(2, "", 0);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(LogFontOf(own).lfWeight, FW_BOLD);
  EXPECT_EQ(LogFontOf(own).lfHeight, -15);
  const int cached = mgr.GetCachedFontCount();
  delete own;
  EXPECT_EQ(mgr.GetCachedFontCount(), cached);
}

// A made font is measured when its height or a width is first asked for or
// set: the same figures as measuring at once, and a figure set stays.
TEST_F(FontMgrTest, AFontIsMeasuredWhenFirstAskedAndKeepsAFigureSet) {
  CFontMgr2 mgr;
  ASSERT_TRUE(mgr.Init());
  CFontRef *asked = nullptr, *set = nullptr;
  ASSERT_TRUE(mgr.GetFontRef("新細明體", 17, FALSE, &asked));
  ASSERT_TRUE(mgr.GetFontRef("新細明體", 19, TRUE, &set));
  LOGFONTA lf = LogFontOf(asked);
  CFontRef now;
  now.SetHandle(CreateFontIndirectA(&lf));
  now.MeasureWidths();
  EXPECT_EQ(asked->GetCjkWidth(), now.GetCjkWidth());
  EXPECT_EQ(asked->GetHeight(), now.GetHeight());
  EXPECT_EQ(asked->GetDigitWidth(), now.GetDigitWidth());
  EXPECT_EQ(asked->GetWideWidth(), now.GetWideWidth());
  set->SetDigitWidth(3);
  EXPECT_EQ(set->GetDigitWidth(), 3);
  EXPECT_GE(set->GetHeight(), 19) << "the rest measured";
  EXPECT_EQ(set->GetDigitWidth(), 3);
}

TEST_F(FontMgrTest, NoFaceNoFont) {
  AfxSetResourceHandle(AfxGetInstanceHandle());  // no region texts: no default faces
  CFontMgr2 mgr;
  ASSERT_TRUE(mgr.Init());
  CFontRef* f = reinterpret_cast<CFontRef*>(1);
  EXPECT_FALSE(mgr.GetFontRef(0, "", 15, &f));
  EXPECT_EQ(f, nullptr);
  EXPECT_EQ(mgr.CreateFontRefByKind(1, "", 15), nullptr);
  f = reinterpret_cast<CFontRef*>(1);
  EXPECT_FALSE(mgr.GetTextFontRef(15, &f));
  EXPECT_EQ(f, nullptr);
  EXPECT_TRUE(mgr.GetFontRef(0, "Arial", 15, &f));  // a named face still works
}

TEST_F(FontMgrTest, SystemFaceFallback) {
  {
    CFontMgr2 mgr;
    ASSERT_TRUE(mgr.Init());
    const CMapStringToString& faces = mgr.GetFontFaceMap();
    ASSERT_FALSE(faces.IsEmpty());
    CString name, value, found;
    for (POSITION pos = faces.GetStartPosition(); pos;) {
      faces.GetNextAssoc(pos, name, value);
      EXPECT_NE(name[0], '@');
      EXPECT_EQ(name, value);
    }
    // The text face is the system face when it is installed.
    EXPECT_EQ(mgr.GetSystemFontFace(), faces.Lookup("新細明體", found) ? "新細明體" : "微軟正黑體");
  }
  {
    AfxSetResourceHandle(AfxGetInstanceHandle());
    CFontMgr2 mgr;
    ASSERT_TRUE(mgr.Init());
    EXPECT_STREQ(mgr.GetSystemFontFace(), "微軟正黑體");
  }
}

// Each edition's default face is its region's text face, listed among the
// faces by the same name, and every listed name reads in the edition's code page.
TEST_F(FontMgrTest, TheDefaultFaceIsTheEditionsOwnAndListed) {
  const struct {
    unsigned codePage;
    bool simplified;
    const char8_t* face;
  } cases[] = {{950, false, u8"新細明體"}, {936, true, u8"宋体"}};
  struct Restore {
    ~Restore() { zwin::SetAnsiCodePage(950); }
  } restore;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.codePage);
    zwin::SetAnsiCodePage(c.codePage);
    AfxSetResourceHandle(zephtest::RegionLibrary(c.simplified));
    CFontMgr2 mgr;
    ASSERT_TRUE(mgr.Init());
    EXPECT_EQ(zwin::ToUtf8(mgr.GetSystemFontFace().GetString()), reinterpret_cast<const char*>(c.face));
    CString found, name, value;
    EXPECT_TRUE(mgr.GetFontFaceMap().Lookup(mgr.GetSystemFontFace(), found));
    for (POSITION pos = mgr.GetFontFaceMap().GetStartPosition(); pos;) {
      mgr.GetFontFaceMap().GetNextAssoc(pos, name, value);
      EXPECT_EQ(zwin::ToUtf8(name.GetString()).find("\xEF\xBF\xBD"), std::string::npos) << zwin::ToUtf8(name.GetString());
    }
  }
}

TEST_F(FontMgrTest, LongFaceIsCutInTheFontNotInTheKey) {
  CFontMgr2 mgr;
  const std::string face(40, 'F');
  CFontRef* f = nullptr;
  ASSERT_TRUE(mgr.GetFontRef(face.c_str(), 12, FALSE, &f));
  EXPECT_EQ(std::string(LogFontOf(f).lfFaceName), face.substr(0, 31));
  EXPECT_EQ(std::string(f->GetKey()), face + ",12,0");
}

using zephtest::LogCapture;

TEST_F(FontMgrTest, FiftyFontCacheDropsTheOldestUnheld) {
  LogCapture log;
  CFontMgr2 mgr;
  CFontRef* first = nullptr;
  ASSERT_TRUE(mgr.GetFontRef("Arial", 1, FALSE, &first));
  for (int size = 2; size <= 50; ++size) {
    CFontRef* f = nullptr;
    ASSERT_TRUE(mgr.GetFontRef("Arial", size, FALSE, &f));
  }
  EXPECT_EQ(mgr.GetCachedFontCount(), 50);
  CFontRef* again = nullptr;
  ASSERT_TRUE(mgr.GetFontRef("Arial", 1, FALSE, &again));  // a look-up does not reorder
  EXPECT_EQ(again, first);
  EXPECT_EQ(log.Count("CFontMgr2::DoGetFontRef() delete Cache"), 0);

  CFontRef* f51 = nullptr;
  ASSERT_TRUE(mgr.GetFontRef("Arial", 51, FALSE, &f51));
  EXPECT_EQ(mgr.GetCachedFontCount(), 50);
  EXPECT_EQ(log.Count("CFontMgr2::DoGetFontRef() delete Cache"), 1);
  // The first font is gone: asking again makes a new one (and drops size 2).
  CFontRef* remade = nullptr;
  ASSERT_TRUE(mgr.GetFontRef("Arial", 1, FALSE, &remade));
  EXPECT_EQ(mgr.GetCachedFontCount(), 50);
  EXPECT_EQ(log.Count("CFontMgr2::DoGetFontRef() delete Cache"), 2);

  // A held oldest font goes back to the head; nothing is deleted.
  CFontRef* oldest = nullptr;
  ASSERT_TRUE(mgr.GetFontRef("Arial", 3, FALSE, &oldest));
  oldest->AddRef();
  ASSERT_TRUE(mgr.GetFontRef("Arial", 60, FALSE, &f51));
  EXPECT_EQ(mgr.GetCachedFontCount(), 51);
  EXPECT_EQ(log.Count("CFontMgr2::DoGetFontRef() delete Cache"), 2);
  ASSERT_TRUE(mgr.GetFontRef("Arial", 3, FALSE, &again));
  EXPECT_EQ(again, oldest);
  oldest->Release();
}

// 微軟正黑體's tall leading is trimmed by whichever spelling the edition asks
// for it: the Big5 name in TW, 微软正黑体 in GBK in CN. The same family asked for
// by its own name keeps its leading.
TEST_F(FontMgrTest, TheJhengHeiLeadingIsTrimmedInEitherEdition) {
  struct Restore {
    ~Restore() { zwin::SetAnsiCodePage(950); }
  } restore;
  const struct {
    unsigned codePage;
    const char8_t* spelled;
  } cases[] = {{950, u8"微軟正黑體"}, {936, u8"微软正黑体"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.codePage);
    zwin::SetAnsiCodePage(c.codePage);
    const std::string face = zwin::FaceName(u8"微軟正黑體");
    EXPECT_EQ(face, zwin::FromUtf8(reinterpret_cast<const char*>(c.spelled), c.codePage)) << "the edition's spelling";
    const char8_t* jhengHei = u8"微軟正黑體";
    const std::string yaHei = zwin::FaceName(u8"微软雅黑");
    EXPECT_TRUE(zwin::IsFace(face, jhengHei));
    EXPECT_FALSE(zwin::IsFace(yaHei, jhengHei)) << "another face";
    CFontMgr2 mgr;
    CFontRef *jhenghei = nullptr, *family = nullptr;
    ASSERT_TRUE(mgr.GetFontRef(face.c_str(), 20, FALSE, &jhenghei));
    ASSERT_TRUE(mgr.GetFontRef("Noto Sans CJK TC", 20, FALSE, &family));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CFont* old = dc.SelectObject(family->GetFont());
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(dc.GetSafeHdc(), &tm));
    dc.SelectObject(old);
    ASSERT_GT(tm.tmInternalLeading, 0);
    EXPECT_EQ(jhenghei->CalcTextSize(&dc, "台").cy,
              family->CalcTextSize(&dc, "台").cy - std::min<LONG>(tm.tmInternalLeading, 4));
  }
}

TEST_F(FontMgrTest, TextExtentCache) {
  CFontMgr2 mgr;
  CFontRef* f = nullptr;
  ASSERT_TRUE(mgr.GetFontRef("Arial", 15, FALSE, &f));
  EXPECT_EQ(f->CalcTextSizeCached(nullptr, ""), CSize(0, 0));
  EXPECT_EQ(f->GetCachedTextCount(), 0);

  const CSize measured = f->CalcTextSize(nullptr, "1234.56");
  EXPECT_GT(measured.cx, 0);
  EXPECT_GT(measured.cy, 0);
  EXPECT_EQ(f->CalcTextSizeCached(nullptr, "1234.56"), measured);
  // Keyed by the text alone: a memory DC answers from the cache.
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
  EXPECT_EQ(f->CalcTextSizeCached(&mem, "1234.56"), measured);
  EXPECT_EQ(f->CalcTextSize(&mem, "1234.56"), measured);
  EXPECT_EQ(f->GetCachedTextCount(), 1);
  EXPECT_GT(f->CalcTextSize(nullptr, "台積電").cx, f->CalcTextSize(nullptr, "台").cx);

  for (int i = 1; i < CFontRef::kMaxCachedTexts; ++i) {
    CString t;
    t.Format("%d", 100000 + i);
    f->CalcTextSizeCached(nullptr, t);
  }
  EXPECT_EQ(f->GetCachedTextCount(), CFontRef::kMaxCachedTexts);
  EXPECT_EQ(f->CalcTextSizeCached(nullptr, "1234.56"), measured);  // a hit leaves the cache alone
  EXPECT_EQ(f->GetCachedTextCount(), CFontRef::kMaxCachedTexts);
  // The 3,501st distinct text empties the cache before it is stored.
  EXPECT_EQ(f->CalcTextSizeCached(nullptr, "new text"), f->CalcTextSize(nullptr, "new text"));
  EXPECT_EQ(f->GetCachedTextCount(), 1);

  CFontRef none;
  EXPECT_EQ(none.CalcTextSize(nullptr, "x"), CSize(0, 0));
  EXPECT_EQ(none.CalcTextSizeCached(nullptr, "x"), CSize(0, 0));
  EXPECT_EQ(none.GetFont(), nullptr);
  EXPECT_NE(f->GetFont(), nullptr);
  EXPECT_EQ(static_cast<HFONT>(*f->GetFont()), f->GetHandle());
}

TEST_F(FontMgrTest, FontSetSlots) {
  CFontMgr2* mgr = GetFontMgr2();
  ASSERT_TRUE(mgr->Init());
  CFontSet set;
  set.SetFontSize(15);
  CFontRef* text = set.GetFontRef(FONTKIND_TEXT);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text->GetKey(), "新細明體,15,0");
  EXPECT_EQ(set.GetFontRef(FONTKIND_TEXT), text);
  EXPECT_EQ(text->GetRefCount(), 1);

  // A second set holding the same font counts twice.
  {
    CFontSet other(set);
    EXPECT_EQ(other.GetFontRef(FONTKIND_TEXT), text);
    EXPECT_EQ(text->GetRefCount(), 2);
  }
  EXPECT_EQ(text->GetRefCount(), 1);

  // A new size takes a new font and lets go of the old one.
  set.IncreaseFontSize();
  CFontRef* bigger = set.GetFontRef(FONTKIND_TEXT);
  ASSERT_NE(bigger, nullptr);
  EXPECT_STREQ(bigger->GetKey(), "新細明體,16,0");
  EXPECT_EQ(text->GetRefCount(), 0);
  EXPECT_EQ(bigger->GetRefCount(), 1);

  // Stepped slots, up and down; digit kinds take the digit face.
  set.SetFontSize(15);
  CFontRef* up = set.GetFontRefStepped(3, FONTKIND_TEXT);
  CFontRef* down = set.GetFontRefSteppedDown(2, FONTKIND_DIGIT);
  ASSERT_TRUE(up && down);
  EXPECT_STREQ(up->GetKey(), "新細明體,20,1");
  EXPECT_STREQ(down->GetKey(), "Arial,13,1");
  EXPECT_EQ(set.GetFontRef(FONTKIND_TEXT)->GetRefCount(), 1);

  // The set's own faces, and the program's faces on request.
  set.SetDigitFontFace("Tahoma");
  EXPECT_STREQ(set.GetFontRef(FONTKIND_BOLDDIGIT)->GetKey(), "Tahoma,15,1");
  EXPECT_STREQ(set.GetFontRef(FONTKIND_BOLDDIGIT, TRUE)->GetKey(), "Arial,15,1");
  CString key;
  key.Format("%s,15,0", static_cast<LPCSTR>(mgr->GetSystemFontFace()));
  EXPECT_EQ(set.GetFontRef(FONTKIND_TEXT, TRUE)->GetKey(), key);

  CFontRef* own = set.CreateFontRefStepped(1, FONTKIND_DIGIT);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->GetRefCount(), 0);
  EXPECT_EQ(LogFontOf(own).lfHeight, -16);
  delete own;
}

TEST_F(FontMgrTest, DefaultSizeComesFromTheSystemParameters) {
  CFontMgr2* mgr = GetFontMgr2();
  EXPECT_EQ(mgr->GetDefaultFontSet()->GetFontSize(), 15);
  int sysSize = 22;
  mgr->SetDefaultFontSizeSource([&] { return sysSize; });
  EXPECT_EQ(mgr->GetDefaultFontSet()->GetFontSize(), 22);
  CFontSet set;
  set.SetFontSize(12);
  EXPECT_TRUE(set.ResetFontSize());
  EXPECT_EQ(set.GetFontSize(), 22);
  EXPECT_FALSE(set.ResetFontSize());

  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0));
  CFontSizeCombo combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 80, 200), &parent, 100));
  EXPECT_EQ(combo.GetSelectedSize(), 22);  // empty box
  combo.FillSizes();
  ASSERT_EQ(combo.GetCount(), 15);
  CString first, last;
  combo.GetLBText(0, first);
  combo.GetLBText(14, last);
  EXPECT_STREQ(first, "10");
  EXPECT_STREQ(last, "32");
  combo.SelectSize(24);
  EXPECT_EQ(combo.GetSelectedSize(), 24);
  combo.SelectSize(17);  // not on the ladder: the first entry
  EXPECT_EQ(combo.GetCurSel(), 0);
  EXPECT_EQ(combo.GetSelectedSize(), 10);
  parent.DestroyWindow();
}

}  // namespace
