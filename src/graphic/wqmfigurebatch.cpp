// The batch operations of the figure generator: the figures of the batch print and the
// calculation report, drawn as page pictures or written as drawing files (docs/figures.md).
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <system_error>

#include "platform/base/dibcanvas.h"
#include "platform/base/dxfcanvas.h"
#include "platform/base/emfcanvas.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/postctrl.h"
#include "platform/db/results/resultcases.h"
#include "src/graphic/wqmbatchfigure.h"
#include "src/graphic/wqmfigure.h"

namespace {

// The page picture: A4 landscape at 150 dots an inch.
constexpr int kPageWidth = 1754;
// At 25.4 mm to the inch, 297 mm makes 1754 dots and 210 mm makes 1240, so a change of kPageDpi
// needs both sizes worked out again.
constexpr int kPageHeight = 1240;
constexpr int kPageDpi = 150;
constexpr double kPageMargin = 60.0;
// Pixels kept free below the top margin when a figure has a title: the plan's area then starts at
// 60 + 70 = 130 instead of 60.
constexpr double kTitleBand = 70.0;
constexpr double kTitlePixels = 30.0;

std::string Text(const char* key) { return CMsgDll::pfuncLoadStr(key); }

// A file name made of a figure's parts: separators, characters no file system takes and control
// characters become "_", and a name cannot start with a dot, so it names a file in the folder.
std::string SafeFileStem(const std::string& stem) {
  std::string out;
  for (char c : stem) {
    // Without the cast a byte above 0x7F could be negative where char is signed, and would be
    // taken for a control character. With it such bytes pass unchanged, and "B1/2F" becomes
    // "B1_2F".
    const unsigned char u = static_cast<unsigned char>(c);
    out += (u < 0x20 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) ? '_' : c;
  }
  // An empty stem comes out as "_" and ".a" as "_.a", so the result has at least one character.
  if (out.empty() || out[0] == '.') out.insert(out.begin(), '_');
  return out;
}

// The story key of a list item: the story key, or a report item's story entry key.
UINT StoryOfItem(const T_CHECK_LIST& item) {
  // A key of 0 counts as not set, which is what lets the second key step in.
  return static_cast<UINT>(item.nKey ? item.nKey : item.nKey1);
}

// A case or combination of a load item, made current; false when it has no results.
bool SelectLoadItem(CPostCtrl& post, const T_CHECK_LIST& item) {
  // Both list kinds of combination map to the one result kind; another nonzero kind passes as it
  // is, and 0 falls back to 1, the kind used for static load cases.
  const int nKind = item.nKind == T_CHECK_LIST::KIND_LCOM_0 || item.nKind == T_CHECK_LIST::KIND_LCOM_1
                        ? CASE_KIND_COMBINATION
                        : (item.nKind ? item.nKind : 1);
  T_PLCOM_D lc;
  // The selection is state kept in post, and the drawing calls receive no load of their own.
  // Whoever draws must therefore call this first and finish drawing before the next load is
  // selected.
  return post.MakeLoadComb(nKind, static_cast<UINT>(item.nKey), lc) && post.SelectLoadComb(lc, 0, 0);
}

struct T_DIAGRAM_KIND {
  EForceDiagram what;
  const char* szKey;  // its name in captions
  const char* szFile;
};
// ChosenDiagrams picks these entries by position, so a new or moved row must be matched by its
// indexes there.
constexpr T_DIAGRAM_KIND kDiagrams[] = {
    {EForceDiagram::BeamMoment, "IDS_BATCHFIGURE_DIAGRAM_BEAM_MOMENT", "BeamMoment"},
    {EForceDiagram::BeamShear, "IDS_BATCHFIGURE_DIAGRAM_BEAM_SHEAR", "BeamShear"},
    {EForceDiagram::ColumnForce, "IDS_BATCHFIGURE_DIAGRAM_COLUMN", "ColumnForce"},
    {EForceDiagram::WallForce, "IDS_BATCHFIGURE_DIAGRAM_WALL", "WallForce"},
};

// The diagrams a record's switches choose, in the order above.
std::vector<const T_DIAGRAM_KIND*> ChosenDiagrams(const T_FORCE_SWITCHES& sw) {
  // The pointers lead into the constant table above, so they stay valid after the function
  // returns.
  std::vector<const T_DIAGRAM_KIND*> out;
  if (sw.nBeamMoment) out.push_back(&kDiagrams[0]);
  if (sw.nBeamShear) out.push_back(&kDiagrams[1]);
  // Three switches share one column diagram: with the top and bottom both on, there is still one
  // entry in the result. The wall switches work alike.
  if (sw.nColumnForce || sw.nColumnTop || sw.nColumnBottom) out.push_back(&kDiagrams[2]);
  if (sw.nWallForce || sw.nWallColumnTop || sw.nWallColumnBottom) out.push_back(&kDiagrams[3]);
  return out;
}

}  // namespace

