/*
 * Writes the analysis results of a model as a text of fixed-width tables. WriteFile opens the
 * target through a safe writer and hands a sink to WriteBody, which runs the sections inside
 * WriteInScope; that scope holds the sink and the fixed units, and turns a failed write into a
 * false result. Text reaches the sink only through PrintLine. ReadAnalysisTables must fill the
 * shared keys and table pointers before the case sections run, and WriteCaseTitle must select a
 * case in m_pPost before its rows are queried. Story tables come from CStoryQueries and hinge rows
 * from CPostHinge.
 */
#include "resultverify.h"

#include <cerrno>
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <map>
#include <ostream>

#include "platform/base/filebase.h"
#include "platform/base/filectrl.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/safefile.h"
#include "platform/base/waitcursor.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/postctrl.h"
#include "platform/db/results/posthinge.h"
#include "platform/db/results/resulthinges.h"
#include "platform/db/results/resultmodal.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/resultmodes.h"
#include "platform/db/results/resultplates.h"
#include "platform/db/results/resultvalues.h"
#include "platform/db/results/storychecks.h"
#include "platform/db/unitctrl.h"
#include "src/tools/storyqueries.h"

namespace rvf {

constexpr const char* kFileFailedKey = "IDS_TOOLS_RVF_WRITE_FAILED_ss";

constexpr const char* kHeaderRule = ";---------------------------------------------------------------------------\n";
constexpr const char* kCaseRule =
    "----------------------------------------------------------------------------------------\n";

// Member type codes of the analysis members.
constexpr int kTypeColumn = 101;
constexpr int kTypeBeam = 201;
constexpr int kTypePlate = 204;
constexpr int kTypeBrace = 206;
constexpr int kTypeWallColumn = 209;
constexpr int kTypeWallBeam = 210;

// Case kinds of the case titles.
constexpr int kKindStatic = 1;
constexpr int kKindSpectrum = 4;
constexpr int kKindTimeHistory = 29;

// The unit number indexes the names directly, so their order is fixed: 0 is kgf, 1 is N, 2 is kN
// and 3 is tonf. A number that IsForceUnit refuses gives an empty name and is not used as an
// index.
const char* ForceUnitName(int nUnit) {
  static constexpr const char* kNames[] = {"kgf", "N", "kN", "tonf"};
  return T_DOC_SETTINGS::IsForceUnit(nUnit) ? kNames[nUnit] : "";
}

// Thrown by a failed write: ends the body of the file.
struct CWriteFailed {};

// The unit control's settings as they were, back at the end of the scope whatever happens.
class CUnitRestorer {
 public:
  // The copy is taken on construction, so the object must exist before the settings are changed;
  // WriteInScope declares it just ahead of its SetDocSettings call.
  CUnitRestorer() : m_saved(CUnitCtrl::GetDocSettings()) {}
  ~CUnitRestorer() { CUnitCtrl::SetDocSettings(m_saved); }
  CUnitRestorer(const CUnitRestorer&) = delete;
  CUnitRestorer& operator=(const CUnitRestorer&) = delete;

 private:
  T_DOC_SETTINGS m_saved;
};

// The file sink of one write; cleared from the writer at the end of the scope.
class CSinkScope {
 public:
  // The slot is the writer's own pointer, held by reference, so PrintLine finds the sink from here
  // on. The end sets it to null and not to its earlier value, so one scope must not be opened
  // inside another: the outer one would go on without a sink and its text would be dropped.
  CSinkScope(CFileBase*& pSlot, CFileBase* pSink) : m_pSlot(pSlot) { m_pSlot = pSink; }
  ~CSinkScope() { m_pSlot = nullptr; }
  CSinkScope(const CSinkScope&) = delete;
  CSinkScope& operator=(const CSinkScope&) = delete;

 private:
  CFileBase*& m_pSlot;
};

// An error number of 0 is shown as EIO, so that the message still names a cause when a step failed
// without leaving a number.
void ReportFileFailure(const std::string& path, int nErrno) {
  const std::string cause = std::strerror(nErrno != 0 ? nErrno : EIO);
  AfxMessageBox(SubstituteMsgArgs(CMsgDll::pfuncLoadStr(kFileFailedKey), {path, cause}), MB_OK | MB_ICONERROR);
}

// localtime_r fills the local struct, so the result does not depend on the static buffer that
// localtime shares between callers.
std::tm LocalToday() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return t;
}

// Of two values the one of the larger magnitude; the second when the magnitudes are equal.
double LargerMagnitude(double a, double b) { return std::fabs(a) > std::fabs(b) ? a : b; }

}  // namespace rvf


CResultVerify::CResultVerify() = default;
CResultVerify::~CResultVerify() = default;

void CResultVerify::Attach() { Attach(CDBDoc::m_pDBDoc); }

// Clears what the last write asked for and takes the document with its post control, neither of
// which the writer owns. A null document leaves m_pPost null as well, which WriteFile and
// WriteInScope test before they touch either pointer.
void CResultVerify::Attach(CDBDoc* pDoc) {
  m_nTargetVersion = 0;
  m_bWantAnal = FALSE;
  m_bWantDesign = FALSE;
  m_pDoc = pDoc;
  m_pPost = pDoc ? pDoc->GetPostCtrl() : nullptr;
}

// The version number stands directly before the ending, without a separator, so version 0 gives a
// name that ends in "0.xrv".
std::string CResultVerify::GetFileName(const std::string& modelPath, int nVersion) {
  return FormatC("%s%d%s", CFileCtrl(modelPath).GetFilePathName().c_str(), nVersion, ".xrv");
}

// Formats the whole text first and hands it to the sink as one string. Without a sink, or after a
// failed write, the call does nothing. The exception thrown on failure spares the sections from
// testing each line; WriteInScope catches it, so sections must run inside that scope.
void CResultVerify::PrintLine(const char* fmt, ...) {
  if (!m_pFile || m_bFailed) return;
  va_list args;
  va_start(args, fmt);
  const std::string text = FormatCV(fmt, args);
  // This has to come before the throw below, which leaves the function without reaching its end.
  va_end(args);
  if (!m_pFile->Write_String(text)) {
    // A failed write ends the file: nothing after it could be compared.
    m_bFailed = true;
    throw rvf::CWriteFailed();
  }
}

// Each line goes through "%s", so a percent sign in it is written as it stands and not read as a
// format.
void CResultVerify::PrintLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) PrintLine("%s\n", line.c_str());
}

// Reports each of its failures to the user itself, with the path and a cause, so the caller needs
// only the result. The missing document is tested before the writer is opened, so that case
// creates no file.
BOOL CResultVerify::WriteFile(const std::string& modelPath, int nVersion, BOOL bWantAnal, BOOL bWantDesign) {
  const std::string path = GetFileName(modelPath, nVersion);
  if (!m_pDoc || !m_pPost) {
    rvf::ReportFileFailure(path, EINVAL);
    return FALSE;
  }

  CSafeFileWriter file(path);
  if (file.Open(true) != CSafeFileWriter::EStatus::Ok) {
    rvf::ReportFileFailure(path, file.GetErrno());
    return FALSE;
  }
  CFdStreamBuf buf(file.GetFd());
  std::ostream os(&buf);
  CFileBase sink;
  sink.Set_FileName(path);
  sink.SetFile(&os);
  bool ok = WriteBody(sink, nVersion, bWantAnal, bWantDesign);
  // The flush must come before the tests below: text still held in the stream could fail to reach
  // the file after the result had already been judged good. The sink is detached next, as it only
  // borrows the local stream.
  os.flush();
  sink.SetFile(nullptr);
  ok = ok && os.good() && !buf.Failed();
  if (!ok) {
    // Nothing half-written stays behind: the temporary file goes, the target is untouched.
    file.Abandon();
    // The body can also fail without a write error, for instance through an exception in a
    // section. If the buffer then holds no error number, the message shows the general I/O error.
    rvf::ReportFileFailure(path, buf.GetErrno());
    return FALSE;
  }
  // The text takes the target's place only here, so a failure before this point leaves an earlier
  // file of that name in place.
  if (!file.Commit()) {
    rvf::ReportFileFailure(path, file.GetErrno());
    return FALSE;
  }
  return TRUE;
}

// The wishes are kept in members because the sections run later, inside the scope, and the lambda
// reads them there. With both wishes set, the unit block is written twice: once ahead of the
// analysis sections and once after them.
bool CResultVerify::WriteBody(CFileBase& sink, int nVersion, BOOL bWantAnal, BOOL bWantDesign) {
  m_nTargetVersion = nVersion;
  m_bWantAnal = bWantAnal;
  m_bWantDesign = bWantDesign;
  return WriteInScope(sink, true, [this] {
    if (m_bWantAnal) {
      WriteUnitBlock();
      WriteAnalysis();
    }
    if (m_bWantDesign) WriteUnitBlock();
  });
}

// Runs the given sections with the sink, the wait cursor and the fixed units in force. A whole
// file first gets its opening line, header and version block; a part gets only its sections. The
// result is false without an attached document, after a failed write, or when a section throws a
// std::exception.
bool CResultVerify::WriteInScope(CFileBase& sink, bool bWhole, const std::function<void()>& fnSections) {
  if (!m_pDoc || !m_pPost) return false;
  rvf::CSinkScope scope(m_pFile, &sink);
  // Cleared for each run, since a flag left by an earlier failed write would make PrintLine drop
  // everything.
  m_bFailed = false;
  try {
    if (bWhole) PrintLine("*ANAL-TIME: 0\n");
    CWaitCursor wait;
    if (bWhole) {
      WriteHeader();
      PrintLines({"*VERSION"});
      // Only version 0 gets a version line; for other numbers the heading is followed by the blank
      // line alone.
      if (m_nTargetVersion == 0) PrintLine("   %s\n", "Ver2.0.0");
      PrintLine("\n");
    }

    // The fixed units: a copy of the user's settings with only the units of the values changed.
    // The user's settings come back at the end of the scope, also when a write fails.
    rvf::CUnitRestorer restore;
    T_DOC_SETTINGS fixed = CUnitCtrl::GetDocSettings();
    fixed.nCurForceUnit = kFixedForceUnit;
    fixed.nCurLengthUnit = kFixedLengthUnit;
    CUnitCtrl::SetDocSettings(fixed);
    // Taken from the model database and not from the unit control, which holds the fixed units by
    // now. ToFileLength needs the unit in which the stored lengths stand, or it would convert from
    // the file's unit to itself.
    m_nDBLengthUnit = m_pDoc->GetMDBCtrl()->GetDB()->GetDocSettings().nCurLengthUnit;
    // A whole file reads the tables within WriteAnalysis. A part skips that method, so its
    // sections would otherwise find keys and table pointers from an earlier run, or none.
    if (!bWhole) ReadAnalysisTables();
    fnSections();
  } catch (const rvf::CWriteFailed&) {
    return false;
  } catch (const std::exception&) {
    // The locals of the try block are already destroyed here, so the user's units are back before
    // the caller shows its message.
    return false;
  }
  return !m_bFailed;
}

