#pragma once
// The settings of one quick-trade window slot (0 to 4): order-entry choices,
// the last product and order, placement, colours and font size, the two
// recent-product lists and the clear-after-order rules. The frame manager keeps
// the five slots' records and the file "QTBarSetting.xml"; windows and the
// settings dialog work on copies and hand whole records back.
#include <afx.h>
#include <afxgdi.h>

#include <vector>

#include "UIntArray2.h"
#include "XmlDoc.h"

class CQTModeData {
 public:
  enum { kColorItems = 14 };

  CQTModeData();
  virtual ~CQTModeData() = default;
  CQTModeData(const CQTModeData& other) { CopyFrom(other); }
  CQTModeData& operator=(const CQTModeData& other) {
    CopyFrom(other);
    return *this;
  }

  // Sets Index to nSlot and applies every element of that slot in the parsed
  // file (later ones over earlier ones). FALSE on a damaged element (one
  // without Index, a 16-bit attribute that is no number in range): the fields
  // read before it keep their new values, the rest stay as they were. A file
  // of the older <QTBar> form gives the slot its position and last product.
  BOOL LoadFrom(int nSlot, const CXmlDoc& doc);
  // The record as one QTModeData element; attribute texts escaped.
  CString ToXml() const;

  void CopyFrom(const CQTModeData& other);
  // The fields the five slots share: click mode, right-button cancel, no
  // confirmation, multi-price order and keyboard trading.
  void CopySharedFrom(const CQTModeData& other);

  int GetIndex() const { return m_nIndex; }
  int GetDblClk() const { return m_nDblClk; }
  void SetDblClk(int n) { m_nDblClk = n; }
  int GetRBtnDel() const { return m_nRBtnDel; }
  void SetRBtnDel(int n) { m_nRBtnDel = n; }
  int GetShowCom() const { return m_nShowCom; }
  void SetShowCom(int n) { m_nShowCom = n; }
  // 0 while keyboard trading is on.
  int GetSpreadOrder() const { return m_nKeyEnable == 1 ? 0 : m_nSpreadOrder; }
  void SetSpreadOrder(int n) { m_nSpreadOrder = n; }
  int GetSpreadPt() const { return m_nSpreadPt; }
  void SetSpreadPt(int n) { m_nSpreadPt = n; }
  int GetSpreadNum() const { return m_nSpreadNum; }
  void SetSpreadNum(int n) { m_nSpreadNum = n; }
  int GetSideBar() const { return m_nSideBar; }
  void SetSideBar(int n) { m_nSideBar = n; }
  int GetTopMost() const { return m_nTopMost; }
  void SetTopMost(int n) { m_nTopMost = n; }
  int GetLockMatchPrice() const { return m_nLockMatchPrice; }
  void SetLockMatchPrice(int n) { m_nLockMatchPrice = n; }
  int GetKeyEnable() const { return m_nKeyEnable; }
  void SetKeyEnable(int n) { m_nKeyEnable = n; }
  int GetFontSize() const { return m_nFontSize; }
  void SetFontSize(int n) { m_nFontSize = n; }
  int GetStockVol() const { return m_nStockVol; }
  void SetStockVol(int n) { m_nStockVol = n; }
  int GetFutureVol() const { return m_nFutureVol; }
  void SetFutureVol(int n) { m_nFutureVol = n; }
  int GetOptionVol() const { return m_nOptionVol; }
  void SetOptionVol(int n) { m_nOptionVol = n; }
  int GetStockClear() const { return m_nStockClear; }
  void SetStockClear(int n) { m_nStockClear = n; }
  int GetFutureClear() const { return m_nFutureClear; }
  void SetFutureClear(int n) { m_nFutureClear = n; }
  int GetOptionClear() const { return m_nOptionClear; }
  void SetOptionClear(int n) { m_nOptionClear = n; }

  void GetVolumes(CUIntArray2& out) const { out.Copy(m_vol); }
  // The entries that are not 0, in order.
  void SetVolumes(const CUIntArray& in);
  void GetKeyChecks(CUIntArray2& out) const { out.Copy(m_check); }
  void SetKeyChecks(const CUIntArray& in) { m_check.Copy(in); }