// One figure on its way to EmitFigure. The draw function may hold references to the caller's
// locals, which is sound because EmitFigure runs it before returning and does not store it;
// keeping a figure for later would leave those references dangling.
struct CWQMFigure::T_BATCH_FIGURE {
  std::string strCaption;
  std::string strFileStem;
  T_FIGURE_EXTENTS ext;
  bool bTitle = false;
  std::function<void(ICanvas&, const T_FIGURE_STYLE&)> draw;
};

DB_CDataBase* CWQMFigure::GetPostDB() const {
  // A database set on the object goes before the one of the current document. Without either the
  // answer is null, which the callers test before they read results.
  if (m_pPostDB) return m_pPostDB;
  return CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDBPost() : nullptr;
}

// The argument plays no part: each call drops the collected pages and file names and answers 1.
int CWQMFigure::SetInitPrint(int /*nInit*/) {
  RemoveDWGArray();
  return 1;
}

void CWQMFigure::SetPrintMode(int nMode) {
  m_nPrintMode = nMode;
  // Mode 2 starts a batch afresh, so the boundary of an earlier figure cannot be read as the new
  // one's. Other modes keep the pages, names and boundary collected so far.
  if (nMode == 2) {
    RemoveDWGArray();
    std::fill(std::begin(m_dBoundary), std::end(m_dBoundary), 0.0);
  }
}

// Forgets the pictures and the list of written paths, while the files on disk stay. As EmitFigure
// looks in m_files for names already used, its numbering of repeated names starts over too.
void CWQMFigure::RemoveDWGArray() {
  m_pages.clear();
  m_files.clear();
}

// Gives the extents of the figure last handed to EmitFigure, without the margin around the plan.
// They are set before drawing starts, so they also stand after a figure whose file could not be
// written.
void CWQMFigure::GetFigureBoundary(double& x1, double& y1, double& x2, double& y2) const {
  x1 = m_dBoundary[0];
  y1 = m_dBoundary[1];
  x2 = m_dBoundary[2];
  y2 = m_dBoundary[3];
}

const T_BATCH_PAGES& CWQMFigure::GetBatchPages(int nKind) const {
  // A static empty value gives the returned reference something lasting to refer to when no page
  // of this kind was made. Looking up with find also avoids adding an empty entry to the map.
  static const T_BATCH_PAGES kNone;
  auto it = m_pages.find(nKind);
  return it == m_pages.end() ? kNone : it->second;
}

std::string CWQMFigure::GetQuasiPermanantLcomName() const {
  // The combination of the dead cases at 1.0 and the live cases at 0.5, when there is one.
  const DB_CDataBase* pPost = GetPostDB();
  const CClassPLcom* pLcom = pPost ? pPost->GetTable<CClassPLcom>() : nullptr;
  const CClassPStld* pStld = pPost ? pPost->GetTable<CClassPStld>() : nullptr;
  if (pLcom && pStld)
    for (const auto& [k, lc] : pLcom->GetRecords()) {
      bool bDead = false, bLive = false, bOther = false;
      // Each component must be a known static case of type "D" at 1.0 or "L" at 0.5; one that is
      // not rules the combination out. Thus 1.0D + 0.5L + 0.5L matches, but 1.0D + 0.5L + 0.3W
      // does not, nor does 1.0D alone.
      for (size_t i = 0; i < lc.GetComponentCount(); ++i) {
        const T_PSTLD_D* c = lc.kinds[i] == 1 ? pStld->Find(lc.caseKeys[i]) : nullptr;
        if (c && c->strType == "D" && std::fabs(lc.factors[i] - 1.0) < 1e-9)
          bDead = true;
        else if (c && c->strType == "L" && std::fabs(lc.factors[i] - 0.5) < 1e-9)
          bLive = true;
        else
          bOther = true;
      }
      if (bDead && bLive && !bOther) return lc.strName;
    }
  // This fixed text also serves when there is no database or one of the two tables is missing.
  return "1.0D+0.5L";
}

