// CTradeUtil: drawing helpers, window states and dates.
#include <afxdisp.h>
#include <afxdlgs.h>
#include <afxwin.h>

#include <algorithm>
#include <vector>

#include "TradeUtil.h"

// Draws an etched separator: a shadow row with a highlight row under it, from the item's left edge
// to the dialog's right edge less the margin. The item only supplies the position. One with client
// top 10 and bottom 21 gives y = 10 + 11 / 2 - 1 = 14, so rows 14 and 15 are painted.
void CTradeUtil::DrawDlgItemUnderline(CDC* pDC, CWnd* pDlg, UINT nID, int nRightMargin) {
  if (!pDC || !pDlg || !pDlg->GetSafeHwnd()) return;
  HWND hItem = ::GetDlgItem(pDlg->GetSafeHwnd(), int(nID));
  if (!hItem) return;
  RECT rc;
  ::GetWindowRect(hItem, &rc);
  POINT tl = {rc.left, rc.top}, br = {rc.right, rc.bottom};
  ::ScreenToClient(pDlg->GetSafeHwnd(), &tl);
  ::ScreenToClient(pDlg->GetSafeHwnd(), &br);
  RECT client;
  ::GetClientRect(pDlg->GetSafeHwnd(), &client);
  // The margin comes in dialog units; MapDialogRect turns it into pixels for the dialog's own
  // font.
  RECT margin = {0, 0, nRightMargin, 0};
  ::MapDialogRect(pDlg->GetSafeHwnd(), &margin);
  const int y = tl.y + (br.y - tl.y) / 2 - 1;
  const int width = client.right - margin.right - tl.x;
  if (width <= 0) return;
  pDC->FillSolidRect(tl.x, y, width, 1, ::GetSysColor(COLOR_3DSHADOW));
  pDC->FillSolidRect(tl.x, y + 1, width, 1, ::GetSysColor(COLOR_3DHILIGHT));
}

