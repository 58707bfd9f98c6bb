/*
 * Describes the columns of each model table and builds an editable grid from such a description.
 * Small factories make a column out of a text key, a getter that turns a record's field into text
 * and a setter that parses typed text back. The functions named after tables assemble these into
 * static descriptions, and MakeModelTableGrid picks table and description by kind and joins them
 * in a CRecordGrid. A setter returns false to refuse a text and writes to the record only after
 * its checks have passed, so a refused text leaves the record as it was.
 */
#include "platform/db/modeltablegrids.h"

#include <algorithm>
#include <array>

#include "platform/base/textutil.h"
#include "platform/db/classloads.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmembattrs.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classspts.h"
#include "platform/db/classsprs.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
#include "platform/db/classulcm.h"
#include "platform/db/database.h"

namespace {

using namespace recordgridtext;

// A column is filled as {{key, read-only flag}, getter, setter}; a read-only one has the flag set
// and a null setter, and the two must agree.
template <class R>
using Col = typename CRecordColumns<R>::Column;

// The name of the step that an edit of a cell is.
constexpr const char* kEditStepName = "Edit Table Cell";

// The lower bound lo is itself allowed: with 0.0, typing 0 passes and -1 does not. The default of
// -1e300 leaves practically every number open. For a read-only column lo has no effect and is
// passed only to reach the last parameter.
template <class R>
Col<R> RealCol(const char* key, double R::*pm, double lo = -1e300, bool bReadOnly = false) {
  Col<R> c{{key, bReadOnly}, [pm](const R& r) { return Real(r.*pm); }, nullptr};
  if (!bReadOnly)
    c.set = [pm, lo](R& r, const std::string& t) {
      double v = 0.0;
      if (!ReadReal(t, v) || v < lo) return false;
      r.*pm = v;
      return true;
    };
  return c;
}

// Whether the column can be edited follows from the range: the defaults 0 and -1 form an empty one
// (hi < lo), which makes it read-only, while 0 and 1 make it editable.
template <class R, class N>
Col<R> IntCol(const char* key, N R::*pm, long long lo = 0, long long hi = -1) {
  Col<R> c{{key, hi < lo}, [pm](const R& r) { return Int(static_cast<long long>(r.*pm)); }, nullptr};
  if (hi >= lo)
    c.set = [pm, lo, hi](R& r, const std::string& t) {
      long long v = 0;
      if (!ReadInt(t, v, lo, hi)) return false;
      // The cast to N is unchecked, so a column's lo and hi must both fit the field's type.
      r.*pm = static_cast<N>(v);
      return true;
    };
  return c;
}

// A text, without white space at its ends; bNonEmpty refuses an empty one; a list of allowed texts when given.
template <class R>
Col<R> TextCol(const char* key, std::string R::*pm, bool bNonEmpty, std::vector<std::string> allowed = {}) {
  // Comparison and storage both use the trimmed text: with C and S allowed, " S " is stored as
  // "S", while "s" is refused because case counts.
  return Col<R>{{key, false}, [pm](const R& r) { return r.*pm; },
                [pm, bNonEmpty, allowed](R& r, const std::string& typed) {
                  const std::string t = calyra::Trim(typed);
                  if (bNonEmpty && t.empty()) return false;
                  if (!allowed.empty() && std::find(allowed.begin(), allowed.end(), t) == allowed.end()) return false;
                  r.*pm = t;
                  return true;
                }};
}

// One column for element i of an array field. There is no lower bound, so a load component of -10
// is accepted. The index is not checked against N; callers loop over 0 to 5.
template <class R, size_t N>
Col<R> ArrayRealCol(const char* key, std::array<double, N> R::*pm, size_t i) {
  return Col<R>{{key, false}, [pm, i](const R& r) { return Real((r.*pm)[i]); },
                [pm, i](R& r, const std::string& t) {
                  double v = 0.0;
                  if (!ReadReal(t, v)) return false;
                  (r.*pm)[i] = v;
                  return true;
                }};
}

// Same pattern for flags held as int: only 0 and 1 are accepted.
template <class R, size_t N>
Col<R> ArrayFlagCol(const char* key, std::array<int, N> R::*pm, size_t i) {
  return Col<R>{{key, false}, [pm, i](const R& r) { return Int((r.*pm)[i]); },
                [pm, i](R& r, const std::string& t) {
                  long long v = 0;
                  if (!ReadInt(t, v, 0, 1)) return false;
                  (r.*pm)[i] = static_cast<int>(v);
                  return true;
                }};
}

// Six characters '0' or '1'.
template <class R>
Col<R> FlagsCol(const char* key, std::string R::*pm) {
  // The text is checked as typed, without trimming: 111000 passes, 11100 and 111002 do not.
  return Col<R>{{key, false}, [pm](const R& r) { return r.*pm; },
                [pm](R& r, const std::string& t) {
                  if (t.size() != 6 || t.find_first_not_of("01") != std::string::npos) return false;
                  r.*pm = t;
                  return true;
                }};
}

// In these four lists position i labels element i of the array field it is paired with, so
// changing the order of the keys alone would put values under the wrong headings.
const char* const kComponentKeys[6] = {"IDS_RECORDGRID_COL_FX", "IDS_RECORDGRID_COL_FY", "IDS_RECORDGRID_COL_FZ",
                                       "IDS_RECORDGRID_COL_MX", "IDS_RECORDGRID_COL_MY", "IDS_RECORDGRID_COL_MZ"};
const char* const kSpringKeys[6] = {"IDS_RECORDGRID_COL_SPRING_DX", "IDS_RECORDGRID_COL_SPRING_DY",
                                    "IDS_RECORDGRID_COL_SPRING_DZ", "IDS_RECORDGRID_COL_SPRING_RX",
                                    "IDS_RECORDGRID_COL_SPRING_RY", "IDS_RECORDGRID_COL_SPRING_RZ"};
const char* const kReleaseIKeys[6] = {"IDS_RECORDGRID_COL_REL_I_FX", "IDS_RECORDGRID_COL_REL_I_FY",
                                      "IDS_RECORDGRID_COL_REL_I_FZ", "IDS_RECORDGRID_COL_REL_I_MX",
                                      "IDS_RECORDGRID_COL_REL_I_MY", "IDS_RECORDGRID_COL_REL_I_MZ"};
const char* const kReleaseJKeys[6] = {"IDS_RECORDGRID_COL_REL_J_FX", "IDS_RECORDGRID_COL_REL_J_FY",
                                      "IDS_RECORDGRID_COL_REL_J_FZ", "IDS_RECORDGRID_COL_REL_J_MX",
                                      "IDS_RECORDGRID_COL_REL_J_MY", "IDS_RECORDGRID_COL_REL_J_MZ"};

// ---- The descriptions, one per table

const CRecordColumns<T_STOR_D>& StoryColumns() {
  // The description is static: it is built on the first call, and the reference handed out stays
  // valid for the grids made later. The same holds for the other tables below. Only the name can
  // be edited here.
  static const CRecordColumns<T_STOR_D> d{{
      TextCol("IDS_RECORDGRID_COL_NAME", &T_STOR_D::strName, true),
      RealCol("IDS_RECORDGRID_COL_HEIGHT", &T_STOR_D::dHeight, 0.0, true),
      IntCol("IDS_RECORDGRID_COL_MATERIAL", &T_STOR_D::nMatlK),
  }};
  return d;
}

const CRecordColumns<T_PONT_D>& NodeColumns() {
  // Only the name can be edited, and unlike a story's it may be empty. Coordinates, offset and
  // story are shown but not typed over.
  static const CRecordColumns<T_PONT_D> d{{
      IntCol("IDS_RECORDGRID_COL_NO", &T_PONT_D::nNo),
      RealCol("IDS_RECORDGRID_COL_X", &T_PONT_D::x, 0.0, true),
      RealCol("IDS_RECORDGRID_COL_Y", &T_PONT_D::y, 0.0, true),
      RealCol("IDS_RECORDGRID_COL_OFFSET", &T_PONT_D::dOffset, 0.0, true),
      IntCol("IDS_RECORDGRID_COL_STORY", &T_PONT_D::nStorK),
      TextCol("IDS_RECORDGRID_COL_NAME", &T_PONT_D::strName, false),
  }};
  return d;
}

const CRecordColumns<T_MEMB_D>& MemberColumns() {
  // The angle is the one editable column; with no bound given, negative angles pass.
  static const CRecordColumns<T_MEMB_D> d{{
      IntCol("IDS_RECORDGRID_COL_NO", &T_MEMB_D::nNo),
      IntCol("IDS_RECORDGRID_COL_TYPE", &T_MEMB_D::nMembType),
      IntCol("IDS_RECORDGRID_COL_STORY", &T_MEMB_D::nStorK),
      IntCol("IDS_RECORDGRID_COL_SECTION", &T_MEMB_D::nSectK),
      IntCol("IDS_RECORDGRID_COL_MATERIAL", &T_MEMB_D::nMatlK),
      RealCol("IDS_RECORDGRID_COL_ANGLE", &T_MEMB_D::dAngle),
  }};
  return d;
}

const CRecordColumns<T_SECT_D>& SectionColumns() {
  // The shape column is written out by hand because TextCol always attaches a setter, and this one
  // must be read-only.
  static const CRecordColumns<T_SECT_D> d{{
      IntCol("IDS_RECORDGRID_COL_NO", &T_SECT_D::nID),
      TextCol("IDS_RECORDGRID_COL_NAME", &T_SECT_D::strName, true),
      IntCol("IDS_RECORDGRID_COL_TYPE", &T_SECT_D::nMembType),
      Col<T_SECT_D>{{"IDS_RECORDGRID_COL_SHAPE", true}, [](const T_SECT_D& r) { return r.strShape; }, nullptr},
      RealCol("IDS_RECORDGRID_COL_AREA", &T_SECT_D::dArea, 0.0, true),
  }};
  return d;
}

const CRecordColumns<T_THIK_D>& ThicknessColumns() {
  static const CRecordColumns<T_THIK_D> d{{
      IntCol("IDS_RECORDGRID_COL_NO", &T_THIK_D::nID),
      TextCol("IDS_RECORDGRID_COL_NAME", &T_THIK_D::strName, true),
      Col<T_THIK_D>{{"IDS_RECORDGRID_COL_THICKNESS", false},
                    [](const T_THIK_D& r) { return Real(r.dThickness); },
                    [](T_THIK_D& r, const std::string& t) {
                      double v = 0.0;
                      // Zero is refused too, which RealCol with its inclusive bound cannot
                      // express. Writing the test as !(v > 0.0) also turns away a NaN, which v <=
                      // 0.0 would let through.
                      if (!ReadReal(t, v) || !(v > 0.0)) return false;
                      r.dThickness = v;
                      return true;
                    }},
      IntCol("IDS_RECORDGRID_COL_TYPE", &T_THIK_D::nMembType),
  }};
  return d;
}

const CRecordColumns<T_MATL_D>& MaterialColumns() {
  // The kind must be exactly C or S. Elastic modulus and unit weight may be zero but not negative.
  static const CRecordColumns<T_MATL_D> d{{
      TextCol("IDS_RECORDGRID_COL_NAME", &T_MATL_D::strName, true),
      TextCol("IDS_RECORDGRID_COL_KIND", &T_MATL_D::strKind, true, {"C", "S"}),
      RealCol("IDS_RECORDGRID_COL_ELASTIC", &T_MATL_D::dElastic, 0.0),
      Col<T_MATL_D>{{"IDS_RECORDGRID_COL_POISSON", false},
                    [](const T_MATL_D& r) { return Real(r.dPoisson); },
                    [](T_MATL_D& r, const std::string& t) {
                      double v = 0.0;
                      // The range is half open: 0 and 0.3 pass, 0.5 does not. At 0.5 the factor 1
                      // - 2v of the elastic relations becomes zero, and dividing by it fails.
                      if (!ReadReal(t, v) || v < 0.0 || v >= 0.5) return false;
                      r.dPoisson = v;
                      return true;
                    }},
      RealCol("IDS_RECORDGRID_COL_UNIT_WEIGHT", &T_MATL_D::dUnitWeight, 0.0),
  }};
  return d;
}

const CRecordColumns<T_SPTS_D>& SupportColumns() {
  // Built by a lambda called on the spot, since a braced list cannot hold a loop; the static still
  // sees just one initialization. The result is seven columns, the fixity flags and then six
  // springs.
  static const CRecordColumns<T_SPTS_D> d = [] {
    CRecordColumns<T_SPTS_D> c;
    c.columns.push_back(FlagsCol("IDS_RECORDGRID_COL_FIX", &T_SPTS_D::strFix));
    for (size_t i = 0; i < 6; ++i) c.columns.push_back(ArrayRealCol(kSpringKeys[i], &T_SPTS_D::dSpring, i));
    return c;
  }();
  return d;
}

const CRecordColumns<T_FRLS_D>& ReleaseColumns() {
  // Twelve columns: the six flags of nRelI come first, then the six of nRelJ.
  static const CRecordColumns<T_FRLS_D> d = [] {
    CRecordColumns<T_FRLS_D> c;
    for (size_t i = 0; i < 6; ++i) c.columns.push_back(ArrayFlagCol(kReleaseIKeys[i], &T_FRLS_D::nRelI, i));
    for (size_t i = 0; i < 6; ++i) c.columns.push_back(ArrayFlagCol(kReleaseJKeys[i], &T_FRLS_D::nRelJ, i));
    return c;
  }();
  return d;
}

const CRecordColumns<T_PTLD_D>& PointLoadColumns() {
  // Load case and node are read-only, so an edit here changes the components of a load but not
  // where it belongs.
  static const CRecordColumns<T_PTLD_D> d = [] {
    CRecordColumns<T_PTLD_D> c;
    c.columns.push_back(IntCol("IDS_RECORDGRID_COL_LOAD_CASE", &T_PTLD_D::nLcK));
    c.columns.push_back(IntCol("IDS_RECORDGRID_COL_NODE", &T_PTLD_D::nPontK));
    for (size_t i = 0; i < 6; ++i) c.columns.push_back(ArrayRealCol(kComponentKeys[i], &T_PTLD_D::dLoad, i));
    return c;
  }();
  return d;
}

const CRecordColumns<T_STLD_D>& LoadCaseColumns() {
  // The type takes any text that is not empty; no list of allowed texts is given.
  static const CRecordColumns<T_STLD_D> d{{
      TextCol("IDS_RECORDGRID_COL_NAME", &T_STLD_D::strName, true),
      TextCol("IDS_RECORDGRID_COL_TYPE", &T_STLD_D::strType, true),
  }};
  return d;
}

const CRecordColumns<T_ULCM_D>& CombinationColumns() {
  // The load type is the one whole-number column in these descriptions with a real range, so it
  // can be edited, to 0 or 1.
  static const CRecordColumns<T_ULCM_D> d{{
      TextCol("IDS_RECORDGRID_COL_NAME", &T_ULCM_D::strName, true),
      IntCol("IDS_RECORDGRID_COL_LOAD_TYPE", &T_ULCM_D::nLoadType, 0, 1),
  }};
  return d;
}

// TABLE is named by the caller while R is deduced from the description. A null database or a table
// it does not have gives a null grid.
template <class TABLE, class R>
std::unique_ptr<IRecordGrid> Make(DB_CDataBase* pDB, const CRecordColumns<R>& desc) {
  TABLE* pTable = pDB ? pDB->GetTable<TABLE>() : nullptr;
  if (!pTable) return nullptr;
  return std::make_unique<CRecordGrid<TABLE, R>>(pDB, pTable, desc, kEditStepName);
}

}  // namespace

