// The hash of the indexes that words of the program are looked up in: names, keywords, statement
// and function words, on every operand of every line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// FNV-1a, made in place: the words are a few characters long, and the library's general hash costs
// several times as much on them. Heterogeneous, so that a std::string_view is looked up in a table
// of std::string without a copy.
struct WordHash {
    using is_transparent = void;
    size_t operator()(std::string_view word) const {
        uint64_t hash = 14695981039346656037ull;
        for (const char ch : word) hash = (hash ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
        return static_cast<size_t>(hash);
    }
};
