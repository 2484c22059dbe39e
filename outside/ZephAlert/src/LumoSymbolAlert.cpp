#include "LumoApp.h"

#include <afxcmn.h>

#include <map>
#include <string>

#include "ZephAlertMgr.h"

namespace {

// The tool the manager keeps in an owner's tooltip for the icon under the mouse.
constexpr UINT_PTR kIconTool = 0x5A41;

class SymbolAlertMgr final : public ILumoSymbolAlertMgr {
 public:
  ILumoApp* GetApp() override { return app; }

  int RegisterAlertIcons(HWND hOwner, const SymbolAlertIconItems& items, int, void* pBar,
                         CToolTipCtrl* pToolTip) override {
    if (!hOwner) return 0;
    Owner& o = owners[hOwner];
    o.bar = pBar;
    if (pToolTip) {
      o.tip = pToolTip;
      ApplyFont(o);
    }
    int n = 0;
    for (const SymbolAlertIconItem& it : items) {
      if (it.strSymbolID.IsEmpty()) continue;
      o.icons[std::string(it.strSymbolID)] = it.rcIcon;
      n++;
    }
    return n;
  }

  int RemoveAlertIcons(HWND hOwner, const SymbolAlertIconItems& items, int, int) override {
    Owner* o = Find(hOwner);
    if (!o) return 0;
    int n = 0;
    for (const SymbolAlertIconItem& it : items) {
      const std::string id(it.strSymbolID);
      if (o->tipSymbol == id) HideTip(hOwner, *o);
      n += static_cast<int>(o->icons.erase(id));
    }
    return n;
  }

  int MoveAlertIcons(HWND hOwner, const SymbolAlertIconItems& items, int, int) override {
    Owner* o = Find(hOwner);
    if (!o) return 0;
    int n = 0;
    for (const SymbolAlertIconItem& it : items) {
      auto found = o->icons.find(std::string(it.strSymbolID));
      if (found == o->icons.end()) continue;
      found->second = it.rcIcon;
      if (::IsRectEmpty(&it.rcIcon) && o->tipSymbol == found->first) HideTip(hOwner, *o);
      n++;
    }
    return n;
  }

  BOOL DrawAlertIcons(HWND hOwner, CDC* pDC, const SymbolAlertIconItems& items, int) override {
    Owner* o = Find(hOwner);
    if (!o || !pDC) return FALSE;
    BOOL drawn = FALSE;
    for (const SymbolAlertIconItem& it : items) {
      auto found = o->icons.find(std::string(it.strSymbolID));
      if (found == o->icons.end() || ::IsRectEmpty(&found->second) || !HasSymbolAlerts(it.strSymbolID)) continue;
      DrawIcon(pDC, found->second);
      drawn = TRUE;
    }
    return drawn;
  }

  void ResetAlertIconOwner(HWND hOwner, LPCSTR) override {
    if (Owner* o = Find(hOwner)) HideTip(hOwner, *o);
    owners.erase(hOwner);
  }

  BOOL HasSymbolAlerts(LPCSTR lpszSymbolID) override {
    std::vector<CString> prices;
    return CopyAlerts(lpszSymbolID, &prices) && !prices.empty();
  }

  BOOL OnAlertIconMouse(int nCode, HWND hOwner, POINT pt, int) override {
    Owner* o = Find(hOwner);
    if (!o) return FALSE;
    for (const auto& [id, rc] : o->icons) {
      if (!::PtInRect(&rc, pt)) continue;
      std::vector<CString> prices;
      if (!CopyAlerts(id.c_str(), &prices) || prices.empty()) break;
      ShowTip(hOwner, *o, id, rc, prices, nCode == 1);
      return TRUE;
    }
    HideTip(hOwner, *o);
    return FALSE;
  }

  void OnAlertIconMouseLeave(HWND hOwner) override {
    if (Owner* o = Find(hOwner)) HideTip(hOwner, *o);
  }

  void SetFont(CFont* pFont, HWND hOwner) override {
    LOGFONT lf = {};
    if (!hOwner || !pFont || !pFont->GetSafeHandle() || !pFont->GetLogFont(&lf)) return;
    Owner& o = owners[hOwner];
    o.font.DeleteObject();
    if (o.font.CreateFontIndirect(&lf)) ApplyFont(o);
  }

  void OnColorChange(HWND hOwner) override {
    Owner* o = Find(hOwner);
    if (!o) return;
    HideTip(hOwner, *o);
    if (!::IsWindow(hOwner)) return;
    for (const auto& [id, rc] : o->icons)
      if (!::IsRectEmpty(&rc)) ::InvalidateRect(hOwner, &rc, FALSE);
  }

