// The command bars of a main frame: the set-up chain of its creation (command
// bars, status bar, menus, menu bar, the toolbars of the slots and the user
// toolbars), the controls the frame makes when the bars ask (10334), the
// pop-ups it fills when they open (10331), the bar commands, the GroupView
// toolbar of the trade groups with its theme, the colour variant of the
// Office 2007 theme, the trade menu controls of the menu bar and the
// embedded HTML control.
#include <XTPCommandBars.h>
#include <XTPControlCustom.h>
#include <XTPControlPopup.h>
#include <XTPImageManager.h>
#include <XTPOffice2007Theme.h>
#include <XTPPopupBar.h>
#include <XTPPropExchange.h>
#include <XTPToolBar.h>
#include <XTPToolTipContext.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>

#include "AppPath.h"
#include "BarsManager.h"
#include "DealMgr.h"
#include "NoticeWnd.h"
#include "StatusTabCtrl.h"
#include "FrameMgr.h"
#include "MainFrame.h"
#include "ModalGuard.h"
#include "ToolBarCustomizeSheet.h"
#include "ToolbarControls.h"
#include "TradeMenuButton.h"
#include "TradeMenus.h"
#include "TradeUtil.h"
#include "UserHtml.h"
#include "UserIDStore.h"
#include "ZephLog.h"
#include "ZephToolBar.h"
#include "NavHistory.h"  // --- navigation history ---
#include "PageDoc.h"     // --- navigation history ---
#include "ZephAppBase.h"
#include "zephCommon.h"
#include "FrameText.h"

namespace {

CZephLog g_log;

const UINT kMenuBarResource = 2;
const UINT kStatusBarId = 59393;
const DWORD kStatusBarStyle = 0x50008200;
const UINT kIdsBuildFailed = 35021;

// Bar ids of the slots (titles are the strings of the same ids).
const UINT kBarFullScreen = 6999, kBarMenuStyle = 7009, kBarSales = 7001, kBarTradeCmds = 7010;
const UINT kBarCommandEntry = 7000;
// The slots' toolbars in the order they are made: slot, bar id, and
// xtpBarRight for the command-entry bar.
const struct SlotBar {
  int slot;
  UINT id;
  DWORD flags;
} kSlotBars[] = {{0, 6993, 0},
                 {1, 6994, 0},
                 {2, 6995, 0},
                 {6, kBarCommandEntry, xtpBarRight},
                 {7, 6992, 0},
                 {10, kBarFullScreen, 0},
                 {11, kBarMenuStyle, 0},
                 {12, kBarSales, 0},
                 {13, kBarTradeCmds, 0}};
const UINT kIdsWindowKinds = 36001, kWindowKinds = 17;  // kind 0 (blank) to 16
const UINT kToolImages = 6230;  // the drawing tools' pictures, by tool command
const UINT kBarGroupView = 1013;
const UINT kGroupImages[3] = {1014, 1015, 1016};  // normal, hot, checked
const UINT kMenuBoxId = 6300;
const UINT kPageTemplate = 2, kTradeTemplate = 1014;

// The trade menu controls.
const UINT kTradeMenu = 6799, kTradeMenuText = 10052, kTradeMenuBitmap = 10053, kTradeMenuFlag = 10054;
const UINT kTradeMarker = 6910, kTradeSub0 = 6911, kTradeSub2 = 6913;
const UINT kTradeViewMenuFirst = 6705, kTradeViewMenuLast = 6798;
const UINT kTradeViewPopup = 7007, kPagePopup = 7008;
const UINT kCmdAbout = 57664, kCmdKeepsUnassigned = 6418;

const UINT kSplitMenus[][4] = {  // control, prompt string and icon, menu resource
    {6227, 6232, 25175}, {6228, 6236, 25176}, {6229, 6246, 25177}};

using frame_text::OptionalText;
using frame_text::Text;

CString FirstLine(UINT id) {
  CString s = Text(id);
  const int nl = s.Find('\n');
  return nl < 0 ? s : s.Left(nl);
}

CString ExpandedUrl(LPCSTR lpszUrl) {
  auto* app = dynamic_cast<CZephAppBase*>(AfxGetApp());
  return app ? app->ExpandUrlMacros(lpszUrl) : CString(lpszUrl);
}

BOOL HasBitmap(UINT id) { return ::FindResourceA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id), RT_BITMAP) != NULL; }

CXTPControlPopup* NewPopup(XTPControlType type, UINT nID, CXTPCommandBars* bars) {
  CXTPControlPopup* p = CXTPControlPopup::CreateControlPopup(type);
  p->SetID(int(nID));
  p->SetCommandBar(CXTPPopupBar::CreatePopupBar(bars));
  return p;
}

}  // namespace

// ---- the set-up chain

