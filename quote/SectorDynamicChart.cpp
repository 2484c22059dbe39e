// The sector pane's bubble chart: each bubble a member of the shown sector
// (modes 0, 1) or a sector of the market (2, 3), across by its volume share
// (plain or less its base share), up by its change ratio, its area by its
// volume; a tab strip under the plot picks the mode.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>

#include <VeltProxy.h>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "DrawHelpers.h"
#include "FontRef.h"
#include "IStockMgr.h"
#include "ModeData.h"
#include "OffscreenDC.h"
#include "PageView.h"
#include "PaneWnd.h"
#include "SectorModeData.h"
#include "SectorPaneWnd.h"
#include "SectorViews.h"
#include "StockList.h"
#include "TradeUtil.h"
#include "ZephAppBase.h"

namespace {

// The lowest 32-bit integer marks an integer field without a value. It has to be tested for,
// because it would otherwise pass as a huge negative number.
constexpr int kNoValue = static_cast<int>(0x80000000u);
constexpr UINT_PTR kRotateTimer = 1001;
constexpr UINT_PTR kLoadTimer = 1002;
// Height in pixels of the strip that LayoutTabs puts at the bottom. OnPaint and PrintChart take
// the same height off the drawing area, so the plot ends where the tabs begin.
constexpr int kTabHeight = 18;
constexpr UINT kIdsYTitle = 62696;
constexpr UINT kIdsVolumeTitle = 40307;
constexpr UINT kIdsXTitle = 40314;          // modes 0 and 2; 40315 the relative modes
constexpr char kPoolOwner[] = "AdvPaneWnd";  // the pane's own pools' owner
constexpr int kMembersBlock = 37;           // an index's members
constexpr size_t kIDBytes = 20;

// Reads the ID at the head of a notification record. At most 19 of its 20 bytes are taken, so an
// ID without a terminator cannot run on into the data behind it.
CString RecordID(const void* pRecord) {
  const char* p = static_cast<const char*>(pRecord);
  return CString(p, static_cast<int>(strnlen(p, kIDBytes - 1)));
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. The result is a long, so callers that
// pair it with std::max write 1L or 2L.
long RoundHalfAway(double v) { return std::lround(v); }

// A member's share of the total volume. The market indexes count their
// volume in the members' unit; futures by the market index's divisor.
BOOL VolumeShare(CStockKey* k, int v, double total, CStockKey* pIndex0, double* pShare) {
  // For type 16 the total is multiplied by the divisor: v = 200, d = 4 and total = 1000 give 200 *
  // 100 / 4000 = 5 percent.
  if (k->GetSymbolType() == 16) {
    int d = pIndex0->GetField(128);
    // Without a divisor there is no share, and Calc ends its loop there. A divisor of 0 counts as
    // 1, which avoids dividing by zero.
    if (d == kNoValue) return FALSE;
    if (d == 0) d = 1;
    *pShare = v * 100.0 / (d * total);
    return TRUE;
  }
  *pShare = v * 100.0 / total;
  return TRUE;
}

// Field 177 is a fraction; the chart's share is in percent.
double BaseShare(CStockKey* k) {
  CString text;
  const double v = k->GetDoubleFieldString(177, text, 0);
  // 0.25 becomes 25. A missing field comes back as -1.0, which Calc takes as no base share and
  // plots at x = 0.
  return v == -2147483648.0 ? -1.0 : v * 100.0;
}

}  // namespace

// ---- CSectorBubbleData

BOOL CSectorBubbleData::CalcTotal(CStockKey* pIndex0, CStockKey* pIndex1, double* pLast) {
  // Adds up the volumes the shares are divided by and hands back that of the last index counted.
  // Volumes of 3000 and 2000 give m_dTotal = 5000 and *pLast = 2000; the first index alone gives
  // 3000 for both. FALSE when the first index is not valid or a counted one has no positive
  // volume, and Calc then figures no shares.
  if (!pIndex0 || !pIndex0->IsQuoteValid()) return FALSE;
  const int v0 = pIndex0->GetField(52);
  if (v0 == kNoValue || v0 <= 0) return FALSE;
  m_dTotal = v0;
  *pLast = v0;
  if (pIndex1 && pIndex1->IsQuoteValid()) {
    const int v1 = pIndex1->GetField(52);
    if (v1 == kNoValue || v1 <= 0) return FALSE;
    m_dTotal += v1;
    *pLast = v1;
  }
  return TRUE;
}

// Works in passes: match the records to the entries, take the change ratios, then the volume
// shares, and sort at the end. The ranges grow along with the values, since CalcLayout and
// ValueToPixel scale the plot by them; they start with a width of their own, so an empty list
// still gives usable axes.
void CSectorBubbleData::Calc(int nMode, CStockKey* pIndex0, CStockKey* pIndex1, const std::vector<Entry>& entries) {
  m_dMaxY = 1;
  m_dMinY = -1;
  m_dMaxX = 1;
  m_dMinX = 0;
  // The records follow the entries; a resize keeps what is already there.
  if (m_recs.size() != entries.size()) m_recs.resize(entries.size());
  for (size_t i = 0; i < entries.size(); i++) {
    CStockKey* k = entries[i].pKey;
    if (!k) continue;
    // The last call left the records in volume order, so a slot may hold another symbol. It is
    // blanked then, or the old symbol's figures would show under the new ID.
    if (m_recs[i].strID != k->GetIDText()) m_recs[i] = SectorBubbleRec();
    m_recs[i].strID = k->GetIDText();
    m_recs[i].strName = entries[i].strName;
  }
  if (pIndex0 && pIndex0->IsQuoteValid())
    for (size_t i = 0; i < entries.size(); i++) {
      CStockKey* k = entries[i].pKey;
      m_recs[i].y = 0;
      if (!k || !k->IsQuoteValid()) continue;
      const int r = k->GetField(79);
      if (r == kNoValue) continue;
      // Field 79 counts hundredths of a percent: 250 becomes 2.5.
      m_recs[i].y = r * 0.01;
      m_dMaxY = std::max(m_dMaxY, m_recs[i].y);
      m_dMinY = std::min(m_dMinY, m_recs[i].y);
    }
  // One percent of room above and below: ratios from -3 to 4 give an axis from -4 to 5, and no
  // ratios at all give -2 to 2.
  m_dMaxY += 1;
  m_dMinY -= 1;
  const BOOL relative = nMode == 1 || nMode == 3;
  if (relative) m_dMinX = -1;
  double last = 0;
  if (CalcTotal(pIndex0, pIndex1, &last)) {
    for (size_t i = 0; i < entries.size(); i++) {
      CStockKey* k = entries[i].pKey;
      SectorBubbleRec& rec = m_recs[i];
      if (!k) continue;
      const int v = k->GetField(52);
      if (!relative) {
        // Cleared before the checks, so a symbol that fails them is left with volume 0, which
        // DrawBubbles leaves out.
        rec.nVolume = 0;
        rec.x = 0;
        if (v == kNoValue || v >= m_dTotal) continue;
        double s = 0;
        if (!VolumeShare(k, v, m_dTotal, pIndex0, &s)) break;
        rec.nVolume = v;
        rec.x = s;
        m_dMaxX = std::max(m_dMaxX, s);
        continue;
      }
      // Relative: against the last index's volume, not the total.
      if (!k->IsQuoteValid() || v < 0 || v == kNoValue || v >= last) continue;
      double s = 0;
      if (!VolumeShare(k, v, m_dTotal, pIndex0, &s)) break;
      rec.nVolume = v;
      const double b = BaseShare(k);
      // The distance in percentage points: a share of 12 against a base of 10 plots at 2, against
      // a base of 15 at -3. If either is missing the bubble stays on the zero line.
      rec.x = s != -1.0 && b != -1.0 ? s - b : 0;
      m_dMaxX = std::max(m_dMaxX, rec.x);
      m_dMinX = std::min(m_dMinX, rec.x);
    }
  }
  // Half as much room again on the left: -4 becomes -6.
  if (relative) m_dMinX += m_dMinX * 0.5;
  // The largest volume comes first, so small bubbles are painted over big ones and stay reachable
  // for the mouse. From here on records and entries no longer match by index, so a step that pairs
  // them has to come before this one.
  std::stable_sort(m_recs.begin(), m_recs.end(),
                   [](const SectorBubbleRec& a, const SectorBubbleRec& b) { return a.nVolume > b.nVolume; });
  // The same margin on the right: 20 becomes 30. The range starts at 1 and so ends at 1.5 or more,
  // which lets ValueToPixel divide by it.
  m_dMaxX += m_dMaxX * 0.5;
}

// ---- CSectorDynamicTabCtrl

void CSectorDynamicTabCtrl::FillTabs(int nMode) {
  // Emptied first, so a second call does not double the tabs.
  DeleteAllItems();
  for (int i = 0; i < 4; i++) {
    CString s;
    s.LoadString(ModeText(i));
    InsertItem(-1, s);
  }
  ShowMenuButton(FALSE);
  if (nMode >= 0 && nMode < 4) SetCurSel(nMode, FALSE);
  if (m_hWnd) RecalcLayout();
}

// ---- CSectorDynamicChartWnd

BEGIN_MESSAGE_MAP(CSectorDynamicChartWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_TIMER()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_KEYDOWN()
  ON_CONTROL(1, kTabID, OnModeTabChange)
  ON_MESSAGE(WM_COLORSCHEME_CHANGED, OnColorChange)
  ON_MESSAGE(WM_USER + 521, OnFontChange)
  ON_MESSAGE(WM_DATA_RESET, OnDataReset)
END_MESSAGE_MAP()

COLORREF CSectorDynamicChartWnd::BubbleColor(int nIndex) {
  static const COLORREF kColors[30] = {
      0x1B75BC, 0x98712F, 0xFD9A23, 0xFF01FF, 0xB20443, 0x588528, 0x50CBFD, 0x37CEC7, 0x0000FF, 0xF287B6,
      0x008379, 0xEE105A, 0xCDE5A5, 0x8787FB, 0xC69C6D, 0x6DCFF6, 0xFAA61A, 0x8FC63D, 0xFFF200, 0xEE105A,
      0xA77C50, 0x87FAFA, 0xFDC7CA, 0xFE6AFE, 0x4E4EFF, 0xABA000, 0xA527A3, 0x00AEEF, 0xCEB1B1, 0x008379};
  // The double remainder keeps a negative index inside the table: -1 gives (-1 + 30) % 30 = 29,
  // and 30 starts over at 0.
  return kColors[((nIndex % 30) + 30) % 30];
}

// Takes the plot's width over its height and returns the part of the plot's area that a bubble
// with the whole volume would cover, before the doubling in DrawBubbles. The part is largest,
// 1/12, from 0.8 up to just under 1.0.
double CSectorDynamicChartWnd::AreaFactor(double b) {
  if (b < 0.5) return 1.0 / 48;
  if (b < 0.6) return 1.0 / 36;
  if (b < 0.7) return 1.0 / 30;
  if (b < 0.8) return 1.0 / 24;
  if (b < 1.0) return 1.0 / 12;
  if (b < 1.5) return 1.0 / 16;
  if (b < 2.0) return 1.0 / 20;
  return 1.0 / 24;
}

CSectorPaneWnd* CSectorDynamicChartWnd::Pane() const {
  // GetParent needs a window, so without one the answer is null, as it is under a parent of
  // another class. Callers have to test for null.
  return m_hWnd ? dynamic_cast<CSectorPaneWnd*>(GetParent()) : nullptr;
}

CSectorModeData* CSectorDynamicChartWnd::Settings() const {
  CSectorPaneWnd* p = Pane();
  return p ? p->GetSectorModeData() : nullptr;
}

BOOL CSectorDynamicChartWnd::Create(CWnd* pParent, UINT nID) {
  return CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pParent, nID);
}

int CSectorDynamicChartWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The chart cannot be created without its tab strip. The tip further down is optional, and
  // OnMouseMove checks for its window before using it.
  if (!m_wndTab.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), this, kTabID)) return -1;
  SetTimer(kRotateTimer, 3000, nullptr);
  // Twice a second OnTimer tries again to load the list the current mode needs, as long as that
  // list is empty.
  SetTimer(kLoadTimer, 500, nullptr);
  // Setting a maximum width makes the tip control honour the line breaks in the bubble texts; one
  // this large adds no breaks of its own.
  if (m_tip.Create(this, TTS_NOPREFIX)) m_tip.SetMaxTipWidth(0x7FFFFFFF);
  return 0;
}