// Measures each item in the combo's own font and widens the drop-down list to the longest. An
// empty list keeps its width and still gives TRUE.
BOOL CTradeUtil::FitComboDropWidth(CComboBox* pCombo) {
  if (!pCombo || !pCombo->GetSafeHwnd()) return FALSE;
  HWND hCombo = pCombo->GetSafeHwnd();
  HFONT hFont = reinterpret_cast<HFONT>(::SendMessageA(hCombo, WM_GETFONT, 0, 0));
  // WM_GETFONT answers null while a control uses the system font; the width then stays as it was.
  if (!hFont) return FALSE;
  HDC hdc = ::GetDC(hCombo);
  if (!hdc) return FALSE;
  HGDIOBJ old = ::SelectObject(hdc, hFont);
  const int count = int(::SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
  if (count > 0) {
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(hdc, &tm);
    int widest = 0;
    for (int i = 0; i < count; i++) {
      const int len = int(::SendMessageA(hCombo, CB_GETLBTEXTLEN, WPARAM(i), 0));
      // Skips empty items and the negative CB_ERR, which would otherwise become a buffer size.
      if (len <= 0) continue;
      std::vector<char> text(size_t(len) + 1, 0);
      ::SendMessageA(hCombo, CB_GETLBTEXT, WPARAM(i), LPARAM(text.data()));
      SIZE sz = {};
      ::GetTextExtentPoint32A(hdc, text.data(), int(strlen(text.data())), &sz);
      widest = std::max(widest, int(sz.cx));
    }
    // Adds one average character of slack, both borders and the scroll bar: 120 + 7 + 2 * 2 + 17
    // gives 148 pixels.
    const int width = widest + tm.tmAveCharWidth + 2 * ::GetSystemMetrics(SM_CXEDGE) +
                      ::GetSystemMetrics(SM_CXVSCROLL);
    ::SendMessageA(hCombo, CB_SETDROPPEDWIDTH, WPARAM(width), 0);
  }
  ::SelectObject(hdc, old);
  ::ReleaseDC(hCombo, hdc);
  return TRUE;
}

// Answers 1 for major version 5, 0 for 6, and 2 for others or a failed call. Windows 10 reports
// 6.2 to a program whose manifest does not declare support for it, so the answer there depends on
// the manifest.
int CTradeUtil::GetOsVersionClass() {
  OSVERSIONINFOA vi = {};
  vi.dwOSVersionInfoSize = sizeof(vi);
  if (!::GetVersionExA(&vi)) return 2;
  if (vi.dwMajorVersion == 5) return 1;
  if (vi.dwMajorVersion == 6) return 0;
  return 2;
}

namespace {

// Draws the bitmap's top-left w x h pixels into the target rectangle as
// device-independent bits at the bitmap's own depth (1, 4, 8 or 24 bits).
void StretchBitmapFromDC(HDC hTarget, int x, int y, int w, int h, HDC hMem, HBITMAP hBitmap) {
  BITMAP bm = {};
  if (!::GetObjectA(hBitmap, sizeof(bm), &bm)) return;
  const int depth = bm.bmBitsPixel * bm.bmPlanes;
  // Depths of 16 and 32 are read as 24 bits, which need no colour table; GetDIBits converts the
  // pixels.
  const WORD bits = depth <= 1 ? 1 : depth <= 4 ? 4 : depth <= 8 ? 8 : 24;
  // Leaves room for 256 colours after the header, because GetDIBits writes the colour table there
  // at 8 bits or fewer.
  std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
  BITMAPINFO* bmi = reinterpret_cast<BITMAPINFO*>(info.data());
  bmi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi->bmiHeader.biWidth = bm.bmWidth;
  bmi->bmiHeader.biHeight = bm.bmHeight;  // bottom-up
  bmi->bmiHeader.biPlanes = 1;
  bmi->bmiHeader.biBitCount = bits;
  bmi->bmiHeader.biCompression = BI_RGB;
  // DIB rows are padded to four bytes: 50 pixels at 24 bits take 150 bytes, and (1200 + 31) / 32 *
  // 4 gives 152.
  const int stride = ((bm.bmWidth * bits + 31) / 32) * 4;
  std::vector<BYTE> pixels(size_t(stride) * size_t(bm.bmHeight));
  if (!::GetDIBits(hMem, hBitmap, 0, UINT(bm.bmHeight), pixels.data(), bmi, DIB_RGB_COLORS)) return;
  // Bottom-up rows: the bitmap's top h rows start h rows below its height, counted from the bottom.
  ::StretchDIBits(hTarget, x, y, w, h, 0, bm.bmHeight - h, w, h, pixels.data(), bmi, DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace

void CTradeUtil::CopyDCInTiles(CDC* pTarget, CDC* pSource, int nLeft, int nTop, int nRight, int nBottom,
                               BOOL bDirect) {
  if (!pTarget || !pSource || nRight <= nLeft || nBottom <= nTop) return;
  HDC hTarget = pTarget->GetSafeHdc(), hSource = pSource->GetSafeHdc();
  if (bDirect) {
    ::BitBlt(hTarget, nLeft, nTop, nRight - nLeft, nBottom - nTop, hSource, nLeft, nTop, SRCCOPY);
    return;
  }
  const int kTile = 50;
  HDC hMem = ::CreateCompatibleDC(hSource);
  // Made from the source DC, since a new memory DC holds a monochrome bitmap and would yield a
  // monochrome tile.
  HBITMAP hTile = ::CreateCompatibleBitmap(hSource, kTile, kTile);
  if (!hMem || !hTile) {
    if (hTile) ::DeleteObject(hTile);
    if (hMem) ::DeleteDC(hMem);
    return;
  }
  for (int y = nTop; y < nBottom; y += kTile) {
    const int h = std::min(kTile, nBottom - y);
    for (int x = nLeft; x < nRight; x += kTile) {
      // Edge tiles shrink to what is left: a width of 120 is copied as 50, 50 and 20.
      const int w = std::min(kTile, nRight - x);
      HGDIOBJ old = ::SelectObject(hMem, hTile);
      ::BitBlt(hMem, 0, 0, w, h, hSource, x, y, SRCCOPY);
      ::SelectObject(hMem, old);  // GetDIBits wants the bitmap out of any DC
      StretchBitmapFromDC(hTarget, x, y, w, h, hMem, hTile);
    }
  }
  ::DeleteObject(hTile);
  ::DeleteDC(hMem);
}

BOOL CTradeUtil::IsStatusPaneCommandEnabled(UINT nID, IStatusPaneFrame* pFrame, IFrameModeFlag* pFrameMgr) {
  int nMode = 0;
  if (!pFrame || !pFrame->GetActiveTabMode(nMode)) return TRUE;
  const BOOL bEnabled = !((nID == 6001 || nID == 6002) && (nMode == 2 || nMode == 3));
  // Without a frame manager the tab mode alone decides; with one, the commands listed below also
  // need mode flag 1.
  if (!pFrameMgr) return bEnabled;
  if (!bEnabled) return FALSE;
  switch (nID) {
    case 6001:
    case 6002:
    case 6003:
    case 6113:
    case 6114:
    case 6132: return pFrameMgr->GetModeFlag() == 1;
    default: return TRUE;
  }
}

// Goes back whole months, then lowers the day until the date exists: one month before 31 March
// 2024 tries 31 and 30 February and settles on the 29th. On FALSE the date is left untouched.
BOOL CTradeUtil::GetDateMonthsBefore(int nYear, int nMonth, int nDay, int nMonths, COleDateTime& date) {
  if (nMonths < 0) return FALSE;
  const int m = nMonths % 12;
  int year = nYear - nMonths / 12, month = nMonth - m;
  // Equality counts too, as it would leave month 0. Fourteen months before January 2024: m is 2,
  // year 2023, month -1, corrected to November 2022.
  if (m >= nMonth) {
    year -= 1;
    month += 12;
  }
  for (int day = nDay; day > 0; day--) {
    COleDateTime d(year, month, day, 0, 0, 0);
    if (d.GetStatus() == COleDateTime::valid) {
      date = d;
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CTradeUtil::GetDateMonthsAgo(int nMonths, COleDateTime& date) {
  SYSTEMTIME st;
  ::GetLocalTime(&st);
  return GetDateMonthsBefore(st.wYear, st.wMonth, st.wDay, nMonths, date);
}