BOOL CMainFrame::InitCommandBars() {
  // Command bars, with their tips and keyboard cues.
  if (!CXTPMDIFrameWnd::InitCommandBars(RUNTIME_CLASS(CZephBarsMgr))) return FALSE;
  CXTPCommandBars* bars = GetCommandBars();
  bars->EnableDocking();
  if (CXTPToolTipContext* tips = bars->GetToolTipContext()) {
    tips->SetStyle(5);
    tips->ShowTitleAndDescription(TRUE);
    tips->ShowImage(FALSE);
    tips->SetMargin(CRect(2, 2, 2, 2));
    tips->SetMaxTipWidth(240);
    tips->SetFont(bars->GetPaintManager()->GetRegularFont());
  }
  CXTPCommandBarsOptions* options = bars->GetCommandBarsOptions();
  options->ShowKeyboardCues(2);
  options->bShowExpandButtonAlways = FALSE;
  options->bAlwaysShowFullMenus = TRUE;

  // Status bar.
  if (!m_status.m_hWnd) {
    if (!m_status.Create(this, 1, kStatusBarStyle, kStatusBarId)) return FALSE;
    m_status.SetFont(bars->GetPaintManager()->GetRegularFont(), FALSE);
    m_status.SetNoticeInterval(300);
    m_status.SetNoticeText(43784);
  }
  // The buttons the user toolbars may take (made once for the program).
  CZephToolBar::GetAvailableCommands();

  // Menus.
  if (!BuildTopMenus()) {
    _zephSetErrCode(kIdsBuildFailed, 0, 0);
    return FALSE;
  }

  // The menu bar and the slot toolbars lay the frame out once, when all are
  // docked: each docking would lay out every bar docked before it.
  std::optional<CLayoutHold> docking(std::in_place, this);
  // Menu bar: the configured captions, the trade controls placed, top only.
  const BOOL hadMenu = bars->GetMenuBar() != nullptr;
  CXTPMenuBar* menu = bars->SetMenu("PELO Menu", kMenuBarResource);
  if (!menu) return FALSE;
  if (hadMenu) m_bFavoritesBuilt = FALSE;
  SyncTopMenu();
  AdjustMenuBar();
  menu->EnableDocking(xtpFlagAlignTop);
  menu->SetFlags(5888);
  menu->SetCloseable(FALSE);
  menu->SetCustomizable(FALSE);

  // The drawing tools' pictures: the tool group buttons, their menus and the
  // user toolbars draw them by command.
  if (!XTPImageManager()->SetIcons(kToolImages, xtpImageNormal))
    g_log(8).Write("CMainFrame::InitCommandBars - the drawing tools' pictures %u are missing", kToolImages);
  // Toolbars of the slots; the full-screen, menu-style and sales bars show
  // only in their modes, the trade commands' bar never by itself.
  for (const SlotBar& b : kSlotBars)
    if (!AddSlotToolBar(b.slot, b.id, b.flags)) return FALSE;
  m_pToolBars[6]->EnableDocking(xtpFlagAlignRight | xtpFlagFloating);
  // The menu-style bar stands for the menu bar: it goes only with the menu bar
  // coming back (6225/6226), never from the bars' list alone.
  m_pToolBars[11]->SetCloseable(FALSE);
  if (CXTPControl* back = m_pToolBars[11]->GetControls()->FindControl(6225)) {
    back->SetStyle(xtpButtonCaption);
    back->SetCaption(FirstLine(6225));
  }
  // The browse, function and common bars share one row, placed by where the
  // laid-out browse bar lies.
  docking.reset();
  for (int slot : {2, 7}) {
    CRect rc;
    m_pToolBars[1]->GetWindowRect(&rc);
    ScreenToClient(&rc);
    bars->DockCommandBar(m_pToolBars[slot], xtpBarTop, CRect(rc.right - 1, rc.top + 1, rc.right, rc.bottom));
  }
  // The menu-style bar carries a hidden box for the pages' own menu button.
  auto box = std::make_unique<CWnd>();
  if (box->Create(AfxRegisterWndClass(0), NULL, WS_CHILD, CRect(0, 0, 24, 24), this, kMenuBoxId)) {
    CXTPControlCustom* custom = CXTPControlCustom::CreateControlCustom(box.get());
    m_pToolBars[11]->GetControls()->Add(custom, int(kMenuBoxId));
    custom->SetVisible(FALSE);
    m_pMenuBox = std::move(box);
  }
  {
    // The bars hidden, laid out once.
    CLayoutHold hold(this);
    AttachTopMenus();
    for (int slot : {6, 10, 11, 12, 13}) m_pToolBars[slot]->SetVisible(FALSE);
  }

  // User toolbars, when their settings hold buttons.
  LoadCustomBars();
  BOOL userBars = FALSE;
  for (int n = 0; n < 2; n++) {
    if (m_userBars[n].arrIds.GetSize() == 0) continue;
    if (!BuildUserToolBar(n)) return FALSE;
    userBars = TRUE;
  }
  if (userBars) bars->RecalcFrameLayout();
  return TRUE;
}

void CMainFrame::RecalcLayout(BOOL bNotify) {
  if (m_nLayoutHold > 0) return;
  CXTPMDIFrameWnd::RecalcLayout(bNotify);
}

CMainFrame::CLayoutHold::~CLayoutHold() {
  if (--m_pFrame->m_nLayoutHold == 0) m_pFrame->RecalcLayout();
}

void CMainFrame::HidePopupBar() {
  if (CXTPCommandBars* pBars = GetCommandBars()) pBars->ClosePopups();
}

CString CMainFrame::BarCharacters() {
  CString all;
  if (HMENU menu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kMenuBarResource))) {
    char text[256];
    for (int i = 0, n = ::GetMenuItemCount(menu); i < n; i++)
      if (::GetMenuStringA(menu, UINT(i), text, sizeof text, MF_BYPOSITION) > 0) all += text;
    ::DestroyMenu(menu);
  }
  for (const SlotBar& b : kSlotBars) {
    CUIntArray ids;
    CSize size;
    if (!AfxLoadToolBarResource(MAKEINTRESOURCEA(b.id), ids, size)) continue;
    for (INT_PTR i = 0; i < ids.GetSize(); i++) {
      if (!ids[i]) continue;
      const CString s = OptionalText(ids[i]);  // the caption is the last line
      all += s.Mid(s.ReverseFind('\n') + 1);
    }
  }
  for (UINT kind = 0; kind < kWindowKinds; kind++) all += OptionalText(kIdsWindowKinds + kind);
  // Each double-byte character once.
  std::set<std::pair<unsigned char, unsigned char>> seen;
  CString chars;
  for (int i = 0; i + 1 < all.GetLength(); i++) {
    const auto lead = static_cast<unsigned char>(all[i]);
    if (lead < 0x81 || lead == 0xFF) continue;
    if (seen.insert({lead, static_cast<unsigned char>(all[i + 1])}).second) chars += all.Mid(i, 2);
    i++;
  }
  return chars;
}

BOOL CMainFrame::AddSlotToolBar(int nSlot, UINT nBarID, DWORD dwBarFlags) {
  CXTPCommandBars* bars = GetCommandBars();
  if (CXTPToolBar* old = bars->GetToolBar(nBarID)) bars->Remove(old);
  m_pToolBars[nSlot] = nullptr;
  CString title = FirstLine(nBarID);
  // The command-entry bar lies at the right, hidden until a box is needed (a
  // floating frame made now would reach the screen before the main window).
  CXTPToolBar* bar = dwBarFlags == xtpBarRight ? bars->Add(title, xtpBarRight, RUNTIME_CLASS(CZephToolBar))
                                               : bars->Add(title, nBarID, RUNTIME_CLASS(CZephToolBar));
  if (!bar) {
    g_log(8).Write("CMainFrame::InitCommandBars - toolbar %u is not made", nBarID);
    return FALSE;
  }
  bar->SetBarID(nBarID);
  // The side bar takes its buttons in a column, as the frame's layout would
  // have laid it out by now (the start holds that layout): controls that hide
  // in a column make no windows.
  if (dwBarFlags == xtpBarRight) bar->CalcDynamicLayout(0, LM_VERTDOCK | LM_STRETCH);
  if (!bar->LoadToolBar(nBarID)) {
    g_log(8).Write("CMainFrame::InitCommandBars - toolbar %u has no buttons", nBarID);
    bars->Remove(bar);
    return FALSE;
  }
  static_cast<CZephToolBar*>(bar)->AttachControls();
  bar->SetCustomizable(FALSE);
  m_pToolBars[nSlot] = bar;
  return TRUE;
}

