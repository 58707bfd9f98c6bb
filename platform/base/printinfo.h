// What a print job carries from step to step: its printer dialog (pages, printer, file), whether
// it prints directly or previews, the page being printed, whether to go on, and the rectangle to
// draw the page into (device pixels).
#pragma once

#include <memory>

#include "platform/base/printerdialog.h"
#include "platform/base/types.h"

struct CPrintRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

class CPrintInfo {
 public:
  CPrintInfo() : m_pPD(std::make_unique<CPrinterDialog>()) {}

  void SetMinPage(UINT nMin) { m_pPD->m_nMinPage = static_cast<int>(nMin); }
  void SetMaxPage(UINT nMax) { m_pPD->m_nMaxPage = static_cast<int>(nMax); }
  UINT GetMinPage() const { return static_cast<UINT>(m_pPD->m_nMinPage); }
  UINT GetMaxPage() const { return static_cast<UINT>(m_pPD->m_nMaxPage); }
  UINT GetFromPage() const { return static_cast<UINT>(m_pPD->GetFromPage()); }
  UINT GetToPage() const { return static_cast<UINT>(m_pPD->GetToPage()); }

  std::unique_ptr<CPrinterDialog> m_pPD;
  BOOL m_bDirect = FALSE;
  BOOL m_bPreview = FALSE;
  BOOL m_bContinuePrinting = TRUE;
  UINT m_nCurPage = 1;
  CPrintRect m_rectDraw;
};