// For single sections on a sink the caller supplies: neither header nor unit block is added, and
// no file is opened or committed.
bool CResultVerify::WritePart(CFileBase& sink, const std::function<void()>& fnSections) {
  return WriteInScope(sink, false, fnSections);
}

void CResultVerify::WriteHeader() {
  // A clock set in m_clock replaces the system date, which makes the date line, and so the text,
  // repeatable.
  const std::tm today = m_clock ? m_clock() : rvf::LocalToday();
  PrintLine("%s", rvf::kHeaderRule);
  PrintLine(";  VELOR %s Result Verify Text(%s) File.\n", "Vodoreri", "RVF");
  // std::tm counts years from 1900 and months from 0, so tm_year 100 with tm_mon 0 is printed as
  // 2000/1.
  PrintLine(";  Date : %d/%d/%d\n", today.tm_year + 1900, today.tm_mon + 1, today.tm_mday);
  PrintLine("%s\n", rvf::kHeaderRule);
}

// Prints the units in force at the moment of the call, so it shows the file's fixed units only
// when it runs inside WriteInScope.
void CResultVerify::WriteUnitBlock() {
  const T_DOC_SETTINGS& units = CUnitCtrl::GetDocSettings();
  PrintLines({"*UNIT"});
  PrintLine("   %-5s, %s\n", rvf::ForceUnitName(units.nCurForceUnit), CUnitCtrl::GetLengthUnitText(units.nCurLengthUnit).c_str());
  PrintLine("\n");
}

// Converts a stored length from the database unit to the current one. It gives the file's unit
// only while WriteInScope has the fixed settings in force and after m_nDBLengthUnit is set.
// Lengths and levels taken straight from the tables need it.
double CResultVerify::ToFileLength(double v) const {
  return CUnitCtrl::ConvValueTgtUnit2CurUnit(kFixedForceUnit, m_nDBLengthUnit, CUnitCtrl::KIND_LENGTH, v);
}

// The order of the calls is the order of the sections in the file. The hinge properties fetch
// their own tables and so can stand ahead of ReadAnalysisTables; WriteCases and the sections after
// it rely on what that call fills.
void CResultVerify::WriteAnalysis() {
  WriteHingeProperties();
  ReadAnalysisTables();
  WriteCases();
  WriteCommonOutput();
  WriteEigenvalues();
  WriteStoryTables();
  WritePushoverResults();
  WriteTimeHistoryResults();
}

// Refreshes the node and story keys and the table pointers shared by the sections. A missing node
// or story table leaves its key list empty, because both are cleared first. The pointers may be
// null and are tested where they are used. They belong to the databases, so they must be read
// again after the document changes.
void CResultVerify::ReadAnalysisTables() {
  DB_CDataBase* pPostDB = m_pDoc->GetMDBCtrl()->GetDBPost();
  const DB_CDataBase* pDB = m_pDoc->GetMDBCtrl()->GetDB();
  m_nodeKeys.clear();
  m_storyKeys.clear();
  if (const CClassPNode* p = pPostDB->GetTable<CClassPNode>()) p->GetKeyList(m_nodeKeys);
  if (const CClassPStor* p = pPostDB->GetTable<CClassPStor>()) p->GetKeyList(m_storyKeys);
  // This one comes from the model database, the other tables here from the results database;
  // GetStoryName and GetStoryTopLevel fall back to the results when a story is not found in it.
  m_pStor = pDB->GetTable<CClassStor>();
  m_pPMemb = pPostDB->GetTable<CClassPMemb>();
  m_pPElem = pPostDB->GetTable<CClassPElem>();
  m_pPSemap = pPostDB->GetTable<CClassPSemap>();
  m_pPWall = pPostDB->GetTable<CClassPWall>();
}

void CResultVerify::WriteCaseTitle() {
  PrintLine("\n");
  PrintLine("%s", rvf::kCaseRule);
  PrintLine("[ Load Case : %s ] \n", m_curComb.strName.c_str());
  PrintLine("%s", rvf::kCaseRule);
  // Besides printing the title, this makes the case current in the post control. The queries for
  // reactions, displacements and member forces carry no case key, so without this step they could
  // not tell which case is meant.
  m_pPost->SelectLoadComb(m_curComb, 0, 0);
}

// Writes the static load cases first and the response spectrum cases after them. A key for which
// no load combination can be made is passed over before its title, so no empty block appears.
// m_curComb is set ahead of WriteCaseTitle, which reads it, and the story sections of a spectrum
// case use it again.
void CResultVerify::WriteCases() {
  DB_CDataBase* pPostDB = m_pDoc->GetMDBCtrl()->GetDBPost();
  std::vector<UINT> keys;
  if (const CClassPStld* pStld = pPostDB->GetTable<CClassPStld>()) {
    pStld->GetKeyList(keys, 0, 1);
    for (UINT k : keys) {
      if (!pStld->Exist(k)) continue;
      T_PLCOM_D lc;
      if (!m_pPost->MakeLoadComb(rvf::kKindStatic, k, lc)) continue;
      m_curComb = lc;
      WriteCaseTitle();
      WriteCaseSections();
    }
  }
  if (const CClassPSplc* pSplc = pPostDB->GetTable<CClassPSplc>()) {
    pSplc->GetKeyList(keys);
    const UINT nVerticalK = pSplc->GetVerticalKey();
    for (UINT k : keys) {
      T_PLCOM_D lc;
      if (!m_pPost->MakeLoadComb(rvf::kKindSpectrum, k, lc)) continue;
      m_curComb = lc;
      WriteCaseTitle();
      WriteCaseSections();
      // The vertical spectrum case gets the common sections but neither story shear, drift nor the
      // story checks.
      if (k != nVerticalK) {
        WriteStoryShearAndDrift();
        WriteStoryChecks();
      }
    }
  }
}

// Nodal sections are left out, headings included, when the results hold no node. The member and
// plate sections print their headings in any case, so they can stand there without rows.
void CResultVerify::WriteCaseSections() {
  if (!m_nodeKeys.empty()) {
    WriteReactions();
    WriteDisplacements();
  }
  WriteBeamForces();
  WriteColumnForces();
  WriteBraceForces();
  WriteWallBeamForces();
  WriteWallColumnForces();
  WriteDetailForces();
  WriteDetailStresses();
}

void CResultVerify::WriteCommonOutput() {
  PrintLine("\n");
  PrintLine("%s", rvf::kCaseRule);
  PrintLine("[ Common output irrespective of load case ] \n");
  PrintLine("%s", rvf::kCaseRule);
}

// The section with its headings is absent when the results hold no eigenvalues, unlike the force
// sections, which keep theirs.
void CResultVerify::WriteEigenvalues() {
  const CClassPEigv* pEigv = m_pDoc->GetMDBCtrl()->GetDBPost()->GetTable<CClassPEigv>();
  if (!pEigv || !pEigv->Exist()) return;
  PrintLine("* Result/Mode Shape\n");
  PrintLine("[ Eigenvalue Mode ]\n");
  PrintLine("      Mode    Freq(rad/sec)  Freq(cycle/sec)      Period(sec)            Tolerance\n");
  const int nModes = pEigv->GetNumEigv();
  // Modes are numbered from 1 for the query as well as in the printed column, so 3 modes are read
  // as 1, 2 and 3.
  for (int nMode = 1; nMode <= nModes; ++nMode) {
    T_FREQ_D freq;
    m_pPost->GetEiFreq(nMode, freq);
    PrintLine("%s %s %s %s %s\n", FormatC("%10d", nMode).c_str(), FormatC("%16.6f", freq.dOmega).c_str(),
              FormatC("%16.6f", freq.dFreq).c_str(), FormatC("%16.6f", freq.dPeriod).c_str(),
              FormatC("%20.9f", freq.dTolerance).c_str());
  }
  PrintLine("\n");
}

// Writes one row for each node with a reaction worth printing, so the rows are normally fewer than
// the nodes. The key list comes from ReadAnalysisTables and the values from the case that
// WriteCaseTitle selected.
void CResultVerify::WriteReactions() {
  PrintLine("[ Global Reaction ]\n");
  PrintLine("      Node                 FX                FY                FZ                MX                MY                MZ\n");
  for (UINT nNodeK : m_nodeKeys) {
    T_REAC_D reac;
    if (!m_pPost->GetReac(nNodeK, &reac, nullptr, nullptr, 0)) continue;
    double dSum = 0.0;
    for (double& v : reac.dVal) {
      // Components below the tolerance are set to exactly 0, in the record that is printed. The
      // sum of magnitudes is therefore exactly 0 when nothing remains, which makes the comparison
      // below sound, and the node gets no row. Magnitudes are summed because components of
      // opposite sign, such as 5 and -5, would cancel out.
      if (std::fabs(v) < kTolerance) v = 0.0;
      dSum += std::fabs(v);
    }
    if (dSum == 0.0) continue;
    const auto& r = reac.dVal;
    PrintLine("%s  %s %s %s %s %s %s\n", FormatC("%10d", static_cast<int>(nNodeK)).c_str(),
              FormatC("%17.2f", r[0]).c_str(), FormatC("%17.2f", r[1]).c_str(), FormatC("%17.2f", r[2]).c_str(),
              FormatC("%17.2f", r[3]).c_str(), FormatC("%17.2f", r[4]).c_str(), FormatC("%17.2f", r[5]).c_str());
  }
  PrintLine("\n");
}

