// SPDX-License-Identifier: MIT
// Top groups placed: the steps each way costs, then the subsets by halves or
// grown member by member.
#include "unitfrac/internal/top_group_placement.h"

#include <algorithm>
#include <cmath>

namespace unitfrac {
namespace {

// Groups up to this many values may be placed by halves: each half's subsets,
// up to 2^16 of them, are listed whole before they are matched, so the bound
// is one of memory (HalfSubset's 32-bit mask would hold halves of 32). Above
// it the group is grown member by member. Instructions (callgrind of
// unitfrac_series_timer on slow_sample.txt, docs/performance.md) for 16, 32,
// 64: 21.06, 18.86, 18.86 G (64 adds 3.5 million).
constexpr std::int64_t MostHalvedGroup = 32;

// The subsets of at most `most` of `values` values.
double SubsetsUpTo(std::int64_t values, int most)
{
    double total = 1, term = 1;
    for (int i = 1; i <= most && i <= values; ++i) {
        term = term * static_cast<double>(values - i + 1) / i;
        total += term;
    }
    return total;
}

// The steps of placing a group of `values` values with at most `most`
// members: grown one value at a time, the subsets of at most most - 1 of
// them, each with a look-up of the last member; by halves, the subsets of
// at most `most` of each half, one half sorted, the other looked up in it.
double GrowingSteps(std::int64_t values, int most)
{
    return SubsetsUpTo(values, most - 1) * (1 + std::log2(static_cast<double>(values) + 1));
}

double HalvedSteps(std::int64_t values, int most)
{
    const double half = SubsetsUpTo((values + 1) / 2, most);
    return 2 * half * (1 + std::log2(half + 1));
}

} // namespace

TopGroupChoice TopGroupOf(const Ratio& rest, std::int64_t s, std::int64_t topPower, std::int32_t low, std::int32_t high,
                          int count, TopGroupMemo& tables)
{
    TopGroupChoice group{s, topPower, TopGroupResidue(rest, s, topPower), 0, 0};
    const std::int64_t largestMultiplier = high / topPower;
    group.fewestMembers = tables.FewestTerms(s, largestMultiplier, group.residue);
    const std::int64_t values = largestMultiplier - low / topPower;
    group.cost = std::min(GrowingSteps(values, count), HalvedSteps(values, count));
    return group;
}

void InversesUpTo(std::int64_t s, std::int64_t jmax, std::vector<std::int64_t>& inverses)
{
    inverses.assign(static_cast<std::size_t>(jmax) + 1, 0);
    if (jmax >= 1) inverses[1] = 1;
    for (std::int64_t j = 2; j <= jmax; ++j)
        inverses[static_cast<std::size_t>(j)] = (s - (s / j) * inverses[static_cast<std::size_t>(s % j)] % s) % s;
}

void TopGroupPlacement::Place(PlacementVisit visit)
{
    chosen_.clear();
    const auto count = static_cast<std::int64_t>(values_.values.size());
    if (count <= MostHalvedGroup &&
        HalvedSteps(count, values_.mostMembers) < GrowingSteps(count, values_.mostMembers)) {
        PlaceByHalves(visit);
        return;
    }
    byResidue_.clear();
    for (std::size_t i = 0; i < values_.values.size(); ++i) byResidue_.push_back({values_.residues[i], i});
    std::sort(byResidue_.begin(), byResidue_.end());
    IndexTheResidues();
    reciprocals_.clear();
    for (const std::int32_t v : values_.values) reciprocals_.push_back(1.0 / v);
    Extend(0, 0, 0, visit);
}

void TopGroupPlacement::HalfSubsets(std::size_t from, std::size_t to, std::vector<HalfSubset>& out) const
{
    out.assign(1, HalfSubset{0, 0, 0, 0});
    for (std::size_t i = from; i < to; ++i) {
        const std::size_t known = out.size();
        for (std::size_t k = 0; k < known; ++k) {
            HalfSubset grown = out[k];
            grown.residue = (grown.residue + values_.residues[i]) % values_.prime;
            grown.members |= 1U << (i - from);
            grown.size += 1;
            grown.sum += 1.0 / values_.values[i];
            if (grown.size <= values_.mostMembers && grown.sum <= values_.room) out.push_back(grown);
        }
    }
}

// Each subset of the first half with the subsets of the second that
// complete its residue.
void TopGroupPlacement::PlaceByHalves(PlacementVisit visit)
{
    const std::size_t middle = values_.values.size() / 2;
    HalfSubsets(0, middle, firstHalf_);
    HalfSubsets(middle, values_.values.size(), secondHalf_);
    std::sort(secondHalf_.begin(), secondHalf_.end());
    for (const HalfSubset& x : firstHalf_) {
        const HalfSubset wanted{(values_.wanted - x.residue + values_.prime) % values_.prime, 0, 0, 0};
        for (auto y = std::lower_bound(secondHalf_.begin(), secondHalf_.end(), wanted);
             y != secondHalf_.end() && y->residue == wanted.residue; ++y) {
            const int size = x.size + y->size;
            const double sum = x.sum + y->sum;
            if (size == 0 || size > values_.mostMembers || !Fits(sum, size)) continue;
            chosen_.clear();
            for (std::size_t i = 0; i < middle; ++i)
                if (x.members >> i & 1U) chosen_.push_back(values_.values[i]);
            for (std::size_t i = middle; i < values_.values.size(); ++i)
                if (y->members >> (i - middle) & 1U) chosen_.push_back(values_.values[i]);
            if (!visit(chosen_)) return;
        }
    }
}

// A whole group of `size` members with reciprocals summing to `sum`, in
// doubles: within the room, and leaving the terms after it a sum they can
// make (GroupLeavesTheRestTheirRange).
bool TopGroupPlacement::Fits(double sum, int size) const
{
    return sum <= values_.room && !GroupLeavesTooMuch(sum, size, values_.terms) &&
           !GroupLeavesTooLittle(sum, size, values_.terms);
}

// Each residue's first place in byResidue_, in a table of twice as many
// slots as values or more, probed from the residue's low bits on.
void TopGroupPlacement::IndexTheResidues()
{
    std::size_t size = 1;
    while (size < 2 * byResidue_.size()) size *= 2;
    residueSlots_.assign(size, Empty);
    for (std::size_t i = 0; i < byResidue_.size(); ++i) {
        if (i > 0 && byResidue_[i - 1].first == byResidue_[i].first) continue;
        std::size_t slot = static_cast<std::size_t>(byResidue_[i].first) & (size - 1);
        while (residueSlots_[slot] != Empty) slot = (slot + 1) & (size - 1);
        residueSlots_[slot] = i;
    }
}

std::vector<std::pair<std::int64_t, std::size_t>>::const_iterator
TopGroupPlacement::FirstWithResidue(std::int64_t residue) const
{
    const std::size_t mask = residueSlots_.size() - 1;
    for (std::size_t slot = static_cast<std::size_t>(residue) & mask; residueSlots_[slot] != Empty;
         slot = (slot + 1) & mask)
        if (byResidue_[residueSlots_[slot]].first == residue)
            return byResidue_.begin() + static_cast<std::ptrdiff_t>(residueSlots_[slot]);
    return byResidue_.end();
}

// The group grown from index `from`, the members so far in chosen_ with
// residue sum `residue` and sum `spent`: only the residues and, in doubles,
// the sum are followed until the last member completes the residue, so only
// the subsets that place the group are subtracted exactly. The sums of at
// most nine reciprocals carry a relative error below 1e-14, inside the
// room's margin (GroupRoom).
bool TopGroupPlacement::Extend(std::size_t from, std::int64_t residue, double spent, PlacementVisit visit)
{
    const std::int64_t needed = (values_.wanted - residue + values_.prime) % values_.prime;
    auto it = FirstWithResidue(needed);
    while (it != byResidue_.end() && it->first == needed && it->second < from) ++it;
    for (; it != byResidue_.end() && it->first == needed; ++it) {
        const std::int32_t last = values_.values[it->second];
        const double sum = spent + reciprocals_[it->second];
        const int size = static_cast<int>(chosen_.size()) + 1;
        if (!Fits(sum, size)) continue;
        chosen_.push_back(last);
        const bool goOn = visit(chosen_);
        chosen_.pop_back();
        if (!goOn) return false;
    }
    if (static_cast<int>(chosen_.size()) + 2 > values_.mostMembers) return true;
    const int size = static_cast<int>(chosen_.size()) + 1;
    for (std::size_t i = from; i < values_.values.size(); ++i) {
        const double sum = spent + reciprocals_[i];
        if (sum > values_.room || GroupLeavesTooLittle(sum, size, values_.terms)) continue;
        // The values grow: every later one leaves more.
        if (GroupLeavesTooMuch(sum, size, values_.terms)) return true;
        chosen_.push_back(values_.values[i]);
        const bool goOn = Extend(i + 1, (residue + values_.residues[i]) % values_.prime, sum, visit);
        chosen_.pop_back();
        if (!goOn) return false;
    }
    return true;
}

} // namespace unitfrac
