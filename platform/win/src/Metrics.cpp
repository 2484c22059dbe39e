// System metrics and parameters. Frame sizes come from the window table's
// Metric() so layout and GetSystemMetrics agree; screens come from the monitors.
#include <cstring>

#include "InputDetail.h"
#include "WindowObject.h"
#include "errhandlingapi.h"
#include "winerror.h"

using namespace zwin;

namespace {

int ScreenMetric(int index) {
  auto monitors = MonitorList();
  const zdisplay::Monitor& primary = monitors[0];
  RECT v = VirtualScreenRect();
  switch (index) {
    case SM_CXSCREEN: return primary.rect.right - primary.rect.left;
    case SM_CYSCREEN: return primary.rect.bottom - primary.rect.top;
    case SM_XVIRTUALSCREEN: return v.left;
    case SM_YVIRTUALSCREEN: return v.top;
    case SM_CXVIRTUALSCREEN: return v.right - v.left;
    case SM_CYVIRTUALSCREEN: return v.bottom - v.top;
    case SM_CMONITORS: return int(monitors.size());
    case SM_CXFULLSCREEN: return primary.work.right - primary.work.left;
    case SM_CYFULLSCREEN: return primary.work.bottom - primary.work.top - Metric(kCyCaption);
    case SM_CXMAXIMIZED: return primary.work.right - primary.work.left + 2 * Metric(kCxFrame);
    case SM_CYMAXIMIZED: return primary.work.bottom - primary.work.top + 2 * Metric(kCxFrame);
    case SM_CXMAXTRACK: return v.right - v.left + 2 * Metric(kCxFrame);
    case SM_CYMAXTRACK: return v.bottom - v.top + 2 * Metric(kCxFrame);
    default: return 0;
  }
}

void DefaultFont(LOGFONTA* lf, LONG weight) {
  std::memset(lf, 0, sizeof(*lf));
  lf->lfHeight = -12;  // 9 points at 96 dpi
  lf->lfWeight = weight;
  lf->lfCharSet = 1;  // DEFAULT_CHARSET
  lf->lfQuality = 0;
  std::strcpy(lf->lfFaceName, "Tahoma");
}

}  // namespace

int WINAPI GetSystemMetrics(int nIndex) {
  switch (nIndex) {
    case SM_CXSCREEN: case SM_CYSCREEN: case SM_XVIRTUALSCREEN: case SM_YVIRTUALSCREEN:
    case SM_CXVIRTUALSCREEN: case SM_CYVIRTUALSCREEN: case SM_CMONITORS: case SM_CXFULLSCREEN:
    case SM_CYFULLSCREEN: case SM_CXMAXIMIZED: case SM_CYMAXIMIZED: case SM_CXMAXTRACK: case SM_CYMAXTRACK:
      return ScreenMetric(nIndex);
    case SM_CXBORDER: case SM_CYBORDER: return Metric(kCxBorder);
    case SM_CXEDGE: case SM_CYEDGE: return Metric(kCxEdge);
    case SM_CXFRAME: case SM_CYFRAME: return Metric(kCxFrame);
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return Metric(kCxDlgFrame);
    case SM_CYCAPTION: return Metric(kCyCaption);
    case SM_CYSMCAPTION: return Metric(kCySmCaption);
    case SM_CYMENU: return Metric(kCyMenu);
    case SM_CXVSCROLL: case SM_CYVSCROLL: return Metric(kCxVScroll);
    case SM_CYHSCROLL: case SM_CXHSCROLL: return Metric(kCyHScroll);
    case SM_CXHTHUMB: case SM_CYVTHUMB: return Metric(kCxVScroll);
    case SM_CXSIZE: return 36;
    case SM_CYSIZE: return Metric(kCyCaption) - 1;
    case SM_CXSMSIZE: case SM_CYSMSIZE: return Metric(kCySmCaption) - 1;
    case SM_CXMENUSIZE: case SM_CYMENUSIZE: return Metric(kCyMenu) - 1;
    case SM_CXMENUCHECK: case SM_CYMENUCHECK: return 15;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_CXSMICON: case SM_CYSMICON: return 16;
    case SM_CXICONSPACING: case SM_CYICONSPACING: return 75;
    case SM_CXMIN: case SM_CXMINTRACK: return 136;
    case SM_CYMIN: case SM_CYMINTRACK: return 39;
    case SM_CXMINIMIZED: return 160;
    case SM_CYMINIMIZED: return 28;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
    case SM_CXDRAG: case SM_CYDRAG: return 4;
    case SM_CXFOCUSBORDER: case SM_CYFOCUSBORDER: return 1;
    case SM_MOUSEPRESENT: case SM_MOUSEWHEELPRESENT: return 1;
    case SM_CMOUSEBUTTONS: return 3;
    case SM_SWAPBUTTON: return ButtonsSwapped() ? 1 : 0;
    case SM_DBCSENABLED: case SM_IMMENABLED: return 1;  // code page 950
    case SM_SAMEDISPLAYFORMAT: return 1;
    case SM_NETWORK: return 1;
    case SM_CYKANJIWINDOW: case SM_DEBUG: case SM_MENUDROPALIGNMENT: case SM_SECURE: case SM_CLEANBOOT:
    case SM_SHOWSOUNDS: case SM_MIDEASTENABLED: case SM_TABLETPC: case SM_MEDIACENTER: case SM_REMOTESESSION:
    case SM_SERVERR2:
      return 0;
    default:
      return 0;  // as Windows answers an unknown index
  }
}

