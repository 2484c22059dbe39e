/*
 * Puts alert marks on icons inside other windows and explains them with a tooltip for armed prices
 * and a popup for fired alerts. Owner windows register icon rectangles by symbol; the drawing and
 * mouse calls look the symbol up there and ask the alert engine, through the application object,
 * for its present prices and fired records, so no alert data is kept here. One map holds the state
 * per window, and a single record tells which popup is up and for which icon.
 * InitLumoSymbolAlertMgr has to run before GetILumoSymbolAlertMgr gives the manager out.
 */
#include "LumoApp.h"

#include <afxcmn.h>

#include <map>
#include <string>

#include "LumoSymbolAlertData.h"
#include "ZephAlertMgr.h"

namespace {

// The tool the manager keeps in an owner's tooltip for the icon under the mouse.
constexpr UINT_PTR kIconTool = 0x5A41;

// An owner's entry is made by RegisterAlertIcons or SetFont, whichever comes first; the other
// calls only look it up.
class SymbolAlertMgr final : public ILumoSymbolAlertMgr {
 public:
  ILumoApp* GetApp() override { return app; }

  // Adds to what the owner has: a symbol registered before gets the new rectangle and counts again
  // in the result, and symbols not in the list stay.
  int RegisterAlertIcons(HWND hOwner, const SymbolAlertIconItems& items, int, void* pBar,
                         CToolTipCtrl* pToolTip) override {
    if (!hOwner) return 0;
    Owner& o = owners[hOwner];
    o.bar = pBar;
    // The bar is a window; it shows alerts when it answers the popup interface.
    o.popup = pBar ? dynamic_cast<IAlertPopup*>(static_cast<CWnd*>(pBar)) : nullptr;
    // A null tooltip keeps the one given earlier, whereas the bar and its popup above are replaced
    // on each call, by null too.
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
      // The tip goes first, or it would stay up for an icon that is no longer registered.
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
      // An empty rectangle hides an icon without unregistering it: DrawAlertIcons passes over it
      // and a later move brings it back.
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
      // The registered rectangle decides where the mark is drawn; the one in the passed item is
      // not looked at.
      if (found == o->icons.end() || ::IsRectEmpty(&found->second) || !HasSymbolAlerts(it.strSymbolID)) continue;
      DrawIcon(pDC, found->second);
      drawn = TRUE;
    }
    return drawn;
  }

  void ResetAlertIconOwner(HWND hOwner, LPCSTR) override {
    if (Owner* o = Find(hOwner)) HideTip(hOwner, *o);
    // A pinned popup goes as well, since the window it belongs to is being forgotten.
    HidePopup(hOwner, true);
    owners.erase(hOwner);
  }

  // A symbol has a mark while it has an armed price alert or one fired this run.
  BOOL HasSymbolAlerts(LPCSTR lpszSymbolID) override {
    std::vector<CString> prices;
    std::vector<StrategyStoreItem> fired;
    return CopyAlerts(lpszSymbolID, &prices, &fired) && (!prices.empty() || !fired.empty());
  }

  BOOL OnAlertIconMouse(int nCode, HWND hOwner, POINT pt, int) override {
    Owner* o = Find(hOwner);
    if (!o) return FALSE;
    for (const auto& [id, rc] : o->icons) {
      if (!::PtInRect(&rc, pt)) continue;
      std::vector<CString> prices;
      std::vector<StrategyStoreItem> fired;
      // An icon whose symbol has no alerts counts as no icon: the break leads to the code below
      // that hides both the tip and the popup.
      if (!CopyAlerts(id.c_str(), &prices, &fired) || (prices.empty() && fired.empty())) break;
      // Code 1 is handled as a click: it shows the tip at once and pins the popup. With other
      // codes the tip waits its usual delay.
      if (!prices.empty()) ShowTip(hOwner, *o, id, rc, prices, nCode == 1);
      else HideTip(hOwner, *o);
      if (!fired.empty()) ShowPopup(hOwner, *o, id, rc, nCode == 1);
      else HidePopup(hOwner, false);
      return TRUE;
    }
    HideTip(hOwner, *o);
    HidePopup(hOwner, false);
    return FALSE;
  }

