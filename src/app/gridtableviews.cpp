#include "src/app/gridtableviews.h"

#include "platform/base/msgdll.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modeltablegrids.h"

namespace {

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

const T_GRID_KIND* FindKind(ETableFamily family, int nKind) {
  for (const T_GRID_KIND& k : kGridKinds)
    if (k.family == family && k.nKind == nKind) return &k;
  return nullptr;
}

}  // namespace

const char* CGridTableViews::GetTableNameKey(ETableFamily family, int nKind) {
  const T_GRID_KIND* k = FindKind(family, nKind);
  return k ? k->strNameKey : nullptr;
}

std::unique_ptr<IRecordGrid> CGridTableViews::MakeGrid(CDocument* pDoc, ETableFamily family, int nKind) {
  const T_GRID_KIND* k = FindKind(family, nKind);
  auto* pDBDoc = dynamic_cast<CDBDoc*>(pDoc);
  if (!k || !pDBDoc) return nullptr;
  return MakeModelTableGrid(pDBDoc->GetMDBCtrl()->GetDB(), k->grid);
}

std::string CGridTableViews::GetTableName(ETableFamily family, int nKind) {
  const char* key = GetTableNameKey(family, nKind);
  return key ? CMsgDll::pfuncLoadStr(key) : std::string();
}

void CGridTableViews::SetTable(CView* pView, ETableFamily family, int nKind, const T_TB_HINGE_PARAM* /*pParam*/) {
  auto* pHost = dynamic_cast<IGridTableHost*>(pView);
  if (!pHost) return;
  pHost->SetGrid(MakeGrid(pView->GetDocument(), family, nKind), std::string());
}

void CGridTableViews::Register() {
  static CGridTableViews views;
  CDocTargets::Get().pTables = &views;
}
