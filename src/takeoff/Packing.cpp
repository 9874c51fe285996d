#include "takeoff/Packing.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace qel {

namespace {

// The cuts still to be placed, in list order, with "the first one that is
// not longer than r" answered in log time. Placing a cut removes it; the
// others keep their order, which is exactly what pulling a cut forward
// does to the rest of the list.
class RemainingCuts {
public:
    explicit RemainingCuts(const CutList& cuts) {
        std::size_t n = 1;
        while (n < cuts.size()) n <<= 1;
        m_leaves = n;
        m_min.assign(2 * n, kGone);
        for (std::size_t i = 0; i < cuts.size(); ++i) m_min[n + i] = cuts[i];
        for (std::size_t i = n - 1; i >= 1; --i) m_min[i] = std::min(m_min[2 * i], m_min[2 * i + 1]);
        m_values = cuts;
        m_left = cuts.size();
    }

    bool empty() const { return m_left == 0; }
    std::int32_t value(std::size_t pos) const { return m_values[pos]; }

    // The first remaining cut not longer than r, or npos.
    std::size_t firstFitting(std::int64_t r) const {
        if (m_min[1] > r) return npos;
        std::size_t i = 1;
        while (i < m_leaves) i = m_min[2 * i] <= r ? 2 * i : 2 * i + 1;
        return i - m_leaves;
    }
    // The first remaining cut, or npos.
    std::size_t front() const { return firstFitting(kGone - 1); }

    void remove(std::size_t pos) { set(pos, kGone), --m_left; }
    void restore(std::size_t pos) { set(pos, m_values[pos]), ++m_left; }

    // The remaining cuts in list order.
    void appendRemaining(CutList& out) const {
        for (std::size_t i = 0; i < m_values.size(); ++i)
            if (m_min[m_leaves + i] != kGone) out.push_back(m_values[i]);
    }

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

private:
    static constexpr std::int64_t kGone = std::numeric_limits<std::int64_t>::max();

    void set(std::size_t pos, std::int64_t v) {
        std::size_t i = m_leaves + pos;
        m_min[i] = v;
        for (i >>= 1; i >= 1; i >>= 1) m_min[i] = std::min(m_min[2 * i], m_min[2 * i + 1]);
    }

    std::size_t m_leaves = 1;
    std::vector<std::int64_t> m_min;
    CutList m_values;
    std::size_t m_left = 0;
};

// One bar from the front of what remains: the positions taken in the order
// taken, and the offcut. The taken cuts are removed.
std::int64_t fillBar(RemainingCuts& rest, std::int32_t bar, std::vector<std::size_t>& taken) {
    taken.clear();
    std::int64_t left = bar;
    for (;;) {
        const std::size_t pos = rest.firstFitting(left);
        if (pos == RemainingCuts::npos) break;
        left -= rest.value(pos);
        rest.remove(pos);
        taken.push_back(pos);
    }
    return left;
}

std::int32_t walkOneBar(std::int32_t bar, std::int32_t first, std::int32_t end, std::span<std::int32_t> cuts,
                        std::int32_t* offcut) {
    end = std::clamp<std::int32_t>(end, 0, static_cast<std::int32_t>(cuts.size()));
    first = std::clamp<std::int32_t>(first, 0, end);
    std::int64_t rest = bar;
    std::int32_t i = first;
    for (; i < end; ++i) {
        if (cuts[i] > rest) {
            std::int32_t j = i + 1;
            while (j < end && cuts[j] > rest) ++j;
            if (j == end) break;  // nothing fits: the bar is closed
            std::rotate(cuts.begin() + i, cuts.begin() + j, cuts.begin() + j + 1);
        }
        rest -= cuts[i];
    }
    if (offcut) *offcut = static_cast<std::int32_t>(rest);
    return i;
}

}  // namespace

bool FixVeryLongMaterialAndSort(std::int32_t bar, CutList& cuts, std::int32_t repl, bool accessory) {
    if (bar < 1) return false;
    const auto tooLong = [&](std::int32_t c) { return c > bar && (repl < 1 || c > repl); };
    // Index loop: the pieces appended here are looked at too.
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        const std::int32_t c = cuts[i];
        if (!tooLong(c)) continue;
        if (c / 2 > bar) {
            cuts[i] = bar;
            std::int32_t rest = c - bar;
            while (rest > bar) {
                cuts.push_back(bar);
                rest -= bar;
            }
            cuts.push_back(rest);
        } else if (accessory) {
            cuts[i] = bar;
            cuts.push_back(c - bar);
        } else {
            cuts[i] = c / 2;
            cuts.push_back(c / 2);
        }
    }
    std::sort(cuts.begin(), cuts.end(), std::greater<>());
    return true;
}