// Sets the scale to 1.0. EmitFigure multiplies it into the caption height and the label size of
// page pictures and metafiles; the DXF branch does not use it.
void CWQMFigure::ReadFontSizeFromRegistryForFigure() { m_dFontScale = 1.0; }

// Shows the message and answers 0, the batch operations' failure value, so a caller can report and
// leave in one return statement.
int CWQMFigure::FailBatch(const std::string& line) {
  GMsgOutNF(line);
  return 0;
}

// Draws one figure: mode "E" writes it to a file in m_strDWGPath, while any other mode adds a
// picture to the pages of nKind. On false strError holds the message for the caller to show, and
// neither the pages nor the file list has grown.
bool CWQMFigure::EmitFigure(int nKind, const T_BATCH_FIGURE& fig, const std::string& strMode, std::string& strError) {
  m_dBoundary[0] = fig.ext.dMinX;
  m_dBoundary[1] = fig.ext.dMinY;
  m_dBoundary[2] = fig.ext.dMaxX;
  m_dBoundary[3] = fig.ext.dMaxY;
  // The floor of 1e-9 keeps the scale and proportion divisions below from dividing by zero when
  // the extents have no width or height, as with a single line of members.
  const double w = std::max(fig.ext.dMaxX - fig.ext.dMinX, 1e-9), h = std::max(fig.ext.dMaxY - fig.ext.dMinY, 1e-9);
  const double side = std::max(w, h);
  // A margin of 6 % of the larger side around the plan, for the labels at its edges.
  const double pad = side * 0.06;

  // The figure laid out on a page of W x H pixels: the caption at the top when asked, the plan
  // centred in the rest.
  const auto drawPage = [&](ICanvas& dc, double W, double H, double margin, double titleBand, double titlePixels) {
    const double top = margin + (fig.bTitle ? titleBand : 0.0);
    if (fig.bTitle) {
      CCanvasFont font;
      font.height = titlePixels * m_dFontScale;
      font.weight = 700;
      dc.SetFont(font);
      dc.SetPen(CCanvasPen{});
      dc.DrawText(margin, margin, fig.strCaption);
    }
    const double availW = W - 2.0 * margin, availH = H - top - margin;
    // The smaller ratio lets both directions fit without distortion. For the 33.6 x 23.6 area on a
    // titled page, 1634 x 1050 pixels are free: the ratios are 48.6 and 44.5, so s is 44.5 pixels
    // per model unit and the 139 pixels left in width are split evenly between the sides.
    const double s = std::min(availW / (w + 2 * pad), availH / (h + 2 * pad));
    T_FIGURE_STYLE st = T_FIGURE_STYLE::ForExtents(fig.ext, 0.0);
    const double u = st.dUnit;
    // The canvas is scaled by s / u below, so a pen of u / s comes out one pixel wide whatever the
    // size of the plan.
    st.dPen = u / s;  // one pixel
    st.dText *= m_dFontScale;
    // Save and Restore enclose the three transforms, so the canvas comes back with the state it
    // had before the plan was placed.
    dc.Save();
    dc.Translate(margin + (availW - (w + 2 * pad) * s) / 2.0, top + (availH - (h + 2 * pad) * s) / 2.0);
    dc.Scale(s / u, s / u);
    // The draw functions work in model units times u, hence the factor here. Page y grows
    // downward: with model y drawn negated, adding dMaxY + pad puts the top edge of the plan one
    // pad below the start of its area.
    dc.Translate((-fig.ext.dMinX + pad) * u, (fig.ext.dMaxY + pad) * u);
    fig.draw(dc, st);
    dc.Restore();
  };

  if (strMode == "E") {
    if (m_strDWGPath.empty()) {
      strError = Text("IDS_BATCHFIGURE_NO_FOLDER");
      return false;
    }
    // The extension is compared exactly, with its dot and in lower case. The check comes before
    // drawing, so an unsupported format costs no work and leaves no file.
    if (m_strDWGExt != ".dxf" && m_strDWGExt != ".emf") {
      strError = Text("IDS_BATCHFIGURE_DWG_NOT_WRITABLE");
      return false;
    }
    const std::filesystem::path folder(m_strDWGPath);
    const std::string stem = SafeFileStem(fig.strFileStem);
    // Just the paths in m_files count as used; a file already in the folder does not. With
    // Plan_2F.dxf listed, the next figure of that stem becomes Plan_2F_2.dxf and the one after it
    // Plan_2F_3.dxf.
    std::filesystem::path path = folder / (stem + m_strDWGExt);
    // A name the batch has written already gets a number.
    for (int n = 2; std::find(m_files.begin(), m_files.end(), path.string()) != m_files.end(); ++n)
      path = folder / (stem + "_" + std::to_string(n) + m_strDWGExt);
    bool bWritten = false;
    if (m_strDWGExt == ".emf") {
      // A metafile in the proportion of the plan and its margin, 1000 pixels wide, so that a
      // page that keeps the figure's proportion shows it undistorted.
      constexpr double kEmfWidth = 1000.0;
      // The title band and text shrink with the width: 70 pixels of a 1754 pixel page become about
      // 40 of 1000.
      const double band = fig.bTitle ? kTitleBand * kEmfWidth / kPageWidth : 0.0;
      // For an area of 33.6 x 23.6 the height is 702 without a title and 742 with one. The page
      // margin is passed as 0 because pad already surrounds the plan.
      CEmfCanvas dc(static_cast<int>(kEmfWidth), static_cast<int>(kEmfWidth * (h + 2 * pad) / (w + 2 * pad) + band));
      drawPage(dc, dc.GetWidth(), dc.GetHeight(), 0.0, band, kTitlePixels * kEmfWidth / kPageWidth);
      bWritten = dc.Write(path);
    } else {
      CDxfCanvas dc;
      const T_FIGURE_STYLE st = T_FIGURE_STYLE::ForExtents(fig.ext, 0.0);
      // The draw functions multiply coordinates by dUnit; this scale takes the factor out again.
      // No page layout applies here, so the title goes through DrawTitle, placed from the extents,
      // instead of through drawPage.
      dc.Scale(1.0 / st.dUnit, 1.0 / st.dUnit);  // the drawing in model units
      if (fig.bTitle) CWQMBatchFigure::DrawTitle(dc, st, fig.ext, fig.strCaption);
      fig.draw(dc, st);
      bWritten = dc.Write(path);
    }
    if (!bWritten) {
      strError = SubstituteMsgArgs(Text("IDS_BATCHFIGURE_WRITE_FAILED_s"), {path.string()});
      return false;
    }
    // A path is listed after its file has been written, so a failed write does not use up the
    // name.
    m_files.push_back(path.string());
    return true;
  }

  CDibCanvas page(kPageWidth, kPageHeight, kPageDpi);
  drawPage(page.Canvas(), kPageWidth, kPageHeight, kPageMargin, kTitleBand, kTitlePixels);
  // Pictures and captions are parallel lists: entry i of one belongs to entry i of the other, so
  // both must grow together. The caption is kept even when bTitle is off and it is not drawn on
  // the page.
  T_BATCH_PAGES& pages = m_pages[nKind];
  pages.pictures.push_back(page.PackDib());
  pages.captions.push_back(fig.strCaption);
  return true;
}

