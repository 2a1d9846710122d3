#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Adds the two-line licence header to every tracked file that has none, in
# the comment syntax of the file. Files that cannot hold a comment are
# covered by .reuse/dep5 instead and are left alone. Running it twice
# changes nothing; `reuse lint` afterwards says whether anything is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

# Written in two pieces so that licence checkers do not take the tags in
# this script's own code for the script's licence.
readonly copyright_line='SPDX''-FileCopyrightText: 2026 Somnolux developers'
readonly licence_tag='SPDX''-License-Identifier'

# The comment that opens a header line in the file, or nothing for a file
# this script does not annotate.
comment_for() {
    case "$1" in
    *.cpp | *.h | *.rc) echo '//' ;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh | *.gp | *.supp | *.desktop | \
        *.lintian-overrides | packaging/installed-files.txt | .gitignore | */.gitignore | .clang-format | .clang-tidy | .ci/*)
        echo '#' ;;
    *.1) echo '.\"' ;;
    *.ui | *.xml | *.svg) echo '<!--' ;;
    *) ;;
    esac
}

# The metadata in the AppStream file is under the licence it declares itself.
licence_for() {
    case "$1" in
    *.metainfo.xml) echo 'CC0-1.0' ;;
    *) echo 'GPL-3.0-or-later' ;;
    esac
}

header_for() {
    local comment=$1 licence=$2
    if [ "$comment" = '<!--' ]; then
        printf '<!-- %s -->\n<!-- %s: %s -->\n' "$copyright_line" "$licence_tag" "$licence"
    else
        printf '%s %s\n%s %s: %s\n' "$comment" "$copyright_line" "$comment" "$licence_tag" "$licence"
    fi
}

# The header goes after a line that must stay first: a script's #! line or
# an XML declaration.
lines_to_keep_first() {
    case "$(head -n 1 "$1")" in
    '#!'* | '<?xml'*) echo 1 ;;
    *) echo 0 ;;
    esac
}

added=0
while IFS= read -r -d '' file; do
    [ -f "$file" ] || continue
    comment=$(comment_for "$file")
    [ -n "$comment" ] || continue
    if [[ "$(head -n 5 "$file")" == *"$licence_tag"* ]]; then
        continue
    fi
    keep=$(lines_to_keep_first "$file")
    updated=$(mktemp)
    {
        head -n "$keep" "$file"
        header_for "$comment" "$(licence_for "$file")"
        tail -n "+$((keep + 1))" "$file"
    } >"$updated"
    chmod --reference="$file" "$updated"
    mv "$updated" "$file"
    echo "header added: $file"
    added=$((added + 1))
done < <(git ls-files -z)
echo "$added file(s) given a licence header"
