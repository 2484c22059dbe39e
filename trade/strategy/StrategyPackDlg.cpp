#include "StrategyPackDlg.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "OptionCalcEng.h"
#include "StockMgr2.h"
#include "StrategyPane.h"
#include "StrategyText.h"

#define WM_TRADE_ACTION 1335

namespace {

const UINT kIdList = 1202, kIdRecalc = 740, kIdOK = 741, kIdSpin = 1222, kIdEdit = 1121, kIdMonth = 671,
           kIdStep = 670, kIdStepLabel = 650;
const UINT kIdsColumn = 38070, kIdsFirstMonth = 37496, kIdsSecondMonth = 37493, kIdsNoRow = 37359,
           kIdsUnbounded = 37351, kIdsRangeWarn = 39000;
const double kRangeMin = 0.5, kRangeMax = 20, kRangeStep = 0.5, kRangeDefault = 2;

// The header clicks in a row on one column (shared by every dialog).
int g_nClicks = 0;
int g_nClickColumn = -1;

// A leg's chain: the futures chains for a futures contract, else the option ones.
const CFutOptTarget* ChainOf(const CSymbolInfoFutOpt& leg) {
  const CFutOptTarget* t = nullptr;
  (leg.nKind == 9 ? StockMgr()->arrOption : StockMgr()->arrFutures).GetFutOptSymbolInfo(leg.strID, &t);
  return t;
}

}  // namespace

double CStrategyPackDlg::s_dLastRange = 2;

// ---- the list

BEGIN_MESSAGE_MAP(CLookListCtrl, CXTListCtrl)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

void CLookListCtrl::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
  *pResult = CDRF_DODEFAULT;
  if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) {
    *pResult = CDRF_NOTIFYITEMDRAW;
  } else if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
    const auto* pack = reinterpret_cast<const CStrategyPack*>(GetItemData(static_cast<int>(cd->nmcd.dwItemSpec)));
    if (pack && pack->m_nDefaultMatch) {
      cd->clrText = kDefaultText;
      cd->clrTextBk = kDefaultBack;
    }
  }
}

// ---- the dialog

BEGIN_MESSAGE_MAP(CStrategyPackDlg, CXTResizeDialog)
ON_WM_DESTROY()
ON_MESSAGE(WM_TRADE_ACTION, OnTradeAction)
END_MESSAGE_MAP()

CStrategyPackDlg::CStrategyPackDlg(CStrategyPane* pCard, CWnd* pParent)
    : CXTResizeDialog(IDD_STRATEGY_PACKS, pParent), m_pCard(pCard) {
  m_message = [this](const CString& text) { MessageBox(text, nullptr, MB_OK); };
}

CStrategyPackDlg::~CStrategyPackDlg() = default;

CString CStrategyPackDlg::LegsText(const CStrategyPack& pack, BOOL* pbFutures) {
  CString text;
  for (int i = 0; i < pack.GetLegCount(); ++i) {
    const CSymbolInfoFutOpt* leg = pack.GetLeg(i);
    if (!leg) continue;
    if (!text.IsEmpty()) text += StrategyText(48210);
    CString part;
    if (leg->nKind == 9) {
      part.Format(StrategyText(48211), pack.GetSide(i), static_cast<LPCSTR>(leg->strStrike), leg->nMonth,
                  leg->bCall ? "CALL" : "PUT");
    } else {
      part.Format("%c %s", pack.GetSide(i), static_cast<LPCSTR>(leg->strName));
      if (pbFutures) *pbFutures = TRUE;
    }
    text += part;
  }
  return text;
}

