// The figure generator of the result figures: one per open model document, the newest live one
// reached through m_pMyself. It keeps three lists of figure entries (a title and a kind each):
// the basic figures (the soil force check, then per story of the floor list the slab, beam and
// line load brief diagrams, then the 2D design and 2D structure plans of the stories and the
// crane levels), the piloti figures and the result figures (the first figure, 8 member-force and
// 12 design-force figures). Entries are titled by the figure keys' texts (story-bound ones after
// the story's name); the model's reference titles (CClassFtlt) are what the figures print. The
// figure trees show these lists; the figure view draws what the display calls hand it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/types.h"
#include "src/print/batchprintexport2dwg.h"
#include "src/print/batchprintrecords.h"

class CView;
class CWQMBatchFigure;
class DB_CDataBase;
class ICanvas;
struct T_FIGURE_STYLE;

// Figure kinds of the basic and piloti lists.
namespace FigureKind {
inline constexpr int NONE = 0;
inline constexpr int VERTICAL_AXIAL_CHECK = 41;
inline constexpr int SOIL_FORCE_CHECK = 42;
inline constexpr int LOAD_BRIEF_SLAB = 43;
inline constexpr int LOAD_BRIEF_BEAM = 44;
inline constexpr int LOAD_BRIEF_LINE = 45;
inline constexpr int DESIGN_2D = 46;
inline constexpr int STRUCT_2D = 47;
inline constexpr int PILOTI_AREA = 80;
inline constexpr int PILOTI_SECT = 81;
inline constexpr int PILOTI_REBAR = 82;
// The result list: the first figure, then the member forces and the design forces.
inline constexpr int RESULT_FIRST = 100;
}  // namespace FigureKind

struct T_FIGURE_ENTRY {
  std::string strTitle;
  int nKind = FigureKind::NONE;
  int nTitleSlot = -1;  // the reference-title slot that titles it, -1 none
  bool operator==(const T_FIGURE_ENTRY&) const = default;
};

// The story a figure shows: the story key and 0 for a story, 1 for its crane level.
struct T_STORY_INDEX {
  UINT nFirst = 0;
  UINT nSecond = 0;
  bool operator==(const T_STORY_INDEX&) const = default;
};

// What a batch left: per figure kind its page pictures (packed device-independent bitmaps) and
// their captions, in the same order.
struct T_BATCH_PAGES {
  std::vector<std::vector<unsigned char>> pictures;
  std::vector<std::string> captions;
};

class CWQMFigure : public IDWGFileTarget {
 public:
  CWQMFigure();
  virtual ~CWQMFigure();
  CWQMFigure(const CWQMFigure&) = delete;
  CWQMFigure& operator=(const CWQMFigure&) = delete;

  // The newest live generator, or null.
  static CWQMFigure* m_pMyself;

  // How the next figure is chosen and drawn: 2 a basic figure; the draw mode of result figures.
  static int nSelectMode;
  static int nDrawMode;
  // The story of the figure being shown.
  static T_STORY_INDEX StoryIndex;

  // The drawing-core view that shows the current figure, or null.
  CView* m_pFigureWnd = nullptr;
  // Set when the reference titles were edited; the next figure drawn takes them.
  int m_bRefTitleChanged = 0;
  // The two current-figure flags of the current view (a figure shown, a figure page made).
  int m_bCurFigure[2] = {0, 0};

  // The modelling database the lists read; null: the current document's.
  void SetModelDB(DB_CDataBase* pDB) { m_pDB = pDB; }

  // The lists (read by the figure trees).
  const std::vector<T_FIGURE_ENTRY>& GetBasicList() const { return m_basic; }
  const std::vector<T_FIGURE_ENTRY>& GetPilotiList() const { return m_piloti; }
  const std::vector<T_FIGURE_ENTRY>& GetFigureList() const { return m_figure; }
  // The load-combination descriptions of the last build (strength, allowable stress).
  const std::vector<std::string>& GetLcomDescs(int nList) const { return m_lcomDescs[nList ? 1 : 0]; }