// Makes plan figures as pages of kind 1. The lambda refers to figs and rec, which outlive the call
// that runs it; x1 to y2 give a window, and four zeros ask for the whole story.
int CWQMFigure::MakeDWG4BatchPrint_Member(const T_CHK_PRINT_MEMBER& rec, const std::string& strMode, int nTitle,
                                          double x1, double y1, double x2, double y2) {
  CWQMBatchFigure figs(GetPostDB(), GetDB());
  return EmitStoryFigures(figs, rec.aStory, 1, Text("IDS_BATCHFIGURE_NAME_MEMBER"), "IDS_BATCHFIGURE_CAPTION_PLAN_s",
                          "Plan_", strMode, nTitle, x1, y1, x2, y2,
                          [&](ICanvas& dc, const T_FIGURE_STYLE& st, UINT nStorK) { figs.DrawPlan(dc, st, nStorK, rec); });
}

// Makes one figure for each checked story that has valid extents and passes over the others
// silently. The first figure that fails ends the run with 0, but those made before it stay in the
// pages or on disk. A run that makes none is a failure too, reported with name.
int CWQMFigure::EmitStoryFigures(CWQMBatchFigure& figs, const CCheckList& stories, int nKind, const std::string& name,
                                 const char* captionKey, const char* stemPrefix, const std::string& strMode,
                                 int nTitle, double x1, double y1, double x2, double y2,
                                 const std::function<void(ICanvas&, const T_FIGURE_STYLE&, UINT)>& draw) {
  int nMade = 0;
  for (const T_CHECK_LIST& item : stories) {
    if (!item.bCheck) continue;
    const UINT nStorK = StoryOfItem(item);
    T_BATCH_FIGURE fig;
    fig.ext = figs.Extents(nStorK);
    if (!fig.ext.bValid) continue;
    // One nonzero coordinate is enough to replace the story's extents by the window. The validity
    // test above comes first, so a window does not bring back a story without extents.
    if (x1 != 0.0 || y1 != 0.0 || x2 != 0.0 || y2 != 0.0) fig.ext = {x1, y1, x2, y2, true};
    const std::string story = figs.StoryName(nStorK);
    fig.strCaption = SubstituteMsgArgs(Text(captionKey), {story});
    fig.strFileStem = stemPrefix + story;
    fig.bTitle = nTitle != 0;
    fig.draw = [&draw, nStorK](ICanvas& dc, const T_FIGURE_STYLE& st) { draw(dc, st, nStorK); };
    std::string error;
    if (!EmitFigure(nKind, fig, strMode, error)) return FailBatch(error);
    ++nMade;
  }
  if (!nMade) return FailBatch(SubstituteMsgArgs(Text("IDS_BATCHFIGURE_NOTHING_s"), {name}));
  return 1;
}

