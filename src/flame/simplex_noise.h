#pragma once
// Ken Perlin's simplex noise in 3D, as Stefan Gustavson describes it, with slobo777's tables (the
// Hexes and Crackle plugins, JWildfire's NoiseTools): the noise crackle moves its cell centres by and
// dc_perlin colours its points by. Defined in variation_jwildfire5.cpp beside its tables.

namespace qm::flame {

// About -1..1, 0 at every grid point. NaN where the grid cell cannot be found (an infinite or huge
// input).
double simplexNoise3(double x, double y, double z);

} // namespace qm::flame