BOOL CStrategyPackDlg::OnInitDialog() {
  CXTResizeDialog::OnInitDialog();
  CWaitCursor wait;
  SetResize(kIdList, SZ_TOP_LEFT, SZ_BOTTOM_RIGHT);
  SetResize(kIdRecalc, SZ_TOP_RIGHT, SZ_TOP_RIGHT);
  SetResize(kIdOK, SZ_TOP_RIGHT, SZ_TOP_RIGHT);
  if (!m_pCard || !m_pCard->m_pRule) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  CString title;
  GetWindowText(title);
  SetWindowText(title + " " + m_pCard->m_strName);

  m_list.SubclassDlgItem(kIdList, this);
  m_spin.SubclassDlgItem(kIdSpin, this);
  m_edit.SubclassDlgItem(kIdEdit, this);
  m_comboMonth.SubclassDlgItem(kIdMonth, this);
  m_comboStep.SubclassDlgItem(kIdStep, this);
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB |
                          LVS_EX_INFOTIP);
  if (CHeaderCtrl* h = m_list.GetHeaderCtrl()) m_header.SubclassWindow(h->GetSafeHwnd());
  m_header.SetThemeStyle(4);
  m_header.SetMinSize(10);
  for (int c = 0; c < kColumns; ++c) m_list.InsertColumn(c, StrategyText(kIdsColumn + c), c ? LVCFMT_RIGHT : LVCFMT_LEFT, 80);

  m_comboMonth.AddString(StrategyText(kIdsFirstMonth));
  m_comboMonth.AddString(StrategyText(kIdsSecondMonth));
  m_comboMonth.SetCurSel(0);
  if (m_pCard->m_pRule->NeedStrikeStep()) {
    for (int step = 100; step <= 500; step += 100) {
      CString s;
      s.Format("%d", step);
      m_comboStep.SetItemData(m_comboStep.AddString(s), static_cast<DWORD_PTR>(step));
    }
    m_comboStep.SetCurSel(0);
  } else {
    for (UINT id : {kIdStepLabel, kIdStep})
      if (CWnd* w = GetDlgItem(id)) w->EnableWindow(FALSE);
  }

  if (!FillPackList()) return TRUE;
  // Every column as wide as its widest text.
  {
    CClientDC dc(&m_list);
    CFont* old = dc.SelectObject(m_list.GetFont());
    for (int c = 0; c < kColumns; ++c) {
      int w = dc.GetTextExtent(StrategyText(kIdsColumn + c)).cx;
      for (int r = 0; r < m_list.GetItemCount(); ++r) w = std::max(w, static_cast<int>(dc.GetTextExtent(m_list.GetItemText(r, c)).cx));
      m_list.SetColumnWidth(c, w + 12);
    }
    dc.SelectObject(old);
  }
  SortList(m_nSortColumn, m_bSortAscending);
  m_list.SetFocus();

  m_bEditing = true;
  m_spin.SetBuddy(&m_edit);
  m_spin.SetRangeAndDelta(kRangeMin, kRangeMax, kRangeStep);
  m_spin.SetDecimalPlaces(1);
  m_spin.SetValue(kRangeDefault);
  m_bEditing = false;
  m_edit.GetWindowText(m_strLastEdit);

  m_bRegistered = StockMgr()->AddNotifyWnd(this) != FALSE;
  return FALSE;
}

void CStrategyPackDlg::ClearPackList() {
  if (!m_list.GetSafeHwnd()) return;
  bool targetDropped = false;
  for (int r = 0; r < m_list.GetItemCount(); ++r) {
    auto* pack = reinterpret_cast<CStrategyPack*>(m_list.GetItemData(r));
    if (!pack) continue;
    for (int i = 0; i < pack->GetLegCount(); ++i) {
      const CSymbolInfoFutOpt* leg = pack->GetLeg(i);
      if (!leg) continue;
      StockMgr()->DelPoolStockKey(leg->strID);
      if (!targetDropped && leg->nKind == 9) {
        if (const CFutOptTarget* t = ChainOf(*leg)) StockMgr()->DelPoolStockKey(t->m_strUnderlyingID);
        targetDropped = true;
      }
    }
    pack->RemoveAll();
    delete pack;
    m_list.SetItemData(r, 0);
  }
  m_list.DeleteAllItems();
}

