#include "ribbonbarwnd.h"

#include <wx/ribbon/art.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/weakref.h>

#include <algorithm>
#include <set>
#include <utility>

#include "platform/base/mainframebase.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/printpreviewwnd.h"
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
    if (m_pHost && m_pHost->GetPrintPreview()) m_pHost->GetPrintPreview()->SetShownHandler(nullptr);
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

bool CategoryHas(const T_RIBBON_CATEGORY& cat, UINT nCmdID) {
  for (const T_RIBBON_PANEL& panel : cat.panels)
    for (const T_RIBBON_ELEMENT& e : panel.elements)
      if (e.nID == nCmdID) return true;
  return false;
}

// A page that gets its panels when it is first shown.
class CRibbonPageWnd : public TCachedDefaultLook<wxRibbonPage> {
 public:
  CRibbonPageWnd(CRibbonBarWnd* pBar, size_t nIndex, const wxString& label)
      : TCachedDefaultLook(pBar, wxID_ANY, label), m_bar(*pBar), m_nIndex(nIndex) {}
  bool Show(bool bShow = true) override {
    if (bShow) m_bar.BuildPage(m_nIndex);
    return TCachedDefaultLook::Show(bShow);
  }

 private:
  CRibbonBarWnd& m_bar;
  size_t m_nIndex;
};

}  // namespace

CRibbonBarWnd::CRibbonBarWnd(wxWindow* pParent, COvraRibbonBar& bar)
    // The bar's own id (59398) is beyond the toolkit's ids: the window takes one of the toolkit.
    : THeldPaints(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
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
  m_pageWnds.clear();
  m_built.clear();
  m_pageBars.clear();
  if (m_pAppButton) m_pAppButton->Destroy();
  if (m_pQuickAccess) m_pQuickAccess->Destroy();

  const T_RIBBON_MODEL& model = GetModel();
  m_built.assign(model.categories.size(), false);
  m_pageBars.resize(model.categories.size());
  for (size_t i = 0; i < model.categories.size(); ++i)
    m_pageWnds.push_back(new CRibbonPageWnd(this, i, ToWx(model.categories[i].name)));
  if (!m_pageWnds.empty()) BuildPage(0);
  m_nUnbuiltHeight = MeasureUnbuiltPages();
  m_pAppButton = new CRibbonAppButton(this, *this);
  m_pQuickAccess = new CRibbonQuickAccessBar(this, *this);
  const int left = m_pAppButton->GetBestSize().x + kTabRowGap + m_pQuickAccess->GetBestSize().x + 2 * kTabRowGap;
  SetTabCtrlMargins(left, 20);
  Realize();
  if (GetPageCount() > 0) SetActivePage(static_cast<size_t>(0));
  PlaceTabRowControls();
}

void CRibbonBarWnd::BuildPage(size_t nPage) {
  if (nPage >= m_pageWnds.size() || m_built[nPage]) return;
  m_built[nPage] = true;
  const T_RIBBON_CATEGORY& cat = GetModel().categories[nPage];
  wxRibbonPage* page = m_pageWnds[nPage];
  std::vector<CRibbonPanelBar*>& bars = m_pageBars[nPage];
  for (const T_RIBBON_PANEL& panel : cat.panels) {
    auto* pPanel =
        new TCachedDefaultLook<wxRibbonPanel>(page, wxID_ANY, ToWx(panel.name), PanelIcon(panel, cat.nLargeStrip));
    bars.push_back(new CRibbonPanelBar(pPanel, *this, panel, cat.nSmallStrip, cat.nLargeStrip));
  }
  page->Realize();
  page->InvalidateBestSize();
  // A page higher than the bar was measured for makes the bar higher.
  int nHighest = m_nUnbuiltHeight;
  for (size_t i = 0; i < m_pageWnds.size(); ++i)
    if (i != nPage && m_built[i]) nHighest = std::max(nHighest, m_pageWnds[i]->GetBestSize().y);
  if (nHighest > 0 && page->GetBestSize().y > nHighest) {
    InvalidateBestSize();
    wxWeakRef<CMainFrameWnd> host(dynamic_cast<CMainFrameWnd*>(GetParent()));
    CallAfter([host] {
      if (host) host->UpdateTopBar();
    });
  }
}