int CWQMFigure::MakeDWG4BatchPrint_Load(const T_CHK_PRINT_LOAD& rec, const std::string& strMode, int nTitle, double x1,
                                        double y1, double x2, double y2) {
  CWQMBatchFigure figs(GetPostDB(), GetDB());
  return EmitStoryFigures(figs, rec.aStory, 2, Text("IDS_BATCHFIGURE_NAME_LOAD"), "IDS_BATCHFIGURE_CAPTION_LOAD_s",
                          "Load_", strMode, nTitle, x1, y1, x2, y2,
                          [&](ICanvas& dc, const T_FIGURE_STYLE& st, UINT nStorK) { figs.DrawLoads(dc, st, nStorK, rec); });
}

// Tries each checked story with each checked load and chosen diagram: 2 stories, 3 loads and 2
// diagrams give at most 12 figures, kept as pages of kind 8. Stories without extents, loads
// without results and empty diagrams are left out.
int CWQMFigure::MakeDWG4BatchPrint_MembForce(const T_CHK_PRINT_MEMBFORCE& rec, const std::string& strMode,
                                             int nTitle) {
  const std::string name = Text("IDS_BATCHFIGURE_NAME_MEMBFORCE");
  CPostCtrl post(GetPostDB());
  if (!GetPostDB() || !post.IsPostEnable())
    return FailBatch(SubstituteMsgArgs(Text("IDS_BATCHFIGURE_NO_RESULT_s"), {name}));
  CWQMBatchFigure figs(GetPostDB(), GetDB());
  int nMade = 0;
  for (const T_CHECK_LIST& story : rec.aStory) {
    if (!story.bCheck) continue;
    const UINT nStorK = StoryOfItem(story);
    const T_FIGURE_EXTENTS ext = figs.Extents(nStorK);
    if (!ext.bValid) continue;
    for (const T_CHECK_LIST& load : rec.aLoad) {
      // Selecting the load changes post, which both the probe and the final drawing below read, so
      // this has to stay ahead of them.
      if (!load.bCheck || !SelectLoadItem(post, load)) continue;
      for (const T_DIAGRAM_KIND* d : ChosenDiagrams(rec.sw)) {
        T_BATCH_FIGURE fig;
        fig.ext = ext;
        const std::string storyName = figs.StoryName(nStorK);
        fig.strCaption =
            SubstituteMsgArgs(Text("IDS_BATCHFIGURE_CAPTION_FORCE_s_s_s"), {storyName, load.strName, Text(d->szKey)});
        fig.strFileStem = "Force_" + storyName + "_" + load.strName + "_" + d->szFile;
        fig.bTitle = nTitle != 0;
        // The probe canvas is drawn on and thrown away. It serves to learn whether the diagram has
        // anything to show, before a page or file is made for it; the price is that each figure
        // kept is drawn twice.
        CDxfCanvas probe;
        if (figs.DrawForces(probe, T_FIGURE_STYLE::ForExtents(ext, 0.0), nStorK, post, d->what) == 0) continue;
        // Captures by reference, including the loop variables and post, so it must run within this
        // pass of the loop, while this load is still selected.
        fig.draw = [&](ICanvas& dc, const T_FIGURE_STYLE& st) { figs.DrawForces(dc, st, nStorK, post, d->what); };
        std::string error;
        if (!EmitFigure(8, fig, strMode, error)) return FailBatch(error);
        ++nMade;
      }
    }
  }
  if (!nMade) return FailBatch(SubstituteMsgArgs(Text("IDS_BATCHFIGURE_NO_RESULT_s"), {name}));
  return 1;
}