BOOL CMainFrame::BuildUserToolBar(int n) {
  n &= 1;
  const UINT id = 6997 + UINT(n);
  const int slot = 4 + n;
  CXTPCommandBars* bars = GetCommandBars();
  if (!bars) return FALSE;
  CUIntArray& ids = m_userBars[n].arrIds;
  CXTPToolBar* bar = bars->GetToolBar(id);
  if (ids.GetSize() == 0) {
    if (bar) bars->Remove(bar);
    m_pToolBars[slot] = nullptr;
    return TRUE;
  }
  const BOOL isNew = bar == nullptr;
  if (isNew) {
    bar = bars->Add(FirstLine(id), id, RUNTIME_CLASS(CZephToolBar));
    if (!bar) return FALSE;
    bar->SetBarID(id);
    bar->SetCustomizable(FALSE);
  }
  auto* zbar = static_cast<CZephToolBar*>(bar);
  zbar->DetachControls();
  zbar->SetTextOption(m_userBars[n].nTextOpt);
  bar->ShowTextBelowIcons(m_userBars[n].nTextOpt == 2);
  bar->SetButtons(ids.GetData(), int(ids.GetSize()));
  // Buttons made from the id list carry no text: each takes its command's.
  for (int i = 0; i < bar->GetControls()->GetCount(); i++) {
    CXTPControl* c = bar->GetControls()->GetAt(i);
    CString text;
    if (!c || c->GetType() != xtpControlButton || !c->GetCaption().IsEmpty() || !text.LoadString(UINT(c->GetID())))
      continue;
    c->SetDescription(GetLineFeedField(text, 0));
    c->SetCaption(GetLineFeedField(text, 1));
    c->SetTooltip(c->GetCaption());
  }
  zbar->AttachControls();
  m_pToolBars[slot] = bar;
  if (isNew) bar->SetVisible(TRUE);
  return TRUE;
}

// ---- bar commands

BOOL CMainFrame::RouteBarCommand(UINT nID, int nCode, void* pExtra) {
  CXTPCommandBars* bars = GetCommandBars();
  auto* ui = nCode == int(CN_UPDATE_COMMAND_UI) ? static_cast<CCmdUI*>(pExtra) : nullptr;
  if (nCode != int(CN_COMMAND) && !ui) return FALSE;
  int slot = -1;
  switch (nID) {
    case 6211: slot = 0; break;
    case 6212: slot = 1; break;
    case 6213: slot = 2; break;
    case 6215: slot = 4; break;
    case 6216: slot = 5; break;
    case 6222: slot = 7; break;
    default: break;
  }
  if (slot >= 0) {
    CXTPToolBar* bar = m_pToolBars[slot];
    if (ui) {
      ui->Enable(bar != nullptr);
      ui->SetCheck(bar && bar->IsVisible());
    } else if (bar) {
      bar->SetVisible(!bar->IsVisible());
    }
    return TRUE;
  }
  if (nID == 6225 || nID == 6226) {
    // The menu bar or the menu-style bar: 6225 brings the menu bar, 6226
    // switches between them, so each way leads back.
    CXTPToolBar* styled = m_pToolBars[11];
    CXTPToolBar* menu = bars ? bars->GetMenuBar() : nullptr;
    const BOOL shown = styled && styled->IsVisible();
    if (ui) {
      ui->Enable(styled != nullptr);
      ui->SetCheck(nID == 6225 ? menu && menu->IsVisible() : shown);
    } else if (styled) {
      const BOOL toStyled = nID == 6226 && !shown;
      if (menu) menu->SetVisible(!toStyled);
      styled->SetVisible(toStyled);
      RecalcLayout();
    }
    return TRUE;
  }
  if (nID == 6220) {
    if (ui) {
      ui->Enable(bars != nullptr);
      return TRUE;
    }
    CModalGuard guard(this);
    if (!guard) return TRUE;
    const CUIntArray& available = CZephToolBar::GetAvailableCommands();
    CToolBarCustomizeSheet sheet(this, available.GetData(), int(available.GetSize()));
    for (int n = 0; n < 2; n++) {
      sheet.m_page[n].m_arrCommands.Copy(m_userBars[n].arrIds);
      sheet.m_page[n].m_nTextOption = m_userBars[n].nTextOpt;
    }
    if (sheet.DoModal() != IDOK) return TRUE;
    for (int n = 0; n < 2; n++) {
      CToolBarButtonsPage& page = sheet.m_page[n];
      BOOL changed = page.m_nTextOption != m_userBars[n].nTextOpt ||
                     page.m_arrCommands.GetSize() != m_userBars[n].arrIds.GetSize();
      for (INT_PTR i = 0; !changed && i < page.m_arrCommands.GetSize(); i++)
        changed = page.m_arrCommands[i] != m_userBars[n].arrIds[i];
      if (!changed) continue;
      m_userBars[n].arrIds.Copy(page.m_arrCommands);
      m_userBars[n].nTextOpt = page.m_nTextOption;
      BuildUserToolBar(n);
    }
    SaveCustomBars();
    RecalcLayout();
    SaveBarState();
    return TRUE;
  }
  if (nID == 5069 || nID == 5074) {
    if (ui) m_status.OnUpdateTradeCommand(ui);
    else m_status.OnTradeCommand(nID);
    return TRUE;
  }
  // The trade view's menu commands are the trade side's; they are enabled
  // here, and the executed control of the menu bar goes to the trade side.
  const BOOL tradeMenu = (nID >= kTradeViewMenuFirst && nID <= kTradeMenu) || IsTradeBarMenuID(nID);
  if (ui && (tradeMenu || (nID >= kTradeSub0 && nID <= kTradeSub2))) {
    ui->Enable(TRUE);
    return TRUE;
  }
  if (!ui && tradeMenu && m_tradeMenuHooks.menuControlExecuted && bars && bars->GetMenuBar())
    if (CXTPControl* c = bars->GetMenuBar()->GetControls()->FindControl(xtpControlError, int(nID), FALSE, TRUE)) {
      m_tradeMenuHooks.menuControlExecuted(c);
      return TRUE;
    }
  return FALSE;
}