  void SetFigureMode(int nMode) { m_nFigureMode = nMode; }
  // Back to the ordinary figure mode after a batch.
  void SetFigureMode() { m_nFigureMode = 0; }
  int GetFigureMode() const { return m_nFigureMode; }

  // (Re)builds the basic list from the model's floor list and crane levels, titled by the
  // reference titles of the model.
  void AddDefaultFigureBasicData(const std::vector<std::string>& first, const std::vector<std::string>& second);
  // (Re)builds the piloti list: the area figures of the second piloti list, then the section and
  // rebar figures of the piloti stories.
  void AddDefaultFigurePilotiData();
  // (Re)builds the result list.
  void AddDefaultFigureData(const std::vector<std::string>& first, const std::vector<std::string>& second);
  // The story a basic-list title shows; (0, 0) for a title of no story.
  T_STORY_INDEX GetStorIndex(const std::string& title) const;
  // The piloti stories (none until the model marks piloti stories): their number; the area
  // figures' stories go to the second list.
  int GetPilotiStoryList(std::vector<UINT>& stories, std::vector<UINT>& areaStories) const;
  // A figure is current (shown in the figure view).
  bool HasCurrentFigure() const { return m_pFigureWnd != nullptr && m_bCurFigure[0] != 0; }
  // The reference titles are read again from the model.
  void UpdateTitle();
  // The current figure is drawn again with them.
  void ApplyRefTitle();
  // The reference title of an entry (its slot's text), empty when it has none.
  std::string GetRefTitle(const T_FIGURE_ENTRY& entry) const;

  // Shows the listed entries of the basic (mode 2) or piloti (mode 3) list, or of the result
  // list: handed to the figure view; without one a line says the figure cannot be shown yet.
  void DisplayFigureBasicDlgData_VDRAW(const std::vector<int>& indices, int nOption, int nMode);
  void DisplayFigureDlgData_VDRAW(const std::vector<int>& indices, int nOption);
  // What the figure view does with a shown entry (the figures subsystem sets it); the entries
  // shown last, for those who ask.
  using FigureDrawer = void (*)(CWQMFigure* pFig, const T_FIGURE_ENTRY& entry, int nMode);
  static void SetFigureDrawer(FigureDrawer fn);
  const std::vector<T_FIGURE_ENTRY>& GetShownEntries() const { return m_shown; }

