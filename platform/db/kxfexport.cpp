/*
 * Turns the model's tables into text that CKxfImport can read back. The grammar fixes the units
 * and, through the import's own list, the sections and their order. Each record becomes one
 * comma-separated line, and its field order must match the reader of the same section in the
 * import. Stories are referred to by name, other records by key, and some fields are written only
 * for a person reading the text.
 */
#include "kxfexport.h"

#include "classawop.h"
#include "classmatl.h"
#include "classmemb.h"
#include "classpont.h"
#include "classsect.h"
#include "classstor.h"
#include "classthik.h"
#include "classtwop.h"
#include "database.h"
#include "docsettings.h"
#include "unitctrl.h"

namespace {

// The comment after each section keyword: what the section holds, for the reader.
const char* KxfSectionComment(const std::string& name) {
  // Any other name gets an empty comment; the caller skips "COMMAND" before asking.
  if (name == "STORY") return "Story";
  if (name == "MATERIAL") return "Material";
  if (name == "SECTION") return "Section";
  if (name == "THICKNESS") return "Thickness";
  if (name == "POINT" || name == "NODE") return "Point";
  if (name == "MEMBER") return "Member";
  if (name == "WALLOPEN-TYPE") return "Type of Wall Opening";
  if (name == "WALLOPEN") return "Wall Opening";
  return "";
}

// How many of the six sizes a shape uses.
int KxfSizeCount(const std::string& shape) {
  // Only the count field depends on this. The writer puts out every size whatever the count is,
  // and the import reads them all back.
  if (shape == "SR") return 1;
  if (shape == "H" || shape == "CC") return 4;
  return 2;
}

// Collects the fields of one record and returns them as an indented line.
class CKxfLineWriter {
 public:
  CKxfLineWriter& Add(const std::string& s) {
    // Fields are separated by commas; a field that held one would not read back.
    std::string f = s;
    for (char& c : f)
      if (c == ',' || c == '\n' || c == '\r') c = ' ';
    if (!m_line.empty()) m_line += ", ";
    m_line += f;
    return *this;
  }
  // A double passed here would silently lose its fraction, so reals are handed over as text.
  CKxfLineWriter& Add(long long v) { return Add(std::to_string(v)); }
  std::string Line() const { return "  " + m_line + "\n"; }

 private:
  std::string m_line;
};

}  // namespace

CKxfExport::CKxfExport(const DB_CDataBase* pDB, ETextGrammar grammar) : m_pDB(pDB), m_grammar(grammar) {}

