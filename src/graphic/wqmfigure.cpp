#include "wqmfigure.h"

CWQMFigure* CWQMFigure::m_pMyself = nullptr;

CWQMFigure::CWQMFigure() { m_pMyself = this; }

CWQMFigure::~CWQMFigure() {
  if (m_pMyself == this) m_pMyself = nullptr;
}

void CWQMFigure::DrawFigureBasicForMembTypes(std::vector<int>& /*membTypes*/, UINT /*a*/, UINT /*b*/) {}

void CWQMFigure::DrawFigureBasicForBaseStory(int /*a*/, int /*b*/) {}

void CWQMFigure::DrawFigurePilotiGuide(UINT /*a*/, UINT /*b*/, int /*c*/) {}