// Unlike the reactions, nothing is rounded to zero or dropped here: a node that does not move
// still gets its row of zeros. Only a node for which the query fails is left out.
void CResultVerify::WriteDisplacements() {
  PrintLine("[ Displacement ]\n");
  PrintLine("       Node                 DX                DY                DZ                RX                RY                RZ\n");
  for (UINT nNodeK : m_nodeKeys) {
    T_DISP_D disp;
    if (!m_pPost->GetDisp(nNodeK, &disp, nullptr, nullptr, 0)) continue;
    const auto& d = disp.dVal;
    PrintLine(" %s  %s %s %s %s %s %s\n", FormatC("%10d", static_cast<int>(nNodeK)).c_str(),
              FormatC("%17.6f", d[0]).c_str(), FormatC("%17.6f", d[1]).c_str(), FormatC("%17.6f", d[2]).c_str(),
              FormatC("%17.6f", d[3]).c_str(), FormatC("%17.6f", d[4]).c_str(), FormatC("%17.6f", d[5]).c_str());
  }
  PrintLine("\n");
}

void CResultVerify::WriteTimeHistoryExtremes(int nKind) {
  PrintLine(nKind == 0 ? "[ Disp / Vel / Acc : Min ]\n" : "[ Disp / Vel / Acc : Max ]\n");
  PrintLine("Type       Node                 DX                DY                DZ                RX                RY                RZ\n");
  // The time-history queries come with the nonlinear engine: until then no node has a row.
  PrintLine("\n");
}

// Scans the whole member table on each call, so the result keeps the order of the records. The
// list is cleared first, which lets a caller reuse one vector from story to story and get an empty
// one when there is no table.
void CResultVerify::GetMembersOf(UINT nStoryK, int nMembType, std::vector<UINT>& keys) const {
  keys.clear();
  if (!m_pPMemb) return;
  for (const auto& [k, r] : m_pPMemb->GetRecords())
    if (r.nStorK == nStoryK && r.nMembType == nMembType) keys.push_back(k);
}

// The model's story is preferred and the results' story serves as the fallback; a key unknown to
// both gives an empty name. The module is added only when the model has more than one: story "3F"
// in module "A" gives "3F(A)", and "3F" alone in a model of one module.
std::string CResultVerify::GetStoryName(UINT nStoryK) const {
  const T_STOR_D* pStor = m_pStor ? m_pStor->Find(nStoryK) : nullptr;
  if (!pStor) {
    const CClassPStor* pPStor = m_pDoc->GetMDBCtrl()->GetDBPost()->GetTable<CClassPStor>();
    const T_PSTOR_D* p = pPStor ? pPStor->Find(nStoryK) : nullptr;
    return p ? p->strName : std::string();
  }
  // A model of several modules names the story's module after it.
  const CClassMdul* pMdul = m_pDoc->GetMDBCtrl()->GetDB()->GetTable<CClassMdul>();
  const T_MDUL_D* pModule = pMdul ? pMdul->Find(pStor->nMdulK) : nullptr;
  if (pMdul && pMdul->GetCount() > 1 && pModule) return pStor->strName + "(" + pModule->strName + ")";
  return pStor->strName;
}

// The fallback adds height to start level before converting: a start of 9 and a height of 3 give
// 12 in the database unit, then converted to the file's. A story found in neither table has level
// 0.
double CResultVerify::GetStoryTopLevel(UINT nStoryK) const {
  if (m_pStor && m_pStor->Exist(nStoryK)) return ToFileLength(m_pStor->GetStorTopLevel(nStoryK));
  const CClassPStor* pPStor = m_pDoc->GetMDBCtrl()->GetDBPost()->GetTable<CClassPStor>();
  const T_PSTOR_D* p = pPStor ? pPStor->Find(nStoryK) : nullptr;
  return p ? ToFileLength(p->dStartLevel + p->dHeight) : 0.0;
}

void CResultVerify::WriteBeamForces() { WriteMemberForces(EMemberSection::Beam); }
void CResultVerify::WriteColumnForces() { WriteMemberForces(EMemberSection::Column); }
void CResultVerify::WriteBraceForces() { WriteMemberForces(EMemberSection::Brace); }
void CResultVerify::WriteWallBeamForces() { WriteMemberForces(EMemberSection::WallBeam); }
void CResultVerify::WriteWallColumnForces() { WriteMemberForces(EMemberSection::WallColumn); }

// One routine serves the five member sections, which differ in title, member type, query and
// stations. Beam types print nine stations with four components, braces two stations and column
// types four stations with five components each. Members are grouped by story in the order of
// m_storyKeys, so a member whose story is not in that list does not appear.
void CResultVerify::WriteMemberForces(EMemberSection nSection) {
  static constexpr const char* kHeaderBeam =
      "    Member            Story         Level        Length       Part       N(Axial)       V(Shear)      "
      "M(Moment)     T(Torsion)\n";
  static constexpr const char* kHeaderColumn =
      "    Member            Story         Level       Part       N(Axial)      Vy(Shear)      Vz(Shear)     "
      "My(Moment)     Mz(Moment)\n";
  static constexpr const char* kBeamStations[] = {"I", "1/8", "2/8", "3/8", "4/8", "5/8", "6/8", "7/8", "J"};
  static constexpr const char* kColumnStations[] = {"I", "mid1", "mid2", "J"};
  static constexpr const char* kBraceStations[] = {"I", "J"};

  const bool bBeamType = nSection == EMemberSection::Beam || nSection == EMemberSection::WallBeam;
  int nMembType = rvf::kTypeBeam;
  switch (nSection) {
    case EMemberSection::Beam:
      PrintLine("[ Beam Element Force ]\n");
      break;
    case EMemberSection::WallBeam:
      PrintLine("[ Wall-Beam Element Force ]\n");
      nMembType = rvf::kTypeWallBeam;
      break;
    case EMemberSection::Column:
      PrintLine("[ Column Element Force ]\n");
      nMembType = rvf::kTypeColumn;
      break;
    case EMemberSection::WallColumn:
      PrintLine("[\tWall-Column Element Force ]\n");
      nMembType = rvf::kTypeWallColumn;
      break;
    case EMemberSection::Brace:
      PrintLine("[ Brace Element Force ]\n");
      nMembType = rvf::kTypeBrace;
      break;
  }
  PrintLine("%s", bBeamType ? kHeaderBeam : kHeaderColumn);

  // The rows of one member: the station label and its components, as formatted fields.
  std::vector<std::pair<const char*, std::vector<double>>> rows;
  // This list and the rows above are reused from one member or story to the next to save
  // allocations; each is cleared before it is filled.
  std::vector<UINT> members;
  for (UINT nStoryK : m_storyKeys) {
    GetMembersOf(nStoryK, nMembType, members);
    if (members.empty()) continue;
    const std::string strStory = GetStoryName(nStoryK);
    const double dTop = GetStoryTopLevel(nStoryK);
    for (UINT nMembK : members) {
      T_PMEMB_D memb;
      if (!m_pPMemb->Get(nMembK, memb)) continue;
      rows.clear();
      // The wall beam and wall column queries take the wall's sequence id, not the member key. The
      // printed key stays the member's.
      const UINT nWallK = m_pPWall ? m_pPWall->GetWallSeqId(nMembK) : 0;
      if (bBeamType) {
        T_STRG_D rec;
        const BOOL bFilled = nSection == EMemberSection::Beam ? m_pPost->GetMbgd(nMembK, &rec, nullptr, nullptr, 0)
                                                              : m_pPost->GetMbwg(nWallK, &rec, nullptr, nullptr, 0);
        // Leaving here, before the leading fields are printed, keeps a member without results from
        // starting a line that nothing would finish. The other two branches do the same.
        if (!bFilled) continue;
        for (size_t i = 0; i < 9; ++i) {
          // Nine stations come from eight segments: stations 0 to 7 are the starts of segments 0
          // to 7, and the last is the end of segment 7. Index 3, labelled "3/8", reads the start
          // of segment 3; index 8, labelled "J", reads segment 7 with bEnd set.
          const size_t nSeg = i < 8 ? i : 7;
          const bool bEnd = i == 8;
          std::vector<double> v;
          for (int c : {FORCE_AXIAL, FORCE_SHEAR_Z, FORCE_MOMENT_Y, FORCE_TORSION})
            v.push_back(rec.dVal[T_STRG_D::Index(nSeg, bEnd, c)]);
          rows.emplace_back(kBeamStations[i], std::move(v));
        }
      } else if (nSection == EMemberSection::Brace) {
        T_MBBR_D rec;
        if (!m_pPost->GetMbbr(nMembK, &rec, nullptr, nullptr, 0)) continue;
        // The stations stand in the same order as kBraceStations, since one index picks both the
        // label and the values.
        const T_MBBR_D::EStation stations[] = {T_MBBR_D::STATION_I, T_MBBR_D::STATION_J};
        for (size_t i = 0; i < 2; ++i) {
          std::vector<double> v;
          for (int c : {FORCE_AXIAL, FORCE_SHEAR_Y, FORCE_SHEAR_Z, FORCE_MOMENT_Y, FORCE_MOMENT_Z})
            v.push_back(rec.dVal[T_MBBR_D::Index(stations[i], c)]);
          rows.emplace_back(kBraceStations[i], std::move(v));
        }
      } else {
        T_MBCL_D rec;
        const BOOL bFilled = nSection == EMemberSection::Column ? m_pPost->GetMbcl(nMembK, &rec, nullptr, nullptr, 0)
                                                                : m_pPost->GetMbwc(nWallK, &rec, nullptr, nullptr, 0);
        if (!bFilled) continue;
        // These must stay in step with kColumnStations: index 1 gives both the label "mid1" and
        // the values of STATION_MID1.
        const T_MBCL_D::EStation stations[] = {T_MBCL_D::STATION_I, T_MBCL_D::STATION_MID1, T_MBCL_D::STATION_MID2,
                                               T_MBCL_D::STATION_J};
        for (size_t i = 0; i < 4; ++i) {
          std::vector<double> v;
          for (int c : {FORCE_AXIAL, FORCE_SHEAR_Y, FORCE_SHEAR_Z, FORCE_MOMENT_Y, FORCE_MOMENT_Z})
            v.push_back(rec.dVal[T_MBCL_D::Index(stations[i], c)]);
          rows.emplace_back(kColumnStations[i], std::move(v));
        }
      }

      // The leading fields are printed once and without a line end; the member's first station
      // completes the line. Beam types carry the member length as an extra field, converted like
      // the story level.
      if (bBeamType)
        PrintLine("%s %s %s %s ", FormatC("%10d", static_cast<int>(nMembK)).c_str(),
                  FormatC("%16s", strStory.c_str()).c_str(), FormatC("%13.2f", dTop).c_str(),
                  FormatC("%13.2f", ToFileLength(memb.dLength)).c_str());
      else
        PrintLine("%s %s %s ", FormatC("%10d", static_cast<int>(nMembK)).c_str(),
                  FormatC("%16s", strStory.c_str()).c_str(), FormatC("%13.2f", dTop).c_str());
      for (size_t i = 0; i < rows.size(); ++i) {
        const char* label = rows[i].first;
        const std::vector<double>& v = rows[i].second;
        if (bBeamType) {
          // Later stations start with blanks in place of the leading fields: 10 + 1 + 16 + 1 + 13
          // + 1 + 13 + 1 = 56 columns. A change to a field width above has to be made here too.
          const char* indent = i == 0 ? "" : "                                                        ";
          PrintLine("%s%s %s %s %s %s\n", indent, FormatC("%10s", label).c_str(), FormatC("%14.3f", v[0]).c_str(),
                    FormatC("%14.3f", v[1]).c_str(), FormatC("%14.3f", v[2]).c_str(), FormatC("%14.3f", v[3]).c_str());
        } else {
          // The same without the length field: 10 + 1 + 16 + 1 + 13 + 1 = 42 columns.
          const char* indent = i == 0 ? "" : "                                          ";
          PrintLine("%s%s %s %s %s %s %s\n", indent, FormatC("%10s", label).c_str(), FormatC("%14.3f", v[0]).c_str(),
                    FormatC("%14.3f", v[1]).c_str(), FormatC("%14.3f", v[2]).c_str(), FormatC("%14.3f", v[3]).c_str(),
                    FormatC("%14.3f", v[4]).c_str());
        }
      }
    }
  }
  // The column-type sections end on their last row.
  if (nSection != EMemberSection::Column && nSection != EMemberSection::WallColumn) PrintLine("\n");
}

