// What a program meets when it uses the engine wrongly: every wrong use
// below gives a status or a message that says what went wrong, and the
// program goes on. A point outside an image is a broken precondition: builds
// without NDEBUG end the program there with a message naming the call and the
// point, release builds keep those calls unchecked (their rows are skipped).
#include "display/screen.h"
#include "drawing/buffer.h"
#include "drawing/text_writer.h"
#include "input/input_layer.h"
#include "platform/memory/display_memory.h"
#include "scene/camera.h"
#include "scene/item.h"
#include "scene/raster.h"
#include "scene/renderer.h"
#include "scene/spline.h"
#include "support/scratch_dir.h"
#include "support/text_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

namespace memory = pelk::memory_display;

#ifdef NDEBUG
constexpr bool POINTS_CHECKED = false;
#else
constexpr bool POINTS_CHECKED = true;
#endif

// One row of the table: the test runs use on a freshly reset display and holds seen against the
// outcome.
struct WrongUse {
    // Becomes the suffix of the generated test's name, so it has to be unique and made of letters,
    // digits and underscores.
    const char* name;
    // Makes the wrong use and tells what the program can see afterwards.
    std::function<std::string()> use;
    // What it sees; for a use that ends the program, the message it ends with.
    std::string seen;
    // Decides how seen is read: when false it is compared whole with the text use returns, when
    // true it is a regular expression searched for in the error output of a child process.
    bool endsProgram;
};

std::string Describe(LoadResult result)
{
    // The numeric value of the status picks the name, so this list must keep the order of the
    // enumerators and grow with them; a value past its end would read outside the array.
    const char* const names[] = {"Opened", "NotFound", "NotRegularFile", "Malformed", "CutShort"};
    std::string text = names[static_cast<int>(result.status)];
    return result.line == 0 ? text : text + " at line " + std::to_string(result.line);
}

std::string Describe(TGAStatus status)
{
    const char* const names[] = {"Decoded", "CutShort", "NotDecoded", "ColorMapped", "Unreadable", "TooLarge"};
    return names[static_cast<int>(status)];
}

// Loads into a new item, so the face count shows whether a failed load left a partly read mesh
// behind.
std::string MeshLoad(const char* path)
{
    PELKItem item;
    const LoadResult result = item.LoadMeshWithStatus(path);
    return Describe(result) + ", " + std::to_string(item.faceCount) + " faces";
}

// The 4 x 3 size matters to the rows: their expected messages quote it, and x = 4 is the first
// column outside.
std::string OpenScreen()
{
    return "Open " + std::to_string(PELKScreen::Open("t", 4, 3, 32, 0));
}

class WrongUseTest : public testing::TestWithParam<WrongUse> {
protected:
    void SetUp() override { memory::Reset(); }
    void TearDown() override
    {
        // The screen is closed before the device under it is reset. Rows that never opened a
        // screen pass here too.
        PELKScreen::Close();
        memory::Reset();
    }

    ScratchDir scratch{"wrong-use"};
};

