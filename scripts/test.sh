#!/usr/bin/env bash
# Installs what is missing, builds Brauntrunk and runs all its tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
