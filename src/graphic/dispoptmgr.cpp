/*
 * Keeps numbered display colours and fonts and decides which set of them callers get. A set is
 * built in layers, built-in values, then the data file, then the profile's colours, each
 * overriding the one before, so ReloadCur's order of calls matters. GetCur loads the process's set
 * on first use and returns it, except while a print scope lives, when it returns that scope's
 * darkened copy. Both the loaded set and the override pointer are shared by the whole process.
 */
#include "dispoptmgr.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/base/appprofile.h"
#include "platform/base/docview.h"
#include "platform/base/registry.h"
#include "platform/base/testenv.h"

namespace {

// The names hold a backslash and a "t", not a tab; SetDefaults converts them with the same
// function the data file uses. The converted name also forms the value name looked up in the
// profile, so changing one detaches it from stored colours.
struct BuiltInColor {
  int n;
  unsigned char r, g, b;
  const char* name;
};

// The program's own colours: a dark blue-grey background, bright members that stand apart from
// it and from the selection.
constexpr BuiltInColor kBuiltInColors[] = {
    {0, 24, 28, 38, "Background\\tBottom"},
    {1, 72, 82, 104, "Background\\tTop"},
    {2, 255, 255, 255, "Cursor\\tCross Hair"},
    {4, 255, 64, 160, "Selection\\tObject"},
    {6, 255, 230, 0, "Cursor\\tRubber Band"},
    {7, 235, 235, 235, "Object\\tNode"},
    {9, 255, 96, 96, "Member\\tColumn"},
    {12, 80, 200, 255, "Member\\tBeam"},
    {14, 200, 160, 255, "Member\\tWall"},
    {16, 120, 230, 170, "Member\\tSmall Beam"},
    {18, 255, 170, 60, "Member\\tBrace"},
    {20, 200, 200, 120, "Member\\tKind 203"},
    {22, 180, 220, 120, "Member\\tKind 204"},
    {41, 170, 170, 170, "Member\\tLine"},
    {44, 90, 140, 220, "Slab\\tFill"},
    {45, 130, 180, 255, "Slab\\tEdge"},
    {46, 255, 200, 120, "Cantilever Slab\\tEdge"},
    {47, 220, 160, 80, "Cantilever Slab\\tFill"},
    {48, 160, 120, 220, "Stair\\tFill"},
    {49, 200, 160, 255, "Stair\\tEdge"},
    {51, 255, 140, 200, "Member\\tSteel Stair Beam"},
    {52, 180, 100, 150, "Steel Ramp\\tFill"},
    {53, 240, 140, 200, "Steel Ramp\\tEdge"},
    {55, 100, 220, 220, "Deck Slab\\tEdge"},
    {58, 120, 160, 120, "User Slab\\tFill"},
    {59, 160, 220, 160, "User Slab\\tEdge"},
    {61, 255, 255, 140, "Opening\\tEdge"},
    {63, 200, 200, 200, "Finish Area\\tEdge"},
    {67, 220, 180, 140, "Member\\tKind 400"},
    {69, 150, 150, 190, "Area\\tLine"},
    {71, 220, 120, 90, "Brick Wall\\tEdge"},
    {73, 190, 190, 160, "Block Wall\\tEdge"},
    {75, 170, 170, 200, "Concrete Wall\\tEdge"},
    {77, 210, 190, 140, "User Wall\\tEdge"},
    {162, 150, 160, 180, "Grid\\tPoint"},
    {163, 120, 200, 120, "Tracing Line\\tKind 4"},
    {164, 220, 90, 90, "Tracing Line\\tKind 0"},
    {165, 90, 160, 220, "Tracing Line\\tKind 2"},
};

// Font 0 labels points; font 1 labels members, elements and tracing lines.
const T_DISP_OPT_FONT& BuiltInFont(int n) {
  static const T_DISP_OPT_FONT f0{"NanumGothic", 9, CCanvasColor{255, 255, 255, 255}, 400};
  static const T_DISP_OPT_FONT f1{"NanumGothic", 9, CCanvasColor{255, 255, 160, 255}, 400};
  // Any number other than 1 gives font 0, which GetFont uses as its fallback.
  return n == 1 ? f1 : f0;
}

// "\t" in a name of the data file is a tab.
std::string UnescapeName(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // A backslash before any other character, or at the end of the name, is kept as it is.
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 't') {
      out += '\t';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

bool ReadEntry(std::istringstream& in, int& n) {
  std::string t;
  // At most four digits are accepted, so the conversion cannot overflow, and a sign is refused by
  // the digit test. "0012" reads as 12.
  if (!(in >> t) || t.empty() || t.size() > 4) return false;
  for (char c : t)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  n = std::stoi(t);
  return n <= CDispOptMgr::kMaxEntry;
}

bool ReadHexColor(std::istringstream& in, CCanvasColor& c) {
  std::string t;
  if (!(in >> t) || t.size() != 7 || t[0] != '#') return false;
  unsigned v[3];
  for (int i = 0; i < 3; ++i) {
    // The three pairs start at characters 1, 3 and 5, so "#1848FF" gives 24, 72 and 255. Both
    // characters are checked first because stoul would accept a partly valid pair or throw.
    const std::string part = t.substr(1 + 2 * i, 2);
    if (!std::isxdigit(static_cast<unsigned char>(part[0])) || !std::isxdigit(static_cast<unsigned char>(part[1])))
      return false;
    v[i] = static_cast<unsigned>(std::stoul(part, nullptr, 16));
  }
  c = CCanvasColor{static_cast<unsigned char>(v[0]), static_cast<unsigned char>(v[1]), static_cast<unsigned char>(v[2]),
                   255};
  return true;
}

bool ReadSmallInt(std::istringstream& in, int lo, int hi, int& v) {
  std::string t;
  if (!(in >> t) || t.empty() || t.size() > 4) return false;
  for (char c : t)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  v = std::stoi(t);
  // The value is stored before its range is checked, so the caller must discard it on false.
  return v >= lo && v <= hi;
}

// The rest of the line without its leading and trailing blanks.
std::string RestOfLine(std::istringstream& in) {
  std::string rest;
  std::getline(in, rest);
  const size_t a = rest.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  // The file is read in binary, so a line ending in CR LF still carries its CR here; it is trimmed
  // with the blanks.
  const size_t b = rest.find_last_not_of(" \t\r");
  return rest.substr(a, b - a + 1);
}

// A decimal colour of the profile (0x00BBGGRR); false for anything else.
bool ParseDecimalColor(const std::string& text, CCanvasColor& c) {
  // Eight digits are enough for the largest value, 16777215, and keep stoul from overflowing.
  if (text.empty() || text.size() > 8) return false;
  for (char ch : text)
    if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
  const unsigned long v = std::stoul(text);
  if (v > 0xFFFFFFul) return false;
  // Red is in the lowest byte: 255 is pure red and 16711680 pure blue.
  c = CCanvasColor{static_cast<unsigned char>(v & 0xFF), static_cast<unsigned char>((v >> 8) & 0xFF),
                   static_cast<unsigned char>((v >> 16) & 0xFF), 255};
  return true;
}

struct CurOptions {
  CDispOptMgr mgr;
  bool loaded = false;
};
CurOptions& Cur() {
  static CurOptions c;
  return c;
}

// The options GetCur gives instead of the process's while a print scope lives.
CDispOptMgr*& PrintOverride() {
  static CDispOptMgr* s_p = nullptr;
  return s_p;
}

constexpr int kBackgroundBottom = 0;
constexpr int kBackgroundTop = 1;

}  // namespace

CDispOptMgr::CDispOptMgr() { SetDefaults(); }

void CDispOptMgr::SetDefaults() {
  m_colors.clear();
  for (const BuiltInColor& c : kBuiltInColors)
    m_colors[c.n] = ColorEntry{UnescapeName(c.name), CCanvasColor{c.r, c.g, c.b, 255}};
  m_fonts.clear();
  m_fonts[0] = BuiltInFont(0);
  m_fonts[1] = BuiltInFont(1);
}

bool CDispOptMgr::LoadFile(const std::filesystem::path& path) {
  // With an error code these calls report failure instead of throwing, so a missing file simply
  // gives false. The size is checked before anything is read into memory.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxFileSize) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  return LoadText(text.str());
}

bool CDispOptMgr::LoadText(const std::string& text) {
  if (text.find('\0') != std::string::npos) return false;
  // Lines are applied to copies, which replace the members only after the last line has been read.
  // One bad line therefore rejects the whole text and leaves the options unchanged, while entries
  // the text does not mention keep their values.
  std::map<int, ColorEntry> colors = m_colors;
  std::map<int, T_DISP_OPT_FONT> fonts = m_fonts;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    std::string word;
    if (!(in >> word) || word[0] == '#') continue;
    int n = 0;
    if (word == "color") {
      CCanvasColor c;
      if (!ReadEntry(in, n) || !ReadHexColor(in, c)) return false;
      // The line replaces the name along with the colour. A line without a name leaves it empty,
      // and ApplyProfile then passes the entry over.
      colors[n] = ColorEntry{UnescapeName(RestOfLine(in)), c};
    } else if (word == "font") {
      T_DISP_OPT_FONT f;
      // The fields are read in the order number, size, colour, weight; the face name comes last
      // because it may contain blanks.
      if (!ReadEntry(in, n) || !ReadSmallInt(in, 1, 200, f.nSize) || !ReadHexColor(in, f.color) ||
          !ReadSmallInt(in, 100, 900, f.nWeight))
        return false;
      f.strFaceName = RestOfLine(in);
      if (f.strFaceName.empty()) return false;
      fonts[n] = f;
    } else {
      return false;
    }
  }
  m_colors = std::move(colors);
  m_fonts = std::move(fonts);
  return true;
}

