#!/usr/bin/env bash
# Builds one plain C++ test natively with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs it: any out-of-bounds read, overflow or
# undefined behaviour ends the run with an error.
#   run_native.sh <source root> <output folder> <test source> <sources...> [-l<library>...]
set -eu
root=$1 out=$2; shift 2
mkdir -p "$out"
exe="$out/$(basename "${1%.cpp}")"
g++ -std=c++20 -O1 -g -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer \
    -Wall -Wextra -Werror -I"$root" -o "$exe" "$@"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 "$exe"
