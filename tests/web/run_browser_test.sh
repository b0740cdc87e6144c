#!/usr/bin/env bash
# Runs browser_test.mjs with npm's puppeteer-core (pinned; it drives Debian's chromium and
# downloads no browser), installed once under the cache folder, never into the repository.
# Usage: run_browser_test.sh SITE_FOLDER OUT_FOLDER [DESKTOP_GAME]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
: "${HOME:=$(getent passwd "$(id -u)" | cut -d: -f6)}"
modules=${TIDESPRINT_NODE_CACHE:-$HOME/.cache/tidesprint/node}
version=26.3.0
if [ "$(cat "$modules/node_modules/puppeteer-core/package.json" 2>/dev/null |
        sed -n 's/^  "version": "\(.*\)",$/\1/p')" != "$version" ]; then
  mkdir -p "$modules"
  (cd "$modules" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-save --no-audit --no-fund \
    --loglevel=error "puppeteer-core@$version")
fi
desktop=()
if [ -n "${3:-}" ]; then desktop=(--desktop "$3"); fi
NODE_PATH="$modules/node_modules" exec node "$here/browser_test.mjs" --site "$1" --out "$2" "${desktop[@]}"
