// A recording canvas for the drawn report forms: it measures a text by its characters (half the
// font height each), as a page with Korean text roughly does, and answers what was drawn.
#pragma once

#include <string>
#include <vector>

#include "platform/base/recordingcanvas.h"

class CFormTestCanvas : public CRecordingCanvas {
 public:
  CFormTestCanvas() : CRecordingCanvas(12000, 17000) {}

  void SetFont(const CCanvasFont& font) override {
    m_measureFont = font;
    CRecordingCanvas::SetFont(font);
  }
  void GetTextExtent(const std::string& text, double& width, double& height) const override {
    size_t chars = 0;
    for (unsigned char c : text)
      if ((c & 0xC0) != 0x80) ++chars;
    width = 0.5 * m_measureFont.height * static_cast<double>(chars);
    height = m_measureFont.height;
  }

  // The texts drawn, in order.
  std::vector<const CCanvasRecord*> Texts() const { return Of(ECanvasOp::TextInRect); }
  std::vector<const CCanvasRecord*> Of(ECanvasOp kind) const {
    std::vector<const CCanvasRecord*> out;
    for (const CCanvasRecord& r : GetRecords())
      if (r.kind == kind) out.push_back(&r);
    return out;
  }
  // The first text record that is exactly the text; null when none.
  const CCanvasRecord* Find(const std::string& text) const {
    for (const CCanvasRecord* r : Texts())
      if (r->text == text) return r;
    return nullptr;
  }
  // Index of the first text record that is exactly the text; -1 when none.
  int IndexOf(const std::string& text) const {
    const std::vector<const CCanvasRecord*> t = Texts();
    for (size_t i = 0; i < t.size(); ++i)
      if (t[i]->text == text) return static_cast<int>(i);
    return -1;
  }
  // Index of the first text record that starts with the text; -1 when none.
  int IndexOfPrefix(const std::string& prefix) const {
    const std::vector<const CCanvasRecord*> t = Texts();
    for (size_t i = 0; i < t.size(); ++i)
      if (t[i]->text.rfind(prefix, 0) == 0) return static_cast<int>(i);
    return -1;
  }
  // Every drawn text joined, in order.
  std::string Joined() const {
    std::string s;
    for (const CCanvasRecord* r : Texts()) s += r->text;
    return s;
  }

 private:
  CCanvasFont m_measureFont;
};
