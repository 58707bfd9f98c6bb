// The drawing tool of the drawn report forms: texts in rectangles (wrapped at blanks, lines
// centred in the rectangle's height), texts split at emphasis markers, frame lines and the value
// cells of the statutory forms with their markup. Everything is drawn on a page canvas in the
// page's own units (twips, y down). A helper given no font draws nothing and answers FALSE.
//
// Value-cell markup: "_" opens an index that "$" closes ("C_sx$", "h_s$"): the index is drawn in
// a smaller font, lowered. "[...]" marks the chosen one of the options listed in a cell ("A, [B],
// C"): it is drawn in bold inside a thin ellipse, its brackets not printed. A marker without its
// closing partner further on is an ordinary character.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/canvas.h"
#include "platform/base/types.h"

// A rectangle of a page, single precision: left, top, width, height.
struct T_REPORT_RECTF {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;

  bool operator==(const T_REPORT_RECTF&) const = default;
};

// One entry of a text split at emphasis markers: the plain part and the emphasised part after it.
struct T_WORD_SUB_D {
  std::string strNormal;
  std::string strSafety;

  bool operator==(const T_WORD_SUB_D&) const = default;
};

class CDrawingTool {
 public:
  // The Korean face that a font falls back to when its own face cannot be had.
  static constexpr const char* kDefaultFace = "NanumGothic";
  // Pen width of the frame lines drawn by DrawLine, in page units.
  static constexpr double kLineWidth = 5.0;

  virtual ~CDrawingTool() = default;

  // A font of the face with the em size in page units; null when the face is not installed.
  static std::unique_ptr<CCanvasFont> CreateFont(const std::string& face, double size, bool bBold);
  // The same, falling back to the default Korean face when the font cannot be made.
  static std::unique_ptr<CCanvasFont> CreateFontOrDefault(const std::string& face, double size, bool bBold);

  // The text in the rectangle: split at line breaks, each line wrapped at blanks to the
  // rectangle's width, aligned by nAlign (0 left, 1 centred, 2 right); the lines are centred in
  // the rectangle's height when they fit in it, else they start at its top.
  BOOL DrawTextW(ICanvas& dc, const std::string& text, const CCanvasFont* pFont, int nAlign, uint32_t colour,
                 const T_REPORT_RECTF& rect) const;
  // Splits the text into entries of a plain part and the part between the markers after it
  // (markers left out); an opening marker without its closing one runs to the end. 1 when the
  // text holds no opening marker (nothing to split, entries empty), else 0.
  static int GetSafetyWord(const std::string& text, std::vector<T_WORD_SUB_D>& entries, const std::string& open,
                           const std::string& close);
  // The extent of the text in the font, at the origin; empty without a font.
  T_REPORT_RECTF GetStringBound(ICanvas& dc, const CCanvasFont* pFont, const std::string& text) const;
  // One part of a line: drawn as one line in the rectangle (centred in its height); the advance
  // is the part's measured width, the height its measured height.
  BOOL DrawSafetyText(ICanvas& dc, const std::string& text, const CCanvasFont* pFont, int nAlign, uint32_t colour,
                      const T_REPORT_RECTF& rect, double& dAdvance, double& dHeight, int nReserved) const;
  // One frame line in black at the tool's pen width.
  void DrawLine(ICanvas& dc, double x1, double y1, double x2, double y2) const;
  // A value cell of a full row: the markup rendered, lines left-aligned a little inside the cell.
  BOOL Draw_SafetyContent(ICanvas& dc, const std::string& text, const CCanvasFont* pFont, const T_REPORT_RECTF& rect,
                          int nReserved) const;
  // A cell of a sub-row: the markup rendered, lines centred.
  BOOL Draw_SafetyContent2(ICanvas& dc, const std::string& text, const CCanvasFont* pFont,
                           const T_REPORT_RECTF& rect, int nReserved) const;

  static CCanvasColor ToCanvasColor(uint32_t argb);

 protected:
  // Values the helpers keep for the forms drawn through them.
  int m_nToolFlag = 8;
  float m_fFramePenWidth = 25.0f;
  float m_fCellPenWidth = 5.0f;
  uint32_t m_colour = 0xFF000000u;

 private:
  BOOL DrawMarkedContent(ICanvas& dc, const std::string& text, const CCanvasFont* pFont, const T_REPORT_RECTF& rect,
                         int nAlign, double dInset) const;
};