void CSectorDynamicChartWnd::OnDestroy() {
  KillTimer(kRotateTimer);
  KillTimer(kLoadTimer);
  m_bubbles.clear();
  CWnd::OnDestroy();
}

void CSectorDynamicChartWnd::InitChart() {
  // Works once. The pools are set up before anything is loaded into them, and the window must
  // already sit under its pane, since the lists and the settings are reached through Pane().
  if (m_bInit) return;
  m_pool.Init(kPoolOwner);
  m_poolSecond.Init(kPoolOwner);
  m_poolMembers.Init(kPoolOwner);
  LoadSectorList();
  LoadMembers();
  SelectSecondIndex();
  if (CSectorModeData* d = Settings()) {
    m_nMode = std::clamp(d->GetDynamic(), 0, 3);
    if (CFontRef* f = d->GetFont(0)) m_wndTab.SetTabFont(f->GetFont(), FALSE);
  }
  m_wndTab.FillTabs(m_nMode);
  // From here on OnSize lays out the tabs and ShowChart loads and frees the lists; before this
  // they do neither.
  m_bInit = TRUE;
  LayoutTabs();
}

// Modes 2 and 3 show the sectors of the market the shown sector belongs to.
void CSectorDynamicChartWnd::LoadSectorList() {
  // Pool and list are emptied together, so a load that fails further down leaves both empty and
  // the load timer can try again.
  m_pool.ClearPoolStockKey();
  m_arrSectors.RemoveAll();
  CSectorPaneWnd* p = Pane();
  CStockKey* k0 = p ? p->GetIndexKey(0) : nullptr;
  if (!k0) return;
  const int ex = k0->GetExchID();
  // The exchange of the pane's first index picks the groups. For an exchange that is not named
  // here the string is empty and no list is loaded.
  const char* groups = ex == 1 || ex == 2 ? "G00010,G10010050" : ex == 7 ? "G02040,G12M20050"
                       : ex == 8 || ex == 9 ? "G02040,G12M10050" : "";
  const auto& fn = GetModeDataHooks().fnStockMgr;
  IStockMgr* pMgr = fn ? fn() : nullptr;
  if (!*groups || !pMgr) return;
  CListID id;
  id.SetData(2, groups, 1);
  CStockList* pList = nullptr;
  if (!pMgr->CreateSymbolList(&id, &pList, 0) || !pList) return;
  for (int i = 0; i < pList->GetCount(); i++) {
    CString sid;
    // An ID is listed only when the pool took it, so Entries and KeyOf can look its key up there.
    if (pList->GetSymbolID(i, sid) && m_pool.AddPoolStockKey(sid, 0, 1, 1)) {
      m_arrSectors.Add(sid);
      if (CStockKey* k = m_pool.GetPoolStockKey(sid)) {
        k->UpdateQuote();
        k->UpdateTick(1, 0, 0);
      }
    }
  }
  // CreateSymbolList hands the list over, so it is freed here, after its IDs have gone into
  // m_arrSectors.
  delete pList;
}