// ---- controls asked for (10334)

CXTPControl* CMainFrame::MakePaneKindPopup(UINT nID) {
  CXTPControlPopup* popup = NewPopup(xtpControlPopup, nID, GetCommandBars());
  popup->SetCaption(FirstLine(nID));
  for (int kind = 1; kind <= 16; kind++) {
    if (IsPaneKindHidden(kind)) continue;
    CXTPControl* item = popup->GetCommandBar()->GetControls()->Add(xtpControlButton, 6150 + kind);
    item->SetCaption(Text(UINT(36001 + kind)));
  }
  return popup;
}

CXTPControl* CMainFrame::MakeToolBarControl(XTP_COMMANDBARS_CREATECONTROL& cs) {
  CXTPCommandBars* bars = GetCommandBars();
  const UINT id = cs.nID;
  switch (id) {
    case 5041: {
      CXTPControlPopup* p = NewPopup(xtpControlSplitButtonPopup, id, bars);
      p->SetCaption(Text(id));
      p->SetTooltip(Text(id));
      // The same menu as the menu bar's 6401, when it has one.
      CXTPToolBar* menu = bars->GetMenuBar();
      if (auto* src = menu ? dynamic_cast<CXTPControlPopup*>(menu->GetControls()->FindControl(6401)) : nullptr)
        if (CXTPCommandBar* from = src->GetCommandBar())
          for (int i = 0; i < from->GetControls()->GetCount(); i++)
            if (CXTPControl* c = from->GetControls()->GetAt(i)->Clone(TRUE)) p->GetCommandBar()->GetControls()->Add(c);
      return p;
    }
    case 6201: case 6202: case 6257: case 6258: case 6259: case 6260: case 6268: case 7101: case 7102: {
      CXTPControlPopup* p = NewPopup(xtpControlSplitButtonPopup, id, bars);
      p->SetCaption(FirstLine(id));
      return p;
    }
    case 25342: {
      CXTPControlPopup* p = NewPopup(xtpControlSplitButtonPopup, id, bars);
      p->SetCaption(FirstLine(id));
      FillPopupFromMenu(p->GetCommandBar(), 25351);
      return p;
    }
    case 6150:
      return MakePaneKindPopup(id);
    default:
      break;
  }
  for (const auto& split : kSplitMenus)
    if (id == split[0]) {
      CXTPControlPopup* p = NewPopup(xtpControlSplitButtonPopup, id, bars);
      p->SetCaption(FirstLine(id));
      p->SetDescription(Text(split[1]));
      p->SetIconId(int(split[1]));
      FillPopupFromMenu(p->GetCommandBar(), split[2]);
      return p;
    }
  if (id >= 5031 && id <= 5039) {
    CXTPControlPopup* p = CXTPControlPopup::CreateControlPopup(xtpControlSplitButtonPopup);
    p->SetID(int(id));
    p->SetCaption(FirstLine(id));
    p->SetStyle(xtpButtonCaption);
    p->SetCommandBar(bars->PopupBarFromMenu(&m_menuTop[id - 5031], nullptr));
    return p;
  }
  return nullptr;
}

LRESULT CMainFrame::OnCommandBarsCreateControl(WPARAM, LPARAM lParam) {
  auto* cs = reinterpret_cast<XTP_COMMANDBARS_CREATECONTROL*>(lParam);
  CXTPCommandBars* bars = GetCommandBars();
  if (!cs || !bars) return FALSE;
  if (cs->bToolBar) {
    // Only the frame's own toolbars.
    BOOL own = FALSE;
    for (int i = 0; i < bars->GetCount() && !own; i++) own = bars->GetAt(i) == cs->pCommandBar;
    if (!own) return FALSE;
    if (CXTPControl* c = MakeToolBarControl(*cs)) {
      cs->pControl = c;
      return TRUE;
    }
    auto* pBar = dynamic_cast<CZephToolBar*>(cs->pCommandBar);
    return pBar ? pBar->AddSpecialControl(*cs) : FALSE;
  }
  if (cs->nID == kTradeMenu) return CreateTradeMenuControl(*cs);
  if (cs->nID >= kTradeSub0 && cs->nID <= kTradeSub2) return CreateTradeSubMenuControl(*cs);
  if (cs->nID >= 6450 && cs->nID <= 6458) {
    CXTPControlPopup* p = CXTPControlPopup::CreateControlPopup(xtpControlPopup);
    p->SetID(int(cs->nID));
    p->SetCaption(cs->lpszCaption);
    p->SetCommandBar(bars->PopupBarFromMenu(&m_menuTop[cs->nID - 6450], nullptr));
    cs->pControl = p;
    return TRUE;
  }
  if (cs->nID == 6150) {
    cs->pControl = MakePaneKindPopup(cs->nID);
    return TRUE;
  }
  return FALSE;
}

LRESULT CMainFrame::OnCommandBarsControlSelected(WPARAM, LPARAM) { return 0; }

// ---- pop-ups filled as they open (10331)

void CMainFrame::AppendMenuToPopup(CXTPCommandBar* pPopup, CMenu& menu) {
  CXTPCommandBars* bars = GetCommandBars();
  if (!pPopup || !bars || !menu.GetSafeHmenu()) return;
  CXTPPopupBar* from = bars->PopupBarFromMenu(&menu, nullptr);
  CXTPControls* src = from->GetControls();
  while (src->GetCount() > 0) {
    CXTPControl* c = src->GetAt(0)->Clone(TRUE);
    src->Remove(0);
    if (c) pPopup->GetControls()->Add(c);
  }
  delete from;
}

void CMainFrame::FillPopupFromMenu(CXTPCommandBar* pPopup, UINT nMenu, BOOL bAppend) {
  if (!pPopup) return;
  if (!bAppend) pPopup->GetControls()->RemoveAll();
  CMenu menu;
  if (!menu.LoadMenu(nMenu)) {
    g_log(16).Write("CMainFrame - menu resource %u is missing", nMenu);
    return;
  }
  CMenu* sub = menu.GetSubMenu(0);
  AppendMenuToPopup(pPopup, sub ? *sub : menu);
}

