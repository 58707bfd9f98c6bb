// The analysis graph window: the graph drawn over its frame, "심볼보기", "그래프 감추기" and
// "닫기". Modeless; closing hides it. CAnalGraphDlg holds the graph and the rules.
#pragma once

#include <wx/checkbox.h>
#include <wx/dialog.h>

#include "src/print/analgraphdlg.h"

class CAnalGraphViewWnd : public wxWindow {
 public:
  CAnalGraphViewWnd(wxWindow* parent, const wxRect& rect, const CAnalGraph& graph);
  // The picture of the last paint, and how many paints there were.
  const wxBitmap& GetBackBuffer() const { return m_back; }
  int GetPaintCount() const { return m_nPaints; }

 private:
  const CAnalGraph& m_graph;
  wxBitmap m_back;
  int m_nPaints = 0;
};

class CAnalGraphDlgWnd : public wxDialog {
 public:
  CAnalGraphDlgWnd(wxWindow* parent, CAnalGraphDlg& dlg);

  CAnalGraphDlg& GetDlg() { return m_dlg; }
  CAnalGraphViewWnd* GetView() const { return m_pView; }
  wxCheckBox* GetSymbols() const { return m_pSymbols; }
  wxCheckBox* GetHide() const { return m_pHide; }
  void CreateView();

 private:
  CAnalGraphDlg& m_dlg;
  wxWindow* m_pFrame = nullptr;
  CAnalGraphViewWnd* m_pView = nullptr;
  wxCheckBox* m_pSymbols = nullptr;
  wxCheckBox* m_pHide = nullptr;
};

// Installs the window maker of the graph dialogs.
void RegisterAnalGraphWindow();
