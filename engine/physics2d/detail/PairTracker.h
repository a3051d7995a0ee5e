#pragma once
// The set of overlapping trigger pairs from one physics step to the next, keyed by the colliders'
// instance ids. Both physics worlds diff with it (header only, no link dependency): a pair is
// "announced" once its begin was sent, and only announced pairs send an end.
#include <algorithm>
#include <vector>

namespace engine::physics2d::detail {

class PairTracker {
public:
    struct Pair {
        int a = 0, b = 0;  // a < b
        bool announced = false;
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool SameAs(const Pair& o) const { return a == o.a && b == o.b; }
    };
    static Pair Of(int x, int y) { return {std::min(x, y), std::max(x, y)}; }

    // Makes `now` (any order, duplicates allowed) the current set; fills what ended (announced
    // only) and what began.
    void Update(std::vector<Pair> now, std::vector<Pair>& ended, std::vector<Pair>& begun) {
        std::sort(now.begin(), now.end());
        now.erase(std::unique(now.begin(), now.end(), [](const Pair& x, const Pair& y) { return x.SameAs(y); }),
                  now.end());
        size_t i = 0, j = 0;
        while (i < pairs_.size() || j < now.size()) {
            if (j == now.size() || (i < pairs_.size() && pairs_[i] < now[j])) {
                if (pairs_[i].announced) ended.push_back(pairs_[i]);
                ++i;
            } else if (i == pairs_.size() || now[j] < pairs_[i]) {
                begun.push_back(now[j++]);
            } else {
                now[j++].announced = pairs_[i++].announced;
            }
        }
        pairs_ = std::move(now);
    }

    // Marks a begun pair announced; false when it ended meanwhile (a callback moved it away).
    bool Announce(const Pair& p) {
        auto it = std::lower_bound(pairs_.begin(), pairs_.end(), p);
        if (it == pairs_.end() || !it->SameAs(p)) return false;
        it->announced = true;
        return true;
    }

    // Drops every pair of `id`; returns the partners of the announced ones.
    std::vector<int> Remove(int id) {
        std::vector<int> partners;
        std::erase_if(pairs_, [&](const Pair& p) {
            if (p.a != id && p.b != id) return false;
            if (p.announced) partners.push_back(p.a == id ? p.b : p.a);
            return true;
        });
        return partners;
    }

    size_t Count() const { return pairs_.size(); }

private:
    std::vector<Pair> pairs_;  // sorted
};

}  // namespace engine::physics2d::detail
