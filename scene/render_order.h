#pragma once

#include "render_setup.h"

#include <vector>

namespace pelk::detail {

// Puts the translucent meshes after the others, farthest first by the
// distance in front of the eye of their origin (NaN counting as farthest);
// otherwise the order stays. In place, without allocating.
void OrderTranslucent(std::vector<MeshWork>& meshes, const Eye& eye);

} // namespace pelk::detail
