#!/usr/bin/env bash
# Builds the browser version of the game (preset "web") and serves it:
#   ./tools/web.sh            on http://127.0.0.1:8080/ (this machine only)
#   ./tools/web.sh --lan      on every address of this machine, and prints the one to open on a phone
#                             on the same network
#   ./tools/web.sh --port N   another port (with either)
# The first time it installs the Debian packages the browser build needs (tools/deps.sh --web).
set -euo pipefail
cd "$(dirname "$0")/.."

host=127.0.0.1
port=8080
while (($#)); do
    case $1 in
        --lan) host=0.0.0.0 ;;
        --port) port=${2:?--port needs a number}; shift ;;
        -h|--help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "web.sh: unknown option $1 (--lan, --port N)" >&2; exit 2 ;;
    esac
    shift
done

./tools/deps.sh --web
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
cmake --preset web >/dev/null
cmake --build --preset web -j "${PICTAVO_JOBS:-6}"

if [[ $host == 0.0.0.0 ]]; then
    lan=$(ip -4 route get 1.1.1.1 2>/dev/null | sed -n 's/.* src \([0-9.]*\).*/\1/p' || true)
    [[ -n $lan ]] || lan=$(hostname -I 2>/dev/null | awk '{print $1}' || true)
    if [[ -n $lan ]]; then
        echo "On a phone on the same network, open http://$lan:$port/"
    else
        echo "web.sh: no LAN address found; open http://<this machine's address>:$port/ on the phone"
    fi
    echo "Note: a LAN address is not a secure context, so the browser runs no service worker there"
    echo "(no offline copy, no install to the home screen) and may refuse other APIs (Web Share)."
    echo "localhost is secure: for those, forward the port (e.g. Chrome's remote devices,"
    echo "adb reverse tcp:$port tcp:$port) or serve over HTTPS."
fi
exec node tools/web/serve.mjs build/web/site "$port" --host "$host"
