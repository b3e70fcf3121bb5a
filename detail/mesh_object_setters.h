#pragma once

#include "../imaging/buffer.h"
#include "../math3d/color.h"

namespace pelk::detail {

// The setters PELKItem and PELKItemClone have in common, written once over the
// fields that each of them declares itself: texture, color, translation,
// rotation and option. MeshObject is the class that derives from this one.
template <class MeshObject>
class MeshObjectSetters {
public:
    // The texture shows source's pixels without copying; source must outlive it.
    void SetTexture(const PELKBuffer& source) { Self().texture.ShareImage(source); }
    // Each byte divided by 255: a from the top byte, then r, g and b.
    void SetColor(unsigned int packed) { Self().color.SetFromPixel(packed); }
    void SetColor(const PELKColor& c) { Self().color = c; }
    // a keeps its value.
    void SetColor(float r, float g, float b)
    {
        PELKColor& color = Self().color;
        color.Set(color.a, r, g, b);
    }
    void SetTranslation(float x, float y, float z) { Self().translation.SetTranslation(x, y, z); }
    // Angles in radians about x, y and z.
    void SetRotation(float x, float y, float z) { Self().rotation.SetRotation(x, y, z); }
    void SetOption(int value) { Self().option = value; }

protected:
    MeshObjectSetters() = default;
    ~MeshObjectSetters() = default;

private:
    MeshObject& Self() { return static_cast<MeshObject&>(*this); }
};

} // namespace pelk::detail
