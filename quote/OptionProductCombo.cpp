// The product selector (combo 1245) and the SymbolGroupInfo setting: the
// catalogue's group, sub-group and product of the pane, kept within the
// exchanges the login entitles the user to.
#include <cstdlib>

#include "ExchEntitlement.h"
#include "OptionModeData.h"
#include "OptionPaneWnd.h"
#include "StockMgr.h"

namespace {

// Gives the first match ignoring case, or -1 when there is none. 0 is a valid hit, so callers test
// for a negative result.
int IndexOfNoCase(const CStringArray& list, const CString& s) {
  for (INT_PTR i = 0; i < list.GetSize(); i++)
    if (list[i].CompareNoCase(s) == 0) return static_cast<int>(i);
  return -1;
}

}  // namespace

void COptionPaneWnd::FilterCatalogGroupsByRights(CStringArray& ids, CStringArray& names) {
  KeepEntitledCatalogGroups(ids, names);
}

// Both arrays are emptied first, so callers can reuse them. The rights filter runs last because it
// works on the filled pair of lists.
void COptionPaneWnd::GetEntitledCatalogGroups(CStringArray& ids, CStringArray& names) {
  ids.RemoveAll();
  names.RemoveAll();
  CStockMgr::GetCatalogGroups(ids, names);
  FilterCatalogGroupsByRights(ids, names);
}

void COptionPaneWnd::GetCatalogSubGroupsOf(const CString& strGroup, CStringArray& names) {
  names.RemoveAll();
  CStockMgr::GetCatalogSubGroups(strGroup, names);
}

// Joins the first group, its first sub-group and that one's first product as
// "group,sub-group,product". Only the first entry of each level is tried, so an empty level yields
// an empty text even if a later group has products.
CString COptionPaneWnd::MakeDefaultGroupInfo() {
  CStringArray ids, names, subs, items, products;
  GetEntitledCatalogGroups(ids, names);
  if (names.IsEmpty()) return "";
  GetCatalogSubGroupsOf(names[0], subs);
  if (subs.IsEmpty()) return "";
  CStockMgr::GetCatalogItems(names[0], subs[0], items, products);
  if (products.IsEmpty()) return "";
  return names[0] + "," + subs[0] + "," + products[0];
}

void COptionPaneWnd::NormalizeGroupInfo(CString& strText) {
  const int first = strText.Find(','), last = strText.ReverseFind(',');
  const int end = strText.GetLength() - 1;
  // Requires three non-empty parts, cut at the first and last comma. "A,B,C" gives first 1, last
  // 3, end 4 and passes; "A,,C" gives last - first = 1 and is replaced by the default. In
  // "A,B,C,D" the middle part becomes "B,C".
  if (first <= 0 || first >= end || last <= 0 || last >= end || last - first < 2) {
    strText = MakeDefaultGroupInfo();
    return;
  }
  const CString g = strText.Left(first), s = strText.Mid(first + 1, last - first - 1);
  CString p = strText.Mid(last + 1);
  CStringArray ids, names;
  GetEntitledCatalogGroups(ids, names);
  if (names.IsEmpty()) return;
  int group = IndexOfNoCase(names, g);
  CString sub;
  CStringArray subs;
  // Looks for the sub-group in every entitled group, so it outweighs the stored group name. With
  // "G1,X,P" and X found only under G2, the group becomes G2. The sub-group also takes the
  // catalogue's spelling.
  for (INT_PTR i = 0; i < names.GetSize(); i++) {
    GetCatalogSubGroupsOf(names[i], subs);
    const int k = IndexOfNoCase(subs, s);
    // A later group holding the sub-group overrides an earlier one.
    if (k >= 0) {
      group = static_cast<int>(i);
      sub = subs[k];
    }
  }
  // The sub-group was found nowhere, so the first one of the stored group is used, or of group 0
  // if that name is unknown too. If the chosen group has no sub-groups, the search moves to the
  // first group that has some.
  if (sub.IsEmpty()) {
    GetCatalogSubGroupsOf(names[group < 0 ? 0 : group], subs);
    if (subs.IsEmpty()) {
      for (INT_PTR i = 0; i < names.GetSize() && sub.IsEmpty(); i++) {
        GetCatalogSubGroupsOf(names[i], subs);
        if (!subs.IsEmpty()) {
          group = static_cast<int>(i);
          sub = subs[0];
        }
      }
    } else {
      if (group < 0) group = 0;
      sub = subs[0];
    }
  }
  // The group can still be negative here when no group has a sub-group; this keeps the index into
  // names valid.
  if (group < 0) group = 0;
  CStringArray items, products;
  CStockMgr::GetCatalogItems(names[group], sub, items, products);
  // With no products to choose from, the caller's text stays as it came and nothing is stored.
  if (products.IsEmpty()) return;
  const int item = IndexOfNoCase(products, p);
  if (item < 0) p = products[0];
  const CString result = names[group] + "," + sub + "," + p;
  // A difference in letter case alone is not written back, so the text keeps its stored spelling.
  if (result.CompareNoCase(strText) == 0) return;
  strText = result;
  if (COptionModeData* pData = GetOptionModeData()) pData->SetSymbolGroupInfo(strText);
}

