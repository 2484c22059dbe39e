// The window resources of fixture/Window.rc as the module carries them: each in
// the layout Windows keeps in memory, built here field by field.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include "fixture/WindowIds.h"
#include "zwin/DialogTemplate.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes ResourceBytes(LPCSTR type, int id) {
  HRSRC r = FindResourceA(nullptr, MAKEINTRESOURCEA(id), type);
  if (!r) return {};
  auto* p = static_cast<const unsigned char*>(LockResource(LoadResource(nullptr, r)));
  return Bytes(p, p + SizeofResource(nullptr, r));
}

// The expected layout, written the way the Windows documentation describes it.
struct Layout {
  Bytes b;
  Layout& W(unsigned v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
    return *this;
  }
  Layout& D(unsigned v) { return W(v & 0xFFFF).W(v >> 16); }
  Layout& B(unsigned v) {
    b.push_back(static_cast<unsigned char>(v));
    return *this;
  }
  // UTF-16 code units and the terminating zero.
  Layout& T(std::u16string s) {
    for (char16_t c : s) W(c);
    return W(0);
  }
  Layout& Align() {
    while (b.size() % 4) b.push_back(0);
    return *this;
  }
};

TEST(WindowResources, DialogTemplateLayout) {
  Layout e;
  e.D(0x80C000C0)  // DS_MODALFRAME | WS_POPUP | WS_CAPTION, and DS_SETFONT for FONT
      .D(0)
      .W(2)
      .W(10).W(20).W(120).W(60)
      .W(0)  // no menu
      .W(0)  // the dialog class
      .T(u"設定")
      .W(9).T(u"MS Shell Dlg")
      .Align();
  // LTEXT: SS_LEFT | WS_GROUP | WS_CHILD | WS_VISIBLE; IDC_STATIC is 0xFFFF; the static atom.
  e.D(0x50020000).D(0).W(7).W(9).W(30).W(8).W(0xFFFF).W(0xFFFF).W(0x0082).T(u"名稱:").W(0).Align();
  // EDITTEXT: ES_LEFT | WS_BORDER | WS_TABSTOP plus ES_AUTOHSCROLL; the edit atom; no text.
  e.D(0x50810080).D(0).W(40).W(7).W(70).W(12).W(IDC_NAME).W(0xFFFF).W(0x0081).T(u"").W(0);
  EXPECT_EQ(ResourceBytes(RT_DIALOG, IDD_SMALL), e.b);

  // The packed structures overlay the same bytes.
  static_assert(sizeof(DLGTEMPLATE) == 18 && sizeof(DLGITEMTEMPLATE) == 18);
  Bytes bytes = ResourceBytes(RT_DIALOG, IDD_SMALL);
  const auto* t = reinterpret_cast<const DLGTEMPLATE*>(bytes.data());
  EXPECT_EQ(t->cdit, 2);
  EXPECT_EQ(t->cy, 60);
}

