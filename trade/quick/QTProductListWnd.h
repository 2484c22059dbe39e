#pragma once
// The quick-trade window's side list for futures and options: up to six
// buttons of recently used products (a click switches the window to one),
// without a saved list the index futures and the option nearest the money.
#include "QTSideListWnd.h"

class CQTProductListWnd : public CQTSideListWnd {
 public:
  enum { kIdHiddenProduct = 1101, kIdFirstProduct = 1102, kIdLastProduct = 1107, kMaxRecent = 6 };

  void ReloadProducts() override;
  const CStringArray& GetDefaultProducts() const { return m_defaults; }
  // The built-in products: five index futures and the option nearest the
  // money of the market's group tree.
  void BuildDefaultProducts();

 protected:
  int MaxRecent() const override { return kMaxRecent; }
  BOOL CreateProducts(CFont* pFont) override;
  int LayoutProducts(int w, int h) override;
  void UpdateProductButtons() override;
  void SaveRecentIDs(CQTModeData& mode, const std::vector<CString>& ids) override;
  void OnListsChanged() override { BuildDefaultProducts(); }
  afx_msg void OnProduct(UINT nID);
  DECLARE_MESSAGE_MAP()

 private:
  void LoadDefaultProducts();

  CXTButton m_products[7];
  CStringArray m_defaults;
};
