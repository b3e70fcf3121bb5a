#include "render_order.h"

#include <cmath>
#include <limits>
#include <utility>

namespace pelk::detail {

namespace {

bool Translucent(const MeshWork& mesh)
{
    return mesh.looked && mesh.look.translucent;
}

float Distance(const MeshWork& mesh, const Eye& eye)
{
    RenderVertex origin{};
    eye.Place({mesh.model.m[3][0], mesh.model.m[3][1], mesh.model.m[3][2]}, origin);
    return std::isnan(origin.w) ? std::numeric_limits<float>::infinity() : origin.w;
}

// Whether a is drawn before b.
bool Before(const MeshWork& a, const MeshWork& b, const Eye& eye)
{
    if (Translucent(a) != Translucent(b)) {
        return !Translucent(a);
    }
    return Translucent(a) && Distance(a, eye) > Distance(b, eye);
}

} // namespace

void OrderTranslucent(std::vector<MeshWork>& meshes, const Eye& eye)
{
    // Insertion sort: stable, and a single pass when nothing is translucent.
    for (std::size_t i = 1; i < meshes.size(); ++i) {
        for (std::size_t j = i; j > 0 && Before(meshes[j], meshes[j - 1], eye); --j) {
            std::swap(meshes[j], meshes[j - 1]);
        }
    }
}

} // namespace pelk::detail