TEST(WindowResources, DialogExReadsBackFieldByField) {
  Bytes bytes = ResourceBytes(RT_DIALOG, IDD_SMALLEX);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes[0] | (bytes[1] << 8), 1);       // dlgVer
  EXPECT_EQ(bytes[2] | (bytes[3] << 8), 0xFFFF);  // signature
  zwin::DialogDesc t;
  std::string error;
  ASSERT_TRUE(zwin::ParseDialogTemplate(bytes.data(), bytes.size(), &t, &error)) << error;
  EXPECT_TRUE(t.extended);
  EXPECT_EQ(t.helpId, 77u);
  EXPECT_EQ(t.exStyle, DWORD(WS_EX_TOOLWINDOW));
  EXPECT_EQ(t.style, DWORD(0x40 | WS_POPUP | WS_CAPTION | WS_SYSMENU));
  EXPECT_EQ(t.cx, 100);
  EXPECT_EQ(t.menu.ordinal, IDR_MAIN);
  EXPECT_FALSE(t.className.present);
  EXPECT_EQ(t.title, "Ex");
  EXPECT_TRUE(t.hasFont);
  EXPECT_EQ(t.pointSize, 9);
  EXPECT_EQ(t.weight, 700);
  EXPECT_TRUE(t.italic);
  EXPECT_EQ(t.charset, 0x88);
  EXPECT_EQ(t.face, "新細明體");  // back in the code page

  ASSERT_EQ(t.items.size(), 4u);
  const zwin::DialogItemDesc& check = t.items[0];
  EXPECT_EQ(check.helpId, 55u);
  EXPECT_EQ(check.exStyle, DWORD(WS_EX_STATICEDGE));
  EXPECT_EQ(check.style, DWORD(WS_CHILD | WS_VISIBLE | WS_TABSTOP | 0x3));  // BS_AUTOCHECKBOX
  EXPECT_EQ(check.id, DWORD(IDC_CHECK));
  EXPECT_EQ(check.className, "Button");
  EXPECT_EQ(check.title.text, "On");
  // DEFPUSHBUTTON with NOT WS_TABSTOP drops the default tab stop.
  EXPECT_EQ(t.items[1].style, DWORD(WS_CHILD | WS_VISIBLE | 0x1));
  // A number as the text names a resource; IDC_STATIC is a DWORD here.
  EXPECT_EQ(t.items[2].title.ordinal, IDB_RGB);
  EXPECT_EQ(t.items[2].id, 0xFFFFFFFFu);
  EXPECT_EQ(t.items[2].className, "Static");
  EXPECT_EQ(t.items[3].className, "SysListView32");
  EXPECT_EQ(t.items[3].style, DWORD(WS_CHILD | WS_VISIBLE | 0x1));
}

