#!/usr/bin/env bash
# Sets up the machine, builds, then starts the node simulator on a free loopback port and the
# client in single-host mode against it, on the sample resource folder beside the program.
# Extra arguments go to the client (e.g. --debug). Without a display the client runs under xvfb-run.
# VEXO_NODE picks the simulated node: brix7 (the access node, default) or tdmip (a TDM-over-IP board).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
BUILD=${BUILD_DIR:-build}
BIN=$BUILD/bin

NODE=${VEXO_NODE:-brix7}
devices=tests/support/nodesim/nodes/$NODE.txt
if [ ! -f "$devices" ]; then
  echo "run: no simulated node '$NODE' (see tests/support/nodesim/nodes/)" >&2
  exit 1
fi

# The remote-power board reports its line currents and voltages and supply voltages with statistics.
stats=--stat-param=i_minus,i_plus,u_minus,u_plus,supply_u
# The boards hand out their server log as an archive, as a node does.
gzip -c tests/support/nodesim/nodes/messages >"$BUILD/messages.gz"
portfile=$(mktemp)
"$BIN/vexo-node-sim" --port=0 --devices="$devices" "$stats" --serve-file="$BUILD/messages.gz" \
  >"$portfile" 2>"$BUILD/node-sim.log" &
sim=$!
trap 'kill "$sim" 2>/dev/null || true; rm -f "$portfile"' EXIT

port=""
for _ in $(seq 300); do
  port=$(sed -n 's/^listening on \([0-9][0-9]*\)$/\1/p' "$portfile")
  [ -n "$port" ] && break
  if ! kill -0 "$sim" 2>/dev/null; then
    echo "run: the node simulator did not start (see $BUILD/node-sim.log)" >&2
    exit 1
  fi
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "run: the node simulator reported no port (see $BUILD/node-sim.log)" >&2
  exit 1
fi
echo "run: node simulator on 127.0.0.1:$port (log: $BUILD/node-sim.log)"

client=("$BIN/vexo-client" -s 127.0.0.1 -cpt simulator -type "$NODE" -pt "$port" -user admin "$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: no display; the client runs under xvfb-run (stop it with Ctrl+C)" >&2
  xvfb-run -a "${client[@]}"
else
  "${client[@]}"
fi