// Brings the setting into shape and then makes its product the active symbol. That last step runs
// even when the text needed no change, so the setting overrides whichever symbol was active
// before.
void COptionPaneWnd::ValidateSymbolGroupInfo() {
  COptionModeData* p = GetOptionModeData();
  if (!p) return;
  CString text = p->GetSymbolGroupInfo();
  if (!text.IsEmpty()) {
    NormalizeGroupInfo(text);
  } else {
    text = MakeDefaultGroupInfo();
    p->SetSymbolGroupInfo(text);
  }
  const int last = text.ReverseFind(',');
  const CString product = last >= 0 ? text.Mid(last + 1) : text;
  if (!product.IsEmpty()) p->SetActiveSymbol(product, 0, 0);
}

// Fills the combo with the products that share the given product's sub-group, and selects that
// product. Every check that returns FALSE comes before the first write, so a failure leaves the
// combo and m_arrProductIDs as they were. Fields 0 to 4 of the record are matched against group
// id, group name, sub-group, item text and product, hence the size test.
BOOL COptionPaneWnd::FillProductCombo(const CString& strProduct, CZephCustomizeComboBox& combo) {
  CStringArray rec;
  if (!CStockMgr::FindCatalogItem(strProduct, rec) || rec.GetSize() <= 4) return FALSE;
  CStringArray ids, names;
  CStockMgr::GetCatalogGroups(ids, names);
  if (ids.IsEmpty() || ids.GetSize() != names.GetSize()) return FALSE;
  // Each of the three searches starts from index 0, so a level without an exact match falls back
  // to its first entry.
  int group = 0;
  for (INT_PTR i = 0; i < ids.GetSize(); i++)
    if (ids[i] == rec[0] && names[i] == rec[1]) {
      group = static_cast<int>(i);
      break;
    }
  CStringArray subs;
  GetCatalogSubGroupsOf(names[group], subs);
  if (subs.IsEmpty()) return FALSE;
  int sub = 0;
  for (INT_PTR i = 0; i < subs.GetSize(); i++)
    if (subs[i] == rec[2]) {
      sub = static_cast<int>(i);
      break;
    }
  CStringArray items, products;
  CStockMgr::GetCatalogItems(names[group], subs[sub], items, products);
  if (items.IsEmpty() || items.GetSize() != products.GetSize()) return FALSE;
  int item = 0;
  for (INT_PTR i = 0; i < items.GetSize(); i++)
    if (items[i] == rec[3] && products[i] == rec[4]) {
      item = static_cast<int>(i);
      break;
    }
  // Entry i of this array belongs to combo row i, and SelectProductInCombo and OnSelProduct rely
  // on that. The rows must therefore be added in the same order, and a combo that sorts its
  // entries would break the pairing.
  m_arrProductIDs.Copy(products);
  combo.ResetContent();
  for (INT_PTR i = 0; i < items.GetSize(); i++) combo.AddString(items[i]);
  combo.SetCurSelString(items[item]);
  combo.SetCurSel(item);
  return TRUE;
}

void COptionPaneWnd::FillProductComboIfEmpty() {
  COptionModeData* p = GetOptionModeData();
  if (!p || !m_cbProduct.GetSafeHwnd() || m_cbProduct.GetCount() > 0) return;
  for (int pass = 0; pass < 2 && m_cbProduct.GetCount() <= 0; pass++) {
    // A text that leads to no combo entries is dropped for the default once.
    if (pass == 1) p->SetSymbolGroupInfo("");
    m_arrProductIDs.RemoveAll();
    ValidateSymbolGroupInfo();
    p->GetActiveSymbol(m_strProduct);
    FillProductCombo(m_strProduct, m_cbProduct);
  }
}

