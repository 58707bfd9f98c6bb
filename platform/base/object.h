// Root of polymorphic objects that travel as hints and of classes that carry a run-time class.
#pragma once

#include <string>

class CObject;

// The run-time class of a class: its name and its base, and optionally how to make one.
struct CRuntimeClass {
  const char* m_lpszClassName;
  const CRuntimeClass* m_pBaseClass;
  CObject* (*m_pfnCreateObject)() = nullptr;

  bool IsDerivedFrom(const CRuntimeClass* pBase) const {
    for (const CRuntimeClass* p = this; p; p = p->m_pBaseClass)
      if (p == pBase) return true;
    return false;
  }
  CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
};

class CObject {
 public:
  virtual ~CObject() = default;
  static const CRuntimeClass classCObject;
  virtual const CRuntimeClass* GetRuntimeClass() const { return &classCObject; }
  bool IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }
};

inline const CRuntimeClass CObject::classCObject{"CObject", nullptr, nullptr};

#define RUNTIME_CLASS(name) (&name::class##name)

// Inside a class body: a run-time class of its own.
#define DECLARE_DYNAMIC(name)                                                        \
 public:                                                                             \
  static const CRuntimeClass class##name;                                            \
  const CRuntimeClass* GetRuntimeClass() const override { return &class##name; } \
  static const CRuntimeClass* GetThisClass() { return &class##name; }

// In one source file: the run-time class, deriving from base.
#define IMPLEMENT_DYNAMIC(name, base) \
  const CRuntimeClass name::class##name{#name, RUNTIME_CLASS(base), nullptr};

// The same for a class that can be made by its run-time class (default constructor).
#define IMPLEMENT_DYNCREATE(name, base)                                        \
  const CRuntimeClass name::class##name{#name, RUNTIME_CLASS(base),           \
                                        []() -> CObject* { return new name; }};