BOOL WINAPI SystemParametersInfoA(UINT uiAction, UINT uiParam, PVOID pvParam, UINT) {
  auto need = [&](bool ok) {
    if (!ok) SetLastError(ERROR_INVALID_PARAMETER);
    return ok;
  };
  switch (uiAction) {
    case SPI_GETWORKAREA:
      if (!need(pvParam != nullptr)) return FALSE;
      *static_cast<RECT*>(pvParam) = MonitorList()[0].work;
      return TRUE;
    case SPI_GETNONCLIENTMETRICS: {
      auto* m = static_cast<NONCLIENTMETRICSA*>(pvParam);
      // Callers built for older systems pass the size without iPaddedBorderWidth.
      UINT full = sizeof(NONCLIENTMETRICSA), old = full - sizeof(int);
      if (!need(m && (m->cbSize == full || m->cbSize == old))) return FALSE;
      UINT size = m->cbSize;
      std::memset(m, 0, size);
      m->cbSize = size;
      m->iBorderWidth = 1;
      m->iScrollWidth = Metric(kCxVScroll);
      m->iScrollHeight = Metric(kCyHScroll);
      m->iCaptionWidth = GetSystemMetrics(SM_CXSIZE);
      m->iCaptionHeight = GetSystemMetrics(SM_CYSIZE);
      DefaultFont(&m->lfCaptionFont, 700);
      m->iSmCaptionWidth = GetSystemMetrics(SM_CXSMSIZE);
      m->iSmCaptionHeight = GetSystemMetrics(SM_CYSMSIZE);
      DefaultFont(&m->lfSmCaptionFont, 700);
      m->iMenuWidth = GetSystemMetrics(SM_CXMENUSIZE);
      m->iMenuHeight = GetSystemMetrics(SM_CYMENUSIZE);
      DefaultFont(&m->lfMenuFont, 400);
      DefaultFont(&m->lfStatusFont, 400);
      DefaultFont(&m->lfMessageFont, 400);
      return TRUE;
    }
    case SPI_GETICONTITLELOGFONT:
      if (!need(pvParam != nullptr && (uiParam == 0 || uiParam == sizeof(LOGFONTA)))) return FALSE;
      DefaultFont(static_cast<LOGFONTA*>(pvParam), 400);
      return TRUE;
    case SPI_GETHIGHCONTRAST: {
      auto* hc = static_cast<HIGHCONTRASTA*>(pvParam);
      if (!need(hc && hc->cbSize == sizeof(HIGHCONTRASTA))) return FALSE;
      hc->dwFlags = 0;
      hc->lpszDefaultScheme = nullptr;
      return TRUE;
    }
    case SPI_GETWHEELSCROLLLINES:
    case SPI_GETWHEELSCROLLCHARS:
    case SPI_GETKEYBOARDDELAY:
    case SPI_GETKEYBOARDSPEED:
    case SPI_GETMENUSHOWDELAY:
    case SPI_GETMOUSEHOVERWIDTH:
    case SPI_GETMOUSEHOVERHEIGHT:
    case SPI_GETMOUSEHOVERTIME:
    case SPI_GETBORDER: {
      if (!need(pvParam != nullptr)) return FALSE;
      UINT v = 0;
      switch (uiAction) {
        case SPI_GETWHEELSCROLLLINES: case SPI_GETWHEELSCROLLCHARS: v = 3; break;
        case SPI_GETKEYBOARDDELAY: v = 1; break;   // 0..3: 500 ms
        case SPI_GETKEYBOARDSPEED: v = 31; break;  // 0..31: about 30 per second
        case SPI_GETMENUSHOWDELAY: v = 400; break;
        case SPI_GETMOUSEHOVERWIDTH: case SPI_GETMOUSEHOVERHEIGHT: v = 4; break;
        case SPI_GETMOUSEHOVERTIME: v = 400; break;
        case SPI_GETBORDER: v = 1; break;
      }
      *static_cast<UINT*>(pvParam) = v;
      return TRUE;
    }
    case SPI_GETFONTSMOOTHING:
    case SPI_GETDRAGFULLWINDOWS:
    case SPI_GETBEEP:
      if (!need(pvParam != nullptr)) return FALSE;
      *static_cast<BOOL*>(pvParam) = TRUE;
      return TRUE;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
  }
}