  void ForgetOwners() { owners.clear(); }

  ILumoApp* app = nullptr;

 private:
  struct Owner {
    std::map<std::string, RECT> icons;
    CToolTipCtrl* tip = nullptr;
    void* bar = nullptr;
    std::string tipSymbol;  // the icon the tip explains; empty none
    bool toolAdded = false;
    CFont font;  // the owner's text font; none keeps the tip's own
  };

  static void ApplyFont(Owner& o) {
    if (o.font.GetSafeHandle() && o.tip && o.tip->GetSafeHwnd()) o.tip->SetFont(&o.font, FALSE);
  }

  Owner* Find(HWND hOwner) {
    auto found = owners.find(hOwner);
    return found == owners.end() ? nullptr : &found->second;
  }

  // The symbol's active price alerts, read under the engine's lock; FALSE without an engine.
  BOOL CopyAlerts(LPCSTR lpszSymbolID, std::vector<CString>* pOut) {
    pOut->clear();
    CZephAlertMgr* engine = app ? static_cast<CZephAlertMgr*>(app->GetInterface(LUMO_IF_ALERTMGR)) : nullptr;
    if (!engine || !lpszSymbolID || !*lpszSymbolID) return FALSE;
    CAlertLockGuard guard(engine->AlertWLock, false);
    engine->CopyPriceAlerts(lpszSymbolID, pOut);
    return TRUE;
  }

  // A small bell-coloured round mark with an exclamation stroke.
  static void DrawIcon(CDC* pDC, const RECT& rc) {
    CRect r(rc);
    r.DeflateRect(1, 1);
    if (r.Width() <= 2 || r.Height() <= 2) return;
    CBrush fill(RGB(255, 176, 0));
    CPen edge(PS_SOLID, 1, RGB(160, 96, 0));
    CBrush* oldBrush = pDC->SelectObject(&fill);
    CPen* oldPen = pDC->SelectObject(&edge);
    pDC->Ellipse(&r);
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
    const int sw = r.Width() >= 10 ? 2 : 1;  // the stroke's width
    const int x = r.left + (r.Width() - sw) / 2;
    const int h = r.Height();
    pDC->FillSolidRect(x, r.top + h / 5, sw, h / 2, RGB(0, 0, 0));
    pDC->FillSolidRect(x, r.bottom - h / 5 - sw, sw, sw, RGB(0, 0, 0));
  }

  static CString TipText(const std::vector<CString>& prices) {
    CString text = "價格警示:";
    for (size_t i = 0; i < prices.size(); i++) text += (i ? ", " : " ") + prices[i];
    return text;
  }

  void ShowTip(HWND hOwner, Owner& o, const std::string& id, const RECT& rc, const std::vector<CString>& prices,
               bool bNow) {
    CWnd* wnd = CWnd::FromHandle(hOwner);
    if (!o.tip || !o.tip->GetSafeHwnd() || !wnd) return;
    const CString text = TipText(prices);
    if (!o.toolAdded) {
      o.toolAdded = o.tip->AddTool(wnd, text, &rc, kIconTool) != FALSE;
    } else {
      o.tip->SetToolRect(wnd, kIconTool, &rc);
      o.tip->UpdateTipText(text, wnd, kIconTool);
    }
    o.tipSymbol = id;
    o.tip->Activate(TRUE);
    if (bNow) o.tip->Popup();
  }

  void HideTip(HWND hOwner, Owner& o) {
    if (o.tipSymbol.empty()) return;
    o.tipSymbol.clear();
    CWnd* wnd = CWnd::FromHandle(hOwner);
    if (!o.tip || !o.tip->GetSafeHwnd() || !wnd) return;
    const RECT none{0, 0, 0, 0};
    if (o.toolAdded) o.tip->SetToolRect(wnd, kIconTool, &none);
    o.tip->Pop();
  }

  std::map<HWND, Owner> owners;
};

SymbolAlertMgr& Library() {
  static SymbolAlertMgr s;
  return s;
}

}  // namespace

BOOL InitLumoSymbolAlertMgr(ILumoApp* pApp) {
  if (!pApp) return FALSE;
  Library().app = pApp;
  return TRUE;
}

void FiniLumoSymbolAlertMgr() {
  Library().ForgetOwners();
  Library().app = nullptr;
}

ILumoSymbolAlertMgr* GetILumoSymbolAlertMgr() { return Library().app ? &Library() : nullptr; }
