# shellcheck shell=bash
# The checks of the installed metadata, shared by the install test and the package check.

# appstreamcli validate or validate-tree, pedantic: no error, warning or info but one. AppStream
# 1.0's <developer>, which Debian 12's AppStream 0.16 does not know yet, is reported there as an
# unknown tag; the pedantic hint on the capital in the identifier is kept, as a renamed
# identifier would move every player's desktop entry.
validate_metainfo() {  # validate_metainfo validate|validate-tree PATH
    local out status=0
    out=$(appstreamcli "$1" --no-net --pedantic "$2" 2>&1) || status=$?
    if ((status != 0)) || grep -E '^ *[EWI]: ' <<<"$out" \
        | grep -vqE '^ *I: [^ ]+ unknown-tag developer$'; then
        echo "$out" >&2
        return 1
    fi
}