std::string CDispOptMgr::GetProfileKey() {
  return GetAppProfileKey("DispOpt-Color");
}

int CDispOptMgr::ApplyProfile(const std::string& keyPath) {
  const std::string key = keyPath.empty() ? GetProfileKey() : keyPath;
  if (!CRegistry::KeyExists(key)) return 0;
  int taken = 0;
  // Only entries already present and named can take a profile colour, so the profile never adds an
  // entry. That is why it is applied after the data file.
  for (auto& [n, entry] : m_colors) {
    if (entry.name.empty()) continue;
    CCanvasColor c;
    // A value that does not parse keeps the entry's colour and is not counted.
    if (!ParseDecimalColor(CRegistry::GetProfileStringW(key, entry.name + ":Value", ""), c)) continue;
    entry.color = c;
    ++taken;
  }
  return taken;
}

CCanvasColor CDispOptMgr::GetColor(int n) const {
  auto it = m_colors.find(n);
  return it == m_colors.end() ? kMissingColor : it->second.color;
}

std::string CDispOptMgr::GetColorName(int n) const {
  auto it = m_colors.find(n);
  return it == m_colors.end() ? std::string() : it->second.name;
}

bool CDispOptMgr::SetColor(int n, const CCanvasColor& color) {
  if (n < 0 || n > kMaxEntry) return false;
  // Creates the entry, without a name, when the number is new; an existing entry keeps its name.
  m_colors[n].color = color;
  return true;
}

