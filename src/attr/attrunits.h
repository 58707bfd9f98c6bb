// Units of the attribute rows. The database keeps lengths in the current length unit and unit
// weights in the current force and length units; the rows show and take lengths in the model
// length unit (the one of the command line) and unit weights in kgf/m^3 (force code 0, length
// code 2, as the creation settings type them). Comparisons for "various" use the stored values.
#pragma once

namespace attrunits {

// A stored length (coordinate, level, depth, eccentricity) as the row shows it, and back.
double LengthToShown(double dStored);
double LengthToStored(double dShown);
// A stored area as the row shows it (the model length unit squared).
double AreaToShown(double dStored);
// A stored unit weight as the row shows it, and back.
double UnitWeightToShown(double dStored);
double UnitWeightToStored(double dShown);

}  // namespace attrunits
