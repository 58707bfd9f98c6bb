/*
 * Reads a text model into the database as one step that is committed whole or cancelled whole. The
 * text is split into sections, and each record is read field by field through a Cursor, which
 * throws on the first bad field. Keys in the file may differ from the keys in the model, so each
 * added record notes its mapping and later references are resolved through it. Records are taken
 * in file order, which means a referenced record must come earlier in the text or already be in
 * the model. Command lines are passed on last, once the records are in place.
 */
#include "kxfimport.h"

#include <algorithm>
#include <cmath>

#include "classawop.h"
#include "classmatl.h"
#include "classmbtp.h"
#include "classmemb.h"
#include "classpont.h"
#include "classsect.h"
#include "classstor.h"
#include "classthik.h"
#include "classtwop.h"
#include "database.h"
#include "dbcommand.h"
#include "docsettings.h"
#include "membtype.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "unitctrl.h"

namespace {

std::string KxfMsg(const char* key, std::initializer_list<std::string_view> args) {
  return SubstituteMsgArgs(CMsgDll::pfuncLoadStr(key), args);
}

// Lengths, pressures and unit weights of each grammar: KXF in kN and m, WYK in N and mm.
int KxfFileForce(ETextGrammar g) { return g == ETextGrammar::Kxf ? T_DOC_SETTINGS::FORCE_KN : T_DOC_SETTINGS::FORCE_N; }
int KxfFileLength(ETextGrammar g) { return g == ETextGrammar::Kxf ? T_DOC_SETTINGS::LENGTH_M : T_DOC_SETTINGS::LENGTH_MM; }

// The height of a story that a record names before any "*STORY" record made it: 3 m.
constexpr double kKxfDefaultStoryHeightMM = 3000.0;

}  // namespace

// Reads the fields of one record in order; the first bad field throws the failure.
class CKxfImport::Cursor {
 public:
  // Only references are kept, so the record and the importer must outlive the cursor.
  Cursor(const T_TEXT_RECORD& r, const CKxfImport& imp) : m_r(r), m_imp(imp) {}
  int Line() const { return m_r.nLine; }
  bool AtEnd() const { return m_i >= m_r.fields.size(); }
  const std::string& Next() {
    // The message counts fields from 1: a record of four fields asked for a fifth reports 5.
    if (AtEnd()) throw Fail{m_r.nLine, KxfMsg("IDS_DB_TEXTMODEL_REASON_FIELDS_s", {std::to_string(m_i + 1)})};
    return m_r.fields[m_i++];
  }
  std::string Text() { return Next(); }
  long long Int() {
    const std::string& s = Next();
    long long v = 0;
    if (!CTextModelLexer::ParseInt(s, v)) throw Bad();
    return v;
  }
  UINT Key() {
    const long long v = Int();
    // The range is checked before the cast, since -1 would otherwise turn into a large valid key.
    if (v < 0 || v > 0xFFFFFFFFLL) throw Bad();
    return static_cast<UINT>(v);
  }
  // An empty field reads as 0.
  UINT KeyOrZero() {
    // Only a field that is present and empty counts as 0. A missing field goes on to Key() and
    // fails there.
    if (!AtEnd() && m_r.fields[m_i].empty()) {
      ++m_i;
      return 0;
    }
    return Key();
  }
  double Real() {
    const std::string& s = Next();
    double v = 0.0;
    if (!CTextModelLexer::ParseDouble(s, v)) throw Bad();
    return v;
  }
  // The scale must be the one for the field's quantity, as it takes the text from the file's unit.
  double Scaled(const CTextUnitScale& scale) {
    const std::string& s = Next();
    double v = 0.0;
    if (!scale.Read(s, v)) throw Bad();
    return v;
  }
  double Length() { return Scaled(m_imp.m_len); }
  bool YesNo() {
    std::string s = Next();
    // Only the letters a to z are raised, so "yes" and "Yes" are accepted whatever the locale.
    for (char& ch : s)
      if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if (s == "YES") return true;
    if (s == "NO") return false;
    throw Bad();
  }
  // A field that may be missing at the end of the record.
  bool HasMore() const { return !AtEnd(); }
  // Next() has already moved on, so m_i is the number, counted from 1, of the field just read and
  // m_i - 1 is its index. At least one field must have been read before this is called, and it has
  // to be called before the next one is read, or the message names the wrong field.
  Fail Bad() const { return Fail{m_r.nLine, KxfMsg("IDS_DB_TEXTMODEL_REASON_VALUE_ss", {std::to_string(m_i), m_r.fields[m_i - 1]})}; }
  Fail Reason(const std::string& reason) const { return Fail{m_r.nLine, reason}; }