std::vector<int> CDispOptMgr::GetColorEntries() const {
  std::vector<int> out;
  out.reserve(m_colors.size());
  for (const auto& [n, entry] : m_colors) out.push_back(n);
  return out;
}

T_DISP_OPT_FONT CDispOptMgr::GetFont(int n) const {
  auto it = m_fonts.find(n);
  return it == m_fonts.end() ? BuiltInFont(0) : it->second;
}

CDispOptMgr& CDispOptMgr::GetCur() {
  // The override is checked first, so drawing code picks up the print colours without knowing that
  // it is printing.
  if (CDispOptMgr* p = PrintOverride()) return *p;
  if (!Cur().loaded) ReloadCur();
  return Cur().mgr;
}

void CDispOptMgr::ReloadCur() {
  CDispOptMgr& mgr = Cur().mgr;
  // Marked before the work starts, so a GetCur call made during loading would not begin another
  // load.
  Cur().loaded = true;
  // The set is refilled in place, so references obtained earlier from GetCur stay valid and see
  // the new values. A file that is absent or rejected leaves the built-in values standing.
  mgr.SetDefaults();
  mgr.LoadFile(std::filesystem::path(CProduct::GetProgramPath()) / kDataFile);
  mgr.ApplyProfile();
}

CCanvasColor CDispOptMgr::ToPrintColor(const CCanvasColor& c) {
  // Brightness as a weighted sum in whole numbers, from 0 to 255; the weights add up to 1000.
  const int luma = (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
  if (luma <= kPrintMaxLuma) return c;
  // All three channels shrink by the same ratio, which keeps the hue apart from rounding down.
  // White has a luma of 255, so each of its channels becomes exactly kPrintMaxLuma.
  auto scaled = [luma](unsigned char v) { return static_cast<unsigned char>(v * kPrintMaxLuma / luma); };
  return CCanvasColor{scaled(c.r), scaled(c.g), scaled(c.b), c.a};
}

CDispOptMgr CDispOptMgr::MakePrintOptions() const {
  CDispOptMgr print = *this;
  for (auto& [n, entry] : print.m_colors)
    entry.color = n == kBackgroundBottom || n == kBackgroundTop ? CCanvasColor{255, 255, 255, entry.color.a}
                                                                : ToPrintColor(entry.color);
  // Adds a background entry that is absent, since GetColor would otherwise return the
  // missing-entry colour for it.
  for (int n : {kBackgroundBottom, kBackgroundTop})
    if (!print.m_colors.count(n)) print.m_colors[n] = ColorEntry{{}, CCanvasColor{255, 255, 255, 255}};
  // Has to come before the loop below, so that fonts filled in from the built-in ones are darkened
  // too.
  for (int n : {0, 1})
    if (!print.m_fonts.count(n)) print.m_fonts[n] = print.GetFont(n);
  for (auto& [n, font] : print.m_fonts) font.color = ToPrintColor(font.color);
  return print;
}

CPrintOptionsScope::CPrintOptionsScope()
    : m_print(CDispOptMgr::GetCur().MakePrintOptions()), m_pPrevious(PrintOverride()) {
  // Done once the print set is complete, since building it calls GetCur. A scope opened inside
  // another starts from the outer scope's print set.
  PrintOverride() = &m_print;
}

// Scopes must end in the reverse order of their creation for the right pointer to return. A
// reference taken from GetCur during the scope points into m_print and must not outlive it.
CPrintOptionsScope::~CPrintOptionsScope() { PrintOverride() = m_pPrevious; }
