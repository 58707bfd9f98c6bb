// The result figure tree: the figure generator's member-force and design-force figures under
// the default group. It behaves as the basic figure tree but for its list, its images, its bar
// (shown in result mode only with the test switch "OvraAfter") and the lack of F1 pages.
#pragma once

#include "figurebasicworksctrl.h"

class CFigureWorksCtrl : public CFigureBasicWorksCtrl {
 public:
  static constexpr int IMG_FIRST_FIGURE = 8, IMG_MEMBER_FORCE = 6, IMG_DESIGN_FORCE = 7;
  static constexpr size_t kMemberForceCount = 8, kDesignForceCount = 12;

  void InitColorsAndImages() override;
  void Rebuild(bool bExpand) override;
  void OnUpdate(CView* pSender, long lHint, CObject* pHint) override;
  // Mode 1: the result list; the entry's kind in nKind. No usage is counted.
  int GetSelectedFigure(int nMode, int& nKind) override;
  void ShowFigure(UINT nCode, bool bShow) override;
  // Only the slab-detail mode blocks it.
  BOOL OnDblclk() override;
  // The result tree has no manual pages: not handled.
  BOOL OnCommandHelp() override { return FALSE; }

 protected:
  bool IsShowableCode(UINT nCode) const override { return nCode == FigureCode::DEFAULT_ITEM; }
  void AddFigureData(CWQMFigure* pFig, const std::vector<std::string>& first,
                     const std::vector<std::string>& second) override;
};
