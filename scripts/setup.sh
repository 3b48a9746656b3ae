#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need.
# Only what is missing is installed; safe to run again.
set -euo pipefail

PKGS=(
  build-essential cmake ninja-build pkg-config git clang-14 libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-5compat-dev qt6-declarative-dev qt6-svg-dev
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-multimedia-dev
  qt6-translations-l10n libqt6sql6-sqlite libquazip1-qt6-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev libsnmp-dev
  snmpd snmp iputils-ping xvfb xauth sqlite3 unzip zip
)

missing=()
for p in "${PKGS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
