#pragma once
// CObject, CRuntimeClass and the DECLARE_/IMPLEMENT_ DYNAMIC, DYNCREATE and SERIAL macros.
#include <windows.h>

#define AFXAPI
#define AFX_CDECL
#define AFX_EXT_CLASS
#define AFX_NOVTABLE
#define AFX_INLINE inline

class CObject;
class CArchive;
class CDumpContext;

// ---------------------------------------------------------------------------
// Diagnostics. ASSERT and ASSERT_VALID check only in _DEBUG builds (the test
// build defines it): a failed check prints its place and aborts. Release builds
// compile them out; VERIFY always evaluates its expression. TRACE writes to
// stderr only when ZEPH_TRACE turns on its channel, afx.trace.

void AFX_CDECL AfxTrace(LPCSTR lpszFormat, ...);
[[noreturn]] BOOL AFXAPI AfxAssertFailedLine(LPCSTR lpszFileName, int nLine);
void AFXAPI AfxAssertValidObject(const CObject* pOb, LPCSTR lpszFileName, int nLine);

#ifdef _DEBUG
#define ASSERT(f) ((void)((f) || AfxAssertFailedLine(__FILE__, __LINE__)))
#define VERIFY(f) ASSERT(f)
#define ASSERT_VALID(pOb) AfxAssertValidObject(pOb, __FILE__, __LINE__)
#else
#define ASSERT(f) ((void)0)
#define VERIFY(f) ((void)(f))
#define ASSERT_VALID(pOb) ((void)0)
#endif
#define ASSERT_KINDOF(class_name, object) ASSERT((object)->IsKindOf(RUNTIME_CLASS(class_name)))

#define TRACE AfxTrace
#define TRACE0(sz) AfxTrace("%s", sz)
#define TRACE1(sz, p1) AfxTrace(sz, p1)
#define TRACE2(sz, p1, p2) AfxTrace(sz, p1, p2)
#define TRACE3(sz, p1, p2, p3) AfxTrace(sz, p1, p2, p3)

#define UNUSED(x) ((void)(x))
#define UNUSED_ALWAYS(x) ((void)(x))

// The class library only checks for null here; there is no way to probe memory.
inline BOOL AfxIsValidString(LPCSTR lpsz, int nLength = -1) { return lpsz != nullptr; }
inline BOOL AfxIsValidString(LPCWSTR lpsz, int nLength = -1) { return lpsz != nullptr; }
inline BOOL AfxIsValidAddress(const void* lp, UINT_PTR nBytes, BOOL bReadWrite = TRUE) {
  return lp != nullptr;
}

// ---------------------------------------------------------------------------
// Run-time class information. Every IMPLEMENT_ macro registers its class by
// name at static-initialisation time, so FromName/CreateObject(name) find it.

struct CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;  // 0xFFFF for classes that cannot be serialised
  CObject* (*m_pfnCreateObject)();  // null for abstract / DYNAMIC-only classes
  CRuntimeClass* m_pBaseClass;

  // A new object of this class; null when the class cannot be created dynamically.
  CObject* CreateObject() const;
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

  static CRuntimeClass* PASCAL FromName(LPCSTR lpszClassName);
  static CObject* PASCAL CreateObject(LPCSTR lpszClassName);
};

// Registers a run-time class at static-initialisation time.
struct AFX_CLASSINIT {
  explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
};

#define RUNTIME_CLASS(class_name) (const_cast<CRuntimeClass*>(&class_name::class##class_name))

#define DECLARE_DYNAMIC(class_name)                \
 public:                                           \
  static const CRuntimeClass class##class_name;    \
  virtual CRuntimeClass* GetRuntimeClass() const;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* PASCAL CreateObject();

// The extraction operator is defined by IMPLEMENT_SERIAL, in the user's source
// file, where CArchive is complete.
#define DECLARE_SERIAL(class_name) \
  DECLARE_DYNCREATE(class_name)    \
  friend CArchive& AFXAPI operator>>(CArchive& ar, class_name*& pOb);

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                    \
  const CRuntimeClass class_name::class##class_name = {#class_name, sizeof(class_name),        \
                                                       wSchema, pfnNew,                         \
                                                       RUNTIME_CLASS(base_class_name)};         \
  CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }    \
  static const AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name));

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)         \
  CObject* PASCAL class_name::CreateObject() { return new class_name; } \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                    \
  CObject* PASCAL class_name::CreateObject() { return new class_name; }          \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject) \
  CArchive& AFXAPI operator>>(CArchive& ar, class_name*& pOb) {                   \
    pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));    \
    return ar;                                                                    \
  }

// Down-casts checked against the run-time class. STATIC_DOWNCAST trusts the
// caller as the release build of the class library does.
CObject* AFX_CDECL AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject);
#define DYNAMIC_DOWNCAST(class_name, object) \
  (static_cast<class_name*>(AfxDynamicDownCast(RUNTIME_CLASS(class_name), object)))
#define STATIC_DOWNCAST(class_name, object) (static_cast<class_name*>(object))

// ---------------------------------------------------------------------------

class CObject {
 public:
  static const CRuntimeClass classCObject;

  virtual CRuntimeClass* GetRuntimeClass() const;
  virtual ~CObject() = default;

  BOOL IsKindOf(const CRuntimeClass* pClass) const;
  BOOL IsSerializable() const;

  virtual void Serialize(CArchive& ar);
  virtual void AssertValid() const {}
  virtual void Dump(CDumpContext& dc) const {}

 protected:
  CObject() = default;

 public:
  // Objects of the class library are not copied unless a class says how.
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;
};