std::vector<CSectorBubbleData::Entry> CSectorDynamicChartWnd::Entries() {
  std::vector<CSectorBubbleData::Entry> out;
  CSectorPaneWnd* p = Pane();
  if (!p) return out;
  // Modes 0 and 1 take the members, 2 and 3 the sectors. Members and their names share an index,
  // so the two arrays must grow and shrink together.
  if (m_nMode < 2) {
    for (INT_PTR i = 0; i < m_arrMembers.GetSize(); i++)
      out.push_back({m_poolMembers.GetPoolStockKey(m_arrMembers[i]), m_arrMemberNames[i]});
    return out;
  }
  for (INT_PTR i = 0; i < m_arrSectors.GetSize(); i++) {
    CStockKey* k = m_pool.GetPoolStockKey(m_arrSectors[i]);
    CString name;
    if (k) k->GetName(name);
    out.push_back({k, name});
  }
  return out;
}

CString CSectorDynamicChartWnd::GetSectorMemberIDs(CStockKey* pSectorKey) {
  if (!pSectorKey) return CString();
  // Asks for the block and reads at once what is there. If the list has not come yet the result is
  // empty, and OnDataNotify loads the members again when the block arrives.
  pSectorKey->UpdateDBData(kMembersBlock, "");
  CStringArray* item = pSectorKey->GetDBItemStringArrayAt(kMembersBlock, 0, "");
  return item && item->GetSize() > 0 ? GetListMemberIDs(item->GetAt(0)) : CString();
}

CString CSectorDynamicChartWnd::GetListMemberIDs(const CString& strList) {
  CString ids;
  BaseAttr* recs = nullptr;
  int count = 0;
  if (strList.IsEmpty() || !VeltGetBaseAttrs(strList, &recs, &count, 1) || !recs) return ids;
  for (int i = 0; i < count; i++) {
    const char* id = recs[i].info.id;
    // A comma follows each ID and the last one is deleted below, so A and B give "A,B". strnlen
    // stops at the end of the field when an ID fills it without a terminator.
    if (id[0]) ids += CString(id, static_cast<int>(strnlen(id, sizeof recs[i].info.id))) + ",";
  }
  // The buffer came from VeltGetBaseAttrs and goes back through the matching function; the string
  // already has its own copy of the IDs.
  VeltFreeBuffer(recs);
  if (!ids.IsEmpty()) ids.Delete(ids.GetLength() - 1);
  return ids;
}

void CSectorDynamicChartWnd::ClearMembers() {
  // The keys leave the pool first, while the array still holds the IDs that name them.
  for (INT_PTR i = 0; i < m_arrMembers.GetSize(); i++) m_poolMembers.DelPoolStockKey(m_arrMembers[i]);
  m_arrMembers.RemoveAll();
  m_arrMemberNames.RemoveAll();
  m_strSectorID.Empty();
}

// Prefers the member list of the active row's sector and falls back to the pane's own rows. The
// arrays are filled by adding, so they have to be empty on entry, as they are after ClearMembers.
void CSectorDynamicChartWnd::LoadMembers() {
  CSectorPaneWnd* p = Pane();
  CSectorModeData* d = Settings();
  if (!p || !d) return;
  const CString active = d->GetActiveSymbolID(0);
  int row = -1;
  // Ends at the first match. Without an active symbol the loop does not run, row stays -1 and the
  // rows are used.
  for (int r = 0; !active.IsEmpty() && r < p->GetSymbolCount() && row < 0; r++) {
    char id[64] = "";
    if (p->GetRowSymbolID(r, id) && active.CompareNoCase(id) == 0) row = r;
  }
  const CString ids = row >= 0 ? GetSectorMemberIDs(p->GetRowStockKey(row)) : CString();
  if (!ids.IsEmpty()) {
    // Set on this branch only. Left empty for plain rows, it tells OnDataNotify that a member list
    // arriving later should still take their place.
    m_strSectorID = active;
    CTradeUtil::SplitToStringArrayAll(ids, ',', m_arrMembers);
  } else {
    // Rows that are stocks themselves are what the chart shows.
    for (int r = 0; r < p->GetSymbolCount(); r++) {
      char id[64] = "";
      CString name;
      if (!p->GetRowSymbolID(r, id) || !id[0]) continue;
      p->GetRowDisplayName(r, name);
      m_arrMembers.Add(id);
      m_arrMemberNames.Add(name);
    }
  }
  for (INT_PTR i = 0; i < m_arrMembers.GetSize(); i++) {
    CStockKey* k = m_poolMembers.AddPoolStockKey(m_arrMembers[i], 0, 1, 1)
                       ? m_poolMembers.GetPoolStockKey(m_arrMembers[i]) : nullptr;
    if (k) {
      k->UpdateQuote();
      k->UpdateTick(1, 0, 0);
    }
    // IDs split from a member list bring no names, so each is read from its key. Names taken from
    // the rows are already in place and stay. An empty name is added too, which keeps both arrays
    // the same length.
    if (i >= m_arrMemberNames.GetSize()) {
      CString name;
      if (k) k->GetName(name);
      m_arrMemberNames.Add(name);
    }
  }
}

