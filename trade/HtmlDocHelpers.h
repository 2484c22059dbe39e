#pragma once
// Small helpers over a loaded page's document: its forms, their elements,
// an element's tag, id and input name, its text, and the page's script.
// Each gives NULL, an empty text or the failing code when a call fails, and
// releases what it obtained except what it returns (the caller releases that).
#include <afx.h>
#include <exdisp.h>
#include <mshtml.h>

// A system string of the text (the program's code page); the caller frees it.
BSTR AllocBstr(LPCSTR lpszText);

IHTMLDocument2* GetHtmlDocument(IWebBrowser2* pBrowser);
IHTMLElement* GetCollectionElement(IHTMLElementCollection* pCollection, int nIndex);
IHTMLElement* GetFormElement(IHTMLFormElement* pForm, int nIndex);
IHTMLFormElement* GetForm(IHTMLElementCollection* pForms, int nIndex);
CString GetTagName(IHTMLElement* pElement);
CString GetElementId(IHTMLElement* pElement);
CString GetInputName(IHTMLElement* pElement);
void SetElementText(IHTMLElement* pElement, LPCSTR lpszText);
// The class attribute (empty: none).
void SetElementClass(IHTMLElement* pElement, LPCSTR lpszClass);
// The document's element of that id (NULL when none).
IHTMLElement* GetElementById(IHTMLDocument2* pDoc, LPCSTR lpszId);
// The body element's markup, its own tag included.
CString GetBodyHtml(IHTMLDocument2* pDoc);
HRESULT RunScript(IHTMLDocument2* pDoc, LPCSTR lpszScript);
