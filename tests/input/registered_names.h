#pragma once

#include "input/receiver_entry.h"

#include <string>
#include <vector>

// The identifiers of a registry's entries, in list order.
inline std::vector<std::string> RegisteredNames(const ReceiverEntry* entry)
{
    std::vector<std::string> names;
    for (; entry != nullptr; entry = entry->next) {
        names.push_back(entry->name);
    }
    return names;
}
