/*
 * Shows one symbol in a quote line above a tab container, both fed from a single stock key that
 * the window owns. A symbol comes through SetSymbol or inside an order message, and a newly made
 * key goes to ShowKey, which replaces the old one, records the active symbol and then tells the
 * children. Market notifications are matched against the key and passed on with the result. While
 * the key is null nothing is matched or passed on.
 */
#include "MiniTradeQuoteWnd.h"

#include <Order.h>
#include <OrderUtil.h>
#include <StockMgr2.h>
#include <zephStock.h>

#include <algorithm>
#include <memory>

#include "FontMgr2.h"
#include "FontRef.h"
#include "StockMgr.h"
#include "MiniQuoteSearchWnd.h"
#include "OffscreenDC.h"

IMPLEMENT_DYNCREATE(CMiniTradeBaseWnd, CWnd)
IMPLEMENT_DYNCREATE(CMiniTradeQuoteWnd, CMiniTradeBaseWnd)

BEGIN_MESSAGE_MAP(CMiniTradeQuoteWnd, CMiniTradeBaseWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(CMiniTradeQuoteWnd::kMsgDataNotify, OnDataNotify)
  ON_MESSAGE(CMiniTradeQuoteWnd::kMsgOrderSymbol, OnOrderSymbol)
END_MESSAGE_MAP()

namespace {
constexpr DWORD kChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr int kDefaultFontSize = 15;
}  // namespace

CMiniTradeQuoteWnd::CMiniTradeQuoteWnd() {
  m_modeData.UpdateShowInd(0);
  m_modeData.SetFontSize(GetFontMgr2()->StepFontSize(kDefaultFontSize, -1));
  m_modeData.UpdateShowTab(1);
  m_modeData.SetTabAlignType(2);
  m_modeData.SetLayout(1);
}

// The child objects live until here although their windows go with this window, which is why other
// methods test m_hWnd as well as the pointer.
CMiniTradeQuoteWnd::~CMiniTradeQuoteWnd() {
  delete m_pStockKey;
  delete m_pTabContainer;
  delete m_pSearchWnd;
}

// One surface serves all instances, so its content lasts only until the next painter uses it. Fill
// it and copy from it within the same paint, as OnPaint does.
CDC* CMiniTradeQuoteWnd::GetOffscreenDC(int cx, int cy, BOOL bRecreate) {
  static COffscreenDC surface;
  return surface.GetDC(cx, cy, bRecreate);
}

int CMiniTradeQuoteWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CMiniTradeBaseWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The compact windows live above this folder: made by class name, driven through their interfaces.
  CRuntimeClass* pClass = CRuntimeClass::FromName("CZeelTabContainerWnd");
  CObject* pObject = pClass ? pClass->CreateObject() : nullptr;
  m_pTabContainer = dynamic_cast<CWnd*>(pObject);
  ITickChildContainer* pContainer = GetContainer();
  if (!pContainer) {
    // Deletes through pObject because m_pTabContainer is null when the object made is not a CWnd
    // at all.
    delete pObject;
    m_pTabContainer = nullptr;
    return -1;
  }
  const int ids[ITickChildContainer::kChildren] = {0, 0, 0, 0};
  // Titles and the derived class's settings go in before Create, so they are in place when the
  // container's window comes up.
  pContainer->SetTabTitleIds(ids);
  SetupContainer(pContainer);
  if (!m_pTabContainer->Create(NULL, "", kChildStyle, CRect(0, 0, 0, 0), this, kIdContainer)) {
    delete m_pTabContainer;
    m_pTabContainer = nullptr;
    return -1;
  }
  m_pSearchWnd = new CMiniQuoteSearchWnd;
  if (!m_pSearchWnd->Create(NULL, "", kChildStyle, CRect(0, 0, 0, 0), this, kIdLine)) return -1;
  // Registered last, when both children exist. The result is kept so that OnDestroy removes only a
  // registration that was accepted.
  if (g_pStockMgr) m_bNotifyAdded = g_pStockMgr->AddNotifyWnd(m_hWnd) != 0;
  return 0;
}

void CMiniTradeQuoteWnd::OnDestroy() {
  if (g_pStockMgr && m_bNotifyAdded) g_pStockMgr->RemoveNotifyWnd(m_hWnd);
  m_bNotifyAdded = FALSE;
  CMiniTradeBaseWnd::OnDestroy();
}

