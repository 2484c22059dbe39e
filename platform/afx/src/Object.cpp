/*
 * Keeps the run-time class records behind CObject, for creating objects by name and testing their
 * type. AFX_CLASSINIT objects add records during static initialisation, FromName searches them
 * under a lock, and CreateObject calls the factory of the record found. Type tests such as
 * IsKindOf and AfxDynamicDownCast follow the m_pBaseClass links and do not touch the list.
 */
#include "afxobject.h"

#include <cstring>
#include <mutex>
#include <vector>

const CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr};
static const AFX_CLASSINIT _init_CObject(RUNTIME_CLASS(CObject));

namespace {

// Filled from static initialisers of any translation unit, so it is built on
// first use; later classes are looked at first, as the class library does.
struct ClassRegistry {
  std::mutex lock;
  std::vector<CRuntimeClass*> classes;
};

ClassRegistry& Registry() {
  static ClassRegistry registry;
  return registry;
}

}  // namespace

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass) {
  ClassRegistry& r = Registry();
  std::lock_guard<std::mutex> guard(r.lock);
  r.classes.push_back(pNewClass);
}

CObject* CRuntimeClass::CreateObject() const {
  if (m_pfnCreateObject == nullptr) return nullptr;
  return m_pfnCreateObject();
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  // The walk starts at the class itself, so a class counts as derived from itself. A null base
  // matches nothing.
  for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass)
    if (p == pBaseClass) return TRUE;
  return FALSE;
}

CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCSTR lpszClassName) {
  if (lpszClassName == nullptr) return nullptr;
  ClassRegistry& r = Registry();
  std::lock_guard<std::mutex> guard(r.lock);
  // If two classes share a name, the one registered last is found.
  for (auto it = r.classes.rbegin(); it != r.classes.rend(); ++it)
    if (std::strcmp((*it)->m_lpszClassName, lpszClassName) == 0) return *it;
  return nullptr;
}

CObject* PASCAL CRuntimeClass::CreateObject(LPCSTR lpszClassName) {
  CRuntimeClass* p = FromName(lpszClassName);
  // FromName has released the registry lock by now, so a factory may look up classes itself.
  return p ? p->CreateObject() : nullptr;
}

CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const {
  return GetRuntimeClass()->IsDerivedFrom(pClass);
}

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

void CObject::Serialize(CArchive&) {}

CObject* AFX_CDECL AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject) {
  return pObject != nullptr && pObject->IsKindOf(pClass) ? pObject : nullptr;
}