 private:
  const T_TEXT_RECORD& m_r;
  const CKxfImport& m_imp;
  // Index of the next field to read.
  size_t m_i = 0;
};

CKxfImport::CKxfImport(DB_CDataBase* pDB, ETextGrammar grammar)
    : m_pDB(pDB),
      m_grammar(grammar),
      m_len(KxfFileForce(grammar), KxfFileLength(grammar), CUnitCtrl::KIND_LENGTH),
      m_press(KxfFileForce(grammar), KxfFileLength(grammar), CUnitCtrl::KIND_PRESSURE),
      m_weight(KxfFileForce(grammar), KxfFileLength(grammar), CUnitCtrl::KIND_UNIT_WEIGHT) {}

// The names the import accepts, in the order the export writes them. Execute() does not demand
// this order, but a section placed before the records it refers to fails unless the model already
// holds them.
std::vector<std::string> CKxfImport::GetSectionNames(ETextGrammar grammar) {
  if (grammar == ETextGrammar::Kxf)
    return {"STORY", "MATERIAL", "SECTION", "THICKNESS", "POINT", "MEMBER", "WALLOPEN-TYPE", "WALLOPEN"};
  return {"STORY", "MATERIAL", "SECTION", "THICKNESS", "NODE", "MEMBER", "COMMAND"};
}

