// The benchmark binary counts allocations with the same replaced operator new as the tests.
#include "../tests/support/AllocationCounter.cpp"
