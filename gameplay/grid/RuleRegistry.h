// The rules that board mechanics register with the board helpers when they load, by id; an id is never reused, so
// removing a rule twice or after a reset is harmless. Callers walk a copy, as a rule may add or remove rules.
#pragma once

#include <map>
#include <utility>

namespace gameplay {

template <typename Rule> class RuleRegistry {
public:
    int Add(Rule rule) {
        if (!rule) return 0;
        const int id = NextId();
        rules_.emplace(id, std::move(rule));
        return id;
    }
    void Remove(int id) { rules_.erase(id); }
    void Clear() { rules_.clear(); }
    bool Empty() const { return rules_.empty(); }
    std::map<int, Rule> Snapshot() const { return rules_; }

private:
    static int NextId() {
        static int next = 1;
        return next++;
    }
    std::map<int, Rule> rules_;
};

} // namespace gameplay
