// Mechanics that hold balls not on the board yet (boxes stored in a tunnel, a gift box or an elevator's lower layer)
// or that make more balls than a box holds (multiplier gates) declare themselves while they exist. While any does, the
// balls still to come on the board are known only to be no more than the seats still free.
#pragma once

namespace gameplay {

struct BallSupply {
    static int UncountedSources() { return sources_; }
    static void Declare() { ++sources_; }
    static void Withdraw() {
        if (sources_ > 0) --sources_;
    }

private:
    static inline int sources_ = 0;
};

} // namespace gameplay