void CSectorDynamicChartWnd::ReloadMembers() {
  ClearMembers();
  LoadMembers();
  // The selected symbol may not be among the new members, so the selection and its trail go as
  // well.
  m_strSelected.Empty();
  m_trail.clear();
  Refresh();
}

void CSectorDynamicChartWnd::CalcPoints() {
  CSectorPaneWnd* p = Pane();
  m_data.Calc(m_nMode, p ? p->GetIndexKey(0) : nullptr, GetSecondKey(), Entries());
}

int CSectorDynamicChartWnd::SelectSecondIndex() {
  // Emptied first, so for an exchange without a second index GetSecondKey gives null and the
  // shares count against the first index alone.
  m_strSecondID.Empty();
  m_poolSecond.ClearPoolStockKey();
  CSectorPaneWnd* p = Pane();
  CStockKey* k0 = p ? p->GetIndexKey(0) : nullptr;
  if (!k0) return 0;
  const int ex = k0->GetExchID();
  CString id;
  if (ex >= 1 && ex <= 3)
    id = p->GetSubExchange() == "T" ? "OTC.TW" : p->GetSubExchange() == "O" ? "TSE.TW" : "";
  else if (ex == 8)
    id = "399001.SZ";
  if (!id.IsEmpty() && m_poolSecond.AddPoolStockKey(id, 0, 1, 1)) m_strSecondID = id;
  for (CStockKey* k : {GetSecondKey(), k0})
    if (k) {
      k->UpdateQuote();
      k->UpdateTick(1, 0, 0);
    }
  return 1;
}

CStockKey* CSectorDynamicChartWnd::GetSecondKey() {
  return m_strSecondID.IsEmpty() ? nullptr : m_poolSecond.GetPoolStockKey(m_strSecondID);
}

// Hidden, the chart holds no quotes; shown, the second index and the
// market's sectors are taken again.
void CSectorDynamicChartWnd::ShowChart(BOOL bShow) {
  m_bShown = bShow;
  // Before InitChart the pools are not set up, so only the flag is kept.
  if (!m_bInit) return;
  if (bShow) {
    m_bReloadPending = FALSE;
    if (m_arrSectors.IsEmpty()) LoadSectorList();
    if (m_arrMembers.IsEmpty()) LoadMembers();
    SelectSecondIndex();
  } else {
    m_pool.ClearPoolStockKey();
    m_arrSectors.RemoveAll();
    ClearMembers();
    m_poolMembers.ClearPoolStockKey();
    m_poolSecond.ClearPoolStockKey();
    m_strSecondID.Empty();
  }
}

void CSectorDynamicChartWnd::OnDataNotify(int nKind, const void* pRecord) {
  // These two kinds only have the second index chosen again. A hidden window notes that this is
  // due, and ShowChart does it when the chart is shown.
  if (nKind == 1 || nKind == 2) {
    if (m_hWnd && IsWindowVisible())
      SelectSecondIndex();
    else
      m_bReloadPending = TRUE;
    return;
  }
  // The other kinds go to all three pools ahead of the filter below, which decides only about this
  // chart's own reload and repaint.
  m_poolSecond.DoVeltSDataNotify(nKind, pRecord);
  m_pool.DoVeltSDataNotify(nKind, pRecord);
  m_poolMembers.DoVeltSDataNotify(nKind, pRecord);
  // A quote or trade of a bubble or of an index the shares count against
  // repaints the chart; so does a ready member list (block 37) of one.
  if (!pRecord || !((nKind >= 3 && nKind <= 6) || nKind == 8)) return;
  if (nKind == 8) {
    int32_t block = 0;
    // The block number stands behind the 20-byte ID; memcpy reads it whatever the alignment of the
    // record.
    std::memcpy(&block, static_cast<const char*>(pRecord) + 20, sizeof block);
    if (block != kMembersBlock) return;
  }
  const CString id = RecordID(pRecord);
  // Holds only while the rows stand in for the members. Once m_strSectorID is set, another arrival
  // of the list does not load everything again.
  if (nKind == 8 && m_nMode < 2 && m_strSectorID.IsEmpty() && m_bInit) {
    // The selected sector's members have come: they take the rows' place.
    CSectorModeData* d = Settings();
    if (d && id.CompareNoCase(d->GetActiveSymbolID(0)) == 0) {
      ReloadMembers();
      return;
    }
  }
  CSectorPaneWnd* p = Pane();
  CStockKey* k0 = p ? p->GetIndexKey(0) : nullptr;
  CStockKey* k2 = GetSecondKey();
  BOOL concerns = (k0 && id.CompareNoCase(k0->GetIDText()) == 0) || (k2 && id.CompareNoCase(k2->GetIDText()) == 0);
  // KeyOf looks only in the list of the current mode, so a quote for a symbol that is in the other
  // list alone causes no repaint.
  if (!concerns) concerns = KeyOf(id) != nullptr;
  if (!concerns) return;
  if (nKind == 3) {
    // A new quote: what was figured from the old one goes, the repaint figures it again.
    m_bubbles.clear();
    m_tips.clear();
    m_trail.clear();
    m_data = CSectorBubbleData();
  }
  Refresh();
}

CStockKey* CSectorDynamicChartWnd::KeyOf(const CString& strID) {
  if (m_nMode >= 2) return m_pool.GetPoolStockKey(strID);
  for (INT_PTR i = 0; i < m_arrMembers.GetSize(); i++)
    if (strID.CompareNoCase(m_arrMembers[i]) == 0) return m_poolMembers.GetPoolStockKey(m_arrMembers[i]);
  return nullptr;
}

