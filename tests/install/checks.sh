# What both install tests begin with (sourced, not run): the build folder
# from the first word, a scratch folder that goes on the way out, and
# check NAME TEST, which says what failed and carries on.
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
check() { if ! eval "$2"; then echo "FAILED: $1"; failed=1; fi; }
