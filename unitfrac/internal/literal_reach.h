// SPDX-License-Identifier: MIT
// Whether the literal odometer tests a leaf that a set search found below a
// node: the set's values are entered on a scratch path below the node as the
// literal computes them, and put through what decides whether the literal
// reports the leaf:
//  - the cuts (LeftmostLeafRule): walking the values down from the node,
//    where a cut first acts the rest must be that node's leftmost leaf;
//    where a search grows a set from its smallest values, the same walk
//    drops every set below a cut node but the leftmost leaf, which is
//    offered to the caller where it completes with x;
//  - FirstTermCut, at the root: a set that starts after the first
//    denominator where it acts cannot sum to the fraction
//    (StartsAfterTheFirstTermCut); where it acts at the set's own first
//    denominator, ShortfallCut at depth 1 acts too and leaves the leftmost
//    leaf;
//  - the literal's 64-bit arithmetic: the last denominator it finds after the
//    values must be x.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "unitfrac/internal/function_ref.h"
#include "unitfrac/internal/literal_path.h"

namespace unitfrac {

// Where FirstTermCut first acts, found as far as asked: the first
// denominators are scanned in increasing order.
class FirstTermCutScan {
public:
    // Whether FirstTermCut ends the pass before the first denominator
    // `first` comes (StartsAfterTheFirstTermCut).
    bool EndsBefore(const PassSetting& pass, std::int32_t first);

private:
    std::int32_t scanned_ = 2; // FirstTermCut is known below this first denominator
    std::optional<std::int32_t> cutAt_;
};

// The leaf's bounded values, positions n + 1..k - 1, valid during the call.
using LeafOffer = FunctionRef<void(std::span<const std::int32_t>)>;

// The scratch path on which the sets found below a node are entered as the
// literal computes them: the node's own position and level, then positions
// node + 1..Entered(), the values of the sets entered since, each after the
// ones before it. A set that begins as the last one did keeps what stands
// entered. The step at the node owns it, starts it there and hands it to each
// verdict of LiteralReach below the node.
class EnteredPath {
public:
    explicit EnteredPath(const PassSetting& pass) : path_(pass) {}

    // The sets that follow lie below the node of depth n on `from`.
    void StartBelow(const LiteralPath& from, int n);

    // How many of `values`, for the positions after the node, stand entered;
    // what was entered after them is forgotten.
    std::size_t KeepCommonStart(std::span<const std::int32_t> values);

    // Position j, after every position before it; false where the literal's
    // prefix sum leaves 64 bits (LiteralPath::Enter).
    bool Enter(int j, std::int32_t value);

    int Node() const { return node_; }
    int Entered() const { return entered_; }
    const LiteralPath& Path() const { return path_; }

private:
    LiteralPath path_;
    int node_ = 0;
    int entered_ = 0; // positions node_ + 1..entered_ hold values entered in order
};

// The literal's verdicts on the sets entered on an EnteredPath.
class LiteralReach {
public:
    explicit LiteralReach(const PassSetting& pass) : pass_(&pass) {}

    // Whether the literal tests the leaf of the bounded values `set`
    // (positions n + 1..k - 1) and its 64-bit arithmetic gives x.
    bool Reaches(EnteredPath& entered, std::span<const std::int32_t> set, std::int32_t x);

    // For the smallest values of a set, as a search grows them: false where
    // the literal tests no leaf that begins so; where a cut acts among them,
    // the leftmost leaf there goes to `leftmost` if it completes with x, and
    // the answer is false.
    bool MayReach(EnteredPath& entered, std::span<const std::int32_t> prefix, std::int32_t x,
                  FirstTermCutScan& firstTermCut, LeafOffer leftmost);

private:
    void OfferLeftmostLeaf(EnteredPath& entered, int j, std::int32_t x, LeafOffer leftmost);

    const PassSetting* pass_;
    std::vector<std::int32_t> leaf_; // the leaf offered, during one offer
};

} // namespace unitfrac