BOOL CKxfImport::Execute(const std::string& text, UINT /*nFlags*/) {
  // The error text and the key map belong to one run. Old mappings would send this file's
  // references to records of an earlier file.
  m_strError.clear();
  m_keys.clear();
  if (!m_pDB) return FALSE;
  std::vector<T_TEXT_SECTION> sections;
  int nBadLine = 0;
  // A text with no section at all is refused here, before a step is opened.
  if (!CTextModelLexer::Split(text, sections, nBadLine) || sections.empty()) {
    m_strError = KxfMsg("IDS_DB_TEXTMODEL_NOT_TEXT_MODEL_s", {m_strSource});
    GMsgOutError(m_strError);
    return FALSE;
  }
  CDBCommand step(m_pDB);
  step.SetCmd(CMsgDll::pfuncLoadStr("IDS_DB_TEXTMODEL_IMPORT_STEP"), 2, 0, 0, CClassMemb::UR_MEMB_CMD);
  // All changes to the model come after this, so that Cancel() below can take them back together.
  if (!step.Begin()) return FALSE;
  const T_TEXT_SECTION* pCommands = nullptr;
  std::vector<std::string> skipped;
  try {
    for (const T_TEXT_SECTION& sec : sections) {
      const std::vector<std::string> known = GetSectionNames(m_grammar);
      if (std::find(known.begin(), known.end(), sec.strName) == known.end()) {
        // Unknown sections do not stop the import. Their warnings are held back until the records
        // have been read, so a failed import shows only its error.
        skipped.push_back(KxfMsg("IDS_DB_TEXTMODEL_UNKNOWN_SECTION_sss", {m_strSource, std::to_string(sec.nLine), sec.strName}));
        continue;
      }
      if (sec.strName == "COMMAND") {
        // Only noted here, because the commands must wait for the records of every section,
        // including later ones. If there are several such sections, the last one counts.
        pCommands = &sec;
        continue;
      }
      ReadSection(sec);
    }
  } catch (const Fail& f) {
    // A single bad record undoes everything read before it, which leaves no half-imported model.
    step.Cancel();
    m_strError = KxfMsg("IDS_DB_TEXTMODEL_BAD_LINE_sss", {m_strSource, std::to_string(f.nLine), f.reason});
    GMsgOutError(m_strError);
    return FALSE;
  }
  for (const std::string& line : skipped) GMsgOutWarning(line);
  // A model that had no current story works on its first one, so that commands have a story.
  CClassStor* pStor = m_pDB->GetClassStor();
  if (pStor->GetCurStor() == 0 && pStor->GetBaseStor() != 0) pStor->SetCurStor(pStor->GetBaseStor());
  // The command lines bring the model to where the file wants it, after the records and inside
  // the same step. The lexer drops blank lines, so an empty line is read from the raw text.
  if (pCommands && m_sink) {
    size_t nRec = 0;
    int nFrom = pCommands->nLine + 1;
    // The command lines end at the header of the next section, or run to the end of the text when
    // none follows.
    const int nTo = [&] {
      for (const T_TEXT_SECTION& sec : sections)
        if (sec.nLine > pCommands->nLine) return sec.nLine;
      return 1 << 30;
    }();
    size_t pos = 0;
    int nLine = 0;
    while (pos <= text.size()) {
      size_t end = text.find('\n', pos);
      // The last line may lack its newline.
      if (end == std::string::npos) end = text.size();
      ++nLine;
      if (nLine >= nFrom && nLine < nTo) {
        // The raw scan and the records both go forward by line number, so one index is enough to
        // pair them. Lines of the section without a record reach the sink as empty text. The empty
        // remainder after a final newline is not a line and sends nothing, so the file's end adds
        // no extra Enter.
        if (nRec < pCommands->records.size() && pCommands->records[nRec].nLine == nLine) {
          std::string raw = pCommands->records[nRec].strRaw;
          const size_t b = raw.find_first_not_of(" \t");
          // The end is trimmed of "\r" as well, so files with Windows line ends give the same
          // commands.
          const size_t e = raw.find_last_not_of(" \t\r");
          m_sink(b == std::string::npos ? std::string() : raw.substr(b, e - b + 1));
          ++nRec;
        } else if (end < text.size() || pos < end) {
          m_sink(std::string());  // an empty line: Enter
        }
      }
      if (end == text.size()) break;
      pos = end + 1;
    }
  }
  return step.Commit();
}

void CKxfImport::ReadSection(const T_TEXT_SECTION& sec) {
  for (const T_TEXT_RECORD& r : sec.records) {
    // Every record gets a fresh cursor. Fields left over when its reader has finished are not
    // looked at.
    Cursor c(r, *this);
    if (sec.strName == "STORY")
      ReadStory(c);
    else if (sec.strName == "MATERIAL")
      ReadMaterial(c);
    else if (sec.strName == "SECTION")
      ReadSection(c);
    else if (sec.strName == "THICKNESS")
      ReadThickness(c);
    else if (sec.strName == "POINT" || sec.strName == "NODE")
      ReadPoint(c);
    else if (sec.strName == "MEMBER")
      ReadMember(c);
    else if (sec.strName == "WALLOPEN-TYPE")
      ReadOpeningType(c);
    else if (sec.strName == "WALLOPEN")
      ReadOpening(c);
  }
}

UINT CKxfImport::TakeKey(UINT nClassID, UINT nFileKey) {
  CClassBase* t = m_pDB->GetClass(nClassID);
  // The file's key is kept when it is not 0, is free and is not below the table's first key;
  // otherwise the table gives a new one. If 5 is taken and the table offers 12, later references
  // to 5 in this file lead to 12. The caller must add a record under the returned key, as nothing
  // is reserved here.
  const UINT k = (nFileKey != 0 && !t->Exist(nFileKey) && nFileKey >= t->GetFirstKey()) ? nFileKey : t->GetNewKey();
  m_keys[nClassID][nFileKey] = k;
  return k;
}

