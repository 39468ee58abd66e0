#!/usr/bin/env bash
# Installs what is missing, builds Brauntrunk and runs all its tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
# All tests in build/, with the output of those that fail (the test preset "release").
ctest --preset release --parallel "$(nproc)"
