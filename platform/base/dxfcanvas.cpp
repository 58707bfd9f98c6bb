/*
 * Collects drawing calls as entities that are already in drawing coordinates, then writes them all
 * as one DXF file. Each call maps its points through the current matrix and hands the entity to
 * Add, which stamps it with the layer and pen colour of that moment. Later changes of matrix,
 * layer or pen therefore leave earlier entities alone. Write only reads this state, so it can be
 * called again after more drawing.
 */
#include "dxfcanvas.h"

#include <dl_dxf.h>
#include <dl_writer_ascii.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// The code points of a UTF-8 text; a broken sequence gives U+FFFD for its first byte.
std::vector<char32_t> CodePoints(const std::string& s) {
  std::vector<char32_t> out;
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // n counts the bytes that must follow the first: 0 for ASCII, up to 3, and -1 for a byte that
    // cannot start a sequence.
    const int n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    bool ok = n >= 0 && i + n < s.size();
    // The lead byte gives the top bits and each following byte six more: ED 95 9C gives 0xD, then
    // 0x355, then 0xD55C.
    char32_t cp = n == 0 ? c : n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; ok && k <= n; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + k]);
      ok = (cc & 0xC0) == 0x80;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(ok ? cp : char32_t{0xFFFD});
    // After a broken sequence only one byte is passed over, so a valid character right behind it
    // is still read.
    i += ok ? n + 1 : 1;
  }
  return out;
}

}  // namespace

CDxfCanvas::CDxfCanvas(int width, int height) : m_width(width), m_height(height) {}

void CDxfCanvas::SetLayer(const std::string& name) {
  m_layer = name.empty() ? std::string("0") : name;
  // Write builds the layer table from this list, so each name goes in once, in order of first use.
  if (std::find(m_layers.begin(), m_layers.end(), m_layer) == m_layers.end()) m_layers.push_back(m_layer);
}

std::string CDxfCanvas::EscapeText(const std::string& utf8) {
  std::string out;
  for (char32_t cp : CodePoints(utf8)) {
    if (cp == '\\') {
      out += "\\\\";
    } else if (cp >= 0x20 && cp < 0x7F) {
      // A control character becomes a blank below, because DXF is read line by line and a line
      // break would cut the value in two.
      out += static_cast<char>(cp);
    } else if (cp < 0x20) {
      out += ' ';
    } else {
      char buf[16];
      // Four digits are the least, not the most: U+1F600 gives "\U+1F600".
      std::snprintf(buf, sizeof buf, "\\U+%04X", static_cast<unsigned>(cp));
      out += buf;
    }
  }
  return out;
}

CCanvasPoint CDxfCanvas::Map(double x, double y) const {
  // With the starting matrix (a = 1, d = -1) the canvas point (10, 20) lands at (10, -20).
  return {m_m.a * x + m_m.c * y + m_m.e, m_m.b * x + m_m.d * y + m_m.f};
}

// Mean scale of the matrix, from the area it gives a unit square: Scale(2, 8) gives 4. The
// absolute value is needed because the flipped y makes the determinant negative.
double CDxfCanvas::ScaleOf() const { return std::sqrt(std::fabs(m_m.a * m_m.d - m_m.b * m_m.c)); }

void CDxfCanvas::Add(T_ENTITY e) {
  e.layer = m_layer;
  // Packed as 0xRRGGBB, so pure red is 16711680. Of the pen only the colour is kept.
  e.color24 = (m_pen.color.r << 16) | (m_pen.color.g << 8) | m_pen.color.b;
  m_entities.push_back(std::move(e));
}

void CDxfCanvas::DrawLine(double x1, double y1, double x2, double y2) {
  T_ENTITY e;
  e.kind = T_ENTITY::LINE;
  e.points = {Map(x1, y1), Map(x2, y2)};
  Add(std::move(e));
}

void CDxfCanvas::DrawPolyline(const std::vector<CCanvasPoint>& points) {
  if (points.size() < 2) return;
  T_ENTITY e;
  e.kind = T_ENTITY::POLYLINE;
  for (const CCanvasPoint& p : points) e.points.push_back(Map(p.x, p.y));
  Add(std::move(e));
}

