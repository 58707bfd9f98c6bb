#include "ribbonbarwnd.h"

#include <wx/ribbon/art.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/weakref.h>

#include <algorithm>

#include "platform/base/mainframebase.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/wxbridge.h"
#include "src/frame/ui/frameaccelerators.h"
#include "src/frame/ui/ribbonappbutton.h"
#include "src/frame/ui/ribbonart.h"
#include "src/frame/ui/ribbonicons.h"
#include "src/frame/ui/ribbonpanelbar.h"
#include "src/frame/ui/ribbonquickaccess.h"

namespace {

constexpr int kTabRowGap = 4;  // between the application button, the strip and the first tab

// The bar's side of its window: the window is the frame window's child and dies with it.
class CRibbonWindow : public IRibbonWindow {
 public:
  CRibbonWindow(CRibbonBarWnd* pWnd, CMainFrameWnd* pHost) : m_pWnd(pWnd), m_pHost(pHost) {}
  ~CRibbonWindow() override {
    if (m_pHost && m_pWnd) m_pHost->SetTopBar(nullptr);
    if (m_pWnd) m_pWnd->Destroy();
  }
  void Realize() override {
    if (!m_pWnd) return;
    m_pWnd->Build();
    if (m_pHost) m_pHost->UpdateTopBar();
  }
  void Show(bool bShow) override {
    if (m_pHost) m_pHost->ShowTopBar(bShow);
  }
  bool IsShown() const override { return m_pHost && m_pHost->IsTopBarShown(); }
  CRibbonBarWnd* GetWnd() const { return m_pWnd; }

 private:
  wxWeakRef<CRibbonBarWnd> m_pWnd;
  wxWeakRef<CMainFrameWnd> m_pHost;
};

wxBitmap PanelIcon(const T_RIBBON_PANEL& panel, UINT nLargeStrip) {
  for (const T_RIBBON_ELEMENT& e : panel.elements)
    if (e.nLargeImage >= 0) {
      wxBitmap bmp = CRibbonIcons::GetIcon(e.nID, nLargeStrip, e.nLargeImage, CRibbonIcons::kLarge);
      if (bmp.IsOk()) return bmp;
    }
  return CRibbonIcons::MakeBlank(CRibbonIcons::kLarge);
}

}  // namespace

CRibbonBarWnd::CRibbonBarWnd(wxWindow* pParent, COvraRibbonBar& bar)
    // The bar's own id (59398) is beyond the toolkit's ids: the window takes one of the toolkit.
    : wxRibbonBar(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                  wxRIBBON_BAR_FLOW_HORIZONTAL | wxRIBBON_BAR_SHOW_PAGE_LABELS | wxRIBBON_BAR_ALWAYS_SHOW_TABS),
      m_bar(bar) {
  SetFont(calyra::ui::GetProgramFont());
  SetArtProvider(new CRibbonArtProvider);
  m_pTooltip = new CRibbonTooltipWnd(this);
  Bind(wxEVT_RIBBONBAR_PAGE_CHANGED, &CRibbonBarWnd::OnPageChanged, this);
  Bind(wxEVT_RIBBONBAR_TAB_LEFT_DCLICK, &CRibbonBarWnd::OnTabDoubleClick, this);
  Bind(wxEVT_SIZE, &CRibbonBarWnd::OnResize, this);
}

CRibbonBarWnd::~CRibbonBarWnd() = default;

CRibbonBarWnd* CRibbonBarWnd::FromBar(const COvraRibbonBar& bar) {
  auto* w = dynamic_cast<CRibbonWindow*>(bar.GetWindow());
  return w ? w->GetWnd() : nullptr;
}

