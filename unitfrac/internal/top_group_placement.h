// SPDX-License-Identifier: MIT
// Placing a top group at once (TopGroupResidue): the subsets J of the
// group's values whose 1/j sum to c_s modulo s, met in the middle (each
// subset of one half of the values with those of the other half that
// complete its residue) or grown one value at a time with the last looked
// up by its residue, whichever costs fewer steps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "unitfrac/internal/function_ref.h"
#include "unitfrac/internal/pruning_rules.h"
#include "unitfrac/number_theory/internal/ratio.h"

namespace unitfrac {

// A prime whose top group must hold terms, with what placing it costs.
struct TopGroupChoice {
    std::int64_t prime = 0;
    std::int64_t topPower = 1;
    std::int64_t residue = 0; // c_s
    int fewestMembers = 0;
    double cost = std::numeric_limits<double>::infinity();
};

// The top group of the prime s with top power `topPower` for the sum `rest`
// of `count` terms above `low`, up to `high`: its residue, its fewest
// members (TopGroupMemo) and the steps that placing it costs.
TopGroupChoice TopGroupOf(const Ratio& rest, std::int64_t s, std::int64_t topPower, std::int32_t low, std::int32_t high,
                          int count, TopGroupMemo& tables);

// The values a placement chooses from, each with 1/j modulo the prime, and
// what a placement must meet: between 1 and `mostMembers` members whose
// reciprocals, in doubles, sum to at most `room` and leave the terms after
// them a sum they can make (GroupLeavesTheRestTheirRange).
struct TopGroupValues {
    std::int64_t prime = 0;
    std::int64_t wanted = 0; // c_s
    int mostMembers = 0;
    double room = 0;
    TermsAfterGroup terms;
    std::vector<std::int32_t> values;
    std::vector<std::int64_t> residues;
};

// The members of one placement, in the order chosen, valid during the call;
// false stops the placing.
using PlacementVisit = FunctionRef<bool(std::span<const std::int32_t>)>;

// The storage of one depth of placing: the candidate values and the lists
// each way of placing builds.
class TopGroupPlacement {
public:
    // The values to fill before Place.
    TopGroupValues& Values() { return values_; }

    // Each subset of the values that reaches the wanted residue within the
    // size and the room, in turn.
    void Place(PlacementVisit visit);

private:
    struct HalfSubset {
        std::int64_t residue;
        std::uint32_t members; // bits, from the half's first value
        int size;
        double sum;
        friend bool operator<(const HalfSubset& x, const HalfSubset& y) { return x.residue < y.residue; }
    };

    void HalfSubsets(std::size_t from, std::size_t to, std::vector<HalfSubset>& out) const;
    void PlaceByHalves(PlacementVisit visit);
    bool Extend(std::size_t from, std::int64_t residue, double spent, PlacementVisit visit);

    TopGroupValues values_;
    std::vector<HalfSubset> firstHalf_;
    std::vector<HalfSubset> secondHalf_;
    bool Fits(double sum, int size) const;
    void IndexTheResidues();
    std::vector<std::pair<std::int64_t, std::size_t>>::const_iterator FirstWithResidue(std::int64_t residue) const;

    std::vector<std::pair<std::int64_t, std::size_t>> byResidue_; // sorted
    static constexpr std::size_t Empty = static_cast<std::size_t>(-1);
    std::vector<std::size_t> residueSlots_; // each residue's first place in byResidue_
    std::vector<double> reciprocals_;       // 1/v of each value, as a sum in doubles adds it
    std::vector<std::int32_t> chosen_;
};

// 1/j modulo the prime s for j = 1..jmax < s, each from a smaller one:
// s = (s / j) j + s mod j makes 1/j = -(s / j) / (s mod j).
void InversesUpTo(std::int64_t s, std::int64_t jmax, std::vector<std::int64_t>& inverses);

} // namespace unitfrac