TEST_P(WrongUseTest, TellsWhatWentWrongAndCrashesNothing)
{
    const WrongUse& c = GetParam();
    if (!c.endsProgram) {
        EXPECT_EQ(c.use(), c.seen);
    } else if (POINTS_CHECKED) {
        // The use runs in a child process, so the tests that follow still run. The message is
        // matched as a regular expression, which is why the rows escape its parentheses.
        EXPECT_DEATH(c.use(), c.seen);
    } else {
        GTEST_SKIP() << "built with NDEBUG: points are not checked";
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, WrongUseTest, testing::Values(
    WrongUse{"MissingImage", [] {
        PELKBuffer image;
        const TGAStatus status = image.LoadTGAWithStatus("missing.tga");
        return Describe(status) + ", " + std::to_string(image.width) + " x " + std::to_string(image.height);
    }, "Unreadable, 0 x 0", false},
    WrongUse{"MissingFontSheet", [] { return Describe(PELKWriter().LoadFontWithStatus("missing.tga")); },
             "NotFound", false},
    WrongUse{"MissingMesh", [] { return MeshLoad("missing.mesh"); }, "NotFound, 0 faces", false},
    WrongUse{"FolderAsMesh", [] { return MeshLoad("."); }, "NotRegularFile, 0 faces", false},
    WrongUse{"MeshNamingAMissingVertex", [] {
        WriteText("bad.mesh", "mesh T\ntextured 0\nvertices 3\n[0,0,0]\n[1,0,0]\n[0,1,0]\nfaces 1\n[0 1 3]0\n");
        return MeshLoad("bad.mesh");
    }, "Malformed at line 8, 0 faces", false},
    WrongUse{"MeshCutShort", [] {
        WriteText("short.mesh", "mesh T\ntextured 0\nvertices 3\n[0,0,0]\n");
        return MeshLoad("short.mesh");
    }, "CutShort at line 5, 0 faces", false},
    WrongUse{"MissingPath", [] {
        PELKSpline path;
        const LoadResult result = path.LoadPathWithStatus("missing.path");
        return Describe(result) + ", " + std::to_string(path.GetSampleCount()) + " samples";
    }, "NotFound, 0 samples", false},
    WrongUse{"CameraWithoutAView", [] {
        PELKCamera camera;
        camera.SetViewParameters(4, 3, 1.0f, 1.0f, 100.0f);
        PELKRaster scene;
        // Registered under the very name Render asks for, so an unknown name is not what the 0
        // reports.
        scene.AddCamera(&camera, "sin vista");
        PELKBuffer target(4, 3);
        return "Render " + std::to_string(PELKRenderer().Render(scene, "sin vista", &target));
    }, "Render 0", false},
    WrongUse{"OpenWithoutADisplay", [] {
        // Has to come before the open it makes fail. Open still returns 1; the missing display
        // shows in DisplayOpen and in the frame count, which stays 0 after Present.
        memory::FailNextOpen();
        const std::string opened = OpenScreen();
        PELKScreen::Present();
        return opened + ", DisplayOpen " + std::to_string(PELKScreen::DisplayOpen()) + ", frames shown " +
               std::to_string(memory::FramesShown());
    }, "Open 1, DisplayOpen 0, frames shown 0", false},
    WrongUse{"ScreenPixelsBeforeOpen", [] {
        // No screen is open, so neither this write nor the Clear has pixels to change: GetPixel
        // gives 0 and not 5.
        PELKScreen::PutPixel(1, 1, 5);
        PELKScreen::Clear(5);
        return "GetPixel " + std::to_string(PELKScreen::GetPixel(1, 1)) + ", Present " +
               std::to_string(PELKScreen::Present());
    }, "GetPixel 0, Present 1", false},
    WrongUse{"ScreenPutPixelOutside", [] {
        OpenScreen();
        PELKScreen::PutPixel(4, 1, 5);
        return std::string();
    }, "PELKScreen::PutPixel: el punto \\(4, 1\\) esta fuera de la imagen de 4 x 3", true},
    WrongUse{"BufferPutPixelOutside", [] {
        PELKBuffer image(4, 3);
        image.PutPixel(0, -1, 5);
        return std::string();
    }, "PELKBuffer::PutPixel: el punto \\(0, -1\\) esta fuera de la imagen de 4 x 3", true},
    WrongUse{"SecondInputLayer", [] {
        PELKInput first;
        // Capturing starts once the first layer exists, so the text holds what the second one
        // prints and nothing from the first.
        testing::internal::CaptureStdout();
        PELKInput second;
        // A refused layer has null registries, and polling it must still be harmless.
        second.Poll();
        const std::string printed = testing::internal::GetCapturedStdout();
        const bool none = second.keyboard == nullptr && second.mouse == nullptr;
        return printed + "current " + (PELKInput::instance == &first ? "first" : "second") + ", registries " +
               (none ? "none" : "made");
    }, "Capa de entrada ya inicializada\ncurrent first, registries none", false},
    WrongUse{"CloseRequestWithAHandler", [] {
        OpenScreen();
        int requests = 0;
        // Closes the screen from inside the handler; by the time Present returns, the handler has
        // run exactly once and no display is open.
        memory::OnClose([&requests] {
            ++requests;
            PELKScreen::Close();
        });
        memory::PostClose();
        PELKScreen::Present();
        return "requests " + std::to_string(requests) + ", DisplayOpen " + std::to_string(PELKScreen::DisplayOpen());
    }, "requests 1, DisplayOpen 0", false}),
    [](const testing::TestParamInfo<WrongUse>& info) { return info.param.name; });
// clang-format on

} // namespace
