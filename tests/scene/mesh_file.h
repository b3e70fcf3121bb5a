#pragma once

#include "scene/item.h"
#include "support/text_files.h"

#include <cstdio>
#include <string>

// Writes a mesh file of the running test's own and loads it into a mesh object.
class MeshFileTest : public testing::Test {
protected:
    void TearDown() override { std::remove(path.c_str()); }

    template <class MeshObject>
    void Load(MeshObject& object, const std::string& text)
    {
        WriteText(path, text);
        object.LoadMesh(path.c_str());
    }

    const std::string path = TestFileName(".mesh");
};

// The triangle with texture coordinates of the format's description.
inline const char* const TEXTURED_TRIANGLE = "mesh Triangle\n"
                                             "textured 1\n"
                                             "vertices 3\n"
                                             "[0.0,0.0,0.0]\n"
                                             "[1.0,0.0,0.0]\n"
                                             "[0.0,1.0,0.0]\n"
                                             "faces 1\n"
                                             "[0 1 2]0\n"
                                             "(0.0,0.0)\n"
                                             "(1.0,0.0)\n"
                                             "(0.0,1.0)\n";