TEST(WindowResources, TemplateCutShortIsRefused) {
  Bytes bytes = ResourceBytes(RT_DIALOG, IDD_SMALL);
  ASSERT_FALSE(bytes.empty());
  zwin::DialogDesc t;
  std::string error;
  ASSERT_TRUE(zwin::ParseDialogTemplate(bytes.data(), bytes.size(), &t, &error));
  ASSERT_EQ(t.items.size(), 2u);
  EXPECT_EQ(t.items[0].title.text, "名稱:");
  EXPECT_EQ(t.items[1].id, DWORD(IDC_NAME));
  EXPECT_EQ(t.items[1].className, "Edit");
  for (size_t cut : {size_t(1), size_t(10), size_t(30), bytes.size() / 2, bytes.size() - 1}) {
    SCOPED_TRACE(cut);
    Bytes part(bytes.begin(), bytes.begin() + std::ptrdiff_t(cut));
    EXPECT_FALSE(zwin::ParseDialogTemplate(part.data(), part.size(), &t, &error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(WindowResources, MenuTemplateLayout) {
  Layout e;
  e.W(0).W(0);                         // MENUITEMTEMPLATEHEADER
  e.W(0x10).T(u"檔案(&F)");            // POPUP: no id
  e.W(0x08).W(ID_FILE_OPEN).T(u"開啟(&O)\tCtrl+O");
  e.W(0).W(0).T(u"");                  // SEPARATOR
  e.W(0x01 | 0x40 | 0x80).W(ID_APP_EXIT).T(u"結束(&X)");  // GRAYED, MENUBREAK, last of the pop-up
  e.W(0x4000 | 0x80).W(5).T(u"說明");  // HELP, last of the bar
  EXPECT_EQ(ResourceBytes(RT_MENU, IDR_MAIN), e.b);

  Layout x;
  x.W(1).W(4).D(0);  // version, offset, help id
  x.D(0).D(0).D(10).W(0x01 | 0x80).T(u"&File").Align().D(99);
  x.D(0).D(0x8).D(ID_FILE_OPEN).W(0).T(u"&Open").Align();
  x.D(0x800).D(0).D(0).W(0x80).T(u"").Align();  // MFT_SEPARATOR, last
  EXPECT_EQ(ResourceBytes(RT_MENU, IDR_MAINEX), x.b);
}

TEST(WindowResources, AcceleratorToolbarAndDlgInitLayouts) {
  Layout a;
  a.W(0x01 | 0x08 | 0x02).W('O').W(ID_FILE_OPEN).W(0);  // VIRTKEY, CONTROL, NOINVERT
  a.W(0x01 | 0x10).W(VK_F4).W(0xF060).W(0);             // VIRTKEY, ALT
  a.W(0).W(17).W(ID_APP_EXIT).W(0);                     // "^Q": the control character
  a.W(0x01 | 0x04).W('A').W(40).W(0);                   // a virtual key letter is upper case
  a.W(0x01 | 0x08 | 0x04 | 0x80).W(VK_DELETE).W(41).W(0);
  EXPECT_EQ(ResourceBytes(RT_ACCELERATOR, IDR_KEYS), a.b);

  Layout t;
  t.W(1).W(16).W(15).W(3).W(ID_FILE_OPEN).W(0).W(ID_APP_EXIT);
  EXPECT_EQ(ResourceBytes(MAKEINTRESOURCEA(241), IDR_TOOLS), t.b);

  // The class library's combo-box strings: control id, message, length, bytes; a zero word ends.
  Layout d;
  d.W(IDC_NAME).W(0x403).D(3).B('a').B('b').B(0).W(0);
  EXPECT_EQ(ResourceBytes(MAKEINTRESOURCEA(240), IDD_SMALL), d.b);
}

TEST(WindowResources, IconAndCursorGroups) {
  Bytes group = ResourceBytes(RT_GROUP_ICON, IDI_TWO);
  ASSERT_EQ(group.size(), 6u + 2 * 14);
  EXPECT_EQ(group[2], 1);  // icons
  EXPECT_EQ(group[4], 2);  // two images
  for (int i = 0; i < 2; ++i) {
    const unsigned char* e = group.data() + 6 + i * 14;
    SCOPED_TRACE(i);
    EXPECT_EQ(e[0], i == 0 ? 4 : 8);  // width
    EXPECT_EQ(e[1], i == 0 ? 4 : 8);
    EXPECT_EQ(e[4] | (e[5] << 8), 1);   // planes
    EXPECT_EQ(e[6] | (e[7] << 8), 32);  // bits
    unsigned bytes = e[8] | (e[9] << 8) | (e[10] << 16) | (unsigned(e[11]) << 24);
    int id = e[12] | (e[13] << 8);
    Bytes image = ResourceBytes(RT_ICON, id);
    EXPECT_EQ(image.size(), bytes);
    ASSERT_GE(image.size(), 12u);
    EXPECT_EQ(image[0], 40);  // a BITMAPINFOHEADER
    EXPECT_EQ(image[8], i == 0 ? 8 : 16);  // twice the height: image and mask
  }

  Bytes cursors = ResourceBytes(RT_GROUP_CURSOR, IDC_DRAG);
  ASSERT_EQ(cursors.size(), 6u + 14);
  EXPECT_EQ(cursors[2], 2);
  EXPECT_EQ(cursors[6] | (cursors[7] << 8), 4);  // width
  EXPECT_EQ(cursors[8] | (cursors[9] << 8), 8);  // height as a DIB's: twice
  Bytes image = ResourceBytes(RT_CURSOR, cursors[18] | (cursors[19] << 8));
  ASSERT_GE(image.size(), 12u);
  EXPECT_EQ(Bytes(image.begin(), image.begin() + 4), (Bytes{3, 0, 1, 0}));  // the hot spot first
  EXPECT_EQ(Bytes(image.begin() + 4, image.begin() + 8), (Bytes{0x89, 'P', 'N', 'G'}));
}

TEST(WindowResources, PngBitmapBecomesA32BitDib) {
  Bytes dib = ResourceBytes(RT_BITMAP, IDB_PNG);
  ASSERT_EQ(dib.size(), 40u + 2 * 2 * 4);
  const auto* h = reinterpret_cast<const BITMAPINFOHEADER*>(dib.data());
  EXPECT_EQ(h->biSize, 40u);
  EXPECT_EQ(h->biWidth, 2);
  EXPECT_EQ(h->biHeight, 2);  // bottom-up
  EXPECT_EQ(h->biBitCount, 32);
  EXPECT_EQ(h->biCompression, DWORD(BI_RGB));
  // The last row stored is the top row: opaque red, then blue at half alpha.
  EXPECT_EQ(Bytes(dib.begin() + 48, dib.end()), (Bytes{0, 0, 255, 255, 255, 0, 0, 128}));
}

}  // namespace