// For tables whose records can be shared. An equal record already under the same key is used as it
// is, so reading the same file twice does not double the materials, thicknesses or opening types.
template <class TABLE, class REC>
UINT CKxfImport::AddOrReuse(UINT nFileKey, const REC& rec) {
  TABLE* t = m_pDB->GetTable<TABLE>();
  REC had;
  if (nFileKey != 0 && t->Get(nFileKey, had) && had == rec) {
    // The mapping is noted for a reused record too, so that it replaces an earlier one for the
    // same file key.
    m_keys[TABLE::m_nClassID][nFileKey] = nFileKey;
    return nFileKey;
  }
  const UINT k = TakeKey(TABLE::m_nClassID, nFileKey);
  t->PrivateAdd(k, rec);
  return k;
}

UINT CKxfImport::MapKey(UINT nClassID, UINT nFileKey, int nLine, bool bZeroAllowed) {
  if (nFileKey == 0 && bZeroAllowed) return 0;
  auto& m = m_keys[nClassID];
  // The file's own mapping is asked before the model. When key 5 of the file was moved to 12, the
  // model still has a different record under 5, and asking the model first would pick that one.
  if (auto it = m.find(nFileKey); it != m.end()) return it->second;
  CClassBase* t = m_pDB->GetClass(nClassID);
  // The file may also refer to records that were in the model before the import.
  if (nFileKey != 0 && t->Exist(nFileKey)) return nFileKey;
  throw Fail{nLine, KxfMsg("IDS_DB_TEXTMODEL_REASON_KEY_ss", {t->GetTableName(), std::to_string(nFileKey)})};
}

// Finds the story or creates it with the default height, so points and members may name a story
// before its own record is read. ReadStory sets the real height afterwards.
UINT CKxfImport::StoryByName(const std::string& name) {
  CClassStor* pStor = m_pDB->GetClassStor();
  if (UINT k = pStor->GetKey(name)) return k;
  T_STOR_D s;
  s.strName = name;
  s.dHeight = CUnitCtrl::ConvValueTgtUnit2CurUnit(T_DOC_SETTINGS::FORCE_KN, T_DOC_SETTINGS::LENGTH_MM, CUnitCtrl::KIND_LENGTH,
                                                  kKxfDefaultStoryHeightMM);
  const UINT k = pStor->GetNewKey();
  pStor->PrivateAdd(k, s);
  return k;
}

// name, level, height
void CKxfImport::ReadStory(Cursor& c) {
  const std::string name = c.Text();
  if (name.empty()) throw c.Reason(KxfMsg("IDS_DB_TEXTMODEL_REASON_FIELDS_s", {"1"}));
  c.Length();  // the level follows from the heights below; written for the reader
  const double h = c.Length();
  CClassStor* pStor = m_pDB->GetClassStor();
  const UINT k = StoryByName(name);
  T_STOR_D s;
  pStor->Get(k, s);
  // Covers both a story just created with the default and one the model already had: a file height
  // of 4.2 m replaces the 3 m. An unchanged story is not modified.
  if (s.dHeight != h) {
    s.dHeight = h;
    pStor->PrivateModify(k, s);
  }
}

// key, name, kind, elastic modulus, Poisson's ratio, unit weight
void CKxfImport::ReadMaterial(Cursor& c) {
  const UINT nFileKey = c.Key();
  T_MATL_D m;
  m.strName = c.Text();
  m.strKind = c.Text();
  // Checked straight after reading so that Bad() names the kind field.
  if (m.strKind != "C" && m.strKind != "S") throw c.Bad();
  m.dElastic = c.Scaled(m_press);
  m.dPoisson = c.Real();
  m.dUnitWeight = c.Scaled(m_weight);
  AddOrReuse<CClassMatl>(nFileKey, m);
}

