#include "reports/pages/PageCuts.h"

#include <algorithm>
#include <utility>

namespace qel::pages {
namespace {

// The fewest lines or rows that the page continuing a run of text (an item
// or a table up to its next page break) shows, where the page above can
// spare them.
constexpr std::size_t kFewestRows = 5;

using Band = std::pair<double, double>;

// Greedy: a page takes units while they fit; a unit taller than a page is
// cut at the page height.
class Cutter {
public:
    Cutter(const std::vector<Unit>& units, const Heads& heads, double pageHeight, std::size_t flow, bool complete)
        : m_units(units), m_heads(heads), m_pageHeight(pageHeight), m_flow(flow), m_complete(complete),
          m_n(units.size()), m_printed(m_n + 1, 0), m_runEnd(m_n + 1, m_n), m_pageFirst(flow) {
        // The units that print something, counted from the start; and where
        // the run of units up to the next forced page break ends.
        for (std::size_t i = 0; i < m_n; ++i) m_printed[i + 1] = m_printed[i] + (units[i].blank ? 0 : 1);
        for (std::size_t i = m_n; i-- > 1;) m_runEnd[i - 1] = units[i].forced ? i : m_runEnd[i];
    }

    Paged run(double firstTop) {
        const Band firstHead = m_flow < m_n ? headOf(m_flow) : Band{};
        m_pageTop = firstTop;
        newPage(m_flow < m_n ? m_units[m_flow].pos : 0, m_flow, firstHead, true, false);
        for (std::size_t i = m_flow; i < m_n; ++i) {
            // Empty lines that run past the bottom stay (unseen) with the
            // page above, so the report never ends on an empty page.
            if (m_units[i].blank && !breaksHere(i) && !fits(i)) continue;
            // A unit that opens the next page may take a few units above it
            // along: the page goes on from the first of them.
            const bool forced = forcedBreak(i);
            if (i > m_flow && cutAbove(i) > m_pageTop && (forced || !fits(i))) i = openPage(i, forced);
            cutAcross(i);
        }
        m_out.tops.push_back(std::max({m_pageTop, m_n > m_flow ? m_units.back().bottom : 0.0}));
        return std::move(m_out);
    }

private:
    std::size_t printedIn(std::size_t from, std::size_t to) const { return m_printed[to] - m_printed[from]; }
    Band headOf(std::size_t i) const {
        const int head = m_units[i].head;
        return head < 0 ? Band{} : m_heads[std::size_t(head)];
    }
    // Rows that share a border line are cut in the middle of it.
    double cutAbove(std::size_t i) const {
        return i > m_flow && m_units[i - 1].bottom > m_units[i].top ? (m_units[i - 1].bottom + m_units[i].top) / 2
                                                                     : m_units[i].top;
    }

    void newPage(int pos, std::size_t first, Band head, bool settled, bool restart) {
        m_out.tops.push_back(m_pageTop);
        m_out.starts.push_back(m_out.starts.empty() ? pos : std::max(m_out.starts.back(), pos));
        m_out.first.push_back(first);
        m_out.heads.push_back(head);
        m_out.settled.push_back(settled);
        m_out.restart.push_back(restart);
        m_room = m_pageHeight - (head.second - head.first);  // less the headings repeated
    }

    // Where unit i ends, rows that share a border line cut in its middle.
    double endOf(std::size_t i) const { return std::max(m_units[i].bottom, cutAbove(i)); }
    bool fits(std::size_t i) const { return endOf(i) <= m_pageTop + m_room; }
    // A forced break before nothing printed, at the end of the text, is none.
    bool breaksHere(std::size_t i) const { return m_units[i].forced && (!m_complete || printedIn(i, m_n) > 0); }
    // A forced break opens no page while this one prints nothing yet.
    bool forcedBreak(std::size_t i) const { return breaksHere(i) && printedIn(m_pageFirst, i) > 0; }

    // Opens the page that unit i does not fit on (or is forced onto); its
    // first unit, which may lie above i.
    std::size_t openPage(std::size_t i, bool forced) {
        // Units after the window could have moved this start only while
        // fewer rows of its run than a continued page shows follow it.
        const bool settled = m_complete || forced || m_runEnd[i] < m_n || printedIn(i, m_n) >= kFewestRows;
        const std::size_t first = forced ? i : firstMovedOver(i);
        m_pageFirst = first;
        m_pageTop = cutAbove(first);
        newPage(m_units[first].pos, first, headOf(first), settled, m_units[first].block >= 0 || m_units[first].table);
        return first;
    }

    // A unit taller than the room left runs on over pages of its own.
    void cutAcross(std::size_t i) {
        const double end = endOf(i);
        while (end > m_pageTop + m_room + 0.5) {
            m_pageTop += m_room;
            newPage(m_units[i].pos, i, {}, m_complete || i + 1 < m_n, false);
        }
    }

    // The first unit of the next page, when unit i does not fit on this
    // one: i, or a unit above it.
    std::size_t firstMovedOver(std::size_t i) const {
        std::size_t j = i;
        // The page that continues a run shows a few rows of it, not just its
        // last one or two: as many move over with them as the page above
        // can spare.
        const std::size_t stop = m_runEnd[i];
        while (j - 1 > m_pageFirst && printedIn(j, stop) < kFewestRows && printedIn(m_pageFirst, j - 1) >= kFewestRows)
            --j;
        // Units kept with this one go over with it; a chain that fills the
        // page gives up all but the one just above.
        while (j - 1 > m_pageFirst && m_units[j - 1].keep && !m_units[j - 1].forced) --j;
        if (j - 1 == m_pageFirst && m_units[j - 1].keep) j = m_units[i - 1].keep && i - 1 > m_pageFirst ? i - 1 : i;
        while (j < i && m_units[j].blank) ++j;  // an empty line opens no page
        return j;
    }

    const std::vector<Unit>& m_units;
    const Heads& m_heads;
    const double m_pageHeight;
    const std::size_t m_flow;
    const bool m_complete;
    const std::size_t m_n;
    std::vector<std::size_t> m_printed, m_runEnd;
    Paged m_out;
    double m_pageTop = 0;
    double m_room = 0;
    std::size_t m_pageFirst;  // the first unit of the page being filled
};

}  // namespace

Paged paginate(const std::vector<Unit>& units, const Heads& heads, double pageHeight, std::size_t flow,
               double firstTop, bool complete) {
    return Cutter(units, heads, pageHeight, flow, complete).run(firstTop);
}

}  // namespace qel::pages
