// The about box's window, with the link control (a static text that opens its target) and the
// picture static that draws its bitmap with white transparent.
#pragma once

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/stattext.h>

#include "src/dialogs/hyperlink.h"

class CHyperLinkWnd : public wxStaticText {
 public:
  CHyperLinkWnd(wxWindow* parent, wxWindowID id, const std::string& text, const std::string& target);
  CHyperLink& GetLink() { return m_link; }
  void SetLinkTarget(const std::string& target);
  // Fits the window to its text by its alignment.
  void FitWindowToText();
  // What a click does (also for tests).
  int Click();

 private:
  void ApplyColour();
  void OnMotion(wxMouseEvent& event);

  CHyperLink m_link;
};

class CTransparentStaticWnd : public wxWindow {
 public:
  CTransparentStaticWnd(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap);

 private:
  wxBitmap m_bitmap;
};

class CAboutWnd : public wxDialog {
 public:
  explicit CAboutWnd(wxWindow* parent);
  CHyperLinkWnd* GetSupportLink() const { return m_pSupport; }
  // The window that is up, or null (for tests).
  static CAboutWnd* GetShown();

 private:
  CHyperLinkWnd* m_pSupport = nullptr;
  CHyperLinkWnd* m_pMail = nullptr;
};

void RegisterAboutWindow();
