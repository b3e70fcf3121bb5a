#pragma once

// Placeholder class of the 3D layer; it holds nothing.
class PELKUtils3d {
public:
    virtual ~PELKUtils3d() = default;
};