std::int64_t piecesAfterSplitting(std::int32_t bar, std::span<const std::int32_t> cuts, std::int32_t repl,
                                  bool accessory, std::int64_t limit) {
    if (bar < 1) return std::int64_t(cuts.size());
    const auto tooLong = [&](std::int64_t c) { return c > bar && (repl < 1 || c > repl); };
    // As the split goes: full bars and the rest, one bar and the remainder
    // (which may be split once more), or two halves.
    const auto pieces = [&](std::int64_t c) -> std::int64_t {
        std::int64_t n = 0;
        while (tooLong(c)) {
            if (c / 2 > bar) return n + (c + bar - 1) / bar;
            if (!accessory) return n + 2;
            ++n;
            c -= bar;
        }
        return n + 1;
    };
    std::int64_t total = 0;
    for (const std::int32_t c : cuts) {
        total += pieces(c);
        if (total > limit) break;
    }
    return total;
}

std::int32_t GetOffcutforSingleBarsize(std::int32_t bar, std::int32_t first, std::int32_t end,
                                       std::span<std::int32_t> cuts) {
    std::int32_t offcut = bar;
    walkOneBar(bar, first, end, cuts, &offcut);
    return offcut;
}

std::int32_t SetOffcutforSingleBarsize(std::int32_t first, std::int32_t bar, CutList& cuts) {
    return walkOneBar(bar, first, static_cast<std::int32_t>(cuts.size()), cuts, nullptr);
}

bool SortSingleBarsize(std::int32_t bar, CutList& cuts) {
    if (bar < 1) return false;
    RemainingCuts rest(cuts);
    CutList out;
    out.reserve(cuts.size());
    std::int64_t left = bar;
    while (!rest.empty()) {
        std::size_t pos = rest.firstFitting(left);
        if (pos == RemainingCuts::npos) {
            pos = rest.front();  // a new bar starts with the current cut
            left = bar;
        }
        left -= rest.value(pos);
        out.push_back(rest.value(pos));
        rest.remove(pos);
    }
    cuts = std::move(out);
    return true;
}

std::int64_t barsInPackedOrder(std::int32_t bar, const CutList& cuts) {
    std::int64_t bars = 0;
    std::int64_t left = 0;
    for (const std::int32_t c : cuts) {
        if (bars == 0 || c > left) {
            ++bars;
            left = bar;
        }
        left -= c;
    }
    return bars;
}

ReplacementPacking PackWithReplacement(std::int32_t bar, std::int32_t replBar, const CutList& cuts) {
    ReplacementPacking out;
    if (bar < 1 || replBar < 1) {
        out.status = ReplacementPacking::Status::BadBarLength;
        out.ownCuts = cuts;
        return out;
    }
    RemainingCuts rest(cuts);
    std::vector<std::size_t> own, repl;
    while (!rest.empty()) {
        // Both bars are tried from the same start; whatever the first try
        // took is put back before the second.
        const std::int64_t ownOffcut = fillBar(rest, bar, own);
        for (const std::size_t p : own) rest.restore(p);
        const std::int64_t replOffcut = fillBar(rest, replBar, repl);
        for (const std::size_t p : repl) rest.restore(p);

        const bool useRepl = !repl.empty() && (own.empty() || replOffcut < ownOffcut);
        const std::vector<std::size_t>& chosen = useRepl ? repl : own;
        if (chosen.empty()) {
            // Neither bar takes the next cut: a list that was not split for
            // these bars. Stop rather than go round for ever.
            out.status = ReplacementPacking::Status::InvalidCalculation;
            break;
        }
        CutList& to = useRepl ? out.movedCuts : out.ownCuts;
        for (const std::size_t p : chosen) {
            to.push_back(rest.value(p));
            rest.remove(p);
        }
        ++(useRepl ? out.replacementBars : out.ownBars);
    }
    rest.appendRemaining(out.ownCuts);
    return out;
}

}  // namespace qel
