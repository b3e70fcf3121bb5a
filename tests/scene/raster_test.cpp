/*
 * Checks a scene that keeps objects, lights and cameras in linked lists, found by name and with
 * the newest at the head. Render looks up a camera, publishes it in the global currentCamera and
 * then calls Draw on the objects. Recording objects note each call and the camera visible at that
 * moment, so the tests can see both order and timing. The global is shared by all scenes, so
 * constructing or destroying one affects the others.
 */
#include "scene/raster.h"

#include "support/text_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Records the order of Draw calls and the camera each one saw.
class RecordingObject : public PELKObject3D {
public:
    // The label is the object's own, but the two vectors are references to the caller's and must
    // outlive it.
    RecordingObject(std::string label, std::vector<std::string>& drawn, std::vector<PELKCamera*>& cameras)
        : label(std::move(label)), drawn(drawn), cameras(cameras)
    {
    }
    void Draw() override
    {
        drawn.push_back(label);
        cameras.push_back(currentCamera);
    }

private:
    std::string label;
    std::vector<std::string>& drawn;
    std::vector<PELKCamera*>& cameras;
};

class RasterTest : public testing::Test {
protected:
    void SetUp() override { std::remove(log.c_str()); }
    void TearDown() override { std::remove(log.c_str()); }

    // Declared before the recorders that refer to them, so they are built first and destroyed
    // last.
    std::vector<std::string> drawn;
    std::vector<PELKCamera*> seen;
    RecordingObject a{"A", drawn, seen}, b{"B", drawn, seen}, c{"C", drawn, seen};
    PELKCamera near, far;
    PELKLight l1, l2, l3;
    const std::string log = TestFileName(".log");
};

TEST_F(RasterTest, ObjectsAreDrawnAndPrintedNewestFirst)
{
    PELKRaster scene;
    scene.AddObject(&a, "A");
    scene.AddObject(&b, "B");
    scene.AddObject(&c, "C");
    scene.AddCamera(&near, "main");
    scene.Render("main");
    EXPECT_EQ(drawn, (std::vector<std::string>{"C", "B", "A"}));
    // The camera was published before the first Draw, as all three calls saw it.
    EXPECT_EQ(seen, (std::vector<PELKCamera*>{&near, &near, &near}));
    EXPECT_EQ(currentCamera, &near);
    // Rendering leaves this at the last object drawn, which is the oldest.
    EXPECT_EQ(scene.currentObject, &a);

    scene.AddLight(&l1, "sun");
    scene.AddCamera(&far, "far");
    scene.Print(log.c_str());
    // Lights come before cameras whatever the order of adding, and within each list the newest
    // comes first, so "far" precedes "main".
    EXPECT_EQ(ReadLines(log), (std::vector<std::string>{"Lista de objetos:", "obj-->C", "obj-->B", "obj-->A",
                                                        "Lista de luces:", "obj-->sun",
                                                        "Lista de camaras:", "obj-->far", "obj-->main", "FIN"}));
}

TEST_F(RasterTest, EmptyScenePrintsFourLines)
{
    const PELKRaster scene;
    scene.Print(log.c_str());
    EXPECT_EQ(ReadLines(log),
              (std::vector<std::string>{"Lista de objetos:", "Lista de luces:", "Lista de camaras:", "FIN"}));
}

TEST_F(RasterTest, NamesArePrintedAsLiteralText)
{
    PELKRaster scene;
    scene.AddObject(&a, "50% %s %n");
    scene.Print(log.c_str());
    // Index 0 is the heading of the object list.
    EXPECT_EQ(ReadLines(log).at(1), "obj-->50% %s %n");
}

TEST_F(RasterTest, TheNewestOfTwoEqualNamesIsFoundAndRemovedFirst)
{
    PELKRaster scene;
    scene.AddCamera(&near, "cam");
    scene.AddCamera(&far, "cam");
    scene.Render("cam");
    EXPECT_EQ(currentCamera, &far);
    // Removal picks the same entry that lookup finds, which uncovers the older camera of that
    // name. The second removal empties the list.
    scene.RemoveCamera("cam");
    scene.Render("cam");
    EXPECT_EQ(currentCamera, &near);
    scene.RemoveCamera("cam");
    EXPECT_EQ(scene.cameras, nullptr);
}

TEST_F(RasterTest, RemovingFromTheMiddleKeepsTheRest)
{
    PELKRaster scene;
    scene.AddObject(&a, "A");
    scene.AddObject(&b, "B");
    scene.AddObject(&c, "C");
    scene.AddCamera(&near, "main");
    // B is unlinked from between two entries, then C from the head. Adding C again puts it in
    // front of A.
    scene.RemoveObject("B");
    scene.RemoveObject("C");
    scene.AddObject(&c, "C");
    scene.Render("main");
    EXPECT_EQ(drawn, (std::vector<std::string>{"C", "A"}));
}