// The day's minute bars of the selected symbol against the indexes' running
// volume: one point per bar, then the current quote.
BOOL CSectorDynamicChartWnd::BuildTrail(const CString& strID) {
  // Emptied before the checks, so after FALSE DrawTrail has nothing to draw. The points are kept
  // in pixels, which is why Draw calls this after CalcLayout.
  m_trail.clear();
  CSectorPaneWnd* p = Pane();
  CStockKey* k0 = p ? p->GetIndexKey(0) : nullptr;
  CStockKey* ks = strID.IsEmpty() ? nullptr : KeyOf(strID);
  if (!k0 || !k0->IsQuoteValid() || !ks || !ks->IsQuoteValid()) return FALSE;
  CStockKey* k2 = GetSecondKey();
  // An invalid second index is treated as absent, or its missing bars would hold back the whole
  // trail.
  if (k2 && !k2->IsQuoteValid()) k2 = nullptr;
  CStockKey* keys[3] = {k0, k2, ks};
  ZephMinTick* bars[3] = {};
  int counts[3] = {};
  for (int i = 0; i < 3; i++)
    if (keys[i]) {
      keys[i]->UpdateTick(1, 0, 0);
      counts[i] = keys[i]->GetNewMinTickData(1, 2, &bars[i], 1);
    }
  std::map<int, std::array<int, 3>> at;  // bar time to each series' position
  for (int i = 0; i < 3; i++)
    for (int b = 0; b < counts[i] && bars[i]; b++) {
      // The series may have gaps at different times, so bars are matched by time and not by
      // position. -1 stands for no bar: {5, -1, 4} means that only the second index has none at
      // that time.
      auto [it, fresh] = at.try_emplace(bars[i][b].time, std::array<int, 3>{-1, -1, -1});
      it->second[static_cast<size_t>(i)] = b;
    }
  int n = std::min(counts[2], counts[0]);
  if (k2) n = std::min(n, counts[1]);
  // Usual counts take each bar: 270 / 30000 is 0 and becomes 1. From 60000 bars on the step is 2
  // or more, which limits the number of points.
  const int step = std::max(1, n / 30000);
  const bool relative = m_nMode == 1 || m_nMode == 3;
  CString baseText;
  const double base = ks->GetDoubleFieldString(177, baseText, 0);
  auto add = [&](double W, double w, double r) {
    // W is the indexes' volume so far and w the symbol's: 30 of 600 is 5 percent. In the relative
    // modes the base share comes off, so 0.02 leaves 3; without a base x is 0.
    double x = w * 100 / W;
    if (relative) x = base == -2147483648.0 ? 0 : x - base * 100;
    const CPoint pt = ValueToPixel(x, r);
    if (m_rcPlot.PtInRect(pt)) m_trail.push_back(pt);
  };
  const int ref = ks->GetField(6);
  double sums[3] = {};
  for (int b = step; b < n; b += step) {
    const ZephMinTick& bar = bars[2][b];
    const auto& pos = at[bar.time];
    // A bar without a match in the first index gives no point and adds nothing to the sums.
    if (pos[0] < 0) continue;
    sums[0] += bars[0][pos[0]].volume;
    if (k2) {
      if (pos[1] < 0) continue;
      sums[1] += bars[1][pos[1]].volume;
    }
    sums[2] += bar.volume;
    const double W = sums[0] + sums[1], w = sums[2];
    // This also keeps the division in add away from zero.
    if (w <= 0 || W <= 0) continue;
    // A close of 51 against a reference of 50 is 2 percent. A reference that is 0 or missing gives
    // 0.
    const double r = ref && ref != kNoValue ? (bar.close - ref) * 100.0 / ref : 0;
    if (r < -100 || r > 100) {
      // The time counts the seconds of the day: 32700 is logged as 09:05.
      g_ZephLog(64).Write("SectorDynamic %02d:%02d: Dirty Data -- ChangeRatio \n", bar.time / 3600,
                          bar.time / 60 % 60);
      continue;
    }
    add(W, w, r);
  }
  // The bar arrays belong to this method, and a return placed above this line would leak them.
  // delete[] on one that stayed null does nothing.
  for (int i = 0; i < 3; i++) delete[] bars[i];
  // The current quote closes the trail.
  const int v0 = k0->GetField(52), v2 = k2 ? k2->GetField(52) : 0, vs = ks->GetField(52), chg = ks->GetField(79);
  if (v0 != kNoValue && v0 > 0 && v2 != kNoValue && vs != kNoValue && vs > 0 && chg != kNoValue)
    add(static_cast<double>(v0) + v2, vs, chg * 0.01);
  return TRUE;
}

// A red marker at the start and the path through every point, inside the plot.
void CSectorDynamicChartWnd::DrawTrail(CDC* pDC) {
  if (m_trail.empty()) return;
  // Saved and restored so that the clip to the plot does not reach later drawing on the same
  // context.
  const int saved = pDC->SaveDC();
  pDC->IntersectClipRect(&m_rcPlot);
  const CPoint& a = m_trail.front();
  CRgn outer, inner;
  // A hollow square: 8 by 8 pixels less the inner 4 by 4 leaves a frame 2 pixels thick, with its
  // right edge at the first point.
  outer.CreateRectRgn(a.x - 8, a.y - 4, a.x, a.y + 4);
  inner.CreateRectRgn(a.x - 6, a.y - 2, a.x - 2, a.y + 2);
  outer.CombineRgn(&outer, &inner, RGN_DIFF);
  CBrush red(RGB(255, 0, 0));
  pDC->FillRgn(&outer, &red);
  CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
  CPen* pOld = pDC->SelectObject(&pen);
  pDC->MoveTo(a);
  for (size_t i = 1; i < m_trail.size(); i++) pDC->LineTo(m_trail[i]);
  // The old pen goes back before the local one is destroyed, since a GDI object should not be
  // deleted while it is selected.
  pDC->SelectObject(pOld);
  pDC->RestoreDC(saved);
}

void CSectorDynamicChartWnd::SetMode(int nMode) {
  // Tabs, keys and the rotation timer all come through here, so the range is enforced in this one
  // place: -1 becomes 0.
  nMode = std::clamp(nMode, 0, 3);
  m_strSelected.Empty();
  m_trail.clear();
  m_nMode = nMode;
  if (CSectorModeData* d = Settings()) d->SetDynamic(nMode);
  // Compared first, so a change that came from the strip itself is not set there a second time.
  if (m_wndTab.m_hWnd && m_wndTab.GetCurSel() != nMode) m_wndTab.SetCurSel(nMode, FALSE);
  if (m_hWnd) Invalidate(FALSE);
}

void CSectorDynamicChartWnd::Reset(BOOL bReload) {
  // With FALSE the figures are only forgotten, and the next drawing makes them again. With TRUE
  // the order counts: members are cleared before loading because loading adds to the arrays, and
  // the second index is chosen before CalcPoints because its volume is part of the total.
  m_bubbles.clear();
  m_tips.clear();
  m_trail.clear();
  m_data = CSectorBubbleData();
  if (bReload) {
    LoadSectorList();
    ClearMembers();
    LoadMembers();
    SelectSecondIndex();
    CalcPoints();
    if (m_hWnd) Invalidate(FALSE);
  }
}

void CSectorDynamicChartWnd::LayoutTabs() {
  if (!m_hWnd || !m_wndTab.m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  m_wndTab.MoveWindow(0, rc.Height() - kTabHeight, rc.Width(), kTabHeight, TRUE);
  m_wndTab.ShowWindow(SW_SHOW);
  Invalidate(FALSE);
}

void CSectorDynamicChartWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (nType != SIZE_MINIMIZED && cx && cy && m_bInit) LayoutTabs();
}

