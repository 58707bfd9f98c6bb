// The display options of the model pictures: a table of colours and fonts by entry position
// (colour entry 12 is the beam pen, entry 4 the selection, ...). The table starts from built-in
// colours, takes the data file "res/dispopt.txt" beside the program over them and then the values
// that the profile section "DispOpt-Color" holds.
//
// Data file, one record a line; '#' starts a comment line, blank lines are skipped:
//   color <entry> #RRGGBB <name>
//   font <entry> <size in points> #RRGGBB <weight> <face name>
// A name may hold "\t" for a tab. A file with any line that does not read leaves the table as it
// was: a damaged or missing file never takes the picture apart. The profile value of a colour is
// named "<name>:Value" and holds a decimal colour (red + 256 green + 65536 blue).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/base/canvas.h"

// A font of the display options.
struct T_DISP_OPT_FONT {
  std::string strFaceName;
  int nSize = 9;  // points
  CCanvasColor color;
  int nWeight = 400;  // 400 normal, 700 bold
};

class CDispOptMgr {
 public:
  // Entries beyond this are refused (data file and SetColor).
  static constexpr int kMaxEntry = 1023;
  // The colour of an entry the table lacks: a loud magenta, so the gap shows in the picture.
  static constexpr CCanvasColor kMissingColor{255, 0, 255, 255};
  // The data file's place below the program folder.
  static constexpr const char* kDataFile = "res/dispopt.txt";
  // Largest data file read; a larger one counts as damaged.
  static constexpr std::uintmax_t kMaxFileSize = 1 << 20;

  // The built-in table.
  CDispOptMgr();

  // The display options of the process, made on first use from the built-in table, the data
  // file beside the program and the profile.
  static CDispOptMgr& GetCur();
  // Reads the process's display options again (after the profile or the data file changed); the
  // object GetCur gives stays the same.
  static void ReloadCur();

  // Back to the built-in table.
  void SetDefaults();
  // Reads the data file over the table; false (and the table unchanged) when the file is
  // missing, too large or has a line that does not read.
  bool LoadFile(const std::filesystem::path& path);
  // The same on the file's text.
  bool LoadText(const std::string& text);
  // Takes the colours of the profile key (the application's "DispOpt-Color" when empty) over the
  // table; values that are not a decimal colour are passed over. The number of colours taken.
  int ApplyProfile(const std::string& keyPath = {});

  // Colours by entry position.
  bool HasColor(int n) const { return m_colors.count(n) != 0; }
  // The entry's colour, kMissingColor when the table lacks it.
  CCanvasColor GetColor(int n) const;
  // The entry's name ("" when the table lacks it).
  std::string GetColorName(int n) const;
  // Sets an entry (the name stays, or is empty for a new entry); false outside 0..kMaxEntry.
  bool SetColor(int n, const CCanvasColor& color);
  // The entry positions in the table, ascending.
  std::vector<int> GetColorEntries() const;

  // Fonts by entry position; an entry the table lacks gives the built-in font 0.
  bool HasFont(int n) const { return m_fonts.count(n) != 0; }
  T_DISP_OPT_FONT GetFont(int n) const;

  // The profile key of the application's colours.
  static std::string GetProfileKey();

  // The colours of a printed picture: the background entries (0 and 1) white, every other
  // colour and the fonts' colours darkened in proportion until their luma is at most
  // kPrintMaxLuma, so that lines and texts read on paper. Names and fonts stay.
  static constexpr int kPrintMaxLuma = 110;
  CDispOptMgr MakePrintOptions() const;
  static CCanvasColor ToPrintColor(const CCanvasColor& c);

 private:
  struct ColorEntry {
    std::string name;
    CCanvasColor color;
  };
  std::map<int, ColorEntry> m_colors;
  std::map<int, T_DISP_OPT_FONT> m_fonts;
};

// While it lives, GetCur gives the print colours of the display options in force
// (MakePrintOptions): the pictures drawn meanwhile are drawn as they are printed. Scopes nest.
class CPrintOptionsScope {
 public:
  CPrintOptionsScope();
  ~CPrintOptionsScope();
  CPrintOptionsScope(const CPrintOptionsScope&) = delete;
  CPrintOptionsScope& operator=(const CPrintOptionsScope&) = delete;

 private:
  CDispOptMgr m_print;
  CDispOptMgr* m_pPrevious;
};
