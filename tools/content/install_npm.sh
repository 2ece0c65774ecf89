#!/usr/bin/env bash
# Installs the npm packages the content tools read into $PICTAVO_NPM_DIR (default /tmp/pictavo-npm),
# never into the repository, at pinned versions; a package already there at its version is kept.
#
#   tools/content/install_npm.sh            both packages (make_pictures.sh needs both)
#   tools/content/install_npm.sh cldr       only the CLDR emoji names (all check_content.py needs)
#
# fluentui-emoji 1.3.0: the pictures (MIT, Microsoft). cldr-annotations-full 49.0.0: the emoji names
# and keywords of every language (Unicode License v3), read by the same-length rival check and to
# find each emoji's Fluent picture.
set -euo pipefail
export PICTAVO_NPM_DIR="${PICTAVO_NPM_DIR:-/tmp/pictavo-npm}"
FLUENT="fluentui-emoji@1.3.0"
CLDR="cldr-annotations-full@49.0.0"
case "${1:-all}" in
    cldr) wanted=("$CLDR") ;;
    all) wanted=("$FLUENT" "$CLDR") ;;
    *) echo "install_npm: unknown set ${1} (all or cldr)" >&2; exit 2 ;;
esac
command -v npm >/dev/null || { echo "install_npm: npm is missing (Debian: npm)" >&2; exit 1; }

installed_version() {
    local file="$PICTAVO_NPM_DIR/node_modules/$1/package.json"
    [ -f "$file" ] && sed -n 's/^ *"version": *"\([^"]*\)".*/\1/p' "$file" | head -n1
}
missing=()
for package in "${wanted[@]}"; do
    [ "$(installed_version "${package%@*}")" = "${package##*@}" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "install_npm: installing ${missing[*]} into $PICTAVO_NPM_DIR"
mkdir -p "$PICTAVO_NPM_DIR"
# npm removes what a --no-save install does not name, so the pinned packages already there are named too.
keep=()
for package in "$FLUENT" "$CLDR"; do
    [ "$(installed_version "${package%@*}")" = "${package##*@}" ] && keep+=("$package")
done
npm install --prefix "$PICTAVO_NPM_DIR" --no-save --no-audit --no-fund --loglevel=error "${keep[@]}" "${missing[@]}"
for package in "${missing[@]}"; do
    [ "$(installed_version "${package%@*}")" = "${package##*@}" ] ||
        { echo "install_npm: ${package} did not install" >&2; exit 1; }
done
