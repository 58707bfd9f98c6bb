// Rows of the document's command map (docs/commandmap.md): The ids that hand a keyword to the command interpreter, the
// information commands and the single keywords.
#include "src/app/docrows.h"

namespace {

using namespace docrows;

// clang-format off
const T_DOC_COMMAND_ROW kRows[] = {
    // ---- Keyword hand-offs -----------------------------------------------------------------
    // Members.
    {34724, F::Keyword, Key("CC")},
    {34725, F::Keyword, Key("CW")},
    {34726, F::Keyword, Key("CB")},
    {34727, F::Keyword, Key("CSB")},
    {34728, F::Keyword, Key("CS")},
    {34952, F::Keyword, Key("CD")},
    {34742, F::Keyword, Key("CST")},
    {34743, F::Keyword, Key("CBR")},
    {34744, F::Keyword, Key("CP")},
    {34745, F::Keyword, Key("CL")},
    {34916, F::Keyword, Key("NW")},
    {34917, F::Keyword, Key("MW")},
    {34915, F::Keyword, Key("UW")},
    {34939, F::Keyword, Key("US")},
    {35013, F::Keyword, Key("CCH")},
    {35014, F::Keyword, Key("CDI")},
    {35021, F::Keyword, Key("CPL")},
    {35022, F::Keyword, Key("CGT")},
    {35033, F::Keyword, Key("STB")},
    {35034, F::Keyword, Key("STS")},
    // Crane, foundations, openings.
    {34954, F::Keyword, Key("CCG")},
    {34955, F::Keyword, Key("CBG")},
    {34956, F::Keyword, Key("CBB")},
    {34949, F::Keyword, Key("CRI")},
    {34730, F::Keyword, Key("FI")},
    {34731, F::Keyword, Key("FM")},
    {34732, F::Keyword, Key("FL")},
    {34733, F::Keyword, Key("FP")},
    {34832, F::Keyword, Key("PD")},
    {34951, F::Keyword, Key("PI")},
    {34734, F::Keyword, Key("CWO")},
    {34735, F::Keyword, Key("CSO")},
    // Materials and member attributes.
    {34746, F::Keyword, Key("MR")},
    {34747, F::Keyword, Key("FR")},
    {34857, F::Keyword, Key("WR")},
    {34872, F::Keyword, Key("FA")},
    {34850, F::Keyword, Key("BR")},
    {34851, F::Keyword, Key("BA")},
    {34852, F::Keyword, Key("CR")},
    {34853, F::Keyword, Key("RF")},
    {34854, F::Keyword, Key("TR")},
    {34823, F::Keyword, Key("DR")},
    {34863, F::Keyword, Key("LR")},
    {35072, F::Keyword, Key("RR")},
    {35019, F::Keyword, Key("SE")},
    {35027, F::Keyword, Key("HS")},
    {35028, F::Keyword, Key("DM")},
    {35078, F::Keyword, Key("CCW")},
    {34860, F::Keyword, Key("GR")},
    // Editing.
    {34762, F::Keyword, Key("MA")},
    {34763, F::Keyword, Key("OM")},
    {34764, F::Keyword, Key("M")},
    {34765, F::Keyword, Key("CO")},
    {34766, F::Keyword, Key("SCO")},
    {34767, F::Keyword, Key("E")},
    {34769, F::Keyword, Key("RO")},
    {34773, F::Keyword, Key("MI")},
    {34774, F::Keyword, Key("EX")},
    {34775, F::Keyword, Key("PR")},
    {34776, F::Keyword, Key("DIV")},
    {34777, F::Keyword, Key("MG")},
    {35065, F::Keyword, Key("SC")},
    {35007, F::Keyword, Key("LM")},
    {35063, F::Keyword, Key("TM")},
    {35008, F::Keyword, Key("LK")},
    {35015, F::Keyword, Key("UK")},
    {34778, F::Keyword, Key("NR")},
    {34779, F::Keyword, Key("NS")},
    {34780, F::Keyword, Key("NA")},
    {34566, F::Keyword, Key("DI")},
    // Loads.
    {34918, F::Keyword, Key("AL")},
    {34941, F::Keyword, Key("WZ")},
    {34953, F::Keyword, Key("SN")},
    // Keywords without a command of the command table.
    {34856, F::Keyword, Key("CDB")},
    {34958, F::Keyword, Key("PL")},
    // No keyword.
    {34755, F::Keyword, NoKey()},
    {34761, F::Keyword, NoKey()},
    {34770, F::Keyword, NoKey()},
    {34841, F::Keyword, NoKey()},
    {34921, F::Keyword, NoKey()},
    {34922, F::Keyword, NoKey()},
    {34923, F::Keyword, NoKey()},
    {35009, F::Keyword, NoKey()},
    {35010, F::Keyword, NoKey()},
    // The section list on a page.
    {34748, F::Keyword, Key("SR", 0)},
    {34749, F::Keyword, Key("SR", 1)},
    {34750, F::Keyword, Key("SR", 2)},
    {34751, F::Keyword, Key("SR", 3)},
    {34957, F::Keyword, Key("SR", 4)},
    {34752, F::Keyword, Key("SR", 5)},
    {34849, F::Keyword, Key("SR", 5)},
    {34753, F::Keyword, Key("SR", 6)},
    {34754, F::Keyword, Key("SR", 7)},
    {34756, F::Keyword, Key("SR", 8)},
    {35023, F::Keyword, Key("SR", 9)},
    {35024, F::Keyword, Key("SR", 10)},
    {35032, F::Keyword, Key("SR", 11)},
    {35031, F::Keyword, Key("SR", 12)},
    // Information. The grid's CAD drawing and CAD list start their commands.
    {34718, F::Info, Key("BI")},
    {34719, F::Info, Key("SI")},
    {34720, F::Info, Key("AI")},
    {34721, F::Info, Key("CAD")},
    {34722, F::Info, NoKey()},
    {34723, F::Info, Key("CADLIST")},
    // Single ids.
    {34959, F::SingleKeyword, Key("GRL")},
    {35080, F::SingleKeyword, Key("GRD")},
    {34924, F::SingleKeyword, KeyWithoutEnd("EP")},
};
// clang-format on

}  // namespace

// Three families share this span: Keyword, Info and SingleKeyword, so a new row needs the family
// its command is handled under as well as its keyword. Keywords do not identify a row: fourteen
// ids carry "SR" and differ by page, and 34752 and 34849 even agree on page 5. Pages do not follow
// the ids either: 34754 is page 7 and 34756 is page 8 because 34755 between them has no keyword,
// while 35032 is page 11 and 35031 page 12. Ids without a keyword still have rows, so finding a
// row does not mean there is a keyword to hand over.
std::span<const T_DOC_COMMAND_ROW> GetKeywordDocRows() { return kRows; }