TEST_F(RasterTest, LightIdsAreNeverReused)
{
    PELKRaster scene;
    scene.AddLight(&l1, "L1");
    scene.AddLight(&l2, "L2");
    scene.AddLight(&l3, "L3");
    // Each light goes to the head, so ids fall from 2 to 0 along the list.
    EXPECT_EQ(scene.lights->id, 2);
    EXPECT_EQ(scene.lights->next->id, 1);
    EXPECT_EQ(scene.lights->next->next->id, 0);
    EXPECT_EQ(scene.lights->on, 1);
    scene.RemoveLight("L2");
    // Removing L2 freed id 1, but the counter only moves forward, so the same light comes back as
    // 3.
    scene.AddLight(&l2, "L2");
    EXPECT_EQ(scene.lights->id, 3);
    EXPECT_EQ(scene.nextLightId, 4);
}

TEST_F(RasterTest, NamesAreCopiedExactly)
{
    char name[] = "camera";
    PELKRaster scene;
    scene.AddCamera(&near, name);
    // Overwrites the caller's buffer with a text of equal length; the scene must still know the
    // camera by its first name.
    std::strcpy(name, "other!");
    EXPECT_STREQ(scene.cameras->name, "camera");
    scene.Render("camera");
    EXPECT_EQ(currentCamera, &near);
    scene.Render("Camera");
    EXPECT_EQ(currentCamera, nullptr) << "names are compared case by case";
}

TEST_F(RasterTest, UnknownNamesChangeNothing)
{
    PELKRaster scene;
    scene.RemoveObject("none");
    scene.RemoveLight("none");
    scene.RemoveCamera("none");
    scene.AddObject(&a, "A");
    scene.AddCamera(&near, "main");
    // Differs from "A" only in case, so it matches nothing. A null name likewise removes nothing.
    scene.RemoveObject("a");
    scene.RemoveCamera(nullptr);
    scene.Render("main");
    EXPECT_EQ(drawn, (std::vector<std::string>{"A"}));
}

TEST_F(RasterTest, AnUnregisteredCameraDrawsThroughNoCamera)
{
    PELKRaster scene;
    scene.AddObject(&a, "A");
    scene.AddCamera(&near, "main");
    scene.Render("main");
    scene.Render("missing");
    EXPECT_EQ(currentCamera, nullptr);
    // Still the single entry from the first Render: without a camera no object is drawn, and the
    // old camera does not stay published.
    EXPECT_EQ(drawn, (std::vector<std::string>{"A"}));
    scene.Render(nullptr);
    EXPECT_EQ(currentCamera, nullptr);

    PELKRaster empty;
    empty.Render("main");
    EXPECT_EQ(currentCamera, nullptr);
}

TEST_F(RasterTest, NullMembersOrNamesAreNotRegistered)
{
    PELKRaster scene;
    scene.AddObject(nullptr, "A");
    scene.AddObject(&a, nullptr);
    scene.AddCamera(nullptr, "main");
    scene.AddLight(nullptr, "sun");
    EXPECT_EQ(scene.objects, nullptr);
    EXPECT_EQ(scene.cameras, nullptr);
    EXPECT_EQ(scene.lights, nullptr);
    // A rejected light uses up no id.
    EXPECT_EQ(scene.nextLightId, 0);
}

TEST_F(RasterTest, RenderWithNoObjectsOnlyPublishesTheCamera)
{
    PELKRaster scene;
    scene.AddCamera(&far, "far");
    scene.Render("far");
    EXPECT_EQ(currentCamera, &far);
    EXPECT_EQ(scene.currentObject, nullptr);
}

TEST_F(RasterTest, ConstructingOrDestroyingASceneResetsTheCurrentCamera)
{
    auto scene = std::make_unique<PELKRaster>();
    scene->AddCamera(&near, "main");
    scene->AddObject(&a, "A");
    scene->AddLight(&l1, "sun");
    scene->Render("main");
    {
        // Constructing a second scene clears the global although the first scene is alive and
        // still has its camera.
        const PELKRaster other;
        EXPECT_EQ(currentCamera, nullptr);
    }
    // Publishes the camera again; without this the check after the destruction would pass on the
    // null left from the block above.
    scene->Render("main");
    scene.reset();
    EXPECT_EQ(currentCamera, nullptr);
    // The members outlive the scene untouched.
    near.SetPosition(1, 2, 3);
    l1.SetFactor(0.25f);
    a.Draw();
    EXPECT_EQ(drawn.back(), "A");
}

TEST_F(RasterTest, SetColorStoresTheSceneColor)
{
    PELKRaster scene;
    scene.SetColor(PELKColor(1, 0.5f, 0.25f, 0));
    EXPECT_EQ(scene.color.a, 1.0f);
    EXPECT_EQ(scene.color.g, 0.25f);
    // This matrix does not start as the identity, unlike those of a new item.
    EXPECT_EQ(scene.sceneMatrix.m[0][0], 0.0f);
}

} // namespace