LRESULT CMainFrame::OnCommandBarsInitPopup(WPARAM, LPARAM lParam) {
  auto* popup = reinterpret_cast<CXTPCommandBar*>(lParam);
  if (!popup) return 0;
  CXTPControl* parent = popup->GetControlPopup();
  if (!parent) {
    // A context menu or a menu tracked by itself.
    if (CXTPControl* c = popup->GetControls()->FindControl(6120)) {
      c->SetIconId(6118);
      popup->Redraw();
    }
    return 0;
  }
  CXTPControls* items = popup->GetControls();
  auto appendSeparatorAnd = [&](CMenu& menu) {
    const int before = items->GetCount();
    AppendMenuToPopup(popup, menu);
    if (items->GetCount() > before && before > 0) items->GetAt(before)->SetBeginGroup(TRUE);
  };
  const BOOL accounts = CTradeSvcList::FindByTSID(GetTradeSvcList(), CDealMgr::GetActServiceTSID()) != nullptr;
  switch (parent->GetID()) {
    case 5003:
    case 5004:
      // The choosers refill their boxes on the services' list notices.
      return 0;
    case 6201:
    case 6202: {
      // --- navigation history ---
      // The active page's history: going back nearest first (6301 on), going
      // forward in order (6351 on); a record without a title shows its address.
      items->RemoveAll();
      auto* pDoc = dynamic_cast<CzephDoc*>(GetActiveChildDocument());
      CNavHistory* pHistory = pDoc ? pDoc->GetHistory() : nullptr;
      if (!pHistory) return 0;
      const BOOL bBack = parent->GetID() == 6201;
      std::vector<CNavRecord*> records;
      if (bBack) {
        pHistory->GetBackList(records);
        std::reverse(records.begin(), records.end());
      } else {
        pHistory->GetForwardList(records);
      }
      for (size_t i = 0; i < records.size(); i++) {
        CString text = records[i]->GetTitle();
        if (text.IsEmpty()) text = records[i]->GetUrl().GetUrl();
        if (CXTPControl* c = items->Add(xtpControlButton, int((bBack ? 6301 : 6351) + i))) c->SetCaption(text);
      }
      return 0;
      // --- end navigation history ---
    }
    case 6257: {
      FillPopupFromMenu(popup, 12);
      CMenu favorites;
      favorites.CreatePopupMenu();
      BuildFavoritesMenu(favorites);
      appendSeparatorAnd(favorites);
      parent->SetStyle(xtpButtonIcon);
      return 0;
    }
    case 6258: {
      FillPopupFromMenu(popup, 17);
      if (CXTPControl* holder = items->FindControl(xtpControlError, 6699, FALSE, TRUE))
        for (int i = 0; i < items->GetCount(); i++)
          if (auto* sub = dynamic_cast<CXTPControlPopup*>(items->GetAt(i)))
            if (sub->GetCommandBar() && sub->GetCommandBar()->GetControls()->IndexOf(holder) >= 0)
              sub->SetVisible(accounts);
      for (int which = 0; which < 2; which++) {
        CXTPControl* c = items->FindControl(6266 + which);
        if (!c) continue;
        const int value = m_pMgr ? m_pMgr->GetSavedValue(which) : 0;
        if (value == 0) {
          items->Remove(c);
          continue;
        }
        CString text;
        text.Format(Text(38246), value - 111);
        c->SetCaption(text);
      }
      return 0;
    }
    case 6259:
      FillPopupFromMenu(popup, 19);
      return 0;
    case 6260:
      FillPopupFromMenu(popup, 20);
      for (UINT id : {kTradeViewPopup, kPagePopup})
        if (CXTPControl* c = items->FindControl(int(id))) c->SetVisible(accounts);
      return 0;
    case 6268:
      FillCommonPagesPopup(popup);
      return 0;
    case 7101:
      // The pane kind of the active pane picks the menu; a page has no panes yet.
      items->RemoveAll();
      return 0;
    case 7102:
      FillPopupFromMenu(popup, 9660);
      return 0;
    case kTradeMenu: {
      // The trade side's menu as it stands now.
      items->RemoveAll();
      CMenu menu;
      menu.CreatePopupMenu();
      if (m_tradeMenuHooks.fillTradeMenu) m_tradeMenuHooks.fillTradeMenu(menu);
      AppendMenuToPopup(popup, menu);
      return 0;
    }
    default:
      break;
  }
  if (parent->GetCaption() == Text(47281)) {
    // The match report pop-up is offered only where its pane kind is allowed.
    for (int i = 0; i < items->GetCount(); i++)
      if (auto* sub = dynamic_cast<CXTPControlPopup*>(items->GetAt(i)))
        if (sub->GetCaption() == Text(47282)) sub->SetVisible(CTradeUtil::IsKindAllowedInMode(14));
  }
  if (parent->GetID() == -1 || parent->GetID() == 0) {
    if (CXTPControl* first = items->FindControl(57616)) {
      // The recent pages in their order, newest first.
      int at = items->IndexOf(first);
      for (UINT id = 57616; id <= 57631; id++)
        while (CXTPControl* c = items->FindControl(int(id))) items->Remove(c);
      for (int i = 0; i < m_recentPages.GetSize() && i < 16; i++) {
        const CString path = m_recentPages.GetAt(i);
        if (path.IsEmpty()) continue;
        CXTPControl* c = items->Add(xtpControlButton, 57616 + i, nullptr, at++);
        CString caption;
        caption.Format("&%d %s", i + 1, (LPCSTR)CRecentPageList::FileTitleOf(path));
        c->SetCaption(caption);
      }
      return 0;
    }
    for (UINT id : {6262u, 6263u})
      if (CXTPControl* c = items->FindControl(int(id))) c->SetVisible(CTradeUtil::IsKindAllowedInMode(14));
    if (items->FindControl(6430) && !m_bFavoritesBuilt) {
      FillPopupFromMenu(popup, 12, TRUE);
      CMenu favorites;
      favorites.CreatePopupMenu();
      BuildFavoritesMenu(favorites);
      appendSeparatorAnd(favorites);
    } else if (items->FindControl(6699)) {
      // Rebuilt each time it opens: menu 18 holds 6699 itself.
      FillPopupFromMenu(popup, 18);
      CMenu menu;
      menu.CreatePopupMenu();
      BuildUserAccountMenu(menu);
      appendSeparatorAnd(menu);
    }
  }
  return 0;
}

