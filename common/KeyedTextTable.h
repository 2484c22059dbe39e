#pragma once
// A small table of texts by integer key, which the stock manager keeps.
#include <afx.h>

#include <map>

class IKeyedTextTable {
 public:
  virtual ~IKeyedTextTable() = default;
  virtual void SetText(int nKey, LPCSTR lpszText) = 0;
  // The text at the key; empty (and no entry made) for a key never set.
  virtual CString GetText(int nKey) const = 0;
};

class CKeyedTextTable : public IKeyedTextTable {
 public:
  void SetText(int nKey, LPCSTR lpszText) override { m_texts[nKey] = lpszText ? lpszText : ""; }
  CString GetText(int nKey) const override {
    const auto it = m_texts.find(nKey);
    return it == m_texts.end() ? CString() : it->second;
  }
  size_t GetCount() const { return m_texts.size(); }

 private:
  std::map<int, CString> m_texts;
};
