#pragma once

#include "../math3d/color.h"
#include "../math3d/matrix4.h"
#include "camera.h"
#include "light.h"
#include "object3d.h"

// The camera chosen by the last PELKRaster::Render, engine-wide; none when no
// scene has rendered since the last scene was constructed or destroyed.
extern PELKCamera* currentCamera;

struct PELKObjectEntry {
    char* name;
    PELKObject3D* object;
    PELKObjectEntry* next;
};

struct PELKCameraEntry {
    char* name;
    PELKCamera* camera;
    PELKCameraEntry* next;
};

struct PELKLightEntry {
    char* name;
    PELKLight* light;
    int id;
    int on;
    PELKLightEntry* next;
};

// The scene: registries of named objects, cameras and lights, each a list
// newest first with its own copies of the names. It never creates, copies or
// destroys a member; members must outlive their registration. A name may be
// registered more than once: the newest entry of it is the one found.
class PELKRaster {
public:
    PELKRaster();
    virtual ~PELKRaster();

    PELKRaster(const PELKRaster&) = delete;
    PELKRaster& operator=(const PELKRaster&) = delete;

    // A null member or name registers nothing.
    void AddObject(PELKObject3D* object, const char* name);
    void AddLight(PELKLight* light, const char* name);
    void AddCamera(PELKCamera* camera, const char* name);
    // Remove the newest entry of that name; a name not registered changes nothing.
    void RemoveObject(const char* name);
    void RemoveLight(const char* name);
    void RemoveCamera(const char* name);
    void SetColor(const PELKColor& c);
    // Publishes the camera registered as name in currentCamera and draws every
    // object, newest first. With no camera of that name, currentCamera becomes
    // none and nothing is drawn.
    void Render(const char* name);
    // Appends the member names, objects, lights then cameras, to the log file.
    void Print(const char* path) const;

    PELKObjectEntry* objects;
    PELKCameraEntry* cameras;
    PELKLightEntry* lights;
    PELKObject3D* currentObject;
    int nextLightId;
    PELKColor color;
    PELKMatrix4 sceneMatrix;
};