namespace {

// The page addresses of every file under the folder, upper case.
void CollectPageAddresses(const CString& strFolder, std::set<CString>& addresses, int nDepth) {
  if (nDepth > 16) return;
  WIN32_FIND_DATAA fd;
  HANDLE h = ::FindFirstFileA(strFolder + "\\*.*", &fd);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    if (!strcmp(fd.cFileName, ".") || !strcmp(fd.cFileName, "..")) continue;
    const CString path = strFolder + "\\" + fd.cFileName;
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      CollectPageAddresses(path, addresses, nDepth + 1);
      continue;
    }
    CString url = ExpandedUrl("page://" + path);
    url.MakeUpper();
    addresses.insert(url);
  } while (::FindNextFileA(h, &fd));
  ::FindClose(h);
}

}  // namespace

// The common pages that still exist, numbered from 1.
void CMainFrame::FillCommonPagesPopup(CXTPCommandBar* pPopup) {
  FillPopupFromMenu(pPopup, 22);
  LoadCommonPages();
  std::set<CString> pages;
  if (g_pAppPath) CollectPageAddresses(g_pAppPath->GetUserPageFolder(), pages, 0);
  for (int i = 0; i < m_arrCommonPageUrls.GetSize(); i++) {
    CString url = ExpandedUrl(m_arrCommonPageUrls[i]);
    url.MakeUpper();
    if (!m_arrCommonPageUrls[i].IsEmpty() && pages.count(url)) continue;
    m_arrCommonPageUrls[i].Empty();
    m_arrCommonPageNames[i].Empty();
  }
  CXTPControls* items = pPopup->GetControls();
  int n = 0;
  for (int i = 0; i < 20; i++) {
    CXTPControl* c = items->FindControl(5955 + i);
    if (!c) continue;
    const CString name = m_arrCommonPageNames[i], url = m_arrCommonPageUrls[i];
    if (url.IsEmpty()) {
      items->Remove(c);
      continue;
    }
    CString caption;
    caption.Format("(&%d)%s", ++n, (LPCSTR)name);
    c->SetCaption(caption);
  }
}

// ---- GroupView

CXTPToolBar* CMainFrame::GetGroupViewBar() const {
  CXTPCommandBars* bars = GetCommandBars();
  return bars ? bars->GetToolBar(kBarGroupView) : nullptr;
}

int CMainFrame::RebuildGroupViewBar() {
  CXTPCommandBars* bars = GetCommandBars();
  if (!bars) return 0;
  BOOL visible = FALSE;
  const BOOL hadBar = GetGroupViewBar() != nullptr;
  if (CXTPToolBar* old = GetGroupViewBar()) {
    visible = old->IsVisible();
    bars->Remove(old);
  }
  CXTPToolBar* bar = bars->Add("GroupView", kBarGroupView, RUNTIME_CLASS(CXTPToolBar));
  if (!bar) return 0;
  bar->SetBarID(kBarGroupView);
  bar->GetControls()->RemoveAll();
  if (!hadBar) {
    // Hidden before it floats, so that its floating frame is made hidden too.
    bar->SetVisible(FALSE);
    CRect rc;
    GetWindowRect(&rc);
    bars->FloatCommandBar(bar, rc.CenterPoint());
  }

  DWORD bmpBar = 1;
  if (CXTPPropExchangeXMLNode* layout = m_tradeMenuHooks.tradeLayout ? m_tradeMenuHooks.tradeLayout() : nullptr) {
    int colorBase = 2;
    PX_Int(layout, "ColorBase", colorBase, 2);
    ApplyColorBase(colorBase);
    PX_DWord(layout, "BmpBar", bmpBar, 1);
    if (bmpBar == 1) {
      XTPImageManager()->SetIcons(kGroupImages[0], xtpImageNormal);
      XTPImageManager()->SetIcons(kGroupImages[1], xtpImageHot);
      XTPImageManager()->SetIcons(kGroupImages[2], xtpImageChecked);
    }
    auto size = [layout](LPCSTR name) {
      CString text;
      PX_String(layout, name, text, "0,0");
      int cx = 0, cy = 0;
      if (sscanf(text, "%d,%d", &cx, &cy) != 2) cx = cy = 0;
      return CSize(cx, cy);
    };
    const CSize icon = size("IconSize"), button = size("ButtonSize");
    if (icon.cx > 0 && icon.cy > 0) bar->SetIconSize(icon);
    bar->SetButtonSize(button);
    std::unique_ptr<CXTPPropExchangeEnumerator> docs(layout->GetEnumerator("GroupDoc"));
    POSITION pos = docs ? docs->GetPosition() : nullptr;
    while (pos) {
      std::unique_ptr<CXTPPropExchangeXMLNode> doc(docs->GetNext(pos));
      if (!doc) continue;
      DWORD id = 0;
      CString desc, tips;
      // The trade layout writes a group's keys as attributes; older layouts as elements.
      doc->SetCompactMode(doc->IsSectionExists("ID") ? FALSE : TRUE);
      PX_DWord(doc.get(), "ID", id, 0);
      PX_String(doc.get(), "Description", desc, "");
      PX_String(doc.get(), "Tips", tips, "");
      CXTPControl* c = bar->GetControls()->Add(xtpControlButton, int(id));
      if (!c) continue;
      c->SetTooltip(tips);
      if (id == 508) {
        c->SetFlags(c->GetFlags() | xtpFlagRightAlign);
        c->SetStyle(xtpButtonIconAndCaption);
        c->SetCaption(desc);
        c->SetDescription(tips);
      } else {
        c->SetStyle(bmpBar == 1 ? xtpButtonAutomatic : xtpButtonCaption);
        if (bmpBar != 1) c->SetCaption(desc);
        c->SetDescription(desc);
      }
    }
  }
  // Stretched over its row, docked nowhere else; no expand button, not
  // customised, not closed from the bars' menu.
  bar->EnableDocking(xtpFlagStretched);
  bar->ShowExpandButton(FALSE);
  bar->SetCustomizable(FALSE);
  bar->SetCloseable(FALSE);
  if (bmpBar == 2)
    bar->SetPaintManager(new CZephContextTabTheme);
  else
    bar->SetPaintManager(new CZephGradientTheme);
  bar->SetVisible(visible);
  if (m_tradeMenuHooks.updateGroupViewButtons) m_tradeMenuHooks.updateGroupViewButtons();
  bars->RecalcFrameLayout();
  return 1;
}

