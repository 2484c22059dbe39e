#pragma once
// What the alert list asks of the pane that hosts it (the time-and-sales
// pane in its alert mode answers), and what the search bar tells the list.
// The list lives below the pane kinds, so it reaches its host only here.
#include <afxwin.h>

class CLockedStockList;
class ZEVModeData;

class IAlertGridHost {
 public:
  virtual ~IAlertGridHost() = default;
  // The pane's settings (null while it has none).
  virtual ZEVModeData* GetAlertSettings() = 0;
  // Column n's field id and cell kind (0x80000000: none) and a field's caption.
  virtual int GetColumnFieldID(int nColumn) = 0;
  virtual int GetColumnKind(int nColumn) = 0;
  virtual CString GetColumnCaption(int nFieldID) = 0;
  // The title row's rectangle in the pane's client coordinates (empty: no title).
  virtual void GetTitleRect(RECT* pOut) = 0;
  virtual void RelayoutView() = 0;
  // The symbol under the mouse, and a click on it: sync and link the panes.
  virtual void SetTextSetting(const CString& strSymbol) = 0;
  virtual void LinkSymbol(const CString& strSymbol) = 0;
  // Turns the title row on when it is off.
  virtual void ShowTitleBar() = 0;
  // Menus at a screen point: one alert row's symbol (with its symbol type
  // and sub-type), or the pane's own.
  virtual void ShowAlertRowMenu(int x, int y, int nType, int nSubType, const CString& strSymbol) = 0;
  virtual void ShowPaneMenu(int x, int y) = 0;
  // The pane's product list (null without one) for the product filter.
  virtual CLockedStockList* GetProductList() = 0;
  // The settings changed through the list (search, sort, sources): the page keeps them.
  virtual void SetSettingsModified() = 0;
  // The trigger sources were chosen again: the pane rebuilds its view.
  virtual void OnSourcesChosen() = 0;
  // The main frame's alert-inspection bar the marks' manager shows (null: none).
  virtual CWnd* GetAlertMarkBar() = 0;
};

class IAlertViewSelectSink {
 public:
  virtual ~IAlertViewSelectSink() = default;
  // Mode 0 searches symbols and names, 1 condition texts.
  virtual void OnAlertViewSelected(int nMode, const CString& strText) = 0;
};
