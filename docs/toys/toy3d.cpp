// A 3D toy: a textured sphere and a cube, a camera and two lights, drawn by
// PELKRenderer into the frame; the arrows turn the camera around the scene.
// Escape ends it.
//
//   toy3d [frames]   (frames: stop after that many; until Escape when left out)
#include <pelk/pelk.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int WIDTH = 400;
constexpr int HEIGHT = 300;

class Keys : public iKeyboardReceiver {
public:
    void OnKeyDown(int key) override { Set(key, true); }
    void OnKeyUp(int key) override { Set(key, false); }

    bool left = false, right = false, escape = false;

private:
    void Set(int key, bool held)
    {
        if (key == PELKKey::LEFT) {
            left = held;
        } else if (key == PELKKey::RIGHT) {
            right = held;
        } else if (key == PELKKey::ESCAPE) {
            escape = escape || held;
        }
    }
};

std::string Shipped(const char* name)
{
    const std::string path = PELKDataPath(name);
    if (path.empty()) {
        std::fprintf(stderr, "toy3d: no se encuentra %s (carpeta de datos: %s)\n", name, pelk::DataFolder().c_str());
    }
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::atoi(argv[1]) : -1;
    const std::string sphereMesh = Shipped("sphere.mesh");
    const std::string sphereTexture = Shipped("sphere.tga");
    const std::string cubeMesh = Shipped("cube.mesh");
    if (sphereMesh.empty() || sphereTexture.empty() || cubeMesh.empty()) {
        return 1;
    }

    PELKItem sphere; // a mesh object: the mesh, a texture, a place
    sphere.LoadMesh(sphereMesh.c_str());
    sphere.LoadTexture(sphereTexture.c_str());
    PELKItem cube;
    cube.LoadMesh(cubeMesh.c_str());
    cube.SetColor(0.95f, 0.55f, 0.2f);
    cube.SetTranslation(3.0f, 0.0f, 0.0f);

    PELKLight sun;
    sun.SetDirectional(-0.4f, -0.6f, -0.7f, PELKColor(0.0f, 1.0f, 0.96f, 0.9f));
    PELKLight lamp;
    lamp.SetPoint(6.0f, 8.0f, 10.0f, PELKColor(0.0f, 0.6f, 0.7f, 1.0f));
    lamp.SetFactor(0.4f);

    PELKCamera camera;
    camera.SetViewParameters(WIDTH, HEIGHT, 0.5f, 1.0f, 100.0f);
    camera.SetTarget(1.5f, 0.0f, 0.0f);

    PELKRaster scene; // the registry the renderer reads: objects, lights, cameras by name
    scene.SetColor(PELKColor(0.0f, 0.15f, 0.15f, 0.2f)); // ambient light
    scene.AddObject(&sphere, "esfera");
    scene.AddObject(&cube, "cubo");
    scene.AddLight(&sun, "sol");
    scene.AddLight(&lamp, "lampara");
    scene.AddCamera(&camera, "principal");

    PELKRenderer renderer;
    renderer.SetObjectShading(&cube, SHADING_FLAT); // the sphere keeps smooth shading

    PELKBuffer frame(WIDTH, HEIGHT);
    PELKScreen::SetWindowed(1);
    PELKScreen::Open("toy3d", WIDTH, HEIGHT, 32, 0);
    PELKScreen::SetSource(frame.GetPixels());
    PELKScreen::SetFrameRate(30);
    PELKInput input;
    Keys keys;
    input.keyboard->AddReceiver(&keys, "teclas");

    float heading = 0.3f; // the camera's angle around the scene, radians
    for (int shown = 0; !keys.escape && (frames < 0 || shown < frames); ++shown) {
        heading += 0.05f * float(keys.right - keys.left);
        camera.SetPosition(1.5f + 8.0f * std::sin(heading), 3.0f, 8.0f * std::cos(heading));
        camera.UpdateView(); // the view is built from position and target
        sphere.SetRotation(0.0f, 0.04f * float(shown), 0.0f);
        cube.SetRotation(0.02f * float(shown), 0.05f * float(shown), 0.0f);

        frame.Clear(0x101820);
        renderer.Render(scene, "principal", &frame);
        PELKScreen::Present();
        input.Poll();
    }

    input.keyboard->RemoveReceiver("teclas");
    PELKScreen::DetachSource();
    PELKScreen::Close();
    return 0;
}