int CMiniTradeQuoteWnd::GetSearchLineHeight() {
  int h = 0;
  CClientDC dc(this);
  for (int role = 0; role < 2; role++)
    if (CFontRef* pFont = m_modeData.GetFont(role)) h = std::max(h, static_cast<int>(pFont->CalcTextSizeCached(&dc, "國").cy));
  // A tallest text of 18 gives 22; one of 10, or no font at all, gives 16.
  return std::max(16, h + 4);
}

// For a client area of 200 by 100 and a line height of 20, the line goes to (2, 3) with size 196
// by 22 and the container gets the 74 rows from 25 down. A window too low for both gives the
// container height 0, not a negative one.
void CMiniTradeQuoteWnd::Layout() {
  CRect rc;
  GetClientRect(&rc);
  rc.DeflateRect(2, 1);
  rc.top += 2;
  if (m_pSearchWnd && m_pSearchWnd->m_hWnd) {
    const int h = GetSearchLineHeight() + 2;
    m_pSearchWnd->MoveWindow(rc.left, rc.top, rc.Width(), h);
    rc.top += h;
  }
  if (m_pTabContainer && m_pTabContainer->m_hWnd) m_pTabContainer->MoveWindow(rc.left, rc.top, rc.Width(), std::max(0, rc.Height()));
}

void CMiniTradeQuoteWnd::Relayout() {
  // The layout comes first, because the new font changes the line's height and with it the
  // container's size.
  Layout();
  if (auto* pChild = dynamic_cast<ITickChild*>(m_pTabContainer)) pChild->OnFontChange();
}

void CMiniTradeQuoteWnd::OnSize(UINT nType, int cx, int cy) {
  CMiniTradeBaseWnd::OnSize(nType, cx, cy);
  if (cx && cy) Layout();
}

void CMiniTradeQuoteWnd::OnPaint() {
  CPaintDC dc(this);
  IColorScheme* pScheme = GetColorScheme();
  if (!pScheme) return;
  CRect clip;
  dc.GetClipBox(&clip);
  CRect client;
  GetClientRect(&client);
  CDC* pMem = GetOffscreenDC(client.Width(), client.Height(), FALSE);
  CDC* pTo = pMem ? pMem : &dc;
  // The surface is as large as the client area and uses its coordinates, so the clip rectangle
  // serves as both source and target of the copy.
  pTo->FillSolidRect(clip, pScheme->GetColor(20));
  if (pMem) dc.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), pMem, clip.left, clip.top, SRCCOPY);
}

// Takes ownership of pKey, which must be neither null nor the key already held, since that one is
// deleted first. The key and the mode data are set before the children are told, because they read
// both back from this window.
void CMiniTradeQuoteWnd::ShowKey(CStockKey* pKey, const CString& strID) {
  delete m_pStockKey;
  m_pStockKey = pKey;
  m_pStockKey->UpdateQuote();
  m_modeData.SetActiveSymbol(strID, 1, 1);
  if (m_pSearchWnd && m_pSearchWnd->m_hWnd) m_pSearchWnd->SetSymbolText(strID);
  if (auto* pChild = dynamic_cast<ITickChild*>(m_pTabContainer); pChild && m_pTabContainer->m_hWnd) {
    pChild->OnSymbolChange();
    m_pTabContainer->Invalidate(FALSE);
    GetContainer()->RepaintChildren();
  }
}

// The answer is 1 even for an unknown symbol; GetStockKey returning null is what shows the
// difference.
int CMiniTradeQuoteWnd::SetSymbol(const CString& strID) {
  if (m_pStockKey && m_pStockKey->IsMyID(strID)) return 1;
  CStockMgr2* pMgr = StockMgr();
  // Its own key follows the symbol: the strip may be the only window showing it.
  CStockKey* pKey = pMgr ? pMgr->GetNewStockKey(strID, 1, false) : nullptr;
  if (pKey) {
    ShowKey(pKey, strID);
  } else {
    delete m_pStockKey;  // an unknown symbol leaves the strip empty
    m_pStockKey = nullptr;
  }
  return 1;
}