  // The 14 colour items as (background, text, item index) triples in the
  // number-list text form.
  CString GetColorText() const { return m_strColors; }
  void SetColorText(LPCSTR lpszText) { m_strColors = lpszText; }
  // One colour of an item (nWhich 0 background, 1 text). FALSE when the list
  // has no triple of that item: out is white or black when the list ended
  // first, untouched when 14 triples were looked at.
  bool GetItemColor(int& out, int nItem, int nWhich) const;
  // Changes the first triple of that item; nothing without one.
  void SetItemColor(int nColor, int nItem, int nWhich);
  // The default colours: (trade colour table entry, black, index) per item.
  static CString DefaultColorText();
  static COLORREF DefaultItemBackground(int nItem);

  void GetLastStock(CString& strProdID, int& nDeal) const {
    strProdID = m_strLastProdID;
    nDeal = m_nLastDeal;
  }
  void SetLastStock(LPCSTR lpszProdID, int nDeal) {
    m_strLastProdID = lpszProdID;
    m_nLastDeal = nDeal;
  }
  void GetLastOrder(int& vol, int& offset, int& cond, int& tt, int& ot) const;
  void SetLastOrder(int vol, int offset, int cond, int tt, int ot);

  // Coordinates outside -20000..20000 are kept as 0.
  void SetPlacement(int x, int y);
  // A position beyond the virtual screen is reset to 0, 0 first.
  CPoint GetPlacement();
  // A width or height below 100 is kept as 0 (none stored).
  void SetSize(int cx, int cy);
  CSize GetSize() const { return CSize(m_nCX, m_nCY); }
  void SetShown(int n) { m_nShow = n; }
  int GetShown() const { return m_nShow; }

  CString GetFiveProdText() const { return Join(m_fiveProd); }
  void SetFiveProdText(LPCSTR lpszText) { Split(lpszText, m_fiveProd); }
  CString GetProdText(int nFive) const { return Join(nFive ? m_fiveProd : m_prodList); }
  void SetProdText(LPCSTR lpszText, int nFive) { Split(lpszText, nFive ? m_fiveProd : m_prodList); }
  void SetFiveProdList(const std::vector<CString>& in) { m_fiveProd = in; }
  void GetFiveProdList(std::vector<CString>& out) const { out = m_fiveProd; }
  void SetProdList(const std::vector<CString>& in) { m_prodList = in; }
  void GetProdList(std::vector<CString>& out) const { out = m_prodList; }

  // The ladder's lock on the last price; its lock button flips it.
  int m_nFiveCenter = 1;

 private:
  static CString Join(const std::vector<CString>& list);
  static void Split(LPCSTR lpszText, std::vector<CString>& list);
  bool ApplyElement(const pugi::xml_node& node);
  void ApplyOldForm(int nSlot, const CXmlDoc& doc);

  int m_nIndex = 0;
  CUIntArray2 m_vol;
  int m_nLockMatchPrice = 1, m_nDblClk = 1, m_nRBtnDel = 0, m_nShowCom = 0;
  int m_nSpreadOrder = 0, m_nSpreadPt = 1, m_nSpreadNum = 1, m_nSideBar = 1;
  int m_nLastDeal = 99;
  CString m_strLastProdID;
  int m_nLastVol = 0, m_nLastOffset = 4, m_nLastCond = 32, m_nLastTT = 0, m_nLastOT = 0;
  int m_nKeyEnable = 0;
  CUIntArray2 m_check;
  int m_nFontSize = 1;
  CString m_strColors;
  std::vector<CString> m_fiveProd, m_prodList;
  int m_nTopMost = 1;
  int m_nStockVol = -1, m_nFutureVol = -1, m_nOptionVol = -1;
  int m_nStockClear = 1, m_nFutureClear = 1, m_nOptionClear = 1;
  int m_nXPT = 0, m_nYPT = 0, m_nCX = 0, m_nCY = 0, m_nShow = 0;
};
