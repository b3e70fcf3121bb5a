#pragma once

#include <optional>
#include <vector>

class PELKObject3D;

namespace pelk::detail {

// What one object set for itself in a renderer; an empty field takes the
// renderer's setting.
struct ObjectSettings {
    std::optional<int> shading;
    std::optional<int> filter; // below 0 also takes the renderer's
    std::optional<int> wrap;   // below 0 also takes the renderer's
    std::optional<float> opacity;
};

// One renderer's settings for single objects, kept by address. Every table
// holding settings is listed where ~PELKObject3D finds it
// (ForgetObjectSettings), so the settings die with their object and a new
// object made at the same address starts without any. The list and the
// tables' entries are guarded by one lock, as objects may die on any thread.
class ObjectSettingsTable {
public:
    ObjectSettingsTable() = default;
    ~ObjectSettingsTable();

    ObjectSettingsTable(const ObjectSettingsTable&) = delete;
    ObjectSettingsTable& operator=(const ObjectSettingsTable&) = delete;

    // Sets the fields change holds; the object's other settings stay.
    void Set(const PELKObject3D* object, const ObjectSettings& change);
    // A copy of the object's settings, all empty when it has none.
    ObjectSettings Of(const PELKObject3D* object) const;

private:
    friend void ForgetObjectSettings(const PELKObject3D* object);

    struct Entry {
        const PELKObject3D* object;
        ObjectSettings settings;
    };
    std::vector<Entry> entries;
    // Written only by the renderer's own thread, under the lock.
    bool listed = false;
    ObjectSettingsTable* previous = nullptr;
    ObjectSettingsTable* next = nullptr;
};

// Drops the object's settings from every table; the object is being destroyed.
void ForgetObjectSettings(const PELKObject3D* object);

} // namespace pelk::detail
