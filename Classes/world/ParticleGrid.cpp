/*
 * Sorts 16-bit boxes into a uniform grid, so that boxes near a place can be found by cell. The
 * order of calls is clear(), place() for each box, then finish(), which builds the cells; without
 * clear(), m_always would keep entries from the round before. The entries of cell c lie in
 * m_entries from m_start[c] up to m_start[c + 1], and boxes unfit for the grid go to m_always.
 */
#include "ParticleGrid.h"

#include <algorithm>

namespace TARN {

namespace {
// Cells start at 32 units and double until the grid has at most this many.
const long kMaxCells = 4096;
// A box over more cells than this is tested for every query instead.
const long kMaxCellsPerBox = 16;
}  // namespace

void ParticleGrid::clear()
{
    m_pending.clear();
    m_start.clear();
    m_entries.clear();
    m_always.clear();
    m_cols = m_rows = 0;
}

void ParticleGrid::place(size_t index, const int16_t* box)
{
    Entry e;
    e.index = uint32_t(index);
    std::copy(box, box + 4, e.box);
    m_pending.push_back(e);
}

void ParticleGrid::finish()
{
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    for (const Entry& e : m_pending) {
        if (!usable(e.box)) continue;
        if (!any) {
            minX = e.box[0], minY = e.box[1], maxX = e.box[2], maxY = e.box[3];
            any = true;
            continue;
        }
        minX = std::min(minX, int(e.box[0]));
        minY = std::min(minY, int(e.box[1]));
        maxX = std::max(maxX, int(e.box[2]));
        maxY = std::max(maxY, int(e.box[3]));
    }
    // An extent of 6400 by 3200 gives 201 x 101 cells of 32 units, then 101 x 51 of 64, both above
    // the limit, and settles at 51 x 26 of 128.
    if (any) {
        // Boxes are 16-bit: the extent is below 65536 and the cell count fits a long.
        m_shift = 5;
        while (long(((maxX - minX) >> m_shift) + 1) * long(((maxY - minY) >> m_shift) + 1) > kMaxCells) ++m_shift;
        m_left = minX;
        m_top = minY;
        m_cols = ((maxX - minX) >> m_shift) + 1;
        m_rows = ((maxY - minY) >> m_shift) + 1;
    }
    // Counting sort of the entries into their cells, list order kept within each cell.
    std::vector<uint8_t>& inGrid = m_inGrid;
    inGrid.assign(m_pending.size(), 0);
    // Counts are stored one slot to the right, so the running sum below turns each slot into its
    // cell's start and the last one into the total.
    m_start.assign(size_t(m_cols) * size_t(m_rows) + 1, 0);
    for (size_t k = 0; k < m_pending.size(); ++k) {
        const Entry& e = m_pending[k];
        int c0, r0, c1, r1;
        if (!usable(e.box) || !cellRange(e.box, c0, r0, c1, r1) ||
            long(c1 - c0 + 1) * long(r1 - r0 + 1) > kMaxCellsPerBox) {
            m_always.push_back(e);
            continue;
        }
        inGrid[k] = 1;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) ++m_start[size_t(r) * size_t(m_cols) + size_t(c) + 1];
    }
    for (size_t c = 1; c < m_start.size(); ++c) m_start[c] += m_start[c - 1];
    m_entries.resize(m_start.back());
    std::vector<uint32_t>& fill = m_fill;
    // The next free place in each cell; a copy, because m_start must keep the starts.
    fill.assign(m_start.begin(), m_start.end() - 1);
    for (size_t k = 0; k < m_pending.size(); ++k) {
        if (!inGrid[k]) continue;
        const Entry& e = m_pending[k];
        int c0, r0, c1, r1;
        cellRange(e.box, c0, r0, c1, r1);
        // A box is copied into each cell it covers, so the same index can turn up in several
        // cells.
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) m_entries[fill[size_t(r) * size_t(m_cols) + size_t(c)]++] = e;
    }
    m_pending.clear();
}

// Gives the inclusive cell range under a box, clamped to the grid, or false if the box lies wholly
// outside or there is no grid.
bool ParticleGrid::cellRange(const int16_t* box, int& c0, int& r0, int& c1, int& r1) const
{
    if (m_cols <= 0 || m_rows <= 0) return false;
    const int l = box[0] - m_left, t = box[1] - m_top, r = box[2] - m_left, b = box[3] - m_top;
    if (r < 0 || b < 0) return false;
    c0 = l < 0 ? 0 : l >> m_shift;
    r0 = t < 0 ? 0 : t >> m_shift;
    if (c0 >= m_cols || r0 >= m_rows) return false;
    c1 = std::min(r >> m_shift, m_cols - 1);
    r1 = std::min(b >> m_shift, m_rows - 1);
    return true;
}

}  // namespace TARN