void CRibbonBarWnd::Build() {
  m_pTooltip->Track(nullptr);
  ClearPages();
  m_pageBars.clear();
  if (m_pAppButton) m_pAppButton->Destroy();
  if (m_pQuickAccess) m_pQuickAccess->Destroy();

  const T_RIBBON_MODEL& model = GetModel();
  for (const T_RIBBON_CATEGORY& cat : model.categories) {
    auto* page = new wxRibbonPage(this, wxID_ANY, ToWx(cat.name));
    std::vector<CRibbonPanelBar*> bars;
    for (const T_RIBBON_PANEL& panel : cat.panels) {
      auto* pPanel = new wxRibbonPanel(page, wxID_ANY, ToWx(panel.name), PanelIcon(panel, cat.nLargeStrip));
      bars.push_back(new CRibbonPanelBar(pPanel, *this, panel, cat.nSmallStrip, cat.nLargeStrip));
    }
    m_pageBars.push_back(std::move(bars));
  }
  m_pAppButton = new CRibbonAppButton(this, *this);
  m_pQuickAccess = new CRibbonQuickAccessBar(this, *this);
  const int left = m_pAppButton->GetBestSize().x + kTabRowGap + m_pQuickAccess->GetBestSize().x + 2 * kTabRowGap;
  SetTabCtrlMargins(left, 20);
  Realize();
  if (GetPageCount() > 0) SetActivePage(static_cast<size_t>(0));
  PlaceTabRowControls();
}

wxSize CRibbonBarWnd::DoGetBestSize() const {
  wxSize best = wxRibbonBar::DoGetBestSize();
  int nPageHeight = 0;
  for (size_t i = 0; i < m_pages.GetCount(); ++i)
    nPageHeight = std::max(nPageHeight, m_pages.Item(i).page->GetBestSize().y);
  best.y = std::max(best.y, nPageHeight + m_tab_height);
  return best;
}

void CRibbonBarWnd::PlaceTabRowControls() {
  if (!m_pAppButton || !m_pQuickAccess) return;
  const int h = std::max(m_tab_height, 1);
  const wxSize app = m_pAppButton->GetBestSize();
  m_pAppButton->SetSize(0, 0, app.x, h);
  const wxSize qa = m_pQuickAccess->GetBestSize();
  m_pQuickAccess->SetSize(app.x + kTabRowGap, 0, qa.x, h);
}

void CRibbonBarWnd::OnResize(wxSizeEvent& evt) {
  evt.Skip();
  PlaceTabRowControls();
}

void CRibbonBarWnd::OnPageChanged(wxRibbonBarEvent& evt) {
  evt.Skip();
  m_pTooltip->Track(nullptr);
  // The page in front shows the states of now, not those it had when it was left.
  const int n = GetActivePage();
  if (n >= 0)
    for (CRibbonPanelBar* b : GetPanelBars(static_cast<size_t>(n))) b->UpdateStates();
}

void CRibbonBarWnd::OnTabDoubleClick(wxRibbonBarEvent& evt) {
  // The ribbon keeps its panels: its height is the frame's layout.
  evt.Veto();
}

void CRibbonBarWnd::TrackTooltip(const T_TOOLTIP_TARGET* pTarget) {
  if (!GetModel().bTooltips) pTarget = nullptr;
  m_pTooltip->Track(pTarget);
}

std::vector<CRibbonPanelBar*> CRibbonBarWnd::GetPanelBars(size_t nPage) const {
  return nPage < m_pageBars.size() ? m_pageBars[nPage] : std::vector<CRibbonPanelBar*>();
}

CRibbonPanelBar* CRibbonBarWnd::FindElement(UINT nCmdID, int* pWxID) const {
  for (const auto& bars : m_pageBars)
    for (CRibbonPanelBar* b : bars) {
      const int id = b->FindButton(nCmdID);
      if (id == wxNOT_FOUND) continue;
      if (pWxID) *pWxID = id;
      return b;
    }
  return nullptr;
}

void RegisterRibbonWindow() {
  COvraRibbonBar::SetWindowMaker([](COvraRibbonBar& bar) -> std::unique_ptr<IRibbonWindow> {
    CMainFrameBase* pFrame = bar.GetParentFrame();
    auto* host = pFrame ? dynamic_cast<CMainFrameWnd*>(pFrame->GetWindow()) : nullptr;
    if (!host) return nullptr;
    InstallFrameAccelerators(*host);
    auto* wnd = new CRibbonBarWnd(host, bar);
    host->SetTopBar(wnd);
    return std::make_unique<CRibbonWindow>(wnd, host);
  });
}
