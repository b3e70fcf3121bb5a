/*
 * Stores per-object overrides in tables searched linearly by address, and links each table into
 * one global list once it holds its first entry. Set merges a change into an entry, Of copies one
 * out, and ForgetObjectSettings walks the list to erase an object's entries from the linked
 * tables. One mutex covers both the list and the entries; the atomic count and each table's own
 * flag let calls return before taking it.
 */
#include "object_settings.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace pelk::detail {

namespace {

// Constant-initialised: objects made or destroyed during static
// initialisation or destruction find them usable.
std::mutex listLock;
ObjectSettingsTable* firstListed = nullptr;
// Lets an object's destruction skip the lock while no renderer holds a setting.
std::atomic<int> listedCount{0};

template <typename T>
void Take(std::optional<T>& into, const std::optional<T>& change)
{
    // An empty field means no change, so a stored value can be replaced here but not cleared: with
    // opacity 0.5 stored, a change holding only wrap leaves 0.5.
    if (change.has_value()) {
        into = change;
    }
}

void Apply(ObjectSettings& into, const ObjectSettings& change)
{
    Take(into.shading, change.shading);
    Take(into.filter, change.filter);
    Take(into.wrap, change.wrap);
    Take(into.opacity, change.opacity);
}

} // namespace

ObjectSettingsTable::~ObjectSettingsTable()
{
    if (!listed) {
        return;
    }
    // Another thread may be walking the list in ForgetObjectSettings, so the unlinking needs the
    // lock.
    const std::lock_guard<std::mutex> lock(listLock);
    (previous != nullptr ? previous->next : firstListed) = next;
    if (next != nullptr) {
        next->previous = previous;
    }
    --listedCount;
}

void ObjectSettingsTable::Set(const PELKObject3D* object, const ObjectSettings& change)
{
    const std::lock_guard<std::mutex> lock(listLock);
    for (Entry& own : entries) {
        if (own.object == object) {
            Apply(own.settings, change);
            return;
        }
    }
    // Added before linking, so if push_back throws, an unlisted table stays unlisted and the count
    // stays right.
    entries.push_back({object, change});
    if (!listed) {
        next = firstListed;
        if (next != nullptr) {
            next->previous = this;
        }
        firstListed = this;
        listed = true;
        ++listedCount;
    }
}

ObjectSettings ObjectSettingsTable::Of(const PELKObject3D* object) const
{
    if (!listed) {
        return {};
    }
    const std::lock_guard<std::mutex> lock(listLock);
    for (const Entry& own : entries) {
        if (own.object == object) {
            return own.settings;
        }
    }
    return {};
}

void ForgetObjectSettings(const PELKObject3D* object)
{
    if (listedCount.load() == 0) {
        return;
    }
    const std::lock_guard<std::mutex> lock(listLock);
    // A table emptied here stays linked; only its destructor lowers listedCount.
    for (ObjectSettingsTable* table = firstListed; table != nullptr; table = table->next) {
        std::vector<ObjectSettingsTable::Entry>& entries = table->entries;
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [object](const ObjectSettingsTable::Entry& own) { return own.object == object; }),
                      entries.end());
    }
}

} // namespace pelk::detail
