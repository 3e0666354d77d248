// A table of values that depend only on their index, filled once on first use:
// the programs' vertex directions, the same for every body and every frame.
#pragma once

#include <array>
#include <cstddef>

// The N entries make(0) ... make(N - 1), computed on the first call. Each call
// site passes its own lambda, so each gets a table of its own.
template <std::size_t N, typename Make>
const auto& tableOnce(Make make)
{
    using Entry = decltype(make(std::size_t{0}));
    static const std::array<Entry, N> table = [&make] {
        std::array<Entry, N> entries{};
        for (std::size_t i = 0; i < N; ++i)
            entries[i] = make(i);
        return entries;
    }();
    return table;
}
