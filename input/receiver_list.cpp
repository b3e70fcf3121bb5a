#include "receiver_list.h"

#include "../detail/copy_name.h"

#include <cstring>
#include <iostream>

namespace pelk::detail {

namespace {

bool Named(const ReceiverEntry* entry, const char* name)
{
    return entry->name != nullptr && std::strcmp(entry->name, name) == 0;
}

} // namespace

ReceiverList::~ReceiverList()
{
    for (ReceiverEntry* entry = receivers; entry != nullptr;) {
        ReceiverEntry* const next = entry->next;
        delete[] entry->name;
        delete entry;
        entry = next;
    }
}

void ReceiverList::Add(void* receiver, const char* name)
{
    if (name == nullptr) {
        return;
    }
    for (const ReceiverEntry* entry = receivers; entry != nullptr; entry = entry->next) {
        if (Named(entry, name)) {
            std::cout << "Ya existe un receptor con ese identificador" << std::endl;
        }
    }
    auto* const entry = new ReceiverEntry{receiver, CopyName(name), nullptr};
    if (tail == nullptr) {
        receivers = entry;
    } else {
        tail->next = entry;
    }
    tail = entry;
}

void ReceiverList::Remove(const char* name)
{
    if (!HasLiveEntry()) {
        std::cout << "La lista esta vacia" << std::endl;
        return;
    }
    if (name == nullptr) {
        return;
    }
    ReceiverEntry* before = nullptr;
    for (ReceiverEntry* entry = receivers; entry != nullptr; before = entry, entry = entry->next) {
        if (Named(entry, name)) {
            Drop(before, entry);
            return;
        }
    }
}

void ReceiverList::Forget(const void* receiver)
{
    ReceiverEntry* before = nullptr;
    for (ReceiverEntry* entry = receivers; entry != nullptr;) {
        ReceiverEntry* const next = entry->next;
        if (entry->name != nullptr && entry->receiver == receiver) {
            Drop(before, entry);
            // During a walk the dropped entry is still linked and becomes the predecessor;
            // otherwise it is already deleted, and before must stay where it was.
            if (walks > 0) {
                before = entry;
            }
        } else {
            before = entry;
        }
        entry = next;
    }
}

void ReceiverList::Drop(ReceiverEntry* before, ReceiverEntry* entry)
{
    delete[] entry->name;
    entry->name = nullptr;
    entry->receiver = nullptr;
    if (walks == 0) {
        Unlink(before, entry);
    }
}

bool ReceiverList::HasLiveEntry() const
{
    for (const ReceiverEntry* entry = receivers; entry != nullptr; entry = entry->next) {
        if (entry->name != nullptr) {
            return true;
        }
    }
    return false;
}

void ReceiverList::Unlink(ReceiverEntry* before, ReceiverEntry* entry)
{
    if (before == nullptr) {
        receivers = entry->next;
    } else {
        before->next = entry->next;
    }
    // For a sole entry before is null, so tail and receivers both become null, which Add and
    // Deliver take as an empty list.
    if (tail == entry) {
        tail = before;
    }
    delete entry;
}

void ReceiverList::EndWalk()
{
    // A receiver that starts another delivery raises walks to 2. The inner end brings it to 1 and
    // frees nothing, because the outer loop still holds entry pointers.
    if (--walks > 0) {
        return;
    }
    ReceiverEntry* before = nullptr;
    for (ReceiverEntry* entry = receivers; entry != nullptr;) {
        ReceiverEntry* const next = entry->next;
        if (entry->name == nullptr) {
            Unlink(before, entry);
        } else {
            before = entry;
        }
        entry = next;
    }
}

} // namespace pelk::detail
