/*
 * Turns a table family and kind number into a window name and a grid, and passes commands for
 * docked tables to the host found under their ID. Two constant tables list the supported kinds:
 * model tables over the model database and result tables over the result database. Name and grid
 * are looked up in the same rows, so a kind missing from both gets neither. SetTable puts a grid
 * into the view; AddSheet goes the other way, from the window's title back to a result kind.
 */
#include "src/app/gridtableviews.h"

#include "platform/base/msgdll.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modeltablegrids.h"
#include "platform/db/resulttablegrid.h"
#include "platform/db/storyresultgrid.h"
#include "src/app/docktables.h"

namespace {

// The family is part of the key because numbers repeat across families: 1 is the point table under
// Pre and the material table under Prop.
struct T_GRID_KIND {
  ETableFamily family;
  int nKind;
  const char* strNameKey;
  EModelGrid grid;
};

// The kinds that open a grid window. The model-data kinds are those of the document's table
// commands; the material-member command's materials (33) and the property tables show the
// same tables as the member properties do.
constexpr T_GRID_KIND kGridKinds[] = {
    {ETableFamily::Pre, 1, "IDS_GRIDTABLE_NAME_POINT", EModelGrid::Node},
    {ETableFamily::Pre, 3, "IDS_GRIDTABLE_NAME_SUPPORT", EModelGrid::Support},
    {ETableFamily::Pre, 6, "IDS_GRIDTABLE_NAME_POINT_LOAD", EModelGrid::PointLoad},
    {ETableFamily::Pre, 11, "IDS_GRIDTABLE_NAME_RELEASE", EModelGrid::Release},
    {ETableFamily::Pre, 33, "IDS_GRIDTABLE_NAME_MATERIAL_MEMBER", EModelGrid::Material},
    {ETableFamily::Pre, 160, "IDS_GRIDTABLE_NAME_MEMBER", EModelGrid::Member},
    {ETableFamily::Prop, 1, "IDS_GRIDTABLE_NAME_MATERIAL", EModelGrid::Material},
    {ETableFamily::Prop, 2, "IDS_GRIDTABLE_NAME_SECTION", EModelGrid::Section},
    {ETableFamily::Prop, 3, "IDS_GRIDTABLE_NAME_THICKNESS", EModelGrid::Thickness},
};

// The result tables, read-only over the result database.
struct T_POST_KIND {
  int nKind;
  const char* strNameKey;
};
constexpr T_POST_KIND kPostKinds[] = {
    {25, "IDS_GRIDTABLE_NAME_STORY_DRIFT"},
    {14, "IDS_GRIDTABLE_NAME_STORY_DRIFT_ANGLE"},
    {15, "IDS_GRIDTABLE_NAME_STORY_DISPLACEMENT"},
    {13, "IDS_GRIDTABLE_NAME_STORY_SHEAR_RATIO"},
    {46, "IDS_GRIDTABLE_NAME_STORY_LOAD"},
    {45, "IDS_GRIDTABLE_NAME_STORY_WEIGHT"},
    {44, "IDS_GRIDTABLE_NAME_STORY_MASS"},
    {33, "IDS_GRIDTABLE_NAME_STORY_MODE"},
    {29, "IDS_GRIDTABLE_NAME_STORY_SHEAR_SPECTRUM"},
    {27, "IDS_GRIDTABLE_NAME_STORY_DRIFT_ANGLE_TH"},
    {30, "IDS_GRIDTABLE_NAME_STORY_SHEAR_TH"},
    {16, "IDS_GRIDTABLE_NAME_STORY_ECCENTRICITY"},
    {19, "IDS_GRIDTABLE_NAME_STORY_AXIAL_SUM"},
    {18, "IDS_GRIDTABLE_NAME_STORY_OTM"},
    {21, "IDS_GRIDTABLE_NAME_STORY_TORSION_CHECK"},
    {22, "IDS_GRIDTABLE_NAME_STORY_STIFFNESS_CHECK"},
    {23, "IDS_GRIDTABLE_NAME_STORY_WEIGHT_CHECK"},
    {24, "IDS_GRIDTABLE_NAME_STORY_CAPACITY_CHECK"},
    {26, "IDS_GRIDTABLE_NAME_STORY_DRIFT_FACTOR"},
    // The node and member tables (resulttablegrid.h).
    {CResultTableGrid::KIND_REACTION, "IDS_GRIDTABLE_NAME_REACTION"},
    {CResultTableGrid::KIND_DISPLACEMENT, "IDS_GRIDTABLE_NAME_DISPLACEMENT"},
    {CResultTableGrid::KIND_FRAME_FORCE, "IDS_GRIDTABLE_NAME_MEMBER_FORCE"},
    {CResultTableGrid::KIND_WALL_FORCE, "IDS_GRIDTABLE_NAME_WALL_FORCE"},
    {CResultTableGrid::KIND_ELASTIC_LINK, "IDS_GRIDTABLE_NAME_ELASTIC_LINK_FORCE"},
    {CResultTableGrid::KIND_VIBRATION_MODE, "IDS_GRIDTABLE_NAME_VIBRATION_MODE"},
};

// The rows hold no family, so it is tested here first. Without that test Pre 33, a material table,
// would be taken for the story mode results, which are also 33.
const T_POST_KIND* FindPostKind(ETableFamily family, int nKind) {
  if (family != ETableFamily::Post) return nullptr;
  for (const T_POST_KIND& k : kPostKinds)
    if (k.nKind == nKind) return &k;
  return nullptr;
}

const T_GRID_KIND* FindKind(ETableFamily family, int nKind) {
  for (const T_GRID_KIND& k : kGridKinds)
    if (k.family == family && k.nKind == nKind) return &k;
  return nullptr;
}

}  // namespace