std::string CKxfExport::Write() const {
  // The force and length units must be the pair that the import takes for the same grammar,
  // otherwise the values come back scaled.
  const bool bKxf = m_grammar == ETextGrammar::Kxf;
  const int nForce = bKxf ? T_DOC_SETTINGS::FORCE_KN : T_DOC_SETTINGS::FORCE_N;
  const int nLength = bKxf ? T_DOC_SETTINGS::LENGTH_M : T_DOC_SETTINGS::LENGTH_MM;
  const CTextUnitScale len(nForce, nLength, CUnitCtrl::KIND_LENGTH);
  const CTextUnitScale press(nForce, nLength, CUnitCtrl::KIND_PRESSURE);
  const CTextUnitScale weight(nForce, nLength, CUnitCtrl::KIND_UNIT_WEIGHT);
  const auto real = [](double v) { return CTextModelLexer::FormatDouble(v); };
  const CClassStor* pStor = m_pDB->GetClassStor();
  // The import finds stories by name, so points and members carry the name in place of the key.
  const auto storyName = [&](UINT k) {
    T_STOR_D s;
    pStor->Get(k, s);
    return s.strName;
  };

  std::string out;
  // Taking the import's list keeps the order in which records can be resolved, for example
  // materials and points before the members that name them.
  for (const std::string& name : CKxfImport::GetSectionNames(m_grammar)) {
    if (name == "COMMAND") continue;  // a written model has no commands to replay
    out += "*" + name + "    ; " + KxfSectionComment(name) + "\n";
    if (name == "STORY") {
      // The import checks the level but does not keep it; only the name and the height are
      // restored.
      for (const auto& [k, s] : pStor->GetRecords())
        out += CKxfLineWriter().Add(s.strName).Add(len.Write(pStor->GetStorStartLevel(k))).Add(len.Write(s.dHeight)).Line();
    } else if (name == "MATERIAL") {
      for (const auto& [k, m] : m_pDB->GetTable<CClassMatl>()->GetRecords())
        out += CKxfLineWriter()
                   .Add(k)
                   .Add(m.strName)
                   .Add(m.strKind)
                   .Add(press.Write(m.dElastic))
                   .Add(real(m.dPoisson))
                   .Add(weight.Write(m.dUnitWeight))
                   .Line();
    } else if (name == "SECTION") {
      for (const auto& [k, s] : m_pDB->GetTable<CClassSect>()->GetRecords()) {
        CKxfLineWriter w;
        w.Add(k).Add(s.nUserFlag ? "DBUSER" : "DB").Add(s.strName).Add(s.nKind).Add(s.strShape).Add(KxfSizeCount(s.strShape));
        // Sizes beyond the shape's count are written too, because the reader expects the full set
        // before the next word.
        for (double d : s.dSize) w.Add(len.Write(d));
        // "NONE" fills the remark field, which the import reads and drops.
        w.Add(s.nBuiltUpFlag ? "BUILT" : "ROLLED").Add("NONE").Add(s.nMembType).Add(s.nID);
        out += w.Line();
      }
    } else if (name == "THICKNESS") {
      for (const auto& [k, t] : m_pDB->GetTable<CClassThik>()->GetRecords()) {
        // A name that is just the ID is not written twice. ID 200 with the name "200" gives YES
        // and no name field; with the name "S200" it gives NO and the name follows the thickness.
        const bool bIdName = t.strName == std::to_string(t.nID);
        CKxfLineWriter w;
        w.Add(k).Add(t.nID).Add(bIdName ? "YES" : "NO").Add(len.Write(t.dThickness));
        if (!bIdName) w.Add(t.strName);
        w.Add(t.nMembType);
        out += w.Line();
      }
    } else if (name == "POINT" || name == "NODE") {
      for (const auto& [k, p] : m_pDB->GetClassPont()->GetRecords())
        out += CKxfLineWriter()
                   .Add(k)
                   .Add(storyName(p.nStorK))
                   .Add(p.nNo)
                   .Add(len.Write(p.x))
                   .Add(len.Write(p.y))
                   .Add(len.Write(p.dOffset))
                   .Add(p.nOffsetRef)
                   .Add(p.strName)
                   .Line();
    } else if (name == "MEMBER") {
      for (const auto& [k, m] : m_pDB->GetClassMemb()->GetRecords()) {
        const UINT t = static_cast<UINT>(m.nMembType);
        // The area test comes before the wall test, as in the import. The three families have
        // different numbers of fields, so both sides must sort a type the same way.
        const bool bArea = CClassMemb::IsGeometryArea(t);
        const bool bWall = !bArea && CClassMemb::IsWall(t);
        CKxfLineWriter w;
        w.Add(k).Add(storyName(m.nStorK)).Add(m.nNo).Add(m.nMembType).Add(m.nMatlK).Add(m.nSectK).Add(m.strName);
        if (bArea)
          w.Add(m.nSlabLoadType).Add(real(m.dLoadDirAngle)).Add(m.nSlabDataI);
        else if (bWall)
          w.Add(m.nSlabDataI).Add(m.bCurved ? "YES" : "NO");
        else
          w.Add(real(m.dAngle));
        // The node count goes first, since the import needs it to know where the nodes end.
        w.Add(static_cast<long long>(m.nodes.size()));
        for (UINT n : m.nodes) w.Add(n);
        // One field serves two values: the J-end height for line members other than walls, the
        // bottom offset for the rest.
        const bool bJEnd = CClassMemb::IsGeometryLine(t) && !bWall;
        w.Add(len.Write(m.dLevelDiff)).Add(len.Write(bJEnd ? m.dJEndHeight : m.dBottomOffset)).Add(m.nMbtpK).Add(m.nPlanFlag);
        w.Add(len.Write(m.dArcWidth)).Add(real(m.dArcSweep)).Add(len.Write(m.dSectR));
        out += w.Line();
      }
    } else if (name == "WALLOPEN-TYPE") {
      // The fixed 1 is the kind of opening, which the import reads and does not keep. The sizes
      // follow as width, sill, height.
      for (const auto& [k, t] : m_pDB->GetTable<CClassTwop>()->GetRecords())
        out += CKxfLineWriter().Add(k).Add(1).Add(len.Write(t.dWidth)).Add(len.Write(t.dSill)).Add(len.Write(t.dHeight)).Line();
    } else if (name == "WALLOPEN") {
      const CClassTwop* pTwop = m_pDB->GetTable<CClassTwop>();
      for (const auto& [k, a] : m_pDB->GetTable<CClassAwop>()->GetRecords()) {
        // A wall with several openings gives one line for each, all starting with the wall's key.
        for (const T_AWOP_ITEM& it : a.items) {
          // The type's sizes at the end of the line are for the reader. The import stops after the
          // distance and takes the sizes from the opening type.
          T_TWOP_D t;
          pTwop->Get(it.nTwopK, t);
          out += CKxfLineWriter()
                     .Add(k)
                     .Add(it.nTwopK)
                     .Add(it.nOpenK)
                     .Add("DIST")
                     .Add(len.Write(it.dDist))
                     .Add(len.Write(t.dHeight))
                     .Add(len.Write(t.dWidth))
                     .Add(len.Write(t.dSill))
                     .Line();
        }
      }
    }
  }
  return out;
}
