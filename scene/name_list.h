#pragma once

#include <cstring>

namespace pelk::detail {

// The scene's registries are singly linked lists, newest first, of entries
// with an owned name copy (CopyName) and a next pointer. These walk any of them.

template <class Entry>
void PushFront(Entry*& head, Entry* entry)
{
    entry->next = head;
    head = entry;
}

// The newest entry of that name, or none.
template <class Entry>
Entry* FindNewest(Entry* head, const char* name)
{
    for (Entry* entry = head; entry != nullptr; entry = entry->next) {
        if (std::strcmp(entry->name, name) == 0) {
            return entry;
        }
    }
    return nullptr;
}

// Unlinks and releases the newest entry of that name; an unknown name changes nothing.
template <class Entry>
void RemoveNewest(Entry*& head, const char* name)
{
    for (Entry** link = &head; *link != nullptr; link = &(*link)->next) {
        Entry* entry = *link;
        if (std::strcmp(entry->name, name) == 0) {
            *link = entry->next;
            delete[] entry->name;
            delete entry;
            return;
        }
    }
}

template <class Entry>
void ReleaseAll(Entry*& head)
{
    while (head != nullptr) {
        Entry* entry = head;
        head = entry->next;
        delete[] entry->name;
        delete entry;
    }
}

} // namespace pelk::detail
