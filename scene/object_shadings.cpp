/*
 * Maps object addresses to a shading mode, one small table per renderer, with the tables in use
 * joined in a doubly linked global list. Set stores or overwrites a mode and links its table the
 * first time, ModeOf looks a mode up, and ForgetObjectShadings erases one address from the linked
 * tables. List and entries share a mutex.
 */
#include "object_shadings.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace pelk::detail {

namespace {

// Constant-initialised: objects made or destroyed during static
// initialisation or destruction find them usable.
std::mutex listLock;
ObjectShadings* firstListed = nullptr;
// Lets an object's destruction skip the lock while no renderer holds a mode.
std::atomic<int> listedCount{0};

} // namespace

ObjectShadings::~ObjectShadings()
{
    // A table that never stored a mode is in no list, so there is nothing to unlink and no lock to
    // take.
    if (!listed) {
        return;
    }
    const std::lock_guard<std::mutex> lock(listLock);
    (previous != nullptr ? previous->next : firstListed) = next;
    if (next != nullptr) {
        next->previous = previous;
    }
    --listedCount;
}

void ObjectShadings::Set(const PELKObject3D* object, int mode)
{
    const std::lock_guard<std::mutex> lock(listLock);
    for (Entry& own : entries) {
        if (own.object == object) {
            // Overwriting keeps one entry per object, which lets ModeOf stop at the first match.
            own.mode = mode;
            return;
        }
    }
    entries.push_back({object, mode});
    if (!listed) {
        next = firstListed;
        if (next != nullptr) {
            next->previous = this;
        }
        // The new table becomes the head and its previous stays null, which is how the destructor
        // knows to move firstListed instead of a neighbour's next.
        firstListed = this;
        listed = true;
        ++listedCount;
    }
}

int ObjectShadings::ModeOf(const PELKObject3D* object, int fallback) const
{
    if (!listed) {
        return fallback;
    }
    const std::lock_guard<std::mutex> lock(listLock);
    for (const Entry& own : entries) {
        if (own.object == object) {
            return own.mode;
        }
    }
    return fallback;
}

void ForgetObjectShadings(const PELKObject3D* object)
{
    if (listedCount.load() == 0) {
        return;
    }
    const std::lock_guard<std::mutex> lock(listLock);
    for (ObjectShadings* table = firstListed; table != nullptr; table = table->next) {
        std::vector<ObjectShadings::Entry>& entries = table->entries;
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [object](const ObjectShadings::Entry& own) { return own.object == object; }),
                      entries.end());
    }
}

} // namespace pelk::detail