void CSectorDynamicChartWnd::CalcLayout(const CRect& rcClient) {
  m_rcPlot = rcClient;
  m_rcPlot.DeflateRect(10, 10);
  m_rcPlot.bottom -= 20;
  // Room left of the y axis for its labels.
  const int tw = 48;
  const double w = m_rcPlot.Width();
  if (m_nMode == 0 || m_nMode == 2) {
    // These modes have no negative shares, so the axis stands just behind the room for its labels.
    m_nZeroX = m_rcPlot.left + tw;
  } else {
    const double span = m_data.m_dMaxX - m_data.m_dMinX;
    // Zero lies where the negative part of the span ends: -2 to 8 on a width of 500 puts it 100
    // pixels in. If that is within 48 pixels of either edge, it is moved 48 pixels inwards for the
    // labels.
    const int z = m_rcPlot.left + static_cast<int>(span > 0 ? std::fabs(m_data.m_dMinX) / span * w : 0);
    m_nZeroX = z < m_rcPlot.left + tw ? z + tw : z + tw > m_rcPlot.right ? z - tw : z;
  }
  const double spanY = m_data.m_dMaxY - m_data.m_dMinY;
  // Counted down from the top: a range from -2 to 4 on a height of 300 puts zero 200 pixels down.
  m_nZeroY = m_rcPlot.top + static_cast<int>(spanY > 0 ? m_data.m_dMaxY / spanY * m_rcPlot.Height() : 0);
}

CPoint CSectorDynamicChartWnd::ValueToPixel(double x, double y) const {
  // Each side of zero is scaled by its own range, so one percent on the left may be wider or
  // narrower than on the right. CalcLayout has to have set the zero point for the current data.
  // With m_dMinX at 0 a negative x stays on the axis.
  int px = m_nZeroX;
  if (x >= 0)
    px = static_cast<int>(x / m_data.m_dMaxX * (m_rcPlot.right - m_rcPlot.left - m_nZeroX) + m_nZeroX);
  else if (m_data.m_dMinX != 0)
    px = static_cast<int>(m_nZeroX - m_nZeroX * (-x / std::fabs(m_data.m_dMinX)));
  const double spanY = m_data.m_dMaxY - m_data.m_dMinY;
  // Screen y grows downwards, hence the minus: y = 2 with a span of 6 on a height of 300 lies 100
  // pixels above zero.
  const int py = static_cast<int>(m_nZeroY - (spanY > 0 ? y / spanY : 0) * (m_rcPlot.bottom - m_rcPlot.top));
  return CPoint(px, py);
}

int CSectorDynamicChartWnd::CalcBubbleRadius(int nVolume) const {
  if (m_data.m_dTotal <= 0 || nVolume <= 0) return 0;
  const double w = m_rcPlot.Width(), h = m_rcPlot.Height();
  if (w <= 0 || h <= 0) return 0;
  // The circle's area is the plot's area times AreaFactor times the volume's share, and the last
  // number is about 1 / pi. On 400 by 300 with a share of 10 percent: 120000 / 16 * 0.1 = 750,
  // times 0.3183 is 239, and the root rounds to 15.
  const double r = std::sqrt(w * h * AreaFactor(w / h) * (nVolume / m_data.m_dTotal) * 0.31831015504887655);
  return std::max(2L, RoundHalfAway(r));
}

// The bubble drawn last (on top) is found first.
CString CSectorDynamicChartWnd::HitTest(CPoint pt) const {
  for (auto it = m_bubbles.rbegin(); it != m_bubbles.rend(); ++it)
    if (it->rgn && it->rgn->PtInRegion(pt)) return it->strID;
  return CString();
}

CString CSectorDynamicChartWnd::GetTipText(const CString& strID) const {
  auto it = m_tips.find(strID);
  return it == m_tips.end() ? CString() : it->second;
}

void CSectorDynamicChartWnd::DrawGrid(CDC* pDC) {
  CSectorModeData* d = Settings();
  CFontRef* f = d ? d->GetFont(1) : nullptr;
  CFont* pOld = f && f->GetFont() ? pDC->SelectObject(f->GetFont()) : nullptr;
  const int mode = pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(SectorColor(this, 21));
  const CSize ext = pDC->GetTextExtent("--00.00%");
  // Lines stand about two text heights apart: a span of 12, a text height of 15 and a plot height
  // of 300 give 12 * 30 / 300 = 1.2, rounded to 1. The lower limit of 1 also keeps the loops below
  // moving forward.
  const double stepY = std::max(1L, RoundHalfAway((m_data.m_dMaxY - m_data.m_dMinY) * ext.cy * 2 /
                                                  std::max(1, m_rcPlot.Height())));
  const double stepX = std::max(1L, RoundHalfAway(ext.cx * m_data.m_dMaxX * 2 /
                                                  std::max(1, m_rcPlot.right - m_nZeroX - m_rcPlot.left)));
  const double stepXN = std::max(1L, RoundHalfAway(ext.cx * std::fabs(m_data.m_dMinX) * 2 / std::max(1, m_nZeroX)));
  CPen dots(PS_DOT, 1, SectorColor(this, 73)), tick(PS_SOLID, 1, SectorColor(this, 21));
  CPen* pOldPen = pDC->SelectObject(&dots);
  auto label = [&](const CString& s, CPoint p, bool yAxis) {
    // A label whose point on the axis lies outside the plot is dropped together with its tick.
    if (!m_rcPlot.PtInRect(p)) return;
    const CSize t = pDC->GetTextExtent(s);
    pDC->SelectObject(&tick);
    int left;
    if (yAxis) {
      pDC->MoveTo(p.x - 5, p.y);
      pDC->LineTo(p.x + 5, p.y);
      left = p.x - t.cx - 10;
    } else {
      pDC->MoveTo(p.x, p.y - 5);
      pDC->LineTo(p.x, p.y);
      left = p.x - t.cx / 2;
    }
    // Keeps the text inside the plot. The inner maximum holds the upper bound at or above the
    // lower one, which std::clamp requires even when the text is wider than the plot.
    left = std::clamp(left, static_cast<int>(m_rcPlot.left), std::max<int>(m_rcPlot.left, m_rcPlot.right - t.cx));
    pDC->TextOut(left, yAxis ? p.y - t.cy / 2 : p.y + t.cy / 2, s);
    // The dotted pen goes back, because the caller's next grid line is drawn with whatever is
    // selected.
    pDC->SelectObject(&dots);
  };
  for (double v = RoundHalfAway(m_data.m_dMinY); v < m_data.m_dMaxY; v += stepY) {
    const CPoint p = ValueToPixel(0, v);
    pDC->MoveTo(m_rcPlot.left + 1, p.y);
    pDC->LineTo(m_rcPlot.right - 1, p.y);
    CString s;
    s.Format("%.2f%%", v);
    label(s, CPoint(m_nZeroX, p.y), true);
  }
  // Starts one step left of zero, as the loop after it labels zero itself. In modes 0 and 2
  // m_dMinX is 0 and nothing is drawn here.
  for (double v = -stepXN; v >= RoundHalfAway(m_data.m_dMinX); v -= stepXN) {
    CString s;
    s.Format("%d%%", static_cast<int>(v));
    label(s, CPoint(ValueToPixel(v, 0).x, m_nZeroY), false);
  }
  for (double v = 0; v <= m_data.m_dMaxX; v += stepX) {
    CString s;
    s.Format("%d%%", static_cast<int>(v));
    label(s, CPoint(ValueToPixel(v, 0).x, m_nZeroY), false);
  }
  pDC->SelectObject(pOldPen);
  pDC->SetBkMode(mode);
  if (pOld) pDC->SelectObject(pOld);
}