void CDxfCanvas::DrawPolygon(const std::vector<CCanvasPoint>& points) {
  if (points.size() < 2) return;
  T_ENTITY e;
  e.kind = T_ENTITY::POLYLINE;
  // The flag closes the outline, so the first point need not be repeated at the end.
  e.bClosed = true;
  for (const CCanvasPoint& p : points) e.points.push_back(Map(p.x, p.y));
  Add(std::move(e));
}

void CDxfCanvas::DrawEllipse(double x, double y, double w, double h) {
  T_ENTITY e;
  e.kind = T_ENTITY::CIRCLE;
  e.points = {Map(x + w / 2.0, y + h / 2.0)};
  // One radius has to stand for both axes, so the mean of the half axes is taken: w = 10 and h = 6
  // give 16 / 4 = 4.
  e.radius = (std::fabs(w) + std::fabs(h)) / 4.0 * ScaleOf();
  Add(std::move(e));
}

// x and y are the top left corner of the text and the angle runs counterclockwise on the page. At
// 0 degrees the baseline starts at (x, y + h), at 90 degrees at (x + h, y).
void CDxfCanvas::DrawText(double x, double y, const std::string& text, double angleDegrees) {
  if (text.empty()) return;
  const double a = angleDegrees * M_PI / 180.0;
  const double h = m_font.height;
  // The baseline starts one text height below the top left corner, across the text's direction.
  const double bx = x + h * std::sin(a), by = y + h * std::cos(a);
  const CCanvasPoint p = Map(bx, by);
  // A second point, one unit along the baseline, is mapped too. The angle between the two mapped
  // points then includes any turn or flip of the matrix.
  const CCanvasPoint dir = Map(bx + std::cos(a), by - std::sin(a));
  T_ENTITY e;
  e.kind = T_ENTITY::TEXT;
  e.points = {p};
  e.height = h * ScaleOf();
  e.angle = std::atan2(dir.y - p.y, dir.x - p.x);
  e.text = text;
  Add(std::move(e));
}

void CDxfCanvas::GetTextExtent(const std::string& text, double& width, double& height) const {
  double w = 0.0;
  // An estimate without font metrics: ASCII takes 0.6 of the font height, the rest a full height,
  // so "A한" at height 10 is 16 wide.
  for (char32_t cp : CodePoints(text)) w += cp < 0x80 ? 0.6 : 1.0;
  width = w * m_font.height;
  height = m_font.height;
}

void CDxfCanvas::DrawTextInRect(double x, double y, double w, double /*h*/, const std::string& text, int nAlign) {
  double tw = 0.0, th = 0.0;
  GetTextExtent(text, tw, th);
  DrawText(CanvasAlignedX(x, w, tw, nAlign), y, text);
}

void CDxfCanvas::DrawArc(double x, double y, double w, double h, const CCanvasPoint& start, const CCanvasPoint& end) {
  // The points stay in canvas coordinates here, because DrawPolyline maps them.
  DrawPolyline(CanvasArcPoints(x, y, w, h, start, end));
}

void CDxfCanvas::Restore() {
  // A Restore without its Save changes nothing. Only the matrix is stacked; pen, font and layer
  // stay as they are.
  if (m_stack.empty()) return;
  m_m = m_stack.back();
  m_stack.pop_back();
}

void CDxfCanvas::Scale(double sx, double sy) {
  // The new scale acts on points before the older transform, so the offsets e and f stay.
  m_m.a *= sx;
  m_m.b *= sx;
  m_m.c *= sy;
  m_m.d *= sy;
}

void CDxfCanvas::Translate(double dx, double dy) {
  // The shift counts in current units: after Scale(2, 2) on the starting matrix, Translate(10, 5)
  // adds 20 to e and -10 to f.
  m_m.e += m_m.a * dx + m_m.c * dy;
  m_m.f += m_m.b * dx + m_m.d * dy;
}

void CDxfCanvas::Rotate(double angleDegrees) {
  // Clockwise as the page shows it (y down).
  const double r = angleDegrees * M_PI / 180.0, cs = std::cos(r), sn = std::sin(r);
  // The copy is needed because c and d are computed from the old a and b, which are overwritten
  // first.
  const T_MATRIX m = m_m;
  m_m.a = m.a * cs + m.c * sn;
  m_m.b = m.b * cs + m.d * sn;
  m_m.c = -m.a * sn + m.c * cs;
  m_m.d = -m.b * sn + m.d * cs;
}

