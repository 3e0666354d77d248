// Stream assertions: fold the common head and tail of two call streams and
// show what differs between them as a small diff.
#include "callmatch.h"

#include <algorithm>
#include <sstream>

namespace glrec {

constexpr size_t CONTEXT_LINES = 3;   // equal calls shown around a difference
constexpr size_t MAX_DIFF_LINES = 24; // differing calls shown per side

// Prints the half-open range [from, to) under the stream's own indices; an empty range prints
// nothing. Of 30 differing calls it shows 24, then "... 6 more".
static void printRun(std::ostringstream& out, char mark, const std::vector<Call>& stream,
                     size_t from, size_t to)
{
    const size_t shownTo = std::min(to, from + MAX_DIFF_LINES);
    for (size_t i = from; i < shownTo; ++i)
        out << mark << " #" << i << "  " << format(stream[i]) << "\n";
    if (shownTo < to)
        out << mark << " ... " << (to - shownTo) << " more\n";
}

::testing::AssertionResult sameCalls(const std::vector<Call>& expected,
                                     const std::vector<Call>& recorded)
{
    size_t head = 0;
    while (head < expected.size() && head < recorded.size() && expected[head] == recorded[head])
        ++head;
    if (head == expected.size() && head == recorded.size())
        return ::testing::AssertionSuccess();

    // The bound of size minus head keeps a call already in the head out of the tail. Expected A A
    // against recorded A A A gives head 2 and tail 0, so only recorded #2 shows as extra.
    size_t tail = 0;
    while (tail < expected.size() - head && tail < recorded.size() - head
           && expected[expected.size() - 1 - tail] == recorded[recorded.size() - 1 - tail])
        ++tail;

    std::ostringstream out;
    out << "call streams differ: expected " << expected.size() << " calls, recorded "
        << recorded.size() << "; first difference at #" << head << "\n";
    // size_t is unsigned, so a head of 2 minus 3 would wrap to a huge index; short heads start at
    // 0.
    for (size_t i = head > CONTEXT_LINES ? head - CONTEXT_LINES : 0; i < head; ++i)
        out << "  #" << i << "  " << format(expected[i]) << "\n";
    printRun(out, '-', expected, head, expected.size() - tail);
    printRun(out, '+', recorded, head, recorded.size() - tail);
    // These trailing calls carry expected's indices, which differ from recorded's when the lengths
    // differ.
    const size_t after = expected.size() - tail;
    for (size_t i = after; i < expected.size() && i < after + CONTEXT_LINES; ++i)
        out << "  #" << i << "  " << format(expected[i]) << "\n";
    if (tail > CONTEXT_LINES)
        out << "  ... " << (tail - CONTEXT_LINES) << " more equal calls\n";
    return ::testing::AssertionFailure() << out.str();
}

::testing::AssertionResult callsAt(const std::vector<Call>& stream, size_t at,
                                   const std::vector<Call>& part)
{
    // An index equal to the size passes and gives an empty window, which matches only an empty
    // part.
    if (at > stream.size())
        return ::testing::AssertionFailure()
               << "stream has " << stream.size() << " calls, none at #" << at;
    // Clamped to the stream's end, so a part running past it is reported as missing calls.
    const size_t end = std::min(stream.size(), at + part.size());
    std::vector<Call> window(stream.begin() + at, stream.begin() + end);
    auto result = sameCalls(part, window);
    // The diff counts from the window's start; adding this offset gives the stream position.
    if (!result)
        result << "(window starting at #" << at << " of the stream)";
    return result;
}

}  // namespace glrec