void CSectorDynamicChartWnd::DrawBubbles(CDC* pDC) {
  m_bubbles.clear();
  m_tips.clear();
  CString xTitle, yTitle, volTitle;
  xTitle.LoadString(kIdsXTitle + (m_nMode == 1 || m_nMode == 3 ? 1 : 0));
  yTitle.LoadString(kIdsYTitle);
  volTitle.LoadString(kIdsVolumeTitle);
  CPen black(PS_SOLID, 1, RGB(0, 0, 0));
  CPen* pOldPen = pDC->SelectObject(&black);
  const BOOL members = m_nMode < 2;
  const auto& recs = m_data.Records();
  for (size_t i = 0; i < recs.size(); i++) {
    const SectorBubbleRec& r = recs[i];
    if (r.strID.IsEmpty() || r.strName.IsEmpty() || r.nVolume == 0 || r.nVolume == kNoValue) continue;
    if ((m_nMode == 0 || m_nMode == 2) && r.x == 0) continue;
    const CPoint c = ValueToPixel(r.x, r.y);
    if (c.x == m_nZeroX && c.y == m_nZeroY) continue;
    int u = CalcBubbleRadius(r.nVolume);
    if (members) {
      // A member's bubble is twice the size, cut at the plot's edges.
      u *= 2;
      // The whole circle shrinks until it fits: a radius of 30 centred 20 pixels from the right
      // edge becomes 20. A centre outside the plot ends below 0 and is skipped.
      if (c.y + u > m_rcPlot.bottom) u = m_rcPlot.bottom - c.y;
      if (c.y - u < m_rcPlot.top) u = c.y - m_rcPlot.top;
      if (c.x + u > m_rcPlot.right) u = m_rcPlot.right - c.x;
      if (c.x - u < m_rcPlot.left) u = c.x - m_rcPlot.left;
    }
    if (u <= 0) continue;
    const CRect rc(c.x - u, c.y - u, c.x + u, c.y + u);
    // The colour follows the place in the volume order, so a symbol changes colour when its rank
    // changes.
    CBrush fill(BubbleColor(static_cast<int>(i)));
    CBrush* pOldBrush = pDC->SelectObject(&fill);
    pDC->Ellipse(&rc);
    pDC->SelectObject(pOldBrush);
    CString tip;
    tip.Format("%s\r\n%s:%5.2f%% \r\n%s:%5.2f%% \r\n%s: %d", static_cast<LPCSTR>(r.strName),
               static_cast<LPCSTR>(xTitle), r.x, static_cast<LPCSTR>(yTitle), r.y, static_cast<LPCSTR>(volTitle),
               r.nVolume);
    m_tips[r.strID] = tip;
    // A CRgn cannot be copied, so the bubble holds a shared pointer to it, and the region is
    // deleted with the last bubble that refers to it.
    auto rgn = std::make_shared<CRgn>();
    if (rgn->CreateEllipticRgnIndirect(&rc)) m_bubbles.push_back({r.strID, rc, std::move(rgn)});
  }
  // The axes are drawn after the bubbles so that they stay visible across them.
  CPen axis(PS_SOLID, 1, SectorColor(this, 73));
  pDC->SelectObject(&axis);
  pDC->MoveTo(m_rcPlot.left, m_nZeroY);
  pDC->LineTo(m_rcPlot.right, m_nZeroY);
  pDC->MoveTo(m_nZeroX, m_rcPlot.top);
  pDC->LineTo(m_nZeroX, m_rcPlot.bottom);
  pDC->SelectObject(pOldPen);
}

void CSectorDynamicChartWnd::Draw(CDC* pDC, const CRect& rc) {
  pDC->FillSolidRect(&rc, SectorColor(this, 41));
  CSectorPaneWnd* p = Pane();
  // During a drag only the background is filled, which spares the figuring and drawing for each
  // step of the splitter.
  if (p && p->IsSplitterDragging()) return;
  // Values come before the layout: CalcLayout reads the ranges that CalcPoints sets, and grid,
  // bubbles and trail are placed by ValueToPixel, which needs both.
  CalcPoints();
  CalcLayout(rc);
  CBrush frame(SectorColor(this, 70));
  pDC->FrameRect(&m_rcPlot, &frame);
  if (m_rcPlot.right < m_nZeroX || m_rcPlot.right < m_rcPlot.left) return;
  DrawGrid(pDC);
  // Too small for bubbles, so only the grid is shown. The emptied list keeps HitTest from finding
  // circles that are no longer drawn.
  if (m_rcPlot.Width() < 200 || m_rcPlot.Height() < 100) {
    m_bubbles.clear();
    return;
  }
  DrawBubbles(pDC);
  BuildTrail(m_strSelected);
  DrawTrail(pDC);
}

void CSectorDynamicChartWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  rc.bottom -= kTabHeight;
  // Double-buffered: the bubbles overlap, a direct paint would flicker.
  m_paint.PaintClip(this, dc, [this, rc](CDC* pDC) { Draw(pDC, rc); });
}

void CSectorDynamicChartWnd::DrawToDC(CDC* pDC, int) { PrintChart(pDC, FALSE); }

// Printing and the preview draw through one surface of the class, kept for
// the program's life; without one straight into the target.
void CSectorDynamicChartWnd::PrintChart(CDC* pDC, BOOL) {
  static COffscreenDC s_surface;
  DrawThroughSurface(this, s_surface, pDC, [this](CDC* pTarget) {
    CRect rc;
    GetClientRect(&rc);
    rc.bottom -= kTabHeight;
    Draw(pTarget, rc);
    if (!m_wndTab.m_hWnd) return;
    CRect tab;
    m_wndTab.GetWindowRect(&tab);
    ScreenToClient(&tab);
    // The origin moves to the strip's corner so that it prints in its place below the plot, and
    // the old origin is put back afterwards.
    const CPoint org = pTarget->OffsetViewportOrg(tab.left, tab.top);
    m_wndTab.Print(pTarget);
    pTarget->SetViewportOrg(org);
  });
}