// key, origin, name, kind, shape, size count, six sizes, built-up word, remark[, member type, ID]
void CKxfImport::ReadSection(Cursor& c) {
  const UINT nFileKey = c.Key();
  T_SECT_D s;
  // Stands in until the optional last field; a record without an ID takes the file's key.
  s.nID = static_cast<int>(nFileKey);
  const std::string origin = c.Text();
  // Any word other than "DBUSER" gives 0 and is not an error.
  s.nUserFlag = origin == "DBUSER" ? 1 : 0;
  s.strName = c.Text();
  s.nKind = static_cast<int>(c.Int());
  if (s.nKind != T_SECT_D::KIND_CONCRETE && s.nKind != T_SECT_D::KIND_STEEL) throw c.Bad();
  s.strShape = c.Text();
  const long long nCount = c.Int();
  // The count is only checked for range. All sizes are read below whatever it says, so a record
  // must always carry the full set.
  if (nCount < 0 || nCount > T_SECT_D::kSizeCount) throw c.Bad();
  for (double& d : s.dSize) d = c.Length();
  const std::string built = c.Text();
  if (built != "BUILT" && built != "ROLLED") throw c.Bad();
  s.nBuiltUpFlag = built == "BUILT" ? 1 : 0;
  c.Text();  // the remark word: read, not kept
  if (c.HasMore()) s.nMembType = static_cast<int>(c.Int());
  if (c.HasMore()) s.nID = static_cast<int>(c.Int());
  // Has to run before the comparison below, because the section in the model is compared together
  // with its derived values.
  CSectUtil::CalcSectData(s);  // a shape it cannot size keeps its sizes and no derived values
  // The key goes with the record; an equal section under the same key is the model's own.
  CClassSect* pSect = m_pDB->GetTable<CClassSect>();
  T_SECT_D had;
  // The record holds its own key, so it takes the file's key for the comparison and the final key
  // before it is added. That extra step is why AddOrReuse is not used here.
  s.nKey = nFileKey;
  if (nFileKey != 0 && pSect->Get(nFileKey, had) && had == s) {
    m_keys[CClassSect::m_nClassID][nFileKey] = nFileKey;
    return;
  }
  const UINT k = TakeKey(CClassSect::m_nClassID, nFileKey);
  s.nKey = k;
  pSect->PrivateAdd(k, s);
}

// key, ID, YES (the name is the ID) or NO, thickness[, name when NO][, member type]
void CKxfImport::ReadThickness(Cursor& c) {
  const UINT nFileKey = c.Key();
  T_THIK_D t;
  t.nID = static_cast<int>(c.Int());
  // This word decides whether a name field follows the thickness. "5, 200, YES, 0.2" gives the
  // name "200", while a NO record must bring its own name, and a member type may come after
  // either.
  const bool bIdName = c.YesNo();
  t.dThickness = c.Length();
  if (bIdName)
    t.strName = std::to_string(t.nID);
  else
    t.strName = c.Text();
  if (c.HasMore()) t.nMembType = static_cast<int>(c.Int());
  AddOrReuse<CClassThik>(nFileKey, t);
}

// key, story, number, x, y, offset, offset reference[, name]
void CKxfImport::ReadPoint(Cursor& c) {
  const UINT nFileKey = c.Key();
  T_PONT_D p;
  const std::string story = c.Text();
  if (story.empty()) throw c.Reason(KxfMsg("IDS_DB_TEXTMODEL_REASON_FIELDS_s", {"2"}));
  p.nNo = c.Key();
  p.x = c.Length();
  p.y = c.Length();
  p.dOffset = c.Length();
  p.nOffsetRef = static_cast<int>(c.Int());
  if (c.HasMore()) p.strName = c.Text();
  p.nStorK = StoryByName(story);
  // Points are added without looking for an equal one, so a second import of the same file makes
  // new points under new keys.
  m_pDB->GetClassPont()->PrivateAdd(TakeKey(CClassPont::m_nClassID, nFileKey), p);
}

