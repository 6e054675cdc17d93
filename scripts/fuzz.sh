#!/usr/bin/env bash
# Coverage-guided fuzzing of what Lantern reads from outside: a page script drawn twice
# with the state carried over, the same bytes read as `lantern check` reads them, the
# bookmark, random keys through the whole viewer (order form, Ctrl-Break included), key
# files as `play --keys-file` reads them, the language server's messages, and book files.
# Builds build-fuzz (the fuzz preset: clang++, libFuzzer, AddressSanitizer, UBSan;
# LANTERN_WERROR=ON makes warnings errors), then runs each target for FUZZ_SECONDS
# (default 60) from a fixed seed (FUZZ_SEED, default 1), each from its committed seeds in
# fuzz/corpus/NAME, and ends with the executions a second of each.
# Any crash, hang (10 s on one input), leak or sanitizer report fails the script; the
# input is kept in build-fuzz/fuzz/artifacts/ and replays with `fuzz_NAME FILE`.
#
#   scripts/fuzz.sh                  every target
#   FUZZ_SECONDS=600 scripts/fuzz.sh page_script
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
seconds=${FUZZ_SECONDS:-60}
seed=${FUZZ_SEED:-1}
targets=("$@")
((${#targets[@]})) || targets=(page_script check bookmark viewer key_script lsp_message book_file)

cmake --preset fuzz -DLANTERN_WERROR="${LANTERN_WERROR:-OFF}"
cmake --build --preset fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

out=build-fuzz/fuzz
mkdir -p "$out/artifacts"
failed=()
summary=()
for name in "${targets[@]}"; do
  corpus=$out/corpus/$name
  mkdir -p "$corpus"
  dict=()
  # Written from the command table when the targets are built.
  [[ $name == page_script || $name == check ]] && dict=(-dict=build-fuzz/generated/keywords/page_script.dict)
  [[ $name == key_script ]] && dict=(-dict=fuzz/key_script.dict)
  [[ $name == lsp_message ]] && dict=(-dict=fuzz/lsp_message.dict)
  [[ $name == book_file ]] && dict=(-dict=fuzz/book_file.dict)
  log=$out/$name.log
  echo "== fuzz_$name for ${seconds} s (log: $log)"
  # The first folder collects what the run finds; the committed seeds are only read.
  if UBSAN_OPTIONS=print_stacktrace=1 "$out/fuzz_$name" "$corpus" "fuzz/corpus/$name" "${dict[@]}" \
      -max_total_time="$seconds" -max_len=4096 -timeout=10 -seed="$seed" \
      -artifact_prefix="$out/artifacts/$name-" -print_final_stats=1 >"$log" 2>&1; then
    grep -E '^#[0-9]+.*DONE' "$log" | tail -n1 || true
    grep -E 'stat::(number_of_executed_units|average_exec_per_sec|new_units_added)' "$log" || true
    summary+=("$(printf '%-12s %8s exec/s' "$name" "$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")")")
  else
    tail -n 60 "$log"
    failed+=("$name")
  fi
done
((${#summary[@]})) && printf '%s\n' "== executions a second (AddressSanitizer build, this machine)" "${summary[@]}"
if ((${#failed[@]})); then
  echo "fuzzing found faults in: ${failed[*]} (inputs in $out/artifacts/)" >&2
  exit 1
fi
echo "fuzzing: nothing found"