BOOL CStrategyPackDlg::FillPackList() {
  ClearPackList();
  const int step = m_pCard->m_pRule->NeedStrikeStep() && m_comboStep.GetCurSel() >= 0
                       ? static_cast<int>(m_comboStep.GetItemData(m_comboStep.GetCurSel()))
                       : 0;
  const int month = std::max(m_comboMonth.GetCurSel(), 0);
  auto packs = std::make_unique<CStrategyPackVector>();
  if (!m_pCard->m_pRule->MakePackList(step, *packs, month)) {
    EndDialog(IDCANCEL);
    return FALSE;
  }
  bool targetAdded = false;
  int shown = 0;
  for (INT_PTR p = 0; p < packs->GetSize(); ++p) {
    CStrategyPack* pack = packs->GetAt(p);
    const CString text = LegsText(*pack, &m_bFuturesShown);
    for (int i = 0; i < pack->GetLegCount(); ++i) {
      const CSymbolInfoFutOpt* leg = pack->GetLeg(i);
      if (!leg) continue;
      StockMgr()->AddPoolStockKey(leg->strID, 0);
      if (CStockKey* key = StockMgr()->GetPoolStockKey(leg->strID)) {
        key->UpdateDBData(2, "");
        key->UpdateQuote();
      }
      if (!targetAdded && leg->nKind == 9) {
        if (const CFutOptTarget* t = ChainOf(*leg)) StockMgr()->AddPoolStockKey(t->m_strUnderlyingID, 0);
        targetAdded = true;
      }
    }
    const int row = m_list.InsertItem(m_list.GetItemCount(), text);
    m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(pack));
    if (pack->m_nDefaultMatch) shown = row;
  }
  packs->RemoveAll();  // the rows hold the packs now
  if (m_list.GetItemCount() > 0) {
    m_list.EnsureVisible(shown, FALSE);
    m_list.SetItemState(shown, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  m_list.SetFocus();
  CalcAllRows(FALSE);
  return TRUE;
}

double CStrategyPackDlg::GetRangeValue() const { return m_spin.GetSafeHwnd() ? m_spin.GetValue() : kRangeDefault; }

void CStrategyPackDlg::PutRangeBack() {
  if (!m_spin.GetSafeHwnd()) return;
  m_bEditing = true;
  m_spin.SetValue(s_dLastRange);
  m_bEditing = false;
  m_edit.SetSel(0, -1);
}

void CStrategyPackDlg::CalcAllRows(BOOL bMessage) {
  double range = GetRangeValue();
  if (!(range > 0) || range > kRangeMax) {
    if (bMessage) {
      CString text;
      text.Format(StrategyText(kIdsRangeWarn), 0, static_cast<int>(kRangeMax));
      if (m_message) m_message(text);
      PutRangeBack();
      return;
    }
    PutRangeBack();
    range = s_dLastRange;
  }
  for (int r = 0; r < m_list.GetItemCount(); ++r) CalcRow(r, range);
  s_dLastRange = range;
}

void CStrategyPackDlg::CalcRow(int nRow, double range) {
  const auto* pack = reinterpret_cast<const CStrategyPack*>(m_list.GetItemData(nRow));
  if (!pack) return;
  std::vector<OptionCalcEng::Item> items;
  const CFutOptTarget* chain = nullptr;
  int days = 365;
  for (int i = 0; i < pack->GetLegCount(); ++i) {
    const CSymbolInfoFutOpt* leg = pack->GetLeg(i);
    CStockKey* key = leg ? StockMgr()->GetPoolStockKey(leg->strID) : nullptr;
    const CFutOptTarget* legChain = leg ? ChainOf(*leg) : nullptr;
    CString text;
    const double price = key ? StockMgr()->GetPriceNow(key, text, "") : 0;
    if (!leg || !key || !legChain || price == 0) return;
    OptionCalcEng::Item it = {};
    const bool option = leg->nKind == 9;
    it.nKind = option ? 2 : 1;
    it.nBuy = pack->GetSide(i) == 'B' ? 1 : 0;
    it.dPrice = price;
    it.nVolume = 1;
    it.nDays = StockMgr()->RemainDay(leg->strID);
    it.nUnit = legChain->m_nUnit;
    if (option) {
      it.nCall = leg->bCall ? 1 : 0;
      it.nStrike = static_cast<int>(leg->dStrike);
      it.dDPS = StockMgr()->GetOptionDPS("TXO", leg->nYear, leg->nMonth);
      if (!chain) chain = legChain;
      days = std::min(days, it.nDays);
    }
    items.push_back(it);
  }
  CStockKey* target = chain ? StockMgr()->GetPoolStockKey(chain->m_strUnderlyingID) : nullptr;
  if (!target) return;
  CString text;
  const double p = StockMgr()->GetPriceNow(target, text, "");
  const double vola = StockMgr()->StkFieldDouble(target, 219);
  // Field 185 is in percent like 219; without it 219 serves, as a fraction too.
  double vola2 = StockMgr()->StkFieldDouble(target, 185) / 100;
  if (vola2 == 0) vola2 = vola / 100;
  COptionCalcEng::Set_RisklessR(StockMgr()->GetRisklessRData());
  if (p == 0) return;
  std::unique_ptr<OptionCalcEng::StatData> stat(COptionCalcEng::CalcStrategyStat(
      static_cast<int>(items.size()), items.data(), p, vola, vola2, range, 1, nullptr, nullptr, TRUE, days, nullptr,
      nullptr));
  if (!stat) return;
  // The figures counted from 1: premium, value, probability, largest
  // profit, profit now, largest loss, expectation (5 and 7 not shown).
  const double* f = stat->dFigure;
  m_list.SetItemText(nRow, 1, StrategyFormat("%.2f", f[0]));
  m_list.SetItemText(nRow, 2, StrategyFormat("%.2f", f[1]));
  m_list.SetItemText(nRow, 3, StrategyFormat("%.2f%%", f[2] * 100));
  m_list.SetItemText(nRow, 4, StrategyFormat("%.2f", f[3]));
  m_list.SetItemText(nRow, 5, StrategyFormat("%.2f", f[5]));
  m_list.SetItemText(nRow, 6, f[5] == 0 ? StrategyText(kIdsUnbounded) : StrategyFormat("%.4f", f[3] / f[5]));
  CString prices;
  if (stat->nPriceCount == 1)
    prices.Format("%.2f", stat->pPrices[0]);
  else if (stat->nPriceCount >= 2)
    prices.Format("%.2f,%.2f", stat->pPrices[0], stat->pPrices[1]);
  m_list.SetItemText(nRow, 7, prices);
}

namespace {

int CALLBACK CompareFirstStrike(LPARAM a, LPARAM b, LPARAM sort) {
  if (sort != 100 && sort != -100) return 0;
  auto strike = [](LPARAM p) {
    const auto* pack = reinterpret_cast<const CStrategyPack*>(p);
    const CSymbolInfoFutOpt* leg = pack ? pack->GetLeg(0) : nullptr;
    return leg ? std::atol(leg->strStrike) : 0L;
  };
  const long sa = strike(a), sb = strike(b);
  const int r = sa < sb ? -1 : sa > sb ? 1 : 0;
  return sort == 100 ? r : -r;
}

}  // namespace

void CStrategyPackDlg::SortList(int nColumn, BOOL bAscending) {
  m_nSortColumn = nColumn;
  m_bSortAscending = bAscending;
  if (m_header.GetSafeHwnd()) m_header.SetSortImage(nColumn, bAscending);
  if (!m_list.GetSafeHwnd()) return;
  if (nColumn == 0)
    m_list.SortItems(CompareFirstStrike, static_cast<DWORD_PTR>(bAscending ? 100 : -100));
  else
    CXTSortClass(&m_list, nColumn).Sort(bAscending, xtSortDecimal);
}

void CStrategyPackDlg::OnHeaderClick(int nColumn) {
  if (nColumn == g_nClickColumn) {
    ++g_nClicks;
  } else {
    g_nClickColumn = nColumn;
    g_nClicks = 1;
  }
  if (nColumn == m_nSortColumn) {
    if (nColumn != 0 && g_nClicks >= 3) {
      g_nClicks = 0;
      g_nClickColumn = -1;
      SortList(0, TRUE);
    } else {
      SortList(nColumn, !m_bSortAscending);
    }
  } else {
    SortList(nColumn, m_header.GetSafeHwnd() ? m_header.GetAscending() : m_bSortAscending);
  }
}

void CStrategyPackDlg::OnEditChange() {
  if (m_bEditing) return;
  CString text;
  m_edit.GetWindowText(text);
  if (HasMoreThanOneDecimal(text)) {
    m_bEditing = true;
    m_edit.SetTextCaretEnd(m_strLastEdit);
    m_bEditing = false;
    return;
  }
  m_strLastEdit = text;
}

BOOL CStrategyPackDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if ((id == kIdMonth || id == kIdStep) && code == CBN_SELCHANGE) {
    FillPackList();
    return TRUE;
  }
  if (id == kIdRecalc && code == BN_CLICKED) {
    CalcAllRows(TRUE);
    return TRUE;
  }
  if (id == kIdOK && code == BN_CLICKED) {
    OnOK();
    return TRUE;
  }
  if (id == kIdEdit && code == EN_CHANGE) {
    OnEditChange();
    return TRUE;
  }
  return CXTResizeDialog::OnCommand(wParam, lParam);
}