void CResultVerify::WriteDetailForces() { WritePlates(false); }
void CResultVerify::WriteDetailStresses() { WritePlates(true); }

// Walks the elements of the plate, wall column and wall beam members and writes a row per node for
// forces, or two rows, top and bottom, for stresses. Both tables come from one query record, so
// they differ only in which of its values they pick and in their layout.
void CResultVerify::WritePlates(bool bStresses) {
  if (bStresses) {
    PrintLine("[ Detail Result : Stress ]\n");
    PrintLine("    Element    Node           Part          Sig-xx          Sig-yy         Sig-xy         Sig-max    "
              "     Sig-min         Sig-eff         Sig-shr\n");
  } else {
    PrintLine("[ Detail Result : Force ]\n");
    PrintLine("   Element       Node            Fxx            Fyy             Fxy            Fmax            Fmin   "
              "         FMax            VMax\n");
  }
  std::vector<UINT> members;
  if (m_pPMemb)
    for (const auto& [k, r] : m_pPMemb->GetRecords())
      if (r.nMembType == rvf::kTypePlate || r.nMembType == rvf::kTypeWallColumn || r.nMembType == rvf::kTypeWallBeam)
        members.push_back(k);
  const CPostPlate plates(*m_pPost);
  // Used for elements that have no map record, so the lookup below needs no null test of its own.
  const T_PSEMAP_D noMap;
  for (size_t m = 0; m < members.size(); ++m) {
    const T_PMEMB_D* pMemb = m_pPMemb->Find(members[m]);
    if (!pMemb) continue;
    for (UINT nElemK : pMemb->elems) {
      const T_PELEM_D* pElem = m_pPElem ? m_pPElem->Find(nElemK) : nullptr;
      // Only super elements of a plate type have rows here. Others are passed over before the
      // element key is printed, so they leave no trace in the table.
      if (!pElem || !CClassPElem::IsSuperElem(*pElem) || !CPostPlate::IsPlate(pElem->nElemType)) continue;
      PrintLine("%s ", FormatC("%10d", static_cast<int>(nElemK)).c_str());
      if (!bStresses && m > 0) PrintLine("%s", "          ");
      T_STRP_DL res;
      if (!plates.GetStrp_L(nElemK, &res, nullptr, nullptr, 0)) {
        // An element without results ends its line: the next one starts on its own.
        PrintLine("\n");
        continue;
      }
      // The element's nodes as analysis nodes, through its sub-element map.
      const T_PSEMAP_D* pMap = m_pPSemap ? m_pPSemap->Find(nElemK) : nullptr;
      if (!pMap) pMap = &noMap;
      if (pElem->nodes.empty()) return;
      // The result record has room for kMaxNodes nodes only; the smaller count keeps the index
      // below inside its array.
      const size_t nNodes = std::min(pElem->nodes.size(), T_STRP_DL::kMaxNodes);
      for (size_t n = 0; n < nNodes; ++n) {
        const UINT nSubK = pElem->nodes[n];
        // A result of 0 is taken as having no model node, and the element's own node key is
        // printed. A node 12 that the map leads to 340 appears as 340, and without an entry as 12.
        const UINT nModelK = pMap->GetModelPNodeK(nSubK);
        const int nNodeK = static_cast<int>(nModelK ? nModelK : nSubK);
        // Picks a value of the node now in the loop; n is captured by reference, so the lambda
        // must not outlive this pass.
        auto r = [&](int nReal) { return res.dVal[T_STRP_DL::Index(n, nReal)]; };
        if (!bStresses) {
          if (n > 0) PrintLine("%s", "           ");
          // The last two columns are derived: the first is the larger in magnitude of values 18
          // and 19, with its sign kept, the second the same of 27 and 28. For 120 and -350 the
          // column shows -350.
          PrintLine("%s %s %s %s %s %s %s %s\n", FormatC("%10d", nNodeK).c_str(), FormatC("%14.3f", r(15)).c_str(),
                    FormatC("%14.3f", r(16)).c_str(), FormatC("%14.3f", r(17)).c_str(), FormatC("%14.3f", r(18)).c_str(),
                    FormatC("%14.3f", r(19)).c_str(), FormatC("%14.3f", rvf::LargerMagnitude(r(18), r(19))).c_str(),
                    FormatC("%14.3f", rvf::LargerMagnitude(r(27), r(28))).c_str());
          continue;
        }
        PrintLine("%s ", FormatC("%10d", nNodeK).c_str());
        if (n > 0) PrintLine("%s", "          ");
        // The bottom row reads the same quantities as this one from other places in the record: 1
        // to 5 and 7 become 8 to 12 and 14, a shift of 7, while 29 becomes 30.
        PrintLine("%s %s %s %s %s %s %s %s\n", FormatC("%10s", "top").c_str(), FormatC("%14.3f", r(1)).c_str(),
                  FormatC("%14.3f", r(2)).c_str(), FormatC("%14.3f", r(3)).c_str(), FormatC("%14.3f", r(4)).c_str(),
                  FormatC("%14.3f", r(5)).c_str(), FormatC("%14.3f", r(7)).c_str(), FormatC("%14.3f", r(29)).c_str());
        PrintLine("%s", "               ");
        PrintLine("%s %s %s %s %s %s %s %s\n", FormatC("%10s", "bottom").c_str(), FormatC("%14.3f", r(8)).c_str(),
                  FormatC("%14.3f", r(9)).c_str(), FormatC("%14.3f", r(10)).c_str(), FormatC("%14.3f", r(11)).c_str(),
                  FormatC("%14.3f", r(12)).c_str(), FormatC("%14.3f", r(14)).c_str(), FormatC("%14.3f", r(30)).c_str());
      }
    }
  }
  PrintLine("\n");
}

// A query object set in m_pStoryQueries is used when there is one; otherwise each call makes a new
// one on the results database. Settings made on the object are thus sure to reach a query only
// within one method that keeps the pointer.
std::shared_ptr<CStoryQueries> CResultVerify::GetStoryQueries() const {
  if (m_pStoryQueries) return m_pStoryQueries;
  return std::make_shared<CStoryQueries>(m_pDoc->GetMDBCtrl()->GetDBPost());
}

// Both names are cleared first, so a failed lookup cannot leave those of the row before. When only
// the module is missing, the result is false but the story name is already filled in, and callers
// that ignore the result print a blank module.
bool CResultVerify::GetModuleAndStoryNames(UINT nStorK, std::string& strMdul, std::string& strStor) const {
  strMdul.clear();
  strStor.clear();
  const DB_CDataBase* pPostDB = m_pDoc->GetMDBCtrl()->GetDBPost();
  const CClassPStor* pPStor = pPostDB->GetTable<CClassPStor>();
  const CClassPMdul* pPMdul = pPostDB->GetTable<CClassPMdul>();
  const T_PSTOR_D* pStor = pPStor ? pPStor->Find(nStorK) : nullptr;
  if (!pStor) return false;
  strStor = pStor->strName;
  const T_PMDUL_D* pMdul = pPMdul ? pPMdul->Find(pStor->nMdulK) : nullptr;
  if (!pMdul) return false;
  strMdul = pMdul->strName;
  return true;
}

namespace rvf {

std::string S16(const std::string& s) { return FormatC("%16s", s.c_str()); }
// State 0 is regular and 1 irregular; any other number reads as "NG".
const char* RegularText(int nState) { return nState == 0 ? "Regular" : nState == 1 ? "Irregular" : "NG"; }
const char* HandlingText(int nHandling) {
  return nHandling == 0 ? "Ignore" : nHandling == 1 ? "Consider" : "None";
}

}  // namespace rvf

