#pragma once
// Typed reading and writing over an IAttrSet, as the settings objects use it.
//
// GetAttr throws CAttrSetError when the value is missing or malformed;
// GetOptionalAttr gives the default when it is missing (and throws when it is
// there but malformed); SetAttr throws when the set refuses the value. Save and
// Load run a body under a guard that catches everything and answers 0.
//
// Text forms (each reads back exactly what was written):
//   int "%d"; bool "1"/"0" (reads any int, nonzero true, and "true"/"false");
//   double the shortest text that reads back the same value;
//   size "cx,cy"; rect "left,top,right,bottom";
//   int arrays the values joined by "," (an empty array is an empty text);
//   list ids their own text form (ToString/FromString).
#include <afx.h>
#include <afxcoll.h>
#include <afxgdi.h>

#include <functional>
#include <memory>

#include "AttrSet.h"

// Anything with a text form of its own: a symbol-list id, for instance.
template <class T>
concept AttrTextForm = requires(T& t, const T& c, LPCSTR s) {
  { c.ToString() } -> std::convertible_to<CString>;
  t.FromString(s);
};

class CAttrSetHelper {
 public:
  struct Releaser {
    void operator()(IAttrSet* p) const {
      if (p) p->Release();
    }
  };
  using ChildPtr = std::unique_ptr<IAttrSet, Releaser>;

  explicit CAttrSetHelper(IAttrSet* pSet) : m_pSet(pSet) {}  // borrowed
  IAttrSet* GetSet() const { return m_pSet; }

  // Required values.
  void GetAttr(LPCSTR lpszName, int& nValue) const;
  void GetAttr(LPCSTR lpszName, bool& bValue) const;
  void GetAttr(LPCSTR lpszName, CString& strValue) const;
  void GetAttr(LPCSTR lpszName, double& dValue) const;
  void GetAttr(LPCSTR lpszName, CSize& size) const;
  void GetAttr(LPCSTR lpszName, CRect& rect) const;
  // Exactly nCount values.
  void GetAttr(LPCSTR lpszName, int* pValues, int nCount) const;
  void GetAttr(LPCSTR lpszName, CUIntArray& values) const;
  template <AttrTextForm T>
  void GetAttr(LPCSTR lpszName, T& id) const {
    CString text;
    GetAttr(lpszName, text);
    if (!id.FromString(text)) throw CAttrSetError(lpszName, "not a valid list id");
  }

  // Optional values: the default when missing.
  void GetOptionalAttr(LPCSTR lpszName, int& nValue, int nDefault) const;
  void GetOptionalAttr(LPCSTR lpszName, bool& bValue, bool bDefault) const;
  void GetOptionalAttr(LPCSTR lpszName, CString& strValue, LPCSTR lpszDefault) const;
  void GetOptionalAttr(LPCSTR lpszName, double& dValue, double dDefault) const;
  void GetOptionalAttr(LPCSTR lpszName, CSize& size, const CSize& sizeDefault) const;
  void GetOptionalAttr(LPCSTR lpszName, CRect& rect, const CRect& rectDefault) const;
  // nCount values; pDefaults (nCount of them) when missing, or NULL to leave
  // the array as it is.
  void GetOptionalAttr(LPCSTR lpszName, int* pValues, int nCount, const int* pDefaults) const;
  // As above, but a stored list of nMinCount to nCount values is accepted too:
  // it fills the first entries and the rest take their defaults.
  void GetOptionalAttr(LPCSTR lpszName, int* pValues, int nCount, int nMinCount, const int* pDefaults) const;
  // Missing: the array is left as it is.
  void GetOptionalAttr(LPCSTR lpszName, CUIntArray& values) const;
  template <AttrTextForm T>
  void GetOptionalAttr(LPCSTR lpszName, T& id, const T& idDefault) const {
    CString text;
    if (!Find(lpszName, text)) {
      id = idDefault;
      return;
    }
    if (!id.FromString(text)) throw CAttrSetError(lpszName, "not a valid list id");
  }

  // Writing (BOOL values are ints).
  void SetAttr(LPCSTR lpszName, int nValue) const;
  void SetAttr(LPCSTR lpszName, bool bValue) const;
  void SetAttr(LPCSTR lpszName, LPCSTR lpszValue) const;
  void SetAttr(LPCSTR lpszName, const CString& strValue) const { SetAttr(lpszName, (LPCSTR)strValue); }
  void SetAttr(LPCSTR lpszName, double dValue) const;
  void SetAttr(LPCSTR lpszName, const CSize& size) const;
  void SetAttr(LPCSTR lpszName, const CRect& rect) const;
  void SetAttr(LPCSTR lpszName, const int* pValues, int nCount) const;
  void SetAttr(LPCSTR lpszName, const CUIntArray& values) const;
  template <AttrTextForm T>
  void SetAttr(LPCSTR lpszName, const T& id) const {
    SetAttr(lpszName, (LPCSTR)CString(id.ToString()));
  }

  // Child sets, released when the holder goes; null when they cannot be had.
  ChildPtr GetChild(LPCSTR lpszName) const;
  // The child of that name whose "Index" is nIndex.
  ChildPtr GetChild(LPCSTR lpszName, int nIndex) const;
  ChildPtr GetChildByKey(LPCSTR lpszName, LPCSTR lpszKey, LPCSTR lpszKeyValue) const;

  // Runs body over the set; 1, or 0 when anything is thrown (or, for Save, the
  // set is not in write mode). What was written or read before stays.
  static BOOL Save(IAttrSet* pSet, const std::function<void(CAttrSetHelper&)>& body);
  static BOOL Load(IAttrSet* pSet, const std::function<void(CAttrSetHelper&)>& body);

 private:
  bool Find(LPCSTR lpszName, CString& text) const;  // false when missing
  // The default when the attribute is missing, else its value (GetAttr throws
  // on a malformed one).
  template <class T>
  void OptionalOf(LPCSTR lpszName, T& value, const T& valueDefault) const {
    CString text;
    if (!Find(lpszName, text))
      value = valueDefault;
    else
      GetAttr(lpszName, value);
  }
  void Need(LPCSTR lpszName, CString& text) const;  // throws when missing
  void Put(LPCSTR lpszName, LPCSTR lpszText) const;

  IAttrSet* m_pSet;
};
