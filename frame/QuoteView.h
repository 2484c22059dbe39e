#pragma once
// The main frame's first view: a few lines of text, pens, a gradient and a
// bitmap (tests/app checks these places in a screenshot of the program).
#include <afxwin.h>

#include <functional>

class CQuoteView : public CView {
 public:
  // Where the view draws (client coordinates).
  static const COLORREF kGradientFrom;
  static const COLORREF kGradientTo;
  static const RECT kGradientRect;
  static const int kBitmapX = 340, kBitmapY = 150, kBitmapSize = 32;

  explicit CQuoteView(const CString& version) : m_version(version) {}
  ~CQuoteView() override;

  // Called once, after the view's first drawing on the screen.
  void SetFirstPaintCallback(std::function<void()> fn) { m_onFirstPaint = std::move(fn); }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override;
  void OnDraw(CDC* pDC) override;

  DECLARE_MESSAGE_MAP()

 private:
  bool MakeBitmap();

  CString m_version;
  HBITMAP m_bitmap = NULL;
  std::function<void()> m_onFirstPaint;
};