const char* CGridTableViews::GetTableNameKey(ETableFamily family, int nKind) {
  if (const T_POST_KIND* p = FindPostKind(family, nKind)) return p->strNameKey;
  const T_GRID_KIND* k = FindKind(family, nKind);
  return k ? k->strNameKey : nullptr;
}

std::unique_ptr<IRecordGrid> CGridTableViews::MakeGrid(CDocument* pDoc, ETableFamily family, int nKind) {
  auto* pDBDoc = dynamic_cast<CDBDoc*>(pDoc);
  if (!pDBDoc) return nullptr;
  // Being a result table kind is not enough: the number must also have a row in kPostKinds, so a
  // kind without a name gets no grid either.
  if (FindPostKind(family, nKind) && CResultTableGrid::IsResultTableKind(nKind))
    return std::make_unique<CResultTableGrid>(pDBDoc->GetMDBCtrl()->GetDBPost(), nKind);
  // Takes what is left of kPostKinds after the node and member kinds; tested before them, it would
  // claim those as well.
  if (FindPostKind(family, nKind))
    return std::make_unique<CStoryResultGrid>(pDBDoc->GetMDBCtrl()->GetDBPost(), nKind);
  const T_GRID_KIND* k = FindKind(family, nKind);
  if (!k) return nullptr;
  return MakeModelTableGrid(pDBDoc->GetMDBCtrl()->GetDB(), k->grid);
}

std::string CGridTableViews::GetTableName(ETableFamily family, int nKind) {
  const char* key = GetTableNameKey(family, nKind);
  return key ? CMsgDll::pfuncLoadStr(key) : std::string();
}

// A kind without a grid still reaches SetGrid, as a null pointer. A view that is not an
// IGridTableHost is left alone.
void CGridTableViews::SetTable(CView* pView, ETableFamily family, int nKind, const T_TB_HINGE_PARAM* /*pParam*/) {
  auto* pHost = dynamic_cast<IGridTableHost*>(pView);
  if (!pHost) return;
  pHost->SetGrid(MakeGrid(pView->GetDocument(), family, nKind));
}

void CGridTableViews::AddSheet(CView* pView, const std::string& /*op*/, int /*nArg*/) {
  auto* pHost = dynamic_cast<IGridTableHost*>(pView);
  // A host that already has a grid keeps it, so a repeated call doesn't replace the table.
  if (!pHost || pHost->GetGrid()) return;
  const std::string title = pView->GetWindowTitleName();
  // The title must equal a loaded name exactly; if two kinds had the same text, the earlier row
  // would win. An empty title, or one that matches no result kind, leaves the window without a
  // grid.
  for (const T_POST_KIND& k : kPostKinds)
    if (!title.empty() && GetTableName(ETableFamily::Post, k.nKind) == title) {
      SetTable(pView, ETableFamily::Post, k.nKind, nullptr);
      return;
    }
}

void CGridTableViews::Register() {
  // As a function static the object outlives this call, which the stored raw pointer depends on;
  // registering again stores the same address.
  static CGridTableViews views;
  CDocTargets::Get().pTables = &views;
}

BOOL CGridTableViews::HasDockView(UINT nDockID) { return CDockTables::GetHost(nDockID) ? TRUE : FALSE; }

BOOL CGridTableViews::IsDockViewVisible(UINT nDockID) {
  IDockTableHost* p = CDockTables::GetHost(nDockID);
  return p && p->IsShown() ? TRUE : FALSE;
}

void CGridTableViews::ShowHideDockView(UINT nDockID) {
  IDockTableHost* p = CDockTables::GetHost(nDockID);
  if (!p) return;
  if (p->IsShown())
    p->HideTable();
  else
    p->ShowTable();
}

BOOL CGridTableViews::ShowDockView(UINT nDockID) {
  IDockTableHost* p = CDockTables::GetHost(nDockID);
  // FALSE covers both an ID without a host and a host whose ShowTable failed.
  return p && p->ShowTable() ? TRUE : FALSE;
}

void CGridTableViews::SwitchDockTab(UINT nDockID, int nTab) {
  if (IDockTableHost* p = CDockTables::GetHost(nDockID)) p->SwitchTab(nTab);
}

void CGridTableViews::UpdateDockChecks(UINT nDockID) {
  if (IDockTableHost* p = CDockTables::GetHost(nDockID)) p->Refresh();
}
