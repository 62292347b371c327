// SPDX-License-Identifier: MIT
// The rules by which the searches pass over what holds no decomposition that
// could show: each a function over plain values, with its proof above it,
// in the file of its kind:
//  - range_rules.h: the next denominator's range, what the best so far
//    leaves, the last pair, the last denominator's window;
//  - smallest_term_rules.h: what bounded terms to come leave the smallest;
//  - denominator_rules.h: what the values to come can hold of the
//    remainder's denominator, and the prime powers one of them must hold;
//  - children_within_denominator.h: the children that rule lets through,
//    from the denominator's divisors;
//  - group_rules.h: the top groups and what a run value needs;
//  - group_sum_rules.h: what a placed top group leaves the terms after it;
//  - run_rules.h: the free leaves and the runs after a cut, where the last
//    denominator is fixed;
//  - last_denominator_classes.h: the residue classes of the last
//    denominator, and the power of a prime that only it can hold;
//  - literal_cuts.h: the literal's six-byte cuts and what they leave;
//  - sum_rounding_room.h: how far a floating-point sum may err.
// The fast search (fast_search.cpp, last_denominator_first.cpp) and the
// completion search (completion_search.cpp) call them by name; each has its
// row at its boundary in tests/pruning_rules_test.cpp.
//
// The words of the proofs. A remainder r = a/b > 0, in lowest terms, is what
// the m unit fractions still to come must sum to: r = 1/d1 + ... + 1/dm with
// d1 < ... < dm, each in the range its position allows. In a pass of k terms
// with limit L, position j of the prefix holds at most B(j) = L - k + j
// (PositionBound), and the last one, dk, any value up to 2^31 - 1.
#pragma once

#include "unitfrac/internal/children_within_denominator.h"
#include "unitfrac/internal/denominator_rules.h"
#include "unitfrac/internal/group_rules.h"
#include "unitfrac/internal/group_sum_rules.h"
#include "unitfrac/internal/last_denominator_classes.h"
#include "unitfrac/internal/literal_cuts.h"
#include "unitfrac/internal/range_rules.h"
#include "unitfrac/internal/run_rules.h"
#include "unitfrac/internal/smallest_term_rules.h"
#include "unitfrac/internal/sum_rounding_room.h"
