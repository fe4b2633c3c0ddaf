#!/usr/bin/env bash
# Runs a libFuzzer target over its committed corpus for a bounded time.
#   run_fuzz.sh BUILD_DIR SOURCE_ROOT NAME CORPUS PREBUILT_FUZZER "LINK_FLAGS" SOURCES...
# Without a prebuilt fuzzer (an empty argument) it builds BUILD_DIR/NAME with clang++, again
# whenever a source or a header beside one is newer; exits 77 (skipped) when clang++ or its
# fuzzer runtime is missing.
set -euo pipefail
build=$1 root=$2 name=$3 corpus=$4 fuzzer=$5 libs=$6
shift 6

if [ -z "$fuzzer" ]; then
  if ! command -v clang++ >/dev/null; then
    echo "clang++ not found; fuzz run skipped"
    exit 77
  fi
  fuzzer=$build/$name
  stale=0
  [ -x "$fuzzer" ] || stale=1
  for src in "$@"; do
    [ "$src" -nt "$fuzzer" ] && stale=1
    for hdr in "$(dirname "$src")"/*.h; do [ -e "$hdr" ] && [ "$hdr" -nt "$fuzzer" ] && stale=1; done
  done
  [ "$root/engine/core/Math.h" -nt "$fuzzer" ] && stale=1
  if [ $stale = 1 ]; then
    # shellcheck disable=SC2086
    if ! clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -I"$root" "$@" $libs \
        -o "$fuzzer.tmp" 2>"$build/$name.build.log"; then
      if grep -q "libclang_rt.fuzzer" "$build/$name.build.log"; then
        echo "clang's fuzzer runtime is missing; fuzz run skipped"
        exit 77
      fi
      cat "$build/$name.build.log" >&2
      exit 1
    fi
    mv "$fuzzer.tmp" "$fuzzer"
  fi
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# New inputs go to the scratch folder; the committed corpus is only read.
"$fuzzer" -runs=20000 -max_total_time=30 -max_len=4096 -timeout=10 \
  -artifact_prefix="$build/$name-" "$work" "$corpus"
