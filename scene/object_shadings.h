#pragma once

#include <vector>

class PELKObject3D;

namespace pelk::detail {

// One renderer's shading modes for single objects, kept by address. Every
// table holding a mode is listed where ~PELKObject3D finds it
// (ForgetObjectShadings), so a mode dies with its object and a new object
// made at the same address starts without one. The list and the tables'
// entries are guarded by one lock, as objects may die on any thread.
class ObjectShadings {
public:
    ObjectShadings() = default;
    ~ObjectShadings();

    ObjectShadings(const ObjectShadings&) = delete;
    ObjectShadings& operator=(const ObjectShadings&) = delete;

    void Set(const PELKObject3D* object, int mode);
    // The object's own mode, or fallback when it has none.
    int ModeOf(const PELKObject3D* object, int fallback) const;

private:
    friend void ForgetObjectShadings(const PELKObject3D* object);

    struct Entry {
        const PELKObject3D* object;
        int mode;
    };
    std::vector<Entry> entries;
    // Written only by the renderer's own thread, under the lock.
    bool listed = false;
    ObjectShadings* previous = nullptr;
    ObjectShadings* next = nullptr;
};

// Drops the object's mode from every table; the object is being destroyed.
void ForgetObjectShadings(const PELKObject3D* object);

} // namespace pelk::detail
