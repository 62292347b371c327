#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The pages' lint on a machine where this package's pages are installed
# and the manual database does not list them, as after installing the
# package: the lint reads the tree alone, so it holds there as well. The
# machine's /usr/share/man is replaced by such a folder in a mount
# namespace of the test's own; where none can be made (not root, no
# unshare, or a container that allows no mounts), the test skips.
#
#   lint_beside_installed_pages.sh CMAKE MANDOC SOURCE_FOLDER SCRATCH_FOLDER
set -u
cmake=$1 mandoc=$2 sources=$3 scratch=$4
pages="fraccount/fraccount.1 timewords/timewords.1 unitfrac/unitfrac.1 reversi/reversi.6"
own="fraccount 1;timewords 1;unitfrac 1;reversi 6"

rm -rf "$scratch"
mkdir -p "$scratch/man/man1" "$scratch/man/man6" "$scratch/copies"
if [ "$(id -u)" -ne 0 ] || ! unshare -m mount --bind "$scratch/man" /usr/share/man 2>/dev/null; then
    echo "SKIPPED: no mount namespace of the test's own (it needs root, unshare and mount)"
    exit 77
fi
for page in $pages; do
    gzip -9 -n -c "$sources/$page" >"$scratch/man/man${page##*.}/${page##*/}.gz"
done

# In the namespace: mandoc's own look-up stumbles there, the lint does not.
unshare -m bash -s -- "$cmake" "$mandoc" "$sources" "$scratch" "$pages" "$own" <<'INSIDE'
cmake=$1 mandoc=$2 sources=$3 scratch=$4 pages=$5 own=$6
mount --bind "$scratch/man" /usr/share/man || exit 1
failed=0
if ! "$mandoc" -T lint "$sources/timewords/timewords.1" 2>&1 | grep -q 'mandoc.db'; then
    echo "FAILED: mandoc's own look-up does not meet the installed pages here; the test shows nothing"
    failed=1
fi
for page in $pages; do
    if "$cmake" -D "MANDOC=$mandoc" -D "PAGE=$sources/$page" "-D OWN_PAGES=$own" -D "COPY_FOLDER=$scratch/copies" \
        -P "$sources/cmake/lint_manual_page.cmake"; then
        echo "$page: nothing to say"
    else
        echo "FAILED: the lint of $page"
        failed=1
    fi
done
exit $failed
INSIDE
