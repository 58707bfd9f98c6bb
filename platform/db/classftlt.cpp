/*
 * Holds the figure titles of the model and the table that ties editor rows to title slots. GetRows
 * is the one source of that mapping: Initialize walks it to fill each slot with its figure's
 * message text. GetOrInitial returns the stored record or, failing that, such an initialised one.
 * Serialize goes by slot and does not use the rows.
 */
#include "classftlt.h"

#include "platform/base/msgdll.h"

// Row order and slot order differ: the first row edits slot 27, and slot 0 belongs to the third.
// Rows can be moved freely for display, but a changed slot number would attach titles already
// stored to another figure.
const std::array<T_FTLT_ROW, CClassFtlt::kRowCount>& CClassFtlt::GetRows() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. A row missing from the list would still compile, leaving a last row with null keys and
  // slot 0.
  static const std::array<T_FTLT_ROW, kRowCount> rows{{
      {"IDS_OV_WQM_Figure_Vertical_AxialF_Check", "IDS_OV_WQM_Figure_Vertical_AxialF_Check", 27},
      {"IDS_OV_WQM_Figure_Soil_Force_Check", "IDS_OV_WQM_Figure_Soil_Force_Check", 30},
      {"IDS_OV_WQM_Figure_Load_Brief_Diagram", "IDS_OV_WQM_Figure_Load_Brief_Diagram_Slab", 0},
      {"IDS_OV_WQM_Figure_Load_Brief_Diagram", "IDS_OV_WQM_Figure_Load_Brief_Diagram_Beam", 1},
      {"IDS_OV_WQM_Figure_Load_Brief_Diagram", "IDS_OV_WQM_Figure_Load_Brief_Diagram_Line", 2},
      {"IDS_OV_WQM_Figure_Design2D", "IDS_OV_WQM_Figure_Design2D", 28},
      {"IDS_OV_WQM_Figure_Struct2D", "IDS_OV_WQM_Figure_Struct2D", 29},
      {"IDS_OV_WQM_Figure_Steel_Design", "IDS_OV_WQM_Figure_Area_Steel_Design", 3},
      {"IDS_OV_WQM_Figure_Steel_Design", "IDS_OV_WQM_Figure_Memb_Rebar", 4},
      {"IDS_OV_WQM_Figure_Deformation", "IDS_OV_WQM_Figure_Slab_Deflection", 5},
      {"IDS_OV_WQM_Figure_Deformation", "IDS_OV_WQM_Figure_Slab_Deflection", 26},
      {"IDS_OV_WQM_Figure_Deformation", "IDS_OV_WQM_Figure_Beam_Deformation", 7},
      {"IDS_OV_WQM_Figure_Deformation", "IDS_OV_WQM_Figure_Beam_Deformation", 6},
      {"IDS_OV_WQM_Figure_Deformation", "IDS_OV_WQM_Figure_Beam_Deformation", 8},
      {"IDS_OV_WQM_Figure_Crack", "IDS_OV_WQM_Figure_Slab_Crack", 9},
      {"IDS_OV_WQM_Figure_Crack", "IDS_OV_WQM_Figure_Beam_Crack", 10},
      {"IDS_OV_WQM_Figure_Member_Force", "IDS_OV_WQM_Figure_Slab_Moment", 11},
      {"IDS_OV_WQM_Figure_Member_Force", "IDS_OV_WQM_Figure_Moment_Diagram", 12},
      {"IDS_OV_WQM_Figure_Member_Force", "IDS_OV_WQM_Figure_Shear_Force_Diagram", 13},
      {"IDS_OV_WQM_Figure_Member_Force", "IDS_OV_WQM_Figure_Axial_Force_Top_Bottom", 14},
      {"IDS_OV_WQM_Figure_Member_Force", "IDS_OV_WQM_Figure_Axial_Force_Top_Bottom", 15},
      {"IDS_OV_WQM_Figure_Member_Force", "IDS_OV_WQM_Figure_Wall_Force", 16},
      {"IDS_OV_WQM_Figure_Member_Force", "IDS_OV_WQM_Figure_Wall_Force", 31},
      {"IDS_OV_WQM_Figure_Member_Force", "IDS_OV_WQM_Figure_Base_Plate_Force", 33},
      {"IDS_OV_WQM_Figure_Member_Force", "IDS_OV_WQM_Figure_Base_Wall_Force", 34},
      {"IDS_OV_WQM_Figure_Member_Force", "IDS_OV_WQM_Figure_Base_Wall_Force", 35},
      {"IDS_OV_WQM_Figure_Member_Force", "IDS_OV_WQM_Figure_Brace_Force", 36},
      {"IDS_OV_WQM_Figure_Member_Force", "IDS_OV_WQM_Figure_Pedestal_Force", 37},
      {"IDS_OV_WQM_Figure_Member_Force", "IDS_OV_WQM_Figure_Pedestal_Force", 38},
      {"IDS_OV_WQM_Figure_Design_Force", "IDS_OV_WQM_Figure_Design_Slab_Moment_Envelope", 17},
      {"IDS_OV_WQM_Figure_Design_Force", "IDS_OV_WQM_Figure_Design_Beam_Bending_Moment", 18},
      {"IDS_OV_WQM_Figure_Design_Force", "IDS_OV_WQM_Figure_Design_Beam_Shear_Force", 19},
      {"IDS_OV_WQM_Figure_Design_Force", "IDS_OV_WQM_Figure_Design_Slab_Moment", 20},
      {"IDS_OV_WQM_Figure_Design_Force", "IDS_OV_WQM_Figure_Design_Moment_Diagram", 21},
      {"IDS_OV_WQM_Figure_Design_Force", "IDS_OV_WQM_Figure_Design_Shear_Force_Diagram", 22},
      {"IDS_OV_WQM_Figure_Design_Force", "IDS_OV_WQM_Figure_Design_Axial_Force_Top_Bottom", 23},
      {"IDS_OV_WQM_Figure_Design_Force", "IDS_OV_WQM_Figure_Design_Axial_Force_Top_Bottom", 24},
      {"IDS_OV_WQM_Figure_Design_Force", "IDS_OV_WQM_Figure_Design_Wall_Force", 25},
      {"IDS_OV_WQM_Figure_Design_Force", "IDS_OV_WQM_Figure_Design_Wall_Force", 32},
      {"IDS_OV_WQM_Figure_Design_Force", "IDS_OV_WQM_Figure_Base_Plate_Force", 39},
      {"IDS_OV_WQM_Figure_Design_Force", "IDS_OV_WQM_Figure_Base_Wall_Force", 40},
      {"IDS_OV_WQM_Figure_Design_Force", "IDS_OV_WQM_Figure_Base_Wall_Force", 41},
      {"IDS_OV_WQM_Figure_Design_Force", "IDS_OV_WQM_Figure_Brace_Force", 42},
      {"IDS_OV_WQM_Figure_Design_Force", "IDS_OV_WQM_Figure_Pedestal_Force", 43},
      {"IDS_OV_WQM_Figure_Design_Force", "IDS_OV_WQM_Figure_Pedestal_Force", 44},
  }};
  return rows;
}

// A newly constructed record has empty titles until this runs. The rows cover slots 0 to 44 once
// each, so no earlier text survives. Rows sharing a second key start with the same title, as slots
// 5 and 26 do with the slab deflection text.
void T_FTLT_D::Initialize() {
  for (const T_FTLT_ROW& row : CClassFtlt::GetRows()) titles[row.nSlot] = CMsgDll::pfuncLoadStr(row.szSecondKey);
}

// Titles are archived by position, without a slot number or count, so the array's length and order
// are part of the layout.
void T_FTLT_D::Serialize(CDBArchive& ar) {
  for (std::string& title : titles) ar.Field(title);
}

// FALSE is not a failure: rec then holds the default titles and can be used, but they are not
// stored in the model.
BOOL CClassFtlt::GetOrInitial(T_FTLT_D& rec) const {
  if (Get(kRecordKey, rec)) return TRUE;
  rec.Initialize();
  return FALSE;
}

DB_DEFINE_TABLE(CClassFtlt)
