#!/usr/bin/env bash
# Runs the wire decoder's fuzz target over the committed corpus for a bounded time.
#   run_fuzz.sh BUILD_DIR SOURCE_ROOT [PREBUILT_FUZZER] SOURCES...
# Without a prebuilt fuzzer it builds one with clang++; exits 77 (skipped) when clang++ or its
# fuzzer runtime is missing.
set -euo pipefail
build=$1 root=$2 fuzzer=$3
shift 3
here=$(cd "${BASH_SOURCE[0]%/*}" && pwd)

if [ -z "$fuzzer" ]; then
  if ! command -v clang++ >/dev/null; then
    echo "clang++ not found; fuzz run skipped"
    exit 77
  fi
  fuzzer=$build/net_wire_fuzz
  stale=0
  [ -x "$fuzzer" ] || stale=1
  for src in "$@"; do [ "$src" -nt "$fuzzer" ] && stale=1; done
  for hdr in "$root"/engine/net/*.h "$root"/engine/core/Math.h; do
    [ "$hdr" -nt "$fuzzer" ] && stale=1
  done
  if [ $stale = 1 ]; then
    if ! clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -I"$root" "$@" \
        -o "$fuzzer.tmp" 2>"$build/fuzz_build.log"; then
      if grep -q "libclang_rt.fuzzer" "$build/fuzz_build.log"; then
        echo "clang's fuzzer runtime is missing; fuzz run skipped"
        exit 77
      fi
      cat "$build/fuzz_build.log" >&2
      exit 1
    fi
    mv "$fuzzer.tmp" "$fuzzer"
  fi
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# New inputs go to the scratch folder; the committed corpus is only read.
"$fuzzer" -runs=20000 -max_total_time=30 -max_len=4096 -timeout=10 \
  -artifact_prefix="$build/" "$work" "$here/corpus"
