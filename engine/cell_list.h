#pragma once

#include <cstdint>

// Fixed-size cell lists with a separate count of used entries.
namespace shtormal {

inline bool InList(const std::int32_t* list, std::int32_t count, int c) {
    for (std::int32_t i = 0; i < count; ++i)
        if (list[i] == c) return true;
    return false;
}

// Appends c unless the list is full; no list of a dealt game ever fills up,
// so the check only keeps a broken state from writing past the array.
template <int Capacity>
inline void Append(std::int32_t (&list)[Capacity], std::int32_t& count, int c) {
    if (count >= 0 && count < Capacity) list[count++] = c;
}

template <int Capacity>
inline void Fill(std::int32_t (&list)[Capacity], std::int32_t value) {
    for (auto& entry : list) entry = value;
}

}  // namespace shtormal