  void OnAlertIconMouseLeave(HWND hOwner) override {
    if (Owner* o = Find(hOwner)) HideTip(hOwner, *o);
    HidePopup(hOwner, false);
  }

  void GetAlertList(IAlertPopup* pPopup, int nFirst, int nCount, std::vector<StrategyStoreItem>& out) override {
    out.clear();
    std::vector<StrategyStoreItem> fired;
    if (!PopupAlerts(pPopup, &fired) || nFirst < 0 || nCount <= 0) return;
    // Newest first.
    const int n = static_cast<int>(fired.size());
    // The engine's list is oldest first, so the index runs backwards: with 5 records, nFirst 0 and
    // nCount 2 give the entries 4 and 3.
    for (int i = nFirst; i < n && i < nFirst + nCount; i++) out.push_back(fired[n - 1 - i]);
  }

  int GetAlertCount(IAlertPopup* pPopup) override {
    std::vector<StrategyStoreItem> fired;
    return PopupAlerts(pPopup, &fired) ? static_cast<int>(fired.size()) : 0;
  }

  void UnregisterPopup(IAlertPopup* pPopup) override {
    if (!pPopup) return;
    // The owners keep their icons and tips; only the pointers to the popup go, so that it is not
    // called after it has unregistered.
    for (auto& [h, o] : owners)
      if (o.popup == pPopup) o.popup = nullptr, o.bar = nullptr;
    if (shown.popup == pPopup) shown = Shown();
  }

  void OnPopupHidden(IAlertPopup* pPopup) override {
    // A notice from a popup that has already been replaced must not wipe the state of the one now
    // up.
    if (pPopup && shown.popup == pPopup) shown = Shown();
  }

  int ConfirmMarkClick(HWND hOwner, const SymbolAlertIconItem& item) override {
    Owner* o = Find(hOwner);
    if (!o || item.strSymbolID.IsEmpty() || !o->icons.count(std::string(item.strSymbolID))) return 0;
    return HasSymbolAlerts(item.strSymbolID) ? 1 : 0;
  }