// Writes the story load, mass and weight tables in turn. A query that answers -1 ends the method
// at once, so the tables after it are missing too, while the sections that follow in WriteAnalysis
// still run.
void CResultVerify::WriteStoryTables() {
  const std::shared_ptr<CStoryQueries> pQueries = GetStoryQueries();
  DB_CDataBase* pPostDB = m_pDoc->GetMDBCtrl()->GetDBPost();
  using rvf::S16;

  PrintLine("* Tools/Story Table\n");
  PrintLine("[ Story Load ]\n");
  PrintLine("            Load           Module            Story          X-Dir          Y-Dir          Z-Dir\n");
  std::vector<UINT> keys;
  if (const CClassPStld* pStld = pPostDB->GetTable<CClassPStld>()) pStld->GetKeyList(keys, 0, 1);
  const CClassPStld* pStld = pPostDB->GetTable<CClassPStld>();
  // Without a load case table the key list is empty and the loop does not run, so pStld needs no
  // test inside it.
  for (UINT k : keys) {
    T_PSTLD_D rec;
    if (!pStld->Get(k, rec)) continue;
    T_PLCOM_D lc;
    if (!m_pPost->MakeLoadComb(rvf::kKindStatic, k, lc)) continue;
    std::vector<T_TSLD_D> rows;
    // The load query wants a single case key besides the combination: the first component's, or
    // the table key when the combination has no component.
    const UINT nFirstK = lc.GetComponentCount() > 0 ? lc.caseKeys[0] : k;
    if (pQueries->GetSLD(nFirstK, lc, rows) == -1) return;
    for (const T_TSLD_D& r : rows)
      PrintLine("%s %s %s %s %s %s\n", S16(lc.strName).c_str(), S16(r.strMdul).c_str(), S16(r.strStor).c_str(),
                FormatC("%14.3f", r.dX).c_str(), FormatC("%14.3f", r.dY).c_str(), FormatC("%14.3f", r.dZ).c_str());
  }
  PrintLine("\n");

  PrintLine("* Tools/Story Table\n");
  PrintLine("[ Story Mass ]\n");
  PrintLine("          Module            Story       Trans Mass(X)        Trans Mass(Y)        Trans Mass(Z)        "
            "   Rot Mass      Mass Center(X)     Mass Center(Y)\n");
  std::vector<T_TSMS_D> masses;
  if (pQueries->GetSMS(masses) == -1) return;
  for (const T_TSMS_D& r : masses) {
    const auto& v = r.dVal;
    PrintLine("%s %s    %s     %s     %s   %s    %s   %s\n", S16(r.strMdul).c_str(), S16(r.strStor).c_str(),
              FormatC("%16.6f", v[0]).c_str(), FormatC("%16.6f", v[1]).c_str(), FormatC("%16.6f", v[2]).c_str(),
              FormatC("%16.6f", v[3]).c_str(), FormatC("%16.6f", v[4]).c_str(), FormatC("%16.6f", v[5]).c_str());
  }
  PrintLine("\n");

  PrintLine("* Tools/Story Table\n");
  PrintLine("[ Story Weight ]\n");
  PrintLine("          Module            Story           Column             Beam            Brace             Wall  "
            "           Slab              Sum\n");
  std::vector<T_TSWT_D> weights;
  if (pQueries->GetSWT(weights) == -1) return;
  for (const T_TSWT_D& r : weights) {
    const auto& v = r.dVal;
    PrintLine("%s %s %s %s %s %s %s %s\n", S16(r.strMdul).c_str(), S16(r.strStor).c_str(),
              FormatC("%16.6f", v[T_TSWT_D::COLUMN]).c_str(), FormatC("%16.6f", v[T_TSWT_D::BEAM]).c_str(),
              FormatC("%16.6f", v[T_TSWT_D::BRACE]).c_str(), FormatC("%16.6f", v[T_TSWT_D::WALL]).c_str(),
              FormatC("%16.6f", v[T_TSWT_D::SLAB]).c_str(), FormatC("%16.6f", v[T_TSWT_D::SUM]).c_str());
  }
  PrintLine("\n");
}

// Works on the first component of the current combination, so m_curComb must hold the spectrum
// case that WriteCases has just titled. A combination without components writes nothing, not even
// the headings.
void CResultVerify::WriteStoryShearAndDrift() {
  if (m_curComb.GetComponentCount() == 0) return;
  const UINT nCaseK = m_curComb.caseKeys[0];
  const std::shared_ptr<CStoryQueries> pQueries = GetStoryQueries();
  const DB_CDataBase* pPostDB = m_pDoc->GetMDBCtrl()->GetDBPost();
  using rvf::S16;

  // The names are gathered once in maps, because both tables below look up a module and a story
  // for each row.
  std::map<UINT, std::string> modules, stories;
  if (const CClassPMdul* p = pPostDB->GetTable<CClassPMdul>())
    for (const auto& [k, r] : p->GetRecords()) modules[k] = r.strName;
  if (const CClassPStor* p = pPostDB->GetTable<CClassPStor>())
    for (const auto& [k, r] : p->GetRecords()) stories[k] = r.strName;
  // False when either key is unknown, and then neither output is touched. Both tables below end
  // the whole method on that, since a row without names could not be matched to a story. The rows
  // carry the story key in nEntityK.
  auto names = [&](UINT nMdulK, UINT nStorK, std::string& strMdul, std::string& strStor) {
    const auto m = modules.find(nMdulK);
    const auto s = stories.find(nStorK);
    if (m == modules.end() || s == stories.end()) return false;
    strMdul = m->second;
    strStor = s->second;
    return true;
  };
  std::string strMdul, strStor;

  PrintLine("[ Story Shear Force(Response Spectrum Analysis) ]\n");
  PrintLine("          Module            Story    Frame Ratio     Wall Ratio    Shear Force\n");
  std::vector<T_PSSFR_D> shears;
  if (pQueries->GetSFR(rvf::kKindSpectrum, nCaseK, shears) == -1) return;
  for (const T_PSSFR_D& r : shears) {
    if (!names(r.nMdulK, r.nEntityK, strMdul, strStor)) return;
    PrintLine("%s %s %s %s %s\n", S16(strMdul).c_str(), S16(strStor).c_str(), FormatC("%14.3f", r.dFrameRatio).c_str(),
              FormatC("%14.3f", r.dWallRatio).c_str(), FormatC("%14.3f", r.dShear).c_str());
  }
  PrintLine("\n");

  PrintLine("[ Story Drift ]\n");
  PrintLine("          Module            Story    Drift Angle     Remark\n");
  std::vector<T_PDFT_D> drifts;
  if (pQueries->GetDFT(rvf::kKindSpectrum, nCaseK, drifts) == -1) return;
  for (const T_PDFT_D& r : drifts) {
    if (!names(r.nMdulK, r.nEntityK, strMdul, strStor)) return;
    // The drift angle: the largest drift over the story height.
    PrintLine("%s %s %s %s\n", S16(strMdul).c_str(), S16(strStor).c_str(), FormatC("%14.8f", r.dPairRatio1).c_str(),
              FormatC("%10s", r.nExceed != 0 ? "NG" : "OK").c_str());
  }
  PrintLine("\n");
}