// DXF sections follow in a fixed order (header, tables, blocks, entities, objects), and entities
// refer by name to the layers, linetypes and text style defined in the tables. Something new that
// entities name must be added to its table, and the count given to that table raised with it.
bool CDxfCanvas::Write(const std::filesystem::path& path) const {
  DL_Dxf dxf;
  std::unique_ptr<DL_WriterA> dw(dxf.out(path.c_str(), DL_Codes::AC1015));
  if (!dw || dw->openFailed()) return false;
  dxf.writeHeader(*dw);
  dw->sectionEnd();

  dw->sectionTables();
  dxf.writeVPort(*dw);
  dw->tableLinetypes(3);
  dxf.writeLinetype(*dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
  dxf.writeLinetype(*dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
  dxf.writeLinetype(*dw, DL_LinetypeData("CONTINUOUS", "Continuous", 0, 0, 0.0));
  dw->tableEnd();
  dw->tableLayers(static_cast<int>(m_layers.size()));
  for (const std::string& layer : m_layers)
    dxf.writeLayer(*dw, DL_LayerData(layer, 0), DL_Attributes("", DL_Codes::black, 100, "CONTINUOUS", 1.0));
  dw->tableEnd();
  dw->tableStyle(1);
  dxf.writeStyle(*dw, DL_StyleData("Standard", 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", ""));
  dw->tableEnd();
  dxf.writeView(*dw);
  dxf.writeUcs(*dw);
  dw->tableAppid(1);
  dxf.writeAppid(*dw, "ACAD");
  dw->tableEnd();
  dxf.writeDimStyle(*dw, 1, 1, 1, 1, 1);
  dxf.writeBlockRecord(*dw);
  // writeBlockRecord leaves its table open for further records, so the table is ended here.
  dw->tableEnd();
  dw->sectionEnd();

  dw->sectionBlocks();
  dxf.writeBlock(*dw, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
  dxf.writeEndBlock(*dw, "*Model_Space");
  dxf.writeBlock(*dw, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
  dxf.writeEndBlock(*dw, "*Paper_Space");
  dxf.writeBlock(*dw, DL_BlockData("*Paper_Space0", 0, 0.0, 0.0, 0.0));
  dxf.writeEndBlock(*dw, "*Paper_Space0");
  dw->sectionEnd();

  dw->sectionEntities();
  for (const T_ENTITY& e : m_entities) {
    // 256 leaves the indexed colour to the layer and -1 the line width; color24 carries the pen's
    // own colour.
    const DL_Attributes attr(e.layer, 256, e.color24, -1, "BYLAYER");
    switch (e.kind) {
      case T_ENTITY::LINE:
        dxf.writeLine(*dw, DL_LineData(e.points[0].x, e.points[0].y, 0.0, e.points[1].x, e.points[1].y, 0.0), attr);
        break;
      case T_ENTITY::POLYLINE:
        // The vertex count is written ahead of the vertices, so exactly that many must follow.
        dxf.writePolyline(*dw, DL_PolylineData(static_cast<int>(e.points.size()), 0, 0, e.bClosed ? 1 : 0), attr);
        for (const CCanvasPoint& p : e.points) dxf.writeVertex(*dw, DL_VertexData(p.x, p.y, 0.0, 0.0));
        dxf.writePolylineEnd(*dw);
        break;
      case T_ENTITY::CIRCLE:
        dxf.writeCircle(*dw, DL_CircleData(e.points[0].x, e.points[0].y, 0.0, e.radius), attr);
        break;
      case T_ENTITY::TEXT:
        // The entity keeps plain UTF-8 and is escaped only here. Insertion and alignment point are
        // the same, and the angle is in radians.
        dxf.writeText(*dw,
                      DL_TextData(e.points[0].x, e.points[0].y, 0.0, e.points[0].x, e.points[0].y, 0.0, e.height, 1.0,
                                  0, 0, 0, EscapeText(e.text), "Standard", e.angle),
                      attr);
        break;
    }
  }
  dw->sectionEnd();
  dxf.writeObjects(*dw);
  dxf.writeObjectsEnd(*dw);
  dw->dxfEOF();
  dw->close();
  std::error_code ec;
  return std::filesystem::exists(path, ec) && std::filesystem::file_size(path, ec) > 0;
}
