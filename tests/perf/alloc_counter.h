// Counts the heap allocations a piece of code makes: every global operator new
// and, outside AddressSanitizer builds, malloc and its relatives.
#pragma once

namespace alloc {

void startCounting();
// Stop counting; the number of allocations since startCounting.
long stopCounting();

// The number of allocations that procedure() makes.
template <typename Procedure>
long allocationsDuring(Procedure&& procedure)
{
    startCounting();
    procedure();
    return stopCounting();
}

}  // namespace alloc
