/*
 * Draws one story graph page and keeps its rows in step with the model. An update reaches the
 * listener, which queues a reload on the panel; the reload rereads or empties the graph and then
 * asks for a repaint. The paint handler draws into a bitmap and copies that to the screen, so the
 * checkbox and a resize need just a refresh. Open pages stay in a shared list, oldest first, from
 * construction to destruction.
 */
#include "src/graphic/ui/storygraphwnd.h"

#include <wx/dcclient.h>
#include <wx/sizer.h>

#include <algorithm>
#include <vector>

#include "platform/base/msgdll.h"
#include "platform/base/updatebus.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/ui/wxbridge.h"
#include "platform/ui/wxcanvas.h"

namespace {

std::vector<CStoryGraphPanel*>& ShownPages() {
  static std::vector<CStoryGraphPanel*> pages;
  return pages;
}

}  // namespace

class CStoryGraphPanel::CListener : public CDBUpdateConnector {
 public:
  explicit CListener(CStoryGraphPanel* pPanel) : m_pPanel(pPanel) {}
  void OnUpdate(CView* /*pSender*/, long lHint, CObject* /*pHint*/) override {
    // The selection and the model views' pictures do not change the graph.
    if (lHint == UPDATE_SELECTION_CHANGED || lHint == UPDATE_DISPLAY_OPTIONS) return;
    // Five updates in a row queue one reload; the flag is cleared before the rows are read, so a
    // later update can queue another.
    if (m_pPanel->m_bReloadPosted) return;
    m_pPanel->m_bReloadPosted = true;
    m_pPanel->CallAfter([p = m_pPanel] {
      p->m_bReloadPosted = false;
      // The results belong to the model's document: once it is gone the graph has no rows.
      const DB_CDataBase* pPost = CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDBPost() : nullptr;
      // Compares addresses without following the stored pointer. Once that is null, opening
      // another document leaves the graph empty.
      if (pPost != p->m_pPost) {
        p->m_pPost = nullptr;
        p->m_graph = CStoryGraph(nullptr, p->m_graph.GetMode());
      } else {
        p->m_graph.Reload();
      }
      p->m_pView->Refresh();
    });
  }

 private:
  CStoryGraphPanel* m_pPanel;
};

CStoryGraphPanel* CStoryGraphPanel::GetShown() { return ShownPages().empty() ? nullptr : ShownPages().back(); }

CStoryGraphPanel::CStoryGraphPanel(wxWindow* pParent, const DB_CDataBase* pPost, int nMode)
    : wxPanel(pParent, wxID_ANY),
      m_pPost(pPost),
      m_graph(pPost, nMode),
      m_pListener(std::make_unique<CListener>(this)) {
  ShownPages().push_back(this);
  SetName(ToWx(m_graph.GetTitle()));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  m_pValues = new wxCheckBox(this, wxID_ANY, ToWx(CMsgDll::pfuncLoadStr("IDS_STORYGRAPH_VALUES")));
  m_pValues->SetValue(true);
  m_pView = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxSize(240, 240));
  m_pView->SetBackgroundStyle(wxBG_STYLE_PAINT);
  sizer->Add(m_pValues, 0, wxALL, 4);
  sizer->Add(m_pView, 1, wxEXPAND);
  SetSizer(sizer);

  m_pValues->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_pView->Refresh(); });
  m_pView->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { OnPaintGraph(); });
  m_pView->Bind(wxEVT_SIZE, [this](wxSizeEvent& evt) {
    m_pView->Refresh();
    evt.Skip();
  });
}

CStoryGraphPanel::~CStoryGraphPanel() {
  auto& pages = ShownPages();
  // Erasing by value keeps the order of the other pages, so GetShown falls back to the newest one
  // left.
  pages.erase(std::remove(pages.begin(), pages.end(), this), pages.end());
}

void CStoryGraphPanel::OnPaintGraph() {
  // wxWidgets needs a paint DC in every paint handler, so it is made before the early return for
  // an empty area.
  wxPaintDC dc(m_pView);
  const wxSize size = m_pView->GetClientSize();
  if (size.x <= 0 || size.y <= 0) return;
  if (!m_back.IsOk() || m_back.GetSize() != size) m_back.Create(size, 24);
  {
    CWxCanvas canvas(m_back);
    m_graph.Draw(canvas, m_pValues->GetValue());
  }
  dc.DrawBitmap(m_back, 0, 0);
  ++m_nPaints;
}
