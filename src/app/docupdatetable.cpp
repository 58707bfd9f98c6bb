// The rows of the document's shared update handler, one per id or run of ids, in the order of
// their rules.
#include "src/app/docupdate.h"

namespace {

using R = EDocUpdateRule;

const T_DOC_UPDATE_ROW kRows[] = {
    // enable = modelling mode
    {32825, 32825, R::PreMode}, {32842, 32842, R::PreMode}, {32846, 32846, R::PreMode},
    {32848, 32848, R::PreMode}, {32859, 32859, R::PreMode}, {32861, 32861, R::PreMode},
    {32863, 32869, R::PreMode}, {32872, 32874, R::PreMode}, {32899, 32899, R::PreMode},
    {32911, 32911, R::PreMode}, {32912, 32912, R::PreMode}, {32929, 32929, R::PreMode},
    {32966, 32966, R::PreMode}, {32967, 32967, R::PreMode}, {32977, 32977, R::PreMode},
    {32978, 32978, R::PreMode}, {32983, 32983, R::PreMode}, {32986, 32986, R::PreMode},
    {32989, 32989, R::PreMode}, {32992, 32992, R::PreMode}, {32996, 32996, R::PreMode},
    {33064, 33064, R::PreMode}, {33113, 33113, R::PreMode}, {33129, 33129, R::PreMode},
    {33177, 33177, R::PreMode}, {33666, 33666, R::PreMode}, {33672, 33672, R::PreMode},
    {33687, 33687, R::PreMode}, {33692, 33692, R::PreMode}, {33693, 33693, R::PreMode},
    {33701, 33701, R::PreMode}, {33730, 33735, R::PreMode}, {33737, 33739, R::PreMode},
    {33756, 33756, R::PreMode}, {33775, 33775, R::PreMode}, {33776, 33776, R::PreMode},
    {33842, 33842, R::PreMode}, {33843, 33843, R::PreMode}, {33846, 33846, R::PreMode},
    {33850, 33850, R::PreMode}, {33851, 33851, R::PreMode}, {34047, 34047, R::PreMode},
    {34076, 34076, R::PreMode}, {34140, 34140, R::PreMode}, {34183, 34187, R::PreMode},
    {34202, 34205, R::PreMode}, {34207, 34207, R::PreMode}, {34208, 34208, R::PreMode},
    {34213, 34213, R::PreMode}, {34222, 34222, R::PreMode}, {34257, 34257, R::PreMode},
    {34475, 34475, R::PreMode}, {34479, 34479, R::PreMode}, {34480, 34480, R::PreMode},
    {34679, 34679, R::PreMode}, {34701, 34701, R::PreMode}, {34713, 34713, R::PreMode},
    {34724, 34728, R::PreMode}, {34730, 34735, R::PreMode}, {34742, 34756, R::PreMode},
    {34758, 34767, R::PreMode}, {34769, 34769, R::PreMode}, {34770, 34770, R::PreMode},
    {34773, 34784, R::PreMode}, {34786, 34788, R::PreMode}, {34790, 34804, R::PreMode},
    {34806, 34806, R::PreMode}, {34807, 34807, R::PreMode}, {34823, 34823, R::PreMode},
    {34825, 34825, R::PreMode}, {34832, 34832, R::PreMode}, {34841, 34841, R::PreMode},
    {34849, 34854, R::PreMode}, {34856, 34856, R::PreMode}, {34857, 34857, R::PreMode},
    {34863, 34863, R::PreMode}, {34872, 34872, R::PreMode}, {34915, 34918, R::PreMode},
    {34924, 34924, R::PreMode}, {34939, 34939, R::PreMode}, {34941, 34941, R::PreMode},
    {34949, 34949, R::PreMode}, {34951, 34957, R::PreMode}, {35007, 35010, R::PreMode},
    {35013, 35015, R::PreMode}, {35019, 35019, R::PreMode}, {35021, 35024, R::PreMode},
    {35027, 35027, R::PreMode}, {35028, 35028, R::PreMode}, {35031, 35034, R::PreMode},
    {35037, 35037, R::PreMode}, {35063, 35063, R::PreMode}, {35072, 35072, R::PreMode},
    {35078, 35078, R::PreMode},
    // enable = 3-D result mode
    {32884, 32884, R::Post3DMode}, {32885, 32885, R::Post3DMode}, {32930, 32930, R::Post3DMode},
    {32932, 32932, R::Post3DMode}, {32934, 32934, R::Post3DMode}, {32943, 32943, R::Post3DMode},
    {32946, 32946, R::Post3DMode}, {33008, 33008, R::Post3DMode}, {33009, 33009, R::Post3DMode},
    {33011, 33018, R::Post3DMode}, {33112, 33112, R::Post3DMode}, {33134, 33134, R::Post3DMode},
    {33154, 33154, R::Post3DMode}, {33686, 33686, R::Post3DMode}, {33744, 33744, R::Post3DMode},
    {33773, 33773, R::Post3DMode}, {33789, 33789, R::Post3DMode}, {33792, 33792, R::Post3DMode},
    {33826, 33826, R::Post3DMode}, {33828, 33828, R::Post3DMode}, {34083, 34083, R::Post3DMode},
    {34128, 34128, R::Post3DMode}, {34130, 34130, R::Post3DMode}, {34153, 34156, R::Post3DMode},
    {34215, 34215, R::Post3DMode}, {34228, 34228, R::Post3DMode}, {34229, 34229, R::Post3DMode},
    {34386, 34389, R::Post3DMode}, {34414, 34414, R::Post3DMode}, {34415, 34415, R::Post3DMode},
    {34420, 34420, R::Post3DMode}, {34421, 34421, R::Post3DMode}, {34608, 34608, R::Post3DMode},
    {34829, 34831, R::Post3DMode}, {34836, 34838, R::Post3DMode}, {34925, 34925, R::Post3DMode},
    {35006, 35006, R::Post3DMode}, {35053, 35053, R::Post3DMode}, {35077, 35077, R::Post3DMode},
    // enable = result mode
    {244, 244, R::PostMode}, {33007, 33007, R::PostMode}, {33010, 33010, R::PostMode},
    {33153, 33153, R::PostMode}, {33150, 33150, R::PostMode}, {33151, 33151, R::PostMode},
    {33152, 33152, R::PostMode}, {33696, 33696, R::PostMode}, {33790, 33790, R::PostMode},
    {33725, 33725, R::PostMode}, {34077, 34077, R::PostMode},
    // enable = not slab-detail result mode
    {32776, 32776, R::NotSlabDetailMode}, {32800, 32800, R::NotSlabDetailMode},
    {32823, 32823, R::NotSlabDetailMode}, {32847, 32847, R::NotSlabDetailMode},
    {32883, 32883, R::NotSlabDetailMode}, {32928, 32928, R::NotSlabDetailMode},
    {33158, 33158, R::NotSlabDetailMode}, {33169, 33169, R::NotSlabDetailMode},
    {33178, 33178, R::NotSlabDetailMode}, {33646, 33646, R::NotSlabDetailMode},
    {33653, 33653, R::NotSlabDetailMode}, {33727, 33727, R::NotSlabDetailMode},
    {33796, 33796, R::NotSlabDetailMode}, {33832, 33832, R::NotSlabDetailMode},
    {34074, 34074, R::NotSlabDetailMode}, {34190, 34190, R::NotSlabDetailMode},
    {34311, 34311, R::NotSlabDetailMode}, {34313, 34313, R::NotSlabDetailMode},
    {34410, 34410, R::NotSlabDetailMode}, {34416, 34416, R::NotSlabDetailMode},
    {34710, 34710, R::NotSlabDetailMode}, {34909, 34909, R::NotSlabDetailMode},
    // enable = slab-detail result mode
    {34161, 34161, R::SlabDetailMode}, {34162, 34162, R::SlabDetailMode}, {34163, 34163, R::SlabDetailMode},
    {34223, 34223, R::SlabDetailMode}, {34439, 34439, R::SlabDetailMode}, {34440, 34440, R::SlabDetailMode},
    {34441, 34441, R::SlabDetailMode}, {34711, 34711, R::SlabDetailMode},
    // enable = not result mode
    {34814, 34814, R::NotPostMode}, {34815, 34815, R::NotPostMode}, {35038, 35038, R::NotPostMode},
    // enable = not 3-D result mode
    {34532, 34532, R::NotPost3DMode}, {33171, 33171, R::NotPost3DMode}, {34180, 34180, R::NotPost3DMode},
    // enable = automatic member-type mode
    {33647, 33647, R::AutoMembTypeMode}, {33762, 33762, R::AutoMembTypeMode},
    {34211, 34211, R::AutoMembTypeMode}, {34567, 34567, R::AutoMembTypeMode},
    {34661, 34661, R::AutoMembTypeMode}, {34662, 34662, R::AutoMembTypeMode},
    {34663, 34663, R::AutoMembTypeMode}, {34707, 34707, R::AutoMembTypeMode},
    // enable = automatic member-type mode and not slab-detail result mode
    {34478, 34478, R::AutoMembTypeNotSlabDetail},
    // enable = the earth-pressure load case exists
    {34159, 34159, R::EarthPressureLoadCase}, {34160, 34160, R::EarthPressureLoadCase},
    {34398, 34404, R::EarthPressureLoadCase},
    // enable = modelling mode and the underground-load option set (false without its record)
    {34158, 34158, R::PreModeGroundLoad}, {34214, 34214, R::PreModeGroundLoad},
    {34481, 34481, R::PreModeGroundLoad}, {34482, 34482, R::PreModeGroundLoad},
    {34483, 34483, R::PreModeGroundLoad},
    // enable = 3-D result mode and eigenvalue results present
    {34150, 34150, R::Post3DEigen}, {34151, 34151, R::Post3DEigen}, {34152, 34152, R::Post3DEigen},
    {34230, 34230, R::Post3DEigen}, {34231, 34231, R::Post3DEigen}, {34157, 34157, R::Post3DEigen},
    // enable = pushover results present
    {34272, 34275, R::PushoverResults}, {34287, 34287, R::PushoverResults}, {34288, 34288, R::PushoverResults},
    {34289, 34289, R::PushoverResults}, {34290, 34290, R::PushoverResults}, {34315, 34319, R::PushoverResults},
    {34321, 34325, R::PushoverResults}, {34393, 34393, R::PushoverResults}, {34394, 34394, R::PushoverResults},
    {34422, 34426, R::PushoverResults}, {34509, 34509, R::PushoverResults}, {34510, 34510, R::PushoverResults},
    // enable = inelastic time-history results present
    {34264, 34264, R::InelasticTimeHistoryResults}, {34265, 34265, R::InelasticTimeHistoryResults},
    {34267, 34267, R::InelasticTimeHistoryResults}, {34268, 34268, R::InelasticTimeHistoryResults},
    {34270, 34270, R::InelasticTimeHistoryResults}, {34292, 34292, R::InelasticTimeHistoryResults},
    {34293, 34293, R::InelasticTimeHistoryResults}, {34299, 34303, R::InelasticTimeHistoryResults},
    {34364, 34372, R::InelasticTimeHistoryResults}, {34395, 34395, R::InelasticTimeHistoryResults},
    {34396, 34396, R::InelasticTimeHistoryResults}, {34427, 34427, R::InelasticTimeHistoryResults},
    {34428, 34428, R::InelasticTimeHistoryResults},
    // enable = time-history results shown
    {243, 243, R::TimeHistoryShown}, {34081, 34081, R::TimeHistoryShown}, {34095, 34095, R::TimeHistoryShown},
    {34096, 34096, R::TimeHistoryShown}, {34192, 34192, R::TimeHistoryShown},
    {34193, 34193, R::TimeHistoryShown}, {34195, 34198, R::TimeHistoryShown},
    {34201, 34201, R::TimeHistoryShown}, {34216, 34216, R::TimeHistoryShown},
    {34217, 34217, R::TimeHistoryShown}, {34261, 34261, R::TimeHistoryShown},
    {34262, 34262, R::TimeHistoryShown}, {34263, 34263, R::TimeHistoryShown},
    {34691, 34691, R::TimeHistoryShown}, {34692, 34692, R::TimeHistoryShown},
    // enable = time-history results shown and both load-control flags set
    {34658, 34658, R::TimeHistoryShownEarthquakeData},
    // enable = result mode and concrete design results present
    {33802, 33802, R::PostConcreteDesign},
    // enable = 3-D result mode and concrete, steel or SRC design results present
    {33818, 33818, R::Post3DAnyDesign},
    // enable = 3-D result mode and concrete or steel design results present
    {33976, 33976, R::Post3DConcreteOrSteelDesign},
    // enable = current document exists and modelling mode
    {33652, 33652, R::DocPreMode}, {34824, 34824, R::DocPreMode}, {34826, 34826, R::DocPreMode},
    {34919, 34919, R::DocPreMode},
    // enable = current document exists and not slab-detail result mode
    {33654, 33654, R::DocNotSlabDetailMode},
    // enable = current document exists and 3-D result mode
    {34839, 34839, R::DocPost3DMode}, {35042, 35042, R::DocPost3DMode},
    // enable = design-standard kind is 2, 3 or 4 (kind 1 and any other value disable)
    {35067, 35067, R::DesignStandardExposure}, {35068, 35068, R::DesignStandardExposure},
    // enable = TRUE
    {34718, 34723, R::Always},
    // enable = the developer switch "EnableExportKxf" is "yes"
    {33599, 33599, R::DeveloperExportKxf},
    // check = dock view 32990 shown; enable = modelling mode
    {32990, 32990, R::PointDetailDock},
    // check = dock view 32991 shown; enable = TRUE
    {32991, 32991, R::MemberDetailDock},
    // check = not result mode
    {33004, 33004, R::PreModeCheck},
    // enable = results can be shown; check = result mode
    {33005, 33005, R::PostModeCheck},
    // text = IDS_MAIN_RIBBON_TOOLS_Nodes in result mode, else IDS_MAIN_RIBBON_TOOLS_Point
    {32887, 32887, R::QueryPointText},
    // check = plan-view blending
    {34878, 34878, R::PlanBlendingCheck},
    // check = slab blending
    {34880, 34880, R::SlabBlendingCheck},
    // check = member-axis display
    {34903, 34903, R::MemberAxisCheck},
    // Undo and Redo: UpdateUndoRedo
    {57643, 57643, R::UndoRedo}, {57644, 57644, R::UndoRedo},
    // no rule: enabled exactly when a command handler for the id lies on the route
    {32798, 32798, R::None}, {32803, 32803, R::None}, {32806, 32806, R::None}, {32808, 32808, R::None},
    {32824, 32824, R::None}, {32831, 32831, R::None}, {32836, 32836, R::None}, {32840, 32840, R::None},
    {32841, 32841, R::None}, {32854, 32854, R::None}, {32862, 32862, R::None}, {32876, 32876, R::None},
    {32913, 32913, R::None}, {32923, 32923, R::None}, {32925, 32925, R::None}, {32927, 32927, R::None},
    {32947, 32955, R::None}, {32980, 32980, R::None}, {33001, 33001, R::None}, {33024, 33024, R::None},
    {33121, 33121, R::None}, {33170, 33170, R::None}, {33697, 33697, R::None}, {33757, 33757, R::None},
    {33767, 33767, R::None}, {33768, 33768, R::None}, {33800, 33800, R::None}, {33801, 33801, R::None},
    {33931, 33931, R::None}, {33932, 33932, R::None}, {34029, 34029, R::None}, {34182, 34182, R::None},
    {34227, 34227, R::None}, {34258, 34258, R::None}, {34375, 34375, R::None}, {34405, 34409, R::None},
    {34488, 34488, R::None}, {34563, 34563, R::None}, {34611, 34611, R::None}, {34612, 34612, R::None},
    {34771, 34771, R::None}, {34789, 34789, R::None}, {34805, 34805, R::None}, {34808, 34813, R::None},
    {34816, 34822, R::None}, {34828, 34828, R::None}, {34860, 34860, R::None}, {34936, 34936, R::None},
    {35005, 35005, R::None}, {35056, 35056, R::None}, {35058, 35058, R::None}, {35065, 35065, R::None},
    {57606, 57606, R::None}, {57607, 57607, R::None}, {57609, 57609, R::None},
};

}  // namespace

std::span<const T_DOC_UPDATE_ROW> GetDocUpdateRows() { return kRows; }
