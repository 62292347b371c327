// SPDX-License-Identifier: MIT
// The literal's verdict on a found set: its cuts, FirstTermCut and its
// 64-bit last denominator, on a scratch path that keeps the common start of
// consecutive sets.
#include "unitfrac/internal/literal_reach.h"

#include "unitfrac/internal/pruning_rules.h"

namespace unitfrac {

// Tells whether the literal pass would report a set of denominators ending in x. MayReach turns
// away prefixes early, while Reaches replays a whole set and compares its last denominator with x.
// Both write to the caller's EnteredPath, where positions up to node_ are fixed and those up to
// entered_ can be reused. FirstTermCutScan tests each first denominator once, resuming at scanned_
// until a cut is found.
bool FirstTermCutScan::EndsBefore(const PassSetting& pass, std::int32_t first)
{
    for (; !cutAt_ && scanned_ < first; ++scanned_)
        if (FirstTermCutActs(pass.solved, pass.target, scanned_, pass.terms, *pass.unit)) cutAt_ = scanned_;
    return StartsAfterTheFirstTermCut(cutAt_, first);
}

void EnteredPath::StartBelow(const LiteralPath& from, int n)
{
    path_.CopyNode(from, n);
    node_ = n;
    // Whatever an earlier node left below n no longer counts as entered.
    entered_ = n;
}

std::size_t EnteredPath::KeepCommonStart(std::span<const std::int32_t> values)
{
    std::size_t same = 0;
    while (same < values.size() && node_ + 1 + static_cast<int>(same) <= entered_ &&
           path_.At(node_ + 1 + static_cast<int>(same)) == values[same])
        ++same;
    entered_ = node_ + static_cast<int>(same);
    return same;
}

bool EnteredPath::Enter(int j, std::int32_t value)
{
    // Lowered first, so a refused value leaves only the positions before j reusable.
    entered_ = j - 1;
    if (!path_.Enter(j, value)) return false;
    entered_ = j;
    return true;
}

bool LiteralReach::Reaches(EnteredPath& entered, std::span<const std::int32_t> set, std::int32_t x)
{
    const int k = pass_->terms;
    const int node = entered.Node();
    const LiteralPath& path = entered.Path();
    LeftmostLeafRule leaf;
    for (int j = node + 1; j <= k - 2; ++j) {
        const std::int32_t value = set[static_cast<std::size_t>(j - node - 1)];
        if (!leaf.Admits(value, path.At(j - 1))) return false;
        // A changed value drops every later position too: Enter sets entered_ to j, so the
        // following ones are entered afresh.
        if (j > entered.Entered() || path.At(j) != value) {
            if (!entered.Enter(j, value)) return false;
        }
        leaf.Entered([&] { return path.CutActsAt(j); });
    }
    // The set covers positions node + 1 to k - 1, without x: with k = 5 and node = 1, positions 2
    // and 3 are entered and the third value is v.
    const std::int32_t v = set.back();
    if (!leaf.Admits(v, path.At(k - 2))) return false;
    const std::optional<std::int32_t> last = path.LiteralLast(v);
    return last && *last == x;
}

bool LiteralReach::MayReach(EnteredPath& entered, std::span<const std::int32_t> prefix, std::int32_t x,
                            FirstTermCutScan& firstTermCut, LeafOffer leftmost)
{
    const int node = entered.Node();
    if (node == 0 && firstTermCut.EndsBefore(*pass_, prefix.front())) return false;
    for (std::size_t i = entered.KeepCommonStart(prefix); i < prefix.size(); ++i) {
        const int j = node + 1 + static_cast<int>(i);
        if (j > pass_->terms - 2) return true; // the whole prefix: checked where it is reported
        if (!entered.Enter(j, prefix[i])) return false;
        if (entered.Path().CutActsAt(j)) {
            // Past a cut only the consecutive leaf is still tried: with k = 6 and 7 at j = 2,
            // positions 3 and 4 take 8 and 9, and v is 10.
            OfferLeftmostLeaf(entered, j, x, leftmost);
            return false;
        }
    }
    return true;
}

// The leaf consecutive after position j, where it completes with x.
void LiteralReach::OfferLeftmostLeaf(EnteredPath& entered, int j, std::int32_t x, LeafOffer leftmost)
{
    const int k = pass_->terms;
    const LiteralPath& path = entered.Path();
    for (int i = j + 1; i <= k - 2; ++i)
        if (!entered.Enter(i, path.At(i - 1) + 1)) return;
    const std::int32_t v = path.At(k - 2) + 1;
    // An early way out: the taker checks this again (Reaches).
    const std::optional<std::int32_t> last = path.LiteralLast(v);
    if (!last || *last != x) return;
    // Same layout as the set Reaches takes; the next offer overwrites this buffer.
    leaf_.clear();
    for (int i = entered.Node() + 1; i <= k - 2; ++i) leaf_.push_back(path.At(i));
    leaf_.push_back(v);
    leftmost(leaf_);
}

} // namespace unitfrac