// The result can be null, so callers must test it before use.
std::unique_ptr<IRecordGrid> MakeModelTableGrid(DB_CDataBase* pDB, EModelGrid kind) {
  switch (kind) {
    case EModelGrid::Story:
      return Make<CClassStor>(pDB, StoryColumns());
    case EModelGrid::Node:
      return Make<CClassPont>(pDB, NodeColumns());
    case EModelGrid::Member:
      return Make<CClassMemb>(pDB, MemberColumns());
    case EModelGrid::Section:
      return Make<CClassSect>(pDB, SectionColumns());
    case EModelGrid::Thickness:
      return Make<CClassThik>(pDB, ThicknessColumns());
    case EModelGrid::Material:
      return Make<CClassMatl>(pDB, MaterialColumns());
    case EModelGrid::Support:
      return Make<CClassSpts>(pDB, SupportColumns());
    case EModelGrid::Release:
      return Make<CClassFrls>(pDB, ReleaseColumns());
    case EModelGrid::PointLoad:
      return Make<CClassPtld>(pDB, PointLoadColumns());
    case EModelGrid::LoadCase:
      return Make<CClassStld>(pDB, LoadCaseColumns());
    case EModelGrid::Combination:
      return Make<CClassUlcm>(pDB, CombinationColumns());
  }
  // Reached only for a value outside the cases above. With no default label, compilers can warn
  // when a new kind lacks its case.
  return nullptr;
}