// key, story, number, type, material, section or thickness, name, the family's fields, node
// count, nodes, level difference, second length, attribute key, plan flag[, arc width, arc
// sweep, section real]
void CKxfImport::ReadMember(Cursor& c) {
  const UINT nFileKey = c.Key();
  T_MEMB_D m;
  const std::string story = c.Text();
  if (story.empty()) throw c.Reason(KxfMsg("IDS_DB_TEXTMODEL_REASON_FIELDS_s", {"2"}));
  m.nNo = c.Key();
  const long long type = c.Int();
  // The sign is tested first, so a negative number never reaches the cast in the table lookup.
  if (type <= 0 || !CMembTypeTable::Find(static_cast<UINT>(type)))
    throw c.Reason(KxfMsg("IDS_DB_TEXTMODEL_REASON_MEMBTYPE_s", {std::to_string(type)}));
  m.nMembType = static_cast<int>(type);
  const UINT t = static_cast<UINT>(type);
  m.nMatlK = MapKey(CClassMatl::m_nClassID, c.KeyOrZero(), c.Line(), true);
  // The same field holds a thickness key for some types and a section key for others, so the type
  // must be known before the key can be resolved.
  const bool bThik = CClassMemb::IsThicknessType(t);
  const UINT nSect = c.KeyOrZero();
  m.nSectK = MapKey(bThik ? CClassThik::m_nClassID : CClassSect::m_nClassID, nSect, c.Line(), true);
  m.strName = c.Text();
  // The split into area, wall and other must match the export, because it decides how many fields
  // come next.
  const bool bArea = CClassMemb::IsGeometryArea(t);
  const bool bWall = !bArea && CClassMemb::IsWall(t);
  if (bArea) {
    m.nSlabLoadType = static_cast<int>(c.Int());
    m.dLoadDirAngle = c.Real();
    m.nSlabDataI = static_cast<int>(c.Int());
  } else if (bWall) {
    m.nSlabDataI = static_cast<int>(c.Int());
    m.bCurved = c.YesNo() ? 1 : 0;
  } else {
    m.dAngle = c.Real();
  }
  const long long nCount = c.Int();
  // A positive value is an exact count and a negative one a minimum: 1 node for point members, 2
  // for lines and walls, at least 3 for areas.
  const long long nNeed = CClassMemb::IsGeometryPoint(t) ? 1 : (bArea ? -3 : 2);
  // Checked before the nodes are read, so an absurd count does not start a long loop and Bad()
  // still names the count field.
  if ((nNeed > 0 && nCount != nNeed) || (nNeed < 0 && nCount < -nNeed) || nCount > 100000) throw c.Bad();
  std::vector<UINT> nodes;
  // Zero is not allowed for a node: every one must be a point from the file or the model.
  for (long long i = 0; i < nCount; ++i) nodes.push_back(MapKey(CClassPont::m_nClassID, c.Key(), c.Line(), false));
  m.nodes = nodes;
  m.dLevelDiff = c.Length();
  const double second = c.Length();
  if (CClassMemb::IsGeometryLine(t) && !bWall)
    m.dJEndHeight = second;
  else
    m.dBottomOffset = second;
  const UINT nMbtp = c.KeyOrZero();
  m.nPlanFlag = static_cast<int>(c.Int());
  if (c.HasMore()) m.dArcWidth = c.Length();
  if (c.HasMore()) m.dArcSweep = c.Real();
  // Walls have their own YES or NO field for this; other members count as curved when either arc
  // value is not zero.
  if (!bWall) m.bCurved = (m.dArcWidth != 0.0 || m.dArcSweep != 0.0) ? 1 : 0;
  if (c.HasMore()) {
    m.dSectR = c.Length();
  } else if (bThik && m.nSectK) {
    // A record without the last field takes the thickness itself as its section real. Members of
    // other types keep the default.
    T_THIK_D th;
    if (m_pDB->GetTable<CClassThik>()->Get(m.nSectK, th)) m.dSectR = th.dThickness;
  }
  m.nStorK = StoryByName(story);
  // The text carries only the key of the attributes, so a default record of the right kind is made
  // for it. The key is free just once, so two members naming the same one get a record each.
  if (nMbtp) {
    T_MBTP_D a;
    a.nKind = CClassMbtp::GetKindByMembType(m.nMembType);
    m.nMbtpK = TakeKey(CClassMbtp::m_nClassID, nMbtp);
    m_pDB->GetTable<CClassMbtp>()->PrivateAdd(m.nMbtpK, a);
  }
  CClassMemb* pMemb = m_pDB->GetClassMemb();
  // Comes after the nodes, story and arc values are set and before the record is stored.
  pMemb->UpdateCoords(m);
  pMemb->PrivateAdd(TakeKey(CClassMemb::m_nClassID, nFileKey), m);
}