// Writes five check tables for the current spectrum case, all through one query object and one
// reused row list. A query that answers -1 ends the method, so the later tables are missing as
// well. Value and Code pick a number or a state from a row by its named column.
void CResultVerify::WriteStoryChecks() {
  using namespace storycheck;
  using rvf::S16;
  const std::shared_ptr<CStoryQueries> pQueries = GetStoryQueries();
  const UINT nCaseK = m_curComb.GetComponentCount() > 0 ? m_curComb.caseKeys[0] : 0;
  StoryRows rows;
  std::string strMdul, strStor;
  auto S10 = [](const char* s) { return FormatC("%10s", s); };

  PrintLine("[ Shear Weight Ratio ]\n");
  PrintLine("          Module            Story    Shear Force    Weight Sum          Ratio    Allow Ratio  SHR "
            "CtrlCoef     Remark\n");
  double dAllow = 0.0;
  // The query's result decides whether a limit applies: when it returns 0, the allowed ratio is
  // printed as 0.000 whatever the row holds. The number that is printed comes from the row.
  const bool bAllow = pQueries->GetAllowShearWeightRatio(dAllow, 1, nullptr, 0, 0) != 0;
  if (pQueries->GetSFC(m_curComb, rows) == -1) return;
  for (const T_STORY_ROW& r : rows) {
    GetModuleAndStoryNames(r.nStorK, strMdul, strStor);
    PrintLine("%s %s %s %s %s %s %s %s\n", S16(strMdul).c_str(), S16(strStor).c_str(),
              FormatC("%14.3f", Value(r, SFC_SHEAR)).c_str(), FormatC("%13.2f", Value(r, SFC_WEIGHT)).c_str(),
              FormatC("%14.3f", Value(r, SFC_RATIO)).c_str(), FormatC("%14.3f", bAllow ? Value(r, SFC_ALLOW) : 0.0).c_str(),
              FormatC("%13.4f", Value(r, SFC_CTRL_COEF)).c_str(), S10(rvf::HandlingText(Code(r, SFC_HANDLING))).c_str());
  }
  PrintLine("\n");

  PrintLine("[ Torsional Irregularity ]\n");
  PrintLine("          Module            Story      Avrg.Drft\t         Avrg.Dsp       Max Drft           Max Dsp  "
            "Max/Avrg Drft   Max/Avrg Dsp     Remark\n");
  if (pQueries->GetTIC(rvf::kKindSpectrum, nCaseK, rows) == -1) return;
  for (const T_STORY_ROW& r : rows) {
    // In this table an unknown name ends the method. The other tables here ignore the result and
    // print the row with the blank name.
    if (!GetModuleAndStoryNames(r.nStorK, strMdul, strStor)) return;
    PrintLine("%s %s %s %s %s %s %s %s %s\n", S16(strMdul).c_str(), S16(strStor).c_str(),
              FormatC("%14.8f", Value(r, TIC_AVG_DRIFT)).c_str(), FormatC("%17.6f", Value(r, TIC_AVG_DISP)).c_str(),
              FormatC("%14.8f", Value(r, TIC_MAX_DRIFT)).c_str(), FormatC("%17.6f", Value(r, TIC_MAX_DISP)).c_str(),
              FormatC("%14.3f", Value(r, TIC_DRIFT_RATIO)).c_str(), FormatC("%14.3f", Value(r, TIC_DISP_RATIO)).c_str(),
              S10(rvf::RegularText(Code(r, TIC_STATE))).c_str());
  }
  PrintLine("\n");

  PrintLine("[ Stiffness Irregularity ]\n");
  PrintLine("          Module            Story    Story Drift    Shear Force     Stiffness        0.7Ku1      0.8Ku123  "
            "    K/0.7Ku1    K/0.8Ku123  SHR CtrlCoef     Remark\n");
  // The settings are made on the same object that answers the stiffness query in the next step, so
  // the order of the two calls matters.
  pQueries->SetStiffnessSettings(2, 1);
  if (pQueries->GetSIC(m_curComb, rows, 1, nullptr, 0) == -1) return;
  for (const T_STORY_ROW& r : rows) {
    GetModuleAndStoryNames(r.nStorK, strMdul, strStor);
    // Each ratio has its own flag besides the shared first one, and both must be 0 for it to be
    // printed. With flags 0, 0 and 1 the first ratio shows its value and the second 0.0000, so a
    // zero there can mean that no comparison was made.
    const bool bRatio1 = Code(r, SIC_FLAG1) == 0 && Code(r, SIC_FLAG2) == 0;
    const bool bRatio123 = Code(r, SIC_FLAG1) == 0 && Code(r, SIC_FLAG3) == 0;
    PrintLine("%s %s %s %s %s %s %s %s %s %s %s\n", S16(strMdul).c_str(), S16(strStor).c_str(),
              FormatC("%14.8f", Value(r, SIC_DRIFT)).c_str(), FormatC("%14.3f", Value(r, SIC_SHEAR)).c_str(),
              FormatC("%13.4f", Value(r, SIC_STIFFNESS)).c_str(), FormatC("%13.4f", Value(r, SIC_07KU1)).c_str(),
              FormatC("%13.4f", Value(r, SIC_08KU123)).c_str(), FormatC("%13.4f", bRatio1 ? Value(r, SIC_RATIO1) : 0.0).c_str(),
              FormatC("%13.4f", bRatio123 ? Value(r, SIC_RATIO123) : 0.0).c_str(),
              FormatC("%13.4f", Value(r, SIC_CTRL_COEF)).c_str(),
              S10(Code(r, SIC_IRREGULAR) != 0 ? "Irregular" : "Regular").c_str());
  }
  PrintLine("\n");

  PrintLine("[ Stiffness Irregularity(광동) ]\n");
  PrintLine("          Module            Story    DriftAngleT         1.3Tu       .2Tu123       T/1.3Tu    T/1.2Tu123  "
            "SHR CtrlCoef     Remark\n");
  if (pQueries->GetSIG(m_curComb, rows, 1) == -1) return;
  for (const T_STORY_ROW& r : rows) {
    GetModuleAndStoryNames(r.nStorK, strMdul, strStor);
    // The two ratios follow the same flag rule as in the stiffness table above.
    const bool bRatio1 = Code(r, SIG_FLAG1) == 0 && Code(r, SIG_FLAG2) == 0;
    const bool bRatio123 = Code(r, SIG_FLAG1) == 0 && Code(r, SIG_FLAG3) == 0;
    PrintLine("%s %s %s %s %s %s %s %s %s\n", S16(strMdul).c_str(), S16(strStor).c_str(),
              FormatC("%14.8f", Value(r, SIG_DRIFT_ANGLE)).c_str(), FormatC("%13.4f", Value(r, SIG_13TU)).c_str(),
              FormatC("%13.4f", Value(r, SIG_12TU123)).c_str(), FormatC("%13.4f", bRatio1 ? Value(r, SIG_RATIO1) : 0.0).c_str(),
              FormatC("%13.4f", bRatio123 ? Value(r, SIG_RATIO123) : 0.0).c_str(),
              FormatC("%13.4f", Value(r, SIG_CTRL_COEF)).c_str(),
              S10(Code(r, SIG_IRREGULAR) != 0 ? "Irregular" : "Regular").c_str());
  }
  PrintLine("\n");

  PrintLine("[ Capacity Irregularity ]\n");
  PrintLine("          Module            Story Shear Strength   Upper Strength     Ratio     Remark\n");
  if (pQueries->GetCIC(m_curComb, rows, 1, nullptr, 0) == -1) return;
  for (const T_STORY_ROW& r : rows) {
    GetModuleAndStoryNames(r.nStorK, strMdul, strStor);
    PrintLine("%s %s %s %s %s %s\n", S16(strMdul).c_str(), S16(strStor).c_str(),
              FormatC("%13.2f", Value(r, CIC_STRENGTH)).c_str(), FormatC("%13.2f", Value(r, CIC_UPPER_STRENGTH)).c_str(),
              FormatC("%13.4f", Value(r, CIC_RATIO)).c_str(), S10(rvf::RegularText(Code(r, CIC_STATE))).c_str());
  }
  PrintLine("\n");
}

namespace rvf {

// The hinge sections' literal lines.
namespace hinge {

constexpr const char* kComponentNames[T_PPHGT_D::kComponents] = {"FX", "FY", "FZ", "MX", "MY", "MZ"};
// The curve type of a component is the index into these names, so the order matters; kCurveFema
// has to stay the index of "FEMA".
constexpr const char* kCurveNames[] = {"FEMA", "STBL", "STTL", "SLBL", "SLTL"};
constexpr int kCurveFema = 0;
constexpr int kComponentMX = 3;
constexpr int kComponentMY = 4;

constexpr const char* kPropertiesHead[] = {
    "[ Pushover Hinge Properties - Beam/Column/Brace(Bending) ]\n",
    // The note lines run into the header lines after them.
    "- FEMA가 아닌 경우",
    "DOF SKCV LOC                     (+)                                    (-)\n",
    "                   P1           P2           P3           P1           P2           P3\n",
    "- FEMA인 경우",
    "DOF SKCV LOC           Yield P                                       Displacement Ratio                           "
    "                                        Force Ratio\n",
    "                   (+)           (-)       -E        -D      -C       -B       A        B        C        D        "
    "E        -E        -D      -C       -B       A        B        C        D        E    \n",
};
constexpr const char* kTrussHead = "[ Pushover Hinge Properties - Brace(Truss) ]\n";

constexpr const char* kEndHeadings[] = {
    "- I-end Properties  ----------------------------------------------------------------------------------------------"
    "------------------\n",
    "- J-end Properties  ----------------------------------------------------------------------------------------------"
    "------------------\n",
    "- I-end / J-end Properties  --------------------------------------------------------------------------------------"
    "------------------\n",
};
constexpr const char* kYieldHead[] = {
    "- Yield Strength -------------------------------------------------------------------------------------------------"
    "---------------\n",
    "    PC(t)       Pmax(c)       MCy(+)       MCy(-)    MYy,max(+)   MYy,max(-)     MCz(+)       MCz(-)     "
    "MYz,max(+)   MYz,max(-) \n",
};
// The yield strengths in the order of the row (1-based).
constexpr int kYieldOrder[10] = {1, 2, 3, 5, 4, 6, 7, 9, 8, 10};
constexpr const char* kCurveHeads[] = {
    "- Interaction Curve (Y-Axis) / 1st Curve -----------\n",
    "- Interaction Curve (Y-Axis) / 2nd Curve -----------\n",
    "- Interaction Curve (Z-Axis) / 1st Curve -----------\n",
    "- Interaction Curve (Z-Axis) / 2nd Curve -----------\n",
};
// Runs parallel to kCurveHeads, and the two Y curves must come first: WriteYieldSurfacePart drops
// the Z curves by stopping after two entries.
constexpr T_PHGT_YLDP::ECurve kCurveOrder[] = {T_PHGT_YLDP::Y_FIRST, T_PHGT_YLDP::Y_SECOND, T_PHGT_YLDP::Z_FIRST,
                                               T_PHGT_YLDP::Z_SECOND};
// A curve row holds the point of the first, third, second and fourth arrays.
constexpr int kCurveArrays[] = {0, 2, 1, 3};

constexpr const char* kFrameTitle = "[ Frame Hinge Result ]\n";
constexpr const char* kWallTitle = "[ Wall Hinge Result ]\n";
constexpr const char* kGroupHeadFirst =
    "    Member          FORCE         DEFORM        D/D1:(+)        D/D1:(-)        D/D2:(+)        D/D2:(-)       "
    "P-Deform        I-Stiff\n";
constexpr const char* kGroupHeadOther =
    "                    FORCE         DEFORM        D/D1:(+)        D/D1:(-)        D/D2:(+)        D/D2:(-)       "
    "P-Deform        I-Stiff\n";
constexpr const char* kGroupHeadNarrow =
    "    Member          FORCE         DEFORM       D/D1:(+)       D/D1:(-)       D/D2:(+)       D/D2:(-)       "
    "P-Deform        I-Stiff\n";
constexpr const char* kStatusHead =
    "               Status:(+)     Status:(+)         D1:(+)         D1:(-)         D2:(+)         D2:(-)         "
    "D3:(+)         D3:(-)\n";
constexpr const char* kPointHead =
    "                   P1:(+)         P1:(-)         P2:(+)         P2:(-)         P3:(+)         P3:(-)\n";
constexpr const char* kYieldTimeHead =
    "             YIELDTIME(1)   YIELDTIME(2)   YIELDTIME(3)   YIELDTIME(4)   YIELDTIME(5)   YIELDTIME(6)\n";
// One heading for each block of nine values, in the order in which the blocks follow each other in
// the row's array. WriteWallHingeRow takes the block's offset from the heading's index.
constexpr const char* kWallHeads[] = {
    "    Member    Element    Capa-Pos[1]    Capa-Pos[2]    Capa-Pos[3]    Capa-Pos[4]    Capa-Pos[5]    "
    "Capa-Pos[6]    Capa-Pos[7]    Capa-Pos[8]    Capa-Pos[9]\n",
    "                         Capa-Neg[1]    Capa-Neg[2]    Capa-Neg[3]    Capa-Neg[4]    Capa-Neg[5]    "
    "Capa-Neg[6]    Capa-Neg[7]    Capa-Neg[8]    Capa-Neg[9]\n",
    "                         Duct-Pos[1]    Duct-Pos[2]    Duct-Pos[3]    Duct-Pos[4]    Duct-Pos[5]    "
    "Duct-Pos[6]    Duct-Pos[7]    Duct-Pos[8]    Duct-Pos[9]\n",
    "                         Duct-Neg[1]    Duct-Neg[2]    Duct-Neg[3]    Duct-Neg[4]    Duct-Neg[5]    "
    "Duct-Neg[6]    Duct-Neg[7]    Duct-Neg[8]    Duct-Neg[9]\n",
    "                           Strain[1]      Strain[2]      Strain[3]      Strain[4]      Strain[5]      "
    "Strain[6]      Strain[7]      Strain[8]      Strain[9]\n",
    "                           Stress[1]      Stress[2]      Stress[3]      Stress[4]      Stress[5]      "
    "Stress[6]      Stress[7]      Stress[8]      Stress[9]\n",
};
constexpr const char* kWallStatusHead = "    Member    Element          X          Y          S\n";

// The type is unsigned, so the one comparison covers the range; a type past the last name gives an
// empty label.
const char* CurveName(UINT nType) { return nType < std::size(kCurveNames) ? kCurveNames[nType] : ""; }

// The field formats of the hinge rows.
enum class EField { Curve12_5, Point12_6, Value14_3 };

// Numbers formatted one by one in one field format, joined by single blanks.
std::string Joined(const double* v, size_t n, EField f) {
  // Blanks stand only between the numbers, so callers add their own indent and line end. The
  // pointer must lead to at least n values. A number too wide for its field widens the line but
  // stays parted from its neighbours.
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    if (i) s += " ";
    switch (f) {
      case EField::Curve12_5:
        s += FormatC("%12.5f", v[i]);
        break;
      case EField::Point12_6:
        s += FormatC("%12.6f", v[i]);
        break;
      case EField::Value14_3:
        s += FormatC("%14.3f", v[i]);
        break;
    }
  }
  return s;
}

}  // namespace hinge
}  // namespace rvf