int CMainFrame::ApplyColorBase(int nVariant) {
  CXTPCommandBars* bars = GetCommandBars();
  if (!bars) return 0;
  const XTPPaintTheme base = bars->GetPaintManager()->BaseTheme();
  if (base != xtpThemeOffice2007 && base != xtpThemeRibbon) return 0;
  LPCSTR ini = nullptr;
  switch (nVariant) {
    case 0: case 3: ini = "OFFICE2007BLACK.INI"; break;
    case 1: case 4: ini = "OFFICE2007BLUE.INI"; break;
    case 2: case 5: ini = "OFFICE2007AQUA.INI"; break;
    default: return 0;
  }
  if (!CXTPOffice2007Theme::SetImageHandle(AfxGetResourceHandle(), ini)) return 0;
  for (int i = 0; i < bars->GetCount(); i++)
    if (CXTPToolBar* bar = bars->GetAt(i)) {
      bar->DelayLayout();
      bar->Redraw();
    }
  bars->RecalcFrameLayout();
  SendMessage(WM_NCPAINT, 1);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
  return 1;
}

// ---- trade menu controls and the menu bar

BOOL CMainFrame::CreateTradeMenuControl(XTP_COMMANDBARS_CREATECONTROL& cs) {
  CXTPCommandBars* bars = GetCommandBars();
  if (!bars) return FALSE;
  // Text 10052 names a trade menu button; without it the menu is a popup.
  const CString text = OptionalText(kTradeMenuText);
  CXTPControl* control = nullptr;
  if (!text.IsEmpty()) {
    if (HasBitmap(kTradeMenuBitmap)) {
      if (!m_pTradeMenuButton) m_pTradeMenuButton = std::make_unique<CTradeMenuButton>();
      if (!m_pTradeMenuButton->m_hWnd && m_pTradeMenuButton->CreateButton(this, cs.nID, kTradeMenuBitmap))
        m_pTradeMenuButton->SetOwner(this);
    }
    if (m_pTradeMenuButton && m_pTradeMenuButton->m_hWnd)
      control = CXTPControlCustom::CreateControlCustom(m_pTradeMenuButton.get());
    else
      control = new CXTPControlButton;
    control->SetCaption(text);
    control->SetDescription(text);
    control->SetTooltip(text);
    cs.lpszCaption = nullptr;
  } else {
    CXTPControlPopup* popup;
    if (HasBitmap(kTradeMenuFlag)) {
      auto* image = new CImagePopupControl;
      image->SetImage(16, 16, kTradeMenuFlag);
      popup = image;
    } else {
      popup = CXTPControlPopup::CreateControlPopup(xtpControlPopup);
      popup->SetCaption(cs.lpszCaption);
    }
    CMenu menu;
    menu.CreatePopupMenu();
    if (m_tradeMenuHooks.fillTradeMenu) m_tradeMenuHooks.fillTradeMenu(menu);
    CXTPPopupBar* bar = bars->PopupBarFromMenu(&menu, nullptr);
    bar->SetTitle(cs.lpszCaption);
    popup->SetCommandBar(bar);
    control = popup;
  }
  control->SetID(int(cs.nID));
  control->SetFlags(control->GetFlags() | xtpFlagRightAlign);
  cs.pControl = control;
  return TRUE;
}

BOOL CMainFrame::CreateTradeSubMenuControl(XTP_COMMANDBARS_CREATECONTROL& cs) {
  CXTPCommandBars* bars = GetCommandBars();
  if (!bars) return FALSE;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return FALSE;
  if (m_tradeMenuHooks.fillTradeSubMenus) m_tradeMenuHooks.fillTradeSubMenus(menu);
  const int pos = int(cs.nID - kTradeSub0);
  CXTPControlPopup* popup = CXTPControlPopup::CreateControlPopup(xtpControlPopup);
  popup->SetID(int(cs.nID));
  CString caption = cs.lpszCaption;
  if (CMenu* sub = menu.GetSubMenu(pos)) {
    menu.GetMenuString(UINT(pos), caption, MF_BYPOSITION);
    popup->SetCommandBar(bars->PopupBarFromMenu(sub, nullptr));
  } else {
    popup->SetCommandBar(CXTPPopupBar::CreatePopupBar(bars));
  }
  popup->SetCaption(caption);
  menu.DestroyMenu();
  cs.pControl = popup;
  return TRUE;
}

void CMainFrame::AdjustMenuBar() {
  CXTPCommandBars* bars = GetCommandBars();
  CXTPToolBar* menu = bars ? bars->GetMenuBar() : nullptr;
  if (!menu) return;
  CXTPControls* controls = menu->GetControls();
  if (!OptionalText(kTradeMenuText).IsEmpty() && OptionalText(kTradeMenuFlag) != "1")
    if (CXTPControl* c = controls->FindControl(int(kTradeMenu))) controls->Remove(c);
  if (CXTPControl* marker = controls->FindControl(int(kTradeMarker))) {
    marker->SetVisible(FALSE);
    int inserted = 0;
    if (CXTPControl* sub0 = controls->FindControl(int(kTradeSub0))) {
      // What an earlier pane put between the marker and 6911 goes first.
      while (true) {
        const int from = controls->IndexOf(marker) + 1;
        if (from >= controls->IndexOf(sub0)) break;
        controls->GetAt(from)->OnRemoved();
        controls->Remove(from);
      }
      if (m_tradeMenuHooks.insertPaneMenus) inserted = m_tradeMenuHooks.insertPaneMenus(controls, controls->IndexOf(sub0));
      for (UINT id = kTradeSub0; id <= kTradeSub2; id++)
        if (CXTPControl* c = controls->FindControl(int(id))) c->SetVisible(inserted == 0);
      // 委託, 帳務 and the settings of the service now active.
      CMenu subs;
      if (m_tradeMenuHooks.fillTradeSubMenus && subs.CreatePopupMenu() && m_tradeMenuHooks.fillTradeSubMenus(subs))
        for (UINT id = kTradeSub0; id <= kTradeSub2; id++)
          if (auto* popup = dynamic_cast<CXTPControlPopup*>(controls->FindControl(int(id))))
            if (CMenu* sub = subs.GetSubMenu(int(id - kTradeSub0))) popup->SetCommandBar(bars->PopupBarFromMenu(sub, nullptr));
      if (subs.GetSafeHmenu()) subs.DestroyMenu();
    }
  }
  // Which document shows which pop-up.
  for (int i = 0; i < controls->GetCount(); i++) {
    CXTPControl* c = controls->GetAt(i);
    const UINT id = UINT(c->GetID());
    auto* popup = dynamic_cast<CXTPControlPopup*>(c);
    const BOOL tradeRange = (id >= kTradeViewMenuFirst && id <= kTradeViewMenuLast) || IsTradeBarMenuID(id);
    if (popup) {
      if (tradeRange || (id >= kTradeSub0 && id <= kTradeSub2) || id == kTradeViewPopup) {
        c->AssignDocTemplate(kTradeTemplate);
      } else if (id == kPagePopup) {
        c->AssignDocTemplate(kPageTemplate);
      } else if (id != kTradeMenu && popup->GetCommandBar()) {
        // (The trade menu shows with every document: its content is the trade side's.)
        CXTPControls* sub = popup->GetCommandBar()->GetControls();
        if (sub->GetCount() > 0 && !sub->FindControl(xtpControlError, int(kCmdKeepsUnassigned), FALSE, TRUE) &&
            !sub->FindControl(xtpControlError, int(kCmdAbout), FALSE, TRUE))
          c->AssignDocTemplate(kPageTemplate);
      }
    } else if (tradeRange) {
      c->AssignDocTemplate(kTradeTemplate);
    }
  }
  bars->SetActiveDocTemplate(bars->GetActiveDocTemplate());
  menu->DelayLayout();
  if (menu->m_hWnd) menu->Invalidate();
}