LRESULT CMiniTradeQuoteWnd::OnDataNotify(WPARAM wParam, LPARAM lParam) {
  if (!m_pStockKey) return 0;
  const int nKind = static_cast<int>(wParam);
  const void* pRecord = reinterpret_cast<const void*>(lParam);
  BOOL bMatched = pRecord && m_pStockKey->OnVeltSDataNotify(nKind, pRecord) != 0;
  if (nKind == 6 && pRecord) {
    CString strActive;
    if (!m_modeData.GetActiveSymbol(strActive)) return 0;
    // The record is read as symbol text of at most 20 bytes, so a name filling all 20 needs no
    // ending zero.
    const CString strText(static_cast<const char*>(pRecord), static_cast<int>(strnlen(static_cast<const char*>(pRecord), 20)));
    // A symbol in the selected benchmark list counts as a match too, as the children may draw it
    // beside the active one.
    if (m_modeData.GetShowBenchmark())
      if (CCheckItemList* pList = m_modeData.GetBenchmark(m_modeData.GetBenchmarkSel()))
        for (int i = 0; i < pList->GetCount(); i++)
          if (pList->GetItemText(i).CompareNoCase(strText) == 0) bMatched = TRUE;
    if (strText.CompareNoCase(strActive) == 0) bMatched = TRUE;
  }
  // The quote is refreshed before the children hear of it, so they read the new values. Unmatched
  // notifications are passed on as well, with bMatched false.
  if (bMatched && nKind == 3) m_pStockKey->UpdateQuote();
  if (auto* pChild = dynamic_cast<ITickChild*>(m_pTabContainer); pChild && m_pTabContainer->m_hWnd)
    pChild->OnVeltDataNotify(nKind, pRecord, bMatched);
  if (m_pSearchWnd && m_pSearchWnd->m_hWnd) m_pSearchWnd->OnDataNotify(nKind, pRecord, bMatched);
  return 1;
}

LRESULT CMiniTradeQuoteWnd::OnOrderSymbol(WPARAM, LPARAM lParam) {
  // Works once: the next message is swallowed whatever it carries, and later ones are handled
  // again.
  if (m_bSkipNextOrder) {
    m_bSkipNextOrder = 0;
    return 1;
  }
  const auto* pOrder = reinterpret_cast<const COrder*>(lParam);
  if (!m_bAcceptOrders || !pOrder) return 0;
  const CString strText = pOrder->m_nDealKind == 6
                              ? COrderUtil::MakeFutureMProdID(pOrder->m_strSymbolID, pOrder->m_strSymbolID2)
                              : pOrder->m_strSymbolID;
  CStockMgr2* pMgr = StockMgr();
  CString strID = strText;
  CStockKey* pKey = nullptr;
  if (pOrder->m_nDealKind == 3)
    pKey = ResolveRelatedKey(strText, &strID);
  else if (pMgr)
    pKey = pMgr->GetNewStockKey(strText, 1, false);
  if (!pKey) return 0;
  // The new key belongs to this method until ShowKey takes it. If the symbol is already shown, the
  // current key stays and the new one must be deleted here.
  if (m_pStockKey && m_pStockKey->IsMyID(strID))
    delete pKey;
  else
    ShowKey(pKey, strID);
  m_strSymbol = m_strLastSymbol = strID;
  return 1;
}

CStockKey* CMiniTradeQuoteWnd::ResolveRelatedKey(const CString& strText, CString* pID) {
  CStockMgr2* pMgr = StockMgr();
  if (!pMgr) return nullptr;
  std::unique_ptr<CStockKey> key(pMgr->GetNewStockKey(strText));
  if (!key) return nullptr;
  // The first symbol the market relates to it, else its product's linked futures' underlying.
  CStringArray related;
  if (pMgr->GetRelationIDs(strText, 3, related) > 0) {
    key.reset(pMgr->GetNewStockKey(related[0]));
  } else {
    CString t;
    key->GetFieldString(184, t);
    // Carries the suffix over to the product: "ABC12.XY" with product "ABC" gives "ABC.XY". The
    // search starts at index 1, so a dot in first place does not count as a suffix.
    if (const int dot = strText.ReverseFind('.'); strText.Find('.', 1) > 0 && dot > 0) t += strText.Mid(dot);
    key.reset(pMgr->GetNewStockKey(t));
    // Each further link is optional: without one the key reached so far is the answer. A link that
    // names a symbol whose key cannot be made ends in null.
    if (key && CStaticKey::GetExtAttrField(key->GetIDText(), 17, "V1", t) && !t.IsEmpty()) {
      key.reset(pMgr->GetNewStockKey(t));
      if (key && key->GetSpotID(t) && !t.IsEmpty()) key.reset(pMgr->GetNewStockKey(t));
    }
  }
  if (!key) return nullptr;
  key->GetID(*pID);
  // The keys above only served the lookup; the one handed out is made with the same arguments as
  // in SetSymbol.
  return pMgr->GetNewStockKey(*pID, 1, false);
}