  void SetFont(CFont* pFont, HWND hOwner) override {
    LOGFONT lf = {};
    // The font's description is copied and a separate font made from it, so the caller's font need
    // not outlive this call.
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

  void ForgetOwners() {
    owners.clear();
    shown = Shown();
  }

  ILumoApp* app = nullptr;

 private:
  struct Owner {
    std::map<std::string, RECT> icons;
    CToolTipCtrl* tip = nullptr;
    void* bar = nullptr;
    IAlertPopup* popup = nullptr;  // the bar's, when it has one
    std::string tipSymbol;  // the icon the tip explains; empty none
    bool toolAdded = false;
    CFont font;  // the owner's text font; none keeps the tip's own
  };

  // Called from both RegisterAlertIcons and SetFont, because the tip and the font may arrive in
  // either order.
  static void ApplyFont(Owner& o) {
    if (o.font.GetSafeHandle() && o.tip && o.tip->GetSafeHwnd()) o.tip->SetFont(&o.font, FALSE);
  }

  Owner* Find(HWND hOwner) {
    auto found = owners.find(hOwner);
    return found == owners.end() ? nullptr : &found->second;
  }

  // What the popup shows: its symbol, the owner whose icon put it up, and
  // whether a click keeps it up when the mouse leaves the icon.
  struct Shown {
    IAlertPopup* popup = nullptr;
    HWND owner = nullptr;
    std::string symbol;
    bool pinned = false;
  };

  // The symbol's active price alerts and its fired ones, read under the
  // engine's lock; FALSE without an engine.
  BOOL CopyAlerts(LPCSTR lpszSymbolID, std::vector<CString>* pOut, std::vector<StrategyStoreItem>* pFired) {
    pOut->clear();
    pFired->clear();
    CZephAlertMgr* engine = app ? static_cast<CZephAlertMgr*>(app->GetInterface(LUMO_IF_ALERTMGR)) : nullptr;
    if (!engine || !lpszSymbolID || !*lpszSymbolID) return FALSE;
    // Both lists are read under one hold of the lock, so they belong to the same moment. The fired
    // records are shared pointers, not copies of the records.
    CAlertLockGuard guard(engine->AlertWLock, false);
    engine->CopyPriceAlerts(lpszSymbolID, pOut);
    engine->CopyFiredAlerts(lpszSymbolID, pFired);
    return TRUE;
  }

  BOOL PopupAlerts(IAlertPopup* pPopup, std::vector<StrategyStoreItem>* pFired) {
    pFired->clear();
    // Only the popup that is up has a symbol to answer for; another one gets a count of 0 and an
    // empty list.
    if (!pPopup || pPopup != shown.popup) return FALSE;
    std::vector<CString> prices;
    return CopyAlerts(shown.symbol.c_str(), &prices, pFired);
  }

  // Puts the owner's popup up under the icon, filled with the symbol's fired alerts.
  void ShowPopup(HWND hOwner, Owner& o, const std::string& id, const RECT& rc, bool bClick) {
    if (!o.popup) return;
    // Mouse moves over the same icon come here again and again; the popup is then left as it is. A
    // click can add the pin but a later move does not take it off.
    const bool same = shown.popup == o.popup && shown.owner == hOwner && shown.symbol == id;
    if (same) {
      shown.pinned = shown.pinned || bClick;
      return;
    }
    if (shown.popup && shown.popup != o.popup) shown.popup->Show(FALSE);
    // Set after the old popup is hidden, since hiding may report back through OnPopupHidden and
    // clear the state, and before the new one shows, since its queries are answered only when it
    // is recorded here.
    shown = Shown{o.popup, hOwner, id, bClick};
    // The popup starts two pixels below the icon's bottom edge, turned from the owner's client
    // coordinates into screen ones.
    POINT pt{rc.left, rc.bottom + 2};
    ::ClientToScreen(hOwner, &pt);
    o.popup->SetOwnerId(static_cast<int>(reinterpret_cast<INT_PTR>(hOwner)));
    o.popup->MoveTo(&pt);
    // Showing empties the bar first; the title follows.
    o.popup->Show(TRUE);
    o.popup->SetSymbol(CString(id.c_str()));
  }

  // Takes the owner's popup down unless a click keeps it (bAlways: it goes anyway).
  void HidePopup(HWND hOwner, bool bAlways) {
    if (!shown.popup || shown.owner != hOwner || (shown.pinned && !bAlways)) return;
    // The state is cleared before the call, so a notice that comes back from Show finds nothing
    // left to reset.
    IAlertPopup* popup = shown.popup;
    shown = Shown();
    popup->Show(FALSE);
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
    // The old objects go back into the context before the local pen and brush are destroyed; GDI
    // does not delete an object that is still selected.
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
    // For a 16 by 16 icon the mark is 14 by 14: the stroke is 2 wide, starts 2 below the top and
    // is 7 high, and the dot fills the 2 rows that start 4 above the bottom.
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
      // An owner has one tool for its icons: it is added once, then moved and retitled for the
      // icon under the mouse.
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
    // An empty tipSymbol means that no icon tip is active, so the owner's other tips are left
    // alone.
    if (o.tipSymbol.empty()) return;
    o.tipSymbol.clear();
    CWnd* wnd = CWnd::FromHandle(hOwner);
    if (!o.tip || !o.tip->GetSafeHwnd() || !wnd) return;
    const RECT none{0, 0, 0, 0};
    // The tool stays registered with an empty rectangle, which the mouse cannot hit, so ShowTip
    // can use it again.
    if (o.toolAdded) o.tip->SetToolRect(wnd, kIconTool, &none);
    // Only the icon's own tip goes: another tool of the owner's tip the mouse
    // has just reached keeps its wait to show.
    TOOLINFOA shown{};
    shown.cbSize = sizeof(shown);
    if (o.tip->SendMessage(TTM_GETCURRENTTOOLA, 0, reinterpret_cast<LPARAM>(&shown)) && shown.hwnd == hOwner &&
        shown.uId == kIconTool)
      o.tip->Pop();
  }

  std::map<HWND, Owner> owners;
  Shown shown;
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
  // Drops the records only; a popup or tip still on screen is not hidden by this.
  Library().ForgetOwners();
  Library().app = nullptr;
}

ILumoSymbolAlertMgr* GetILumoSymbolAlertMgr() { return Library().app ? &Library() : nullptr; }