void COptionPaneWnd::SyncProductCombo(COptionModeData* pData) {
  CString symbol;
  if (!pData || !pData->GetActiveSymbol(symbol) || symbol.IsEmpty()) return;
  FillProductComboIfEmpty();
  BOOL listed = FALSE;
  for (INT_PTR i = 0; i < m_arrProductIDs.GetSize() && !listed; i++) listed = m_arrProductIDs[i] == symbol;
  // The list is rebuilt only if the active symbol is missing from it; otherwise moving the
  // selection is enough.
  if (!listed && m_cbProduct.GetSafeHwnd()) FillProductCombo(symbol, m_cbProduct);
  SelectProductInCombo();
}

void COptionPaneWnd::SelectProductInCombo() {
  COptionModeData* p = GetOptionModeData();
  CString symbol;
  if (!p || !p->GetActiveSymbol(symbol) || symbol.IsEmpty() || !m_cbProduct.GetSafeHwnd() ||
      m_arrProductIDs.IsEmpty())
    return;
  for (INT_PTR i = 0; i < m_arrProductIDs.GetSize(); i++)
    if (m_arrProductIDs[i] == symbol) {
      // Sets the selection only when it differs. A symbol that is not listed leaves the current
      // selection alone.
      if (m_cbProduct.GetCurSel() != static_cast<int>(i)) m_cbProduct.SetCurSel(static_cast<int>(i));
      return;
    }
}

void COptionPaneWnd::SetGroupInfoProduct(const CString& strProduct) {
  COptionModeData* p = GetOptionModeData();
  if (!p) return;
  const CString text = p->GetSymbolGroupInfo();
  int commas = 0;
  for (int i = 0; i < text.GetLength(); i++) commas += text[i] == ',';
  // Only a text with exactly two commas is changed. "A,B,C" with product "D" becomes "A,B,D"; an
  // empty setting stays empty.
  if (commas != 2) return;
  p->SetSymbolGroupInfo(text.Left(text.ReverseFind(',') + 1) + strProduct);
}

// Switches the pane to another product and returns TRUE only if a switch took place. Choosing the
// current product again, in any letter case, does nothing and so keeps the selected month and
// strike.
BOOL COptionPaneWnd::OnProductChosen(const CString& strProduct) {
  COptionModeData* p = GetOptionModeData();
  if (strProduct.IsEmpty() || !p || strProduct.CompareNoCase(m_strProduct) == 0) return FALSE;
  if (!p->SetActiveSymbol(strProduct, 0, 0)) return FALSE;
  // Read back rather than copied from the argument, so the pane and the group setting hold the
  // symbol as the data object reports it.
  p->GetActiveSymbol(m_strProduct);
  SetGroupInfoProduct(m_strProduct);
  p->SetActiveItem("");
  // Cleared before the rebuild, because these indexes refer to the old product's chain.
  m_nMonthSel = m_nStrikeSel = -1;
  m_bCentered = FALSE;
  PrepareSpreadMode();
  RebuildChain(TRUE, TRUE, TRUE, FALSE, FALSE);
  CenterOnAtTheMoney();
  AssignFirstSymbols(TRUE, TRUE);
  NotifyPageModified(1);
  RefreshAll();
  return TRUE;
}

// Catches up after m_strProduct has already changed; strBefore is its earlier value. Unlike
// OnProductChosen, it neither sets the active symbol nor writes the group setting.
void COptionPaneWnd::FollowProductChange(const CString& strBefore) {
  if (!IsInitialized() || m_strProduct.CompareNoCase(strBefore) == 0) return;
  // The kept expiry or strike was the other product's.
  if (COptionModeData* p = GetOptionModeData()) p->SetActiveItem("");
  m_nMonthSel = m_nStrikeSel = -1;
  m_bCentered = FALSE;
  RebuildChain(TRUE, TRUE, TRUE, FALSE, FALSE);
  CenterOnAtTheMoney();
  AssignFirstSymbols(TRUE, TRUE);
  RefreshAll();
}

void COptionPaneWnd::OnSelProduct() {
  const int sel = m_cbProduct.GetCurSel();
  // GetCurSel is negative when nothing is selected, and the upper bound guards against a combo
  // with more rows than the array.
  if (sel >= 0 && sel < m_arrProductIDs.GetSize()) OnProductChosen(m_arrProductIDs[sel]);
}