int CRibbonBarWnd::MeasureUnbuiltPages() {
  // A panel's height follows from whether it has large elements and how many small ones it has
  // (the kit stacks up to four), not from its pictures: one panel of each such kind, with blank
  // pictures, goes on a page not made yet, which is measured and emptied again.
  // A kind that a page already made has needs no probe: that page is measured as it is.
  const T_RIBBON_MODEL& model = GetModel();
  const auto kindOf = [](const T_RIBBON_PANEL& panel) {
    const bool bLarge = std::any_of(panel.elements.begin(), panel.elements.end(),
                                    [](const T_RIBBON_ELEMENT& e) { return e.nLargeImage >= 0; });
    const long nSmall = std::min<long>(4, std::count_if(panel.elements.begin(), panel.elements.end(),
                                                        [](const T_RIBBON_ELEMENT& e) { return e.nLargeImage < 0; }));
    return std::make_pair(bLarge, nSmall);
  };
  std::set<std::pair<bool, long>> kinds;
  for (size_t n = 0; n < m_pageWnds.size(); ++n)
    if (m_built[n])
      for (const T_RIBBON_PANEL& panel : model.categories[n].panels) kinds.insert(kindOf(panel));
  wxRibbonPage* probe = nullptr;
  std::vector<wxRibbonPanel*> panels;
  for (size_t n = 0; n < m_pageWnds.size(); ++n) {
    if (m_built[n]) continue;
    const T_RIBBON_CATEGORY& cat = model.categories[n];
    for (const T_RIBBON_PANEL& panel : cat.panels) {
      if (!kinds.insert(kindOf(panel)).second) continue;
      if (!probe) probe = m_pageWnds[n];
      // A panel of the kind: the first large element and the first four small ones, in order.
      T_RIBBON_PANEL kind = panel;
      kind.elements.clear();
      bool bLarge = false;
      int nSmall = 0;
      for (const T_RIBBON_ELEMENT& e : panel.elements)
        if (e.nLargeImage >= 0 ? !std::exchange(bLarge, true) : nSmall++ < 4) kind.elements.push_back(e);
      auto* pPanel = new TCachedDefaultLook<wxRibbonPanel>(probe, wxID_ANY, ToWx(panel.name),
                                                           CRibbonIcons::MakeBlank(CRibbonIcons::kLarge));
      new CRibbonPanelBar(pPanel, *this, kind, cat.nSmallStrip, cat.nLargeStrip, false);
      panels.push_back(pPanel);
    }
  }
  if (!probe) return 0;
  probe->Realize();
  probe->InvalidateBestSize();
  const int nHeight = probe->GetBestSize().y;
  for (wxRibbonPanel* p : panels) p->Destroy();
  probe->InvalidateBestSize();
  return nHeight;
}

wxSize CRibbonBarWnd::DoGetBestSize() const {
  wxSize best = wxRibbonBar::DoGetBestSize();
  int nPageHeight = m_nUnbuiltHeight;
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
  if (nPage >= m_pageBars.size()) return {};
  const_cast<CRibbonBarWnd*>(this)->BuildPage(nPage);
  return m_pageBars[nPage];
}

CRibbonPanelBar* CRibbonBarWnd::FindElement(UINT nCmdID, int* pWxID) const {
  const T_RIBBON_MODEL& model = GetModel();
  for (size_t n = 0; n < m_pageBars.size(); ++n) {
    // A page not made yet is made only when its model has the command.
    if (!m_built[n] && !(n < model.categories.size() && CategoryHas(model.categories[n], nCmdID))) continue;
    for (CRibbonPanelBar* b : GetPanelBars(n)) {
      const int id = b->FindButton(nCmdID);
      if (id == wxNOT_FOUND) continue;
      if (pWxID) *pWxID = id;
      return b;
    }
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
    // A print preview takes the whole window: the ribbon goes while it shows, if it was shown.
    if (CPrintPreviewHost* preview = host->GetPrintPreview())
      preview->SetShownHandler([&bar, bHidden = false](bool bShown) mutable {
        if (bShown && bar.IsBarVisible()) {
          bar.ShowBar(FALSE);
          bHidden = true;
        } else if (!bShown && bHidden) {
          bar.ShowBar(TRUE);
          bHidden = false;
        }
      });
    return std::make_unique<CRibbonWindow>(wnd, host);
  });
}