// Walks stories, loads and diagrams like the member force figures, but asks for design results and
// files its pages as kind 9. It takes no title switch: bTitle keeps its default of false, and the
// caption is just stored beside the page picture.
int CWQMFigure::MakeDWG4BatchPrint_DsgnForce(const T_CHK_PRINT_DSGNFORCE& rec, const std::string& strMode) {
  const std::string name = Text("IDS_BATCHFIGURE_NAME_DSGNFORCE");
  CPostCtrl post(GetPostDB());
  if (!GetPostDB() || !post.IsFlag(POST_FLAG_DESIGN))
    return FailBatch(SubstituteMsgArgs(Text("IDS_BATCHFIGURE_NO_DESIGN_s"), {name}));
  CWQMBatchFigure figs(GetPostDB(), GetDB());
  int nMade = 0;
  for (const T_CHECK_LIST& story : rec.aStory) {
    if (!story.bCheck) continue;
    const UINT nStorK = StoryOfItem(story);
    const T_FIGURE_EXTENTS ext = figs.Extents(nStorK);
    if (!ext.bValid) continue;
    for (const T_CHECK_LIST& load : rec.aLoad) {
      if (!load.bCheck || !SelectLoadItem(post, load)) continue;
      for (const T_DIAGRAM_KIND* d : ChosenDiagrams(rec.sw)) {
        CDxfCanvas probe;
        // Counts what would be drawn before the caption and name are built; a diagram with nothing
        // to show is skipped and does not count as made.
        if (figs.DrawForces(probe, T_FIGURE_STYLE::ForExtents(ext, 0.0), nStorK, post, d->what) == 0) continue;
        T_BATCH_FIGURE fig;
        fig.ext = ext;
        const std::string storyName = figs.StoryName(nStorK);
        fig.strCaption = SubstituteMsgArgs(Text("IDS_BATCHFIGURE_CAPTION_DSGNFORCE_s_s_s"),
                                           {storyName, load.strName, Text(d->szKey)});
        fig.strFileStem = "DesignForce_" + storyName + "_" + load.strName + "_" + d->szFile;
        fig.draw = [&](ICanvas& dc, const T_FIGURE_STYLE& st) { figs.DrawForces(dc, st, nStorK, post, d->what); };
        std::string error;
        if (!EmitFigure(9, fig, strMode, error)) return FailBatch(error);
        ++nMade;
      }
    }
  }
  if (!nMade) return FailBatch(SubstituteMsgArgs(Text("IDS_BATCHFIGURE_NO_RESULT_s"), {name}));
  return 1;
}