// Takes the frame hinges from the results and writes them in two passes, the truss hinges last
// under a heading of their own. Without a list or entries the section is absent altogether.
void CResultVerify::WriteHingeProperties() {
  using namespace rvf::hinge;
  const CClassPPhgt* pList = m_pDoc->GetMDBCtrl()->GetDBPost()->GetTable<CClassPPhgt>();
  std::vector<UINT> keys;
  std::vector<T_PPHGT_D> hinges;
  if (!pList || pList->GetList(T_PPHGT_D::LIST_FRAME, keys, hinges) == 0) return;
  for (const char* line : kPropertiesHead) PrintLine("%s", line);
  // Indices are collected and not copies, so the second pass still finds both the key and the
  // hinge, and the trusses keep their order in the list.
  std::vector<size_t> trusses;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (hinges[i].nHingeKind == T_PPHGT_D::HINGE_TRUSS)
      trusses.push_back(i);
    else
      WriteHingeProperty(keys[i], hinges[i]);
  }
  if (trusses.empty()) return;
  PrintLine("%s", kTrussHead);
  for (size_t i : trusses) WriteHingeProperty(keys[i], hinges[i]);
}

// Writes one hinge either as a yield surface or as rows per component, depending on its form. A
// hinge without an active component leaves nothing in the file, not even its key line.
void CResultVerify::WriteHingeProperty(UINT nListK, T_PPHGT_D hinge) {
  using namespace rvf::hinge;
  bool bActive = false;
  for (int c = 0; c < T_PPHGT_D::kComponents; ++c) bActive = bActive || hinge.IsActive(c);
  if (!bActive) return;
  const DB_CDataBase* pPostDB = m_pDoc->GetMDBCtrl()->GetDBPost();

  if (hinge.nForm == T_PPHGT_D::FORM_YIELD_SURFACE) {
    T_PYLDS_D surface;
    surface.Initialize();
    if (const CClassPYlds* p = pPostDB->GetTable<CClassPYlds>()) p->Get(hinge.nYieldSurfaceK, surface);
    // A surface whose state is not 0 is passed over without a note.
    if (surface.nState != 0) return;
    const UINT nEnds = T_PPHGT_D::At(hinge.ends, kComponentMY);
    if (nEnds == 0 || nEnds == 1) {
      PrintLine("%s", kEndHeadings[nEnds]);
      WriteYieldSurfacePart(surface.Part(static_cast<int>(nEnds)));
    } else if (nEnds == 2 && surface.nSeparate == 0) {
      for (int nEnd : {0, 1}) {
        PrintLine("%s", kEndHeadings[nEnd]);
        WriteYieldSurfacePart(surface.Part(nEnd));
      }
    } else if (nEnds == 2) {
      PrintLine("%s", kEndHeadings[2]);
      WriteYieldSurfacePart(surface.Part(0));
    }
    return;
  }

  // Yield surface hinges have returned by now, so this line appears only for the component form.
  PrintLine("@ Member Key: %d (%s)\n", static_cast<int>(nListK), hinge.strName.c_str());
  if (hinge.nHingeKind == T_PPHGT_D::HINGE_NO_COMPONENT_ROWS) return;

  const CClassPPmlt* pMlt = pPostDB->GetTable<CClassPPmlt>();
  const CClassPFema* pFema = pPostDB->GetTable<CClassPFema>();
  // One row of a component at one end: its curve, or its FEMA yield values and ratios.
  auto row = [&](int c, bool bRot, bool bJEnd) {
    // The curve type belongs to the component and is the same at both ends; bJEnd changes only
    // which end's record is read and whether the "J" label is printed.
    const UINT nType = T_PPHGT_D::At(hinge.curveType, c);
    const std::string name = FormatC("%3s", kComponentNames[c]);
    const std::string curve = FormatC("%4s", CurveName(nType));
    const std::string jLabel = FormatC("%3s", "J");
    // A curve other than FEMA prints six numbers of its multi-linear record, from the rotational
    // set for MX, MY and MZ and the translational one for FX, FY and FZ. FEMA instead prints two
    // yield values followed by its displacement and force ratios on the same line.
    if (nType != kCurveFema) {
      T_PPMLT_D mlt;
      if (pMlt) pMlt->Get(T_PPHGT_D::At(bJEnd ? hinge.multiLinearJ : hinge.multiLinearI, c), mlt);
      const std::string values = Joined((bRot ? mlt.dRot : mlt.dTrans).data(), 6, EField::Curve12_5);
      if (bJEnd)
        PrintLine("%s %s %s %s \n", name.c_str(), curve.c_str(), jLabel.c_str(), values.c_str());
      else
        PrintLine("%s %s     %s \n", name.c_str(), curve.c_str(), values.c_str());
      return;
    }
    T_PFEMA_D fema;
    if (pFema) pFema->Get(T_PPHGT_D::At(bJEnd ? hinge.femaJ : hinge.femaI, c), fema);
    const std::string yield = Joined((bRot ? fema.dYieldRot : fema.dYieldTrans).data(), 2, EField::Curve12_5);
    if (bJEnd)
      PrintLine("%s %s  %s %s ", name.c_str(), curve.c_str(), jLabel.c_str(), yield.c_str());
    else
      PrintLine("%s %s     %s ", name.c_str(), curve.c_str(), yield.c_str());
    // The ratios stand side by side without a separator.
    for (double v : fema.dDispRatio) PrintLine("%s", FormatC("%8.5f", v).c_str());
    for (double v : fema.dForceRatio) PrintLine("%s", FormatC("%8.5f", v).c_str());
    PrintLine("\n");
  };

  // FX, FY and FZ get a single row without an end label; only rotational components can have a J
  // row.
  for (int c = 0; c < kComponentMX; ++c)
    if (hinge.IsActive(c)) row(c, false, false);
  // Once a rotational component has both ends with its J end kept, the later ones get J rows too.
  bool bJEnd = false;
  for (int c = kComponentMX; c < T_PPHGT_D::kComponents; ++c) {
    if (!hinge.IsActive(c)) continue;
    row(c, true, false);
    // The flag is raised before the test below, so a component that raises it gets its own J row
    // at once. MX can raise it but never prints one: with MX at both ends and MX and MY active,
    // the rows are MX, MY and MY with "J".
    if (hinge.nNoJEnd == 0 && T_PPHGT_D::At(hinge.ends, c) == 2 && T_PPHGT_D::At(hinge.excludedJ, c) == 0) bJEnd = true;
    if (c != kComponentMX && bJEnd) row(c, true, true);
  }
}

// Writes one end's yield strengths as a row of ten, then its interaction curves, each with its
// heading and kPoints rows of four numbers.
void CResultVerify::WriteYieldSurfacePart(const T_PHGT_YLDP& part) {
  using namespace rvf::hinge;
  for (const char* line : kYieldHead) PrintLine("%s", line);
  double yield[10];
  // kYieldOrder counts from 1, hence the minus one. It swaps two pairs against the stored order:
  // the fourth column takes the fifth stored value and the fifth column the fourth, and likewise
  // the eighth and ninth.
  for (int i = 0; i < 10; ++i) yield[i] = part.dYield[kYieldOrder[i] - 1];
  PrintLine("%s \n", Joined(yield, 10, EField::Curve12_5).c_str());
  // With nNoZAxis set, only the first two curves, those of the Y axis, are written.
  const size_t nCurves = part.nNoZAxis == 0 ? 4 : 2;
  for (size_t n = 0; n < nCurves; ++n) {
    PrintLine("%s", kCurveHeads[n]);
    for (int k = 0; k < static_cast<int>(T_PHGT_YLDP::kPoints); ++k) {
      double v[4];
      // The columns take the arrays in the order 0, 2, 1, 3, so the second column holds the third
      // array's point k.
      for (int a = 0; a < 4; ++a) v[a] = part.Point(kCurveOrder[n], kCurveArrays[a], k);
      PrintLine("%s \n", Joined(v, 4, EField::Point12_6).c_str());
    }
  }
}

void CResultVerify::WriteHingeTitle(const char* title) {
  PrintLine("\n");
  PrintLine("%s", rvf::kCaseRule);
  PrintLine("%s", title);
  PrintLine("%s", rvf::kCaseRule);
}

// Expects at least 22 numbers at group: 8 for the first line, 8 from offset 8 for the states and 6
// from offset 16 for the points. Only the first line can carry the member key; the others start
// with 11 blanks, the width of the key field and its separator.
void CResultVerify::WriteFrameHingeGroupRows(int nKey, const double* group, bool bNarrowHeading, bool bFirst) {
  using namespace rvf::hinge;
  // The narrow heading takes precedence over bFirst, which then decides only whether the key is
  // printed.
  PrintLine("%s", bNarrowHeading ? kGroupHeadNarrow : bFirst ? kGroupHeadFirst : kGroupHeadOther);
  if (bFirst)
    PrintLine("%s %s\n", FormatC("%10d", nKey).c_str(), Joined(group, 8, EField::Value14_3).c_str());
  else
    PrintLine("           %s\n", Joined(group, 8, EField::Value14_3).c_str());
  PrintLine("%s", kStatusHead);
  PrintLine("           %s\n", Joined(group + 8, 8, EField::Value14_3).c_str());
  PrintLine("%s", kPointHead);
  PrintLine("           %s\n", Joined(group + 16, 6, EField::Value14_3).c_str());
}

