// The display settings of the model views: one record for the process, always handled whole
// (read it out, change it, write it back). It holds the member colours by member type, fill and
// edge, and the label flags (platform/base/displaysettinglabels.h); writing it back redraws the
// views.
#pragma once

#include <map>

#include <span>

#include "platform/base/canvas.h"
#include "platform/base/displaysettinglabels.h"
#include "platform/base/types.h"

// One row of the member pen table: how the model drawing draws a member type.
struct T_MEMB_PEN_ROW {
  enum EMode { MODE_LINE, MODE_AREA, MODE_OUTLINE };
  int nMembType = 0;
  int nColor = -1;     // colour entry of the pen
  int nColorAlt = -1;  // entry used when the display options lack nColor (-1: none)
  ECanvasPenStyle style = ECanvasPenStyle::Solid;
  EMode mode = MODE_LINE;
  // The translucent fill by stored type: outline and fill entries with their stand-ins (-1: no fill).
  int nFillEdge = -1, nFillEdgeAlt = -1;
  int nFill = -1, nFillAlt = -1;
};

class GDisplaySetting : public GDisplaySettingLabels {
 public:
  // Each member type of the drawing's pen table with its default colours.
  GDisplaySetting();
  // Back to the default member colours of the display options in force.
  void SetDefaultMembColors();

  // Colours by member type code; a type missing from a map takes its default.
  std::map<int, CCanvasColor> m_membFillColors;
  std::map<int, CCanvasColor> m_membEdgeColors;
  // Transparency of the members, 0 (opaque) to 1.
  double m_dMembTransparency = 0.0;
  // Whether the views show the assigned pushover hinges and the assigned inelastic hinges.
  int m_nShowPushoverHinge = 0;
  int m_nShowInelasticHinge = 0;

  CCanvasColor GetMembFillColor(int nMembType) const;
  CCanvasColor GetMembEdgeColor(int nMembType) const;

  bool operator==(const GDisplaySetting&) const = default;
};

class ExportDisplaySetting {
 public:
  // Copies the settings in force into the record.
  static void GET(GDisplaySetting& setting);
  // Puts the record in force and tells the model views (update code 11), which redraw.
  static void SET(const GDisplaySetting& setting);
  // How many times GET was called in this process (tests tell a read from none).
  static unsigned GetReadCount();
  // The flags of the views' Label menus in force, as the pictures draw them (not counted as a
  // read of the record).
  static GLabelView GetViewLabels();

  // Blending of the drawn faces: kind 0 switches it for members other than slabs, kind 1 for
  // slabs (each call turns it on or off again); the views redraw.
  static void SetUseBlending(int nKind);
  static BOOL GetUseEtcBlending();
  static BOOL GetUseSlabBlending();

  // The default colours of a member type, from the display options in force: the edge is the
  // type's pen colour; the fill is its translucent fill colour (slabs, stairs, ramps, user and
  // cantilever slabs), else the edge colour. A type the drawing has no pen for gives the colour
  // table's missing-entry colour.
  static CCanvasColor GetMembFillColorByMembType(int nMembType);
  static CCanvasColor GetMembEdgeColorByMembType(int nMembType);
  // The pen table's row of a member type (301's sub-kinds 306, 316, 317 included); null for a
  // type the drawing leaves out.
  static const T_MEMB_PEN_ROW* FindMembPenRow(int nMembType);
  // The whole pen table, by member type code ascending.
  static std::span<const T_MEMB_PEN_ROW> GetMembPenRows();
};
