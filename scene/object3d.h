#pragma once

// Base of the drawable 3D objects a scene holds. Drawing is not part of the
// engine: Draw does nothing here and in the engine's own objects.
class PELKObject3D {
public:
    virtual ~PELKObject3D();
    virtual void Draw();
};