// Writes the summary of each frame hinge over a nonlinear time-history case. The title is printed
// once the list is known to hold entries, even if no hinge then yields a row.
void CResultVerify::WriteFrameHingeResultsTH(UINT nCaseK) {
  using namespace rvf::hinge;
  const DB_CDataBase* pPostDB = m_pDoc->GetMDBCtrl()->GetDBPost();
  const CClassPIehp* pList = pPostDB->GetTable<CClassPIehp>();
  std::vector<UINT> keys;
  std::vector<T_PPHGT_D> hinges;
  if (!pList || pList->GetList(T_PPHGT_D::LIST_FRAME, keys, hinges) == 0) return;
  WriteHingeTitle(kFrameTitle);
  const CPostHinge query(pPostDB);
  std::vector<T_HGSM_POVR_D> rows;
  for (UINT k : keys) {
    query.GetHgsmPO(k, nCaseK, rows);
    for (const T_HGSM_POVR_D& r : rows) {
      // A row holds four groups of kGroup numbers one after the other, followed by six yield times
      // at offset 4 * kGroup. Only group 0 prints the member key.
      for (size_t g = 0; g < 4; ++g)
        WriteFrameHingeGroupRows(static_cast<int>(k), r.dVal.data() + g * T_HGSM_POVR_D::kGroup, false, g == 0);
      PrintLine("%s", kYieldTimeHead);
      PrintLine("           %s\n", Joined(r.dVal.data() + 4 * T_HGSM_POVR_D::kGroup, 6, EField::Value14_3).c_str());
      PrintLine("\n");
    }
  }
}

// The hinge state of one pushover step, so a row is a single group with no yield times, and each
// row repeats the member key.
void CResultVerify::WriteFrameHingeResultsPO(UINT nCaseK, int nStep) {
  using namespace rvf::hinge;
  const DB_CDataBase* pPostDB = m_pDoc->GetMDBCtrl()->GetDBPost();
  const CClassPPhgt* pList = pPostDB->GetTable<CClassPPhgt>();
  std::vector<UINT> keys;
  std::vector<T_PPHGT_D> hinges;
  if (!pList || pList->GetList(T_PPHGT_D::LIST_FRAME, keys, hinges) == 0) return;
  WriteHingeTitle(kFrameTitle);
  const CPostHinge query(pPostDB);
  std::vector<T_HGST_POVR_D> rows;
  for (UINT k : keys) {
    query.GetHgstPO(k, nCaseK, nStep, rows);
    for (const T_HGST_POVR_D& r : rows) {
      WriteFrameHingeGroupRows(static_cast<int>(k), r.dVal.data(), true, true);
      PrintLine("\n");
    }
  }
}

// Counts the pieces of a member for the wall hinge queries. False means only that the member is
// unknown; elements that cannot be found are left out of the count, so true can come with a count
// of 0.
bool CResultVerify::CountSubElements(UINT nMembK, int& nCount) const {
  nCount = 0;
  T_PMEMB_D memb;
  if (!m_pPMemb || !m_pPMemb->Get(nMembK, memb)) return false;
  for (UINT nElemK : memb.elems) {
    T_PELEM_D elem;
    if (!m_pPElem || !m_pPElem->Get(nElemK, elem)) continue;
    if (!CClassPElem::IsSuperElem(elem)) {
      ++nCount;
      continue;
    }
    T_PSEMAP_D map;
    // A super element counts as its sub-elements plus its sub-nodes, and as nothing without a map.
    // A member with one plain element and one super element of 4 sub-elements and 9 sub-nodes
    // gives 1 + 4 + 9 = 14.
    if (m_pPSemap && m_pPSemap->Get(nElemK, map)) nCount += static_cast<int>(map.subElems.size() + map.subNodes.size());
  }
  return true;
}

// Only the first line carries the member and element keys; the others are indented by 22 blanks,
// the width of both fields with their separators.
void CResultVerify::WriteWallHingeRow(UINT nMembK, const T_WHSV_POVR_D& row) {
  using namespace rvf::hinge;
  PrintLine("%s", kWallHeads[0]);
  PrintLine("%s %s %s\n", FormatC("%10d", static_cast<int>(nMembK)).c_str(),
            FormatC("%10d", static_cast<int>(row.nEntityK)).c_str(), Joined(row.dVal.data(), 9, EField::Value14_3).c_str());
  // Block r starts at number r * 9: the strains, heading 4, are numbers 36 to 44. The row must
  // therefore hold 9 numbers for each heading, 54 in all.
  for (size_t r = 1; r < std::size(kWallHeads); ++r) {
    PrintLine("%s", kWallHeads[r]);
    PrintLine("                      %s\n", Joined(row.dVal.data() + r * 9, 9, EField::Value14_3).c_str());
  }
}

// Writes the wall hinge rows of a nonlinear case for two successive step numbers, the one
// GetTimeStepNL gives and the one after it.
void CResultVerify::WriteWallHingeResultsTH(UINT nCaseK) {
  using namespace rvf::hinge;
  const DB_CDataBase* pPostDB = m_pDoc->GetMDBCtrl()->GetDBPost();
  const CClassPIehp* pList = pPostDB->GetTable<CClassPIehp>();
  std::vector<UINT> keys;
  std::vector<T_PPHGT_D> walls;
  if (!pList || pList->GetList(T_PPHGT_D::LIST_WALL, keys, walls) == 0) return;
  WriteHingeTitle(kWallTitle);
  const CPostHinge query(pPostDB);
  std::vector<T_WHSV_POVR_D> rows;
  for (UINT k : keys) {
    int nCount = 0;
    if (!CountSubElements(k, nCount)) continue;
    const int nStep = query.GetTimeStepNL(nCaseK);
    // A wall without rows at the first number is left entirely, so the second is not asked for.
    // Without rows at the second, the first block stands alone and the closing blank line is not
    // written.
    if (query.GetWhsvNL(k, nCount, nCaseK, nStep, rows) == 0) continue;
    for (const T_WHSV_POVR_D& r : rows) WriteWallHingeRow(k, r);
    if (query.GetWhsvNL(k, nCount, nCaseK, nStep + 1, rows) == 0) continue;
    for (const T_WHSV_POVR_D& r : rows) WriteWallHingeRow(k, r);
    PrintLine("\n");
  }
}

void CResultVerify::WriteWallHingeResultsPO(UINT nCaseK, int nStep) {
  using namespace rvf::hinge;
  const DB_CDataBase* pPostDB = m_pDoc->GetMDBCtrl()->GetDBPost();
  const CClassPPhgt* pList = pPostDB->GetTable<CClassPPhgt>();
  std::vector<UINT> keys;
  std::vector<T_PPHGT_D> walls;
  if (!pList || pList->GetList(T_PPHGT_D::LIST_WALL, keys, walls) == 0) return;
  WriteHingeTitle(kWallTitle);
  const CPostHinge query(pPostDB);
  std::vector<T_WHSV_POVR_D> rows;
  std::vector<T_WHST_POVR_D> states;
  for (UINT k : keys) {
    int nCount = 0;
    if (!CountSubElements(k, nCount)) continue;
    // A wall without value rows is passed over here, so its status rows are not asked for either.
    if (query.GetWhsvPO(k, nCount, nCaseK, nStep, rows) == 0) continue;
    for (const T_WHSV_POVR_D& r : rows) {
      WriteWallHingeRow(k, r);
      PrintLine("\n");
    }
    T_PWALL_D wall;
    wall.Initialize();
    const UINT nWallK = m_pPWall ? m_pPWall->GetWallSeqId(k) : 0;
    // The key is the wall's sequence id, as for the wall forces. Without a wall record the status
    // rows are left out, while the value rows above are already written.
    if (!m_pPWall || !m_pPWall->Get(nWallK, wall)) continue;
    // The wall record of this program carries no word for the state query: it passes 0.
    query.GetWhstPO(k, 0, nCount, nCaseK, nStep, states);
    for (const T_WHST_POVR_D& st : states) {
      PrintLine("%s", kWallStatusHead);
      PrintLine("%s %s %s %s %s\n", FormatC("%10d", static_cast<int>(k)).c_str(),
                FormatC("%10d", static_cast<int>(st.nEntityK)).c_str(), FormatC("%10d", st.nX).c_str(),
                FormatC("%10d", st.nY).c_str(), FormatC("%10d", st.nS).c_str());
    }
    PrintLine("\n");
  }
}

void CResultVerify::WritePushoverResults() {
  if (!m_pPost->IsPostEnablePushover()) return;
  // Pushover cases carry no steps until the pushover engine writes them.
}

// Writes nothing unless the results hold inelastic time-history data and at least one case, so the
// banner does not stand alone. Each case then repeats the reaction and member sections of a static
// case and adds the hinge results.
void CResultVerify::WriteTimeHistoryResults() {
  if (!m_pPost->IsPostEnableInelasticTMHS()) return;
  const CClassThnl* pThnl = m_pDoc->GetMDBCtrl()->GetDBPost()->GetTable<CClassThnl>();
  std::vector<UINT> keys;
  if (pThnl) pThnl->GetKeyList(keys);
  // A missing case table also leaves the list empty and returns here, which is why the loop can
  // use pThnl without a test.
  if (keys.empty()) return;
  PrintLine("\n");
  PrintLine("%s", rvf::kCaseRule);
  PrintLine("[ Nonlinear Time History ] \n");
  PrintLine("%s", rvf::kCaseRule);
  for (UINT k : keys) {
    T_PLCOM_D lc;
    if (!pThnl->Exist(k) || !m_pPost->MakeLoadComb(rvf::kKindTimeHistory, k, lc)) continue;
    // Set before the title, which prints the name of this combination and selects it in the post
    // control for the sections below.
    m_curComb = lc;
    // The title selects the case's results.
    WriteCaseTitle();
    if (!m_nodeKeys.empty()) {
      WriteReactions();
      WriteTimeHistoryExtremes(0);
      WriteTimeHistoryExtremes(1);
    }
    WriteBeamForces();
    WriteColumnForces();
    WriteBraceForces();
    WriteWallBeamForces();
    WriteWallColumnForces();
    // The hinge writers take the case key itself, because their queries go to the results database
    // and do not use the case selected in the post control.
    WriteFrameHingeResultsTH(k);
    WriteWallHingeResultsTH(k);
  }
}
