#pragma once
// The colour table every window paints with: 619 numbered colours of one of
// three styles, the style-sheet texts of the HTML views, the per-style colour
// lists of symbol classes and quote fields, cursor choices and the colour
// pickers' palettes.
//
// The colours come from the XML resource 141 of the region library
// (LoadColorSet, into three program-wide tables); LoadStyle copies one table
// into a scheme. Windows ask GetColor each time they paint and keep nothing
// across WM_COLORSCHEME_CHANGED. Main thread only.
#include <afx.h>
#include <afxcoll.h>

#include <functional>
#include <vector>

class CSymbolTableMgr;

#ifndef WM_COLORSCHEME_CHANGED
#define WM_COLORSCHEME_CHANGED (WM_USER + 516)  // 1540: colour scheme changed, ask again
#endif

#define COLORSCHEME_COUNT 619
#define IDR_COLORSET 141

// The scheme as windows of other subsystems hold it (slot order fixed).
class IColorScheme {
 public:
  virtual void Delete() = 0;
  virtual COLORREF GetColor(int nNumber) = 0;
  virtual int GetStyle() = 0;
  virtual int LoadSelectSymbolColors(int nCount, COLORREF* pColors, int nList) = 0;
  virtual CUIntArray& GetSymbolColorList() = 0;
  virtual COLORREF GetSymbolTextColor(LPCSTR lpszSymbol) = 0;
  virtual BOOL LookupIdValue(int nID, int* pValue) = 0;
  virtual CUIntArray& GetFieldColorList() = 0;
  virtual void ReloadFieldColors() = 0;
  virtual UINT GetStyleCursorID() = 0;
  virtual UINT GetStyleCursorBaseID() = 0;

 protected:
  ~IColorScheme() = default;
};

class CColorScheme final : public IColorScheme {
 public:
  CColorScheme();
  CColorScheme(const CColorScheme&) = delete;
  CColorScheme& operator=(const CColorScheme&) = delete;
  ~CColorScheme() = default;

  // ---- where the scheme reads what other parts own (set once by the application)
  // The system parameters' colour texts (SymbolColor, FieldColor).
  static void SetColorTextSource(std::function<void(CString& strSymbol, CString& strField)> source);
  // The first text of each element of the quote cache's info list of type 6.
  static void SetInfoIdSource(std::function<BOOL(CStringArray&)> source);
  // The symbol tables of the symbol library (table 172 marks highlighted names).
  static void SetSymbolTableMgr(const CSymbolTableMgr* pMgr);
  // The same, asked at each use (the symbol library's tables come and go with a login).
  static void SetSymbolTableSource(std::function<const CSymbolTableMgr*()> source);
  // The names of the setters above whose source is unset.
  static std::vector<const char*> UnsetSources();

  // ---- program-wide style tables
  // Fills them from the XML resource (of AfxGetResourceHandle, or hModule).
  static BOOL LoadColorSet(int nResID, HMODULE hModule = NULL);
  // A colour of a style without loading it: -1 this scheme, 0-2 the tables.
  COLORREF GetStyleColor(int nNumber, int nStyle);

  // ---- the interface; final, so calls through a CColorScheme are direct
  void Delete() override { delete this; }
  // No check: callers pass constants 0-618.
  COLORREF GetColor(int nNumber) override { return m_colors[nNumber]; }
  int GetStyle() override;
  int LoadSelectSymbolColors(int nCount, COLORREF* pColors, int nList) override;
  CUIntArray& GetSymbolColorList() override { return m_arrSymbolColors; }
  COLORREF GetSymbolTextColor(LPCSTR lpszSymbol) override;
  BOOL LookupIdValue(int nID, int* pValue) override;
  CUIntArray& GetFieldColorList() override { return m_arrFieldColors; }
  void ReloadFieldColors() override;
  UINT GetStyleCursorID() override;
  UINT GetStyleCursorBaseID() override;

  // ---- style
  void SetStyle(int nStyle) { m_nStyle = nStyle; }
  void SetSpecialStyle(int nStyle) { m_nSpecialStyle = nStyle; }
  int GetSpecialStyle() const { return m_nSpecialStyle; }
  void SetSpecialMode(BOOL bOn) { m_bSpecialMode = bOn; }
  BOOL IsSpecialMode() const { return m_bSpecialMode; }
  // Copies the style's table (outside 0-2: style 0); does not change the style number.
  BOOL LoadStyle(int nStyle);
  UINT GetStyleCursorID2();

  // The style's texts for the HTML views: the style-sheet template (colour
  // id 370, with the [FONTSIZE_...] tokens) and the second style text (382).
  void GetName(CString& strText) const { strText = m_strStyleSheet; }
  void GetNameCopy(CString& strText) const { strText = m_strExtraStyle; }
  COLORREF GetSymbolTextColorForStyle(LPCSTR lpszSymbol, int nStyle);
  // The mark colour of a name the symbol tables highlight (table 172), else
  // colour 24: the single-symbol windows' name for GetSymbolTextColor.
  COLORREF GetSymbolMarkColor(LPCSTR lpszSymbol) { return GetSymbolTextColor(lpszSymbol); }

  // ---- colour lists (three entries per item, styles 0, 1, 2)
  void SetFieldColorList(const CUIntArray& colors) { m_arrFieldColors.Copy(colors); }
  void SetSymbolColorList(const CUIntArray& colors) { m_arrSymbolColors.Copy(colors); }
  void ReloadSymbolColors();

  // ---- id to position in the info list of type 6
  void BuildIdIndexMap(const CStringArray& ids);
  void ClearIdIndexMap() { m_mapIdIndex.RemoveAll(); }
  BOOL HasIdIndexMap() const { return m_mapIdIndex.GetCount() > 0; }

 private:
  bool SymbolHighlighted(LPCSTR lpszSymbol) const;

  COLORREF m_colors[COLORSCHEME_COUNT] = {};
  CString m_strStyleSheet;
  CString m_strExtraStyle;
  int m_nStyle = 0;
  int m_nSpecialStyle = 0;
  CUIntArray m_arrFieldColors;
  CUIntArray m_arrSymbolColors;
  CMapStringToPtr m_mapIdIndex{10};
  BOOL m_bSpecialMode = FALSE;
};

// The count-first text form of the colour lists ("60,16777215,0,0,..."):
// the values (signed decimals, -1 for none) after the count, at most count of
// them; an empty or unreadable text gives an empty list.
void ColorListFromString(LPCSTR lpszText, CUIntArray& list);