void CSectorDynamicChartWnd::OnTimer(UINT_PTR nID) {
  if (nID == kRotateTimer) {
    // Steps on only while the strip says it is rotating; mode 3 is followed by 0.
    if (m_wndTab.IsRotating()) SetMode((m_nMode + 1) % 4);
  } else if (nID == kLoadTimer) {
    if (m_nMode >= 2 && m_arrSectors.IsEmpty()) LoadSectorList();
    if (m_bInit && m_nMode < 2 && m_arrMembers.IsEmpty()) LoadMembers();
  } else {
    CWnd::OnTimer(nID);
  }
}

void CSectorDynamicChartWnd::SetMessageBarText(LPCSTR lpszFormat, ...) {
  char text[512];
  va_list args;
  va_start(args, lpszFormat);
  vsnprintf(text, sizeof(text), lpszFormat, args);  // a longer text is cut
  va_end(args);
  const auto& fn = GetPaneHooks().fnMainFrame;
  // SendMessage returns only after the frame has handled the text, so the local buffer lives long
  // enough; a posted message would outlive it.
  if (CWnd* pMain = fn ? fn(this) : nullptr) pMain->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(text));
}

void CSectorDynamicChartWnd::OnMouseMove(UINT nFlags, CPoint point) {
  CWnd::OnMouseMove(nFlags, point);
  const CString id = HitTest(point);
  // The bubble's member and values on the main frame's message bar.
  const auto& recs = m_data.Records();
  const auto rec = std::find_if(recs.begin(), recs.end(), [&](const SectorBubbleRec& r) { return r.strID == id; });
  if (id.IsEmpty() || rec == recs.end()) {
    // The bar is written only when the bubble under the pointer changes, and m_strBarID remembers
    // the last one. Moving off a bubble clears the text once.
    if (id != m_strBarID) SetMessageBarText("%s", "");
  } else if (id != m_strBarID) {
    CString xTitle, yTitle;
    xTitle.LoadString(kIdsXTitle + (m_nMode == 1 || m_nMode == 3 ? 1 : 0));
    yTitle.LoadString(kIdsYTitle);
    SetMessageBarText("%s %s %s:%.2f%%  %s:%.2f%%", static_cast<LPCSTR>(rec->strName), static_cast<LPCSTR>(rec->strID),
                      static_cast<LPCSTR>(xTitle), rec->x, static_cast<LPCSTR>(yTitle), rec->y);
  }
  m_strBarID = id;
  if (!m_tip.m_hWnd) return;
  if (id.IsEmpty()) {
    if (m_bTipShown) {
      m_tip.DelTool(this, 1);
      m_tip.Activate(FALSE);
      m_bTipShown = FALSE;
    }
    return;
  }
  for (const Bubble& b : m_bubbles)
    if (b.strID == id) {
      // The tool is taken out and added again because its text and rectangle may belong to another
      // bubble or an earlier drawing.
      m_tip.DelTool(this, 1);
      m_tip.AddTool(this, GetTipText(id), &b.rc, 1);
      m_tip.SetDelayTime(200);
      m_tip.Activate(TRUE);
      m_bTipShown = TRUE;
      // The tip control acts on mouse messages relayed to it, so this move is put together again
      // as a message.
      MSG msg = {m_hWnd, WM_MOUSEMOVE, nFlags, MAKELPARAM(point.x, point.y)};
      m_tip.RelayEvent(&msg);
      break;
    }
}

void CSectorDynamicChartWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CWnd::OnLButtonDown(nFlags, point);
  // The focus brings the Space and Backspace keys to OnKeyDown.
  SetFocus();
  const CString id = HitTest(point);
  CSectorPaneWnd* p = Pane();
  g_ZephLog(64).Write("SectorDynamic hit on: %s \n", static_cast<LPCSTR>(id));
  if (p && !id.IsEmpty()) p->ShowMemberInfo(id);
  if (p && !id.IsEmpty() && m_nMode < 2) {
    // A member's bubble selects its row everywhere on the pane.
    for (int r = 0; r < p->GetSymbolCount(); r++) {
      char sid[64] = "";
      if (p->GetRowSymbolID(r, sid) && id.CompareNoCase(sid) == 0) {
        p->GetGrid().SelectSymbol(id);
        p->SetChartActiveSymbol(id);
        break;
      }
    }
  }
  // A second click on the same bubble clears the selection, and so does a click beside the
  // bubbles, where id is empty. The trail follows with the repaint.
  m_strSelected = id == m_strSelected ? CString() : id;
  Invalidate(FALSE);
}

void CSectorDynamicChartWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_SPACE || nChar == VK_BACK) {
    // Adding 3 goes back one mode without a negative remainder: from 0 it gives 3.
    SetMode(nChar == VK_SPACE ? (m_nMode + 1) % 4 : (m_nMode + 3) % 4);
    return;
  }
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CSectorDynamicChartWnd::OnModeTabChange() { SetMode(m_wndTab.GetCurSel()); }

LRESULT CSectorDynamicChartWnd::OnColorChange(WPARAM, LPARAM) {
  if (m_wndTab.m_hWnd) m_wndTab.Invalidate(FALSE);
  Invalidate(FALSE);
  return 0;
}

LRESULT CSectorDynamicChartWnd::OnFontChange(WPARAM, LPARAM) {
  if (CSectorModeData* d = Settings())
    if (CFontRef* f = d->GetFont(0)) m_wndTab.SetTabFont(f->GetFont(), TRUE);
  LayoutTabs();
  return 0;
}

// The data service started again: every key's buffers are read anew.
LRESULT CSectorDynamicChartWnd::OnDataReset(WPARAM, LPARAM) {
  // The pointers are gathered and used before Reset, which empties the pools holding the members
  // and the second index; they must not be used after it.
  std::vector<CStockKey*> keys;
  for (INT_PTR i = 0; i < m_arrMembers.GetSize(); i++) {
    CStockKey* k = m_poolMembers.GetPoolStockKey(m_arrMembers[i]);
    if (!k) break;
    keys.push_back(k);
  }
  CSectorPaneWnd* p = Pane();
  for (CStockKey* k : {p ? p->GetIndexKey(0) : nullptr, GetSecondKey()})
    if (k) keys.push_back(k);
  for (CStockKey* k : keys) {
    k->ClearBuffer(1);
    k->UpdateQuote();
    k->UpdateTick(1, 0, 0);
    k->UpdateData(1);
  }
  // Loads the lists anew, figures the points and asks for a repaint. The sectors are not in the
  // loop above, as their keys are taken afresh here.
  Reset(TRUE);
  return 0;
}