namespace {

// The reinforcement and crack figures read the design results; this program does not draw them
// yet, so with design results they answer that they are not available.
int DesignFigure(DB_CDataBase* pPost, const char* szNameKey) {
  const std::string name = CMsgDll::pfuncLoadStr(szNameKey);
  CPostCtrl post(pPost);
  // Both outcomes answer 0 and add neither page nor file; they differ in the message alone. The
  // null test must come first, as it keeps IsFlag from being asked without a database.
  if (!pPost || !post.IsFlag(POST_FLAG_DESIGN)) {
    GMsgOutNF(SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_BATCHFIGURE_NO_DESIGN_s"), {name}));
    return 0;
  }
  GMsgOutNF(SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_BATCHFIGURE_NOT_AVAILABLE_s"), {name}));
  return 0;
}

}  // namespace

int CWQMFigure::MakeDWG4BatchPrint_Steel(const T_CHK_PRINT_STEEL& /*rec*/, const std::string& /*strMode*/) {
  return DesignFigure(GetPostDB(), "IDS_BATCHFIGURE_NAME_STEEL");
}

int CWQMFigure::MakeDWG4BatchPrint_Rebar(const T_CHK_PRINT_REBAR& /*rec*/, const std::string& /*strMode*/) {
  return DesignFigure(GetPostDB(), "IDS_BATCHFIGURE_NAME_REBAR");
}

int CWQMFigure::MakeDWG4BatchPrint_Crack(const T_CHK_PRINT_CRACK& /*rec*/, const std::string& /*strMode*/) {
  return DesignFigure(GetPostDB(), "IDS_BATCHFIGURE_NAME_CRACK");
}

// Makes a single figure, for one story and one load, so whatever cannot be found ends the call
// with a message instead of being skipped.
int CWQMFigure::MakeDWG4BatchPrint_Bearing(const T_CHK_PRINT_BEARING& rec, const std::string& strMode, int nTitle) {
  const std::string name = Text("IDS_BATCHFIGURE_NAME_BEARING");
  DB_CDataBase* pPost = GetPostDB();
  CPostCtrl post(pPost);
  if (!pPost || !post.IsPostEnable()) return FailBatch(SubstituteMsgArgs(Text("IDS_BATCHFIGURE_NO_RESULT_s"), {name}));
  // The reactions of the first allowable-stress combination, else of the first static case.
  std::string strCase;
  bool bSelected = false;
  if (const CClassPLcom* pLcom = pPost->GetTable<CClassPLcom>())
    for (const auto& [k, lc] : pLcom->GetRecords())
      if (lc.nLoadType == T_PLCOM_D::LOAD_ALLOWABLE && post.SelectLoadComb(lc, 0, 0)) {
        strCase = lc.strName;
        bSelected = true;
        break;
      }
  // Static cases are tried just when no allowable-stress combination could be selected. In both
  // searches a record whose selection fails is passed over, so the first one with usable results
  // wins and gives the caption its name.
  if (!bSelected)
    if (const CClassPStld* pStld = pPost->GetTable<CClassPStld>())
      for (const auto& [k, c] : pStld->GetRecords()) {
        T_PLCOM_D lc;
        if (post.MakeLoadComb(1, k, lc) && post.SelectLoadComb(lc, 0, 0)) {
          strCase = c.strName;
          bSelected = true;
          break;
        }
      }
  if (!bSelected) return FailBatch(SubstituteMsgArgs(Text("IDS_BATCHFIGURE_NO_RESULT_s"), {name}));

  CWQMBatchFigure figs(pPost, GetDB());
  // Here nStoryKey1 goes before nKey, the reverse of the order StoryOfItem uses for list items.
  const UINT nStorK = static_cast<UINT>(rec.nStoryKey1 ? rec.nStoryKey1 : rec.nKey);
  T_BATCH_FIGURE fig;
  fig.ext = figs.Extents(nStorK);
  if (!fig.ext.bValid) return FailBatch(SubstituteMsgArgs(Text("IDS_BATCHFIGURE_NOTHING_s"), {name}));
  const std::string story = figs.StoryName(nStorK);
  fig.strCaption = SubstituteMsgArgs(Text("IDS_BATCHFIGURE_CAPTION_BEARING_s_s"), {story, strCase});
  fig.strFileStem = "Bearing_" + story;
  fig.bTitle = nTitle != 0;
  // Relies on post still holding the load selected above, the one that strCase names in the
  // caption.
  fig.draw = [&](ICanvas& dc, const T_FIGURE_STYLE& st) { figs.DrawBearing(dc, st, nStorK, post); };
  std::string error;
  if (!EmitFigure(BATCH_KIND_BEARING, fig, strMode, error)) return FailBatch(error);
  return 1;
}