// key, kind, width, sill, height
void CKxfImport::ReadOpeningType(Cursor& c) {
  const UINT nFileKey = c.Key();
  c.Int();  // the kind of opening: read, not kept
  T_TWOP_D t;
  t.dWidth = c.Length();
  t.dSill = c.Length();
  t.dHeight = c.Length();
  // Width and height must be above zero; a sill of 0 is allowed, as for a door.
  if (t.dWidth <= 0 || t.dHeight <= 0 || t.dSill < 0) throw c.Reason(KxfMsg("IDS_DB_TEXTMODEL_REASON_FIELDS_s", {"2"}));
  AddOrReuse<CClassTwop>(nFileKey, t);
}

// wall, type, opening member, placement (MID: centred, DIST: at the distance), distance, then
// the type's height, width and sill for the reader
void CKxfImport::ReadOpening(Cursor& c) {
  const UINT nWall = MapKey(CClassMemb::m_nClassID, c.Key(), c.Line(), false);
  T_AWOP_ITEM item;
  item.nTwopK = MapKey(CClassTwop::m_nClassID, c.Key(), c.Line(), false);
  item.nOpenK = MapKey(CClassMemb::m_nClassID, c.KeyOrZero(), c.Line(), true);
  const std::string place = c.Text();
  if (place != "MID" && place != "DIST") throw c.Bad();
  // The distance must be a valid number for "MID" too, although it is replaced below. The sizes
  // after it are not read.
  item.dDist = c.Length();
  T_MEMB_D wall;
  m_pDB->GetClassMemb()->Get(nWall, wall);
  // MapKey only proves that the member exists, so its type is checked here.
  if (!CClassMemb::IsWall(static_cast<UINT>(wall.nMembType))) throw c.Reason(KxfMsg("IDS_DB_TEXTMODEL_REASON_KEY_ss", {"MEMB", std::to_string(nWall)}));
  if (place == "MID") {
    T_TWOP_D t;
    m_pDB->GetTable<CClassTwop>()->Get(item.nTwopK, t);
    T_PONT_D a, b;
    m_pDB->GetClassPont()->Get(wall.GetPontI(), a);
    m_pDB->GetClassPont()->Get(wall.GetPontJ(), b);
    // Centres the opening between the wall's two end points: a wall 6 m long with an opening 2 m
    // wide gives a distance of 2 m from the start.
    item.dDist = (std::hypot(b.x - a.x, b.y - a.y) - t.dWidth) / 2.0;
  }
  CClassAwop* pAwop = m_pDB->GetTable<CClassAwop>();
  T_AWOP_D rec;
  const BOOL bHad = pAwop->Get(nWall, rec);
  // All openings of a wall share one record under the wall's key. The new one goes after those
  // already there, including any the model had before the import.
  rec.items.push_back(item);
  if (bHad)
    pAwop->PrivateModify(nWall, rec);
  else
    pAwop->PrivateAdd(nWall, rec);
}
