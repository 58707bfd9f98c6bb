// The values of a story check row (T_STORY_ROW of the story calculators' check tables), by
// position. A row shorter than its layout reads 0 for the values it lacks. Flags are 0 or
// nonzero; a state or a handling is a small code.
#pragma once

#include <cstddef>

#include "platform/db/results/storyresult.h"

namespace storycheck {

// Shear-weight ratio (GetSFC). Handling: 0 ignored, 1 considered, other: none.
enum ESfc : size_t { SFC_SHEAR, SFC_WEIGHT, SFC_RATIO, SFC_ALLOW, SFC_CTRL_COEF, SFC_HANDLING, SFC_COUNT };
// Torsional irregularity (GetTIC). State: 0 regular, 1 irregular, other: not satisfied.
enum ETic : size_t { TIC_AVG_DRIFT, TIC_AVG_DISP, TIC_MAX_DRIFT, TIC_MAX_DISP, TIC_DRIFT_RATIO, TIC_DISP_RATIO,
                     TIC_STATE, TIC_COUNT };
// Stiffness irregularity (GetSIC). A ratio applies only while the flags named beside it are 0:
// K/0.7Ku1 flags 1 and 2, K/0.8Ku123 flags 1 and 3.
enum ESic : size_t { SIC_DRIFT, SIC_SHEAR, SIC_STIFFNESS, SIC_07KU1, SIC_08KU123, SIC_RATIO1, SIC_RATIO123,
                     SIC_CTRL_COEF, SIC_IRREGULAR, SIC_FLAG1, SIC_FLAG2, SIC_FLAG3, SIC_COUNT };
// Stiffness irregularity by drift angles (GetSIG); the flags as in ESic.
enum ESig : size_t { SIG_DRIFT_ANGLE, SIG_13TU, SIG_12TU123, SIG_RATIO1, SIG_RATIO123, SIG_CTRL_COEF,
                     SIG_IRREGULAR, SIG_FLAG1, SIG_FLAG2, SIG_FLAG3, SIG_COUNT };
// Capacity irregularity (GetCIC). State as in ETic.
enum ECic : size_t { CIC_STRENGTH, CIC_UPPER_STRENGTH, CIC_RATIO, CIC_STATE, CIC_COUNT };

// Value i of a row, 0 when the row has fewer values.
inline double Value(const T_STORY_ROW& row, size_t i) { return i < row.values.size() ? row.values[i] : 0.0; }
// A flag or code of a row.
inline int Code(const T_STORY_ROW& row, size_t i) { return static_cast<int>(Value(row, i)); }

}  // namespace storycheck
