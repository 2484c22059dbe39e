#pragma once
// The attribute-set interface through which settings objects save themselves
// into documents and read themselves back.
//
// A set is in read mode or in write mode, as whoever created it chose. Values
// are texts (code page 950) under names; child sets are named, and may be
// told apart by a key attribute (for instance "Index" = "3").
#include <afx.h>

#include <stdexcept>
#include <string>

class IAttrSet {
 public:
  // The child set of that name: in write mode created when missing; NULL when
  // it cannot be had (read mode and missing, a bad name).
  virtual IAttrSet* GetChild(LPCSTR lpszName) = 0;
  // The child of that name whose attribute lpszKey equals lpszKeyValue; in
  // write mode created with that attribute when missing.
  virtual IAttrSet* GetChildByKey(LPCSTR lpszName, LPCSTR lpszKey, LPCSTR lpszKeyValue) = 0;
  // Every set obtained (the root one and each child) is released after use.
  virtual void Release() = 0;

  // FALSE when the value is missing (and, for GetInt, when it is not a decimal int).
  virtual BOOL GetInt(LPCSTR lpszName, int& nValue) = 0;
  virtual BOOL GetText(LPCSTR lpszName, CString& strValue) = 0;
  // FALSE in read mode or for a bad name.
  virtual BOOL SetInt(LPCSTR lpszName, int nValue) = 0;
  virtual BOOL SetText(LPCSTR lpszName, LPCSTR lpszValue) = 0;

  // The set's element as XML text, start tag first.
  virtual BOOL GetXml(CString& strXml) = 0;

  virtual BOOL IsWriteMode() = 0;

 protected:
  ~IAttrSet() = default;
};

// What CAttrSetHelper throws when a value is missing, malformed or cannot be written.
class CAttrSetError : public std::runtime_error {
 public:
  CAttrSetError(LPCSTR lpszName, LPCSTR lpszReason)
      : std::runtime_error(std::string(lpszName ? lpszName : "") + ": " + lpszReason),
        m_strName(lpszName ? lpszName : "") {}
  const std::string& GetName() const { return m_strName; }

 private:
  std::string m_strName;
};