BOOL CStrategyPackDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const NMHDR* nm = reinterpret_cast<const NMHDR*>(lParam);
  if (nm && m_header.GetSafeHwnd() && nm->hwndFrom == m_header.GetSafeHwnd() &&
      (nm->code == HDN_ITEMCLICKA || nm->code == HDN_ITEMCLICKW))
    OnHeaderClick(reinterpret_cast<const NMHEADER*>(lParam)->iItem);
  return CXTResizeDialog::OnNotify(wParam, lParam, pResult);
}

void CStrategyPackDlg::OnOK() {
  if (m_list.GetSelectedCount() == 0) {
    if (m_message) m_message(StrategyText(kIdsNoRow));
    return;
  }
  if (m_ppResult) {
    auto* packs = new CStrategyPackVector;
    *m_ppResult = packs;
    for (int r = 0; r < m_list.GetItemCount(); ++r)
      if (m_list.GetItemState(r, LVIS_SELECTED) & LVIS_SELECTED) {
        if (auto* pack = reinterpret_cast<CStrategyPack*>(m_list.GetItemData(r))) packs->Add(pack);
        m_list.SetItemData(r, 0);
      }
  }
  EndDialog(IDOK);
}

LRESULT CStrategyPackDlg::OnTradeAction(WPARAM wParam, LPARAM lParam) {
  if (static_cast<int>(wParam) == -6) {
    if (lParam == 5 || (lParam == 10 && m_bFuturesShown)) FillPackList();
  }
  return 1;
}

void CStrategyPackDlg::OnDestroy() {
  if (m_bRegistered) StockMgr()->RemoveNotifyWnd(this);
  m_bRegistered = false;
  ClearPackList();
  CXTResizeDialog::OnDestroy();
}
