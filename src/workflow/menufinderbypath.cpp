/*
 * Resolves a menu path by handing it to a path tool set on one loaded menu.
 */
#include "menufinderbypath.h"

#include "src/workflow/menuresource.h"
#include "src/workflow/tavrinmodulemgr.h"

CMenuFinderByPath::CMenuFinderByPath(std::shared_ptr<const CMenuNode> pMenu)
    : m_pMenu(std::move(pMenu)), m_pTool(IMenuPathTool::Create()) {
  if (m_pTool && m_pMenu) m_pTool->SetMenu(m_pMenu);
}

CMenuFinderByPath::~CMenuFinderByPath() {
  m_pTool.reset();
  m_pMenu.reset();
}

CMenuFinderByPath* CMenuFinderByPath::GetInstance() {
  CDynModuleMgr& mgr = GetTavrinModuleMgr();
  if (auto* p = dynamic_cast<CMenuFinderByPath*>(mgr.GetDynModule(kModuleKey))) return p;
  // The constructor takes the tool, so a maker registered after this first call does not reach the
  // finder already made.
  auto* pFinder = new CMenuFinderByPath(CMenuResource::Load(kMenuID));
  mgr.AddDynModule(kModuleKey, pFinder);
  return pFinder;
}

int CMenuFinderByPath::FindMenuId(const std::string& path) {
  if (!m_pTool || !m_pMenu) return 0;
  UINT nID = 0;
  const int nResult = m_pTool->FindCommandId(path, nullptr, &nID);
  // Done after a failed lookup too, so that the next path does not start from a level reached by
  // this one.
  m_pTool->RefreshMenuIndex();
  return nResult == 2 ? static_cast<int>(nID) : 0;
}