  // Batches of the batch print and the calculation report (docs/figures.md). A batch starts
  // with SetInitPrint; each call draws the figures its record selects: mode "P" as page
  // pictures with captions, "E" as drawing files in the folder of SetDWGFilePath. A call
  // answers nonzero when figures were made, 0 (with a message-window line) when none could be.
  // nTitle nonzero puts the caption on the figure; four nonzero reals replace the plan extents.
  static constexpr int BATCH_KIND_BEARING = 12;
  int SetInitPrint(int nInit);
  void SetPrintMode(int nMode);
  int GetPrintMode() const { return m_nPrintMode; }
  int MakeDWG4BatchPrint_Member(const T_CHK_PRINT_MEMBER& rec, const std::string& strMode, int nTitle, double x1,
                                double y1, double x2, double y2);
  int MakeDWG4BatchPrint_Load(const T_CHK_PRINT_LOAD& rec, const std::string& strMode, int nTitle, double x1,
                              double y1, double x2, double y2);
  int MakeDWG4BatchPrint_MembForce(const T_CHK_PRINT_MEMBFORCE& rec, const std::string& strMode, int nTitle);
  int MakeDWG4BatchPrint_Steel(const T_CHK_PRINT_STEEL& rec, const std::string& strMode);
  int MakeDWG4BatchPrint_Rebar(const T_CHK_PRINT_REBAR& rec, const std::string& strMode);
  int MakeDWG4BatchPrint_Crack(const T_CHK_PRINT_CRACK& rec, const std::string& strMode);
  int MakeDWG4BatchPrint_DsgnForce(const T_CHK_PRINT_DSGNFORCE& rec, const std::string& strMode);
  int MakeDWG4BatchPrint_Bearing(const T_CHK_PRINT_BEARING& rec, const std::string& strMode, int nTitle = 0);
  void SetDWGFilePath(const std::string& folder) override { m_strDWGPath = folder; }
  void SetDWGFileExt(const std::string& ext) override { m_strDWGExt = ext; }
  const std::string& GetDWGFilePath() const { return m_strDWGPath; }
  const std::string& GetDWGFileExt() const { return m_strDWGExt; }
  // Drops the pictures, captions and file list of the batch.
  void RemoveDWGArray();
  // The plan extents of the last figure drawn (model coordinates).
  void GetFigureBoundary(double& x1, double& y1, double& x2, double& y2) const;
  // The pictures and captions of a figure kind, and the files written by the batch.
  const T_BATCH_PAGES& GetBatchPages(int nKind) const;
  const std::vector<std::string>& GetDWGFiles() const { return m_files; }
  // The name of the quasi-permanent combination, as the reaction page shows it.
  std::string GetQuasiPermanantLcomName() const;
  // The figure font sizes: read back from the profile after an all-kinds batch.
  void ReadFontSizeFromRegistryForFigure();
  double GetFigureFontScale() const { return m_dFontScale; }
  // The result database the batch figures read; null: the current document's.
  void SetPostDB(DB_CDataBase* pDB) { m_pPostDB = pDB; }

  virtual int MakeDWG_Mat() { return 0; }
  virtual void DrawFigureBasicForMembTypes(std::vector<int>& membTypes, UINT a, UINT b);
  virtual void DrawFigureBasicForBaseStory(int a, int b);
  virtual void DrawFigurePilotiGuide(UINT a, UINT b, int c);

 private:
  DB_CDataBase* GetDB() const;
  DB_CDataBase* GetPostDB() const;
  // One figure of a batch: drawn as a page picture or written as a drawing file.
  struct T_BATCH_FIGURE;
  bool EmitFigure(int nKind, const T_BATCH_FIGURE& fig, const std::string& strMode, std::string& strError);
  int FailBatch(const std::string& line);
  // One figure for each checked story: the caption of captionKey with the story's name, the
  // file stem prefix followed by that name, the given extents when any is non-zero. Fails the
  // batch at the first figure that cannot be made and when no story gave one.
  int EmitStoryFigures(CWQMBatchFigure& figs, const CCheckList& stories, int nKind, const std::string& name,
                       const char* captionKey, const char* stemPrefix, const std::string& strMode, int nTitle,
                       double x1, double y1, double x2, double y2,
                       const std::function<void(ICanvas&, const T_FIGURE_STYLE&, UINT)>& draw);
  void Display(const std::vector<T_FIGURE_ENTRY>& list, const std::vector<int>& indices, int nMode);

  DB_CDataBase* m_pDB = nullptr;
  int m_nFigureMode = 0;
  std::vector<T_FIGURE_ENTRY> m_basic, m_piloti, m_figure;
  std::vector<std::string> m_lcomDescs[2];
  // The story of each story-bound basic title.
  std::map<std::string, T_STORY_INDEX> m_storyOfTitle;
  std::vector<T_FIGURE_ENTRY> m_shown;
  std::vector<std::string> m_refTitles;
  int m_nShownMode = 0;

  DB_CDataBase* m_pPostDB = nullptr;
  int m_nPrintMode = 0;
  std::string m_strDWGPath;
  std::string m_strDWGExt = ".dxf";
  std::map<int, T_BATCH_PAGES> m_pages;
  std::vector<std::string> m_files;
  double m_dBoundary[4] = {0.0, 0.0, 0.0, 0.0};
  double m_dFontScale = 1.0;
};