// ---- icons and prompts of split buttons

int CMainFrame::GetCommandIconId(UINT nCommand) {
  CXTPCommandBars* bars = GetCommandBars();
  if (!bars) return -1;
  for (UINT barId : {6994u, 6997u, 6998u, 6999u})
    if (CXTPToolBar* bar = bars->GetToolBar(barId))
      if (CXTPControl* c = bar->GetControls()->FindControl(int(nCommand))) return c->GetIconId();
  return -1;
}

int CMainFrame::UpdateSplitButtonPrompt(UINT nCommand, UINT nControl) {
  CXTPCommandBars* bars = GetCommandBars();
  if (!bars) return 0;
  int found = 0;
  for (UINT barId : {6994u, 6997u, 6998u, 6999u}) {
    CXTPToolBar* bar = bars->GetToolBar(barId);
    if (!bar) continue;
    for (int i = 0; i < bar->GetControls()->GetCount(); i++) {
      auto* c = dynamic_cast<CXTPControlPopup*>(bar->GetControls()->GetAt(i));
      if (!c || UINT(c->GetID()) != nControl || !c->GetCommandBar()) continue;
      CXTPControls* sub = c->GetCommandBar()->GetControls();
      if (sub->GetCount() == 0) {
        c->SetDescription(Text(UINT(c->GetIconId())));
        continue;
      }
      if (sub->FindControl(xtpControlError, int(nCommand), FALSE, TRUE)) {
        c->SetDescription(Text(nCommand));
        if (c->GetIconId() != int(nCommand)) {
          c->SetIconId(int(nCommand));
          bar->Redraw();
        }
        found = 1;
      } else {
        c->SetDescription(Text(UINT(c->GetIconId())));
      }
    }
  }
  return found;
}

// ---- embedded HTML control

int CMainFrame::CreateHtmlControls() {
  DestroyHtmlControls();
  try {
    auto ctrl = std::make_unique<CZephHtmlCtrl>();
    const COLORREF value = m_pColorScheme ? m_pColorScheme->GetColor(0) : 0;
    if (!ctrl->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 1, 3, value)) return -1;
    m_htmlPool.push_back(std::move(ctrl));
  } catch (...) {
    return 0;
  }
  return 1;
}

void CMainFrame::DestroyHtmlControls() {
  for (auto& ctrl : m_htmlPool) {
    // A browser view that holds it gives it back first (it keeps no pointer to a gone control).
    HWND holder = ctrl && ctrl->m_hWnd ? ::GetParent(ctrl->m_hWnd) : NULL;
    if (holder && holder != m_hWnd) ::SendMessage(holder, WM_HTML_CTRL_RECLAIM, 0, 0);
    if (ctrl && ctrl->m_hWnd) ctrl->DestroyWindow();
  }
  m_htmlPool.clear();
}

CZephHtmlCtrl* CMainFrame::GetActiveHtmlControl() {
  CStatusTabCtrl* tabs = m_status.m_hWnd ? m_status.GetTabCtrl() : nullptr;
  const int index = tabs && tabs->m_hWnd ? std::max(tabs->GetCurSel(), 0) : 0;
  return index >= 0 && index < int(m_htmlPool.size()) ? m_htmlPool[size_t(index)].get() : nullptr;
}

CZephHtmlCtrl* CMainFrame::GetTabHtmlCtrl() {
  CZephHtmlCtrl* ctrl = GetActiveHtmlControl();
  return ctrl && ctrl->m_hWnd && ::GetParent(ctrl->m_hWnd) == m_hWnd ? ctrl : nullptr;
}

int CMainFrame::NavigateCurrentHtmlView(int nKind, LPCSTR lpszText) {
  if (nKind == 0 || !lpszText || !*lpszText) return 0;
  if (nKind != 1) return 1;
  // A help-menu entry goes to the active page's browser view.
  auto* doc = dynamic_cast<CzephDoc*>(GetActiveChildDocument());
  auto* view = doc ? dynamic_cast<CHtmlViewWnd*>(doc->GetChildView()) : nullptr;
  if (!view) return 0;
  view->ExecHelpMenuItem(lpszText);
  return 1;
}

// ---- appearance after the user's settings were read again

void CMainFrame::ReloadAppearance() {
  if (m_pNoticeWnd && m_pNoticeWnd->m_hWnd) m_pNoticeWnd->Invalidate();
  SendMessageToDescendants(WM_COLORSCHEME_CHANGED, 0, 0, TRUE, TRUE);
  SendMessageToDescendants(WM_USER + 521, 0, 0, TRUE, TRUE);
  if (m_pAuxWnd && m_pAuxWnd->m_hWnd) m_pAuxWnd->SendMessage(WM_USER + 521, 0, 0);
  if (CXTPCommandBars* bars = GetCommandBars())
    for (int i = 0; i < bars->GetCount(); i++) bars->GetAt(i)->Redraw();
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
}
